/*
 * Fills a logic-device tree with only the video channels meant for wall use. It loads channels for
 * a device or an organisation with the kWallUse usage code. It drops devices outside three
 * categories, and channels whose owning device has either of two excluded kinds. It adds a
 * favourite star button to each channel while m_bShowCollect is set. The base panel calls these
 * overrides while it builds its tree. OnShowColFlag only changes the flag that SetChannelButtons
 * reads, so it affects nodes built after the change.
 */
#include "wall_channelpanel.h"
#include "tree_model.h"

namespace {
// Passed as the usage argument to both the device and the organisation channel queries below.
constexpr unsigned int kWallUse = 3;
const char* const kStarWhite = ":/pic/button/star_white.png";
const char* const kStarOrange = ":/pic/button/star_orange.png";
} // namespace

WallChannelPanel::WallChannelPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    m_bShowCollect = true;
    InitTree(true, true, true, false);
}

void WallChannelPanel::SelectChannel(CHN_ID chn)
{
    // Wrapping the id as qlonglong lets the model match the full 64-bit channel id.
    m_pModel->SelectItem(QVariant(static_cast<qlonglong>(chn)), TREE_NODE_CHANNEL);
}

void WallChannelPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, kWallUse, channels);
    // A nonzero result is shown to the user; this method does not clear channels.
    if (r != 0)
        ShowErrorMsg(r);
}

void WallChannelPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_VIDEO, kWallUse, channels);
    if (r != 0)
        ShowErrorMsg(r);
}

bool WallChannelPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    const int category = device.deviceCategory;
    // Categories other than 0, 4 and 5 are rejected here; the rest still go through the base
    // filter, which may also set keepEmpty.
    if (category != 0 && category != 4 && category != 5)
        return false;
    return DevicePanel::FilterDevice(device, keepEmpty);
}

bool WallChannelPanel::FilterChannel(const CChannelBean& channel, QList<QString>&)
{
    CDeviceBean device;
    // The owning device id is the low 32 bits of the channel id; for example, channel
    // 0x0000000500000007 looks up device 7.
    CServiceManager::GetInstance()->DevGetElement(static_cast<DEV_ID>(static_cast<int32_t>(channel.channelId & 0xFFFFFFFF)),
                                                  device);
    return device.deviceKind != 36870 && device.deviceKind != 36871;
}

bool WallChannelPanel::SetChannelButtons(const CChannelBean& channel, QList<TreeNodeButton>& buttons,
                                         QList<QString>& activeIcons)
{
    if (!m_bShowCollect)
        return true;
    // Only favourite == 1 counts as a favourite. It gives button id 1 and the orange star; any
    // other value gives id 0 and the white star. The same icon is also appended as the active
    // icon.
    const bool favourite = channel.favourite == 1;
    const QString icon = QString::fromLatin1(favourite ? kStarOrange : kStarWhite);
    buttons.append(TreeNodeButton(favourite ? 1 : 0, icon));
    activeIcons.append(icon);
    return true;
}

void WallChannelPanel::OnShowColFlag(bool bNeed)
{
    m_bShowCollect = bNeed;
}
