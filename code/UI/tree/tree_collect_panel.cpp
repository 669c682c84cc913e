/*
 * Shows the user's favourites as a tree of folders and video channels and edits them through the
 * service. ResetModel rebuilds the whole model from the service, starting at the favourites root
 * and recursing through sub-folders. Every add, rename or delete is sent to the service rather
 * than made in the model. Device events of types 35 and 36 that arrive while the panel is visible
 * are queued to OnEventReport, which merges them into one rebuild 500 ms later. m_bRefreshPending
 * marks a scheduled rebuild and also holds rebuilds off while a folder name is being edited.
 */
#include "tree_collect_panel.h"
#include "common_log.h"
#include "common_pinyin_manager.h"
#include "common_search_edit.h"
#include "common_txt_rc.h"
#include "tree_add_channel_dialog.h"
#include "tree_model.h"
#include "tree_pop.h"
#include "tree_view_ex.h"
#include "my_messagbox.h"
#include "uiseam.h"
#include <QAbstractItemDelegate>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <map>
#include <QHideEvent>
#include <QShowEvent>

namespace {

// Org kind of favourites folders: asked for when listing sub-folders and given to new ones.
constexpr int kFolderKind = 3;
// Depth limit tested in AddNewFolder.
constexpr int kMaxFolderLevel = 10;
// Renamed folder names longer than this many UTF-16 units are cut.
constexpr int kMaxFolderName = 42;
constexpr int kRefreshDelayMs = 500;

// Ids are stored as qlonglong so the value given to SelectItem after a rebuild is built the same
// way as the stored one.
QVariant idValue(long long id)
{
    return QVariant(static_cast<qlonglong>(id));
}

void fillPinyin(TreeItem& item)
{
    if (PinyinManager* p = PinyinManager::GetInstance())
        p->GetPinyin(item.bean.text, item.bean.pinyin);
}

// First max UTF-16 units of text, shortened by one where that would split a surrogate pair.
QString cutAtCharacter(const QString& text, int max)
{
    if (text.size() <= max)
        return text;
    int n = max;
    // Example with max 42: if units 41 and 42 form a pair, 41 units are kept so the pair is not
    // split.
    if (n > 0 && text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate())
        --n;
    return text.left(n);
}

} // namespace

