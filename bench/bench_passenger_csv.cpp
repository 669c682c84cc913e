// Statistics report export: channels x 60 units through the report's row builds (by channel,
// by time, each refreshing the shown model) and its CSV writer, against a QStandardItemModel
// filled with the same texts and a QTextStream writing the same prepared lines, in the same run.
// Pairs alternate which side runs first; the figure is the median of the per-pair ratios.
#include "CServiceManager.h"
#include "passenger_custom_plot_ex.h"
#include "passenger_report.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Every record holds this many hourly units, so each channel yields 60 rows in each build, and
// main sets the plot's time range to this many hours.
constexpr int kUnits = 60;

// Builds one record per channel with counts that repeat from run to run, and channel ids from
// 5000000 upwards. For example, c = 1 and i = 2 give entered (31 + 34) % 400 = 65 and left (13 +
// 14) % 380 = 27.
std::list<CTrafficStatisticsData> makeRecords(int channels)
{
    std::list<CTrafficStatisticsData> records;
    for (int c = 0; c < channels; ++c) {
        CTrafficStatisticsData d;
        d.channelId = 5000000 + c;
        d.unitCount = kUnits;
        // Every seventh channel (c = 0, 7, 14 and so on) gets result 0, which the baseline writes
        // as Failed; all others get 1 and Succeeded.
        d.result = c % 7 ? 1 : 0;
        for (int i = 0; i < kUnits; ++i) {
            d.entered[i] = static_cast<uint32_t>((c * 31 + i * 17) % 400);
            d.left[i] = static_cast<uint32_t>((c * 13 + i * 7) % 380);
        }
        records.push_back(d);
    }
    return records;
}

// One timed figure covers both row orders and the file write, just as runBaseline times two model
// builds and one stream write.
qint64 runOurs(PassengerReport& report, std::list<CTrafficStatisticsData>& records, const QString& path)
{
    QElapsedTimer t;
    t.start();
    report.FillRowsByChannel(1, kUnits, records);
    report.FillRowsByTime(1, kUnits, records);
    // This title matches the first line runBaseline writes, so both files begin with the same
    // line.
    report.WriteCsv(path, QStringLiteral("By Hour_2024-05-20 00_2024-05-22 12"));
    return t.nsecsElapsed();
}

// The same texts through the toolkit's own model and a plain stream.
qint64 runBaseline(const std::list<CTrafficStatisticsData>& records, const std::vector<QString>& times,
                   QTableView& view, const QString& path)
{
    QElapsedTimer t;
    t.start();
    const QString ok = QStringLiteral("Succeeded"), failed = QStringLiteral("Failed");
    QStringList lines;
    // Pass 0 groups rows by channel and pass 1 by time, each into a new model. Lines are cleared
    // on each pass, so only the by-time rows reach the file: 6,000 of them for 100 channels.
    for (int order = 0; order < 2; ++order) {
        auto* model = new QStandardItemModel(0, 5);
        model->setHorizontalHeaderLabels({"Channel Name", "Statistics Time", "People Entered", "People Left", "Result"});
        lines.clear();
        // The time text comes from times, prepared once in main, so its formatting is not part of
        // the baseline's timing.
        auto addRow = [&](const CTrafficStatisticsData& r, int i) {
            const QString name = QString::number(r.channelId);
            const QStringList texts{name, times[size_t(i)], QString::number(r.entered[i]), QString::number(r.left[i]),
                                    r.result == 1 ? ok : failed};
            QList<QStandardItem*> items;
            for (const QString& s : texts)
                items << new QStandardItem(s);
            model->appendRow(items);
            // The five texts are joined with commas and no quoting.
            lines << texts.join(QLatin1Char(','));
        };
        if (order == 0) {
            for (const CTrafficStatisticsData& r : records)
                for (int i = 0; i < kUnits; ++i)
                    addRow(r, i);
        } else {
            for (int i = 0; i < kUnits; ++i)
                for (const CTrafficStatisticsData& r : records)
                    addRow(r, i);
        }
        // The old model is deleted only after the view holds the new one. On the first call
        // view.model() is null, and deleting null does nothing.
        QAbstractItemModel* old = view.model();
        view.setModel(model);
        delete old;
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&file);
    out << "By Hour_2024-05-20 00_2024-05-22 12\n"
        << "Channel Name,Statistics Time,People Entered,People Left,Result\n";
    for (const QString& l : lines)
        out << l << "\n";
    out.flush();
    file.close();
    return t.nsecsElapsed();
}

// Takes a copy, sorts it and picks the middle element. With 7 pairs that is index 3, and with 3
// pairs index 1.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is read when QApplication is built, so this variable must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    QApplication app(argc, argv);
    CServiceManager::GetInstance()->StartupService();
    const QString ourFile = data.filePath(QStringLiteral("ours.csv"));
    const QString baseFile = data.filePath(QStringLiteral("base.csv"));

    PassengerReport report;
    const N_TIME_T start = 1716156000; // 2024-05-20 00:00 in Berlin
    report.Form()->oFormgraph->SetTimeRange(start, start + kUnits * 3600);
    std::vector<QString> times;
    for (int i = 0; i < kUnits; ++i) {
        QString t;
        // The time texts come from the report itself, so the baseline writes exactly the same
        // ones.
        report.GetTimeText(1, i, t);
        times.push_back(t);
    }
    QTableView baseView;

    std::printf("rows      ours ms   base ms   median ratio   worst ratio\n");
    double perRowSmall = 0, perRowLarge = 0;
    for (int channels : {100, 1000, 10000}) {
        std::list<CTrafficStatisticsData> records = makeRecords(channels);
        // With 10,000 channels each build makes 600,000 rows, so only 3 pairs are run. Both counts
        // are odd, so each median is a single measured value.
        const int pairs = channels >= 10000 ? 3 : 7;
        std::vector<double> ratios, ours, base;
        // These untimed runs fill caches and the file system before the measured pairs.
        runOurs(report, records, ourFile); // warm-up of both sides
        runBaseline(records, times, baseView, baseFile);
        for (int p = 0; p < pairs; ++p) {
            qint64 a = 0, b = 0;
            // Even pairs run ours first and odd pairs run the baseline first, so neither side
            // always follows the other's warm-up.
            if (p % 2 == 0) {
                a = runOurs(report, records, ourFile);
                b = runBaseline(records, times, baseView, baseFile);
            } else {
                b = runBaseline(records, times, baseView, baseFile);
                a = runOurs(report, records, ourFile);
            }
            ours.push_back(a / 1e6);
            base.push_back(b / 1e6);
            // A ratio above 1 means our export took longer than the baseline in that pair.
            ratios.push_back(double(a) / double(b));
        }
        const int rows = channels * kUnits;
        std::printf("%7d  %8.1f  %8.1f   %12.2f   %11.2f\n", rows, median(ours), median(base), median(ratios),
                    *std::max_element(ratios.begin(), ratios.end()));
        // The per-row medians at 6,000 and 600,000 rows feed the final line. A value of 1.00 there
        // means the time per row stayed the same.
        if (channels == 100)
            perRowSmall = median(ours) / rows;
        if (channels == 10000)
            perRowLarge = median(ours) / rows;
        // This checks the file from the last timed run of our export.
        if (QFile(ourFile).size() == 0)
            std::printf("export wrote nothing\n");
    }
    std::printf("growth of time per row, 600,000 against 6,000 rows: %.2fx\n", perRowLarge / perRowSmall);
    CServiceManager::DelInstance();
    return 0;
}
