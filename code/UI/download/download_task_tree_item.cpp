/*
 * Tree node of the download task view. Each node owns its children and deletes them with itself.
 * AppendChild and PrependChild set the child's parent, and Row finds a node's place by searching
 * its parent's child list.
 */
#include "download_task_tree_item.h"

TaskTreeItem::TaskTreeItem(TaskTreeItem* parentItem) : parent(parentItem) {}

// Copies the values of a row, not its place in a tree.
TaskTreeItem::TaskTreeItem(const TaskTreeItem& o)
{
    *this = o;
}

TaskTreeItem& TaskTreeItem::operator=(const TaskTreeItem& o)
{
    // Only the values are copied; parent and children stay as they were.
    if (this == &o)
        return *this;
    kind = o.kind;
    taskId = o.taskId;
    label = o.label;
    devType = o.devType;
    address = o.address;
    progress = o.progress;
    statusText = o.statusText;
    status = o.status;
    chnId = o.chnId;
    expanded = o.expanded;
    taskKind = o.taskKind;
    return *this;
}

TaskTreeItem::~TaskTreeItem()
{
    qDeleteAll(children);
}

void TaskTreeItem::AppendChild(TaskTreeItem* child)
{
    child->parent = this;
    children.append(child);
}

void TaskTreeItem::PrependChild(TaskTreeItem* child)
{
    child->parent = this;
    children.prepend(child);
}

void TaskTreeItem::RemoveChild(TaskTreeItem* child)
{
    // The child is deleted only when it is in this node's list.
    if (children.removeOne(child))
        delete child;
}

TaskTreeItem* TaskTreeItem::Child(int row) const
{
    return row >= 0 && row < children.size() ? children.at(row) : nullptr;
}

int TaskTreeItem::ChildCount() const
{
    return children.size();
}

TaskTreeItem* TaskTreeItem::Parent() const
{
    return parent;
}

int TaskTreeItem::Row() const
{
    // A root reports row 0; otherwise the result comes from a linear search of the siblings.
    return parent ? parent->children.indexOf(const_cast<TaskTreeItem*>(this)) : 0;
}

bool TaskTreeItem::HasChildren() const
{
    return !children.isEmpty();
}

void TaskTreeItem::SetExpanded(bool on)
{
    expanded = on;
}

QVariant TaskTreeItem::Data(int column) const
{
    if (column != 0)
        return QVariant();
    // Column 0 shows the label, with the device type and address on a second line.
    return label + QStringLiteral("\nDevType:") + devType + QStringLiteral(" Address:") + address;
}
