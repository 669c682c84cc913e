#pragma once
// "Edit Item" of a keyboard camera entry: its keyboard number and stream; the camera is fixed.
#include "dialog_ex.h"
#include "svc_rec_keyboard.h"
#include <QList>

class CustomEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class KeyboardCamModifyDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit KeyboardCamModifyDlg(QWidget* parent = nullptr);

    // Fills the dialog from the entry; numbers holds every camera entry's number, its own too.
    void SetCamInfo(const CNetKBCameraInfo& info, const QList<int>& numbers);

signals:
    void sendCurrentCamInfo(CNetKBCameraInfo info);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    QLabel* label = nullptr;
    CustomEdit* keyboardCode = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* camName = nullptr;
    QLabel* label_3 = nullptr;
    QComboBox* cbxStreamType = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    QList<int> m_listNumbers;
    long long m_llCameraId = 0;
    int m_nOwnNumber = 0;
};
