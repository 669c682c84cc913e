/*
 * Fills the sequence resource table from the service and supplies ViewListForm with the
 * page-specific steps: clearing and querying rows, opening the editor and deleting. m_patrols is
 * the list PatrolModel reads by pointer, so it is filled and cleared only through ClearRows and
 * QueryRows. Enable and Disable send every checked id in one batch and show the result for each
 * row.
 */
#include "view_patrolform.h"
#include "CServiceManager.h"
#include "custom_iconbtn.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_defs.h"
#include "view_patrol_dlg.h"
#include "view_patrol_model.h"
#include <QHBoxLayout>

namespace {
constexpr int kEventPatrolsPatrolform = 60;
} // namespace

PatrolForm::PatrolForm(QWidget* parent) : ViewListForm(EVENT_GROUP_PATROL, kEventPatrolsPatrolform, parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PatrolForm"));
    QMargins m = Bar()->contentsMargins();
    m.setLeft(0);
    Bar()->setContentsMargins(m);
    m_btnEnable = AddBarButton("btnEnable", tr("Enable"), QStringLiteral(":/pic/button/enable_normal.png"),
                               QStringLiteral(":/pic/button/enable_active.png"));
    m_btnDisable = AddBarButton("btnDisable", tr("Disable"), QStringLiteral(":/pic/button/disable_normal.png"),
                                QStringLiteral(":/pic/button/disable_active.png"));
    connect(m_btnEnable, &QAbstractButton::clicked, this, &PatrolForm::on_btnEnable_clicked);
    connect(m_btnDisable, &QAbstractButton::clicked, this, &PatrolForm::on_btnDisable_clicked);
    // The model keeps a pointer to m_patrols, so the list has to live as long as the model.
    m_pModel = new PatrolModel(Table(), &m_patrols, nullptr);
    SetModel(m_pModel);
    Table()->setColumnWidth(2, 200);
}

void PatrolForm::ClearRows()
{
    m_patrols.clear();
}

// Rows are appended, so ClearRows must run first or every sequence shows twice; on failure nothing
// is added and the service code is returned.
int PatrolForm::QueryRows()
{
    std::list<CPatrolBean> patrols;
    const int r = CServiceManager::GetInstance()->PatrolQueryElement(patrols, 1);
    if (r == 0)
        for (const CPatrolBean& p : patrols)
            m_patrols.append(p);
    return r;
}

void PatrolForm::OpenEditor(COMMON_ID id)
{
    // A negative id opens an empty dialog for a new sequence.
    if (id < 0) {
        PatrolDlg dlg(nullptr, this);
        UiSeam::Exec(&dlg);
        return;
    }
    for (const CPatrolBean& p : qAsConst(m_patrols)) {
        if (p.id == id) {
            // The dialog gets a copy, so whatever it changes never alters the row in m_patrols; an
            // id not in the list opens nothing.
            const CPatrolBean copy = p;
            PatrolDlg dlg(&copy, this);
            UiSeam::Exec(&dlg);
            return;
        }
    }
}

int PatrolForm::DeleteRows(std::list<CBatchTaskResult>& rows)
{
    return CServiceManager::GetInstance()->PatrolDelElements(rows);
}

void PatrolForm::on_btnEnable_clicked()
{
    SetEnabled(1);
}

void PatrolForm::on_btnDisable_clicked()
{
    SetEnabled(0);
}

void PatrolForm::SetEnabled(int enable)
{
    // An empty list means nothing was checked, and CheckedOrWarn has already told the user.
    const QList<COMMON_ID> checked = CheckedOrWarn();
    if (checked.isEmpty())
        return;
    std::list<CBatchTaskResult> rows;
    for (COMMON_ID id : checked)
        rows.emplace_back(id, 0);
    // r reports the call as a whole; when it is 0 each row carries its own result, and those are
    // what the batch popup lists.
    const int r = CServiceManager::GetInstance()->PatrolEnable(enable, rows);
    if (r != 0)
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
}
