#pragma once
// "Device Info" for a managed encoding device: name, address, port and credentials, or in
// batch mode the credentials only. Remembers the credentials in config.ini on OK.
#include "dialog_ex.h"
#include "svc_rec_org.h"

class CustomEdit;
class DevAddrEdit;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Ui {
struct DevEncodeManageEditDlg
{
    QVBoxLayout* verticalLayout = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* label = nullptr;
    ::CustomEdit* devNameEdit = nullptr;
    QLabel* lblAddr = nullptr;
    ::DevAddrEdit* ipWidget = nullptr;
    QLabel* lblPort = nullptr;
    ::CustomEdit* portEdit = nullptr;
    QLabel* label_3 = nullptr;
    ::CustomEdit* userNameEdit = nullptr;
    QLabel* label_4 = nullptr;
    ::CustomEdit* passWordEdit = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* cancleBtn = nullptr;

    void setupUi(QDialog* dlg);
    void retranslateUi(QDialog* dlg);
};
} // namespace Ui

class DevEncodeManageEditDlg : public DialogEx
{
    Q_OBJECT
public:
    DevEncodeManageEditDlg(const CDeviceBean& device, QWidget* parent = nullptr, bool batch = false);
    ~DevEncodeManageEditDlg() override;

    // Copies the edited fields into device (in batch mode the credentials only).
    void GetDeviceInfo(CDeviceBean& device) const;
    const Ui::DevEncodeManageEditDlg* Form() const { return ui; }
    bool IsBatch() const { return m_bBatch; }

private slots:
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();

private:
    Ui::DevEncodeManageEditDlg* ui = nullptr;
    bool m_bBatch = false;
};
