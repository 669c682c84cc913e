/*
 * Runs the people-counting report: the user ticks channels in the left panel, picks a time unit
 * and range, and starts a count that the service manager runs asynchronously under a handle kept
 * in m_handle. A one-second timer polls progress behind a cover widget; on completion, failure or
 * a user stop, OnStopSearchData fetches the per-channel records, sums them into chart series and
 * fills the table rows that the model reads in place. The shared state is m_cond, m_records,
 * m_sum, m_rows and m_nUnitCount, and the range checks must set m_nUnitCount before SumChannels
 * reads it. The filled rows can then be exported as CSV.
 */
#include "passenger_report.h"
#include "common_export_dir.h"
#include "CCommonUtil.h"
#include "common_csv_text.h"
#include "custom_check.h"
#include "custom_datetimeedit.h"
#include "custom_iconbtn.h"
#include "passenger_custom_plot_ex.h"
#include "passenger_model_ex.h"
#include "passenger_progress.h"
#include "passenger_video_chn_panel.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QSplitter>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Stat kind written into the condition for every search started from this screen.
constexpr int kSearchKind = 2;
// ClearCond writes this kind and kClearedUnit; unit 4 lies outside the 0..3 codes, so
// CheckSearchTime returns false for it and GetExportName returns an empty name.
constexpr int kClearedKind = 3;
constexpr int kClearedUnit = 4;
// Cap on time units per search and on the slots summed per record; 60 is allowed, 61 is refused.
constexpr int kMaxUnits = 60;
// Units the chart shows at once; longer results get a horizontal scroll bar.
constexpr int kVisibleUnits = 30;
constexpr int kProgressMs = 1000;
// Error code looked up in TxtErrCode for the failure text when the CSV write fails.
constexpr int kIoFailed = 6;

// Sets the object name so QMetaObject::connectSlotsByName can bind on_<name>_clicked slots to the
// button.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Sets the legend picture through the style sheet's qproperty-icon and drops the border, so the
// button shows only the icon.
QString legendSheet(const char* picture)
{
    return QStringLiteral("QPushButton {qproperty-icon: url(%1); border: 0px;}").arg(QLatin1String(picture));
}

} // namespace

