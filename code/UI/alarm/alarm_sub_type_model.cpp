/*
 * Implements the table of chosen sub-types. Its rows come from an id list owned elsewhere and
 * reached through a pointer; the model itself keeps only a separate list of checked ids. data
 * shows a check box in column 0, the name looked up from the service in column 1, and the category
 * from IsDoorAccess in column 2. setData toggles an id's membership in the checked list. Row
 * reordering from the base model's Swaps goes to OnChangePos, which swaps the ids in the shared
 * list itself.
 */
#include "alarm_sub_type_model.h"
#include "CServiceManager.h"
#include <QTableView>

AlarmSubTypeModel::AlarmSubTypeModel(QTableView* view, QList<qint64>* rows, QObject* parent)
    : ModelEx(view, parent)
    , m_pTable(view)
    , m_pRows(rows)
{
    if (view)
        view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listHeader << QStringLiteral("√") << tr("Name") << tr("Type");
}

int AlarmSubTypeModel::rowCount(const QModelIndex& parent) const
{
    // A null row list reads as an empty table. The model is flat, so any valid parent has no
    // children.
    return parent.isValid() || !m_pRows ? 0 : m_pRows->size();
}

int AlarmSubTypeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant AlarmSubTypeModel::data(const QModelIndex& index, int role) const
{
    // The row list is not owned here, so a row past its end gives an empty value instead of
    // reading out of range.
    if (!index.isValid() || !m_pRows || index.row() >= m_pRows->size())
        return QVariant();
    const qint64 id = m_pRows->at(index.row());
    // Check state is looked up by id, not by row, so a check follows its sub-type when rows are
    // swapped.
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_listChecked.contains(id) ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    switch (index.column()) {
    // Column 0 carries only the check box, with no text.
    case 0: return QString();
    case 1: {
        std::string name;
        CServiceManager::GetInstance()->AlarmGetSubTypeName(id, name);
        return QString::fromUtf8(name.c_str());
    }
    // For example, 100500 shows as Door Access Control and 100399 as Alarm Control Panel.
    case 2: return IsDoorAccess(id) ? tr("Door Access Control") : tr("Alarm Control Panel");
    default: return QVariant();
    }
}

bool AlarmSubTypeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_pRows || index.row() >= m_pRows->size())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const qint64 id = m_pRows->at(index.row());
        // Any value other than Qt::Unchecked appends the id. removeOne drops only a single
        // occurrence.
        if (value.toInt() == Qt::Unchecked)
            m_listChecked.removeOne(id);
        else
            m_listChecked.append(id);
        emit dataChanged(index, index);
    }
    return true;
}

void AlarmSubTypeModel::ToggleAllChecked()
{
    // Only counts are compared. With 5 rows and 5 checks, every check is cleared. With 5 rows and
    // 3 checks, the list is rebuilt from the rows the view does not hide, so hidden rows end up
    // unchecked.
    const int checked = m_listChecked.size();
    const int rows = m_pRows ? m_pRows->size() : 0;
    m_listChecked.clear();
    if (checked != rows) {
        for (int r = 0; r < rows; ++r)
            if (!m_pTable || !m_pTable->isRowHidden(r))
                m_listChecked.append(m_pRows->at(r));
    }
    Refresh();
}

void AlarmSubTypeModel::OnChangePos(int a, int b)
{
    if (!m_pRows || a < 0 || b < 0 || a >= m_pRows->size() || b >= m_pRows->size())
        return;
    // The swap lands in the list the rows are read from, so the owner of that list sees the new
    // order.
    m_pRows->swapItemsAt(a, b);
}

void AlarmSubTypeModel::ReorderRows(const std::vector<int>& order)
{
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool AlarmSubTypeModel::MovesRows() const
{
    return true;
}
