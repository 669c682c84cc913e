/*
 * Paints every cell of the file tree by hand. Each cell gets a background chosen by selection or
 * hover, a bottom line and centred display text. Column 0 also gets a record icon, with a playing
 * mark drawn over it when the model's UserRole says the row holds the current record. Rows are 24
 * pixels high. DrawFoldRow is a separate helper for heading rows: it draws the fold or unfold
 * mark, chosen by the item's expanded flag, left of the cell, and the text left-aligned.
 */
#include "playback_filedelegate.h"
#include "common_def.h"
#include "common_log.h"
#include "playback_filemodel.h"
#include <QPainter>
#include <QPixmap>
#include <QTreeView>

FileTreeDelegate::FileTreeDelegate(QTreeView* view, QObject* parent) : QStyledItemDelegate(parent), m_pView(view)
{
}

void FileTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    FileTreeItem* item = FileTreeModel::ItemOf(index);
    if (!item) {
        QV_LOG(4, "pTreeItem is null");
        return;
    }
    painter->save();
    QRect back = option.rect;
    if (index.column() == 0)
        back.setLeft(back.left() - 50);
    QColor fill = g_colorPalette[83];
    // Selection wins over hover when both are set.
    if (option.state & QStyle::State_Selected)
        fill = g_colorPalette[81];
    else if (option.state & QStyle::State_MouseOver)
        fill = g_colorPalette[82];
    painter->fillRect(back, fill);
    painter->setPen(g_colorPalette[84]);
    painter->drawLine(back.bottomLeft(), back.bottomRight());
    painter->setPen(g_colorPalette[85]);
    painter->setFont(option.font);
    painter->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    if (index.column() == 0) {
        // The icon sits 20 pixels in and is centred for a 19-pixel height; in a 24-pixel row its
        // top is 2 pixels below the row's top.
        const QPoint at(option.rect.left() + 20, option.rect.top() + (option.rect.height() - 19) / 2);
        painter->drawPixmap(at, QPixmap(QStringLiteral(":/pic/status/record.png")));
        if (index.data(Qt::UserRole).toBool())
            painter->drawPixmap(at, QPixmap(QStringLiteral(":/pic/status/playing_sign.png")));
    }
    painter->restore();
}

QSize FileTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), 24);
}

void FileTreeDelegate::DrawFoldRow(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    FileTreeItem* item = FileTreeModel::ItemOf(index);
    if (!item || index.column() != 0)
        return;
    painter->save();
    const QString mark = item->m_bExpanded ? QStringLiteral(":/pic/widget/filetree_unfold.png")
                                           : QStringLiteral(":/pic/widget/filetree_fold.png");
    painter->drawPixmap(QPoint(option.rect.left() - 20, option.rect.top() + (option.rect.height() - 19) / 2),
                        QPixmap(mark));
    painter->setPen(g_colorPalette[85]);
    painter->drawText(option.rect.translated(20, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}
