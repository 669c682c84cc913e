/*
 * Declares the playback page and the struct of widget pointers it builds on. Slots are grouped by
 * purpose: sources and selection, record search, playing, downloads and clips with tags and locks,
 * then results and the calendar. The page reaches its widgets only through the ui pointer and
 * hands that bundle out read only through Form(). The inline getters expose the page's state as it
 * stands: screen, source and playback type, smart search object, calendar channels, current date
 * and channel, full screen and control bar flags.
 */
#pragma once
// Playback page: source tabs, playback type, channel tree / favourites / views, calendar or
// time range, the pane grid with its control bar, the time line and the right panel.
#include <QDate>
#include <QList>
#include "page_form.h"
#include "video_defs.h"

class CSmartSearch;
class CustomCalendar;
class CustomDateTimeEdit;
class CollectPanel;
class CShowPictureWidget;
class PanelCtrlBtn;
class PanelCtrlBtnGroup;
class PlayBackTimelineForm;
class PlaybackPlayctrl;
class PlaybackRightPanel;
class PlaybackVideoChnPanel;
class PlaybackVideoManager;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTimer;
class RcdTypeComboBox;
class VideoPlay;
class ViewPanel;
class VideoPlaybackMgr;
class CViewBean;

// Every member is initialised to nullptr, so a widget that has not been created yet reads as null
// rather than as an indeterminate pointer.
struct PlayBackFormUi
{
    QFrame* SearchType = nullptr;
    QPushButton* btnDeviceRecord = nullptr;
    QPushButton* btnLocalRecord = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* oLeftPanel = nullptr;
    QFrame* frame = nullptr;
    QFrame* oFrameRcdType = nullptr;
    RcdTypeComboBox* oRcdType = nullptr;
    PanelCtrlBtnGroup* channel_collect = nullptr;
    PanelCtrlBtn* btnGroup = nullptr;
    PanelCtrlBtn* btnCollect = nullptr;
    PanelCtrlBtn* btnView = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    PlaybackVideoChnPanel* oGroupPanel = nullptr;
    CollectPanel* oCollect = nullptr;
    ViewPanel* oView = nullptr;
    QFrame* frame_tagKeyWords = nullptr;
    QLabel* label = nullptr;
    QLineEdit* lineEdit_keyWords = nullptr;
    QPushButton* btnTime = nullptr;
    QFrame* oTimePanel = nullptr;
    CustomCalendar* oCalendar = nullptr;
    QWidget* oTimeRange = nullptr;
    QLabel* label_2 = nullptr;
    CustomDateTimeEdit* oStartTime = nullptr;
    QLabel* label_3 = nullptr;
    CustomDateTimeEdit* oEndTime = nullptr;
    QFrame* oRadioBtnPanel = nullptr;
    QRadioButton* radioBtnRecord = nullptr;
    QRadioButton* radioBtnPicture = nullptr;
    QPushButton* btnQuery = nullptr;
    QWidget* oRightWidtPanel = nullptr;
    CShowPictureWidget* oPicturePanel = nullptr;
    PlaybackVideoManager* oVideoPlay = nullptr;
    QPushButton* oDivider = nullptr;
    PlaybackRightPanel* oRightPanel = nullptr;
    PlaybackPlayctrl* oPlayCtrl = nullptr;
    PlayBackTimelineForm* oSearchResult = nullptr;
};

// Apart from the ui bundle, the page's state lives in the plain fields at the end of the class.
// The getters below return those fields directly, with no lookup or computation.
class PlayBackForm : public PageForm
{
    Q_OBJECT
public:
    explicit PlayBackForm(int screen, QWidget* parent = nullptr);
    ~PlayBackForm() override;

    void RefreshPage() override;
    void ClosePage() override;
    // Returns m_screen, which starts at 1 from its member initialiser.
    int Screen() const { return m_screen; }
    // The login dialog's favourites signals (hide_collect, hide_chn_col_btn).
    void ConnectLoginSignals(QObject* loginDlg);

    // Static, so it maps an item value to a playback type without reading any page state.
    static int GetPlaybackType(int itemValue);
    // The pointer is const, but each member it reaches is a non-const widget pointer, so callers
    // can still change the widgets through it.
    const PlayBackFormUi* Form() const { return ui; }
    int PlaybackType() const { return m_nPlaybackType; }
    int SourceType() const { return m_nSrcType; }
    CSmartSearch* SmartSearch() const { return m_pSmartSearch; }
    // Returned by const reference, so callers see later changes to m_lstCalendarChn and must not
    // keep the reference beyond the page's lifetime.
    const QList<CHN_ID>& CalendarChannels() const { return m_lstCalendarChn; }
    QDate CurDate() const { return m_oCurDate; }
    CHN_ID CurChnId() const { return m_lCurChnId; }
    bool IsFullScreen() const { return m_bFullScreen; }
    bool IsCtrlPanelShown() const { return m_bShowCtrlPanel; }

