/*
 * Builds and drives the playback control bar. setupUi creates the widgets in one row. The
 * constructor renames them, hides the lock and tag buttons, builds the layout picker popup and
 * wires buttons to handlers that mostly re-emit the clicks as the class's own signals.
 * SetPlaybackType chooses which controls show and which speed table the speed slider walks.
 * RefreshCtrlStatus then enables, checks and positions those controls from a play status. The
 * speed slider's value is an index into the current table; moving it updates the label and emits
 * changePlaySpeed with that entry.
 */
#include "playback_playctrl.h"
#include "CServiceManager.h"
#include "common_def.h"
#include "common_log.h"
#include "video_playctrl_layout.h"
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Speed table for the normal types, kept with static lifetime because SetSpeedList only borrows
// it. Index 7 holds kNormalSpeed.
const PLAYBACK_SPEED_E kPlaySpeeds[12] = {PLAYBACK_SPEED_E(304), PLAYBACK_SPEED_E(303), PLAYBACK_SPEED_E(105),
                                          PLAYBACK_SPEED_E(104), PLAYBACK_SPEED_E(103), PLAYBACK_SPEED_E(1),
                                          PLAYBACK_SPEED_E(2),   PLAYBACK_SPEED_E(3),   PLAYBACK_SPEED_E(4),
                                          PLAYBACK_SPEED_E(5),   PLAYBACK_SPEED_E(203), PLAYBACK_SPEED_E(204)};
// Table used only for playback type 2000; its entry 0 is kNormalSpeed.
const PLAYBACK_SPEED_E kFastSpeeds[5] = {PLAYBACK_SPEED_E(3), PLAYBACK_SPEED_E(4), PLAYBACK_SPEED_E(5),
                                         PLAYBACK_SPEED_E(6), PLAYBACK_SPEED_E(7)};
// The speed each new list starts on; SetSpeedList looks it up in the table it was given.
constexpr PLAYBACK_SPEED_E kNormalSpeed = PLAYBACK_SPEED_E(3);


} // namespace

