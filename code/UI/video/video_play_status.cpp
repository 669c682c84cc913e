/*
 * Builds the indicator strip and keeps it in step with six flags. Each setter stores its flag and
 * calls Relayout, which shows one item per set flag, gives the strip 16 pixels per item and
 * signals size_changed. SetCloseVisible goes through OnTimeOut. Resize, show and hide each emit
 * setCtrlPanel. The three animated labels run their movies only while visible, driven by the event
 * filter.
 */
#include "video_play_status.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QHideEvent>
#include <QResizeEvent>
#include <QShowEvent>

void Ui_VideoPlayStatus::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("VideoPlayStatus"));
    w->resize(76, 16);
    w->setMinimumSize(0, 16);
    w->setMaximumSize(16777215, 16);
    w->setAutoFillBackground(false);
    auto* lay = new QHBoxLayout(w);
    lay->setSpacing(0);
    lay->setContentsMargins(0, 0, 0, 0);
    labelInstant = new QLabel(w);
    labelInstant->setObjectName(QStringLiteral("labelInstant"));
    labelInstant->setMinimumSize(0, 0);
    labelInstant->setToolTip(QObject::tr("Instant Playback"));
    labelPauseing = new QLabel(w);
    labelPauseing->setObjectName(QStringLiteral("labelPauseing"));
    labelRecStatus = new QLabel(w);
    labelRecStatus->setObjectName(QStringLiteral("labelRecStatus"));
    // Relayout allows 16 pixels per visible item when it sizes the strip.
    labelRecStatus->setFixedSize(16, 16);
    labelIntercom = new QLabel(w);
    labelIntercom->setObjectName(QStringLiteral("labelIntercom"));
    labelIntercom->setFixedSize(16, 16);
    btnClose = new QPushButton(w);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFixedSize(16, 16);
    btnClose->setToolTip(QObject::tr("Close"));
    for (QWidget* c : {static_cast<QWidget*>(labelInstant), static_cast<QWidget*>(labelPauseing),
                       static_cast<QWidget*>(labelRecStatus), static_cast<QWidget*>(labelIntercom),
                       static_cast<QWidget*>(btnClose)})
        lay->addWidget(c);
}

VideoPlayStatus::VideoPlayStatus(QWidget* parent) : QWidget(parent), ui(new Ui_VideoPlayStatus)
{
    ui->setupUi(this);
    ui->labelInstant->setObjectName(QStringLiteral("InstantPlayback"));
    ui->btnClose->setObjectName(QStringLiteral("CloseBtn3"));
    // The movies are parented to the strip, so Qt frees them with it.
    m_recMovie = new QMovie(QStringLiteral(":/pic/gif/recording.gif"), QByteArray(), this);
    m_pauseMovie = new QMovie(QStringLiteral(":/pic/gif/pausing.gif"), QByteArray(), this);
    m_intercomMovie = new QMovie(QStringLiteral(":/pic/gif/intercom.gif"), QByteArray(), this);
    ui->labelRecStatus->setMovie(m_recMovie);
    ui->labelPauseing->setMovie(m_pauseMovie);
    ui->labelIntercom->setMovie(m_intercomMovie);
    // Each animation runs only while its label shows.
    for (QLabel* l : {ui->labelRecStatus, ui->labelPauseing, ui->labelIntercom})
        l->installEventFilter(this);
    setObjectName(QStringLiteral("VideoFrame"));
    setWindowOpacity(0.3);
    // No WA_TranslucentBackground: the strip is a native sibling of the video window on X11,
    // where a translucent child gets a 32-bit visual that cannot take the window's backing store.
    hide();
    ui->labelInstant->hide();
    ui->labelPauseing->hide();
    ui->labelRecStatus->hide();
    ui->labelIntercom->hide();
    ui->btnClose->hide();
}

VideoPlayStatus::~VideoPlayStatus()
{
    delete ui;
}

void VideoPlayStatus::SetLocalRec(bool on)
{
    bLocalRec = on;
    Relayout();
}

void VideoPlayStatus::SetCentralRec(bool on)
{
    bCentralRec = on;
    Relayout();
}

void VideoPlayStatus::SetPaused(bool on)
{
    bPaused = on;
    Relayout();
}

void VideoPlayStatus::SetInstant(bool on)
{
    bInstant = on;
    Relayout();
}

void VideoPlayStatus::SetIntercomShown(bool on)
{
    bIntercom = on;
    Relayout();
}

void VideoPlayStatus::SetCloseVisible(bool on)
{
    bShowClose = on;
    // Goes through OnTimeOut so the close button and the strip's own visibility are settled before
    // the relayout.
    OnTimeOut();
}

void VideoPlayStatus::OnTimeOut()
{
    if (bShowClose) {
        ui->btnClose->show();
        show();
    } else if (bLocalRec || bCentralRec || bPaused || bInstant || bIntercom) {
        ui->btnClose->hide();
        show();
    } else {
        hide();
    }
    // Relayout then sets each item's visibility from the flags.
    Relayout();
}

void VideoPlayStatus::Relayout()
{
    // Example: local recording and the close button give two items, so the strip becomes 32 pixels
    // wide; local and central recording together still count as one item.
    int shown = 0;
    auto place = [&shown](QWidget* w, bool on) {
        w->setVisible(on);
        shown += on ? 1 : 0;
    };
    place(ui->labelRecStatus, bLocalRec || bCentralRec);
    place(ui->labelPauseing, bPaused);
    place(ui->btnClose, bShowClose);
    place(ui->labelInstant, bInstant);
    place(ui->labelIntercom, bIntercom);
    if (shown > 0) {
        show();
        resize(16 * shown, height());
    } else {
        hide();
        // With nothing to show the strip is hidden and cut to 1 pixel wide.
        resize(1, height());
    }
    repaint();
    // Emitted after every relayout, even when the width did not change.
    emit size_changed();
}

void VideoPlayStatus::enterEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::enterEvent(event);
}

void VideoPlayStatus::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Every resize, show and hide of the strip reports through setCtrlPanel.
    emit setCtrlPanel();
}

void VideoPlayStatus::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit setCtrlPanel();
}

void VideoPlayStatus::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit setCtrlPanel();
}

bool VideoPlayStatus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        // Show and Hide also reach a label when the whole strip is shown or hidden, so each movie
        // follows the strip as well.
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            if (QMovie* movie = label->movie()) {
                if (event->type() == QEvent::Show)
                    movie->start();
                else
                    movie->stop();
            }
        }
    }
    // Passed on to the base, so the filter never swallows an event.
    return QWidget::eventFilter(watched, event);
}
