/*
 * Declares WallSceneEdit, a DialogEx that callers prefill with SetName and read with GetName after
 * it closes.
 */
#pragma once
// "Scene Info": asks for a scene name.
#include "dialog_ex.h"

class CustomEdit;
class QPushButton;

class WallSceneEdit : public DialogEx
{
    Q_OBJECT
public:
    explicit WallSceneEdit(QWidget* parent = nullptr);
    ~WallSceneEdit() override;

    void SetName(const QString& name);
    QString GetName() const;
    CustomEdit* NameEdit() const { return m_pName; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    CustomEdit* m_pName = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
};
