#include "alarmconfig_wall.h"
#include <QVBoxLayout>

AlarmConfigWall::AlarmConfigWall(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmConfigWall"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(10, 10, 10, 10);
    RefreshTaskList();
}

void AlarmConfigWall::RefreshTaskList()
{
    ++m_nReloads;
}

void AlarmConfigWall::RefreshPage()
{
}