// Builds the form by hand: a splitter with the channel panel on the left, and on the right a
// column holding the count bar, the chart with its legend and scroll bar, and the export bar above
// the table.
void Ui::PassengerReport::setupUi(QWidget* report)
{
    if (report->objectName().isEmpty())
        report->setObjectName(QStringLiteral("PassengerReport"));
    report->resize(1135, 618);
    report->setWindowTitle(QString());
    horizontalLayout = new QHBoxLayout(report);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->setSpacing(0);
    osplitter = new QSplitter(Qt::Horizontal, report);
    osplitter->setObjectName(QStringLiteral("osplitter"));
    horizontalLayout->addWidget(osplitter);

    frameLeft = new QFrame(osplitter);
    frameLeft->setObjectName(QStringLiteral("frameLeft"));
    auto* leftLayout = new QVBoxLayout(frameLeft);
    leftLayout->setObjectName(QStringLiteral("verticalLayout"));
    leftLayout->setSpacing(0);
    leftLayout->setContentsMargins(1, 1, 1, 0);
    btn_Stacondition = makeButton(frameLeft, "btn_Stacondition", tr("Video Channel"));
    leftLayout->addWidget(btn_Stacondition);
    oGrouppanel = new PassengerVideoChnPanel(frameLeft);
    oGrouppanel->setObjectName(QStringLiteral("oGrouppanel"));
    oGrouppanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    leftLayout->addWidget(oGrouppanel);
    osplitter->addWidget(frameLeft);

    frameRight = new QFrame(osplitter);
    frameRight->setObjectName(QStringLiteral("frameRight"));
    // Keeps the right column wide enough that the splitter can't squeeze the count bar and chart.
    frameRight->setMinimumWidth(1000);
    auto* rightLayout = new QVBoxLayout(frameRight);
    rightLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    rightLayout->setSpacing(0);
    rightLayout->setContentsMargins(1, 1, 1, 0);
    osplitter->addWidget(frameRight);

    frameCount = new QFrame(frameRight);
    frameCount->setObjectName(QStringLiteral("frameCount"));
    frameCount->setMinimumHeight(42);
    auto* countLayout = new QHBoxLayout(frameCount);
    countLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    countLayout->setSpacing(20);
    countLayout->setContentsMargins(10, 0, 0, 0);
    label = new QLabel(tr("Counting Type"), frameCount);
    label->setObjectName(QStringLiteral("label"));
    countLayout->addWidget(label);
    cbx_Formtype = new QComboBox(frameCount);
    cbx_Formtype->setObjectName(QStringLiteral("cbx_Formtype"));
    cbx_Formtype->setMinimumWidth(120);
    countLayout->addWidget(cbx_Formtype);
    oDateTimeBegin = new CustomDateTimeEdit(frameCount);
    oDateTimeBegin->setObjectName(QStringLiteral("oDateTimeBegin"));
    countLayout->addWidget(oDateTimeBegin);
    label_2 = new QLabel(QStringLiteral("--"), frameCount);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setAlignment(Qt::AlignCenter);
    countLayout->addWidget(label_2);
    oDateTimeEnd = new CustomDateTimeEdit(frameCount);
    oDateTimeEnd->setObjectName(QStringLiteral("oDateTimeEnd"));
    countLayout->addWidget(oDateTimeEnd);
    for (CustomDateTimeEdit* e : {oDateTimeBegin, oDateTimeEnd})
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    btn_Statistics = makeButton(frameCount, "btn_Statistics", tr("Count"));
    btn_Statistics->setMinimumWidth(80);
    countLayout->addWidget(btn_Statistics);
    btnToday = makeButton(frameCount, "btnToday", tr("Today"));
    btnLastSeven = makeButton(frameCount, "btnLastSeven", tr("Last 7 days"));
    btnLastThirty = makeButton(frameCount, "btnLastThirty", tr("Last 30 days"));
    for (QPushButton* b : {btnToday, btnLastSeven, btnLastThirty})
        countLayout->addWidget(b);
    // Trailing spacer pushes the controls to the left edge of the bar.
    countLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rightLayout->addWidget(frameCount);

    frame_plot = new QFrame(frameRight);
    frame_plot->setObjectName(QStringLiteral("frame_plot"));
    auto* plotLayout = new QVBoxLayout(frame_plot);
    plotLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    plotLayout->setSpacing(0);
    plotLayout->setContentsMargins(20, 0, 20, 0);
    framePlotTitle = new QFrame(frame_plot);
    framePlotTitle->setObjectName(QStringLiteral("framePlotTitle"));
    auto* titleLayout = new QHBoxLayout(framePlotTitle);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    titleLayout->setContentsMargins(0, 4, 0, 4);
    // Spacers on both sides centre the legend frame in the title row.
    titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    framePlotIcon = new QFrame(framePlotTitle);
    framePlotIcon->setObjectName(QStringLiteral("framePlotIcon"));
    auto* iconLayout = new QHBoxLayout(framePlotIcon);
    iconLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    iconLayout->setContentsMargins(0, 0, 0, 0);
    cusotom_entercheck = new CustomCheck(framePlotIcon);
    cusotom_entercheck->setObjectName(QStringLiteral("cusotom_entercheck"));
    btn_EnterIcon = makeButton(framePlotIcon, "btn_EnterIcon");
    custom_leftcheck = new CustomCheck(framePlotIcon);
    custom_leftcheck->setObjectName(QStringLiteral("custom_leftcheck"));
    btn_LeaveIcon = makeButton(framePlotIcon, "btn_LeaveIcon");
    QFont small = btn_EnterIcon->font();
    small.setPointSize(9);
    for (QPushButton* b : {btn_EnterIcon, btn_LeaveIcon}) {
        b->setIconSize(QSize(16, 16));
        b->setFont(small);
        b->setFocusPolicy(Qt::NoFocus);
    }
    iconLayout->addWidget(cusotom_entercheck);
    iconLayout->addWidget(btn_EnterIcon);
    iconLayout->addSpacing(16);
    iconLayout->addWidget(custom_leftcheck);
    iconLayout->addWidget(btn_LeaveIcon);
    titleLayout->addWidget(framePlotIcon);
    titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btn_Curvegraph = makeButton(framePlotTitle, "btn_Curvegraph");
    btn_Curvegraph->setToolTip(tr("Switch to line chart"));
    btn_Curvegraph->setIconSize(QSize(32, 32));
    btn_Bargraph = makeButton(framePlotTitle, "btn_Bargraph");
    btn_Bargraph->setToolTip(tr("Switch to bar chart"));
    titleLayout->addWidget(btn_Curvegraph);
    titleLayout->addWidget(btn_Bargraph);
    plotLayout->addWidget(framePlotTitle);
    oFormgraph = new CustomPlotEx(frame_plot);
    oFormgraph->setObjectName(QStringLiteral("oFormgraph"));
    oFormgraph->setMinimumHeight(200);
    oFormgraph->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Stretch factor 1 gives the chart the spare height within its frame.
    plotLayout->addWidget(oFormgraph, 1);
    HScrollBar = new QScrollBar(Qt::Horizontal, frame_plot);
    HScrollBar->setObjectName(QStringLiteral("HScrollBar"));
    plotLayout->addWidget(HScrollBar);
    // The chart frame and the table frame both get stretch 1, so they share the extra height
    // equally.
    rightLayout->addWidget(frame_plot, 1);

    frameList = new QFrame(frameRight);
    frameList->setObjectName(QStringLiteral("frameList"));
    auto* listLayout = new QVBoxLayout(frameList);
    listLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    listLayout->setSpacing(10);
    listLayout->setContentsMargins(0, 0, 0, 0);
    frame_2 = new QFrame(frameList);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    auto* exportLayout = new QHBoxLayout(frame_2);
    exportLayout->setObjectName(QStringLiteral("horizontalLayout_5"));
    exportLayout->setContentsMargins(10, 0, 0, 0);
    btn_Export = new CustomIconBtn(frame_2);
    btn_Export->setObjectName(QStringLiteral("btn_Export"));
    btn_Export->setText(tr("Export"));
    btn_Export->setMinimumSize(85, 24);
    btn_Export->setIconSize(QSize(24, 24));
    exportLayout->addWidget(btn_Export);
    exportLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    listLayout->addWidget(frame_2);
    oListgraph = new TableViewEx(frameList);
    oListgraph->setObjectName(QStringLiteral("oListgraph"));
    listLayout->addWidget(oListgraph);
    rightLayout->addWidget(frameList, 1);
    // Must run after every child is named; it binds on_btn_Statistics_clicked,
    // on_btn_Curvegraph_clicked, on_btn_Bargraph_clicked and on_btn_Export_clicked by the names
    // given above.
    QMetaObject::connectSlotsByName(report);
}

