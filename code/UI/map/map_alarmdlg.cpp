#include "map_alarmdlg.h"

MapAlarmDlg::MapAlarmDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MapAlarmDlg"));
}

void MapAlarmDlg::ResumeRefresh()
{
}
