/*
 * Table model over the keyboard's video-wall entry list, showing each entry's keyboard number and
 * a "<decoder>-<wall>" label. ReadLabels fills m_labels from the service in bulk, and Label fills
 * in any wall id added since then. Column 0 and rows out of range are handed to
 * KeyboardEntryModelEx.
 */
#include "device_jvwall_info_modelex.h"
#include "CServiceManager.h"
#include <string>

namespace {

QString joinLabel(const std::string& device, const std::string& wall)
{
    return QStringLiteral("%1-%2").arg(QString::fromStdString(device), QString::fromStdString(wall));
}

} // namespace

JVWallInfoModelEx::JVWallInfoModelEx(QTableView* view, QList<CNetKBJVWallInfo>* entries, QObject* parent)
    : KeyboardEntryModelEx(view, parent), m_pList(entries)
{
    m_listHeader << QStringLiteral("√") << tr("Keyboard No.") << tr("KT Video Wall");
}

int JVWallInfoModelEx::columnCount(const QModelIndex& parent) const
{
    // A flat table: child indexes have no columns.
    return parent.isValid() ? 0 : 3;
}

QString JVWallInfoModelEx::WallLabel(WALL_ID wallId)
{
    CVideoWallInfo wall;
    CServiceManager::GetInstance()->VideoWallGetWall(wallId, wall);
    CDeviceBean device;
    CServiceManager::GetInstance()->DevGetElementNoSecret(wall.decoderId, device);
    return joinLabel(device.name, wall.name);
}

void JVWallInfoModelEx::ReadLabels()
{
    m_labels.clear();
    if (!m_pList)
        return;
    // Walls of one decoder share its name: one device read per decoder.
    QHash<DEV_ID, std::string> decoders;
    for (const CNetKBJVWallInfo& e : qAsConst(*m_pList)) {
        // A wall listed twice is read only once.
        if (m_labels.contains(e.wallId))
            continue;
        CVideoWallInfo wall;
        CServiceManager::GetInstance()->VideoWallGetWall(e.wallId, wall);
        // Decoder names are cached here, so several walls on one decoder cost one device read.
        auto d = decoders.constFind(wall.decoderId);
        if (d == decoders.constEnd()) {
            CDeviceBean device;
            CServiceManager::GetInstance()->DevGetElementNoSecret(wall.decoderId, device);
            d = decoders.insert(wall.decoderId, device.name);
        }
        m_labels.insert(e.wallId, joinLabel(*d, wall.name));
    }
}

QString JVWallInfoModelEx::Label(WALL_ID wallId) const
{
    // m_labels is mutable so that this const lookup can fill it.
    const auto it = m_labels.constFind(wallId);
    if (it != m_labels.constEnd())
        return *it;
    // An entry edited since the last read.
    return *m_labels.insert(wallId, WallLabel(wallId));
}

QVariant JVWallInfoModelEx::data(const QModelIndex& index, int role) const
{
    // Column 0, other roles and rows at or past EntryCount fall through to the base model.
    if (role == Qt::DisplayRole && index.isValid() && index.column() > 0 && index.row() < EntryCount()) {
        const CNetKBJVWallInfo& e = m_pList->at(index.row());
        switch (index.column()) {
        case 1: return e.kbNo;
        case 2: return Label(e.wallId);
        default: return QVariant();
        }
    }
    return KeyboardEntryModelEx::data(index, role);
}
