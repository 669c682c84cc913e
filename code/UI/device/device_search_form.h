#pragma once
// Online device search panel below the device lists: probes the network every cycle, lists
// the devices that answered, marks the added ones and hands ticked ones to its page for adding.
#include "IObserver.h"
#include "device_online_dev_bean.h"
#include "svc_rec_org.h"
#include "wait_taskwidget.h"
#include <QList>
#include <QMetaType>
#include <atomic>
#include <QModelIndex>

Q_DECLARE_METATYPE(CDiscoveryBean)

class CustomIconBtn;
class OnLineDevModelEx;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class SearchEdit;
class TableViewEx;

class DevSearchForm : public WaitTaskWidget, public IObserver<CDiscoveryBean>
{
    Q_OBJECT
public:
    // What one probe job sends.
    struct SendProbeParam
    {
        int nAutoSearch = 0;
        int nIpSegment = 0;
        QString strStartAddr;
        QString strEndAddr;
    };

    explicit DevSearchForm(QWidget* parent = nullptr);
    ~DevSearchForm() override;

    // 0 encoding page, 1 decoding page; once, right after construction.
    void SetDeviceType(int type);
    // Permission 28 enables the tool buttons.
    void UpdateByPermission();
    // Marks the shown devices whose address an added device has.
    void UpdateAddedFlags();
    void SetListVisible(bool visible);
    bool IsListVisible() const;
    int DeviceType() const { return m_nType; }

    // The names the device pages use.
    void SetDevType(int type) { SetDeviceType(type); }
    void RefreshRights() { UpdateByPermission(); }
    void RefreshAddedState() { UpdateAddedFlags(); }

    // The probe job: sends the probes the record asks for and deletes it.
    static void SendProbe(void* param);

    // Period of a search cycle in ms (15000; tests shorten it before showing the panel).
    void SetCycleInterval(int ms) { m_nCycleMs = ms; }

    void Update(CDiscoveryBean* bean) override;

signals:
    void updateDate_sig(CDiscoveryBean oBean);
    void click_title();
    void add_to_group(ORG_ID lGroupId, QList<CDeviceBean>& oList);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void onLineDevUpdate_slot(CDiscoveryBean oBean);
    void mouseEnterOnlineView(QModelIndex index);
    void onOnlineTableViewHeaderClicked(int column);
    void show_OnlineViewContextMenu(QPoint pos);
    void onLineDevFilter(QString text);
    void doEditNetworkAddress();
    void doBrowseWebPage();
    void addToDefaultGroup_slot();
    void addToGroup_slot();
    void OnTimeOut();
    void on_btnRefresh_clicked();
    void on_btnConfig_clicked();

private:
    void StartCycle();
    void StartDiscovery();
    void UpdateOnlineInfo();
    void CollectCheckedDevices(QList<CDeviceBean>& out);
    static bool Contains(const QList<COnlineDevBean*>& list, const CDiscoveryBean& bean);
    static void ClearRows(QList<COnlineDevBean*>& list);

    int m_nType = 0;
    bool m_bConfigReady = false;
    int m_nCycleMs = 15000;
    std::atomic_bool m_bObserverActive{false};
    bool m_bShowAtOnce = false;
    QList<COnlineDevBean*> m_listShown;
    QList<COnlineDevBean*> m_listCycle;
    OnLineDevModelEx* m_pModel = nullptr;
    QAction* m_pWebAction = nullptr;
    QAction* m_pAddressAction = nullptr;
    QMenu* m_pAddMenu = nullptr;
    QTimer* m_pTimer = nullptr;

    QFrame* ToolPanel = nullptr;
    QLabel* lblOnlineInfo = nullptr;
    CustomIconBtn* btnAdd = nullptr;
    CustomIconBtn* btnRefresh = nullptr;
    CustomIconBtn* btnConfig = nullptr;
    SearchEdit* oOnlineSearchWidget = nullptr;
    TableViewEx* oOnlineEnctableView = nullptr;
};
