/*
 * Adapts the page's device list to an eight-column table; the list is held by pointer, not copied.
 * data reads each row's CDeviceBean, and check marks live in m_listChecked keyed by deviceId.
 * Reordering swaps the shared list in place, so the page and the view stay aligned. A null list
 * gives zero rows.
 */
#include "device_encode_modelex.h"
#include "tree_item.h"
#include "common_def.h"
#include "txt_errcode.h"
#include <QTableView>

EncodeDevModelEx::EncodeDevModelEx(QTableView* view, QList<CDeviceBean>* devices, QObject* parent)
    : ModelEx(view, parent), m_pListDevice(devices)
{
    // Eight header titles, matching columnCount; column 2 is registered with the base model as the
    // IP column.
    m_listHeader << QStringLiteral("√") << tr("Name") << tr("IP Address") << tr("Status") << tr("Model")
                 << tr("Device Configuration") << tr("Version Info") << tr("Operation");
    SetIpColumn(2);
}

int EncodeDevModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pListDevice ? 0 : m_pListDevice->size();
}

int EncodeDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 8;
}

// Codes 0, 2014 and 5095 each have their own online text. Any other code is shown as offline with
// the embedded error text for it, e.g. status 7 becomes Offline(<text for 7>).
QString EncodeDevModelEx::StatusText(int status)
{
    switch (status) {
    case 0: return tr("Online");
    case 2014: return tr("Online(server mode)");
    case 5095: return tr("Online(bind alarm fail)");
    default: return tr("Offline(%1)").arg(TxtErrCode::GetInstance()->GetEmbeddedText(status));
    }
}

QVariant EncodeDevModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pListDevice || index.row() < 0 || index.row() >= m_pListDevice->size())
        return QVariant();
    const CDeviceBean& d = m_pListDevice->at(index.row());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_listChecked.contains(d.deviceId) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return QString();
        case 1: return QString::fromStdString(d.name);
        // Prefers displayAddress when it is set, otherwise the raw address.
        case 2: return QString::fromStdString(d.displayAddress.empty() ? d.address : d.displayAddress);
        case 3: return StatusText(d.status);
        case 4: return QString::fromStdString(d.model);
        case 5: return QString::fromStdString(d.configText);
        case 6: return QString::fromStdString(d.version);
        default: return QString();
        }
    }
    if (role == Qt::ForegroundRole)
        return IsOnlineStatus(d.status) ? g_colorPalette[7] : g_colorPalette[8];
    // Roles not handled above fall through to ModelEx.
    return ModelEx::data(index, role);
}

bool EncodeDevModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_pListDevice || index.row() >= m_pListDevice->size())
        return false;
    // Only the check state of column 0 is editable. Ticking adds the id once; unticking removes
    // every copy of it.
    if (role != Qt::CheckStateRole || index.column() != 0)
        return false;
    const qint64 id = m_pListDevice->at(index.row()).deviceId;
    if (value.toInt() == Qt::Unchecked)
        m_listChecked.removeAll(id);
    else if (!m_listChecked.contains(id))
        m_listChecked.append(id);
    emit dataChanged(index, index);
    return true;
}

// Example: three shown rows, two of them ticked. Not all are ticked, so the checks become those
// three ids. If all three were ticked, every check is cleared. Either way, checks on hidden rows
// are dropped.
void EncodeDevModelEx::ToggleAllChecked()
{
    QList<qint64> visible;
    bool allChecked = true;
    for (int r = 0; m_pListDevice && r < m_pListDevice->size(); ++r) {
        if (m_pView && m_pView->isRowHidden(r))
            continue;
        const qint64 id = m_pListDevice->at(r).deviceId;
        visible << id;
        if (!m_listChecked.contains(id))
            allChecked = false;
    }
    m_listChecked.clear();
    if (!allChecked)
        m_listChecked = visible;
    Refresh();
}

void EncodeDevModelEx::OnChangePos(int a, int b)
{
    // Swaps two entries of the shared list; a negative or out-of-range index does nothing.
    if (m_pListDevice && a < m_pListDevice->size() && b < m_pListDevice->size() && a >= 0 && b >= 0)
        m_pListDevice->swapItemsAt(a, b);
}

void EncodeDevModelEx::ReorderRows(const std::vector<int>& order)
{
    // Applies a row order by passing each swap that Swaps yields to OnChangePos.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool EncodeDevModelEx::MovesRows() const
{
    // Tells the base model that this model reorders its own rows.
    return true;
}
