/*
 * Builds and keeps a TreeModel tree of the service's organisations, devices and channels under a
 * search box. RefreshTree resets the model and walks LoadOrgs, then AddOrgNode (recursing into
 * child orgs), AddDeviceNode and AddChannelNode; device and org levels sum online and total counts
 * upward and prune nodes left with nothing below them. Service events come in through Update and
 * are forwarded as a queued report_event to onEventReport on the GUI thread. There
 * m_bRefreshPending folds a burst of events into one delayed OnRefreshTree, and showing the widget
 * also schedules a refresh. Virtual hooks (FilterDevice, FilterChannel, ShowDeviceNode,
 * DropEmptyDevice, the button setters) let subclasses decide which nodes appear and how.
 */
#include "tree_device_panel.h"
#include "common_log.h"
#include "common_search_edit.h"
#include "common_txt_rc.h"
#include "tree_model.h"
#include "tree_pop.h"
#include "tree_view_ex.h"
#include <QCursor>
#include <QFrame>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QHideEvent>
#include <QShowEvent>

namespace {

// Event type that, while the panel is shown, makes Update ask for a rebuild.
constexpr int kEventResourceTree = 35;
// Delay during which further resource events are absorbed into the one rebuild already scheduled.
constexpr int kRefreshDelayMsDevicePanel = 500;
// Short delay so the refresh after showEvent runs from the event loop once the show has been
// handled.
constexpr int kShowRefreshDelayMs = 10;

// Every node value here is a qlonglong QVariant, including the value OnSetSelectChn searches for.
QVariant idValueDevicePanel(long long id)
{
    return QVariant(static_cast<qlonglong>(id));
}

// Label suffix used when m_bShowCount is set, e.g. 3 online of 5 gives "(3/5)".
QString countSuffix(int online, int total)
{
    return QStringLiteral("(%1/%2)").arg(online).arg(total);
}

} // namespace

// The form is built by hand, then the model gets one full reset before any connection exists, so
// check_changed emitted during that first load is not forwarded to the owner.
DevicePanel::DevicePanel(QWidget* parent) : QWidget(parent)
{
    ui = new DevicePanelUi;
    setObjectName(QStringLiteral("DevicePanel"));
    resize(147, 300);
    setWindowTitle(QString());
    ui->verticalLayout_2 = new QVBoxLayout(this);
    ui->verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    ui->verticalLayout_2->setSpacing(0);
    ui->verticalLayout_2->setContentsMargins(7, 7, 7, 9);
    ui->frameAlarmPanel = new QFrame(this);
    ui->frameAlarmPanel->setObjectName(QStringLiteral("frameAlarmPanel"));
    ui->verticalLayout = new QVBoxLayout(ui->frameAlarmPanel);
    ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui->verticalLayout->setSpacing(0);
    ui->verticalLayout->setContentsMargins(0, 2, 0, 0);
    ui->oSearchEdit = new SearchEdit(ui->frameAlarmPanel);
    ui->oSearchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    ui->treeView = new TreeViewEx(ui->frameAlarmPanel);
    ui->treeView->setObjectName(QStringLiteral("treeView"));
    ui->treeView->setFrameShape(QFrame::StyledPanel);
    ui->treeView->setFrameShadow(QFrame::Raised);
    ui->verticalLayout->addWidget(ui->oSearchEdit);
    ui->verticalLayout->addWidget(ui->treeView);
    ui->verticalLayout_2->addWidget(ui->frameAlarmPanel);

    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &DevicePanel::on_Filter);
    m_pModel = new TreeModel(ui->treeView, false, false, true, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    m_strFilter.clear();
    m_bRefreshPending = false;
    m_bShowCount = true;
    m_bShown = false;
    RefreshTree(true);

    // Queued, so a report_event emitted from Update on the service thread runs onEventReport on
    // the GUI thread.
    connect(this, &DevicePanel::report_event, this, &DevicePanel::onEventReport, Qt::QueuedConnection);
    connect(m_pModel, &TreeModel::check_changed, this, &DevicePanel::check_changed);
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &DevicePanel::onTreeItemLeftClicked);
    connect(ui->treeView, &TreeViewEx::mouse_double_click, this, &DevicePanel::onTreeItemDoubleClicked);
    connect(ui->treeView, &TreeViewEx::mouse_over_button, this, &DevicePanel::OnMouseOverTreeButton);
    connect(ui->treeView, &TreeViewEx::click_right_button, this, &DevicePanel::onTreeItemRightClicked);
    // Registered last, so events can only arrive once the model and connections exist.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
}

