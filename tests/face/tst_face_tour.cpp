// A new operator's road through the page: whitelist "Staff" as tiles, the template filled in
// with two members and their photos, imported, and found on the last page. With QV_FACE_SHOTS
// set to a folder, the page is saved there at both stops.
#include "face_importdlg.h"
#include "face_test_util.h"
#include "pic_tablewidget.h"
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace facetest;

class TestFaceTour : public QObject
{
    Q_OBJECT

    static void shot(QWidget* w, const QString& name)
    {
        const QString dir = qEnvironmentVariable("QV_FACE_SHOTS");
        // As in the task tour, nothing is saved unless QV_FACE_SHOTS names a folder; events are
        // processed first so the grab reflects the current layout.
        if (dir.isEmpty())
            return;
        QCoreApplication::processEvents();
        w->grab().save(QDir(dir).filePath(name));
    }

private slots:
    void init() { resetAndLogin(); }

    void whitelistTilesTemplateImport()
    {
        // The template and the generated photos live in this temporary folder, which is removed
        // when the test ends.
        QTemporaryDir dir;
        // The style sheet is applied here rather than in init, and only when pictures are being
        // saved.
        if (!qEnvironmentVariableIsEmpty("QV_FACE_SHOTS")) {
            QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
            if (qss.open(QIODevice::ReadOnly))
                qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        }
        FaceLibForm page;
        page.resize(1600, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The Whitelist button is clicked before Staff is chosen, and chooseLib must succeed
        // before the tiles are shown.
        QTest::mouseClick(buttonWithText(&page, QStringLiteral("Whitelist")), Qt::LeftButton);
        QVERIFY(chooseLib(&page, QStringLiteral("Staff")));
        // After btnPic switches to tiles, the grid must have two rows and the page total label
        // must read /3 before anything is imported.
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnPic")), Qt::LeftButton);
        PicTableWidget* grid = page.findChild<PicTableWidget*>();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("totalNumberLable"))->text(), QStringLiteral("/3"));
        shot(&page, QStringLiteral("face_staff_tiles.png"));

        // The template, filled in by the operator with two members and generated photos.
        PopCatcher pops;
        Seam seam;
        // seam.path is set before the download click, and the template is then read back from that
        // path, so it must be written there.
        seam.path = dir.filePath(QStringLiteral("Template.csv"));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnDownload")), Qt::LeftButton);
        QFile t(seam.path);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QByteArray csv = t.readAll();
        t.close();
        // The downloaded template is expected to hold only its title row; trimmed drops the line
        // break so the last title compares equal to its plain name.
        const QList<QByteArray> titles = csv.trimmed().split(',');
        for (int i = 0; i < 2; ++i) {
            const QString photo = dir.filePath(QStringLiteral("new%1.jpg").arg(i));
            // Each member gets its own generated portrait, made from 900 and 901, and its row
            // points at it through the Image Path column.
            QVERIFY(writeFile(photo, SvcTesting::FacePortrait(900 + i)));
            QStringList fields;
            // Fields follow the template's title order, so the columns line up whatever order the
            // template uses; titles tested with startsWith may carry more text after the name, and
            // any unknown title gets an empty field.
            for (const QByteArray& title : titles) {
                if (title == "Name")
                    fields << (i == 0 ? QStringLiteral("Iris Vogel") : QStringLiteral("Omar Haddad"));
                else if (title.startsWith("Gender"))
                    fields << QString::number(i);
                else if (title.startsWith("Date of Birth"))
                    fields << QStringLiteral("1991/3/%1").arg(i + 4);
                else if (title == "Country")
                    fields << QStringLiteral("Germany");
                else if (title == "City")
                    fields << QStringLiteral("Hamburg");
                else if (title.startsWith("ID Type"))
                    fields << QStringLiteral("0");
                else if (title == "ID No.")
                    fields << QStringLiteral("NEW-%1").arg(i);
                else if (title == "Department")
                    fields << QStringLiteral("Reception");
                else if (title == "Image Path")
                    fields << photo;
                else
                    fields << QString();
            }
            // Each row is encoded with toLocal8Bit and ended with a newline, then appended to the
            // template text already in csv.
            csv += fields.join(QLatin1Char(',')).toLocal8Bit() + '\n';
        }
        QVERIFY(writeFile(seam.path, csv));
        // The import dialog is driven from inside run: btnBrowse, then btnFirst, then a wait until
        // the dialog is idle with no failed rows.
        seam.run = [&](QDialog* d) {
            auto* dlg = qobject_cast<FaceImportDlg*>(d);
            // Any dialog other than FaceImportDlg is answered with 0 and left untouched.
            if (!dlg)
                return 0;
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnBrowse")), Qt::LeftButton);
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
            // The checks sit in a lambda returning void because QTRY_VERIFY and QCOMPARE return
            // from their enclosing function on failure, and run itself must return an int.
            [&] {
                // QTRY_VERIFY polls IsIdle because the import finishes after the clicks return.
                QTRY_VERIFY(dlg->IsIdle());
                QCOMPARE(dlg->FailedTable()->rowCount(), 0);
            }();
            return 0;
        };
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnIcon")), Qt::LeftButton);
        settle();
        // Once settle has run, the pop-ups recorded by PopCatcher must include the finish message.
        QVERIFY(pops.texts().contains(QStringLiteral("Import finished.")));
        // On the last page the two new members must follow the existing ones, at positions 8 and 9
        // of a ten-member page, with the second one's gender read back as 0.
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("LastPage")), Qt::LeftButton);
        QCOMPARE(page.Members().size(), 10);
        QCOMPARE(QString::fromStdString(page.Members().at(8).strName), QStringLiteral("Iris Vogel"));
        QCOMPARE(QString::fromStdString(page.Members().at(9).strName), QStringLiteral("Omar Haddad"));
        QCOMPARE(page.Members().at(9).nGender, 0);
        // The tiles grid keeps its two rows after the import and the page change.
        QCOMPARE(grid->rowCount(), 2);
        shot(&page, QStringLiteral("face_staff_imported.png"));
    }
};

QV_TEST_CLASS(TestFaceTour)
#include "tst_face_tour.moc"
