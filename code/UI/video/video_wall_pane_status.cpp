/*
 * Builds a 16-pixel-high row of four 16 x 16 parts inside a frame: an alarm animation, an alarm
 * button, a status label and a close button. All four start hidden. The owner then shows some of
 * them with SetState, which also sets the strip's width, or reaches each part through the
 * accessors. The alarm animation is started here and keeps running even while its label is hidden.
 */
#include "video_wall_pane_status.h"
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

WallPaneStatus::WallPaneStatus(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WallPaneStatus"));
    resize(94, 16);
    setMaximumHeight(16);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(1);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMaximumHeight(16);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_alarmGif = new QLabel(frame);
    m_alarmGif->setObjectName(QStringLiteral("labelAlarming"));
    m_btnAlarm = new QPushButton(frame);
    m_status = new QLabel(frame);
    m_status->setObjectName(QStringLiteral("labelStatus"));
    // Plain text, so anything put in the status label is never read as rich text.
    m_status->setTextFormat(Qt::PlainText);
    m_btnClose = new QPushButton(frame);
    // Each part takes exactly 16 x 16: SetState sizes the strip by that.
    for (QWidget* w : {static_cast<QWidget*>(m_alarmGif), static_cast<QWidget*>(m_btnAlarm),
                       static_cast<QWidget*>(m_status), static_cast<QWidget*>(m_btnClose)}) {
        w->setFixedSize(16, 16);
        row->addWidget(w);
    }
    m_btnAlarm->setObjectName(QStringLiteral("AlarmChannel"));
    m_btnClose->setObjectName(QStringLiteral("CloseBtn3"));
    m_btnClose->setCursor(Qt::ArrowCursor);
    // The movie is parented to the strip, so it is deleted with it.
    m_movie = new QMovie(QStringLiteral(":/pic/gif/alarm.gif"), QByteArray(), this);
    m_alarmGif->setMovie(m_movie);
    m_movie->start();
    // SetState never touches the alarm button, so it stays hidden until the owner shows it through
    // AlarmButton.
    m_btnClose->hide();
    m_status->hide();
    m_btnAlarm->hide();
    m_alarmGif->hide();
    // The strip filters the close button's events so eventFilter can see the pointer entering it.
    m_btnClose->installEventFilter(this);
}

int WallPaneStatus::SetState(bool close, bool status, bool alarming)
{
    m_btnClose->setVisible(close);
    m_status->setVisible(status);
    m_alarmGif->setVisible(alarming);
    // Example: close and alarming with no status gives 2 parts, so the strip is 32 pixels wide.
    // With nothing shown the width is 1 rather than 0.
    const int shown = int(close) + int(status) + int(alarming);
    resize(shown == 0 ? 1 : 16 * shown, height());
    repaint();
    return shown;
}

bool WallPaneStatus::eventFilter(QObject* watched, QEvent* event)
{
    // When the pointer enters the close button, the strip's own cursor is set to the arrow. The
    // event is still passed on, not consumed.
    if (watched == m_btnClose && event->type() == QEvent::Enter)
        setCursor(Qt::ArrowCursor);
    return QWidget::eventFilter(watched, event);
}