void Ui::PlaybackPlayctrl::setupUi(QWidget* bar)
{
    // Keeps a name that the caller already set, although the constructor renames most widgets
    // afterwards.
    if (bar->objectName().isEmpty())
        bar->setObjectName(QStringLiteral("PlaybackPlayctrl"));
    bar->resize(1180, 42);
    horizontalLayout = new QHBoxLayout(bar);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->setSpacing(0);
    frame = new QFrame(bar);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedHeight(42);
    horizontalLayout->addWidget(frame);
    horizontalLayout_2 = new QHBoxLayout(frame);
    horizontalLayout_2->setSpacing(2);
    horizontalLayout_2->setContentsMargins(1, 0, 1, 0);

    // Each button gets NoFocus and is appended to the given row in call order, which fixes the
    // left-to-right order of the bar.
    auto button = [](QWidget* parent, QHBoxLayout* row, const char* name, const QString& tip) {
        auto* b = new QPushButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        return b;
    };
    // Dividers are empty labels fixed at 40 pixels high.
    auto divider40 = [](QWidget* parent, QHBoxLayout* row, const char* name) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setFixedHeight(40);
        row->addWidget(l);
        return l;
    };
    QHBoxLayout* row = horizontalLayout_2;
    btnLayout = button(frame, row, "btnLayout", tr("Layout"));
    btnCloseAll = button(frame, row, "btnCloseAll", tr("Close All Windows"));
    btnSnapAll = button(frame, row, "btnSnapAll", tr("Snapshot All"));
    divider = divider40(frame, row, "divider");
    btnLock = button(frame, row, "btnLock", QString());
    btnTag = button(frame, row, "btnTag", tr("Default Tag"));
    btnTagDetail = button(frame, row, "btnTagDetail", tr("Custom Tag"));

    // The motion-search controls sit in one frame, so SetPlaybackType can show or hide them as a
    // single widget.
    smart_frame = new QFrame(frame);
    smart_frame->setObjectName(QStringLiteral("smart_frame"));
    auto* smart = new QHBoxLayout(smart_frame);
    smart->setContentsMargins(0, 0, 0, 0);
    smart->setSpacing(2);
    btnSmartEdit = button(smart_frame, smart, "btnSmartEdit", QString());
    btnSmartAll = button(smart_frame, smart, "btnSmartAll", tr("Motion Detection: Full Screen"));
    btnSmartClear = button(smart_frame, smart, "btnSmartClear", tr("Clear All"));
    label_sensitive = new QLabel(tr("Sensitivity"), smart_frame);
    label_sensitive->setObjectName(QStringLiteral("label_sensitive"));
    smart->addWidget(label_sensitive);
    btnSenMinus = button(smart_frame, smart, "btnSenMinus", QString());
    btnSenMinus->setFixedSize(18, 18);
    sldSmart = new QSlider(Qt::Horizontal, smart_frame);
    sldSmart->setObjectName(QStringLiteral("sldSmart"));
    sldSmart->setFixedWidth(80);
    // Sensitivity runs from 1 to 8 and starts at 5. The constructor sets the same values again,
    // and GetSensitivity reads this slider.
    sldSmart->setRange(1, 8);
    sldSmart->setPageStep(1);
    sldSmart->setValue(5);
    smart->addWidget(sldSmart);
    btnSenPlus = button(smart_frame, smart, "btnSenPlus", QString());
    btnSenPlus->setFixedSize(18, 18);
    divider_smart = new QLabel(smart_frame);
    divider_smart->setObjectName(QStringLiteral("divider_smart"));
    smart->addWidget(divider_smart);
    btnSmartSearch = button(smart_frame, smart, "btnSmartSearch", tr("Search"));
    smart->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(smart_frame);
    // This stretch and the one after the speed block share the spare width, which keeps download
    // and full screen at the right edge.
    row->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    btnSync = button(frame, row, "btnSync", tr("Synchronous Playback"));
    btnStepBack = button(frame, row, "btnStepBack", tr("Rewind by Frame"));
    divider_2 = divider40(frame, row, "divider_2");
    btnPlay = button(frame, row, "btnPlay", tr("Play"));
    btnPlay->setCheckable(true);
    btnPlay->setMaximumWidth(60);
    divider_3 = divider40(frame, row, "divider_3");
    btnStop = button(frame, row, "btnStop", tr("Stop"));
    btnStepForward = button(frame, row, "btnStepForward", tr("Forward by Frame"));

    auto* speed = new QHBoxLayout;
    speed->setSpacing(5);
    speed->setContentsMargins(5, 0, 0, 0);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    // A one-pixel-high label above the speed slider in the same column, as wide as the slider.
    label->setFixedSize(105, 1);
    column->addWidget(label);
    sldSpeed = new QSlider(Qt::Horizontal, frame);
    sldSpeed->setObjectName(QStringLiteral("sldSpeed"));
    sldSpeed->setFixedWidth(105);
    sldSpeed->setTickPosition(QSlider::NoTicks);
    sldSpeed->setSingleStep(1);
    sldSpeed->setPageStep(1);
    sldSpeed->setToolTip(tr("Speed"));
    column->addWidget(sldSpeed);
    speed->addLayout(column);
    // OnSpeedChanged later rewrites this as the label entry followed by "x".
    label_speed = new QLabel(QStringLiteral("1x"), frame);
    label_speed->setObjectName(QStringLiteral("label_speed"));
    label_speed->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_speed->setMinimumWidth(10);
    speed->addWidget(label_speed);
    row->addLayout(speed);
    row->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnDownload = button(frame, row, "btnDownload", tr("Download"));
    divider_4 = divider40(frame, row, "divider_4");
    btnFull = button(frame, row, "btnFull", tr("Full Screen"));
    // Runs before the constructor renames widgets. The rename table leaves btnLayout as it is, so
    // on_btnLayout_clicked is wired by that name.
    QMetaObject::connectSlotsByName(bar);
}

