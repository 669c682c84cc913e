#pragma once
// Sequence patrol page.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class PatrolForm : public PageForm
{
    Q_OBJECT
public:
    explicit PatrolForm(QWidget* parent = nullptr);
    void RefreshPage() override;
};
