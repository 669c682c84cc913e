/*
 * Declares the rename dialog: a CustomEdit holding the name and two buttons, with SetName and
 * GetName carrying the text in and out.
 */
#pragma once
// Asks for a new template name.
#include "dialog_ex.h"

class CustomEdit;
class QPushButton;

class RecPlanTemplateRename : public DialogEx
{
    Q_OBJECT
public:
    explicit RecPlanTemplateRename(QWidget* parent = nullptr);
    ~RecPlanTemplateRename() override;

    void SetName(const QString& name);
    QString GetName() const;

    CustomEdit* lineEdit = nullptr;
    QPushButton* oOkBtn = nullptr;
    QPushButton* oCancelBtn = nullptr;

public slots:
    void on_oOkBtn_clicked();
    void on_oCancelBtn_clicked();
};
