#pragma once
// Renames one custom member attribute; its enabled flag is carried through unchanged.
#include "dialog_ex.h"
#include "svc_rec_face.h"

class QLineEdit;
class QPushButton;

class FaceCustomPropertyDlg : public DialogEx
{
    Q_OBJECT
public:
    FaceCustomPropertyDlg(const CCustomProperty& prop, QWidget* parent = nullptr);
    ~FaceCustomPropertyDlg() override;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    CCustomProperty m_oProp;
    QLineEdit* lineEdit = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
