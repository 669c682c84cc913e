// Voice-talk manager: two-way audio, broadcast, speaker and microphone in one state.
#include "svc_voice.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_oplog.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <map>
#include <set>

namespace svc {
namespace voice {
namespace {

// Milliseconds each RequestScope sleeps after registering itself; setRequestMs changes it and
// reset restores it.
constexpr int kDefaultRequestMs = 120;

struct VoiceState
{
    QMutex mutex;
    // The key is the request id taken from nextId, so iteration order is the order in which
    // requests began; pending reports the first entry.
    std::map<int, std::pair<int, CHN_ID>> running;   // request id -> state, channel
    int nextId = 0;
    // Set by hold; while it is nonzero it overrides the running requests in pending.
    int heldState = 0;
    CHN_ID heldChn = -1;
    int requestMs = kDefaultRequestMs;
    CVoiceStateInfo info;
    // observers holds the attached set. counts maps each observer to the number of raises since
    // attach or the last reset, which notifications reads back.
    std::set<IObserver<CVoiceStateInfo>*> observers;
    std::map<IObserver<CVoiceStateInfo>*, int> counts;
};

VoiceState& state()
{
    // One instance per process, built on first use; each function here locks its mutex before
    // touching any field.
    static VoiceState s;
    return s;
}

Hub<CVoiceStateInfo>& hub()
{
    static Hub<CVoiceStateInfo> h;
    return h;
}

// Called with the mutex held, so that observers see the changes in the order they were made
// (the hub only queues the copy; Update runs later on the event thread).
void notifyLocked(VoiceState& s)
{
    // Each observer's count rises once per raise, whether or not its Update has run yet. Hub id 0
    // matches the id used by attach and detach.
    for (IObserver<CVoiceStateInfo>* o : s.observers)
        ++s.counts[o];
    hub().raise(0, s.info);
}

bool broadcastRunning(const CVoiceStateInfo& i)
{
    // Both conditions are needed: the flag on with an empty channel list counts as not running.
    return i.broadcastOn != 0 && !i.broadcastChannels.empty();
}

int takingPart(const CVoiceStateInfo& i)
{
    // Counts the channels whose result is 0; e.g. results {0, SVC_ERR_NO_PERMISSION, 0} give 2.
    int n = 0;
    for (const CBatchTaskResult& r : i.broadcastChannels)
        n += r.result == 0 ? 1 : 0;
    return n;
}

QString channelName(CHN_ID chn)
{
    // Returns an empty string when the channel is not in the org snapshot, and the journal entry
    // then carries no name.
    CChannelBean c;
    if (!org::readChannel(*org::snapshot(), chn, c))
        return QString();
    return QString::fromStdString(c.name);
}

// Ends the broadcast in s; returns how many channels took part (-1 when none ran).
int clearBroadcastLocked(VoiceState& s)
{
    // Returns -1 only when the flag is off and the list is empty. A broadcast whose channels all
    // failed returns 0, so callers still log its end. Observers are not notified here; callers do
    // that.
    if (s.info.broadcastOn == 0 && s.info.broadcastChannels.empty())
        return -1;
    const int n = takingPart(s.info);
    s.info.broadcastOn = 0;
    s.info.broadcastChannels.clear();
    s.info.broadcastMicOn = 0;
    return n;
}

void broadcastChanged()
{
    raiseEvent(EVENT_GROUP_BROADCAST, CEventBean(kEventBroadcastChanged));
}

// One result per channel, in the given order, each channel once.
int checkChannels(const std::list<long long>& channels, std::list<CBatchTaskResult>& out)
{
    // A repeated id is skipped before the size check, so the 128 cap counts distinct ids. The
    // 129th distinct id returns SVC_ERR_RANGE, leaving partial results in out that the callers do
    // not use.
    std::set<long long> seen;
    for (long long id : channels) {
        if (!seen.insert(id).second)
            continue;
        if (seen.size() > size_t(kMaxBroadcastChannels))
            return SVC_ERR_RANGE;
        CChannelBean c;
        int result = 0;
        // The first failing test sets the result: a missing or non-audio channel, then a missing
        // broadcast right, then the online status. A channel that is not online gets its own
        // status value as its result.
        if (!org::readChannel(*org::snapshot(), id, c) || c.channelType != CHANNEL_TYPE_AUDIO)
            result = SVC_ERR_NOT_FOUND;
        else if ((c.rights & kRightBroadcast) == 0)
            result = SVC_ERR_NO_PERMISSION;
        else if (!org::isOnlineStatus(c.status))
            result = c.status;
        out.emplace_back(id, result);
    }
    // An empty input gives SVC_ERR_INVALID_PARAM. Otherwise the result is SVC_OK even when every
    // channel failed, and the per-channel results give the reasons.
    return out.empty() ? SVC_ERR_INVALID_PARAM : SVC_OK;
}

} // namespace

RequestScope::RequestScope(int st, CHN_ID chn)
{
    VoiceState& s = state();
    int ms = 0;
    {
        // The request is registered under the lock. The sleep then runs with the lock released, so
        // pending can report the request meanwhile.
        QMutexLocker lock(&s.mutex);
        m_id = ++s.nextId;
        s.running[m_id] = {st, chn};
        ms = s.requestMs;
    }
    // A requestMs of 0 skips the sleep; setRequestMs keeps the value from going negative.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

RequestScope::~RequestScope()
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    // Removes only this request; requests started earlier or later stay reported.
    s.running.erase(m_id);
}

void pending(int& st, CHN_ID& chn)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    st = 0;
    chn = -1;
    // A held state wins. Otherwise the running request with the smallest id is reported, i.e. the
    // oldest one still running.
    if (s.heldState != 0) {
        st = s.heldState;
        chn = s.heldChn;
    } else if (!s.running.empty()) {
        st = s.running.begin()->second.first;
        chn = s.running.begin()->second.second;
    }
}

void current(CVoiceStateInfo& out)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    out = s.info;
}

