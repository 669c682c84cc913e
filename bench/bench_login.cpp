// Login timing at the shipped hash cost: a wrong password for an unknown and for a known user,
// and the back-off of repeated failures for one name. Prints its figures.
#include "CServiceManager.h"
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double timedLogin(const char* user, const char* password)
{
    QElapsedTimer t;
    t.start();
    CServiceManager::GetInstance()->SessionLogin(user, password, 0);
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "bench-Adm1n");
    // The store's first start draws the demo site's pictures: a GUI application, off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (CServiceManager::GetInstance()->StartupService() != 0) {
        std::fprintf(stderr, "service start failed\n");
        return 1;
    }
    // Wrong passwords, each name at most five times (below the back-off).
    std::vector<double> known, unknown;
    const char* names[] = {"admin", "admin1", "operator1", "operator2", "operator3"};
    const char* ghosts[] = {"ghost1", "ghost2", "ghost3", "ghost4", "ghost5"};
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 5; ++i) {
            known.push_back(timedLogin(names[i], "wrong"));
            unknown.push_back(timedLogin(ghosts[i], "wrong"));
        }
    }
    std::printf("wrong password, known user:   median %.1f ms\n", median(known));
    std::printf("wrong password, unknown user: median %.1f ms\n", median(unknown));
    std::printf("ratio unknown/known: %.2f\n", median(unknown) / median(known));
    // One name: attempts 1 to 7.
    for (int i = 1; i <= 7; ++i)
        std::printf("attempt %d for one name: %.1f ms\n", i, timedLogin("backoff-name", "wrong"));
    CServiceManager::GetInstance()->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
