/*
 * Declares the tree node with public fields, so the model, view and delegate read and set its
 * bean, check flag, expansion flag and button state directly. Copying is deleted because each node
 * deletes its children, and a copy would free them twice.
 */
#pragma once
// One node of the recording file tree; owns its children.
#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>
#include "playback_file_item_bean.h"
#include "tree_item.h"

class FileTreeItem
{
public:
    explicit FileTreeItem(FileTreeItem* parent = nullptr);
    ~FileTreeItem();
    FileTreeItem(const FileTreeItem&) = delete;
    FileTreeItem& operator=(const FileTreeItem&) = delete;

    void AppendChild(FileTreeItem* child);
    void PrependChild(FileTreeItem* child);
    void RemoveChild(FileTreeItem* child);
    FileTreeItem* Child(int row) const;
    int ChildCount() const { return m_children.size(); }
    FileTreeItem* Parent() const { return m_pParent; }
    int Row() const;
    bool HasChildren() const { return !m_children.isEmpty(); }
    void SetExpanded(bool expanded) { m_bExpanded = expanded; }
    void SetHoverButton(int button) { m_nHoverButton = button; }
    QVariant Data(int column) const;
    // Hours (unbounded), minutes and seconds of a span, each at least two digits.
    static QString SpanText(qint64 seconds);

    FileTreeItem* m_pParent = nullptr;
    QList<FileTreeItem*> m_children;
    CFileItemBean m_oBean;
    bool m_bExpanded = false;
    bool m_bChecked = false;
    QRect m_rcButtons;
    QList<TreeNodeButton> m_lstButtons;
    QList<QString> m_lstActiveIcons;
    // -1 means no button is hovered; the view sets 0 over a row's download cell and -1 over its
    // other cells.
    int m_nHoverButton = -1;
};
