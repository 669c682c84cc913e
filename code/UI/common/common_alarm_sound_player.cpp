#include "common_alarm_sound_player.h"
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {
QMutex g_mutex;
AlarmSoundPlayer* g_player = nullptr;
} // namespace

AlarmSoundPlayer* AlarmSoundPlayer::Current()
{
    QMutexLocker lock(&g_mutex);
    if (g_player)
        return g_player;
    static DesktopSoundPlayer s_default;
    return &s_default;
}

AlarmSoundPlayer* AlarmSoundPlayer::SetCurrent(AlarmSoundPlayer* player)
{
    QMutexLocker lock(&g_mutex);
    AlarmSoundPlayer* previous = g_player;
    g_player = player;
    return previous;
}

DesktopSoundPlayer::DesktopSoundPlayer()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    for (const char* name : {"paplay", "pw-play", "aplay"}) {
        m_program = QStandardPaths::findExecutable(QLatin1String(name));
        if (!m_program.isEmpty())
            break;
    }
}

void DesktopSoundPlayer::Start(const AlarmSoundStart& start)
{
    if (start.mode != 0 || m_program.isEmpty())
        return;
    const QFileInfo info(start.file);
    if (!info.isFile() || !info.isReadable())
        return;   // a missing sound file plays nothing and is not reported
    // The absolute path is one argument of the player (never read as an option); no shell.
    QProcess::startDetached(m_program, {info.absoluteFilePath()});
}
