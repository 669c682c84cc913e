#pragma once
// Alarm configuration page.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class ZuAlarmConfigForm : public PageForm
{
    Q_OBJECT
public:
    explicit ZuAlarmConfigForm(QWidget* parent = nullptr);
    void RefreshPage() override;
};
