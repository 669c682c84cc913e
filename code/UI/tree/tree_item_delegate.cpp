/*
 * Paints TreeModel rows in this order: background by selection or hover, an optional branch marker
 * for top-level rows, check box, node image with status overlays, elided text, then hover buttons
 * right after the text. TreePixmap keeps images in QPixmapCache under their path, so repeated
 * paints do not reload files. paint stores the painted cell and the buttons' left edge on the
 * item. sizeHint widens a row to fit its text and buttons only when the size flag is set.
 */
#include "tree_item_delegate.h"
#include "common_def.h"
#include "common_log.h"
#include "tree_model.h"
#include <QApplication>
#include <QPainter>
#include <QPixmapCache>

QPixmap TreePixmap(const QString& path)
{
    QPixmap pm;
    // An empty path gives a null pixmap without touching the cache.
    if (path.isEmpty())
        return pm;
    if (!QPixmapCache::find(path, &pm)) {
        pm.load(path);
        QPixmapCache::insert(path, pm);
    }
    return pm;
}

TreeItemDelegate::TreeItemDelegate(bool checkable, bool sizeFlag, bool showLines, bool alwaysShowButtons,
                                   QObject* parent)
    : ParentDelegate(parent)
{
    m_showLines = showLines;
    m_checkable = checkable;
    m_sizeFlag = sizeFlag;
    m_alwaysShowButtons = alwaysShowButtons;
}

void TreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        QV_LOG(4, "pTreeItem is null");
        return;
    }
    const QRect& rc = option.rect;
    item->paintedRect = rc;
    if (index.column() != 0)
        return;
    const int x1 = rc.left(), y1 = rc.top(), y2 = rc.bottom();
    // Centres 23-pixel images: for a row from top 0 to bottom 27, (27 - 23) / 2 = 2.
    const int iconTop = y1 + (y2 - y1 - 23) / 2;
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;

    painter->save();
    // Only top-level rows get the branch marker. It is drawn into the indentation left of the
    // cell, with the fold or unfold image when the node has children.
    if (m_showLines && !index.parent().isValid()) {
        const QRect branch(QPoint(x1 - 19, iconTop - 2), QPoint(x1 + 19, y1 + 23));
        painter->fillRect(branch, g_colorPalette[6]);
        if (item->HasChildren())
            painter->drawPixmap(branch.topLeft(), TreePixmap(item->expanded ? QStringLiteral(":/pic/tree/tree_unfold_node.png")
                                                                            : QStringLiteral(":/pic/tree/tree_fold_node.png")));
    }

    painter->fillRect(rc, selected ? g_colorPalette[4] : (hovered ? g_colorPalette[5] : g_colorPalette[6]));

    // Folder images are set here from the expansion state, replacing any icon the builder gave; an
    // empty folder always shows closed.
    if (item->bean.nodeType == TREE_NODE_FOLDER) {
        if (!item->HasChildren() || !item->expanded)
            item->icon = QStringLiteral(":/pic/widget/folder_unexpand.png");
        else
            item->icon = QStringLiteral(":/pic/widget/folder_expand.png");
    }

    // With a check box, the image moves 20 pixels right to make room for it.
    const QPoint iconPos(m_checkable ? x1 + 20 : x1, iconTop);
    painter->drawPixmap(iconPos, TreePixmap(item->icon));
    for (const QString& s : qAsConst(item->statusIcons))
        painter->drawPixmap(iconPos, TreePixmap(s));

    if (m_checkable) {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        painter->drawPixmap(QPoint(x1 + 3, y1 + (y2 - y1 - 13) / 2),
                            TreePixmap(checked ? QStringLiteral(":/pic/widget/checkbox_checked_normal.png")
                                               : QStringLiteral(":/pic/widget/checkbox_unchecked_normal.png")));
    }

    // The text offset is 20 for the check box plus 24 if the node has an image; a checkable row
    // with an image starts its text 44 pixels in.
    const int offset = (m_checkable ? 20 : 0) + (item->icon.isEmpty() ? 0 : 24);
    QRect textRect = rc;
    textRect.setLeft(x1 + offset);
    // While selected or hovered, 24 pixels per button are taken from the text width, so the elided
    // text leaves room for the buttons.
    if (selected || hovered)
        textRect.setRight(textRect.right() - 24 * item->buttons.size());
    const QFontMetrics fm(option.font);
    const QString shown = fm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
    const QPen oldPen = painter->pen();
    painter->setFont(option.font);
    painter->setPen(g_colorPalette[7]);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter->setPen(oldPen);
    // The buttons begin 6 pixels after the text as drawn, possibly elided, not at the cell's right
    // edge.
    const int textWidth = fm.horizontalAdvance(shown) + 6;

    if (m_alwaysShowButtons || selected || hovered) {
        const int x0 = x1 + offset + textWidth;
        for (int k = 0; k < item->buttons.size(); ++k) {
            const QRect b(x0 + 24 * k, iconTop, 24, 24);
            // The active image is used only for the button under the pointer on a hovered row, and
            // only if activeIcons has an entry for that index; otherwise the button's normal icon
            // is drawn.
            if (hovered && item->hoveredButton == k && k < item->activeIcons.size()) {
                painter->fillRect(b, g_colorPalette[4]);
                painter->drawPixmap(b.topLeft(), TreePixmap(item->activeIcons.at(k)));
            } else {
                painter->drawPixmap(b.topLeft(), TreePixmap(item->buttons.at(k).icon));
            }
        }
        // Stored on the item so the button positions are known outside paint: button k spans 24
        // pixels from buttonsLeft + 24k.
        item->buttonsLeft = x0;
    }
    painter->restore();
}

QSize TreeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size(option.rect.width(), 28);
    // Rows are 28 pixels high. The width follows the content only when the size flag is set and
    // only for column 0.
    if (!m_sizeFlag || index.column() != 0)
        return size;
    const TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        QV_LOG(4, "pTreeItem is null");
        return size;
    }
    // A leaf in a checkable tree with text 100 pixels wide and two buttons wants 34 + 20 + 100 + 2
    // + 48 = 204 pixels.
    const int want = (item->HasChildren() ? 48 : 34) + (m_checkable ? 20 : 0)
                     + QApplication::fontMetrics().boundingRect(index.data(Qt::DisplayRole).toString()).width() + 2
                     + 24 * item->buttons.size();
    size.setWidth(qMax(size.width(), want));
    return size;
}
