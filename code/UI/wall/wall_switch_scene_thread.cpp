/*
 * Only the wall id is kept at construction, so DoTask works on ids alone. Without a wall it
 * returns 2 and calls no service.
 */
#include "wall_switch_scene_thread.h"
#include "CServiceManager.h"
#include "wall_videowall.h"

SwitchSceneThread::SwitchSceneThread(WallVideoWall* wall, COMMON_ID sceneId, QObject* parent)
    : TaskThread(parent), m_bHasWall(wall != nullptr), m_lWallId(wall ? wall->GetWallId() : -1), m_lSceneId(sceneId)
{
}

int SwitchSceneThread::DoTask()
{
    if (!m_bHasWall)
        return 2;
    return CServiceManager::GetInstance()->VideoWallEnableScene(m_lWallId, m_lSceneId);
}
