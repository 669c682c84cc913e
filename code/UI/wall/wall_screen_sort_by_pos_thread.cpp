/*
 * Sends each stored window record to the service in turn. Failed edits are skipped without a note,
 * each success emits edit_finished, and DoTask returns 0 whatever happens.
 */
#include "wall_screen_sort_by_pos_thread.h"
#include "CServiceManager.h"

WallScreenSortByPosThread::WallScreenSortByPosThread(WALL_ID wallId, const std::list<CVideoWallSceneWndBean>& list)
    : m_lWallId(wallId), m_list(list)
{
}

int WallScreenSortByPosThread::DoTask()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    for (CVideoWallSceneWndBean& wnd : m_list) {
        if (svc->VideoWallEditSceneWnd(m_lWallId, wnd) != 0)
            continue;
        emit edit_finished(static_cast<const CVideoWallSceneWndInfo&>(wnd));
    }
    return 0;
}
