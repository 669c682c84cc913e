/*
 * Accepts every drag that enters, then on drop reads the "type" and "id" properties from the mime
 * data. A type equal to this frame's object name reports a move within the frame. Either of two
 * named page-frame types reports a button arriving from elsewhere.
 */
#include "shell_drop_frame.h"
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

DropFrame::DropFrame(QWidget* parent)
    : QFrame(parent)
{
    setAcceptDrops(true);
}

void DropFrame::dragEnterEvent(QDragEnterEvent* e)
{
    e->acceptProposedAction();
}

void DropFrame::dropEvent(QDropEvent* e)
{
    const QMimeData* data = e->mimeData();
    if (!data)
        return;
    const QVariant type = data->property("type");
    const auto id = static_cast<PAGE_BTN_E>(data->property("id").toInt());
    // Any other type leaves the drop unaccepted and emits nothing.
    if (type == QVariant(objectName())) {
        emit drop_start_changepos(id);
        e->acceptProposedAction();
    } else if (type == QVariant(QStringLiteral("NormalCentralFrameBg")) ||
               type == QVariant(QStringLiteral("BaseCentralFrameBg"))) {
        emit drop_start(id);
        e->acceptProposedAction();
    }
}
