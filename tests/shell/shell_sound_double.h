/*
 * Stands in for the alarm sound player in tests. Creating one installs it through SetCurrent and
 * remembers the previous player, and destroying it puts that player back, so nested instances must
 * end in reverse order. Start only records each request under the mutex; Starts returns a copy of
 * the records and Count returns their number.
 */
#pragma once
// Alarm sound player of the tests: records every start instead of playing it.
#include "common_alarm_sound_player.h"
#include <QList>
#include <QMutex>

class CountingSoundPlayer : public AlarmSoundPlayer
{
public:
    CountingSoundPlayer() { m_previous = AlarmSoundPlayer::SetCurrent(this); }
    ~CountingSoundPlayer() override { AlarmSoundPlayer::SetCurrent(m_previous); }

    void Start(const AlarmSoundStart& start) override
    {
        QMutexLocker lock(&m_mutex);
        m_starts.append(start);
    }
    QList<AlarmSoundStart> Starts() const
    {
        QMutexLocker lock(&m_mutex);
        return m_starts;
    }
    int Count() const { return Starts().size(); }

private:
    mutable QMutex m_mutex;
    QList<AlarmSoundStart> m_starts;
    AlarmSoundPlayer* m_previous = nullptr;
};
