/*
 * Builds a fixed 22-pixel-high bar of pane buttons with a camera-information label at its right
 * end, and drives the popups hung off it. VideoPlayCtrl renames the buttons, owns a speed popup
 * from the start and creates the sound and intercom volume popups on first hover. While the bar is
 * shown, or after OnPaneEnter, a 200 ms timer asks VideoCameraInfo for the resolution and bit rate
 * of m_window. The label shows them only when the bar is wide enough. Hiding the bar or leaving
 * the pane stops the timer and closes the popups.
 */
#include "video_play_ctrl.h"
#include <QFontMetrics>
#include "CServiceManager.h"
#include "common_def.h"
#include "video_camera_info.h"
#include "video_speed.h"
#include "video_volume.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTimer>

namespace {
// Refresh period of the camera figures: 200 ms, five reads a second while the timer runs.
constexpr int kCamInfoMs = 200;
}

void Ui_VideoPlayCtrl::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("VideoPlayCtrl"));
    w->resize(614, 22);
    w->setMinimumSize(0, 22);
    w->setMaximumSize(16777215, 22);
    auto* lay = new QHBoxLayout(w);
    lay->setSpacing(0);
    lay->setContentsMargins(0, 0, 0, 0);
    // Each button goes into the layout in call order, so the calls below fix the left-to-right
    // order; an empty tip sets no tooltip.
    auto make = [w, lay](const char* name, bool checkable, const QString& tip) {
        auto* b = new QPushButton(w);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(checkable);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        lay->addWidget(b);
        return b;
    };
    btnPlay = make("btnPlay", true, QObject::tr("Play"));
    btnSnap = make("btnSnap", false, QObject::tr("Snapshot"));
    btnRec = make("btnRec", true, QObject::tr("Start Local Recording"));
    btnFisheye = make("btnFisheye", false, QObject::tr("Fisheye Control"));
    btnPtz = make("btnPtz", false, QObject::tr("PTZ Control"));
    btnZoom = make("btnZoom", true, QObject::tr("Enable Digital Zoom"));
    btnCut = make("btnCut", true, QObject::tr("Start Clipping"));
    btnSound = make("btnSound", true, QString());
    btnIntercom = make("btnIntercom", true, QString());
    btnPlayBack = make("btnPlayBack", false, QObject::tr("Instant Playback"));
    btnStop = make("btnStop", false, QObject::tr("Stop Instant Playback"));
    btnAlarmOut = make("btnAlarmOut", false, QObject::tr("Alarm Output Control"));
    btnImageEnhance = make("btnImageEnhance", false, QObject::tr("Video Setting"));
    btnSpeed = make("btnSpeed", false, QObject::tr("Speed"));
    btnSpeed->setText(QStringLiteral("1x"));
    lay->addItem(new QSpacerItem(514, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    labCamInfo = new QLabel(w);
    labCamInfo->setObjectName(QStringLiteral("labCamInfo"));
    QFont f = labCamInfo->font();
    f.setFamily(QStringLiteral("微软雅黑"));
    labCamInfo->setFont(f);
    labCamInfo->setTextFormat(Qt::PlainText);
    lay->addWidget(labCamInfo);
    lay->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

VideoPlayCtrl::VideoPlayCtrl(N_HWND window, QWidget* parent)
    : QWidget(parent), ui(new Ui_VideoPlayCtrl), m_window(window)
{
    ui->setupUi(this);
    // Connected by hand: setupUi never calls connectSlotsByName, and the object names are replaced
    // just below.
    connect(ui->btnSpeed, &QPushButton::clicked, this, &VideoPlayCtrl::on_btnSpeed_clicked);
    ui->btnPlay->setObjectName(QStringLiteral("Resume1"));
    ui->btnSnap->setObjectName(QStringLiteral("Snapshot"));
    ui->btnRec->setObjectName(QStringLiteral("RecordStart"));
    ui->btnFisheye->setObjectName(QStringLiteral("FishEye"));
    ui->btnPtz->setObjectName(QStringLiteral("Ptz"));
    ui->btnZoom->setObjectName(QStringLiteral("ZoomStart"));
    ui->btnCut->setObjectName(QStringLiteral("CutBegin"));
    ui->btnSound->setObjectName(QStringLiteral("Sound"));
    ui->btnIntercom->setObjectName(QStringLiteral("Intercom"));
    ui->btnPlayBack->setObjectName(QStringLiteral("InstantPlayback"));
    ui->btnStop->setObjectName(QStringLiteral("StopInstantPlayback"));
    ui->btnAlarmOut->setObjectName(QStringLiteral("AlarmOut"));
    ui->btnImageEnhance->setObjectName(QStringLiteral("ImageEnhance"));
    ui->btnSpeed->setObjectName(QStringLiteral("PlaybackSpeed"));
    ui->btnImageEnhance->hide();
    ui->btnImageEnhance->setAcceptDrops(true);

    m_speed = new VideoSpeed(this);
    m_speed->hide();
    connect(m_speed, &VideoSpeed::setPlaySpeed, this, &VideoPlayCtrl::setPlaySpeed);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &VideoPlayCtrl::OnUpdateCamInfo);

    connect(ui->btnSound, &QPushButton::clicked, this, &VideoPlayCtrl::OnSoundClicked);
    connect(ui->btnIntercom, &QPushButton::clicked, this, &VideoPlayCtrl::OnIntercomClicked);
    // The filter watches mouse entry on these two buttons to pop up their volume panels.
    ui->btnSound->installEventFilter(this);
    ui->btnIntercom->installEventFilter(this);
}

VideoPlayCtrl::~VideoPlayCtrl()
{
    // The form is no QObject and is deleted here; the widgets it points to belong to this bar as
    // their parent.
    delete ui;
}

void VideoPlayCtrl::SetCamInfo(const QString& resolution, const QString& bitRate)
{
    // Example: resolution 1920x1080 and bit rate 4096Kbps give (1920x1080, 4096Kbps); resolution
    // alone gives (1920x1080); an empty resolution clears the text even when a bit rate is given.
    if (resolution.isEmpty())
        m_camInfo.clear();
    else if (bitRate.isEmpty())
        m_camInfo = QStringLiteral("(") + resolution + QStringLiteral(")");
    else
        m_camInfo = QStringLiteral("(") + resolution + QStringLiteral(", ") + bitRate + QStringLiteral(")");
    FitCamInfo();
}

// The figures show whole on a bar wide enough for them beside its buttons, else not at all.
void VideoPlayCtrl::FitCamInfo()
{
    constexpr int kMinWidthForFigures = 360;
    const QString shown = width() >= kMinWidthForFigures ? m_camInfo : QString();
    // Compared first so each 200 ms refresh does not reset unchanged text; a bar 359 pixels wide
    // shows nothing.
    if (ui->labCamInfo->text() != shown)
        ui->labCamInfo->setText(shown);
}

void VideoPlayCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitCamInfo();
}

