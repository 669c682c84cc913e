/*
 * Runs the camera import dialog. The left tree lists online encoding devices and their cameras,
 * and the right tree lists groups and their member cameras, each under a filter box. Import
 * Selected and Import All collect camera codes from the left tree into CCameraInfo records and
 * pass them to GroupImportCamera for the group selected on the right. Rename and delete buttons on
 * member nodes act through the service manager. Every change reloads the group tree from the
 * service, and the reload keeps the current selection.
 */
#include "device_group_import.h"
#include "CServiceManager.h"
#include "common_pinyin_manager.h"
#include "common_search_edit.h"
#include "device_group_info.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Ids of the per-node buttons on group members, reported back through click_left_button and
// mouse_over_button.
constexpr int kBtnRename = 100;
constexpr int kBtnDelete = 101;

// Same online codes as GroupDevModelEx::IsOnline: 0, 2014 and 5095.
bool IsOnline(int status)
{
    return status == 0 || status == 2014 || status == 5095;
}

// Device kinds 36867 through 36871 inclusive get the cloud_sign status icon in both trees.
bool IsCloudKind(int kind)
{
    return kind >= 36867 && kind <= 36871;
}

// Sets a node's value, text, type and icon, and stores the pinyin of its text in the bean
// alongside them.
void Fill(TreeItem& item, const QVariant& value, const QString& text, int nodeType, const QString& icon)
{
    item.bean.value = value;
    item.bean.text = text;
    item.bean.nodeType = nodeType;
    PinyinManager::GetInstance()->GetPinyin(text, item.bean.pinyin);
    item.icon = icon;
}

// A side panel: a title strip with its label, a filter box and a tree.
QFrame* MakePanel(QWidget* parent, QFrame*& top, QLabel*& label, SearchEdit*& filter, TreeViewEx*& tree,
                  const char* names[5], const QString& title)
{
    // names holds the object names in this order: panel, title strip, label, filter, tree. The
    // tree gets stretch 1 so it takes the remaining height.
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(names[0]));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    top = new QFrame(panel);
    top->setObjectName(QLatin1String(names[1]));
    top->setFixedHeight(25);
    auto* h = new QHBoxLayout(top);
    h->setContentsMargins(10, 0, 10, 0);
    label = new QLabel(title, top);
    label->setObjectName(QLatin1String(names[2]));
    h->addWidget(label);
    v->addWidget(top);
    filter = new SearchEdit(panel);
    filter->setObjectName(QLatin1String(names[3]));
    filter->setMinimumHeight(25);
    v->addWidget(filter);
    tree = new TreeViewEx(panel);
    tree->setObjectName(QLatin1String(names[4]));
    tree->setFrameShape(QFrame::NoFrame);
    v->addWidget(tree, 1);
    return panel;
}

} // namespace

