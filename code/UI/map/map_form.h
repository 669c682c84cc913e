#pragma once
// E-map page.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class MapForm : public PageForm
{
    Q_OBJECT
public:
    explicit MapForm(QWidget* parent = nullptr);
    void RefreshPage() override;
    // Selects the channel's map point; false when the channel is on no map.
    bool LocateChnOnMap(CHN_ID chn)
    {
        Q_UNUSED(chn);
        return false;
    }
};
