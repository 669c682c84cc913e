/*
 * Tracks voice-state copies in one set guarded by a mutex, so Copy on the service thread and Take
 * or FreeAll on the GUI thread can overlap. A copy is deleted either by its taker or by FreeAll,
 * not both, because each removes it from the set first.
 */
#include "audio_voice_queue.h"
#include <QMetaType>

VoiceStateQueue::VoiceStateQueue()
{
    // Registering the pointer type lets it travel through queued signal connections.
    qRegisterMetaType<CVoiceStateInfo*>("CVoiceStateInfo*");
}

VoiceStateQueue::~VoiceStateQueue()
{
    FreeAll();
}

CVoiceStateInfo* VoiceStateQueue::Copy(const CVoiceStateInfo& state)
{
    // Allocated outside the lock to keep the locked section short.
    auto* copy = new CVoiceStateInfo(state);
    QMutexLocker lock(&m_mutex);
    m_copies.insert(copy);
    return copy;
}

bool VoiceStateQueue::Take(CVoiceStateInfo* copy)
{
    QMutexLocker lock(&m_mutex);
    // Gives false for null and for a pointer that is unknown or already taken.
    return copy && m_copies.remove(copy);
}

void VoiceStateQueue::FreeAll()
{
    QSet<CVoiceStateInfo*> copies;
    {
        QMutexLocker lock(&m_mutex);
        // Swaps under the lock and deletes after the lock is released.
        copies.swap(m_copies);
    }
    qDeleteAll(copies);
}

int VoiceStateQueue::Pending() const
{
    QMutexLocker lock(&m_mutex);
    return m_copies.size();
}
