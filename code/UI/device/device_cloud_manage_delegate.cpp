/*
 * Item delegate that keeps the model's foreground colour on selected cells, drops the focus frame
 * and draws a separator line along each cell's bottom edge.
 */
#include "device_cloud_manage_delegate.h"
#include "common_def.h"
#include <QPainter>

CloudManageDelegate::CloudManageDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

void CloudManageDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    opt.state &= ~QStyle::State_HasFocus;
    const QVariant fg = index.data(Qt::ForegroundRole);
    if (fg.canConvert<QColor>())
        opt.palette.setBrush(QPalette::All, QPalette::HighlightedText, QBrush(fg.value<QColor>()));
    const QPen pen = painter->pen();
    painter->setPen(g_colorPalette[106]);
    painter->drawLine(option.rect.left(), option.rect.bottom(), option.rect.right(), option.rect.bottom());
    painter->setPen(pen);
    QStyledItemDelegate::paint(painter, opt, index);
}

QSize CloudManageDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Row 0 asks for a height of 24; every other row keeps the height the option carries.
    return QSize(option.rect.width(), index.row() == 0 ? 24 : option.rect.height());
}
