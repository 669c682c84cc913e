#pragma once
// "Template Info": a schedule editor in its template layout whose saves store the template.
#include "dialog_ex.h"

class RecPlanEdit;

class TemplateDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit TemplateDlg(QWidget* parent = nullptr);
    ~TemplateDlg() override;

    RecPlanEdit* widget = nullptr;

public slots:
    void OnClickOk(bool& bResult);
};
