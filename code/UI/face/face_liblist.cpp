/*
 * Shows the face libraries of one type as a flat tree, with an add/edit/delete bar above it. Each
 * library carries one button whose id and icon show whether the service reports it as monitored.
 * The constructor subscribes to the face-library and face-task event groups, and the destructor
 * unsubscribes from both. Update keeps only two event types and replays a copy of each on this
 * widget's thread, where the tree is rebuilt. Clicking an item's button emits query_lib with the
 * library id. Edit and delete act on the model's current item instead.
 */
#include "face_liblist.h"
#include "common_pinyin_manager.h"
#include "face_libdlg.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_defs.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// The only event types Update passes on; every other type is dropped.
constexpr int kEventLib = 79;
constexpr int kEventTasks = 82;
// Ids given to the single button on each tree item; OnMouseOverTreeButton maps them to tooltips.
constexpr int kButtonInUse = 0;
constexpr int kButtonNotInUse = 1;
}

FaceLibList::FaceLibList(QWidget* parent) : QWidget(parent)
{
    // Registers the pointer type with Qt's meta-type system so it can travel through queued
    // connections.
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
    btnDel = new QPushButton(m_pBar);
    btnAdd->setToolTip(tr("Add"));
    btnEdit->setToolTip(tr("Edit"));
    btnDel->setToolTip(tr("Delete"));
    bar->addWidget(btnAdd);
    bar->addWidget(btnEdit);
    bar->addWidget(btnDel);
    layout->addWidget(m_pBar);
    treeView = new TreeViewEx(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    layout->addWidget(treeView, 1);
    connect(btnAdd, &QPushButton::clicked, this, &FaceLibList::on_btnAdd_clicked);
    connect(btnEdit, &QPushButton::clicked, this, &FaceLibList::on_btnEdit_clicked);
    connect(btnDel, &QPushButton::clicked, this, &FaceLibList::on_btnDel_clicked);
    btnAdd->setObjectName(QStringLiteral("ScenebtnAdd"));
    btnEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    btnDel->setObjectName(QStringLiteral("ScenebtnDel"));
    m_pBar->setObjectName(QStringLiteral("PanelBorderTopBottom"));

    // The model is deleted explicitly in the destructor rather than through Qt parenting.
    m_pModel = new TreeModel(treeView, false, false, false, true, 0, nullptr);
    treeView->setModel(m_pModel);
    connect(treeView, &TreeViewEx::click_left_button, this, &FaceLibList::on_pushTreeItemButton);
    connect(treeView, &TreeViewEx::mouse_over_button, this, &FaceLibList::OnMouseOverTreeButton);
    // Both groups are attached here and the same two are detached in the destructor, so
    // subscriptions stay paired.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_FACE_LIB);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_FACE_TASK);
}

FaceLibList::~FaceLibList()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_FACE_LIB);
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_FACE_TASK);
    delete m_pModel;
}

// A type change rebuilds the tree without keeping expansion or selection state.
void FaceLibList::SetLibType(int libType)
{
    m_nLibType = libType;
    RefreshTree(false);
}

void FaceLibList::HideButtons()
{
    btnAdd->hide();
    btnEdit->hide();
    btnDel->hide();
}

// Rebuilds the whole tree between BeginReset and EndReset. Each library becomes a top-level item
// (null parent) holding its id as a qlonglong, its name and that name's pinyin.
void FaceLibList::RefreshTree(bool keepState)
{
    m_pModel->BeginReset(keepState);
    std::list<CFaceLibInfo> libs;
    CServiceManager* svc = CServiceManager::GetInstance();
    svc->FaceGetLib(tagFaceLibType(m_nLibType), libs);
    for (const CFaceLibInfo& lib : libs) {
        TreeItem item(nullptr);
        CTreeItemBean bean;
        bean.value = QVariant(qlonglong(lib.lLibId));
        bean.text = QString::fromStdString(lib.strLibName);
        PinyinManager::GetInstance()->GetPinyin(bean.text, bean.pinyin);
        item.SetBean(bean);
        item.icon = QStringLiteral(":/pic/widget/folder_unexpand.png");
        // Every item gets exactly one button, and its id follows the monitor check, so the tooltip
        // and icon always agree.
        if (svc->isFaceLibMonitor(lib.lLibId))
            item.SetButtons({TreeNodeButton(kButtonInUse, QStringLiteral(":/pic/button/monitor.png"))});
        else
            item.SetButtons({TreeNodeButton(kButtonNotInUse, QStringLiteral(":/pic/button/dismonitor.png"))});
        m_pModel->AddItem(item, nullptr);
    }
    m_pModel->EndReset(false, keepState);
}

