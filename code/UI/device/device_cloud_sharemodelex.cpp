/*
 * Nine-column table model over a list of CloudShareDevItem that is owned elsewhere and reached by
 * pointer. Ticks are kept by device identifier in m_listChecked, so they follow a device across
 * reorders and refills. A reorder becomes swaps inside that shared list.
 */
#include "device_cloud_sharemodelex.h"
#include "tree_item.h"
#include "CCommonUtil.h"
#include "common_def.h"
#include "txt_errcode.h"
#include <QTableView>

CloudShareDevModelEx::CloudShareDevModelEx(QTableView* view, QList<CloudShareDevItem>* rows, QObject* parent)
    : ModelEx(view, parent), m_pListDevice(rows)
{
    // Column 0 holds the tick and column 8 is Operation; both show no display text.
    m_listHeader << QStringLiteral("√") << tr("Device Name") << tr("Model") << tr("Device Configuration") << tr("IP Address")
                 << tr("Status") << tr("Owner") << tr("Valid Until") << tr("Operation");
    SetIpColumn(4);
}

int CloudShareDevModelEx::rowCount(const QModelIndex& parent) const
{
    // A null row list gives an empty table.
    return parent.isValid() || !m_pListDevice ? 0 : m_pListDevice->size();
}

int CloudShareDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 9;
}

QVariant CloudShareDevModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pListDevice || index.row() < 0 || index.row() >= m_pListDevice->size())
        return QVariant();
    const CloudShareDevItem& item = m_pListDevice->at(index.row());
    const CDeviceBean& d = item.device;
    const bool online = IsOnlineStatus(d.status);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return QString();
        case 1: return QString::fromStdString(d.name);
        case 2: return QString::fromStdString(d.model);
        case 3: return QString::fromStdString(d.configText);
        case 4: return QString::fromStdString(d.address);
        case 5:
            // Online codes get a label by value: 0 gives "Online", 2014 gives the server-mode
            // label, and any other online code gives the bind-alarm-fail label. Offline rows
            // append the embedded error text.
            if (online)
                return d.status == 0 ? tr("Online") : d.status == 2014 ? tr("Online(server mode)") : tr("Online(bind alarm fail)");
            return tr("Offline(%1)").arg(TxtErrCode::GetInstance()->GetEmbeddedText(d.status));
        case 6: return QString::fromStdString(item.share.otherAccount);
        case 7: return QString::fromStdString(CCommonUtil::GetLocalTimeString(item.share.validUntil));
        case 8: return QString();
        default: return QVariant();
        }
    }
    if (role == Qt::ForegroundRole)
        return online ? g_colorPalette[7] : g_colorPalette[8];
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_listChecked.contains(d.deviceId) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool CloudShareDevModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_pListDevice || index.row() >= m_pListDevice->size())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const qint64 id = m_pListDevice->at(index.row()).device.deviceId;
        if (value.toInt() == Qt::Unchecked) {
            m_listChecked.removeOne(id);
            emit dataChanged(index, index);
        } else if (value.toInt() == Qt::Checked) {
            m_listChecked.append(id);
            emit dataChanged(index, index);
        }
    }
    // True is returned for any row in range, even when the role or value changed nothing.
    return true;
}

void CloudShareDevModelEx::ToggleAllChecked()
{
    // If every row is ticked, the ticks are cleared. Otherwise only rows the view does not hide
    // get ticked. Example: 5 rows, 2 hidden by the filter, 1 ticked leads to the 3 visible rows
    // being ticked.
    const bool all = m_pListDevice && m_listChecked.size() == m_pListDevice->size();
    m_listChecked.clear();
    if (!all && m_pListDevice)
        for (int r = 0; r < m_pListDevice->size(); ++r)
            if (!m_pView || !m_pView->isRowHidden(r))
                m_listChecked.append(m_pListDevice->at(r).device.deviceId);
    Refresh();
}

void CloudShareDevModelEx::OnChangePos(int a, int b)
{
    // Out-of-range positions are ignored, leaving the list unchanged.
    if (m_pListDevice && a >= 0 && b >= 0 && a < m_pListDevice->size() && b < m_pListDevice->size())
        m_pListDevice->swapItemsAt(a, b);
}

void CloudShareDevModelEx::ReorderRows(const std::vector<int>& order)
{
    // Hands OnChangePos to Swaps as the swap step, so a reorder is applied to the shared list
    // itself.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool CloudShareDevModelEx::MovesRows() const
{
    // Reports to ModelEx that this model's rows can be moved.
    return true;
}
