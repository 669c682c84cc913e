/*
 * Builds and runs the real-time people counting tab: a channel tree on the left of a splitter, and
 * on the right a live video grid with its play bar above a counts panel and a chart. Ticking
 * cameras in the tree goes to OnSelChanged, which keeps the ticks to one parent device, stores the
 * ticked set and starts a search for today's statistics. A 30 second timer repeats that search and
 * a 1 second timer polls its progress. When a search ends, its hourly counts are summed into
 * entered, left and remaining totals, shown in the labels and added to the chart as one point. The
 * progress timer also serves as the "search running" flag and the refresh timer as the "counting"
 * flag, so starting or stopping a service search also starts or stops its timer.
 */
#include "passenger_real.h"
#include "CCommonUtil.h"
#include "common_log.h"
#include "live_video_manager.h"
#include "passenger_custom_plot_real.h"
#include "passenger_real_chn_panel.h"
#include "passenger_real_play_ctrl.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include <QApplication>
#include <QDateTime>
#include <QDesktopWidget>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The page id sent with real_full_screen and the screen id given to the video grid at start-up;
// both are passed on as they are.
constexpr int kPassengerPage = 13;
constexpr int kScreenId = 7;
// Interval of the repeated search: 30 s.
constexpr int kRefreshMs = 30000;
// Interval of progress polling: 1 s.
constexpr int kProgressMs = 1000;
// Delay between becoming a frameless window and going full screen; see OnFullScreenTimeout.
constexpr int kFullScreenDelayMs = 100;
// Statistic kind and time unit that BuildSearchCond writes into each search condition.
constexpr int kSearchKind = 2;
constexpr int kUnitDay = 2;
// Length of the searched window in seconds; SumTrafficData reads 24 hourly slots per record.
constexpr int kDaySeconds = 86400;
constexpr int kHoursOfDay = 24;
// Node kind passed to SetCheckedChannels when the ticks are trimmed to one owner.
constexpr int kVideoChannelNode = 8;

