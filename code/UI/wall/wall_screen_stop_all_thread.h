#pragma once
// Worker that stops many wall sub-windows and window patrols; keeps the last failure.
#include <QList>
#include "svc_rec_wall.h"
#include "task_thread.h"

class WallScreenStopAllThread : public TaskThread
{
    Q_OBJECT
public:
    explicit WallScreenStopAllThread(const QList<CVideoWallStopParam>& list);
    // The last failed stop's code, 0 when every stop succeeded; read once finished.
    int GetLastError() const { return m_nLastError; }

signals:
    void stop_play_finished(int windowId, int subWnd);

protected:
    int DoTask() override;

private:
    QList<CVideoWallStopParam> m_list;
    int m_nLastError = 0;
};