void FaceLibList::Update(CEventBean* event)
{
    // Null events and events of any other type are ignored before anything is queued.
    if (!event || (event->type != kEventLib && event->type != kEventTasks))
        return;
    // Queued with its own copy, so a call dropped along with this list leaks nothing.
    const CEventBean copy(*event);
    // Whatever thread calls Update, OnReportEvent runs later in this widget's thread, after
    // control returns to its event loop.
    QMetaObject::invokeMethod(this, [this, copy]() { OnReportEvent(copy); }, Qt::QueuedConnection);
}

void FaceLibList::OnReportEvent(const CEventBean& event)
{
    // The -1 emitted here matches what CurrentLib returns for no selection. Resetting m_nLastLib
    // first means a repeat passes once only: with last library 7, an event with A=7 and B=1 emits
    // -1, but a second such event no longer matches. The tree is rebuilt in every case.
    if (event.type == kEventLib && int(event.B) == 1 && event.A == m_nLastLib) {
        m_nLastLib = -1;
        emit query_lib(-1);
    }
    RefreshTree(true);
}

// The button id is ignored, so pressing either the in-use or the not-in-use button selects the
// library. The id is remembered in m_nLastLib so OnReportEvent can later match events against it.
void FaceLibList::on_pushTreeItemButton(long button, QModelIndex& index)
{
    Q_UNUSED(button);
    TreeItem* item = TreeModel::ItemFromIndex(index);
    if (!item)
        return;
    m_nLastLib = item->bean.value.toLongLong();
    emit query_lib(m_nLastLib);
}

void FaceLibList::OnMouseOverTreeButton(int id)
{
    if (id == kButtonInUse)
        QToolTip::showText(QCursor::pos(), tr("In Use"));
    else if (id == kButtonNotInUse)
        QToolTip::showText(QCursor::pos(), tr("Not In Use"));
}

// Reads the model's current item, not m_nLastLib, so edit and delete follow the tree selection
// rather than the last button clicked.
qint64 FaceLibList::CurrentLib() const
{
    TreeItem* item = m_pModel->GetCurrentItem();
    return item ? item->bean.value.toLongLong() : -1;
}

// The new library is seeded only with this list's type; the dialog's result is not checked here.
void FaceLibList::on_btnAdd_clicked()
{
    CFaceLibInfo lib;
    lib.nLibType = m_nLibType;
    FaceLibDlg dlg(lib, this);
    UiSeam::Exec(&dlg);
}

void FaceLibList::on_btnEdit_clicked()
{
    const qint64 id = CurrentLib();
    // Ids below 1, including the -1 for no selection, are refused with a message instead of
    // reaching the service.
    if (id < 1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a library.")));
        return;
    }
    CFaceLibInfo lib;
    const int ret = CServiceManager::GetInstance()->FaceGetLibInfo(id, lib);
    // A nonzero return is an error code, turned into text for the popup, and the dialog is not
    // opened.
    if (ret != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(ret)));
        return;
    }
    FaceLibDlg dlg(lib, this);
    UiSeam::Exec(&dlg);
}

void FaceLibList::on_btnDel_clicked()
{
    const qint64 id = CurrentLib();
    if (id < 1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a library.")));
        return;
    }
    // Only a result of 1 from the yes/no box goes on to the delete call.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    const int ret = CServiceManager::GetInstance()->FaceDeleteLib(id);
    // Only failures are reported; success shows nothing from this method.
    if (ret != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(ret)));
}
