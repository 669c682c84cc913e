/*
 * Keeps two copies of one schedule template, the saved one and the working one that the grid
 * edits, and compares them to decide when to ask about unsaved changes. The rows list holds eight
 * week rows plus one row per holiday; RefreshRows rebuilds it, renumbers the holidays to match and
 * tells the model to reload. The template menu maps template ids 0 to 19 to actions, and picking
 * one loads that template into both copies. Saving goes out through the click_ok signal, whose
 * receiver reports success through the bool it is given; SetMode decides which buttons show.
 */
#include "recplan_edit.h"
#include "CServiceManager.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "recplan_delegate.h"
#include "recplan_holiday_dlg.h"
#include "recplan_table_view.h"
#include "recplan_template_dlg.h"
#include "recplan_template_rename.h"
#include "recplan_time_section.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {
// Add Holiday is switched off once the working plan holds this many holidays.
constexpr int kMaxHolidays = 16;
// Must match the size of m_actions and the bound in TemplateAction; a template id outside 0 to 19
// gets no menu entry.
constexpr int kTemplateSlots = 20;
} // namespace

RecPlanEdit::RecPlanEdit(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RecPlanEdit"));
    resize(679, 416);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    label = new QLabel(tr("Template"), this);
    label->setMinimumWidth(70);
    btnSelTemp = new QPushButton(tr("Select"), this);
    btnSelTemp->setMinimumSize(150, 23);
    oRenameBtn = new QPushButton(tr("Rename"), this);
    oEditTemp = new QPushButton(tr("Edit Template"), this);
    oClearBtn = new QPushButton(this);
    oClearBtn->setFixedSize(40, 25);
    oClearBtn->setToolTip(tr("Clear"));
    oClearBtn->setCursor(Qt::PointingHandCursor);
    top->addWidget(label);
    top->addWidget(btnSelTemp);
    top->addWidget(oRenameBtn);
    top->addWidget(oEditTemp);
    top->addStretch();
    top->addWidget(oClearBtn);
    verticalLayout->addLayout(top);
    templateTableView = new RecPlanTableViewEx(this);
    templateTableView->setObjectName(QStringLiteral("templateTableView"));
    verticalLayout->addWidget(templateTableView);
    auto* bottom = new QHBoxLayout;
    oAddHolidayBtn = new QPushButton(tr("Holiday"), this);
    checkStartPlan = new QCheckBox(tr("Enable Plan"), this);
    checkStartPlan->setObjectName(QStringLiteral("checkStartPlan"));
    oSaveBtn = new QPushButton(tr("Save"), this);
    bottom->addWidget(oAddHolidayBtn);
    bottom->addWidget(checkStartPlan);
    bottom->addStretch();
    bottom->addWidget(oSaveBtn);
    verticalLayout->addLayout(bottom);
    connect(oAddHolidayBtn, &QPushButton::clicked, this, &RecPlanEdit::on_oAddHolidayBtn_clicked);
    connect(oRenameBtn, &QPushButton::clicked, this, &RecPlanEdit::on_oRenameBtn_clicked);
    connect(oClearBtn, &QPushButton::clicked, this, &RecPlanEdit::on_oClearBtn_clicked);
    connect(oEditTemp, &QPushButton::clicked, this, &RecPlanEdit::on_oEditTemp_clicked);
    connect(oSaveBtn, &QPushButton::clicked, this, &RecPlanEdit::on_oSaveBtn_clicked);
    setMinimumWidth(1000);

    oEditTemp->setObjectName(QStringLiteral("CommandLinkBtn"));
    oEditTemp->setCursor(Qt::PointingHandCursor);
    oClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    for (QPushButton* b : {btnSelTemp, oRenameBtn, oAddHolidayBtn, oSaveBtn})
        b->setObjectName(QStringLiteral("btnPublic"));

    oAddHolidayBtn->hide();
    checkStartPlan->hide();
    oRenameBtn->hide();
    oSaveBtn->hide();
    oEditTemp->show();
    m_nMode = 0;

    // The view and its delegate read the working plan through a pointer, so any later assignment
    // to m_workTemplate.plan is what they paint, and no copy has to be pushed to them.
    templateTableView->SetPlan(&m_workTemplate.plan);
    templateTableView->SetResourceMode(false);
    templateTableView->Delegate()->SetPlan(&m_workTemplate.plan);
    m_bHolidayAllowed = true;
    m_nCurTemplate = 0;

    // The group must exist before InitTemplateMenu, which makes each action its child. Its
    // triggered signal is the path from the menu to OnActionTriggered.
    m_pActionGroup = new QActionGroup(this);
    connect(m_pActionGroup, &QActionGroup::triggered, this, &RecPlanEdit::OnActionTriggered);
    InitTemplateMenu();

    // The model reads m_rows through a pointer. It must exist before RefreshRows, which ends by
    // calling m_pModel->Refresh().
    m_pModel = new PlanModel(templateTableView, &m_rows, nullptr);
    templateTableView->setModel(m_pModel);
    RefreshRows();
    connect(templateTableView, &RecPlanTableViewEx::del_row, this, &RecPlanEdit::OnDelRow);
}

