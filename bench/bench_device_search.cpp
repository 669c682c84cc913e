// Online device search: n devices (32 to 256) answering one range probe in the first cycle,
// each shown at once (every count update asks DevCheckExist for every shown row), against
// appending the same n rows to a QStandardItemModel in the same run. Pairs alternate which side
// runs first; per size the medians, the median of the per-pair ratios and the worst ratio.
// Usage: bench_device_search [pairs, default 7]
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double searchRun(int n)
{
    DevSearchForm form;
    // A long cycle interval, so the timed wait below covers only the first search cycle.
    form.SetDeviceType(0);
    form.SetCycleInterval(3600 * 1000);
    form.resize(900, 500);
    // The run is over when this label shows the count of n devices.
    auto* label = form.findChild<QLabel*>(QStringLiteral("lblOnlineInfo"));
    QElapsedTimer t;
    // The timer starts before show(), so the time to show the form and everything its showing sets
    // off is counted.
    t.start();
    form.show();
    const QString done = QStringLiteral("Online Device (%1)").arg(n);
    // Events are handled in slices of at most 5 ms until the label reads, for n = 32, "Online
    // Device (32)", or until 60 s have passed.
    while (label->text() != done && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // nsecsElapsed() over 1e6 gives milliseconds with a fraction, finer than elapsed().
    const double ms = t.nsecsElapsed() / 1e6;
    form.hide();
    // Waits for tasks still queued on the global pool, so none of them run into the next timed
    // step of the pair.
    QThreadPool::globalInstance()->waitForDone();
    return ms;
}

double baselineRun(int n)
{
    QStandardItemModel model;
    // Seven columns, one for each cell of the row built below.
    model.setColumnCount(7);
    QTableView view;
    view.setModel(&model);
    view.resize(900, 500);
    // The view is shown before the timer starts, so only the row appends and their handling are
    // timed.
    view.show();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        QList<QStandardItem*> row;
        row << new QStandardItem() << new QStandardItem(QStringLiteral("10.9.9.%1").arg(i)) << new QStandardItem("QV-IPC2050")
            << new QStandardItem("1 Video Channels") << new QStandardItem(QStringLiteral("B%1").arg(i)) << new QStandardItem("V1.0")
            << new QStandardItem("No");
        model.appendRow(row);
        // Events are handled after every append, so the view takes in each row on its own, as the
        // search form does with each device.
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
    // These are set before QApplication is built, because the platform plugin is chosen at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric argument makes atoi return 0, and max raises it to 1, so there is always at
    // least one pair.
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    if (svcm()->StartupService() != 0 || svcm()->SessionLogin("admin", "Bench-Ds-Adm1n", 0) != 0) {
        std::fprintf(stderr, "service start or login failed\n");
        return 1;
    }
    // All 256 hosts are registered once, which covers the largest size; each size reaches only its
    // first n hosts through the address range set below.
    for (int i = 0; i < 256; ++i)
        SvcTesting::AddDiscoveryHost(QStringLiteral("10.9.9.%1").arg(i), "QV-IPC2050", "IPC", 2);
    SvcTesting::SetDiscoveryImmediate(true);
    std::printf("%5s %12s %12s %13s %12s\n", "rows", "search ms", "model ms", "median ratio", "worst ratio");
    for (int n : {32, 64, 128, 256}) {
        {
            // The block ends the settings object before any run, so the form reads a finished
            // range.
            auto s = DevConfigIni::Open();
            s->beginGroup("DevSearch");
            s->setValue("EnableAuto", false);
            s->setValue("EnableSection", true);
            s->setValue("StartAddress", "10.9.9.0");
            s->setValue("EndAddress", QStringLiteral("10.9.9.%1").arg(n - 1));
        }
        std::vector<double> search, base, ratios;
        for (int p = 0; p < pairs; ++p) {
            double a = 0, b = 0;
            // Even pairs run the search first and odd pairs the baseline first; with 7 pairs the
            // search leads 4 times.
            if (p % 2 == 0) {
                a = searchRun(n);
                b = baselineRun(n);
            } else {
                b = baselineRun(n);
                a = searchRun(n);
            }
            search.push_back(a);
            base.push_back(b);
            // A zero baseline time gives a ratio of 0 instead of a division by zero.
            ratios.push_back(b > 0 ? a / b : 0.0);
        }
        std::printf("%5d %12.1f %12.1f %13.2f %12.2f\n", n, median(search), median(base), median(ratios),
                    *std::max_element(ratios.begin(), ratios.end()));
        std::fflush(stdout);
    }
    svcm()->CleanupService();
    return 0;
}
