/*
 * Table model that reads its row list in place through a pointer; a null pointer shows no rows.
 * The five columns map to channel name, time, entered, left and result text, all centred, and
 * roles other than display and alignment fall to ModelEx.
 */
#include "passenger_model_ex.h"

namespace {
constexpr int kColumns = 5;
}

CPassengerModelEx::CPassengerModelEx(QTableView* view, QList<CPassengerInfo>* rows, QObject* parent)
    : ModelEx(view, parent), m_pRows(rows)
{
    m_listHeader << tr("Channel Name") << tr("Statistics Time") << tr("People Entered") << tr("People Left")
                 << tr("Result");
    SetFirstColumnCheckable(true);
}

int CPassengerModelEx::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_pRows ? m_pRows->size() : 0;
}

int CPassengerModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant CPassengerModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !m_pRows || index.row() >= m_pRows->size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    const CPassengerInfo& r = m_pRows->at(index.row());
    switch (index.column()) {
    case 0: return QString::fromStdString(r.channelName);
    case 1: return QString::fromStdString(r.statTime);
    case 2: return QString::fromStdString(r.entered);
    case 3: return QString::fromStdString(r.left);
    case 4: return QString::fromStdString(r.result);
    default: return QVariant();
    }
}

bool CPassengerModelEx::setData(const QModelIndex& index, const QVariant&, int)
{
    // Reports success for any valid index but changes no row.
    return index.isValid() && index.row() >= 0 && index.column() >= 0;
}

// Sorting does nothing, so rows keep the list's order.
void CPassengerModelEx::sort(int, Qt::SortOrder)
{
}
