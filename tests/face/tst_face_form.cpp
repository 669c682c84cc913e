// The face module page: tabs by the permissions 21 and 23, the default attributes handed over on
// every refresh, and the pages that never show.
#include "face_configform.h"
#include "face_form.h"
#include "face_liveform.h"
#include "face_recordform.h"
#include "face_recordpassing.h"
#include "face_test_util.h"
#include <QTabWidget>

using namespace facetest;

class TestFaceForm : public QObject
{
    Q_OBJECT

    static QStringList tabs(FaceForm* page)
    {
        // Titles are read in tab order, so each comparison checks which tabs exist and also their
        // order.
        auto* tw = page->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        QStringList out;
        for (int i = 0; i < tw->count(); ++i)
            out << tw->tabText(i);
        return out;
    }

private slots:
    // Every case starts from a fresh login and ends with settle(), so events a page leaves queued
    // are handled before the next case.
    void init() { resetAndLogin(); }
    void cleanup() { settle(); }

    // The live and passing columns are the values granted to session permissions 21 and 23;
    // expected lists the tab titles in the order they must appear.
    void tabsByPermission_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("passing");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("both") << true << true << QStringList{"Realtime Monitoring", "Pass-Thru Records"};
        QTest::newRow("21 only") << true << false << QStringList{"Realtime Monitoring"};
        QTest::newRow("23 only") << false << true << QStringList{"Pass-Thru Records"};
        QTest::newRow("neither") << false << false << QStringList{};
    }
    void tabsByPermission()
    {
        QFETCH(bool, live);
        QFETCH(bool, passing);
        QFETCH(QStringList, expected);
        // Before the first refresh the page has no tabs and reports TAB_PAGE_NONE; the tabs come
        // only from RefreshPage.
        FaceForm page;
        QCOMPARE(page.objectName(), QStringLiteral("FaceForm"));
        QCOMPARE(page.GetPageId(), TAB_PAGE_NONE);
        QVERIFY(tabs(&page).isEmpty());
        page.resize(1400, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        SvcTesting::SetSessionPermission(21, live);
        SvcTesting::SetSessionPermission(23, passing);
        auto* tw = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        // Refreshing twice checks that a second refresh rebuilds the same tabs instead of adding
        // to them. The journal is cleared each round, so both permissions are queried and
        // InitCustomProperty is called once per refresh.
        for (int round = 0; round < 2; ++round) {
            SvcTesting::ClearJournal();
            page.RefreshPage();
            QCOMPARE(tabs(&page), expected);
            // QTabWidget reports -1 when it has no tabs; otherwise the first tab must be current
            // after a refresh.
            QCOMPARE(tw->currentIndex(), expected.isEmpty() ? -1 : 0);
            QCOMPARE(calls(QStringLiteral("SessionQueryUserPermission")), (QStringList{QStringLiteral("21"), QStringLiteral("23")}));
            QCOMPARE(calls(QStringLiteral("InitCustomProperty")), QStringList{QStringLiteral("5")});
            // The library, configuration and record pages are never visible, whatever the
            // permissions.
            QVERIFY(!page.findChild<FaceLibForm*>()->isVisible());
            QVERIFY(!page.findChild<FaceConfigForm*>()->isVisible());
            QVERIFY(!page.findChild<FaceRecordForm*>()->isVisible());
            QCOMPARE(page.findChild<FaceLiveForm*>()->isVisible(), live);
            // With both permissions the live form is the current tab 0, so the pass-through page
            // stays hidden until its tab is chosen.
            QCOMPARE(page.findChild<FaceRecordPassing*>()->isVisible(), passing && !live);
        }
        if (live && passing) {
            tw->setCurrentIndex(1);
            QVERIFY(page.findChild<FaceRecordPassing*>()->isVisible());
            QVERIFY(!page.findChild<FaceLibForm*>()->isVisible());
        }
    }

    void defaultAttributes()
    {
        // Attributes missing from the store are created with the default names; the stored ones
        // keep theirs.
        QVERIFY(SvcTesting::SetFaceProperty(3, 1, "Phone"));
        {
            FaceForm page;
            // Constructing the page alone, without RefreshPage, already calls InitCustomProperty
            // with 5.
            QCOMPARE(calls(QStringLiteral("InitCustomProperty")), QStringList{QStringLiteral("5")});
        }
        std::list<CCustomProperty> props;
        QCOMPARE(svcm()->GetAllCustomProperty(props), 0);
        QStringList ids;
        for (const CCustomProperty& p : props)
            ids << QString::number(p.lPropertyId);
        // Attribute 3 already existed as "Phone" and keeps that name; ids 1, 2, 4 and 5 were
        // created. Ids come back in order from 1 to 5.
        QCOMPARE(ids, (QStringList{"1", "2", "3", "4", "5"}));
        // The first attribute, id 1, gets the default name "Department".
        QCOMPARE(props.front().strPropertyName, std::string("Department"));
    }
};

QV_TEST_CLASS(TestFaceForm)
#include "tst_face_form.moc"