CollectPanel::CollectPanel(QWidget* parent) : QWidget(parent)
{
    ui = new CollectPanelUi;
    resize(400, 300);
    setWindowTitle(QString());
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setSpacing(0);
    ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui->frame = new QFrame(this);
    ui->horizontalLayout = new QHBoxLayout(ui->frame);
    ui->horizontalLayout->setSpacing(0);
    ui->horizontalLayout->setContentsMargins(0, 0, 0, 0);
    ui->horizontalLayout_2 = new QHBoxLayout();
    ui->horizontalLayout_2->setSpacing(0);
    ui->horizontalLayout_2->addStretch(1);
    ui->btnAdd = new QPushButton(ui->frame);
    ui->btnDel = new QPushButton(ui->frame);
    ui->horizontalLayout_2->addWidget(ui->btnAdd);
    ui->horizontalLayout_2->addWidget(ui->btnDel);
    ui->horizontalLayout->addLayout(ui->horizontalLayout_2);
    ui->framePanel = new QFrame(this);
    ui->framePanel->setObjectName(QStringLiteral("framePanel"));
    ui->verticalLayout_2 = new QVBoxLayout(ui->framePanel);
    ui->verticalLayout_2->setSpacing(5);
    ui->verticalLayout_2->setContentsMargins(7, 7, 7, 9);
    ui->oSearchEdit = new SearchEdit(ui->framePanel);
    ui->oSearchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    ui->treeView = new TreeViewEx(ui->framePanel);
    ui->treeView->setFrameShape(QFrame::NoFrame);
    ui->treeView->setTabKeyNavigation(false);
    ui->treeView->setDropIndicatorShown(false);
    ui->treeView->setDragEnabled(false);
    ui->treeView->setRootIsDecorated(true);
    ui->verticalLayout_2->addWidget(ui->oSearchEdit);
    ui->verticalLayout_2->addWidget(ui->treeView);
    ui->verticalLayout->addWidget(ui->frame);
    ui->verticalLayout->addWidget(ui->framePanel);

    ui->frame->setObjectName(QStringLiteral("ScenePanelFrame"));
    ui->btnAdd->setObjectName(QStringLiteral("AddChannel"));
    ui->btnAdd->setToolTip(tr("Add Channel"));
    ui->btnDel->setObjectName(QStringLiteral("ScenebtnDel"));
    ui->btnDel->setToolTip(tr("Delete"));
    ui->treeView->setObjectName(QStringLiteral("TreeShowLine"));

    connect(ui->btnAdd, &QPushButton::clicked, this, &CollectPanel::OnOpenAddChnDialog);
    connect(ui->btnDel, &QPushButton::clicked, this, &CollectPanel::OnMutiDeleteCollection);
    connect(ui->treeView, &TreeViewEx::mouse_double_click, this, &CollectPanel::OnDoubleClickItem);
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &CollectPanel::OnLeftButtonClieck);
    // The click is also re-emitted as the panel's own click_left_button for outside listeners.
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &CollectPanel::click_left_button);
    connect(ui->treeView, &TreeViewEx::mouse_over_button, this, &CollectPanel::OnMouseOverTreeButton);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &CollectPanel::OnFilter);
    // Queued, so OnEventReport runs from the event loop and not inside whatever call delivered the
    // service event to Update.
    connect(this, &CollectPanel::report_event, this, &CollectPanel::OnEventReport, Qt::QueuedConnection);

    m_bCheckable = false;
    m_bRefreshPending = false;
    m_bVisible = false;
    m_pModel = new TreeModel(ui->treeView, false, true, true, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    ui->treeView->SetExpandAll(true);
    ui->treeView->setObjectName(QStringLiteral("TreeShowLine"));
    // A finished name edit arrives as text_changed and is treated as a rename request.
    connect(m_pModel, &TreeModel::text_changed, this, &CollectPanel::ChangeCollectName);
    connect(m_pModel, &TreeModel::check_changed, this, &CollectPanel::check_changed);
    // A name editor left with Escape commits nothing; events are taken again afterwards.
    if (QAbstractItemDelegate* delegate = ui->treeView->itemDelegate())
        connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // Escape ends editing without text_changed, so ChangeCollectName never runs to clear
            // the flag set by EditItem, AddNewFolder or the rename button; without this,
            // OnEventReport would drop every later event.
            if (hint == QAbstractItemDelegate::RevertModelCache)
                m_bRefreshPending = false;
        });

    // The tree is filled before subscribing to device events.
    ResetModel();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
}

CollectPanel::~CollectPanel()
{
    // The search box may still report a change while the children go (focus leaving it).
    ui->oSearchEdit->disconnect(this);
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    // The view is unhooked before the model is deleted, so it keeps no pointer to the freed model.
    ui->treeView->setModel(nullptr);
    delete ui;
    delete m_pModel;
}

void CollectPanel::Update(CEventBean* event)
{
    // Events while hidden are dropped, which loses nothing, as showEvent rebuilds the tree anyway.
    if (m_bVisible && event && (event->type == 35 || event->type == 36))
        emit report_event();
}

void CollectPanel::InitTree(bool dragEnable, bool dragOffline, bool dragParents)
{
    ui->treeView->SetDragEnable(dragEnable, dragOffline, dragParents);
    ResetModel();
}

void CollectPanel::SetCheckable(bool checkable)
{
    m_bCheckable = checkable;
    m_pModel->SetCheckable(checkable);
}

void CollectPanel::SetUseType(int useType)
{
    m_nUseType = useType;
}

