/*
 * Builds the startup page, which has an auto-login checkbox and a system auto-login checkbox with
 * a username/password frame. The constructor labels the first checkbox with the client name from
 * customized record 900 and sets edit rules. It then loads startup record 100 into the widgets and
 * into the snapshot m_param. SaveConfig follows the same snapshot pattern: copy, overlay, write
 * only on change, refresh the snapshot on success. CheckInput is meant to run before SaveConfig.
 * Restoring defaults reloads the page and then empties the password edit.
 */
#include "admin_sysconfigstart.h"
#include "admin_sysconfigpagehelper.h"
#include "CServiceManager.h"
#include "custom_check.h"
#include "custom_edit.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Helper = SysConfigPageHelper;

SysConfigStart::SysConfigStart(QWidget* parent) : QWidget(parent)
{
    BuildForm();
    // Binds on_btnDefault_clicked by object name before the button is renamed further down; the
    // connection survives the rename.
    QMetaObject::connectSlotsByName(this);
    CCustomizedInfo info;
    CServiceManager::GetInstance()->GetSysConfig(900, &info);
    m_enableAutoLogin->setText(tr("Enable Auto Login to %1").arg(QString::fromStdString(info.strClientName())));
    m_enableAutoLoginSys->setText(tr("Enable Auto Login to Windows"));
    // Explicit connection; the slot only switches the edits' enabled state to match the checkbox.
    connect(m_enableAutoLoginSys, qOverload<>(&CustomCheck::clicked), this, &SysConfigStart::changeSysInfoState);
    m_userNameEdit->SetRule(EDIT_RULE_ANY, 32, 1);
    m_passWordEdit->SetRule(EDIT_RULE_PASSWORD, 127, 0);
    m_btnDefault->setObjectName(QStringLiteral("btnPublic"));
    // Hidden, yet LoadConfig still fills these widgets and SaveConfig still writes their values,
    // so stored system auto-login data goes back unchanged.
    m_enableAutoLoginSys->hide();
    m_frameWinSysInfo->hide();
    LoadConfig();
}

void SysConfigStart::BuildForm()
{
    setObjectName(QStringLiteral("SysConfigStart"));
    resize(400, 300);
    auto* root = Helper::PageLayout(this);
    root->setSpacing(12);
    m_enableAutoLogin = new CustomCheck(this);
    m_enableAutoLogin->setObjectName(QStringLiteral("EnableAutoLogin"));
    root->addWidget(m_enableAutoLogin);
    m_enableAutoLoginSys = new CustomCheck(this);
    m_enableAutoLoginSys->setObjectName(QStringLiteral("EnableAutoLoginSys"));
    root->addWidget(m_enableAutoLoginSys);
    m_frameWinSysInfo = new QFrame(this);
    m_frameWinSysInfo->setObjectName(QStringLiteral("frameWinSysInfo"));
    auto* grid = new QGridLayout(m_frameWinSysInfo);
    auto* user = new QLabel(tr("Username"), m_frameWinSysInfo);
    user->setObjectName(QStringLiteral("label_username"));
    auto* pwd = new QLabel(tr("Password"), m_frameWinSysInfo);
    pwd->setObjectName(QStringLiteral("label_pwd"));
    m_userNameEdit = new CustomEdit(m_frameWinSysInfo);
    m_userNameEdit->setObjectName(QStringLiteral("userNameEdit"));
    m_passWordEdit = new CustomEdit(m_frameWinSysInfo);
    m_passWordEdit->setObjectName(QStringLiteral("passWordEdit"));
    grid->addWidget(user, 0, 0);
    grid->addWidget(m_userNameEdit, 0, 1);
    grid->addWidget(pwd, 1, 0);
    grid->addWidget(m_passWordEdit, 1, 1);
    root->addWidget(m_frameWinSysInfo);
    m_btnDefault = Helper::AddFooter(this, root, tr("Default"));
}

void SysConfigStart::LoadConfig()
{
    CStartupParam p;
    CServiceManager::GetInstance()->GetSysConfig(100, &p);
    m_enableAutoLogin->setChecked(p.nAutoLogin == 1);
    m_enableAutoLoginSys->setChecked(p.nSystemAutoLogin == 1);
    // The edits are enabled only when the stored flag is exactly 1, the same rule
    // changeSysInfoState applies to the checkbox.
    m_userNameEdit->setEnabled(p.nSystemAutoLogin == 1);
    m_passWordEdit->setEnabled(p.nSystemAutoLogin == 1);
    // UTF-8 in both directions, matching SaveConfig, so an untouched name or password compares
    // equal to the snapshot.
    m_userNameEdit->setText(QString::fromUtf8(p.strSystemUserName.c_str()));
    m_passWordEdit->setText(QString::fromUtf8(p.strSystemPassword.c_str()));
    m_param = p;
}

void SysConfigStart::changeSysInfoState()
{
    const bool on = m_enableAutoLoginSys->isChecked();
    m_userNameEdit->setEnabled(on);
    m_passWordEdit->setEnabled(on);
}

bool SysConfigStart::CheckInput()
{
    // Checked only while system auto-login is ticked; an empty password is accepted.
    if (m_enableAutoLoginSys->isChecked() && m_userNameEdit->text().isEmpty()) {
        Helper::Pop(1, tr("Please enter the username."));
        return false;
    }
    return true;
}

int SysConfigStart::SaveConfig()
{
    // Copying the snapshot keeps any CStartupParam fields the page does not edit.
    CStartupParam p = m_param;
    p.nAutoLogin = m_enableAutoLogin->isChecked() ? 1 : 0;
    p.nSystemAutoLogin = m_enableAutoLoginSys->isChecked() ? 1 : 0;
    p.strSystemUserName = m_userNameEdit->text().toUtf8().toStdString();
    p.strSystemPassword = m_passWordEdit->text().toUtf8().toStdString();
    // An unchanged form returns 0 without a service call.
    if (p == m_param)
        return 0;
    const int r = CServiceManager::GetInstance()->SetSysConfig(100, &p);
    if (r != 0)
        return r;
    m_param = p;
    return 0;
}

void SysConfigStart::on_btnDefault_clicked()
{
    Helper::RestoreDefaults(100, true, [this]() {
        LoadConfig();
        // The password edit is emptied after the reload, so if the reloaded password was
        // non-empty, the next SaveConfig sees a difference and writes an empty password.
        m_passWordEdit->clear();
    });
}
