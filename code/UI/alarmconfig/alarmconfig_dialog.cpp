/*
 * Builds the three-step alarm plan wizard by hand: a header with three step buttons, a stacked
 * widget holding the basic info, source and action pages, and the Previous/Next/OK/Cancel row.
 * When a plan is edited, it is read first; if that fails, no page is created, m_bReady stays false
 * and Run rejects at once. SwitchStep is the one gate between pages: leaving step 0 needs a valid,
 * unused name, and reaching step 2 needs at least one source, which is then pushed to the action
 * page. OK checks the sources again, gathers the plan from the pages, confirms its time template
 * still exists, and then adds or modifies the plan.
 */
#include "alarmconfig_dialog.h"
#include "alarmconfig_linkaction.h"
#include "alarmconfig_linkinfo.h"
#include "alarmconfig_source.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A one-pixel-wide label used as a vertical divider in the header; its look comes from the
// stylesheet through the object name.
QLabel* separator(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFixedWidth(1);
    l->setMinimumHeight(60);
    return l;
}

// Returns the step button and caption through the reference parameters, so the caller can keep
// them in members for ShowHeader.
QFrame* stepFrame(QWidget* parent, const char* name, QPushButton*& button, const char* buttonName, QLabel*& label,
                  const char* labelName, const QString& text)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    auto* v = new QVBoxLayout(f);
    v->setSpacing(0);
    button = new QPushButton(f);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setFixedSize(33, 33);
    button->setAutoDefault(false);
    v->addWidget(button, 0, Qt::AlignHCenter);
    label = new QLabel(text, f);
    label->setObjectName(QString::fromLatin1(labelName));
    v->addWidget(label, 0, Qt::AlignHCenter);
    return f;
}

} // namespace

AlarmConfigDialog::AlarmConfigDialog(long long planId, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("AlarmConfigDialog"));
    resize(1200, 698);
    setWindowTitle(tr("Alarm Plan"));
    auto* verticalLayout_4 = new QVBoxLayout(this);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(10, 70, 10, 20);
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->addStretch(1);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(680, 63);
    frame->setFrameShape(QFrame::NoFrame);
    auto* horizontalLayout_6 = new QHBoxLayout(frame);
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    horizontalLayout_6->setSpacing(0);
    horizontalLayout_6->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_6->addWidget(separator(frame, "label_6"));
    QFrame* frame1 = stepFrame(frame, "frame1", btnGlobal, "btnGlobal", label, "label", tr("Basic Info"));
    frame1->setFixedSize(178, 60);
    horizontalLayout_6->addWidget(frame1);
    horizontalLayout_6->addWidget(separator(frame, "label_4"));
    QFrame* frame2 = stepFrame(frame, "frame2", btnSrc, "btnSrc", label_2, "label_2", tr("Alarm Source"));
    frame2->setMinimumHeight(60);
    frame2->setMaximumHeight(63);
    horizontalLayout_6->addWidget(frame2);
    horizontalLayout_6->addWidget(separator(frame, "label_5"));
    QFrame* frame3 = stepFrame(frame, "frame3", btnLink, "btnLink", label_3, "label_3", tr("Trigger Actions"));
    frame3->setFixedSize(176, 60);
    horizontalLayout_6->addWidget(frame3);
    horizontalLayout->addWidget(frame);
    horizontalLayout->addStretch(1);
    verticalLayout_4->addLayout(horizontalLayout);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    verticalLayout_4->addWidget(stackedWidget, 1);
    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(10);
    horizontalLayout_2->setContentsMargins(40, 0, 40, 0);
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    btnPrev = button("btnPrev", tr("Previous"));
    horizontalLayout_2->addWidget(btnPrev);
    horizontalLayout_2->addStretch(1);
    btnNext = button("btnNext", tr("Next"));
    horizontalLayout_2->addWidget(btnNext);
    btnOK = button("btnOK", tr("OK"));
    horizontalLayout_2->addWidget(btnOK);
    btnCancel = button("btnCancel", tr("Cancel"));
    horizontalLayout_2->addWidget(btnCancel);
    verticalLayout_4->addLayout(horizontalLayout_2);
    // Must run while the buttons still carry their original names, because the on_<name>_clicked
    // slots bind by object name. The renames below only change stylesheet selectors; after them
    // btnPrev and btnNext share the name btnStep.
    QMetaObject::connectSlotsByName(this);
    btnPrev->setObjectName(QStringLiteral("btnStep"));
    btnNext->setObjectName(QStringLiteral("btnStep"));
    btnOK->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    frame->setObjectName(QStringLiteral("AlarmCfgFrameTitle"));

    // For a new plan, m_plan keeps its defaults and the pages start empty from it.
    m_bAdd = planId == -1;
    if (!m_bAdd) {
        // On failure the page pointers stay null and m_bReady stays false. The slots check
        // m_bReady for exactly this reason.
        const int code = CServiceManager::GetInstance()->AlarmGetPlan(planId, m_plan);
        if (code != 0) {
            // Nothing to edit: only Cancel stays.
            PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
            frame->hide();
            btnPrev->hide();
            btnNext->hide();
            btnOK->hide();
            return;
        }
    }
    // All three pages are filled from the same m_plan. The insert order fixes the page indexes 0,
    // 1 and 2 that SwitchStep and ShowHeader use as step numbers.
    m_pLinkInfo = new AlarmConfigLinkInfo(this);
    m_pLinkInfo->SetPlanInfo(m_plan);
    stackedWidget->insertWidget(0, m_pLinkInfo);
    m_pSource = new AlarmConfigSource(this);
    m_pSource->SetAlarmSources(m_plan.rules);
    stackedWidget->insertWidget(1, m_pSource);
    m_pLinkAction = new AlarmConfigLinkAction(this);
    m_pLinkAction->SetRules(m_plan.rules);
    stackedWidget->insertWidget(2, m_pLinkAction);
    // Must be set before SwitchStep(0), because SwitchStep returns at once while the wizard is not
    // ready.
    m_bReady = true;
    SwitchStep(0);
}

