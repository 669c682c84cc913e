/*
 * Adapts the FileTreeItem tree to Qt's item model. A hidden root item stands for the invalid
 * index, and each index carries its item pointer, so lookups need no search. The model creates a
 * delegate and sets it on the view, and on destruction removes it only if it is still set, then
 * deletes it and the root. Check state lives in each item's m_bChecked. Setting it passes down to
 * visible children and then updates the ancestors, where a node with children counts as checked
 * only when no visible child is unchecked.
 */
#include "playback_filemodel.h"
#include "common_log.h"
#include "playback_filedelegate.h"
#include <QTreeView>

FileTreeModel::FileTreeModel(QTreeView* view, QObject* parent)
    : QAbstractItemModel(parent), m_pView(view), m_pRoot(new FileTreeItem(nullptr))
{
    // Created without a QObject parent, so the destructor deletes it explicitly.
    m_pDelegate = new FileTreeDelegate(view, nullptr);
    if (m_pView)
        m_pView->setItemDelegate(m_pDelegate);
}

FileTreeModel::~FileTreeModel()
{
    // The view is cleared only while it still uses this delegate, so a delegate set later is left
    // alone and the view keeps no pointer to the one deleted next.
    if (m_pView && m_pView->itemDelegate() == m_pDelegate)
        m_pView->setItemDelegate(nullptr);
    delete m_pDelegate;
    delete m_pRoot;
}

FileTreeItem* FileTreeModel::ItemOf(const QModelIndex& index)
{
    // createIndex stored the item pointer in index() and parent(); an invalid index yields null.
    return index.isValid() ? static_cast<FileTreeItem*>(index.internalPointer()) : nullptr;
}

FileTreeItem* FileTreeModel::ItemOrRoot(const QModelIndex& index) const
{
    return index.isValid() ? ItemOf(index) : m_pRoot;
}

QModelIndex FileTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    FileTreeItem* p = ItemOrRoot(parent);
    FileTreeItem* child = p ? p->Child(row) : nullptr;
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex FileTreeModel::parent(const QModelIndex& index) const
{
    FileTreeItem* item = ItemOf(index);
    if (!item)
        return QModelIndex();
    FileTreeItem* p = item->Parent();
    if (!p || p == m_pRoot)
        return QModelIndex();
    return createIndex(p->Row(), 0, p);
}

int FileTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    FileTreeItem* p = ItemOrRoot(parent);
    return p ? p->ChildCount() : 0;
}

int FileTreeModel::columnCount(const QModelIndex&) const
{
    return 5;
}

int FileTreeModel::CheckStateOf(const QModelIndex& index) const
{
    FileTreeItem* item = ItemOf(index);
    if (!item)
        return Qt::Unchecked;
    if (!item->HasChildren())
        return item->m_bChecked ? Qt::Checked : Qt::Unchecked;
    // A node with children ignores its own flag and reads checked when no visible child is
    // unchecked, which includes the case where every child is hidden.
    return IsAllChildrenChecked(index) ? Qt::Checked : Qt::Unchecked;
}

QVariant FileTreeModel::data(const QModelIndex& index, int role) const
{
    FileTreeItem* item = ItemOf(index);
    if (!item)
        return QVariant();
    if (role == Qt::DisplayRole)
        return item->Data(index.column());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return CheckStateOf(index);
    if (role == Qt::UserRole && index.column() == 0)
        return item->m_oBean.oRecord == m_oCurRecord;
    return QVariant();
}

bool FileTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Returns true for every role, even those that SetCheckState ignores.
    SetCheckState(index, value, role, true);
    return true;
}

Qt::ItemFlags FileTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool FileTreeModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (count <= 0)
        return false;
    // Creates no items; it only announces the rows to attached views.
    beginInsertRows(parent, row, row + count - 1);
    endInsertRows();
    return true;
}

bool FileTreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (count <= 0)
        return false;
    // An invalid parent gives a null item here, so top-level rows cannot be removed this way;
    // Clear handles those.
    FileTreeItem* p = ItemOf(parent);
    if (!p || row < 0 || row + count > p->ChildCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        p->RemoveChild(p->Child(row));
    endRemoveRows();
    return true;
}

FileTreeItem* FileTreeModel::AddItem(const FileTreeItem& source, FileTreeItem* parent)
{
    FileTreeItem* p = parent ? parent : m_pRoot;
    auto* item = new FileTreeItem(p);
    item->m_oBean = source.m_oBean;
    item->m_lstButtons = source.m_lstButtons;
    item->m_lstActiveIcons = source.m_lstActiveIcons;
    p->AppendChild(item);
    return item;
}

