#pragma once
// Choice of a cloud device after a cloud-account login (the interface the login dialog uses).
#include "dialog_ex.h"

class LoginCloudDevice : public DialogEx
{
    Q_OBJECT
public:
    explicit LoginCloudDevice(QWidget* parent);
    void SetCloudAccount(const QString& account);
    void SetServerArea(int area);

public slots:
    // Closed without a choice: the result is -1.
    void OnCloseWindow() override;

private:
    QString m_account;
    int m_area = 0;
};
