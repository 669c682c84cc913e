/*
 * Runs every event delivery on one background thread that is started lazily and fed by a FIFO
 * queue, and exposes the two observer hubs and the CServiceManager attach and detach calls. post
 * starts the thread on first use or after stop, then queues a job. runLoop runs the jobs one at a
 * time, setting busy while a job runs so that waitIdle can wait for both an empty queue and no
 * running job. stop drops pending jobs and joins the thread, or detaches it when called from the
 * thread itself. Hubs queue their deliveries through post, so observers see events in the order
 * they were raised.
 */
#include "svc_events.h"
#include "svc_core.h"
#include "CServiceManager.h"
#include <deque>

namespace svc {

namespace {
// cv wakes the loop for a new job or for stop; idleCv wakes waitIdle. threadId is kept apart from
// thread because stop moves thread out before it has ended.
struct EventThreadState
{
    std::mutex mutex;
    std::condition_variable cv;
    std::condition_variable idleCv;
    std::deque<std::function<void()>> queue;
    std::thread thread;
    std::thread::id threadId;
    bool stopping = false;
    bool busy = false;
};
// Never destroyed: the service's exit hook ends the thread; a destructor would destroy a
// joinable std::thread.
EventThreadState& state()
{
    static EventThreadState* s = new EventThreadState;
    return *s;
}

void runLoop()
{
    EventThreadState& s = state();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(s.mutex);
            // stopping is checked before the queue, so jobs still queued when stop is called never
            // run.
            s.cv.wait(lock, [&]() { return s.stopping || !s.queue.empty(); });
            if (s.stopping)
                break;
            job = std::move(s.queue.front());
            s.queue.pop_front();
            s.busy = true;
        }
        // The job runs without the lock, so it can post further jobs.
        job();
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            s.busy = false;
        }
        s.idleCv.notify_all();
    }
    // Clears busy and wakes waiters on exit, so a waitIdle blocked across a stop is released.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.busy = false;
    s.idleCv.notify_all();
}
} // namespace

void EventThread::post(std::function<void()> job)
{
    EventThreadState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // After stop has moved the thread out, nothing is joinable, so the next post starts a new
    // thread with stopping reset.
    if (!s.thread.joinable()) {
        s.stopping = false;
        s.thread = std::thread(runLoop);
        s.threadId = s.thread.get_id();
    }
    s.queue.push_back(std::move(job));
    s.cv.notify_one();
}

void EventThread::stop()
{
    EventThreadState& s = state();
    std::thread t;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.thread.joinable())
            return;
        s.stopping = true;
        s.queue.clear();
        t = std::move(s.thread);
    }
    s.cv.notify_all();
    // Joining the calling thread itself would throw, so a stop issued from inside a job detaches
    // the thread instead. That loop then ends once the current job returns, because stopping is
    // still set when it rechecks.
    if (t.get_id() != std::this_thread::get_id())
        t.join();
    else
        t.detach();
    // Clearing threadId makes isEventThread false everywhere until a later post starts a new
    // thread.
    std::lock_guard<std::mutex> lock(s.mutex);
    s.threadId = std::thread::id();
    s.stopping = false;
}

void EventThread::waitIdle()
{
    EventThreadState& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    // Only the queue and busy are checked, so a job that keeps posting work delays the return.
    s.idleCv.wait(lock, [&]() { return s.queue.empty() && !s.busy; });
}

bool EventThread::isEventThread()
{
    EventThreadState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.threadId == std::this_thread::get_id();
}

Hub<CEventBean>& serviceEvents()
{
    static Hub<CEventBean> hub;
    return hub;
}

Hub<int>& alarmSoundEvents()
{
    static Hub<int> hub;
    return hub;
}

void raiseEvent(int group, const CEventBean& ev, std::shared_ptr<void> keep)
{
    serviceEvents().raise(group, ev, std::move(keep));
}

void raiseEvent(const std::vector<int>& groups, const CEventBean& ev, std::shared_ptr<void> keep)
{
    serviceEvents().raise(groups, ev, std::move(keep));
}

} // namespace svc

int CServiceManager::AttachServiceEvent(IObserver<CEventBean>* observer, tagEventGroup group)
{
    SVC_ENTER("AttachServiceEvent", static_cast<void*>(observer), group);
    // Only attach checks the group range; detach accepts any group.
    if (!observer || group < 0 || group >= EVENT_GROUP_COUNT)
        return SVC_ERR_INVALID_PARAM;
    svc::serviceEvents().attach(observer, group);
    return SVC_OK;
}

int CServiceManager::AttachServiceEvent(IObserver<CEventBean>* observer, std::list<tagEventGroup>& groups)
{
    int rc = SVC_OK;
    // Attaches the groups one at a time and carries on past failures. It returns the last nonzero
    // code, or SVC_OK for an empty list.
    for (tagEventGroup g : groups)
        if (int r = AttachServiceEvent(observer, g))
            rc = r;
    return rc;
}

int CServiceManager::DetachServiceEvent(IObserver<CEventBean>* observer, tagEventGroup group)
{
    SVC_ENTER("DetachServiceEvent", static_cast<void*>(observer), group);
    if (!observer)
        return SVC_ERR_INVALID_PARAM;
    svc::serviceEvents().detach(observer, group);
    return SVC_OK;
}

int CServiceManager::DetachServiceEvent(IObserver<CEventBean>* observer, std::list<tagEventGroup>& groups)
{
    int rc = SVC_OK;
    for (tagEventGroup g : groups)
        if (int r = DetachServiceEvent(observer, g))
            rc = r;
    return rc;
}

int CServiceManager::AlarmSoundAttachEvent(IObserver<int>* observer)
{
    SVC_ENTER("AlarmSoundAttachEvent", static_cast<void*>(observer));
    if (!observer)
        return SVC_ERR_INVALID_PARAM;
    svc::alarmSoundEvents().attach(observer, 0);
    return SVC_OK;
}

int CServiceManager::AlarmSoundDetachEvent(IObserver<int>* observer)
{
    SVC_ENTER("AlarmSoundDetachEvent", static_cast<void*>(observer));
    if (!observer)
        return SVC_ERR_INVALID_PARAM;
    svc::alarmSoundEvents().detach(observer, 0);
    return SVC_OK;
}
