/*
 * Channel tree of the live pages, built on the LogicDevicePanel hooks: it loads only video
 * channels, keeps devices of certain categories, adds star and refresh buttons, and decides which
 * device nodes stay. A static record maps each channel to the panes that play it. RegisterLiveTree
 * hands AddPlayingPane and RemovePlayingPane to the registry, and each change to the record
 * refreshes every registered tree, whose FilterChannel then adds the playing mark. A double click
 * emits play_group or play_stream. A right click stores the node id in m_menuTarget for the stream
 * and rename slots.
 */
#include "live_video_chn_panel.h"
#include "common_log.h"
#include "device_group_info.h"
#include "tree_model.h"
#include "tree_pop.h"
#include "uiseam.h"
#include "video_playing_registry.h"
#include "view_patrol_list.h"
#include <QAction>
#include <QMenu>
#include <algorithm>

// Maps a channel id to the panes that play it. An entry is erased once its list is empty, so
// IsPlaying only has to test whether the key exists.
std::map<CHN_ID, QList<N_HWND>> LiveVideoChnPanel::s_playing;
// Live trees to refresh. RegisterLiveTree keeps out duplicates, and the destructor takes its own
// tree out.
QList<LiveVideoChnPanel*> LiveVideoChnPanel::s_trees;

namespace {

constexpr int kStreamAuto = 255;
constexpr int kDeviceNvr = 1;
constexpr int kDeviceCloudNvr = 36869;
constexpr int kGroupNameTaken = 2033;
constexpr int kSuperAdministrator = 0;

const char* const kPlayingIcon = ":/pic/status/playing_sign.png";
const char* const kStarWhite = ":/pic/button/star_white.png";
const char* const kStarOrange = ":/pic/button/star_orange.png";
const char* const kRefresh = ":/picquorvex/button/refresh_dev.png";
const char* const kRefreshWait = ":/picquorvex/button/refresh_dev_wait.png";

// Appends to both lists, so each button's index matches the index of its icon.
void addButton(int id, const QString& icon, QList<TreeNodeButton>& buttons, QList<QString>& activeIcons)
{
    buttons.append(TreeNodeButton(id, icon));
    activeIcons.append(icon);
}

} // namespace

// The stream actions take their captions from the same indexes (0, 1, 2) that OnMain, OnSub and
// OnThird emit. Camera and group renaming have separate actions because they lead to different
// slots.
LiveVideoChnPanel::LiveVideoChnPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    setObjectName(QStringLiteral("LiveVideoChnPanel"));
    m_menuTarget = -1;
    m_bStar = true;
    m_bRefresh = true;
    m_actMain = new QAction(PatrolList::GetStreamTypeName(0), this);
    m_actSub = new QAction(PatrolList::GetStreamTypeName(1), this);
    m_actThird = new QAction(PatrolList::GetStreamTypeName(2), this);
    m_actModifyCamera = new QAction(tr("Rename"), this);
    m_actModifyGroup = new QAction(tr("Rename"), this);
    connect(m_actMain, &QAction::triggered, this, &LiveVideoChnPanel::OnMain);
    connect(m_actSub, &QAction::triggered, this, &LiveVideoChnPanel::OnSub);
    connect(m_actThird, &QAction::triggered, this, &LiveVideoChnPanel::OnThird);
    connect(m_actModifyCamera, &QAction::triggered, this, &LiveVideoChnPanel::OnModifyCamera);
    connect(m_actModifyGroup, &QAction::triggered, this, &LiveVideoChnPanel::OnModifyGroup);
    // Online nodes only; nodes with children too, so whole devices, groups and organisations can be dropped.
    InitTree(false, true, false, true);
}

LiveVideoChnPanel::~LiveVideoChnPanel()
{
    // Unregisters first, so a later RefreshLiveTrees never reaches this deleted tree.
    UnregisterLiveTree(this);
    delete m_actMain;
    delete m_actSub;
    delete m_actThird;
    delete m_actModifyCamera;
    delete m_actModifyGroup;
}

void LiveVideoChnPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, 1, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

void LiveVideoChnPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_VIDEO, 1, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

bool LiveVideoChnPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    // Devices outside categories 0, 4 and 5 are dropped before the base filter runs.
    const int category = device.deviceCategory;
    if (category != 0 && category != 4 && category != 5)
        return false;
    return DevicePanel::FilterDevice(device, keepEmpty);
}

bool LiveVideoChnPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    // The icon list is rebuilt for each channel, with the playing mark first, before the base
    // filter gets it.
    statusIcons.clear();
    if (IsPlaying(channel.channelId))
        statusIcons.append(QString::fromLatin1(kPlayingIcon));
    return DevicePanel::FilterChannel(channel, statusIcons);
}

