/*
 * Draws the view's row buttons over column 7. After the base paint it reports the cell to the
 * view, then draws four 24-pixel icons 32 pixels apart, each chosen by the view's hover state.
 */
#include "device_decode_delegate.h"
#include "device_decode_managerviewex.h"
#include <QPainter>
#include <QPixmap>

DecodeDelegate::DecodeDelegate(DecodeManagerViewEx* view) : NoFocusDelegate(view, 100), m_pView(view)
{
}

void DecodeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    NoFocusDelegate::paint(painter, option, index);
    if (index.column() != 7 || !m_pView)
        return;
    const QRect cell = option.rect;
    m_pView->SetRowButtonState(cell, index);
    // This centres the icons vertically: a cell from top 0 to bottom 39 gives y = 8.
    const int y = cell.top() + (cell.bottom() - cell.top() - 23) / 2;
    for (int k = 0; k < 4; ++k)
        painter->drawPixmap(cell.left() + k * 32, y, 24, 24, QPixmap(m_pView->GetRowButtonIcon(index.row(), k)));
}
