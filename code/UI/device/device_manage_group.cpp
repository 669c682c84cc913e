/*
 * Shows the device groups from the service as a tree and lets a user with the device right add,
 * rename and delete them. The default group (id 1) shows under a translated name and cannot be
 * edited or deleted. The toolbar buttons act on the tree's current item. The per-row edit and
 * delete icons act on the clicked row, also record it as current and announce its id through
 * sendGroupId. Each add or edit the service accepts, every delete attempt, and each service event
 * of type 35 or 36 rebuild the whole tree. Events from the service come in through Update and are
 * queued to this page's thread before groupEventReport runs.
 */
#include "device_manage_group.h"
#include "common_pinyin_manager.h"
#include "common_txt_rc.h"
#include "device_group_info.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Id of the default group: it gets no row icons, its stored name is replaced by the translated
// "Default Group", and ModifyGroup and DeleteGroup return early for it.
constexpr ORG_ID kDefaultGroup = 1;

} // namespace

void Ui::DevManageGroup::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("DevManageGroup"));
    w->resize(243, 416);
    auto* v2 = new QVBoxLayout(w);
    v2->setSpacing(0);
    v2->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(w);
    frame->setObjectName(QStringLiteral("frame"));
    auto* v3 = new QVBoxLayout(frame);
    v3->setSpacing(0);
    v3->setContentsMargins(0, 0, 0, 0);
    auto* v = new QVBoxLayout();
    v->setSpacing(0);
    ToolPanel = new QFrame(frame);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    auto* h = new QHBoxLayout(ToolPanel);
    h->setSpacing(0);
    h->setContentsMargins(0, 0, 0, 0);
    h->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto button = [this, h](const char* name) {
        auto* b = new QPushButton(ToolPanel);
        b->setObjectName(QLatin1String(name));
        h->addWidget(b);
        return b;
    };
    oAddGroupBtn = button("oAddGroupBtn");
    oModifyGroupBtn = button("oModifyGroupBtn");
    oDelGroupBtn = button("oDelGroupBtn");
    v->addWidget(ToolPanel);
    treeView = new ::TreeViewEx(frame);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeView->setFrameShape(QFrame::NoFrame);
    treeView->setFrameShadow(QFrame::Plain);
    v->addWidget(treeView, 1);
    v3->addLayout(v);
    v2->addWidget(frame);
    retranslateUi(w);
    QMetaObject::connectSlotsByName(w);
}

void Ui::DevManageGroup::retranslateUi(QWidget*)
{
    oAddGroupBtn->setToolTip(::DevManageGroup::tr("Add"));
    oModifyGroupBtn->setToolTip(::DevManageGroup::tr("Edit"));
    oDelGroupBtn->setToolTip(::DevManageGroup::tr("Delete"));
}

DevManageGroup::DevManageGroup(QWidget* parent) : QWidget(parent), ui(new Ui::DevManageGroup)
{
    ui->setupUi(this);
    // The renaming must come after setupUi, because connectSlotsByName there has already bound the
    // on_o..._clicked slots by the original names; renaming first would leave the buttons
    // unconnected.
    ui->ToolPanel->setObjectName(QStringLiteral("ScenePanelFrame"));
    ui->oAddGroupBtn->setObjectName(QStringLiteral("ScenebtnAdd"));
    ui->oModifyGroupBtn->setObjectName(QStringLiteral("ScenebtnEdit"));
    ui->oDelGroupBtn->setObjectName(QStringLiteral("ScenebtnDel"));
    m_pTreeModel = new TreeModel(ui->treeView, false, false, false, false, 0, nullptr);
    ui->treeView->setModel(m_pTreeModel);
    ui->treeView->SetDragEnable(true, true, false);
    // The same event kind is detached in the destructor, before the model and the form are
    // deleted.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &DevManageGroup::on_pushTreeItemButton);
    refreshGroupList();
}

DevManageGroup::~DevManageGroup()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    delete m_pTreeModel;
    delete ui;
}

bool DevManageGroup::CanManage() const
{
    // The right counts only when the service answers exactly 1; any other answer disables
    // management.
    return CServiceManager::GetInstance()->SessionQueryUserPermission(28) == 1;
}

void DevManageGroup::RefreshRights()
{
    const bool allowed = CanManage();
    TxtRc::SetRightsEnabled(ui->oAddGroupBtn, allowed);
    TxtRc::SetRightsEnabled(ui->oDelGroupBtn, allowed);
    TxtRc::SetRightsEnabled(ui->oModifyGroupBtn, allowed);
    // The three buttons are first enabled by the right alone. When the default group is current,
    // UpdateItemButtons disables Edit and Delete again.
    if (allowed && m_lCurrent == kDefaultGroup)
        UpdateItemButtons(m_lCurrent);
}

void DevManageGroup::UpdateItemButtons(ORG_ID current)
{
    const bool allowed = CanManage();
    if (!allowed) {
        TxtRc::SetRightsEnabled(ui->oDelGroupBtn, false);
        TxtRc::SetRightsEnabled(ui->oModifyGroupBtn, false);
        return;
    }
    // With the right, Edit and Delete depend only on the group. For example, current 1 disables
    // both and current 5 enables both. Their tooltips are then set back to the plain texts.
    const bool editable = current != kDefaultGroup;
    ui->oDelGroupBtn->setEnabled(editable);
    ui->oModifyGroupBtn->setEnabled(editable);
    ui->oDelGroupBtn->setToolTip(tr("Delete"));
    ui->oModifyGroupBtn->setToolTip(tr("Edit"));
}