bool CollectPanel::GetCheckedChannels(QList<qint64>& ids, bool warn)
{
    ids.clear();
    m_pModel->GetCheckedIds(ids, TREE_NODE_CHANNEL, true, true);
    // With warn, an empty selection shows a message and returns false; without it, the result only
    // says whether any channel is checked.
    if (ids.isEmpty() && warn) {
        TreePop::Show(1, tr("Please select at least one channel."));
        return false;
    }
    return !ids.isEmpty();
}

void CollectPanel::SetCheckedChannels(const QList<qint64>& ids, int typeMask, bool flag)
{
    m_pModel->SetCheckedIds(ids, typeMask, flag, QModelIndex());
}

void CollectPanel::UncheckAll()
{
    m_pModel->UncheckAll();
}

void CollectPanel::HideAddButton()
{
    ui->btnAdd->hide();
}

void CollectPanel::HideDeleteButton()
{
    ui->btnDel->hide();
}

void CollectPanel::HideButtonBar()
{
    ui->frame->hide();
    // Rebuilds so the tree follows the use type set before this call, as ChannelCollectDialog
    // does.
    ResetModel();
}

void CollectPanel::EditItem(const QModelIndex& index)
{
    // Set so that no rebuild is scheduled while the editor is open; ChangeCollectName or the
    // Escape handler clears it.
    m_bRefreshPending = true;
    ui->treeView->edit(index);
}

void CollectPanel::ResetModel()
{
    if (!m_pModel)
        return;
    m_pModel->BeginReset(true);
    long long root = -1;
    // If the root cannot be fetched, the reset is still ended, leaving an empty tree, and the flag
    // is cleared so later events can try again.
    if (CServiceManager::GetInstance()->GetCollectRoot(root) != 0) {
        m_pModel->EndReset(true, true);
        m_bRefreshPending = false;
        return;
    }
    COrgBean rootOrg;
    rootOrg.id = root;
    // The root gets a fixed translated name, not the one stored by the service, and having no
    // parent it gets no rename button.
    rootOrg.name = tr("My Favorites").toStdString();
    rootOrg.parentId = -1;
    rootOrg.kind = kFolderKind;
    TreeItem* rootItem = AddFolderNode(rootOrg, nullptr);
    LoadFolderContent(rootItem);
    m_pModel->EndReset(true, true);
    // Clearing the flag ends the cycle begun in OnEventReport or by an edit, so the next event can
    // schedule another rebuild.
    m_bRefreshPending = false;
    // Listeners re-read the checked channels, since the rebuilt model holds new items.
    emit check_changed();
}

// Depth-first: the folder's video channels are added, then each sub-folder is added and filled in
// turn, so the recursion is as deep as the folder tree.
void CollectPanel::LoadFolderContent(TreeItem* folder)
{
    const long long id = TreeModel::ToId(folder->bean.value);
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CChannelBean> channels;
    svc->DevGetLogicChannelList(id, CHANNEL_TYPE_VIDEO, static_cast<unsigned int>(m_nUseType), channels);
    for (const CChannelBean& c : channels)
        AddChannelNode(c.channelId, folder);
    std::list<COrgBean> subs;
    svc->OrgGetSubOrgList(id, subs, kFolderKind);
    for (const COrgBean& sub : subs)
        LoadFolderContent(AddFolderNode(sub, folder));
}

void CollectPanel::AddChannelNode(CHN_ID channel, TreeItem* parent)
{
    CChannelBean c;
    // A channel whose info cannot be fetched is left out of the tree.
    if (CServiceManager::GetInstance()->GetChnInfo(channel, c) != 0)
        return;
    TreeItem item(nullptr);
    item.bean.value = idValue(channel);
    item.bean.text = QString::fromStdString(c.name);
    item.bean.nodeType = TREE_NODE_CHANNEL;
    item.bean.status = c.status;
    item.icon = TxtRc::GetChannelIcon(c, false);
    fillPinyin(item);
    m_pModel->AddItem(item, parent);
}

