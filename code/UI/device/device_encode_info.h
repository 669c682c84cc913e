/*
 * Declares the widget struct that setupUi fills and the dialog that drives it. The dialog owns one
 * Ui::DevEncodeInfo and switches modes through the radio-button slots. It relies on WaitTaskDialog
 * to run the segment add task and to call OnTaskResult when that task ends. m_bSingle is the one
 * piece of mode state that CheckInput and AddDevices share.
 */
#pragma once
// "Device Info" for adding encoding devices: one by address, or an IPv4 segment on a worker
// thread, to the default group or a chosen one. Remembers the credentials used last.
#include "wait_taskdialog.h"
#include "svc_types.h"

class CDeviceBean;
class CustomEdit;
class DevAddrEdit;
class IpAddress;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class WidgetTitle;

namespace Ui {
// Plain holder of the dialog's widgets. Every pointer is null until setupUi runs. The widgets
// belong to the dialog through Qt parenting, so the struct deletes nothing.
struct DevEncodeInfo
{
    QVBoxLayout* verticalLayout_2 = nullptr;
    ::WidgetTitle* widgetTitle = nullptr;
    QFrame* frame_2 = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QFrame* frame = nullptr;
    QLabel* label = nullptr;
    QRadioButton* oSingle = nullptr;
    QRadioButton* oMultiple = nullptr;
    QRadioButton* oDdns = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* oDevNameLabel = nullptr;
    ::CustomEdit* oDevNameEdit = nullptr;
    QLabel* lblAddr = nullptr;
    ::DevAddrEdit* oDevAddr = nullptr;
    QLabel* lblStartIP = nullptr;
    ::IpAddress* oIpStart = nullptr;
    QLabel* lblEndIP = nullptr;
    ::IpAddress* oIpEnd = nullptr;
    QLabel* label_2 = nullptr;
    ::CustomEdit* oPortEdit = nullptr;
    QLabel* oUserLabel = nullptr;
    ::CustomEdit* oUserEdit = nullptr;
    QLabel* oPasswordLabel = nullptr;
    ::CustomEdit* oPasswordEdit = nullptr;
    QPushButton* addBtn = nullptr;
    QPushButton* btnAddToGroup = nullptr;
    QPushButton* oCancelBtn = nullptr;

    void setupUi(QDialog* dlg);
    void retranslateUi(QDialog* dlg);
};
} // namespace Ui

class DevEncodeInfo : public WaitTaskDialog
{
    Q_OBJECT
public:
    // Limit on the count returned by DevGetDeviceList(0, ...); it also caps how many addresses one
    // segment may add.
    static constexpr int kMaxDevices = 64;

    explicit DevEncodeInfo(QWidget* parent = nullptr);
    ~DevEncodeInfo() override;

    // Read-only access to the widget struct, although the widgets it points to are not const.
    const Ui::DevEncodeInfo* Form() const { return ui; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void OnTaskResult(int result, TaskThread* thread) override;

private slots:
    void on_oCancelBtn_clicked();
    void OnAddToDefault();
    void OnAddToGroup();
    void on_oSingle_clicked();
    void on_oMultiple_clicked();
    void on_oDdns_clicked();

private:
    void LoadUserInfo();
    void SaveUserInfo();
    bool CheckInput();
    void AddDevices(ORG_ID group);
    void AddOneDevice(CDeviceBean device, ORG_ID group, bool showError);
    void SetRowVisible(int row, bool visible);

    // Owned: allocated in the constructor and deleted in the destructor.
    Ui::DevEncodeInfo* ui = nullptr;
    // True for the single and domain modes, false only in segment mode.
    bool m_bSingle = true;
};