void VideoPlayCtrl::OnUpdateCamInfo()
{
    QString resolution, bitRate;
    VideoCameraInfo::GetResolutionText(m_window, resolution);
    VideoCameraInfo::GetBitRateText(m_window, bitRate);
    SetCamInfo(resolution, bitRate);
}

void VideoPlayCtrl::ShowPlaySpeed(int speed)
{
    // Only speeds 3 to 7 map to a list entry; other values leave the button text as it was.
    if (speed < 3 || speed > 7)
        return;
    // Example: speed 5 gives index 2, so the button reads the third list entry followed by x.
    const int index = speed - 3;
    ui->btnSpeed->setText(g_strFastSpeedList[index] + QLatin1Char('x'));
    // Showing the player's speed is no choice of the user: the popup sends nothing.
    const QSignalBlocker quiet(m_speed);
    m_speed->SetSpeedIndex(index);
}

void VideoPlayCtrl::on_btnSpeed_clicked()
{
    // The button's position is relative to this bar; mapped to global, it puts the popup's bottom
    // edge on the button's top with left edges aligned.
    const QPoint g = mapToGlobal(ui->btnSpeed->pos());
    m_speed->move(g.x(), g.y() - m_speed->height());
    m_speed->show();
}

void VideoPlayCtrl::PlaceAbove(QWidget* popup, QPushButton* button)
{
    const QRect r = button->geometry();
    // Centres the popup over the button: a button spanning x 100 to 121 has centre 110, so a
    // 60-pixel popup starts at 80, and its bottom edge meets the button's top.
    const int x = (r.left() + r.right()) / 2 - popup->width() / 2;
    const int y = r.top() - popup->height();
    popup->move(mapToGlobal(QPoint(x, y)));
}

