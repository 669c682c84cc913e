#pragma once
// Client configuration page "Startup": automatic login, and the hidden system auto-login.
#include "svc_rec_config.h"
#include <QWidget>

class QFrame;
class QPushButton;
class CustomCheck;
class CustomEdit;

class SysConfigStart : public QWidget
{
    Q_OBJECT
public:
    explicit SysConfigStart(QWidget* parent = nullptr);

    void LoadConfig();
    int SaveConfig();
    // Whether the dialog may save: the system auto-login needs a user name.
    bool CheckInput();

private slots:
    void on_btnDefault_clicked();
    void changeSysInfoState();

private:
    void BuildForm();

    CustomCheck* m_enableAutoLogin = nullptr;
    CustomCheck* m_enableAutoLoginSys = nullptr;
    QFrame* m_frameWinSysInfo = nullptr;
    CustomEdit* m_userNameEdit = nullptr;
    CustomEdit* m_passWordEdit = nullptr;
    QPushButton* m_btnDefault = nullptr;

    CStartupParam m_param;
};
