#pragma once
// Where alarm sounds are started. The default player hands a sound file to the desktop's
// audio player; tests install their own player to see every start.
#include <QString>

struct AlarmSoundStart
{
    int mode = 0;          // 0 local sound file, 1 text to speech
    QString text;          // the composed alarm text (spoken in mode 1)
    QString file;          // the local sound file (played in mode 0)
    int repeatTimes = 1;   // repetitions configured for the alarm sound
    int repetition = 0;    // which repetition this start is, from 0
};

class AlarmSoundPlayer
{
public:
    virtual ~AlarmSoundPlayer() = default;
    // Starts one sound and returns at once; may be called from any thread.
    virtual void Start(const AlarmSoundStart& start) = 0;

    // The player in use (the default one unless another is installed).
    static AlarmSoundPlayer* Current();
    // Installs a player (nullptr: the default); returns the previous one. Not owned.
    static AlarmSoundPlayer* SetCurrent(AlarmSoundPlayer* player);
};

// Plays sound files with the first audio player program found (PulseAudio, PipeWire or ALSA)
// when a desktop session is running; there is no speech engine, so texts are not spoken.
class DesktopSoundPlayer : public AlarmSoundPlayer
{
public:
    DesktopSoundPlayer();
    void Start(const AlarmSoundStart& start) override;

private:
    QString m_program;
};