TreeItem* CollectPanel::AddFolderNode(const COrgBean& org, TreeItem* parent)
{
    TreeItem item(nullptr);
    item.bean.value = idValue(org.id);
    item.bean.text = QString::fromStdString(org.name);
    item.bean.nodeType = TREE_NODE_FOLDER;
    item.icon = QStringLiteral(":/pic/widget/folder_expand.png");
    // Button 0 (new folder) is on every folder, button 1 (rename) only below the root;
    // OnLeftButtonClieck and OnMouseOverTreeButton test these ids, and activeIcons stays parallel
    // to buttons by position.
    item.buttons.append(TreeNodeButton(0, QStringLiteral(":/pic/tree/add_folder_normal.png")));
    item.activeIcons.append(QStringLiteral(":/pic/tree/add_folder_active.png"));
    if (parent) {
        item.buttons.append(TreeNodeButton(1, QStringLiteral(":/pic/tree/edit_normal.png")));
        item.activeIcons.append(QStringLiteral(":/pic/tree/edit_active.png"));
    }
    fillPinyin(item);
    return m_pModel->AddItem(item, parent);
}

bool CollectPanel::IsTopLevel(const TreeItem* item) const
{
    // True when the item's parent is the model root; ResetModel adds the favourites root with no
    // parent.
    return item && m_pModel->IsRoot(item->Parent());
}

void CollectPanel::OnMultiAddChns(ORG_ID lOrgId, QList<CHN_ID>& oChnList)
{
    // An empty list is only logged, and no service call is made.
    if (oChnList.isEmpty()) {
        QV_LOG(4, "collected chn size is zero");
        return;
    }
    AddChnsToFolder(lOrgId, std::list<qint64>(oChnList.begin(), oChnList.end()));
}

void CollectPanel::AddChnsToFolder(ORG_ID folder, const std::list<qint64>& channels)
{
    // Only the service is changed; the tree is not touched here.
    const int r = CServiceManager::GetInstance()->AvAddChnsByOrg(folder, channels);
    if (r != 0)
        TreePop::ShowError(r);
}

void CollectPanel::DelChnsFromFolder(ORG_ID folder, const std::list<CHN_ID>& channels)
{
    const int r = CServiceManager::GetInstance()->AvDelChnsByOrg(folder, channels);
    if (r != 0)
        TreePop::ShowError(r);
}

// A folder holding a sub-folder gets its own message and is skipped, top-level folders are skipped
// silently, and the rest go in one BatchDeleteOrgInfo call. E.g. checked A (holding a sub-folder)
// and B (only channels): one message for A, and only B is sent.
void CollectPanel::DeleteFolders(const QList<TreeItem*>& items)
{
    std::list<ORG_ID> ids;
    for (TreeItem* item : items) {
        bool holdsFolders = false;
        for (int i = 0; i < item->ChildCount() && !holdsFolders; ++i)
            holdsFolders = item->Child(i)->bean.nodeType == TREE_NODE_FOLDER;
        if (holdsFolders) {
            TreePop::Show(0, tr("The organization contains other organization(s) and cannot be deleted."));
            continue;
        }
        if (IsTopLevel(item))
            continue;
        ids.push_back(TreeModel::ToId(item->bean.value));
    }
    if (ids.empty())
        return;
    const int r = CServiceManager::GetInstance()->BatchDeleteOrgInfo(ids);
    if (r != 0)
        TreePop::ShowError(r);
}

