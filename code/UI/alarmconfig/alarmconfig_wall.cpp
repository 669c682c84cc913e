#include "alarmconfig_wall.h"
#include "alarmconfig_walldlg.h"
#include "alarmconfig_wallmodel.h"
#include "common_search_edit.h"
#include "custom_iconbtn.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

AlarmConfigWall::AlarmConfigWall(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmConfigWall"));
    resize(862, 611);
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
    ToolPanel->setObjectName(QStringLiteral("frame_bkg_white"));
    m_pModel = new AlarmConfigWallModel(oTableView, &m_listTasks, nullptr);
    oTableView->setModel(m_pModel);
    SetColumnWidths();
    connect(oTableView, &QAbstractItemView::entered, this, &AlarmConfigWall::mouseEnterEncView);
    connect(oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AlarmConfigWall::onAlarmTableViewHeaderClicked);
    connect(oSearchEdit, &SearchEdit::input_changed, this, &AlarmConfigWall::onFilter);
    RefreshTaskList();
}

AlarmConfigWall::~AlarmConfigWall()
{
    oTableView->setModel(nullptr);
    delete m_pModel;
}

void AlarmConfigWall::RefreshTaskList()
{
    ++m_nReloads;
    const int scroll = oTableView->verticalScrollBar()->value();
    m_listTasks.clear();
    std::list<CVideoWallSceneInfo> tasks;
    const int code = CServiceManager::GetInstance()->AlarmGetAllTasks(tasks);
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

void AlarmConfigWall::SetColumnWidths()
{
    oTableView->setColumnWidth(0, 20);
    oTableView->setColumnWidth(1, 150);
    oTableView->setColumnWidth(2, 150);
}

void AlarmConfigWall::RefreshPage()
{
}

void AlarmConfigWall::onAlarmTableViewHeaderClicked(int column)
{
    if (column == 0)
        m_pModel->CheckAll();
}

void AlarmConfigWall::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void AlarmConfigWall::onFilter(QString str)
{
    m_pModel->FilterRows(str);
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
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select one item."));
        return;
    }
    const qint64 id = m_pModel->m_listChecked.first();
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
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Deleting the task(s) may affect existing services. Continue?")) != 1)
        return;
    std::list<CBatchTaskResult> rows;
    for (qint64 id : m_pModel->m_listChecked)
        rows.push_back(CBatchTaskResult(id, 0));
    const int code = CServiceManager::GetInstance()->AlarmDelTask(rows);
    if (code != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
    RefreshTaskList();
}
