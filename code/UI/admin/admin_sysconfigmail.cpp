/*
 * Email settings page covering SMTP server, port, TLS/SSL, optional authentication, sender and
 * three recipients. It loads from config 202 and writes back only when a value differs from
 * m_param. Username and password are enabled only while authentication is checked. Send Test Email
 * validates the fields, then sends one test mail per non-empty recipient using the values on
 * screen, and reports each result separately.
 */
#include "admin_sysconfigmail.h"
#include "admin_sysconfigpagehelper.h"
#include "CServiceManager.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "svc_rec_alarm.h"
#include "txt_errcode.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using Helper = SysConfigPageHelper;

namespace {
// The word rule of these fields also lets the at sign of a mail address through.
void SetMailRule(CustomEdit* edit, int maxLen, int minLen)
{
    // SetRule applies the word rule first; its validator is then replaced with a pattern that also
    // allows @. For example, min 1 and max 32 give [a-zA-Z0-9_\-+.@]{1,32}.
    edit->SetRule(EDIT_RULE_WORD, maxLen, minLen);
    const QValidator* old = edit->validator();
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[a-zA-Z0-9_\\-+.@]{%1,%2}").arg(minLen).arg(maxLen)), edit));
    // The old validator is deleted only after the new one is installed, so the edit never holds a
    // deleted validator.
    delete old;
}
} // namespace

SysConfigMail::SysConfigMail(QWidget* parent) : QWidget(parent)
{
    BuildForm();
    QMetaObject::connectSlotsByName(this);
    SetMailRule(m_smtpSvr, 32, 1);
    m_port->SetNumRange(65535, 0);
    for (CustomEdit* e : {m_username, m_sender, m_receiver[0], m_receiver[1], m_receiver[2]})
        SetMailRule(e, 32, 0);
    m_password->SetRule(EDIT_RULE_PASSWORD, 32, 0);
    m_enableSSL->setText(tr("Enable TLS/SSL"));
    m_useAuth->setText(tr("Enable Server Authentication"));
    m_btnDefault->setObjectName(QStringLiteral("btnPublic"));
    m_btnSend->setObjectName(QStringLiteral("btnPublic"));
    LoadConfig();
    m_username->setEnabled(m_useAuth->isChecked());
    m_password->setEnabled(m_useAuth->isChecked());
}

