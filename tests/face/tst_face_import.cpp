// Member import: empty files, refused lines with their reasons, pictures that are not regular
// files, stopping by closing, and the page's one re-query at the end of an import.
#include "face_importbackground.h"
#include "face_importdlg.h"
#include "face_test_util.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <sys/types.h>
#include <QLabel>

using namespace facetest;

// m_dir holds every CSV and picture written by the cases; QTemporaryDir removes it when the test
// object is destroyed.
class TestFaceImport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Template titles 0 to 7, then the attribute column "Department", then title 8, giving ten
    // comma-separated fields that match line().
    QString header() const
    {
        QStringList t;
        for (int c = 0; c <= 7; ++c)
            t << FaceLibForm::TemplateColText(c);
        t << QStringLiteral("Department") << FaceLibForm::TemplateColText(8);
        return t.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    static QString line(const QString& name, const QString& idNo, const QString& pic, const QString& dept = QString())
    {
        // Fields follow header(): the name, fixed fields, the ID number as the eighth field, the
        // department in the attribute column and the picture path last. An empty idNo gives a row
        // without an ID number.
        return QStringLiteral("%1,0,1990/5/6,Germany,,Berlin,1,%2,%3,%4\n").arg(name, idNo, dept, pic);
    }
    QString writeCsv(const QString& name, const QString& text)
    {
        const QString path = m_dir.filePath(name);
        // The text is written in the local 8-bit encoding, so the import reads the names back
        // unchanged.
        writeFile(path, text.toLocal8Bit());
        return path;
    }
    QString portrait(int seed)
    {
        // The file name p<seed>.jpg matters: an imported member keeps only this name, for example
        // p2.jpg.
        const QString path = m_dir.filePath(QStringLiteral("p%1.jpg").arg(seed));
        writeFile(path, SvcTesting::FacePortrait(seed));
        return path;
    }
    // Chooses the file through Browse and starts the import.
    static void start(FaceImportDlg* dlg, Seam& seam, const QString& path)
    {
        // seam.path is what the Browse file dialog returns. The line edit must show it before
        // btnFirst starts the import.
        seam.path = path;
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnBrowse")), Qt::LeftButton);
        QCOMPARE(dlg->findChild<QLineEdit*>(QStringLiteral("Edit"))->text(), path);
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
    }
    static QStringList column(QTableWidget* t, int c)
    {
        QStringList out;
        // Every cell in the column is expected to hold an item.
        for (int r = 0; r < t->rowCount(); ++r)
            out << t->item(r, c)->text();
        return out;
    }

private slots:
    void init() { resetAndLogin(); }

    void headerOnly()
    {
        // A file with only the header line ends at once: "Empty file." is shown and the service
        // never imports.
        PopCatcher pops;
        Seam seam;
        FaceImportDlg dlg(kVisitors, nullptr);
        QSignalSpy refresh(&dlg, &FaceImportDlg::RefreshLater);
        start(&dlg, seam, writeCsv(QStringLiteral("empty.csv"), header()));
        QTRY_VERIFY(dlg.IsIdle());
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Empty file.")});
        // RefreshLater fires twice, the second time with (false, true), the same pair sent when an
        // import is closed early.
        QCOMPARE(refresh.count(), 2);
        QCOMPARE(refresh.at(1), (QList<QVariant>{false, true}));
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("btnFirst"))->isEnabled());
        QCOMPARE(calls(QStringLiteral("FaceImport")).size(), 0);
    }

    void failedRowsAndReasons()
    {
        const QString big = m_dir.filePath(QStringLiteral("big.jpg"));
        // 600 KiB is above the 512 KiB limit tested in readPicture, so this row fails on picture
        // size.
        writeFile(big, QByteArray(600 * 1024, 'x'));
        const QString fifo = m_dir.filePath(QStringLiteral("pipe.jpg"));
        // A named pipe is a path that exists but is not a regular file. The expected reason for it
        // is "I/O failed.", the same as for a picture that does not exist.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Only the last row is complete: the first has no ID number and the next three have
        // unusable pictures.
        const QString text = header() + line(QStringLiteral("No Id"), QString(), portrait(1))
            + line(QStringLiteral("Big Pic"), QStringLiteral("X1"), big)
            + line(QStringLiteral("Missing"), QStringLiteral("X2"), m_dir.filePath(QStringLiteral("none.jpg")))
            + line(QStringLiteral("Pipe"), QStringLiteral("X3"), fifo)
            + line(QStringLiteral("Good One"), QStringLiteral("X4"), portrait(2), QStringLiteral("Sales"));
        PopCatcher pops;
        Seam seam;
        FaceImportDlg dlg(kVisitors, nullptr);
        start(&dlg, seam, writeCsv(QStringLiteral("mixed.csv"), text));
        QTRY_VERIFY_WITH_TIMEOUT(dlg.IsIdle(), 10000);
        QTableWidget* failed = dlg.FailedTable();
        // Refused rows keep their file order, and column 6 holds each row's reason.
        QCOMPARE(column(failed, 0), (QStringList{"No Id", "Big Pic", "Missing", "Pipe"}));
        QCOMPARE(column(failed, 6), (QStringList{"Empty ID number.", "The image size exceeded the upper limit.",
                                                 "I/O failed.", "I/O failed."}));
        QCOMPARE(failed->item(0, 1)->text(), QStringLiteral("Male"));
        // Country, the empty fifth field and city are joined by single spaces, which gives the
        // double space.
        QCOMPARE(failed->item(0, 3)->text(), QStringLiteral("Germany  Berlin"));
        QCOMPARE(failed->item(0, 4)->text(), QStringLiteral("Passport"));
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Import finished.")});
        CFaceMemberQueryCond cond;
        int total = 0;
        std::list<CFaceInfo> members;
        QCOMPARE(svcm()->FaceQueryLib(kVisitors, cond, total, members), 0);
        // Only "Good One" reaches the library. Its department is stored under attribute id 1, the
        // attribute the form test names Department.
        QCOMPARE(total, 1);
        QCOMPARE(QString::fromStdString(members.front().strName), QStringLiteral("Good One"));
        QCOMPARE(members.front().strPicName, std::string("p2.jpg"));
        QCOMPARE(members.front().mapProperty.at(1), std::string("Sales"));
        // The journal names the member by id only.
        for (const QString& a : calls(QStringLiteral("FaceImport")))
            QVERIFY(!a.contains(QStringLiteral("X4")));
    }

    void readPicture_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("code");
        // 524288 bytes is exactly 512 * 1024 and passes; one more byte gives 2097. An empty file
        // passes and reads 0 bytes.
        QTest::newRow("exactly 512 KiB") << 524288 << 0;
        QTest::newRow("one byte more") << 524289 << 2097;
        QTest::newRow("empty") << 0 << 0;
    }
    void readPicture()
    {
        QFETCH(int, size);
        QFETCH(int, code);
        const QString path = m_dir.filePath(QStringLiteral("size.bin"));
        writeFile(path, QByteArray(size, 'a'));
        QByteArray data;
        QCOMPARE(ImportBackground::ReadPicture(path, data), code);
        if (code == 0)
            QCOMPARE(data.size(), size);
        // Through a link it is the same; a folder is not a picture.
        const QString link = m_dir.filePath(QStringLiteral("link.bin"));
        // QFile::link does not replace an existing file, so the link left by the previous data row
        // is removed first.
        QFile::remove(link);
        QVERIFY(QFile::link(path, link));
        QCOMPARE(ImportBackground::ReadPicture(link, data), code);
        // A directory is refused with 6 whatever the data row.
        QCOMPARE(ImportBackground::ReadPicture(m_dir.path(), data), 6);
    }

    void closeWhileImportingStops()
    {
        QString text = header();
        const QString pic = portrait(7);
        // Two hundred rows share one picture, so the import runs long enough to be closed part
        // way.
        for (int i = 0; i < 200; ++i)
            text += line(QStringLiteral("Member %1").arg(i), QStringLiteral("C%1").arg(i), pic);
        const QString csv = writeCsv(QStringLiteral("many.csv"), text);
        // FaceImport calls are slowed so the import is still running when Cancel is pressed;
        // ClearFaults at the end removes this for later cases.
        SvcTesting::DelayNext(QStringLiteral("FaceImport"), 20, 200);
        PopCatcher pops;
        Seam seam;
        QElapsedTimer timer;
        {
            FaceImportDlg dlg(kVisitors, nullptr);
            QSignalSpy refresh(&dlg, &FaceImportDlg::RefreshLater);
            start(&dlg, seam, csv);
            // Waiting for three imported rows makes sure the worker is running before the first
            // Cancel.
            QTRY_VERIFY(calls(QStringLiteral("FaceImport")).size() >= 3);
            // No: the import goes on.
            seam.yes = 0;
            QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
            QVERIFY(!dlg.IsIdle());
            // The second Cancel answers yes to the same question, which rejects the dialog.
            seam.yes = 1;
            timer.start();
            QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            // The question was asked once for each Cancel.
            QCOMPARE(seam.asked.count(QStringLiteral("Closing the page will stop face data import. Continue?")), 2);
            QCOMPARE(refresh.last(), (QList<QVariant>{false, true}));
        }
        // Timed from the confirming click to the end of the dialog's scope, it must take under 2
        // s, far less than the 200 delayed rows would need, so closing stops the worker rather
        // than waiting for it.
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        const int imported = calls(QStringLiteral("FaceImport")).size();
        QVERIFY(imported < 200);
        // The count is read again to check that no FaceImport call was journaled after the dialog
        // was gone.
        QCOMPARE(calls(QStringLiteral("FaceImport")).size(), imported);
        QVERIFY(!pops.texts().contains(QStringLiteral("Import finished.")));
        SvcTesting::ClearFaults();
    }

    // The page holds its re-query while an import runs and queries once, from page 1, at its end.
    void pageQueriesOnceAtTheEnd()
    {
        // The page shows Staff on its second page before the import, so the final query from
        // offset 0 proves it went back to page 1.
        FaceLibForm page;
        page.resize(1300, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::mouseClick(buttonWithText(&page, QStringLiteral("Whitelist")), Qt::LeftButton);
        QVERIFY(chooseLib(&page, QStringLiteral("Staff")));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("NextPage")), Qt::LeftButton);
        const QString csv = writeCsv(QStringLiteral("two.csv"), header() + line(QStringLiteral("New A"), QStringLiteral("N1"), portrait(11))
                                                                     + line(QStringLiteral("New B"), QStringLiteral("N2"), portrait(12)));
        PopCatcher pops;
        Seam seam;
        int queriesWhileImporting = -1;
        // seam.run stands in for any dialog the page opens, and its return value is that dialog's
        // result. Dialogs other than the import dialog return 0 at once.
        seam.run = [&](QDialog* d) {
            auto* dlg = qobject_cast<FaceImportDlg*>(d);
            if (!dlg)
                return 0;
            SvcTesting::ClearJournal();
            // QTRY_VERIFY returns from the enclosing function when it fails. A void lambda gives
            // it that function, because seam.run itself must return an int.
            [&] {
                start(dlg, seam, csv);
                QTRY_VERIFY(dlg->IsIdle());
            }();
            settle();
            // Counted while the dialog is still open, after settle(). Exactly one query means the
            // page held back any query for separate rows.
            queriesWhileImporting = calls(QStringLiteral("FaceQueryLib")).size();
            return 0;
        };
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnIcon")), Qt::LeftButton);
        settle();
        QCOMPARE(queriesWhileImporting, 1);
        // Arguments are library, page size and offset; offset 0 is page 1, just as page 2 gives 16
        // in the paging test.
        QCOMPARE(calls(QStringLiteral("FaceQueryLib")), QStringList{QStringLiteral("3, 16, 0")});
        // 42 members at 16 a page round up to 3 pages, hence "/3".
        QCOMPARE(page.Total(), 42);
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("totalNumberLable"))->text(), QStringLiteral("/3"));
    }
};

QV_TEST_CLASS(TestFaceImport)
#include "tst_face_import.moc"
