#include "device_keyboard_jvwall_cfg.h"
#include "CServiceManager.h"
#include "common_search_edit.h"
#include "custom_iconbtn.h"
#include "device_jvwall_info_modelex.h"
#include "device_keyboard_jvwall_mod_dlg.h"
#include "device_keyboard_jvwall_dlg.h"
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

void KeyboardJVWallCfg::SetupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KeyboardJVWallCfg"));
    resize(719, 542);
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
    btn_AddJVWallInfo = button("btn_AddJVWallInfo", tr("Add"));
    btn_ModifyJVWallInfo = button("btn_ModifyJVWallInfo", tr("Edit"));
    btn_DelJVWallInfo = button("btn_DelJVWallInfo", tr("Delete"));
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    JVWallTitle = new QLabel(ToolPanel);
    JVWallTitle->setObjectName(QStringLiteral("JVWallTitle"));
    horizontalLayout->addWidget(JVWallTitle);
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    frame_JVWallInfoSearch = new SearchEdit(ToolPanel);
    frame_JVWallInfoSearch->setObjectName(QStringLiteral("frame_JVWallInfoSearch"));
    frame_JVWallInfoSearch->setFixedWidth(180);
    horizontalLayout->addWidget(frame_JVWallInfoSearch);
    verticalLayout_4->addWidget(ToolPanel);
    verticalLayout->addWidget(ToolPanelFrame);
    JVWallTableView = new TableViewEx(this);
    JVWallTableView->setObjectName(QStringLiteral("JVWallTableView"));
    verticalLayout->addWidget(JVWallTableView);
    setWindowTitle(QString());
    QMetaObject::connectSlotsByName(this);
}

KeyboardJVWallCfg::KeyboardJVWallCfg(QWidget* parent) : QWidget(parent), m_pListWall(new QList<CNetKBJVWallInfo>())
{
    // 1.
    SetupForm();
    // 2.
    btn_AddJVWallInfo->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    btn_DelJVWallInfo->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QString(), QString());
    btn_ModifyJVWallInfo->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    // 3.
    m_pModel = new JVWallInfoModelEx(JVWallTableView, m_pListWall, nullptr);
    m_pModel->sort(2, Qt::AscendingOrder);
    JVWallTableView->setModel(m_pModel);
    JVWallTableView->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    JVWallTableView->setColumnWidth(0, 25);
    // 100 pixels, or what the header text needs in the theme's font.
    JVWallTableView->setColumnWidth(1, qMax(100, JVWallTableView->horizontalHeader()->sectionSizeHint(1)));
    JVWallTableView->setColumnWidth(2, 200);
    JVWallTableView->horizontalHeader()->setStretchLastSection(true);
    JVWallTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    JVWallTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    JVWallTableView->horizontalHeader()->setHighlightSections(false);
    JVWallTableView->verticalHeader()->setVisible(false);
    JVWallTableView->setShowGrid(false);
    JVWallTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JVWallTableView->setMouseTracking(true);
    // 4.
    connect(JVWallTableView, &QAbstractItemView::entered, this, &KeyboardJVWallCfg::mouseEnterJVWallInfoView);
    connect(JVWallTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &KeyboardJVWallCfg::onJVWallInfoViewHeaderClicked);
    connect(frame_JVWallInfoSearch, &SearchEdit::input_changed, this, &KeyboardJVWallCfg::onFilter);
    connect(this, &KeyboardJVWallCfg::sendRefresh, this, &KeyboardJVWallCfg::refreshSlot, Qt::QueuedConnection);
    // 5.
    JVWallTitle->setText(tr("KT Video Wall Relation"));
    // 6.
    LoadJVWallInfo();
    // 7.
    CServiceManager::GetInstance()->NetKBAttachDeviceUpdateEvent(this);
}

KeyboardJVWallCfg::~KeyboardJVWallCfg()
{
    CServiceManager::GetInstance()->NetKBDetachDeviceUpdateEvent(this);
    JVWallTableView->setModel(nullptr);
    delete m_pModel;
    delete m_pListWall;
}