PassengerReport::PassengerReport(QWidget* parent) : QWidget(parent), ui(new Ui::PassengerReport)
{
    // 1. the form
    ui->setupUi(this);
    // These renames come after connectSlotsByName has already run, so the slot connections stay in
    // place. The new names are shared by several widgets, for example both frames get the same
    // name.
    ui->btn_Stacondition->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btn_Statistics->setObjectName(QStringLiteral("btnPublic"));
    ui->frameLeft->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frameRight->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frameCount->setObjectName(QStringLiteral("PanelBackground8"));
    ui->btn_Export->SetIcons(QStringLiteral(":/pic/button/export.png"), QString(), QString());
    // Gives the combo box's popup a QListView in place of its default view.
    ui->cbx_Formtype->setView(new QListView(ui->cbx_Formtype));

    // 2. series check boxes and their legends
    connect(ui->cusotom_entercheck, QOverload<bool>::of(&CustomCheck::clicked), this, &PassengerReport::OnCheckedEnterClicked);
    connect(ui->custom_leftcheck, QOverload<bool>::of(&CustomCheck::clicked), this, &PassengerReport::OnCheckedLeftClicked);
    // Legends start in the line-mode, checked look, which matches m_bLineMode and the curve button
    // checked below.
    SetEnterIcon(true, true);
    SetLeaveIcon(true, true);
    ui->cusotom_entercheck->setText(tr("People Entered"));
    ui->custom_leftcheck->setText(tr("People Left"));

    // 3. chart type
    ui->btn_Curvegraph->setObjectName(QStringLiteral("btnIcon_Curv"));
    ui->btn_Bargraph->setObjectName(QStringLiteral("btnIcon_Bar"));
    ui->btn_Curvegraph->setCheckable(true);
    ui->btn_Bargraph->setCheckable(true);
    // An exclusive group, so checking one chart-type button unchecks the other.
    m_pChartGroup = new QButtonGroup(this);
    m_pChartGroup->setExclusive(true);
    m_pChartGroup->addButton(ui->btn_Curvegraph);
    m_pChartGroup->addButton(ui->btn_Bargraph);
    ui->btn_Curvegraph->setChecked(true);

    // 4. time units
    ui->cbx_Formtype->addItem(tr("By Minute"), 0);
    ui->cbx_Formtype->addItem(tr("By Hour"), 1);
    ui->cbx_Formtype->addItem(tr("By Day"), 2);
    ui->cbx_Formtype->addItem(tr("By Month"), 3);
    connect(ui->cbx_Formtype, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PassengerReport::OnCustomSearchType);
    // The connect comes before this call, so the change from index 0 to the day item emits
    // currentIndexChanged and OnCustomSearchType applies the day formats and default range.
    SelectTimeUnit(2);

    // 5. quick ranges and edits
    connect(ui->btnToday, &QPushButton::clicked, this, &PassengerReport::OnBtnTodayClicked);
    connect(ui->btnLastSeven, &QPushButton::clicked, this, &PassengerReport::OnBtnLastSevenClicked);
    connect(ui->btnLastThirty, &QPushButton::clicked, this, &PassengerReport::OnBtnLastThirtyClicked);
    for (QPushButton* b : {ui->btnToday, ui->btnLastSeven, ui->btnLastThirty})
        b->setObjectName(QStringLiteral("QuickSearchBtn"));
    for (CustomDateTimeEdit* e : {ui->oDateTimeBegin, ui->oDateTimeEnd}) {
        e->SetPopupAbove(false);
        e->setObjectName(QStringLiteral("CustomPopDateTimeEdit"));
    }
    ui->HScrollBar->setMinimum(0);

    // 6. the table
    m_pModel = new CPassengerModelEx(ui->oListgraph, &m_rows, nullptr);
    ui->oListgraph->setModel(m_pModel);
    ui->oListgraph->SetFirstColumnCheckable(false);
    for (int c = 0; c < 4; ++c)
        ui->oListgraph->setColumnWidth(c, 250);
    // Pressing header section 0 or 1 rebuilds the rows in channel-major or time-major order
    // through onHeaderClicked.
    connect(ui->oListgraph->horizontalHeader(), &QHeaderView::sectionPressed, this, &PassengerReport::onHeaderClicked);
    ui->oListgraph->setSortingEnabled(true);
    ui->oListgraph->horizontalHeader()->setSortIndicatorShown(true);

    // 7. splitter and hidden parts
    ui->osplitter->setStretchFactor(0, 0);
    ui->osplitter->setStretchFactor(1, 1);
    ui->osplitter->setAutoFillBackground(true);
    // The legend, chart-type buttons and scroll bar stay hidden until a search returns data.
    ui->framePlotIcon->hide();
    ui->btn_Bargraph->hide();
    ui->btn_Curvegraph->hide();
    ui->HScrollBar->hide();
    ui->frame_2->setFrameShape(QFrame::NoFrame);
    ui->framePlotTitle->setFrameShape(QFrame::NoFrame);

    // 8.
    m_bShowEntered = false;
    m_bShowLeft = false;
    m_bLineMode = true;
    m_bSearching = false;
    m_handle = 0;
    m_nUnitCount = 0;

    // 9.
    connect(ui->oListgraph, &QAbstractItemView::entered, this, &PassengerReport::mouseEnterEncView);

    // 10. progress polling
    m_pProgressTimer = new QTimer(this);
    m_pProgressTimer->setInterval(kProgressMs);
    connect(m_pProgressTimer, &QTimer::timeout, this, &PassengerReport::OnGetSearchProgress);

    // 11. progress cover
    m_pProgress = new PassengerProgress(this);
    m_pProgress->hide();
    // The cover's stop request ends the search the same way completion does, so partial results
    // are still fetched.
    connect(m_pProgress, &PassengerProgress::stop_search, this, &PassengerReport::OnStopSearchData);

    // 12.
    connect(ui->HScrollBar, &QScrollBar::valueChanged, ui->oFormgraph, &CustomPlotEx::OnXAxisChanged);
}