int AlarmConfigDialog::Run()
{
    if (!m_bReady)
        return QDialog::Rejected;
    return UiSeam::Exec(this);
}

void AlarmConfigDialog::ShowHeader(int step)
{
    // The three arrays are indexed by step. The active step gets an orange caption and its
    // "_active" image. The others get the "_normal" image and switch to "_active" on hover. For
    // example, at step 1 btnSrc uses 2_active.png.
    QLabel* labels[] = {label, label_2, label_3};
    QPushButton* buttons[] = {btnGlobal, btnSrc, btnLink};
    const char* names[] = {"btnGlobal", "btnSrc", "btnLink"};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setStyleSheet(i == step ? QStringLiteral("QLabel{color:#FF9933;}") : QStringLiteral("QLabel{color:#000000;}"));
        const QString name = QString::fromLatin1(names[i]);
        if (i == step)
            buttons[i]->setStyleSheet(QStringLiteral("QPushButton#%1{background-image:url(:/pic/wizard/%2_active.png);border:none;}")
                                          .arg(name)
                                          .arg(i + 1));
        else
            buttons[i]->setStyleSheet(
                QStringLiteral("QPushButton#%1{background-image:url(:/pic/wizard/%2_normal.png);border:none;}"
                               "#%1:hover{background-image:url(:/pic/wizard/%2_active.png);border:none;}")
                    .arg(name)
                    .arg(i + 1));
    }
}