void attach(IObserver<CVoiceStateInfo>* o)
{
    VoiceState& s = state();
    {
        QMutexLocker lock(&s.mutex);
        // Attaching the same observer twice leaves a single entry, so its count still rises once
        // per change.
        s.observers.insert(o);
    }
    hub().attach(o, 0);
}

void detach(IObserver<CVoiceStateInfo>* o)
{
    VoiceState& s = state();
    {
        QMutexLocker lock(&s.mutex);
        s.observers.erase(o);
        // Dropping the count as well makes notifications return 0 for a detached observer.
        s.counts.erase(o);
    }
    hub().detach(o, 0);
}

void startTalk(CHN_ID audioChn, bool keepOpen)
{
    VoiceState& s = state();
    int broadcastEnded = -1;
    CHN_ID replaced = -1;
    {
        QMutexLocker lock(&s.mutex);
        // A running broadcast is ended in the same locked step that opens the talk. The talk
        // always opens with speaker and microphone on.
        broadcastEnded = clearBroadcastLocked(s);
        // A restart on the same channel is not logged as an end. A different open channel is
        // logged as ended, after the broadcast end and before the new start.
        if (s.info.talkOpen != 0 && s.info.talkChannel != audioChn)
            replaced = s.info.talkChannel;
        s.info.talkChannel = audioChn;
        s.info.talkOpen = 1;
        s.info.talkKeepOpen = keepOpen ? 1 : 0;
        s.info.talkSpeakerOn = 1;
        s.info.talkMicOn = 1;
        notifyLocked(s);
    }
    // The journal writes and the broadcast event run after the mutex is released; channelName
    // reads the org snapshot at that point.
    if (broadcastEnded >= 0) {
        oplog::write(oplog::TypeOperation, oplog::ModVideo, 58, 0, QString(), QString::number(broadcastEnded));
        broadcastChanged();
    }
    if (replaced != -1)
        oplog::write(oplog::TypeOperation, oplog::ModVideo, 60, 0, QString(), channelName(replaced));
    oplog::write(oplog::TypeOperation, oplog::ModVideo, 59, 0, QString(), channelName(audioChn));
}

CHN_ID endTalk()
{
    VoiceState& s = state();
    CHN_ID ended = -1;
    {
        QMutexLocker lock(&s.mutex);
        // With no talk open, returns -1 without notifying or writing to the journal.
        if (s.info.talkOpen == 0)
            return -1;
        ended = s.info.talkChannel;
        s.info.talkChannel = -1;
        s.info.talkOpen = 0;
        s.info.talkKeepOpen = 0;
        s.info.talkSpeakerOn = 0;
        s.info.talkMicOn = 0;
        notifyLocked(s);
    }
    oplog::write(oplog::TypeOperation, oplog::ModVideo, 60, 0, QString(), channelName(ended));
    return ended;
}

