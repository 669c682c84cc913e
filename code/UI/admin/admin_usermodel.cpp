/*
 * Table model that shows the page's user list in three columns (check box, user name, level text)
 * and keeps check state as a list of user ids rather than row numbers, so a check stays with its
 * user when rows are swapped. setData adds or removes an id, ToggleCheckAll works only on the rows
 * the view does not hide, and a row reorder becomes swaps of the shared user list through
 * OnChangePos. The list is owned elsewhere and read through a pointer; a null list gives an empty
 * table.
 */
#include "admin_usermodel.h"
#include "admin_userinfo.h"
#include <QTableView>

UserModel::UserModel(QTableView* view, QList<CUserBean>* users, QObject* parent)
    : ModelEx(view, parent), m_pUsers(users), m_pTableView(view)
{
    m_listHeader << QStringLiteral("√") << tr("Username") << tr("User Level");
}

int UserModel::rowCount(const QModelIndex& parent) const
{
    // Flat table: a valid parent has no children, and a null list counts as zero users.
    return parent.isValid() || !m_pUsers ? 0 : m_pUsers->size();
}

int UserModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant UserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_pUsers || index.row() >= m_pUsers->size() || index.column() >= 3)
        return QVariant();
    const CUserBean& u = m_pUsers->at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 1: return QString::fromStdString(u.userName);
        case 2: return UserInfo::UserLevelText(u.userLevel);
        default: return QString();
        }
    }
    // Column 0 has no display text (the default case) and only a check box, ticked when the row's
    // user id is in the checked list.
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_checked.contains(u.userId) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool UserModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_pUsers || index.row() >= m_pUsers->size())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const qint64 id = m_pUsers->at(index.row()).userId;
        // A partially checked value changes nothing but still emits dataChanged; the contains test
        // keeps each id in the list once.
        if (value.toInt() == Qt::Unchecked)
            m_checked.removeAll(id);
        else if (value.toInt() == Qt::Checked && !m_checked.contains(id))
            m_checked.append(id);
        emit dataChanged(index, index);
    }
    // True for any in-range index, even for roles and columns that store nothing.
    return true;
}

void UserModel::ToggleCheckAll()
{
    QList<qint64> shown;
    // With no view attached every row counts as shown.
    for (int r = 0; m_pUsers && r < m_pUsers->size(); ++r)
        if (!m_pTableView || !m_pTableView->isRowHidden(r))
            shown.append(m_pUsers->at(r).userId);
    // With no shown rows all stays true, so the toggle just clears. Example: three shown rows with
    // two checked gives all false and checks all three; a second call finds all three checked and
    // clears them. Checks on hidden rows are dropped either way.
    bool all = true;
    for (qint64 id : qAsConst(shown))
        all = all && m_checked.contains(id);
    m_checked.clear();
    if (!all)
        m_checked = shown;
    Refresh();
}

void UserModel::OnChangePos(int a, int b)
{
    // Out-of-range or negative positions are ignored rather than swapped.
    if (!m_pUsers || a < 0 || b < 0 || a >= m_pUsers->size() || b >= m_pUsers->size())
        return;
    m_pUsers->swapItemsAt(a, b);
}

void UserModel::ReorderRows(const std::vector<int>& order)
{
    // Swaps receives the order and a callback that swaps two users in the shared list through
    // OnChangePos.
    Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
}

bool UserModel::MovesRows() const
{
    return true;
}
