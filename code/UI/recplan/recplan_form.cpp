/*
 * Recording-plan page: picking a channel in the left tree loads that camera's local record plan
 * into a RecPlanEdit on the right, and Save or Copy To sends the edited plan back through the
 * service. The page keeps a saved and a working CLocalRecordPlanBean. The editor holds the
 * schedule part while it is shown, so every save or comparison first pulls it back with GetPlan.
 * Before the current channel changes, AskSaveChanges compares the two copies and offers to write
 * the working one, and SetCurrentChannel turns controls on only after an online device's plan has
 * been read.
 */
#include "recplan_form.h"
#include "CServiceManager.h"
#include "custom_check.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "recplan_chn_panel.h"
#include "recplan_copy_to.h"
#include "recplan_edit.h"
#include "tree_item.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

bool online(int status)
{
    // These three status codes count as online; the copy panel tests the same three.
    return status == 0 || status == 2014 || status == 5095;
}

DEV_ID deviceOf(CHN_ID chn)
{
    // The device id is the channel id's low 32 bits read as signed: low bits 0x00000007 give 7,
    // and 0xFFFFFFFE gives -2.
    return static_cast<DEV_ID>(static_cast<int32_t>(chn & 0xFFFFFFFF));
}

} // namespace

RecPlanForm::RecPlanForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("RecPlanForm"));
    auto* pageLayout = new QHBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setHandleWidth(3);
    pageLayout->addWidget(splitter);

    frameRecPlanSptLeft = new QFrame(splitter);
    frameRecPlanSptLeft->setMinimumWidth(150);
    auto* leftLayout = new QVBoxLayout(frameRecPlanSptLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    label_3 = new QLabel(tr("Camera"), frameRecPlanSptLeft);
    label_3->setFixedHeight(25);
    label_3->setAlignment(Qt::AlignCenter);
    groupPanelWidget = new RecPlanChnPanel(frameRecPlanSptLeft);
    groupPanelWidget->setObjectName(QStringLiteral("groupPanelWidget"));
    leftLayout->addWidget(label_3);
    leftLayout->addWidget(groupPanelWidget);
    splitter->addWidget(frameRecPlanSptLeft);

    rpf_group1 = new QFrame(splitter);
    auto* rightLayout = new QVBoxLayout(rpf_group1);
    rightLayout->setContentsMargins(10, 0, 0, 0);
    rightLayout->setSpacing(6);
    s2lBotTopFrame = new QFrame(rpf_group1);
    s2lBotTopFrame->setObjectName(QStringLiteral("s2lBotTopFrame"));
    s2lBotTopFrame->setFixedHeight(40);
    auto* topLayout = new QHBoxLayout(s2lBotTopFrame);
    openCheckBox = new CustomCheck(s2lBotTopFrame);
    openCheckBox->setObjectName(QStringLiteral("openCheckBox"));
    localStorageBtn = new QPushButton(tr("Storage Capacity"), s2lBotTopFrame);
    topLayout->addWidget(openCheckBox);
    topLayout->addWidget(localStorageBtn);
    topLayout->addStretch();
    rightLayout->addWidget(s2lBotTopFrame);
    auto* line_2 = new QFrame(rpf_group1);
    line_2->setObjectName(QStringLiteral("line_2"));
    line_2->setFrameShape(QFrame::HLine);
    line_2->setFrameShadow(QFrame::Raised);
    rightLayout->addWidget(line_2);
    oLocalPlan = new RecPlanEdit(rpf_group1);
    oLocalPlan->setObjectName(QStringLiteral("oLocalPlan"));
    rightLayout->addWidget(oLocalPlan);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    oLocalSaveBtn = new QPushButton(tr("Save"), rpf_group1);
    oLocalSaveBtn->setFixedHeight(30);
    oLocalCopyBtn = new QPushButton(tr("Copy To"), rpf_group1);
    oLocalCopyBtn->setFixedHeight(30);
    buttons->addWidget(oLocalSaveBtn);
    buttons->addWidget(oLocalCopyBtn);
    rightLayout->addLayout(buttons);
    rightLayout->addStretch();
    splitter->addWidget(rpf_group1);

    connect(openCheckBox, QOverload<>::of(&CustomCheck::clicked), this, &RecPlanForm::on_openCheckBox_clicked);
    connect(localStorageBtn, &QPushButton::clicked, this, &RecPlanForm::on_localStorageBtn_clicked);
    connect(oLocalSaveBtn, &QPushButton::clicked, this, &RecPlanForm::on_oLocalSaveBtn_clicked);
    connect(oLocalCopyBtn, &QPushButton::clicked, this, &RecPlanForm::on_oLocalCopyBtn_clicked);

    openCheckBox->setText(tr("Enable"));
    label_3->setObjectName(QStringLiteral("PanelCtrl"));
    frameRecPlanSptLeft->setObjectName(QStringLiteral("PanelBackgroud"));
    localStorageBtn->setObjectName(QStringLiteral("CommandLinkBtn"));
    rpf_group1->setObjectName(QStringLiteral("PanelBackgroud1"));
    oLocalSaveBtn->setObjectName(QStringLiteral("btnFirst"));
    oLocalCopyBtn->setObjectName(QStringLiteral("btnFour"));
    localStorageBtn->setCursor(Qt::PointingHandCursor);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // The page starts disabled, with an empty plan and no channel. EnableControls(false) hides the
    // storage button, so enabling it below does not make it show.
    EnableControls(false);
    oLocalPlan->SetPlan(m_workPlan.plan);
    localStorageBtn->setEnabled(true);
    connect(groupPanelWidget, &DevicePanel::sel_changed, this, &RecPlanForm::OnSelChanged);
    m_curChannel = -1;
}