// A running search is stopped first so the service releases the handle before the widgets go away.
PassengerReport::~PassengerReport()
{
    if (m_bSearching)
        CServiceManager::GetInstance()->AvStopTrafficSearch(m_handle);
    delete m_pProgressTimer;
    delete m_pProgress;
    delete m_pModel;
    delete ui;
}

void PassengerReport::SelectTimeUnit(int timeUnit)
{
    // Looks the combo item up by its unit code; an unknown code leaves the selection unchanged.
    // Choosing the index that is already current emits no change, so the range is not reset.
    const int index = ui->cbx_Formtype->findData(timeUnit);
    if (index >= 0)
        ui->cbx_Formtype->setCurrentIndex(index);
}

// Sets both date edits' display format and calendar mode for the chosen unit, then resets the
// range to that unit's default. Minute and hour also get a time format, 1 or 2.
void PassengerReport::OnCustomSearchType(int index)
{
    const int unit = ui->cbx_Formtype->itemData(index).toInt();
    CustomDateTimeEdit* edits[] = {ui->oDateTimeBegin, ui->oDateTimeEnd};
    for (CustomDateTimeEdit* e : edits) {
        if (unit == 0 || unit == 1) {
            e->SetCalendarMode(2);
            e->SetTimeFormat(unit == 1 ? 2 : 1);
            e->setDisplayFormat(unit == 1 ? QStringLiteral("yyyy/MM/dd HH") : QStringLiteral("yyyy/MM/dd HH:mm"));
        } else if (unit == 2) {
            e->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        } else {
            e->setDisplayFormat(QStringLiteral("yyyy/MM"));
        }
        // Applied for every unit after the branch: minute and hour use calendar mode 2, day mode 1
        // and month mode 3.
        e->SetCalendarMode(unit <= 1 ? 2 : unit == 2 ? 1 : 3);
    }
    SetDefaultRange(unit);
}

// Defaults per unit, all based on the current time: minute covers today 00:00 to 01:00, which is
// 60 units and exactly the cap; hour covers today 00:00 to the next day 00:00, 24 units; day runs
// from six days ago to today, which counts 7 days because CheckSearchTime adds the end day; month
// runs from January 1 to December 1 of this year, 12 units. Other codes leave both edits at now.
void PassengerReport::SetDefaultRange(int timeUnit)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(CCommonUtil::GetCurTime());
    const QDate today = now.date();
    QDateTime begin = now;
    QDateTime end = now;
    switch (timeUnit) {
    case 0:
        begin = QDateTime(today, QTime(0, 0));
        end = QDateTime(today, QTime(1, 0));
        break;
    case 1:
        begin = QDateTime(today, QTime(0, 0));
        end = begin.addSecs(86400);
        break;
    case 2:
        end = QDateTime(today, QTime(0, 0));
        // 518400 seconds is 6 × 86400, so the begin edit shows the day six days before today.
        begin = end.addSecs(-518400);
        break;
    case 3:
        begin = QDateTime(QDate(today.year(), 1, 1), QTime(0, 0));
        end = QDateTime(QDate(today.year(), 12, 1), QTime(0, 0));
        break;
    default:
        break;
    }
    ui->oDateTimeBegin->setDateTime(begin);
    ui->oDateTimeEnd->setDateTime(end);
}

// Resets the condition to the out-of-range markers, so a stale unit or range can't be reused by
// accident.
void PassengerReport::ClearCond()
{
    m_cond.channels.clear();
    m_cond.statKind = kClearedKind;
    m_cond.timeUnit = kClearedUnit;
    m_cond.startTime = -1;
    m_cond.endTime = -1;
}

bool PassengerReport::ReadCheckedChannels()
{
    QList<qint64> ids;
    // The panel fills ids with the checked channels; a false result means none usable, and the
    // user is told to pick one.
    if (!ui->oGrouppanel->GetCheckedChannels(ids, false)) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select at least one video channel.")));
        return false;
    }
    // Clearing here also resets statKind and timeUnit, so callers must set those after this call.
    ClearCond();
    for (qint64 id : ids)
        m_cond.channels.push_back(id);
    return true;
}

// Order matters: the channels are read first because that clears the condition; then the unit and
// kind are set, and the time check fills the start and end.
void PassengerReport::on_btn_Statistics_clicked()
{
    if (!ReadCheckedChannels())
        return;
    m_cond.timeUnit = ui->cbx_Formtype->currentData().toInt();
    m_cond.statKind = kSearchKind;
    if (CheckSearchTime())
        StartSearch(m_cond);
}