// Service thread: only the device kind is read; the reload runs on the GUI thread.
void KeyboardJVWallCfg::Update(CEventBean* data)
{
    if (data && (data->C == 0x80 || data->C == 0x8000))
        emit sendRefresh();
}

void KeyboardJVWallCfg::LoadJVWallInfo()
{
    std::list<CNetKBJVWallInfo> walls;
    const int r = CServiceManager::GetInstance()->NetKBGetJVWall(walls);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        m_pModel->Refresh();
        return;
    }
    for (const CNetKBJVWallInfo& c : walls)
        m_pListWall->append(c);
    m_pModel->Refresh();
}

void KeyboardJVWallCfg::refreshSlot()
{
    m_pListWall->clear();
    LoadJVWallInfo();
}

void KeyboardJVWallCfg::modifyJVWallIno(CNetKBJVWallInfo& info)
{
    m_modifyInfo = info;
}

void KeyboardJVWallCfg::mouseEnterJVWallInfoView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void KeyboardJVWallCfg::onJVWallInfoViewHeaderClicked(int section)
{
    if (section == 0)
        m_pModel->ToggleAllChecked();
}

void KeyboardJVWallCfg::onFilter(QString str)
{
    m_pModel->FilterRows(str);
}

void KeyboardJVWallCfg::on_JVWallTableView_doubleClicked(QModelIndex)
{
    on_btn_ModifyJVWallInfo_clicked();
}

void KeyboardJVWallCfg::on_btn_AddJVWallInfo_clicked()
{
    Keyboard_JVWall_Dlg dlg(this);
    const bool added = UiSeam::Exec(&dlg) == 1;
    if (added) {
        m_pListWall->clear();
        std::list<CNetKBJVWallInfo> walls;
        CServiceManager::GetInstance()->NetKBGetJVWall(walls);
        for (const CNetKBJVWallInfo& c : walls)
            m_pListWall->append(c);
    }
    // No wall row stays ticked after the picker, whatever it returned.
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
}

void KeyboardJVWallCfg::on_btn_ModifyJVWallInfo_clicked()
{
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select an item.")));
        return;
    }
    const int ticked = m_pModel->m_listChecked.first();
    CNetKBJVWallInfo toEdit;
    QList<int> numbers;
    int pos = -1;
    for (int i = 0; i < m_pListWall->size(); ++i) {
        const CNetKBJVWallInfo& e = m_pListWall->at(i);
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
    KeyboardJVWallModDlg dlg(this);
    connect(&dlg, &KeyboardJVWallModDlg::sendCurrentWallInfo, this, &KeyboardJVWallCfg::modifyJVWallIno);
    dlg.SetWallInfo(toEdit, numbers);
    if (UiSeam::Exec(&dlg) == 1) {
        // Stored first: a refused change keeps the old entry.
        const int r = CServiceManager::GetInstance()->NetKBModifyJVWall(m_modifyInfo);
        if (r == 0) {
            (*m_pListWall)[pos] = m_modifyInfo;
        } else {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        }
    }
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
}

void KeyboardJVWallCfg::on_btn_DelJVWallInfo_clicked()
{
    if (m_pModel->m_listChecked.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select one or more items.")));
        return;
    }
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    QList<CNetKBJVWallInfo> toDelete;
    for (int number : qAsConst(m_pModel->m_listChecked))
        for (const CNetKBJVWallInfo& e : qAsConst(*m_pListWall))
            if (e.kbNo == number)
                toDelete.append(e);
    for (const CNetKBJVWallInfo& e : qAsConst(toDelete)) {
        const int r = CServiceManager::GetInstance()->NetKBRemoveJVWall(e.kbNo);
        if (r != 0) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
            break;
        }
        m_pListWall->removeAll(e);
    }
    m_pModel->m_listChecked.clear();
    m_pModel->Refresh();
}