// The view is given a null model before the model is deleted, so it holds no dangling pointer.
// Deleting the ui struct frees only the struct of pointers, not the child widgets.
DevicePanel::~DevicePanel()
{
    // The search box may still report a change while the children go (focus leaving it).
    ui->oSearchEdit->disconnect(this);
    // Detached before teardown so Update is not called on a half-destroyed panel.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    ui->treeView->setModel(nullptr);
    delete ui;
    delete m_pModel;
}

void DevicePanel::Update(CEventBean* event)
{
    // A hidden panel ignores events; showEvent schedules a refresh instead. m_bShown is atomic
    // because this is read on the service thread.
    if (m_bShown && event && event->type == kEventResourceTree)
        emit report_event();
}

// One service call per channel type, looping over the enum values from CHANNEL_TYPE_VIDEO to
// CHANNEL_TYPE_RING. A failing type shows its error and is skipped, so the list can be partial.
void DevicePanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    channels.clear();
    for (int kind = CHANNEL_TYPE_VIDEO; kind <= CHANNEL_TYPE_RING; ++kind) {
        std::list<CChannelBean> part;
        const int r = CServiceManager::GetInstance()->DevGetChannelList(device, static_cast<tagChannelType>(kind), 0, part);
        if (r != 0) {
            ShowErrorMsg(r);
            continue;
        }
        channels.insert(channels.end(), part.begin(), part.end());
    }
}

// Default hook: every device is kept, and none is kept when it has no channels.
bool DevicePanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    Q_UNUSED(device);
    keepEmpty = false;
    return true;
}

bool DevicePanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    // The owning device id is the low 32 bits of the channel id, e.g. a channel id whose low word
    // is 7 belongs to device 7.
    const DEV_ID owner = static_cast<DEV_ID>(static_cast<int32_t>(channel.channelId & 0xFFFFFFFF));
    int kind = 0;
    // While AddDeviceNode adds this device's channels, the device already in hand is used instead
    // of another service lookup.
    if (m_pLoadingDevice && m_pLoadingDevice->deviceId == owner) {
        kind = m_pLoadingDevice->deviceKind; // the device whose channels are being added
    } else {
        CDeviceBean device;
        CServiceManager::GetInstance()->DevGetElementNoSecret(owner, device);
        kind = device.deviceKind;
    }
    // Channels of devices of these two kinds get an extra status icon.
    if (kind == 36870 || kind == 36871)
        statusIcons.append(QStringLiteral(":/pic/status/cloud_sign.png"));
    return true;
}

// Default hooks add no buttons; their return values are ignored by AddChannelNode and
// AddDeviceNode.
bool DevicePanel::SetChannelButtons(const CChannelBean&, QList<TreeNodeButton>&, QList<QString>&)
{
    return false;
}

bool DevicePanel::SetDeviceButtons(const CDeviceBean&, QList<TreeNodeButton>&, QList<QString>&)
{
    return false;
}

// Chooses whether a device gets its own node or its channels hang directly under the org. Kind 1
// needs at least one channel and any other kind at least two, so a one-channel device of another
// kind shows only its channel.
bool DevicePanel::ShowDeviceNode(bool keepEmpty, int channelCount, int deviceKind)
{
    if (keepEmpty)
        return true;
    return deviceKind == 1 ? channelCount > 0 : channelCount > 1;
}

// Default: drop a device node that ended up with no nodes below it.
bool DevicePanel::DropEmptyDevice(int descendantCount, int deviceKind, const CDeviceBean& device)
{
    Q_UNUSED(deviceKind);
    Q_UNUSED(device);
    return descendantCount == 0;
}

// The button index from the tree view becomes a signal carrying the node's id. Every click on a
// valid item also emits sel_changed.
void DevicePanel::onTreeItemLeftClicked(long button, QModelIndex& index)
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    const long long id = TreeModel::ToId(item->bean.value);
    switch (button) {
    case 0: emit open_collect_dialog(id); break;
    case 1: emit del_collect_chn(id); break;
    case 2: emit refresh_device_chn(id); break;
    default: break;
    }
    emit sel_changed();
}

void DevicePanel::onTreeItemDoubleClicked(QModelIndex&)
{
    emit sel_changed();
}

void DevicePanel::onTreeItemRightClicked(QVariant, TREE_NODE_TYPE_E, QPoint)
{
}

