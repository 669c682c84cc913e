#pragma once
// Alarm-to-wall state kept in "AlarmLinkKt.ini" in the data folder: the marked alarm window,
// whether an alarm channel plays on it, and what the window showed before the alarm.
#include <QMutex>
#include <map>
#include "svc_rec_wall.h"
#include "svc_types.h"
#include "wall_ini_flie_cfg_base.h"

class CAlarmKTWallIni : public CIniFlieCfgBase
{
public:
    static CAlarmKTWallIni* GetInstance();

    // 0 [Alarm], 1 [WallInfo], 2 [PatrolInfo], 3 [PaneParm], 4 all; other codes touch nothing.
    void Write(int section) override;
    void Read(int section) override;
    // Forgets the alarm, the marked window and the saved state, and writes everything.
    void Reset();

    bool IsAlarming = false;
    int TaskNo = -1;
    WALL_ID TVWallId = 0;
    long long WndId = -1;
    int PaneLayout = 0;
    COMMON_ID GroupId = -1;                                  // patrol before the alarm; < 1 none
    std::map<int, CVideoWallSceneSubWndInfo> Panes;          // sub-windows before the alarm

private:
    CAlarmKTWallIni();
    void FollowDataPath();
    QMutex m_mutex;
};
