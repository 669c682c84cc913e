// Sorting table rows through ModelEx (text and IP columns, both ways) against a
// QSortFilterProxyModel sorting the same rows of the same model, and against std::stable_sort
// of the same texts with the table's own comparison (CompareText, or the service's IPv4 value).
// Each pair runs on fresh models, the two sides alternating which goes first; figures are the
// sorting thread's processor time, with the median of per-pair ratios, min and max, and the
// growth of our time per row from 50k to 1M rows.
// Usage: bench_table_sort [max rows: 50000 | 200000 | 1000000]
#include "bench_stats.h"
#include "CCommonUtil.h"
#include "common_pinyin_manager.h"
#include "modelex.h"
#include "table_textorder.h"
#include <QApplication>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <time.h>
#include <vector>

namespace {

struct Row
{
    QString name;
    QString ip;
};

// A page's model holding its rows in one list, moved by swaps without a signal each.
class BenchModel : public ModelEx
{
public:
    explicit BenchModel(QList<Row> r)
        : rows(std::move(r))
    {
        m_listHeader << "Name" << "IP";
        SetIpColumn(1);
    }
    int rowCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : rows.size(); }
    int columnCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role == Qt::DisplayRole && i.isValid())
            return i.column() == 0 ? rows.at(i.row()).name : rows.at(i.row()).ip;
        return ModelEx::data(i, role);
    }
    QList<Row> rows;

protected:
    void ReorderRows(const std::vector<int>& order) override
    {
        Swaps(order, [this](int a, int b) { rows.swapItemsAt(a, b); });
    }
    bool MovesRows() const override { return true; }
};

// The same rows moved by one changePos signal per swap, as the pages that keep the signal do.
class SwapModel : public BenchModel
{
public:
    explicit SwapModel(QList<Row> r)
        : BenchModel(std::move(r))
    {
        connect(this, &ModelEx::changePos, this, [this](int a, int b) { rows.swapItemsAt(a, b); });
    }

protected:
    void ReorderRows(const std::vector<int>& order) override { ModelEx::ReorderRows(order); }
};

QList<Row> makeRows(int n)
{
    QRandomGenerator rng(2024);
    const QStringList words{"Front", "door", "Hall", "yard", "Gate", "lobby", "大门", "停车场", "camera", "Cam"};
    QList<Row> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        Row r;
        r.name = words.at(int(rng.bounded(words.size()))) + ' ' + QString::number(rng.bounded(5000));
        r.ip = QStringLiteral("%1.%2.%3.%4")
                   .arg(rng.bounded(1, 224))
                   .arg(rng.bounded(256))
                   .arg(rng.bounded(256))
                   .arg(rng.bounded(1, 255));
        rows << r;
    }
    return rows;
}

double cpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

using benchstats::Stats;
using benchstats::stats;

// Each side prepares its fresh data untimed and returns the processor time of its sort.
using Side = std::function<double()>;

struct Paired
{
    Stats ours, base, ratio;
};

Paired alternate(int pairs, const Side& ours, const Side& base)
{
    std::vector<double> a, b, r;
    for (int i = 0; i < pairs; ++i) {
        double x, y;
        if (i % 2 == 0) {
            x = ours();
            y = base();
        } else {
            y = base();
            x = ours();
        }
        a.push_back(x);
        b.push_back(y);
        r.push_back(x / y);
    }
    return {stats(a), stats(b), stats(r)};
}

QString cell(const Row& r, int column)
{
    return column == 0 ? r.name : r.ip;
}

// The old way: the texts' keys by the comparison itself, row numbers stable-sorted, rows moved.
double stableSortRows(const QList<Row>& source, int column, bool ascending)
{
    QList<Row> rows = source;
    const double t0 = cpuMs();
    std::vector<QString> texts;
    texts.reserve(size_t(rows.size()));
    for (const Row& r : rows)
        texts.push_back(cell(r, column));
    std::vector<int> perm(texts.size());
    std::iota(perm.begin(), perm.end(), 0);
    if (column == 1) {
        std::vector<unsigned long> keys;
        keys.reserve(texts.size());
        for (const QString& t : texts)
            keys.push_back(CCommonUtil::ToULongIp(t.toUtf8().toStdString()));
        std::stable_sort(perm.begin(), perm.end(),
                         [&](int a, int b) { return ascending ? keys[a] < keys[b] : keys[b] < keys[a]; });
    } else {
        const PinyinManager* pm = PinyinManager::GetInstance();
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            return ascending ? pm->CompareText(texts[a], texts[b]) < 0 : pm->CompareText(texts[b], texts[a]) < 0;
        });
    }
    QList<Row> sorted;
    sorted.reserve(rows.size());
    for (int p : perm)
        sorted.append(rows.at(p));
    rows.swap(sorted);
    return cpuMs() - t0;
}

