// Pinyin lookup: reading the readings file, converting texts and the three comparisons.
#include "qv_test.h"
#include "common_pinyin_manager.h"
#include "svc_testing.h"
#include "CCommonUtil.h"
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace {
// This is the small readings file most tests load; every test expects 18 readings from it.
QString fixturePath()
{
    return qvtest::sourceDir() + QStringLiteral("/tests/common/pinyin_readings.txt");
}

// Writes the compact table of a readings text file, as the build does; answers its path.
QString writeTable(const QString& text, const QString& table)
{
    // Returns an empty string when the text cannot be read or the table cannot be written, and a
    // manager is then built from that empty path.
    QFile in(text);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    PinyinTable t;
    t.Parse(in.readAll());
    QFile out(table);
    if (!out.open(QIODevice::WriteOnly) || out.write(t.ToTable()) < 0)
        return QString();
    return table;
}

QStringList sortedBy(PinyinManager& pm, QStringList names)
{
    // stable_sort keeps names that compare equal in their input order, and the < 0 test gives the
    // strict ordering the sort requires.
    std::stable_sort(names.begin(), names.end(),
                     [&pm](const QString& a, const QString& b) { return pm.CompareText(a, b) < 0; });
    return names;
}

QStringList sortedByLists(PinyinManager& pm, QStringList names)
{
    // Sorts through converted entry lists and Compare, so a test can check that this path orders
    // names the same way CompareText does.
    std::stable_sort(names.begin(), names.end(), [&pm](const QString& a, const QString& b) {
        QList<PinyinEntry> la, lb;
        pm.GetPinyin(a, la);
        pm.GetPinyin(b, lb);
        return pm.Compare(la, lb) < 0;
    });
    return names;
}
} // namespace

