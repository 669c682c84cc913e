/*
 * Builds and runs the decoder device page. setupUi lays out a tool bar, the device table and a
 * collapsible search panel. The constructor binds a model to m_listDevice, which RefreshDevices
 * refills from the service and which the model reads in place. Service events of types 0 and 34
 * become update_signal and then a reload. The buttons and the context menu act on the ticked
 * devices, and each action that changes or configures devices first checks permission 28.
 */
#include "device_decoder.h"
#include "device_page_util.h"
#include "tree_item.h"
#include "common_search_edit.h"
#include "common_txt_rc.h"
#include "custom_iconbtn.h"
#include "device_add_dc_thread.h"
#include "device_decoder_info.h"
#include "device_decoder_modelex.h"
#include "device_search_form.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

// Grid rows are 0 for the tool bar, 1 for the table, 2 for the divider button and 3 for the search
// form; rows 1 and 3 share the spare height equally.
void Ui::DevDecoder::setupUi(QWidget* w)
{
    w->setObjectName(QStringLiteral("DevDecoder"));
    auto* grid = new QGridLayout(w);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    ToolPanel = new QFrame(w);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    auto* bar = new QHBoxLayout(ToolPanel);
    bar->setSpacing(6);
    bar->setContentsMargins(0, 0, 0, 0);
    lblNum = new QLabel(ToolPanel);
    lblNum->setObjectName(QStringLiteral("lblNum"));
    lblNum->setAlignment(Qt::AlignCenter);
    lblNum->setContentsMargins(20, 0, 10, 0);
    bar->addWidget(lblNum);
    // Each call appends a 30-pixel-high icon button to the bar, so call order is left-to-right
    // order.
    auto button = [this, bar](const char* name) {
        auto* b = new ::CustomIconBtn(ToolPanel);
        b->setObjectName(QLatin1String(name));
        b->setFixedHeight(30);
        b->setIconSize(QSize(24, 24));
        bar->addWidget(b);
        return b;
    };
    btnAdd = button("btnAdd");
    btnEdit = button("btnEdit");
    btnDel = button("btnDel");
    btnCfg = button("btnCfg");
    divisionLine_4 = new QLabel(ToolPanel);
    divisionLine_4->setObjectName(QStringLiteral("divisionLine_4"));
    bar->addWidget(divisionLine_4);
    // The stretch pushes the search edit to the right end of the bar.
    bar->addStretch(1);
    oSearchWidget = new ::SearchEdit(ToolPanel);
    oSearchWidget->setObjectName(QStringLiteral("oSearchWidget"));
    oSearchWidget->setFixedWidth(180);
    bar->addWidget(oSearchWidget);
    grid->addWidget(ToolPanel, 0, 0);
    oTableView = new ::TableViewEx(w);
    oTableView->setObjectName(QStringLiteral("oTableView"));
    oTableView->setFrameShape(QFrame::NoFrame);
    oTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->addWidget(oTableView, 1, 0);
    grid->setRowStretch(1, 1);
    Divider = new QFrame(w);
    Divider->setObjectName(QStringLiteral("Divider"));
    auto* h = new QHBoxLayout(Divider);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch(1);
    pushButton = new QPushButton(Divider);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setFixedSize(80, 10);
    h->addWidget(pushButton);
    h->addStretch(1);
    grid->addWidget(Divider, 2, 0);
    oSearch = new ::DevSearchForm(w);
    oSearch->setObjectName(QStringLiteral("oSearch"));
    grid->addWidget(oSearch, 3, 0);
    grid->setRowStretch(3, 1);
    retranslateUi(w);
    // This binds slots named on_<objectName>_<signal> on w, such as on_btnAdd_clicked and
    // on_oTableView_doubleClicked, so these object names must match the slot names at this point.
    QMetaObject::connectSlotsByName(w);
}

void Ui::DevDecoder::retranslateUi(QWidget*)
{
    btnAdd->setText(::DevDecoder::tr("Add"));
    btnEdit->setText(::DevDecoder::tr("Edit"));
    btnDel->setText(::DevDecoder::tr("Delete"));
    btnCfg->setText(::DevDecoder::tr("Configuration"));
}

