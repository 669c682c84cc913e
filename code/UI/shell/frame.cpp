/*
 * Main window of the client. It builds its title bar, page area and status bar, one page per tab,
 * the pop-ups, the alarm view, the sound thread and the service-event links, either all at once or
 * one unit per BuildStep call. Pages not made during building are made on demand through Page, or
 * one per event-loop pass after a paint through MakeNextPage; PlacePage parents and connects each
 * one. kModules decides which modules and pages are offered from the build's capabilities and the
 * session user's permissions. The frame routes button and tab requests to pages, spawns auxiliary
 * monitor windows for dragged-out tabs, handles maximizing, and shuts windows and threads down on
 * exit, close or destruction.
 */
#include "frame.h"
#include "alarm_viewwidget.h"
#include "alarmout_ctrldlg.h"
#include "alarmrecord_form.h"
#include "admin_logform.h"
#include "admin_sysconfigdlg.h"
#include "admin_userform.h"
#include "audio_form.h"
#include "shell_auxiliary_monitor_form.h"
#include "common_log.h"
#include "common_pinyin_manager.h"
#include "CCommonUtil.h"
#include "shell_custom_form.h"
#include "shell_custom_tab_widget.h"
#include "shell_module_access.h"
#include "device_encode.h"
#include "device_manageform.h"
#include "encode_devencodecfg.h"
#include "shell_frame_central.h"
#include "frame_statue.h"
#include "frame_pop.h"
#include "shell_play_sound_handle.h"
#include "shell_frame_title.h"
#include "live_form.h"
#include "login_dlg.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "map_form.h"
#include "passenger_form.h"
#include "playback_form.h"
#include "recplan_form.h"
#include "shell_msg.h"
#include "task_window.h"
#include "multi_download_window.h"
#include "playback_download_dialogs.h"
#include "record_cut.h"
#include "record_download.h"
#include "video_pane_dialogs.h"
#include "wall_select_dlg.h"
#include "uiseam.h"
#include "video_manager.h"
#include "video_play_dlg.h"
#include "widget_form.h"
#include "view_configform.h"
#include "view_patrolform.h"
#include "wait_celebrate.h"
#include "wall_form.h"
#include "wall_operateform.h"
#include "zualarmconfig_form.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopWidget>
#include <QKeyEvent>
#include <QScreen>
#include <QPushButton>
#include <QSettings>
#include <QStackedLayout>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

namespace {

// One rule per module button. IsModuleEnabled indexes kModules directly by the PAGE_BTN_E value,
// so rows stay in button order. IsPageEnabled reaches the same rows from page indexes through
// fixed offsets.
struct ModuleRule
{
    int capability;     // -1: always offered
    int permission;     // -1: none needed
    int permission2;    // -1: none; else either permission suffices
};

// Module buttons: the build's capability and the user's permission(s).
const ModuleRule kModules[] = {
    {-1, -1, -1},   // 0 home
    {0, 0, -1},     // 1 live view
    {3, 1, -1},     // 2 playback
    {14, 3, 4},     // 3 e-map
    {6, 7, -1},     // 4 video wall
    {2, 9, -1},     // 5 view configuration
    {7, 2, -1},     // 6 alarm configuration
    {8, -1, -1},    // 7 alarm records
    {12, 32, -1},   // 8 client configuration
    {1, 11, -1},    // 9 sequence patrols
    {10, 5, 6},     // 10 two-way audio
    {11, 13, -1},   // 11 passenger counting
    {4, 28, -1},    // 12 device management
    {5, 29, -1},    // 13 users
    {15, 49, -1},   // 14 recording plans (the recording-schedule right)
    {16, -1, -1},   // 15 operation log
};

// The capability is tested first, so a module the build does not offer is off whatever the user's
// rights. A rule with no permission then holds; otherwise either listed permission must be
// granted. For example, row {14, 3, 4} holds when capability 14 is on and permission 3 or 4 is
// granted.
bool ruleHolds(const ModuleRule& r)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    if (r.capability >= 0 && svc->GetUiCapability(static_cast<tagUiCapability>(r.capability)) == 0)
        return false;
    if (r.permission < 0)
        return true;
    // Both permissions are asked when either suffices.
    const bool first = svc->SessionQueryUserPermission(r.permission) != 0;
    // With permission2 at -1 the second query is skipped by the short-circuit.
    const bool second = r.permission2 >= 0 && svc->SessionQueryUserPermission(r.permission2) != 0;
    return first || second;
}

} // namespace

// The one-argument constructor builds the whole frame before returning.
Frame::Frame(QWidget* parent) : Frame(parent, false) {}

Frame::Frame(QWidget* parent, bool staged) : WaitTaskWidget(parent, true, false)
{
    // 1. the form
    setObjectName(QStringLiteral("Frame"));
    // Set before the children are made: changing a window's flags restyles its whole tree.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    resize(1078, 768);
    setMinimumSize(1078, 728);
    setWindowTitle(QString());
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* mainLayout = new QVBoxLayout;
    mainLayout->setObjectName(QStringLiteral("mainLayout"));
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 1);
    verticalLayout->addLayout(mainLayout);
    m_mainLayout = mainLayout;
    setObjectName(QStringLiteral("CustomTabPane"));

    // 2. the page table, in the order of its rows
    m_pages.fill(nullptr, FRAME_PAGE_COUNT);
    // Unstaged, every BuildStep runs here. Staged, only the layouts exist after construction, and
    // later BuildStep calls do the rest one unit at a time.
    m_staged = staged;
    if (!staged)
        while (!BuildStep()) {
        }
}