bool VideoPlayCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // Only Enter is handled, and every path returns false, so the buttons still receive all their
    // events.
    if (event->type() != QEvent::Enter)
        return false;
    const bool sound = watched == ui->btnSound && ui->btnSound->isChecked();
    const bool talk = watched == ui->btnIntercom && ui->btnIntercom->isChecked();
    if (!sound && !talk)
        return false;
    CVoiceStateInfo voice;
    if (sound) {
        if (m_intercomVolume)
            m_intercomVolume->hide();
        SoundPopup();
        PlaceAbove(m_soundVolume, ui->btnSound);
        CServiceManager::GetInstance()->AvGetVoiceStatus(voice);
        // The sound popup always gets true and false for its two flags; only the volumes come from
        // the voice status.
        m_soundVolume->SetAudioState(true, voice.speakerVolume, false, voice.micVolume);
        m_soundVolume->show();
    } else {
        if (m_soundVolume)
            m_soundVolume->hide();
        IntercomPopup();
        PlaceAbove(m_intercomVolume, ui->btnIntercom);
        CServiceManager::GetInstance()->AvGetVoiceStatus(voice);
        m_intercomVolume->SetAudioState(voice.talkSpeakerOn != 0, voice.speakerVolume, voice.talkMicOn != 0,
                                        voice.micVolume);
        m_intercomVolume->show();
    }
    return false;
}

void VideoPlayCtrl::OnSoundClicked(bool checked)
{
    emit set_sound(checked);
    // Unchecking closes the popup; checking does not open it, which waits for the next hover.
    if (!checked && m_soundVolume)
        m_soundVolume->hide();
}

void VideoPlayCtrl::OnIntercomClicked(bool checked)
{
    emit set_intercom(checked);
    if (!checked && m_intercomVolume)
        m_intercomVolume->hide();
}

// The volume pop-ups are made when first shown.
VideoVolume* VideoPlayCtrl::SoundPopup() const
{
    if (!m_soundVolume) {
        // const_cast lets the const getter parent the popup to this bar, so Qt deletes it with the
        // bar.
        m_soundVolume = new VideoVolume(true, false, const_cast<VideoPlayCtrl*>(this));
        m_soundVolume->hide();
    }
    return m_soundVolume;
}

VideoVolume* VideoPlayCtrl::IntercomPopup() const
{
    if (!m_intercomVolume) {
        m_intercomVolume = new VideoVolume(true, true, const_cast<VideoPlayCtrl*>(this));
        m_intercomVolume->hide();
    }
    return m_intercomVolume;
}

void VideoPlayCtrl::HidePopups()
{
    if (m_soundVolume)
        m_soundVolume->hide();
    if (m_intercomVolume)
        m_intercomVolume->hide();
    m_speed->hide();
}

void VideoPlayCtrl::OnPaneEnter()
{
    // Read at once so the label does not wait for the first 200 ms tick; raise puts the bar above
    // its sibling widgets.
    OnUpdateCamInfo();
    m_timer->start(kCamInfoMs);
    raise();
    bLeaveHidden = false;
}

void VideoPlayCtrl::OnPaneLeave()
{
    m_timer->stop();
    HidePopups();
    hide();
    // Records that the last hide came from leaving the pane; OnPaneEnter clears it.
    bLeaveHidden = true;
}

void VideoPlayCtrl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    OnUpdateCamInfo();
    m_timer->start(kCamInfoMs);
}

void VideoPlayCtrl::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
    HidePopups();
}

void VideoPlayCtrl::enterEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::enterEvent(event);
}

void VideoPlayCtrl::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from passing on to the parent widget.
    event->accept();
}
