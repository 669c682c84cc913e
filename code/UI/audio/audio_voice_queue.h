#pragma once
// Heap copies of voice states on their way from the service thread to the GUI thread: a copy
// is freed by the slot that takes it, or by the owner's destructor when its signal never
// arrived.
#include <QMutex>
#include <QSet>
#include "svc_rec_pane.h"

class VoiceStateQueue
{
public:
    VoiceStateQueue();
    ~VoiceStateQueue();
    VoiceStateQueue(const VoiceStateQueue&) = delete;
    VoiceStateQueue& operator=(const VoiceStateQueue&) = delete;

    // A new copy of state (the channel list deeply), kept until taken.
    CVoiceStateInfo* Copy(const CVoiceStateInfo& state);
    // Hands a copy to the caller, who deletes it; false for a pointer not queued here.
    bool Take(CVoiceStateInfo* copy);
    // Deletes every copy still queued.
    void FreeAll();
    int Pending() const;

private:
    mutable QMutex m_mutex;
    QSet<CVoiceStateInfo*> m_copies;
};
