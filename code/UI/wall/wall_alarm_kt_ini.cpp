#include "wall_alarm_kt_ini.h"
#include "CCommonUtil.h"
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QSettings>

CAlarmKTWallIni* CAlarmKTWallIni::GetInstance()
{
    static CAlarmKTWallIni* s_instance = [] {
        auto* ini = new CAlarmKTWallIni();
        if (QFile::exists(ini->FilePath()))
            ini->Read(4);
        ini->Write(4);
        return ini;
    }();
    return s_instance;
}

QString CAlarmKTWallIni::FilePath() const
{
    // The data folder is read each time: tests move it between runs.
    return QDir(QString::fromStdString(CCommonUtil::GetDefaultDataPath())).filePath(QStringLiteral("AlarmLinkKt.ini"));
}

void CAlarmKTWallIni::Write(int section)
{
    QMutexLocker lock(&m_mutex);
    QSettings ini(FilePath(), QSettings::IniFormat);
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
    ini.sync();
}

void CAlarmKTWallIni::Read(int section)
{
    QMutexLocker lock(&m_mutex);
    QSettings ini(FilePath(), QSettings::IniFormat);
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
}

void CAlarmKTWallIni::Reset()
{
    {
        QMutexLocker lock(&m_mutex);
        IsAlarming = false;
        TaskNo = -1;
        TVWallId = 0;
        WndId = 0;
        PaneLayout = 0;
    }
    Write(4);
}
