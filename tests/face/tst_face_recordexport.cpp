// Export of the pass-through records (CSV file and picture folder) and the shared writer.
#include "face_exportwriter.h"
#include "face_recordpassing.h"
#include "face_test_util.h"
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace facetest;

namespace {

constexpr N_TIME_T kBase = 1577869200;   // 2020-01-01 10:00 in Berlin

// Builds a record from a time, a source, both pictures and their stored file names; the names in
// csvAndPictures carry path parts and invalid characters on purpose.
CFaceAlarmLogInfo record(N_TIME_T t, const char* source, const QByteArray& snap, const char* snapName,
                         const QByteArray& face, const char* faceName)
{
    CFaceAlarmLogInfo r;
    r.alarmTime = t;
    r.alarmSource = source;
    r.snapPic = snap;
    r.snapPicName = snapName;
    r.facePic = face;
    r.facePicName = faceName;
    return r;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that is missing reads as "<missing>", so a failed comparison shows that nothing was
    // written rather than an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The page set to 2020-01-01 and the export run to its message.
QStringList exportFrom(const QString& csv, bool runs = true, QStringList* suffixes = nullptr)
{
    // The page is shown and sized so that its buttons can be clicked like an operator's.
    FaceRecordPassing page;
    page.resize(1400, 800);
    page.show();
    // The range spans the whole day in which the kBase records fall.
    page.findChild<QDateTimeEdit*>(QStringLiteral("oStartTimeEdit"))->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    page.findChild<QDateTimeEdit*>(QStringLiteral("oEndTimeEdit"))->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(23, 59, 59)));
    Seam seam;
    // The seam answers the save dialog with this path; with an empty path the export is cancelled,
    // as emptyAndCancelled checks.
    seam.path = csv;
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("exportBtn")), Qt::LeftButton);
    if (suffixes)
        *suffixes = seam.suffixes;
    // The export finishes in the background. This waits up to 60 s for a second entry in
    // seam.asked, the closing message, unless the export was cancelled or no message is expected
    // (runs false).
    if (runs && !csv.isEmpty() && !QTest::qWaitFor([&] { return seam.asked.size() >= 2; }, 60000))
        return {QStringLiteral("<no message>")};
    return seam.asked;
}

} // namespace

