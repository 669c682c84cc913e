/*
 * Narrows the live channel tree to vehicle recognition devices and keeps one shared map of which
 * grid panes play which channel. Panes report through AddPlayingPane and RemovePlayingPane, which
 * SetVehicleTree installs into the playing registry. Each change asks the registered tree to
 * refresh later, and FilterChannel then marks every played channel with the playing icon. The map
 * and the tree pointer are static, so all instances share them.
 */
#include "vehicle_livechnpanel.h"
#include "video_playing_registry.h"

std::map<CHN_ID, QList<N_HWND>> VehicleLiveChnPanel::playingPanes;
VehicleLiveChnPanel* VehicleLiveChnPanel::vehicleTree = nullptr;

namespace {
const char* const kPlayingIcon = ":/pic/status/playing_sign.png";
constexpr int kVehicleCategory = 5;
} // namespace

VehicleLiveChnPanel::VehicleLiveChnPanel(QWidget* parent) : LiveVideoChnPanel(parent)
{
}

bool VehicleLiveChnPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    if (device.deviceCategory != kVehicleCategory)
        return false;
    return DevicePanel::FilterDevice(device, keepEmpty);
}

bool VehicleLiveChnPanel::FilterChannel(const CChannelBean& channel, QList<QString>& statusIcons)
{
    statusIcons.clear();
    // Channels listed under a device group come without their device: theirs must be a
    // vehicle recognition device too.
    const DEV_ID owner = static_cast<DEV_ID>(static_cast<int32_t>(channel.channelId & 0xFFFFFFFF));
    // The lookup runs only when the tree is not loading that same device, which FilterDevice has
    // already checked.
    if (!m_pLoadingDevice || m_pLoadingDevice->deviceId != owner) {
        CDeviceBean device;
        if (CServiceManager::GetInstance()->DevGetElement(owner, device) != 0 || device.deviceCategory != kVehicleCategory)
            return false;
    }
    if (playingPanes.count(channel.channelId))
        statusIcons.append(QString::fromLatin1(kPlayingIcon));
    return DevicePanel::FilterChannel(channel, statusIcons);
}

// Returns false and leaves both lists untouched, so no channel gets buttons.
bool VehicleLiveChnPanel::SetChannelButtons(const CChannelBean&, QList<TreeNodeButton>&, QList<QString>&)
{
    return false;
}

void VehicleLiveChnPanel::AddPlayingPane(CHN_ID chn, void* pane)
{
    auto it = playingPanes.find(chn);
    if (it == playingPanes.end()) {
        playingPanes.emplace(chn, QList<N_HWND>{pane});
    } else {
        // A pane reported twice for one channel is ignored and causes no refresh.
        if (it->second.contains(pane))
            return;
        it->second.append(pane);
    }
    if (vehicleTree)
        vehicleTree->RefreshTreeLater();
}

void VehicleLiveChnPanel::RemovePlayingPane(void* pane)
{
    for (auto it = playingPanes.begin(); it != playingPanes.end(); ++it) {
        if (!it->second.contains(pane))
            continue;
        // Only the first channel listing the pane is changed; the return below ends the loop
        // before the erased iterator is used again.
        it->second.removeAll(pane);
        if (it->second.isEmpty())
            playingPanes.erase(it);
        if (vehicleTree)
            vehicleTree->RefreshTreeLater();
        return;
    }
}

void VehicleLiveChnPanel::SetVehicleTree(VehicleLiveChnPanel* tree)
{
    VideoPlayingRegistry::Install(VideoPlayingRegistry::VehicleTree, &VehicleLiveChnPanel::AddPlayingPane,
                                  &VehicleLiveChnPanel::RemovePlayingPane);
    vehicleTree = tree;
}
