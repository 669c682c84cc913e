#pragma once
// Device management page.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class DevManageForm : public PageForm
{
    Q_OBJECT
public:
    explicit DevManageForm(QWidget* parent = nullptr);
    void RefreshPage() override;
};
