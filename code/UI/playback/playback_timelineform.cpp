/*
 * Builds the playback time line by hand and keeps the record, tag, lock, play-source and
 * play-position state that the model and table view read through pointers. Play works in two
 * modes. In normal mode a click on a row becomes playRecord, and each one-second timer tick only
 * emits get_play_time so the owner can answer with SetPlayPos. In synchronised mode the timer
 * itself advances m_dSyncTime, moves the marker and reports the shared time every fifth tick. Zoom
 * always passes through verticalSlider: the buttons and the wheel change its value, and
 * valueChanged sets the ruler level. Date changes from the ruler, the calendar or new data all
 * rewrite btndateEdit and go out as date_changed.
 */
#include "playback_timelineform.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "custom_calendar.h"
#include "playback_record_result_model.h"
#include "playback_timeline_delegate.h"
#include "playback_timeline_header.h"
#include "playback_timeline_view.h"
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Used both to write btndateEdit's text and to parse it back in on_btndateEdit_clicked, so the two
// must stay the same format. SetRecordData also compares dates through this text.
const char* const kDateFormat = "yyyy/MM/dd";

} // namespace

PlayBackTimelineForm::PlayBackTimelineForm(QWidget* parent) : QWidget(parent)
{
    // Must come first, because Reset reads the ruler through tableView and writes btndateEdit.
    BuildForm();
    m_pSyncTimer = new QTimer(this);
    m_bSyncMode = false;
    // m_pModel is still null here, which is why Reset checks it before refreshing.
    Reset();
    m_pSyncTimer->setInterval(1000);

    m_pCalendar = new CustomCalendar(this);
    m_pCalendar->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pCalendar->resize(285, 240);
    m_pCalendar->hide();
    m_pCalendar->installEventFilter(this);
    connect(m_pCalendar, &CustomCalendar::calendar_clicked, this, &PlayBackTimelineForm::OnEditDateChanged);
    connect(m_pCalendar, &CustomCalendar::currentpage_changed, this, &PlayBackTimelineForm::OnCalendarPageChanged);

    // The model is given addresses of the form's members, so it sees every later assignment to
    // them after a Refresh.
    m_pModel = new RecordResultModel(tableView, &m_mapRecord, &m_lChnId, &m_lPlayPos, &m_nClipBegin);
    tableView->setModel(m_pModel);
    tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The view reads m_oShowLock through these pointers, so OnShowLock and OnDelLock only need to
    // assign the pair and repaint.
    tableView->SetLockRange(&m_oShowLock.first, &m_oShowLock.second);

    // The slider is not connected yet, so its start value does not reach the ruler by signal. The
    // matching level, 11 - 1 = 10, is set directly below.
    verticalSlider->setMaximum(11);
    verticalSlider->setValue(1);
    Ruler()->SetZoomLevel(10);

    btnSearch->hide();
    ShowPlaySource(0);

    connect(tableView, &TimelineView::playRecordView, this, &PlayBackTimelineForm::OnPlayRecord);
    connect(tableView, &TimelineView::time_line_change, this, &PlayBackTimelineForm::OnTimelineWheel);
    connect(tableView, &TimelineView::date_changed, this, &PlayBackTimelineForm::OnHeaderDateChanged);
    connect(tableView, &TimelineView::show_lock, this, &PlayBackTimelineForm::show_lock);
    // Routes SetRecordData's date notice through OnEditDateChanged, which recentres the ruler,
    // hides the calendar and emits date_changed.
    connect(this, &PlayBackTimelineForm::dateChanged, this, &PlayBackTimelineForm::OnEditDateChanged);
    connect(this, &PlayBackTimelineForm::sig_strChnName, this, &PlayBackTimelineForm::OnSetChnName);
    connect(btn_Timeline_Left, &QPushButton::clicked, Ruler(), &TimeLineViewHeader::onClickLeft);
    connect(btn_Timeline_Right, &QPushButton::clicked, Ruler(), &TimeLineViewHeader::onClickRight);
    connect(Ruler(), &TimeLineViewHeader::sig_repaint, this, &PlayBackTimelineForm::OnRepaint);
    connect(btnSearch, &QPushButton::clicked, this, &PlayBackTimelineForm::click_search);
    connect(m_pSyncTimer, &QTimer::timeout, this, &PlayBackTimelineForm::OnSyncTimeOut);
    connect(btndateEdit, &QPushButton::clicked, this, &PlayBackTimelineForm::on_btndateEdit_clicked);
    connect(pushButton_zoomin, &QPushButton::clicked, this, &PlayBackTimelineForm::on_pushButton_zoomin_clicked);
    connect(pushButton_zoomout, &QPushButton::clicked, this, &PlayBackTimelineForm::on_pushButton_zoomout_clicked);
    connect(verticalSlider, &QSlider::valueChanged, this, &PlayBackTimelineForm::on_verticalSlider_valueChanged);
    // The timer runs in both modes. OnSyncTimeOut decides per tick what a tick means.
    m_pSyncTimer->start();

    tableView->verticalScrollBar()->hide();
    verticalSlider->hide();
    frame_btnleft->show();
    btndateEdit->show();
    btnSmart->hide();
    label_Smart->hide();
    SetScrollBeyondDay(true);
    tableView->SetTagList(&m_listTag);
    tableView->SetLockList(&m_listLock);
    // All three rows start visible. SetRecordData narrows them to the device row once data
    // arrives.
    SetSrcVisible(true, true, true);
}

