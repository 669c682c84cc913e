#include "device_keyboard_camera_cfg.h"
#include "CServiceManager.h"
#include "common_search_edit.h"
#include "custom_iconbtn.h"
#include "device_camera_info_modelex.h"
#include "device_keyboard_cam_modify_dlg.h"
#include "device_keyboard_device_dlg.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

void KeyboardCameraCfg::SetupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KeyboardCameraCfg"));
    resize(802, 549);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    ToolPanelFrame = new QFrame(this);
    ToolPanelFrame->setObjectName(QStringLiteral("ToolPanelFrame"));
    verticalLayout_4 = new QVBoxLayout(ToolPanelFrame);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    ToolPanel = new QFrame(ToolPanelFrame);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    ToolPanel->setLineWidth(0);
    horizontalLayout = new QHBoxLayout(ToolPanel);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(20, 0, 0, 0);
    auto button = [this](const char* name, const QString& text) {
        auto* b = new CustomIconBtn(ToolPanel);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setFixedHeight(30);
        b->setIconSize(QSize(24, 24));
        horizontalLayout->addWidget(b);
        return b;
    };
    oAddCameraInfo = button("oAddCameraInfo", tr("Add"));
    oModifyCameraInfo = button("oModifyCameraInfo", tr("Edit"));
    oDelCameraInfo = button("oDelCameraInfo", tr("Delete"));
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    cameraTitle = new QLabel(ToolPanel);
    cameraTitle->setObjectName(QStringLiteral("cameraTitle"));
    horizontalLayout->addWidget(cameraTitle);
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    oCameraInfoSearch = new SearchEdit(ToolPanel);
    oCameraInfoSearch->setObjectName(QStringLiteral("oCameraInfoSearch"));
    oCameraInfoSearch->setFixedWidth(180);
    horizontalLayout->addWidget(oCameraInfoSearch);
    verticalLayout_4->addWidget(ToolPanel);
    verticalLayout->addWidget(ToolPanelFrame);
    cameraTableView = new TableViewEx(this);
    cameraTableView->setObjectName(QStringLiteral("cameraTableView"));
    verticalLayout->addWidget(cameraTableView);
    setWindowTitle(QString());
    QMetaObject::connectSlotsByName(this);
}

KeyboardCameraCfg::KeyboardCameraCfg(QWidget* parent) : QWidget(parent), m_pListCamera(new QList<CNetKBCameraInfo>())
{
    // 1.
    SetupForm();
    // 2.
    oAddCameraInfo->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    oDelCameraInfo->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QString(), QString());
    oModifyCameraInfo->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    // 3.
    m_pModel = new CameraInfoModelEx(cameraTableView, m_pListCamera, nullptr);
    m_pModel->sort(2, Qt::AscendingOrder);
    cameraTableView->setModel(m_pModel);
    cameraTableView->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cameraTableView->setColumnWidth(0, 25);
    // 100 pixels, or what the header text needs in the theme's font.
    cameraTableView->setColumnWidth(1, qMax(100, cameraTableView->horizontalHeader()->sectionSizeHint(1)));
    cameraTableView->setColumnWidth(2, 200);
    cameraTableView->setColumnWidth(3, 150);
    cameraTableView->horizontalHeader()->setStretchLastSection(true);
    cameraTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    cameraTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cameraTableView->horizontalHeader()->setHighlightSections(false);
    cameraTableView->verticalHeader()->setVisible(false);
    cameraTableView->setShowGrid(false);
    cameraTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cameraTableView->setMouseTracking(true);
    // 4.
    connect(cameraTableView, &QAbstractItemView::entered, this, &KeyboardCameraCfg::mouseEnterCameraInfoView);
    connect(cameraTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &KeyboardCameraCfg::onCameraInfoViewHeaderClicked);
    connect(oCameraInfoSearch, &SearchEdit::input_changed, this, &KeyboardCameraCfg::onFilter);
    connect(this, &KeyboardCameraCfg::sendRefresh, this, &KeyboardCameraCfg::refreshSlot, Qt::QueuedConnection);
    // 5.
    cameraTitle->setText(tr("Camera Relation"));
    // 6.
    LoadCameraInfo();
    // 7.
    CServiceManager::GetInstance()->NetKBAttachDeviceUpdateEvent(this);
}

