#pragma once
// Event delivery: observers registered by key, called on the library's event thread.
#include "IObserver.h"
#include "svc_rec_common.h"
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace svc {

// The single event thread that runs every delivery in order.
class EventThread
{
public:
    static void post(std::function<void()> job);
    static void stop();        // drops what is queued and joins the thread
    static void waitIdle();    // returns when nothing is queued or running (test control)
    static bool isEventThread();
};

// Observers of one payload type, keyed by an int (the event group; 0 where there is none).
template <typename T>
class Hub
{
public:
    void attach(IObserver<T>* o, int key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_subs[key].insert(o);
    }

    // No Update of o for key runs after this returns, unless called from inside o's Update.
    void detach(IObserver<T>* o, int key)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto it = m_subs.find(key);
        if (it != m_subs.end()) {
            it->second.erase(o);
            if (it->second.empty())
                m_subs.erase(it);
        }
        const std::thread::id self = std::this_thread::get_id();
        m_cv.wait(lock, [&]() {
            auto r = m_running.find(o);
            return r == m_running.end() || r->second == self;
        });
    }

    bool attached(IObserver<T>* o, int key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_subs.find(key);
        return it != m_subs.end() && it->second.count(o) != 0;
    }

    // Queues delivery of a copy of value to the key's observers. keep holds whatever the
    // payload pointers refer to until every Update has returned.
    void raise(int key, const T& value, std::shared_ptr<void> keep = nullptr)
    {
        EventThread::post([this, key, value, keep]() { deliver({key}, value); });
    }

    // As raise, on several keys: an observer attached to more than one of them gets it once.
    void raise(const std::vector<int>& keys, const T& value, std::shared_ptr<void> keep = nullptr)
    {
        EventThread::post([this, keys, value, keep]() { deliver(keys, value); });
    }

private:
    bool attachedToAny(IObserver<T>* o, const std::vector<int>& keys) const
    {
        for (int key : keys) {
            auto it = m_subs.find(key);
            if (it != m_subs.end() && it->second.count(o) != 0)
                return true;
        }
        return false;
    }

    void deliver(const std::vector<int>& keys, const T& value)
    {
        std::vector<IObserver<T>*> targets;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            std::set<IObserver<T>*> seen;
            for (int key : keys) {
                auto it = m_subs.find(key);
                if (it == m_subs.end())
                    continue;
                for (IObserver<T>* o : it->second)
                    if (seen.insert(o).second)
                        targets.push_back(o);
            }
        }
        for (IObserver<T>* o : targets) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (!attachedToAny(o, keys))
                    continue;   // detached meanwhile
                m_running[o] = std::this_thread::get_id();
            }
            T copy = value;
            o->Update(&copy);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_running.erase(o);
            }
            m_cv.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::map<int, std::set<IObserver<T>*>> m_subs;
    std::map<IObserver<T>*, std::thread::id> m_running;
};

// The hubs of the library.
Hub<CEventBean>& serviceEvents();   // keyed by tagEventGroup
Hub<int>& alarmSoundEvents();       // key 0

// Raises a service event on one group (after the change it reports is stored).
void raiseEvent(int group, const CEventBean& ev, std::shared_ptr<void> keep = nullptr);
// Raises one service event on several groups; each observer gets it once.
void raiseEvent(const std::vector<int>& groups, const CEventBean& ev, std::shared_ptr<void> keep = nullptr);

} // namespace svc
