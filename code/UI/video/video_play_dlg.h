#pragma once
// A frameless container of one video pane without a grid (screen 14), for previews.
#include <QDialog>
#include "svc_rec_video.h"

class VideoPlay;

class VideoPlayDlg : public QDialog
{
    Q_OBJECT
public:
    VideoPlayDlg(bool bLive, QWidget* parent = nullptr);
    ~VideoPlayDlg() override;

    // Live video of a channel on the sub stream.
    void PlayLive(CHN_ID lChnId);
    // Plays the given recordings of a channel between begin and end.
    void PlayRecord(CHN_ID lChnId, N_TIME_T lBegin, N_TIME_T lEnd, RECORD_LIST& records);

    VideoPlay* GetPane() const { return m_pPane; }

signals:
    void closePlayView();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    VideoPlay* m_pPane = nullptr;
};
