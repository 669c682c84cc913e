#pragma once
// Encoding devices of the device-management page: the device table with its row buttons, the
// tool bar commands and the online search panel, kept current by device events.
#include "wait_taskwidget.h"
#include "CServiceManager.h"
#include <QList>
#include <functional>
#include <QModelIndex>

class CStatusWindow;
class CustomIconBtn;
class DecodeManagerViewEx;
class DevSearchForm;
class EncodeDevModelEx;
class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;
class SearchEdit;
class TimeSyncThread;

namespace Ui {
struct DevEncode
{
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* ToolPanelFrame = nullptr;
    QFrame* ToolPanel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lblNum = nullptr;
    ::CustomIconBtn* oAddEncDevBtn = nullptr;
    ::CustomIconBtn* oModifyEncDevBtn = nullptr;
    ::CustomIconBtn* oDelBtn = nullptr;
    ::CustomIconBtn* btnTimeSync = nullptr;
    ::CustomIconBtn* btnShowStatus = nullptr;
    ::SearchEdit* oEncSearch = nullptr;
    ::DecodeManagerViewEx* oEncTableView = nullptr;
    QFrame* Divider = nullptr;
    QPushButton* pushButton = nullptr;
    ::DevSearchForm* oSearch = nullptr;

    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);
};
} // namespace Ui

class DevEncode : public WaitTaskWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    static constexpr int kMaxDevices = 64;
    // Builds the encoding configuration dialog of a device (installed by the main window).
    using EncodeCfgFactory = std::function<QDialog*(const CDeviceBean& device, QWidget* parent)>;
    static void SetEncodeCfgFactory(EncodeCfgFactory factory);
    static EncodeCfgFactory GetEncodeCfgFactory();

    explicit DevEncode(QWidget* parent = nullptr);
    ~DevEncode() override;

    void Update(CEventBean* event) override;
    // Permission 28 governs Add, Edit, Delete, TimeSync, Status and the row buttons.
    void RefreshRights();
    void UpdateByPermission() { RefreshRights(); }
    // Reads the list again at once (after a login: the page was built before it).
    void Reload() { OnRefreshAllDelay(); }

    const Ui::DevEncode* Form() const { return ui; }
    EncodeDevModelEx* Model() const { return m_pModel; }
    const QList<CDeviceBean>& Devices() const { return m_listDevice; }
    CStatusWindow* StatusWindow() const { return m_pStatusWindow; }
    TimeSyncThread* SyncThread() const { return m_pTimeSyncThread; }
    void SetSearchPanelVisible(bool shown);

signals:
    void dev_status_changed(DEV_ID lDevId, long lStatus);
    void refresh_all();
    void notifyBindedFullChn();

protected:
    void OnTaskResult(int result, TaskThread* thread) override;

private slots:
    void OnRefreshAllDelay();
    void OnRefreshDevStatus();
    void OnRefreshAll();
    void OnDevStatusChanged(DEV_ID lDevId, long lStatus);
    void OnNotifyBindedFullChn();
    void on_oAddEncDevBtn_clicked();
    void on_oModifyEncDevBtn_clicked();
    void on_oDelBtn_clicked();
    void on_oEncConfigBtn_clicked();
    void doRemoteConfig();
    void doRestart();
    void on_btnTimeSync_clicked();
    void TimeSyncfinished();
    void on_btnShowStatus_clicked();
    void on_pushButton_clicked();
    void addToGroup_slot(ORG_ID lGroupId, QList<CDeviceBean>& oDevList);
    void onFilter(QString str);
    void mouseEnterEncView(QModelIndex index);
    void onEncTableViewHeaderClicked(int column);
    void on_oEncTableView_doubleClicked(QModelIndex index);

private:
    bool CanManage() const;
    void EditSingleDevice();
    void EditDevicesBatch();
    // The first listed device whose identifier is checked; null when none has a row.
    const CDeviceBean* FirstChecked() const;
    int EncoderCount() const;

    QList<CDeviceBean> m_listDevice;
    EncodeDevModelEx* m_pModel = nullptr;
    CStatusWindow* m_pStatusWindow = nullptr;
    TimeSyncThread* m_pTimeSyncThread = nullptr;
    Ui::DevEncode* ui = nullptr;
    QTimer* m_pReloadTimer = nullptr;
    QTimer* m_pStatusTimer = nullptr;
    bool m_bReloadPending = false;
    bool m_bStatusPending = false;
};
