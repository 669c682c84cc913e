/*
 * Runs one blocking CServiceManager call as a TaskThread job, either an unlock, a cloud login or a
 * plain login, and returns that call's result as the task result.
 */
#include "login_thread.h"
#include "CServiceManager.h"

LoginThread::LoginThread(const std::string& user, const std::string& password, int area, bool cloud)
    : m_user(user), m_password(password), m_area(area), m_cloud(cloud)
{
}

LoginThread::LoginThread(const std::string& password) : m_password(password), m_unlock(true) {}

int LoginThread::DoTask()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // Unlock is checked first, and only the password-only constructor sets it; that constructor
    // leaves user, area and cloud at their defaults.
    if (m_unlock)
        return svc->SessionUnlock(m_password.c_str());
    if (m_cloud)
        return svc->SessionLoginCloud(m_area, m_user.c_str(), m_password.c_str());
    return svc->SessionLogin(m_user.c_str(), m_password.c_str(), 0);
}
