/*
 * Serves a list of access-control persons to a table view as eight columns. Column 0 holds a check
 * box whose state lives in checkedIds as person ids rather than row numbers, so a check stays with
 * its person when rows are swapped. Qt::UserRole yields a row's person id, which the view reads
 * for selection. Check-all and filtering both consult the view's hidden rows, so the model keeps
 * the view it was built with.
 */
#include "accessctrl_personmodelex.h"
#include "accessctrl_personviewex.h"
#include <QTableView>
#include <QWidget>

AcsPersonModelEx::AcsPersonModelEx(QTableView* view, const QList<CAcsPerson>& persons, QObject* parent)
    : ModelEx(view, parent), view(view)
{
    if (!persons.isEmpty())
        rows = persons;
    InitHeader();
}

void AcsPersonModelEx::InitHeader()
{
    // Eight captions, one per column counted by columnCount; column 0 shows a check mark above the
    // check boxes.
    m_listHeader << QStringLiteral("√") << tr("Name") << tr("Gender") << tr("ID Number") << tr("Phone Number")
                 << tr("Company") << tr("Department") << tr("Remarks");
}

QString AcsPersonModelEx::GetGenderText(int gender)
{
    return gender != 0 ? QWidget::tr("Male") : QWidget::tr("Female");
}

int AcsPersonModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int AcsPersonModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 8;
}

QVariant AcsPersonModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size())
        return QVariant();
    const CAcsPerson& p = rows.at(index.row());
    if (role == Qt::UserRole)
        return QVariant::fromValue<qlonglong>(p.personId);
    // Only column 0 has a check state, and it is read from checkedIds.
    if (role == Qt::CheckStateRole && index.column() == 0)
        return checkedIds.contains(p.personId) ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    switch (index.column()) {
    // Column 0 displays no text, only its check box.
    case 0: return QString();
    case 1: return QString::fromStdString(p.name);
    case 2: return GetGenderText(p.gender);
    case 3: return QString::fromStdString(p.idNumber);
    case 4: return QString::fromStdString(p.phone);
    case 5: return QString::fromStdString(p.company);
    case 6: return QString::fromStdString(p.department);
    case 7: return QString::fromStdString(p.remarks);
    default: return QVariant();
    }
}

bool AcsPersonModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rows.size())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const COMMON_ID id = rows.at(index.row()).personId;
        const int state = value.toInt();
        // Any other state, such as partially checked, changes nothing and emits nothing, but still
        // reports success.
        if (state == Qt::Unchecked)
            checkedIds.removeOne(id);
        else if (state == Qt::Checked)
            checkedIds.append(id);
        else
            return true;
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

void AcsPersonModelEx::SetPersons(const QList<CAcsPerson>& persons)
{
    rows = persons;
    Refresh();
}

void AcsPersonModelEx::ToggleCheckAll()
{
    const int before = checkedIds.size();
    checkedIds.clear();
    // If every row is checked (e.g. 5 of 5), the call ends with no checks; any other count (e.g. 3
    // of 5) rechecks every row the view does not hide.
    if (before != rows.size()) {
        for (int r = 0; r < rows.size(); ++r)
            if (!view || !view->isRowHidden(r))
                checkedIds.append(rows.at(r).personId);
    }
    Refresh();
}

void AcsPersonModelEx::SetFilter(const QString& text)
{
    FilterRows(text);
    if (!view)
        return;
    view->clearSelection();
    if (auto* v = qobject_cast<AcsPersonViewEx*>(view))
        v->selectedPersonId = -1;
    // Runs after FilterRows, so isRowHidden already reflects the new text.
    for (int r = 0; r < rows.size(); ++r)
        if (view->isRowHidden(r))
            checkedIds.removeOne(rows.at(r).personId);
}

void AcsPersonModelEx::OnChangePos(int a, int b)
{
    // Out-of-range pairs are ignored, and the swap itself emits no model signal.
    if (a < 0 || b < 0 || a >= rows.size() || b >= rows.size())
        return;
    rows.swapItemsAt(a, b);
}

void AcsPersonModelEx::ReorderRows(const std::vector<int>& order)
{
    // Each swap that Swaps asks for goes through OnChangePos and its range check.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool AcsPersonModelEx::MovesRows() const
{
    return true;
}
