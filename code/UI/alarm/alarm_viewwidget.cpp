/*
 * Builds and runs the alarm-linked live view window. setupUi places a title bar above a splitter:
 * the alarm and linked-channel tables are on the left, and the video grid with its toolbar is on
 * the right. Update deep-copies each qualifying event and passes it to OnReportEvent through a
 * queued connection, which lists the alarm. A one-second single shot then refreshes the table and,
 * when asked, plays the alarm's linked channels. A one-second timer stops each pane when its
 * duration runs out. Full screen and maximize share one saved position and size to return to.
 */
#include "alarm_viewwidget.h"
#include "alarm_link_dev_modelex.h"
#include "alarm_src_dev_modelex.h"
#include "custom_check.h"
#include "live_video_manager.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "tableviewex.h"
#include "video_playctrl_layout.h"
#include "widget_title.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The only event type that Update and OnReportEvent handle; every other type is dropped.
constexpr int kEventLinkLive = 42;
// Upper bound on panes per playback; any further links of the same alarm are not played.
constexpr int kMaxPanes = 64;
const char* const kSeparatorStyle = "QLabel {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                                    "stop:0 #141414, stop:1 #424242); max-width:2px;}";

// A fixed 2x31 label used as a toolbar divider. Its look comes from kSeparatorStyle, which the
// constructor applies.
QLabel* separator(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(2, 31);
    return l;
}
} // namespace

void Ui::AlarmViewWidget::setupUi(QWidget* w)
{
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("AlarmViewWidget"));
    w->setMinimumSize(1160, 680);
    w->resize(1160, 680);
    verticalLayout_4 = new QVBoxLayout(w);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(1, 1, 1, 1);
    titleWidget = new WidgetTitle(w);
    titleWidget->setObjectName(QStringLiteral("titleWidget"));
    titleWidget->setFixedHeight(34);
    verticalLayout_4->addWidget(titleWidget);
    splitter = new QSplitter(Qt::Horizontal, w);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Stretch 1 gives the splitter all the spare height under the 34-pixel title.
    verticalLayout_4->addWidget(splitter, 1);

    layoutWidget = new QWidget(splitter);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    verticalLayout = new QVBoxLayout(layoutWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    btnRecord = new QPushButton(layoutWidget);
    btnRecord->setObjectName(QStringLiteral("btnRecord"));
    verticalLayout->addWidget(btnRecord);
    srcDevTable = new TableViewEx(layoutWidget);
    srcDevTable->setObjectName(QStringLiteral("srcDevTable"));
    // Stretches 2 and 1 give the alarm table two thirds of the height left beside the buttons and
    // toolbar, and the channel table one third.
    verticalLayout->addWidget(srcDevTable, 2);
    btnVideo = new QPushButton(layoutWidget);
    btnVideo->setObjectName(QStringLiteral("btnVideo"));
    verticalLayout->addWidget(btnVideo);
    destDevTable = new TableViewEx(layoutWidget);
    destDevTable->setObjectName(QStringLiteral("destDevTable"));
    verticalLayout->addWidget(destDevTable, 1);
    Link_View_Frame_3 = new QFrame(layoutWidget);
    Link_View_Frame_3->setObjectName(QStringLiteral("Link_View_Frame_3"));
    Link_View_Frame_3->setFixedHeight(34);
    horizontalLayout = new QHBoxLayout(Link_View_Frame_3);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(6, 0, 6, 0);
    btnGotoRecord = new QPushButton(Link_View_Frame_3);
    btnGotoRecord->setObjectName(QStringLiteral("btnGotoRecord"));
    horizontalLayout->addWidget(btnGotoRecord);
    horizontalLayout->addStretch(1);
    verticalLayout->addWidget(Link_View_Frame_3);

    oRightPanel = new QWidget(splitter);
    oRightPanel->setObjectName(QStringLiteral("oRightPanel"));
    verticalLayout_2 = new QVBoxLayout(oRightPanel);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(oRightPanel);
    frame->setObjectName(QStringLiteral("frame"));
    verticalLayout_3 = new QVBoxLayout(frame);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    oVideoPlay = new LiveVideoManager(frame);
    oVideoPlay->setObjectName(QStringLiteral("oVideoPlay"));
    verticalLayout_3->addWidget(oVideoPlay, 1);
    Link_View_Frame_2 = new QFrame(frame);
    Link_View_Frame_2->setObjectName(QStringLiteral("Link_View_Frame_2"));
    Link_View_Frame_2->setFixedHeight(34);
    horizontalLayout_3 = new QHBoxLayout(Link_View_Frame_2);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(6);
    horizontalLayout_3->setContentsMargins(6, 0, 6, 0);
    btnLayout = new QPushButton(Link_View_Frame_2);
    btnLayout->setObjectName(QStringLiteral("btnLayout"));
    horizontalLayout_3->addWidget(btnLayout);
    label_2 = separator(Link_View_Frame_2, "label_2");
    horizontalLayout_3->addWidget(label_2);
    ckLock = new CustomCheck(Link_View_Frame_2);
    ckLock->setObjectName(QStringLiteral("ckLock"));
    horizontalLayout_3->addWidget(ckLock);
    label_4 = separator(Link_View_Frame_2, "label_4");
    horizontalLayout_3->addWidget(label_4);
    ckRefresh = new CustomCheck(Link_View_Frame_2);
    ckRefresh->setObjectName(QStringLiteral("ckRefresh"));
    horizontalLayout_3->addWidget(ckRefresh);
    horizontalLayout_3->addStretch(1);
    btnGotoMap = new QPushButton(Link_View_Frame_2);
    btnGotoMap->setObjectName(QStringLiteral("btnGotoMap"));
    horizontalLayout_3->addWidget(btnGotoMap);
    btnFullScreen = new QPushButton(Link_View_Frame_2);
    btnFullScreen->setObjectName(QStringLiteral("btnFullScreen"));
    horizontalLayout_3->addWidget(btnFullScreen);
    verticalLayout_3->addWidget(Link_View_Frame_2);
    verticalLayout_2->addWidget(frame);
    // Only the right side grows on resize. The initial 400/760 split adds up to the 1160-pixel
    // starting width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({400, 760});

    retranslateUi(w);
    // Hooks the on_<object>_clicked slots, such as on_btnLayout_clicked, to the buttons by the
    // object names set above, so those names must not change.
    QMetaObject::connectSlotsByName(w);
}

