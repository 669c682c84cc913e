#include "view_patrolform.h"
#include "CServiceManager.h"
#include "common_search_edit.h"
#include "custom_iconbtn.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_defs.h"
#include "view_patrol_dlg.h"
#include "view_patrol_model.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kEventPatrols = 60;

CustomIconBtn* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new CustomIconBtn(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setFixedHeight(30);
    b->setIconSize(QSize(24, 24));
    b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return b;
}

void showFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}
} // namespace

PatrolForm::PatrolForm(QWidget* parent) : PageForm(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PatrolForm"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(0, 5, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("TablePanelFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout"));
    frameLayout->setSpacing(10);
    frameLayout->setContentsMargins(10, 0, 10, 0);
    auto* bar = new QHBoxLayout();
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setContentsMargins(0, bar->contentsMargins().top(), bar->contentsMargins().right(), bar->contentsMargins().bottom());
    m_btnAdd = makeButton(frame, "btnAdd", tr("Add"));
    m_btnEdit = makeButton(frame, "btnEdit", tr("Edit"));
    m_btnDel = makeButton(frame, "btnDel", tr("Delete"));
    bar->addWidget(m_btnAdd);
    bar->addWidget(m_btnEdit);
    m_btnEnable = makeButton(frame, "btnEnable", tr("Enable"));
    m_btnDisable = makeButton(frame, "btnDisable", tr("Disable"));
    bar->addWidget(m_btnDel);
    bar->addWidget(m_btnEnable);
    bar->addWidget(m_btnDisable);
    bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_searchEdit = new SearchEdit(frame);
    m_searchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    m_searchEdit->setFixedWidth(140);
    bar->addWidget(m_searchEdit);
    frameLayout->addLayout(bar);
    m_table = new TableViewEx(frame);
    m_table->setObjectName(QStringLiteral("oTableView"));
    m_table->setFrameShape(QFrame::NoFrame);
    frameLayout->addWidget(m_table);
    outer->addWidget(frame);
    QMetaObject::connectSlotsByName(this);

    frame->setObjectName(QStringLiteral("PanelBackgroud"));
    m_btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"), QString());
    m_btnEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QStringLiteral(":/pic/button/edit_active.png"), QString());
    m_btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"), QString());
    m_btnEnable->SetIcons(QStringLiteral(":/pic/button/enable_normal.png"), QStringLiteral(":/pic/button/enable_active.png"),
                          QString());
    m_btnDisable->SetIcons(QStringLiteral(":/pic/button/disable_normal.png"), QStringLiteral(":/pic/button/disable_active.png"),
                           QString());

    m_pModel = new PatrolModel(m_table, &m_patrols, nullptr);
    m_table->setModel(m_pModel);
    m_table->setColumnWidth(0, 20);
    m_table->setColumnWidth(1, 150);
    m_table->setColumnWidth(2, 200);

    connect(m_table, &QTableView::entered, this, &PatrolForm::mouseEnterEncView);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionPressed, this, &PatrolForm::onTableViewHeaderClicked);
    connect(m_searchEdit, &SearchEdit::input_changed, this, &PatrolForm::onFilter);
    RegisterVideoMetaTypes();
    connect(this, &PatrolForm::report_event, this, &PatrolForm::OnReportEvent, Qt::QueuedConnection);

    LoadPatrols();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_PATROL);
}

PatrolForm::~PatrolForm()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_PATROL);
    m_table->setModel(nullptr);
    delete m_pModel;
}

// The main window builds its pages before the first login and refreshes them after each.
void PatrolForm::RefreshPage()
{
    LoadPatrols();
}

void PatrolForm::Update(CEventBean* event)
{
    if (!event || event->type != kEventPatrols)
        return;
    emit report_event(new CEventBean(*event));
}

void PatrolForm::OnReportEvent(CEventBean* pEvent)
{
    LoadPatrols();
    delete pEvent;
}

void PatrolForm::LoadPatrols()
{
    const int scroll = m_table->verticalScrollBar()->value();
    m_patrols.clear();
    std::list<CPatrolBean> views;
    const int r = CServiceManager::GetInstance()->PatrolQueryElement(views, 1);
    if (r != 0) {
        m_pModel->CheckedIds().clear();
        m_pModel->Refresh();
        // Pages are built before the first login: nothing to list yet is no failure.
        if (r != SVC_ERR_NOT_LOGGED_IN)
            showFailure(TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    for (const CPatrolBean& p : views)
        m_patrols.append(p);
    m_pModel->CheckedIds().clear();
    m_pModel->Refresh();
    m_table->verticalScrollBar()->setValue(scroll);
}

void PatrolForm::onTableViewHeaderClicked(int column)
{
    if (column == 0)
        m_pModel->CheckAllRows();
}

void PatrolForm::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void PatrolForm::onFilter(QString str)
{
    m_pModel->FilterRows(str);
}

void PatrolForm::on_btnAdd_clicked()
{
    PatrolDlg dlg(nullptr, this);
    UiSeam::Exec(&dlg);
}

void PatrolForm::on_btnEdit_clicked()
{
    const QList<COMMON_ID>& checked = m_pModel->CheckedIds();
    if (checked.size() != 1) {
        showFailure(tr("Please select one item."));
        return;
    }
    for (const CPatrolBean& p : qAsConst(m_patrols)) {
        if (p.id == checked.first()) {
            const CPatrolBean copy = p;
            PatrolDlg dlg(&copy, this);
            UiSeam::Exec(&dlg);
            return;
        }
    }
}

void PatrolForm::on_btnDel_clicked()
{
    QList<COMMON_ID>& checked = m_pModel->CheckedIds();
    if (checked.isEmpty()) {
        showFailure(tr("Please select at least one item."));
        return;
    }
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Deleting the item(s) may affect existing services. Continue?")) != 1)
        return;
    std::list<CBatchTaskResult> rows;
    for (COMMON_ID id : qAsConst(checked))
        rows.emplace_back(id, 0);
    const int r = CServiceManager::GetInstance()->PatrolDelElements(rows);
    if (r != 0)
        showFailure(TxtErrCode::GetInstance()->GetText(r));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
    checked.clear();
    m_pModel->Refresh();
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
    const QList<COMMON_ID>& checked = m_pModel->CheckedIds();
    if (checked.isEmpty()) {
        showFailure(tr("Please select at least one item."));
        return;
    }
    std::list<CBatchTaskResult> rows;
    for (COMMON_ID id : checked)
        rows.emplace_back(id, 0);
    const int r = CServiceManager::GetInstance()->PatrolEnable(enable, rows);
    if (r != 0)
        showFailure(TxtErrCode::GetInstance()->GetText(r));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
}
