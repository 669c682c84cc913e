#pragma once
// Side panel with the service's organisations, devices and channels as a tree under a search
// box; the base of every device and channel tree of the program.
#include <QWidget>
#include <atomic>
#include <list>
#include "CServiceManager.h"
#include "IObserver.h"
#include "tree_item.h"
#include <QModelIndex>

class QFrame;
class QVBoxLayout;
class SearchEdit;
class TreeModel;
class TreeViewEx;

// Widgets of the panel's form.
struct DevicePanelUi
{
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* frameAlarmPanel = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    SearchEdit* oSearchEdit = nullptr;
    TreeViewEx* treeView = nullptr;
};

class DevicePanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit DevicePanel(QWidget* parent = nullptr);
    ~DevicePanel() override;

    // Service thread: a resource-tree change while shown asks the GUI thread for a rebuild.
    void Update(CEventBean* event) override;
    virtual void LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels);
    virtual bool FilterDevice(const CDeviceBean& device, bool& keepEmpty);
    virtual bool FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons);
    virtual bool SetChannelButtons(const CChannelBean& channel, QList<TreeNodeButton>& buttons, QList<QString>& activeIcons);
    virtual bool SetDeviceButtons(const CDeviceBean& device, QList<TreeNodeButton>& buttons, QList<QString>& activeIcons);
    virtual bool ShowDeviceNode(bool keepEmpty, int channelCount, int deviceKind);
    virtual bool DropEmptyDevice(int descendantCount, int deviceKind, const CDeviceBean& device);

protected slots:
    virtual void onTreeItemLeftClicked(long button, QModelIndex& index);
    virtual void onTreeItemDoubleClicked(QModelIndex& index);
    virtual void onTreeItemRightClicked(QVariant id, TREE_NODE_TYPE_E nodeType, QPoint pos);
    virtual void OnMouseOverTreeButton(int button);

public:
    virtual void RefreshTree(bool reset);
    virtual void LoadOrgs();
    virtual TreeItem* AddChannelNode(const CChannelBean& channel, TreeItem* parent);
    virtual TreeItem* AddOrgNode(const COrgBean& org, TreeItem* parent, int& online, int& total);

    void InitTree(bool checkable, bool dragEnable, bool dragOffline, bool dragParents);
    void ClearFilterAndRefresh();
    void RefreshTreeLater();
    bool GetCheckedDevices(QList<qint64>& ids, bool warn);
    bool GetCheckedChannels(QList<qint64>& ids, bool warn);
    void SetCheckedChannels(const QList<qint64>& ids, int typeMask, bool flag);
    void UncheckAll();
    void RestoreLastChecked();
    qint64 GetCurrentId(int nodeType);

    // Icon of a device node by kind, online state and notice value.
    static QString DeviceIcon(const CDeviceBean& device);
    // Node type of a channel by kind; 0 for kinds that never become nodes.
    static int ChannelNodeType(const CChannelBean& channel);

public slots:
    void OnSetSelectChn(CHN_ID lChnId);

signals:
    void report_event();
    void check_changed();
    void sel_changed();
    void open_collect_dialog(CHN_ID lChnId);
    void del_collect_chn(CHN_ID lChnId);
    void refresh_device_chn(DEV_ID lDevId);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void AddDeviceNode(const CDeviceBean& device, TreeItem* parent, int& online, int& total);
    // Failure message of a service result code.
    void ShowErrorMsg(int code);

protected slots:
    void on_Filter(QString str);
    void onEventReport();
    void OnRefreshTree();

protected:
    DevicePanelUi* ui = nullptr;
    QString m_strFilter;
    bool m_bRefreshPending = false;
    bool m_bShowCount = true;
    TreeModel* m_pModel = nullptr;
    std::atomic<bool> m_bShown{false};
    const CDeviceBean* m_pLoadingDevice = nullptr; // while its channels are added
};
