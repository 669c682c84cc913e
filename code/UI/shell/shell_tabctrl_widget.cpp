/*
 * Accepts a drag over the bar only when the drag data carries an int property "type" equal to
 * kTabDragType. On such a drop it emits drop_enter with the data's "id" property as the tab page.
 */
#include "shell_tabctrl_widget.h"
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

bool TabCtrlWidget::IsTabDrag(const QMimeData* data)
{
    if (!data)
        return false;
    const QVariant type = data->property("type");
    return type.userType() == QMetaType::Int && type == QVariant(kTabDragType);
}

TabCtrlWidget::TabCtrlWidget(QWidget* parent)
    : QLabel(parent)
{
    setObjectName("CustomTabBar");
    setAcceptDrops(true);
}

void TabCtrlWidget::dragEnterEvent(QDragEnterEvent* e)
{
    if (IsTabDrag(e->mimeData()))
        e->accept();
    else
        e->ignore();
}

void TabCtrlWidget::dropEvent(QDropEvent* e)
{
    if (IsTabDrag(e->mimeData()))
        emit drop_enter(static_cast<TAB_PAGE_E>(e->mimeData()->property("id").toInt()));
}
