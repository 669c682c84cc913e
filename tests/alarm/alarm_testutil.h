#pragma once
// Helpers of the alarm tests: a fresh demo site with known passwords, logins, journal look-ups.
#include "CServiceManager.h"
#include "svc_testing.h"
#include <QStringList>

namespace alarmtest {

inline const char* adminPassword() { return "Adm1n-pass"; }
inline const char* demoPassword() { return "Dem0-pass"; }

inline void resetSite()
{
    qputenv("QUORVEX_ADMIN_PASSWORD", adminPassword());
    qputenv("QUORVEX_DEMO_PASSWORD", demoPassword());
    SvcTesting::Reset();
}

inline int login(const char* user)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    svc->SessionLogout();
    return svc->SessionLogin(user, QByteArray(user) == "admin" ? adminPassword() : demoPassword(), 0);
}

// Arguments of every journalled call of an operation, in call order.
inline QStringList calls(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

} // namespace alarmtest