namespace {

using PageMake = PageForm* (*)();

// The pages in the order they have always been made in.
const std::pair<int, PageMake> kPageMakers[] = {
    {FRAME_PAGE_HOME, []() -> PageForm* { return new CustomForm(nullptr); }},
    {1, []() -> PageForm* { return new LiveForm(0, nullptr); }},
    {2, []() -> PageForm* { return new LiveForm(2, nullptr); }},
    {3, []() -> PageForm* { return new LiveForm(3, nullptr); }},
    {4, []() -> PageForm* { return new LiveForm(4, nullptr); }},
    {FRAME_PAGE_PLAYBACK, []() -> PageForm* { return new PlayBackForm(1, nullptr); }},
    {FRAME_PAGE_ALARM_CONFIG, []() -> PageForm* { return new ZuAlarmConfigForm(nullptr); }},
    {FRAME_PAGE_ALARM_RECORD, []() -> PageForm* { return new AlarmRecordForm(nullptr); }},
    {FRAME_PAGE_EMAP, []() -> PageForm* { return new MapForm(nullptr); }},
    {FRAME_PAGE_VIEW, []() -> PageForm* { return new ViewConfigForm(nullptr); }},
    {FRAME_PAGE_WALL, []() -> PageForm* { return new WallForm(nullptr); }},
    {FRAME_PAGE_PATROL, []() -> PageForm* { return new PatrolForm(nullptr); }},
    {FRAME_PAGE_AUDIO, []() -> PageForm* { return new AudioForm(nullptr); }},
    {FRAME_PAGE_PASSENGER, []() -> PageForm* { return new PassengerForm(nullptr); }},
    {FRAME_PAGE_DEVICE, []() -> PageForm* { return new DevManageForm(nullptr); }},
    {FRAME_PAGE_USER, []() -> PageForm* { return new UserForm(nullptr); }},
    {FRAME_PAGE_RECPLAN, []() -> PageForm* { return new RecPlanForm(nullptr); }},
    {FRAME_PAGE_OPLOG, []() -> PageForm* { return new LogForm(nullptr); }},
};
// Only the count is checked, not that the ids are distinct or cover every page. Staged building
// makes the first FRAME_PAGE_LIVE4 + 1 entries, and MakeNextPage scans in this order, so the home
// and live makers must stay at the top.
static_assert(std::size(kPageMakers) == FRAME_PAGE_COUNT, "one maker per page");

} // namespace

// Each part is appended to m_mainLayout, so parts 0, 1 and then the rest put the title on top and
// the status bar at the bottom. Any part other than 0 or 1 makes the status bar. Only the page
// area gets stretch.
void Frame::MakeBar(int part)
{
    // Title bar, page area and status bar, each in its own pass.
    switch (part) {
    case 0:
        m_title = new FrameTitle(this);
        m_title->setObjectName(QStringLiteral("title"));
        m_title->setFixedHeight(62);
        m_mainLayout->addWidget(m_title);
        break;
    case 1:
        m_body = new FrameCentral(this);
        m_body->setObjectName(QStringLiteral("body"));
        m_body->setMinimumSize(0, 0);
        m_mainLayout->addWidget(m_body, 1);
        break;
    default:
        m_status = new FrameStatue(this);
        m_status->setObjectName(QStringLiteral("status"));
        m_status->setFixedHeight(40);
        m_mainLayout->addWidget(m_status);
        break;
    }
}

// Does one unit of work per call and returns true once the frame is complete, and on every later
// call. The order is: the bars, then each page in two passes (made, then placed), then each
// Complete part. Staged, that is: bars, home made, home placed, each live page made then placed,
// then the parts. Pages placed before completion are connected in CompleteTabs and CompleteRest
// rather than in PlacePage.
bool Frame::BuildStep()
{
    if (m_complete)
        return true;
    if (m_barsMade < kBars) {
        MakeBar(m_barsMade++);
        return false;
    }
    // Staged, only the home and live pages are made before the window's own parts: made before
    // the login they read nothing, and the login restores the live screens into them.
    // A page is made in one pass and placed in its tab's stack (which styles its whole tree) in
    // the next.
    if (m_unplaced) {
        PlacePage(m_unplacedIndex, std::exchange(m_unplaced, nullptr));
        return false;
    }
    if (m_pagesMade < (m_staged ? FRAME_PAGE_LIVE4 + 1 : FRAME_PAGE_COUNT)) {
        // m_pagesMade counts entries of kPageMakers, not page ids. A page already made on demand
        // through Page is skipped, which costs only this pass.
        const int index = kPageMakers[m_pagesMade++].first;
        if (!m_pages[index]) {
            m_unplaced = NewPage(index);
            m_unplacedIndex = index;
        }
        return false;
    }
    Complete(m_completeParts++);
    // Only after the last part does m_complete turn true, so PlacePage starts connecting new pages
    // itself from then on.
    m_complete = m_completeParts == kCompleteParts;
    return m_complete;
}

