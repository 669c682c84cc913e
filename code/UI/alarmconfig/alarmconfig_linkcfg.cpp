/*
 * Edits the alarm-triggered actions of one camera or device for one alarm type, and for input
 * alarms also one input number. Choosing a camera or device builds the alarm-type menu. Choosing a
 * type loads the linkage from the service into m_loaded, and FillTable shows it as table rows.
 * CollectLinkCfg reads the table back. PromptSaveChanges compares that result with m_loaded before
 * each switch of camera, device, type or input. SaveLinkCfg stores through the service at the
 * address Address works out. Device events arrive as queued copies and reload the table, or only
 * mark a reload pending while edits are unsaved. The record's alarm rights and the device
 * configuration permission can disable editing further.
 */
#include "alarmconfig_linkcfg.h"
#include "alarmconfig_add_source_dlg.h"
#include "alarmconfig_alarm_input.h"
#include "alarmconfig_copy_dlg.h"
#include "alarmconfig_preset_combobox.h"
#include "alarmconfig_switch_combobox.h"
#include "alarmrecord_form.h"
#include "custom_iconbtn.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "video_manager.h"
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QHideEvent>

namespace {

// Marks that no alarm type is chosen. LoadLinkCfg disables editing while m_alarmType holds it.
constexpr int kNoType = 1202;
// HasTrigActionRights tests the camera bit while a channel is shown and the device bit while a
// device is shown.
constexpr unsigned kRightCameraAlarm = 8192;
constexpr unsigned kRightDeviceAlarm = 16384;
constexpr int kPermissionDeviceConfig = 28;

// The column order must match the header labels set in the constructor.
enum Column
{
    ColCheck = 0,
    ColName = 1,
    ColLive = 2,
    ColPreset = 3,
    ColOutput = 4,
    ColWall = 5
};

// Device type of the last menu built for a device (shared by every editor of the process).
int s_menuDeviceType = -1;

// Status codes counted as online. For any other status, LoadLinkCfg does not read the linkage and
// disables editing.
bool isOnline(int status)
{
    return status == 0 || status == 2014 || status == 5095;
}

// Alarm types with a device-side parameter page. Only for these does OnActionTriggered show the
// Configuration button and enable tab 0.
bool hasParameters(int type)
{
    switch (type) {
    case 22: case 23: case 24: case 501: case 502: case 503: case 504: case 601: case 602: case 901: case 902:
        return true;
    default:
        return false;
    }
}

// Input alarm types. For these, the input number combo is shown and its text is sent with every
// read and store.
bool isInputType(int type)
{
    return type == 601 || type == 602;
}

// Keeps the low 32 bits as a signed value. For example, 0x100000005 gives 5 and 0xFFFFFFFF gives
// -1. OnSelCamera takes the device id from a channel id this way.
long long low32(long long id)
{
    return static_cast<long long>(static_cast<int32_t>(id & 0xFFFFFFFF));
}

void showFailure(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

} // namespace

AlarmConfigLinkCfg::AlarmConfigLinkCfg(QWidget* parent) : QWidget(parent)
{
    qRegisterMetaType<CEventBean*>("CEventBean*");
    BuildForm();
    frame->setObjectName(QStringLiteral("PanelBackgroud1"));
    oSaveBtn->setObjectName(QStringLiteral("btnPublic"));
    btnCopy->setObjectName(QStringLiteral("IconToolBtn"));
    btnCopy->setIcon(QIcon(QStringLiteral(":/pic/plan/copy.png")));
    oAlarmParaBtn->setObjectName(QStringLiteral("CommandLinkBtn"));
    btnMail->setObjectName(QStringLiteral("CommandLinkBtn"));
    btnMail->setIcon(QIcon(QStringLiteral(":/pic/button/email_normal.png")));
    oAddBtn->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"),
                      QStringLiteral(":/pic/button/add_disabled.png"));
    oDeleteBtn->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                         QStringLiteral(":/pic/button/del_disabled.png"));
    tableWidget->verticalHeader()->setDefaultSectionSize(36);

    // There is one action per capability, parented to the group, so menus replaced later leave the
    // actions intact. The group is exclusive by default, so at most one type is checked.
    m_actionGroup = new QActionGroup(this);
    for (int i = 0; i < ALARM_CAPABILITY_COUNT; ++i) {
        const QString text = AlarmRecordForm::GetAlarmTypeText(1, ALARM_CAPABILITY_SET[i], 0);
        m_actions[i] = m_actionGroup->addAction(text);
    }
    connect(m_actionGroup, &QActionGroup::triggered, this, &AlarmConfigLinkCfg::OnActionTriggered);

    m_alarmInput = new AlarmInput(this);
    m_wallGroup = new QButtonGroup(this);
    // The group is not exclusive, so the user can uncheck the last wall box. onAlarmKTWallClicked
    // itself keeps at most one box checked.
    m_wallGroup->setExclusive(false);
    connect(m_wallGroup, qOverload<QAbstractButton*>(&QButtonGroup::buttonClicked), this,
            &AlarmConfigLinkCfg::onAlarmKTWallClicked);
    connect(m_alarmInput, &AlarmInput::showInputNumberSig, this, &AlarmConfigLinkCfg::showInputNumberSlot);
    oAlarmParaLayout->addWidget(m_alarmInput);

    // The whole tab widget stays disabled until a camera or device is chosen.
    oAlarmTabWgt->setTabEnabled(0, false);
    oAlarmTabWgt->setEnabled(false);
    m_alarmInput->hide();

    // A direct connection, so showByEventType shows or clears the input combo before LoadLinkCfg
    // reads its current text.
    connect(this, &AlarmConfigLinkCfg::eventType, this, &AlarmConfigLinkCfg::showByEventType, Qt::DirectConnection);
    connect(oAlarmTabWgt, &QTabWidget::currentChanged, this, &AlarmConfigLinkCfg::showTabByIndex);

    tableWidget->setColumnCount(6);
    tableWidget->setHorizontalHeaderLabels({QStringLiteral("√"), tr("Triggered Camera"), tr("Live View"), tr("Goto Preset"),
                                            tr("Alarm Output"), tr("To KT Video Wall")});
    const int widths[] = {30, 200, 120, 120, 200, 100};
    for (int c = 0; c < 6; ++c)
        tableWidget->setColumnWidth(c, widths[c]);
    tableWidget->setFrameShape(QFrame::NoFrame);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget->setMouseTracking(true);
    tableWidget->verticalHeader()->hide();
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    // A click on the check column header toggles every row; other headers are ignored in checkAll.
    connect(tableWidget->horizontalHeader(), &QHeaderView::sectionClicked, this, &AlarmConfigLinkCfg::checkAll);
    oSwitchInCombo->setView(new QListView(oSwitchInCombo));

    // No device and no type yet, so the LoadLinkCfg below disables editing and shows an empty
    // table.
    m_alarmType = kNoType;
    m_inputName.clear();
    m_deviceId = -1;
    m_deviceMode = false;
    m_channelId = -1;
    m_inputsAvailable = true;
    LoadLinkCfg();

    btnCopy->hide();
    oSwitchInCombo->clear();
    oSwitchInCombo->hide();
    oAlarmInputNameLbl->hide();

    // Connected only after the combo is cleared, so setup does not trigger changeBySwitchId.
    connect(oSwitchInCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &AlarmConfigLinkCfg::changeBySwitchId);
    // Queued, together with the metatype registration above, so events are handled on the GUI
    // thread.
    connect(this, &AlarmConfigLinkCfg::report_event, this, &AlarmConfigLinkCfg::onEventReport, Qt::QueuedConnection);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
}

