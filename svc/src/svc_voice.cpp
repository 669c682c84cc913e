// Video family: audio requests in progress and the broadcast state.
#include "svc_voice.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include <QMutex>
#include <QThread>
#include <map>

namespace svc {
namespace voice {
namespace {

constexpr int kDefaultRequestMs = 120;

struct VoiceState
{
    QMutex mutex;
    std::map<int, std::pair<int, CHN_ID>> running;   // request id -> state, channel
    int nextId = 0;
    int heldState = 0;
    CHN_ID heldChn = -1;
    bool broadcastOn = false;
    std::list<CHN_ID> broadcastChannels;
    int requestMs = kDefaultRequestMs;
};

VoiceState& state()
{
    static VoiceState s;
    return s;
}

} // namespace

RequestScope::RequestScope(int st, CHN_ID chn)
{
    VoiceState& s = state();
    int ms = 0;
    {
        QMutexLocker lock(&s.mutex);
        m_id = ++s.nextId;
        s.running[m_id] = {st, chn};
        ms = s.requestMs;
    }
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

RequestScope::~RequestScope()
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    s.running.erase(m_id);
}

void pending(int& st, CHN_ID& chn)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    st = 0;
    chn = -1;
    if (s.heldState != 0) {
        st = s.heldState;
        chn = s.heldChn;
    } else if (!s.running.empty()) {
        st = s.running.begin()->second.first;
        chn = s.running.begin()->second.second;
    }
}

void hold(int st, CHN_ID chn)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    s.heldState = st;
    s.heldChn = st == 0 ? -1 : chn;
}

void broadcast(bool& on, std::list<CHN_ID>& channels)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    on = s.broadcastOn;
    channels = s.broadcastChannels;
}

void setBroadcast(bool on, const std::list<CHN_ID>& channels)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    s.broadcastOn = on;
    s.broadcastChannels = on ? channels : std::list<CHN_ID>();
}

void reset()
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    s.heldState = 0;
    s.heldChn = -1;
    s.broadcastOn = false;
    s.broadcastChannels.clear();
    s.requestMs = kDefaultRequestMs;
}

void setRequestMs(int ms)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    s.requestMs = ms < 0 ? kDefaultRequestMs : ms;
}

} // namespace voice
} // namespace svc

int CServiceManager::QueryVoiceStatus(CVoiceOpenState& state)
{
    SVC_ENTER("QueryVoiceStatus");
    state = CVoiceOpenState();
    int st = 0;
    CHN_ID chn = -1;
    svc::voice::pending(st, chn);
    state.state = st;
    state.channel = chn;
    return SVC_OK;
}
