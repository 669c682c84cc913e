/*
 * Dialog that looks up a channel's recordings day by day and previews them in its own VideoPlay
 * before handing back a start time and source. A calendar page change starts a monthly status
 * search whose answer marks the days. A day change or SetChannel closes the preview and searches
 * that day, and OnRefreshRecord stores the answer in m_oShown and fills the timeline. Play, pause,
 * stop and the speed slider go to the preview's playback manager, whose signals move the timeline
 * and the button states back. OK reads the day's records into m_oResult and accepts only when
 * FindRecordAt finds a record from the chosen time; hiding the dialog always closes the preview.
 */
#include "wall_query_record.h"
#include "CCommonUtil.h"
#include "common_def.h"
#include "common_log.h"
#include "common_typed_time_filter.h"
#include "custom_calendar.h"
#include "playback_timelineform.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "video_play.h"
#include "video_playback_mgr.h"
#include <QDateTime>
#include <algorithm>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QHideEvent>

namespace {

// Slider position i selects kSpeedCodes[i]. ShowSpeed searches by code, so ShowSpeed(3) moves the
// slider to position 7.
constexpr int kSpeedCodes[12] = {304, 303, 302, 104, 103, 1, 2, 3, 4, 202, 203, 204};
constexpr uint kAllSources = 7;   // centre, device and backup
// Record type passed with every search and to the timeline.
constexpr int kAllTypes = 18;

} // namespace

// Maps a slider position to its code: SpeedCode(5) gives 1, and SpeedCode(12) gives -1.
int WallQueryRecord::SpeedCode(int position)
{
    return position >= 0 && position < 12 ? kSpeedCodes[position] : -1;
}

