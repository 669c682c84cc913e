/*
 * A frameless dialog whose single child pane is kept covering the whole dialog by resizeEvent; the
 * live flag is only stored and returned.
 */
#include "video_playdlg_standin.h"
#include <QResizeEvent>

VideoPlayDlgStandIn::VideoPlayDlgStandIn(bool live, QWidget* parent)
    : QDialog(parent)
    , m_bLive(live)
{
    setWindowFlags(Qt::FramelessWindowHint); // replaces the dialog type: embedded, not a window
    m_pPane = new QWidget(this);
    m_pPane->setAcceptDrops(false);
    setAcceptDrops(false);
}

bool VideoPlayDlgStandIn::IsLive() const
{
    return m_bLive;
}

QWidget* VideoPlayDlgStandIn::Pane() const
{
    return m_pPane;
}

void VideoPlayDlgStandIn::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Runs after the base handler, so rect() already has the new size.
    m_pPane->setGeometry(rect());
}
