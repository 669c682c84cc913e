/*
 * Builds and runs the add-encoding-device dialog. setupUi lays out a row of mode radio buttons
 * above a seven-row grid, and the mode slots show or hide grid rows and set m_bSingle. On Add or
 * Add to Group, CheckInput validates the fields that belong to the current mode. AddDevices then
 * either adds one device through the service manager, or builds one device per address in the IP
 * segment and hands the list to a DevAddThread. SaveUserInfo stores the credentials afterwards.
 * Single adds accept the dialog at once, while segment adds accept it when the task result reaches
 * OnTaskResult.
 */
#include "device_encode_info.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "dev_addredit.h"
#include "device_add_thread.h"
#include "device_config_ini.h"
#include "device_select_group_dlg.h"
#include "ip_address.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "widget_title.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Config section under which the last username and password are read and written.
const QString kGroup = QStringLiteral("EncoderUserInfo");

// Shows text as a pop-up with 1 as the first PopMsg argument, whereas error texts from the service
// are shown with 0 (see AddOneDevice).
void Info(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, text));
}
} // namespace

void Ui::DevEncodeInfo::setupUi(QDialog* dlg)
{
    dlg->setObjectName(QStringLiteral("DevEncodeInfo"));
    dlg->resize(420, 380);
    verticalLayout_2 = new QVBoxLayout(dlg);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->setSpacing(0);
    widgetTitle = new ::WidgetTitle(dlg);
    widgetTitle->setObjectName(QStringLiteral("widgetTitle"));
    widgetTitle->setFixedHeight(30);
    verticalLayout_2->addWidget(widgetTitle);
    frame_2 = new QFrame(dlg);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    verticalLayout_3 = new QVBoxLayout(frame_2);
    verticalLayout_3->setContentsMargins(20, 10, 20, 16);
    frame = new QFrame(frame_2);
    frame->setObjectName(QStringLiteral("frame"));
    auto* vl = new QVBoxLayout(frame);
    auto* row5 = new QHBoxLayout();
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    row5->addWidget(label);
    row5->addStretch(1);
    vl->addLayout(row5);
    auto* row3 = new QHBoxLayout();
    oSingle = new QRadioButton(frame);
    oSingle->setObjectName(QStringLiteral("oSingle"));
    oMultiple = new QRadioButton(frame);
    oMultiple->setObjectName(QStringLiteral("oMultiple"));
    oDdns = new QRadioButton(frame);
    oDdns->setObjectName(QStringLiteral("oDdns"));
    row3->addWidget(oSingle);
    row3->addWidget(oMultiple);
    row3->addWidget(oDdns);
    row3->addStretch(1);
    vl->addLayout(row3);
    verticalLayout_3->addWidget(frame);
    auto* row4 = new QHBoxLayout();
    row4->addStretch(1);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // Puts a new label in column 0 and the given field in column 1 of a grid row. SetRowVisible
    // relies on this two-column shape, and the rows used below (0 name, 1 address, 2 start IP, 3
    // end IP, 4 port, 5 user, 6 password) are the numbers the mode slots show and hide.
    auto add = [&](int row, QLabel*& l, const char* ln, QWidget* field) {
        l = new QLabel(frame_2);
        l->setObjectName(QLatin1String(ln));
        gridLayout->addWidget(l, row, 0);
        gridLayout->addWidget(field, row, 1);
    };
    oDevNameEdit = new ::CustomEdit(frame_2);
    oDevNameEdit->setObjectName(QStringLiteral("oDevNameEdit"));
    add(0, oDevNameLabel, "oDevNameLabel", oDevNameEdit);
    oDevAddr = new ::DevAddrEdit(frame_2);
    oDevAddr->setObjectName(QStringLiteral("oDevAddr"));
    oDevAddr->setFocusPolicy(Qt::StrongFocus);
    add(1, lblAddr, "lblAddr", oDevAddr);
    oIpStart = new ::IpAddress(frame_2);
    oIpStart->setObjectName(QStringLiteral("oIpStart"));
    oIpStart->setFocusPolicy(Qt::NoFocus);
    add(2, lblStartIP, "lblStartIP", oIpStart);
    oIpEnd = new ::IpAddress(frame_2);
    oIpEnd->setObjectName(QStringLiteral("oIpEnd"));
    oIpEnd->setFocusPolicy(Qt::NoFocus);
    add(3, lblEndIP, "lblEndIP", oIpEnd);
    oPortEdit = new ::CustomEdit(frame_2);
    oPortEdit->setObjectName(QStringLiteral("oPortEdit"));
    add(4, label_2, "label_2", oPortEdit);
    oUserEdit = new ::CustomEdit(frame_2);
    oUserEdit->setObjectName(QStringLiteral("oUserEdit"));
    add(5, oUserLabel, "oUserLabel", oUserEdit);
    oPasswordEdit = new ::CustomEdit(frame_2);
    oPasswordEdit->setObjectName(QStringLiteral("oPasswordEdit"));
    add(6, oPasswordLabel, "oPasswordLabel", oPasswordEdit);
    gridLayout->setColumnMinimumWidth(1, 220);
    row4->addLayout(gridLayout);
    row4->addStretch(1);
    verticalLayout_3->addLayout(row4);
    verticalLayout_3->addStretch(1);
    auto* row2 = new QHBoxLayout();
    row2->addStretch(1);
    addBtn = new QPushButton(frame_2);
    addBtn->setObjectName(QStringLiteral("addBtn"));
    btnAddToGroup = new QPushButton(frame_2);
    btnAddToGroup->setObjectName(QStringLiteral("btnAddToGroup"));
    oCancelBtn = new QPushButton(frame_2);
    oCancelBtn->setObjectName(QStringLiteral("oCancelBtn"));
    row2->addWidget(addBtn);
    row2->addWidget(btnAddToGroup);
    row2->addWidget(oCancelBtn);
    verticalLayout_3->addLayout(row2);
    verticalLayout_2->addWidget(frame_2, 1);
    retranslateUi(dlg);
    // Connects slots named on_<object>_clicked to children by object name; this is how
    // on_oSingle_clicked, on_oMultiple_clicked, on_oDdns_clicked and on_oCancelBtn_clicked get
    // wired. It runs with the names set above, before the constructor renames some widgets.
    QMetaObject::connectSlotsByName(dlg);
}