AlarmConfigLinkCfg::~AlarmConfigLinkCfg()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
}

// Tab 0 is Alarm Parameters and tab 1 is Trigger Actions; the rest of the class uses these
// indexes. connectSlotsByName runs last, while the original object names are still set. The
// constructor renames some widgets only afterwards, for styling.
void AlarmConfigLinkCfg::BuildForm()
{
    setObjectName(QStringLiteral("AlarmConfigLinkCfg"));
    resize(907, 631);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto* v5 = new QVBoxLayout(frame);
    v5->setObjectName(QStringLiteral("verticalLayout_5"));
    v5->setSpacing(0);
    v5->setContentsMargins(0, 0, 0, 0);

    auto* frame2 = new QFrame(frame);
    frame2->setObjectName(QStringLiteral("frame_2"));
    v5->addWidget(frame2);
    auto* v7 = new QVBoxLayout(frame2);
    v7->setObjectName(QStringLiteral("verticalLayout_7"));
    v7->setSpacing(0);
    v7->setContentsMargins(6, 0, 6, 6);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(10);
    v7->addLayout(grid);
    label = new QLabel(tr("Alarm Type"), frame2);
    label->setObjectName(QStringLiteral("label"));
    oAlarmTypeBtn = new QPushButton(frame2);
    oAlarmTypeBtn->setObjectName(QStringLiteral("oAlarmTypeBtn"));
    oAlarmTypeBtn->setMinimumWidth(200);
    oAlarmTypeBtn->setMaximumWidth(300);
    oAlarmInputNameLbl = new QLabel(tr("Alarm Input No."), frame2);
    oAlarmInputNameLbl->setObjectName(QStringLiteral("oAlarmInputNameLbl"));
    oSwitchInCombo = new QComboBox(frame2);
    oSwitchInCombo->setObjectName(QStringLiteral("oSwitchInCombo"));
    oSwitchInCombo->setFixedWidth(150);
    grid->addWidget(label, 0, 0);
    grid->addWidget(oAlarmTypeBtn, 0, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->addWidget(oAlarmInputNameLbl, 1, 0);
    grid->addWidget(oSwitchInCombo, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);

    oAlarmTabWgt = new QTabWidget(frame);
    oAlarmTabWgt->setObjectName(QStringLiteral("oAlarmTabWgt"));
    v5->addWidget(oAlarmTabWgt, 1);
    auto* tab2 = new QWidget();
    tab2->setObjectName(QStringLiteral("tab_2"));
    auto* tab2Layout = new QVBoxLayout(tab2);
    tab2Layout->setContentsMargins(0, 0, 0, 0);
    scrollArea = new QScrollArea(tab2);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    tab2Layout->addWidget(scrollArea);
    auto* contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* contentsLayout = new QVBoxLayout(contents);
    oAlarmParaLayout = new QHBoxLayout();
    oAlarmParaLayout->setObjectName(QStringLiteral("oAlarmParaLayout"));
    oAlarmParaLayout->setSpacing(0);
    contentsLayout->addLayout(oAlarmParaLayout);
    oConfigurationWidget = new QWidget(contents);
    oConfigurationWidget->setObjectName(QStringLiteral("oConfigurationWidget"));
    auto* confLayout = new QHBoxLayout(oConfigurationWidget);
    oAlarmParaBtn = new QPushButton(tr("Configuration"), oConfigurationWidget);
    oAlarmParaBtn->setObjectName(QStringLiteral("oAlarmParaBtn"));
    oAlarmParaBtn->setMinimumSize(100, 20);
    oAlarmParaBtn->setCursor(Qt::PointingHandCursor);
    confLayout->addWidget(oAlarmParaBtn);
    confLayout->addStretch(1);
    contentsLayout->addWidget(oConfigurationWidget);
    contentsLayout->addStretch(1);
    scrollArea->setWidget(contents);
    oAlarmTabWgt->addTab(tab2, tr("Alarm Parameters"));

    auto* tab = new QWidget();
    tab->setObjectName(QStringLiteral("tab"));
    auto* tabLayout = new QVBoxLayout(tab);
    tabLayout->setSpacing(0);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    ToolPanel = new QWidget(tab);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    ToolPanel->setMinimumHeight(35);
    auto* tools = new QHBoxLayout(ToolPanel);
    tools->setSpacing(6);
    tools->setContentsMargins(10, 0, 0, 0);
    oAddBtn = new CustomIconBtn(ToolPanel);
    oAddBtn->setObjectName(QStringLiteral("oAddBtn"));
    oAddBtn->setText(tr("Add"));
    oAddBtn->setFixedHeight(30);
    oAddBtn->setIconSize(QSize(24, 24));
    oDeleteBtn = new CustomIconBtn(ToolPanel);
    oDeleteBtn->setObjectName(QStringLiteral("oDeleteBtn"));
    oDeleteBtn->setText(tr("Delete"));
    oDeleteBtn->setFixedHeight(30);
    oDeleteBtn->setIconSize(QSize(24, 24));
    checkSendMail = new QCheckBox(tr("Send Email"), ToolPanel);
    checkSendMail->setObjectName(QStringLiteral("checkSendMail"));
    checkSendMail->setMinimumSize(90, 30);
    btnMail = new QPushButton(tr("Email Parameters"), ToolPanel);
    btnMail->setObjectName(QStringLiteral("btnMail"));
    btnMail->setIconSize(QSize(24, 24));
    tools->addWidget(oAddBtn);
    tools->addWidget(oDeleteBtn);
    tools->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    tools->addWidget(checkSendMail);
    tools->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    tools->addWidget(btnMail);
    tabLayout->addWidget(ToolPanel);
    tableWidget = new QTableWidget(tab);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tabLayout->addWidget(tableWidget, 1);
    oAlarmTabWgt->addTab(tab, tr("Trigger Actions"));

    auto* h3 = new QHBoxLayout();
    h3->setObjectName(QStringLiteral("horizontalLayout_3"));
    h3->setContentsMargins(0, 10, 10, 10);
    h3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    oSaveBtn = new QPushButton(tr("Save"), this);
    oSaveBtn->setObjectName(QStringLiteral("oSaveBtn"));
    oSaveBtn->setFixedHeight(30);
    btnCopy = new QPushButton(tr("Copy To"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setFixedHeight(30);
    h3->addWidget(oSaveBtn);
    h3->addWidget(btnCopy);
    outer->addLayout(h3);
    QMetaObject::connectSlotsByName(this);
}

void AlarmConfigLinkCfg::Update(CEventBean* event)
{
    // Every non-null event is copied and queued; onEventReport picks out the types it handles.
    if (!event)
        return;
    emit report_event(m_parcels.Hold(new CEventBean(*event)));
}

void AlarmConfigLinkCfg::hideEvent(QHideEvent*)
{
}

// Returns null for a type outside the capability set. The menu builders then skip that type.
QAction* AlarmConfigLinkCfg::CapabilityAction(int alarmType) const
{
    for (int i = 0; i < ALARM_CAPABILITY_COUNT; ++i)
        if (ALARM_CAPABILITY_SET[i] == alarmType)
            return m_actions[i];
    return nullptr;
}

// The defaults are the device id from m_deviceId and an empty code. For types 18 and 19, kind
// 36870 addresses its parent with its code minus the last two characters (for example, "ABCD01"
// becomes "ABCD"), kind 36868 sends its code, and kind 36866 addresses its parent. For other
// types, kinds 36868 and 36870 send their code. Kinds 36869 and 36871 always send their own code.
void AlarmConfigLinkCfg::Address(const CDeviceBean& device, long long& deviceArg, std::string& code) const
{
    deviceArg = low32(m_deviceId);
    code.clear();
    const int kind = device.deviceKind;
    if (m_alarmType == 18 || m_alarmType == 19) {
        if (kind == 36870) {
            deviceArg = low32(device.parentId);
            code = device.deviceCode.size() >= 2 ? device.deviceCode.substr(0, device.deviceCode.size() - 2) : std::string();
        } else if (kind == 36868) {
            code = device.deviceCode;
        } else if (kind == 36866) {
            deviceArg = low32(device.parentId);
        }
    } else if (kind == 36868 || kind == 36870) {
        code = device.deviceCode;
    }
    if (kind == 36869 || kind == 36871)
        code = device.deviceCode;
}

bool AlarmConfigLinkCfg::HasTrigActionRights()
{
    CChannelBean record;
    // The rights come from the channel record in camera mode and from the device record in device
    // mode.
    CServiceManager::GetInstance()->GetChnInfo(m_deviceMode ? m_deviceId : m_channelId, record);
    return (record.rights & (m_deviceMode ? kRightDeviceAlarm : kRightCameraAlarm)) != 0;
}

void AlarmConfigLinkCfg::LoadLinkCfg()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // The pending flag and m_loaded are cleared first. Every path that fails then shows an empty
    // table.
    m_reloadPending = false;
    m_loaded.Clear();
    // m_inputName is captured here, and stores use the same name until the next load.
    m_inputName = oSwitchInCombo->currentText();
    if (m_deviceId == -1 || m_alarmType == kNoType) {
        SetEditable(false);
    } else {
        CDeviceBean device;
        if (svc->DevGetElementNoSecret(m_deviceId, device) != 0 || !isOnline(device.status)) {
            SetEditable(false);
        } else {
            long long arg = 0;
            std::string code;
            Address(device, arg, code);
            const int r = svc->AlarmGetLink(arg, code, m_alarmType, m_inputName.toUtf8().toStdString(), m_loaded);
            if (r != 0) {
                m_loaded.Clear();
                showFailure(r);
                SetEditable(false);
            } else {
                // Editing is enabled only for a chosen device and type, an online device and a
                // successful read. The tabs and Save then also depend on m_inputsAvailable, which
                // is false after an empty input list.
                SetEditable(true);
                oAlarmTabWgt->setEnabled(m_inputsAvailable);
                oSaveBtn->setEnabled(m_inputsAvailable);
            }
        }
    }
    FillTable();
    // The client configuration (mail server and its password) only for users the home page
    // lets open it.
    btnMail->setVisible(VideoManager::IsSysConfigAllowed());
    // The checks below run after SetEditable and can only disable, so missing rights override a
    // successful load.
    const bool rights = HasTrigActionRights();
    if (!rights) {
        for (QWidget* w : std::initializer_list<QWidget*>{checkSendMail, btnMail, oSaveBtn, btnCopy, oAddBtn, oDeleteBtn,
                                                          tableWidget})
            w->setEnabled(false);
    }
    // The device's own configuration needs the device-management permission, as on the device pages.
    if (!rights || !svc->SessionQueryUserPermission(kPermissionDeviceConfig))
        oAlarmParaBtn->setEnabled(false);
}

void AlarmConfigLinkCfg::SetEditable(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{label, oSaveBtn, btnCopy, oAddBtn, oAlarmParaBtn, oAlarmTypeBtn,
                                                      oSwitchInCombo, oDeleteBtn, tableWidget, checkSendMail, btnMail})
        w->setEnabled(on);
    // When editing is turned on, tab 0 is left as OnActionTriggered set it. When it is off, tab 1
    // is forced and tab 0 is locked.
    oAlarmTabWgt->setTabEnabled(1, on);
    if (!on) {
        oAlarmTabWgt->setCurrentIndex(1);
        oAlarmTabWgt->setTabEnabled(0, false);
    }
}

void AlarmConfigLinkCfg::ResetDevice()
{
    m_deviceId = -1;
    LoadLinkCfg();
}

bool AlarmConfigLinkCfg::SaveLinkCfg(bool warnEmptyRows)
{
    CAlarmLinkActCfg cfg;
    // With warnEmptyRows, the first row without any action stops the save and names that row.
    if (!CollectLinkCfg(cfg, warnEmptyRows))
        return false;
    CServiceManager* svc = CServiceManager::GetInstance();
    CDeviceBean device;
    svc->DevGetElementNoSecret(m_deviceId, device);
    long long arg = 0;
    std::string code;
    Address(device, arg, code);
    const int r = svc->AlarmSetLink(arg, code, m_alarmType, m_inputName.toUtf8().toStdString(), cfg);
    if (r != 0) {
        showFailure(r);
        return false;
    }
    // m_loaded is replaced only after the store succeeds, so PromptSaveChanges then sees no
    // change.
    m_loaded = cfg;
    bool ok = true;
    // Input parameters are stored only for input types, and only while the input panel is shown
    // inside the parameters tab.
    if (isInputType(m_alarmType) && m_alarmInput->isVisibleTo(oAlarmTabWgt->widget(0))) {
        const int saved = m_alarmInput->Save(static_cast<int>(low32(m_deviceId)));
        if (saved != 0) {
            showFailure(saved);
            ok = false;
        }
    }
    if (ok)
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Configuration succeeded")));
    // A reload held back by onEventReport runs once the edits are stored.
    if (m_reloadPending)
        LoadLinkCfg();
    return ok;
}

bool AlarmConfigLinkCfg::PromptSaveChanges()
{
    CAlarmLinkActCfg shown;
    // Collected without warnings, so rows with no action are dropped. An added row with nothing
    // chosen therefore does not count as a change. Choosing No refills the table from m_loaded,
    // which discards the edits.
    CollectLinkCfg(shown, false);
    if (shown == m_loaded)
        return true;
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO,
                                 tr("Settings of the current alarm-triggered action have changed. Save the settings?"))
        == 1) {
        // Only a refused or failed store keeps the editor where it is.
        if (!SaveLinkCfg(false))
            return m_loaded == shown;
        return true;
    }
    FillTable();
    return true;
}

