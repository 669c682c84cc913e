/*
 * Serves one page of access records as 11 columns, where column 0 shows only a check box whose
 * state lives in checkedRows as a list of row numbers. The records are copied into rows at
 * construction and by SetRecords, and each of these calls Refresh. A reordering from the base
 * class arrives in ReorderRows and is applied to rows as pairwise swaps through OnChangePos.
 */
#include "accessctrl_rcdmodelex.h"
#include "accessctrl_rcdform.h"
#include "alarmrecord_form.h"
#include <QDateTime>
#include <QTableView>

RcdModelEx::RcdModelEx(QTableView* view, const QList<CAcsLog>* records, QObject* parent)
    : ModelEx(view, parent), view(view)
{
    // A null or empty list leaves rows empty.
    if (records && !records->isEmpty())
        rows = *records;
    m_listHeader << QStringLiteral("√") << tr("Channel Name") << tr("Door No.") << tr("Name") << tr("Alarm Type")
                 << tr("Time") << tr("Card Number") << tr("Phone Number") << tr("Company") << tr("Department")
                 << tr("Authorization");
}

int RcdModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int RcdModelEx::columnCount(const QModelIndex& parent) const
{
    // 11 matches the number of header texts set in the constructor.
    return parent.isValid() ? 0 : 11;
}

QVariant RcdModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size())
        return QVariant();
    // The check state is served only for column 0. Every role other than display and check state
    // goes to ModelEx::data.
    if (role == Qt::CheckStateRole && index.column() == 0)
        return checkedRows.contains(index.row()) ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    const CAcsLog& l = rows.at(index.row());
    switch (index.column()) {
    // The display text is empty, so column 0 shows only the check box.
    case 0: return QString();
    case 1: return QString::fromStdString(l.doorName);
    case 2: return QString::fromStdString(l.doorNo);
    case 3: return QString::fromStdString(l.personName);
    case 4: return AlarmRecordForm::GetAlarmTypeText(801, l.alarmType);
    case 5:
        // eventTime is in seconds, so it is multiplied by 1000 for milliseconds and shown in local
        // time. For example, 86400 is one day after the epoch.
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(l.eventTime) * 1000)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case 6: return QString::fromStdString(l.cardNo);
    case 7: return QString::fromStdString(l.phone);
    case 8: return QString::fromStdString(l.company);
    case 9: return QString::fromStdString(l.department);
    case 10: return AccessCtrlRcdForm::GetAuthorizationText(l.authPeriod, l.authLocks);
    default: return QVariant();
    }
}

bool RcdModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rows.size() || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    // Only Checked and Unchecked are accepted. Any other state returns false and emits no
    // dataChanged.
    const int state = value.toInt();
    if (state == Qt::Unchecked)
        checkedRows.removeOne(index.row());
    else if (state == Qt::Checked)
        checkedRows.append(index.row());
    else
        return false;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

void RcdModelEx::SetRecords(const QList<CAcsLog>& records)
{
    // The guard skips copying a list onto itself. Refresh still runs either way.
    if (&records != &rows)
        rows = records;
    Refresh();
}

void RcdModelEx::ToggleCheckAll()
{
    // When the count differs, every row the view does not hide gets checked (or every row when
    // there is no view). For example, 5 rows with 2 checked becomes 5 checked. When every row is
    // already checked, all are cleared.
    if (checkedRows.size() != rows.size()) {
        checkedRows.clear();
        for (int r = 0; r < rows.size(); ++r)
            if (!view || !view->isRowHidden(r))
                checkedRows.append(r);
    } else {
        checkedRows.clear();
    }
    Refresh();
}

void RcdModelEx::OnChangePos(int a, int b)
{
    // An index outside rows is ignored.
    if (a < 0 || b < 0 || a >= rows.size() || b >= rows.size())
        return;
    rows.swapItemsAt(a, b);
}

void RcdModelEx::ReorderRows(const std::vector<int>& order)
{
    // Each swap that Swaps reports is applied through OnChangePos.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool RcdModelEx::MovesRows() const
{
    return true;
}