// Tooltip per node-button index; any other index shows no tooltip.
void DevicePanel::OnMouseOverTreeButton(int button)
{
    QString tip;
    switch (button) {
    case 0: tip = tr("Add Favorite"); break;
    case 1: tip = tr("Delete Favorite"); break;
    case 2: tip = tr("Refresh"); break;
    case 3: tip = tr("Refreshing"); break;
    default: return;
    }
    QToolTip::showText(QCursor::pos(), tip);
}

// With reset true, the search box and stored filter are also cleared. With reset false, the model
// calls get !reset and the stored filter is reapplied, so a typed filter survives event-driven
// rebuilds.
void DevicePanel::RefreshTree(bool reset)
{
    if (!m_pModel) {
        QV_LOG(3, "pModel is null");
        return;
    }
    m_pModel->BeginReset(!reset);
    LoadOrgs();
    m_pModel->EndReset(false, !reset);
    if (reset) {
        ui->oSearchEdit->ClearInput();
        m_strFilter.clear();
    } else if (!m_strFilter.isEmpty()) {
        m_pModel->SetFilter(m_strFilter);
    }
}

// Orgs under parent id 0 become top-level nodes. If the list call fails, the error is shown and
// nothing is added.
void DevicePanel::LoadOrgs()
{
    std::list<COrgBean> orgs;
    const int r = CServiceManager::GetInstance()->OrgGetOrgList(0, orgs);
    if (r != 0) {
        ShowErrorMsg(r);
        return;
    }
    for (const COrgBean& org : orgs) {
        int online = 0;
        int total = 0;
        AddOrgNode(org, nullptr, online, total);
    }
}

// The node is built on the stack and handed to AddItem. It returns null, adding nothing, when
// FilterChannel rejects the channel or its type maps to 0; AddDeviceNode counts only non-null
// results.
TreeItem* DevicePanel::AddChannelNode(const CChannelBean& channel, TreeItem* parent)
{
    TreeItem item(nullptr);
    item.bean.value = idValueDevicePanel(channel.channelId);
    item.bean.text = QString::fromStdString(channel.name);
    item.bean.status = channel.status;
    item.bean.sortValue = channel.sortNumber;
    if (!FilterChannel(channel, item.statusIcons))
        return nullptr;
    SetChannelButtons(channel, item.buttons, item.activeIcons);
    const int type = ChannelNodeType(channel);
    if (type == 0)
        return nullptr;
    item.bean.nodeType = type;
    item.icon = TxtRc::GetChannelIcon(channel, false);
    return m_pModel->AddItem(item, parent);
}

// A failing service call, or an org with neither devices nor child orgs, yields no node. Counts
// are sums over children, e.g. devices with 2/3 and 1/1 give "(3/4)".
TreeItem* DevicePanel::AddOrgNode(const COrgBean& org, TreeItem* parent, int& online, int& total)
{
    online = 0;
    total = 0;
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CDeviceBean> devices;
    int r = svc->OrgGetDevList(org.id, devices);
    if (r != 0) {
        ShowErrorMsg(r);
        return nullptr;
    }
    std::list<COrgBean> children;
    r = svc->OrgGetOrgList(org.id, children);
    if (r != 0) {
        ShowErrorMsg(r);
        return nullptr;
    }
    if (devices.empty() && children.empty())
        return nullptr;

    TreeItem item(nullptr);
    item.bean.value = idValueDevicePanel(org.id);
    // Org id 1 shows the translated root label instead of its name.
    item.bean.text = org.id == 1 ? tr("root") : QString::fromStdString(org.name);
    if (org.kind == 0)
        item.bean.nodeType = TREE_NODE_ORG;
    else if (org.kind == 2)
        item.bean.nodeType = TREE_NODE_DEV_GROUP;
    item.icon = QStringLiteral(":/pic/widget/org_normal.png");
    // Added before its children so they have a parent; removed again below if nothing survived
    // under it.
    TreeItem* node = m_pModel->AddItem(item, parent);

    for (const COrgBean& child : children) {
        int o = 0;
        int t = 0;
        AddOrgNode(child, node, o, t);
        online += o;
        total += t;
    }
    for (const CDeviceBean& device : devices) {
        int o = 0;
        int t = 0;
        AddDeviceNode(device, node, o, t);
        online += o;
        total += t;
    }
    QList<TreeItem*> below;
    m_pModel->GetAllItems(node, below);
    // Child orgs and devices can all be pruned, which leaves this node empty, so it is removed and
    // null is returned.
    if (below.isEmpty()) {
        m_pModel->RemoveItem(node, parent);
        return nullptr;
    }
    // Appended last, because the counts are only known once all children are added.
    if (m_bShowCount)
        node->bean.text += countSuffix(online, total);
    return node;
}