PlaybackPlayctrl::PlaybackPlayctrl(QWidget* parent) : QWidget(parent), ui(new Ui::PlaybackPlayctrl)
{
    // Registration lets PLAYBACK_SPEED_E travel through queued connections of changePlaySpeed.
    qRegisterMetaType<PLAYBACK_SPEED_E>("PLAYBACK_SPEED_E");
    ui->setupUi(this);
    // Replaces the setupUi names. Several widgets share a name: the five dividers get
    // PlayCtrlDivider, and both sliders get PlaybackSpeed.
    const struct
    {
        QWidget* w;
        const char* name;
    } names[] = {
        {ui->frame, "PlayCtrlPanel"},          {ui->btnCloseAll, "CloseAll"},
        {ui->btnSnapAll, "SnapAll"},           {ui->divider, "PlayCtrlDivider"},
        {ui->btnLock, "BtnLockRecord"},        {ui->btnTag, "QuickTag"},
        {ui->btnTagDetail, "CustomTag"},       {ui->btnSmartEdit, "SmartAreaEdit"},
        {ui->btnSmartAll, "SmartAreaAll"},     {ui->btnSmartClear, "SmartAreaClear"},
        {ui->btnSenMinus, "btnSpeedDe"},       {ui->sldSmart, "PlaybackSpeed"},
        {ui->btnSenPlus, "btnSpeedIn"},        {ui->divider_smart, "PlayCtrlDivider"},
        {ui->btnSmartSearch, "SmartAreaSearch"}, {ui->btnSync, "Sync"},
        {ui->divider_2, "PlayCtrlDivider"},    {ui->btnPlay, "Resume"},
        {ui->divider_3, "PlayCtrlDivider"},    {ui->btnStop, "CloseOne"},
        {ui->sldSpeed, "PlaybackSpeed"},       {ui->btnDownload, "DownLoadBtn"},
        {ui->divider_4, "PlayCtrlDivider"},    {ui->btnFull, "btnFullScreen"},
    };
    for (const auto& n : names)
        n.w->setObjectName(QString::fromLatin1(n.name));
    ui->btnSync->setCheckable(true);
    ui->btnPlay->setCheckable(true);
    ui->btnFull->setCheckable(true);
    // Lock and tag buttons start hidden, and SetPlaybackType never shows them.
    ui->btnLock->hide();
    ui->btnTag->hide();
    ui->btnTagDetail->hide();
    ui->sldSmart->setRange(1, 8);
    ui->sldSmart->setValue(5);

    m_pLayout = new PlayCtrlLayout(this);
    QList<VIDEO_LAYOUT_E> layouts;
    // Thirteen layout values for the popup, which stays hidden until btnLayout toggles it.
    for (int l : {0, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15})
        layouts << VIDEO_LAYOUT_E(l);
    m_pLayout->SetLayoutList(layouts);
    m_pLayout->hide();

    m_nPlaybackType = 0;
    SetSyncPlay(false);
    m_pSpeedList = nullptr;
    m_pSpeedShow = nullptr;
    m_nSpeedCount = 0;

    ui->btnSmartEdit->setCheckable(true);
    ui->btnLock->setCheckable(true);
    SetFullScreen(false);

    connect(ui->btnDownload, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnDownLoad);
    connect(ui->sldSpeed, &QSlider::valueChanged, this, &PlaybackPlayctrl::OnSpeedChanged);
    connect(ui->btnSmartEdit, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnSmartCusotm);
    connect(ui->btnLock, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnLockRecord);
    connect(ui->btnSmartAll, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnSmartAll);
    connect(ui->btnSmartClear, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnSmartClear);
    connect(ui->btnSmartSearch, &QPushButton::clicked, this, &PlaybackPlayctrl::OnSamrtRecordSearch);
    connect(ui->btnPlay, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnPlayClicked);
    connect(ui->btnSync, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnSyncClicked);

    // Starts out of edit mode; UpdateSmartEditStatus then sets the tooltip and disables the
    // whole-area and clear buttons.
    ui->btnSmartEdit->setChecked(false);
    UpdateSmartEditStatus();
}

PlaybackPlayctrl::~PlaybackPlayctrl()
{
    // m_pLayout is deleted explicitly; ui only holds pointers to child widgets, which Qt frees.
    delete m_pLayout;
    delete ui;
}

// Stores the arrays by pointer, so they must outlive their use, and labels needs at least count
// entries. The slider range becomes 0..count-1, and SetSpeed moves the slider to kNormalSpeed.
// That reaches OnSpeedChanged only if the value actually changes.
void PlaybackPlayctrl::SetSpeedList(const PLAYBACK_SPEED_E* speeds, const QString* labels, int count)
{
    m_pSpeedList = speeds;
    m_pSpeedShow = labels;
    m_nSpeedCount = count;
    ui->sldSpeed->setRange(0, count - 1);
    SetSpeed(kNormalSpeed);
}