template <class Model>
double modelSort(const QList<Row>& rows, int column, Qt::SortOrder order)
{
    Model model(rows);
    model.rows.detach(); // a page owns its rows: no copy while sorting
    const double t0 = cpuMs();
    model.sort(column, order);
    return cpuMs() - t0;
}

double proxySort(const QList<Row>& rows, int column, Qt::SortOrder order)
{
    BenchModel source(rows);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    const double t0 = cpuMs();
    proxy.sort(column, order);
    return cpuMs() - t0;
}

// Our order must be the stable order of the table's comparison.
bool sameAsStableSort(const QList<Row>& rows, int column, Qt::SortOrder order)
{
    BenchModel model(rows);
    model.sort(column, order);
    std::vector<int> perm(size_t(rows.size()));
    std::iota(perm.begin(), perm.end(), 0);
    const bool asc = order == Qt::AscendingOrder;
    const PinyinManager* pm = PinyinManager::GetInstance();
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
        if (column == 1) {
            const unsigned long x = CCommonUtil::ToULongIp(rows.at(a).ip.toStdString());
            const unsigned long y = CCommonUtil::ToULongIp(rows.at(b).ip.toStdString());
            return asc ? x < y : y < x;
        }
        return asc ? pm->CompareText(rows.at(a).name, rows.at(b).name) < 0
                   : pm->CompareText(rows.at(b).name, rows.at(a).name) < 0;
    });
    for (size_t p = 0; p < perm.size(); ++p)
        if (cell(model.rows.at(int(p)), column) != cell(rows.at(perm[p]), column))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int maxRows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    PinyinManager::GetInstance(); // the readings file is read at start-up, not while sorting
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::map<std::pair<int, int>, double> perRow; // (column, size) -> our median us per row
    bool checked = true;
    for (int n : {50000, 200000, 1000000}) {
        if (n > maxRows)
            break;
        const QList<Row> rows = makeRows(n);
        const int pairs = n >= 1000000 ? 3 : (n >= 200000 ? 5 : 9);
        if (n == 50000)
            for (int column : {0, 1})
                for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
                    checked = checked && sameAsStableSort(rows, column, order);
        for (int column : {0, 1}) {
            for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                const bool asc = order == Qt::AscendingOrder;
                const Paired proxy = alternate(pairs, [&] { return modelSort<BenchModel>(rows, column, order); },
                                               [&] { return proxySort(rows, column, order); });
                const Paired stable = alternate(pairs, [&] { return modelSort<BenchModel>(rows, column, order); },
                                                [&] { return stableSortRows(rows, column, asc); });
                const Paired swaps = alternate(pairs, [&] { return modelSort<BenchModel>(rows, column, order); },
                                               [&] { return modelSort<SwapModel>(rows, column, order); });
                std::vector<double> all{proxy.ours.median, stable.ours.median, swaps.ours.median};
                const double ours = stats(all).median;
                perRow[{column, n}] += ours * 1000.0 / n / 2; // both directions averaged
                std::printf("%7d rows, %s %s, %d pairs each, processor ms: ModelEx %.1f (goal at 1M < 1000); "
                            "vs QSortFilterProxyModel %.1f, ratio median %.3f, min %.3f, max %.3f; "
                            "vs stable_sort by the same comparison %.1f, ratio median %.3f, min %.3f, max %.3f; "
                            "vs a changePos signal per swap %.1f, ratio median %.3f\n",
                            n, column == 0 ? "text" : "ip  ", asc ? "asc " : "desc", pairs, ours, proxy.base.median,
                            proxy.ratio.median, proxy.ratio.min, proxy.ratio.max, stable.base.median,
                            stable.ratio.median, stable.ratio.min, stable.ratio.max, swaps.base.median,
                            swaps.ratio.median);
            }
        }
    }
    for (int column : {0, 1}) {
        const auto small = perRow.find({column, 50000});
        const auto big = perRow.find({column, 1000000});
        if (small != perRow.end() && big != perRow.end())
            std::printf("%s: %.3f us per row at 50k, %.3f at 1M, growth %.2fx\n", column == 0 ? "text" : "ip  ",
                        small->second, big->second, big->second / small->second);
    }
    std::printf("order at 50k %s the stable sort by the table's comparison\n", checked ? "equals" : "DIFFERS FROM");
    return checked ? 0 : 1;
}
