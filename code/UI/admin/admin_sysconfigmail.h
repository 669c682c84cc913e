/*
 * Declares the mail page's fields as child pointers, null until built, with LoadConfig and
 * SaveConfig as its public entry points and a CEmailParam held in m_param. The slot names follow
 * Qt's on_<object>_<signal> pattern that connectSlotsByName matches.
 */
#pragma once
// Client configuration page "Email": SMTP server, account, sender, recipients, test letters.
#include "svc_rec_config.h"
#include <QWidget>

class QPushButton;
class CustomCheck;
class CustomEdit;

class SysConfigMail : public QWidget
{
    Q_OBJECT
public:
    explicit SysConfigMail(QWidget* parent = nullptr);

    void LoadConfig();
    int SaveConfig();

private slots:
    void on_btnSend_clicked();
    void on_btnDefault_clicked();
    void on_UseAuth_clicked();

private:
    void BuildForm();
    bool CheckMailInput();
    void SendTestMail(const QString& recipient);

    CustomEdit* m_smtpSvr = nullptr;
    CustomEdit* m_port = nullptr;
    CustomCheck* m_enableSSL = nullptr;
    CustomCheck* m_useAuth = nullptr;
    CustomEdit* m_username = nullptr;
    CustomEdit* m_password = nullptr;
    CustomEdit* m_sender = nullptr;
    // Three recipient fields; the empty braces start all three as null.
    CustomEdit* m_receiver[3] = {};
    QPushButton* m_btnDefault = nullptr;
    QPushButton* m_btnSend = nullptr;

    CEmailParam m_param;
};
