/*
 * Keeps held parcels in a mutex-guarded map from address to release action; the destructor runs
 * each action still held, and Take drops one without running it.
 */
#include "common_queued_parcels.h"

#include "CServiceManager.h"

QueuedParcels::~QueuedParcels()
{
    for (auto& held : m_held)
        held.second();
}

CEventBean* QueuedParcels::Hold(CEventBean* event, Free free)
{
    Keep(event, [event, free = std::move(free)] {
        if (free)
            free(event);
        else
            delete event;
    });
    return event;
}

void QueuedParcels::Keep(const void* parcel, std::function<void()> release)
{
    if (parcel) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Holding an address again replaces its earlier action without running it; a null parcel
        // is ignored.
        m_held[parcel] = std::move(release);
    }
}

void QueuedParcels::Take(const void* parcel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.erase(parcel);
}

int QueuedParcels::Pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_held.size());
}
