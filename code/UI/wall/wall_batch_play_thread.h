#pragma once
// Worker that starts live decoding on many wall sub-windows, one answer per sub-window.
#include <QList>
#include "svc_rec_wall.h"
#include "task_thread.h"
#include <QMetaType>

Q_DECLARE_METATYPE(CVideoWallSceneSubWndInfo)

class WallBatchPlayThread : public TaskThread
{
    Q_OBJECT
public:
    explicit WallBatchPlayThread(const QList<CVideoWallLiveParam>& list);

signals:
    // The sub-window as started, its window id and the start's result (a copy travels with
    // the queued call, so nothing is lost when the receiver goes first).
    void play_finished(const CVideoWallSceneSubWndInfo& info, int windowId, int result);

protected:
    int DoTask() override;

private:
    QList<CVideoWallLiveParam> m_list;
};