// Labels show plain text, so counts and axis texts are never read as rich text.
QLabel* makeLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Buttons never take keyboard focus, neither from clicks nor from Tab.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Builds the widget tree by hand. A horizontal splitter holds the channel tree on the left. On the
// right, the video grid and play bar take the spare height (stretch 1) above a statistics row that
// is at least 240 px high and does not grow vertically. That row holds a counts panel fixed at 350
// px wide and an expanding chart, with the y-axis labels to its left and the x-axis labels below
// it.
void Ui::PassengerReal::setupUi(QWidget* tab)
{
    if (tab->objectName().isEmpty())
        tab->setObjectName(QStringLiteral("PassengerReal"));
    tab->resize(886, 589);
    tab->setWindowTitle(QString());
    verticalLayout_3 = new QVBoxLayout(tab);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(Qt::Horizontal, tab);
    splitter->setObjectName(QStringLiteral("splitter"));
    verticalLayout_3->addWidget(splitter);

    frame_left = new QFrame(splitter);
    frame_left->setObjectName(QStringLiteral("frame_left"));
    verticalLayout = new QVBoxLayout(frame_left);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 1, 1, 1);
    btnVideoChn = makeButton(frame_left, "btnVideoChn", QCoreApplication::translate("PassengerReal", "Video Channel"));
    verticalLayout->addWidget(btnVideoChn);
    // Expanding vertically, so the tree fills the column under its header button.
    oGrouppanel = new PassengerRealChnPanel(frame_left);
    oGrouppanel->setObjectName(QStringLiteral("oGrouppanel"));
    oGrouppanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(oGrouppanel);
    splitter->addWidget(frame_left);

    frame_right = new QFrame(splitter);
    frame_right->setObjectName(QStringLiteral("frame_right"));
    frame_right->setFrameShape(QFrame::StyledPanel);
    frame_right->setFrameShadow(QFrame::Raised);
    verticalLayout_2 = new QVBoxLayout(frame_right);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    vertical_live = new QVBoxLayout;
    vertical_live->setObjectName(QStringLiteral("vertical_live"));
    vertical_live->setSpacing(0);
    oVideoPlay = new LiveVideoManager(frame_right);
    oVideoPlay->setObjectName(QStringLiteral("oVideoPlay"));
    vertical_live->addWidget(oVideoPlay, 1);
    oPassPlayCtrl = new ::PassengerRealPlayCtrl(frame_right);
    oPassPlayCtrl->setObjectName(QStringLiteral("oPassPlayCtrl"));
    vertical_live->addWidget(oPassPlayCtrl);
    verticalLayout_2->addLayout(vertical_live, 1);

    frame_real = new QFrame(frame_right);
    frame_real->setObjectName(QStringLiteral("frame_real"));
    frame_real->setFrameShape(QFrame::StyledPanel);
    frame_real->setFrameShadow(QFrame::Raised);
    frame_real->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    frame_real->setMinimumHeight(240);
    horizontalLayout_3 = new QHBoxLayout(frame_real);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->addWidget(frame_real);

    real_statics = new QFrame(frame_real);
    real_statics->setObjectName(QStringLiteral("real_statics"));
    real_statics->setMinimumWidth(350);
    real_statics->setMaximumWidth(350);
    real_statics->setFrameShape(QFrame::NoFrame);
    verticalLayout_6 = new QVBoxLayout(real_statics);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout_6->setSpacing(0);
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_3->addWidget(real_statics);

    frame_remain = new QFrame(real_statics);
    frame_remain->setObjectName(QStringLiteral("frame_remain"));
    frame_remain->setFrameShape(QFrame::StyledPanel);
    frame_remain->setFrameShadow(QFrame::Raised);
    frame_remain->setMinimumHeight(100);
    verticalLayout_5 = new QVBoxLayout(frame_remain);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setSpacing(30);
    verticalLayout_5->setContentsMargins(0, 30, 0, 10);
    verticalLayout_6->addWidget(frame_remain);
    verticalLayout_4 = new QVBoxLayout;
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(6);
    label_picTop = makeLabel(frame_remain, "label_picTop");
    label_remainValue = makeLabel(frame_remain, "label_remainValue");
    label_remainValue->setMinimumSize(48, 48);
    label_remainValue->setAlignment(Qt::AlignCenter);
    btnRemain = makeButton(frame_remain, "btnRemain", QCoreApplication::translate("PassengerReal", "People Remaining"));
    btnRemain->setMaximumWidth(200);
    label_picBottom = makeLabel(frame_remain, "label_picBottom");
    // The top picture, the remaining count, its caption and the bottom picture stack centred in
    // one column.
    for (QWidget* w : {static_cast<QWidget*>(label_picTop), static_cast<QWidget*>(label_remainValue),
                       static_cast<QWidget*>(btnRemain), static_cast<QWidget*>(label_picBottom)})
        verticalLayout_4->addWidget(w, 0, Qt::AlignHCenter);
    verticalLayout_5->addLayout(verticalLayout_4);
    horizontalLayout_5 = new QHBoxLayout;
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setHorizontalSpacing(10);
    formLayout->setVerticalSpacing(10);
    btnEnter = makeButton(frame_remain, "btnEnter", QCoreApplication::translate("PassengerReal", "People Entered"));
    label_enter = makeLabel(frame_remain, "label_enter");
    label_enter->setMinimumWidth(20);
    btnLeft = makeButton(frame_remain, "btnLeft", QCoreApplication::translate("PassengerReal", "People Left"));
    label_left = makeLabel(frame_remain, "label_left");
    label_left->setMinimumWidth(20);
    // The entered and left counts form button/label rows, held centred between two expanding
    // spacers.
    formLayout->addRow(btnEnter, label_enter);
    formLayout->addRow(btnLeft, label_left);
    horizontalLayout_5->addLayout(formLayout);
    horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_5->addLayout(horizontalLayout_5);

    frame_chart = new QFrame(frame_real);
    frame_chart->setObjectName(QStringLiteral("frame_chart"));
    frame_chart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    verticalLayout_8 = new QVBoxLayout(frame_chart);
    verticalLayout_8->setObjectName(QStringLiteral("verticalLayout_8"));
    verticalLayout_8->setSpacing(0);
    verticalLayout_8->setContentsMargins(10, 10, 10, 10);
    horizontalLayout_3->addWidget(frame_chart);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    verticalLayout_7 = new QVBoxLayout;
    verticalLayout_7->setObjectName(QStringLiteral("verticalLayout_7"));
    verticalLayout_7->setSpacing(0);
    verticalLayout_7->setContentsMargins(0, 10, 0, 10);
    label_yMax = makeLabel(frame_chart, "label_yMax");
    label_yZero = makeLabel(frame_chart, "label_yZero");
    for (QLabel* l : {label_yMax, label_yZero}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(80);
    }
    // Default y range is 0 to 10; ClosePage restores the same values.
    label_yMax->setText(QStringLiteral("10"));
    label_yZero->setText(QStringLiteral("0"));
    verticalLayout_7->addWidget(label_yMax);
    verticalLayout_7->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_7->addWidget(label_yZero);
    horizontalLayout->addLayout(verticalLayout_7);
    real_chart = new CustomPlotReal(frame_chart);
    real_chart->setObjectName(QStringLiteral("real_chart"));
    real_chart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalLayout->addWidget(real_chart);
    verticalLayout_8->addLayout(horizontalLayout);
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(60, 0, 0, 0);
    label_xBegin = makeLabel(frame_chart, "label_xBegin");
    label_xEnd = makeLabel(frame_chart, "label_xEnd");
    horizontalLayout_2->addWidget(label_xBegin);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(label_xEnd);
    verticalLayout_8->addLayout(horizontalLayout_2);
    splitter->addWidget(frame_right);
}