PlayBackTimelineForm::~PlayBackTimelineForm()
{
    m_pSyncTimer->stop();
    delete m_pCalendar;
    m_pCalendar = nullptr;
    // The view is given no model before the model is deleted, so it is not left holding the freed
    // one.
    tableView->setModel(nullptr);
    delete m_pModel;
}

// Creates the widget tree in three bands stacked vertically: the title bar, the source labels with
// the scroll buttons and table, and the lower panel with the date button and legend.
void PlayBackTimelineForm::BuildForm()
{
    setObjectName(QStringLiteral("PlayBackTimelineForm"));
    setWindowTitle(QStringLiteral("PlayBackTimelineForm"));
    resize(458, 143);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    frame_pane = new QFrame(this);
    frame_pane->setObjectName(QStringLiteral("FramePlaybackTimeLine"));
    frame_pane->setFrameShape(QFrame::StyledPanel);
    frame_pane->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame_pane);
    auto* paneLayout = new QVBoxLayout(frame_pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);

    // Title bar.
    oTitle = new QWidget(frame_pane);
    oTitle->setObjectName(QStringLiteral("oTitle"));
    auto* title = new QHBoxLayout(oTitle);
    title->setContentsMargins(0, 0, 6, 0);
    title->setSpacing(2);
    title->addStretch();
    label_pbtime_top = new QLabel(oTitle);
    label_pbtime_top->setObjectName(QStringLiteral("LabelPlayBacktimeTop"));
    label_pbtime_top->setFixedHeight(20);
    label_pbtime_top->setTextFormat(Qt::PlainText);
    title->addWidget(label_pbtime_top);
    verticalSlider = new QSlider(Qt::Vertical, oTitle);
    verticalSlider->setObjectName(QStringLiteral("playBackVerSlider"));
    verticalSlider->setFixedSize(25, 14);
    verticalSlider->setPageStep(1);
    verticalSlider->setRange(0, 11);
    verticalSlider->setValue(1);
    verticalSlider->hide();
    title->addWidget(verticalSlider);
    pushButton_zoomin = new QPushButton(oTitle);
    pushButton_zoomin->setObjectName(QStringLiteral("TimelineZoomin"));
    pushButton_zoomin->setFixedSize(18, 14);
    title->addWidget(pushButton_zoomin);
    pushButton_zoomout = new QPushButton(oTitle);
    pushButton_zoomout->setObjectName(QStringLiteral("TimelineZoomout"));
    pushButton_zoomout->setFixedSize(18, 14);
    title->addWidget(pushButton_zoomout);
    paneLayout->addWidget(oTitle);

    // Rows with their labels.
    auto* rows = new QHBoxLayout;
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    btnSearch = new QPushButton(frame_pane);
    btnSearch->setObjectName(QStringLiteral("WallCalendar"));
    btnSearch->setToolTip(tr("Search"));
    rows->addWidget(btnSearch);
    auto* labels = new QVBoxLayout;
    labels->setContentsMargins(10, 0, 6, 0);
    labels->setSpacing(0);
    label_tab = new QLabel(frame_pane);
    label_tab->setObjectName(QStringLiteral("label_tab"));
    label_tab->setFixedHeight(21);
    labels->addWidget(label_tab);
    // Called in row order, so the labels are stacked in the same order SetSrcVisible indexes them:
    // center, device, backup.
    const auto sourceLabel = [&](const QString& text, const char* name) {
        auto* l = new QLabel(text, frame_pane);
        l->setObjectName(QString::fromLatin1(name));
        // 26 is the per-row height that SetSrcVisible reserves in the table, so each label keeps
        // pace with its row.
        l->setMinimumHeight(26);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        labels->addWidget(l);
        return l;
    };
    label_center = sourceLabel(tr("Center"), "label_center");
    label_device = sourceLabel(tr("Device"), "label_device");
    label_backup = sourceLabel(tr("Backup"), "label_backup");
    labels->addStretch();
    rows->addLayout(labels);
    btn_Timeline_Left = new QPushButton(frame_pane);
    btn_Timeline_Left->setObjectName(QStringLiteral("TimelineLeft"));
    btn_Timeline_Left->setFixedWidth(18);
    btn_Timeline_Left->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    rows->addWidget(btn_Timeline_Left);
    tableView = new TimelineView(frame_pane);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setFrameShape(QFrame::NoFrame);
    tableView->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
    // Stretch factor 1 gives the table all the spare width between the two fixed 18-pixel scroll
    // buttons.
    rows->addWidget(tableView, 1);
    btn_Timeline_Right = new QPushButton(frame_pane);
    btn_Timeline_Right->setObjectName(QStringLiteral("TimelineRight"));
    btn_Timeline_Right->setFixedWidth(18);
    btn_Timeline_Right->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    rows->addWidget(btn_Timeline_Right);
    paneLayout->addLayout(rows, 1);

    // Lower panel: date button and legend.
    oPanel = new QWidget(frame_pane);
    oPanel->setObjectName(QStringLiteral("PanelBackgroud3"));
    oPanel->setAttribute(Qt::WA_StyledBackground, true);
    auto* panel = new QHBoxLayout(oPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    frame_btnleft = new QFrame(oPanel);
    frame_btnleft->setObjectName(QStringLiteral("FramePlaybacktimeBtnLeft"));
    frame_btnleft->setMinimumHeight(23);
    auto* left = new QHBoxLayout(frame_btnleft);
    left->setContentsMargins(0, 0, 0, 0);
    frame_left_in = new QFrame(frame_btnleft);
    frame_left_in->setObjectName(QStringLiteral("FramePlaybacktimeLeftin"));
    frame_left_in->setFixedWidth(16);
    left->addWidget(frame_left_in);
    panel->addWidget(frame_btnleft);
    btndateEdit = new QPushButton(oPanel);
    btndateEdit->setObjectName(QStringLiteral("btndateEdit"));
    btndateEdit->setFixedWidth(115);
    btndateEdit->setMinimumHeight(23);
    btndateEdit->setIcon(QIcon(QStringLiteral(":/pic/button/calendar.png")));
    panel->addWidget(btndateEdit);
    frame_btnright = new QFrame(oPanel);
    frame_btnright->setObjectName(QStringLiteral("FramePlaybacktimeBtnRight"));
    auto* right = new QHBoxLayout(frame_btnright);
    right->setContentsMargins(0, 0, 0, 0);
    frame_right_in = new QFrame(frame_btnright);
    frame_right_in->setObjectName(QStringLiteral("FramePlaybacktimeRighttin"));
    frame_right_in->setFixedHeight(23);
    right->addWidget(frame_right_in);
    auto* legend = new QHBoxLayout(frame_right_in);
    legend->setContentsMargins(0, 0, 20, 0);
    legend->setSpacing(0);
    legend->addStretch();
    // Adds one legend entry: an 18-pixel gap before every entry but the first, a 16x16 swatch
    // button, a 3-pixel gap and the text. The new widgets are written back through the reference
    // parameters.
    const auto pair = [&](QPushButton*& btn, QLabel*& label, const char* btnName, const QString& text, bool first) {
        if (!first)
            legend->addSpacing(18);
        btn = new QPushButton(frame_right_in);
        btn->setObjectName(QString::fromLatin1(btnName));
        btn->setFixedSize(16, 16);
        btn->setFocusPolicy(Qt::NoFocus);
        legend->addWidget(btn);
        legend->addSpacing(3);
        label = new QLabel(text, frame_right_in);
        label->setObjectName(QStringLiteral("PlaybacktimeTextLabel"));
        legend->addWidget(label);
    };
    pair(btnNormal, label_Normal, "PlaybacktimeNormal", tr("Normal"), true);
    pair(btnEvent, label_Event, "PlaybacktimeEvent", tr("Event"), false);
    pair(btnVCA, label_VCA, "PlaybacktimeVCA", tr("VCA"), false);
    pair(btnSmart, label_Smart, "PlaybacktimeSmart", tr("Smart"), false);
    panel->addWidget(frame_btnright, 1);
    paneLayout->addWidget(oPanel);
}

