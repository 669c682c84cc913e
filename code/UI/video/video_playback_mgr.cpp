#include "video_playback_mgr.h"
#include "CServiceManager.h"
#include "video_play_status_bean.h"
#include <QDateTime>

VideoPlaybackMgr::VideoPlaybackMgr(VideoPlayStatusBean* status, N_HWND window, int windowIndex, QObject* parent)
    : QObject(parent), m_hWnd(window), m_nWndIndex(windowIndex), m_pStatus(status)
{
}

void VideoPlaybackMgr::ClosePlayback()
{
    m_lChnId = -1;
    m_nPlaySrc = 0;
    emit finish_close_playback();
}

void VideoPlaybackMgr::StopPlayTimePoll()
{
}

void VideoPlaybackMgr::RefreshPlayTimePoll()
{
}

bool VideoPlaybackMgr::IsPlayDayEmpty() const
{
    return true;
}

void VideoPlaybackMgr::OnSetPlayPos(int)
{
}

void VideoPlaybackMgr::OnPlayFile(N_HWND, QString)
{
}

QDate VideoPlaybackMgr::GetPlayDate()
{
    if (m_pStatus && m_pStatus->oPlayStatus.playType == VIDEO_PLAY_RECORD_FILE) {
        N_TIME_T t = 0;
        if (CServiceManager::GetInstance()->AvGetPlayTime(m_hWnd, t) == 0 && t > 0)
            m_oCurDate = QDateTime::fromSecsSinceEpoch(t).date();
    }
    return m_oCurDate;
}
