/*
 * Fills the name and wall cells of the task table from a task list owned elsewhere; the tick
 * column is left to the base check model.
 */
#include "alarmconfig_wallmodel.h"
#include <QTableView>

AlarmConfigWallModel::AlarmConfigWallModel(QTableView* view, QList<CVideoWallSceneInfo>* tasks, QObject* parent)
    : AlarmConfigCheckModel(view, parent), m_pTasks(tasks)
{
    m_listHeader << QStringLiteral("√") << tr("Name") << tr("Video Wall");
}

int AlarmConfigWallModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant AlarmConfigWallModel::Text(int row, int column) const
{
    const CVideoWallSceneInfo& task = m_pTasks->at(row);
    switch (column) {
    case 1: return QString::fromStdString(task.name);
    case 2: {
        CVideoWallInfo wall;
        // If the service cannot return the wall, the cell is empty rather than showing an error.
        if (CServiceManager::GetInstance()->VideoWallGetWall(task.wallId, wall) != 0)
            return QString();
        return QString::fromStdString(wall.name);
    }
    default: return QVariant();
    }
}
