#pragma once
// Adds a face library or renames one; the type is fixed by the caller and only shown.
#include "dialog_ex.h"
#include "svc_rec_face.h"

class CustomEdit;
class QLabel;
class QPushButton;

class FaceLibDlg : public DialogEx
{
    Q_OBJECT
public:
    FaceLibDlg(const CFaceLibInfo& lib, QWidget* parent = nullptr);
    ~FaceLibDlg() override;

    bool IsAddMode() const { return m_bAdd; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    CFaceLibInfo m_oLib;
    bool m_bAdd = true;
    QLabel* lblType = nullptr;
    CustomEdit* lineEdit = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