TimeLineViewHeader* PlayBackTimelineForm::Ruler() const
{
    return tableView->Ruler();
}

void PlayBackTimelineForm::Reset()
{
    m_bSyncMode = false;
    m_bSyncAdvance = false;
    m_nTickCount = 0;
    m_lChnId = -1;
    m_nSyncSpeed = 3;
    // (-1, -1) means no lock range is shown and none is being marked.
    m_oShowLock = qMakePair(N_TIME_T(-1), N_TIME_T(-1));
    m_lPlayPos = -1;
    m_nClipBegin = -1;
    // A play position of 0 means no marker. GetMarkerTime treats any value of 0 or less as absent.
    Ruler()->SetPlayPos(0);
    btndateEdit->setText(QDate::currentDate().toString(QLatin1String(kDateFormat)));
    // Centering on noon puts the whole current day in view around the middle of the ruler.
    Ruler()->SetCenterTime(int(QDateTime(QDate::currentDate(), QTime(12, 0, 0)).toSecsSinceEpoch()));
    m_mapRecord.clear();
    // Skipped only during construction, before the model exists.
    if (m_pModel)
        m_pModel->Refresh();
}

void PlayBackTimelineForm::SetRecordData(CHN_ID chn, QDate date, QMap<RECORD_SRC_E, RECORD_LIST>& records,
                                         int recordType, N_TIME_T clipBegin)
{
    m_lChnId = chn;
    m_nClipBegin = clipBegin;
    // In sync mode the marker belongs to OnSyncTimeOut, so new data must not clear it.
    if (!m_bSyncMode) {
        m_lPlayPos = -1;
        Ruler()->SetPlayPos(0);
    }
    m_mapRecord = records;
    m_pModel->Refresh();
    tableView->SetRecordType(recordType);
    // After data arrives only the device row and label stay visible. The table height is refitted
    // to one row, 16 + 26 = 42 pixels.
    SetSrcVisible(false, true, false);
    EmitChannelName();
    const QString text = date.toString(QLatin1String(kDateFormat));
    // Emits only when the formatted date differs from the button's text, so reloading data for the
    // date already shown causes no date round trip.
    if (text != btndateEdit->text())
        emit dateChanged(date);
}

