#include "video_playback_mgr.h"

VideoPlaybackMgr::VideoPlaybackMgr(VideoPlayStatusBean* status, N_HWND window, int windowIndex, QObject* parent)
    : QObject(parent), m_hWnd(window), m_nWndIndex(windowIndex), m_pStatus(status)
{
}

void VideoPlaybackMgr::ClosePlayback()
{
    m_lChnId = -1;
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