void Ui::AlarmViewWidget::retranslateUi(QWidget* w)
{
    w->setWindowTitle(QString());
    btnRecord->setText(::AlarmViewWidget::tr("Alarm Info"));
    btnVideo->setText(::AlarmViewWidget::tr("Linked Video Channel"));
    btnGotoRecord->setToolTip(::AlarmViewWidget::tr("Alarm Records"));
}

AlarmViewWidget::AlarmViewWidget(int screenId, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::AlarmViewWidget)
{
    // Registered so that a CEventBean* can travel through the queued report_event connection.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    // 1.
    ui->setupUi(this);
    setObjectName(QStringLiteral("WidgetBK"));
    // A checked ckRefresh means auto refresh is off, matching the parameter of
    // OnAutoRefreshWindow.
    ui->ckRefresh->setText(tr("Lock Current Live View"));
    ui->ckLock->setText(tr("Lock Layout"));
    ui->titleWidget->ShowAlarmIcon(true);
    // 2.
    ui->oVideoPlay->InitScreen(screenId, true, 0);
    connect(ui->oVideoPlay, &VideoManager::sig_full_screen, this, &AlarmViewWidget::OnFullScreen);
    // 3.
    connect(this, &AlarmViewWidget::report_event, this, &AlarmViewWidget::OnReportEvent, Qt::QueuedConnection);
    // 4. the layout chooser is made when first opened
    // 5.
    connect(ui->ckLock, &CustomCheck::toggled, this, &AlarmViewWidget::OnLockWindow);
    connect(ui->ckRefresh, &CustomCheck::toggled, this, &AlarmViewWidget::OnAutoRefreshWindow);
    // 6.
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &AlarmViewWidget::OnTimeout);
    // 7.
    m_pSrcModel = new AlarmSrcDevModelEx(ui->srcDevTable, &m_listAlarm, nullptr);
    m_pLinkModel = new AlarmLinkDevModelEx(ui->destDevTable, &m_listLinkChn, nullptr);
    ui->srcDevTable->setModel(m_pSrcModel);
    ui->destDevTable->setModel(m_pLinkModel);
    ui->srcDevTable->horizontalHeader()->setStretchLastSection(true);
    ui->srcDevTable->setShowGrid(true);
    ui->srcDevTable->setColumnWidth(0, 150);
    ui->srcDevTable->setColumnWidth(1, 90);
    ui->srcDevTable->setColumnWidth(2, 150);
    ui->destDevTable->setShowGrid(true);
    ui->destDevTable->setColumnWidth(0, 100);
    // Clicking an alarm row makes it current and replays its links.
    connect(ui->srcDevTable, &QAbstractItemView::clicked, this, &AlarmViewWidget::RefreshWindow);
    // 8.
    ui->label_2->setStyleSheet(QLatin1String(kSeparatorStyle));
    ui->label_4->setStyleSheet(QLatin1String(kSeparatorStyle));
    ui->btnGotoRecord->setToolTip(tr("Alarm Records"));
    ui->btnGotoMap->setToolTip(tr("Locate on Map"));
    ui->btnFullScreen->setToolTip(tr("Full Screen"));
    ui->btnFullScreen->setCheckable(true);
    setWindowTitle(tr("Alarm Triggered Live Video"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::WindowModal);
    ui->titleWidget->SetTitle(tr("Alarm-triggered View"));
    connect(ui->titleWidget, &WidgetTitle::maxWdtSig, this, &AlarmViewWidget::OnMaximize);
    connect(ui->titleWidget, &WidgetTitle::closeWdtSig, this, &QWidget::close);
    // 9.
    ui->oVideoPlay->SetSelPane(0);
    // Subscribes to the alarm view event group. The destructor detaches first, before deleting the
    // models and form.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_ALARM_VIEW);
}