// Truncates both edits to the unit boundary, counts the units, checks the cap, then stores the
// range in epoch seconds. Example for minutes: 10:05:30 to 10:35:10 becomes 10:05 to 10:35, which
// is 30 units with an exclusive end. Unit codes outside 0..3 fail with no message.
bool PassengerReport::CheckSearchTime()
{
    QDateTime begin = ui->oDateTimeBegin->dateTime();
    QDateTime end = ui->oDateTimeEnd->dateTime();
    int units = 0;
    switch (m_cond.timeUnit) {
    case 0:
        begin.setTime(QTime(begin.time().hour(), begin.time().minute(), 0));
        end.setTime(QTime(end.time().hour(), end.time().minute(), 0));
        units = static_cast<int>((end.toSecsSinceEpoch() - begin.toSecsSinceEpoch()) / 60);
        break;
    case 1:
        begin.setTime(QTime(begin.time().hour(), 0, 0));
        end.setTime(QTime(end.time().hour(), 0, 0));
        units = static_cast<int>((end.toSecsSinceEpoch() - begin.toSecsSinceEpoch()) / 3600);
        break;
    case 2:
        begin.setTime(QTime(0, 0));
        end.setTime(QTime(0, 0));
        // For days the end date is included: begin the 1st and end the 7th become the 1st 00:00 to
        // the 8th 00:00, which is 7 units.
        end = end.addSecs(86400);
        units = static_cast<int>((end.toSecsSinceEpoch() - begin.toSecsSinceEpoch()) / 86400);
        break;
    case 3:
        // Months are counted from the calendar fields with both ends included: January to December
        // of one year gives 11 + 1 = 12.
        units = (end.date().year() - begin.date().year()) * 12 + end.date().month() - begin.date().month() + 1;
        break;
    default:
        return false;
    }
    m_nUnitCount = units;
    // The cap is checked before the order, so an end before the begin gives a count of zero or
    // less that passes here and is then refused by the begin < end test.
    if (!CheckUnitCount(units))
        return false;
    if (m_cond.timeUnit == 3) {
        // Widens the month range to whole months: begin moves to the 1st, and end moves to the day
        // after its month's last day, for example a February end becomes March 1 00:00.
        begin = QDateTime(QDate(begin.date().year(), begin.date().month(), 1), QTime(0, 0));
        const QDate last(end.date().year(), end.date().month(), end.date().daysInMonth());
        end = QDateTime(last, QTime(0, 0)).addSecs(86400);
    }
    // Equal times are refused as well, since the range would hold no time.
    if (begin < end) {
        m_cond.startTime = static_cast<N_TIME_T>(begin.toSecsSinceEpoch());
        m_cond.endTime = static_cast<N_TIME_T>(end.toSecsSinceEpoch());
        return true;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The start time should be earlier than the end time.")));
    m_nUnitCount = 0;
    ui->oDateTimeBegin->setFocus(Qt::OtherFocusReason);
    return false;
}

// Allows up to kMaxUnits. On refusal it zeroes m_nUnitCount and moves focus to the end edit, since
// the end is usually the one to shorten.
bool PassengerReport::CheckUnitCount(int& units)
{
    if (units <= kMaxUnits)
        return true;
    m_nUnitCount = 0;
    PopInfo::GetInstance()->ShowMsg(
        PopMsg(1, tr("The counting time should not exceed 60 time units (min/hour/day/month).")));
    ui->oDateTimeEnd->setFocus();
    return false;
}

// The quick buttons skip CheckSearchTime; the caller supplies the exact range, unit count and the
// end shown in the edit. The edits are set after SelectTimeUnit because a unit change runs
// OnCustomSearchType, which would otherwise overwrite them with the defaults.
void PassengerReport::StartQuickRange(int timeUnit, N_TIME_T start, N_TIME_T end, int units, N_TIME_T shownEnd)
{
    if (!ReadCheckedChannels())
        return;
    m_cond.statKind = kSearchKind;
    SelectTimeUnit(timeUnit);
    m_cond.timeUnit = timeUnit;
    m_cond.startTime = start;
    m_cond.endTime = end;
    m_nUnitCount = units;
    ui->oDateTimeBegin->setDateTime(QDateTime::fromSecsSinceEpoch(start));
    ui->oDateTimeEnd->setDateTime(QDateTime::fromSecsSinceEpoch(shownEnd));
    StartSearch(m_cond);
}

void PassengerReport::OnBtnTodayClicked()
{
    const QDate today = QDateTime::fromSecsSinceEpoch(CCommonUtil::GetCurTime()).date();
    const N_TIME_T start = static_cast<N_TIME_T>(QDateTime(today, QTime(0, 0)).toSecsSinceEpoch());
    // Hourly search from today 00:00 to the next 00:00, which is 24 units; the end edit shows the
    // exclusive end.
    StartQuickRange(1, start, start + 86400, 24, start + 86400);
}

void PassengerReport::OnBtnLastSevenClicked()
{
    const QDate today = QDateTime::fromSecsSinceEpoch(CCommonUtil::GetCurTime()).date();
    // t is today 23:59:59; t - 604799 (7 × 86400 - 1) is 00:00 six days back and t + 1 is tomorrow
    // 00:00, so 7 day units. The end edit shows today, the last day included.
    const N_TIME_T t = static_cast<N_TIME_T>(QDateTime(today, QTime(23, 59, 59)).toSecsSinceEpoch());
    StartQuickRange(2, t - 604799, t + 1, 7, t + 1 - 86400);
}

void PassengerReport::OnBtnLastThirtyClicked()
{
    const QDate today = QDateTime::fromSecsSinceEpoch(CCommonUtil::GetCurTime()).date();
    const N_TIME_T t = static_cast<N_TIME_T>(QDateTime(today, QTime(23, 59, 59)).toSecsSinceEpoch());
    // Same as the 7-day button with 2591999 (30 × 86400 - 1), so the range starts 00:00
    // twenty-nine days back and covers 30 day units.
    StartQuickRange(2, t - 2591999, t + 1, 30, t + 1 - 86400);
}

void PassengerReport::StartSearch(CTrafficStatisticsCond& cond)
{
    // The cover is reset before the request, so it never shows the previous search's percentage.
    m_pProgress->SetProgress(0);
    const int r = CServiceManager::GetInstance()->AvSearchPassengerFlow(cond, m_handle);
    // On failure the service's error text is shown and nothing else changes: no cover, no timer,
    // and m_bSearching stays false.
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    m_pProgress->show();
    m_pProgress->raise();
    m_bSearching = true;
    m_pProgressTimer->start();
}

// Runs on each timer tick. A failed progress query ends the search the same way reaching 100 does,
// and both go through OnStopSearchData.
void PassengerReport::OnGetSearchProgress()
{
    unsigned int percent = 0;
    const int r = CServiceManager::GetInstance()->AvGetTreafficSearchPro(m_handle, percent);
    if (r != 0) {
        OnStopSearchData();
        return;
    }
    m_pProgress->SetProgress(static_cast<int>(percent));
    if (percent == 100)
        OnStopSearchData();
}

// Reached on completion, query failure, the cover's stop button and CloseReport. It stops polling,
// fetches whatever records the handle holds, and releases the handle on both paths.
void PassengerReport::OnStopSearchData()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    m_pProgressTimer->stop();
    m_bSearching = false;
    m_records.clear();
    const int r = svc->AvGetTrafficData(m_handle, m_records);
    // A failed fetch or an empty result clears the chart, table and condition instead of drawing.
    if (r != 0 || m_records.empty()) {
        m_pProgress->hide();
        svc->AvStopTrafficSearch(m_handle);
        ResetReport();
        return;
    }
    svc->AvStopTrafficSearch(m_handle);
    m_pProgress->hide();
    SumChannels();
    // A new result always shows both series, so the flags, legends and chart settings are all
    // reset to shown.
    m_bShowEntered = true;
    m_bShowLeft = true;
    SetEnterIcon(m_bLineMode, true);
    SetLeaveIcon(m_bLineMode, true);
    CustomPlotEx* chart = ui->oFormgraph;
    chart->SetShowEntered(true);
    chart->SetShowLeft(true);
    ui->btn_Curvegraph->show();
    ui->btn_Bargraph->show();
    // The maximum is taken from the fresh sums and passed to InitAxes below to size the value
    // axis.
    const unsigned maximum = chart->MaxCount(m_sum.entered, m_sum.left, m_sum.unitCount);
    chart->SetData(m_sum);
    chart->SetTimeUnit(m_cond.timeUnit);
    chart->SetStatKind(m_cond.statKind);
    chart->SetTimeRange(m_cond.startTime, m_cond.endTime);
    chart->InitAxes(m_sum.unitCount, maximum);
    chart->Draw(m_bShowEntered, m_bShowLeft, m_bLineMode, m_sum);
    // The table starts in channel-major order; this also writes the resolved channel names into
    // m_records, which FillRowsByTime reads later.
    FillRowsByChannel(m_cond.timeUnit, m_sum.unitCount, m_records);
    UpdateScrollBar(m_sum.unitCount);
    ui->framePlotIcon->show();
    ui->cusotom_entercheck->setChecked(true);
    ui->custom_leftcheck->setChecked(true);
}