// setupUi must run first, because the tree registration and grid set-up below reach their widgets
// through ui. The destructor's IsSearching also needs the timers made by InitTimer.
PassengerReal::PassengerReal(QWidget* parent) : QWidget(parent), ui(new Ui::PassengerReal)
{
    ui->setupUi(this);
    // Makes this tab's tree the one that is refreshed when grid panes report which channels they
    // play.
    PassengerRealChnPanel::RegisterTree(ui->oGrouppanel);
    ui->oVideoPlay->InitScreen(kScreenId, true, 0);
    InitTimer();
    InitConnect();
    m_handle = 0;
    m_bFullScreen = false;
    InitStyle();
    ResetCount();
    ui->oVideoPlay->SetSelPane(0);
    // -1 means no owner is fixed yet, so the first ticked camera sets it.
    m_owner = -1;
    ui->real_statics->setFrameShape(QFrame::NoFrame);
}

// Stops a running service search before the form is deleted; the timers are children of this
// widget and are destroyed with it.
PassengerReal::~PassengerReal()
{
    if (IsSearching())
        CServiceManager::GetInstance()->AvStopTrafficSearch(m_handle);
    delete ui;
}

// Both timers are created stopped. OnSelChanged starts the refresh timer, and
// OnSearchPassengerReal starts the progress timer.
void PassengerReal::InitTimer()
{
    m_pRefreshTimer = new QTimer(this);
    m_pRefreshTimer->setInterval(kRefreshMs);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &PassengerReal::OnSearchTimeout);
    m_pProgressTimer = new QTimer(this);
    m_pProgressTimer->setInterval(kProgressMs);
    connect(m_pProgressTimer, &QTimer::timeout, this, &PassengerReal::OnGetSearchProgress);
}

// Tick changes go to OnSelChanged. The tree's play requests go to the grid, and the grid's
// selected pane is passed back to the tree. Full-screen requests from both the grid and the play
// bar go to OnFullScreen, and the chart's axis texts go to OnUpdateXYlabels.
void PassengerReal::InitConnect()
{
    PassengerRealChnPanel* tree = ui->oGrouppanel;
    LiveVideoManager* grid = ui->oVideoPlay;
    connect(tree, &DevicePanel::check_changed, this, &PassengerReal::OnSelChanged);
    connect(tree, &LiveVideoChnPanel::play_stream, grid, &LiveVideoManager::OnPlayStream);
    connect(tree, &LiveVideoChnPanel::play_group, grid, &LiveVideoManager::OnPlayGroup);
    connect(grid, &VideoManager::sel_chn, tree, &DevicePanel::OnSetSelectChn);
    connect(grid, &VideoManager::sig_full_screen, this, &PassengerReal::OnFullScreen);
    connect(ui->oPassPlayCtrl, &PassengerRealPlayCtrl::layout_chosen, grid, &VideoManager::SetPaneLayout);
    connect(ui->oPassPlayCtrl, &PassengerRealPlayCtrl::sig_closeall, grid, &VideoManager::OnCloseAllInThread);
    connect(ui->oPassPlayCtrl, &PassengerRealPlayCtrl::sig_fullscreen, this, &PassengerReal::OnFullScreen);
    connect(ui->real_chart, &CustomPlotReal::update_axislabel, this, &PassengerReal::OnUpdateXYlabels);
}