void AlarmConfigLinkCfg::OnSelCamera(CHN_ID id)
{
    if (!PromptSaveChanges())
        return;
    oAlarmTabWgt->setEnabled(true);
    oAlarmTabWgt->setTabEnabled(0, true);
    m_channelId = id;
    // In camera mode the device is the low half of the channel id, and m_channelId keeps the full
    // id for the rights check.
    m_deviceId = low32(id);
    m_deviceMode = false;
    if (id == -1) {
        m_deviceId = -1;
        oAlarmTypeBtn->setEnabled(false);
        oSwitchInCombo->setEnabled(false);
        oAlarmTabWgt->setCurrentIndex(1);
        oAlarmTabWgt->setEnabled(false);
    } else {
        oAlarmTypeBtn->setEnabled(true);
        oSwitchInCombo->setEnabled(true);
        oAlarmTabWgt->setEnabled(true);
        CDeviceBean device;
        CServiceManager::GetInstance()->DevGetElementNoSecret(m_deviceId, device);
        const int kind = device.deviceKind;
        // A new menu is built on every camera choice. For kind 1, type 18 is left out, 901 and 902
        // move from Event to VCA, and the default type is 19 instead of 18.
        auto* menu = new QMenu(this);
        auto add = [this](QMenu* m, int type) {
            if (QAction* a = CapabilityAction(type))
                m->addAction(a);
        };
        QMenu* online = menu->addMenu(tr("Online/Offline"));
        if (kind != 1)
            add(online, 18);
        add(online, 19);
        QMenu* vca = menu->addMenu(tr("VCA"));
        for (int type : {904, 905, 903, 906, 908, 915, 916})
            add(vca, type);
        if (kind == 1) {
            add(vca, 901);
            add(vca, 902);
        }
        QMenu* event = menu->addMenu(tr("Event"));
        for (int type : {501, 502, 503, 504, 601, 602, 1200})
            add(event, type);
        if (kind != 1) {
            add(event, 901);
            add(event, 902);
        }
        // QPushButton::setMenu does not take ownership, so the old menu is freed here, only if
        // this widget owns it. deleteLater is used because the menu may still be in use. The
        // shared actions survive because the group owns them.
        QMenu* old = oAlarmTypeBtn->menu();
        oAlarmTypeBtn->setMenu(menu);
        if (old && old->parent() == this)
            old->deleteLater();
        if (QAction* def = CapabilityAction(kind == 1 ? 19 : 18))
            OnActionTriggered(def);
    }
    LoadLinkCfg();
    // Runs again after the load, so the input combo and panels match the type in effect now.
    showByEventType(m_alarmType);
}

