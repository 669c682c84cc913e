// Alarm history export of 100,000 records: the exporter's writing (alarm texts, quoting,
// encoding, one write per line) of 500 chunks of 200 records as the service returns them,
// against writing the same bytes with QFile one write per line, in the same run (pairs
// alternate which side runs first; the figure is the median ratio). Then the chunk query's
// cost at the first and the last offset, and the whole timer-driven export through the page.
#include "CServiceManager.h"
#include "alarm_record_history.h"
#include "alarmrecord_form.h"
#include "common_csv_text.h"
#include "alarm_request_export.h"
#include "progressbar_dialog.h"
#include "svc_testing.h"
#include "svc_testing_alarm.h"
#include "uiseam.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <numeric>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kChunk = 200;

CAlarmQueryCond allAlarms()
{
    CAlarmQueryCond cond;
    CAlarmQueryCondItem closing;
    closing.key = 1;
    closing.op = 7;
    cond.items.push_back(closing);
    return cond;
}

qint64 runOurs(const std::vector<std::list<CAlarmBean>>& chunks, const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    RequestExport exporter;
    QElapsedTimer t;
    t.start();
    exporter.Start(kRecords, allAlarms(), &file);
    for (const std::list<CAlarmBean>& chunk : chunks)
        exporter.OnExport(chunk);
    file.close();
    return t.nsecsElapsed();
}

qint64 runBaseline(const std::vector<QByteArray>& lines, const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QElapsedTimer t;
    t.start();
    for (const QByteArray& line : lines)
        file.write(line);
    file.close();
    return t.nsecsElapsed();
}

