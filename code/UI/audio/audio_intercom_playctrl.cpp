/*
 * Builds the control bar's widgets in code and turns their clicks and slider moves into signals
 * for the owner; SetVoiceState goes the other way and writes a voice state back into the same
 * widgets. m_bIntercomMode chooses between two layouts. Two-way audio mode shows the speaker
 * switch, the speaker slider and the talk button. Broadcast mode shows only the broadcast button.
 * Both modes show the microphone switch and slider. The widgets belong to their Qt parents, and
 * IntercomPlayCtrlUi only holds pointers, so the destructor deletes just the struct.
 */
#include "audio_intercom_playctrl.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QVBoxLayout* sliderColumn(QSlider* slider)
{
    // Puts the slider between two expanding spacers, so it sits vertically centred in the 60-pixel
    // bar.
    auto* l = new QVBoxLayout;
    l->setSpacing(0);
    l->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    l->addWidget(slider);
    l->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return l;
}

QSlider* volumeSlider(QWidget* parent)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setMinimumWidth(120);
    return s;
}

} // namespace

IntercomPlayCtrl::IntercomPlayCtrl(QWidget* parent) : QWidget(parent), ui(new IntercomPlayCtrlUi)
{
    // Equal minimum and maximum fix the bar at 60 pixels high.
    resize(782, 60);
    setMinimumHeight(60);
    setMaximumHeight(60);
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setSpacing(0);
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui->frame = new QFrame(this);
    ui->frame->setFrameShape(QFrame::StyledPanel);
    ui->frame->setFrameShadow(QFrame::Raised);
    ui->verticalLayout->addWidget(ui->frame);

    ui->horizontalLayout_3 = new QHBoxLayout(ui->frame);
    ui->horizontalLayout_3->setSpacing(60);
    ui->horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    // Together with the spacer added last, this centres the control group horizontally.
    ui->horizontalLayout_3->addItem(new QSpacerItem(101, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    ui->horizontalLayout_2 = new QHBoxLayout;
    ui->horizontalLayout_2->setSpacing(10);
    ui->btnSpeakerVol = new QPushButton(ui->frame);
    ui->sldSpeaker = volumeSlider(ui->frame);
    ui->verticalLayout_2 = sliderColumn(ui->sldSpeaker);
    ui->horizontalLayout_2->addWidget(ui->btnSpeakerVol);
    ui->horizontalLayout_2->addLayout(ui->verticalLayout_2);
    ui->horizontalLayout_3->addLayout(ui->horizontalLayout_2);

    ui->horizontalLayout = new QHBoxLayout;
    ui->horizontalLayout->setSpacing(10);
    ui->btnMicVol = new QPushButton(ui->frame);
    ui->sldMic = volumeSlider(ui->frame);
    ui->verticalLayout_3 = sliderColumn(ui->sldMic);
    ui->horizontalLayout->addWidget(ui->btnMicVol);
    ui->horizontalLayout->addLayout(ui->verticalLayout_3);
    ui->horizontalLayout_3->addLayout(ui->horizontalLayout);

    ui->btnSpeaker = new QPushButton(ui->frame);
    ui->btnMic = new QPushButton(ui->frame);
    ui->horizontalLayout_3->addWidget(ui->btnSpeaker);
    ui->horizontalLayout_3->addWidget(ui->btnMic);
    ui->horizontalLayout_3->addItem(new QSpacerItem(100, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Buttons reach their slots by the designer names, before the style-sheet names below.
    connect(ui->btnSpeakerVol, &QPushButton::clicked, this, &IntercomPlayCtrl::on_btnSpeakerVol_clicked);
    connect(ui->btnMicVol, &QPushButton::clicked, this, &IntercomPlayCtrl::on_btnMicVol_clicked);
    connect(ui->btnSpeaker, &QPushButton::clicked, this, &IntercomPlayCtrl::on_btnSpeaker_clicked);
    connect(ui->btnMic, &QPushButton::clicked, this, &IntercomPlayCtrl::on_btnMic_clicked);

    ui->frame->setObjectName(QStringLiteral("PlayCtrlPanel"));
    ui->btnMicVol->setObjectName(QStringLiteral("Mic1"));
    ui->btnSpeakerVol->setObjectName(QStringLiteral("Speaker1"));
    // Both sliders share one object name, so a single style-sheet rule styles them both.
    ui->sldSpeaker->setObjectName(QStringLiteral("hsliderPublic"));
    ui->sldMic->setObjectName(QStringLiteral("hsliderPublic"));
    ui->btnSpeaker->setObjectName(QStringLiteral("SpeakerOn"));
    ui->btnMic->setObjectName(QStringLiteral("MicOn"));
    for (QPushButton* b : {ui->btnMicVol, ui->btnSpeakerVol, ui->btnMic, ui->btnSpeaker}) {
        // Checkable buttons keep their toggled state, which the click slots read through
        // isChecked.
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    for (QSlider* s : {ui->sldMic, ui->sldSpeaker}) {
        // Volumes from the voice state are shown as they are on this 0..255 scale.
        s->setRange(0, 255);
        s->setSingleStep(1);
    }
    // Connected after the range is set, so setup emits no volume signals.
    connect(ui->sldMic, &QSlider::valueChanged, this, &IntercomPlayCtrl::onMicVolChanged);
    connect(ui->sldSpeaker, &QSlider::valueChanged, this, &IntercomPlayCtrl::onSpeakerVolChanged);
}

IntercomPlayCtrl::~IntercomPlayCtrl()
{
    delete ui;
}

void IntercomPlayCtrl::onMicVolChanged(int value)
{
    // A disabled slider emits nothing, and that includes setValue calls from SetVoiceState while
    // muted. On an enabled slider, a changed value set there is emitted like a user move.
    if (!ui->sldMic->isEnabled())
        return;
    ui->sldMic->setToolTip(QString::number(value));
    emit set_mic_vol(value);
}

void IntercomPlayCtrl::onSpeakerVolChanged(int value)
{
    if (!ui->sldSpeaker->isEnabled())
        return;
    ui->sldSpeaker->setToolTip(QString::number(value));
    emit set_speaker_vol(value);
}

void IntercomPlayCtrl::on_btnSpeakerVol_clicked()
{
    // Checked means the speaker is silenced.
    emit set_silent(ui->btnSpeakerVol->isChecked());
}

void IntercomPlayCtrl::on_btnMicVol_clicked()
{
    emit set_mute(ui->btnMicVol->isChecked());
}

void IntercomPlayCtrl::on_btnSpeaker_clicked()
{
    emit ctrl_broadcast(ui->btnSpeaker->isChecked());
}

void IntercomPlayCtrl::on_btnMic_clicked()
{
    // The talk button always passes force as true.
    emit ctrl_intercom(ui->btnMic->isChecked(), true);
}

void IntercomPlayCtrl::SetVoiceState(const CVoiceStateInfo& state)
{
    if (m_bIntercomMode) {
        // For example, talkChannel 3 with talkOpen 1 is running, and the mic switch ends up
        // checked (muted) only if talkMicOn is 0. When not running, both switches are checked and
        // disabled.
        const bool running = state.talkChannel > 0 && state.talkOpen != 0;
        ui->btnMicVol->setChecked(running ? state.talkMicOn == 0 : true);
        ui->btnMicVol->setEnabled(running);
        ui->btnSpeakerVol->setChecked(running ? state.talkSpeakerOn == 0 : true);
        ui->btnSpeakerVol->setEnabled(running);
        ui->btnMic->setChecked(running);
        // The talk button is enabled only while a two-way audio runs, so from this bar it can only
        // stop one.
        ui->btnMic->setEnabled(running);
        ui->btnMic->setToolTip(running ? tr("Stop Two-way Audio") : tr("Start Two-way Audio"));
        ui->btnMic->show();
        ui->btnSpeaker->hide();
        ui->btnSpeakerVol->show();
        ui->sldSpeaker->show();
        // Read after setChecked, so the tool-tip and the slider follow the new check state.
        const bool silent = ui->btnSpeakerVol->isChecked();
        ui->btnSpeakerVol->setToolTip(silent ? tr("Turn Audio On") : tr("Turn Audio Off"));
        ui->sldSpeaker->setEnabled(!silent);
        ui->sldSpeaker->setValue(state.speakerVolume);
        ui->sldSpeaker->setToolTip(QString::number(state.speakerVolume));
    } else {
        // A broadcast counts as running only with its flag set and at least one channel listed.
        const bool running = state.broadcastOn != 0 && !state.broadcastChannels.empty();
        ui->btnMicVol->setChecked(running ? state.broadcastMicOn == 0 : true);
        ui->btnMicVol->setEnabled(running);
        ui->btnSpeaker->setChecked(running);
        // Always enabled, so a broadcast can be started from here.
        ui->btnSpeaker->setEnabled(true);
        ui->btnSpeaker->setToolTip(running ? tr("Stop Voice Broadcast") : tr("Start Voice Broadcast"));
        ui->btnSpeakerVol->hide();
        ui->sldSpeaker->hide();
        ui->btnSpeaker->show();
        ui->btnMic->hide();
    }
    // Shared by both modes and driven by the mic switch state set above.
    const bool mute = ui->btnMicVol->isChecked();
    ui->btnMicVol->setToolTip(mute ? tr("Turn MIC On") : tr("Turn MIC Off"));
    // Disabled before setValue, so the value shown for a muted microphone is not sent back out.
    ui->sldMic->setEnabled(!mute);
    ui->sldMic->setValue(state.micVolume);
    ui->sldMic->setToolTip(QString::number(state.micVolume));
}
