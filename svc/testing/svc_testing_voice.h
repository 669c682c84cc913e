#pragma once
// Test-only control of the voice-talk manager: pending audio requests, broadcasts, audio
// channels and the notifications observers got.
#include <QList>
#include <list>
#include "IObserver.h"
#include "svc_rec_pane.h"
#include "svc_types.h"

namespace SvcTesting {

// QueryVoiceStatus reports a start (1) or close (3) request of chn as pending until called
// again with state 0.
void HoldVoiceRequest(int state, CHN_ID chn);
// A broadcast runs (or not) with these channels, each taking part.
void SetBroadcast(bool on, const std::list<CHN_ID>& channels);
// How long each audio request runs (ms); -1 restores the usual while.
void SetVoiceRequestMs(int ms);
// Adds count online audio channels (camera audio unless cameraFlag is 0) to a device, named
// "<prefix> <n>"; returns their ids in order. Raises 35 on group 0.
QList<CHN_ID> AddAudioChannels(DEV_ID device, int count, const QString& prefix, int cameraFlag = 1);
// A channel of the running broadcast goes offline with status (reported like every change).
bool TakeBroadcastChannelOffline(CHN_ID chn, int status);
// Voice states sent to an observer since it attached (or since Reset).
int VoiceNotifications(IObserver<CVoiceStateInfo>* observer);

} // namespace SvcTesting