RecPlanEdit::~RecPlanEdit()
{
    // Detaching the model first leaves the view with no pointer to the model being deleted.
    templateTableView->setModel(nullptr);
    delete m_pModel;
}

void RecPlanEdit::ShowError(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

int RecPlanEdit::HolidayCount() const
{
    return int(m_workTemplate.plan.holidays.size());
}

void RecPlanEdit::InitTemplateMenu()
{
    // Each old action is taken out of the group, deleted and its slot nulled, so a rebuild leaves
    // no stale entry in m_actions.
    for (QAction*& a : m_actions)
        if (a) {
            m_pActionGroup->removeAction(a);
            delete a;
            a = nullptr;
        }
    std::list<long long> ids;
    CServiceManager* svc = CServiceManager::GetInstance();
    // On a failed query or element read the method returns before setMenu, so the button keeps the
    // menu it had.
    if (const int r = svc->TempQueryElement(ids)) {
        ShowError(r);
        return;
    }
    auto* menu = new QMenu(this);
    for (long long id : ids) {
        CPlanTemplateBean tpl;
        if (const int r = svc->TempGetElement(id, tpl)) {
            ShowError(r);
            return;
        }
        QString caption;
        // Ids 2 and 1 get fixed captions. Other ids use the stored name, or else a number counted
        // past those two ids, so id 5 with no name reads "Template 3".
        if (id == 2)
            caption = tr("Work Day");
        else if (id == 1)
            caption = tr("All Day");
        else if (!tpl.name.empty())
            caption = QString::fromUtf8(tpl.name.c_str());
        else
            caption = tr("Template %1").arg(id - 2);
        // The unsigned cast turns a negative id into a huge value, so this one test rejects both
        // -1 and 20. Such a template is logged and left out of the menu.
        if (static_cast<unsigned long long>(tpl.templateId) >= kTemplateSlots) {
            svc->SysLog(QCoreApplication::applicationPid(), quintptr(QThread::currentThreadId()), 3, __FILE__,
                        __LINE__, QStringLiteral("Invalid template id: %1").arg(tpl.templateId));
            continue;
        }
        auto* action = new QAction(caption, m_pActionGroup);
        // The slot index is the template's own templateId, which GetActionIndex turns back into
        // the id that LoadTemplate reads.
        m_actions[tpl.templateId] = action;
        menu->addAction(action);
    }
    QMenu* old = btnSelTemp->menu();
    btnSelTemp->setMenu(menu);
    // The old menu is released only after the new one is installed, and through deleteLater, so it
    // outlives any event still being delivered to it.
    if (old)
        old->deleteLater();
}

void RecPlanEdit::AddWeekRows()
{
    // These are the eight week rows that RecPlanDelegate::RowPeriods maps to the day records.
    for (int r = 0; r < 8; ++r)
        m_rows.append(PlanRow{RecPlanTableViewEx::GetDayName(r), QString()});
}

void RecPlanEdit::RefreshRows()
{
    m_rows.clear();
    AddWeekRows();
    int n = 0;
    // Holidays are numbered 1, 2, … in list order, which is what RowPeriods looks up: the first
    // holiday is row 8 and is found by nHolidayNo 8 - 7 = 1.
    for (CExPlanBean& h : m_workTemplate.plan.holidays) {
        h.nHolidayNo = ++n;
        m_rows.append(PlanRow{QString::fromUtf8(h.strDate.c_str()), QString()});
    }
    m_pModel->Refresh();
    ResetRowHeight();
    UpdateCopyToList();
    // Clear's enabled state, set by SetEditEnabled together with the grid, stands in here for
    // whether editing is on.
    oAddHolidayBtn->setEnabled(oClearBtn->isEnabled() && HolidayCount() < kMaxHolidays);
}

void RecPlanEdit::ResetRowHeight()
{
    for (int r = 0; r < m_rows.size(); ++r)
        templateTableView->setRowHeight(r, 22);
    templateTableView->TimeSectionEditor()->hide();
    templateTableView->Delegate()->SetSelectRow(-1);
}

void RecPlanEdit::UpdateCopyToList()
{
    // Entry 0 is "All", so grid row r appears at index r + 1 in the editor's copy list.
    QStringList items{tr("All")};
    for (const PlanRow& r : m_rows)
        items << r.caption;
    templateTableView->TimeSectionEditor()->SetCopyItems(items);
}

void RecPlanEdit::UpdateHolidayBtn(bool on)
{
    oAddHolidayBtn->setEnabled(oClearBtn->isEnabled() && on && HolidayCount() < kMaxHolidays);
}

int RecPlanEdit::GetActionIndex(QAction* action) const
{
    for (int i = 0; i < kTemplateSlots; ++i)
        if (m_actions[i] && m_actions[i] == action)
            return i;
    return -1;
}

bool RecPlanEdit::SaveWorking()
{
    bool result = false;
    // The receiver sets result. With no receiver connected it stays false and nothing is copied.
    emit click_ok(result);
    // Mode 2 never updates the saved copy, so a save clears the unsaved-change test in
    // OnActionTriggered only in the other modes.
    if (result && m_nMode != 2)
        m_savedTemplate = m_workTemplate;
    return result;
}

void RecPlanEdit::OnActionTriggered(QAction* pAction)
{
    const int id = GetActionIndex(pAction);
    if (id < 0)
        return;
    // Only mode 1 asks about unsaved changes. An answer of 1 saves, but the switch goes ahead
    // whether or not the save succeeded.
    if (m_nMode == 1 && m_workTemplate != m_savedTemplate
        && MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("The recording schedule has been changed. Save the settings?"))
            == 1)
        SaveWorking();
    m_nCurTemplate = id;
    if (m_nMode == 1)
        btnSelTemp->setText(pAction->text());
    LoadTemplate(id);
}