AlarmViewWidget::~AlarmViewWidget()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_ALARM_VIEW);
    delete m_pSrcModel;
    delete m_pLinkModel;
    // m_pLayout is still null if the chooser was never opened; deleting null does nothing.
    delete m_pLayout;
    delete ui;
}

PlayCtrlLayout* AlarmViewWidget::LayoutPopup() const
{
    // Created lazily on first use. The const_cast lets a const getter cache the popup, whose
    // OnClickLayout goes straight to the grid's SetPaneLayout.
    if (!m_pLayout) {
        auto* self = const_cast<AlarmViewWidget*>(this);
        self->m_pLayout = new PlayCtrlLayout(self);
        m_pLayout->hide();
        connect(m_pLayout, &PlayCtrlLayout::OnClickLayout, ui->oVideoPlay, &VideoManager::SetPaneLayout);
    }
    return m_pLayout;
}

bool AlarmViewWidget::IsTimerActive() const
{
    return m_pTimer->isActive();
}

void AlarmViewWidget::Update(CEventBean* event)
{
    // Only link-live events are handled. A is read as a CAlarmBean pointer and B as a list of
    // CLinkLiveBean. Both are copied into new heap objects, so the copy stays valid after the
    // caller's event is gone. show_alarm_view is emitted at once, before the copy is processed.
    if (!event || event->type != kEventLinkLive)
        return;
    auto* copy = new CEventBean(*event);
    emit show_alarm_view();
    auto* links = new QList<CLinkLiveBean>();
    if (const auto* src = reinterpret_cast<const std::list<CLinkLiveBean>*>(event->B))
        for (const CLinkLiveBean& l : *src)
            links->append(l);
    const auto* alarm = reinterpret_cast<const CAlarmBean*>(event->A);
    copy->A = reinterpret_cast<long long>(alarm ? new CAlarmBean(*alarm) : new CAlarmBean());
    copy->B = reinterpret_cast<long long>(links);
    // The copy is registered with m_parcels along with a deleter for A, B and the event itself.
    emit report_event(m_parcels.Hold(copy, [](CEventBean* e) {
        delete reinterpret_cast<CAlarmBean*>(e->A);
        delete reinterpret_cast<QList<CLinkLiveBean>*>(e->B);
        delete e;
    }));
}

void AlarmViewWidget::OnReportEvent(CEventBean* pEvent)
{
    // Taken out of m_parcels before use. From here on this slot deletes the event, its alarm and
    // its link list itself.
    m_parcels.Take(pEvent);
    if (!pEvent)
        return;
    if (pEvent->type == kEventLinkLive) {
        auto* alarm = reinterpret_cast<CAlarmBean*>(pEvent->A);
        auto* links = reinterpret_cast<QList<CLinkLiveBean>*>(pEvent->B);
        if (alarm && links)
            AddAlarm(*alarm, *links);
        delete links;
        delete alarm;
    }
    delete pEvent;
}

void AlarmViewWidget::AddAlarm(const CAlarmBean& alarm, const QList<CLinkLiveBean>& links)
{
    // Keyed by the whole identifier: alarms sharing only their low 32 bits are two alarms.
    const long long key = alarm.alarmId;
    // A repeated alarm id is ignored entirely, links included.
    if (m_mapLinks.contains(key))
        return;
    m_mapLinks.insert(key, links);
    m_listAlarm.prepend(alarm);
    // Newest first: on the 301st alarm, the oldest one and its links are dropped.
    if (m_listAlarm.size() > kMaxAlarms) {
        m_mapLinks.remove(m_listAlarm.last().alarmId);
        m_listAlarm.removeLast();
    }
    // With auto refresh off, the current alarm stays where the user put it, and no replay is
    // requested.
    if (m_bAutoRefresh)
        m_curAlarm = alarm;
    if (m_bShowLinkVideo)
        ScheduleRefresh(m_bAutoRefresh);
}

