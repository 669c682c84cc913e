/*
 * Paints each row of the configuration tree by hand. It fills the row background with a palette
 * colour chosen by the row's state and draws a fold or unfold icon left of rows that have
 * children. It then writes the display text left-aligned on one line. sizeHint fixes every row at
 * 24 px high.
 */
#include "admin_sysconfigtreedelegate.h"
#include "common_def.h"
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

SysConfigTreeDelegate::SysConfigTreeDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void SysConfigTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The background also covers the indentation left of child rows.
    QRect back = option.rect;
    back.setLeft(back.left() - 72);
    QColor colour = g_colorPalette[6];
    // Selection wins over hover: a selected row under the mouse uses palette entry 4, not 5.
    if (option.state & QStyle::State_Selected)
        colour = g_colorPalette[4];
    else if (option.state & QStyle::State_MouseOver)
        colour = g_colorPalette[5];
    painter->fillRect(back, colour);

    // A row counts as a group when the model reports children for it; only groups get the icon.
    if (index.model() && index.model()->rowCount(index) > 0) {
        // When the view is not a QTreeView, expanded stays false and the folded icon is drawn.
        const auto* tree = qobject_cast<const QTreeView*>(option.widget);
        const bool expanded = tree && tree->isExpanded(index);
        const QPixmap icon(expanded ? QStringLiteral(":/pic/tree/tree_unfold_normal.png")
                                    : QStringLiteral(":/pic/tree/tree_fold_normal.png"));
        // The icon sits 25 px left of the text rect and is centred for a 24 px icon; in a 24 px
        // row its top equals the row top.
        painter->drawPixmap(option.rect.left() - 25, option.rect.top() + (option.rect.height() - 24) / 2, icon);
    }

    painter->save();
    // The text uses the painter's current pen, so selected and hovered rows differ only in
    // background.
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize SysConfigTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height is fixed at 24 whatever the content; the width is taken from the option rect.
    return QSize(option.rect.width(), 24);
}
