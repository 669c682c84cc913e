/*
 * Paints table cells without the focus state and uses the model's ForegroundRole colour as the
 * selected-text colour in all three palette groups, so selection keeps the text colour; it reports
 * a fixed row height.
 */
#include "nofocus_delegate.h"
#include "common_def.h"
#include <QPainter>

NoFocusDelegate::NoFocusDelegate(QObject* parent, int rowHeight)
    : QStyledItemDelegate(parent)
    , m_nHeight(rowHeight)
{
}

void NoFocusDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    opt.state &= ~QStyle::State_HasFocus;
    const QColor text = index.data(Qt::ForegroundRole).value<QColor>();
    const QBrush brush(text, Qt::SolidPattern);
    opt.palette.setBrush(QPalette::Active, QPalette::HighlightedText, brush);
    opt.palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, brush);
    opt.palette.setBrush(QPalette::Disabled, QPalette::HighlightedText, brush);
    QStyledItemDelegate::paint(painter, opt, index);

    const QPen oldPen = painter->pen();
    painter->setPen(QPen(g_colorPalette[106], 1));
    // Drawn after the base paint so the one-pixel line lies over the cell background; the old pen
    // is put back afterwards.
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->setPen(oldPen);
}

QSize NoFocusDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), m_nHeight);
}
