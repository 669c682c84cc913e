#pragma once
// Helpers of the shell tests: answered questions, logins, the widgets of the login dialog.
#include "CServiceManager.h"
#include "svc_testing.h"
#include "uiseam.h"
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace shelltest {

inline const char* adminPassword() { return "Adm1n-pass"; }
inline const char* demoPassword() { return "Dem0-pass"; }

// Answers every question with `answer` and records the texts asked.
struct Answers
{
    QStringList texts;
    int answer = 1;
    UiSeam::Scoped scope{[this](const UiSeam::Request& r) {
        texts << r.text;
        UiSeam::Reply reply;
        reply.result = answer;
        return reply;
    }};
};

// A fresh demo site with known passwords, nobody logged in, no remembered servers.
inline void resetSite()
{
    qputenv("QUORVEX_ADMIN_PASSWORD", adminPassword());
    qputenv("QUORVEX_DEMO_PASSWORD", demoPassword());
    SvcTesting::Reset();
    QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini"));
}

inline void login(const char* user)
{
    const char* pw = QByteArray(user) == "admin" ? adminPassword() : demoPassword();
    CServiceManager::GetInstance()->SessionLogin(user, pw, 0);
}

} // namespace shelltest