// Several alarms within a second share one refresh, and a replay request sticks until that refresh
// runs. Example: two alarms 200 ms apart start one timer, and OnRefresh runs once, about a second
// after the first.
void AlarmViewWidget::ScheduleRefresh(bool replay)
{
    if (!m_bRefreshPending) {
        QTimer::singleShot(1000, this, &AlarmViewWidget::OnRefresh);
        m_bRefreshPending = true;
    }
    if (replay)
        m_bReplayPending = true;
}

void AlarmViewWidget::OnRefresh()
{
    m_bRefreshPending = false;
    m_pSrcModel->Refresh();
    // With no current alarm (id -1 after ResetView), there is nothing to select or play.
    if (m_curAlarm.alarmId <= 0)
        return;
    ui->srcDevTable->selectRow(m_listAlarm.indexOf(m_curAlarm));
    if (m_bReplayPending) {
        PlayLinkChannels(m_mapLinks.value(m_curAlarm.alarmId));
        m_bReplayPending = false;
    }
}

void AlarmViewWidget::PlayLinkChannels(const QList<CLinkLiveBean>& links)
{
    // An empty link list leaves the current playback and its timer untouched.
    if (links.isEmpty())
        return;
    m_listDuration.clear();
    m_pTimer->stop();
    // Durations are kept in the order the channels are sent. The pane with index i stops after
    // m_listDuration[i] seconds, and m_nLongest is the largest of them.
    m_nLongest = -1;
    QList<CHN_ID> channels;
    for (const CLinkLiveBean& l : links) {
        if (channels.size() >= kMaxPanes)
            break;
        channels.append(l.linkChannel);
        m_listDuration.append(l.playSeconds);
        m_nLongest = qMax(m_nLongest, l.playSeconds);
    }
    // With the layout locked, the grid keeps its panes and the channels go into the existing
    // layout.
    if (!m_bLockLayout)
        ui->oVideoPlay->SetPaneLayoutByCount(channels.size());
    m_nElapsed = 0;
    m_listLinkChn = channels;
    m_pLinkModel->Refresh();
    ui->oVideoPlay->PlayChnList(channels);
    // One tick per second drives OnTimeout.
    m_pTimer->start(1000);
}

void AlarmViewWidget::OnTimeout()
{
    if (!m_bAutoRefresh)
        return;
    ++m_nElapsed;
    // With durations 10, 30 and 30, pane 0 stops at tick 10 and panes 1 and 2 at tick 30. The
    // timer also stops at tick 30, because 30 is the longest.
    for (int pane = 0; pane < m_listDuration.size(); ++pane)
        if (m_listDuration.at(pane) == m_nElapsed)
            ui->oVideoPlay->StopPane(pane);
    if (m_nElapsed == m_nLongest) {
        m_nElapsed = 0;
        m_pTimer->stop();
    }
}

void AlarmViewWidget::OnLockWindow(bool bLock)
{
    m_bLockLayout = bLock;
}

// The parameter is the ckRefresh state. Checked stops the duration timer and turns auto refresh
// off. Unchecked restarts the timer, which resumes counting from the current m_nElapsed.
void AlarmViewWidget::OnAutoRefreshWindow(bool bNotAuto)
{
    m_bAutoRefresh = !bNotAuto;
    if (bNotAuto) {
        if (m_pTimer->isActive())
            m_pTimer->stop();
    } else {
        m_pTimer->start(1000);
    }
}

void AlarmViewWidget::RefreshWindow(QModelIndex index)
{
    // Rows beyond the alarm list are ignored.
    if (!index.isValid() || index.row() >= m_listAlarm.size())
        return;
    m_curAlarm = m_listAlarm.at(index.row());
    // Forces a replay even when auto refresh is off, and calls OnRefresh directly without the
    // one-second delay. A refresh already scheduled still runs, but it replays only if asked
    // again.
    m_bReplayPending = true;
    OnRefresh();
}