class TestFaceRecordExport : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetAndLogin(); }
    // Runs settle after each test, since an export may still be finishing in the background.
    void cleanup() { settle(); }

    void csvAndPictures()
    {
        QTemporaryDir tmp;
        const QByteArray face1 = SvcTesting::FacePortrait(11);
        const QByteArray snap1 = SvcTesting::FacePortrait(12, 320, 240);
        // Newest first in the file.
        QVERIFY(SvcTesting::AddFaceRecord(0, record(kBase + 50, "Gate 1, North", snap1, "s1.jpg", face1, "f1.jpg")));
        // Newest-first positions: this one is index 1, with a formula-like source, a name climbing
        // parent folders and no face bytes.
        QVERIFY(SvcTesting::AddFaceRecord(0, record(kBase + 40, "=HYPERLINK(\"x\")", QByteArray("abc"), "../../x.jpg", QByteArray(), "f2.jpg")));
        // Index 2: quotes in the source, a snapshot named "..", and face bytes with an empty name.
        QVERIFY(SvcTesting::AddFaceRecord(0, record(kBase + 30, "Plain \"quoted\"", QByteArray("def"), "..", QByteArray("ghi"), "")));
        // Index 3: a newline in the source, a control character plus : * ? in the snapshot name,
        // and both kinds of separator in the face name.
        QVERIFY(SvcTesting::AddFaceRecord(0, record(kBase + 20, "Line\nbreak", QByteArray("jkl"), "a\x01:b*?.jpg", QByteArray("mno"), "sub\\dir/f5.jpg")));
        const QString csv = tmp.path() + QStringLiteral("/out/a.csv");
        QVERIFY(QDir().mkpath(tmp.path() + QStringLiteral("/out")));
        // Clears the journal so that calls() sees only the requests made by the export.
        SvcTesting::ClearJournal();
        QStringList suffixes;
        const QStringList asked = exportFrom(csv, true, &suffixes);
        // The seam saw the export's title first and then the closing message.
        QCOMPARE(asked, (QStringList{QStringLiteral("Export Pass-Thru Records"), QStringLiteral("Export finished.")}));
        // Only the csv suffix is offered in the save dialog.
        QCOMPARE(suffixes, QStringList{QStringLiteral("csv")});
        // Counted again with a page size of 1, then one fetch per record.
        const QStringList counts = calls(QStringLiteral("FaceAlarmQueryElement"));
        QCOMPARE(counts.size(), 1);
        // A single count whose leading arguments are 0, 1, 0, followed by the search conditions.
        QVERIFY2(counts.first().startsWith(QStringLiteral("0, 1, 0, (1,3,")), qPrintable(counts.first()));
        // Four fetches with indexes 0 to 3, one record each and in order.
        QCOMPARE(calls(QStringLiteral("FaceAlarmGetElement")),
                 (QStringList{"0, 1, 0", "1, 1, 0", "2, 1, 0", "3, 1, 0"}));

        // Pictures go to an Image folder beside the CSV; the trailing slash lets names be appended
        // directly.
        const QString img = tmp.path() + QStringLiteral("/out/Image/");
        QCOMPARE(readAll(img + QStringLiteral("f1.jpg")), face1);
        QCOMPARE(readAll(img + QStringLiteral("s1.jpg")), snap1);
        // "../../x.jpg" is reduced to x.jpg inside Image; the check at 413 confirms that nothing
        // landed two folders up.
        QCOMPARE(readAll(img + QStringLiteral("x.jpg")), QByteArray("abc"));
        // The record at index 2 (kBase + 30) falls back to its index followed by "_snap.jpg".
        QCOMPARE(readAll(img + QStringLiteral("2_snap.jpg")), QByteArray("def"));   // ".." is no name
        // The control character and the : * ? are dropped from "a\x01:b*?.jpg", which leaves
        // ab.jpg.
        QCOMPARE(readAll(img + QStringLiteral("ab.jpg")), QByteArray("jkl"));
        QCOMPARE(readAll(img + QStringLiteral("f5.jpg")), QByteArray("mno"));
        QVERIFY(!QFile::exists(tmp.path() + QStringLiteral("/x.jpg")));
        // Exactly the six files read above; record 1 had no face bytes and therefore wrote none.
        QCOMPARE(QDir(img).entryList(QDir::Files).size(), 6);

        const QList<QByteArray> lines = readAll(csv).split('\n');
        QCOMPARE(lines.first(), QByteArray("Alarm Time,Alarm Source,Snapshot Image,Face Image"));
        // The newest record comes first. The source contains a comma, so it is quoted, and the
        // picture columns hold full paths.
        QCOMPARE(lines.at(1), QByteArray("2020-01-01 10:00:50,\"Gate 1, North\",") + (img + "s1.jpg").toUtf8() + ','
                                  + (img + "f1.jpg").toUtf8());
        // The formula-like source gets a leading apostrophe, its quotes are doubled and the whole
        // field is quoted; the face column is empty because there were no face bytes.
        QCOMPARE(lines.at(2), QByteArray("2020-01-01 10:00:40,\"'=HYPERLINK(\"\"x\"\")\",") + (img + "x.jpg").toUtf8() + ',');

        // What a spreadsheet or Python's csv module reads back.
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // The parse-back check only runs where python3 is available.
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        QProcess p;
        // The script prints each parsed row as its field count followed by its fields joined with
        // '|'. Newlines inside fields are printed as backslash-n, so every row stays on one output
        // line.
        p.start(python, {QStringLiteral("-c"),
                         QStringLiteral("import csv,sys\nfor r in csv.reader(open(sys.argv[1], newline='')):\n"
                                        "    print(len(r), '|'.join(r).replace('\\n', '\\\\n'))"),
                         csv});
        QVERIFY(p.waitForFinished(30000));
        const QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Five rows, the header plus four records, each with exactly 4 fields: the quoting kept
        // commas and newlines inside their fields.
        QCOMPARE(rows.size(), 5);
        for (const QString& row : rows)
            QVERIFY2(row.startsWith(QStringLiteral("4 ")), qPrintable(row));
        QVERIFY(rows.at(1).contains(QStringLiteral("|Gate 1, North|")));
        QVERIFY(rows.at(3).contains(QStringLiteral("|Plain \"quoted\"|")));
        QVERIFY(rows.at(4).contains(QStringLiteral("|Line\\nbreak|")));
    }

    void emptyAndCancelled()
    {
        QTemporaryDir tmp;
        // Cancelled: no query, no file.
        SvcTesting::ClearJournal();
        // Cancelled: the seam saw only the title, and no count was made.
        QCOMPARE(exportFrom(QString()), QStringList{QStringLiteral("Export Pass-Thru Records")});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceAlarmQueryElement")), 0);
        // No match: the header only.
        const QString csv = tmp.path() + QStringLiteral("/none.csv");
        QCOMPARE(exportFrom(csv).last(), QStringLiteral("Export finished."));
        // The service was reset in init and holds no matching records, so only the header and its
        // newline are written.
        QCOMPARE(readAll(csv), QByteArray("Alarm Time,Alarm Source,Snapshot Image,Face Image\n"));
    }

    void failures()
    {
        QTemporaryDir tmp;
        // Two records that have only snapshot pictures.
        QVERIFY(SvcTesting::AddFaceRecord(0, record(kBase + 10, "A", QByteArray("1"), "a.jpg", QByteArray(), "")));
        QVERIFY(SvcTesting::AddFaceRecord(0, record(kBase + 5, "B", QByteArray("2"), "b.jpg", QByteArray(), "")));
        // A file that cannot be written is reported as such, with a log line and no folder.
        const QString blocked = tmp.path() + QStringLiteral("/missing/dir/a.csv");
        // The parent folders do not exist. The writer does not create them and ends with the error
        // text for 8010.
        QCOMPARE(exportFrom(blocked).last(), errorText(8010));
        // No folder was made, the Image folder included.
        QVERIFY(!QDir(tmp.path() + QStringLiteral("/missing")).exists());
        // QTRY_VERIFY keeps polling until the log line for the blocked path appears.
        QTRY_VERIFY(SvcTesting::HasLog(QStringLiteral("Open file [%1] failed").arg(blocked), 4));
        // A fetch that fails leaves its line out; the others keep their order.
        const QString csv = tmp.path() + QStringLiteral("/b.csv");
        // The first fetch fails, and that is the newest record, A.
        SvcTesting::FailNext(QStringLiteral("FaceAlarmGetElement"), 1001);
        QCOMPARE(exportFrom(csv).last(), QStringLiteral("Export finished."));
        const QList<QByteArray> lines = readAll(csv).split('\n');
        // Three pieces: the header, B's line and the empty piece after the final newline.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(1).startsWith("2020-01-01 10:00:05,B,"));
        // A failed count shows its code and starts nothing.
        PopCatcher pops;
        SvcTesting::FailNext(QStringLiteral("FaceAlarmQueryElement"), 2026);
        // runs is false because a failed count starts no export and sends no closing message
        // through the seam.
        QCOMPARE(exportFrom(tmp.path() + QStringLiteral("/c.csv"), false), QStringList{QStringLiteral("Export Pass-Thru Records")});
        QCOMPARE(pops.texts(), QStringList{errorText(2026)});
        // No file is created when the count fails.
        QVERIFY(!QFile::exists(tmp.path() + QStringLiteral("/c.csv")));
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "f1.jpg" << "f1.jpg";
        // Only the last path component survives, whichever separator is used.
        QTest::newRow("parent folders") << "../../x.jpg" << "x.jpg";
        QTest::newRow("windows path") << "C:\\pics\\y.jpg" << "y.jpg";
        // "..", "." and names that are empty or end in a separator all give an empty name.
        QTest::newRow("dot dot") << ".." << "";
        QTest::newRow("dot") << "." << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only a folder") << "dir/" << "";
        // Characters that are invalid in file names are removed and the rest is kept in order.
        QTest::newRow("invalid characters") << "a:b*c?d\"e<f>g|h.jpg" << "abcdefgh.jpg";
        QTest::newRow("control characters") << QString("a\tb\nc.jpg") << "abc.jpg";
        // Non-ASCII letters are kept unchanged.
        QTest::newRow("unicode kept") << QString::fromUtf8("视频.jpg") << QString::fromUtf8("视频.jpg");
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(FaceExportWriter::SafeFileName(name), safe);
    }
};

QV_TEST_CLASS(TestFaceRecordExport)
#include "tst_face_recordexport.moc"
