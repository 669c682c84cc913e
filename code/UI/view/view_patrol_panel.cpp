#include "view_patrol_panel.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "common_search_edit.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_defs.h"
#include "view_patrol_dlg.h"
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
constexpr int kEventPatrols = 60;
}

PatrolPanel::PatrolPanel(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PatrolPanel"));
    resize(400, 300);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QFrame(this);
    m_toolBar->setObjectName(QStringLiteral("frame"));
    auto* barOuter = new QHBoxLayout(m_toolBar);
    barOuter->setObjectName(QStringLiteral("horizontalLayout_2"));
    barOuter->setSpacing(0);
    barOuter->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout();
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(0);
    bar->addStretch(1);
    auto makeButton = [this, bar](const char* name) {
        auto* b = new QPushButton(m_toolBar);
        b->setObjectName(QLatin1String(name));
        bar->addWidget(b);
        return b;
    };
    m_btnAdd = makeButton("btnAdd");
    m_btnEdit = makeButton("btnEdit");
    m_btnDel = makeButton("btnDel");
    m_btnPatrolToSel = makeButton("btnPatrolToSel");
    m_btnPatrolToSel->setToolTip(tr("Play on Screen"));
    m_btnPatrolToAll = makeButton("btnPatrolToAll");
    m_btnPatrolToAll->setToolTip(tr("Play on Wall"));
    barOuter->addLayout(bar);
    outer->addWidget(m_toolBar);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("framePanel"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    panelLayout->setSpacing(5);
    panelLayout->setContentsMargins(7, 7, 7, 9);
    m_searchEdit = new SearchEdit(panel);
    m_searchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    m_treeView = new TreeViewEx(panel);
    m_treeView->setObjectName(QStringLiteral("treeView"));
    m_treeView->setFrameShape(QFrame::NoFrame);
    m_treeView->setTabKeyNavigation(false);
    m_treeView->setDropIndicatorShown(false);
    m_treeView->setRootIsDecorated(true);
    panelLayout->addWidget(m_searchEdit);
    panelLayout->addWidget(m_treeView);
    outer->addWidget(panel);

    m_toolBar->setObjectName(QStringLiteral("ScenePanelFrame"));
    connect(m_treeView, &TreeViewEx::click_left_button, this, &PatrolPanel::on_pushTreeItemButton);
    connect(m_treeView, &TreeViewEx::mouse_double_click, this, &PatrolPanel::OnDoubleClickItem);
    connect(m_searchEdit, &SearchEdit::input_changed, this, &PatrolPanel::on_Filter);
    RegisterVideoMetaTypes();
    connect(this, &PatrolPanel::report_event, this, &PatrolPanel::OnEventReport, Qt::QueuedConnection);
    connect(m_treeView, &TreeViewEx::mouse_over_button, this, &PatrolPanel::OnMouseOverTreeButton);

    m_btnAdd->setObjectName(QStringLiteral("ScenebtnAdd"));
    m_btnEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    m_btnDel->setObjectName(QStringLiteral("ScenebtnDel"));
    m_btnAdd->setToolTip(tr("Add"));
    m_btnEdit->setToolTip(tr("Edit"));
    m_btnDel->setToolTip(tr("Delete"));
    connect(m_btnAdd, &QPushButton::clicked, this, &PatrolPanel::OnAdd);
    connect(m_btnEdit, &QPushButton::clicked, this, &PatrolPanel::OnEdit);
    connect(m_btnDel, &QPushButton::clicked, this, &PatrolPanel::OnDelete);

    m_btnPatrolToSel->setObjectName(QStringLiteral("btnPlayToScreen"));
    m_btnPatrolToAll->setObjectName(QStringLiteral("btnPlayToWall"));
    connect(m_btnPatrolToSel, &QPushButton::clicked, this, &PatrolPanel::PatrolToSel);
    connect(m_btnPatrolToAll, &QPushButton::clicked, this, &PatrolPanel::PatrolToAll);
    m_btnPatrolToSel->hide();
    m_btnPatrolToAll->hide();

    m_pModel = new TreeModel(m_treeView, false, false, false, false, 0, nullptr);
    m_treeView->setModel(m_pModel);
    m_treeView->SetDragEnable(true, true, false);

    ResetModel();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_PATROL);
}

PatrolPanel::~PatrolPanel()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_PATROL);
    m_treeView->setModel(nullptr);
    delete m_pModel;
}

void PatrolPanel::Update(CEventBean* event)
{
    if (!event || event->type != kEventPatrols)
        return;
    emit report_event(new CEventBean(*event));
}

void PatrolPanel::OnEventReport(CEventBean* event)
{
    ResetModel();
    delete event;
}

