/*
 * Supplies the check column and row moves for the keyboard panel tables, while subclasses say how
 * many entries there are, which keyboard number a row holds and how two entries swap. Ticks are
 * stored as keyboard numbers in m_listChecked, not as rows, so a tick follows its entry through
 * sorts and moves. Any data outside the check column is answered by ModelEx.
 */
#include "device_keyboard_entry_modelex.h"
#include <QTableView>

KeyboardEntryModelEx::KeyboardEntryModelEx(QTableView* view, QObject* parent) : ModelEx(view, parent)
{
}

int KeyboardEntryModelEx::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has children.
    return parent.isValid() ? 0 : EntryCount();
}

QVariant KeyboardEntryModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= EntryCount())
        return QVariant();
    // Column 0 carries only the check box, never text.
    if (role == Qt::DisplayRole && index.column() == 0)
        return QString();
    // A row shows as ticked when its entry's keyboard number is in m_listChecked.
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_listChecked.contains(EntryNumber(index.row())) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool KeyboardEntryModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0 && index.row() < EntryCount()) {
        const int number = EntryNumber(index.row());
        // Values other than Checked and Unchecked change nothing, yet the call still reports
        // success.
        if (value.toInt() == Qt::Unchecked) {
            m_listChecked.removeOne(number);
            emit dataChanged(index, index);
        } else if (value.toInt() == Qt::Checked) {
            m_listChecked.append(number);
            emit dataChanged(index, index);
        }
    }
    return true;
}

void KeyboardEntryModelEx::ToggleAllChecked()
{
    // The count of ticks is compared with all entries, not with the shown rows. For example, with
    // 5 entries and 3 ticked, 3 ≠ 5, so the ticks become every row the view shows; with all 5
    // ticked, they are cleared.
    const int ticked = m_listChecked.size();
    const int entries = EntryCount();
    m_listChecked.clear();
    if (ticked != entries) {
        for (int r = 0; r < entries; ++r)
            if (!m_pView || !m_pView->isRowHidden(r))
                m_listChecked.append(EntryNumber(r));
    }
    Refresh();
}

void KeyboardEntryModelEx::OnChangePos(int a, int b)
{
    const int n = EntryCount();
    // A swap with either position out of range is ignored.
    if (a >= 0 && b >= 0 && a < n && b < n)
        SwapEntries(a, b);
}

void KeyboardEntryModelEx::ReorderRows(const std::vector<int>& order)
{
    // Each pair that Swaps produces goes through the bounds-checked OnChangePos.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool KeyboardEntryModelEx::MovesRows() const
{
    return true;
}