void Ui::DevEncodeInfo::retranslateUi(QDialog*)
{
    label->setText(::DevEncodeInfo::tr("Adding Mode:"));
    oSingle->setText(::DevEncodeInfo::tr("IP/Domain"));
    oMultiple->setText(::DevEncodeInfo::tr("IP Segment"));
    oDdns->setText(::DevEncodeInfo::tr("Kelvard"));
    oDevNameLabel->setText(::DevEncodeInfo::tr("Device Name"));
    lblAddr->setText(::DevEncodeInfo::tr("IP/Domain"));
    lblStartIP->setText(::DevEncodeInfo::tr("Start IP"));
    lblEndIP->setText(::DevEncodeInfo::tr("End IP"));
    label_2->setText(::DevEncodeInfo::tr("Port"));
    oUserLabel->setText(::DevEncodeInfo::tr("Username"));
    oPasswordLabel->setText(::DevEncodeInfo::tr("Password"));
    addBtn->setText(::DevEncodeInfo::tr("Add"));
    btnAddToGroup->setText(::DevEncodeInfo::tr("Add to Group..."));
    oCancelBtn->setText(::DevEncodeInfo::tr("Cancel"));
}

// Order matters here: setupUi connected the slots by the original object names, so renaming frame
// and the three buttons afterwards does not undo those connections. Add and Add to Group are
// connected explicitly instead.
DevEncodeInfo::DevEncodeInfo(QWidget* parent) : WaitTaskDialog(parent), ui(new Ui::DevEncodeInfo)
{
    ui->setupUi(this);
    ui->frame->setObjectName(QStringLiteral("EncodePanelTitle"));
    ui->widgetTitle->SetTitle(tr("Device Info"));
    ui->widgetTitle->HideMaxButton();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_bSingle = true;
    // Length limits are 64 for the name and 32 for user and password. The port field is bounded by
    // 65535 and 1.
    ui->oDevNameEdit->SetRule(EDIT_RULE_ANY, 64, 1);
    ui->oUserEdit->SetRule(EDIT_RULE_WORD, 32, 1);
    ui->oPasswordEdit->SetRule(EDIT_RULE_PASSWORD, 32, 0);
    ui->oPortEdit->SetNumRange(65535, 1, nullptr);
    ui->addBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->btnAddToGroup->setObjectName(QStringLiteral("btnFour"));
    ui->oCancelBtn->setObjectName(QStringLiteral("btnFour"));
    connect(ui->addBtn, &QPushButton::clicked, this, &DevEncodeInfo::OnAddToDefault);
    connect(ui->btnAddToGroup, &QPushButton::clicked, this, &DevEncodeInfo::OnAddToGroup);
    // Closing from the title bar clicks the Cancel button, so both paths end in
    // on_oCancelBtn_clicked and close().
    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, ui->oCancelBtn, &QAbstractButton::click);
    // setChecked does not emit clicked, so the single-mode layout is applied by calling the slot
    // directly.
    ui->oSingle->setChecked(true);
    // The third mode button starts hidden; its text is replaced below when the system
    // configuration supplies a non-empty name.
    ui->oDdns->hide();
    on_oSingle_clicked();
    // Prefills the last used credentials and the port 80.
    LoadUserInfo();
    CCustomizedInfo custom;
    CServiceManager::GetInstance()->GetSysConfig(900, custom);
    if (!custom.strDdnsName.empty())
        ui->oDdns->setText(QString::fromStdString(custom.strDdnsName));
}

