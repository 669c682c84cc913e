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
    // Holds a copy of any other record until taken; released with delete.
    template <class T>
    T* Hold(T* parcel)
    {
        Keep(parcel, [parcel] { delete parcel; });
        return parcel;
    }
    // Hands `parcel` to the caller, who frees it from now on.
    void Take(const void* parcel);
    int Pending() const;

private:
    void Keep(const void* parcel, std::function<void()> release);

    mutable std::mutex m_mutex;
    std::unordered_map<const void*, std::function<void()>> m_held;
};
