/*
 * Title bar made of a label, a checkable maximise/restore button and a close button inside nested
 * zero-spacing frames. Dragging with the left button moves the top-level window by the pointer's
 * travel. Double-clicking away from the button area, or clicking the maximise button, emits
 * maxWdtSig; the close button emits closeWdtSig. The buttons get their first object names before
 * connectSlotsByName so the on_..._clicked slots bind, and are renamed afterwards.
 */
#include "dialog_title.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

DialogTitle::DialogTitle(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DialogTitle"));
    // A starting size only; DialogEx sets the bar's geometry whenever the dialog is resized.
    resize(978, 29);

    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("horizontalLayout"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    auto* column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(10, 0, 0, 0);

    auto* titleFrame = new QFrame(frame);
    titleFrame->setObjectName(QStringLiteral("titleFrame"));
    auto* row = new QHBoxLayout(titleFrame);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(4);
    row->setContentsMargins(0, 0, 2, 0);

    m_label = new QLabel(titleFrame);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setTextFormat(Qt::PlainText);
    row->addWidget(m_label, 1);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_maxBtn = new QPushButton(titleFrame);
    m_maxBtn->setObjectName(QStringLiteral("videoMaxBtn"));
    m_maxBtn->setMouseTracking(true);
    m_maxBtn->setFlat(false);
    row->addWidget(m_maxBtn);

    m_closeBtn = new QPushButton(titleFrame);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setMouseTracking(true);
    m_closeBtn->setFlat(false);
    row->addWidget(m_closeBtn);

    column->addWidget(titleFrame);
    frameLayout->addLayout(column);
    outer->addWidget(frame);

    // Binds the on_..._clicked slots by the object names at this moment. The renames below do not
    // undo the connections, but they must stay after this call.
    QMetaObject::connectSlotsByName(this);

    frame->setObjectName(QStringLiteral("FrameTitle"));
    titleFrame->setFrameShape(QFrame::NoFrame);
    m_maxBtn->setObjectName(QStringLiteral("FrameMaxRestore"));
    // Checkable, so SetMaxButtonChecked can show the maximised state.
    m_maxBtn->setCheckable(true);
    m_maxBtn->setChecked(false);
    m_closeBtn->setObjectName(QStringLiteral("FrameClose"));
}

void DialogTitle::SetTitle(const QString& title)
{
    m_label->setText(title);
}

QString DialogTitle::GetTitle() const
{
    return m_label->text();
}

void DialogTitle::SetMaxButtonVisible(bool visible)
{
    m_maxBtn->setVisible(visible);
}

void DialogTitle::SetMaxButtonChecked(bool checked)
{
    m_maxBtn->setChecked(checked);
}

void DialogTitle::mousePressEvent(QMouseEvent* event)
{
    // A press where InButtonArea is true starts no drag.
    if (InButtonArea(event->pos().x()))
        return;
    // A global position, so moving the window does not shift the reference point.
    m_lastPos = event->globalPos();
    m_pressed = true;
}

void DialogTitle::mouseReleaseEvent(QMouseEvent*)
{
    // Any button's release ends the drag.
    m_pressed = false;
}

void DialogTitle::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!InButtonArea(event->pos().x()))
        emit maxWdtSig();
}

void DialogTitle::mouseMoveEvent(QMouseEvent* event)
{
    // Moves only with the left button held, after a press that began here, and while m_maximized
    // is not set.
    if (!(event->buttons() & Qt::LeftButton) || !m_pressed || m_maximized)
        return;
    const QPoint now = event->globalPos();
    QWidget* w = window();
    // Example: last position (300, 200) and now (310, 195) move the window by (10, -5).
    w->move(w->pos() + (now - m_lastPos));
    m_lastPos = now;
}

void DialogTitle::on_videoMaxBtn_clicked()
{
    emit maxWdtSig();
}

void DialogTitle::on_closeBtn_clicked()
{
    emit closeWdtSig();
}
