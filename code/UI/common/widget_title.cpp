/*
 * A fixed-height title bar with an alarm animation label, a plain-text title, a checkable maximize
 * button and a close button in a framed row. Button clicks, and double-clicks outside the button
 * area, are re-emitted as maxWdtSig or closeWdtSig for the owning window. A left-button drag that
 * starts outside the button area moves the parent widget when m_bMovable is set.
 */
#include "widget_title.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>

namespace {
// Presses in this strip at the right edge neither start a drag nor maximize on double-click; in a
// 405-wide bar, x from 335 on is ignored.
const int kButtonArea = 70; // the rightmost pixels hold the buttons
}

WidgetTitle::WidgetTitle(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetTitle");
    resize(857, 34);
    setFixedHeight(34);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName("horizontalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName("titleFrame");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto* row = new QHBoxLayout(frame);
    row->setObjectName("horizontalLayout_2");
    row->setSpacing(4);
    row->setContentsMargins(5, 0, 2, 0);
    m_pAlarm = new QLabel(frame);
    m_pAlarm->setObjectName("lblAlarm");
    m_pTitle = new QLabel(frame);
    m_pTitle->setObjectName("label");
    // Plain text, so a title is never interpreted as rich text.
    m_pTitle->setTextFormat(Qt::PlainText);
    m_pMaxBtn = new QPushButton(frame);
    m_pMaxBtn->setObjectName("videoMaxBtn");
    m_pCloseBtn = new QPushButton(frame);
    m_pCloseBtn->setObjectName("closeBtn");
    row->addWidget(m_pAlarm);
    row->addWidget(m_pTitle, 1);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_pMaxBtn);
    row->addWidget(m_pCloseBtn);
    connect(m_pMaxBtn, &QPushButton::clicked, this, &WidgetTitle::on_videoMaxBtn_clicked);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &WidgetTitle::on_closeBtn_clicked);

    // These object names replace the ones set above and are the ones that remain.
    frame->setObjectName("FrameTitle");
    m_pMaxBtn->setObjectName("FrameMaxRestore");
    m_pMaxBtn->setCheckable(true);
    m_pCloseBtn->setObjectName("FrameClose");

    // Parented to the title bar and scaled to 24x24. It keeps running while the label stays hidden
    // until ShowAlarmIcon shows it.
    m_pMovie = new QMovie(":/pic/gif/alarm2.gif", QByteArray(), this);
    m_pMovie->setScaledSize(QSize(24, 24));
    m_pAlarm->setMovie(m_pMovie);
    m_pMovie->start();
    m_pAlarm->hide();
}

void WidgetTitle::SetTitle(const QString& title)
{
    m_pTitle->setText(title);
}

QString WidgetTitle::GetTitle() const
{
    return m_pTitle->text();
}

QPushButton* WidgetTitle::GetMaxButton() const
{
    return m_pMaxBtn;
}

void WidgetTitle::HideMaxButton()
{
    m_pMaxBtn->hide();
}

void WidgetTitle::SetMovable(bool movable)
{
    m_bMovable = movable;
}

void WidgetTitle::ShowAlarmIcon(bool show)
{
    m_pAlarm->setVisible(show);
}

void WidgetTitle::on_videoMaxBtn_clicked()
{
    emit maxWdtSig();
}

void WidgetTitle::on_closeBtn_clicked()
{
    emit closeWdtSig();
}

void WidgetTitle::mousePressEvent(QMouseEvent* event)
{
    if (event->pos().x() + kButtonArea >= width())
        return;
    // Global positions keep the delta correct while the parent moves under the cursor.
    m_lastPos = event->globalPos();
    m_bPressed = true;
}

void WidgetTitle::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_bPressed || !m_bMovable)
        return;
    QWidget* target = parentWidget();
    if (!target)
        return;
    const QPoint now = event->globalPos();
    // Moves the parent by the cursor's travel since the last event; a move from (100,50) to
    // (103,48) shifts it by (3,-2).
    target->move(target->pos() + (now - m_lastPos));
    m_lastPos = now;
}

void WidgetTitle::mouseReleaseEvent(QMouseEvent*)
{
    // Ends the drag, so later moves without a new press do nothing.
    m_bPressed = false;
}

void WidgetTitle::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The same button strip as for presses is excluded, so double-clicking a button does not also
    // maximize.
    if (event->pos().x() + kButtonArea < width())
        emit maxWdtSig();
}
