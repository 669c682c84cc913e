#include "login_clouddevice.h"
#include <QCloseEvent>

LoginCloudDevice::LoginCloudDevice(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogBK"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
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

void LoginCloudDevice::closeEvent(QCloseEvent* event)
{
    event->ignore();
    OnCloseWindow();
}
