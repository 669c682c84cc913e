/*
 * Declares the alarm-linked live view window and the struct of widget pointers that its setupUi
 * fills. The widget observes CEventBean service events. Update hands each one to the OnReportEvent
 * slot through report_event. The private helpers AddAlarm, ScheduleRefresh and PlayLinkChannels
 * then turn it into table rows and grid playback. The public flag m_bShowLinkVideo and the read
 * accessors let the main window switch linked video on or off and inspect the alarm list, the
 * current alarm, the playing channels and both table models.
 */
#pragma once
// Alarm-linked live view window: lists alarms with live-view links (event 42 of group 4) and
// plays the current alarm's linked channels in its own grid, each pane for its duration.
#include "common_queued_parcels.h"
#include "CServiceManager.h"
#include "video_defs.h"
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPoint>
#include <QRect>
#include <QWidget>

class AlarmLinkDevModelEx;
class AlarmSrcDevModelEx;
class CustomCheck;
class LiveVideoManager;
class PlayCtrlLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSplitter;
class QTimer;
class QVBoxLayout;
class TableViewEx;
class WidgetTitle;

namespace Ui {
struct AlarmViewWidget
{
    QVBoxLayout* verticalLayout_4 = nullptr;
    WidgetTitle* titleWidget = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* btnRecord = nullptr;
    TableViewEx* srcDevTable = nullptr;
    QPushButton* btnVideo = nullptr;
    TableViewEx* destDevTable = nullptr;
    QFrame* Link_View_Frame_3 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btnGotoRecord = nullptr;
    QWidget* oRightPanel = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    LiveVideoManager* oVideoPlay = nullptr;
    QFrame* Link_View_Frame_2 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QPushButton* btnLayout = nullptr;
    QLabel* label_2 = nullptr;
    CustomCheck* ckLock = nullptr;
    QLabel* label_4 = nullptr;
    CustomCheck* ckRefresh = nullptr;
    QPushButton* btnGotoMap = nullptr;
    QPushButton* btnFullScreen = nullptr;

    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);
};
} // namespace Ui

class AlarmViewWidget : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    // Cap on m_listAlarm; beyond it, AddAlarm drops the oldest alarm and its links.
    static constexpr int kMaxAlarms = 300;

    AlarmViewWidget(int screenId, QWidget* parent = nullptr);
    ~AlarmViewWidget() override;

    void Update(CEventBean* event) override;
    void ResetView();

    // When false, new alarms are still stored, but no refresh is scheduled. The table and grid
    // stay as they are until something else refreshes them, such as a row click.
    bool m_bShowLinkVideo = true;   // written by the main window ("Display Link Video")
    bool m_bFullScreen = false;     // read by the main window

    Ui::AlarmViewWidget* Form() const { return ui; }
    const QList<CAlarmBean>& Alarms() const { return m_listAlarm; }
    const QList<CHN_ID>& LinkedChannels() const { return m_listLinkChn; }
    const CAlarmBean& CurrentAlarm() const { return m_curAlarm; }
    bool IsTimerActive() const;
    AlarmSrcDevModelEx* SrcModel() const { return m_pSrcModel; }
    AlarmLinkDevModelEx* LinkModel() const { return m_pLinkModel; }
    // Creates the layout chooser on its first call, even though the method is const.
    PlayCtrlLayout* LayoutPopup() const;

signals:
    void show_alarm_view();
    void show_alarm_record();
    void locate_chn_on_map(CHN_ID chn);
    void report_event(CEventBean*);

public slots:
    void on_btnLayout_clicked();
    void on_btnFullScreen_clicked();
    void on_btnGotoMap_clicked();
    void on_btnGotoRecord_clicked();
    void OnReportEvent(CEventBean* pEvent);
    void OnLockWindow(bool bLock);
    void OnAutoRefreshWindow(bool bNotAuto);
    void RefreshWindow(QModelIndex index);
    void OnTimeout();
    void OnMaximize();
    void OnFullScreen();
    void OnRefresh();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Holds event copies between Update and OnReportEvent, each with a deleter for its alarm, link
    // list and event.
    QueuedParcels m_parcels;
    void AddAlarm(const CAlarmBean& alarm, const QList<CLinkLiveBean>& links);
    void ScheduleRefresh(bool replay);
    void PlayLinkChannels(const QList<CLinkLiveBean>& links);

    Ui::AlarmViewWidget* ui = nullptr;
    PlayCtrlLayout* m_pLayout = nullptr;
    AlarmSrcDevModelEx* m_pSrcModel = nullptr;
    AlarmLinkDevModelEx* m_pLinkModel = nullptr;
    QList<CAlarmBean> m_listAlarm;                       // newest first, at most 300
    QMap<long long, QList<CLinkLiveBean>> m_mapLinks;    // by alarm identifier
    QList<CHN_ID> m_listLinkChn;                         // channels last sent to the grid
    // Off while ckRefresh is checked. Then new alarms do not become current, and the duration
    // timer does not count.
    bool m_bAutoRefresh = true;
    bool m_bLockLayout = false;
    // Set while a one-second refresh is queued, so further alarms do not queue another.
    bool m_bRefreshPending = false;
    // Set by a new alarm under auto refresh or by a row click; OnRefresh clears it after playing.
    bool m_bReplayPending = false;
    CAlarmBean m_curAlarm;
    QTimer* m_pTimer = nullptr;
    // Seconds each pane plays, by pane index. m_nElapsed counts ticks since playback started, and
    // the timer stops when it reaches m_nLongest.
    QList<int> m_listDuration;
    int m_nElapsed = 0;
    int m_nLongest = -1;
    bool m_bMaximized = false;
    // The normal-window place saved before maximizing or going full screen. Only the size of
    // m_savedGeometry is used, and its default matches the 1160x680 start size.
    QPoint m_savedPos;
    QRect m_savedGeometry{0, 0, 1160, 680};
};
