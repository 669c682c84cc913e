/*
 * Two-way audio page that owns both views and is the one voice-state receiver for them. On the
 * service thread each state is copied into the queue, handed to the intercom view's direct hook
 * and sent by queued signal. On the GUI thread the copy is given to both views and then deleted.
 * RefreshPage rebuilds the tab list from the user's permission, and ClosePage asks both views to
 * stop.
 */
#include "audio_form.h"
#include "audio_broadcast_form.h"
#include "audio_intercom_form.h"
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int kPermissionIntercom = 5;
} // namespace

AudioForm::AudioForm(QWidget* parent) : PageForm(parent), ui(new AudioFormUi)
{
    setObjectName(QStringLiteral("AudioForm"));
    resize(400, 300);
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setContentsMargins(5, 5, 5, 5);
    ui->tabWidget = new QTabWidget(this);
    ui->tabWidget->setObjectName(QStringLiteral("tabWidget"));
    ui->verticalLayout->addWidget(ui->tabWidget);
    ui->tabWidget->setCurrentIndex(-1);

    m_pIntercom = new IntercomForm(ui->tabWidget);
    m_pBroadcast = new BroadcastForm(ui->tabWidget);
    m_pIntercom->hide();
    m_pBroadcast->hide();
    connect(this, &AudioForm::voice_status, this, &AudioForm::OnVoiceStatus, Qt::QueuedConnection);
    CServiceManager::GetInstance()->AvAttachVoiceTalkManager(this);
}

AudioForm::~AudioForm()
{
    CServiceManager::GetInstance()->AvDetachVoiceTalkManager(this);
    // States still on their way are freed with the queue.
    m_queue.FreeAll();
    delete m_pBroadcast;
    delete m_pIntercom;
    delete ui;
}

void AudioForm::RefreshPage()
{
    m_pIntercom->ResetPage();
    m_pBroadcast->ResetPage();
    while (ui->tabWidget->count() > 0)
        ui->tabWidget->removeTab(0);
    // A nonzero permission makes the intercom view the only tab; zero leaves the tab widget empty,
    // and the broadcast view stays hidden either way.
    if (CServiceManager::GetInstance()->SessionQueryUserPermission(kPermissionIntercom) != 0) {
        m_pIntercom->show();
        ui->tabWidget->addTab(m_pIntercom, tr("Two-way Audio"));
    } else {
        m_pIntercom->hide();
    }
    m_pBroadcast->hide();
    ui->tabWidget->setCurrentIndex(0);
}

void AudioForm::ClosePage()
{
    m_pIntercom->StopIntercom();
    m_pBroadcast->StopBroadcast();
}

void AudioForm::Update(CVoiceStateInfo* state)
{
    if (!state)
        return;
    CVoiceStateInfo* copy = m_queue.Copy(*state);
    m_pIntercom->OnVoiceStatusDirect(copy);
    emit voice_status(copy);
}

void AudioForm::OnVoiceStatus(CVoiceStateInfo* pBean)
{
    // A copy the queue no longer holds is left untouched and not deleted.
    if (!m_queue.Take(pBean))
        return;
    m_pIntercom->SetVoiceStatus(pBean);
    m_pBroadcast->SetVoiceStatus(pBean);
    delete pBean;
}