// Renames widgets, several of them to one shared name, so they can no longer be found by their
// setupUi names; later code reaches them only through ui.
void PassengerReal::InitStyle()
{
    ui->btnVideoChn->setObjectName(QStringLiteral("PanelCtrl"));
    for (QWidget* w : {static_cast<QWidget*>(ui->frame_left), static_cast<QWidget*>(ui->frame_right),
                       static_cast<QWidget*>(ui->frame_real), static_cast<QWidget*>(ui->real_chart)})
        w->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->label_picTop->setObjectName(QStringLiteral("RealRemainArea"));
    ui->label_picBottom->setObjectName(QStringLiteral("RealRemainArea"));
    ui->frame_chart->setObjectName(QStringLiteral("PanelBorderLeft"));
    ui->frame_remain->setObjectName(QStringLiteral("PanelBorderRightTop"));
    ui->btnEnter->setObjectName(QStringLiteral("PeopleRealEnter"));
    ui->btnLeft->setObjectName(QStringLiteral("PeopleRealLeft"));
    ui->btnRemain->setObjectName(QStringLiteral("PeopleRealRemain"));
    ui->label_remainValue->setObjectName(QStringLiteral("PeopleRealRemainVaue"));
    for (QLabel* l : {ui->label_enter, ui->label_left, ui->label_yMax, ui->label_yZero})
        l->setObjectName(QStringLiteral("CommonLabelColor"));
    ui->label_xBegin->setObjectName(QStringLiteral("CommonLabelColor1"));
    ui->label_xEnd->setObjectName(QStringLiteral("CommonLabelColor1"));
    // Starting widths of the tree column and the right side.
    ui->splitter->setSizes({130, 400});
}

void PassengerReal::ResetCount()
{
    // "--" marks that there is no result yet; ShowCount replaces it.
    const QString none = QStringLiteral("--");
    ui->label_remainValue->setText(none);
    ui->label_enter->setText(none);
    ui->label_left->setText(none);
}

// A search counts as running exactly while its progress timer runs.
bool PassengerReal::IsSearching() const
{
    return m_pProgressTimer->isActive();
}

// Counting is on while the refresh timer runs, which is only while a non-empty set of cameras is
// counted.
bool PassengerReal::IsCounting() const
{
    return m_pRefreshTimer->isActive();
}

// Forgets the owner, so the next tick may choose cameras of any device.
void PassengerReal::RefreshPage()
{
    m_owner = -1;
}

void PassengerReal::StopSearch()
{
    // Does nothing when no search runs. The timer stops before the service call, so IsSearching is
    // already false during that call.
    if (!IsSearching())
        return;
    m_pProgressTimer->stop();
    CServiceManager::GetInstance()->AvStopTrafficSearch(m_handle);
}

// Keeps the ticks to cameras of one parent device, then restarts counting only when the ticked set
// differs from the counted one.
void PassengerReal::OnSelChanged()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    QList<qint64> ticked;
    ui->oGrouppanel->GetCheckedChannels(ticked, false);
    for (qint64 chn : ticked) {
        CDeviceBean device;
        // The device is looked up by the channel id's low 32 bits, sign-extended back to 64 bits.
        svc->DevGetElement(static_cast<qint64>(static_cast<int32_t>(chn & 0xFFFFFFFF)), device);
        const long long owner = device.parentId;
        // With no owner yet, or with a single tick, the camera's parent becomes the owner, so a
        // lone tick always switches the owner. Example: the owner is A, and the user leaves one
        // camera of device B ticked; the owner becomes B.
        if (m_owner == -1 || ticked.size() == 1) {
            m_owner = owner;
            continue;
        }
        if (owner == m_owner)
            continue;
        // Cameras of one owner only: keep those under the current owner.
        std::list<CDeviceBean> devices;
        svc->GetSubDevList(m_owner, devices);
        // Collects the ids of the owner's sub-devices that are ticked, each id once, compared in
        // the same low-32-bit form as above.
        QList<qint64> keep;
        for (const CDeviceBean& d : devices) {
            const qint64 id = static_cast<qint64>(static_cast<int32_t>(d.deviceId & 0xFFFFFFFF));
            if (ticked.contains(id) && !keep.contains(id))
                keep.append(id);
        }
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select a device.")));
        // The trimmed ticks replace the tree's ticks; this call returns without restarting the
        // count.
        ui->oGrouppanel->SetCheckedChannels(keep, kVideoChannelNode, true);
        return;
    }
    // Empty ticks free the owner for the next choice.
    if (ticked.isEmpty())
        m_owner = -1;
    const QSet<CHN_ID> tickedSet(ticked.begin(), ticked.end());
    // If the set equals the one counted now, nothing restarts, so a repeated signal with the same
    // ticks leaves the running count and the chart alone.
    if (tickedSet == m_counted)
        return;
    // Old counting stops before the chart is cleared and the new set stored, so no result of the
    // old set is drawn on the new chart.
    m_pRefreshTimer->stop();
    StopSearch();
    ui->real_chart->ClearData();
    ui->oGrouppanel->SetCountingChannels(QList<CHN_ID>(ticked.begin(), ticked.end()));
    m_counted = tickedSet;
    // An empty set leaves both timers stopped. Otherwise the first search runs at once and then
    // repeats every 30 s.
    if (!m_counted.isEmpty()) {
        BuildSearchCond();
        OnSearchPassengerReal();
        m_pRefreshTimer->start();
    }
}