CHN_ID talkChannel()
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    // The channel is reported only while talkOpen is set.
    return s.info.talkOpen != 0 ? s.info.talkChannel : -1;
}

int startBroadcast(const std::list<long long>& channels)
{
    if (const int refused = requireLogin())
        return refused;
    std::list<CBatchTaskResult> results;
    if (const int bad = checkChannels(channels, results))
        return bad;
    // first holds the result of the first failing channel in input order, and is returned only
    // when no channel passed. Example: for channels [A, B], where A lacks the broadcast right and
    // B is not an audio channel, the call returns SVC_ERR_NO_PERMISSION.
    int first = SVC_OK;
    bool any = false;
    for (const CBatchTaskResult& r : results) {
        any = any || r.result == 0;
        if (first == SVC_OK && r.result != 0)
            first = r.result;
    }
    if (!any)
        return first;
    // The request reports the first listed channel, even if that channel failed. It stays
    // registered, after its sleep, until this function returns.
    const RequestScope request(kStartPending, results.front().id);
    VoiceState& s = state();
    CHN_ID talkEnded = -1;
    int replaced = -1;
    int taking = 0;
    {
        QMutexLocker lock(&s.mutex);
        // An open talk is ended in the same locked step that starts the broadcast, so no
        // notification shows both running.
        if (s.info.talkOpen != 0) {
            talkEnded = s.info.talkChannel;
            s.info.talkChannel = -1;
            s.info.talkOpen = 0;
            s.info.talkKeepOpen = 0;
            s.info.talkSpeakerOn = 0;
            s.info.talkMicOn = 0;
        }
        replaced = clearBroadcastLocked(s);
        s.info.broadcastOn = 1;
        // The stored list keeps the failed channels with their results; only channels with result
        // 0 count toward taking.
        s.info.broadcastChannels = results;
        s.info.broadcastMicOn = 1;
        taking = takingPart(s.info);
        notifyLocked(s);
    }
    // Journal order: talk end, then the end of the replaced broadcast with its count, then the
    // start with the number of channels taking part.
    if (talkEnded != -1)
        oplog::write(oplog::TypeOperation, oplog::ModVideo, 60, 0, QString(), channelName(talkEnded));
    if (replaced >= 0)
        oplog::write(oplog::TypeOperation, oplog::ModVideo, 58, 0, QString(), QString::number(replaced));
    oplog::write(oplog::TypeOperation, oplog::ModVideo, 57, 0, QString(), QString::number(taking));
    broadcastChanged();
    return SVC_OK;
}

int modifyBroadcast(const std::list<long long>& channels)
{
    if (const int refused = requireLogin())
        return refused;
    std::list<CBatchTaskResult> results;
    if (const int bad = checkChannels(channels, results))
        return bad;
    VoiceState& s = state();
    {
        QMutexLocker lock(&s.mutex);
        // A change is accepted only while a broadcast runs. Unlike startBroadcast, no channel
        // needs to pass, and the whole list is replaced.
        if (!broadcastRunning(s.info))
            return SVC_ERR_FAILED;
        s.info.broadcastChannels = results;
        notifyLocked(s);
    }
    broadcastChanged();
    return SVC_OK;
}

int stopBroadcast()
{
    VoiceState& s = state();
    int ended = -1;
    {
        QMutexLocker lock(&s.mutex);
        ended = clearBroadcastLocked(s);
        // Stopping when nothing runs returns SVC_OK with no notification, journal entry or event.
        if (ended < 0)
            return SVC_OK;
        notifyLocked(s);
    }
    oplog::write(oplog::TypeOperation, oplog::ModVideo, 58, 0, QString(), QString::number(ended));
    broadcastChanged();
    return SVC_OK;
}