bool Frame::AllPagesMade() const
{
    // A page made but not yet placed still counts as missing, because its slot stays null until
    // PlacePage.
    return !m_pages.contains(nullptr);
}

PageForm* Frame::Page(int index)
{
    // Out-of-range indexes give null. A valid index with no page yet makes and places the page at
    // once, which is how the tab bars' page callbacks get pages that were never built.
    if (index < 0 || index >= m_pages.size())
        return nullptr;
    return m_pages[index] ? m_pages[index] : MakePage(index);
}

PageForm* Frame::MakePage(int index)
{
    // A page made in an earlier pass but still waiting is placed, not made a second time.
    if (m_unplaced && m_unplacedIndex == index)
        return PlacePage(index, std::exchange(m_unplaced, nullptr));
    return PlacePage(index, NewPage(index));
}

PageForm* Frame::NewPage(int index)
{
    // Finds the maker whose id equals index and tags the new page with that id. The page has no
    // parent until PlacePage gives it one.
    PageForm* page = nullptr;
    for (const auto& [id, make] : kPageMakers)
        if (id == index)
            page = make();
    page->SetPageId(static_cast<TAB_PAGE_E>(index));
    return page;
}

PageForm* Frame::PlacePage(int index, PageForm* page)
{
    // The page goes under the page area's stack, which exists only once the bars are made, so a
    // page asked for early forces the bars first.
    while (m_barsMade < kBars)
        MakeBar(m_barsMade++);
    // Made where its tab shows it, so that opening it later restyles nothing.
    page->setParent(m_body->PageStack()->parentWidget());
    // Stays hidden until its tab shows it.
    page->hide();
    m_pages[index] = page;
    if (index == FRAME_PAGE_HOME)
        m_home = static_cast<CustomForm*>(page);
    // After completion the page missed the connection loops in CompleteTabs and CompleteRest, so
    // it is connected here and the login dialog replays to it.
    if (m_complete) {
        ConnectPage(index);
        ConnectPageToLogin(index);
        m_loginDlg->ReplayCollectRoot();
    }
    // m_refreshOnMake is turned off when the frame is hidden, so pages made while hidden are not
    // refreshed on creation.
    if (m_refreshOnMake)
        page->RefreshPage();
    return page;
}

void Frame::ConnectPage(int index)
{
    // Only the pages from FRAME_PAGE_LIVE1 to FRAME_PAGE_PLAYBACK, and the passenger page, report
    // full-screen video. UniqueConnection allows a second call for the same page without doubling
    // the slot.
    if ((index >= FRAME_PAGE_LIVE1 && index <= FRAME_PAGE_PLAYBACK) || index == FRAME_PAGE_PASSENGER)
        connect(m_pages[index], &PageForm::sig_full_screen, this, &Frame::OnVideoFullScreen, Qt::UniqueConnection);
}

void Frame::ConnectPageToLogin(int index)
{
    // Live and playback pages, and the wall page through its operate form, take the login dialog's
    // signals; no other page does.
    if (index >= FRAME_PAGE_LIVE1 && index <= FRAME_PAGE_LIVE4)
        static_cast<LiveForm*>(m_pages[index])->ConnectLoginSignals(m_loginDlg);
    else if (index == FRAME_PAGE_PLAYBACK)
        static_cast<PlayBackForm*>(m_pages[index])->ConnectLoginSignals(m_loginDlg);
    else if (index == FRAME_PAGE_WALL)
        static_cast<WallForm*>(m_pages[index])->GetOperateForm()->ConnectLoginSignals(m_loginDlg);
}

void Frame::paintEvent(QPaintEvent* event)
{
    WaitTaskWidget::paintEvent(event);
    // Queued behind the flush of this paint: the live screens restored behind other pages play,
    // then the pages not asked for yet are made, one per pass.
    if (m_complete && !m_nextPagePosted && (!AllPagesMade() || LivePlayPending())) {
        // The flag keeps repeated paints from queuing more than one MakeNextPage. MakeNextPage
        // clears it when it runs.
        m_nextPagePosted = true;
        QTimer::singleShot(0, this, &Frame::MakeNextPage);
    }
}

bool Frame::LivePlayPending() const
{
    for (int index = FRAME_PAGE_LIVE1; index <= FRAME_PAGE_LIVE4; ++index)
        if (auto* live = static_cast<LiveForm*>(m_pages[index]); live && live->HasPendingPlay())
            return true;
    return false;
}

// Does at most one unit per pass, in this order of priority: start one pending live play, else
// place the page made in the previous pass, else make the next missing page in kPageMakers order.
// It reposts itself until nothing is left. A hidden frame ends the chain, and the next paint after
// showing starts it again.
void Frame::MakeNextPage()
{
    m_nextPagePosted = false;
    if (!isVisible() || (AllPagesMade() && !LivePlayPending()))
        return;
    // A window made while a modal dialog is up stays blocked for input once that dialog is gone
    // (the pages' video panes make native windows): wait for it to close.
    if (QApplication::activeModalWidget()) {
        // The flag stays set while waiting, so paints do not queue a second chain; the check
        // repeats every 100 ms.
        m_nextPagePosted = true;
        QTimer::singleShot(100, this, &Frame::MakeNextPage);
        return;
    }
    bool passUsed = false;
    // The first live page that actually starts a play uses up the pass.
    for (int index = FRAME_PAGE_LIVE1; index <= FRAME_PAGE_LIVE4 && !passUsed; ++index)
        if (auto* live = static_cast<LiveForm*>(m_pages[index]))
            passUsed = live->PlayPendingView();
    if (!passUsed && m_unplaced) {
        PlacePage(m_unplacedIndex, std::exchange(m_unplaced, nullptr));
        passUsed = true;
    }
    for (const auto& maker : kPageMakers) {
        if (passUsed)
            break;
        // A new page is only made in this pass; it is placed by the next one.
        if (!m_pages[maker.first]) {
            m_unplaced = NewPage(maker.first);
            m_unplacedIndex = maker.first;
            break;
        }
    }
    if (!AllPagesMade() || LivePlayPending()) {
        m_nextPagePosted = true;
        QTimer::singleShot(0, this, &Frame::MakeNextPage);
    }
}

