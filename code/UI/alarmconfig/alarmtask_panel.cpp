/*
 * Shows each video wall as a top node with its alarm-to-wall tasks beneath, and keeps a map
 * holding at most one picked task per wall. Service events of the task-change type are turned into
 * a queued signal, so the rebuild runs later on the panel's thread instead of inside Update. Every
 * rebuild re-reads walls and tasks from the service and redraws the radio icons from the map. Node
 * buttons open the task dialog modally (add on a wall node, edit on a task node), and any other
 * click on a task toggles its pick. SetCheckedTasks fills the map without rebuilding the tree;
 * GetCheckedTasks reads it back.
 */
#include "alarmtask_panel.h"
#include "alarmconfig_walldlg.h"
#include "common_log.h"
#include "common_pinyin_manager.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"
#include <QVBoxLayout>

namespace {
constexpr int kButtonEdit = 0;
constexpr int kButtonAdd = 1;
constexpr int kEventTasksChanged = 72;
} // namespace

AlarmTaskPanel::AlarmTaskPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmTaskPanel"));
    resize(341, 524);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    treeView = new TreeViewEx(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    verticalLayout->addWidget(treeView);
    connect(treeView, &TreeViewEx::click_left_button, this, &AlarmTaskPanel::on_pushTreeItemButton);
    m_pModel = new TreeModel(treeView, false, false, false, true, 0, nullptr);
    treeView->setModel(m_pModel);
    treeView->SetDragEnable(false, false, false);
    connect(this, &AlarmTaskPanel::update_signal, this, &AlarmTaskPanel::OnUpdate, Qt::QueuedConnection);
    // The destructor detaches this same group before the model is deleted.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_ALARM_PLAN);
}

AlarmTaskPanel::~AlarmTaskPanel()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_ALARM_PLAN);
    // The view is detached before the model is deleted so it never holds a deleted model.
    treeView->setModel(nullptr);
    delete m_pModel;
}

void AlarmTaskPanel::Update(CEventBean* event)
{
    if (event && event->type == kEventTasksChanged)
        emit update_signal();
}

void AlarmTaskPanel::OnUpdate()
{
    RefreshTasks();
}

void AlarmTaskPanel::RefreshTasks()
{
    m_pModel->BeginReset(false);
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CVideoWallInfo> walls;
    std::list<CVideoWallSceneInfo> tasks;
    // If either list fails to load, nothing is added between BeginReset and EndReset.
    if (svc->VideoWallGetList(walls) == 0 && svc->AlarmGetAllTasks(tasks) == 0) {
        for (const CVideoWallInfo& wall : walls)
            AddWallNode(wall);
        // Tasks go under their wall's node; tasks of unknown walls are not shown.
        for (const CVideoWallSceneInfo& task : tasks)
            for (int r = 0; r < m_pModel->Root()->ChildCount(); ++r) {
                TreeItem* wallItem = m_pModel->Root()->Child(r);
                // Wall ids are read back from the node value, the same qlonglong that AddWallNode
                // stores.
                if (TreeModel::ToId(wallItem->bean.value) == task.wallId) {
                    AddTaskNode(task, wallItem);
                    break;
                }
            }
    }
    m_pModel->EndReset(true, false);
}

void AlarmTaskPanel::AddWallNode(const CVideoWallInfo& wall)
{
    TreeItem item(nullptr);
    CTreeItemBean bean;
    bean.value = QVariant(qlonglong(wall.wallId));
    bean.text = QString::fromStdString(wall.name);
    bean.nodeType = TREE_NODE_ANY;
    PinyinManager::GetInstance()->GetPinyin(bean.text, bean.pinyin);
    item.SetBean(bean);
    item.icon = QStringLiteral(":/pic/tree_node/wall.png");
    // Wall nodes carry only the add button; its id makes on_pushTreeItemButton open the dialog for
    // a new task on this wall.
    item.SetButtons({TreeNodeButton(kButtonAdd, QStringLiteral(":/pic/tree/add_normal.png"))});
    item.SetButtonIcons({QStringLiteral(":/pic/tree/add_active.png")});
    m_pModel->AddItem(item, nullptr);
}

