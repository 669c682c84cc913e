/*
 * Serves the widget's row list to a table view without owning it. Ticks live in m_listChecked as
 * row keys, not indices, so a tick follows its row when a sort moves it. The filter runs in two
 * stages: the base keyword filter first, then rows whose alarm type is not wanted are hidden in
 * the view. Sorting goes through ReorderRows, which swaps entries in the shared list.
 */
#include "alarmconfig_srcmodel.h"
#include "alarmconfig_srclist.h"
#include "alarmrecord_form.h"
#include <QTableView>

AlarmSrcModel::AlarmSrcModel(QTableView* view, QList<AlarmSrcRow*>* rows, QObject* parent)
    : ModelEx(view, parent), m_pRows(rows)
{
    m_listHeader << QStringLiteral("√") << tr("No.") << tr("Alarm Source") << tr("Alarm Type");
    if (view)
        view->setSelectionMode(QAbstractItemView::SingleSelection);
}

int AlarmSrcModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pRows->size();
}

int AlarmSrcModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant AlarmSrcModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pRows->size())
        return QVariant();
    const AlarmSrcRow* row = m_pRows->at(index.row());
    if (role == Qt::CheckStateRole) {
        if (index.column() != 0)
            return QVariant();
        // The tick is looked up by the row's key, so it does not depend on the row's current
        // position.
        return m_listChecked.contains(row->key) ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    switch (index.column()) {
    case 0: return QString();
    // The number is the display position plus one, not the key, so numbering restarts from 1 after
    // a sort or a delete.
    case 1: return QString::number(index.row() + 1);
    case 2: return GetAlarmSourceText(row->src);
    case 3: return QString(AlarmRecordForm::GetAlarmTypeText(1, row->src.alarmType, row->src.subType));
    default: return QVariant();
    }
}

bool AlarmSrcModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_pRows->size())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const int key = m_pRows->at(index.row())->key;
        // A value of 0 (Qt::Unchecked) removes the key; any other value appends it.
        if (value.toInt() == 0)
            m_listChecked.removeOne(key);
        else
            m_listChecked.append(key);
        emit dataChanged(index, index);
    }
    return true;
}

void AlarmSrcModel::SetFilter(const QList<long long>& types, const QString& keyword)
{
    m_listTypes = types;
    FilterRows(keyword);
}

void AlarmSrcModel::FilterRows(const QString& keyword)
{
    ModelEx::FilterRows(keyword);
    // The type stage only hides rows and never unhides them, so a shown row must pass both the
    // keyword and the type test. An empty type list leaves the keyword result as it is.
    if (!m_pView || m_listTypes.isEmpty())
        return;
    for (int r = 0; r < m_pRows->size(); ++r)
        if (!m_listTypes.contains(static_cast<long long>(m_pRows->at(r)->src.alarmType)))
            m_pView->setRowHidden(r, true);
}

void AlarmSrcModel::OnChangePos(int a, int b)
{
    // Positions outside the list are ignored rather than swapped.
    if (a < m_pRows->size() && b < m_pRows->size() && a >= 0 && b >= 0)
        m_pRows->swapItemsAt(a, b);
}

void AlarmSrcModel::ReorderRows(const std::vector<int>& order)
{
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool AlarmSrcModel::MovesRows() const
{
    return true;
}