RecPlanForm::~RecPlanForm() = default;

void RecPlanForm::ShowError(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

void RecPlanForm::RefreshPage()
{
    groupPanelWidget->RefreshTreeLater();
    // Passing -1 first offers to save the previous channel's changes, then leaves the page empty
    // until a channel is picked again.
    SetCurrentChannel(-1);
    // The page is built before login, when the service lists no templates.
    oLocalPlan->RefreshTemplateMenu();
}

void RecPlanForm::OnSelChanged()
{
    SetCurrentChannel(groupPanelWidget->GetCurrentId(TREE_NODE_CHANNEL));
}

void RecPlanForm::EnableControls(bool on)
{
    oLocalCopyBtn->setEnabled(on);
    oLocalSaveBtn->setEnabled(on);
    // The storage button is shown or hidden rather than enabled; SetCurrentChannel later shows it
    // only when nStorageSet is non-zero.
    localStorageBtn->setVisible(on);
    openCheckBox->setEnabled(on);
    oLocalPlan->SetEditEnabled(on);
}

bool RecPlanForm::Differs()
{
    // Pulls the editor's schedule into m_workPlan before comparing, so calling this also updates
    // the working copy. Only the five fields below decide whether there are changes.
    oLocalPlan->GetPlan(m_workPlan.plan);
    return m_workPlan.nEnabled != m_savedPlan.nEnabled || m_workPlan.nStorageSet != m_savedPlan.nStorageSet
        || m_workPlan.nHolidayFlag != m_savedPlan.nHolidayFlag || m_workPlan.storeSrc != m_savedPlan.storeSrc
        || m_workPlan.plan != m_savedPlan.plan;
}

void RecPlanForm::AskSaveChanges()
{
    // Save is off after every path in SetCurrentChannel that ends without an editable plan: no
    // channel, a failed device read, an offline device, a failed plan read or code 4. In those
    // cases there is nothing to offer.
    if (!oLocalSaveBtn->isEnabled())
        return;
    if (!Differs())
        return;
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("The recording schedule has been changed. Save the settings?")) != 1)
        return;
    // Writes to m_curChannel, which still names the previous channel because SetCurrentChannel
    // calls this before changing it. m_savedPlan is not updated here.
    const int r = CServiceManager::GetInstance()->CameraSetLocalRecordPlan(m_curChannel, m_workPlan);
    if (r != 0)
        ShowError(r);
    else
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Configuration succeeded")));
}

