/*
 * Builds the volume pop-up by hand: a speaker row and a microphone row, each with a checkable
 * switch and a 0 to 255 slider. Every switch click and volume change goes straight to the audio
 * service. SetAudioState loads the current state into the controls; the sliders are already
 * connected by then, so a changed value is also sent back to the service as a volume. The pop-up
 * hides itself when its window is deactivated.
 */
#include "video_volume.h"
#include "CServiceManager.h"
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

void Ui_VideoVolume::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("VideoVolume"));
    w->resize(199, 62);
    w->setMinimumSize(150, 50);
    w->setContextMenuPolicy(Qt::NoContextMenu);
    w->setWindowTitle(QStringLiteral("Volume"));
    auto* v = new QVBoxLayout(w);
    v->setObjectName(QStringLiteral("verticalLayout_2"));
    v->setSpacing(0);
    v->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(w);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(1);
    v->addWidget(frame);
    auto* g = new QGridLayout(frame);
    g->setObjectName(QStringLiteral("gridLayout"));
    g->setContentsMargins(2, 2, 2, 2);
    btnSpeaker = new QPushButton(frame);
    btnSpeaker->setObjectName(QStringLiteral("btnSpeaker"));
    btnSpeaker->setMinimumSize(24, 24);
    btnSpeaker->setMaximumSize(24, 42);
    sldSpeaker = new QSlider(Qt::Horizontal, frame);
    sldSpeaker->setObjectName(QStringLiteral("sldSpeaker"));
    sldSpeaker->setFixedWidth(150);
    sldSpeaker->setTracking(true);
    sldSpeaker->setTickPosition(QSlider::NoTicks);
    btnMic = new QPushButton(frame);
    btnMic->setObjectName(QStringLiteral("btnMic"));
    btnMic->setFixedSize(24, 24);
    sldMic = new QSlider(Qt::Horizontal, frame);
    sldMic->setObjectName(QStringLiteral("sldMic"));
    sldMic->setFixedWidth(150);
    // Row 0 holds the speaker controls and row 1 the microphone controls.
    g->addWidget(btnSpeaker, 0, 0);
    g->addWidget(sldSpeaker, 0, 1);
    g->addWidget(btnMic, 1, 0);
    g->addWidget(sldMic, 1, 1);
}

VideoVolume::VideoVolume(bool speaker, bool mic, QWidget* parent) : QWidget(parent), ui(new Ui_VideoVolume)
{
    ui->setupUi(this);
    connect(ui->btnSpeaker, &QPushButton::clicked, this, &VideoVolume::on_btnSpeaker_clicked);
    connect(ui->btnMic, &QPushButton::clicked, this, &VideoVolume::on_btnMic_clicked);

    ui->frame->setObjectName(QStringLiteral("PopWindBackgroud"));
    ui->btnMic->setCheckable(true);
    ui->btnSpeaker->setCheckable(true);
    ui->btnMic->setObjectName(QStringLiteral("Mic"));
    ui->btnSpeaker->setObjectName(QStringLiteral("Speaker"));
    ui->sldSpeaker->setObjectName(QStringLiteral("hsliderPublic"));
    ui->sldMic->setObjectName(QStringLiteral("hsliderPublic"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    for (QSlider* s : {ui->sldSpeaker, ui->sldMic}) {
        // QSlider clamps any value set outside 0..255 into this range.
        s->setRange(0, 255);
        s->setSingleStep(1);
    }
    if (!mic) {
        ui->btnMic->hide();
        ui->sldMic->hide();
        ui->btnSpeaker->hide();
    }
    if (!speaker) {
        ui->btnSpeaker->hide();
        ui->sldSpeaker->hide();
        ui->btnMic->hide();
    }
    // Connected last, after the range and the hiding, so building the pop-up sends no volume to
    // the service.
    connect(ui->sldSpeaker, &QSlider::valueChanged, this, &VideoVolume::OnSldSpeakerValueChanged);
    connect(ui->sldMic, &QSlider::valueChanged, this, &VideoVolume::OnSldMicValueChanged);
    installEventFilter(this);
    adjustSize();
}

VideoVolume::~VideoVolume()
{
    delete ui;
}

void VideoVolume::SetAudioState(bool speakerOn, int speakerVolume, bool micOn, int micVolume)
{
    ui->btnSpeaker->setChecked(speakerOn);
    // A slider can be used only while its switch is on.
    ui->sldSpeaker->setEnabled(speakerOn);
    ui->sldSpeaker->setValue(speakerVolume);
    ui->btnMic->setChecked(micOn);
    ui->sldMic->setEnabled(micOn);
    ui->sldMic->setValue(micVolume);
    // The tips read value() back after QSlider has clamped it: a volume of 300 is shown as 255
    // and, through the connected slot, sent as 255.
    ui->sldSpeaker->setToolTip(QString::number(ui->sldSpeaker->value()));
    ui->sldMic->setToolTip(QString::number(ui->sldMic->value()));
    RefreshSwitchTips();
}

void VideoVolume::on_btnSpeaker_clicked(bool checked)
{
    // Because the button is checkable, checked is the switch's new state.
    if (checked)
        CServiceManager::GetInstance()->AvSpeakerOpen();
    else
        CServiceManager::GetInstance()->AvSpeakerClose();
    ui->sldSpeaker->setEnabled(checked);
    RefreshSwitchTips();
}

void VideoVolume::on_btnMic_clicked(bool checked)
{
    if (checked)
        CServiceManager::GetInstance()->AvMicOpen();
    else
        CServiceManager::GetInstance()->AvMicClose();
    ui->sldMic->setEnabled(checked);
    RefreshSwitchTips();
}

void VideoVolume::OnSldSpeakerValueChanged(int)
{
    const int v = ui->sldSpeaker->value();
    ui->sldSpeaker->setToolTip(QString::number(v));
    // Activates the slider's window while it is dragged; the event filter hides the pop-up when
    // that window is deactivated.
    ui->sldSpeaker->activateWindow();
    CServiceManager::GetInstance()->AvSetSpeakerVolume(v);
}

void VideoVolume::OnSldMicValueChanged(int)
{
    const int v = ui->sldMic->value();
    ui->sldMic->setToolTip(QString::number(v));
    ui->sldMic->activateWindow();
    CServiceManager::GetInstance()->AvSetMicVolume(v);
}

void VideoVolume::RefreshSwitchTips()
{
    // Each tip names what the next click does: a checked button offers to turn its device off.
    ui->btnMic->setToolTip(ui->btnMic->isChecked() ? tr("Turn MIC Off") : tr("Turn MIC On"));
    ui->btnSpeaker->setToolTip(ui->btnSpeaker->isChecked() ? tr("Turn Audio Off") : tr("Turn Audio On"));
}

bool VideoVolume::eventFilter(QObject* watched, QEvent* event)
{
    // Hides the pop-up and consumes the deactivation.
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        hide();
        return true;
    }
    return false;
}
