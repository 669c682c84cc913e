/*
 * Presents the window's status rows as a flat six-column table, read live from a list the window
 * owns; that list must be changed before Refresh is called. Display values are plain strings or
 * tokens the delegate paints. Two custom roles tell the delegate the row kind and fold state, and
 * colours come from the shared palette.
 */
#include "device_status_modelex.h"
#include "common_def.h"
#include <QTableView>

EncodeDevStatusModelEx::EncodeDevStatusModelEx(QTableView* view, QList<CDevStatusBean>* rows, QObject* parent)
    : ModelEx(view, parent)
    , m_pListBean(rows)
{
    m_listHeader << tr("Name") << tr("Device Type") << tr("IP Address") << tr("Status") << tr("Recording")
                 << tr("Disk Status(Free/Total)");
}

int EncodeDevStatusModelEx::rowCount(const QModelIndex& parent) const
{
    // Flat table: an index used as parent has no rows, and a missing list gives none.
    return parent.isValid() || !m_pListBean ? 0 : m_pListBean->size();
}

int EncodeDevStatusModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 6;
}

QString EncodeDevStatusModelEx::DiskText(const CDiskListInfo& info)
{
    // Sizes are in MB and shown as whole GB: 4096 total with 1024 used gives "Normal(3GB/4GB)".
    const QString figures = QString::number((info.nTotalMB - info.nUsedMB) / 1024.0, 'f', 0) + QStringLiteral("GB/")
        + QString::number(info.nTotalMB / 1024.0, 'f', 0) + QStringLiteral("GB") + QStringLiteral(")");
    switch (info.nState) {
    case -1: return QStringLiteral("--");
    case 0: return tr("No disk");
    case 1: return tr("Abnormal(") + figures;
    case 2: return tr("Normal(") + figures;
    default: return QString();
    }
}

QVariant EncodeDevStatusModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pListBean || index.row() >= m_pListBean->size())
        return QVariant();
    const CDevStatusBean& bean = m_pListBean->at(index.row());
    const bool device = bean.m_bIsDevice != 0;
    const CDeviceBean& dev = bean.m_oDeviceBean;
    const bool nvr = device && IsNvr(dev.deviceKind);
    const bool online = device ? IsOnline(dev.status) : bean.m_oCameraInfo.nOnline == 1;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return QString::fromStdString(device ? dev.name : bean.m_oCameraInfo.strName);
        case 1:
            if (!device)
                return tr("Camera");
            if (nvr)
                return tr("NVR");
            // Kinds 2 and 36868 are the same non-NVR kinds the window accepts when it builds rows.
            if (dev.deviceKind == 2 || dev.deviceKind == 36868)
                return tr("IPC");
            return tr("Unknown");
        case 2:
            if (!device)
                return QString();
            return QString::fromStdString(dev.displayAddress.empty() ? dev.address : dev.displayAddress);
        case 3: return online;
        case 4:
            // Recorders show no recording state. Offline devices and cameras give the "NA" token;
            // others give "true" or "false" for the delegate.
            if (nvr)
                return QString();
            if (!online)
                return QStringLiteral("NA");
            return bean.m_bRecording ? QStringLiteral("true") : QStringLiteral("false");
        case 5:
            if (nvr)
                return DiskText(bean.m_oDiskInfo);
            return QVariant();
        default: break;
        }
        break;
    case Qt::BackgroundRole:
        // The current row's highlight wins over the hover row set by SetHoverRow; other rows use
        // the base colour.
        if (m_pView && m_pView->currentIndex().isValid() && m_pView->currentIndex().row() == index.row())
            return g_colorPalette[1];
        if (index.row() == m_nHoverRow)
            return g_colorPalette[2];
        return g_colorPalette[3];
    case Qt::ForegroundRole: {
        const bool shownOnline = device ? IsOnline(dev.status) : bean.m_oCameraInfo.nOnline != 0;
        return shownOnline ? g_colorPalette[7] : g_colorPalette[8];
    }
    case kDeviceRole: return device;
    case kFoldRole:
        if (index.column() == 0)
            return !bean.m_bHasCamera ? 0 : (bean.m_bExpanded ? 2 : 1);
        break;
    default: break;
    }
    return ModelEx::data(index, role);
}

bool EncodeDevStatusModelEx::setData(const QModelIndex& index, const QVariant&, int)
{
    // Edits are accepted for any valid index, but nothing is stored.
    return index.isValid();
}