// The date argument is ignored. Like SetRecordData, this clears the marker unless sync mode is on.
void PlayBackTimelineForm::SetTagData(CHN_ID chn, QDate, const RECORDTAG_LIST& tags)
{
    m_lChnId = chn;
    if (!m_bSyncMode) {
        m_lPlayPos = -1;
        Ruler()->SetPlayPos(0);
    }
    m_listTag = tags;
    m_pModel->Refresh();
}

// Unlike SetRecordData and SetTagData, this leaves the play marker where it is.
void PlayBackTimelineForm::SetLockData(CHN_ID chn, QDate, const RECORDLOCK_LIST& locks)
{
    m_lChnId = chn;
    m_listLock = locks;
    m_pModel->Refresh();
}

void PlayBackTimelineForm::ClearData()
{
    m_mapRecord.clear();
    m_listTag.clear();
    m_listLock.clear();
    // Resets the current source to 0 and repaints the labels; in sync mode the stored sync source
    // is used instead.
    SetCurPlaySrc(0);
    m_pModel->Refresh();
}

void PlayBackTimelineForm::SetSrcVisible(bool center, bool device, bool backup)
{
    const bool shown[3] = {center, device, backup};
    QLabel* labels[3] = {label_center, label_device, label_backup};
    int count = 0;
    // Index i hides or shows table row i together with labels[i], and counts the visible rows.
    for (int row = 0; row < 3; ++row) {
        labels[row]->setVisible(shown[row]);
        tableView->setRowHidden(row, !shown[row]);
        count += shown[row] ? 1 : 0;
    }
    // The rows keep their height however little room the owner's layout leaves.
    if (count > 0) {
        // Example: center and device shown gives count 2, so the table is pinned to 16 + 26 * 2 =
        // 68 pixels. When nothing is shown the previous height is kept.
        tableView->setMaximumHeight(16 + 26 * count);
        tableView->setMinimumHeight(16 + 26 * count);
    }
}

