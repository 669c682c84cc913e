#pragma once
// The voice-talk manager: the one voice state (two-way audio, broadcast, speaker, microphone,
// volumes), the audio requests in progress, and the observers told of every change.
#include <list>
#include "IObserver.h"
#include "svc_rec_pane.h"
#include "svc_types.h"

namespace svc {
namespace voice {

constexpr int kStartPending = 1;
constexpr int kClosePending = 3;
constexpr int kMaxBroadcastChannels = 128;
constexpr int kEventBroadcastChanged = 39;
// Channel rights: two-way audio (either bit), broadcast.
constexpr int kRightTalk = 0x10;
constexpr int kRightTalkAudio = 0x20000;
constexpr int kRightBroadcast = 0x20;

// Marks a start or close request of a channel as running for the life of the object; the
// request takes a short while, during which QueryVoiceStatus reports it.
class RequestScope
{
public:
    RequestScope(int state, CHN_ID chn);
    ~RequestScope();
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

private:
    int m_id = 0;
};

// The request QueryVoiceStatus reports now (state 0 and channel -1 when none).
void pending(int& state, CHN_ID& chn);

// The whole state now.
void current(CVoiceStateInfo& out);

// Observers: each gets the whole state after every change, on the event thread.
void attach(IObserver<CVoiceStateInfo>* o);
void detach(IObserver<CVoiceStateInfo>* o);

// Two-way audio on an audio channel; ends a running broadcast first. keepOpen marks a talk
// started from a pane.
void startTalk(CHN_ID audioChn, bool keepOpen);
// Ends the running two-way audio; returns its channel, -1 when none ran.
CHN_ID endTalk();
// The audio channel of the running two-way audio, -1 none.
CHN_ID talkChannel();

// Broadcast (results as the service call returns them).
int startBroadcast(const std::list<long long>& channels);
int modifyBroadcast(const std::list<long long>& channels);
int stopBroadcast();
int ctrlBroadcastVoice(CHN_ID chn, int on);
void refreshBroadcast();

// Speaker and microphone of the running session; volumes 0-255.
void setSpeaker(bool on);
void setMic(bool on);
void setSpeakerVolume(int volume);
void setMicVolume(int volume);

// Test control.
void hold(int state, CHN_ID chn);
void setBroadcast(bool on, const std::list<CHN_ID>& channels);
bool takeBroadcastChannelOffline(CHN_ID chn, int status);
int notifications(IObserver<CVoiceStateInfo>* o);
void reset();
void setRequestMs(int ms);

} // namespace voice
} // namespace svc