DevDecoder::DevDecoder(QWidget* parent) : WaitTaskWidget(parent, true, false), ui(new Ui::DevDecoder)
{
    ui->setupUi(this);
    // Type 1 is also the type that RefreshDevices and addToGroup_slot request from
    // DevGetDeviceList.
    ui->oSearch->SetDeviceType(1);
    ui->oTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The rename comes after setupUi's connectSlotsByName, so on_pushButton_clicked stays bound to
    // this button's click.
    ui->pushButton->setObjectName(QStringLiteral("SearchDivider"));
    ui->btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    ui->btnEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    ui->btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QString(), QString());
    ui->btnCfg->SetIcons(QStringLiteral(":/pic/button/config.png"), QString(), QString());
    SetSearchExpanded(true);
    // The model reads m_listDevice through a pointer, so every change to the list must be followed
    // by m_pModel->Refresh().
    m_pModel = new DecoderDevModelEx(ui->oTableView, &m_listDevice, nullptr);
    ui->oTableView->setModel(m_pModel);
    // These are widths for the model's six columns, in header order.
    const int widths[] = {25, 220, 220, 220, 200, 180};
    for (int c = 0; c < 6; ++c)
        ui->oTableView->setColumnWidth(c, widths[c]);
    // One action object is reused by every context menu, and RefreshRights enables or disables it.
    m_pCfgAction = new QAction(tr("Configuration"), this);
    connect(m_pCfgAction, &QAction::triggered, this, &DevDecoder::on_remoteCfg);
    connect(ui->oTableView, &QWidget::customContextMenuRequested, this, &DevDecoder::show_ViewContextMenu);
    connect(ui->oTableView, &QAbstractItemView::entered, this, &DevDecoder::mouseEnterRecView);
    connect(ui->oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this, &DevDecoder::onTableViewHeaderClicked);
    connect(ui->oSearchWidget, &SearchEdit::input_changed, this, &DevDecoder::onFilter);
    connect(this, &DevDecoder::update_signal, this, &DevDecoder::OnUpdate);
    connect(ui->oSearch, &DevSearchForm::click_title, this, &DevDecoder::on_pushButton_clicked);
    connect(ui->oSearch, &DevSearchForm::add_to_group, this, &DevDecoder::addToGroup_slot);
    RefreshDevices();
    // The list is loaded before events are attached; the destructor detaches again.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
}

DevDecoder::~DevDecoder()
{
    delete m_pCfgAction;
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    // The model is detached from the view before it is deleted, so the view never holds a deleted
    // model.
    ui->oTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void DevDecoder::Update(CEventBean* event)
{
    // Null events and any other type are ignored; matching events reach OnUpdate only through
    // update_signal.
    if (event && (event->type == 0 || event->type == 34))
        emit update_signal();
}

bool DevDecoder::CanManage() const
{
    // Access is granted only when the permission query returns exactly 1.
    return CServiceManager::GetInstance()->SessionQueryUserPermission(28) == 1;
}

void DevDecoder::RefreshRights()
{
    const bool allowed = CanManage();
    TxtRc::SetRightsEnabled(ui->btnAdd, allowed);
    TxtRc::SetRightsEnabled(ui->btnCfg, allowed);
    TxtRc::SetRightsEnabled(ui->btnDel, allowed);
    TxtRc::SetRightsEnabled(ui->btnEdit, allowed);
    m_pCfgAction->setEnabled(allowed);
    ui->oSearch->UpdateByPermission();
}

void DevDecoder::RefreshDevices()
{
    // The list is cleared first, so a failed query leaves an empty table with a count of 0 plus an
    // error popup.
    m_listDevice.clear();
    std::list<long long> ids;
    const int rc = CServiceManager::GetInstance()->DevGetDeviceList(1, ids);
    if (rc != 0) {
        m_pModel->Refresh();
        ui->lblNum->setText(tr("Managed Device(%1)").arg(0));
        PopInfo::Fail(TxtErrCode::GetInstance()->GetText(rc));
        return;
    }
    for (long long id : ids) {
        CDeviceBean d;
        // A record that cannot be read is left out; the others are still listed.
        if (CServiceManager::GetInstance()->DevGetElement(id, d) == 0)
            m_listDevice.append(d);
    }
    m_pModel->Refresh();
    ui->lblNum->setText(tr("Managed Device(%1)").arg(m_listDevice.size()));
}

void DevDecoder::OnUpdate()
{
    RefreshDevices();
}

// The first match in list order is returned, not the first ticked. The pointer is into
// m_listDevice and does not survive the next RefreshDevices.
const CDeviceBean* DevDecoder::FirstChecked() const
{
    for (const CDeviceBean& d : m_listDevice)
        if (m_pModel->m_listChecked.contains(d.deviceId))
            return &d;
    return nullptr;
}

void DevDecoder::on_btnAdd_clicked()
{
    if (!CanManage())
        return;
    // The limit is counted on the list currently shown, so 32 listed devices block the add.
    if (m_listDevice.size() >= kMaxDevices) {
        PopInfo::Info(tr("The number of decoding devices reached the upper limit."));
        return;
    }
    DevDecoderInfo dlg(this);
    // Null puts the dialog in add mode, with port 82 prefilled.
    dlg.SetDevice(nullptr);
    UiSeam::Exec(&dlg);
}

void DevDecoder::on_btnEdit_clicked()
{
    // Exactly one tick is required; zero or several ticks give the same message.
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select a device."));
        return;
    }
    const CDeviceBean* found = FirstChecked();
    // Besides the permission, the Add button must be enabled.
    if (!found || !ui->btnAdd->isEnabled() || !CanManage())
        return;
    // The dialog works on a copy, so m_listDevice itself is not changed by the dialog.
    CDeviceBean copy = *found;
    DevDecoderInfo dlg(this);
    dlg.SetDevice(&copy);
    UiSeam::Exec(&dlg);
}

