// Channel facts for the video family, read from the organisations and devices snapshot.
#include "CServiceManager.h"
#include "svc_oplog.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_video.h"

namespace svc {
namespace {

// Turns one channel of the snapshot into a VideoChannel and returns false, leaving out untouched,
// when the id is unknown or the channel is not a video channel. A stream count of 0 or less is
// raised to 1. A channel with no fisheye entry counts as not fisheye. A missing device gives an
// empty device name.
bool fromSnapshot(const org::Snapshot& s, CHN_ID id, VideoChannel& out)
{
    CChannelBean c;
    if (!org::readChannel(s, id, c) || c.channelType != CHANNEL_TYPE_VIDEO)
        return false;
    out.id = c.channelId;
    out.name = QString::fromStdString(c.name);
    out.status = c.status;
    out.streams = std::max(1, c.streamCount);
    out.ptz = c.ptzFlag != 0;
    auto f = s.fisheye.find(c.channelId);
    out.fisheye = f != s.fisheye.end() && f->second;
    out.audio = c.video.audioChannelId != 0;
    out.rights = c.rights;
    auto dev = s.devices.find(c.deviceId);
    out.deviceName = dev != s.devices.end() ? QString::fromStdString(dev->second.name) : QString();
    // alarmOut becomes true as soon as any channel of the same device is an alarm output, so the
    // scan stops at the first one.
    out.alarmOut = false;
    auto chans = s.deviceChannels.find(c.deviceId);
    if (chans != s.deviceChannels.end()) {
        for (CHN_ID other : chans->second) {
            auto it = s.channels.find(other);
            if (it != s.channels.end() && it->second.channelType == CHANNEL_TYPE_ALARM_OUT) {
                out.alarmOut = true;
                break;
            }
        }
    }
    return true;
}

} // namespace

// Takes a single snapshot, so the whole list is read from one consistent state. The order follows
// the deviceChannels map, and non-video channels are dropped.
std::vector<VideoChannel> videoChannels()
{
    auto s = org::snapshot();
    std::vector<VideoChannel> out;
    for (const auto& dev : s->deviceChannels) {
        for (CHN_ID id : dev.second) {
            VideoChannel c;
            if (fromSnapshot(*s, id, c))
                out.push_back(c);
        }
    }
    return out;
}

// Takes a new snapshot on each call, so two calls can see different states.
bool videoChannel(CHN_ID id, VideoChannel& out)
{
    return fromSnapshot(*org::snapshot(), id, out);
}

void logChannelOp(int code, CHN_ID chn, int result, const QString& param1)
{
    VideoChannel c;
    const bool known = videoChannel(chn, c);
    // For these three codes, the channel name is logged when no param1 is given. For any other
    // code, that field stays empty.
    const bool named = code == 42 || code == 52 || code == 53;
    oplog::write(oplog::TypeOperation, oplog::ModVideo, code, result, known ? c.deviceName : QString(),
                 !param1.isEmpty() ? param1 : (named && known ? c.name : QString()));
}

// Checks in a fixed order: login, then existence, then the right bit. Any login refusal code is
// passed back unchanged. out is already filled when permission is refused.
int channelFor(CHN_ID id, int right, VideoChannel& out)
{
    if (const int refused = requireLogin())
        return refused;
    if (!videoChannel(id, out))
        return SVC_ERR_NOT_FOUND;
    return (out.rights & right) ? SVC_OK : SVC_ERR_NO_PERMISSION;
}

bool liveGranted(CHN_ID id)
{
    VideoChannel c;
    return channelFor(id, kRightLive, c) == SVC_OK;
}

// No pane camera (-1) or an unknown channel gives SVC_OK. Only a known channel that lacks the
// right bit is refused. There is no login check here.
int paneCameraRight(CHN_ID id, int right)
{
    VideoChannel c;
    return id != -1 && videoChannel(id, c) && !(c.rights & right) ? SVC_ERR_NO_PERMISSION : SVC_OK;
}

} // namespace svc