void Frame::Complete(int part)
{
    // In parts, each short enough for one pass of the event loop.
    switch (part) {
    // The parts rely on one another in this order: tabs first, then the pop-ups, which the
    // alarm-view part connects to, then the rest, which connects the alarm view.
    case 0:
        CompleteTabs();
        break;
    case 1:
        CompletePopups();
        break;
    case 2:
        CompleteAlarmView();
        break;
    default:
        CompleteRest();
        break;
    }
}

void Frame::CompleteTabs()
{
    // 3. full-screen video of the pages with video
    for (int i = 0; i < FRAME_PAGE_COUNT; ++i)
        if (m_pages[i])
            ConnectPage(i);

    // 4. the main tab bar
    CCustomTabWidget* tabs = m_title->GetTabWidget();
    tabs->SetPageStack(m_body->PageStack());
    // A copy of the slots at this moment; pages not made yet are null here.
    QWidget* pages[FRAME_PAGE_COUNT];
    for (int i = 0; i < FRAME_PAGE_COUNT; ++i)
        pages[i] = m_pages[i];
    CCustomTabWidget::SetMainWindow(this);
    ShellModules::SetTest(&Frame::IsModuleEnabled);
    VideoManager::SetSysConfigFactory([](int page, QWidget* parent) -> QDialog* {
        return new SysConfigDlg(page, parent);
    });
    DevEncode::SetEncodeCfgFactory([](const CDeviceBean& device, QWidget* parent) -> QDialog* {
        auto* dlg = new CDevEncodeCfg(parent);
        dlg->LoadDevice(device);
        return dlg;
    });
    VideoPaneDialogs::SetRecordCutFactory(
        [](CHN_ID chn, N_TIME_T begin, N_TIME_T end, int source, int type, QWidget* parent) -> QDialog* {
            return new RecordCut(chn, begin, end, source, type, parent);
        });
    VideoPaneDialogs::SetAlarmOutFactory(
        [](CHN_ID chn, QWidget* parent) -> QDialog* { return new AlarmOutCtrlDlg(chn, parent); });
    PlaybackDownloadDialogs::SetRecordDownloadFactory(
        [](const QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& records, const CRecordBean& context,
           const std::map<CHN_ID, RECORDTAG_LIST>& tags, const std::map<CHN_ID, RECORDLOCK_LIST>& locks, int type,
           QWidget* parent) -> QDialog* { return new RecordDownload(records, context, tags, locks, type, parent); });
    // Without the wall right the pane gets no wall selection at all.
    VideoPaneDialogs::SetWallSelectFactory(
        []() -> QDialog* {
            // The permission must be exactly 1; any other result means no wall dialog is offered.
            if (CServiceManager::GetInstance()->SessionQueryUserPermission(8) != 1)
                return nullptr;
            return new WallSelectDlg(nullptr);
        },
        [](QDialog* dialog, N_HWND window) {
            auto* dlg = qobject_cast<WallSelectDlg*>(dialog);
            // A missing dialog or a dialog of another type counts as not played.
            return dlg && dlg->PlayOnSelected(window);
        });
    // Preview windows get a real pane.
    WidgetForm::SetPlayDlgCreator([](bool live, QWidget* parent) -> QDialog* { return new VideoPlayDlg(live, parent); });
    // The tab bar gets Page as its callback, so a tab whose page is still null makes it on first
    // use.
    tabs->SetPages(pages, true, [this](int id) -> QWidget* { return Page(id); });
    tabs->InitMenuGroup();
    // The home tab is added and shown first, and CloseWindows later keeps the first tab open.
    tabs->AddPage(static_cast<TAB_PAGE_E>(FRAME_PAGE_HOME), m_pages[FRAME_PAGE_HOME]);
    tabs->ShowTab(static_cast<TAB_PAGE_E>(FRAME_PAGE_HOME), false, true);

}

void Frame::CompletePopups()
{
    // 5.
    m_bMaxed = false;

    // 6. the alarm pop-up
    m_framePop = new FramePop(nullptr);
    m_framePop->hide();
    // FramePop is made hidden and without a parent, then parented to the frame using the flags it
    // supplies itself.
    m_framePop->setParent(this, FramePop::PopFlags());
    m_framePop->SetMainFrame(this);

    // 7. greeting overlay
    m_celebrate = new Celebrate;
    // The overlay is kept in m_celebrate and deleted in the destructor, in both branches.
    m_celebrate->SetParentWidget(this);

    // 8.
    PlaceFramePop();

}

