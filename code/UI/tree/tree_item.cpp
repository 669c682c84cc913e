/*
 * A tree node that owns its children: deleting a node deletes its whole subtree, and RemoveChild
 * deletes the child it removes. m_row caches a node's position and is checked against the parent's
 * list on each Row call, so appends and reorders need not renumber the siblings.
 */
#include "tree_item.h"

TreeItem::TreeItem(TreeItem* parent) : m_parent(parent) {}

TreeItem::~TreeItem()
{
    qDeleteAll(m_children);
}

void TreeItem::AppendChild(TreeItem* child)
{
    // The hint is set before appending, so it equals the index the child gets.
    child->m_row = m_children.size();
    m_children.append(child);
}

void TreeItem::RemoveChild(TreeItem* child)
{
    if (m_children.removeOne(child))
        delete child;
}

TreeItem* TreeItem::Child(int row) const
{
    if (row < 0 || row >= m_children.size())
        return nullptr;
    return m_children.at(row);
}

int TreeItem::Row() const
{
    if (!m_parent)
        return 0;
    const QList<TreeItem*>& siblings = m_parent->m_children;
    if (m_row >= 0 && m_row < siblings.size() && siblings.at(m_row) == this)
        return m_row;
    // A stale hint, after a removal or reorder, is refreshed by a linear search; the result is -1
    // if the node is not among its parent's children.
    m_row = siblings.indexOf(const_cast<TreeItem*>(this));
    return m_row;
}

QVariant TreeItem::Data(int) const
{
    return bean.text;
}

void TreeItem::SetBean(const CTreeItemBean& other)
{
    bean = other;
    // The pinyin key is made from the new text; TreeModel sorts siblings by it.
    PinyinManager::GetInstance()->GetPinyin(bean.text, bean.pinyin);
}
