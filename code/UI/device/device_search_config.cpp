/*
 * Discovery settings dialog, built in code. It loads the chosen page's group from the ini file and
 * writes it back only when OK passes its checks. The two radio buttons choose auto probing or a
 * segment, and the address boxes are enabled only with the segment choice. Editing the first three
 * parts of either address copies them into the other, so both ends share those parts and only the
 * last part differs. InitSearchConfig is static; the search panel calls it so that the keys exist
 * before the dialog reads them.
 */
#include "device_search_config.h"
#include "device_config_ini.h"
#include "dialog_title.h"
#include "ip_address.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// Defaults that InitSearchConfig writes when a key is absent.
const char* const kDefaultStart = "192.168.0.1";
const char* const kDefaultEnd = "192.168.0.255";
constexpr quint32 kMaxSegment = 256;
}

DevSearchConfig::DevSearchConfig(QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("DevSearchConfig"));
    setWindowTitle(tr("Device Discovery Configuration"));
    resize(380, 240);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(22, 52, 22, 22);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(19);
    grid->setVerticalSpacing(10);
    EnableAuto = new QRadioButton(tr("Auto Search"), this);
    EnableAuto->setObjectName(QStringLiteral("EnableAuto"));
    EnableSection = new QRadioButton(tr("IP Segment"), this);
    EnableSection->setObjectName(QStringLiteral("EnableSection"));
    label_2 = new QLabel(tr("Start IP"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    oStartAddress = new IpAddress(this);
    oStartAddress->setObjectName(QStringLiteral("oStartAddress"));
    oStartAddress->setFixedSize(160, 20);
    label_3 = new QLabel(tr("End IP"), this);
    label_3->setObjectName(QStringLiteral("label_3"));
    oEndAddress = new IpAddress(this);
    oEndAddress->setObjectName(QStringLiteral("oEndAddress"));
    oEndAddress->setFixedSize(160, 20);
    grid->addWidget(EnableAuto, 0, 0, 1, 2);
    grid->addWidget(EnableSection, 1, 0, 1, 2);
    grid->addWidget(label_2, 2, 0);
    grid->addWidget(oStartAddress, 2, 1);
    grid->addWidget(label_3, 3, 0);
    grid->addWidget(oEndAddress, 3, 1);
    outer->addLayout(grid);
    outer->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
    // Connects on_EnableSection_toggled, on_btnOK_clicked and on_btnCancel_clicked by the names
    // set above. It must run before btnOK is renamed below; the connection made here survives the
    // rename.
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    btnOK->setObjectName(QStringLiteral("btnPublic"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The boxes stay disabled until the segment radio turns on. LoadConfig's setChecked on
    // EnableSection emits toggled, which re-enables them when the saved choice is the segment.
    oStartAddress->setEnabled(false);
    oEndAddress->setEnabled(false);
    LoadConfig();
    // Connected only after LoadConfig has filled both boxes.
    connect(oStartAddress, &IpAddress::text_changed, this, &DevSearchConfig::OnStartChanged);
    connect(oEndAddress, &IpAddress::text_changed, this, &DevSearchConfig::OnEndChanged);
    if (m_titleBar && m_titleBar->GetMaxButton())
        m_titleBar->GetMaxButton()->hide();
}

QString DevSearchConfig::GroupName(int type)
{
    // Any type other than 1 uses the encoding group.
    return type == 1 ? QStringLiteral("DevDcSearch") : QStringLiteral("DevSearch");
}

void DevSearchConfig::InitSearchConfig(int type)
{
    auto settings = DevConfigIni::Open();
    settings->beginGroup(GroupName(type));
    // Each key is read with its default and written straight back, so a missing key becomes
    // present and an existing value stays unchanged.
    const bool autoSearch = settings->value(QStringLiteral("EnableAuto"), true).toBool();
    const bool section = settings->value(QStringLiteral("EnableSection"), false).toBool();
    const QString start = settings->value(QStringLiteral("StartAddress"), QLatin1String(kDefaultStart)).toString();
    const QString end = settings->value(QStringLiteral("EndAddress"), QLatin1String(kDefaultEnd)).toString();
    settings->setValue(QStringLiteral("EnableAuto"), autoSearch);
    settings->setValue(QStringLiteral("EnableSection"), section);
    settings->setValue(QStringLiteral("StartAddress"), start);
    settings->setValue(QStringLiteral("EndAddress"), end);
    settings->endGroup();
    settings->sync();
}

bool DevSearchConfig::IsValidIp(const QString& ip)
{
    static const QRegularExpression re(QStringLiteral(
        "^(1\\d{2}|2[0-4]\\d|25[0-5]|[1-9]\\d|[1-9])\\.(1\\d{2}|2[0-4]\\d|25[0-5]|[1-9]\\d|\\d)\\."
        "(1\\d{2}|2[0-4]\\d|25[0-5]|[1-9]\\d|\\d)\\.(1\\d{2}|2[0-4]\\d|25[0-5]|[1-9]\\d|\\d)$"));
    return re.match(ip).hasMatch();
}

bool DevSearchConfig::IsValidSegment(const QString& start, const QString& end)
{
    if (!IsValidIp(start) || !IsValidIp(end))
        return false;
    // Both addresses are valid by now, so each converts to a number. The s <= e test runs before
    // the subtraction, so e - s never wraps.
    const quint32 s = QHostAddress(start).toIPv4Address();
    const quint32 e = QHostAddress(end).toIPv4Address();
    return s <= e && e - s < kMaxSegment;
}

void DevSearchConfig::SetDeviceType(int type)
{
    m_nType = type;
    // Reloads because the constructor already loaded the group of type 0.
    LoadConfig();
}

void DevSearchConfig::LoadConfig()
{
    // When no settings object opens, both radios end unchecked and both boxes empty.
    auto settings = DevConfigIni::OpenExisting();
    bool autoSearch = false;
    bool section = false;
    QString start;
    QString end;
    if (settings) {
        settings->beginGroup(GroupName(m_nType));
        autoSearch = settings->value(QStringLiteral("EnableAuto"), false).toBool();
        section = settings->value(QStringLiteral("EnableSection"), false).toBool();
        start = settings->value(QStringLiteral("StartAddress")).toString();
        end = settings->value(QStringLiteral("EndAddress")).toString();
    }
    // Neither chosen is possible (both keys false): the group clears the exclusive pair.
    EnableAuto->setAutoExclusive(false);
    EnableSection->setAutoExclusive(false);
    EnableAuto->setChecked(autoSearch);
    EnableSection->setChecked(section);
    // When the file has both keys true, the segment choice wins.
    if (section)
        EnableAuto->setChecked(false);
    // Exclusivity returns only after both states are set, so the user again sees a radio pair.
    EnableAuto->setAutoExclusive(true);
    EnableSection->setAutoExclusive(true);
    oStartAddress->setText(start);
    oEndAddress->setText(end);
}

void DevSearchConfig::SaveConfig()
{
    auto settings = DevConfigIni::Open();
    settings->beginGroup(GroupName(m_nType));
    // Saved from the widgets as they stand, so the address text is kept even when auto search is
    // chosen.
    settings->setValue(QStringLiteral("EnableAuto"), EnableAuto->isChecked());
    settings->setValue(QStringLiteral("EnableSection"), EnableSection->isChecked());
    settings->setValue(QStringLiteral("StartAddress"), oStartAddress->text());
    settings->setValue(QStringLiteral("EndAddress"), oEndAddress->text());
    settings->endGroup();
    settings->sync();
}

void DevSearchConfig::on_EnableSection_toggled(bool checked)
{
    oStartAddress->setEnabled(checked);
    oEndAddress->setEnabled(checked);
}

void DevSearchConfig::on_btnOK_clicked()
{
    // Auto search skips every address check and saves whatever the boxes hold.
    if (EnableAuto->isChecked()) {
        SaveConfig();
        accept();
        return;
    }
    const QString start = oStartAddress->text();
    const QString end = oEndAddress->text();
    // Error text 5045 is the notice for either malformed address.
    if (!IsValidIp(start) || !IsValidIp(end)) {
        PopInfo::Info(TxtErrCode::GetInstance()->GetText(5045));
        return;
    }
    // OK checks only the order; the 256-address span limit of IsValidSegment is applied when
    // SendProbe runs.
    if (oEndAddress->GetIpULong() < oStartAddress->GetIpULong()) {
        PopInfo::Info(tr("Start IP should be less than end IP."));
        return;
    }
    SaveConfig();
    accept();
}

void DevSearchConfig::on_btnCancel_clicked()
{
    reject();
}

void DevSearchConfig::OnStartChanged(QString section1, QString section2, QString section3, QString section4)
{
    Q_UNUSED(section4)
    const QSignalBlocker block(oEndAddress);
    oEndAddress->SetSectionText(section1, 0);
    oEndAddress->SetSectionText(section2, 1);
    oEndAddress->SetSectionText(section3, 2);
}

void DevSearchConfig::OnEndChanged(QString section1, QString section2, QString section3, QString section4)
{
    Q_UNUSED(section4)
    const QSignalBlocker block(oStartAddress);
    oStartAddress->SetSectionText(section1, 0);
    oStartAddress->SetSectionText(section2, 1);
    oStartAddress->SetSectionText(section3, 2);
}