WallQueryRecord::WallQueryRecord(QWidget* parent) : DialogEx(parent), m_oDate(QDate::currentDate())
{
    resize(1012, 694);
    auto* main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("MainLayout"));
    main->setSpacing(1);
    main->setContentsMargins(0, 0, 0, 0);
    main->addSpacing(30);

    auto* panel = new QFrame(this);
    panel->setFixedHeight(210);
    auto* panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(0, 0, 0, 0);   // the calendar's six weeks need the panel's whole height
    m_pCalendar = new CustomCalendar(panel);
    m_pCalendar->setObjectName(QStringLiteral("oCalendar"));
    m_pCalendar->setFixedWidth(285);
    panelRow->addWidget(m_pCalendar);
    auto* column = new QVBoxLayout();
    auto* playCtrl = new QFrame(panel);
    playCtrl->setFixedHeight(45);
    auto* ctrlRow = new QHBoxLayout(playCtrl);
    const auto button = [playCtrl](const char* name, const QString& tip) {
        auto* b = new QPushButton(playCtrl);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        return b;
    };
    m_pPlay = button("Resume", tr("Play"));
    m_pPause = button("Pause", tr("Pause"));
    m_pStop = button("CloseOne", tr("Stop"));
    m_pSpeed = new QSlider(Qt::Horizontal, playCtrl);
    m_pSpeed->setObjectName(QStringLiteral("PlaybackSpeed"));
    m_pSpeed->setFixedWidth(80);
    m_pSpeed->setToolTip(tr("Speed"));
    m_pSpeed->setSingleStep(2);
    m_pSpeed->setPageStep(1);
    // Placeholder text; ShowSpeed replaces it from g_strWallSpeedList during construction.
    m_pSpeedLabel = new QLabel(QStringLiteral("1x"), playCtrl);
    m_pSpeedLabel->setObjectName(QStringLiteral("label_speed"));
    m_pSpeedLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pPlay, m_pPause, m_pStop, m_pSpeed, m_pSpeedLabel})
        ctrlRow->addWidget(w);
    ctrlRow->addStretch(1);
    column->addWidget(playCtrl);
    auto* timePanel = new QFrame(panel);
    timePanel->setFixedHeight(44);
    auto* timeRow = new QHBoxLayout(timePanel);
    auto* label = new QLabel(tr("Playback Start Time"), timePanel);
    label->setObjectName(QStringLiteral("label"));
    m_pTimeEdit = new QTimeEdit(timePanel);
    m_pTimeEdit->setObjectName(QStringLiteral("timeEdit"));
    TypedTimeFilter::Install(m_pTimeEdit);
    m_pTimeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_pTimeEdit->setCurrentSection(QDateTimeEdit::HourSection);
    timeRow->addWidget(label);
    timeRow->addWidget(m_pTimeEdit);
    timeRow->addStretch(1);
    column->addWidget(timePanel);
    m_pTimeline = new PlayBackTimelineForm(panel);
    m_pTimeline->setObjectName(QStringLiteral("oSearchResult"));
    column->addWidget(m_pTimeline, 1);
    panelRow->addLayout(column, 1);
    main->addWidget(panel);

    auto* bottom = new QFrame(this);
    bottom->setMaximumHeight(40);
    auto* bottomRow = new QHBoxLayout(bottom);
    m_pOk = new QPushButton(tr("OK"), bottom);
    m_pCancel = new QPushButton(tr("Cancel"), bottom);
    bottomRow->addStretch(1);
    bottomRow->addWidget(m_pOk);
    bottomRow->addWidget(m_pCancel);
    bottomRow->addStretch(1);
    main->addWidget(bottom);
    // Connected by hand, because the object names set later do not match these slot names.
    connect(m_pOk, &QPushButton::clicked, this, &WallQueryRecord::on_btnOK_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &WallQueryRecord::on_btnCancel_clicked);

    // The title bar shows the window title again whenever the dialog is shown.
    setWindowTitle(tr("Search Recording"));
    SetTitle(windowTitle());
    m_pTimeline->SetPanelVisible(false);
    m_pTimeline->SetScrollBeyondDay(false);
    panel->setObjectName(QStringLiteral("PanelBackgroud"));
    timePanel->setObjectName(QStringLiteral("PanelBackgroud"));
    bottom->setObjectName(QStringLiteral("PanelBackgroud1"));
    playCtrl->setObjectName(QStringLiteral("PlayCtrlPanel"));
    m_pOk->setObjectName(QStringLiteral("btnOk"));
    m_pCancel->setObjectName(QStringLiteral("btnCancel"));
    m_pTimeEdit->setObjectName(QStringLiteral("NoPopupDateTimeEdit"));

    // Built without a parent and deleted explicitly in the destructor. insertWidget at index 1
    // puts it after the 30-pixel spacing and above the calendar panel.
    m_pPreview = new VideoPlay(false, 0, -1, nullptr, 3);
    main->insertWidget(1, m_pPreview, 1);
    m_pPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTimeEdit->setTime(QTime(0, 0, 0));
    // These setValue calls happen before the speed slider is connected below, so they change only
    // the display, not the playback manager.
    RefreshStatus();
    m_pSpeed->setRange(0, 11);
    // Repeated now that the range is 0-11: position 7, code 3.
    ShowSpeed(3);

    connect(m_pCalendar, &CustomCalendar::selection_changed, this, &WallQueryRecord::OnDateChanged);
    connect(m_pCalendar, &CustomCalendar::currentpage_changed, this, &WallQueryRecord::OnCalendarCurrentPageChanged);
    connect(m_pTimeline, &PlayBackTimelineForm::playRecord, this, &WallQueryRecord::OnPlayRecord);
    connect(m_pTimeline, &PlayBackTimelineForm::get_play_time, this, &WallQueryRecord::OnGetPlayTime);
    connect(m_pPause, &QPushButton::clicked, this, &WallQueryRecord::OnClickPause);
    connect(m_pPlay, &QPushButton::clicked, this, &WallQueryRecord::OnClickPlay);
    connect(m_pStop, &QPushButton::clicked, this, &WallQueryRecord::OnClickStop);
    connect(m_pSpeed, &QSlider::valueChanged, this, &WallQueryRecord::OnSpeedPlay);
    connect(m_pPreview, &VideoPlay::play_record, this, &WallQueryRecord::OnPlayWndRecord);
    connect(m_pPreview, &VideoPlay::refresh_status, this, &WallQueryRecord::RefreshStatus);
    VideoPlaybackMgr* mgr = m_pPreview->GetPlaybackMgr();
    connect(mgr, &VideoPlaybackMgr::refresh_play_time, this, &WallQueryRecord::OnSetPlayPos);
    connect(mgr, qOverload<QDate&, QMap<RECORD_SRC_E, RECORD_LIST>*, int>(&VideoPlaybackMgr::refresh_record), this,
            &WallQueryRecord::OnRefreshRecord);
    connect(mgr, &VideoPlaybackMgr::refresh_dailyrecresult, this, &WallQueryRecord::OnRefreshDailyRecResult);
    connect(mgr, qOverload<RECORD_SRC_E, int>(&VideoPlaybackMgr::finish_playback), this,
            &WallQueryRecord::OnFinshRecPlay);
    connect(mgr, &VideoPlaybackMgr::finish_close_playback, this, &WallQueryRecord::OnFinishClosePlayback);
}

