/*
 * Paints the rows of a file tree from TreeModel items. The background colour is chosen by
 * selection, hover, node kind and expansion. On top of it come the fold arrow, the node image with
 * its status overlays, the text and, on selected or hovered rows, the right-hand buttons. A '~' in
 * the text splits it into two parts, drawn in the two rectangles MakeTextRects gives when the node
 * has an image; otherwise the whole text is drawn on one line. sizeHint makes rows 48 pixels high
 * for nodes with an image and 34 for others.
 */
#include "tree_file_item_delegate.h"
#include "common_def.h"
#include "common_log.h"
#include "tree_item_delegate.h"
#include "tree_model.h"
#include "tree_row_paint.h"
#include <QPainter>

using namespace TreeRowPaint;

FileItemDelegate::FileItemDelegate(bool checkable, bool sizeFlag, QObject* parent) : ParentDelegate(parent)
{
    m_checkable = checkable;
    m_sizeFlag = sizeFlag;
}

void FileItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    const QRect& rc = option.rect;
    const int top = rc.top(), bottom = rc.bottom(), left = rc.left(), right = rc.right();
    // The cell is recorded from x 0 to the right edge, for every column, before the column check
    // returns.
    item->paintedRect = QRect(QPoint(0, top), QPoint(right, bottom));
    if (index.column() != 0)
        return;
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool hasIcon = !item->icon.isEmpty();
    const int type = item->bean.nodeType;

    painter->save();
    // The background starts 60 pixels left of the cell so it also covers the indentation.
    const QRect outer(QPoint(left - 60, top + 1), QPoint(right, bottom));
    // Selection and hover colours apply only to nodes with an image; other rows keep their kind's
    // colour even when selected.
    if (selected && hasIcon)
        FillFrame(painter, outer, g_colorPalette[65], &g_colorPalette[64]);
    else if (hovered && hasIcon)
        FillFrame(painter, outer, g_colorPalette[66], &g_colorPalette[69]);
    else if (type == TREE_NODE_CHANNEL)
        FillFrame(painter, outer, item->expanded ? g_colorPalette[70] : g_colorPalette[67], nullptr);
    else if (type == TREE_NODE_ORG)
        FillFrame(painter, outer, g_colorPalette[71], nullptr);
    else
        FillFrame(painter, outer, g_colorPalette[68], nullptr);

    if (item->HasChildren() && (type == TREE_NODE_CHANNEL || type == TREE_NODE_ORG)) {
        const QString fold = item->expanded ? QStringLiteral(":/pic/button/playback_tree_fold.png")
                                            : QStringLiteral(":/pic/button/playback_tree_unfold.png");
        // Channel arrows are drawn at x 0 and organisation arrows at x 5, as absolute positions
        // rather than offsets from the cell.
        painter->drawPixmap(QPoint(type == TREE_NODE_CHANNEL ? 0 : 5, top + 5), TreePixmap(fold));
    }

    // Centres a 23-pixel image: for a row from top 0 to bottom 47, y = (47 - 23) / 2 = 12.
    const QPoint iconPos(20, top + (bottom - top - 23) / 2);
    if (hasIcon)
        painter->drawPixmap(iconPos, TreePixmap(item->icon));
    bool marked = false;
    // Any status overlay marks the row, which gets the light blue pen below unless it is selected
    // or expanded with children.
    for (const QString& s : qAsConst(item->statusIcons)) {
        painter->drawPixmap(iconPos, TreePixmap(s));
        marked = true;
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    const int tilde = text.indexOf(QLatin1Char('~'));
    const QString part1 = tilde < 0 ? text : text.left(tilde);
    // Without a '~' both parts hold the whole text; "10:00~10:30" gives "10:00" and "10:30".
    const QString part2 = tilde < 0 ? text : text.mid(tilde + 1);

    // The text starts at 44 with a check box and 24 without, then moves +4 for organisations, -4
    // for channels and +30 for other kinds; a non-checkable recording row starts at 54.
    int x = m_checkable ? 44 : 24;
    if (type == TREE_NODE_ORG)
        x += 4;
    else if (type == TREE_NODE_CHANNEL)
        x -= 4;
    else
        x += 30;
    TextRects r = MakeTextRects(rc, x);

    QPen pen;
    if (selected) {
        pen = QPen(QColor(255, 255, 255));
        // On a selected row, 24 pixels per button are taken off the right of the single-line text
        // so the buttons are not overdrawn.
        r.single.setRight(r.single.right() - 24 * item->buttons.size());
    } else if (item->expanded && item->HasChildren()) {
        pen = QPen(QColor(255, 255, 255));
    } else if (marked) {
        pen = QPen(QColor(201, 226, 254));
    } else {
        pen = QPen(g_colorPalette[72]);
    }
    painter->setPen(pen);
    painter->setFont(option.font);
    if (hasIcon) {
        painter->drawText(r.first, kTextFlags, part1);
        painter->drawText(r.second, kTextFlags, part2);
    } else {
        painter->drawText(r.single, kTextFlags, text);
    }

    if ((selected || hovered) && !item->buttons.isEmpty())
        PaintRightButtons(painter, rc, item, hovered);
    painter->restore();
}

QSize FileItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        QV_LOG(4, "pTreeItem is null");
        return QSize(option.rect.width(), 48);
    }
    if (index.column() != 0)
        return QSize(option.rect.width(), 48);
    // The width is a fixed 222 whatever the text; only the height depends on whether the node has
    // an image.
    return QSize(222, item->icon.isEmpty() ? 34 : 48);
}