void AlarmConfigLinkCfg::OnSelDevice(DEV_ID id)
{
    if (!PromptSaveChanges())
        return;
    oAlarmTabWgt->setEnabled(true);
    oAlarmTabWgt->setTabEnabled(0, true);
    // The starting tab follows the Configuration button left by the last type: tab 1 with tab 0
    // locked when the button is hidden, otherwise tab 0.
    if (oConfigurationWidget->isHidden()) {
        oAlarmTabWgt->setCurrentIndex(1);
        oAlarmTabWgt->setTabEnabled(0, false);
    } else {
        oAlarmTabWgt->setCurrentIndex(0);
    }
    m_deviceId = id;
    m_deviceMode = true;
    if (id == -1) {
        oAlarmTypeBtn->setEnabled(false);
        oSwitchInCombo->setEnabled(false);
        oAlarmTabWgt->setEnabled(false);
        LoadLinkCfg();
        return;
    }
    oAlarmTypeBtn->setEnabled(true);
    oSwitchInCombo->setEnabled(true);
    CServiceManager* svc = CServiceManager::GetInstance();
    CDeviceBean device;
    if (svc->DevGetElementNoSecret(id, device) != 0) {
        m_deviceId = -1;
        LoadLinkCfg();
        return;
    }
    const int kind = device.deviceKind;
    // s_menuDeviceType is static and set only here. For a device of the same kind as the last one
    // (other than kind 1), the menu and m_alarmType are kept and only the linkage is reloaded.
    if (kind == s_menuDeviceType && kind != 1) {
        LoadLinkCfg();
        return;
    }
    s_menuDeviceType = kind;
    QList<int> types;
    int def = 18;
    // Kinds 1 and 36869 get the input types 601 and 602 only when the device lists at least one
    // input. Kinds 2 and 36868 default to type 22. Any other kind is handled as if no device were
    // chosen.
    if (kind == 1 || kind == 36869) {
        types = {18, 19, 16, 1, 9, 12, 14, 11};
        std::list<CResourceBean> inputs;
        if (svc->DevGetSwitchInList(id, inputs) == 0 && !inputs.empty())
            types << 601 << 602;
    } else if (kind == 2 || kind == 36868) {
        types = {22, 23, 24, 18, 19};
        def = 22;
    } else {
        m_deviceId = -1;
        LoadLinkCfg();
        return;
    }
    auto* menu = new QMenu(this);
    for (int type : types)
        if (QAction* a = CapabilityAction(type))
            menu->addAction(a);
    QMenu* old = oAlarmTypeBtn->menu();
    oAlarmTypeBtn->setMenu(menu);
    if (old && old->parent() == this)
        old->deleteLater();
    if (QAction* a = CapabilityAction(def))
        OnActionTriggered(a);
    LoadLinkCfg();
}

