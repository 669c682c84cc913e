/*
 * Presents a list of CGroupDevBean rows, held by pointer, as four columns: tick, name, address and
 * status. IsOnline treats status 0, 2014 or 5095 as online, and that choice sets both the status
 * text and the text colour. Ticks are kept in m_listChecked by device id. Row moves swap the
 * shared list in place.
 */
#include "device_group_dev_modelex.h"
#include "common_def.h"
#include "txt_errcode.h"
#include <QTableView>

GroupDevModelEx::GroupDevModelEx(QTableView* view, QList<CGroupDevBean>* rows, QObject* parent)
    : ModelEx(view, parent), m_pRows(rows)
{
    m_listHeader << QStringLiteral("√") << tr("Name") << tr("IP Address") << tr("Status");
    SetIpColumn(2);
}

int GroupDevModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pRows ? 0 : m_pRows->size();
}

int GroupDevModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant GroupDevModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pRows || index.row() < 0 || index.row() >= m_pRows->size())
        return QVariant();
    const CGroupDevBean& row = m_pRows->at(index.row());
    // Computed once and used for both the status text and the foreground colour.
    const bool online = IsOnline(row.m_nStatus);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return QString();
        case 1: return row.m_strName;
        case 2: return row.m_strAddress;
        case 3:
            // Unlike EncodeDevModelEx::StatusText, all three online codes show the same plain
            // Online text.
            return online ? tr("Online") : tr("Offline(%1)").arg(TxtErrCode::GetInstance()->GetEmbeddedText(row.m_nStatus));
        default: return QVariant();
        }
    case Qt::ForegroundRole:
        return online ? g_colorPalette[7] : g_colorPalette[8];
    case Qt::CheckStateRole:
        if (index.column() == 0)
            return m_listChecked.contains(qint64(row.m_nDevId)) ? Qt::Checked : Qt::Unchecked;
        break;
    default:
        break;
    }
    return ModelEx::data(index, role);
}

bool GroupDevModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_pRows || index.row() >= m_pRows->size())
        return false;
    // Only the check state of column 0 changes anything; other roles and columns leave the model
    // as it is and still return true.
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const qint64 id = m_pRows->at(index.row()).m_nDevId;
        if (value.toInt() == Qt::Unchecked)
            m_listChecked.removeAll(id);
        else if (!m_listChecked.contains(id))
            m_listChecked.append(id);
        emit dataChanged(index, index);
    }
    return true;
}

void GroupDevModelEx::OnChangePos(int a, int b)
{
    // Bounds-checked swap of two rows; a negative or out-of-range index does nothing.
    if (m_pRows && a >= 0 && b >= 0 && a < m_pRows->size() && b < m_pRows->size())
        m_pRows->swapItemsAt(a, b);
}

void GroupDevModelEx::ReorderRows(const std::vector<int>& order)
{
    // Reorders by feeding each swap from Swaps to OnChangePos.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool GroupDevModelEx::MovesRows() const
{
    return true;
}
