#pragma once
// Helpers of the device-management tests: logins, messages, journal arguments and dialogs.
#include <QAbstractButton>
#include <QDialog>
#include <QtTest>
#include <functional>
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "txt_errcode.h"
#include "uiseam.h"

namespace devtest {

using qvtest::PopCatcher;

constexpr const char* kAdminPassword = "Dev-Test-Adm1n";
constexpr const char* kDemoPassword = "Dev-Test-Dem0";

inline int login(const char* user)
{
    CServiceManager::GetInstance()->SessionLogout();
    return CServiceManager::GetInstance()->SessionLogin(user, QByteArray(user) == "admin" ? kAdminPassword : kDemoPassword, 0);
}

inline void resetAndLogin(const char* user = "admin")
{
    qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPassword);
    qputenv("QUORVEX_DEMO_PASSWORD", kDemoPassword);
    SvcTesting::SetCustomizedInfo(nullptr);
    SvcTesting::Reset();
    QCOMPARE(login(user), 0);
}

inline QString errorText(int code)
{
    return TxtErrCode::GetInstance()->GetText(code);
}

inline QStringList calls(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

// Answers questions with `yes` and runs `onDialog` for every other dialog (its reply result is
// what the dialog's own buttons left, else `dialogResult`); records what was asked.
struct Answers
{
    QStringList questions;
    QList<QString> dialogs;   // class names
    int yes = 1;
    std::function<void(QDialog*)> onDialog;
    UiSeam::Handler handler()
    {
        return [this](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::Question) {
                questions << r.text;
                reply.result = yes;
                return reply;
            }
            if (r.kind == UiSeam::Dialog && r.dialog) {
                dialogs << QString::fromLatin1(r.dialog->metaObject()->className());
                if (onDialog)
                    onDialog(r.dialog);
                reply.result = r.dialog->result();
            }
            return reply;
        };
    }
};

inline void click(QWidget* root, const char* name)
{
    auto* b = root->findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY2(b, name);
    b->click();
}

} // namespace devtest