void AlarmConfigLinkCfg::OnActionTriggered(QAction* action)
{
    if (!PromptSaveChanges())
        return;
    // An action outside the capability set leaves m_alarmType at kNoType, which disables editing
    // on the following load.
    m_alarmType = kNoType;
    for (int i = 0; i < ALARM_CAPABILITY_COUNT; ++i)
        if (m_actions[i] == action) {
            m_alarmType = ALARM_CAPABILITY_SET[i];
            oAlarmTypeBtn->setText(AlarmRecordForm::GetAlarmTypeText(1, m_alarmType, 0));
            break;
        }
    if (hasParameters(m_alarmType)) {
        oConfigurationWidget->show();
        oAlarmTabWgt->setTabEnabled(0, true);
        oAlarmTabWgt->setCurrentIndex(0);
    } else {
        oConfigurationWidget->hide();
        oAlarmTabWgt->setTabEnabled(0, false);
        oAlarmTabWgt->setCurrentIndex(1);
    }
    // Reset for each new type. showInputNumberSlot sets it to false when the input list comes back
    // empty.
    m_inputsAvailable = true;
    emit eventType(m_alarmType);
    LoadLinkCfg();
}

void AlarmConfigLinkCfg::showByEventType(int type)
{
    m_alarmInput->hide();
    // For input types, the result of the input load picks the panel: on failure the Configuration
    // button is shown, and on success the input panel is shown.
    if (isInputType(type)) {
        oSwitchInCombo->show();
        oAlarmInputNameLbl->show();
        const int r = m_alarmInput->Load(static_cast<int>(low32(m_deviceId)));
        if (r != 0) {
            oConfigurationWidget->show();
            m_alarmInput->hide();
        } else {
            oConfigurationWidget->hide();
            m_alarmInput->show();
        }
        return;
    }
    if (type == 501)
        oConfigurationWidget->show();
    // The blocker keeps the clearing from calling changeBySwitchId, which would prompt and reload
    // again.
    const QSignalBlocker block(oSwitchInCombo);
    oSwitchInCombo->clear();
    oSwitchInCombo->hide();
    oAlarmInputNameLbl->hide();
}

