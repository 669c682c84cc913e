/*
 * Intercom view: an audio channel tree on the left and, on the right, one grid cell holding either
 * the live video pane or the device picture, above the status line and the play controls. Requests
 * from the tree, the pane and the device picture all reach OnPlayAudio, which starts two-way audio
 * through the pane. The page form feeds each voice state twice: first to OnVoiceStatusDirect on
 * the service thread, then to SetVoiceStatus on the GUI thread. SetVoiceStatus keeps the state in
 * m_oVoice, picks the picture and calls RefreshView. Mic and speaker controls go straight to the
 * service.
 */
#include "audio_intercom_form.h"
#include "audio_intercom_device.h"
#include "audio_intercom_panel.h"
#include "audio_intercom_playctrl.h"
#include "audio_intercom_status.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "video_play.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <QShowEvent>

namespace {

constexpr int kScreenIntercom = 6;

// A talk counts as open only with a positive channel and the open flag set, so channel 0 with the
// flag set is closed.
bool talkOpen(const CVoiceStateInfo& s)
{
    return s.talkChannel > 0 && s.talkOpen != 0;
}

bool broadcastRunning(const CVoiceStateInfo& s)
{
    // Both the flag and a nonempty channel list are needed.
    return s.broadcastOn != 0 && !s.broadcastChannels.empty();
}

QVBoxLayout* vboxIntercomForm(QWidget* w, int margin = 0)
{
    auto* l = new QVBoxLayout(w);
    l->setSpacing(0);
    l->setContentsMargins(margin, margin, margin, margin);
    return l;
}

} // namespace

IntercomForm::IntercomForm(QWidget* parent) : QWidget(parent), ui(new IntercomFormUi)
{
    setObjectName(QStringLiteral("IntercomForm"));
    resize(345, 401);
    ui->verticalLayout_3 = vboxIntercomForm(this);
    ui->splitter = new QSplitter(Qt::Horizontal, this);
    ui->splitter->setChildrenCollapsible(false);
    ui->verticalLayout_3->addWidget(ui->splitter);

    ui->oLeftPanel = new QWidget(ui->splitter);
    ui->verticalLayout_2 = vboxIntercomForm(ui->oLeftPanel);
    ui->oLeftframe = new QFrame(ui->oLeftPanel);
    ui->oLeftframe->setFrameShape(QFrame::NoFrame);
    ui->oLeftframe->setFrameShadow(QFrame::Plain);
    ui->oLeftframe->setLineWidth(1);
    ui->verticalLayout_2->addWidget(ui->oLeftframe);
    ui->verticalLayout_4 = vboxIntercomForm(ui->oLeftframe, 1);
    ui->btnGroup = new QPushButton(tr("Audio Channel"), ui->oLeftframe);
    ui->btnGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    ui->verticalLayout_4->addWidget(ui->btnGroup);
    ui->liveGroupPanel = new QFrame(ui->oLeftframe);
    ui->liveGroupPanel->setFrameShape(QFrame::NoFrame);
    ui->liveGroupPanel->setFrameShadow(QFrame::Raised);
    ui->verticalLayout_4->addWidget(ui->liveGroupPanel);
    ui->horizontalLayout = new QHBoxLayout(ui->liveGroupPanel);
    ui->horizontalLayout->setSpacing(0);
    ui->horizontalLayout->setContentsMargins(0, 0, 0, 0);
    ui->oGroup = new IntercomPanel(ui->liveGroupPanel);
    ui->oGroup->setObjectName(QStringLiteral("oGroup"));
    ui->horizontalLayout->addWidget(ui->oGroup);

    ui->oRightPanel = new QWidget(ui->splitter);
    ui->verticalLayout = vboxIntercomForm(ui->oRightPanel);
    ui->gridLayout = new QGridLayout;
    ui->gridLayout->setSpacing(0);
    ui->gridLayout->setSizeConstraint(QLayout::SetNoConstraint);
    ui->verticalLayout->addLayout(ui->gridLayout, 1);
    ui->oStatus = new IntercomStatus(ui->oRightPanel);
    ui->oStatus->setObjectName(QStringLiteral("oStatus"));
    ui->verticalLayout->addWidget(ui->oStatus);
    ui->oPlayCtrl = new IntercomPlayCtrl(ui->oRightPanel);
    ui->oPlayCtrl->setObjectName(QStringLiteral("oPlayCtrl"));
    ui->verticalLayout->addWidget(ui->oPlayCtrl);
    ui->splitter->setStretchFactor(0, 0);
    ui->splitter->setStretchFactor(1, 1);
    // The tree column keeps its width on resize and the right side takes all extra space.
    ui->splitter->setSizes({260, 900});

    ui->btnGroup->setObjectName(QStringLiteral("PanelCtrl"));
    ui->oLeftframe->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oRightPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->liveGroupPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oPlayCtrl->m_bIntercomMode = true;
    m_bDevicePicture = false;
    m_oChannel.channelType = CHANNEL_TYPE_AUDIO;
    m_oChannel.channelId = -1;

    m_pDevice = new IntercomDevice(this);
    m_pVideoPlay = new VideoPlay(true, 0, kScreenIntercom, this, 3);

    connect(ui->oGroup, &IntercomPanel::play_audio, this, &IntercomForm::OnPlayAudio);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_mute, this, &IntercomForm::OnSetMute);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_silent, this, &IntercomForm::OnSetSilent);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_mic_vol, this, &IntercomForm::OnSetMicVol);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_speaker_vol, this, &IntercomForm::OnSetSpeakerVol);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::ctrl_intercom, this, &IntercomForm::OnCtrlIntercom);
    connect(m_pVideoPlay, &VideoPlay::play_audio, this, &IntercomForm::OnPlayAudio);
    connect(m_pDevice, &IntercomDevice::play_audio, this, &IntercomForm::OnPlayAudio);
    // m_bDevicePicture is false here, so the first refresh puts the video pane in the grid cell.
    RefreshView();
}