// Sums every channel's per-unit counts into one series for entered and one for left. unitCount
// comes from the count the range checks computed, clamped to 0..60, not from the records.
void PassengerReport::SumChannels()
{
    std::fill(std::begin(m_sum.entered), std::end(m_sum.entered), 0u);
    std::fill(std::begin(m_sum.left), std::end(m_sum.left), 0u);
    // The search's own unit count, never more than a record holds.
    m_sum.unitCount = static_cast<uint32_t>(std::clamp(m_nUnitCount, 0, kMaxUnits));
    for (const CTrafficStatisticsData& r : m_records) {
        // Each record adds only its own slots, capped at 60; a record with fewer slots leaves the
        // later sums as they are.
        const uint32_t n = std::min<uint32_t>(r.unitCount, kMaxUnits);
        for (uint32_t i = 0; i < n; ++i) {
            m_sum.entered[i] += r.entered[i];
            m_sum.left[i] += r.left[i];
        }
    }
}

// For 60 units the maximum is 60 - 30 = 30, so the bar's value runs 0..30 as the first visible
// unit. At 30 units or fewer everything fits and the bar is hidden.
void PassengerReport::UpdateScrollBar(unsigned count)
{
    if (count > static_cast<unsigned>(kVisibleUnits)) {
        ui->HScrollBar->setMaximum(static_cast<int>(count) - kVisibleUnits);
        ui->HScrollBar->setValue(0);
        ui->HScrollBar->show();
    } else {
        ui->HScrollBar->hide();
    }
}