void PatrolPanel::SetToolBarVisible(bool visible)
{
    m_toolBar->setVisible(visible);
}

void PatrolPanel::ShowPatrolToSelButton()
{
    m_btnPatrolToSel->show();
}

bool PatrolPanel::GetCurrentPatrolId(qint64& id, bool warn)
{
    TreeItem* item = m_pModel->GetCurrentItem();
    if (!item) {
        if (warn)
            PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select one sequence resource.")));
        return false;
    }
    id = TreeModel::ToId(item->bean.value);
    return true;
}

void PatrolPanel::SelectPatrol(COMMON_ID id)
{
    m_pModel->SelectItem(QVariant(qlonglong(id)), TREE_NODE_SEQUENCE);
}

void PatrolPanel::ResetModelLater()
{
    QTimer::singleShot(500, this, &PatrolPanel::ResetModel);
}

void PatrolPanel::AddBindPatrol(COMMON_ID id)
{
    m_bindPatrols.append(id);
}

void PatrolPanel::DelBindPatrol(COMMON_ID id)
{
    m_bindPatrols.removeOne(id);
}

void PatrolPanel::ClearFilter()
{
    m_searchEdit->ClearInput();
    m_treeView->reset();
    m_treeView->expandAll();
}

void PatrolPanel::ResetModel()
{
    if (!m_pModel) {
        QV_LOG(4, "pModel is null");
        return;
    }
    m_pModel->BeginReset(true);
    std::list<CPatrolBean> patrols;
    if (CServiceManager::GetInstance()->PatrolQueryElement(patrols, 1) == 0) {
        PinyinManager* pinyin = PinyinManager::GetInstance();
        for (const CPatrolBean& p : patrols) {
            if (!p.enabled)
                continue;
            TreeItem item(nullptr);
            item.bean.value = QVariant(qlonglong(p.id));
            item.bean.text = QString::fromStdString(p.name);
            item.bean.nodeType = TREE_NODE_SEQUENCE;
            if (pinyin)
                pinyin->GetPinyin(item.bean.text, item.bean.pinyin);
            item.icon = QStringLiteral(":/pic/tree_node/patrol_res.png");
            if (m_bindPatrols.contains(p.id))
                item.statusIcons.append(QStringLiteral(":/pic/status/res_bind.png"));
            m_pModel->AddItem(item, nullptr);
        }
    }
    m_pModel->EndReset(true, true);
    if (!m_strFilter.isEmpty())
        m_pModel->SetFilter(m_strFilter);
}

void PatrolPanel::OnSetSelectPatrol(COMMON_ID id)
{
    ResetModel();
    SelectPatrol(id);
}

void PatrolPanel::on_pushTreeItemButton(long button, QModelIndex& index)
{
    Q_UNUSED(button);
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    CPatrolBean patrol;
    CServiceManager::GetInstance()->PatrolGetElement(TreeModel::ToId(item->bean.value), patrol);
}

void PatrolPanel::on_Filter(QString str)
{
    m_strFilter = str;
    m_pModel->SetFilter(str);
}

void PatrolPanel::OnMouseOverTreeButton(int button)
{
    if (button == 0)
        QToolTip::showText(QCursor::pos(), tr("Menu"));
    else if (button == 1)
        QToolTip::showText(QCursor::pos(), tr("Play"));
}

void PatrolPanel::OnDoubleClickItem(QModelIndex& index)
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    const COMMON_ID id = TreeModel::ToId(item->bean.value);
    if (id >= 0)
        emit play_Patrol(id);
}

void PatrolPanel::OnAdd()
{
    PatrolDlg dlg(nullptr, this);
    UiSeam::Exec(&dlg);
}

void PatrolPanel::OnEdit()
{
    TreeItem* item = m_treeView->GetCurrentItem();
    if (!item) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select one item.")));
        return;
    }
    CPatrolBean patrol;
    if (CServiceManager::GetInstance()->PatrolGetElement(TreeModel::ToId(item->bean.value), patrol) != 0)
        return;
    PatrolDlg dlg(&patrol, this);
    UiSeam::Exec(&dlg);
}

void PatrolPanel::OnDelete()
{
    TreeItem* item = m_treeView->GetCurrentItem();
    if (!item) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select one item.")));
        return;
    }
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    const COMMON_ID id = TreeModel::ToId(item->bean.value);
    std::list<CBatchTaskResult> rows{CBatchTaskResult(id, 0)};
    const int r = CServiceManager::GetInstance()->PatrolDelElements(rows);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    if (rows.front().result != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(rows.front().result)));
        return;
    }
    emit delete_Patrol(id);
}
