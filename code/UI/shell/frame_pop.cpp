/*
 * Floating pop-up over the main window with two stacked pages: latest alarms at index 0 and
 * messages at index 1. ShowWin picks the page and shows the alarm-only title controls. PutAway
 * hides the window and, unless told to keep it, clears m_bPopShown, which records whether the
 * pop-up counts as open. The sound button writes the stored alarm configuration; the service's
 * state report comes back through Update, which emits alarmSound_changed so UpdateAlarmSound
 * restyles the button. The object registers with the alarm sound service on construction and
 * unregisters in the destructor.
 */
#include "frame_pop.h"
#include "alarm_pop_list.h"
#include "alarm_record_modelex.h"
#include "custom_check.h"
#include "pop_info.h"
#include "pop_infohistory.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

Qt::WindowFlags FramePop::PopFlags()
{
    // Kept above the main window by the window manager; never bypassing it.
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}

FramePop::FramePop(QWidget* parent) : QDialog(parent), ui(new Form)
{
    // 1. the form
    setObjectName(QStringLiteral("FramePop"));
    // Minimum and maximum height are both 200, so only the width can change.
    resize(782, 200);
    setMinimumHeight(200);
    setMaximumHeight(200);
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui->verticalLayout->setSpacing(0);
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui->frame = new QFrame(this);
    ui->frame->setObjectName(QStringLiteral("frame"));
    ui->verticalLayout->addWidget(ui->frame);
    ui->verticalLayout_2 = new QVBoxLayout(ui->frame);
    ui->verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    ui->verticalLayout_2->setSpacing(0);
    ui->verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    ui->FramePopTitle = new QFrame(ui->frame);
    ui->FramePopTitle->setObjectName(QStringLiteral("FramePopTitle"));
    ui->verticalLayout_2->addWidget(ui->FramePopTitle);
    ui->horizontalLayout = new QHBoxLayout(ui->FramePopTitle);
    ui->horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui->horizontalLayout->setSpacing(12);
    ui->horizontalLayout->setContentsMargins(10, 5, 7, 5);
    ui->label = new QLabel(ui->FramePopTitle);
    ui->label->setObjectName(QStringLiteral("label"));
    ui->horizontalLayout->addWidget(ui->label);
    ui->btnAlarmSound = new QPushButton(ui->FramePopTitle);
    ui->btnAlarmSound->setObjectName(QStringLiteral("btnAlarmSound"));
    ui->btnAlarmSound->setFixedSize(24, 24);
    ui->btnAlarmSound->setCheckable(false);
    ui->btnAlarmSound->setFocusPolicy(Qt::NoFocus);
    ui->btnAlarmSound->setToolTip(tr("Alarm Sound"));
    ui->horizontalLayout->addWidget(ui->btnAlarmSound);
    ui->checkLinkView = new CustomCheck(ui->FramePopTitle);
    ui->checkLinkView->setObjectName(QStringLiteral("checkLinkView"));
    ui->horizontalLayout->addWidget(ui->checkLinkView);
    ui->horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->pushButton = new QPushButton(ui->FramePopTitle);
    ui->pushButton->setObjectName(QStringLiteral("pushButton"));
    ui->pushButton->setFocusPolicy(Qt::NoFocus);
    ui->horizontalLayout->addWidget(ui->pushButton);
    ui->stackedWidget = new QStackedWidget(ui->frame);
    ui->stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    ui->stackedWidget->setLineWidth(1);
    ui->verticalLayout_2->addWidget(ui->stackedWidget, 1);
    // Connects on_pushButton_clicked and on_btnAlarmSound_clicked by object name. It must run
    // before pushButton is renamed CloseBtn1 below; the connection survives the rename.
    QMetaObject::connectSlotsByName(this);

    ui->checkLinkView->setText(tr("Display Link Video"));
    ui->pushButton->setObjectName(QStringLiteral("CloseBtn1"));
    // setWindowFlags hides a widget it is applied to, which does no harm here because the dialog
    // has not been shown yet.
    setWindowFlags(PopFlags());

    // 2. the two pages
    m_alarmList = new PopAlarmList(this);
    // The insertion order matters because ShowWin uses nType directly as the stack index.
    ui->stackedWidget->insertWidget(0, m_alarmList);
    m_infoList = new PopInfoList(this);
    ui->stackedWidget->insertWidget(1, m_infoList);

    // 3.
    m_bShowLinkView = false;
    m_bPopShown = false;

    // 4.
    connect(PopInfo::GetInstance(), &PopInfo::show_history, this, &FramePop::OnShowHistoryMsg);
    connect(m_alarmList, &PopAlarmList::showAlarmRecSig, this, &FramePop::showAlarmRecord);
    connect(this, &FramePop::alarmSound_changed, this, &FramePop::UpdateAlarmSound);
    connect(ui->checkLinkView, &CustomCheck::toggled, this, &FramePop::showLinkView);

    // 5.
    ui->checkLinkView->setChecked(true);

    // 6.
    CServiceManager* svc = CServiceManager::GetInstance();
    // Paired with the detach in the destructor; while attached, the service may call Update with
    // the sound state.
    svc->AlarmSoundAttachEvent(this);

    // 7.
    CAlarmParam param;
    svc->GetSysConfig(SYS_CFG_ALARM, &param);
    m_bSoundOn = param.nEnableSound != 0;
    // The first icon comes from the stored configuration rather than waiting for a service report.
    UpdateAlarmSound();
}

