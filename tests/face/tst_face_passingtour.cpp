// A new operator's road through the pass-through records: the face module page as admin, the
// "Pass-Thru Records" tab, Today, Search over the demo site's records, the last page, a tile's
// details. With QV_FACE_SHOTS set to a folder, the page is saved there with an open detail frame.
#include "face_form.h"
#include "face_recordpassing.h"
#include "face_showpictruewdt.h"
#include "face_test_util.h"
#include "pic_tablewidget.h"
#include <QLabel>
#include <QTabWidget>

using namespace facetest;

class TestFacePassingTour : public QObject
{
    Q_OBJECT

    static void shot(QWidget* w, const QString& name)
    {
        // Without QV_FACE_SHOTS nothing is saved; processEvents lets pending layout and painting
        // land before the grab.
        const QString dir = qEnvironmentVariable("QV_FACE_SHOTS");
        if (dir.isEmpty())
            return;
        QCoreApplication::processEvents();
        w->grab().save(QDir(dir).filePath(name));
    }

private slots:
    void init() { resetAndLogin(); }
    void cleanup() { settle(); }

    void todayLastPageDetails()
    {
        // The style sheet is loaded only when shots are taken, so the saved pictures look styled;
        // if the file cannot be opened the default style stays.
        if (!qEnvironmentVariableIsEmpty("QV_FACE_SHOTS")) {
            QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
            if (qss.open(QIODevice::ReadOnly))
                qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        }
        FaceForm form;
        form.resize(1600, 900);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.RefreshPage();
        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        int passing = -1;
        // The tab is found by its text; -1 remains when no tab matches and fails the check below.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QStringLiteral("Pass-Thru Records"))
                passing = i;
        QVERIFY(passing >= 0);
        tabs->setCurrentIndex(passing);
        auto* page = form.findChild<FaceRecordPassing*>();
        QVERIFY(page->isVisible());
        // Today sets the range and btnFirst runs the query: 40 records at 16 per page give "1 -
        // 16" and ceil(40 / 16) = 3 pages, shown as "/3".
        QTest::mouseClick(buttonWithText(page, QStringLiteral("Today")), Qt::LeftButton);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
        auto* total = page->findChild<QLabel*>(QStringLiteral("labelTotal"));
        QCOMPARE(total->text(), QStringLiteral("1 - 16 Total 40"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("totalNumberLable"))->text(), QStringLiteral("/3"));
        // On the first page only Next and Last are enabled.
        QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("FirstPage"))->isEnabled());
        QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("PrevPage"))->isEnabled());
        QVERIFY(page->findChild<QPushButton*>(QStringLiteral("NextPage"))->isEnabled());
        QVERIFY(page->findChild<QPushButton*>(QStringLiteral("LastPage"))->isEnabled());
        shot(&form, QStringLiteral("face_passing_page1.png"));

        // A tile opens the details beside the tiles.
        auto* grid = page->findChild<PicTableWidget*>();
        // Cell (0, 1) must hold a tile; the click near its bottom-left corner, 5 px in from each
        // edge, opens the detail frame.
        auto* tile = qobject_cast<FaceShowPictrueWdt*>(grid->cellWidget(0, 1));
        QVERIFY(tile);
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(5, tile->height() - 5));
        QVERIFY(page->findChild<QFrame*>(QStringLiteral("frameDetail"))->isVisible());
        shot(&form, QStringLiteral("face_passing_details.png"));

        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("LastPage")), Qt::LeftButton);
        // The last page holds records 33 to 40, and changing page closes the detail frame.
        QCOMPARE(total->text(), QStringLiteral("33 - 40 Total 40"));
        QVERIFY(!page->findChild<QFrame*>(QStringLiteral("frameDetail"))->isVisible());
        shot(&form, QStringLiteral("face_passing_page3.png"));
    }
};

QV_TEST_CLASS(TestFacePassingTour)
#include "tst_face_passingtour.moc"
