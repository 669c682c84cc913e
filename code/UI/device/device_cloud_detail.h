/*
 * Declares the details dialog, which runs its work through WaitTaskDialog. It holds a title bar,
 * an own-device manager and a shared-device manager separated by a divider, plus one push button.
 * Device lists arrive through UpdateDevList as separate own and shared lists with a managed count.
 * OnDevManage takes device ids with a manage-or-release flag.
 */
#pragma once
// "Device Details": every device of the cloud account, own above shared, with batch management.
#include "svc_rec_org.h"
#include "svc_types.h"
#include "wait_taskdialog.h"
#include <list>

class DevCloudMineManage;
class DevCloudShareManage;
class DialogTitle;
class QFrame;
class QPushButton;

namespace Ui {
struct DevCloudDetail
{
    ::DialogTitle* widgetTitle = nullptr;
    ::DevCloudMineManage* oMineM = nullptr;
    QFrame* Divider = nullptr;
    QPushButton* pushButton = nullptr;
    ::DevCloudShareManage* oShareM = nullptr;

    void setupUi(QDialog* w);
};
} // namespace Ui

class DevCloudDetail : public WaitTaskDialog
{
    Q_OBJECT
public:
    explicit DevCloudDetail(QWidget* parent = nullptr);
    ~DevCloudDetail() override;

    void RefreshDevList();
    void UpdateDevList(const std::list<CDeviceBean>& ownDevices, const std::list<CDeviceBean>& sharedDevices, int managedCount);
    void ShowShareList(bool show);
    // Permission 28 governs both tables' buttons.
    void SetRightsEnabled(bool allowed);

    const Ui::DevCloudDetail* Form() const { return ui; }

public slots:
    void on_pushButton_clicked();
    // Its parameters match the devManage_sig that DevCloudMine emits when releasing ticked
    // devices.
    void OnDevManage(std::list<DEV_ID> oDevIdlist, bool bIsMange);
    void showMax();

protected:
    void OnTaskResult(int result, TaskThread* thread) override;

private:
    Ui::DevCloudDetail* ui = nullptr;
    bool m_bMaximized = false;
};
