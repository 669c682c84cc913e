#include "device_jvwall_info_modelex.h"
#include "CServiceManager.h"
#include <QTableView>

JVWallInfoModelEx::JVWallInfoModelEx(QTableView* view, QList<CNetKBJVWallInfo>* entries, QObject* parent)
    : ModelEx(view, parent), m_pList(entries), m_pTableView(view)
{
    m_listHeader << QStringLiteral("√") << tr("Keyboard No.") << tr("KT Video Wall");
    connect(this, &ModelEx::changePos, this, &JVWallInfoModelEx::OnChangePos);
}

int JVWallInfoModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pList ? 0 : m_pList->size();
}

int JVWallInfoModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QString JVWallInfoModelEx::WallLabel(WALL_ID wallId)
{
    CVideoWallInfo wall;
    CServiceManager::GetInstance()->VideoWallGetWall(wallId, wall);
    CDeviceBean device;
    CServiceManager::GetInstance()->DevGetElement(wall.decoderId, device);
    return QStringLiteral("%1-%2").arg(QString::fromStdString(device.name), QString::fromStdString(wall.name));
}

QVariant JVWallInfoModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pList || index.row() >= m_pList->size())
        return QVariant();
    const CNetKBJVWallInfo& e = m_pList->at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return QString();
        case 1: return e.kbNo;
        case 2: return WallLabel(e.wallId);
        default: return QVariant();
        }
    }
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_listChecked.contains(e.kbNo) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool JVWallInfoModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0 && m_pList && index.row() < m_pList->size()) {
        const int number = m_pList->at(index.row()).kbNo;
        if (value.toInt() == Qt::Unchecked) {
            m_listChecked.removeOne(number);
            emit dataChanged(index, index);
        } else if (value.toInt() == Qt::Checked) {
            m_listChecked.append(number);
            emit dataChanged(index, index);
        }
    }
    return true;
}

void JVWallInfoModelEx::ToggleAllChecked()
{
    const int ticked = m_listChecked.size();
    const int entries = m_pList ? m_pList->size() : 0;
    m_listChecked.clear();
    if (ticked != entries) {
        for (int r = 0; r < entries; ++r)
            if (!m_pTableView || !m_pTableView->isRowHidden(r))
                m_listChecked.append(m_pList->at(r).kbNo);
    }
    Refresh();
}

void JVWallInfoModelEx::OnChangePos(int a, int b)
{
    if (m_pList && a >= 0 && b >= 0 && a < m_pList->size() && b < m_pList->size())
        m_pList->swapItemsAt(a, b);
}
