#pragma once
// The client's main window: every module page, title bar with the module tabs, page area, status bar.
#include "CServiceManager.h"
#include "common_queued_parcels.h"
#include "wait_taskwidget.h"
#include "page_form.h"
#include "shell_page_btn.h"
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QRecursiveMutex>
#include <QVector>
#include <list>
#include <map>
#include <string>

class AlarmViewWidget;
class AuxiliaryMonitorForm;
class CustomForm;
class FrameCentral;
class FramePop;
class PlaySoundHandle;
class QThread;
class FrameStatue;
class FrameTitle;
class Celebrate;
class LoginDlg;
class PicTransferThread;
class QSettings;
class QVBoxLayout;


// Page indices of the main window's page table.
enum FramePage
{
    FRAME_PAGE_HOME = 0,
    FRAME_PAGE_LIVE1 = 1,
    FRAME_PAGE_LIVE4 = 4,
    FRAME_PAGE_PLAYBACK = 5,
    FRAME_PAGE_EMAP = 6,
    FRAME_PAGE_WALL = 7,
    FRAME_PAGE_VIEW = 8,
    FRAME_PAGE_ALARM_CONFIG = 9,
    FRAME_PAGE_ALARM_RECORD = 10,
    FRAME_PAGE_PATROL = 11,
    FRAME_PAGE_AUDIO = 12,
    FRAME_PAGE_PASSENGER = 13,
    FRAME_PAGE_DEVICE = 14,
    FRAME_PAGE_USER = 15,
    FRAME_PAGE_RECPLAN = 16,
    FRAME_PAGE_OPLOG = 17,
    FRAME_PAGE_COUNT = 18
};

class Frame : public WaitTaskWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);
    // staged: only the window itself is made; BuildStep() makes the rest a part at a time: the
    // home and live pages and the window's own parts. The other pages are then made when first asked for,
    // or one per pass of the event loop once the window has been painted.
    Frame(QWidget* parent, bool staged);
    ~Frame() override;
    // Makes the next part; true when the window is complete.
    bool BuildStep();
    bool IsComplete() const { return m_complete; }
    // True once every page has been made.
    bool AllPagesMade() const;

    void InitAfterLogin();
    void ShowFrame(bool show);
    void CloseWindows();
    void HideWindows();
    void ShowPage(int page);
    void SaveState();
    void RestoreState();
    static bool IsModuleEnabled(PAGE_BTN_E btn);
    static bool IsPageEnabled(int page);

    // The page, made now if it was not made yet.
    PageForm* Page(int index);
    FrameTitle* Title() const { return m_title; }
    FrameStatue* Status() const { return m_status; }
    FramePop* Pop() const { return m_framePop; }
    const QList<AuxiliaryMonitorForm*>& AuxWindows() const { return m_auxWindows; }
    int LastLivePage() const { return m_nLastLivePage; }
    bool IsMaxed() const { return m_bMaxed; }
    // Group of the client state file for the logged-in (or last) user.
    static QString StateGroup();

    // Service events of groups 5, 22 and 3 (library thread).
    void Update(CEventBean* event) override;
    // Sends each sound text with its placeholders filled from the alarm.
    void PlayAlarmSoundTexts(CAlarmBean* alarm, std::list<std::string>* texts);
    int GetAlarmSoundValues(CAlarmBean* alarm, QString& typeText, QString& orgName, QString& devName,
                            QString& timeText, QString& sourceName);

signals:
    void report_event(CEventBean* pEvent);
    void sendSoundText(QString strSoundText);

public slots:
    void showMax(bool bMax);
    void showMin();
    void OnSwitchUser();
    void OnSwitchCloudDev();
    void OnLockUser();
    void OnExit();
    // The exit command's orderly end without its question (a termination signal).
    void OnTerminate();
    void showTab_slot(int nBtn);
    void OnShowLive();
    void OnDeleteAuxScreen(quintptr hWnd);
    void OnDragTabOut(TAB_PAGE_E page);
    void resetAlarmRecordTab();
    void showAlarmViewSlot();
    void showViewSlot(bool b);
    void OnLocateChnOnMap(CHN_ID lChnId);
    void OnVideoFullScreen(TAB_PAGE_E page, bool full);
    void OnHideFramePop();
    void OnReportEvent(CEventBean* pEvent);

    // ---- client state per login (frame_state.cpp) ----
public:
    void RestoreLiveScreens();
    void SaveLiveScreens();
    void LoadScreenIni(std::map<int, CViewBean>& screens);
    void WriteScreenIni(const std::map<int, CViewBean>& screens);
    static void ReadScreen(int screen, CViewBean& view, QSettings* ini);
    static void WriteScreen(const CViewBean& view, QSettings* ini);
    // The live-screen file of the logged-in (or last) user.
    static QString ScreenFile();
    int TransferThreadCount();
    QRecursiveMutex& TransferMutex() { return m_transferMutex; }
public slots:
    void OnTransferFinished();
private:
    void StopTransferThreads();
    QList<PicTransferThread*> m_transferThreads;
    QRecursiveMutex m_transferMutex;   // held by a picture thread for its whole pass
    QMutex m_transferListLock;         // guards m_transferThreads only
    // ---- end of client state ----

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void OnTaskResult(int result, TaskThread* thread) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void MakeBar(int part);
    static constexpr int kBars = 3;
    PageForm* MakePage(int index);
    PageForm* NewPage(int index);
    PageForm* PlacePage(int index, PageForm* page);
    void ConnectPage(int index);
    void ConnectPageToLogin(int index);
    void MakeNextPage();
    // A live screen restored while its page was hidden waits to play.
    bool LivePlayPending() const;
    void Complete(int part);
    void CompleteTabs();
    void CompletePopups();
    void CompleteAlarmView();
    void CompleteRest();
    static constexpr int kCompleteParts = 4;
    bool AskToQuit();
    void ChooseLivePage();
    void PlaceFramePop();
    void ShowFailure(const QString& text);

    FrameTitle* m_title = nullptr;
    FrameCentral* m_body = nullptr;
    FrameStatue* m_status = nullptr;
    QVector<PageForm*> m_pages;
    PageForm* m_unplaced = nullptr;   // made, placed in its tab's stack on the next pass
    int m_unplacedIndex = -1;
    QList<AuxiliaryMonitorForm*> m_auxWindows;
    CustomForm* m_home = nullptr;
    bool m_bMaxed = false;
    int m_nLastLivePage = 1;
    FramePop* m_framePop = nullptr;
    AlarmViewWidget* m_alarmView = nullptr;
    QThread* m_soundThread = nullptr;
    PlaySoundHandle* m_soundHandle = nullptr;
    Celebrate* m_celebrate = nullptr;
    LoginDlg* m_loginDlg = nullptr;
    QPoint m_normalPos;
    QRect m_normalGeometry{0, 0, 1078, 768};
    QueuedParcels m_parcels;
    QVBoxLayout* m_mainLayout = nullptr;
    int m_barsMade = 0;
    int m_pagesMade = 0;
    int m_completeParts = 0;
    bool m_staged = false;
    bool m_complete = false;
    bool m_nextPagePosted = false;
    bool m_refreshOnMake = false;   // pages made while logged in are refreshed as RestoreState does
};