// The line writing as the exporter did it before it wrote bytes: every field through QString.
qint64 runTextPath(const std::vector<std::list<CAlarmBean>>& chunks, const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QElapsedTimer t;
    t.start();
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    for (const std::list<CAlarmBean>& chunk : chunks)
        for (const CAlarmBean& a : chunk)
            file.write((CsvText::Line({CsvText::Field(text(a.alarmTime), false), CsvText::Field(text(a.sourceName), true),
                                       CsvText::Field(AlarmRecordForm::GetAlarmTypeText(a.alarmType, a.subType), false),
                                       CsvText::Field(AlarmRecordForm::GetAlarmLevelText(a.level), false),
                                       CsvText::Field(AlarmRecordForm::GetAlarmStatusText(a.acknowledged != 0), false),
                                       CsvText::Field(text(a.ackUser), true), CsvText::Field(text(a.ackTime), false),
                                       CsvText::Field(text(a.remarks), true)})
                        + QLatin1Char('\n'))
                           .toUtf8());
    file.close();
    return t.nsecsElapsed();
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("QUORVEX_DATA_DIR", dir.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "Bench-Adm1n");
    QApplication app(argc, argv);
    CServiceManager* svc = CServiceManager::GetInstance();
    if (SvcTesting::Start() != 0 || svc->SessionLogin("admin", "Bench-Adm1n", 0) != 0) {
        std::printf("service start or login failed\n");
        return 1;
    }
    CAlarmQueryCond cond = allAlarms();
    int total = 0;
    svc->AlarmQueryElement(cond, total);
    if (total < kRecords)
        SvcTesting::InsertAlarms(kRecords - total, 7);
    svc->AlarmQueryElement(cond, total);
    std::printf("alarms stored: %d\n", total);

    // The chunks as the service returns them, timing each query.
    std::vector<std::list<CAlarmBean>> chunks;
    std::vector<qint64> queryNs;
    for (int offset = 0; offset < kRecords; offset += kChunk) {
        cond.pageSize = kChunk;
        cond.pageStart = offset;
        std::list<CAlarmBean> chunk;
        QElapsedTimer t;
        t.start();
        svc->AlarmQueryElement(cond, chunk);
        queryNs.push_back(t.nsecsElapsed());
        chunks.push_back(std::move(chunk));
    }
    std::printf("chunk query (200 records): first %.2f ms, last %.2f ms, all %d chunks %.0f ms\n", ms(queryNs.front()),
                ms(queryNs.back()), int(queryNs.size()), ms(std::accumulate(queryNs.begin(), queryNs.end(), qint64(0))));
    // Alone, without the cursor of the chunk before: a query at the last offset.
    {
        CAlarmQueryCond last = allAlarms();
        last.pageSize = kChunk;
        last.pageStart = kRecords - kChunk;
        std::list<CAlarmBean> chunk;
        svc->AlarmQueryElement(last, chunk);   // warm
        CAlarmQueryCond other = allAlarms();
        other.pageSize = 1;
        svc->AlarmQueryElement(other, chunk);  // moves the cursor away
        QElapsedTimer t;
        t.start();
        svc->AlarmQueryElement(last, chunk);
        std::printf("chunk query at offset %d without a cursor: %.2f ms\n", kRecords - kChunk, ms(t.nsecsElapsed()));
    }

    std::vector<QByteArray> lines;
    lines.push_back(RequestExport::HeaderLine().toUtf8());
    for (const std::list<CAlarmBean>& chunk : chunks)
        for (const CAlarmBean& a : chunk)
            lines.push_back(RequestExport::RecordLine(a).toUtf8());

    const QString ours = dir.filePath(QStringLiteral("ours.csv"));
    const QString base = dir.filePath(QStringLiteral("base.csv"));
    std::vector<double> ratios, oursMs, baseMs;
    for (int pair = 0; pair < 7; ++pair) {
        qint64 o = 0, b = 0;
        if (pair % 2 == 0) {
            o = runOurs(chunks, ours);
            b = runBaseline(lines, base);
        } else {
            b = runBaseline(lines, base);
            o = runOurs(chunks, ours);
        }
        ratios.push_back(double(o) / double(b));
        oursMs.push_back(ms(o));
        baseMs.push_back(ms(b));
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(oursMs.begin(), oursMs.end());
    std::sort(baseMs.begin(), baseMs.end());
    QFile a(ours), b(base);
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    const QByteArray header = lines.front();
    const bool same = header + a.readAll() == b.readAll();
    std::printf("writing %d records, 7 alternated pairs: exporter median %.1f ms, QFile same bytes median %.1f ms; "
                "ratio median %.2fx (min %.2f, max %.2f); bytes identical: %s\n",
                kRecords, oursMs[oursMs.size() / 2], baseMs[baseMs.size() / 2], ratios[ratios.size() / 2],
                ratios.front(), ratios.back(), same ? "yes" : "no");

    // The former text path against the same QFile baseline, for the change's figure.
    {
        std::vector<double> textRatios;
        for (int pair = 0; pair < 5; ++pair) {
            const qint64 o = runTextPath(chunks, ours);
            const qint64 b = runBaseline(lines, base);
            textRatios.push_back(double(o) / double(b));
        }
        std::sort(textRatios.begin(), textRatios.end());
        std::printf("former text path, 5 pairs: ratio median %.2fx (max %.2f)\n", textRatios[2], textRatios.back());
    }

    // The whole export as the operator runs it: search, "Export", the timer-driven chunks.
    AlarmRecordHistory page;
    page.resize(1400, 900);
    page.show();
    page.Reset();
    page.queryBtn_slot();
    const QString whole = dir.filePath(QStringLiteral("whole.csv"));
    UiSeam::Scoped seam([&](const UiSeam::Request& r) {
        UiSeam::Reply reply;
        if (r.kind == UiSeam::SaveFileName)
            reply.path = whole;
        else if (r.kind == UiSeam::Dialog && r.dialog)
            reply.result = r.dialog->exec();
        return reply;
    });
    QElapsedTimer t;
    t.start();
    page.exportFileBtn_slot();
    const qint64 wholeNs = t.nsecsElapsed();
    QFile w(whole);
    w.open(QIODevice::ReadOnly);
    int lineCount = 0;
    while (!w.atEnd()) {
        w.readLine();
        ++lineCount;
    }
    std::printf("whole export through the page (total %d, 10 ms timer): %.0f ms, %d lines read back by line "
                "(quoted line breaks count twice)\n",
                page.TotalCount(), ms(wholeNs), lineCount);
    std::fflush(stdout);
    svc->SessionLogout();
    svc->CleanupService();
    return 0;
}