FramePop::~FramePop()
{
    CServiceManager::GetInstance()->AlarmSoundDetachEvent(this);
    delete ui;
}

void FramePop::SetMainFrame(QWidget* mainFrame)
{
    m_alarmList->Model()->SetParentWidget(mainFrame);   // previews open over the main window
}

void FramePop::ClearAlarmList()
{
    m_alarmList->ClearAlarms();
}

void FramePop::ShowWin(int nType)
{
    // Any type other than 0 or 1 hides the pop-up and clears m_bPopShown.
    if (nType == 0 || nType == 1) {
        show();
        ui->label->setText(nType == 0 ? tr("Latest Alarm") : tr("Message"));
        ui->stackedWidget->setCurrentIndex(nType);
        // The sound button and link-video check belong to the alarm page only.
        ui->btnAlarmSound->setVisible(nType == 0);
        ui->checkLinkView->setVisible(nType == 0);
        m_bPopShown = true;
    } else {
        hide();
        m_bPopShown = false;
    }
}

// With keepShown true the window hides but m_bPopShown stays set, so the pop-up still counts as
// open; showAlarmRecord and HiddenAlarmForm use this.
void FramePop::PutAway(bool keepShown)
{
    hide();
    if (!keepShown)
        m_bPopShown = false;
}

void FramePop::showAlarmWin_slot()
{
    // Works as a toggle: a visible alarm page is put away, otherwise the window shows or switches
    // to the alarm page.
    if (!isHidden() && ui->stackedWidget->currentIndex() == 0)
        PutAway(false);
    else
        ShowWin(0);
}

void FramePop::showInfoWin_slot()
{
    if (!isHidden() && ui->stackedWidget->currentIndex() == 1)
        PutAway(false);
    else
        ShowWin(1);
}

void FramePop::OnShowHistoryMsg()
{
    // Unlike the toggle slots, a history request never hides an already visible message page.
    if (!isHidden() && ui->stackedWidget->currentIndex() == 1)
        return;
    ShowWin(1);
}

void FramePop::on_pushButton_clicked()
{
    PutAway(false);
}

void FramePop::HiddenAlarmForm()
{
    PutAway(true);
}

void FramePop::showAlarmRecord()
{
    PutAway(true);
    emit show_alarm_record();
}

void FramePop::UpdateAlarmSound()
{
    const char* const on = "QPushButton{background-image: url(:/pic/video/sound_on_normal.png);border:0px;} "
                           "QPushButton:hover{background-image: url(:/pic/video/sound_on_active.png);}";
    const char* const off = "QPushButton{background-image: url(:/pic/video/sound_off_normal.png);border:0px;} "
                            "QPushButton:hover{background-image: url(:/pic/video/sound_off_active.png);}";
    ui->btnAlarmSound->setStyleSheet(QLatin1String(m_bSoundOn ? on : off));
}

void FramePop::on_btnAlarmSound_clicked()
{
    m_bSoundOn = !m_bSoundOn;
    // The picture follows when the library reports the stored state.
    CServiceManager* svc = CServiceManager::GetInstance();
    CAlarmParam param;
    // Read-modify-write keeps the other alarm settings as stored; only nEnableSound is replaced.
    svc->GetSysConfig(SYS_CFG_ALARM, &param);
    param.nEnableSound = m_bSoundOn ? 1 : 0;
    svc->SetSysConfig(SYS_CFG_ALARM, &param);
}

void FramePop::Update(int* state)
{
    // A null state is ignored and the flag is left as it was.
    if (!state)
        return;
    m_bSoundOn = *state != 0;
    // Restyling goes through the signal connected in the constructor; Qt's automatic connection
    // queues it when the service calls from another thread.
    emit alarmSound_changed();
}

void FramePop::showLinkView(bool bShow)
{
    // Stores the choice and forwards it as showViewSig.
    m_bShowLinkView = bShow;
    emit showViewSig(bShow);
}
