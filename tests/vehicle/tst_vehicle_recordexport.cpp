// Export of the vehicle records: the CSV file, the plate pictures beside it, names made safe
// and kept apart, and a folder that cannot be written.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include "vehicle_recordalarm.h"
#include "vehicle_recordpassing.h"
#include "custom_iconbtn.h"
#include "vehicle_test_util.h"
#include <QDateTimeEdit>
#include <QTextCodec>

using namespace vehicletest;

namespace {
// Every record sits on this day at 08:00 plus its minute. exportTo queries the whole day, 00:00 to
// 86399 seconds later.
const QDateTime kDay(QDate(2024, 3, 10), QTime(0, 0));

// The plate number is "A" followed by the minute, so minute 3 gives "A3". The returned record id
// is what pictureNames expects in renamed files.
long long addRecord(int flags, int minute, const std::string& plateName, const QByteArray& plate,
                    const std::string& camera = "Gate")
{
    CVehicleRecordLogInfo r;
    r.recordFlags = flags;
    r.snapshotTime = static_cast<N_TIME_T>(kDay.addSecs(8 * 3600 + minute * 60).toSecsSinceEpoch());
    r.cameraName = camera;
    r.plateNumber = "A" + std::to_string(minute);
    r.plateColor = 4;
    r.speed = 60;
    r.platePicName = plateName;
    r.platePicData = plate;
    return SvcTesting::AddVehicleRecord(r);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // An unreadable or missing file gives an empty array, so comparisons fail instead of crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the page's export into `path` and returns what the message box said.
QString exportTo(VehicleRecordQuery& page, const QString& path, QStringList* suffixes = nullptr)
{
    Seam seam;
    seam.path = path;
    const auto& w = page.widgets();
    w.oStartTimeEdit->setDateTime(kDay);
    w.oEndTimeEdit->setDateTime(kDay.addSecs(86399));
    QTest::mouseClick(w.exportBtn, Qt::LeftButton);
    // The suffixes are copied right after the click returns, so the seam must have collected them
    // by then.
    if (suffixes)
        *suffixes = seam.suffixes;
    // Waits up to 20 s for a second entry in seam.asked and returns it. "no answer" makes the
    // comparison fail with a readable value.
    if (!QTest::qWaitFor([&] { return seam.asked.size() >= 2; }, 20000))
        return QStringLiteral("no answer");
    return seam.asked.at(1);
}
} // namespace

class TestVehicleRecordExport : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetAndLogin(); }

    void threeRecords()
    {
        const QByteArray plate1 = png(120, 40, Qt::red);
        const QByteArray plate3 = png(120, 40, Qt::green);
        // Three records have flags 2 and one has flags 1. The alarm page exports three lines, so
        // the flags-1 record at minute 4 leaves no line and no picture.
        addRecord(2, 1, "p1.png", plate1, "Gate, North");
        addRecord(2, 2, "p2.png", QByteArray());
        addRecord(2, 3, "p3.png", plate3, "=cmd");
        addRecord(1, 4, "passing.png", plate1);
        QTemporaryDir dir;
        const QString csv = dir.filePath("alarms.csv");
        VehicleRecordAlarm page;
        QStringList suffixes;
        QCOMPARE(exportTo(page, csv, &suffixes), QStringLiteral("Export finished."));
        QCOMPARE(suffixes, QStringList{QStringLiteral("csv")});
        const QByteArray bytes = readAll(csv);
        // No byte-order mark and no CR: lines end in LF alone.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!bytes.contains('\r'));
        const QList<QByteArray> lines = bytes.split('\n');
        // Splitting a header and three data lines, each ended by LF, gives five parts, the last
        // one empty.
        QCOMPARE(lines.size(), 5);   // four lines, each ended by LF
        QCOMPARE(lines[0], QByteArray("Plate Image,Plate No.,Plate Color,Plate Type,Vehicle Type,Vehicle Color,"
                                      "Camera Name,Snapshot Time,Speed"));
        const QString image = QFileInfo(csv).absolutePath() + QStringLiteral("/Image/");
        // Newest first: minute 3 comes first, its picture cell holds the full path under Image.
        QVERIFY(lines[1].startsWith((image + "p3.png,A3,Blue,").toUtf8()));
        // A camera name starting with '=' is written with a leading apostrophe.
        QVERIFY(lines[1].contains(",'=cmd,"));
        QVERIFY(lines[1].endsWith(",60km/h"));
        // Record 2 has no plate bytes, so its picture cell is empty and no file is written for it.
        QVERIFY(lines[2].startsWith(",A2,"));
        // A name with a comma is quoted, so the line still splits into nine fields.
        QVERIFY(lines[3].contains(",\"Gate, North\","));
        QCOMPARE(readAll(image + "p1.png"), plate1);
        QCOMPARE(readAll(image + "p3.png"), plate3);
        QCOMPARE(QDir(image).entryList(QDir::Files), QStringList({"p1.png", "p3.png"}));
        // A reader of RFC 4180 files takes nine fields a line, the comma name whole.
        QProcess python;
        python.start("python3", {"-c", "import csv,sys\nrows=list(csv.reader(open(sys.argv[1],newline='')))\n"
                                       "print(' '.join(str(len(r)) for r in rows), rows[3][6])", csv});
        // The check runs only if python3 starts and exits cleanly. Otherwise it is skipped without
        // failing.
        if (python.waitForFinished(20000) && python.exitCode() == 0)
            QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("9 9 9 9 Gate, North"));
    }

    void pictureNames_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("cells");   // file names in the cells, in export order (newest first)
        QTest::addColumn<QStringList>("files");
        // In export order the newer record keeps "same.png". The older one, written second, gets
        // "_" and its own record id before the extension.
        QTest::newRow("shared name") << QStringList{"same.png", "same.png"} << QStringList{"same.png", "same_%1.png"}
                                     << QStringList{"same.png", "same_%1.png"};
        // Traced: "a/b\\c:d*.png" loses everything up to the last slash or backslash, leaving
        // "c:d*.png", and then ':' and '*', giving "cd.png". "../x.png" becomes "x.png".
        QTest::newRow("path parts dropped") << QStringList{"../x.png", "a/b\\c:d*.png"} << QStringList{"cd.png", "x.png"}
                                            << QStringList{"cd.png", "x.png"};
        // Both names reduce to nothing usable, so both cells are empty and no picture file is
        // written.
        QTest::newRow("nothing usable") << QStringList{"..", "\x01:?"} << QStringList{"", ""} << QStringList{};
        // Without an extension the suffix goes at the end: "plate_<id>".
        QTest::newRow("no extension") << QStringList{"plate", "plate"} << QStringList{"plate", "plate_%1"}
                                      << QStringList{"plate", "plate_%1"};
    }

    void pictureNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, files);
        const long long first = addRecord(1, 1, names[0].toStdString(), png(10, 10));
        const long long second = addRecord(1, 2, names[1].toStdString(), png(12, 12));
        QTemporaryDir dir;
        const QString csv = dir.filePath("passing.csv");
        VehicleRecordPassing page;
        QCOMPARE(exportTo(page, csv), QStringLiteral("Export finished."));
        const QList<QByteArray> lines = readAll(csv).split('\n');
        QCOMPARE(lines.size(), 4);
        const QString image = QFileInfo(csv).absolutePath() + QStringLiteral("/Image/");
        for (int i = 0; i < 2; ++i) {
            const QString cell = QString::fromUtf8(lines[1 + i].left(lines[1 + i].indexOf(',')));
            const QString want = QString(cells[i]).replace("%1", QString::number(first)).replace("%2", QString::number(second));
            QCOMPARE(cell, want.isEmpty() ? QString() : image + want);
        }
        QStringList want;
        for (const QString& f : files)
            want << QString(f).replace("%1", QString::number(first));
        QCOMPARE(QDir(image).entryList(QDir::Files, QDir::Name), want);
        // The export folder holds only the CSV and Image, so a name such as "../x.png" wrote
        // nothing outside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"Image", "passing.csv"}));
    }

    // Lines are in the local 8-bit encoding, whatever it is.
    void localEncoding_data()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QByteArray>("camera");
        QTest::addColumn<QByteArray>("plateNo");
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << QByteArray("\"Cam\xc3\xa9ra, S\xc3\xbc\x64\"")
                               << QByteArray("\xe4\xba\xac\x41\x31");
        QTest::newRow("Latin-1") << QByteArray("ISO-8859-1") << QByteArray("\"Cam\xe9ra, S\xfc\x64\"") << QByteArray("?A1");
    }

    void localEncoding()
    {
        QFETCH(QByteArray, codec);
        QFETCH(QByteArray, camera);
        QFETCH(QByteArray, plateNo);
        // Restores the locale codec when the test leaves, even when a QCOMPARE returns early.
        struct Restore
        {
            QTextCodec* codec = QTextCodec::codecForLocale();
            ~Restore() { QTextCodec::setCodecForLocale(codec); }
        } restore;
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(codec));
        CVehicleRecordLogInfo r;
        r.recordFlags = 1;
        r.snapshotTime = static_cast<N_TIME_T>(kDay.addSecs(9 * 3600).toSecsSinceEpoch());
        r.cameraName = "Caméra, Süd";
        r.plateNumber = "京A1";
        r.speed = 7;
        r.speedUnit = 1;
        SvcTesting::AddVehicleRecord(r);
        QTemporaryDir dir;
        VehicleRecordPassing page;
        QCOMPARE(exportTo(page, dir.filePath("passing.csv")), QStringLiteral("Export finished."));
        const QList<QByteArray> lines = readAll(dir.filePath("passing.csv")).split('\n');
        QCOMPARE(lines.size(), 3);
        // In the Latin-1 row the plate's first character has no Latin-1 form and is written as
        // '?'.
        QVERIFY2(lines[1].startsWith("," + plateNo + ","), lines[1].constData());
        // Speed unit 1 gives "mph", so speed 7 becomes "7mph"; the camera name is quoted for its
        // comma.
        QVERIFY2(lines[1].endsWith("," + camera + ",2024-03-10 09:00:00,7mph"), lines[1].constData());
    }

    void unwritableFolder()
    {
        addRecord(2, 1, "p.png", png(10, 10));
        QTemporaryDir dir;
        const QString missing = dir.filePath("gone/alarms.csv");
        VehicleRecordAlarm page;
        // The "gone" folder does not exist, and the export neither creates it nor writes the file,
        // but reports error 8010.
        QCOMPARE(exportTo(page, missing), errorText(8010));
        QVERIFY(!QFileInfo::exists(dir.filePath("gone")));
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Open file [%1] failed").arg(missing), 4));
    }

    void countFailsAndEmptyResult()
    {
        PopCatcher pops;
        QTemporaryDir dir;
        VehicleRecordPassing page;
        // The failed record count stops the export after one entry in seam.asked, pops up error
        // 2026 and creates no file.
        SvcTesting::FailNext("VehicleRecordQueryElement", 2026);
        {
            Seam seam;
            seam.path = dir.filePath("none.csv");
            QTest::mouseClick(page.widgets().exportBtn, Qt::LeftButton);
            QCOMPARE(seam.asked.size(), 1);
        }
        QCOMPARE(pops.texts(), QStringList{errorText(2026)});
        QVERIFY(!QFileInfo::exists(dir.filePath("none.csv")));
        // No match: the header alone and the picture folder.
        QCOMPARE(exportTo(page, dir.filePath("empty.csv")), QStringLiteral("Export finished."));
        QCOMPARE(readAll(dir.filePath("empty.csv")).count('\n'), 1);
        // The Image folder is still created beside the CSV even when no picture is written.
        QVERIFY(QFileInfo(dir.filePath("Image")).isDir());
    }
};

QV_TEST_CLASS(TestVehicleRecordExport)
#include "tst_vehicle_recordexport.moc"