DevEncodeInfo::~DevEncodeInfo()
{
    delete ui;
}

// Shows or hides the label and the field of one grid row. Positions with no item, or with a layout
// instead of a widget, are skipped.
void DevEncodeInfo::SetRowVisible(int row, bool visible)
{
    for (int c = 0; c < 2; ++c)
        if (QLayoutItem* item = ui->gridLayout->itemAtPosition(row, c))
            if (QWidget* w = item->widget())
                w->setVisible(visible);
}

// Name, address and port rows are shown and the segment rows hidden. m_bSingle set to true makes
// CheckInput and AddDevices use the name and address fields.
void DevEncodeInfo::on_oSingle_clicked()
{
    m_bSingle = true;
    SetRowVisible(0, true);
    SetRowVisible(1, true);
    SetRowVisible(4, true);
    SetRowVisible(2, false);
    SetRowVisible(3, false);
    ui->lblAddr->setText(tr("IP/Domain"));
}

// Start IP, end IP and port are shown and name and address are hidden; CheckInput then validates
// the two IP fields instead.
void DevEncodeInfo::on_oMultiple_clicked()
{
    m_bSingle = false;
    SetRowVisible(2, true);
    SetRowVisible(3, true);
    SetRowVisible(4, true);
    SetRowVisible(0, false);
    SetRowVisible(1, false);
}

// Reuses the single-device path (m_bSingle true) but hides the port row and relabels the address.
// AddDevices gives such a device addressKind 2 instead of 1. The port field keeps its value and is
// still sent.
void DevEncodeInfo::on_oDdns_clicked()
{
    m_bSingle = true;
    SetRowVisible(0, true);
    SetRowVisible(1, true);
    SetRowVisible(2, false);
    SetRowVisible(3, false);
    SetRowVisible(4, false);
    ui->lblAddr->setText(tr("Domain"));
}

void DevEncodeInfo::on_oCancelBtn_clicked()
{
    close();
}

// The port is reset to 80 on every load rather than remembered; the stored password is decrypted
// before display.
void DevEncodeInfo::LoadUserInfo()
{
    ui->oUserEdit->setText(DevConfigIni::Read(kGroup, QStringLiteral("User")));
    ui->oPasswordEdit->setText(DevConfigIni::DecryptPassword(DevConfigIni::Read(kGroup, QStringLiteral("Password"))));
    ui->oPortEdit->setText(QStringLiteral("80"));
}

// Called after every add attempt that passed CheckInput, whether or not the service accepted the
// device.
void DevEncodeInfo::SaveUserInfo()
{
    DevConfigIni::WriteCredentials(kGroup, QStringLiteral("User"), ui->oUserEdit->text(), QStringLiteral("Password"),
                                   ui->oPasswordEdit->text());
}

bool DevEncodeInfo::CheckInput()
{
    if (m_bSingle && ui->oDevNameEdit->text().isEmpty()) {
        Info(tr("The device name cannot be empty."));
        return false;
    }
    if (m_bSingle && ui->oDevAddr->text().isEmpty()) {
        Info(tr("The IP/domain cannot be empty."));
        return false;
    }
    if (!m_bSingle) {
        if (!ui->oIpStart->IsValidHostIp()) {
            Info(tr("Start IP is not a valid host address."));
            return false;
        }
        if (!ui->oIpEnd->IsValidHostIp()) {
            Info(tr("End IP is not a valid host address."));
            return false;
        }
        if (ui->oIpEnd->GetIpULong() < ui->oIpStart->GetIpULong()) {
            Info(tr("Start IP should be less than end IP."));
            return false;
        }
    }
    if (ui->oUserEdit->text().isEmpty()) {
        Info(tr("Please enter the username."));
        return false;
    }
    return true;
}

