/*
 * Channel tree for playback, built on the logic-device panel. Channel lists are loaded with a
 * filter chosen by m_nSrcType. Devices outside categories 0, 4 and 5 are dropped before the base
 * filter runs. When the playback type is 300, channels without smart playback are also dropped. In
 * that mode a left click on a channel node records its id and emits select_chn, while any other
 * node clears the selection to -1. Bound channels get a status icon, and a star button marks
 * favourites when the column flag allows it.
 */
#include "playback_video_chn_panel.h"
#include "common_log.h"
#include "tree_model.h"

namespace {
const char* const kBoundIcon = ":/pic/status/res_bind.png";
const char* const kStarWhite = ":/pic/button/star_white.png";
const char* const kStarOrange = ":/pic/button/star_orange.png";
} // namespace

PlaybackVideoChnPanel::PlaybackVideoChnPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    setObjectName(QStringLiteral("PlaybackVideoChnPanel"));
    // Same tree set-up that SetPlaybackType gives any type other than 300.
    InitTree(true, false, false, false);
}

PlaybackVideoChnPanel::~PlaybackVideoChnPanel()
{
    m_lstBindChn.clear();
}

void PlaybackVideoChnPanel::SetPlaybackType(int type)
{
    m_nPlaybackType = type;
    InitTree(type != 300, false, false, false);
}

void PlaybackVideoChnPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    // ChannelFilter gives 2048 when m_nSrcType is 8 and 6 otherwise. Failures are shown as an
    // error message, and the list holds whatever the call left in it.
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, ChannelFilter(), channels);
    if (r != 0)
        ShowErrorMsg(r);
}

void PlaybackVideoChnPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_VIDEO, ChannelFilter(), channels);
    if (r != 0)
        ShowErrorMsg(r);
}

bool PlaybackVideoChnPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    const int category = device.deviceCategory;
    // Categories other than 0, 4 and 5 are rejected without asking the base filter.
    if (category != 0 && category != 4 && category != 5)
        return false;
    return DevicePanel::FilterDevice(device, keepEmpty);
}

bool PlaybackVideoChnPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    if (m_nPlaybackType == 300 && channel.video.smartPlayback == 0)
        return false;
    // The icon list is rebuilt per channel. The bound icon is added before the base filter appends
    // its own.
    statusIcons.clear();
    if (m_lstBindChn.contains(channel.channelId))
        statusIcons.append(QString::fromLatin1(kBoundIcon));
    return DevicePanel::FilterChannel(channel, statusIcons);
}

bool PlaybackVideoChnPanel::SetChannelButtons(const CChannelBean& channel, QList<TreeNodeButton>& buttons,
                                              QList<QString>& activeIcons)
{
    // With the column flag off, no star button is added, but the channel is still accepted.
    if (!m_bShowColBtn)
        return true;
    const bool favourite = channel.favourite == 1;
    const QString icon = QString::fromLatin1(favourite ? kStarOrange : kStarWhite);
    // Button id 1 marks a favourite and 0 a non-favourite. The same icon is used for both states.
    buttons.append(TreeNodeButton(favourite ? 1 : 0, icon));
    activeIcons.append(icon);
    return true;
}

void PlaybackVideoChnPanel::OnShowColFlag(bool bNeed)
{
    m_bShowColBtn = bNeed;
}

void PlaybackVideoChnPanel::onTreeItemLeftClicked(long button, QModelIndex& index)
{
    DevicePanel::onTreeItemLeftClicked(button, index);
    // The base handling always runs. The selection logic below applies only to valid indexes while
    // the type is 300.
    if (index.row() < 0 || index.column() < 0 || !index.model() || m_nPlaybackType != 300)
        return;
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return;
    }
    if (item->bean.nodeType != TREE_NODE_CHANNEL) {
        m_lSelChnId = -1;
        emit select_chn(-1);
        return;
    }
    bool ok = false;
    const qlonglong id = item->bean.value.toLongLong(&ok);
    // An id that does not parse becomes 0, which is kept apart from the -1 used for non-channel
    // nodes.
    m_lSelChnId = ok ? id : 0;
    emit select_chn(m_lSelChnId);
}
