/*
 * Supplies the device and channel filtering hooks of a DevicePanel for the alarm source step.
 * SetSourceFilter stores a device-kind mask, a channel kind and a bell kind, then refreshes the
 * tree. The base panel then asks FilterDevice which devices to keep and LoadDeviceChannels which
 * channels to show under them.
 */
#include "alarmconfig_srcpanel.h"
#include "pop_info.h"
#include "txt_errcode.h"

AlarmSrcPanel::AlarmSrcPanel(QWidget* parent) : DevicePanel(parent)
{
    setObjectName(QStringLiteral("oAlarmSrcPanel"));
    DevicePanel::InitTree(true, false, false, false);
}

bool AlarmSrcPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    // A device is kept only if its deviceKind shares a bit with the mask, so a mask of 0 hides
    // every device.
    if ((device.deviceKind & m_nMask) == 0)
        return false;
    // With CHANNEL_TYPE_NONE, devices stay even when they have no channels and no channel count is
    // shown.
    keepEmpty = m_nChannelKind == CHANNEL_TYPE_NONE;
    m_bShowCount = !keepEmpty;
    return true;
}

void AlarmSrcPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    channels.clear();
    const int code = CServiceManager::GetInstance()->DevGetChannelList(
        device, static_cast<tagChannelType>(m_nChannelKind), m_nChannelKind == CHANNEL_TYPE_VIDEO ? 1 : 0, channels);
    if (code != 0) {
        channels.clear();
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
        return;
    }
    // Bell kind 2 keeps every ring channel; any other value keeps only channels whose ringKind
    // matches it.
    if (m_nChannelKind == CHANNEL_TYPE_RING && m_nBellKind != 2)
        channels.remove_if([this](const CChannelBean& c) { return c.ringKind != m_nBellKind; });
}

void AlarmSrcPanel::SetSourceFilter(int mask, int channelKind, int bellKind)
{
    m_nMask = mask;
    m_nChannelKind = channelKind;
    m_nBellKind = bellKind;
    ClearFilterAndRefresh();
}