KeyboardCameraCfg::~KeyboardCameraCfg()
{
    CServiceManager::GetInstance()->NetKBDetachDeviceUpdateEvent(this);
    cameraTableView->setModel(nullptr);
    delete m_pModel;
    delete m_pListCamera;
}

// Service thread: only the device kind is read; the reload runs on the GUI thread.
void KeyboardCameraCfg::Update(CEventBean* data)
{
    if (data && data->C == 2)
        emit sendRefresh();
}

void KeyboardCameraCfg::LoadCameraInfo()
{
    std::list<CNetKBCameraInfo> cameras;
    const int r = CServiceManager::GetInstance()->NetKBGetCamera(cameras);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        m_pModel->Refresh();
        return;
    }
    for (const CNetKBCameraInfo& c : cameras)
        m_pListCamera->append(c);
    m_pModel->Refresh();
}

void KeyboardCameraCfg::refreshSlot()
{
    m_pListCamera->clear();
    LoadCameraInfo();
}

void KeyboardCameraCfg::modifyCameraIno(CNetKBCameraInfo info)
{
    m_modifyInfo = info;
}

void KeyboardCameraCfg::mouseEnterCameraInfoView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void KeyboardCameraCfg::onCameraInfoViewHeaderClicked(int section)
{
    if (section == 0)
        m_pModel->ToggleAllChecked();
}

void KeyboardCameraCfg::onFilter(QString str)
{
    m_pModel->FilterRows(str);
}

void KeyboardCameraCfg::on_cameraTableView_doubleClicked(QModelIndex)
{
    on_oModifyCameraInfo_clicked();
}

void KeyboardCameraCfg::on_oAddCameraInfo_clicked()
{
    Keyboard_Device_Dlg dlg(this);
    if (UiSeam::Exec(&dlg) == 1) {
        m_pListCamera->clear();
        std::list<CNetKBCameraInfo> cameras;
        CServiceManager::GetInstance()->NetKBGetCamera(cameras);
        for (const CNetKBCameraInfo& c : cameras)
            m_pListCamera->append(c);
        m_pModel->Refresh();
    }
}

void KeyboardCameraCfg::on_oModifyCameraInfo_clicked()
{
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select an item.")));
        return;
    }
    const int ticked = m_pModel->m_listChecked.first();
    CNetKBCameraInfo toEdit;
    QList<int> numbers;
    int pos = -1;
    for (int i = 0; i < m_pListCamera->size(); ++i) {
        const CNetKBCameraInfo& e = m_pListCamera->at(i);
        numbers.append(e.kbNo);
        if (e.kbNo == ticked) {
            toEdit = e;
            pos = i;
        }
    }
    if (pos < 0) {
        // The ticked entry was removed elsewhere since.
        m_pModel->m_listChecked.removeAll(ticked);
        m_pModel->Refresh();
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select an item.")));
        return;
    }
    KeyboardCamModifyDlg dlg(this);
    connect(&dlg, &KeyboardCamModifyDlg::sendCurrentCamInfo, this, &KeyboardCameraCfg::modifyCameraIno);
    dlg.SetCamInfo(toEdit, numbers);
    if (UiSeam::Exec(&dlg) == 1) {
        // Stored first: a refused change keeps the old entry.
        const int r = CServiceManager::GetInstance()->NetKBModifyCamera(m_modifyInfo);
        if (r == 0) {
            (*m_pListCamera)[pos] = m_modifyInfo;
        } else {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        }
    }
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
}

void KeyboardCameraCfg::on_oDelCameraInfo_clicked()
{
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select one or more items.")));
        return;
    }
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    QList<CNetKBCameraInfo> toDelete;
    for (int number : qAsConst(m_pModel->m_listChecked))
        for (const CNetKBCameraInfo& e : qAsConst(*m_pListCamera))
            if (e.kbNo == number)
                toDelete.append(e);
    for (const CNetKBCameraInfo& e : qAsConst(toDelete)) {
        const int r = CServiceManager::GetInstance()->NetKBRemoveCamera(e.kbNo);
        if (r != 0) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
            break;
        }
        m_pListCamera->removeAll(e);
    }
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
}
