/*
 * Declares the cloud device page, which observes device service events, runs its cloud work as
 * TaskThreads and switches between its logged-out and logged-in panels.
 */
#pragma once
// Cloud device page of the device-management page: the cloud device account's login, its own
// and shared devices under this client's management, and the details window.
#include "CServiceManager.h"
#include "wait_taskwidget.h"
#include <list>

class DevCloudDetail;
class DevCloudMine;
class DevCloudShare;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace Ui {
// Holds the widgets that setupUi creates. They belong to the page through Qt parents, and the page
// deletes only this struct.
struct DevCloud
{
    QWidget* oUnregPanel = nullptr;
    QFrame* horizontalFrame_2 = nullptr;
    QPushButton* oLoginBtn = nullptr;
    QPushButton* oRegBtn = nullptr;
    QLabel* divisionLine_12 = nullptr;
    QWidget* oRegPanel = nullptr;
    QFrame* oAccount = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* lblAccount = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnDevDetails = nullptr;
    QPushButton* btnSwitchUser = nullptr;
    QPushButton* btnLogout = nullptr;
    ::DevCloudMine* oMine = nullptr;
    QFrame* Divider = nullptr;
    QPushButton* pushButton = nullptr;
    ::DevCloudShare* oShare = nullptr;

    void setupUi(QWidget* w);
};
} // namespace Ui

class DevCloud : public WaitTaskWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit DevCloud(QWidget* parent = nullptr);
    ~DevCloud() override;

    // Applies permission 28 to the action buttons of both tables and of the details window.
    void RefreshPage();
    // Called with service events, which it re-emits as update_sig and devDelete_sig instead of
    // refreshing directly.
    void Update(CEventBean* event) override;
    void SetLoginState(bool loggedIn);
    void ShowShareList(bool show);

    bool IsLoggedIn() const { return m_bLoggedIn; }
    const Ui::DevCloud* Form() const { return ui; }
    DevCloudDetail* Detail() const { return m_pDetail; }

signals:
    void update_sig();
    // Carries the id A of an event of type 34 with B equal to 1 to both device lists.
    void devDelete_sig(CHN_ID id);

public slots:
    // Public so that the login dialog's sig_Finish can be connected to it, and it also receives
    // the results forwarded by OnTaskResult.
    void OnTaskFinished(int result, TaskThread* thread);

protected:
    void OnTaskResult(int result, TaskThread* thread) override;

private slots:
    void on_oLoginBtn_clicked();
    void on_btnSwitchUser_clicked();
    void on_oRegBtn_clicked();
    void on_btnLogout_clicked();
    void on_btnRefresh_clicked();
    void on_btnDevDetails_clicked();
    void on_pushButton_clicked();
    void OnUpdate();
    void OnRefreshDevStatus();
    void OnDevManage(const std::list<DEV_ID>& ids, bool bIsMange);
    void OnAddElement();

private:
    Ui::DevCloud* ui = nullptr;
    // Created without a parent and deleted in the destructor.
    DevCloudDetail* m_pDetail = nullptr;
    QTimer* m_pTimer = nullptr;
    bool m_bLoggedIn = false;
    // True from the first coalesced event until the timer's refresh starts.
    bool m_bRefreshPending = false;
};
