/*
 * Runs the alarm-to-wall task tab. RefreshTaskList reloads m_listTasks from the service and keeps
 * the scroll position. Add and edit open AlarmConfigWallDlg and reload only when it is accepted.
 * Delete sends every ticked task id to the service in one batch and reloads in all cases. The
 * model reads m_listTasks through a pointer, and its ticks hold task ids.
 */
#include "alarmconfig_wall.h"
#include "alarmconfig_walldlg.h"
#include "alarmconfig_wallmodel.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QScrollBar>

AlarmConfigWall::AlarmConfigWall(QWidget* parent) : AlarmConfigListPage("AlarmConfigWall", QSize(862, 611), parent)
{
    btnAdd = AddToolButton("btnAdd", tr("Add"), "add");
    btnEdit = AddToolButton("btnEdit", tr("Edit"), "edit");
    btnDel = AddToolButton("btnDel", tr("Delete"), "del");
    FinishLayout();
    m_pModel = new AlarmConfigWallModel(oTableView, &m_listTasks, nullptr);
    SetModel(m_pModel);
    RefreshTaskList();
}

AlarmConfigWall::~AlarmConfigWall()
{
    oTableView->setModel(nullptr);
    delete m_pModel;
}

void AlarmConfigWall::RefreshTaskList()
{
    // Counts every reload, including failed ones; ReloadCount exposes the number.
    ++m_nReloads;
    const int scroll = oTableView->verticalScrollBar()->value();
    m_listTasks.clear();
    std::list<CVideoWallSceneInfo> tasks;
    const int code = CServiceManager::GetInstance()->AlarmGetAllTasks(tasks);
    // On failure the list stays empty; ticks are cleared, but column widths and scroll position
    // are not restored.
    if (code != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
        m_pModel->Refresh();
        m_pModel->m_listChecked.clear();
        return;
    }
    for (const CVideoWallSceneInfo& t : tasks)
        m_listTasks.append(t);
    m_pModel->Refresh();
    m_pModel->m_listChecked.clear();
    SetColumnWidths();
    oTableView->verticalScrollBar()->setValue(scroll);
}

void AlarmConfigWall::RunEditor(qint64 taskId)
{
    AlarmConfigWallDlg dlg(taskId, -1, this);
    if (UiSeam::Exec(&dlg) == QDialog::Accepted)
        RefreshTaskList();
}

void AlarmConfigWall::on_btnAdd_clicked()
{
    RunEditor(-1);
}

void AlarmConfigWall::on_btnEdit_clicked()
{
    // Editing needs exactly one tick, because the ticked value is used as the task id.
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select one item."));
        return;
    }
    const qint64 id = m_pModel->m_listChecked.first();
    // The dialog opens only if the ticked id is still among the loaded tasks; otherwise nothing
    // happens.
    for (const CVideoWallSceneInfo& t : m_listTasks)
        if (t.sceneId == id) {
            RunEditor(id);
            return;
        }
}

void AlarmConfigWall::on_btnDel_clicked()
{
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::Fail(tr("Please select at least one item."));
        return;
    }
    // Only a return of 1 from the yes/no box goes on to delete.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Deleting the task(s) may affect existing services. Continue?")) != 1)
        return;
    std::list<CBatchTaskResult> rows;
    for (qint64 id : m_pModel->m_listChecked)
        rows.push_back(CBatchTaskResult(id, 0));
    const int code = CServiceManager::GetInstance()->AlarmDelTask(rows);
    // A failing call shows one error; on success, the per-task results in rows are shown as a
    // batch.
    if (code != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
    RefreshTaskList();
}
