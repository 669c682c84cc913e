#include "video_wall_pane_status.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>

WallPaneStatus::WallPaneStatus(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_alarmGif = new QLabel(this);
    m_movie = new QMovie(QStringLiteral(":/pic/gif/alarm.gif"), QByteArray(), this);
    m_alarmGif->setMovie(m_movie);
    m_movie->start();
    m_alarmGif->hide();
    m_btnAlarm = new QPushButton(this);
    m_btnAlarm->setObjectName(QStringLiteral("AlarmChannel"));
    m_btnAlarm->hide();
    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    m_status->hide();
    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("CloseBtn3"));
    m_btnClose->setCursor(Qt::ArrowCursor);
    m_btnClose->hide();
    layout->addStretch(1);
    layout->addWidget(m_alarmGif);
    layout->addWidget(m_btnAlarm);
    layout->addWidget(m_status);
    layout->addWidget(m_btnClose);
    m_btnClose->installEventFilter(this);
}

int WallPaneStatus::SetState(bool close, bool status, bool alarming)
{
    m_btnClose->setVisible(close);
    m_status->setVisible(status);
    m_alarmGif->setVisible(alarming);
    const int shown = int(close) + int(status) + int(alarming);
    resize(shown == 0 ? 1 : 16 * shown, height());
    repaint();
    return shown;
}

bool WallPaneStatus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_btnClose && event->type() == QEvent::Enter)
        setCursor(Qt::ArrowCursor);
    return QWidget::eventFilter(watched, event);
}
