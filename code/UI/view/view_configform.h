#pragma once
// View configuration page.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class ViewConfigForm : public PageForm
{
    Q_OBJECT
public:
    explicit ViewConfigForm(QWidget* parent = nullptr);
    void RefreshPage() override;
};