WallQueryRecord::~WallQueryRecord()
{
    delete m_pPreview;
}

// A code missing from the table leaves the slider and label unchanged. Once the slider is
// connected, a position change made here also reaches OnSpeedPlay.
void WallQueryRecord::ShowSpeed(int code)
{
    for (int i = 0; i < 12; ++i)
        if (kSpeedCodes[i] == code) {
            m_pSpeed->setValue(i);
            m_pSpeedLabel->setText(g_strWallSpeedList[i] + QLatin1Char('x'));
            return;
        }
}

// Clearing m_oShown makes FindRecordAt fail until the next search result arrives.
void WallQueryRecord::ClosePreview()
{
    m_pPreview->OnClickClose();
    m_oShown.clear();
}

void WallQueryRecord::SetChannel(CHN_ID channel)
{
    m_lChnId = channel;
    // A channel of 0 or below skips the month search and is logged, but the day search below still
    // runs with it.
    if (channel > 0) {
        int year = 0, month = 0;
        m_pCalendar->GetCurrentPage(year, month);
        OnCalendarCurrentPageChanged(year, month);
    } else {
        QV_LOG(3, QStringLiteral("Invalid chn [%1]").arg(channel));
    }
    // The selected date is read before ClosePreview, then becomes m_oDate for the search.
    const QDate day = m_pCalendar->GetSelectedDate();
    ClosePreview();
    m_oDate = day;
    m_pTimeEdit->setTime(QTime(0, 0, 0));
    m_pPreview->GetPlaybackMgr()->SearchRecord(m_lChnId, kAllSources, kAllTypes, m_oDate);
}

void WallQueryRecord::OnCalendarCurrentPageChanged(int year, int month)
{
    CRecMonthInfo info;
    // Asks for one channel's monthly status; the answer comes back through OnRefreshDailyRecResult
    // to mark the calendar.
    info.chnList.push_back(m_lChnId);
    info.year = year;
    info.month = month;
    info.target = 2;
    m_pPreview->GetPlaybackMgr()->SearchRecDailyStatus(kAllSources, info);
}

void WallQueryRecord::OnRefreshDailyRecResult(CRecMonthResult& result)
{
    m_pCalendar->SetMonthResult(result);
}

void WallQueryRecord::OnDateChanged(QDate date)
{
    ClosePreview();
    m_oDate = date;
    m_pTimeEdit->setTime(QTime(0, 0, 0));
    m_pPreview->GetPlaybackMgr()->SearchRecord(m_lChnId, kAllSources, kAllTypes, date);
}

void WallQueryRecord::OnRefreshRecord(QDate& date, QMap<RECORD_SRC_E, RECORD_LIST>* records, int)
{
    // An answer for a day no longer selected is dropped.
    if (!records || date != m_oDate)
        return;
    // Kept for FindRecordAt, which checks start times against what the timeline shows.
    m_oShown = *records;
    m_pTimeline->SetRecordData(m_lChnId, date, *records, kAllTypes, -1);
}

// Takes the first record of the source that has not ended before time, and starts at the later of
// its begin and time; that start must fall on m_oDate. Example: with records 08:00-09:00 and
// 10:00-11:00 and time 09:30, the first is skipped and the second gives start 10:00, stored in
// m_lPlayTime. Only that first candidate is tried; a missing source or a failed check shows a
// message instead.
bool WallQueryRecord::FindRecordAt(RECORD_SRC_E source, N_TIME_T time)
{
    auto list = m_oShown.constFind(source);
    if (list != m_oShown.constEnd()) {
        for (const CRecordBean& r : *list) {
            if (static_cast<int32_t>(r.endTime) < static_cast<int32_t>(time))
                continue;
            const N_TIME_T start = std::max(r.beginTime, time);
            if (QDateTime::fromSecsSinceEpoch(start).date() == m_oDate) {
                m_lPlayTime = start;
                return true;
            }
            break;
        }
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("No recording for the specified time.")));
    return false;
}

