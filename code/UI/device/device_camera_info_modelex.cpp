/*
 * Shows keyboard camera entries in four columns. Column 0 is handled by the base model, followed
 * by the keyboard number, the camera name and the stream type text. The camera name is looked up
 * from the service by camera id on every display request.
 */
#include "device_camera_info_modelex.h"
#include "CServiceManager.h"

CameraInfoModelEx::CameraInfoModelEx(QTableView* view, QList<CNetKBCameraInfo>* entries, QObject* parent)
    : KeyboardEntryModelEx(view, parent), m_pList(entries)
{
    m_mapStream.insert(0, tr("Main Stream"));
    m_mapStream.insert(1, tr("Sub Stream"));
    m_mapStream.insert(2, tr("Third Stream"));
    m_listHeader << QStringLiteral("√") << tr("Keyboard No.") << tr("Name") << tr("Stream Type");
}

int CameraInfoModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant CameraInfoModelEx::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && index.column() > 0 && index.row() < EntryCount()) {
        const CNetKBCameraInfo& e = m_pList->at(index.row());
        switch (index.column()) {
        case 1: return e.kbNo;
        case 2: {
            CCameraBean camera;
            CServiceManager::GetInstance()->GroupGetCamera(e.cameraId, camera);
            return QString::fromStdString(camera.name);
        }
        // A streamType with no map entry yields an empty string from QMap::value.
        case 3: return m_mapStream.value(e.streamType);
        default: return QVariant();
        }
    }
    return KeyboardEntryModelEx::data(index, role);
}
