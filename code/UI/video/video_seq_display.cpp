/*
 * Steps a pane through the resources of a sequence fetched from the service. While no sequence
 * runs, it uses the same timer to ask again for live play on a waiting pane. Start loads the
 * sequence; Next, Prev and timeouts move m_nCurIndex, which PlayCurrent wraps into range before
 * playing. The timer is driven only through start_timer and stop_timer.
 */
#include "video_seq_display.h"
#include "CServiceManager.h"
#include "video_play.h"
#include <QCoreApplication>
#include <QThread>

namespace {
const char kLogSource[] = "code/UI/video_play";
} // namespace

VideoSeqDisplay::VideoSeqDisplay(VideoPlay* pane, QObject* parent) : QObject(parent), m_pPane(pane)
{
    // An id of -1 means no sequence runs: IsRunning, Stop and the stepping methods all test for id
    // > 0.
    m_oPatrol.id = -1;
}

void VideoSeqDisplay::Log(int level, const QString& text, int line)
{
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), level,
                                           kLogSource, line, text);
}

static QString HexWnd(const VideoPlay* pane)
{
    // Hex text of the pane's play window for the logs, or "0" when there is no pane.
    return QString::number(reinterpret_cast<quintptr>(pane ? pane->GetPlayWnd() : nullptr), 16);
}

void VideoSeqDisplay::Start(COMMON_ID patrolId)
{
    CPatrolBean patrol;
    const int ret = CServiceManager::GetInstance()->PatrolGetElement(patrolId, patrol);
    // A failed lookup or an empty sequence stops any running sequence rather than keeping it.
    if (ret != 0 || patrol.resList.empty()) {
        Stop();
        return;
    }
    m_oPatrol = patrol;
    m_nCurIndex = 0;
    m_bPaused = false;
    Log(2,
        QStringLiteral("Start wnd [%1] seq display [%2][%3]")
            .arg(HexWnd(m_pPane), QString::fromStdString(m_oPatrol.name))
            .arg(m_oPatrol.id),
        __LINE__);
    PlayCurrent();
    emit start_timer(m_oPatrol.interval * 1000);
}

void VideoSeqDisplay::PlayCurrent()
{
    if (m_oPatrol.id <= 0) {
        Log(3, QStringLiteral("Invalid res [%1]").arg(m_oPatrol.id), __LINE__);
        return;
    }
    const int count = int(m_oPatrol.resList.size());
    if (count == 0)
        return;
    // Wraps both ways: with 3 resources, Prev from 0 gives -1 and plays index 2, and Next from 2
    // gives 3 and plays index 0.
    if (m_nCurIndex < 0)
        m_nCurIndex = count - 1;
    else if (m_nCurIndex >= count)
        m_nCurIndex = 0;
    const CPatrolRes& r = m_oPatrol.resList[size_t(m_nCurIndex)];
    CViewRes res;
    res.kind = 0;
    res.channelId = r.channelId;
    res.stream = r.stream;
    res.deviceCode = r.deviceCode;
    if (m_pPane)
        m_pPane->PlayViewRes(res);
}

void VideoSeqDisplay::Stop()
{
    if (m_oPatrol.id > 0)
        Log(2,
            QStringLiteral("Stop wnd [%1] seq display [%2][%3]")
                .arg(HexWnd(m_pPane), QString::fromStdString(m_oPatrol.name))
                .arg(m_oPatrol.id),
            __LINE__);
    m_oPatrol.id = -1;
    m_nCurIndex = 0;
    m_bPaused = false;
    // The timer keeps running after a stop, so OnTimeout can retry a waiting live pane every
    // kReconnectMs.
    emit start_timer(kReconnectMs);
}

void VideoSeqDisplay::Next()
{
    if (m_oPatrol.id <= 0)
        return;
    ++m_nCurIndex;
    PlayCurrent();
    if (!m_bPaused)
        emit start_timer(m_oPatrol.interval * 1000);
}

void VideoSeqDisplay::Prev()
{
    if (m_oPatrol.id <= 0) {
        Log(3, QStringLiteral("Invalid res [%1]").arg(m_oPatrol.id), __LINE__);
        return;
    }
    --m_nCurIndex;
    PlayCurrent();
    if (!m_bPaused)
        emit start_timer(m_oPatrol.interval * 1000);
}

void VideoSeqDisplay::TogglePause()
{
    if (m_oPatrol.id <= 0) {
        Log(3, QStringLiteral("Invalid res [%1]").arg(m_oPatrol.id), __LINE__);
        return;
    }
    const bool wasPaused = m_bPaused;
    m_bPaused = !m_bPaused;
    // Resuming restarts a full interval; pausing stops the timer, so the sequence only moves when
    // stepped by hand until it is resumed.
    if (wasPaused)
        emit start_timer(m_oPatrol.interval * 1000);
    else
        emit stop_timer();
}

void VideoSeqDisplay::OnTimeout()
{
    // While a sequence runs, each tick only advances to the next resource.
    if (m_oPatrol.id > 0) {
        ++m_nCurIndex;
        PlayCurrent();
        return;
    }
    if (!m_pPane || !m_pPane->IsLive())
        return;
    const CPlayStatusBean& s = m_pPane->GetPlayStatus();
    if (s.playType != VIDEO_PLAY_LIVE_WAIT)
        return;
    emit m_pPane->play_live(m_pPane->GetPlayWnd(), s.chnId, s.autoStream ? 255 : s.stream);
}
