/*
 * Paints each member-table cell through the base delegate, then on the operation column alone
 * draws an edit icon and a delete icon centred in the cell. Every such paint hands the cell
 * rectangle back to the view, so the view's mouse handlers hit-test the same icon rectangles the
 * delegate draws. The view's hover state picks which icon gets a highlighted background and its
 * active image.
 */
#include "face_libmemberdelegate.h"
#include "common_def.h"
#include "face_libmemberviewex.h"
#include <QPainter>
#include <QPixmap>

FaceLibMemberDelegate::FaceLibMemberDelegate(QObject* parent, FaceLibMemberViewEx* view)
    : NoFocusDelegate(parent, 100)
    , m_pView(view)
{
}

void FaceLibMemberDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    NoFocusDelegate::paint(painter, option, index);
    if (index.column() != FaceLibMemberViewEx::kOperationColumn)
        return;
    const QRect cell = option.rect;
    // Recorded on each paint, so the view's hit tests follow column resizes and scrolling.
    if (m_pView)
        m_pView->SetOperationRect(index, cell);
    const bool selected = option.state & QStyle::State_Selected;
    QString edit = selected ? QStringLiteral(":/pic/button/edit_active.png") : QStringLiteral(":/pic/button/edit_normal.png");
    QString del = selected ? QStringLiteral(":/pic/button/del_active.png") : QStringLiteral(":/pic/button/del_normal.png");
    const QRect editRect = FaceLibMemberViewEx::EditIconRect(cell);
    const QRect delRect = FaceLibMemberViewEx::DelIconRect(cell);
    const int hover = m_pView ? m_pView->HoverState(index.row()) : 0;
    // Hover 1 is the edit icon and 2 the delete icon, as HitIcon reports them; a hovered icon
    // looks active even on an unselected row.
    if (hover == 2) {
        painter->fillRect(delRect, g_colorPalette[4]);
        del = QStringLiteral(":/pic/button/del_active.png");
    } else if (hover == 1) {
        painter->fillRect(editRect, g_colorPalette[4]);
        edit = QStringLiteral(":/pic/button/edit_active.png");
    }
    painter->drawPixmap(editRect.topLeft(), QPixmap(edit));
    painter->drawPixmap(delRect.topLeft(), QPixmap(del));
}
