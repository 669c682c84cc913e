// Channel facts for the video family.
#include "svc_video.h"

namespace svc {
namespace {

// Stand-in site used until the device family provides channels.
std::vector<VideoChannel> fallbackChannels()
{
    auto make = [](CHN_ID id, const char* name, int status, int streams, bool ptz, bool fish, bool audio,
                   bool alarmOut) {
        VideoChannel c;
        c.id = id;
        c.name = QString::fromUtf8(name);
        c.status = status;
        c.streams = streams;
        c.ptz = ptz;
        c.fisheye = fish;
        c.audio = audio;
        c.alarmOut = alarmOut;
        return c;
    };
    return {make(101, "Lobby", 0, 3, false, false, true, true),
            make(102, "Gate PTZ", 0, 2, true, false, false, false),
            make(103, "Hall Fisheye", 0, 2, false, true, false, false),
            make(104, "Parking", 2014, 1, false, false, true, false),
            make(105, "Warehouse", 2001, 2, false, false, false, false)};
}

} // namespace

std::vector<VideoChannel> videoChannels()
{
    return fallbackChannels();
}

bool videoChannel(CHN_ID id, VideoChannel& out)
{
    for (const VideoChannel& c : fallbackChannels()) {
        if (c.id == id) {
            out = c;
            return true;
        }
    }
    return false;
}

} // namespace svc