void RecPlanEdit::LoadTemplate(int id)
{
    CPlanTemplateBean tpl;
    // A failed read leaves both copies and the grid as they were.
    if (const int r = CServiceManager::GetInstance()->TempGetElement(id, tpl)) {
        ShowError(r);
        return;
    }
    m_savedTemplate = tpl;
    m_workTemplate = tpl;
    // Holidays are stripped from both copies, so the two still compare equal and no holiday rows
    // show while holidays are off.
    if (!m_bHolidayAllowed) {
        m_savedTemplate.plan.holidays.clear();
        m_workTemplate.plan.holidays.clear();
    }
    RefreshRows();
    // In mode 1 the two fixed templates, ids 1 and 2, are read-only: save, clear, rename, grid
    // editing, copying and Add Holiday are all switched off.
    const bool builtIn = m_nMode == 1 && (tpl.templateId == 1 || tpl.templateId == 2);
    for (QWidget* w : {static_cast<QWidget*>(oSaveBtn), static_cast<QWidget*>(oClearBtn),
                       static_cast<QWidget*>(oRenameBtn), static_cast<QWidget*>(templateTableView)})
        w->setEnabled(!builtIn);
    templateTableView->TimeSectionEditor()->EnableCopy(!builtIn);
    templateTableView->SetEditable(!builtIn);
    oAddHolidayBtn->setEnabled(!builtIn && HolidayCount() < kMaxHolidays);
    m_pModel->Refresh();
}

void RecPlanEdit::SetMode(int mode)
{
    m_nMode = mode;
    if (mode == 1) {
        oEditTemp->hide();
        checkStartPlan->hide();
        oRenameBtn->show();
        oSaveBtn->show();
        templateTableView->SetResourceMode(false);
        // Entering mode 1 loads template slot 1 through the same path as a menu pick, so the
        // unsaved-change prompt and the button caption apply there as well.
        if (m_actions[1])
            OnActionTriggered(m_actions[1]);
    } else if (mode == 2) {
        oEditTemp->show();
        checkStartPlan->show();
        oRenameBtn->hide();
        oSaveBtn->show();
        // Mode 2 shows the Enable Plan box and puts the grid in resource mode; CheckResource
        // checks anything only in this mode.
        templateTableView->SetResourceMode(true);
    } else {
        // Any other mode gets the same layout the constructor sets up.
        oEditTemp->show();
        checkStartPlan->hide();
        oRenameBtn->hide();
        oSaveBtn->hide();
        templateTableView->SetResourceMode(false);
    }
}

void RecPlanEdit::SetHolidayEnabled(bool allowed)
{
    m_bHolidayAllowed = allowed;
    if (allowed) {
        oAddHolidayBtn->show();
    } else {
        // Only the working copy loses its holidays, and the grid rows are not rebuilt here; the
        // next SetPlan or RefreshRows rebuilds them.
        m_workTemplate.plan.holidays.clear();
        oAddHolidayBtn->hide();
    }
}

