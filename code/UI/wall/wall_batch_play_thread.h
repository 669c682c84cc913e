#pragma once
// Worker that starts live decoding on many wall sub-windows, one answer per sub-window.
#include <QList>
#include "svc_rec_wall.h"
#include "task_thread.h"

class WallBatchPlayThread : public TaskThread
{
    Q_OBJECT
public:
    explicit WallBatchPlayThread(const QList<CVideoWallLiveParam>& list);

signals:
    // A new record the receiver frees; the window id and the start's result.
    void play_finished(CVideoWallSceneSubWndInfo* info, int windowId, int result);

protected:
    int DoTask() override;

private:
    QList<CVideoWallLiveParam> m_list;
};