int ctrlBroadcastVoice(CHN_ID chn, int on)
{
    // on must be exactly 0 or 1. Then a broadcast must run (else SVC_ERR_FAILED), the channel must
    // be in it with result 0 (else SVC_ERR_NOT_FOUND), and the channel must have a nonzero
    // broadcastSwitch (else SVC_ERR_NOT_SUPPORTED).
    if (on != 0 && on != 1)
        return SVC_ERR_INVALID_PARAM;
    VoiceState& s = state();
    bool part = false;
    {
        QMutexLocker lock(&s.mutex);
        if (!broadcastRunning(s.info))
            return SVC_ERR_FAILED;
        for (const CBatchTaskResult& r : s.info.broadcastChannels)
            part = part || (r.id == chn && r.result == 0);
    }
    if (!part)
        return SVC_ERR_NOT_FOUND;
    CChannelBean c;
    // The org lookup runs after the mutex is released.
    if (!org::readChannel(*org::snapshot(), chn, c) || c.broadcastSwitch == 0)
        return SVC_ERR_NOT_SUPPORTED;
    return SVC_OK;
}

void refreshBroadcast()
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    // Notifies even without a change, so every observer receives the current state again.
    notifyLocked(s);
}

void setSpeaker(bool on)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    const int v = on ? 1 : 0;
    // An unchanged value raises no notification; setMic and both volume setters behave the same
    // way.
    if (s.info.talkSpeakerOn == v)
        return;
    s.info.talkSpeakerOn = v;
    notifyLocked(s);
}

void setMic(bool on)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    const int v = on ? 1 : 0;
    // The running broadcast's microphone, else that of the two-way audio.
    int32_t& target = broadcastRunning(s.info) ? s.info.broadcastMicOn : s.info.talkMicOn;
    // Example: during a broadcast, setMic(false) clears broadcastMicOn and leaves talkMicOn as it
    // was.
    if (target == v)
        return;
    target = v;
    notifyLocked(s);
}

void setSpeakerVolume(int volume)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    // The 0-255 range is checked by AvSetSpeakerVolume and AvSetMicVolume; these setters store any
    // int.
    if (s.info.speakerVolume == volume)
        return;
    s.info.speakerVolume = volume;
    notifyLocked(s);
}

void setMicVolume(int volume)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.info.micVolume == volume)
        return;
    s.info.micVolume = volume;
    notifyLocked(s);
}

void hold(int st, CHN_ID chn)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    s.heldState = st;
    // Holding state 0 clears both the override and the channel, so pending falls back to the
    // running requests.
    s.heldChn = st == 0 ? -1 : chn;
}

void setBroadcast(bool on, const std::list<CHN_ID>& channels)
{
    VoiceState& s = state();
    {
        QMutexLocker lock(&s.mutex);
        // Each listed channel is stored with result 0, so all of them count as taking part. The
        // event is raised for both on and off.
        s.info.broadcastOn = on ? 1 : 0;
        s.info.broadcastChannels.clear();
        if (on)
            for (CHN_ID chn : channels)
                s.info.broadcastChannels.emplace_back(chn, 0);
        s.info.broadcastMicOn = on ? 1 : 0;
        notifyLocked(s);
    }
    broadcastChanged();
}

bool takeBroadcastChannelOffline(CHN_ID chn, int status)
{
    VoiceState& s = state();
    {
        QMutexLocker lock(&s.mutex);
        bool found = false;
        // Every entry with the channel is updated, and a nonzero status takes it out of
        // takingPart's count. Returns false with no notification when the channel is not in the
        // list.
        for (CBatchTaskResult& r : s.info.broadcastChannels) {
            if (r.id == chn) {
                r.result = status;
                found = true;
            }
        }
        if (!found)
            return false;
        notifyLocked(s);
    }
    broadcastChanged();
    return true;
}

int notifications(IObserver<CVoiceStateInfo>* o)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    auto it = s.counts.find(o);
    // Gives 0 for an observer that was never attached or has been detached.
    return it == s.counts.end() ? 0 : it->second;
}

void reset()
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    // Requests in progress, nextId and the attached observers are kept; counts are zeroed but
    // their entries stay.
    s.heldState = 0;
    s.heldChn = -1;
    s.info = CVoiceStateInfo();
    s.requestMs = kDefaultRequestMs;
    for (auto& c : s.counts)
        c.second = 0;
}

void setRequestMs(int ms)
{
    VoiceState& s = state();
    QMutexLocker lock(&s.mutex);
    // A negative value restores the 120 ms default; 0 turns the sleep off.
    s.requestMs = ms < 0 ? kDefaultRequestMs : ms;
}

} // namespace voice
} // namespace svc

