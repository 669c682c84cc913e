#pragma once
// Worker that makes a scene the current one of a wall.
#include "task_thread.h"
#include "svc_types.h"

class WallVideoWall;

class SwitchSceneThread : public TaskThread
{
    Q_OBJECT
public:
    SwitchSceneThread(WallVideoWall* wall, COMMON_ID sceneId, QObject* parent = nullptr);

protected:
    int DoTask() override;

private:
    bool m_bHasWall = false;
    WALL_ID m_lWallId = -1;
    COMMON_ID m_lSceneId = -1;
};