void Frame::CompleteAlarmView()
{
    // 9. home page buttons
    connect(m_home->m_basicGroup, &QButtonGroup::idClicked, this, &Frame::showTab_slot);
    connect(m_home->m_commonGroup, &QButtonGroup::idClicked, this, &Frame::showTab_slot);

    // 10. alarm-linked view window
    m_alarmView = new AlarmViewWidget(5, nullptr);
    m_alarmView->hide();

    // 11.
    connect(m_framePop, &FramePop::show_alarm_record, this, &Frame::resetAlarmRecordTab);
    // The status bar's alarm button drives the alarm pop-up directly.
    connect(m_status->ui->alarmBtn, &QPushButton::clicked, m_framePop, &FramePop::showAlarmWin_slot);


}

void Frame::CompleteRest()
{
    // 13. title
    CCustomizedInfo info;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_CUSTOMIZED, &info);
    const QString product = QString::fromStdString(info.strProductName);
    setWindowTitle(product + QString(12, QLatin1Char(' ')));

    // 14. the alarm-sound thread
    m_soundThread = new QThread;
    m_soundThread->setObjectName(QStringLiteral("AlarmSound"));
    // The handle is made without a parent, as moveToThread requires. Its connections are made
    // first and it is moved later, so the queued slots then run on the sound thread.
    m_soundHandle = new PlaySoundHandle;

    // 15. connections
    connect(m_title, &FrameTitle::showMax, this, &Frame::showMax);
    connect(m_title, &FrameTitle::showMin, this, &Frame::showMin);
    connect(m_title, &FrameTitle::switch_user, this, &Frame::OnSwitchUser);
    connect(m_title, &FrameTitle::switch_device, this, &Frame::OnSwitchCloudDev);
    connect(m_title, &FrameTitle::lock_user, this, &Frame::OnLockUser);
    connect(m_title, &FrameTitle::homeBtn_clicked, this, &Frame::showTab_slot);
    connect(m_title, &FrameTitle::exit_signal, this, &Frame::OnExit);
    connect(m_body, &FrameCentral::exit_signal, this, &Frame::OnExit);
    connect(m_title->GetTabWidget(), &CCustomTabWidget::dragTab_out, this, &Frame::OnDragTabOut);
    connect(m_alarmView, &AlarmViewWidget::show_alarm_view, this, &Frame::showAlarmViewSlot, Qt::QueuedConnection);
    connect(m_alarmView, &AlarmViewWidget::show_alarm_record, this, &Frame::resetAlarmRecordTab);
    connect(m_alarmView, &AlarmViewWidget::locate_chn_on_map, this, &Frame::OnLocateChnOnMap);
    connect(m_status, &FrameStatue::hide_frame_pop, this, &Frame::OnHideFramePop);
    connect(m_framePop, &FramePop::showViewSig, this, &Frame::showViewSlot);
    // Registered so that a CEventBean* can travel through the queued report_event connection
    // below.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    // Queued to itself, so OnReportEvent runs in this object's thread even when report_event is
    // emitted elsewhere.
    connect(this, &Frame::report_event, this, &Frame::OnReportEvent, Qt::QueuedConnection);
    connect(this, &Frame::sendSoundText, m_soundHandle, &PlaySoundHandle::OnPlayAlarmSound, Qt::QueuedConnection);
    // A failed read of the alarm configuration on the sound thread is shown here.
    connect(m_soundHandle, &PlaySoundHandle::sound_failed, this,
            [](int rc) { PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(rc))); },
            Qt::QueuedConnection);

    // 16. the login dialog
    m_loginDlg = LoginDlg::GetInstance();
    m_loginDlg->SetFrame(this);
    // Pages made before this point get the login signals here; later ones get them in PlacePage.
    for (int i = 0; i < FRAME_PAGE_COUNT; ++i)
        if (m_pages[i])
            ConnectPageToLogin(i);
    m_status->ConnectLoginSignals(m_loginDlg);

    // 17. the pinyin table is read now, before any search box is used
    PinyinManager::GetInstance();

    // 18.
    m_soundHandle->moveToThread(m_soundThread);
    // Started only after the move, so the handle's first queued slot already runs on the new
    // thread.
    m_soundThread->start(QThread::InheritPriority);

    // 19.
    CServiceManager* svc = CServiceManager::GetInstance();
    // Service events are attached last, once everything they may reach exists. The destructor
    // detaches them only for a completed frame, which matches this.
    svc->AttachServiceEvent(this, EVENT_GROUP_MAIN_FAIL);
    svc->AttachServiceEvent(this, EVENT_GROUP_MAIN_ERROR);
    svc->AttachServiceEvent(this, EVENT_GROUP_MAIN_ALARM);
}