class TestPinyinManager : public QObject
{
    Q_OBJECT
private slots:
    // Each row name tells which feature of the fixture file the code exercises; rows with found
    // false expect an empty reading.
    void readings_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("reading");
        QTest::newRow("grave a") << 0x4E0A << true << "shang";
        QTest::newRow("caron e") << 0x5317 << true << "bei";
        QTest::newRow("macron i") << 0x4EAC << true << "jing";
        QTest::newRow("two readings kept whole") << 0x884C << true << "xing hang";
        QTest::newRow("u diaeresis macron") << 0x5415 << true << QString::fromUtf8("lü");
        QTest::newRow("u diaeresis acute") << 0x9A74 << true << QString::fromUtf8("lü");
        QTest::newRow("u diaeresis caron") << 0x5973 << true << QString::fromUtf8("nü");
        QTest::newRow("u diaeresis grave") << 0x7EFF << true << QString::fromUtf8("lü");
        QTest::newRow("plain u diaeresis kept") << 0x5BF0 << true << QString::fromUtf8("lü");
        QTest::newRow("later line wins") << 0x9E23 << true << "ming";
        QTest::newRow("other marked letter kept") << 0x5514 << true << QString::fromUtf8("ḿ");
        QTest::newRow("line end normalised") << 0x6C5F << true << "jiang";
        QTest::newRow("no usable code point skipped") << 0 << false << "";
        QTest::newRow("comment and other tag skipped") << 0x4E00 << false << "";
        QTest::newRow("after a supplementary code point") << 0x4E2D << true << "zhong";
        QTest::newRow("after a bad code point") << 0x5C71 << true << "shan";
    }
    void readings()
    {
        QFETCH(int, code);
        QFETCH(bool, found);
        QFETCH(QString, reading);
        PinyinManager pm(fixturePath());
        QCOMPARE(pm.HasReading(ushort(code)), found);
        QCOMPARE(pm.Reading(ushort(code)), reading);
        // The count is the same in every row, so each row also checks that the whole file was
        // read.
        QCOMPARE(pm.ReadingCount(), 18);
        // The same answers from the compact table made of the file.
        QTemporaryDir dir;
        // The table is built in a temporary directory that is removed, with the table, when dir
        // leaves scope.
        const QString table = writeTable(fixturePath(), dir.filePath(QStringLiteral("readings.bin")));
        PinyinManager fromTable(table);
        QCOMPARE(fromTable.HasReading(ushort(code)), found);
        QCOMPARE(fromTable.Reading(ushort(code)), reading);
        QCOMPARE(fromTable.ReadingCount(), 18);
    }

    // The table the build makes answers as the readings file does, on every code unit, and
    // orders characters as their reading texts do.
    void tableAnswersAsTheFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("table");
        // An empty table tells the test to build one from the text. The second row uses the files
        // placed next to the module and is skipped when they are absent.
        QTest::newRow("fixture") << fixturePath() << QString();
        const QString res = QString::fromStdString(CCommonUtil::GetModulePath()) + QStringLiteral("res/");
        QTest::newRow("readings file and built table") << res + QStringLiteral("Unihan_Readings.txt")
                                                       << res + QStringLiteral("Unihan_Readings.bin");
    }
    void tableAnswersAsTheFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, table);
        if (!QFile::exists(text))
            QSKIP("the readings file is not built");
        QTemporaryDir dir;
        if (table.isEmpty())
            table = writeTable(text, dir.filePath(QStringLiteral("readings.bin")));
        QVERIFY(QFile::exists(table));
        PinyinManager a(text);
        PinyinManager b(table);
        QCOMPARE(b.ReadingCount(), a.ReadingCount());
        int previous = -1;
        // Walks all 65536 code units. For each one with a reading, CompareChar against the
        // previous code unit that had a reading must give the sign of comparing their reading
        // texts; for example, "bei" then "jing" gives -1.
        for (int c = 0; c < 0x10000; ++c) {
            const ushort u = ushort(c);
            QCOMPARE(b.HasReading(u), a.HasReading(u));
            QCOMPARE(b.Reading(u), a.Reading(u));
            if (previous >= 0 && a.HasReading(u)) {
                const int byText = a.Reading(ushort(previous)).compare(a.Reading(u));
                // QString::compare may return any magnitude, so only its sign is kept.
                const int expected = byText < 0 ? -1 : (byText > 0 ? 1 : 0);
                QCOMPARE(a.CompareChar(ushort(previous), u), expected);
                QCOMPARE(b.CompareChar(ushort(previous), u), expected);
            }
            if (a.HasReading(u))
                previous = c;
        }
        QList<PinyinEntry> la, lb;
        // Latin letters, spaces, digits and a character with two readings must convert to the same
        // entries from either source.
        a.GetPinyin(QStringLiteral("Lobby 北京 3号 行"), la);
        b.GetPinyin(QStringLiteral("Lobby 北京 3号 行"), lb);
        QCOMPARE(lb, la);
    }

    // A table damaged on disk loads nothing rather than wrong readings.
    void damagedTableLoadsNothing_data()
    {
        // cut bytes are dropped from the end of the table. flipAt is the offset where two 0xFF
        // bytes overwrite it, and -1 means no overwrite.
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("flipAt");
        QTest::newRow("truncated") << 100 << -1;
        QTest::newRow("syllable number out of range") << 0 << 24 + 2 * 0x5317;
        QTest::newRow("bad byte order") << 0 << 8;
    }
    void damagedTableLoadsNothing()
    {
        QFETCH(int, cut);
        QFETCH(int, flipAt);
        QTemporaryDir dir;
        const QString path = writeTable(fixturePath(), dir.filePath(QStringLiteral("readings.bin")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        if (cut > 0)
            bytes.chop(cut);
        if (flipAt >= 0) {
            bytes[flipAt] = char(0xFF);
            bytes[flipAt + 1] = char(0xFF);
        }
        // readAll left the position at the end, so the file is emptied, rewound and rewritten in
        // full with the damaged bytes.
        QVERIFY(f.resize(0));
        QVERIFY(f.seek(0));
        QCOMPARE(f.write(bytes), qint64(bytes.size()));
        f.close();
        // Cleared so HasLog sees only what this load reports.
        SvcTesting::ClearLog();
        PinyinManager pm(path);
        // Damage anywhere must leave no readings at all rather than a partial table.
        QCOMPARE(pm.ReadingCount(), 0);
        QVERIFY(!pm.HasReading(0x5317));
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Readings table [%1] is damaged").arg(path), 4));
    }

    void conversionIsCachedByLowerCase()
    {
        PinyinManager pm(fixturePath());
        QList<PinyinEntry> a, b;
        pm.GetPinyin(QStringLiteral("Ab北1"), a);
        pm.GetPinyin(QStringLiteral("aB北1"), b);
        // Texts that differ only in case share one cache entry and give the same result.
        QCOMPARE(pm.CacheSize(), 1);
        QCOMPARE(a, b);
        QCOMPARE(a.size(), 4);
        // Latin letters come back lower-cased and not found, the character comes back as its
        // reading, and the digit comes back as its own entry.
        QCOMPARE(a.at(0).text, QStringLiteral("a"));
        QVERIFY(!a.at(0).found);
        QCOMPARE(a.at(1).text, QStringLiteral("b"));
        QVERIFY(a.at(2).found);
        QCOMPARE(a.at(2).text, QStringLiteral("bei"));
        QCOMPARE(a.at(3).text, QStringLiteral("1"));

        QList<PinyinEntry> empty{PinyinEntry{true, QStringLiteral("stale")}};
        // An empty text empties the output list rather than leaving earlier entries in it.
        pm.GetPinyin(QString(), empty);
        QVERIFY(empty.isEmpty());

        // After ClearCache, a third spelling converts afresh to the same entries.
        pm.ClearCache();
        QCOMPARE(pm.CacheSize(), 0);
        QList<PinyinEntry> again;
        pm.GetPinyin(QStringLiteral("AB北1"), again);
        QCOMPARE(again, a);
    }

    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        // expected is the sign of CompareText(a, b). Empty text sorts first. Digits and Latin,
        // ordered by lower-cased code, come before readings, which are ordered alphabetically.
        // Equal readings defer to the next character and then to length, so "汉" precedes "漢字".
        QTest::newRow("empty before text") << "" << "a" << -1;
        QTest::newRow("both empty") << "" << "" << 0;
        QTest::newRow("digit before reading") << "3号" << "北京" << -1;
        QTest::newRow("latin before reading") << "zoo" << "北" << -1;
        QTest::newRow("readings alphabetical") << "上海" << "北京" << 1;
        QTest::newRow("case ignored") << "ABC" << "abc" << 0;
        QTest::newRow("lower-cased code order") << "B" << "a" << 1;
        QTest::newRow("same reading, next decides") << "汉b" << "漢a" << 1;
        QTest::newRow("same reading, length decides") << "汉" << "漢字" << -1;
        QTest::newRow("same reading equal") << "汉" << "漢" << 0;
    }
    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        PinyinManager pm(fixturePath());
        QCOMPARE(pm.CompareText(a, b), expected);
        // Swapping the arguments must negate the result, and Compare on the converted lists must
        // agree with CompareText.
        QCOMPARE(pm.CompareText(b, a), -expected);
        QList<PinyinEntry> la, lb;
        pm.GetPinyin(a, la);
        pm.GetPinyin(b, lb);
        QCOMPARE(pm.Compare(la, lb), expected);
    }

    void missingFileOrdersByText()
    {
        SvcTesting::ClearLog();
        // This is the table file name in a directory that does not exist, so opening it fails.
        const QString path = QStringLiteral("/nonexistent/") + QLatin1String(PinyinManager::kTableFile);
        PinyinManager pm(path);
        QCOMPARE(pm.ReadingCount(), 0);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Open file [%1] failed").arg(path), 4));
        // With no readings, Latin names still sort ignoring case, and these mixed names sort
        // exactly as plain std::sort on QString does.
        const QStringList names{QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("c")};
        const QStringList expected{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")};
        QCOMPARE(sortedBy(pm, names), expected);
        QCOMPARE(sortedByLists(pm, names), expected);
        const QStringList cn{QStringLiteral("上海"), QStringLiteral("北京"), QStringLiteral("3号"), QStringLiteral("abc")};
        QStringList byCode = cn;
        std::sort(byCode.begin(), byCode.end());
        QCOMPARE(sortedBy(pm, cn), byCode);
    }

    void realReadingsFile()
    {
        const QString path = QString::fromStdString(CCommonUtil::GetModulePath()) + QStringLiteral("res/Unihan_Readings.txt");
        if (!QFile::exists(path))
            QSKIP("the readings file is not built");
        PinyinManager pm(path);
        // The fixture's 18 readings cannot reach this threshold.
        QVERIFY(pm.ReadingCount() > 20000);
        const QStringList names{QStringLiteral("上海"), QStringLiteral("北京"), QStringLiteral("3号"), QStringLiteral("abc")};
        // Digits come first, then Latin, then Chinese names by reading, so bei comes before shang.
        const QStringList expected{QStringLiteral("3号"), QStringLiteral("abc"), QStringLiteral("北京"), QStringLiteral("上海")};
        QCOMPARE(sortedBy(pm, names), expected);
        QCOMPARE(sortedByLists(pm, names), expected);
        QCOMPARE(pm.Reading(0x7EFF), QString::fromUtf8("lü"));
    }
};

QV_TEST_CLASS(TestPinyinManager)
#include "tst_pinyin_manager.moc"
