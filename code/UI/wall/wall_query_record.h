#pragma once
// "Search Recording": a channel's recordings by day with a local preview, and the start time
// to play them from on a wall sub-window.
#include <QDate>
#include <QMap>
#include "dialog_ex.h"
#include "svc_rec_video.h"
#include "video_defs.h"

class CustomCalendar;
class PlayBackTimelineForm;
class QLabel;
class QPushButton;
class QSlider;
class QTimeEdit;
class VideoPlay;

class WallQueryRecord : public DialogEx
{
    Q_OBJECT
public:
    explicit WallQueryRecord(QWidget* parent = nullptr);
    ~WallQueryRecord() override;

    // Sets the channel, marks the month's recording days and searches the selected day.
    void SetChannel(CHN_ID channel);
    CHN_ID GetChannel() const { return m_lChnId; }
    QDate GetDate() const { return m_oDate; }
    // The start time found by "OK" or the last preview playback.
    N_TIME_T GetPlayTime() const { return m_lPlayTime; }
    RECORD_SRC_E GetRecordSource() const { return m_enSrc; }
    void GetSearchResult(QMap<RECORD_SRC_E, RECORD_LIST>& result, uint& source) const;

    VideoPlay* Preview() const { return m_pPreview; }
    CustomCalendar* Calendar() const { return m_pCalendar; }
    PlayBackTimelineForm* Timeline() const { return m_pTimeline; }
    QSlider* SpeedSlider() const { return m_pSpeed; }
    QTimeEdit* TimeEdit() const { return m_pTimeEdit; }
    QPushButton* PlayButton() const { return m_pPlay; }
    QPushButton* PauseButton() const { return m_pPause; }
    QPushButton* OkButton() const { return m_pOk; }
    const QMap<RECORD_SRC_E, RECORD_LIST>& ShownRecords() const { return m_oShown; }
    // Speed code of a slider position (-1 outside 0-11).
    static int SpeedCode(int position);

public slots:
    void OnDateChanged(QDate date);
    void OnCalendarCurrentPageChanged(int year, int month);
    void OnPlayRecord(N_TIME_T time, RECORD_SRC_E source);
    void OnGetPlayTime();
    void OnClickPause();
    void OnClickPlay();
    void OnClickStop();
    void OnSpeedPlay(int position);
    void OnPlayWndRecord(int pane);
    void RefreshStatus();
    void OnSetPlayPos(N_TIME_T time, int id);
    void OnRefreshRecord(QDate& date, QMap<RECORD_SRC_E, RECORD_LIST>* records, int pane);
    void OnRefreshDailyRecResult(CRecMonthResult& result);
    void OnFinshRecPlay(RECORD_SRC_E source, int pane);
    void OnFinishClosePlayback();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void ShowSpeed(int code);
    bool FindRecordAt(RECORD_SRC_E source, N_TIME_T time);
    void ClosePreview();
    N_TIME_T ChosenTime() const;
    void PlayChosenTime();

    VideoPlay* m_pPreview = nullptr;
    CustomCalendar* m_pCalendar = nullptr;
    PlayBackTimelineForm* m_pTimeline = nullptr;
    QPushButton* m_pPlay = nullptr;
    QPushButton* m_pPause = nullptr;
    QPushButton* m_pStop = nullptr;
    QSlider* m_pSpeed = nullptr;
    QLabel* m_pSpeedLabel = nullptr;
    QTimeEdit* m_pTimeEdit = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    CHN_ID m_lChnId = -1;
    QDate m_oDate;
    N_TIME_T m_lPlayTime = 0;
    RECORD_SRC_E m_enSrc = RECORD_SRC_DEVICE;
    // The day's recordings the time line shows, by source.
    QMap<RECORD_SRC_E, RECORD_LIST> m_oShown;
    QMap<RECORD_SRC_E, RECORD_LIST> m_oResult;
};