void CollectPanel::OnMutiDeleteCollection()
{
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    // Checkable mode acts on the checked set. Checked channels are grouped by parent folder and
    // removed with one call per folder, in ascending folder id from the std::map, and then checked
    // folders go through DeleteFolders.
    if (m_bCheckable) {
        QList<TreeItem*> checked;
        m_pModel->GetCheckedItems(checked, TREE_NODE_CHANNEL);
        std::map<ORG_ID, std::list<CHN_ID>> byFolder;
        for (TreeItem* item : checked)
            if (item->Parent())
                byFolder[TreeModel::ToId(item->Parent()->bean.value)].push_back(TreeModel::ToId(item->bean.value));
        QList<TreeItem*> folders;
        m_pModel->GetCheckedItems(folders, TREE_NODE_FOLDER);
        for (const auto& f : byFolder)
            DelChnsFromFolder(f.first, f.second);
        if (!folders.isEmpty())
            DeleteFolders(folders);
        return;
    }
    // Otherwise the current item decides: a folder is deleted, and a channel is only removed from
    // its parent folder.
    TreeItem* current = ui->treeView->GetCurrentItem();
    if (!current) {
        TreePop::Show(0, tr("Please select at least one item."));
        return;
    }
    if (current->bean.nodeType == TREE_NODE_FOLDER) {
        DeleteFolders({current});
    } else if (current->bean.nodeType == TREE_NODE_CHANNEL && current->Parent()) {
        DelChnsFromFolder(TreeModel::ToId(current->Parent()->bean.value), {TreeModel::ToId(current->bean.value)});
    }
}

void CollectPanel::OnDoubleClickItem(QModelIndex& index)
{
    // Live view is requested only with use type 1.
    if (m_nUseType == 1)
        emit connect_live(index);
}

void CollectPanel::OnLeftButtonClieck(long button, QModelIndex& index)
{
    if (!index.isValid())
        return;
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return;
    }
    // Read before a new folder rebuilds the tree and the item goes.
    const CHN_ID selected = item->bean.nodeType == TREE_NODE_CHANNEL ? TreeModel::ToId(item->bean.value) : -1;
    if (button == 1) {
        m_bRefreshPending = true;
        ui->treeView->edit(index);
    } else if (button == 0) {
        AddNewFolder(index);
    }
    // -1 for anything but a channel; OnDeleteOneChn ignores negative ids.
    emit select_chn(selected);
}

void CollectPanel::AddNewFolder(const QModelIndex& index)
{
    // Counts the index and its ancestors: the favourites root gives 1 and one of its folders gives
    // 2, so at 10 the message is shown and no folder is made.
    int level = 0;
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        ++level;
    if (level >= kMaxFolderLevel) {
        TreePop::Show(1, tr("The level of folders reached the upper limit."));
        return;
    }
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    COrgBean org;
    org.name = GetNewFolderName(item).toStdString();
    org.parentId = TreeModel::ToId(item->bean.value);
    org.kind = kFolderKind;
    const int r = CServiceManager::GetInstance()->AddOrgInfo(org);
    if (r != 0) {
        TreePop::ShowError(r);
        return;
    }
    // The rebuild replaces every item, so the new folder is looked up again by id before its name
    // editor opens, and the pending flag holds refreshes off during that edit.
    ResetModel();
    m_pModel->SelectItem(idValue(org.id), TREE_NODE_FOLDER);
    m_bRefreshPending = true;
    ui->treeView->edit(ui->treeView->currentIndex());
}

// One pass over the children, raising n each time a child matches the current candidate: children
// "My Favorites1" then "My Favorites2" give n = 3. Channel children are compared too.
QString CollectPanel::GetNewFolderName(const TreeItem* parent) const
{
    const QString base = tr("My Favorites");
    int n = 1;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (parent->Child(i)->bean.text == base + QString::number(n))
            ++n;
    return base + QString::number(n);
}

