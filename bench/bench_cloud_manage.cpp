// Cloud device details window with 1,024 own devices: sorting by "Local Name" (a local name per
// row, asked from the service) and the Status filter ("Offline", then "All"), against the same
// texts in a QStandardItemModel behind a QSortFilterProxyModel, in the same run.
// Usage: bench_cloud_manage [repeats, default 5]
#include "CServiceManager.h"
#include "device_cloud_manage_modelex.h"
#include "device_cloud_mine_manage.h"
#include "svc_testing.h"
#include "svc_testing_cloud.h"
#include "tableviewex.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sorts a copy and returns the element at size/2, so an even count gives the upper of the two
// middle values; an empty vector gives 0 instead of indexing out of range.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds since the timer was last started or restarted, with the sub-millisecond part kept.
double ms(QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Cloud-Adm1n");
    qputenv("QUORVEX_CLOUD_PASSWORD", "Bench-Cloud-Cl0ud");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    SvcTesting::SetFastPasswordHash(true);
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->StartupService() != 0 || svc->MyCloudLogin("demo@quorvex.cloud", "Bench-Cloud-Cl0ud") != 0) {
        std::fprintf(stderr, "service start or cloud login failed\n");
        return 1;
    }
    SvcTesting::AddCloudDevices(1019, false, false);

    DevCloudMineManage widget;
    widget.resize(1000, 600);
    widget.show();
    widget.RefreshDevList();
    TableViewEx* view = widget.Form()->oTableView;
    CloudDevManageModelEx* model = widget.Model();
    // Taken after RefreshDevList, so it counts the rows the window actually holds; both sides use
    // this count.
    const int rows = model->rowCount();

    // The same texts in a standard model with a proxy.
    QStandardItemModel plain(rows, 7);
    // Copies each cell's display text, so the proxy sorts and filters the same strings the window
    // shows.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 7; ++c)
            plain.setItem(r, c, new QStandardItem(model->index(r, c).data().toString()));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&plain);
    // Column 6 is the one the plain side filters on, case-insensitively, as its counterpart of the
    // Status combo box.
    proxy.setFilterKeyColumn(6);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QTableView plainView;
    plainView.setModel(&proxy);
    plainView.resize(1000, 600);
    plainView.show();
    app.processEvents();

    std::vector<double> sortOurs, sortPlain, filterOurs, filterPlain;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        // The order flips each repeat, so every sort really reorders the rows instead of finding
        // them already sorted; processEvents puts the repaint inside the time.
        model->sort(3, i % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        app.processEvents();
        sortOurs.push_back(ms(t));
        t.restart();
        proxy.sort(3, i % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        app.processEvents();
        sortPlain.push_back(ms(t));

        t.restart();
        // Both changes are timed together, Offline and then back to All, so each repeat starts and
        // ends with every row shown.
        widget.Form()->filterBox->setCurrentText(QStringLiteral("Offline"));
        widget.Form()->filterBox->setCurrentText(QStringLiteral("All"));
        app.processEvents();
        filterOurs.push_back(ms(t));
        t.restart();
        proxy.setFilterFixedString(QStringLiteral("Offline"));
        // An empty fixed string matches every row, which restores the unfiltered view the way
        // "All" does.
        proxy.setFilterFixedString(QString());
        app.processEvents();
        filterPlain.push_back(ms(t));
    }
    // The loop leaves the box on All; switching to Offline once more and counting hidden rows
    // gives the offline count printed as rows - hidden.
    int hidden = 0;
    widget.Form()->filterBox->setCurrentText(QStringLiteral("Offline"));
    for (int r = 0; r < rows; ++r)
        hidden += view->isRowHidden(r);
    const double so = median(sortOurs), sp = median(sortPlain), fo = median(filterOurs), fp = median(filterPlain);
    std::printf("rows %d (offline shown %d)\n", rows, rows - hidden);
    // A zero plain time prints a ratio of 0 instead of dividing by zero.
    std::printf("sort by Local Name: ours %.2f ms, standard model + proxy %.2f ms, ratio %.2f\n", so, sp, sp > 0 ? so / sp : 0.0);
    std::printf("Status filter Offline+All: ours %.2f ms, standard model + proxy %.2f ms, ratio %.2f\n", fo, fp, fp > 0 ? fo / fp : 0.0);
    std::fflush(stdout);
    svc->CleanupService();
    return 0;
}
