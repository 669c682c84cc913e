#pragma once
// Two-way audio page.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class AudioForm : public PageForm
{
    Q_OBJECT
public:
    explicit AudioForm(QWidget* parent = nullptr);
    void RefreshPage() override;
};