// connectSlotsByName runs while the buttons still have their original names, so
// on_btnImportSel_clicked and on_btnImportAll_clicked are wired before both buttons are renamed.
// Moving the renames above that call would leave those slots unconnected. The filters and the tree
// buttons are connected explicitly.
GroupImport::GroupImport(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("GroupImport"));
    setWindowTitle(tr("Import Camera"));
    resize(861, 592);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(12, 42, 12, 12);
    const char* left[5] = {"ImportLeftFrame", "ImportLeftTopFrame", "oDevLabel", "oEncFilter", "oEncTree"};
    ImportLeftFrame = MakePanel(this, ImportLeftTopFrame, oDevLabel, oEncFilter, oEncTree, left, tr("Encoding Device"));
    outer->addWidget(ImportLeftFrame, 1);
    auto* middle = new QVBoxLayout();
    middle->addStretch(1);
    btnImportSel = new QPushButton(tr("Import Selected"), this);
    btnImportSel->setObjectName(QStringLiteral("btnImportSel"));
    btnImportSel->setMinimumHeight(24);
    btnImportAll = new QPushButton(tr("Import All"), this);
    btnImportAll->setObjectName(QStringLiteral("btnImportAll"));
    btnImportAll->setMinimumHeight(24);
    middle->addWidget(btnImportSel);
    middle->addWidget(btnImportAll);
    middle->addStretch(1);
    outer->addLayout(middle);
    const char* right[5] = {"ImportRightFrame", "ImportRightTopFrame", "oGroupLabel", "oGroupFilter", "oGroupTree"};
    ImportRightFrame = MakePanel(this, ImportRightTopFrame, oGroupLabel, oGroupFilter, oGroupTree, right, tr("Group"));
    outer->addWidget(ImportRightFrame, 1);
    QMetaObject::connectSlotsByName(this);
    ImportLeftFrame->setObjectName(QStringLiteral("PanelBackgroud"));
    ImportRightFrame->setObjectName(QStringLiteral("PanelBackgroud"));
    ImportLeftTopFrame->setObjectName(QStringLiteral("PanelCtrl"));
    ImportRightTopFrame->setObjectName(QStringLiteral("PanelCtrl"));
    btnImportSel->setObjectName(QStringLiteral("btnStep1"));
    btnImportAll->setObjectName(QStringLiteral("btnStep1"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(oGroupTree, &TreeViewEx::click_left_button, this, &GroupImport::on_pushTreeItemButton);
    connect(oGroupTree, &TreeViewEx::mouse_over_button, this, &GroupImport::OnMouseOverTreeButton);
    connect(oEncFilter, &SearchEdit::input_changed, this, &GroupImport::onFilterEnc);
    connect(oGroupFilter, &SearchEdit::input_changed, this, &GroupImport::onFilterGroup);
    m_pEncModel = new TreeModel(oEncTree, true, false, false, false, 0, nullptr);
    oEncTree->setModel(m_pEncModel);
    m_pGroupModel = new TreeModel(oGroupTree, false, false, false, false, 0, nullptr);
    oGroupTree->setModel(m_pGroupModel);
    LoadEncodeTree();
    LoadGroupTree();
}

// The two tree models are deleted here explicitly.
GroupImport::~GroupImport()
{
    delete m_pEncModel;
    delete m_pGroupModel;
}

// A failure from DevGetAllDevAndCameraMap leaves the tree empty, and devices that fail lookup or
// are not online are skipped. Kind 2 or 36868 devices become channel nodes under the IPC folder,
// keyed by deviceCode and skipped when it is empty. Every other device becomes a top-level node
// with an empty value. Each device's cameras are then added under whichever node was made for it.
void GroupImport::LoadEncodeTree()
{
    m_pEncModel->Clear(false);
    std::map<long long, std::list<CCameraInfo>> devices;
    if (CServiceManager::GetInstance()->DevGetAllDevAndCameraMap(devices) != 0) {
        m_pEncModel->ResetView();
        return;
    }
    TreeItem folder;
    Fill(folder, QString(), tr("IPC"), TREE_NODE_ANY, QStringLiteral(":/pic/widget/folder_expand.png"));
    TreeItem* ipc = m_pEncModel->AddItem(folder);
    for (const auto& kv : devices) {
        CDeviceBean d;
        if (CServiceManager::GetInstance()->DevGetElement(kv.first, d) != 0 || !IsOnline(d.status))
            continue;
        TreeItem* parent = nullptr;
        const QString name = QString::fromStdString(d.name);
        if (d.deviceKind == 2 || d.deviceKind == 36868) {
            if (d.deviceCode.empty())
                continue;
            TreeItem node;
            Fill(node, QString::fromStdString(d.deviceCode), name, TREE_NODE_CHANNEL, QStringLiteral(":/pic/tree_node/chn_video.png"));
            if (IsCloudKind(d.deviceKind))
                node.statusIcons << QStringLiteral(":/pic/status/cloud_sign.png");
            parent = m_pEncModel->AddItem(node, ipc);
        } else {
            TreeItem node;
            Fill(node, QString(), name, TREE_NODE_ANY, QStringLiteral(":/pic/tree_node/encode_device.png"));
            parent = m_pEncModel->AddItem(node);
        }
        for (const CCameraInfo& cam : kv.second) {
            TreeItem node;
            Fill(node, QString::fromStdString(cam.strCode), QString::fromStdString(cam.strName), TREE_NODE_CHANNEL,
                 cam.nOnline == 1 ? QStringLiteral(":/pic/tree_node/chn_video.png") : QStringLiteral(":/pic/tree_node/chn_video_offline.png"));
            if (IsCloudKind(d.deviceKind))
                node.statusIcons << QStringLiteral(":/pic/status/cloud_sign.png");
            m_pEncModel->AddItem(node, parent);
        }
    }
    m_pEncModel->ResetView();
    oEncTree->expandAll();
}

void GroupImport::LoadGroupTree()
{
    // The current selection is read before Clear so it can be restored after the rebuild.
    const QVariant current = m_pGroupModel->GetCurrentId();
    m_pGroupModel->Clear(false);
    std::list<CGroupBean> groups;
    if (CServiceManager::GetInstance()->GroupQueryElement(groups, 1) == 0) {
        for (const CGroupBean& g : groups) {
            TreeItem node;
            // Group nodes hold the id as an int. Group 1 is always labelled with the translated
            // default name instead of its stored name.
            Fill(node, QVariant(static_cast<int>(g.id)), g.id == 1 ? tr("Default Group") : QString::fromStdString(g.name),
                 TREE_NODE_ANY, QStringLiteral(":/pic/widget/folder_expand.png"));
            TreeItem* group = m_pGroupModel->AddItem(node);
            for (const CGroupMember& m : g.members) {
                CDeviceBean d;
                // The low 32 bits of the member id are the device id, read as a signed 32-bit
                // value: member id 0x0000000500000007 gives device 7. Members whose device lookup
                // fails are left out.
                const qint32 devId = static_cast<qint32>(static_cast<quint32>(m.id & 0xFFFFFFFFLL));
                if (CServiceManager::GetInstance()->DevGetElement(devId, d) != 0)
                    continue;
                TreeItem cam;
                // Member nodes hold the full id as qulonglong; on_pushTreeItemButton uses that
                // type to tell members from group nodes.
                Fill(cam, QVariant(static_cast<qulonglong>(m.id)), QString::fromStdString(m.name), TREE_NODE_CHANNEL,
                     IsOnline(d.status) ? QStringLiteral(":/pic/tree_node/chn_video.png")
                                        : QStringLiteral(":/pic/tree_node/chn_video_offline.png"));
                if (IsCloudKind(d.deviceKind))
                    cam.statusIcons << QStringLiteral(":/pic/status/cloud_sign.png");
                cam.buttons << TreeNodeButton(kBtnRename, QStringLiteral(":/pic/button/edit_normal.png"))
                            << TreeNodeButton(kBtnDelete, QStringLiteral(":/pic/button/del_normal.png"));
                m_pGroupModel->AddItem(cam, group);
            }
        }
    }
    m_pGroupModel->ResetView();
    // Reselects the previous node unless there was none or its id was -1.
    if (current.isValid() && current != QVariant(int(-1)))
        m_pGroupModel->SelectItem(current, TREE_NODE_ANY);
    oGroupTree->viewport()->update();
}

void GroupImport::SelectGroup(ORG_ID groupId)
{
    m_pGroupModel->SelectItem(QVariant(static_cast<int>(groupId)), TREE_NODE_ANY);
}

// An empty list returns silently. When a member node is selected, its parent group is used
// instead, so selecting a camera imports into the group that holds it.
void GroupImport::Import(std::list<CCameraInfo>& cameras)
{
    if (cameras.empty())
        return;
    TreeItem* item = oGroupTree->GetCurrentItem();
    if (!item) {
        PopInfo::Info(tr("Please select a group."));
        return;
    }
    if (item->Parent() && !m_pGroupModel->IsRoot(item->Parent()))
        item = item->Parent();
    const long long groupId = TreeModel::ToId(item->bean.value);
    const int result = CServiceManager::GetInstance()->GroupImportCamera(groupId, cameras);
    // The group tree is reloaded whatever the result, before the message is shown.
    LoadGroupTree();
    if (result == 0)
        PopInfo::Info(tr("Imported successfully."));
    else
        PopInfo::Info(tr("Import failed."));
}

// Takes every node with a non-empty value. Folder and encoding device nodes hold an empty string
// and are skipped; channel nodes hold camera or device codes.
void GroupImport::on_btnImportAll_clicked()
{
    QList<TreeItem*> items;
    m_pEncModel->GetAllItems(nullptr, items);
    std::list<CCameraInfo> cameras;
    for (const TreeItem* item : qAsConst(items)) {
        const QString code = item->bean.value.toString();
        if (code.isEmpty())
            continue;
        CCameraInfo cam;
        cam.strCode = code.toStdString();
        cam.strName = item->bean.text.toStdString();
        cameras.push_back(cam);
    }
    Import(cameras);
}

void GroupImport::on_btnImportSel_clicked()
{
    // The checked cameras, most recently checked first; every check is cleared first.
    QList<TreeItem*> checked;
    m_pEncModel->GetCheckedItems(checked, TREE_NODE_CHANNEL);
    std::list<CCameraInfo> cameras;
    // Walks the checked list from its end, so the last entry is imported first. An empty selection
    // imports nothing and shows no message.
    for (int i = checked.size() - 1; i >= 0; --i) {
        const QString code = checked.at(i)->bean.value.toString();
        if (code.isEmpty())
            continue;
        CCameraInfo cam;
        cam.strCode = code.toStdString();
        cam.strName = checked.at(i)->bean.text.toStdString();
        cameras.push_back(cam);
    }
    // Clears every check once the codes are collected, before the import runs.
    m_pEncModel->UncheckAll();
    Import(cameras);
}

// Acts on the current item rather than on index, and only on member nodes, which are the ones
// whose value is a qulonglong.
void GroupImport::on_pushTreeItemButton(long button, QModelIndex& index)
{
    Q_UNUSED(index)
    TreeItem* item = oGroupTree->GetCurrentItem();
    if (!item || item->bean.value.userType() != QMetaType::ULongLong)
        return;
    const long long memberId = static_cast<long long>(item->bean.value.toULongLong());
    const qint32 devId = static_cast<qint32>(static_cast<quint32>(memberId & 0xFFFFFFFFLL));
    // Rename reuses GroupInfo for the new text, writes it into the device fetched by the low 32
    // bits of the member id, and saves it with GroupSetCamera under that device id.
    if (button == kBtnRename) {
        GroupInfo dlg(this);
        dlg.SetGroupName(item->bean.text);
        if (UiSeam::Exec(&dlg) != QDialog::Accepted)
            return;
        CDeviceBean d;
        if (CServiceManager::GetInstance()->DevGetElement(devId, d) != 0)
            return;
        d.name = dlg.GetGroupName().toStdString();
        const int result = CServiceManager::GetInstance()->GroupSetCamera(devId, d);
        if (result == 0)
            LoadGroupTree();
        else
            PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
    } else if (button == kBtnDelete) {
        // Only a return of 1 from the yes/no box goes on to delete.
        if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
            return;
        // Deletion is by the full member id, not the device id; the tree is reloaded even when the
        // deletion fails.
        std::list<long long> ids{memberId};
        const int result = CServiceManager::GetInstance()->GroupDeleteCamera(ids);
        if (result != 0)
            PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
        LoadGroupTree();
    }
}

void GroupImport::OnMouseOverTreeButton(int button)
{
    // Shows a tooltip at the cursor for the hovered member button; other ids show nothing.
    if (button == kBtnDelete)
        QToolTip::showText(QCursor::pos(), tr("Delete"));
    else if (button == kBtnRename)
        QToolTip::showText(QCursor::pos(), tr("Rename"));
}

void GroupImport::onFilterEnc(QString text)
{
    // The filter text goes straight to the model.
    m_pEncModel->SetFilter(text);
}

void GroupImport::onFilterGroup(QString text)
{
    m_pGroupModel->SetFilter(text);
}

void GroupImport::on_addBtn_clicked()
{
    GroupInfo dlg(this);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    const QString name = dlg.GetGroupName();
    // A new group whose name equals the translated default group name, ignoring case, is refused
    // with the error text for code 2033 before the service is called.
    if (name.compare(tr("Default Group"), Qt::CaseInsensitive) == 0) {
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(2033));
        return;
    }
    CGroupBean group;
    group.name = name.toStdString();
    const int result = CServiceManager::GetInstance()->GroupAddElement(group);
    if (result == 0)
        LoadGroupTree();
    else
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(result));
}
