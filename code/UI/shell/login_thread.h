#pragma once
// The login (or unlock) job run behind the login dialog's busy overlay.
#include "task_thread.h"
#include <string>

class LoginThread : public TaskThread
{
    Q_OBJECT
public:
    LoginThread(const std::string& user, const std::string& password, int area, bool cloud);
    // The locked client's password check (it may wait out the back-off of wrong passwords).
    explicit LoginThread(const std::string& password);

protected:
    int DoTask() override;

private:
    std::string m_user;
    std::string m_password;
    int m_area = 0;
    bool m_cloud = false;
    bool m_unlock = false;
};
