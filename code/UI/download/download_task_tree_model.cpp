/*
 * Builds a one-column Qt item model over a tree of TaskTreeItem objects under a hidden root. Task
 * rows sit directly under the root and channel rows under their task, and every index carries its
 * item as the internal pointer. AddTask puts each new task at row 0 without emitting any change
 * signals, so callers wrap it in BeginReset/EndReset. The constructor installs an UpgradeDelegate
 * on the view to paint the rows, and HideEmptyTaskNodes hides task rows that have no channels.
 */
#include "download_task_tree_model.h"
#include "download_upgrade_delegate.h"
#include <QTreeView>

TaskTreeModel::TaskTreeModel(QAbstractItemView* view, QObject* parent)
    : QAbstractItemModel(parent)
    , m_pView(view)
    , m_pRoot(new TaskTreeItem(nullptr))
{
    // The delegate's parent is the model, so it lives as long as the model; it is installed only
    // when a view was given.
    m_pDelegate = new UpgradeDelegate(view, this);
    if (view)
        view->setItemDelegate(m_pDelegate);
}

TaskTreeModel::~TaskTreeModel()
{
    // The item header marks children as owned, so deleting the root releases the whole tree.
    delete m_pRoot;
}

TaskTreeItem* TaskTreeModel::ItemOf(const QModelIndex& index) const
{
    // An invalid index stands for the hidden root, so calls with a default parent work on the
    // top-level task rows.
    return index.isValid() ? static_cast<TaskTreeItem*>(index.internalPointer()) : m_pRoot;
}

QModelIndex TaskTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    TaskTreeItem* p = ItemOf(parent);
    TaskTreeItem* child = p ? p->Child(row) : nullptr;
    // Only column 0 exists. A row out of range gives a null child, and then an invalid index.
    return child && column == 0 ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TaskTreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    TaskTreeItem* p = ItemOf(index)->Parent();
    // Children of the root report an invalid parent, which matches index() being called with
    // QModelIndex() for them.
    if (!p || p == m_pRoot)
        return QModelIndex();
    return createIndex(p->Row(), 0, p);
}

int TaskTreeModel::rowCount(const QModelIndex& parent) const
{
    // As Qt's models require, only column-0 indexes can have children.
    if (parent.column() > 0)
        return 0;
    return ItemOf(parent)->ChildCount();
}

int TaskTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TaskTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return ItemOf(index)->Data(index.column());
}

Qt::ItemFlags TaskTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

bool TaskTreeModel::setData(const QModelIndex&, const QVariant&, int)
{
    return true;
}

TaskTreeItem* TaskTreeModel::AddTask(int taskId, const QList<TaskTreeItem>& channelRows, int kind)
{
    auto* task = new TaskTreeItem(m_pRoot);
    task->taskKind = kind;
    task->taskId = taskId;
    // Prepending keeps the newest task at row 0.
    m_pRoot->PrependChild(task);
    for (const TaskTreeItem& v : channelRows) {
        auto* c = new TaskTreeItem(task);
        *c = v;
        c->expanded = false;
        c->taskKind = 0;
        task->AppendChild(c);
    }
    return task;
}

QModelIndex TaskTreeModel::IndexOfNode(const TaskTreeItem* node, const QModelIndex& parent) const
{
    if (!node)
        return QModelIndex();
    // This is a depth-first search that matches by taskId and not by pointer. The first row in
    // pre-order whose taskId equals the node's wins, and that can be a channel row that carries
    // the same taskId.
    for (int r = 0; r < rowCount(parent); ++r) {
        const QModelIndex i = index(r, 0, parent);
        if (ItemOf(i)->taskId == node->taskId)
            return i;
        const QModelIndex below = IndexOfNode(node, i);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

void TaskTreeModel::HideEmptyTaskNodes()
{
    auto* tree = qobject_cast<QTreeView*>(m_pView);
    // Row hiding exists only on QTreeView, so other view types leave every row shown.
    if (!tree)
        return;
    // Only top-level rows are handled. A task with zero channel rows is hidden, and a task that
    // gains children is shown again on the next call.
    for (int r = 0; r < m_pRoot->ChildCount(); ++r)
        tree->setRowHidden(r, QModelIndex(), !m_pRoot->Child(r)->HasChildren());
}