void RecPlanForm::SetCurrentChannel(CHN_ID id)
{
    // Order matters: the prompt must run while m_curChannel and the editor still hold the old
    // channel, before the editor is cleared and the id is replaced.
    AskSaveChanges();
    openCheckBox->setChecked(false);
    EnableControls(false);
    oLocalPlan->ClearPlan();
    m_curChannel = id;
    if (id == -1)
        return;
    m_curDevice = deviceOf(id);
    CServiceManager* svc = CServiceManager::GetInstance();
    CDeviceBean device;
    if (const int r = svc->DevGetElement(m_curDevice, device)) {
        ShowError(r);
        return;
    }
    // An offline device leaves the page cleared, with every control off.
    if (!online(device.status))
        return;
    CLocalRecordPlanBean plan;
    const int r = svc->CameraGetLocalRecordPlan(id, plan);
    // Code 4 is not reported as an error. The plan it returned is shown, but the controls stay off
    // and SetHolidayEnabled is not called, so the plan is view-only.
    if (r != 0 && r != 4) {
        ShowError(r);
        return;
    }
    m_savedPlan = plan;
    m_workPlan = plan;
    if (r == 4) {
        oLocalPlan->SetPlan(m_workPlan.plan);
        return;
    }
    // Must come before SetPlan, because with the flag off SetPlan strips the holidays from the
    // editor's copies.
    oLocalPlan->SetHolidayEnabled(m_workPlan.nHolidayFlag != 0);
    oLocalPlan->SetPlan(m_workPlan.plan);
    EnableControls(true);
    if (m_workPlan.nEnabled) {
        openCheckBox->setChecked(true);
        localStorageBtn->setVisible(m_workPlan.nStorageSet != 0);
    } else {
        // A disabled plan shows with editing off, except Save, the Enable box and Copy To, so the
        // user can turn the plan on, or save or copy it as it is.
        EnableControls(false);
        oLocalSaveBtn->setEnabled(true);
        openCheckBox->setEnabled(true);
        oLocalCopyBtn->setEnabled(true);
    }
}

void RecPlanForm::on_openCheckBox_clicked()
{
    if (openCheckBox->isChecked()) {
        EnableControls(true);
        // Read into a temporary: a failed read leaves the working plan as it was.
        CLocalRecordPlanBean plan;
        const int r = CServiceManager::GetInstance()->CameraGetDefaultLocalRecordPlan(m_curChannel, plan);
        // On failure, the controls turned on above stay on.
        if (r != 0) {
            ShowError(r);
            return;
        }
        m_workPlan = plan;
        // The default plan is kept with its source type reset to 0 and marked enabled, whatever
        // the service returned.
        m_workPlan.storeSrc.nSrcType = 0;
        m_workPlan.nEnabled = 1;
        localStorageBtn->setVisible(m_workPlan.nStorageSet != 0);
        oLocalPlan->SetHolidayEnabled(m_workPlan.nHolidayFlag != 0);
        oLocalPlan->SetPlan(m_workPlan.plan);
    } else {
        m_workPlan.nEnabled = 0;
        EnableControls(false);
        // ClearPlan empties the editor, so a save after unchecking writes nEnabled 0 with an empty
        // schedule.
        oLocalPlan->ClearPlan();
        oLocalSaveBtn->setEnabled(true);
        openCheckBox->setEnabled(true);
        oLocalCopyBtn->setEnabled(true);
    }
}

void RecPlanForm::on_oLocalSaveBtn_clicked()
{
    oLocalPlan->GetPlan(m_workPlan.plan);
    const int r = CServiceManager::GetInstance()->CameraSetLocalRecordPlan(m_curChannel, m_workPlan);
    if (r != 0) {
        ShowError(r);
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Configuration succeeded")));
    // With both copies matching, Differs returns false and the next channel change does not
    // prompt.
    m_savedPlan = m_workPlan;
}

void RecPlanForm::on_oLocalCopyBtn_clicked()
{
    // The Copy To tree uses this one device as its source and shows only online channels on that
    // device's parent.
    const QList<qint64> devices{m_curDevice};
    auto* dlg = new RecPlanCopyTo(devices, this);
    if (UiSeam::Exec(dlg) == QDialog::Accepted) {
        QList<qint64> ids;
        dlg->GetCheckedChannels(ids);
        // The checked ids go to the service as a std::list, together with the schedule pulled from
        // the editor.
        std::list<long long> chns(ids.begin(), ids.end());
        oLocalPlan->GetPlan(m_workPlan.plan);
        CServiceManager::GetInstance()->CopyRecplan(chns, m_workPlan, 0);
    }
    // The dialog is deleted in both outcomes, after its checked ids have been read.
    delete dlg;
}

void RecPlanForm::on_localStorageBtn_clicked()
{
    CDeviceBean device;
    CServiceManager::GetInstance()->DevGetElement(m_curDevice, device);
}