// Chooses one of four legend pictures by chart mode and checked state; an unchecked series shows
// the gray line or bar picture.
void PassengerReport::SetEnterIcon(bool lineMode, bool checked)
{
    const char* picture = lineMode ? (checked ? ":/pic/statistic/enter_line.png" : ":/pic/statistic/line_gray.png")
                                   : (checked ? ":/pic/statistic/enter_bar.png" : ":/pic/statistic/bar_gray.png");
    ui->btn_EnterIcon->setStyleSheet(legendSheet(picture));
}

void PassengerReport::SetLeaveIcon(bool lineMode, bool checked)
{
    const char* picture = lineMode ? (checked ? ":/pic/statistic/leave_line.png" : ":/pic/statistic/line_gray.png")
                                   : (checked ? ":/pic/statistic/leave_bar.png" : ":/pic/statistic/bar_gray.png");
    ui->btn_LeaveIcon->setStyleSheet(legendSheet(picture));
}

// Switching chart mode keeps each series' shown or hidden state and redraws the current sums in
// line mode.
void PassengerReport::on_btn_Curvegraph_clicked()
{
    m_bLineMode = true;
    SetEnterIcon(true, m_bShowEntered);
    SetLeaveIcon(true, m_bShowLeft);
    ui->oFormgraph->SetCurveMode(true);
    ui->oFormgraph->ShowXGrid();
    ui->oFormgraph->Draw(m_bShowEntered, m_bShowLeft, true, m_sum);
}

// Same as the line switch, drawing bars.
void PassengerReport::on_btn_Bargraph_clicked()
{
    m_bLineMode = false;
    SetEnterIcon(false, m_bShowEntered);
    SetLeaveIcon(false, m_bShowLeft);
    ui->oFormgraph->SetCurveMode(false);
    ui->oFormgraph->ShowXGrid();
    ui->oFormgraph->Draw(m_bShowEntered, m_bShowLeft, false, m_sum);
}

// The flag is kept in sync so later mode switches redraw with the same visibility.
void PassengerReport::OnCheckedEnterClicked(bool checked)
{
    m_bShowEntered = checked;
    SetEnterIcon(m_bLineMode, checked);
    ui->oFormgraph->SetShowEntered(checked);
    ui->oFormgraph->Draw(m_bShowEntered, m_bShowLeft, m_bLineMode, m_sum);
}

void PassengerReport::OnCheckedLeftClicked(bool checked)
{
    m_bShowLeft = checked;
    SetLeaveIcon(m_bLineMode, checked);
    ui->oFormgraph->SetShowLeft(checked);
    ui->oFormgraph->Draw(m_bShowEntered, m_bShowLeft, m_bLineMode, m_sum);
}

// Hides the chart and its controls and empties the records, rows and condition; the model is
// refreshed because it reads m_rows in place.
void PassengerReport::ResetReport()
{
    ui->oFormgraph->SetChartVisible(false);
    ui->oFormgraph->replot();
    ui->btn_Bargraph->hide();
    ui->btn_Curvegraph->hide();
    ui->framePlotIcon->hide();
    ui->HScrollBar->hide();
    m_records.clear();
    m_rows.clear();
    m_pModel->Refresh();
    ClearCond();
}

// Ends a running search through OnStopSearchData, which also fetches and shows its data; then it
// unchecks all channels and returns to the day unit, which resets the range if the unit changes.
void PassengerReport::CloseReport()
{
    if (m_bSearching)
        OnStopSearchData();
    ui->oGrouppanel->UncheckAll();
    SelectTimeUnit(2);
}

void PassengerReport::GetTimeText(int timeUnit, int unitIndex, QString& text)
{
    // Passes the zero-based unit index plus one to the chart's label function.
    ui->oFormgraph->UnitLabel(timeUnit, unitIndex + 1, &text, false);
}

// Builds one row per channel per unit, grouped by channel; for example 3 channels × 24 hourly
// units give 72 rows. The unit labels are computed once and shared by all channels.
void PassengerReport::FillRowsByChannel(int timeUnit, unsigned count, std::list<CTrafficStatisticsData>& records)
{
    m_rows.clear();
    CServiceManager* svc = CServiceManager::GetInstance();
    QVector<QString> times(static_cast<int>(count));
    for (unsigned i = 0; i < count; ++i)
        GetTimeText(timeUnit, static_cast<int>(i), times[static_cast<int>(i)]);
    const std::string ok = tr("Succeeded").toStdString();
    const std::string failed = tr("Failed").toStdString();
    m_rows.reserve(static_cast<int>(records.size() * count));
    for (CTrafficStatisticsData& r : records) {
        CChannelBean channel;
        // The name comes from the service's channel info; if that lookup fails, the channel id as
        // text is used.
        if (svc->GetChnInfo(r.channelId, channel) == 0)
            r.channelName = channel.name;
        else
            r.channelName = std::to_string(r.channelId);
        const std::string& result = r.result == 1 ? ok : failed;
        // The kMaxUnits bound keeps i inside each record's per-unit arrays even if count were
        // larger.
        for (unsigned i = 0; i < count && i < static_cast<unsigned>(kMaxUnits); ++i) {
            CPassengerInfo row;
            row.channelName = r.channelName;
            row.statTime = times[static_cast<int>(i)].toStdString();
            row.entered = std::to_string(r.entered[i]);
            row.left = std::to_string(r.left[i]);
            row.result = result;
            m_rows.append(row);
        }
    }
    m_pModel->Refresh();
}

