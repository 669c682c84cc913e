#include "device_jvwall_info_modelex.h"
#include "CServiceManager.h"

JVWallInfoModelEx::JVWallInfoModelEx(QTableView* view, QList<CNetKBJVWallInfo>* entries, QObject* parent)
    : KeyboardEntryModelEx(view, parent), m_pList(entries)
{
    m_listHeader << QStringLiteral("√") << tr("Keyboard No.") << tr("KT Video Wall");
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
    if (role == Qt::DisplayRole && index.isValid() && index.column() > 0 && index.row() < EntryCount()) {
        const CNetKBJVWallInfo& e = m_pList->at(index.row());
        switch (index.column()) {
        case 1: return e.kbNo;
        case 2: return WallLabel(e.wallId);
        default: return QVariant();
        }
    }
    return KeyboardEntryModelEx::data(index, role);
}
