/*
 * Keeps a process-wide map from each channel to the panes that play it, and marks those channels
 * with a playing icon in the face live tree. The grid's panes call the static add and remove
 * functions, which SetFacePanel installs, and each change asks the registered tree to refresh
 * later. The tree's channel filter then reads the map.
 */
#include "face_livechnpanel.h"
#include "video_playing_registry.h"

QMap<CHN_ID, QList<WId>> FaceLiveChnPanel::s_oPlayingMap;
FaceLiveChnPanel* FaceLiveChnPanel::s_pFacePanel = nullptr;

namespace {
const char* const kPlayingIcon = ":/pic/status/playing_sign.png";
constexpr uint8_t kFaceFlags = 4 | 8;
} // namespace

FaceLiveChnPanel::FaceLiveChnPanel(QWidget* parent) : LiveVideoChnPanel(parent)
{
    setObjectName(QStringLiteral("FaceLiveChnPanel"));
}

FaceLiveChnPanel::~FaceLiveChnPanel()
{
    if (s_pFacePanel == this)
        s_pFacePanel = nullptr;
}

bool FaceLiveChnPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    // Devices with neither of the two flag bits are dropped before the base filter runs.
    if ((device.smartFlags & kFaceFlags) == 0)
        return false;
    return DevicePanel::FilterDevice(device, keepEmpty);
}

bool FaceLiveChnPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    statusIcons.clear();
    if (s_oPlayingMap.contains(channel.channelId))
        statusIcons.append(QString::fromLatin1(kPlayingIcon));
    return DevicePanel::FilterChannel(channel, statusIcons);
}

// Leaves the button lists untouched, so channels get no buttons from this panel.
bool FaceLiveChnPanel::SetChannelButtons(const CChannelBean&, QList<TreeNodeButton>&, QList<QString>&)
{
    return true;
}

void FaceLiveChnPanel::AddPlayingPane(CHN_ID chn, void* pane)
{
    const WId handle = WId(pane);
    auto it = s_oPlayingMap.find(chn);
    if (it == s_oPlayingMap.end()) {
        s_oPlayingMap.insert(chn, QList<WId>{handle});
    } else {
        // A pane already listed for the channel changes nothing and triggers no refresh.
        if (it->contains(handle))
            return;
        it->append(handle);
    }
    if (s_pFacePanel)
        s_pFacePanel->RefreshTreeLater();
}

void FaceLiveChnPanel::RemovePlayingPane(void* pane)
{
    const WId handle = WId(pane);
    // Only the first channel that lists the pane is updated; the loop returns right after, so
    // erasing the entry does not disturb the iteration.
    for (auto it = s_oPlayingMap.begin(); it != s_oPlayingMap.end(); ++it) {
        if (!it->contains(handle))
            continue;
        it->removeAll(handle);
        if (it->isEmpty())
            s_oPlayingMap.erase(it);
        if (s_pFacePanel)
            s_pFacePanel->RefreshTreeLater();
        return;
    }
}

void FaceLiveChnPanel::SetFacePanel(FaceLiveChnPanel* tree)
{
    VideoPlayingRegistry::Install(VideoPlayingRegistry::FaceTree, &FaceLiveChnPanel::AddPlayingPane,
                                  &FaceLiveChnPanel::RemovePlayingPane);
    s_pFacePanel = tree;
}
