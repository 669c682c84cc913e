#pragma once
// "Search Recording": picks a day and a start time of a channel's recordings to play on a wall
// sub-window.
#include <QDate>
#include <QMap>
#include "dialog_ex.h"
#include "svc_rec_video.h"
#include "video_defs.h"

class QCalendarWidget;
class QPushButton;
class QTimeEdit;

class WallQueryRecord : public DialogEx
{
    Q_OBJECT
public:
    explicit WallQueryRecord(QWidget* parent = nullptr);

    // Sets the channel, resets the time to 00:00:00 and searches the selected day.
    void SetChannel(CHN_ID channel);
    CHN_ID GetChannel() const { return m_lChnId; }
    QDate GetDate() const { return m_oDate; }
    // The chosen day and time in seconds, set by "OK".
    N_TIME_T GetPlayTime() const { return m_lPlayTime; }
    RECORD_SRC_E GetRecordSource() const { return m_enSrc; }
    void GetSearchResult(QMap<RECORD_SRC_E, RECORD_LIST>& result, uint& source) const;
    // Recordings of the selected day from the last search.
    const RECORD_LIST& DayRecords() const { return m_oDayRecords; }

private slots:
    void OnDateChanged();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void SearchDay();

    QCalendarWidget* m_pCalendar = nullptr;
    QTimeEdit* m_pTimeEdit = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    CHN_ID m_lChnId = -1;
    QDate m_oDate;
    N_TIME_T m_lPlayTime = 0;
    RECORD_SRC_E m_enSrc = RECORD_SRC_DEVICE;
    RECORD_LIST m_oDayRecords;
    QMap<RECORD_SRC_E, RECORD_LIST> m_oResult;
};
