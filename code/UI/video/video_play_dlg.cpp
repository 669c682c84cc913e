/*
 * Wraps one VideoPlay pane in a frameless dialog: the pane fills the dialog, resizeEvent keeps
 * their sizes equal, and PlayLive and PlayRecord pass calls through to it.
 */
#include "video_play_dlg.h"
#include "video_play.h"
#include "video_playback_mgr.h"
#include <QResizeEvent>

VideoPlayDlg::VideoPlayDlg(bool bLive, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VideoPlayDlg"));
    resize(400, 300);
    setWindowTitle(QString());
    m_pPane = new VideoPlay(bLive, 0, 14, this, 3);
    // Previews take no drops.
    m_pPane->setAcceptDrops(false);
    // Children get the same setting, since each widget takes drops on its own.
    for (QWidget* w : m_pPane->findChildren<QWidget*>())
        w->setAcceptDrops(false);
    // Frameless alone: inside its window it is an embedded widget, not a window of its own.
    setWindowFlags(Qt::FramelessWindowHint);
    m_pPane->resize(size());
}

VideoPlayDlg::~VideoPlayDlg()
{
    delete m_pPane;
}

void VideoPlayDlg::PlayLive(CHN_ID lChnId)
{
    m_pPane->StopAndPlayLive(lChnId, 1);
}

void VideoPlayDlg::PlayRecord(CHN_ID lChnId, N_TIME_T lBegin, N_TIME_T lEnd, RECORD_LIST& records)
{
    const RECORD_LIST copy = records;
    m_pPane->GetPlaybackMgr()->PlayRecordList(lChnId, copy, lBegin, lEnd);
}

void VideoPlayDlg::resizeEvent(QResizeEvent* event)
{
    // The pane takes the new size carried by the event before the base handler runs.
    m_pPane->resize(event->size());
    QDialog::resizeEvent(event);
}