Frame::~Frame()
{
    // An unfinished frame never attached events or started the sound thread, so only the objects
    // themselves are deleted.
    if (!m_complete) {
        for (PageForm* page : qAsConst(m_pages))
            delete page;
        delete m_celebrate;
        delete m_alarmView;
        delete m_framePop;
        return;
    }
    CServiceManager* svc = CServiceManager::GetInstance();
    svc->DetachServiceEvent(this, EVENT_GROUP_MAIN_FAIL);
    svc->DetachServiceEvent(this, EVENT_GROUP_MAIN_ERROR);
    svc->DetachServiceEvent(this, EVENT_GROUP_MAIN_ALARM);
    for (int i = 1; i < m_pages.size(); ++i)
        delete m_pages[i];
    // A page that has been made but not placed has no parent, so nothing else would delete it.
    delete m_unplaced;
    // Auxiliary windows are made without a parent and are owned only through this list.
    qDeleteAll(m_auxWindows);
    m_auxWindows.clear();
    delete m_celebrate;
    delete m_alarmView;
    delete m_framePop;
    // No slot of the worker may run while it is destroyed.
    m_soundThread->quit();
    m_soundThread->wait();
    delete m_soundHandle;
    delete m_soundThread;
    // Transfer threads are stopped after the sound thread has been joined and its handle deleted.
    StopTransferThreads();
    // Built again in the language of a later main window.
    PopInfo::DelInstance();
    MyMessagBox::DelInstance();
    TxtErrCode::DelInstance();
}

bool Frame::IsModuleEnabled(PAGE_BTN_E btn)
{
    CDeviceVerInfo version;
    CServiceManager::GetInstance()->GetDevVersion(version);
    // Buttons outside the table are logged and refused before kModules is read.
    if (btn < PAGE_BTN_HOME || btn > PAGE_BTN_OPLOG) {
        QV_LOG(4, QStringLiteral("Invalid btn [%1]").arg(static_cast<int>(btn)));
        return false;
    }
    return ruleHolds(kModules[btn]);
}

bool Frame::IsPageEnabled(int page)
{
    CDeviceVerInfo version;
    CServiceManager::GetInstance()->GetDevVersion(version);
    if (page < 0 || page >= FRAME_PAGE_COUNT) {
        QV_LOG(4, QStringLiteral("Invalid tab page [%1]").arg(page));
        return false;
    }
    // Home is always allowed. Each live page uses the live-view row. Pages up to alarm
    // configuration use row page - 3, and pages up to users use row page - 2, the inverse of the
    // offsets in showTab_slot. Alarm records and the last page use rules written out equal to
    // their table rows.
    if (page == FRAME_PAGE_HOME)
        return true;
    if (page <= FRAME_PAGE_LIVE4)
        return ruleHolds(kModules[PAGE_BTN_LIVE]);
    if (page <= FRAME_PAGE_ALARM_CONFIG)
        return ruleHolds(kModules[page - 3]);
    if (page == FRAME_PAGE_ALARM_RECORD)
        return ruleHolds({8, -1, -1});
    if (page <= FRAME_PAGE_USER)
        return ruleHolds(kModules[page - 2]);
    if (page == FRAME_PAGE_RECPLAN)
        return ruleHolds(kModules[PAGE_BTN_RECPLAN]);
    return ruleHolds({16, -1, -1});
}

void Frame::InitAfterLogin()
{
    // Maximizes before RestoreState runs.
    showMax(true);
    RestoreState();
}

void Frame::ShowFrame(bool show)
{
    // Both directions do nothing when the frame is already in the requested state.
    if (show) {
        if (isVisible())
            return;
        RestoreState();
        this->show();
    } else {
        if (!isVisible())
            return;
        hide();
        // Hiding stops page refreshes on creation, then saves state before the tabs and auxiliary
        // windows are closed.
        m_refreshOnMake = false;
        SaveState();
        CloseWindows();
    }
}

void Frame::showTab_slot(int nBtn)
{
    // Buttons map to pages by fixed offsets: from playback to alarm records a button b opens page
    // b + 3, and from patrol to the operation log page b + 2. Client configuration opens a dialog
    // instead of a page. Live view lets ChooseLivePage choose which live page to open.
    if (nBtn == PAGE_BTN_HOME) {
        ShowPage(FRAME_PAGE_HOME);
    } else if (nBtn == PAGE_BTN_LIVE) {
        ChooseLivePage();
    } else if (nBtn >= PAGE_BTN_PLAYBACK && nBtn <= PAGE_BTN_ALARM_RECORD) {
        ShowPage(nBtn + 3);
    } else if (nBtn == PAGE_BTN_CLIENT_CONFIG) {
        VideoManager::OpenSysConfig(0, this);
    } else if (nBtn >= PAGE_BTN_PATROL && nBtn <= PAGE_BTN_OPLOG) {
        ShowPage(nBtn + 2);
    } else {
        QV_LOG(3, QStringLiteral("Invalid btn [%1]").arg(nBtn));
    }
}

void Frame::OnShowLive()
{
    ChooseLivePage();
}

void Frame::ChooseLivePage()
{
    // Shows the first live page not already open and remembers it. With all four open, the last
    // remembered one is shown again. Calling Page here may make a live page on the spot.
    for (int page = FRAME_PAGE_LIVE1; page <= FRAME_PAGE_LIVE4; ++page) {
        if (!Page(page)->IsOpen()) {
            m_nLastLivePage = page;
            ShowPage(page);
            return;
        }
    }
    ShowPage(m_nLastLivePage);
}

