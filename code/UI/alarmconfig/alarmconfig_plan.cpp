/*
 * Alarm plan tab. The constructor adds five tool buttons and a model that reads m_listPlans.
 * RefreshPlanList reloads the plans from the service, keeps the scroll position and clears the
 * ticks. Edit needs exactly one ticked plan. Delete, enable and disable need at least one. Each
 * action reports through PopInfo and then reloads the list.
 */
#include "alarmconfig_plan.h"
#include "alarmconfig_dialog.h"
#include "alarmconfig_planmodel.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include <QScrollBar>

AlarmConfigPlan::AlarmConfigPlan(QWidget* parent) : AlarmConfigListPage("AlarmConfigPlan", QSize(969, 623), parent)
{
    btnAdd = AddToolButton("btnAdd", tr("Add"), "add");
    btnEdit = AddToolButton("btnEdit", tr("Edit"), "edit");
    btnDel = AddToolButton("btnDel", tr("Delete"), "del");
    btnEnable = AddToolButton("btnEnable", tr("Enable"), "enable");
    btnDisable = AddToolButton("btnDisable", tr("Disable"), "disable");
    FinishLayout();
    // The model keeps a pointer to m_listPlans and has no Qt parent, so this page owns it and
    // deletes it in the destructor.
    m_pModel = new AlarmConfigPlanModel(oTableView, &m_listPlans, nullptr);
    SetModel(m_pModel);
}

AlarmConfigPlan::~AlarmConfigPlan()
{
    // The view is detached first so it never holds a pointer to a deleted model.
    oTableView->setModel(nullptr);
    delete m_pModel;
}

void AlarmConfigPlan::RefreshPlanList()
{
    // The scroll value is saved before the list is emptied and set back after the refresh, so a
    // reload keeps the view where it was.
    const int scroll = oTableView->verticalScrollBar()->value();
    m_listPlans.clear();
    std::list<CAlarmPlanInfo> plans;
    const int code = CServiceManager::GetInstance()->AlarmGetAllPlans(plans);
    // On failure the list stays empty and the table is refreshed to show no rows; the ticks are
    // not cleared on this path.
    if (code != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
        m_pModel->Refresh();
        return;
    }
    for (const CAlarmPlanInfo& p : plans)
        m_listPlans.append(p);
    m_pModel->Refresh();
    // Ticks are cleared after the reload so that ids from the old list do not carry over.
    m_pModel->m_listChecked.clear();
    SetColumnWidths();
    oTableView->verticalScrollBar()->setValue(scroll);
}

void AlarmConfigPlan::RunWizard(long long planId)
{
    // planId -1 opens the dialog for a new plan; any other id edits that plan.
    AlarmConfigDialog dlg(planId, this);
    if (dlg.Run() == QDialog::Accepted)
        RefreshPlanList();
}

void AlarmConfigPlan::on_btnAdd_clicked()
{
    RunWizard(-1);
}

void AlarmConfigPlan::on_btnEdit_clicked()
{
    // Zero or several ticks are both refused.
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select one item."));
        return;
    }
    const long long id = m_pModel->m_listChecked.first();
    // If the ticked id is no longer in the list, nothing happens.
    for (const CAlarmPlanInfo& p : m_listPlans)
        if (p.planId == id) {
            RunWizard(p.planId);
            return;
        }
}

bool AlarmConfigPlan::BuildRows(std::list<CBatchTaskResult>& rows)
{
    // Shows its own message and returns false when nothing is ticked; it adds one row per ticked
    // id.
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::Fail(tr("Please select at least one item."));
        return false;
    }
    for (long long id : m_pModel->m_listChecked)
        rows.push_back(CBatchTaskResult(id, 0));
    return true;
}

void AlarmConfigPlan::on_btnDel_clicked()
{
    // Checked before the confirmation, so the user is never asked to confirm an empty delete;
    // BuildRows' own check then always passes.
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::Fail(tr("Please select at least one item."));
        return;
    }
    // Only a return value of 1 goes on to delete.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Deleting the plan(s) may affect existing services. Continue?")) != 1)
        return;
    std::list<CBatchTaskResult> rows;
    BuildRows(rows);
    const int code = CServiceManager::GetInstance()->AlarmDelPlan(rows);
    if (code != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
    // The list is reloaded whether the call worked or not.
    RefreshPlanList();
}

void AlarmConfigPlan::EnablePlans(int enable)
{
    std::list<CBatchTaskResult> rows;
    if (!BuildRows(rows))
        return;
    // enable is 1 from the Enable button and 0 from Disable.
    const int code = CServiceManager::GetInstance()->AlarmEnablePlan(enable, rows);
    if (code != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
    RefreshPlanList();
}

void AlarmConfigPlan::on_btnEnable_clicked()
{
    EnablePlans(1);
}

void AlarmConfigPlan::on_btnDisable_clicked()
{
    EnablePlans(0);
}
