#pragma once
// Helpers of the live tests: pop-up messages, journal arguments and context menus.
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "txt_errcode.h"

namespace livetest {

using qvtest::PopCatcher;

constexpr const char* kAdminPassword = "Live-Test-Adm1n";
constexpr const char* kDemoPassword = "Live-Test-Dem0";

// Logs a user of the demo site in (the administrator or a demo user).
inline int login(const char* user)
{
    CServiceManager::GetInstance()->SessionLogout();
    return CServiceManager::GetInstance()->SessionLogin(user, QByteArray(user) == "admin" ? kAdminPassword : kDemoPassword, 0);
}

// A fresh demo site with the administrator logged in.
inline void resetAndLogin()
{
    qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPassword);
    qputenv("QUORVEX_DEMO_PASSWORD", kDemoPassword);
    SvcTesting::Reset();
    QCOMPARE(login("admin"), 0);
}

inline QString errorText(int code)
{
    return TxtErrCode::GetInstance()->GetText(code);
}

// Journal arguments of every call of op, in order.
inline QStringList calls(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

// Runs `open` (which shows a context menu modally); meanwhile records the menu's action texts
// and triggers the one named `pick` (none: the menu is closed). Returns the texts, or
// {"<no menu>"} when no menu appeared.
inline QStringList runMenu(const std::function<void()>& open, const QString& pick = QString())
{
    QStringList texts{QStringLiteral("<no menu>")};
    bool done = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || done)
            return;
        done = true;
        texts.clear();
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            texts << a->text();
            if (!pick.isEmpty() && a->text() == pick)
                chosen = a;
        }
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    timer.start();
    open();
    timer.stop();
    return texts;
}

} // namespace livetest
