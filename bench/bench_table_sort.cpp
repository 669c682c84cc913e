// Sorting 50,000 table rows through ModelEx (text and IP columns) against QSortFilterProxyModel
// sorting the same rows in the same run.
#include "common_pinyin_manager.h"
#include "modelex.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <cstdio>
#include <limits>

namespace {

struct Row
{
    QString name;
    QString ip;
};

class BenchModel : public ModelEx
{
public:
    explicit BenchModel(QList<Row> r)
        : rows(std::move(r))
    {
        m_listHeader << "Name" << "IP";
        SetIpColumn(1);
        connect(this, &ModelEx::changePos, this, [this](int a, int b) { rows.swapItemsAt(a, b); });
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
        r.ip = QStringLiteral("%1.%2.%3.%4").arg(rng.bounded(1, 224)).arg(rng.bounded(256)).arg(rng.bounded(256)).arg(rng.bounded(1, 255));
        rows << r;
    }
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = 50000;
    const QList<Row> rows = makeRows(n);
    PinyinManager::GetInstance(); // the readings file is read at start-up, not while sorting
    bool allWithin = true;
    for (int column : {0, 1}) {
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            // Best of three runs each, on fresh models.
            qint64 ours = std::numeric_limits<qint64>::max();
            qint64 theirs = ours;
            for (int run = 0; run < 3; ++run) {
                BenchModel model(rows);
                QElapsedTimer t;
                t.start();
                model.sort(column, order);
                ours = qMin(ours, t.nsecsElapsed());

                BenchModel source(rows);
                QSortFilterProxyModel proxy;
                proxy.setSourceModel(&source);
                t.restart();
                proxy.sort(column, order);
                theirs = qMin(theirs, t.nsecsElapsed());
            }

            const double ratio = double(ours) / double(theirs);
            allWithin = allWithin && ratio <= 1.0;
            std::printf("%s %s: ModelEx %.1f ms, QSortFilterProxyModel %.1f ms, ratio %.3f\n",
                        column == 0 ? "text" : "ip  ", order == Qt::AscendingOrder ? "asc " : "desc",
                        ours / 1e6, theirs / 1e6, ratio);
        }
    }
    std::printf("%s\n", allWithin ? "all within the proxy's time" : "SLOWER than the proxy");
    return 0;
}