void PlaybackPlayctrl::SetSpeed(PLAYBACK_SPEED_E speed)
{
    if (!m_pSpeedList) {
        QV_LOG(4, "pSpeedList is null");
        return;
    }
    // Linear search for the slider index of speed. A speed missing from the current table leaves
    // the slider where it is.
    for (int i = 0; i < m_nSpeedCount; ++i) {
        if (m_pSpeedList[i] == speed) {
            ui->sldSpeed->setValue(i);
            return;
        }
    }
}

void PlaybackPlayctrl::OnSpeedChanged(int index)
{
    if (!m_pSpeedList || !m_pSpeedShow) {
        QV_LOG(3, QStringLiteral("Invalid param (pSpeedList: %1, pSpeedShow: %2)")
                      .arg(quintptr(m_pSpeedList), 0, 16)
                      .arg(quintptr(m_pSpeedShow), 0, 16));
        return;
    }
    // Out-of-range indexes are ignored. With kPlaySpeeds, index 7 shows the eighth label and emits
    // kNormalSpeed.
    if (index < 0 || index >= m_nSpeedCount)
        return;
    ui->label_speed->setText(m_pSpeedShow[index] + QStringLiteral("x"));
    emit changePlaySpeed(m_pSpeedList[index]);
}

void PlaybackPlayctrl::SetSyncPlay(bool sync)
{
    SetSyncBtnStatus(sync);
    emit sync_play(sync);
    // Sync mode swaps only the label array; the speed values stay kPlaySpeeds.
    SetSpeedList(kPlaySpeeds, sync ? g_strPlaySpeedList2 : g_strPlaySpeedList, 12);
}

void PlaybackPlayctrl::SetSyncBtnStatus(bool sync)
{
    // The button is checked while sync is off, so OnBtnSyncClicked reads an unchecked button as a
    // request for sync.
    ui->btnSync->setChecked(!sync);
    ui->btnSync->setToolTip(sync ? QWidget::tr("Synchronous Playback") : QWidget::tr("Normal Playback"));
}

void PlaybackPlayctrl::SetPlayBtnStatus(bool showPlay)
{
    // Checked means the Pause state; showPlay true leaves the button unchecked with the Play
    // tooltip.
    ui->btnPlay->setChecked(!showPlay);
    ui->btnPlay->setToolTip(showPlay ? QWidget::tr("Play") : QWidget::tr("Pause"));
}

void PlaybackPlayctrl::UpdateLockBtnTip()
{
    ui->btnLock->setToolTip(ui->btnLock->isChecked() ? QWidget::tr("Stop Locking") : QWidget::tr("Start Locking"));
}

void PlaybackPlayctrl::UpdateSmartEditStatus()
{
    ui->btnSmartEdit->setToolTip(ui->btnSmartEdit->isChecked() ? QWidget::tr("Motion Detection: Finish Drawing")
                                                               : QWidget::tr("Motion Detection: Draw Area"));
    UpdateSmartAreaBtns();
}

void PlaybackPlayctrl::UpdateSmartAreaBtns()
{
    // The whole-area and clear buttons work only while edit mode is both checked and enabled. For
    // example, they are off while a type 300 session is not playing.
    const bool on = ui->btnSmartEdit->isChecked() && ui->btnSmartEdit->isEnabled();
    ui->btnSmartClear->setEnabled(on);
    ui->btnSmartAll->setEnabled(on);
}

void PlaybackPlayctrl::SetFullScreen(bool full)
{
    ui->btnFull->setChecked(full);
    ui->btnFull->setToolTip(full ? QWidget::tr("Exit Full Screen") : QWidget::tr("Full Screen"));
}

int PlaybackPlayctrl::GetSensitivity() const
{
    return ui->sldSmart->value();
}

bool PlaybackPlayctrl::IsMouseInCtrl() const
{
    // The bar's own rectangle on the screen, its left and top edges outside.
    const QRect r(mapToGlobal(QPoint(0, 0)), size());
    const QPoint c = QCursor::pos();
    // The comparisons are strict. For a bar at (100, 50) of size 200x42, only a cursor with x in
    // 101..299 and y in 51..91 counts.
    return r.left() < c.x() && c.x() < r.left() + r.width() && r.top() < c.y() && c.y() < r.top() + r.height();
}

