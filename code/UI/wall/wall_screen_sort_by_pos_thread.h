#pragma once
// Worker that stores new window numbers; one answer per window the service took.
#include <list>
#include "svc_rec_wall.h"
#include "task_thread.h"
#include <QMetaType>

Q_DECLARE_METATYPE(CVideoWallSceneWndInfo)

class WallScreenSortByPosThread : public TaskThread
{
    Q_OBJECT
public:
    WallScreenSortByPosThread(WALL_ID wallId, const std::list<CVideoWallSceneWndBean>& list);

signals:
    // The stored window record (without sub-windows), copied with the queued call.
    void edit_finished(const CVideoWallSceneWndInfo& info);

protected:
    int DoTask() override;

private:
    WALL_ID m_lWallId = 0;
    std::list<CVideoWallSceneWndBean> m_list;
};
