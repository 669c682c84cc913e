#include "common_queued_parcels.h"

#include "CServiceManager.h"

QueuedParcels::~QueuedParcels()
{
    for (auto& [event, free] : m_held) {
        if (free)
            free(event);
        else
            delete event;
    }
}

CEventBean* QueuedParcels::Hold(CEventBean* event, Free free)
{
    if (event) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held[event] = std::move(free);
    }
    return event;
}

void QueuedParcels::Take(CEventBean* event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.erase(event);
}

int QueuedParcels::Pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_held.size());
}
