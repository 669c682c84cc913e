/*
 * Keeps the alarm-to-wall state in a process-wide instance backed by an ini file under the default
 * data path. The first GetInstance call reads every section if the file exists and then writes
 * every section back, so afterwards the file holds all keys. Read and Write take the mutex and
 * re-point the settings at the current data path before touching the file, so a changed data path
 * is followed on the next call. Callers pass a section code to load or store just the group they
 * changed.
 */
#include "wall_alarm_kt_ini.h"
#include "CCommonUtil.h"
#include "common_private_file.h"
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QSettings>

namespace {

QString currentPath()
{
    // The path is computed on every call rather than cached, so FollowDataPath picks up a data
    // path that changed at run time.
    return QDir(QString::fromStdString(CCommonUtil::GetDefaultDataPath())).filePath(QStringLiteral("AlarmLinkKt.ini"));
}

// Read ignores the whole pane list when the stored count is below 1 or above this limit, leaving
// Panes empty; for example, a PaneNum of 65 loads nothing.
constexpr int kMaxPanes = 64;

} // namespace

CAlarmKTWallIni::CAlarmKTWallIni() : CIniFlieCfgBase(currentPath()) {}

CAlarmKTWallIni* CAlarmKTWallIni::GetInstance()
{
    // The lambda runs once, on the first call, and the instance is never deleted.
    static CAlarmKTWallIni* s_instance = [] {
        auto* ini = new CAlarmKTWallIni();
        if (QFile::exists(ini->FilePath()))
            ini->Read(4);
        ini->Write(4);
        return ini;
    }();
    return s_instance;
}

void CAlarmKTWallIni::FollowDataPath()
{
    SetFilePath(currentPath());
}

void CAlarmKTWallIni::Write(int section)
{
    QMutexLocker lock(&m_mutex);
    FollowDataPath();
    QSettings& ini = *Settings();
    if (section == 0 || section == 4) {
        ini.beginGroup(QStringLiteral("Alarm"));
        ini.setValue(QStringLiteral("IsAlarming"), IsAlarming);
        ini.setValue(QStringLiteral("TaskNo"), TaskNo);
        ini.endGroup();
    }
    if (section == 1 || section == 4) {
        ini.beginGroup(QStringLiteral("WallInfo"));
        ini.setValue(QStringLiteral("TVWallId"), static_cast<qlonglong>(TVWallId));
        ini.setValue(QStringLiteral("WndId"), static_cast<qlonglong>(WndId));
        ini.setValue(QStringLiteral("PaneLayout"), PaneLayout);
        ini.endGroup();
    }
    if (section == 2 || section == 4) {
        ini.beginGroup(QStringLiteral("PatrolInfo"));
        ini.setValue(QStringLiteral("GroupId"), static_cast<qlonglong>(GroupId));
        ini.endGroup();
    }
    if (section == 3 || section == 4) {
        ini.beginGroup(QStringLiteral("PaneParm"));
        // The group's old keys are removed first so records from a longer earlier list do not
        // survive; for example, after saving 5 panes and then 3, Pane3 and Pane4 would otherwise
        // remain.
        ini.remove(QString());
        int n = 0;
        for (const auto& kv : Panes) {
            const CVideoWallSceneSubWndInfo& p = kv.second;
            // Records are numbered 0..n-1 in map order, which is ascending sub-window index,
            // whatever the index values are.
            ini.setValue(QStringLiteral("Pane%1Id").arg(n), p.subWndIndex);
            ini.setValue(QStringLiteral("Pane%1PlayType").arg(n), p.playState);
            ini.setValue(QStringLiteral("Pane%1ChnId").arg(n), static_cast<qlonglong>(p.channelId));
            ini.setValue(QStringLiteral("Pane%1ChnType").arg(n), p.channelType);
            ini.setValue(QStringLiteral("Pane%1Stream").arg(n), p.stream);
            ++n;
        }
        ini.setValue(QStringLiteral("PaneNum"), n);
        ini.endGroup();
    }
    PrivateFile::Prepare(FilePath());
    ini.sync();
}

void CAlarmKTWallIni::Read(int section)
{
    QMutexLocker lock(&m_mutex);
    FollowDataPath();
    QSettings& ini = *Settings();
    // Syncing before reading picks up changes written to the file since the settings were last
    // loaded.
    ini.sync();
    if (section == 0 || section == 4) {
        ini.beginGroup(QStringLiteral("Alarm"));
        IsAlarming = ini.value(QStringLiteral("IsAlarming")).toBool();
        TaskNo = ini.value(QStringLiteral("TaskNo")).toInt();
        ini.endGroup();
    }
    if (section == 1 || section == 4) {
        ini.beginGroup(QStringLiteral("WallInfo"));
        TVWallId = static_cast<WALL_ID>(ini.value(QStringLiteral("TVWallId")).toULongLong());
        WndId = ini.value(QStringLiteral("WndId")).toInt();
        PaneLayout = ini.value(QStringLiteral("PaneLayout")).toInt();
        ini.endGroup();
    }
    if (section == 2 || section == 4) {
        ini.beginGroup(QStringLiteral("PatrolInfo"));
        GroupId = ini.value(QStringLiteral("GroupId")).toLongLong();
        ini.endGroup();
    }
    if (section == 3 || section == 4) {
        Panes.clear();
        ini.beginGroup(QStringLiteral("PaneParm"));
        const int count = ini.value(QStringLiteral("PaneNum")).toInt();
        if (count >= 1 && count <= kMaxPanes) {
            CVideoWallSceneSubWndInfo p;
            // One record object is reused, and every field is overwritten on each pass; a missing
            // key reads as 0.
            for (int n = 0; n < count; ++n) {
                p.subWndIndex = ini.value(QStringLiteral("Pane%1Id").arg(n)).toInt();
                p.playState = ini.value(QStringLiteral("Pane%1PlayType").arg(n)).toInt();
                p.channelId = static_cast<CHN_ID>(ini.value(QStringLiteral("Pane%1ChnId").arg(n)).toULongLong());
                p.channelType = ini.value(QStringLiteral("Pane%1ChnType").arg(n)).toInt();
                p.stream = ini.value(QStringLiteral("Pane%1Stream").arg(n)).toInt();
                Panes.emplace(p.subWndIndex, p);   // the first record of an index stays
            }
        }
        ini.endGroup();
    }
}

void CAlarmKTWallIni::Reset()
{
    {
        QMutexLocker lock(&m_mutex);
        IsAlarming = false;
        TaskNo = -1;
        TVWallId = 0;
        WndId = -1;
        PaneLayout = 0;
        GroupId = -1;
        Panes.clear();
    }
    // Write takes the mutex itself, so the inner block releases the lock before the call; holding
    // a non-recursive QMutex across Write would block the thread on itself.
    Write(4);
}
