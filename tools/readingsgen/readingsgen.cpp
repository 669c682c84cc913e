// Writes the compact readings table from the readings file: readingsgen <Unihan_Readings.txt> <table>
#include "common_pinyin_table.h"
#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    // Status 2 marks wrong usage; every other failure returns 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <readings file> <table>\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    PinyinTable table;
    table.Parse(in.readAll());
    // Input that parses to no readings counts as a failure, so no empty table is written.
    if (table.ReadingCount() == 0) {
        std::fprintf(stderr, "no readings in %s\n", argv[1]);
        return 1;
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing table
    // untouched.
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(table.ToTable()) < 0 || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("readingsgen: %d readings, %d syllables\n", table.ReadingCount(), table.SyllableCount());
    return 0;
}
