#pragma once
// Records of a pane's audio: the voice state (intercom, broadcast, speaker, microphone).
#include <cstdint>
#include <list>
#include "svc_types.h"
#include "svc_rec_common.h"

class CVoiceStateInfo
{
public:
    int64_t reserved1 = -1;
    int64_t reserved2 = 0;
    int64_t reserved3 = 0;
    CHN_ID talkChannel = -1;
    int64_t talkOpen = 0;
    int32_t talkSpeakerOn = 0;
    int32_t talkMicOn = 0;
    int64_t talkKeepOpen = 0;
    int32_t reserved4 = -1;
    int64_t broadcastOn = 0;
    std::list<CBatchTaskResult> broadcastChannels;
    int32_t reserved5 = 0;
    int32_t broadcastMicOn = 0;
    int32_t speakerVolume = 100;
    int32_t micVolume = 100;
};

class CVoiceOpenState
{
public:
    int32_t state = 0;      // 1 start pending, 3 close pending
    CHN_ID channel = -1;    // full channel id (audio channels are further channels)
};