void Frame::ShowPage(int page)
{
    // A page hosted in an auxiliary window is shown there and that window raised. Otherwise the
    // main bar shows it, adding a tab when it has none.
    for (AuxiliaryMonitorForm* aux : m_auxWindows) {
        if (aux->ShowTab(static_cast<TAB_PAGE_E>(page), false, true)) {
            aux->raise();
            return;
        }
    }
    CCustomTabWidget* tabs = m_title->GetTabWidget();
    if (!tabs->ShowTab(static_cast<TAB_PAGE_E>(page), false, true))
        tabs->AddAndShowTab(static_cast<TAB_PAGE_E>(page), false, false);
}

void Frame::showMax(bool bMax)
{
    m_bMaxed = bMax;
    if (bMax) {
        // The normal size and position are saved separately and restored in that order. While the
        // frame is hidden only the state flag is set, so nothing is shown early.
        m_normalGeometry = QRect(QPoint(0, 0), size());
        m_normalPos = pos();
        if (isVisible())
            showMaximized();
        else
            setWindowState(windowState() | Qt::WindowMaximized);
        // The geometry is then set to the available area of the screen under the window's centre,
        // or the primary screen as a fallback. The message pop-ups are given that width.
        QScreen* screen = QGuiApplication::screenAt(geometry().center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : geometry();
        setGeometry(area);
        m_title->SetMaxState(true);
        MyMessagBox::GetInstance()->SetMainFrame(this, area.width());
        PopInfo::GetInstance()->SetMainFrame(this, area.width());
    } else {
        showNormal();
        setGeometry(m_normalGeometry);
        move(m_normalPos);
        m_title->SetMaxState(false);
    }
}

void Frame::showMin()
{
    if (m_framePop->IsPopShown())
        m_framePop->hide();
    showMinimized();
}

void Frame::resizeEvent(QResizeEvent* event)
{
    WaitTaskWidget::resizeEvent(event);
    // While maximized and visible, a geometry that no longer matches the screen's available area
    // is pulled back to it.
    if (m_bMaxed && isVisible()) {
        QScreen* screen = QGuiApplication::screenAt(geometry().center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen && geometry() != screen->availableGeometry()) {
            showMaximized();
            setGeometry(screen->availableGeometry());
        }
    }
    // The greeting overlay always covers the whole frame, and the alarm pop-up is placed again to
    // follow the status bar.
    if (m_celebrate)
        m_celebrate->setGeometry(0, 0, width(), height());
    PlaceFramePop();
}

void Frame::moveEvent(QMoveEvent* event)
{
    WaitTaskWidget::moveEvent(event);
    PlaceFramePop();
}

void Frame::PlaceFramePop()
{
    // Resize and move events can arrive before the status bar or the pop-up exists; nothing is
    // done until both do.
    if (!m_framePop || !m_status)
        return;
    // The pop-up sits just above the status bar with 6 px margins. For a 1078 px status bar it is
    // 1066 px wide, at x 6, with its bottom at the status bar's top.
    m_framePop->resize(m_status->width() - 12, m_framePop->height());
    m_framePop->move(mapToGlobal(QPoint(6, m_status->geometry().top() - m_framePop->height())));
}

void Frame::OnHideFramePop()
{
    if (m_framePop->isVisible())
        m_framePop->showAlarmWin_slot();
}

bool Frame::AskToQuit()
{
    TaskWindow* tasks = m_status->GetTaskWindow();
    // The question warns that downloads will stop only when the task window has a running task.
    const QString text = tasks && tasks->HasRunningTask()
                             ? tr("All current recording download task(s) will stop. Continue?")
                             : tr("Do you want to quit?");
    return ShellMsg::YesNo(text);
}

void Frame::OnExit()
{
    // Unlike closeEvent and OnTerminate, this exit path first checks a session permission and
    // refuses without it.
    if (CServiceManager::GetInstance()->SessionQueryUserPermission(33) == 0) {
        ShellMsg::Info(tr("You do not have permission for this operation."));
        return;
    }
    if (!AskToQuit())
        return;
    // Windows are hidden before state is saved and tabs closed, then the event loop exits with
    // code 0.
    HideWindows();
    SaveState();
    CloseWindows();
    QCoreApplication::exit(0);
}

void Frame::OnTerminate()
{
    // The same shutdown as OnExit, without the permission check or the question.
    HideWindows();
    SaveState();
    CloseWindows();
    QCoreApplication::exit(0);
}

void Frame::closeEvent(QCloseEvent* event)
{
    if (!AskToQuit()) {
        // Ignoring the event keeps the window open when the user declines.
        event->ignore();
        return;
    }
    HideWindows();
    SaveState();
    CloseWindows();
    QCoreApplication::exit(0);
}

void Frame::OnSwitchUser()
{
    TaskWindow* tasks = m_status->GetTaskWindow();
    // The question is asked only while downloads run; declining cancels the switch.
    if (tasks && tasks->HasRunningTask()
        && !ShellMsg::YesNo(tr("All current recording download task(s) will stop. Continue?")))
        return;
    m_loginDlg->Relogin(LOGIN_MODE_SWITCH_USER, -1);
}

void Frame::OnSwitchCloudDev()
{
    TaskWindow* tasks = m_status->GetTaskWindow();
    if (tasks && tasks->HasRunningTask()
        && !ShellMsg::YesNo(tr("All current recording download task(s) will be stopped. Continue?")))
        return;
    m_loginDlg->Relogin(LOGIN_MODE_SWITCH_CLOUD_DEV, -1);
}

void Frame::OnLockUser()
{
    // Locking asks nothing, even with downloads running.
    m_loginDlg->Relogin(LOGIN_MODE_LOCK, -1);
}

void Frame::HideWindows()
{
    setVisible(false);
    m_alarmView->hide();
    m_framePop->hide();
    for (AuxiliaryMonitorForm* aux : m_auxWindows)
        aux->hide();
}

void Frame::CloseWindows()
{
    // Running downloads are stopped first.
    if (TaskWindow* tasks = m_status->GetTaskWindow())
        tasks->StopAllTasks();
    CCustomTabWidget* tabs = m_title->GetTabWidget();
    const QList<int> ids = tabs->GetTabIds();
    // Tabs close from last to second, so the first tab stays open.
    for (int i = ids.size() - 1; i >= 1; --i)
        tabs->CloseTab(static_cast<TAB_PAGE_E>(ids[i]), true);
    // The list is copied because each close_slot emits delete_aux_screen, and OnDeleteAuxScreen
    // then removes that window from m_auxWindows during the loop.
    const QList<AuxiliaryMonitorForm*> aux = m_auxWindows;
    for (int i = aux.size() - 1; i >= 0; --i)
        aux[i]->close_slot();
}

void Frame::OnVideoFullScreen(TAB_PAGE_E page, bool full)
{
    // Every auxiliary window whose current tab is the page hides or shows itself. The frame does
    // too when the page is one of its tabs.
    for (AuxiliaryMonitorForm* aux : m_auxWindows)
        if (aux->GetCurrentTab() == page)
            aux->OnVideoFullScreen(full);
    if (m_title->GetTabWidget()->GetTabIds().contains(page))
        setVisible(!full);
}

void Frame::OnDragTabOut(TAB_PAGE_E page)
{
    QWidget* pages[FRAME_PAGE_COUNT];
    for (int i = 0; i < FRAME_PAGE_COUNT; ++i)
        pages[i] = m_pages[i];
    // Each drag makes a new parentless window tracked in m_auxWindows. Drags out of that window
    // come back here and make further windows.
    auto* aux = new AuxiliaryMonitorForm(pages, nullptr, [this](int id) -> QWidget* { return Page(id); });
    m_auxWindows.append(aux);
    connect(aux, &AuxiliaryMonitorForm::delete_aux_screen, this, &Frame::OnDeleteAuxScreen);
    connect(aux, &AuxiliaryMonitorForm::dragTab_out, this, &Frame::OnDragTabOut);
    aux->AddPage(page);
    aux->show();
}

void Frame::OnDeleteAuxScreen(quintptr hWnd)
{
    for (int i = 0; i < m_auxWindows.size(); ++i) {
        // The window is found by the native id it sent.
        if (static_cast<quintptr>(m_auxWindows[i]->winId()) == hWnd) {
            // The window is still inside its own signal: delete it once that has returned.
            m_auxWindows.takeAt(i)->deleteLater();
            return;
        }
    }
}

void Frame::resetAlarmRecordTab()
{
    ShowPage(FRAME_PAGE_ALARM_RECORD);
    // After switching, the alarm-records page opens on its first inner tab and the frame is
    // activated.
    static_cast<AlarmRecordForm*>(Page(FRAME_PAGE_ALARM_RECORD))->SetCurrentTab(0);
    activateWindow();
}

void Frame::OnLocateChnOnMap(CHN_ID lChnId)
{
    // The map is shown only when locating the channel succeeded.
    if (static_cast<MapForm*>(Page(FRAME_PAGE_EMAP))->LocateChnOnMap(lChnId))
        ShowPage(FRAME_PAGE_EMAP);
}

void Frame::showAlarmViewSlot()
{
    // Shown only when the pop-up allows linked video, the frame is visible and the login dialog is
    // not.
    if (!m_framePop->m_bShowLinkView || !isVisible() || m_loginDlg->isVisible())
        return;
    m_alarmView->show();
    m_alarmView->raise();
    // A window that is not full screen is also un-minimized and made active.
    if (!m_alarmView->m_bFullScreen)
        m_alarmView->setWindowState((m_alarmView->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
}

void Frame::showViewSlot(bool b)
{
    m_alarmView->m_bShowLinkVideo = b;
    m_alarmView->hide();
}

void Frame::showEvent(QShowEvent* event)
{
    WaitTaskWidget::showEvent(event);
    CServiceManager* svc = CServiceManager::GetInstance();
    // Without a login the relogin dialog opens, and the pop-up and the session callback are
    // skipped.
    if (svc->SessionGetLoginStatus() == 0) {
        m_loginDlg->Relogin(LOGIN_MODE_RELOGIN, 3);
        return;
    }
    if (m_framePop->IsPopShown())
        m_framePop->show();
    svc->SessionSetCallBack();
}

void Frame::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers needed = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Ctrl+Shift+Alt+C in July shows the greeting overlay. Extra modifiers still match because
    // only these three are masked. Every other key is ignored and passes to the parent.
    if (event->key() == Qt::Key_C && (event->modifiers() & needed) == needed && QDate::currentDate().month() == 7) {
        m_celebrate->show();
        return;
    }
    event->ignore();
}

void Frame::OnTaskResult(int, TaskThread*)
{
}
