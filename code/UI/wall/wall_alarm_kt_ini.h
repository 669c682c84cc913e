#pragma once
// Alarm-to-wall state kept in "AlarmLinkKt.ini" in the data folder: whether an alarm channel
// plays on the marked window, its task number and the marked window.
#include <QMutex>
#include "svc_types.h"

class CAlarmKTWallIni
{
public:
    static CAlarmKTWallIni* GetInstance();

    // 0 [Alarm], 1 [WallInfo], 4 both; other codes write nothing.
    void Write(int section);
    void Read(int section);
    // Forgets the alarm and the marked window and writes everything.
    void Reset();
    QString FilePath() const;

    bool IsAlarming = false;
    int TaskNo = -1;
    WALL_ID TVWallId = 0;
    long long WndId = 0;
    int PaneLayout = 0;

private:
    CAlarmKTWallIni() = default;
    QMutex m_mutex;
};