void RecPlanEdit::SetPlan(const CPlanBean& plan)
{
    m_savedTemplate.plan = plan;
    m_workTemplate.plan = plan;
    if (!m_bHolidayAllowed) {
        m_savedTemplate.plan.holidays.clear();
        m_workTemplate.plan.holidays.clear();
    }
    // The current row is cleared before the rows are rebuilt, since their count can change.
    templateTableView->SetCurrentRow(-1);
    RefreshRows();
    m_pModel->Refresh();
}

void RecPlanEdit::GetPlan(CPlanBean& plan) const
{
    // Copies the working plan, including edits not yet saved.
    plan = m_workTemplate.plan;
}

void RecPlanEdit::SetEditEnabled(bool on)
{
    btnSelTemp->setEnabled(on);
    oClearBtn->setEnabled(on);
    oEditTemp->setEnabled(on);
    templateTableView->setEnabled(on);
    templateTableView->TimeSectionEditor()->EnableCopy(on);
    templateTableView->SetEditable(on);
    oAddHolidayBtn->setEnabled(on && HolidayCount() < kMaxHolidays);
}

void RecPlanEdit::ClearPlan()
{
    // Editing is switched off before both copies are emptied, so the empty schedule shows
    // read-only and the two copies compare equal.
    templateTableView->SetEditable(false);
    SetEditEnabled(false);
    m_savedTemplate.plan = CPlanBean();
    m_workTemplate.plan = CPlanBean();
    RefreshRows();
}

void RecPlanEdit::SetResourceList(const QStringList& items)
{
    templateTableView->TimeSectionEditor()->SetResourceList(items);
}

void RecPlanEdit::SetPlanEnabled(bool on)
{
    checkStartPlan->setChecked(on);
}

bool RecPlanEdit::IsPlanEnabled() const
{
    return checkStartPlan->isChecked();
}

bool RecPlanEdit::CheckResource()
{
    if (m_nMode != 2)
        return true;
    bool result = true;
    // checkCombox reports its outcome through result.
    templateTableView->checkCombox(result);
    return result;
}

void RecPlanEdit::on_oAddHolidayBtn_clicked()
{
    AddHolidayDlg dlg(this);
    // Only a result of 1 goes on; anything else leaves the holiday list unchanged.
    if (UiSeam::Exec(&dlg) != 1)
        return;
    const std::string date = dlg.GetDate().toUtf8().toStdString();
    CExPlanBean holiday;
    // This number is replaced when RefreshRows renumbers the list.
    holiday.nHolidayNo = HolidayCount();
    holiday.strDate = date;
    // Every period of the new holiday starts as 00:00:00 to 00:00:00.
    for (CPlanPeriodBean& p : holiday.periods) {
        p.strStartTime = "00:00:00";
        p.strEndTime = "00:00:00";
    }
    auto& list = m_workTemplate.plan.holidays;
    auto it = list.begin();
    // The list is kept sorted by comparing date strings. The scan stops at the first date not less
    // than the new one, so an equal date there is a duplicate and is rejected; otherwise the
    // holiday is inserted in front of that entry.
    while (it != list.end() && it->strDate < date)
        ++it;
    if (it != list.end() && it->strDate == date) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The date already exists.")));
        return;
    }
    list.insert(it, holiday);
    RefreshRows();
}

void RecPlanEdit::on_oRenameBtn_clicked()
{
    RecPlanTemplateRename dlg(this);
    dlg.SetName(btnSelTemp->text());
    if (UiSeam::Exec(&dlg) != 1)
        return;
    const QString name = dlg.GetName();
    btnSelTemp->setText(name);
    // The new name goes only to the button, the menu entry and the working copy; it is stored only
    // through a later save.
    if (QAction* a = TemplateAction(m_nCurTemplate))
        a->setText(name);
    m_workTemplate.name = name.toUtf8().toStdString();
}

void RecPlanEdit::on_oClearBtn_clicked()
{
    // Only the working plan is emptied, so in mode 1 the saved copy still differs and a template
    // switch will ask to save.
    m_workTemplate.plan = CPlanBean();
    RefreshRows();
}

void RecPlanEdit::OnDelRow()
{
    templateTableView->Delegate()->SetSelectRow(-1);
    RefreshRows();
}

void RecPlanEdit::on_oEditTemp_clicked()
{
    TemplateDlg dlg(this);
    UiSeam::Exec(&dlg);
    // The menu is rebuilt after the dialog closes, whatever the dialog returned, so it lists the
    // templates the service holds afterwards.
    InitTemplateMenu();
}

void RecPlanEdit::on_oSaveBtn_clicked()
{
    // The save result is not used here.
    SaveWorking();
}