// The condition covers today in local time, from midnight to 86400 s later. Example: at 14:30 on a
// given day, the start is 00:00 that day and the end is 00:00 the next day. The channels are
// copied from the set in its hash order.
void PassengerReal::BuildSearchCond()
{
    m_cond.channels.assign(m_counted.begin(), m_counted.end());
    m_cond.statKind = kSearchKind;
    m_cond.timeUnit = kUnitDay;
    const QDate today = QDateTime::fromSecsSinceEpoch(CCommonUtil::GetCurTime()).date();
    m_cond.startTime = static_cast<N_TIME_T>(today.startOfDay().toSecsSinceEpoch());
    m_cond.endTime = m_cond.startTime + kDaySeconds;
}

// Starts a new service search with m_cond; any running search is stopped first because m_handle
// holds only one. On success m_handle names the new search and polling starts. On failure the
// error text for r is shown and no polling starts; if the refresh timer runs, it tries again on
// its next tick.
void PassengerReal::OnSearchPassengerReal()
{
    if (IsSearching()) {
        StopSearch();
        QV_LOG(3, "Stop last searching");
    }
    const int r = CServiceManager::GetInstance()->AvSearchPassengerFlow(m_cond, m_handle);
    if (r == 0)
        m_pProgressTimer->start();
    else
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
}

// Polled every second. A failed query or 100 percent both end the search and fetch whatever data
// is there.
void PassengerReal::OnGetSearchProgress()
{
    unsigned int progress = 0;
    const int r = CServiceManager::GetInstance()->AvGetTreafficSearchPro(m_handle, progress);
    if (r != 0 || progress == 100)
        OnStopSearchData();
}

// Ends the current search: polling stops first, then the results are fetched, and the handle is
// released on the service whatever the fetch returned.
void PassengerReal::OnStopSearchData()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    m_pProgressTimer->stop();
    std::list<CTrafficStatisticsData> records;
    const int r = svc->AvGetTrafficData(m_handle, records);
    svc->AvStopTrafficSearch(m_handle);
    // A failure or an empty result shows the error text for r and leaves the labels and the chart
    // as they were.
    if (r != 0 || records.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    // Each finished search adds one chart point holding the totals at the time of the fetch.
    const CPassengerRealData data = SumTrafficData(records);
    ShowCount(data);
    ui->real_chart->AppendData(data);
    ui->real_chart->UpdateAxis();
    ui->real_chart->UpdateGraph();
}

// Sums the 24 hourly slots of every record. left is capped at entered, so the unsigned remaining
// cannot wrap below zero. Example: totals of entered 10 and left 12 become left 10, remaining 0.
CPassengerRealData PassengerReal::SumTrafficData(const std::list<CTrafficStatisticsData>& records) const
{
    uint32_t entered = 0;
    uint32_t left = 0;
    for (const CTrafficStatisticsData& d : records) {
        for (int i = 0; i < kHoursOfDay; ++i) {
            entered += d.entered[i];
            left += d.left[i];
        }
    }
    if (left > entered)
        left = entered;
    CPassengerRealData data;
    data.entered = entered;
    data.left = left;
    data.remaining = entered - left;
    // The time stamp is the moment of the fetch, not the searched window.
    data.time = CCommonUtil::GetLocalTimeString(CCommonUtil::GetCurTime());
    return data;
}

