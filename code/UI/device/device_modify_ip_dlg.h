#pragma once
// "Edit Network Address": new address, mask and gateway of a found device, with the
// credentials the device accepts. Only collects and checks the values.
#include "dialog_ex.h"

class CustomEdit;
class IpAddress;
class QLabel;
class QPushButton;

class DevModifyIpAddressDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit DevModifyIpAddressDlg(QWidget* parent = nullptr);

    void SetAddress(const QString& ip, const QString& mask, const QString& gateway);
    QString GetIp() const;
    QString GetMask() const;
    QString GetGateway() const;
    QString GetUserName() const;
    QString GetPassword() const;

private slots:
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();

private:
    IpAddress* ipwidget = nullptr;
    IpAddress* maskWidget = nullptr;
    IpAddress* gatewaWidget = nullptr;
    CustomEdit* UserNameEdit = nullptr;
    CustomEdit* passwordEdit = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* cancleBtn = nullptr;
};