void PlayBackTimelineForm::SetCurPlaySrc(int source)
{
    // In sync mode the argument is ignored and the source of the last synchronised play request
    // wins.
    m_nCurPlaySrc = m_bSyncMode ? m_nSyncPlaySrc : source;
    tableView->SetPlaySrc(&m_nCurPlaySrc);
    // reset() makes the view drop its cached state and redraw every row with the new source and
    // marker.
    tableView->reset();
    ShowPlaySource(m_nCurPlaySrc);
}

void PlayBackTimelineForm::SetPlayPos(N_TIME_T t)
{
    // Ignored in sync mode, where OnSyncTimeOut moves the marker from m_dSyncTime instead.
    if (m_bSyncMode)
        return;
    m_lPlayPos = t;
    Ruler()->SetPlayPos(int(t));
    tableView->reset();
    update();
}

void PlayBackTimelineForm::GetPlayPos(int& out) const
{
    out = Ruler()->PlayPos();
}

void PlayBackTimelineForm::SetDate(QDate date)
{
    Ruler()->SetCenterTime(int(QDateTime(date, QTime(12, 0, 0)).toSecsSinceEpoch()));
    // If the slider was elsewhere, this fires valueChanged and puts the ruler back to zoom level
    // 10.
    verticalSlider->setValue(1);
    btndateEdit->setText(date.toString(QLatin1String(kDateFormat)));
}

void PlayBackTimelineForm::SetPlayType(int type)
{
    // For type 300 the date controls are hidden and the Smart legend is shown. The ruler is also
    // stopped from scrolling past the day, and the backup label is hidden.
    const bool smart = type == 300;
    frame_btnleft->setVisible(!smart);
    btndateEdit->setVisible(!smart);
    btnSmart->setVisible(smart);
    label_Smart->setVisible(smart);
    SetScrollBeyondDay(!smart);
    if (smart)
        label_backup->hide();
}

void PlayBackTimelineForm::SetScrollBeyondDay(bool on)
{
    Ruler()->SetScrollBeyondDay(on);
}

void PlayBackTimelineForm::SetPanelVisible(bool visible)
{
    oPanel->setVisible(visible);
}

void PlayBackTimelineForm::SetTitleVisible(bool visible)
{
    oTitle->setVisible(visible);
}

void PlayBackTimelineForm::SetSearchBtnVisible(bool visible)
{
    btnSearch->setVisible(visible);
}

void PlayBackTimelineForm::SetSyncMode(bool on)
{
    m_bSyncMode = on;
}

void PlayBackTimelineForm::SetSyncSpeed(int speed)
{
    m_nSyncSpeed = speed;
}

void PlayBackTimelineForm::SetSyncTime(N_TIME_T t)
{
    m_dSyncTime = double(t);
}

