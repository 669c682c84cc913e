/*
 * While m_bSmartMode is set, pane double clicks are swallowed instead of reaching VideoManager.
 */
#include "playback_video_manager.h"

PlaybackVideoManager::PlaybackVideoManager(QWidget* parent) : VideoManager(parent)
{
    m_bSmartMode = false;
}

void PlaybackVideoManager::OnDoubleClickPane(int nPaneId)
{
    if (!m_bSmartMode)
        VideoManager::OnDoubleClickPane(nPaneId);
}
