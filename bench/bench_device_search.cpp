// Online device search: 256 devices answering one range probe in the first cycle, each shown
// at once (every count update asks DevCheckExist for every shown row), against appending the
// same 256 rows to a QStandardItemModel in the same run.
// Usage: bench_device_search [repeats, default 3]
#include "CServiceManager.h"
#include "device_config_ini.h"
#include "device_search_form.h"
#include "svc_testing_discovery.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

double best(std::vector<double> v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double searchRun()
{
    DevSearchForm form;
    form.SetDeviceType(0);
    form.SetCycleInterval(3600 * 1000);
    form.resize(900, 500);
    auto* label = form.findChild<QLabel*>(QStringLiteral("lblOnlineInfo"));
    QElapsedTimer t;
    t.start();
    form.show();
    while (label->text() != QStringLiteral("Online Device (256)") && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = t.nsecsElapsed() / 1e6;
    form.hide();
    QThreadPool::globalInstance()->waitForDone();
    return ms;
}

double baselineRun()
{
    QStandardItemModel model;
    model.setColumnCount(7);
    QTableView view;
    view.setModel(&model);
    view.resize(900, 500);
    view.show();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 256; ++i) {
        QList<QStandardItem*> row;
        row << new QStandardItem() << new QStandardItem(QStringLiteral("10.9.9.%1").arg(i)) << new QStandardItem("QV-IPC2050")
            << new QStandardItem("1 Video Channels") << new QStandardItem(QStringLiteral("B%1").arg(i)) << new QStandardItem("V1.0")
            << new QStandardItem("No");
        model.appendRow(row);
        QCoreApplication::processEvents();
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Ds-Adm1n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    if (svcm()->StartupService() != 0 || svcm()->SessionLogin("admin", "Bench-Ds-Adm1n", 0) != 0) {
        std::fprintf(stderr, "service start or login failed\n");
        return 1;
    }
    for (int i = 0; i < 256; ++i)
        SvcTesting::AddDiscoveryHost(QStringLiteral("10.9.9.%1").arg(i), "QV-IPC2050", "IPC", 2);
    SvcTesting::SetDiscoveryImmediate(true);
    {
        auto s = DevConfigIni::Open();
        s->beginGroup("DevSearch");
        s->setValue("EnableAuto", false);
        s->setValue("EnableSection", true);
        s->setValue("StartAddress", "10.9.9.0");
        s->setValue("EndAddress", "10.9.9.255");
    }
    std::vector<double> search, base;
    for (int r = 0; r < repeats; ++r) {
        search.push_back(searchRun());
        base.push_back(baselineRun());
    }
    const double s = best(search), b = best(base);
    std::printf("256 found devices shown one by one (DevCheckExist per row per update): %.1f ms\n", s);
    std::printf("256 rows appended to a QStandardItemModel:                          %.1f ms\n", b);
    std::printf("ratio: %.1f\n", b > 0 ? s / b : 0.0);
    svcm()->CleanupService();
    return 0;
}