void WallQueryRecord::OnPlayRecord(N_TIME_T time, RECORD_SRC_E source)
{
    // The time edit shows the local clock time of the requested start.
    m_pTimeEdit->setTime(
        QDateTime::fromString(QString::fromStdString(CCommonUtil::GetLocalTimeString(time)), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
            .time());
    m_lPlayTime = time;
    if (FindRecordAt(source, time)) {
        VideoPlaybackMgr* mgr = m_pPreview->GetPlaybackMgr();
        mgr->SetSync(false);
        // Plays at the speed code the slider shows.
        mgr->PlayRecord(time, source, SpeedCode(m_pSpeed->value()));
        m_enSrc = source;
    } else {
        // No record from that time, so the preview stops.
        m_pPreview->StopPlay();
    }
}

N_TIME_T WallQueryRecord::ChosenTime() const
{
    // Combines m_oDate with the edited time, in local time, into epoch seconds.
    return static_cast<N_TIME_T>(QDateTime(m_oDate, m_pTimeEdit->time()).toSecsSinceEpoch());
}

void WallQueryRecord::PlayChosenTime()
{
    int source = 0;
    // The manager chooses the source for the day and writes it into source.
    m_pPreview->GetPlaybackMgr()->SelectPlaySrc(m_oDate, source);
    OnPlayRecord(ChosenTime(), static_cast<RECORD_SRC_E>(source));
}

void WallQueryRecord::OnClickPlay()
{
    const CPlayStatusBean& st = m_pPreview->GetPlayStatus();
    // A paused playback resumes where it was; anything else starts anew from the chosen time.
    if (st.playing && st.paused)
        m_pPreview->GetPlaybackMgr()->PausePlay(false);
    else
        PlayChosenTime();
    RefreshStatus();
}

void WallQueryRecord::OnPlayWndRecord(int)
{
    PlayChosenTime();
}

void WallQueryRecord::OnClickPause()
{
    m_pPreview->GetPlaybackMgr()->PausePlay(true);
    RefreshStatus();
}

void WallQueryRecord::OnClickStop()
{
    m_pPreview->StopPlay();
}

void WallQueryRecord::OnSpeedPlay(int position)
{
    if (position < 0 || position > 11)
        return;
    m_pSpeedLabel->setText(g_strWallSpeedList[position] + QLatin1Char('x'));
    m_pPreview->GetPlaybackMgr()->SetPlaySpeed(kSpeedCodes[position]);
}

void WallQueryRecord::RefreshStatus()
{
    const CPlayStatusBean& st = m_pPreview->GetPlayStatus();
    if (st.playing) {
        // While playing, exactly one of Pause and Resume is visible.
        m_pPause->setVisible(!st.paused);
        m_pPlay->setVisible(st.paused != 0);
        m_pStop->setEnabled(true);
        m_pSpeed->setEnabled(true);
        return;
    }
    // When stopped, the controls go to their idle state and the speed returns to code 3. If the
    // slider moved, that code also reaches the manager through OnSpeedPlay.
    m_pStop->setEnabled(false);
    m_pPause->hide();
    m_pPlay->show();
    m_pSpeed->setEnabled(false);
    ShowSpeed(3);
}

void WallQueryRecord::OnSetPlayPos(N_TIME_T time, int)
{
    m_pTimeline->SetPlayPos(time);
}

void WallQueryRecord::OnGetPlayTime()
{
    // The return value is unused; the timeline moves only through OnSetPlayPos.
    m_pPreview->GetPlaybackMgr()->GetPlayTime();
}

void WallQueryRecord::OnFinshRecPlay(RECORD_SRC_E source, int)
{
    m_pTimeline->SetCurPlaySrc(source);
}

void WallQueryRecord::OnFinishClosePlayback()
{
    m_pTimeline->SetCurPlaySrc(0);
}

void WallQueryRecord::GetSearchResult(QMap<RECORD_SRC_E, RECORD_LIST>& result, uint& source) const
{
    // Without a source the outputs are left untouched, so callers see whatever they passed in.
    if (m_enSrc == 0) {
        QV_LOG(4, QStringLiteral("Invalid record src[%1]").arg(int(m_enSrc)));
        return;
    }
    // m_oResult is filled only by on_btnOK_clicked.
    result = m_oResult;
    source = static_cast<uint>(m_enSrc);
}

void WallQueryRecord::on_btnOK_clicked()
{
    // The chosen time is checked against m_oShown, not against the records just queried. On
    // success FindRecordAt may move m_lPlayTime forward to the record start before the dialog
    // accepts.
    m_pPreview->GetPlaybackMgr()->QueryDayRecords(m_oDate, m_oResult);
    m_lPlayTime = ChosenTime();
    if (FindRecordAt(m_enSrc, m_lPlayTime))
        accept();
}

void WallQueryRecord::on_btnCancel_clicked()
{
    reject();
}

void WallQueryRecord::hideEvent(QHideEvent* event)
{
    // Every hide, including accept and reject, stops the preview and drops m_oShown.
    ClosePreview();
    DialogEx::hideEvent(event);
}
