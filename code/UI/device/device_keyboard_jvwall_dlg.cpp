/*
 * Builds the wall add dialog: a checkable tree with a node for each device the service lists and,
 * under each online device, its video walls that are not yet on the keyboard. InitTree gathers the
 * keyboard's wall ids first, then reads each device record and its wall list. On OK the checked
 * wall nodes, in checking order, go to NetKBSetJVWall in one call. The dialog is accepted only
 * when the service returns 0, and the wall panel then reloads.
 */
#include "device_keyboard_jvwall_dlg.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kNodeWall = 16;
} // namespace

Keyboard_JVWall_Dlg::Keyboard_JVWall_Dlg(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("Keyboard_JVWall_Dlg"));
    resize(326, 447);
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(30);
    JVWallTree = new TreeViewEx(this);
    JVWallTree->setObjectName(QStringLiteral("JVWallTree"));
    layout->addWidget(JVWallTree, 1);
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

    m_pModel = new TreeModel(JVWallTree, true, false, false, false, 0, nullptr);
    JVWallTree->setModel(m_pModel);
    InitTree();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Add Item"));
    // The renames come after connectSlotsByName, so the OK and Cancel slots stay bound to their
    // original names.
    btnOK->setObjectName(QStringLiteral("btnPublic"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
}

Keyboard_JVWall_Dlg::~Keyboard_JVWall_Dlg()
{
    // The model was created with no parent, so it is freed here.
    delete m_pModel;
}

void Keyboard_JVWall_Dlg::InitTree()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    m_pModel->Clear(false);
    std::list<long long> devices;
    // When the device list cannot be read, the tree stays empty after the Clear above.
    if (svc->DevGetDeviceList(1, devices) != 0)
        return;
    std::list<CNetKBJVWallInfo> entries;
    svc->NetKBGetJVWall(entries);
    // Walls are matched by wall id alone.
    QList<long long> inUse;
    for (const CNetKBJVWallInfo& e : entries)
        inUse.append(e.wallId);

    for (long long id : devices) {
        CDeviceBean device;
        if (svc->DevGetElementNoSecret(id, device) != 0)
            continue;
        const bool online = IsOnlineStatus(device.status);
        TreeItem decoderNode;
        // Each device whose record loads gets a node, including offline ones, which show the
        // offline icon.
        decoderNode.bean.value = QVariant(static_cast<int>(id & 0xFFFFFFFF));
        decoderNode.bean.text = QString::fromStdString(device.name);
        PinyinManager::GetInstance()->GetPinyin(decoderNode.bean.text, decoderNode.bean.pinyin);
        decoderNode.icon = online ? QStringLiteral(":/pic/tree_node/dev_PMR.png")
                                  : QStringLiteral(":/pic/tree_node/dev_PMR_offline.png");
        TreeItem* decoderItem = m_pModel->AddItem(decoderNode);
        // An offline device keeps its node but gets no walls under it.
        if (!online)
            continue;
        std::list<CVideoWallInfo> walls;
        svc->VideoWallGetListOfDev(device.deviceId, walls);
        for (const CVideoWallInfo& w : walls) {
            if (inUse.contains(w.wallId))
                continue;
            TreeItem wallNode;
            wallNode.bean.value = QVariant(static_cast<qlonglong>(w.wallId));
            wallNode.bean.text = QString::fromStdString(w.name);
            wallNode.bean.nodeType = kNodeWall;
            PinyinManager::GetInstance()->GetPinyin(wallNode.bean.text, wallNode.bean.pinyin);
            wallNode.icon = QStringLiteral(":/pic/tree_node/wall.png");
            m_pModel->AddItem(wallNode, decoderItem);
        }
    }
    m_pModel->ResetView();
    // The tree is expanded after ResetView so that every device shows its walls at once.
    JVWallTree->expandAll();
}

void Keyboard_JVWall_Dlg::on_btnOK_clicked()
{
    // Any checked node counts, a decoder too; only walls are sent.
    QList<long long> checked;
    // Checking only a device passes this test; ids then stays empty, and the service is called
    // with an empty list.
    m_pModel->GetCheckedIds(checked, ~0, false, false);
    if (checked.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a KT video wall.")));
        return;
    }
    // Walls go out in the order in which they were checked.
    QList<TreeItem*> walls;
    m_pModel->GetCheckedItems(walls, kNodeWall);
    std::list<long long> ids;
    for (TreeItem* item : qAsConst(walls))
        ids.push_back(TreeModel::ToId(item->bean.value));
    // The checks are cleared before the call, so after a failure the user has to check the walls
    // again.
    m_pModel->UncheckAll();
    const int r = CServiceManager::GetInstance()->NetKBSetJVWall(ids);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    // accept ends the dialog with the accepted result, which ExecAddDialog compares with 1.
    accept();
}

void Keyboard_JVWall_Dlg::on_btnCancel_clicked()
{
    close();
}
