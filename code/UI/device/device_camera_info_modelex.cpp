#include "device_camera_info_modelex.h"
#include "CServiceManager.h"
#include <QTableView>

CameraInfoModelEx::CameraInfoModelEx(QTableView* view, QList<CNetKBCameraInfo>* entries, QObject* parent)
    : ModelEx(view, parent), m_pTableView(view), m_pList(entries)
{
    m_mapStream.insert(0, tr("Main Stream"));
    m_mapStream.insert(1, tr("Sub Stream"));
    m_mapStream.insert(2, tr("Third Stream"));
    m_listHeader << QStringLiteral("√") << tr("Keyboard No.") << tr("Name") << tr("Stream Type");
    connect(this, &ModelEx::changePos, this, &CameraInfoModelEx::OnChangePos);
}

int CameraInfoModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pList ? 0 : m_pList->size();
}

int CameraInfoModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant CameraInfoModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pList || index.row() >= m_pList->size())
        return QVariant();
    const CNetKBCameraInfo& e = m_pList->at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return QString();
        case 1: return e.kbNo;
        case 2: {
            CCameraBean camera;
            CServiceManager::GetInstance()->GroupGetCamera(e.cameraId, camera);
            return QString::fromStdString(camera.name);
        }
        case 3: return m_mapStream.value(e.streamType);
        default: return QVariant();
        }
    }
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_listChecked.contains(e.kbNo) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool CameraInfoModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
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

void CameraInfoModelEx::ToggleAllChecked()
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

void CameraInfoModelEx::OnChangePos(int a, int b)
{
    if (m_pList && a >= 0 && b >= 0 && a < m_pList->size() && b < m_pList->size())
        m_pList->swapItemsAt(a, b);
}