// Builds the same rows as FillRowsByChannel grouped by time unit, every channel under each label
// in turn. It uses the channel names FillRowsByChannel already stored.
void PassengerReport::FillRowsByTime(int timeUnit, unsigned count, std::list<CTrafficStatisticsData>& records)
{
    m_rows.clear();
    const std::string ok = tr("Succeeded").toStdString();
    const std::string failed = tr("Failed").toStdString();
    m_rows.reserve(static_cast<int>(records.size() * count));
    for (unsigned i = 0; i < count && i < static_cast<unsigned>(kMaxUnits); ++i) {
        QString time;
        GetTimeText(timeUnit, static_cast<int>(i), time);
        const std::string timeText = time.toStdString();
        for (const CTrafficStatisticsData& r : records) {
            CPassengerInfo row;
            row.channelName = r.channelName;
            row.statTime = timeText;
            row.entered = std::to_string(r.entered[i]);
            row.left = std::to_string(r.left[i]);
            row.result = r.result == 1 ? ok : failed;
            m_rows.append(row);
        }
    }
    m_pModel->Refresh();
}

// Only the channel and time columns reorder the rows here; presses on the other sections leave the
// rows as they are.
void PassengerReport::onHeaderClicked(int section)
{
    if (section == 0)
        FillRowsByChannel(m_cond.timeUnit, m_sum.unitCount, m_records);
    else if (section == 1)
        FillRowsByTime(m_cond.timeUnit, m_sum.unitCount, m_records);
}

void PassengerReport::mouseEnterEncView(QModelIndex index)
{
    // Passes the hovered row to the model.
    m_pModel->SetHoverRow(index.row());
}

// Builds the export title from the unit's name and the range formatted like the edits. Codes
// outside 0..3, such as the cleared unit 4, give an empty name.
QString PassengerReport::GetExportName(int timeUnit)
{
    static const char* const kNames[] = {"By Minute", "By Hour", "By Day", "By Month"};
    static const char* const kFormats[] = {"yyyy/MM/dd HH:mm", "yyyy/MM/dd HH", "yyyy/MM/dd", "yyyy/MM"};
    if (timeUnit < 0 || timeUnit > 3)
        return QString();
    const QString format = QLatin1String(kFormats[timeUnit]);
    // Day and month ends are exclusive midnights, so one second is taken off to name the last day
    // included: a day search for the 1st to the 7th ends at the 8th 00:00, which becomes the 7th.
    const N_TIME_T end = timeUnit >= 2 ? m_cond.endTime - 1 : m_cond.endTime;
    QString name = tr(kNames[timeUnit]) + QLatin1Char('_')
        + QDateTime::fromSecsSinceEpoch(m_cond.startTime).toString(format) + QLatin1Char('_')
        + QDateTime::fromSecsSinceEpoch(end).toString(format);
    // Slashes and colons from the formats are replaced with dashes.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char(':'), QLatin1Char('-'));
    return name;
}

// With no rows, path and title stay empty and WriteCsv then does nothing. Otherwise the user picks
// a .csv path starting from the export folder for that title.
void PassengerReport::AskExportFile(QString& path, QString& title)
{
    path.clear();
    title.clear();
    if (m_rows.isEmpty())
        return;
    title = GetExportName(m_cond.timeUnit);
    path = UiSeam::GetSaveFileName(this, tr("Export"), ExportDir::StartPath(title), QStringLiteral("csv Files(*.csv)"),
                                   QStringLiteral("csv"));
}

// Writes the title line, a header from the model's first five column titles, then one line per
// row, and shows a success or failure message.
void PassengerReport::WriteCsv(const QString& path, const QString& title)
{
    if (path.isEmpty())
        return;
    const int rows = m_rows.size();
    QFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (ok) {
        QTextStream out(&file);
        out << CsvText::Field(title, false) << "\n";
        QStringList header;
        for (int c = 0; c < 5; ++c)
            header << CsvText::Field(m_pModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), false);
        out << CsvText::Line(header) << "\n";
        // The loop is bounded by both the size taken before writing and the current size.
        for (int i = 0; i < rows && i < m_rows.size(); ++i) {
            const CPassengerInfo& r = m_rows.at(i);
            // The channel name is the only field written with the true flag.
            out << CsvText::Line({CsvText::Field(QString::fromStdString(r.channelName), true),
                                  CsvText::Field(QString::fromStdString(r.statTime), false),
                                  CsvText::Field(QString::fromStdString(r.entered), false),
                                  CsvText::Field(QString::fromStdString(r.left), false),
                                  CsvText::Field(QString::fromStdString(r.result), false)})
                << "\n";
        }
        out.flush();
        // A full disk shows only when the buffered bytes reach the file.
        ok = out.status() == QTextStream::Ok && file.flush();
        file.close();
        // Closing can still fail, so the file's error state is checked once more after close.
        ok = ok && file.error() == QFileDevice::NoError;
    }
    if (!ok) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(kIoFailed)));
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("People counting statistics exported successfully.")));
}

void PassengerReport::on_btn_Export_clicked()
{
    QString path, title;
    AskExportFile(path, title);
    WriteCsv(path, title);
}
