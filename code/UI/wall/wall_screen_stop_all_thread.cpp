/*
 * Stops playback for each entry in turn. An entry with stopPatrol 1 ends the whole window's
 * sequential display, and any other entry stops one sub-window. A failure stores its code in
 * m_nLastError, overwriting earlier codes, each success emits stop_play_finished, and DoTask
 * always returns 0.
 */
#include "wall_screen_stop_all_thread.h"
#include "CServiceManager.h"

WallScreenStopAllThread::WallScreenStopAllThread(const QList<CVideoWallStopParam>& list) : m_list(list) {}

int WallScreenStopAllThread::DoTask()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    for (const CVideoWallStopParam& p : m_list) {
        const int rc = p.stopPatrol == 1 ? svc->VideoWallStopSeqDisplay(p.wallId, p.windowId, RESOURCE_TYPE_WND)
                                         : svc->VideoWallStopPlay(p.wallId, p.windowId, p.subWndIndex);
        if (rc != 0)
            m_nLastError = rc;
        else
            emit stop_play_finished(p.windowId, p.subWndIndex);
    }
    return 0;
}