bool LiveVideoChnPanel::SetChannelButtons(const CChannelBean& channel, QList<TreeNodeButton>& buttons,
                                          QList<QString>& activeIcons)
{
    // m_bStar comes from OnShowColFlag. A favourite gets button id 1 with the orange star, and any
    // other channel gets id 0 with the white one.
    if (m_bStar) {
        if (channel.favourite == 1)
            addButton(1, QString::fromLatin1(kStarOrange), buttons, activeIcons);
        else
            addButton(0, QString::fromLatin1(kStarWhite), buttons, activeIcons);
    }
    return true;
}

bool LiveVideoChnPanel::SetDeviceButtons(const CDeviceBean& device, QList<TreeNodeButton>& buttons,
                                         QList<QString>& activeIcons)
{
    // Only the two recorder kinds get a refresh button: id 3 with the waiting icon while
    // refreshState is 1, otherwise id 2.
    if (m_bRefresh && (device.deviceKind == kDeviceNvr || device.deviceKind == kDeviceCloudNvr)) {
        if (device.refreshState == 1)
            addButton(3, QString::fromLatin1(kRefreshWait), buttons, activeIcons);
        else
            addButton(2, QString::fromLatin1(kRefresh), buttons, activeIcons);
    }
    return true;
}

bool LiveVideoChnPanel::ShowDeviceNode(bool keepEmpty, int channelCount, int deviceKind)
{
    // Example: keepEmpty false, one channel and a kind other than kDeviceNvr give false, while two
    // channels or kind kDeviceNvr give true.
    return keepEmpty || channelCount > 1 || deviceKind == kDeviceNvr;
}

bool LiveVideoChnPanel::DropEmptyDevice(int descendantCount, int deviceKind, const CDeviceBean& device)
{
    // Returns true to drop the node. Any descendant keeps it, and an empty device that is not
    // kDeviceNvr always goes.
    if (descendantCount != 0)
        return false;
    if (deviceKind != kDeviceNvr)
        return true;
    Q_UNUSED(device);
    // A recorder without channels keeps its node (its refresh button loads them). The channel
    // lists leave out what the user may not view, so only the Super Administrator's empty list
    // says that the recorder has none; for anyone else it goes like any other empty device.
    CUserBean user;
    // A failed user-info query counts as not being the Super Administrator, so the empty recorder
    // is dropped in that case too.
    return CServiceManager::GetInstance()->SessionQueryUserInfo(user) != 0 || user.userLevel != kSuperAdministrator;
}

void LiveVideoChnPanel::onTreeItemDoubleClicked(QModelIndex& index)
{
    // The favourites tree's double clicks arrive here too, so the index's own model is used.
    const auto* model = qobject_cast<const TreeModel*>(index.model());
    // Negative rows or columns and indexes from a model that is not a TreeModel are logged and
    // ignored.
    if (index.row() < 0 || index.column() < 0 || !model) {
        QV_LOG(3, "Invalid index");
        return;
    }
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return;
    }
    if (!IsOnlineStatus(item->bean.status)) {
        QV_LOG(2, QStringLiteral("Node [%1] status is offline ").arg(item->bean.text));
        return;
    }
    switch (item->bean.nodeType) {
    case TREE_NODE_ORG:
    case TREE_NODE_FOLDER:
    case TREE_NODE_DEVICE:
    case TREE_NODE_DEV_GROUP: {
        QList<long long> ids;
        // Container nodes gather the visible channel ids beneath the clicked index and send them
        // as one group to play.
        model->GetVisibleIds(TREE_NODE_CHANNEL, ids, index);
        std::list<CHN_ID> channels(ids.begin(), ids.end());
        emit play_group(channels);
        break;
    }
    case TREE_NODE_CHANNEL:
        emit play_stream(TreeModel::ToId(item->bean.value), kStreamAuto);
        break;
    default:
        break;
    }
}

void LiveVideoChnPanel::onTreeItemRightClicked(QVariant value, TREE_NODE_TYPE_E nodeType, QPoint pos)
{
    bool ok = false;
    const long long id = value.toLongLong(&ok);
    if (!ok)
        return;
    QMenu* menu = nullptr;
    // Renaming is device management (28).
    const bool canRename = CServiceManager::GetInstance()->SessionQueryUserPermission(28) != 0;
    if (nodeType == TREE_NODE_DEV_GROUP) {
        // Groups with id 0 or 1, and users without the rename right, get no menu.
        if (id <= 1 || !canRename)
            return;
        menu = new QMenu(this);
        menu->addAction(m_actModifyGroup);
    } else if (nodeType == TREE_NODE_CHANNEL) {
        CChannelBean channel;
        // Channels that cannot be read or are offline get no menu. streamCount decides the stream
        // entries: for example, 2 offers Main and Sub but not Third.
        if (CServiceManager::GetInstance()->GetChnInfo(id, channel) != 0 || !IsOnlineStatus(channel.status))
            return;
        menu = new QMenu(this);
        if (channel.streamCount >= 1)
            menu->addAction(m_actMain);
        if (channel.streamCount >= 2)
            menu->addAction(m_actSub);
        if (channel.streamCount >= 3)
            menu->addAction(m_actThird);
        if (canRename)
            menu->addAction(m_actModifyCamera);
        // An online channel with no streams, shown to a user without the rename right, leaves the
        // menu empty, so the menu is deleted without being shown.
        if (menu->actions().isEmpty()) {
            delete menu;
            return;
        }
    } else {
        return;
    }
    // The id is set just before exec because the action slots run inside exec and must read the id
    // of this node. The actions belong to the panel, so they outlive the deleted menu.
    m_menuTarget = id;
    menu->exec(pos);
    delete menu;
}

