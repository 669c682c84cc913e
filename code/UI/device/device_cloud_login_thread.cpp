/*
 * Worker task that passes the username and password to the service as UTF-8 and returns its code.
 */
#include "device_cloud_login_thread.h"
#include "CServiceManager.h"

DevCloudLoginThread::DevCloudLoginThread(const QString& user, const QString& password)
    : m_strUser(user), m_strPassword(password)
{
}

int DevCloudLoginThread::DoTask()
{
    return CServiceManager::GetInstance()->MyCloudLogin(m_strUser.toUtf8().constData(), m_strPassword.toUtf8().constData());
}
