/*
 * Shows and edits the serial section (service section 101): port, baud rate, data bits and
 * keyboard protocol. The constructor builds four fixed-width lists, fills them with value-carrying
 * items, and starts with port None and the other lists off before loading. comNumChanged turns the
 * other lists on or off by the port choice, and SaveConfig writes changed values back like the
 * other pages.
 */
#include "admin_sysconfigserial.h"
#include "admin_sysconfigpagehelper.h"
#include "CServiceManager.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Helper = SysConfigPageHelper;

SysConfigSerial::SysConfigSerial(QWidget* parent) : QWidget(parent)
{
    BuildForm();
    QMetaObject::connectSlotsByName(this);
    // None carries -1 so that it differs from COM1, which carries 0.
    Helper::FillCombo(m_port, {{tr("None"), -1}, {tr("COM1"), 0}, {tr("COM2"), 1}, {tr("COM3"), 2}});
    QList<QPair<QString, int>> bauds;
    for (int b : {1200, 2400, 4800, 9600, 19200})
        bauds.append({QString::number(b), b});
    Helper::FillCombo(m_baud, bauds);
    Helper::FillCombo(m_databit, {{QStringLiteral("5"), 5}, {QStringLiteral("6"), 6}, {QStringLiteral("7"), 7}, {QStringLiteral("8"), 8}});
    Helper::FillCombo(m_protocol, {{tr("Pelco-P"), 0}, {tr("LC-K"), 1}});
    m_port->setCurrentIndex(0);
    m_baud->setEnabled(false);
    m_databit->setEnabled(false);
    m_protocol->setEnabled(false);
    m_btnDefault->setObjectName(QStringLiteral("btnPublic"));
    // activated fires only on a user choice, not on setCurrentIndex, so LoadConfig calls
    // comNumChanged itself after selecting.
    connect(m_port, qOverload<int>(&QComboBox::activated), this, &SysConfigSerial::comNumChanged);
    LoadConfig();
}

void SysConfigSerial::BuildForm()
{
    setObjectName(QStringLiteral("SysConfigSerial"));
    auto* root = Helper::PageLayout(this);
    auto* form = Helper::NewForm();
    // Captures form by reference to add each list with its label as a row.
    auto combo = [&](const char* name, const QString& label) {
        auto* box = Helper::FixedCombo(this, name);
        form->addRow(new QLabel(label, this), box);
        return box;
    };
    m_port = combo("oPort", tr("Port"));
    m_baud = combo("oBaud", tr("Baud Rate(bit/s)"));
    m_databit = combo("oDatabit", tr("Data Bits"));
    m_protocol = combo("oProtocol", tr("Keyboard Protocol"));
    root->addLayout(form);
    m_btnDefault = Helper::AddFooter(this, root, tr("Default"));
}

void SysConfigSerial::LoadConfig()
{
    CCommParam p;
    CServiceManager::GetInstance()->GetSysConfig(101, &p);
    Helper::SelectData(m_port, p.comNum);
    Helper::SelectData(m_baud, p.baudRate);
    Helper::SelectData(m_databit, p.dataBits);
    Helper::SelectData(m_protocol, p.protocol);
    // Applies the loaded port to the other lists, since the selection above sends no activated
    // signal.
    comNumChanged(0);
    m_param = p;
}

void SysConfigSerial::comNumChanged(int)
{
    // No current item counts as a port (its value reads as 0).
    const bool none = m_port->currentIndex() >= 0 && m_port->currentData().toInt() == -1;
    m_baud->setEnabled(!none);
    m_databit->setEnabled(!none);
    m_protocol->setEnabled(!none);
}

int SysConfigSerial::SaveConfig()
{
    CCommParam p = m_param;
    // Values of disabled lists are still read and saved as shown.
    p.comNum = Helper::CurrentData(m_port);
    p.baudRate = Helper::CurrentData(m_baud);
    p.dataBits = Helper::CurrentData(m_databit);
    p.protocol = Helper::CurrentData(m_protocol);
    if (p == m_param)
        return 0;
    const int r = CServiceManager::GetInstance()->SetSysConfig(101, &p);
    if (r != 0)
        return r;
    m_param = p;
    return 0;
}

void SysConfigSerial::on_btnDefault_clicked()
{
    Helper::RestoreDefaults(101, true, [this]() { LoadConfig(); });
}