// Counts cover only channels that actually became nodes. They are zeroed first, so every early
// return reports 0/0.
void DevicePanel::AddDeviceNode(const CDeviceBean& device, TreeItem* parent, int& online, int& total)
{
    online = 0;
    total = 0;
    if (!parent) {
        QV_LOG(3, "pParentItem is null");
        return;
    }
    bool keepEmpty = false;
    if (!FilterDevice(device, keepEmpty))
        return;
    TreeItem item(nullptr);
    item.bean.value = idValueDevicePanel(device.deviceId);
    item.bean.text = QString::fromStdString(device.name);
    item.bean.nodeType = TREE_NODE_DEVICE;
    item.bean.status = device.status;
    item.bean.sortValue = 0;
    SetDeviceButtons(device, item.buttons, item.activeIcons);
    item.icon = DeviceIcon(device);

    std::list<CChannelBean> channels;
    LoadDeviceChannels(device.deviceId, channels);
    // Without its own node, the device's channels are attached directly to parent.
    bool own = ShowDeviceNode(keepEmpty, static_cast<int>(channels.size()), device.deviceKind);
    TreeItem* node = nullptr;
    TreeItem* target = parent;
    if (own) {
        node = m_pModel->AddItem(item, parent);
        target = node;
    }
    // Set only for the channel loop, so FilterChannel can use this device, and cleared right
    // after.
    m_pLoadingDevice = &device;
    for (const CChannelBean& channel : channels) {
        if (AddChannelNode(channel, target)) {
            ++total;
            if (IsOnlineStatus(channel.status))
                ++online;
        }
    }
    m_pLoadingDevice = nullptr;
    // Empty-device pruning applies only when the device has its own node and the hook did not ask
    // to keep it.
    if (!keepEmpty && own) {
        QList<TreeItem*> below;
        m_pModel->GetAllItems(node, below);
        if (DropEmptyDevice(below.size(), device.deviceKind, device)) {
            m_pModel->RemoveItem(node, parent);
            node = nullptr;
            own = false;
        }
    }
    if (own && m_bShowCount)
        node->bean.text += countSuffix(online, total);
}

// Applies check and drag settings, then a full reset, which also clears the stored filter.
void DevicePanel::InitTree(bool checkable, bool dragEnable, bool dragOffline, bool dragParents)
{
    m_pModel->SetCheckable(checkable);
    ui->treeView->SetDragEnable(dragEnable, dragOffline, dragParents);
    ui->oSearchEdit->ClearInput();
    RefreshTree(true);
}

void DevicePanel::ClearFilterAndRefresh()
{
    ui->oSearchEdit->ClearInput();
    RefreshTree(true);
}

// Uses the same coalescing path as service events, so the rebuild happens after
// kRefreshDelayMsDevicePanel.
void DevicePanel::RefreshTreeLater()
{
    onEventReport();
}

// With warn set, an empty result shows a prompt. The return tells whether any id was found.
bool DevicePanel::GetCheckedDevices(QList<qint64>& ids, bool warn)
{
    m_pModel->GetCheckedIds(ids, TREE_NODE_DEVICE, true, true);
    if (ids.isEmpty() && warn)
        TreePop::Show(1, tr("Please select at least one device."));
    return !ids.isEmpty();
}

bool DevicePanel::GetCheckedChannels(QList<qint64>& ids, bool warn)
{
    ids.clear();
    // One query per node type; the audio entry passes both audio node types combined into one
    // value.
    const int types[] = {TREE_NODE_CHANNEL, TREE_NODE_DEC_OUTPUT, TREE_NODE_ALARM_IN, TREE_NODE_ALARM_OUT,
                         TREE_NODE_AUDIO | TREE_NODE_AUDIO_EX, TREE_NODE_ALARM_POINT, TREE_NODE_DOOR};
    for (int type : types) {
        QList<long long> part;
        m_pModel->GetCheckedIds(part, type, true, true);
        ids += part;
    }
    if (ids.isEmpty() && warn)
        TreePop::Show(1, tr("Please select at least one channel."));
    return !ids.isEmpty();
}

void DevicePanel::SetCheckedChannels(const QList<qint64>& ids, int typeMask, bool flag)
{
    m_pModel->SetCheckedIds(ids, typeMask, flag, QModelIndex());
}

void DevicePanel::UncheckAll()
{
    m_pModel->UncheckAll();
}

void DevicePanel::RestoreLastChecked()
{
    m_pModel->RestoreLastChecked();
}

