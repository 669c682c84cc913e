/*
 * Audio channel tree for the broadcast view. Channels are loaded per device or per organisation
 * with the broadcast use mask, and devices are filtered by category before the base rules apply.
 * Check changes are re-emitted as sel_changed. Voice states are copied on the service thread,
 * passed to the GUI thread through a queued signal and freed there.
 */
#include "audio_broadcast_panel.h"
#include "pop_info.h"
#include "txt_errcode.h"

namespace {

// Audio channels a user may broadcast to (the service's use mask of broadcasts).
constexpr unsigned int kBroadcastUse = 32;

// Shared by both loaders: a failed list call only pops the service's text for its code, and
// nothing is retried.
void showFailureBroadcastPanel(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

} // namespace

BroadcastPanel::BroadcastPanel(QWidget* parent) : LogicDevicePanel(parent)
{
    setObjectName(QStringLiteral("BroadcastPanel"));
    InitTree(true, false, false, false);
    connect(this, &BroadcastPanel::voice_status, this, &BroadcastPanel::OnVoiceStatus, Qt::QueuedConnection);
    connect(this, &DevicePanel::check_changed, this, &BroadcastPanel::sel_changed);
    CServiceManager::GetInstance()->AvAttachVoiceTalkManager(this);
}

BroadcastPanel::~BroadcastPanel()
{
    CServiceManager::GetInstance()->AvDetachVoiceTalkManager(this);
    m_queue.FreeAll();
}

void BroadcastPanel::LoadDeviceChannels(DEV_ID device, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetChannelList(device, CHANNEL_TYPE_AUDIO, kBroadcastUse, channels);
    if (r != 0)
        showFailureBroadcastPanel(r);
}

bool BroadcastPanel::FilterDevice(const CDeviceBean& device, bool& keepEmpty)
{
    // Only categories 0, 4 and 5 go on to the base filter; every other device is dropped here.
    const int category = device.deviceCategory;
    if (category != 0 && category != 4 && category != 5)
        return false;
    return DevicePanel::FilterDevice(device, keepEmpty);
}

void BroadcastPanel::LoadOrgChannels(ORG_ID org, std::list<CChannelBean>& channels)
{
    const int r = CServiceManager::GetInstance()->DevGetLogicChannelList(org, CHANNEL_TYPE_AUDIO, kBroadcastUse, channels);
    if (r != 0)
        showFailureBroadcastPanel(r);
}

void BroadcastPanel::Update(CVoiceStateInfo* state)
{
    if (state)
        emit voice_status(m_queue.Copy(*state));
}

void BroadcastPanel::OnVoiceStatus(CVoiceStateInfo* pBean)
{
    if (m_queue.Take(pBean))
        delete pBean;
}