void PassengerReal::ShowCount(const CPassengerRealData& data)
{
    ui->label_enter->setText(QString::number(data.entered));
    ui->label_left->setText(QString::number(data.left));
    ui->label_remainValue->setText(QString::number(data.remaining));
}

// Refresh tick. Once the clock has passed the window's end, the window moves one day forward
// before the search. Example: start 0, end 86400 and now 90000 give start 86400, end 172800. The
// window moves one day per tick.
void PassengerReal::OnSearchTimeout()
{
    const N_TIME_T now = CCommonUtil::GetCurTime();
    if (now > m_cond.endTime) {
        const N_TIME_T start = m_cond.startTime;
        m_cond.startTime = start + kDaySeconds;
        m_cond.endTime = start + 2 * kDaySeconds;
    }
    OnSearchPassengerReal();
}

// Slot for the chart's axis signal: the two x texts go below the plot, and the y minimum and
// maximum go beside it.
void PassengerReal::OnUpdateXYlabels(QString strXlabel1, QString strXlabel2, uint ulYMinValue, uint ulYMaxValue)
{
    ui->label_xBegin->setText(strXlabel1);
    ui->label_xEnd->setText(strXlabel2);
    ui->label_yZero->setText(QString::number(ulYMinValue));
    ui->label_yMax->setText(QString::number(ulYMaxValue));
}

// Toggles full screen. Entering hides the tree, turns this tab into a frameless top-level window
// and goes full screen after a 100 ms delay. Leaving makes the tab a sub-window again, restores
// it, tells listeners and shows the tree. Both ways bring the play bar button and the grid into
// step.
void PassengerReal::OnFullScreen()
{
    if (!m_bFullScreen) {
        m_bFullScreen = true;
        ui->frame_left->hide();
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        QTimer::singleShot(kFullScreenDelayMs, this, &PassengerReal::OnFullScreenTimeout);
    } else {
        m_bFullScreen = false;
        setWindowFlags(Qt::SubWindow);
        setWindowFlags(windowFlags() & ~Qt::FramelessWindowHint);
        showNormal();
        // On leaving, the signal is sent at once; on entering, it is sent only after the delay,
        // from OnFullScreenTimeout.
        emit real_full_screen(static_cast<TAB_PAGE_E>(kPassengerPage), false);
        ui->frame_left->show();
    }
    ui->oPassPlayCtrl->SetFullScreen(m_bFullScreen);
    ui->oVideoPlay->SetFullScreen(m_bFullScreen);
}

void PassengerReal::OnFullScreenTimeout()
{
    // Left again before the delay ran out.
    if (!m_bFullScreen)
        return;
    showFullScreen();
    // Covers the whole screen that holds the parent widget, or this widget's own screen when it
    // has no parent.
    QWidget* anchor = parentWidget() ? parentWidget() : this;
    setGeometry(QApplication::desktop()->screenGeometry(anchor));
    emit real_full_screen(static_cast<TAB_PAGE_E>(kPassengerPage), true);
}

// Escape only leaves full screen and never enters it; other keys are ignored here.
void PassengerReal::keyReleaseEvent(QKeyEvent* event)
{
    if (m_bFullScreen && event->key() == Qt::Key_Escape)
        OnFullScreen();
}

void PassengerReal::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped, true);
    QWidget::showEvent(event);
}

// Returns the tab to its starting state: an empty grid, no counting marks, a cleared tree filter,
// and timers and any search stopped. Because m_counted is cleared, any non-empty set ticked later
// counts as a change and starts counting again.
void PassengerReal::ClosePage()
{
    ui->oVideoPlay->ClearScreen();
    ui->oGrouppanel->SetCountingChannels(QList<CHN_ID>());
    ui->oGrouppanel->ClearFilterAndRefresh();
    m_pRefreshTimer->stop();
    StopSearch();
    m_counted.clear();
    ui->real_chart->ClearData();
    ui->real_chart->UpdateGraph();
    ResetCount();
    // Puts the axis labels back to the setupUi defaults: 0 to 10 and no x texts.
    OnUpdateXYlabels(QString(), QString(), 0, 10);
}