// Any nonzero return from DevAddElement counts as failure; when showError is set, its text is
// looked up in TxtErrCode.
void DevEncodeInfo::AddOneDevice(CDeviceBean device, ORG_ID group, bool showError)
{
    const int rc = CServiceManager::GetInstance()->DevAddElement(device, group);
    if (rc != 0 && showError)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(rc)));
}

// The template bean carries the fields shared by every device to add, and deviceId -1 and
// deviceKind -1 are passed to the service as they are. The current count from DevGetDeviceList(0,
// ...) is checked against kMaxDevices before anything is added.
void DevEncodeInfo::AddDevices(ORG_ID group)
{
    CDeviceBean device;
    device.deviceId = -1;
    device.userName = ui->oUserEdit->text().toStdString();
    device.password = ui->oPasswordEdit->text().toStdString();
    device.port = ui->oPortEdit->text().toInt();
    device.deviceCategory = 0;
    device.deviceKind = -1;
    std::list<long long> ids;
    CServiceManager::GetInstance()->DevGetDeviceList(0, ids);
    const int count = static_cast<int>(ids.size());
    if (m_bSingle) {
        device.name = ui->oDevNameEdit->text().toStdString();
        device.address = ui->oDevAddr->text().toStdString();
        // The third mode radio selects addressKind 2; the plain single path uses 1.
        device.addressKind = ui->oDdns->isChecked() ? 2 : 1;
        if (count >= kMaxDevices)
            Info(tr("The number of encoding devices reached the upper limit."));
        else
            AddOneDevice(device, group, true);
        return;
    }
    // Segment size is computed in 64 bits so a full range cannot overflow: start 0 and end
    // 0xFFFFFFFF give 4294967296.
    const quint32 start = ui->oIpStart->GetIpULong();
    const quint32 end = ui->oIpEnd->GetIpULong();
    const qint64 segment = static_cast<qint64>(end) - start + 1;
    const int free = kMaxDevices - count;
    if (count <= kMaxDevices && segment > free) {
        Info(tr("Up to %1 devices are allowed and %2 more can be added. Please set the IP segment again.")
                 .arg(kMaxDevices)
                 .arg(free));
        return;
    }
    // Reached only when count is above kMaxDevices. At exactly the limit, free is 0, so any
    // segment of at least one address already triggered the message above.
    if (count >= kMaxDevices) {
        Info(tr("The number of encoding devices reached the upper limit."));
        return;
    }
    QList<CDeviceBean> list;
    // Builds one device per address, named and addressed by its dotted IPv4 text. The loop stops
    // after end or once free devices are listed. The explicit end test also keeps ip from wrapping
    // past 0xFFFFFFFF.
    for (quint32 ip = start; list.size() < free; ++ip) {
        CDeviceBean d = device;
        d.name = d.address = IpAddress::ULongIpToString(ip);
        list << d;
        if (ip == end)
            break;
    }
    // The worker receives the list, the group and the free count; the dialog stays open until
    // OnTaskResult.
    StartTask(new DevAddThread(list, group, free));
}

// Adds to group -1. Credentials are saved even when the limit message was shown. In segment mode
// the dialog closes later through OnTaskResult, or stays open if AddDevices returned before
// starting a task.
void DevEncodeInfo::OnAddToDefault()
{
    if (!CheckInput())
        return;
    AddDevices(-1);
    SaveUserInfo();
    if (m_bSingle)
        accept();
}

// Same flow as OnAddToDefault, but the group comes from DevSelectGroupDlg; cancelling that dialog
// adds nothing and saves nothing.
void DevEncodeInfo::OnAddToGroup()
{
    if (!CheckInput())
        return;
    DevSelectGroupDlg dlg(this);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    AddDevices(dlg.GetGroupId());
    SaveUserInfo();
    if (m_bSingle)
        accept();
}

// Only Qt::Key_Enter is handled here, by running Add; other keys are not passed on to the base
// class.
void DevEncodeInfo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Enter)
        OnAddToDefault();
}

// The result code is ignored: any finished add task closes the dialog as accepted.
void DevEncodeInfo::OnTaskResult(int, TaskThread*)
{
    accept();
}