void AlarmConfigDialog::SwitchStep(int step)
{
    // Steps out of range are ignored. So Previous on step 0 (index -1) and Next on step 2 (index
    // 3) do nothing.
    if (!m_bReady || step < 0 || step > 2)
        return;
    // Every step past 0 checks the name again, including going back from step 2 to step 1. A bad
    // or taken name keeps the wizard where it is.
    if (step > 0) {
        if (!m_pLinkInfo->CheckName())
            return;
        if (m_pLinkInfo->CheckNameExist(m_plan.planId))
            return;
    }
    switch (step) {
    case 0:
        btnPrev->hide();
        btnNext->show();
        btnOK->hide();
        break;
    case 1:
        btnPrev->show();
        btnNext->show();
        btnOK->show();
        break;
    case 2:
        // Falls back to step 1 through a recursive call. That call repeats the name checks and
        // then shows the source page.
        if (!CheckAlarmSource()) {
            SwitchStep(1);
            return;
        }
        btnPrev->show();
        btnNext->hide();
        btnOK->show();
        break;
    }
    // The header and the page change only after every check has passed.
    ShowHeader(step);
    stackedWidget->setCurrentIndex(step);
}

bool AlarmConfigDialog::CheckAlarmSource()
{
    QList<CAlarmSrcBean> sources;
    // Besides the empty check, a passing check hands the list to the action page. That page then
    // adds blank rules for new sources and drops the rules of removed ones.
    m_pSource->GetAlarmSources(sources);
    if (sources.isEmpty()) {
        PopInfo::Fail(tr("Please add at least one alarm source."));
        return false;
    }
    m_pLinkAction->UpdateAlarmSources(sources);
    return true;
}

void AlarmConfigDialog::on_btnGlobal_clicked()
{
    SwitchStep(0);
}

void AlarmConfigDialog::on_btnSrc_clicked()
{
    SwitchStep(1);
}

void AlarmConfigDialog::on_btnLink_clicked()
{
    SwitchStep(2);
}

void AlarmConfigDialog::on_btnPrev_clicked()
{
    SwitchStep(stackedWidget->currentIndex() - 1);
}

void AlarmConfigDialog::on_btnNext_clicked()
{
    if (!m_bReady)
        return;
    // Next is refused on every step while no time template is chosen.
    if (m_pLinkInfo->GetTemplateIndex() == -1) {
        MyMessagBox::ShowMessage(MSG_BOX_OK, tr("Please select one time template."));
        return;
    }
    SwitchStep(stackedWidget->currentIndex() + 1);
}

void AlarmConfigDialog::on_btnOK_clicked()
{
    if (!m_bReady)
        return;
    // OK can be pressed from step 1, so the sources are checked here as well, and the action rules
    // are brought in line with them.
    if (!CheckAlarmSource()) {
        SwitchStep(1);
        return;
    }
    // Basic info is read first, then the rules. GetRules also writes back the actions shown for
    // the current source.
    m_pLinkInfo->GetPlanInfo(m_plan);
    m_pLinkAction->GetRules(m_plan.rules);
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CPlanTemplateInfo> templates;
    const int listed = svc->TemplateGetAll(templates);
    if (listed != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(listed));
        return;
    }
    // Compares against the full template list fetched now, so a template deleted while the wizard
    // was open is caught before the store.
    const bool known = std::any_of(templates.begin(), templates.end(),
                                   [this](const CPlanTemplateInfo& t) { return t.templateId == m_plan.templateId; });
    if (!known) {
        // Clears the template in the plan and on the page and returns to step 0. Next then stays
        // refused until a new template is chosen.
        m_plan.templateId = -1;
        m_pLinkInfo->SetPlanInfo(m_plan);
        SwitchStep(0);
        m_pLinkInfo->ClearTemplate();
        MyMessagBox::ShowMessage(MSG_BOX_OK, tr("The time template has been deleted."));
        return;
    }
    // The same m_plan is either added or stored under its planId, depending on how the dialog was
    // opened.
    const int code = m_bAdd ? svc->AlarmAddPlan(m_plan) : svc->AlarmModifyPlan(m_plan.planId, m_plan);
    if (code != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
        return;
    }
    // The dialog is accepted only after the store succeeds. Any failure above leaves it open with
    // the user's edits.
    accept();
}

void AlarmConfigDialog::on_btnCancel_clicked()
{
    reject();
}
