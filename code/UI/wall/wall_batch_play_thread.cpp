/*
 * Runs a list of live-play requests on a worker thread. For each sub-window it stops what is
 * playing there, starts the requested channel and emits the outcome.
 */
#include "wall_batch_play_thread.h"
#include "CServiceManager.h"

WallBatchPlayThread::WallBatchPlayThread(const QList<CVideoWallLiveParam>& list)
{
    // Deep copies: the worker shares nothing with the canvas.
    for (const CVideoWallLiveParam& p : list)
        m_list.append(p);
}

int WallBatchPlayThread::DoTask()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    for (CVideoWallLiveParam& p : m_list) {
        // The sub-window is stopped first so it is free before the new start; the stop's result is
        // not checked.
        svc->VideoWallStopPlay(p.wallId, p.windowId, p.subWndIndex);
        CVideoWallSceneSubWndInfo info;
        info.subWndIndex = p.subWndIndex;
        info.channelId = p.channelId;
        info.stream = p.stream;
        const int rc = svc->VideoWallRealPlay(p);
        // On success the sub-window is reported as play state 2 with its channel type. On failure
        // it is reported as state 0 with the channel type left at its default, and rc is passed
        // along.
        if (rc == 0) {
            info.playState = 2;
            info.channelType = p.channelType;
        } else {
            info.playState = 0;
        }
        emit play_finished(info, p.windowId, rc);
    }
    // The task always returns 0; failures for single items travel only in the signals.
    return 0;
}