void DevDecoder::on_oTableView_doubleClicked(QModelIndex)
{
    on_btnEdit_clicked();
}

void DevDecoder::on_btnDel_clicked()
{
    if (!CanManage())
        return;
    // Ticks are cleared only when DeleteTicked reports success; otherwise they stay as they were.
    if (!DevPageUtil::DeleteTicked(DevPageUtil::ShownTicked(m_pModel->m_listChecked, m_listDevice, ui->oTableView)))
        return;
    m_pModel->m_listChecked.clear();
}

void DevDecoder::on_btnCfg_clicked()
{
    on_remoteCfg();
}

void DevDecoder::on_remoteCfg()
{
    if (!CanManage())
        return;
    if (m_pModel->m_listChecked.size() != 1) {
        PopInfo::Fail(tr("Please select a device."));
        return;
    }
    if (const CDeviceBean* d = FirstChecked())
        CServiceManager::GetInstance()->DevGotoRemoteConfig(d->deviceId, 0);
}

void DevDecoder::show_ViewContextMenu(QPoint)
{
    // The row comes from the current index, not from the click position, and it is checked against
    // the list size.
    const int row = ui->oTableView->currentIndex().row();
    if (row < 0 || row >= m_listDevice.size())
        return;
    QMenu menu;
    // The configuration entry is offered only for an online device and only with permission.
    if (IsOnlineStatus(m_listDevice.at(row).status) && CanManage())
        menu.addAction(m_pCfgAction);
    menu.exec(QCursor::pos());
}

void DevDecoder::onTableViewHeaderClicked(int column)
{
    // Section 0 is the tick column, so only its header toggles all ticks.
    if (column == 0)
        m_pModel->ToggleAllChecked();
}

void DevDecoder::onFilter(QString str)
{
    m_pModel->FilterRows(str);
}

void DevDecoder::mouseEnterRecView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void DevDecoder::on_pushButton_clicked()
{
    // Each press flips the panel; both the divider click and the form's title click come here.
    SetSearchExpanded(!ui->oSearch->IsListVisible());
}

void DevDecoder::SetSearchExpanded(bool shown)
{
    ui->oSearch->SetListVisible(shown);
    // The direction picks the image set, for example a shown panel uses divider_down_normal.png
    // and its active and pressed variants.
    const QString dir = shown ? QStringLiteral("down") : QStringLiteral("up");
    ui->pushButton->setStyleSheet(
        QStringLiteral("QPushButton{background-image: url(:/pic/widget/divider_%1_normal.png);border:0px;background-repeat:no-repeat;background-position:center;}"
                       "QPushButton:hover{background-image: url(:/pic/widget/divider_%1_active.png);}"
                       "QPushButton:pressed{background-image: url(:/pic/widget/divider_%1_pressed.png);}")
            .arg(dir));
}

void DevDecoder::addToGroup_slot(ORG_ID, QList<CDeviceBean>& oDevList)
{
    if (!CanManage())
        return;
    std::list<long long> ids;
    // The count is asked from the service again, not taken from m_listDevice.
    CServiceManager::GetInstance()->DevGetDeviceList(1, ids);
    const int n = static_cast<int>(ids.size());
    if (n >= kMaxDevices) {
        PopInfo::Info(tr("The number of decoding devices reached the upper limit."));
        return;
    }
    // For example, 30 existing devices give a capacity of 2: three found devices are refused with
    // "2 more can be added", while two start the task.
    const int capacity = kMaxDevices - n;
    if (oDevList.size() > capacity) {
        PopInfo::Info(tr("Up to %1 devices are allowed and %2 more can be added. Please set the IP segment again.").arg(kMaxDevices).arg(capacity));
        return;
    }
    StartTask(new DevAddDcThread(oDevList, capacity));
}