void AlarmTaskPanel::AddTaskNode(const CVideoWallSceneInfo& task, TreeItem* wallItem)
{
    TreeItem item(nullptr);
    CTreeItemBean bean;
    bean.value = QVariant(qlonglong(task.sceneId));
    bean.text = QString::fromStdString(task.name);
    bean.nodeType = TREE_NODE_ALARM_WALL_TASK;
    PinyinManager::GetInstance()->GetPinyin(bean.text, bean.pinyin);
    item.SetBean(bean);
    auto it = m_selected.find(task.wallId);
    // Picked only if the map holds exactly this task for its wall: with the map {5→12}, task 12
    // under wall 5 is marked and task 13 under wall 5 is not.
    const bool picked = it != m_selected.end() && it->second == task.sceneId;
    item.icon = picked ? QStringLiteral(":/pic/widget/radiobox_checked.png") : QStringLiteral(":/pic/widget/radiobox.png");
    item.SetButtons({TreeNodeButton(kButtonEdit, QStringLiteral(":/pic/button/edit_normal.png"))});
    item.SetButtonIcons({QStringLiteral(":/pic/button/edit_active.png")});
    m_pModel->AddItem(item, wallItem);
}

bool AlarmTaskPanel::RunEditor(qint64 taskId, qint64 wallId)
{
    // The dialog is modal and lives on the stack; callers rebuild the tree only when it is
    // accepted.
    AlarmConfigWallDlg dlg(taskId, wallId, this);
    return UiSeam::Exec(&dlg) == QDialog::Accepted;
}

void AlarmTaskPanel::on_pushTreeItemButton(long buttonId, QModelIndex& index)
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    // The value is the wall id on a wall node and the task id on a task node, so the same number
    // serves as wallId for add and taskId for edit.
    const qint64 value = TreeModel::ToId(item->bean.value);
    if (buttonId == kButtonAdd) {
        if (RunEditor(-1, value))
            RefreshTasks();
        return;
    }
    if (buttonId == kButtonEdit) {
        if (RunEditor(value, -1))
            RefreshTasks();
        return;
    }
    // Clicking the picked task clears its wall's entry; clicking another task of that wall
    // replaces it, so a wall never has two picks.
    if (item->bean.nodeType == TREE_NODE_ALARM_WALL_TASK) {
        TreeItem* wallItem = item->Parent();
        // A task without a wall node above it has no wall to key the map by, so the click is
        // logged and ignored.
        if (!wallItem || m_pModel->IsRoot(wallItem)) {
            QV_LOG(4, QStringLiteral("pWallItem is null"));
            return;
        }
        const WALL_ID wall = TreeModel::ToId(wallItem->bean.value);
        auto it = m_selected.find(wall);
        if (it != m_selected.end() && it->second == value)
            m_selected.erase(it);
        else
            m_selected[wall] = value;
    }
    // Rebuilds so the radio icons follow the map; this also runs for plain clicks on wall nodes,
    // which change nothing.
    RefreshTasks();
}

void AlarmTaskPanel::SetCheckedTasks(const QList<qint64>& ids)
{
    // The map is cleared first, so a failed task lookup leaves nothing picked; ids not found among
    // the tasks are dropped, and callers must call RefreshTasks to show the picks.
    m_selected.clear();
    std::list<CVideoWallSceneInfo> tasks;
    if (CServiceManager::GetInstance()->AlarmGetAllTasks(tasks) != 0)
        return;
    for (qint64 id : ids)
        for (const CVideoWallSceneInfo& t : tasks)
            if (t.sceneId == id) {
                m_selected.emplace(t.wallId, t.sceneId);   // the first given for a wall wins
                break;
            }
}

void AlarmTaskPanel::GetCheckedTasks(QList<qint64>& ids) const
{
    ids.clear();
    // Ids come out in the map's wall-id order, not in the order given to SetCheckedTasks.
    for (const auto& kv : m_selected)
        ids.append(kv.second);
}