void PlayBackTimelineForm::SetSyncPause(bool paused)
{
    if (paused) {
        m_bSyncAdvance = false;
        return;
    }
    m_bSyncAdvance = true;
    // Resuming with no sync time yet (0 or less) starts the advance from the ruler's left edge.
    if (m_dSyncTime <= 0)
        m_dSyncTime = double(Ruler()->GetStartTime());
}

N_TIME_T PlayBackTimelineForm::GetStartTime() const
{
    return Ruler()->GetStartTime();
}

N_TIME_T PlayBackTimelineForm::GetCenterTime() const
{
    return N_TIME_T(Ruler()->CenterTime());
}

N_TIME_T PlayBackTimelineForm::GetMarkerTime() const
{
    const int pos = Ruler()->PlayPos();
    // Any value of 0 or less counts as no marker, which is what Reset and SetRecordData leave
    // behind.
    return pos > 0 ? N_TIME_T(pos) : GetStartTime();
}

void PlayBackTimelineForm::OnPlayRecord(N_TIME_T t, RECORD_SRC_E source)
{
    if (!m_bSyncMode) {
        emit playRecord(t, source);
        return;
    }
    // In sync mode a click restarts the shared clock at the clicked time and source. It also sets
    // the tick count to 1, so the first sync_play_time comes on the fifth tick after the click.
    m_bSyncAdvance = true;
    m_nCurPlaySrc = source;
    m_nSyncPlaySrc = source;
    m_dSyncTime = double(t);
    m_nTickCount = 1;
    SetCurPlaySrc(source);
    emit playSyncRecord(t, source);
}

void PlayBackTimelineForm::OnSyncTimeOut()
{
    // In normal mode the owner supplies the position. Each tick only asks for it.
    if (!m_bSyncMode) {
        emit get_play_time();
        return;
    }
    if (m_bSyncAdvance) {
        // Each one-second tick moves the sync time by the speed magnification. With a
        // magnification of 2, five ticks move it by 10 seconds.
        const double m = CCommonUtil::GetPlaybackSpeedMagnification(m_nSyncSpeed);
        m_dSyncTime += m;
        // Counts 1 to 5 and emits on 5, then restarts at 1. From Reset's count of 0 the first tick
        // emits at once, because 0 % 5 is 0.
        if (m_nTickCount % 5 != 0) {
            ++m_nTickCount;
        } else {
            m_nTickCount = 1;
            // The last argument is the span covered by five ticks. With a magnification of 2 it is
            // 10; fabs keeps it non-negative when the magnification is negative.
            emit sync_play_time(RECORD_SRC_E(m_nSyncPlaySrc), N_TIME_T(m_dSyncTime), N_TIME_T(std::fabs(5 * m)));
        }
    }
    // Runs on every sync tick, even while paused, so the marker always matches m_dSyncTime.
    m_lPlayPos = N_TIME_T(m_dSyncTime);
    Ruler()->SetPlayPos(int(m_lPlayPos));
    tableView->reset();
}

void PlayBackTimelineForm::OnHeaderDateChanged(QDate date)
{
    // The ruler has already moved itself, so only the button text is updated. SetDate is not
    // called, and the zoom is left as it is.
    btndateEdit->setText(date.toString(QLatin1String(kDateFormat)));
    emit date_changed(date);
}

void PlayBackTimelineForm::OnEditDateChanged(QDate date)
{
    // Recentres on noon of the chosen day and resets the zoom slider before the change goes out.
    SetDate(date);
    m_pCalendar->hide();
    emit date_changed(date);
}

void PlayBackTimelineForm::OnCalendarPageChanged(int year, int month)
{
    // Asks the owner for the daily record marks of the newly shown month, using its first day.
    emit pop_calendar_daliyrec(QDate(year, month, 1));
}

void PlayBackTimelineForm::OnSetChnName(QString name)
{
    label_pbtime_top->setText(name);
}

void PlayBackTimelineForm::OnRepaint()
{
    tableView->viewport()->update();
}

