/*
 * Presents a shared list of found devices as a seven-column table, with a tick in column 0 and an
 * "Added" Yes/No in column 6. The model holds only a pointer to that list, so rows, ticks and
 * order live in the list and every read goes through it. Ticks change through setData on column 0
 * or through ToggleCheckAll. Row moves arrive through ReorderRows as swaps in the list.
 */
#include "device_online_dev_modelex.h"
#include <QTableView>

OnLineDevModelEx::OnLineDevModelEx(QTableView* view, QList<COnlineDevBean*>* rows, QObject* parent)
    : ModelEx(view, parent), m_pRows(rows)
{
    m_listHeader << QStringLiteral("√") << tr("IP Address") << tr("Model") << tr("Device Configuration") << tr("Serial No.")
                 << tr("Version Info") << tr("Added");
    SetIpColumn(1);
}

int OnLineDevModelEx::rowCount(const QModelIndex& parent) const
{
    // A null list shows as an empty table, and child indexes have no rows.
    return parent.isValid() || !m_pRows ? 0 : m_pRows->size();
}

int OnLineDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant OnLineDevModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pRows || index.row() < 0 || index.row() >= m_pRows->size())
        return QVariant();
    const COnlineDevBean* row = m_pRows->at(index.row());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return row->m_bChecked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        // Column 0 shows only its check box, so its display text is empty.
        case 0: return QString();
        case 1: return QString::fromStdString(row->strIp);
        case 2: return QString::fromStdString(row->strModel);
        case 3: return QString::fromStdString(row->strConfig);
        case 4: return QString::fromStdString(row->strSerial);
        case 5: return QString::fromStdString(row->strVersion);
        case 6: return row->m_bAdded ? tr("Yes") : tr("No");
        default: return QVariant();
        }
    }
    // Roles not handled above go to ModelEx.
    return ModelEx::data(index, role);
}

bool OnLineDevModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_pRows || index.row() >= m_pRows->size() || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    (*m_pRows)[index.row()]->m_bChecked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index);
    return true;
}

void OnLineDevModelEx::ToggleCheckAll()
{
    if (!m_pRows)
        return;
    bool anyOpen = false;
    // If any visible row is unticked, all visible rows become ticked and hidden rows unticked; if
    // every visible row is ticked, all rows become unticked. For example, with 3 visible rows of
    // which 2 are ticked, all 3 end up ticked.
    for (int r = 0; r < m_pRows->size() && !anyOpen; ++r)
        anyOpen = !(m_pView && m_pView->isRowHidden(r)) && !m_pRows->at(r)->m_bChecked;
    for (int r = 0; r < m_pRows->size(); ++r)
        (*m_pRows)[r]->m_bChecked = anyOpen && !(m_pView && m_pView->isRowHidden(r));
    Refresh();
}

void OnLineDevModelEx::OnChangePos(int a, int b)
{
    if (m_pRows && a >= 0 && b >= 0 && a < m_pRows->size() && b < m_pRows->size())
        m_pRows->swapItemsAt(a, b);
}

void OnLineDevModelEx::ReorderRows(const std::vector<int>& order)
{
    // Each swap is applied to the shared list; pairs out of range are ignored by OnChangePos.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool OnLineDevModelEx::MovesRows() const
{
    return true;
}