void AlarmConfigLinkCfg::showInputNumberSlot(std::list<CResourceBean> inputs)
{
    oSwitchInCombo->clear();
    // An empty list makes m_inputsAvailable false. The next LoadLinkCfg then disables the tabs and
    // Save.
    if (inputs.empty())
        m_inputsAvailable = false;
    for (const CResourceBean& in : inputs)
        oSwitchInCombo->addItem(QString::fromStdString(in.name), static_cast<int>(in.number));
}

void AlarmConfigLinkCfg::changeBySwitchId()
{
    if (!PromptSaveChanges()) {
        // The edits stay with the input they were made for.
        const QSignalBlocker block(oSwitchInCombo);
        // m_inputName still holds the previous input, because no load ran. The combo goes back to
        // that text without a second prompt.
        oSwitchInCombo->setCurrentIndex(oSwitchInCombo->findText(m_inputName));
        return;
    }
    LoadLinkCfg();
}

void AlarmConfigLinkCfg::showTabByIndex(int index)
{
    // Keeps a locked parameters tab from being shown by redirecting to tab 1.
    if (index == 0 && !oAlarmTabWgt->isTabEnabled(0))
        oAlarmTabWgt->setCurrentIndex(1);
}

void AlarmConfigLinkCfg::on_oAlarmParaBtn_clicked()
{
    const int r = CServiceManager::GetInstance()->DevGotoRemoteConfig(m_deviceId, 0);
    if (r != 0)
        showFailure(r);
}

void AlarmConfigLinkCfg::on_btnMail_clicked()
{
    VideoManager::OpenSysConfig(8, this);
}

void AlarmConfigLinkCfg::onEventReport(CEventBean* event)
{
    m_parcels.Take(event);
    // Only event types 0 and 38 about the device being edited count. The event's A field is
    // compared with m_deviceId.
    if (event && (event->type == 0 || event->type == 38) && event->A == m_deviceId && m_deviceId != -1) {
        CAlarmLinkActCfg shown;
        CollectLinkCfg(shown, false);
        // Unsaved edits are kept; the reload follows the next save or switch.
        if (shown == m_loaded)
            LoadLinkCfg();
        else
            m_reloadPending = true;
    }
    delete event;
}

void AlarmConfigLinkCfg::on_btnCopy_clicked()
{
    auto* dlg = new CopyAlarmCfgDlg(std::list<long long>(), this);
    CDeviceBean device;
    CServiceManager::GetInstance()->DevGetElementNoSecret(m_deviceId, device);
    // The copy dialog is set up from the mode and the device kind, so it can offer fitting
    // targets.
    dlg->SetMode(m_deviceMode, device.deviceKind);
    if (UiSeam::Exec(dlg) == QDialog::Accepted) {
        QList<qint64> ids;
        dlg->GetSelectedIds(ids);
        CAlarmLinkActCfg cfg;
        // Copies what the table shows, unsaved edits included. A row without any action stops the
        // copy with a warning.
        if (CollectLinkCfg(cfg, true)) {
            std::list<long long> devices(ids.begin(), ids.end());
            CServiceManager::GetInstance()->CopyAlarmCfg(devices, m_alarmType, m_inputName.toUtf8().toStdString(), cfg);
        }
    }
    delete dlg;
}

void AlarmConfigLinkCfg::on_oSaveBtn_clicked()
{
    SaveLinkCfg(true);
}