void PlayBackTimelineForm::on_btndateEdit_clicked()
{
    // The button toggles the calendar: a second click closes it.
    if (m_pCalendar->isVisible()) {
        m_pCalendar->hide();
        return;
    }
    const QDate date = QDate::fromString(btndateEdit->text(), QLatin1String(kDateFormat));
    m_pCalendar->SetDateTime(QDateTime(date, QTime(0, 0, 0)));
    const QPoint corner = btndateEdit->mapToGlobal(QPoint(0, 0));
    // Places the calendar's bottom edge at the button's top edge, shifted 20 pixels left, so it
    // opens above the button.
    m_pCalendar->move(corner.x() - 20, corner.y() - m_pCalendar->height());
    // Old marks are cleared before pop_calendar_daliyrec asks for the new month's results.
    m_pCalendar->ClearMonthResult();
    m_pCalendar->show();
    m_pCalendar->raise();
    emit pop_calendar_daliyrec(date);
}

void PlayBackTimelineForm::OnShowLock(CPlaybackLockInfo* pInfo)
{
    // While a lock has a start but no end yet, the marked range must not be replaced.
    if (LockBeingMarked())
        return;
    // A null pInfo clears the shown range.
    if (pInfo)
        m_oShowLock = qMakePair(pInfo->startTime, pInfo->endTime);
    else
        m_oShowLock = qMakePair(N_TIME_T(-1), N_TIME_T(-1));
    tableView->viewport()->update();
    update();
}

void PlayBackTimelineForm::OnDelLock(CPlaybackLockInfo& oInfo)
{
    // Copy the id first: the argument may be an element of the list.
    const std::string id = oInfo.lockId;
    // Only the first lock with the same id is removed.
    for (auto it = m_listLock.begin(); it != m_listLock.end(); ++it) {
        if (it->lockId == id) {
            m_listLock.erase(it);
            break;
        }
    }
    // The shown range is cleared whether or not it belonged to the deleted lock, unless a lock is
    // being marked.
    if (!LockBeingMarked()) {
        m_oShowLock = qMakePair(N_TIME_T(-1), N_TIME_T(-1));
        tableView->viewport()->update();
    }
}

void PlayBackTimelineForm::on_pushButton_zoomin_clicked()
{
    // QSlider clamps to 0..11, so pressing at the limit changes nothing and no level is sent.
    verticalSlider->setValue(verticalSlider->value() + 1);
}

void PlayBackTimelineForm::on_pushButton_zoomout_clicked()
{
    verticalSlider->setValue(verticalSlider->value() - 1);
}

void PlayBackTimelineForm::on_verticalSlider_valueChanged(int value)
{
    // The slider value is reversed into a ruler level. Example: value 3 gives level 8, and value
    // 11 gives level 0.
    Ruler()->SetZoomLevel(11 - value);
}

void PlayBackTimelineForm::OnTimelineWheel(bool forward)
{
    verticalSlider->setValue(verticalSlider->value() + (forward ? 1 : -1));
}

void PlayBackTimelineForm::ShowPlaySource(int source)
{
    const QString white = QStringLiteral("QLabel{color:#ffffff;}");
    const QString grey = QStringLiteral("QLabel{color:#999999;}");
    // The label of the current source is white and the others are grey.
    label_center->setStyleSheet(source == RECORD_SRC_CENTER ? white : grey);
    label_device->setStyleSheet(source == RECORD_SRC_DEVICE ? white : grey);
    label_backup->setStyleSheet(source == RECORD_SRC_BACKUP ? white : grey);
}

void PlayBackTimelineForm::EmitChannelName()
{
    QString name;
    CChannelBean chn;
    // The name stays empty when no channel is set (id 0 or less) or when the lookup returns
    // non-zero. An empty name blanks the title label.
    if (m_lChnId > 0 && CServiceManager::GetInstance()->GetChnInfo(m_lChnId, chn) == 0)
        name = QString::fromStdString(chn.name);
    emit sig_strChnName(name);
}

bool PlayBackTimelineForm::eventFilter(QObject* watched, QEvent* event)
{
    // The calendar is a separate frameless dialog window. Losing activation, for example on a
    // click elsewhere, hides it, and the event is consumed.
    if (watched == m_pCalendar && event->type() == QEvent::WindowDeactivate) {
        m_pCalendar->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