using namespace svc;

namespace {
// Journal form of a channel list: the ids joined by spaces.
QString idsText(const std::list<long long>& ids)
{
    // Example: {5, 9} gives "5 9".
    QStringList parts;
    for (long long id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(' '));
}
} // namespace

int CServiceManager::QueryVoiceStatus(CVoiceOpenState& state)
{
    SVC_ENTER("QueryVoiceStatus");
    // The output is reset to its defaults first; only state and channel are then filled from
    // voice::pending.
    state = CVoiceOpenState();
    int st = 0;
    CHN_ID chn = -1;
    voice::pending(st, chn);
    state.state = st;
    state.channel = chn;
    return SVC_OK;
}

int CServiceManager::AvAttachVoiceTalkManager(IObserver<CVoiceStateInfo>* observer)
{
    SVC_ENTER("AvAttachVoiceTalkManager", static_cast<void*>(observer));
    // A null observer is refused before it reaches the observer set.
    if (!observer)
        return SVC_ERR_INVALID_PARAM;
    voice::attach(observer);
    return SVC_OK;
}

int CServiceManager::AvDetachVoiceTalkManager(IObserver<CVoiceStateInfo>* observer)
{
    SVC_ENTER("AvDetachVoiceTalkManager", static_cast<void*>(observer));
    if (!observer)
        return SVC_ERR_INVALID_PARAM;
    voice::detach(observer);
    return SVC_OK;
}

int CServiceManager::AvGetVoiceStatus(CVoiceStateInfo& info)
{
    SVC_ENTER("AvGetVoiceStatus");
    voice::current(info);
    return SVC_OK;
}

int CServiceManager::AvSpeakerOpen()
{
    SVC_ENTER("AvSpeakerOpen");
    voice::setSpeaker(true);
    return SVC_OK;
}

int CServiceManager::AvSpeakerClose()
{
    SVC_ENTER("AvSpeakerClose");
    voice::setSpeaker(false);
    return SVC_OK;
}

int CServiceManager::AvMicOpen()
{
    SVC_ENTER("AvMicOpen");
    voice::setMic(true);
    return SVC_OK;
}

int CServiceManager::AvMicClose()
{
    SVC_ENTER("AvMicClose");
    voice::setMic(false);
    return SVC_OK;
}

int CServiceManager::AvSetSpeakerVolume(int volume)
{
    SVC_ENTER("AvSetSpeakerVolume", volume);
    // Both 0 and 255 are accepted. Values such as 256 or -1 give SVC_ERR_RANGE and leave the
    // stored volume unchanged.
    if (volume < 0 || volume > 255)
        return SVC_ERR_RANGE;
    voice::setSpeakerVolume(volume);
    return SVC_OK;
}

int CServiceManager::AvSetMicVolume(int volume)
{
    SVC_ENTER("AvSetMicVolume", volume);
    if (volume < 0 || volume > 255)
        return SVC_ERR_RANGE;
    voice::setMicVolume(volume);
    return SVC_OK;
}

int CServiceManager::AvStartBroadcast(std::list<long long>& channels)
{
    SVC_ENTER("AvStartBroadcast", idsText(channels));
    // Login and channel checks happen inside voice::startBroadcast; the entry log records the ids
    // as passed, duplicates included.
    return voice::startBroadcast(channels);
}

int CServiceManager::AvModifyBroadcast(std::list<long long>& channels)
{
    SVC_ENTER("AvModifyBroadcast", idsText(channels));
    return voice::modifyBroadcast(channels);
}

int CServiceManager::AvStopBroadcast()
{
    SVC_ENTER("AvStopBroadcast");
    return voice::stopBroadcast();
}

int CServiceManager::AvCtrlBroadcastVoice(CHN_ID chnId, int on)
{
    SVC_ENTER("AvCtrlBroadcastVoice", chnId, on);
    return voice::ctrlBroadcastVoice(chnId, on);
}

int CServiceManager::AvRefreshBroadcastStatus()
{
    SVC_ENTER("AvRefreshBroadcastStatus");
    // Always returns SVC_OK; observers get the state through Update later, on the event thread.
    voice::refreshBroadcast();
    return SVC_OK;
}
