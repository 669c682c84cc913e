#pragma once
// Operation log page.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class LogForm : public PageForm
{
    Q_OBJECT
public:
    explicit LogForm(QWidget* parent = nullptr);
    void RefreshPage() override;
};
