#include "alarmconfig_plan.h"
#include "alarmconfig_dialog.h"
#include "alarmconfig_planmodel.h"
#include "common_search_edit.h"
#include "custom_iconbtn.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

AlarmConfigPlan::AlarmConfigPlan(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmConfigPlan"));
    resize(969, 623);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(10, 10, 10, 10);
    ToolPanel = new QFrame(this);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    auto* horizontalLayout = new QHBoxLayout(ToolPanel);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 10);
    auto button = [this, horizontalLayout](const char* name, const QString& text) {
        auto* b = new CustomIconBtn(ToolPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setFixedHeight(30);
        b->setIconSize(QSize(24, 24));
        horizontalLayout->addWidget(b);
        return b;
    };
    btnAdd = button("btnAdd", tr("Add"));
    btnEdit = button("btnEdit", tr("Edit"));
    btnDel = button("btnDel", tr("Delete"));
    btnEnable = button("btnEnable", tr("Enable"));
    btnDisable = button("btnDisable", tr("Disable"));
    horizontalLayout->addStretch(1);
    oSearchEdit = new SearchEdit(ToolPanel);
    oSearchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    oSearchEdit->setFixedSize(180, 30);
    horizontalLayout->addWidget(oSearchEdit);
    verticalLayout->addWidget(ToolPanel);
    oTableView = new TableViewEx(this);
    oTableView->setObjectName(QStringLiteral("oTableView"));
    oTableView->setFrameShape(QFrame::NoFrame);
    verticalLayout->addWidget(oTableView);
    QMetaObject::connectSlotsByName(this);

    btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"), QString());
    btnEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QStringLiteral(":/pic/button/edit_active.png"), QString());
    btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"), QString());
    btnEnable->SetIcons(QStringLiteral(":/pic/button/enable_normal.png"), QStringLiteral(":/pic/button/enable_active.png"),
                        QString());
    btnDisable->SetIcons(QStringLiteral(":/pic/button/disable_normal.png"),
                         QStringLiteral(":/pic/button/disable_active.png"), QString());
    ToolPanel->setObjectName(QStringLiteral("frame_bkg_white"));
    m_pModel = new AlarmConfigPlanModel(oTableView, &m_listPlans, nullptr);
    oTableView->setModel(m_pModel);
    SetColumnWidths();
    connect(oTableView, &QAbstractItemView::entered, this, &AlarmConfigPlan::mouseEnterEncView);
    connect(oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AlarmConfigPlan::onAlarmTableViewHeaderClicked);
    connect(oSearchEdit, &SearchEdit::input_changed, this, &AlarmConfigPlan::onFilter);
}

AlarmConfigPlan::~AlarmConfigPlan()
{
    oTableView->setModel(nullptr);
    delete m_pModel;
}

void AlarmConfigPlan::RefreshPlanList()
{
    const int scroll = oTableView->verticalScrollBar()->value();
    m_listPlans.clear();
    std::list<CAlarmPlanInfo> plans;
    const int code = CServiceManager::GetInstance()->AlarmGetAllPlans(plans);
    if (code != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
        m_pModel->Refresh();
        return;
    }
    for (const CAlarmPlanInfo& p : plans)
        m_listPlans.append(p);
    m_pModel->Refresh();
    m_pModel->m_listChecked.clear();
    SetColumnWidths();
    oTableView->verticalScrollBar()->setValue(scroll);
}

void AlarmConfigPlan::SetColumnWidths()
{
    oTableView->setColumnWidth(0, 20);
    oTableView->setColumnWidth(1, 150);
    oTableView->setColumnWidth(2, 150);
}

void AlarmConfigPlan::RefreshPage()
{
}

void AlarmConfigPlan::onAlarmTableViewHeaderClicked(int column)
{
    if (column == 0)
        m_pModel->CheckAll();
}

void AlarmConfigPlan::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void AlarmConfigPlan::onFilter(QString str)
{
    m_pModel->FilterRows(str);
}

void AlarmConfigPlan::RunWizard(long long planId)
{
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
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select one item."));
        return;
    }
    const long long id = m_pModel->m_listChecked.first();
    for (const CAlarmPlanInfo& p : m_listPlans)
        if (p.planId == id) {
            RunWizard(p.planId);
            return;
        }
}

bool AlarmConfigPlan::BuildRows(std::list<CBatchTaskResult>& rows)
{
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
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::Fail(tr("Please select at least one item."));
        return;
    }
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Deleting the plan(s) may affect existing services. Continue?")) != 1)
        return;
    std::list<CBatchTaskResult> rows;
    BuildRows(rows);
    const int code = CServiceManager::GetInstance()->AlarmDelPlan(rows);
    if (code != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
    RefreshPlanList();
}

void AlarmConfigPlan::EnablePlans(int enable)
{
    std::list<CBatchTaskResult> rows;
    if (!BuildRows(rows))
        return;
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
