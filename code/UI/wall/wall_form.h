#pragma once
// Video wall page.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class WallForm : public PageForm
{
    Q_OBJECT
public:
    explicit WallForm(QWidget* parent = nullptr);
    void RefreshPage() override;
};
