/*
 * Runs as a task: it copies the target channel, stream and sub-window into the result and asks the
 * service manager to start live play unless the canvas mode is 2. It then marks the result played
 * (2) or not (0).
 */
#include "wall_drop_play_thread.h"
#include "CServiceManager.h"

WallDropPlayThread::WallDropPlayThread(const CVideoWallLiveParam& param, int canvasMode)
    : m_oParam(param), m_nCanvasMode(canvasMode)
{
}

int WallDropPlayThread::DoTask()
{
    m_oResult.channelId = m_oParam.channelId;
    m_oResult.stream = m_oParam.stream;
    m_oResult.subWndIndex = m_oParam.subWndIndex;
    // Canvas mode 2 skips the service call and counts as success.
    if (m_nCanvasMode != 2) {
        const int r = CServiceManager::GetInstance()->VideoWallRealPlay(m_oParam);
        if (r != 0) {
            // On failure channelType is left unset and the service's code is returned.
            m_oResult.playState = 0;
            return r;
        }
    }
    m_oResult.playState = 2;
    m_oResult.channelType = m_oParam.channelType;
    return 0;
}
