#pragma once
// Test-only control of pane audio requests and broadcasts.
#include <list>
#include "svc_types.h"

namespace SvcTesting {

// QueryVoiceStatus reports a start (1) or close (3) request of chn as pending until called
// again with state 0.
void HoldVoiceRequest(int state, CHN_ID chn);
// A broadcast runs (or not) with these channels.
void SetBroadcast(bool on, const std::list<CHN_ID>& channels);
// How long each audio request runs (ms); -1 restores the usual while.
void SetVoiceRequestMs(int ms);

} // namespace SvcTesting