// Returns -1 when no item is current or the current item is of another node type.
qint64 DevicePanel::GetCurrentId(int nodeType)
{
    TreeItem* item = ui->treeView->GetCurrentItem();
    if (!item || item->bean.nodeType != nodeType)
        return -1;
    return TreeModel::ToId(item->bean.value);
}

// Kind 1 when online with a nonzero notice, and the two cloud kinds, use fixed paths. Every other
// kind builds :/pic/tree_node/<base>[_offline].png, e.g. an offline kind 16 device gives
// dev_ec_offline.png.
QString DevicePanel::DeviceIcon(const CDeviceBean& device)
{
    const bool online = IsOnlineStatus(device.status);
    QString base;
    switch (device.deviceKind) {
    case 1:
        if (online && device.noticeValue != 0)
            return QStringLiteral(":/picquorvex/tree_node/refresh_dev_notify.png");
        base = QStringLiteral("dev_nvr");
        break;
    case 2:
    case 256:
    case 1024:
    case 2048: base = QStringLiteral("dev_ipc"); break;
    case 4:
    case 8: base = QStringLiteral("dev_dc"); break;
    case 16: base = QStringLiteral("dev_ec"); break;
    case 32: base = QStringLiteral("dev_vms"); break;
    case 64:
    case 4096:
    case 8192: base = QStringLiteral("dev_da"); break;
    case 128:
    case 512: base = QStringLiteral("dev_PMR"); break;
    case 36868:
    case 36869:
        if (!online)
            return QStringLiteral(":/picquorvex/tree_node/cloud_dev_off.png");
        return device.noticeValue != 0 ? QStringLiteral(":/picquorvex/tree_node/cloud_dev_update.png")
                                       : QStringLiteral(":/pic/tree_node/cloud_dev.png");
    default: base = QStringLiteral("dev_unknown"); break;
    }
    return QStringLiteral(":/pic/tree_node/") + base + (online ? QString() : QStringLiteral("_offline")) + QStringLiteral(".png");
}

// Ring channels share the alarm-in node type, and audio channels split on the camera flag.
int DevicePanel::ChannelNodeType(const CChannelBean& channel)
{
    switch (channel.channelType) {
    case CHANNEL_TYPE_VIDEO: return TREE_NODE_CHANNEL;
    case CHANNEL_TYPE_DECODE_OUT: return TREE_NODE_DEC_OUTPUT;
    case CHANNEL_TYPE_ALARM_IN:
    case CHANNEL_TYPE_RING: return TREE_NODE_ALARM_IN;
    case CHANNEL_TYPE_ALARM_OUT: return TREE_NODE_ALARM_OUT;
    case CHANNEL_TYPE_AUDIO: return channel.audio.cameraFlag ? TREE_NODE_AUDIO_EX : TREE_NODE_AUDIO;
    case CHANNEL_TYPE_ALARM_POINT: return TREE_NODE_ALARM_POINT;
    case CHANNEL_TYPE_DOOR: return TREE_NODE_DOOR;
    default: return 0;
    }
}

// Negative ids are ignored.
void DevicePanel::OnSetSelectChn(CHN_ID lChnId)
{
    if (lChnId < 0)
        return;
    m_pModel->SelectItem(idValueDevicePanel(lChnId), TREE_NODE_CHANNEL);
}

// Marks the panel shown so Update forwards events again, then schedules a partial rebuild to pick
// up changes missed while hidden. This path does not set m_bRefreshPending.
void DevicePanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_bShown = true;
    QTimer::singleShot(kShowRefreshDelayMs, this, &DevicePanel::OnRefreshTree);
}

void DevicePanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_bShown = false;
}

void DevicePanel::ShowErrorMsg(int code)
{
    TreePop::ShowError(code);
}

// Stored so partial rebuilds in RefreshTree can reapply it.
void DevicePanel::on_Filter(QString str)
{
    m_pModel->SetFilter(str);
    m_strFilter = str;
}

// While a rebuild is pending, further reports are dropped. The flag is cleared in OnRefreshTree
// only after RefreshTree returns, so events arriving during the delay are covered by that one
// rebuild.
void DevicePanel::onEventReport()
{
    if (m_bRefreshPending)
        return;
    m_bRefreshPending = true;
    QTimer::singleShot(kRefreshDelayMsDevicePanel, this, &DevicePanel::OnRefreshTree);
}

void DevicePanel::OnRefreshTree()
{
    RefreshTree(false);
    m_bRefreshPending = false;
}
