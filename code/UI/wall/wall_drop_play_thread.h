#pragma once
// Worker that starts live decoding of one channel on a wall sub-window (a drop on a pane).
#include "svc_rec_wall.h"
#include "task_thread.h"

class WallDropPlayThread : public TaskThread
{
    Q_OBJECT
public:
    WallDropPlayThread(const CVideoWallLiveParam& param, int canvasMode);
    // The sub-window as the job left it; read once the thread has finished.
    const CVideoWallSceneSubWndInfo& GetSubWndInfo() const { return m_oResult; }

protected:
    int DoTask() override;

private:
    CVideoWallLiveParam m_oParam;
    int m_nCanvasMode = 1;
    CVideoWallSceneSubWndInfo m_oResult;
};