void LiveVideoChnPanel::OnMain()
{
    emit play_stream(m_menuTarget, 0);
}

void LiveVideoChnPanel::OnSub()
{
    emit play_stream(m_menuTarget, 1);
}

void LiveVideoChnPanel::OnThird()
{
    emit play_stream(m_menuTarget, 2);
}

void LiveVideoChnPanel::OnModifyCamera()
{
    // The channel id is read as a device element and its name fills the dialog; on accept, the
    // edited name is written back through GroupSetCamera. A failed read or a cancelled dialog
    // changes nothing.
    GroupInfo dialog(this);
    dialog.setWindowTitle(tr("Camera Info"));
    CDeviceBean device;
    if (CServiceManager::GetInstance()->DevGetElement(m_menuTarget, device) != 0)
        return;
    dialog.SetGroupName(QString::fromStdString(device.name));
    if (UiSeam::Exec(&dialog) != QDialog::Accepted)
        return;
    device.name = dialog.GetGroupName().toStdString();
    const int r = CServiceManager::GetInstance()->GroupSetCamera(m_menuTarget, device);
    if (r != 0)
        TreePop::ShowError(r);
}

void LiveVideoChnPanel::OnModifyGroup()
{
    CGroupBean group;
    if (CServiceManager::GetInstance()->GroupGetElement(m_menuTarget, group) != 0)
        return;
    GroupInfo dialog(this);
    dialog.SetGroupName(QString::fromStdString(group.name));
    if (UiSeam::Exec(&dialog) != QDialog::Accepted)
        return;
    const QString name = dialog.GetGroupName();
    // A name equal to the translated Default Group, in any letter case, is refused with
    // kGroupNameTaken and nothing is saved.
    if (name.compare(tr("Default Group"), Qt::CaseInsensitive) == 0) {
        TreePop::ShowError(kGroupNameTaken);
        return;
    }
    group.name = name.toStdString();
    const int r = CServiceManager::GetInstance()->GroupModifyElement(group);
    if (r != 0)
        TreePop::ShowError(r);
}

void LiveVideoChnPanel::OnShowColFlag(bool bNeed)
{
    // Only stores the flag; the stars change the next time SetChannelButtons runs.
    m_bStar = bNeed;
}

void LiveVideoChnPanel::AddPlayingPane(CHN_ID lChnId, N_HWND pane)
{
    // A new channel gets a one-pane list. A pane already listed for the channel returns early, and
    // no refresh is done.
    auto it = s_playing.find(lChnId);
    if (it == s_playing.end()) {
        s_playing[lChnId] = QList<N_HWND>{pane};
    } else {
        if (it->second.contains(pane))
            return;
        it->second.append(pane);
    }
    RefreshLiveTrees();
}

void LiveVideoChnPanel::RemovePlayingPane(N_HWND pane)
{
    // Removes the pane from the first channel whose list holds it and erases that channel once its
    // list is empty. A pane that is not found changes nothing and triggers no refresh.
    auto it = std::find_if(s_playing.begin(), s_playing.end(),
                           [pane](const std::pair<const CHN_ID, QList<N_HWND>>& e) { return e.second.contains(pane); });
    if (it == s_playing.end())
        return;
    it->second.removeAll(pane);
    if (it->second.isEmpty())
        s_playing.erase(it);
    RefreshLiveTrees();
}

bool LiveVideoChnPanel::IsPlaying(CHN_ID lChnId)
{
    return s_playing.find(lChnId) != s_playing.end();
}

void LiveVideoChnPanel::RegisterLiveTree(LiveVideoChnPanel* tree)
{
    // The panes of the live screens report what they play through the registry.
    VideoPlayingRegistry::Install(VideoPlayingRegistry::LiveTree, &LiveVideoChnPanel::AddPlayingPane,
                                  &LiveVideoChnPanel::RemovePlayingPane);
    if (tree && !s_trees.contains(tree))
        s_trees.append(tree);
}

void LiveVideoChnPanel::UnregisterLiveTree(LiveVideoChnPanel* tree)
{
    s_trees.removeAll(tree);
}

void LiveVideoChnPanel::RefreshLiveTrees()
{
    // Each tree is asked to refresh through RefreshTreeLater; no tree is rebuilt here.
    for (LiveVideoChnPanel* tree : s_trees)
        tree->RefreshTreeLater();
}