void FileTreeModel::AddEmptyItems(const QList<QVariant>& list, FileTreeItem* parent)
{
    FileTreeItem* p = parent ? parent : m_pRoot;
    for (int i = 0; i < list.size(); ++i)
        p->AppendChild(new FileTreeItem(p));
}

void FileTreeModel::Clear()
{
    const int n = m_pRoot->ChildCount();
    if (n == 0)
        return;
    beginRemoveRows(QModelIndex(), 0, n - 1);
    qDeleteAll(m_pRoot->m_children);
    m_pRoot->m_children.clear();
    endRemoveRows();
}

int FileTreeModel::GetAllItems(FileTreeItem* parent, QList<FileTreeItem*>& out) const
{
    FileTreeItem* p = parent ? parent : m_pRoot;
    for (FileTreeItem* child : p->m_children) {
        out.append(child);
        // Appends depth-first in pre-order, but returns only the direct child count of p, not the
        // number appended.
        GetAllItems(child, out);
    }
    return p->ChildCount();
}

bool FileTreeModel::IsTopLevel(const FileTreeItem* item) const
{
    return item && item->Parent() == m_pRoot;
}

void FileTreeModel::HideEmptyGroups()
{
    if (!m_pView)
        return;
    // Needs a view: top-level groups without children are hidden and the others are shown again.
    for (int row = 0; row < m_pRoot->ChildCount(); ++row)
        m_pView->setRowHidden(row, QModelIndex(), !m_pRoot->Child(row)->HasChildren());
}

void FileTreeModel::SetCurrentRecord(const CRecordBean& record)
{
    m_oCurRecord = record;
}

bool FileTreeModel::RowHidden(int row, const QModelIndex& parent) const
{
    // Hidden state counts only while the view shows this model; otherwise no row is treated as
    // hidden.
    return m_pView && m_pView->model() == this && m_pView->isRowHidden(row, parent);
}

void FileTreeModel::SetCheckState(const QModelIndex& index, const QVariant& value, int role, bool notify)
{
    if (role != Qt::CheckStateRole || index.column() != 0)
        return;
    FileTreeItem* item = ItemOf(index);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return;
    }
    // Example: checking a node whose children are A, visible and unchecked, and B, hidden and
    // unchecked. The node's flag turns true and dataChanged fires. A is then set through a
    // recursive call with notify false, B keeps its state, and check_changed fires once, from the
    // outer call.
    const int state = value.toInt();
    if (state == Qt::Unchecked && item->m_bChecked) {
        item->m_bChecked = false;
        emit dataChanged(index, index);
        UpdateParentCheck(index);
    } else if (state == Qt::Checked && !item->m_bChecked) {
        item->m_bChecked = true;
        emit dataChanged(index, index);
        UpdateParentCheck(index);
    }
    for (int row = 0; row < item->ChildCount(); ++row) {
        const QModelIndex child = this->index(row, 0, index);
        if (CheckStateOf(child) != state && !RowHidden(row, index))
            SetCheckState(child, value, role, false);
    }
    if (notify)
        emit check_changed();
}

bool FileTreeModel::IsAllChildrenChecked(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    FileTreeItem* item = ItemOf(index);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return false;
    }
    for (int row = 0; row < item->ChildCount(); ++row) {
        if (RowHidden(row, index))
            continue;
        if (CheckStateOf(this->index(row, 0, index)) == Qt::Unchecked)
            return false;
    }
    return true;
}

void FileTreeModel::UpdateParentCheck(const QModelIndex& index)
{
    QModelIndex p = index.parent();
    while (p.isValid()) {
        FileTreeItem* father = ItemOf(p);
        if (!father) {
            QV_LOG(4, "pFatherItem is null");
            return;
        }
        // Walks up while the ancestors change. For example, a parent with one unchecked visible
        // child among three gets its flag cleared and a dataChanged, and then its own parent is
        // evaluated. The walk stops at the first ancestor whose flag already matches.
        const bool all = IsAllChildrenChecked(p);
        if (!all && father->m_bChecked) {
            father->m_bChecked = false;
        } else if (all && !father->m_bChecked) {
            father->m_bChecked = true;
        } else {
            return;
        }
        emit dataChanged(p, p);
        p = p.parent();
    }
}
