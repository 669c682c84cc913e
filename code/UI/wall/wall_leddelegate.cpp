/*
 * Paints each row with its focus state removed and a dark grey line drawn first along the row's
 * bottom edge, and gives selected text the item's own foreground colour; the base class receives
 * 100 as kRowHeight.
 */
#include "wall_leddelegate.h"
#include <QPainter>

namespace {
constexpr int kRowHeight = 100;
}

WallLedDelegate::WallLedDelegate(QObject* parent) : NoFocusDelegate(parent, kRowHeight) {}

void WallLedDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    opt.state &= ~QStyle::State_HasFocus;
    const QBrush text(index.data(Qt::ForegroundRole).value<QColor>());
    opt.palette.setBrush(QPalette::All, QPalette::HighlightedText, text);
    const QPen oldPen = painter->pen();
    painter->setPen(QColor(0x3E, 0x3E, 0x3E));
    painter->drawLine(opt.rect.left(), opt.rect.bottom(), opt.rect.right(), opt.rect.bottom());
    painter->setPen(oldPen);
    QStyledItemDelegate::paint(painter, opt, index);
}
