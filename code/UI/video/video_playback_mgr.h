#pragma once
// The playback controller of a pane: everything about recordings on the pane passes
// through it. Only the members the pane calls are here so far.
#include <QDate>
#include <QObject>
#include <QString>
#include "svc_types.h"

class VideoPlayStatusBean;

class VideoPlaybackMgr : public QObject
{
    Q_OBJECT
public:
    VideoPlaybackMgr(VideoPlayStatusBean* status, N_HWND window, int windowIndex, QObject* parent = nullptr);

    void ClosePlayback();
    void StopPlayTimePoll();
    void RefreshPlayTimePoll();
    bool IsPlayDayEmpty() const;
    void SetPaneIndex(int index) { m_nWndIndex = index; }
    // The day the pane's recordings belong to; an instant playback reads it from the play time.
    QDate GetPlayDate();

    N_HWND m_hWnd = nullptr;
    int m_nWndIndex = 0;
    CHN_ID m_lChnId = -1;
    int m_nPlaySrc = 0;         // source of the playback under way (1, 2, 4); 0 none
    int m_nRecordType = 18;     // 18 all; 5 during a smart search
    VideoPlayStatusBean* m_pStatus = nullptr;
    QDate m_oCurDate = QDate::currentDate();

signals:
    void finish_setchannel();
    void set_err_msg(int lErrCode);
    void reset_panel();
    void record_cut(N_TIME_T lBegin, N_TIME_T lEnd);
    void refresh_slider(int perMille);
    void sig_norecord();
    void smartplay_success();
    void finish_close_playback();

public slots:
    void OnSetPlayPos(int perMille);
    void OnPlayFile(N_HWND hWnd, QString szFilePath);
};