void DevManageGroup::refreshGroupList()
{
    // If the query fails (non-zero result), no rows are added between BeginReset and EndReset.
    m_pTreeModel->BeginReset(true);
    std::list<CGroupBean> groups;
    if (CServiceManager::GetInstance()->GroupQueryElement(groups, 1) == 0) {
        for (const CGroupBean& g : groups) {
            TreeItem item;
            item.bean.value = QVariant(static_cast<int>(g.id));
            // The id is stored as an int in value, and every slot reads it back with toInt.
            item.bean.text = g.id == kDefaultGroup ? tr("Default Group") : QString::fromStdString(g.name);
            item.bean.nodeType = TREE_NODE_DEV_GROUP;
            PinyinManager::GetInstance()->GetPinyin(item.bean.text, item.bean.pinyin);
            item.icon = QStringLiteral(":/pic/widget/folder_expand.png");
            // Only non-default groups get the edit (0) and delete (1) icons; on_pushTreeItemButton
            // maps these indexes to ModifyGroup and DeleteGroup.
            if (g.id != kDefaultGroup)
                item.buttons = {TreeNodeButton(0, QStringLiteral(":/pic/button/edit_normal.png")),
                                TreeNodeButton(1, QStringLiteral(":/pic/button/del_normal.png"))};
            m_pTreeModel->AddItem(item);
        }
    }
    m_pTreeModel->EndReset(false, true);
}

void DevManageGroup::Update(CEventBean* event)
{
    if (!event)
        return;
    // Queued with its own copy, so a call dropped along with this page frees it.
    const CEventBean copy(*event);
    QMetaObject::invokeMethod(this, [this, copy]() { groupEventReport(copy); }, Qt::QueuedConnection);
}

void DevManageGroup::groupEventReport(const CEventBean& event)
{
    // Only event types 35 and 36 rebuild the tree; all other events are ignored.
    if (event.type == 35 || event.type == 36)
        refreshGroupList();
}

void DevManageGroup::on_oAddGroupBtn_clicked()
{
    if (!CanManage())
        return;
    GroupInfo dlg(this);
    if (UiSeam::Exec(&dlg) != 1)
        return;
    const QString name = dlg.GetGroupName();
    // The new name is compared, ignoring case, with the translated default name, so a name such as
    // "DEFAULT GROUP" is refused with error text 2033 before the service is asked.
    if (name.compare(tr("Default Group"), Qt::CaseInsensitive) == 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(2033));
        return;
    }
    CGroupBean group;
    group.name = name.toStdString();
    const int rc = CServiceManager::GetInstance()->GroupAddElement(group);
    // A non-zero result is a service error code, shown through TxtErrCode; in that case the tree
    // is not rebuilt.
    if (rc != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(rc));
        return;
    }
    refreshGroupList();
}

void DevManageGroup::on_oModifyGroupBtn_clicked()
{
    TreeItem* item = ui->treeView->GetCurrentItem();
    // The toolbar works on the tree's current item, not on m_lCurrent, which only row-icon clicks
    // set.
    if (!item) {
        PopInfo::Fail(tr("Please select one item."));
        return;
    }
    ModifyGroup(item->bean.value.toInt());
}

void DevManageGroup::on_oDelGroupBtn_clicked()
{
    TreeItem* item = ui->treeView->GetCurrentItem();
    if (!item) {
        PopInfo::Fail(tr("Please select one item."));
        return;
    }
    DeleteGroup(item->bean.value.toInt());
}

void DevManageGroup::ModifyGroup(ORG_ID id)
{
    // The guards are repeated here because the toolbar, the row icons and outside callers all
    // reach this public method.
    if (!CanManage() || id == kDefaultGroup)
        return;
    CGroupBean group;
    // The stored record is loaded first, so GroupModifyElement sends every field as fetched except
    // the new name.
    if (CServiceManager::GetInstance()->GroupGetElement(id, group) != 0)
        return;
    GroupInfo dlg(this);
    dlg.SetGroupName(QString::fromStdString(group.name));
    if (UiSeam::Exec(&dlg) != 1)
        return;
    const QString name = dlg.GetGroupName();
    if (name.compare(tr("Default Group"), Qt::CaseInsensitive) == 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(2033));
        return;
    }
    group.name = name.toStdString();
    const int rc = CServiceManager::GetInstance()->GroupModifyElement(group);
    if (rc != 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(rc));
        return;
    }
    refreshGroupList();
}

void DevManageGroup::DeleteGroup(ORG_ID id)
{
    if (!CanManage() || id == kDefaultGroup)
        return;
    // Only an answer of 1 from the yes/no box continues.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    const int rc = CServiceManager::GetInstance()->GroupDelElement(id);
    // The tree is rebuilt before rc is checked, so it shows the service's current groups even when
    // the delete failed.
    refreshGroupList();
    if (rc != 0)
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(rc));
}

void DevManageGroup::on_pushTreeItemButton(long button, QModelIndex& index)
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    const ORG_ID id = item->bean.value.toInt();
    // A click on a row icon makes that row current for RefreshRights and announces its id before
    // the action runs; a button value other than 0 or 1 only selects the row.
    m_lCurrent = id;
    emit sendGroupId(id);
    UpdateItemButtons(id);
    if (button == 0)
        ModifyGroup(id);
    else if (button == 1)
        DeleteGroup(id);
}