// ---- trigger-action table -----------------------------------------------------------------

QString AlarmConfigLinkCfg::FormatIdName(long long number, const QString& name)
{
    // Builds the combo text, for example 3 and "Gate" give "3[Gate]". ParseIdName reverses this.
    return QStringLiteral("%1[%2]").arg(QString::number(number), name);
}

void AlarmConfigLinkCfg::ParseIdName(const QString& text, QString& number, QString& name)
{
    // For "3[Gate]", the first split gives "3" and "Gate]", and the second gives "Gate" and "". A
    // text with extra or missing brackets fails a size check and leaves both outputs unchanged.
    const QStringList first = text.split(QLatin1Char('['), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (first.size() != 2)
        return;
    const QStringList second = first.at(1).split(QLatin1Char(']'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (second.size() != 2)
        return;
    number = first.at(0);
    name = second.at(0);
}

void AlarmConfigLinkCfg::AddActionRow(int row, long long id, std::string code)
{
    tableWidget->setRowHeight(row, 25);
    tableWidget->setCellWidget(row, ColCheck, new QCheckBox(tableWidget));
    CServiceManager* svc = CServiceManager::GetInstance();
    CDeviceBean device;
    // With a code, the device is looked up by code, and its id replaces the given one when found.
    // Without a code, the given id is used.
    if (!code.empty()) {
        if (svc->DevGetElement(code, device) == 0)
            id = device.deviceId;
    } else {
        svc->DevGetElementNoSecret(id, device);
    }
    // Names from outside shown as plain text.
    auto* item = new QTableWidgetItem(QString::fromStdString(device.name));
    // The id in UserRole is the row's key, for CollectLinkCfg and for the exclusion list of the
    // add dialog.
    item->setData(Qt::UserRole, static_cast<qint64>(id));
    tableWidget->setItem(row, ColName, item);

    auto* wall = new QCheckBox(tableWidget);
    // Wall output is offered for every kind except 36870 and 36871.
    wall->setEnabled(device.deviceKind != 36870 && device.deviceKind != 36871);
    m_wallGroup->addButton(wall);
    tableWidget->setCellWidget(row, ColWall, wall);

    auto* live = new QComboBox(tableWidget);
    // Item data is the live time in seconds; the blank entry with -1 means no live view. Kind 1
    // gets only the blank entry, disabled, and no preset combo at all, so its preset stays at the
    // default.
    if (device.deviceKind == 1) {
        live->addItem(QStringLiteral(" "), -1);
        live->setEnabled(false);
    } else {
        live->setView(new QListView(live));
        live->addItem(QStringLiteral(" "), -1);
        live->addItem(tr("%1 Second(s)").arg(10), 10);
        live->addItem(tr("%1 Second(s)").arg(30), 30);
        live->addItem(tr("%1 Minute").arg(1), 60);
        live->addItem(tr("%1 Minute(s)").arg(5), 300);
        live->addItem(tr("%1 Minute(s)").arg(15), 900);
        live->addItem(tr("%1 Minute(s)").arg(30), 1800);
        live->addItem(tr("%1 Minute(s)").arg(60), 3600);
        live->setCurrentIndex(0);
    }
    tableWidget->setCellWidget(row, ColLive, live);

    std::list<CResourceBean> outputs;
    svc->DevGetSwitchOutList(id, outputs);
    auto* output = new SwitchComboBox(id, tableWidget);
    output->setView(new QListView(output));
    // The output combo is enabled only when the device lists at least one output.
    output->setEnabled(!outputs.empty());
    tableWidget->setCellWidget(row, ColOutput, output);

    if (device.deviceKind != 1) {
        auto* preset = new AlarmPresetComboBox(id, tableWidget);
        preset->setView(new QListView(preset));
        tableWidget->setCellWidget(row, ColPreset, preset);
    }
}

void AlarmConfigLinkCfg::FillTable()
{
    checkSendMail->setChecked(m_loaded.sendMail == 1);
    // Buttons are taken out of the wall group before clearContents deletes their cells.
    for (QAbstractButton* b : m_wallGroup->buttons())
        m_wallGroup->removeButton(b);
    tableWidget->clearContents();
    tableWidget->setRowCount(0);
    for (const auto& t : m_loaded.targets) {
        const CAlarmLinkActBean& b = t.second;
        const int row = tableWidget->rowCount();
        tableWidget->insertRow(row);
        AddActionRow(row, t.first, b.targetCode);
        if (b.liveTime != -1) {
            auto* live = qobject_cast<QComboBox*>(tableWidget->cellWidget(row, ColLive));
            if (live)
                live->setCurrentIndex(live->findData(b.liveTime));
        }
        if (b.presetId != -1) {
            if (auto* preset = qobject_cast<QComboBox*>(tableWidget->cellWidget(row, ColPreset))) {
                // The stored preset and output are added as "id[name]" entries and selected, so
                // CollectLinkCfg can parse them back.
                preset->addItem(FormatIdName(b.presetId, QString::fromStdString(b.presetName)));
                preset->setCurrentIndex(preset->count() - 1);
            }
        }
        if (b.outputId != -1) {
            if (auto* output = qobject_cast<QComboBox*>(tableWidget->cellWidget(row, ColOutput))) {
                output->addItem(FormatIdName(b.outputId, QString::fromStdString(b.outputName)));
                output->setCurrentIndex(output->count() - 1);
            }
        }
        if (b.wallFlag == 1)
            if (auto* wall = qobject_cast<QCheckBox*>(tableWidget->cellWidget(row, ColWall)))
                wall->setChecked(true);
    }
}

bool AlarmConfigLinkCfg::CollectLinkCfg(CAlarmLinkActCfg& out, bool warnEmptyRows)
{
    out.Clear();
    out.sendMail = checkSendMail->isChecked() ? 1 : 0;
    CServiceManager* svc = CServiceManager::GetInstance();
    for (int row = 0; row < tableWidget->rowCount(); ++row) {
        const QTableWidgetItem* item = tableWidget->item(row, ColName);
        bool ok = false;
        // A missing name item or a non-numeric id gives 0.
        long long id = item ? item->data(Qt::UserRole).toLongLong(&ok) : 0;
        if (!ok)
            id = 0;
        CAlarmLinkActBean bean;
        if (auto* wall = qobject_cast<QCheckBox*>(tableWidget->cellWidget(row, ColWall)))
            if (wall->isChecked())
                bean.wallFlag = 1;
        if (auto* live = qobject_cast<QComboBox*>(tableWidget->cellWidget(row, ColLive)))
            bean.liveTime = live->currentData().toInt();
        // A text without '[', such as the blank entry, gives -1. A non-numeric id gives -1 and an
        // empty name. A missing combo leaves the bean's defaults.
        auto readChoice = [](QComboBox* box, int& number, std::string& name) {
            if (!box)
                return;
            const QString text = box->currentText();
            if (!text.contains(QLatin1Char('['))) {
                number = -1;
                return;
            }
            QString n, nm;
            ParseIdName(text, n, nm);
            bool good = false;
            const int value = n.toInt(&good, 10);
            number = good ? value : -1;
            name = good ? nm.toUtf8().toStdString() : std::string();
        };
        readChoice(qobject_cast<QComboBox*>(tableWidget->cellWidget(row, ColPreset)), bean.presetId, bean.presetName);
        readChoice(qobject_cast<QComboBox*>(tableWidget->cellWidget(row, ColOutput)), bean.outputId, bean.outputName);
        // A bean equal to the default means the row has no action.
        if (bean == CAlarmLinkActBean()) {
            if (warnEmptyRows) {
                PopInfo::GetInstance()->ShowMsg(
                    PopMsg(0, tr("Please select the alarm-triggered action in row %1.").arg(row + 1)));
                return false;
            }
            continue;
        }
        bean.targetId = id;
        CDeviceBean device;
        // Falls back to the code held in m_loaded, so a row whose device can no longer be read
        // keeps its address.
        if (svc->DevGetElementNoSecret(id, device) == 0) {
            bean.targetCode = device.deviceCode;
        } else {
            auto it = m_loaded.targets.find(id);
            bean.targetCode = it != m_loaded.targets.end() ? it->second.targetCode : std::string();
        }
        out.targets.emplace(id, bean);
    }
    return true;
}

void AlarmConfigLinkCfg::on_oAddBtn_clicked()
{
    // Ids already in the table go to the add dialog, and each chosen id gets a new row looked up
    // by id.
    QList<qint64> existing;
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        if (const QTableWidgetItem* item = tableWidget->item(row, ColName))
            existing.append(item->data(Qt::UserRole).toLongLong());
    auto* dlg = new AddAlarmSourceDlg(existing, this);
    if (UiSeam::Exec(dlg) == QDialog::Accepted) {
        QList<qint64> ids;
        dlg->GetSelectedIds(ids);
        for (qint64 id : ids) {
            const int row = tableWidget->rowCount();
            tableWidget->insertRow(row);
            AddActionRow(row, id, std::string());
        }
    }
    delete dlg;
}

void AlarmConfigLinkCfg::on_oDeleteBtn_clicked()
{
    // Walks backwards, so removing a row does not shift the rows still to visit. Each row's wall
    // box leaves the group before the row is removed.
    for (int row = tableWidget->rowCount() - 1; row >= 0; --row) {
        auto* box = qobject_cast<QCheckBox*>(tableWidget->cellWidget(row, ColCheck));
        if (box && box->isChecked()) {
            if (auto* wall = qobject_cast<QAbstractButton*>(tableWidget->cellWidget(row, ColWall)))
                m_wallGroup->removeButton(wall);
            tableWidget->removeRow(row);
        }
    }
}

void AlarmConfigLinkCfg::checkAll(int column)
{
    if (column != ColCheck || tableWidget->rowCount() == 0)
        return;
    // If every row is checked, all are unchecked; otherwise all are checked. For example, 3 rows
    // with 2 checked end with all 3 checked.
    bool all = true;
    for (int row = 0; row < tableWidget->rowCount(); ++row) {
        auto* box = qobject_cast<QCheckBox*>(tableWidget->cellWidget(row, ColCheck));
        if (box && !box->isChecked())
            all = false;
    }
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        if (auto* box = qobject_cast<QCheckBox*>(tableWidget->cellWidget(row, ColCheck)))
            box->setChecked(!all);
}

void AlarmConfigLinkCfg::onAlarmKTWallClicked(QAbstractButton* button)
{
    // Checking a wall box unchecks every other box, so at most one row goes to the wall.
    // Unchecking a box changes nothing else.
    if (!button || !button->isChecked())
        return;
    for (QAbstractButton* other : m_wallGroup->buttons())
        if (other != button)
            other->setChecked(false);
}
