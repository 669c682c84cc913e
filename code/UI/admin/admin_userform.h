#pragma once
// Users and permissions page.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class UserForm : public PageForm
{
    Q_OBJECT
public:
    explicit UserForm(QWidget* parent = nullptr);
    void RefreshPage() override;
};