    // Both helpers are static and take all their input as arguments; CheckTimeRange's limit is
    // supplied by the caller in maxSpan.
    static int GetRecordType(int value);
    static bool CheckTimeRange(N_TIME_T begin, N_TIME_T end, int maxSpan);
    // Checks the cameras in the channel tree as the operator would (the map's playback dialog).
    void CheckChannels(QList<CHN_ID>& ids);

public slots:
    // Sources, types and selection.
    void OnSetPlaybackType(int index);
    void OnBtnDeviceRecordClicked();
    void OnBtnLocalRecordClicked();
    void OnRadioBtnClicked();
    void OnBtnSelGroup();
    void OnBtnSelView();
    void on_oDivider_clicked();
    void OnHideShowCollectPanel(bool show);
    void OnOpenCollectDialog(CHN_ID chn);

    // Record search.
    void on_btnQuery_clicked();
    void OnViewRecordSearch(CViewBean& view);
    // Declared as a slot but returns the list by value, so a queued connection would drop the
    // result.
    QList<CHN_ID> GetSelIdList();
    void OnSmartRecordSearch(bool bSmartOnly);

    // Playing.
    void OnSelPaneRefresh();
    void OnMouseMoveInPane();
    void OnFullScreen();
    void OnShowPanelTimeout();
    void OnFullScreenTimeout();
    void OnSyncPlay(bool sync);
    void OnStop();
    void OnCloseAll();
    void OnPausePlay(bool bPlay);
    void OnChangeSpeed(PLAYBACK_SPEED_E speed);
    // OnPlayRecord has two overloads, one taking a time and source and one taking a record, so a
    // pointer-to-member connect must pick one explicitly, for example with qOverload.
    void OnPlayRecord(N_TIME_T lPlayTime, RECORD_SRC_E enSrc);
    void OnPlaySyncRecord(N_TIME_T lPlayTime, RECORD_SRC_E enPlaySrc);
    void OnPlayRecord(CRecordBean* record);
    void OnPlayTagTime(N_TIME_T time, int source);
    void OnSetDowStartTime(N_TIME_T time, int pane);
    void OnSetDowEndTime(int pane);

    // Downloads, clips, tags and locks.
    void OnRecordDownload();
    // The slot's name is spelled OnDownloadRecrod, and any string-based connect must use that
    // spelling exactly.
    void OnDownloadRecrod(N_TIME_T lBegin, N_TIME_T lEnd);
    void OnRecordCut(bool bCutting, int nId);
    void OnLockRecord(bool on);
    void OnSetRecordLockStartTime(N_TIME_T time, int pane);
    void OnSetRecordLock(N_TIME_T begin, N_TIME_T end);
    void OnRefreshRecordLock(QDate date, RECORDLOCK_LIST& locks, int pane);
    void OnFinishAddLock(CPlaybackLockInfo& lock, int pane);
    void OnUnlockRecord(CPlaybackLockInfo* lock);
    void OnFinishDelLock(int pane, CPlaybackLockInfo& lock);
    void OnShowLock(CPlaybackLockInfo* lock);
    void OnQuickTag();
    void OnDetailTag();
    void OnModifyOrDelTag(CPlaybackTagInfo& tag, bool del);
    void OnFinishAddTag(CPlaybackTagInfo& tag, int pane);
    void OnRefreshRecordTag(QDate date, RECORDTAG_LIST& tags, int pane);

