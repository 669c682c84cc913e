/*
 * Seven-column table model over a device list owned by the caller, with ticks kept by device id in
 * the order they were set. Rows are coloured by cloud online state. FilterRows hides view rows by
 * the Status column, and row moves swap entries of the backing list through OnChangePos.
 */
#include "device_cloud_manage_modelex.h"
#include "CServiceManager.h"
#include "common_def.h"
#include <QTableView>

CloudDevManageModelEx::CloudDevManageModelEx(QTableView* view, QList<CDeviceBean>* rows, QObject* parent)
    : ModelEx(view, parent), m_pListDevice(rows)
{
    m_listHeader << QStringLiteral("√") << tr("Added") << tr("Cloud Name") << tr("Local Name") << tr("Model") << tr("IP Address")
                 << tr("Status");
    // Column 5 holds the IP address; the "√" column 0 carries the tick box.
    SetIpColumn(5);
}

int CloudDevManageModelEx::rowCount(const QModelIndex& parent) const
{
    // Without a list the table is empty.
    return parent.isValid() || !m_pListDevice ? 0 : m_pListDevice->size();
}

int CloudDevManageModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant CloudDevManageModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pListDevice || index.row() < 0 || index.row() >= m_pListDevice->size())
        return QVariant();
    const CDeviceBean& d = m_pListDevice->at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return QString();
        case 1: return d.managed != 0 ? tr("Yes") : tr("No");
        case 2: return QString::fromStdString(d.name);
        case 3: return QString::fromStdString(CServiceManager::GetInstance()->MyCloudGetAlias(d.deviceId));
        case 4: return QString::fromStdString(d.model);
        case 5: return QString::fromStdString(d.address);
        case 6: return d.cloudOnline != 0 ? tr("Online") : tr("Offline");
        default: return QVariant();
        }
    }
    // Every column of a row takes the online or offline colour, which the delegate also keeps for
    // selected rows.
    if (role == Qt::ForegroundRole)
        return d.cloudOnline != 0 ? g_colorPalette[7] : g_colorPalette[8];
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_listChecked.contains(d.deviceId) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool CloudDevManageModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_pListDevice || index.row() >= m_pListDevice->size())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const qint64 id = m_pListDevice->at(index.row()).deviceId;
        // A check value other than Unchecked or Checked changes nothing, yet true is still
        // returned.
        if (value.toInt() == Qt::Unchecked) {
            m_listChecked.removeOne(id);
            emit dataChanged(index, index);
        } else if (value.toInt() == Qt::Checked) {
            // Appending keeps the ticks in ticking order.
            m_listChecked.append(id);
            emit dataChanged(index, index);
        }
    }
    return true;
}

void CloudDevManageModelEx::FilterRows(const QString& text)
{
    if (!m_pView)
        return;
    // Only the last column, Status, is matched; with English text, "off" shows only rows reading
    // Offline.
    const int last = columnCount() - 1;
    for (int r = 0; r < rowCount(); ++r) {
        const bool show = index(r, last).data(Qt::DisplayRole).toString().contains(text, Qt::CaseInsensitive);
        // setRowHidden is called only when a row's visibility actually changes.
        if (m_pView->isRowHidden(r) == show)
            m_pView->setRowHidden(r, !show);
    }
    m_strFilter = text;
}

void CloudDevManageModelEx::ToggleAllChecked()
{
    // Counts as all ticked only when the tick count equals the total row count; otherwise the
    // ticks are rebuilt from visible rows only. Example: 5 rows, 2 hidden, 1 ticked gives all
    // false, so the 3 visible rows end up ticked.
    const bool all = m_pListDevice && m_listChecked.size() == m_pListDevice->size();
    m_listChecked.clear();
    if (!all && m_pListDevice)
        for (int r = 0; r < m_pListDevice->size(); ++r)
            if (!m_pView || !m_pView->isRowHidden(r))
                m_listChecked.append(m_pListDevice->at(r).deviceId);
    Refresh();
}

void CloudDevManageModelEx::OnChangePos(int a, int b)
{
    // Out-of-range positions are ignored.
    if (m_pListDevice && a >= 0 && b >= 0 && a < m_pListDevice->size() && b < m_pListDevice->size())
        m_pListDevice->swapItemsAt(a, b);
}

void CloudDevManageModelEx::ReorderRows(const std::vector<int>& order)
{
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool CloudDevManageModelEx::MovesRows() const
{
    return true;
}
