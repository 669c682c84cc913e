#pragma once
// Worker that stores new window numbers; one answer per window the service took.
#include <list>
#include "svc_rec_wall.h"
#include "task_thread.h"

class WallScreenSortByPosThread : public TaskThread
{
    Q_OBJECT
public:
    WallScreenSortByPosThread(WALL_ID wallId, const std::list<CVideoWallSceneWndBean>& list);

signals:
    // A new record (without sub-windows) the receiver frees.
    void edit_finished(CVideoWallSceneWndInfo* info);

protected:
    int DoTask() override;

private:
    WALL_ID m_lWallId = 0;
    std::list<CVideoWallSceneWndBean> m_list;
};
