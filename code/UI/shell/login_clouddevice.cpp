#include "login_clouddevice.h"

LoginCloudDevice::LoginCloudDevice(QWidget* parent) : DialogEx(parent)
{
    setModal(true);
}

void LoginCloudDevice::SetCloudAccount(const QString& account)
{
    m_account = account;
}

void LoginCloudDevice::SetServerArea(int area)
{
    m_area = area;
}

void LoginCloudDevice::OnCloseWindow()
{
    done(-1);
}
