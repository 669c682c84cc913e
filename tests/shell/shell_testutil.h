#pragma once
// Helpers of the shell tests: answered questions, logins, the widgets of the login dialog.
#include "CServiceManager.h"
#include "svc_testing.h"
#include "uiseam.h"
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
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

// "config.ini" beside the executable, as the program's own QSettings see it.
inline QString moduleConfigPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini");
}

// Starts "config.ini" beside the executable from a known, empty file, written through
// QSettings so that no settings object of this process keeps an older copy.
inline void resetModuleConfig()
{
    QSettings ini(moduleConfigPath(), QSettings::IniFormat);
    ini.clear();
    ini.sync();
}

// A fresh demo site with known passwords, nobody logged in, no remembered servers.
inline void resetSite()
{
    qputenv("QUORVEX_ADMIN_PASSWORD", adminPassword());
    qputenv("QUORVEX_DEMO_PASSWORD", demoPassword());
    SvcTesting::Reset();
    resetModuleConfig();
}

inline void login(const char* user)
{
    const char* pw = QByteArray(user) == "admin" ? adminPassword() : demoPassword();
    CServiceManager::GetInstance()->SessionLogin(user, pw, 0);
}

} // namespace shelltest
