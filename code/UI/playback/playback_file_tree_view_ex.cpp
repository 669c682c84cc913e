/*
 * Configures the recording file view: it cannot be edited, it tracks the mouse even with no button
 * pressed so move events arrive, and it uses the custom header. Expand and collapse signals are
 * copied into each item's expanded flag, which the delegate reads to pick the fold mark. Moving
 * over column 3 of a row that offers a download shows a "Download" tooltip, marks hover button 0
 * and repaints that cell.
 */
#include "playback_file_tree_view_ex.h"
#include "playback_file_tree_view_header.h"
#include "playback_filemodel.h"
#include <QMouseEvent>
#include <QToolTip>

FileTreeViewEx::FileTreeViewEx(QWidget* parent) : QTreeView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setHeader(new FileTreeViewHeader(this));
    connect(this, &QTreeView::collapsed, this, &FileTreeViewEx::on_collapsed);
    connect(this, &QTreeView::expanded, this, &FileTreeViewEx::on_expanded);
}

FileTreeItem* FileTreeViewEx::GetCurrentItem() const
{
    return FileTreeModel::ItemOf(currentIndex());
}

void FileTreeViewEx::on_collapsed(QModelIndex index)
{
    if (FileTreeItem* item = FileTreeModel::ItemOf(index))
        item->SetExpanded(false);
}

void FileTreeViewEx::on_expanded(QModelIndex index)
{
    if (FileTreeItem* item = FileTreeModel::ItemOf(index))
        item->SetExpanded(true);
}

void FileTreeViewEx::mousePressEvent(QMouseEvent* event)
{
    QTreeView::mousePressEvent(event);
}

void FileTreeViewEx::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    if (FileTreeItem* item = FileTreeModel::ItemOf(index)) {
        if (index.column() == 3 && item->m_oBean.nDownload != 0) {
            QToolTip::showText(event->globalPos(), QTreeView::tr("Download"), this);
            item->SetHoverButton(0);
            update(index);
        } else {
            // Any other cell of the same item clears the hover mark.
            item->SetHoverButton(-1);
        }
    }
    QTreeView::mouseMoveEvent(event);
}