bool CollectPanel::CheckFolderName(const QModelIndex& index, const QVariant& value, COrgBean& org)
{
    TreeItem* item = TreeModel::ItemFromIndex(index);
    // The favourites root and non-folders cannot be renamed.
    if (!index.isValid() || !item || item->bean.nodeType != TREE_NODE_FOLDER || IsTopLevel(item))
        return false;
    QString name = value.toString();
    if (name.isEmpty()) {
        TreePop::Show(0, tr("The name cannot be empty."));
        return false;
    }
    // The cut name is what gets compared and saved; a name equal to the current one after cutting
    // is ignored without a message.
    name = cutAtCharacter(name, kMaxFolderName);
    if (name == item->bean.text)
        return false;
    if (TreeItem* parent = item->Parent()) {
        for (int i = 0; i < parent->ChildCount(); ++i) {
            const TreeItem* sibling = parent->Child(i);
            // Only folder siblings count; the item itself cannot match, since an unchanged name
            // has already returned.
            if (sibling->bean.nodeType == TREE_NODE_FOLDER && sibling->bean.text == name) {
                TreePop::Show(0, tr("The folder already exists. Please try another one."));
                return false;
            }
        }
    }
    // The stored bean is fetched so that ModifyOrgInfo gets every other field as stored and only
    // the name replaced.
    const int r = CServiceManager::GetInstance()->OrgGetLogicOrgBean(TreeModel::ToId(item->bean.value), org);
    if (r != 0) {
        TreePop::ShowError(r);
        return false;
    }
    org.name = name.toStdString();
    return true;
}

void CollectPanel::ChangeCollectName(QModelIndex index, QVariant value)
{
    COrgBean org;
    if (CheckFolderName(index, value, org)) {
        const int r = CServiceManager::GetInstance()->ModifyOrgInfo(org);
        if (r != 0)
            TreePop::ShowError(r);
        // Rebuilt even when the change failed, so the tree shows the names the service holds and
        // the pending flag is cleared.
        ResetModel();
    } else {
        // A rejected or unchanged name saves nothing; clearing the flag lets events refresh the
        // tree again.
        m_bRefreshPending = false;
    }
}

void CollectPanel::OnEventReport()
{
    // While set, events are dropped rather than deferred, because either a rebuild is already due
    // or a name edit is open.
    if (m_bRefreshPending)
        return;
    m_bRefreshPending = true;
    QTimer::singleShot(kRefreshDelayMs, this, &CollectPanel::ResetModel);
}

void CollectPanel::OnAddOneChn(CHN_ID lChnId)
{
    const QModelIndex index = ui->treeView->currentIndex();
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!index.isValid() || !item)
        return;
    // A channel stands for its parent folder; the model root itself is refused.
    if (item->bean.nodeType != TREE_NODE_FOLDER)
        item = item->Parent();
    if (!item || m_pModel->IsRoot(item))
        return;
    AddChnsToFolder(TreeModel::ToId(item->bean.value), {lChnId});
}

void CollectPanel::OnOpenAddChnDialog()
{
    TreeItem* current = ui->treeView->GetCurrentItem();
    if (!current || current->bean.nodeType != TREE_NODE_FOLDER) {
        TreePop::Show(0, tr("Please select one folder."));
        return;
    }
    // The dialog starts with the current folder's id, and its add_channels becomes a service call
    // through OnMultiAddChns; the lambda takes the list by value because that slot needs a
    // non-const reference.
    AddChannelDialog dialog(TreeModel::ToId(current->bean.value), m_nUseType, parentWidget());
    connect(&dialog, &AddChannelDialog::add_channels, this,
            [this](ORG_ID folder, QList<CHN_ID> channels) { OnMultiAddChns(folder, channels); });
    UiSeam::Exec(&dialog);
}

void CollectPanel::OnFilter(QString strKey)
{
    m_pModel->SetFilter(strKey);
}

void CollectPanel::OnDeleteOneChn(CHN_ID lChnId)
{
    // Negative ids, such as the -1 that select_chn sends for folders, are ignored.
    if (lChnId < 0)
        return;
    const int r = CServiceManager::GetInstance()->AvDelOneChn(lChnId);
    if (r != 0)
        TreePop::ShowError(r);
}

void CollectPanel::OnMouseOverTreeButton(int button)
{
    // The ids match the node buttons made in AddFolderNode.
    if (button == 0)
        QToolTip::showText(QCursor::pos(), tr("New Folder"));
    else if (button == 1)
        QToolTip::showText(QCursor::pos(), tr("Rename"));
}

void CollectPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_bVisible = true;
    // A full rebuild on every show, since events were ignored while hidden.
    ResetModel();
}

void CollectPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_bVisible = false;
}
