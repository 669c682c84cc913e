#pragma once
// The cloud account's own devices under this client's management: row buttons for rename,
// encoding configuration, remote configuration and restart; release and time sync on the ticks.
#include "svc_rec_org.h"
#include "svc_types.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>
#include <list>

class CloudDevModelEx;
class CloudTimeSyncThread;
class CustomIconBtn;
class DecodeCloudDelegate;
class DecodeManagerViewEx;
class QFrame;
class QHBoxLayout;
class QLabel;
class SearchEdit;

namespace Ui {
struct DevCloudMine
{
    QFrame* ToolPanel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lblNum = nullptr;
    ::CustomIconBtn* oCancelManageBtn = nullptr;
    ::CustomIconBtn* oAddBtn = nullptr;
    ::CustomIconBtn* oModifyBtn = nullptr;
    ::CustomIconBtn* oDelBtn = nullptr;
    ::CustomIconBtn* btnTimeSync = nullptr;
    ::CustomIconBtn* oShareBtn = nullptr;
    ::CustomIconBtn* oRecordBtn = nullptr;
    ::SearchEdit* oSearchWidget = nullptr;
    ::DecodeManagerViewEx* oTableView = nullptr;

    void setupUi(QWidget* w);
};
} // namespace Ui

class DevCloudMine : public QWidget
{
    Q_OBJECT
public:
    explicit DevCloudMine(QWidget* parent = nullptr);
    ~DevCloudMine() override;

    void RefreshList();
    void SetDeviceList(const std::list<CDeviceBean>& devices, bool clearTicks);
    // Permission 28 governs the tool bar and the row buttons.
    void SetRightsEnabled(bool allowed);

    const Ui::DevCloudMine* Form() const { return ui; }
    CloudDevModelEx* Model() const { return m_pModel; }
    const QList<CDeviceBean>& Devices() const { return m_listDevice; }
    CloudTimeSyncThread* SyncThread() const { return m_pTimeSyncThread; }

signals:
    void click_AddBtn();
    void devManage_sig(std::list<DEV_ID> oDevIdlist, bool bIsMange);

private slots:
    void on_oAddBtn_clicked();
    void on_oModifyBtn_clicked();
    void on_oDelBtn_clicked();
    void on_oShareBtn_clicked();
    void on_oRecordBtn_clicked();
    void on_oCancelManageBtn_clicked();
    void mouseEnterView(QModelIndex index);
    void doRemoteConfig();
    void doRestart();
    void doConfig();
    void onTableViewHeaderClicked(int column);
    void onFilter(QString str);
    void on_oTableView_doubleClicked(QModelIndex index);
    void on_btnTimeSync_clicked();
    void TimeSyncfinished();
    void upateCheckedList(CHN_ID id);

private:
    // The first row whose device is ticked, when exactly one device is ticked; else a message.
    const CDeviceBean* ActingDevice(bool& single) const;
    void ShowCount(bool added);

    Ui::DevCloudMine* ui = nullptr;
    QList<CDeviceBean> m_listDevice;
    CloudDevModelEx* m_pModel = nullptr;
    DecodeCloudDelegate* m_pDelegate = nullptr;
    CloudTimeSyncThread* m_pTimeSyncThread = nullptr;
};