void PlaybackPlayctrl::SetPlaybackType(int type)
{
    m_nPlaybackType = type;
    // Every call first restores the normal speed table, even for an invalid type. An invalid type
    // still stays in m_nPlaybackType.
    SetSpeedList(kPlaySpeeds, g_strPlaySpeedList, 12);

    Ui::PlaybackPlayctrl* f = ui;
    QWidget* all[] = {f->btnLayout, f->btnCloseAll, f->btnSnapAll, f->btnLock,     f->btnTag,        f->btnTagDetail,
                      f->smart_frame, f->btnSync,   f->btnStepBack, f->btnPlay,    f->btnStop,       f->btnStepForward,
                      f->sldSpeed,  f->label_speed, f->btnDownload};
    // Shows exactly the listed members of all[] and hides the rest; btnFull is not in all[] and is
    // never touched here.
    auto show = [&](std::initializer_list<QWidget*> shown) {
        for (QWidget* w : all) {
            if (w == f->btnLock || w == f->btnTag || w == f->btnTagDetail)
                continue; // kept hidden in every type
            bool on = false;
            for (QWidget* s : shown)
                on = on || s == w;
            w->setVisible(on);
        }
    };
    // Type 0 gets the full set. Types 1000..1003 and 3000..3007 lose layout, close all, snapshot,
    // sync and the motion frame. Type 300 shows only the motion frame and play, type 2000 shows
    // play, stop, speed and close all, and type 2001 hides every listed control.
    if (type == 0) {
        show({f->btnLayout, f->btnCloseAll, f->btnDownload, f->btnPlay, f->btnStop, f->sldSpeed, f->label_speed,
              f->btnSync, f->btnStepBack, f->btnStepForward, f->btnSnapAll});
    } else if ((type >= 1000 && type <= 1003) || (type >= 3000 && type <= 3007)) {
        show({f->btnDownload, f->btnPlay, f->btnStop, f->sldSpeed, f->label_speed, f->btnStepBack, f->btnStepForward});
    } else if (type == 300) {
        show({f->smart_frame, f->btnPlay});
        UpdateSmartAreaBtns();
    } else if (type == 2000) {
        show({f->btnPlay, f->btnStop, f->sldSpeed, f->label_speed, f->btnCloseAll});
        // Set after the top-of-method reset, so the five-entry table replaces kPlaySpeeds for this
        // type.
        SetSpeedList(kFastSpeeds, g_strFastSpeedList, 5);
    } else if (type == 2001) {
        show({});
    } else {
        QV_LOG(3, QStringLiteral("Invalid playback type [%1]").arg(type));
        // An unknown type returns before show runs, so visibility and dividers keep their previous
        // state.
        return;
    }
    // divider_smart is not in this list; it lives inside smart_frame and shows or hides with it.
    for (QWidget* d : {static_cast<QWidget*>(f->divider), static_cast<QWidget*>(f->divider_2),
                       static_cast<QWidget*>(f->divider_3), static_cast<QWidget*>(f->divider_4)})
        d->setVisible(type != 2001);
}

