#pragma once
// Audio requests of the video family: what start or close request is running, and the
// broadcast state.
#include <list>
#include "svc_types.h"

namespace svc {
namespace voice {

constexpr int kStartPending = 1;
constexpr int kClosePending = 3;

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
// Test control: report this request as pending until released with state 0.
void hold(int state, CHN_ID chn);
// The broadcast and its channels.
void broadcast(bool& on, std::list<CHN_ID>& channels);
void setBroadcast(bool on, const std::list<CHN_ID>& channels);
// Test control: no request held, no broadcast, requests take their usual while.
void reset();
// Test control: how long a request runs (milliseconds).
void setRequestMs(int ms);

} // namespace voice
} // namespace svc
