/*
 * Paints cloud device rows without a focus frame, keeps their own foreground colour when selected,
 * and draws four row button icons in the button column.
 */
#include "device_cloud_delegate.h"
#include "device_decode_managerviewex.h"
#include <QPainter>
#include <QPixmap>

DecodeCloudDelegate::DecodeCloudDelegate(DecodeManagerViewEx* view) : DecodeCloudDelegate(view, 7)
{
}

DecodeCloudDelegate::DecodeCloudDelegate(DecodeManagerViewEx* view, int buttonColumn)
    : NoFocusDelegate(view, 100), m_pView(view), m_nButtonColumn(buttonColumn)
{
}

void DecodeCloudDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    opt.state &= ~QStyle::State_HasFocus;
    const QVariant fg = index.data(Qt::ForegroundRole);
    if (fg.canConvert<QColor>())
        opt.palette.setBrush(QPalette::All, QPalette::HighlightedText, QBrush(fg.value<QColor>()));
    NoFocusDelegate::paint(painter, opt, index);
    if (index.column() != m_nButtonColumn || !m_pView)
        return;
    const QRect cell = option.rect;
    m_pView->SetRowButtonState(cell, index);
    // Centres a 23 px icon vertically in the cell. For example, top 100 and bottom 129 give y =
    // 100 + (29 - 23) / 2 = 103, and the icons are placed 32 px apart.
    const int y = cell.top() + (cell.bottom() - cell.top() - 23) / 2;
    for (int k = 0; k < 4; ++k)
        painter->drawPixmap(cell.left() + k * 32, y, QPixmap(m_pView->GetRowButtonIcon(index.row(), k)));
}
