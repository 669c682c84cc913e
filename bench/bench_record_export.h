#pragma once
// Shared by the record-export benchmarks: the plain side (the same CSV bytes and picture files
// written with QFile) read back from one export, and the alternated pairs over growing sizes.
// Each timed run, on either side, writes into an emptied folder, as an export to a new folder
// does: overwriting the pictures of the run before would time the file system freeing (and, on
// a disk mounted with discard, trimming) their blocks instead of the export.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include <unistd.h>

namespace bench_export {

struct Plain
{
    QList<QByteArray> lines;   // header first
    QList<QPair<QString, QByteArray>> files;
    int picturesPerLine = 0;
};

inline qint64 runPlain(const Plain& p, const QString& csv)
{
    QElapsedTimer t;
    t.start();
    QFile f(csv);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QDir().mkpath(QFileInfo(csv).absolutePath() + QStringLiteral("/Image/"));
    f.write(p.lines.first());
    for (int i = 1; i < p.lines.size(); ++i) {
        for (int k = 0; k < p.picturesPerLine; ++k) {
            const auto& file = p.files.at((i - 1) * p.picturesPerLine + k);
            QFile pic(file.first);
            pic.open(QIODevice::WriteOnly | QIODevice::Truncate);
            pic.write(file.second);
            pic.close();
        }
        f.write(p.lines.at(i));
    }
    f.close();
    return t.nsecsElapsed();
}

inline void print(const char* what, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("%s: median %.3f, min %.3f, max %.3f (%zu pairs)\n", what, v[v.size() / 2], v.front(), v.back(), v.size());
}

// The plain side's work: exactly the lines and picture files the export wrote for `csv`. The
// picture paths stand in the cells `cells` (a negative index counts from the line's end).
inline Plain readBack(const QString& csv, const QString& imgOurs, const QString& imgPlain, const std::vector<int>& cells)
{
    Plain p;
    p.picturesPerLine = int(cells.size());
    QFile f(csv);
    f.open(QIODevice::ReadOnly);
    const QByteArray all = f.readAll();
    for (const QByteArray& line : all.split('\n')) {
        if (line.isEmpty())
            continue;
        p.lines << QByteArray(line).replace(imgOurs.toUtf8(), imgPlain.toUtf8()) + '\n';
        if (p.lines.size() == 1)
            continue;
        const QList<QByteArray> parts = line.split(',');
        for (int k : cells) {
            const QString path = QString::fromUtf8(parts.at(k < 0 ? parts.size() + k : k));
            QFile pic(path);
            pic.open(QIODevice::ReadOnly);
            p.files << qMakePair(QString(path).replace(imgOurs, imgPlain), pic.readAll());
        }
    }
    return p;
}

// Empties the folder of `csv` (untimed) and waits until the file system has written the change.
inline void emptyFolder(const QString& csv)
{
    const QString dir = QFileInfo(csv).absolutePath();
    QDir(dir + QStringLiteral("/Image")).removeRecursively();
    QFile::remove(csv);
    ::sync();
}

// For n = largest/4, largest/2 and largest: one export to learn the plain side's work, then
// `pairs` alternated pairs of runOurs(n) and the plain writing; prints the medians and ratios.
inline void measure(const QString& dataDir, int largest, int pairs, const std::vector<int>& cells,
                    const std::function<qint64(const QString& csv, int n)>& runOurs)
{
    const QString ours = dataDir + QStringLiteral("/ours/a.csv");
    const QString plain = dataDir + QStringLiteral("/plain/a.csv");
    QDir().mkpath(dataDir + QStringLiteral("/ours"));
    QDir().mkpath(dataDir + QStringLiteral("/plain"));
    const QString imgOurs = dataDir + QStringLiteral("/ours/Image/");
    const QString imgPlain = dataDir + QStringLiteral("/plain/Image/");
    double firstPerRecord = 0;
    for (int n : {largest / 4, largest / 2, largest}) {
        runOurs(ours, n);
        const Plain p = readBack(ours, imgOurs, imgPlain, cells);
        std::vector<double> ratios;
        std::vector<double> oursNs;
        for (int i = 0; i < pairs; ++i) {
            qint64 o = 0, b = 0;
            auto timeOurs = [&] {
                emptyFolder(ours);
                o = runOurs(ours, n);
            };
            auto timePlain = [&] {
                emptyFolder(plain);
                b = runPlain(p, plain);
            };
            if (i % 2) {
                timePlain();
                timeOurs();
            } else {
                timeOurs();
                timePlain();
            }
            ratios.push_back(double(o) / double(b));
            oursNs.push_back(double(o));
        }
        std::sort(oursNs.begin(), oursNs.end());
        const double perRecord = oursNs[oursNs.size() / 2] / n / 1e3;
        if (firstPerRecord == 0)
            firstPerRecord = perRecord;
        std::printf("n = %d (%d lines, %d pictures): export median %.2f s, %.1f us a record (x%.2f of the smallest)\n", n,
                    int(p.lines.size()), int(p.files.size()), oursNs[oursNs.size() / 2] / 1e9, perRecord,
                    perRecord / firstPerRecord);
        print("  export / plain QFile writing", ratios);
    }
}

} // namespace bench_export
