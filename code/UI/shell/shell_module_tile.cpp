/*
 * A tile's paint state is 0 after leave, 1 on enter and 2 on press, and paintEvent fills the
 * rounded background with the matching colour. A left-button move of at least the platform drag
 * distance emits drag_start, which the constructor connects to OnDragStart. OnDragStart packs the
 * parent's object name and the module id into QMimeData properties and runs the drag with the
 * half-size icon picture.
 */
#include "shell_module_tile.h"
#include "shell_drag_runner.h"
#include "shell_module_btn.h"
#include <QApplication>
#include <QDrag>
#include <QFrame>
#include <QMimeData>
#include <QMouseEvent>

ModuleTile::ModuleTile(PAGE_BTN_E id, int roundness, QWidget* parent)
    : QPushButton(parent), m_id(id), m_roundness(roundness)
{
    // Move events also arrive with no button held; those return right after the base handler.
    setMouseTracking(true);
    connect(this, &ModuleTile::drag_start, this, &ModuleTile::OnDragStart);
}

ModuleTile::~ModuleTile() = default;

void ModuleTile::OnDragStart(PAGE_BTN_E enBtnId)
{
    auto* data = new QMimeData;
    data->setProperty("type", parentWidget() ? parentWidget()->objectName() : QString());
    data->setProperty("id", static_cast<int>(enBtnId));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(ModuleBtn::DragPixmap(m_icon));
    shelldrag::Run(drag, Qt::MoveAction);
    drag->deleteLater();
}

void ModuleTile::mousePressEvent(QMouseEvent* e)
{
    m_state = 2;
    QPushButton::mousePressEvent(e);
    m_pressPos = e->pos();
}

void ModuleTile::mouseMoveEvent(QMouseEvent* e)
{
    QPushButton::mouseMoveEvent(e);
    if (!(e->buttons() & Qt::LeftButton))
        return;
    // The distance counts from the press point: from (10, 10) to (14, 13) is 7, enough only if
    // startDragDistance is 7 or less.
    if ((e->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Clearing the down state means the release after the drag does not count as a click.
        setDown(false);
        emit drag_start(m_id);
    }
}

void ModuleTile::enterEvent(QEvent* e)
{
    m_state = 1;
    QPushButton::enterEvent(e);
}

void ModuleTile::leaveEvent(QEvent* e)
{
    m_state = 0;
    QPushButton::leaveEvent(e);
}

void ModuleTile::paintEvent(QPaintEvent*)
{
    ModuleBtn::PaintRounded(this, m_colours[m_state], m_roundness);
}
