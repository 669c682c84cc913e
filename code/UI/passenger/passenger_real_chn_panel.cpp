/*
 * Narrows the common live-video channel tree to cameras with people counting and marks each
 * channel as counted or playing. The tab sets the counting list. The playing map is static and is
 * fed by the grid's panes through the calls installed in RegisterTree. Each change asks the
 * registered tree to refresh later rather than at once.
 */
#include "passenger_real_chn_panel.h"
#include "video_playing_registry.h"

// Maps a channel id to the panes playing it; shared by all instances.
QMap<CHN_ID, QList<N_HWND>> PassengerRealChnPanel::s_playing;
PassengerRealChnPanel* PassengerRealChnPanel::s_tree = nullptr;

namespace {
const char* const kCountingIcon = ":/pic/status/chn_counting.png";
const char* const kPlayingIcon = ":/pic/status/playing_sign.png";
} // namespace

PassengerRealChnPanel::PassengerRealChnPanel(QWidget* parent) : LiveVideoChnPanel(parent)
{
    setObjectName(QStringLiteral("PassengerRealChnPanel"));
    InitTree(true, true, false, true);
}

// Clears the static pointer only if it still names this tree, so a tree registered later is kept.
PassengerRealChnPanel::~PassengerRealChnPanel()
{
    if (s_tree == this)
        s_tree = nullptr;
}

// Fetches the device's video channels; on an error code, the error is shown.
void PassengerRealChnPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, 0xFFFFFFFFu, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

// Drops channels without people counting. Others get fresh icons, the counting mark before the
// playing mark, and the base filter decides the rest.
bool PassengerRealChnPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    if (channel.peopleCounting == 0)
        return false;
    statusIcons.clear();
    if (m_counting.contains(channel.channelId))
        statusIcons.append(QString::fromLatin1(kCountingIcon));
    if (s_playing.contains(channel.channelId))
        statusIcons.append(QString::fromLatin1(kPlayingIcon));
    return DevicePanel::FilterChannel(channel, statusIcons);
}

// Adds no buttons to channel rows; the device override below adds none either.
bool PassengerRealChnPanel::SetChannelButtons(const CChannelBean&, QList<TreeNodeButton>&, QList<QString>&)
{
    return true;
}

bool PassengerRealChnPanel::SetDeviceButtons(const CDeviceBean&, QList<TreeNodeButton>&, QList<QString>&)
{
    return true;
}

bool PassengerRealChnPanel::ShowDeviceNode(bool keepEmpty, int channelCount, int deviceKind)
{
    return DevicePanel::ShowDeviceNode(keepEmpty, channelCount, deviceKind);
}

bool PassengerRealChnPanel::DropEmptyDevice(int descendantCount, int deviceKind, const CDeviceBean& device)
{
    return DevicePanel::DropEmptyDevice(descendantCount, deviceKind, device);
}

// Organisation nodes add no channels.
void PassengerRealChnPanel::LoadOrgChannels(ORG_ID, std::list<CChannelBean>&)
{
}

// Stores the list and schedules a redraw, so the counting marks follow.
void PassengerRealChnPanel::SetCountingChannels(const QList<CHN_ID>& channels)
{
    m_counting = channels;
    RefreshTreeLater();
}

// A pane already listed for the channel is ignored, with no refresh.
void PassengerRealChnPanel::AddPlayingPane(CHN_ID lChnId, N_HWND pane)
{
    auto it = s_playing.find(lChnId);
    if (it == s_playing.end()) {
        s_playing.insert(lChnId, QList<N_HWND>{pane});
    } else {
        if (it->contains(pane))
            return;
        it->append(pane);
    }
    if (s_tree)
        s_tree->RefreshTreeLater();
}

// Removes the pane from the first channel that holds it and drops that channel once no pane plays
// it. The erased iterator is not used again, because the loop returns.
void PassengerRealChnPanel::RemovePlayingPane(N_HWND pane)
{
    for (auto it = s_playing.begin(); it != s_playing.end(); ++it) {
        if (!it->contains(pane))
            continue;
        it->removeAll(pane);
        if (it->isEmpty())
            s_playing.erase(it);
        if (s_tree)
            s_tree->RefreshTreeLater();
        return;
    }
}

// The last tree registered is the one that gets refreshed.
void PassengerRealChnPanel::RegisterTree(PassengerRealChnPanel* tree)
{
    VideoPlayingRegistry::Install(VideoPlayingRegistry::PassengerTree, &PassengerRealChnPanel::AddPlayingPane,
                                  &PassengerRealChnPanel::RemovePlayingPane);
    s_tree = tree;
}
