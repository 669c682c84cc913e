/*
 * Builds the camera add dialog: a checkable tree of device groups, each holding the online cameras
 * that are not yet on the keyboard, with a search box that filters the tree. InitTree first reads
 * the keyboard's entries to know which cameras to skip, then walks the groups and looks up each
 * member's device record. On OK the checked camera nodes are deduplicated by camera and passed to
 * NetKBSetCamera in one call. The dialog is accepted only when the service returns 0, and the
 * camera panel treats that as its cue to reload.
 */
#include "device_keyboard_device_dlg.h"
#include "CServiceManager.h"
#include "common_search_edit.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kNodeGroup = 1;
constexpr int kNodeCamera = 8;

bool IsCloudKindKeyboardDeviceDlg(int kind)
{
    return kind >= 36867 && kind <= 36871;
}

// A camera node's value packs the group id in the high 32 bits and the device id in the low 32
// bits. For example, group 3 with device 17 gives (3 << 32) | 17 = 12884901905, and this returns
// 17.
long long CameraOfMember(long long member)
{
    return member & 0xFFFFFFFFLL;
}
} // namespace

Keyboard_Device_Dlg::Keyboard_Device_Dlg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("Keyboard_Device_Dlg"));
    resize(327, 486);
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(30);
    oSearchEdit = new SearchEdit(this);
    oSearchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    oSearchEdit->setMinimumHeight(25);
    layout->addWidget(oSearchEdit);
    cameraTree = new TreeViewEx(this);
    cameraTree->setObjectName(QStringLiteral("cameraTree"));
    layout->addWidget(cameraTree, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);

    // The rename comes after connectSlotsByName, so the OK slot stays bound to the name btnOK.
    btnOK->setObjectName(QStringLiteral("btnPublic"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_pModel = new TreeModel(cameraTree, true, false, false, false, 0, nullptr);
    cameraTree->setModel(m_pModel);
    InitTree();
    connect(oSearchEdit, &SearchEdit::input_changed, this, &Keyboard_Device_Dlg::on_Filter);
    setWindowTitle(tr("Add Item"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    cameraTree->expandAll();
}

Keyboard_Device_Dlg::~Keyboard_Device_Dlg()
{
    // The model was created with no parent, so it is freed here.
    delete m_pModel;
}

void Keyboard_Device_Dlg::InitTree()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CNetKBCameraInfo> entries;
    svc->NetKBGetCamera(entries);
    // An entry names its camera through a group; the camera is the same under every group.
    QSet<long long> inUse;
    for (const CNetKBCameraInfo& e : entries)
        inUse.insert(CameraOfMember(e.cameraId));

    m_pModel->Clear(false);
    std::list<CGroupBean> groups;
    // When the group query fails, the tree stays empty after the Clear above.
    if (svc->GroupQueryElement(groups, 1) == 0) {
        for (const CGroupBean& g : groups) {
            TreeItem groupNode;
            groupNode.bean.value = QVariant(static_cast<int>(g.id));
            // The group with id 1 gets a translated name instead of its stored one.
            groupNode.bean.text = g.id == 1 ? tr("Default Group") : QString::fromStdString(g.name);
            groupNode.bean.nodeType = kNodeGroup;
            PinyinManager::GetInstance()->GetPinyin(groupNode.bean.text, groupNode.bean.pinyin);
            groupNode.icon = QStringLiteral(":/pic/widget/folder_expand.png");
            TreeItem* groupItem = m_pModel->AddItem(groupNode);
            m_pModel->ResetView();
            for (const CGroupMember& m : g.members) {
                if (inUse.contains(CameraOfMember(m.id)))
                    continue;
                CDeviceBean device;
                // The device record is looked up by the low 32 bits of the member id; a member
                // whose record cannot be read is left out.
                if (svc->DevGetElementNoSecret(static_cast<int32_t>(m.id & 0xFFFFFFFF), device) != 0)
                    continue;
                // Offline devices and device kinds within the range tested by
                // IsCloudKindKeyboardDeviceDlg are not offered.
                if (!IsOnlineStatus(device.status) || IsCloudKindKeyboardDeviceDlg(device.deviceKind))
                    continue;
                TreeItem cameraNode;
                // Because the group id is packed in, the same camera under two groups yields two
                // node values that differ only in the high 32 bits.
                const unsigned long long value = (static_cast<unsigned long long>(g.id) << 32)
                                                 | (static_cast<unsigned long long>(device.deviceId) & 0xFFFFFFFFULL);
                cameraNode.bean.value = QVariant(static_cast<qulonglong>(value));
                cameraNode.bean.text = QString::fromStdString(m.name);
                cameraNode.bean.nodeType = kNodeCamera;
                PinyinManager::GetInstance()->GetPinyin(cameraNode.bean.text, cameraNode.bean.pinyin);
                cameraNode.icon = QStringLiteral(":/pic/tree_node/dev_ipc.png");
                m_pModel->AddItem(cameraNode, groupItem);
            }
            // A group with no camera left to offer is removed, so every group that remains has at
            // least one child.
            if (groupItem->ChildCount() == 0)
                m_pModel->RemoveItem(groupItem, groupItem->Parent());
        }
    }
    m_pModel->ResetView();
}

void Keyboard_Device_Dlg::on_Filter(QString str)
{
    m_strFilter = str;
    // Filtering uses the text and the pinyin stored on each node.
    m_pModel->SetFilter(str);
}

void Keyboard_Device_Dlg::on_btnOK_clicked()
{
    QList<TreeItem*> cameras;
    // Only nodes of the camera type are collected; a checked group node by itself yields nothing.
    m_pModel->GetCheckedItems(cameras, kNodeCamera);
    if (cameras.isEmpty()) {
        // A checked group whose cameras the filter hides adds nothing.
        m_pModel->UncheckAll();
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Select a camera.")));
        return;
    }
    // Cameras go out in the reverse of the order in which they were checked; a camera checked
    // under two groups goes out once.
    std::list<long long> ids;
    QSet<long long> sent;
    for (int i = cameras.size() - 1; i >= 0; --i) {
        const long long id = TreeModel::ToId(cameras.at(i)->bean.value);
        // The first id met in reverse order wins. For example, if camera 17 is checked under group
        // 3 and then under group 5, the list is [g3/17, g5/17]; g5 is visited first, so (5 << 32)
        // | 17 is sent.
        if (!sent.contains(CameraOfMember(id))) {
            sent.insert(CameraOfMember(id));
            ids.push_back(id);
        }
    }
    // The checks are cleared before the call, so after a failure the user has to check the cameras
    // again.
    m_pModel->UncheckAll();
    const int r = CServiceManager::GetInstance()->NetKBSetCamera(ids);
    if (r != 0) {
        // On failure the dialog stays open with the service's error text.
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    // accept ends the dialog with the accepted result, which ExecAddDialog compares with 1.
    accept();
}

void Keyboard_Device_Dlg::on_btnCancel_clicked()
{
    // Closing ends the dialog without accepting it, so nothing is sent and the panel does not
    // reload.
    close();
}
