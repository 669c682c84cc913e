#pragma once
// Keeps the heap copies an observer hands from a service thread to the GUI thread through a
// queued signal. The slot takes its copy back; a delivery Qt drops (its receiver went first)
// leaves the copy here, and it is freed with the holder.
#include <functional>
#include <mutex>
#include <unordered_map>

class CEventBean;

class QueuedParcels
{
public:
    using Free = std::function<void(CEventBean*)>;

    QueuedParcels() = default;
    QueuedParcels(const QueuedParcels&) = delete;
    QueuedParcels& operator=(const QueuedParcels&) = delete;
    ~QueuedParcels();

    // Holds `event` until taken; `free` releases it with whatever it carries (default: delete).
    CEventBean* Hold(CEventBean* event, Free free = Free());
    // Hands `event` to the caller, who frees it from now on.
    void Take(CEventBean* event);
    int Pending() const;

private:
    mutable std::mutex m_mutex;
    std::unordered_map<CEventBean*, Free> m_held;
};
