#include "alarmconfig_wallmodel.h"
#include <QTableView>

AlarmConfigWallModel::AlarmConfigWallModel(QTableView* view, QList<CVideoWallSceneInfo>* tasks, QObject* parent)
    : ModelEx(view, parent), m_pTasks(tasks)
{
    m_listHeader << QStringLiteral("√") << tr("Name") << tr("Video Wall");
    connect(this, &ModelEx::changePos, this, &AlarmConfigWallModel::OnChangePos);
}

int AlarmConfigWallModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pTasks->size();
}

int AlarmConfigWallModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant AlarmConfigWallModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pTasks->size())
        return QVariant();
    const CVideoWallSceneInfo& task = m_pTasks->at(index.row());
    if (role == Qt::CheckStateRole) {
        if (index.column() != 0)
            return QVariant();
        return m_listChecked.contains(task.sceneId) ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    switch (index.column()) {
    case 0: return QString();
    case 1: return QString::fromStdString(task.name);
    case 2: {
        CVideoWallInfo wall;
        if (CServiceManager::GetInstance()->VideoWallGetWall(task.wallId, wall) != 0)
            return QString();
        return QString::fromStdString(wall.name);
    }
    default: return QVariant();
    }
}

bool AlarmConfigWallModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_pTasks->size())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const qint64 id = m_pTasks->at(index.row()).sceneId;
        if (value.toInt() == 0)
            m_listChecked.removeOne(id);
        else
            m_listChecked.append(id);
        emit dataChanged(index, index);
    }
    return true;
}

void AlarmConfigWallModel::OnChangePos(int a, int b)
{
    if (a >= 0 && b >= 0 && a < m_pTasks->size() && b < m_pTasks->size())
        m_pTasks->swapItemsAt(a, b);
}

void AlarmConfigWallModel::CheckAll()
{
    if (m_listChecked.size() != m_pTasks->size()) {
        m_listChecked.clear();
        for (int row = 0; row < m_pTasks->size(); ++row)
            if (!m_pView || !m_pView->isRowHidden(row))
                m_listChecked.append(m_pTasks->at(row).sceneId);
    } else {
        m_listChecked.clear();
    }
    Refresh();
}
