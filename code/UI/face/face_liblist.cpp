#include "face_liblist.h"
#include "face_libdlg.h"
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
constexpr int kEventLib = 79;
}

FaceLibList::FaceLibList(QWidget* parent) : QWidget(parent)
{
    qRegisterMetaType<CEventBean*>("CEventBean*");
    setObjectName(QStringLiteral("FaceLibList"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pBar = new QFrame(this);
    m_pBar->setMaximumHeight(35);
    auto* bar = new QHBoxLayout(m_pBar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addStretch(1);
    btnAdd = new QPushButton(m_pBar);
    btnEdit = new QPushButton(m_pBar);
    btnAdd->setToolTip(tr("Add"));
    btnEdit->setToolTip(tr("Edit"));
    bar->addWidget(btnAdd);
    bar->addWidget(btnEdit);
    layout->addWidget(m_pBar);
    treeView = new TreeViewEx(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    layout->addWidget(treeView, 1);
    connect(btnAdd, &QPushButton::clicked, this, &FaceLibList::on_btnAdd_clicked);
    connect(btnEdit, &QPushButton::clicked, this, &FaceLibList::on_btnEdit_clicked);
    btnAdd->setObjectName(QStringLiteral("ScenebtnAdd"));
    btnEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    m_pBar->setObjectName(QStringLiteral("PanelBorderTopBottom"));

    m_pModel = new TreeModel(treeView, false, false, false, true, 0, nullptr);
    treeView->setModel(m_pModel);
    connect(treeView, &TreeViewEx::click_left_button, this, &FaceLibList::on_pushTreeItemButton);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_FACE_LIB);
}

FaceLibList::~FaceLibList()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_FACE_LIB);
    delete m_pModel;
}

void FaceLibList::SetLibType(int libType)
{
    m_nLibType = libType;
    RefreshTree(false);
}

void FaceLibList::RefreshTree(bool keepState)
{
    m_pModel->BeginReset(keepState);
    std::list<CFaceLibInfo> libs;
    CServiceManager* svc = CServiceManager::GetInstance();
    svc->FaceGetLib(tagFaceLibType(m_nLibType), libs);
    for (const CFaceLibInfo& lib : libs) {
        TreeItem item(nullptr);
        CTreeItemBean bean;
        bean.value = QVariant(int(lib.lLibId));
        bean.text = QString::fromStdString(lib.strLibName);
        item.SetBean(bean);
        item.icon = QStringLiteral(":/pic/widget/folder_unexpand.png");
        if (svc->isFaceLibMonitor(lib.lLibId))
            item.SetButtons({TreeNodeButton(0, QStringLiteral(":/pic/button/monitor.png"))});
        else
            item.SetButtons({TreeNodeButton(1, QStringLiteral(":/pic/button/dismonitor.png"))});
        m_pModel->AddItem(item, nullptr);
    }
    m_pModel->EndReset(false, keepState);
}

void FaceLibList::Update(CEventBean* event)
{
    if (!event || event->type != kEventLib)
        return;
    // Queued with its own copy, so a call dropped along with this list leaks nothing.
    const CEventBean copy(*event);
    QMetaObject::invokeMethod(this, [this, copy]() { OnReportEvent(copy); }, Qt::QueuedConnection);
}

void FaceLibList::OnReportEvent(const CEventBean& event)
{
    if (event.type == kEventLib && int(event.B) == 1 && int(event.A) == m_nLastLib) {
        m_nLastLib = -1;
        emit query_lib(-1);
    }
    RefreshTree(true);
}

void FaceLibList::on_pushTreeItemButton(long button, QModelIndex& index)
{
    Q_UNUSED(button);
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    m_nLastLib = item->bean.value.toInt();
    emit query_lib(m_nLastLib);
}

void FaceLibList::on_btnAdd_clicked()
{
    CFaceLibInfo lib;
    lib.nLibType = m_nLibType;
    FaceLibDlg dlg(lib, this);
    UiSeam::Exec(&dlg);
}

void FaceLibList::on_btnEdit_clicked()
{
    TreeItem* item = m_pModel->GetCurrentItem();
    const int id = item ? item->bean.value.toInt() : 0;
    if (id < 1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a library.")));
        return;
    }
    CFaceLibInfo lib;
    const int ret = CServiceManager::GetInstance()->FaceGetLibInfo(qint64(id), lib);
    if (ret != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(ret)));
        return;
    }
    FaceLibDlg dlg(lib, this);
    UiSeam::Exec(&dlg);
}
