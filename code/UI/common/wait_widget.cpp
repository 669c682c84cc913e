/*
 * A translucent overlay that darkens a followed widget and centres an animated label on it.
 * SetParentWidget makes it a child of that widget and installs it as the widget's event filter.
 * While shown, it keeps its geometry matched to the widget on resize and refuses the widget's
 * close events. It starts hidden, takes no focus, and ignores key presses so they pass on.
 */
#include "wait_widget.h"
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPainter>

WaitWidget::WaitWidget(bool small)
    : WaitWidget(small, small ? QStringLiteral(":/pic/gif/loading_s.gif") : QStringLiteral(":/pic/gif/loading.gif"))
{
}

WaitWidget::WaitWidget(bool small, const QString& moviePath) : QWidget(nullptr), m_small(small)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::NoFocus);
    setContentsMargins(0, 0, 0, 0);

    m_label = new QLabel(this);
    m_label->setContentsMargins(0, 0, 0, 0);
    m_label->setFocusPolicy(Qt::NoFocus);
    // The movie has no parent, so the destructor detaches it from the label and deletes it.
    m_movie = new QMovie(moviePath);
    m_label->setMovie(m_movie);
    m_movie->start();
    m_label->resize(m_label->sizeHint());
    hide();
}

WaitWidget::~WaitWidget()
{
    if (m_followed)
        m_followed->removeEventFilter(this);
    m_label->setMovie(nullptr);
    delete m_movie;
}

void WaitWidget::SetParentWidget(QWidget* widget)
{
    if (m_followed)
        m_followed->removeEventFilter(this);
    setParent(widget);
    m_followed = widget;
    if (widget)
        widget->installEventFilter(this);
}

bool WaitWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Passes through events from other objects, and all events while the overlay is hidden, so the
    // widget behaves normally when no job runs.
    if (watched != m_followed || m_followed.isNull() || isHidden())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Close:
        // Ignoring the event and returning true keeps the covered widget open while the overlay
        // shows.
        event->ignore();
        return true;
    case QEvent::Resize:
        setGeometry(0, 0, m_followed->width(), m_followed->height());
        PlaceAnimation();
        // Returning false lets the followed widget still handle its own resize.
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void WaitWidget::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

void WaitWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Black at alpha 150 of 255 darkens the covered widget while leaving it visible.
    painter.fillRect(0, 0, width(), height(), QColor(0, 0, 0, 150));
}

void WaitWidget::showEvent(QShowEvent* event)
{
    PlaceAnimation();
    QWidget::showEvent(event);
}

void WaitWidget::PlaceAnimation()
{
    // Offsets the label's corner from the centre; for example, a large overlay of 400x300 puts the
    // label's top-left at (150, 100).
    const int d = m_small ? 30 : 50;
    m_label->resize(m_label->sizeHint());
    m_label->move(width() / 2 - d, height() / 2 - d);
}