void AlarmViewWidget::on_btnLayout_clicked()
{
    // Makes sure the chooser exists; a second click on the button hides it.
    LayoutPopup();
    if (m_pLayout->isVisible()) {
        m_pLayout->hide();
        return;
    }
    // Placed 5 pixels above the button. The point is mapped back to widget coordinates when the
    // chooser is a child rather than its own window.
    QPoint at = ui->btnLayout->mapToGlobal(ui->btnLayout->pos());
    at.setY(at.y() - m_pLayout->height() - 5);
    m_pLayout->move(m_pLayout->isWindow() ? at : mapFromGlobal(at));
    m_pLayout->show();
    m_pLayout->raise();
}

void AlarmViewWidget::on_btnFullScreen_clicked()
{
    OnFullScreen();
}

void AlarmViewWidget::OnFullScreen()
{
    QScreen* scr = screen();
    if (!m_bFullScreen) {
        // Position and size are saved only when the window is not maximized. A maximized window's
        // geometry is the screen's, and OnMaximize has already saved the normal one.
        if (!m_bMaximized) {
            m_savedPos = pos();
            m_savedGeometry = QRect(0, 0, width(), height());
        }
        ui->btnFullScreen->setChecked(true);
        ui->btnFullScreen->setToolTip(tr("Exit Full Screen"));
        m_bFullScreen = true;
        // Collapses the left tables so the grid fills the screen.
        ui->splitter->setSizes({0, 1});
        ui->titleWidget->hide();
        showFullScreen();
        if (scr)
            setGeometry(scr->geometry());
        ui->oVideoPlay->SetFullScreen(true);
        return;
    }
    ui->btnFullScreen->setChecked(false);
    ui->btnFullScreen->setToolTip(tr("Full Screen"));
    m_bFullScreen = false;
    // Leaving full screen returns to maximized or to the saved normal geometry, whichever state
    // came before.
    if (m_bMaximized) {
        showMaximized();
        if (scr)
            setGeometry(scr->availableGeometry());
    } else {
        showNormal();
        resize(m_savedGeometry.size());
        move(m_savedPos);
    }
    // A 1:1 ratio, so the width is split evenly instead of restoring the 400/760 split.
    ui->splitter->setSizes({1, 1});
    ui->oVideoPlay->SetFullScreen(false);
    ui->titleWidget->show();
}

void AlarmViewWidget::OnMaximize()
{
    // A second call restores the saved normal geometry and unchecks the title's max button.
    if (m_bMaximized) {
        showNormal();
        m_bMaximized = false;
        resize(m_savedGeometry.size());
        move(m_savedPos);
        ui->titleWidget->GetMaxButton()->setChecked(false);
        return;
    }
    m_savedPos = pos();
    m_savedGeometry = QRect(0, 0, width(), height());
    showMaximized();
    if (QScreen* scr = screen())
        setGeometry(scr->availableGeometry());
    m_bMaximized = true;
    ui->titleWidget->GetMaxButton()->setChecked(true);
}

void AlarmViewWidget::on_btnGotoRecord_clicked()
{
    // Closes first, then asks for the alarm record view.
    close();
    emit show_alarm_record();
}

void AlarmViewWidget::on_btnGotoMap_clicked()
{
    if (m_curAlarm.alarmId <= 0)
        return;
    // A non-zero result from IsDeviceAlarm means the source cannot be placed on the map, so the
    // user gets a message and no signal is sent.
    if (CServiceManager::GetInstance()->IsDeviceAlarm(static_cast<tagAlarmType>(m_curAlarm.alarmType),
                                                      m_curAlarm.sourceId)
        != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Cannot locate device on map.")));
        return;
    }
    emit locate_chn_on_map(m_curAlarm.sourceId);
}

void AlarmViewWidget::keyReleaseEvent(QKeyEvent* event)
{
    // Escape only leaves full screen; other keys do nothing here.
    if (event->key() == Qt::Key_Escape && m_bFullScreen)
        OnFullScreen();
}

void AlarmViewWidget::ResetView()
{
    // The grid's channels are closed and every list is emptied before the models refresh, so both
    // tables show nothing.
    m_listDuration.clear();
    m_pTimer->stop();
    ui->oVideoPlay->OnCloseAllInThread();
    m_listAlarm.clear();
    m_curAlarm.alarmId = -1;
    m_listLinkChn.clear();
    m_mapLinks.clear();
    m_bRefreshPending = false;
    m_pSrcModel->Refresh();
    m_pLinkModel->Refresh();
    ui->ckLock->setChecked(false);
    ui->ckRefresh->setChecked(false);
    CServiceManager* svc = CServiceManager::GetInstance();
    // The map button is shown when either permission query returns non-zero.
    ui->btnGotoMap->setVisible(svc->SessionQueryUserPermission(3) != 0 || svc->SessionQueryUserPermission(4) != 0);
}