void SysConfigMail::BuildForm()
{
    setObjectName(QStringLiteral("SysConfigMail"));
    auto* root = Helper::PageLayout(this);
    auto* gridRow = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    gridRow->addLayout(grid);
    gridRow->addStretch(1);
    root->addLayout(gridRow);
    auto edit = [this](const char* name) {
        auto* e = new CustomEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(220);
        return e;
    };
    auto label = [this](const QString& text, int indent) {
        auto* l = new QLabel(text, this);
        l->setContentsMargins(indent, 0, 0, 0);
        return l;
    };
    m_smtpSvr = edit("SMTPSvr");
    grid->addWidget(label(tr("SMTP Server"), 0), 0, 0);
    grid->addWidget(m_smtpSvr, 0, 1);
    auto* portRow = new QHBoxLayout;
    m_port = edit("Port");
    m_port->setMinimumWidth(0);
    m_port->setMaximumWidth(60);
    m_enableSSL = new CustomCheck(this);
    m_enableSSL->setObjectName(QStringLiteral("EnableSSL"));
    portRow->addWidget(m_port);
    portRow->addStretch(1);
    portRow->addWidget(m_enableSSL);
    grid->addWidget(label(tr("Port"), 0), 1, 0);
    grid->addLayout(portRow, 1, 1);
    m_useAuth = new CustomCheck(this);
    m_useAuth->setObjectName(QStringLiteral("UseAuth"));
    grid->addWidget(m_useAuth, 2, 0, 1, 2);
    m_username = edit("Username");
    grid->addWidget(label(tr("Username"), 13), 3, 0);
    grid->addWidget(m_username, 3, 1);
    m_password = edit("Password");
    grid->addWidget(label(tr("Password"), 13), 4, 0);
    grid->addWidget(m_password, 4, 1);
    grid->setRowMinimumHeight(5, 10);
    m_sender = edit("Sender");
    grid->addWidget(label(tr("Sender"), 0), 6, 0);
    grid->addWidget(m_sender, 6, 1);
    for (int i = 0; i < 3; ++i) {
        m_receiver[i] = edit(QStringLiteral("Receiver%1").arg(i + 1).toLatin1().constData());
        grid->addWidget(label(tr("Recipient%1").arg(i + 1), 0), 7 + i, 0);
        grid->addWidget(m_receiver[i], 7 + i, 1);
    }
    root->addStretch(1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    m_btnDefault = new QPushButton(tr("Default"), this);
    m_btnDefault->setObjectName(QStringLiteral("btnDefault"));
    m_btnSend = new QPushButton(tr("Send Test Email"), this);
    m_btnSend->setObjectName(QStringLiteral("btnSend"));
    bottom->addWidget(m_btnDefault);
    bottom->addStretch(1);
    bottom->addWidget(m_btnSend);
    root->addLayout(bottom);
    // Tab order runs top to bottom through the edits, then Default, then Send. The loop links the
    // ten widgets as nine pairs.
    QWidget* order[] = {m_smtpSvr, m_port, m_username, m_password, m_sender,
                        m_receiver[0], m_receiver[1], m_receiver[2], m_btnDefault, m_btnSend};
    for (int i = 0; i + 1 < 10; ++i)
        setTabOrder(order[i], order[i + 1]);
}

void SysConfigMail::LoadConfig()
{
    CEmailParam p;
    CServiceManager::GetInstance()->GetSysConfig(202, &p);
    m_smtpSvr->setText(QString::fromStdString(p.strSmtpServer));
    m_port->setText(QString::number(p.nPort));
    m_enableSSL->setChecked(p.nEnableSsl == 1);
    m_useAuth->setChecked(p.nUseAuth == 1);
    m_username->setText(QString::fromStdString(p.strUserName));
    m_password->setText(QString::fromStdString(p.strPassword));
    // The enabled state is set from the stored flag here as well, because on_UseAuth_clicked
    // reacts only to clicks.
    m_username->setEnabled(p.nUseAuth == 1);
    m_password->setEnabled(p.nUseAuth == 1);
    m_sender->setText(QString::fromStdString(p.strSender));
    m_receiver[0]->setText(QString::fromStdString(p.strRecipient1));
    m_receiver[1]->setText(QString::fromStdString(p.strRecipient2));
    m_receiver[2]->setText(QString::fromStdString(p.strRecipient3));
    m_param = p;
}

void SysConfigMail::on_UseAuth_clicked()
{
    m_username->setEnabled(m_useAuth->isChecked());
    m_password->setEnabled(m_useAuth->isChecked());
}

bool SysConfigMail::CheckMailInput()
{
    QString fault;
    // Checks run in order and only the first problem is reported. Sender and port are not checked,
    // and one recipient of the three is enough.
    if (m_smtpSvr->text().isEmpty())
        fault = tr("Please enter the SMTP server address.");
    else if (m_useAuth->isChecked() && m_username->text().isEmpty())
        fault = tr("Please enter the username.");
    else if (m_useAuth->isChecked() && m_password->text().isEmpty())
        fault = tr("Please enter the password.");
    else if (m_receiver[0]->text().isEmpty() && m_receiver[1]->text().isEmpty() && m_receiver[2]->text().isEmpty())
        fault = tr("Please enter the recipient's address.");
    if (fault.isEmpty())
        return true;
    Helper::Pop(0, fault);
    return false;
}

void SysConfigMail::on_btnSend_clicked()
{
    if (!CheckMailInput())
        return;
    // Each non-empty recipient gets its own mail and its own result popup, so three recipients
    // mean three sends.
    for (CustomEdit* r : m_receiver)
        if (!r->text().isEmpty())
            SendTestMail(r->text());
}

void SysConfigMail::SendTestMail(const QString& recipient)
{
    CEmailLetter letter;
    letter.strSubject = "Test Mail";
    letter.strContent = tr("This is a test mail.").toStdString();
    // Built from the screen, not from m_param, so unsaved edits are what gets tested. The
    // recipient always goes in strRecipient1.
    CEmailParam p;
    p.strSmtpServer = m_smtpSvr->text().toStdString();
    p.nPort = m_port->text().toInt();
    p.nEnableSsl = m_enableSSL->isChecked() ? 1 : 0;
    p.nUseAuth = m_useAuth->isChecked() ? 1 : 0;
    p.strUserName = m_username->text().toStdString();
    p.strPassword = m_password->text().toStdString();
    p.strSender = m_sender->text().toStdString();
    p.strRecipient1 = recipient.toStdString();
    // 0 means sent; any other value is an error code whose text is appended to the failure
    // message.
    const int r = CServiceManager::GetInstance()->SendMail(p, letter);
    if (r == 0)
        Helper::Pop(1, tr("Successfully sent mail to [%1].").arg(recipient));
    else
        Helper::Pop(0, tr("Failed to send mail to [%1].(%2)").arg(recipient, TxtErrCode::GetInstance()->GetText(r)));
}

int SysConfigMail::SaveConfig()
{
    // Starts from m_param so fields of CEmailParam that this page doesn't show keep their loaded
    // values.
    CEmailParam p = m_param;
    p.strSmtpServer = m_smtpSvr->text().toStdString();
    p.nPort = m_port->text().toInt();
    p.nEnableSsl = m_enableSSL->isChecked() ? 1 : 0;
    p.nUseAuth = m_useAuth->isChecked() ? 1 : 0;
    p.strUserName = m_username->text().toStdString();
    p.strPassword = m_password->text().toStdString();
    p.strSender = m_sender->text().toStdString();
    p.strRecipient1 = m_receiver[0]->text().toStdString();
    p.strRecipient2 = m_receiver[1]->text().toStdString();
    p.strRecipient3 = m_receiver[2]->text().toStdString();
    if (p == m_param)
        return 0;
    const int r = CServiceManager::GetInstance()->SetSysConfig(202, &p);
    if (r != 0)
        return r;
    m_param = p;
    return 0;
}

void SysConfigMail::on_btnDefault_clicked()
{
    Helper::RestoreDefaults(202, false, [this]() {
        LoadConfig();
        // The password field is emptied after the reload. If a password is stored, the next
        // SaveConfig sees a change and writes an empty one.
        m_password->clear();
    });
}
