// Test runner: fresh data folder, offscreen platform, the service started; runs one class
// (first argument) or all of them.
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_face.h"
#include "svc_testing_vehicle.h"
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

namespace qvtest {
static std::map<QString, Factory>& registry()
{
    static std::map<QString, Factory> r;
    return r;
}

bool registerClass(const char* name, Factory f)
{
    registry()[QString::fromLatin1(name)] = std::move(f);
    return true;
}

QString sourceDir()
{
    return qEnvironmentVariable("QV_SOURCE_DIR");
}
} // namespace qvtest

int main(int argc, char* argv[])
{
    QTemporaryDir dataDir;
    if (!dataDir.isValid())
        return 2;
    qputenv("QUORVEX_DATA_DIR", dataDir.path().toUtf8());
    qputenv("QUORVEX_NO_DESKTOP", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QString only;
    QStringList rest;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (only.isEmpty() && !a.startsWith(QLatin1Char('-')) && qvtest::registry().count(a))
            only = a;
        else
            rest << a;
    }

    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    qRegisterMetaType<long long>("CHN_ID");
    qRegisterMetaType<long long>("DEV_ID");
    qRegisterMetaType<long long>("COMMON_ID");
    qRegisterMetaType<int>("N_TIME_T");
    qRegisterMetaType<void*>("N_HWND");

    // Seeding hashes every demo user's password: the lowest cost keeps resets quick.
    SvcTesting::SetFastPasswordHash(true);
    // Live face snapshots only where a test asks for them.
    SvcTesting::SetFaceGeneratorPaused(true);
    // Live vehicle records likewise.
    SvcTesting::SetVehicleGeneratorPaused(true);
    const int started = CServiceManager::GetInstance()->StartupService();
    if (started != 0) {
        std::fprintf(stderr, "service start failed: %d\n", started);
        return 3;
    }

    int failures = 0;
    for (auto& kv : qvtest::registry()) {
        if (!only.isEmpty() && kv.first != only)
            continue;
        QObject* obj = kv.second();
        QStringList args;
        args << QString::fromLocal8Bit(argv[0]);
#ifdef QV_SANITIZED
        // Qt Test's own handler would take a fault before the sanitizer could report it.
        args << QStringLiteral("-nocrashhandler");
#endif
        args << rest;
        failures += QTest::qExec(obj, args);
        delete obj;
    }
    CServiceManager::DelInstance();
    return failures == 0 ? 0 : 1;
}