IntercomForm::~IntercomForm()
{
    delete ui;
}

bool IntercomForm::TalkOpen() const
{
    return talkOpen(m_oVoice);
}

void IntercomForm::OnPlayAudio(CHN_ID lChnId)
{
    // During a running broadcast the operator is asked first; any answer other than 1 drops the
    // request.
    if (broadcastRunning(m_oVoice)
        && MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Broadcast is in use. Stop now?")) != 1)
        return;
    m_pVideoPlay->StartIntercom(lChnId);
}

void IntercomForm::OnVoiceStatusDirect(const CVoiceStateInfo* pBean)
{
    if (!pBean)
        return;
    // Runs on the service thread, hence the atomic read. The pane is stopped synchronously when
    // the talk is closed or the device picture replaces it, ahead of the queued GUI update.
    if (!talkOpen(*pBean) || m_bDevicePicture.load())
        m_pVideoPlay->StopPlaySync();
}

void IntercomForm::SetVoiceStatus(const CVoiceStateInfo* pBean)
{
    if (!pBean)
        return;
    m_oVoice = *pBean;
    if (talkOpen(m_oVoice)) {
        m_oChannel.channelType = CHANNEL_TYPE_AUDIO;
        m_oChannel.channelId = m_oVoice.talkChannel;
        if (CServiceManager::GetInstance()->GetChnInfo(m_oVoice.talkChannel, m_oChannel) != 0) {
            // Kept as the pane's own affair: the pane is asked to play channel -1.
            m_oChannel.channelId = -1;
            m_oChannel.audio.cameraFlag = 1;
            m_oChannel.audio.videoChannelId = -1;
            m_bDevicePicture = false;
        } else {
            // With cameraFlag 0 the device picture is shown instead of video, so the pane is
            // closed and PlayLive skipped; any other flag plays the channel's videoChannelId.
            m_bDevicePicture = m_oChannel.audio.cameraFlag == 0;
            if (m_bDevicePicture) {
                m_pVideoPlay->OnClickClose();
                RefreshView();
                return;
            }
        }
        m_pVideoPlay->PlayLive(m_oChannel.audio.videoChannelId, 0);
    } else {
        // Talk closed: the channel is forgotten and the pane closed, so the labels clear and the
        // video pane returns to the cell.
        m_oChannel.channelId = -1;
        m_bDevicePicture = false;
        m_pVideoPlay->OnClickClose();
    }
    RefreshView();
}

void IntercomForm::RefreshView()
{
    QString name;
    QString status;
    // Both a talk and a known channel are needed; a failed lookup leaves channelId -1 and the
    // labels blank even though the talk is open.
    if (TalkOpen() && m_oChannel.channelId != -1) {
        name = tr("Channel: %1").arg(QString::fromStdString(m_oChannel.name));
        status = tr("Two-way audio in use");
    }
    ui->oStatus->lblName->setText(name);
    ui->oStatus->lblStatus->setText(status);
    ui->oStatus->repaint();
    QWidget* shown = m_bDevicePicture ? static_cast<QWidget*>(m_pDevice) : m_pVideoPlay;
    QWidget* hidden = m_bDevicePicture ? static_cast<QWidget*>(m_pVideoPlay) : m_pDevice;
    hidden->hide();
    // Removing both widgets before adding one keeps the cell holding exactly the shown widget,
    // whichever was there before.
    ui->gridLayout->removeWidget(hidden);
    ui->gridLayout->removeWidget(shown);
    ui->gridLayout->addWidget(shown, 0, 0);
    shown->show();
    ui->oPlayCtrl->SetVoiceState(m_oVoice);
}

void IntercomForm::StopSequence()
{
    // Stops the talk through the pane, closes the pane and returns the cell to the video pane;
    // m_oVoice keeps its old state until the next SetVoiceStatus.
    m_pVideoPlay->StopIntercom();
    m_pVideoPlay->OnClickClose();
    m_bDevicePicture = false;
    RefreshView();
}

void IntercomForm::OnCtrlIntercom(bool on, bool force)
{
    // Starting is never done here. A stop with talkKeepOpen set needs force, so talkKeepOpen 1
    // with force false leaves the talk running.
    if (on || !TalkOpen())
        return;
    if (force || m_oVoice.talkKeepOpen == 0)
        StopSequence();
}

void IntercomForm::StopIntercom()
{
    // Page close never forces, so a talk kept open stays up after the page is closed.
    if (TalkOpen() && m_oVoice.talkKeepOpen == 0)
        StopSequence();
}

void IntercomForm::ResetPage()
{
    // A page reset stops the talk even when it is kept open, then clears the tree filter.
    if (TalkOpen())
        StopSequence();
    ui->oGroup->ClearFilterAndRefresh();
}

void IntercomForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Read straight from the service, so the view is current even if states were missed while
    // hidden; m_oChannel is not refreshed here.
    CServiceManager::GetInstance()->AvGetVoiceStatus(m_oVoice);
    RefreshView();
}

void IntercomForm::OnSetMute(bool mute)
{
    // Mute closes the microphone and unmute opens it, with no error popup, unlike the volume
    // setters.
    if (mute)
        CServiceManager::GetInstance()->AvMicClose();
    else
        CServiceManager::GetInstance()->AvMicOpen();
}

void IntercomForm::OnSetSilent(bool silent)
{
    if (silent)
        CServiceManager::GetInstance()->AvSpeakerClose();
    else
        CServiceManager::GetInstance()->AvSpeakerOpen();
}

void IntercomForm::OnSetMicVol(int volume)
{
    const int r = CServiceManager::GetInstance()->AvSetMicVolume(volume);
    // Only a nonzero result is shown, as the service's text for that code.
    if (r != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
}

void IntercomForm::OnSetSpeakerVol(int volume)
{
    const int r = CServiceManager::GetInstance()->AvSetSpeakerVolume(volume);
    if (r != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
}
