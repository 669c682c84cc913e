/*
 * Lists the enabled sequence resources as flat, sorted and filterable tree nodes keyed by id, on
 * top of ViewTreePanel's tool bar, search box and tree. Rebuilds go through ResetModel, which the
 * constructor calls before Listen and the base class reaches through Reload when the service
 * reports a sequence change. Double-clicking a node emits play_Patrol, and the tool bar opens
 * PatrolDlg to add or edit, or deletes the current node and emits delete_Patrol. The bound ids in
 * m_bindPatrols only change the status icon drawn at the next rebuild.
 */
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

PatrolPanel::PatrolPanel(QWidget* parent) : ViewTreePanel(EVENT_GROUP_PATROL, kEventPatrols, parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PatrolPanel"));
    resize(400, 300);
    // Both play buttons start hidden; ShowPatrolToSelButton reveals only the screen one, and
    // nothing here shows the wall one.
    m_btnPatrolToSel = AddToolButton("btnPlayToScreen");
    m_btnPatrolToSel->setToolTip(tr("Play on Screen"));
    m_btnPatrolToAll = AddToolButton("btnPlayToWall");
    m_btnPatrolToAll->setToolTip(tr("Play on Wall"));
    m_btnPatrolToSel->hide();
    m_btnPatrolToAll->hide();

    connect(m_treeView, &TreeViewEx::click_left_button, this, &PatrolPanel::on_pushTreeItemButton);
    connect(m_treeView, &TreeViewEx::mouse_double_click, this, &PatrolPanel::OnDoubleClickItem);
    connect(m_btnAdd, &QPushButton::clicked, this, &PatrolPanel::OnAdd);
    connect(m_btnEdit, &QPushButton::clicked, this, &PatrolPanel::OnEdit);
    connect(m_btnDel, &QPushButton::clicked, this, &PatrolPanel::OnDelete);
    connect(m_btnPatrolToSel, &QPushButton::clicked, this, &PatrolPanel::PatrolToSel);
    connect(m_btnPatrolToAll, &QPushButton::clicked, this, &PatrolPanel::PatrolToAll);
    m_treeView->SetDragEnable(true, true, false);

    // The tree is filled before Listen, as ViewTreePanel::Listen expects, so a reported change
    // always rebuilds an existing list.
    ResetModel();
    Listen();
}

void PatrolPanel::Reload()
{
    ResetModel();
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
    // On false, id keeps whatever the caller passed in.
    id = TreeModel::ToId(item->bean.value);
    return true;
}

void PatrolPanel::SelectPatrol(COMMON_ID id)
{
    m_pModel->SelectItem(QVariant(qlonglong(id)), TREE_NODE_SEQUENCE);
}

void PatrolPanel::ResetModelLater()
{
    // Tied to this panel, so the delayed rebuild never runs if the panel is destroyed within the
    // 500 ms.
    QTimer::singleShot(500, this, &PatrolPanel::ResetModel);
}

void PatrolPanel::AddBindPatrol(COMMON_ID id)
{
    // The list is not deduplicated: an id added twice stays bound until DelBindPatrol removes it
    // twice, since removeOne drops only the first match.
    m_bindPatrols.append(id);
}

void PatrolPanel::DelBindPatrol(COMMON_ID id)
{
    m_bindPatrols.removeOne(id);
}

void PatrolPanel::ResetModel()
{
    if (!m_pModel) {
        QV_LOG(4, "pModel is null");
        return;
    }
    m_pModel->BeginReset(true);
    std::list<CPatrolBean> patrols;
    // If the query fails the model is still reset and ended, which leaves an empty list rather
    // than the old one.
    if (CServiceManager::GetInstance()->PatrolQueryElement(patrols, 1) == 0) {
        PinyinManager* pinyin = PinyinManager::GetInstance();
        for (const CPatrolBean& p : patrols) {
            // Disabled sequences are left out here, though PatrolForm lists them.
            if (!p.enabled)
                continue;
            TreeItem item(nullptr);
            item.bean.value = QVariant(qlonglong(p.id));
            item.bean.text = QString::fromStdString(p.name);
            item.bean.nodeType = TREE_NODE_SEQUENCE;
            if (pinyin)
                pinyin->GetPinyin(item.bean.text, item.bean.pinyin);
            item.icon = QStringLiteral(":/pic/tree_node/patrol_res.png");
            // A bound id only gets its icon here, so AddBindPatrol and DelBindPatrol show nothing
            // until the next rebuild.
            if (m_bindPatrols.contains(p.id))
                item.statusIcons.append(QStringLiteral(":/pic/status/res_bind.png"));
            m_pModel->AddItem(item, nullptr);
        }
    }
    m_pModel->EndReset(true, true);
    // The reset drops the model's filter, so the last search text is applied again.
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

QString PatrolPanel::ButtonTip(int button) const
{
    if (button == 0)
        return tr("Menu");
    if (button == 1)
        return tr("Play");
    return QString();
}

void PatrolPanel::OnDoubleClickItem(QModelIndex& index)
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    const COMMON_ID id = TreeModel::ToId(item->bean.value);
    // Only non-negative ids are played.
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
    // A failed lookup returns silently and opens no editor.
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
    // Any answer other than 1 cancels the delete.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    const COMMON_ID id = TreeModel::ToId(item->bean.value);
    std::list<CBatchTaskResult> rows{CBatchTaskResult(id, 0)};
    // A nonzero r means the whole call failed; otherwise the single entry's result field says
    // whether this id was deleted.
    const int r = CServiceManager::GetInstance()->PatrolDelElements(rows);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    if (rows.front().result != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(rows.front().result)));
        return;
    }
    // Emitted only when both the call and the entry succeeded.
    emit delete_Patrol(id);
}
