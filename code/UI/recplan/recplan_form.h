#pragma once
// Recording plan page.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class RecPlanForm : public PageForm
{
    Q_OBJECT
public:
    explicit RecPlanForm(QWidget* parent = nullptr);
    void RefreshPage() override;
};
