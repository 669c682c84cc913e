/*
 * Paints the rows of a recording-tag tree and sizes them by node type. Device nodes are one-line
 * group headers, and other nodes have two text lines and hover buttons. Paint stores each node's
 * row rectangle in the node, and TreeViewEx::HitButton reads it later to map mouse x to a button.
 */
#include "tree_record_tag_delegate.h"
#include "common_def.h"
#include "common_log.h"
#include "tree_item_delegate.h"
#include "tree_model.h"
#include "tree_row_paint.h"
#include <QPainter>

using namespace TreeRowPaint;

RecordTagDelegate::RecordTagDelegate(bool checkable, bool sizeFlag, QObject* parent) : ParentDelegate(parent)
{
    m_checkable = checkable;
    m_sizeFlag = sizeFlag;
}

void RecordTagDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        QV_LOG(4, "pTreeItem is null");
        return;
    }
    const QRect& rc = option.rect;
    const int top = rc.top(), bottom = rc.bottom(), left = rc.left(), right = rc.right();
    // Stored from x 0 rather than the cell's left edge, so the view's button hit test works
    // against a rect that also spans the indentation.
    item->paintedRect = QRect(QPoint(0, top), QPoint(right, bottom));
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool group = item->bean.nodeType == TREE_NODE_DEVICE;

    painter->save();
    // Reaches 40 px left of the cell so the fill covers the indentation. Selection and hover
    // colours apply only to non-device rows, while device rows change colour with their expanded
    // state.
    const QRect outer(QPoint(left - 40, top + 1), QPoint(right, bottom));
    if (selected && !group)
        FillFrame(painter, outer, g_colorPalette[65], &g_colorPalette[64]);
    else if (hovered && !group)
        FillFrame(painter, outer, g_colorPalette[66], &g_colorPalette[69]);
    else if (group)
        FillFrame(painter, outer, item->expanded ? g_colorPalette[70] : g_colorPalette[67], nullptr);
    else
        FillFrame(painter, outer, g_colorPalette[68], nullptr);

    if (item->HasChildren()) {
        const QString fold = item->expanded ? QStringLiteral(":/pic/button/playback_tree_fold.png")
                                            : QStringLiteral(":/pic/button/playback_tree_unfold.png");
        painter->drawPixmap(QPoint(0, top + 5), TreePixmap(fold));
    }

    const QString first = item->bean.text;
    QString second;
    if (!group) {
        second = item->bean.value.toString();
        // Only the part after the last '$' is shown: a value "a$b$c" gives "c", and a value
        // without '$' is shown whole.
        if (!second.isEmpty())
            second = second.split(QLatin1Char('$')).last();
    }
    // Text starts 16 px in, or 24 for device rows, plus 20 when checkable; a checkable tag row
    // starts at 36.
    const int x = (group ? 24 : 16) + (m_checkable ? 20 : 0);
    TextRects r = MakeTextRects(rc, x);

    // Pen order: selected, then expanded parent, then highlighted, then the default colour.
    QPen pen;
    if (selected) {
        pen = QPen(QColor(255, 255, 255));
        // Narrows the one-line rect by 24 px per hover button, so two buttons take 48 px from it.
        r.single.setRight(r.single.right() - 24 * item->buttons.size());
    } else if (item->expanded && item->HasChildren()) {
        pen = QPen(g_colorPalette[7]);
    } else if (item->highlighted) {
        pen = QPen(g_colorPalette[90]);
    } else {
        pen = QPen(g_colorPalette[91]);
    }
    painter->setPen(pen);
    painter->setFont(option.font);
    if (group) {
        painter->drawText(r.single, kTextFlags, first);
    } else {
        painter->drawText(r.first, kTextFlags, first);
        painter->drawText(r.second, kTextFlags, second);
    }

    if ((selected || hovered) && !item->buttons.isEmpty())
        PaintRightButtons(painter, rc, item, hovered);
    painter->restore();
}

QSize RecordTagDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        QV_LOG(4, "pTreeItem is null");
        return QSize(option.rect.width(), 48);
    }
    // Device rows are 34 px tall and all others 48, at width 222. A missing node or a column other
    // than 0 keeps the option's width at 48 px.
    if (index.column() != 0)
        return QSize(option.rect.width(), 48);
    return QSize(222, item->bean.nodeType == TREE_NODE_DEVICE ? 34 : 48);
}