void PlaybackPlayctrl::RefreshCtrlStatus(bool sync, int source, bool noRecord, const CPlayStatusBean& status, bool locking)
{
    const bool playing = status.playing != 0;
    // The button offers Play when nothing plays or playback is paused, and Pause otherwise.
    const bool showPlay = !playing || status.paused != 0;
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(status.chnId, chn);
    // Frame steps need a channel whose video reports a nonzero frameStep.
    const bool stepOK = chn.video.frameStep != 0;
    Ui::PlaybackPlayctrl* f = ui;
    const int type = m_nPlaybackType;
    if (type == 0) {
        // Lock and tag controls need running playback from the centre source.
        const bool centre = source == RECORD_SRC_CENTER && playing;
        f->btnLock->setEnabled(centre);
        f->btnLock->setChecked(locking);
        UpdateLockBtnTip();
        f->btnTag->setEnabled(centre);
        f->btnTagDetail->setEnabled(centre);
        SetPlayBtnStatus(showPlay);
        // For example, without sync and while paused, Play is shown and is enabled only if
        // noRecord is false. While playing without sync, Pause is enabled because playing is true.
        f->btnPlay->setEnabled(showPlay ? (!noRecord || sync) : (sync || playing));
        f->btnStop->setEnabled(sync || playing);
        SetSpeed(PLAYBACK_SPEED_E(status.speed));
        f->sldSpeed->setEnabled(sync || playing);
        SetSyncBtnStatus(sync);
        // Frame steps stay off during synchronous playback.
        const bool steps = stepOK && !sync && playing;
        f->btnStepBack->setEnabled(steps);
        f->btnStepForward->setEnabled(steps);
    } else if ((type >= 1000 && type <= 1003) || (type >= 3000 && type <= 3007) || type == 2000) {
        SetPlayBtnStatus(showPlay);
        f->btnPlay->setEnabled(playing);
        f->btnStop->setEnabled(playing);
        SetSpeed(PLAYBACK_SPEED_E(status.speed));
        f->sldSpeed->setEnabled(playing);
        f->btnStepBack->setEnabled(playing && stepOK);
        f->btnStepForward->setEnabled(playing && stepOK);
    } else if (type == 300) {
        f->btnSmartEdit->setEnabled(playing);
        UpdateSmartAreaBtns();
        // Here the button follows paused alone: it shows Play while paused and Pause otherwise.
        SetPlayBtnStatus(status.paused != 0);
        f->btnPlay->setEnabled(playing);
        f->btnSmartSearch->setEnabled(playing);
        f->sldSmart->setEnabled(playing);
    } else if (type != 2001) {
        QV_LOG(3, QStringLiteral("Invalid playback type [%1]").arg(type));
    }
}

void PlaybackPlayctrl::OnBtnPlayClicked()
{
    // Passes the checked state left by the click to SetPlayBtnStatus as showPlay, and emits the
    // same value.
    const bool c = ui->btnPlay->isChecked();
    SetPlayBtnStatus(c);
    emit play_record(c);
}

void PlaybackPlayctrl::OnBtnSyncClicked()
{
    // Inverts the checked state, which is itself the inverse of sync; see SetSyncBtnStatus.
    SetSyncPlay(!ui->btnSync->isChecked());
}

void PlaybackPlayctrl::on_btnLayout_clicked()
{
    // A second click hides the popup. Otherwise the popup's bottom edge goes 5 pixels above
    // btnLayout's top-left corner on screen.
    if (m_pLayout->isVisible()) {
        m_pLayout->hide();
        return;
    }
    const QPoint corner = ui->btnLayout->mapToGlobal(QPoint(0, 0));
    m_pLayout->move(corner.x(), corner.y() - m_pLayout->height() - 5);
    m_pLayout->show();
    m_pLayout->raise();
}

void PlaybackPlayctrl::OnBtnDownLoad()
{
    emit download_event();
}

void PlaybackPlayctrl::OnBtnSmartCusotm(bool on)
{
    // on is the checked state that the click produced; edit mode follows it and smart_area reports
    // it.
    ui->btnSmartEdit->setChecked(on);
    UpdateSmartEditStatus();
    emit smart_area(on);
}

// true asks for the whole picture as the area; OnBtnSmartClear sends false to clear all areas.
void PlaybackPlayctrl::OnBtnSmartAll()
{
    emit clear_all_area(true);
}

void PlaybackPlayctrl::OnBtnSmartClear()
{
    emit clear_all_area(false);
}

void PlaybackPlayctrl::OnSamrtRecordSearch()
{
    // After the search request, edit mode is left, and smart_area(false) tells listeners that
    // drawing ended.
    emit samrtrecord_search(true);
    ui->btnSmartEdit->setChecked(false);
    UpdateSmartEditStatus();
    emit smart_area(false);
}

void PlaybackPlayctrl::OnBtnLockRecord(bool checked)
{
    // The tooltip follows the new checked state before that state is emitted.
    UpdateLockBtnTip();
    emit rec_lock(checked);
}

void PlaybackPlayctrl::OnSetBtnLockStatus(bool locking)
{
    // Sets the lock state from outside without emitting rec_lock, since setChecked does not fire
    // clicked.
    ui->btnLock->setChecked(locking);
    UpdateLockBtnTip();
}