    // Results, channel choice and the calendar.
    void OnRefreshRecord(QDate& date, QMap<RECORD_SRC_E, RECORD_LIST>* records, int pane);
    // Like OnPlayRecord, OnRefreshRecord is overloaded; one takes a date, a per-source map and a
    // pane, the other a per-channel map, so connects need an explicit overload choice.
    void OnRefreshRecord(std::map<CHN_ID, RECORD_LIST>& records);
    void OnRefreshAlarmRec(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>* records);
    void OnRefreshPicture(std::map<CHN_ID, SNAP_LIST>& pictures);
    void OnFinshRecPlay(RECORD_SRC_E enSrc, int nPanelId);
    void OnFinishClosePlayBack();
    void OnSetPlayPos(N_TIME_T lTime, int nId);
    // OnSetPlayPos and OnSyncPlayTime carry a pane id or a standard time plus threshold, while
    // OnGetPlayTime takes nothing, so its caller gets no value back from the slot itself.
    void OnGetPlayTime();
    void OnSyncPlayTime(RECORD_SRC_E enPlaySrc, N_TIME_T lStdTime, N_TIME_T lThreshold);
    void OnCurDateChanged(QDate date);
    void OnPlayWndRecord(int nPaneId);
    void OnStepBack();
    void OnStepForward();
    void OnChnCheckedChanged();
    void OnColCheckedChanged();
    void GetSelSmartChn(CHN_ID chn);
    void OnCalendarCurrentPageChanged(int year, int month);
    void OnPopCalendarDailyRec(QDate date);
    void OnRefreshDailyRecResult(CRecMonthResult& result);
    void OnDrawSmartArea(bool on);
    void OnClearOrFullScreenDraw(bool full);

protected:
    // Both event handlers override QWidget virtuals and therefore run only on real show and key
    // release events.
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void BuildForm();
    void InitStyle();
    void InitConnect();
    void ConnectPane(int pane);
    void UpdateLayout();
    void UpdateRightPanel();
    void UpdatePlayingChannels();
    void ClearPictures();
    void ApplyPlaybackType(int type);
    void ApplyPaneMode(int type);
    void ApplyTypeSwitch(int type);
    void RefreshCtrlBar();
    // Const, so it reads the current item value without changing the page.
    int CurrentItemValue() const;

    void SearchByType(QList<CHN_ID>& list);
    void SearchNormalRecord(QList<CHN_ID>& list);
    void SearchSmartRecord();
    void SearchEventRecord(QList<CHN_ID>& list);
    void SearchVcaRecord(QList<CHN_ID>& list);
    void SearchLocalRecord(QList<CHN_ID>& list);
    void SearchLocalPicture(QList<CHN_ID>& list);
    // Returns success as a bool and writes the range through the begin and end references; the
    // week flag is passed in by each caller.
    bool ReadRange(N_TIME_T& begin, N_TIME_T& end, bool week);
    void FinishRangeSearch(const QList<CHN_ID>& list);

    void ClearRecordData();
    void RefreshPaneData(QDate day);
    // Fills all three output containers by reference and reports through its bool result.
    bool QueryPaneData(int pane, QMap<RECORD_SRC_E, RECORD_LIST>& records, RECORDTAG_LIST& tags,
                       RECORDLOCK_LIST& locks);
    // Const accessor from pane index to that pane's VideoPlaybackMgr.
    VideoPlaybackMgr* PaneMgr(int pane) const;
    bool SelPaneValid(int level);
    bool ShowsDay(const QDate& date, int pane) const;

    void GetDownloadRecords(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& records);
    void GetDownloadTags(std::map<CHN_ID, RECORDTAG_LIST>& tags);
    void GetDownloadLocks(std::map<CHN_ID, RECORDLOCK_LIST>& locks);
    bool IsTagSupported();
    void AddRecordTag(const QString& name, N_TIME_T time);

    void SetCalendarChannels(QList<CHN_ID>& ids, int panel);
    void RefreshCalendar();
    void QueryMonthStatus(CRecMonthInfo& info);

    // The fields below hold the page's state; each has an initialiser, so it is defined before the
    // constructor body runs.
    int m_screen = 1;
    int m_nSrcType = 2;
    int m_nPlaybackType = 0;
    bool m_bShowRightPanel = true;
    // Starts at -1 until a channel is stored.
    CHN_ID m_lCurChnId = -1;
    CSmartSearch* m_pSmartSearch = nullptr;
    QTimer* m_pShowPanelTimer = nullptr;
    int m_nIdleTicks = 0;
    bool m_bFullScreen = false;
    bool m_bShowCtrlPanel = false;
    bool m_bSyncPlay = false;
    // Built by casting the raw value 3 rather than from a named enumerator.
    PLAYBACK_SPEED_E m_enPlaySpeed = PLAYBACK_SPEED_E(3);
    // Starts true, while m_bSyncPlay starts false.
    bool m_bSyncPaused = true;
    bool m_bViewSelected = false;
    QDate m_oCurDate;
    QList<CHN_ID> m_lstCalendarChn;
    QButtonGroup* m_pSrcGroup = nullptr;
    // Raw pointer, null until assigned; Form() returns this same pointer.
    PlayBackFormUi* ui = nullptr;
};
