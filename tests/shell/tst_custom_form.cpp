/*
 * Tests the home page, which splits module buttons between a Common area of large tiles and a
 * Basic area of small icons. It covers the default split at first login, stored orders loaded from
 * the login's group of config.ini, permission filtering, and drops that move, refuse or swap
 * buttons. Each id has a Tile and an Icon, and the page shows only the one for the button's
 * current area. Orders are stored as ids joined by underscores under Common_btn and Base_btn. init
 * deletes the file, so every test starts as a first login, and cleanup drops the permission
 * override.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "pop_info.h"
#include "shell_custom_form.h"
#include "shell_icon_btn.h"
#include "shell_module_access.h"
#include "svc_testing.h"
#include <QButtonGroup>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Put into the environment before the test services are reset, then used for the admin login.
const char* const kAdminPw = "Adm1n-secret";

QString iniPath()
{
    // Lives in the default data path; deleting it makes the next load a first login.
    return QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + "config.ini";
}

QString loginGroup()
{
    // The group name joins the logged-in user's server address and user name with an underscore.
    CUserBean u;
    CServiceManager::GetInstance()->SessionQueryUserInfo(u);
    return QString::fromUtf8((u.strServerAddress + "_" + u.userName).c_str());
}

// QSettings writes to disk when ini is destroyed at the end of this function, before the page
// reads it.
void store(const QString& common, const QString& base)
{
    QSettings ini(iniPath(), QSettings::IniFormat);
    ini.beginGroup(loginGroup());
    ini.setValue("Common_btn", common);
    ini.setValue("Base_btn", base);
}

} // namespace

class TestCustomForm : public QObject
{
    Q_OBJECT

    // Puts the pointer over the centre of w (or at a point of the frame).
    void pointAt(QWidget* w, QPoint local) { QCursor::setPos(w->mapToGlobal(local)); }

private slots:
    void initTestCase()
    {
        // A login result of 0 means success; every test needs a session for loginGroup.
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        SvcTesting::Reset();
        QCOMPARE(CServiceManager::GetInstance()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void init() { QFile::remove(iniPath()); }
    void cleanup() { ShellModules::SetTest({}); }

    void firstLoginDefaultsAndSave()
    {
        CustomForm page;
        page.resize(1209, 545);
        page.LoadBtnConfig();
        page.RefreshPage();
        page.show();
        // With nothing stored, the defaults are seven Common ids and eight Basic ids. Id 0 is in
        // neither list and shows nowhere.
        QCOMPARE(page.CommonList(), (QList<int>{1, 2, 4, 7, 10, 11, 12}));
        QCOMPARE(page.BaseList(), (QList<int>{3, 5, 6, 8, 9, 13, 14, 15}));
        QVERIFY(page.Tile(12)->isVisible());
        QVERIFY(!page.Icon(12)->isVisible());
        QVERIFY(!page.Tile(0)->isVisible() && !page.Icon(0)->isVisible());
        QCOMPARE(page.Tile(10)->parentWidget()->objectName(), QString("NormalCentralFrameBg"));
        QCOMPARE(page.Icon(3)->parentWidget()->objectName(), QString("BaseCentralFrameBg"));
        // Two rows of tiles: four, then three.
        QCOMPARE(page.Tile(7)->y(), page.Tile(1)->y());
        QVERIFY(page.Tile(10)->y() > page.Tile(1)->y());
        QCOMPARE(page.Tile(12)->y(), page.Tile(10)->y());
        QCOMPARE(page.findChildren<QLabel*>("FlagLabel").size(), 2);

        // buttonClicked(int) reports the button's id in the group, which is the module id.
        QSignalSpy clicked(page.m_basicGroup, SIGNAL(buttonClicked(int)));
        QTest::mouseClick(page.Icon(8), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 8);

        // The lists are saved in their current order, ids joined by underscores.
        page.SaveBtnConfig();
        QSettings ini(iniPath(), QSettings::IniFormat);
        ini.beginGroup(loginGroup());
        QCOMPARE(ini.value("Common_btn").toString(), QString("1_2_4_7_10_11_12"));
        QCOMPARE(ini.value("Base_btn").toString(), QString("3_5_6_8_9_13_14_15"));
    }

    void loadStoredOrders_data()
    {
        QTest::addColumn<QString>("common");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QList<int>>("denied");
        QTest::addColumn<QList<int>>("commonList");
        QTest::addColumn<QList<int>>("baseList");
        // Id 1 is listed in both and stays in Common. Stored ids come first, and missing defaults
        // follow in default order: 2, 1, then 4, 7, 10, 11, 12.
        QTest::newRow("listed under both") << "2_1" << "1_3" << QList<int>{} << QList<int>{2, 1, 4, 7, 10, 11, 12}
                                           << QList<int>{3, 5, 6, 8, 9, 13, 14, 15};
        // In Common, 12 is kept, x is dropped, the repeated 12 is dropped, and 16 and -3 are out
        // of range; defaults 1 to 11 follow. In Basic, 99 and the empty piece are dropped, 5 is
        // kept, and 3, 6 and the rest follow.
        QTest::newRow("junk, repeats, out of range")
            << "12_x_12_16_-3" << "99__5" << QList<int>{} << QList<int>{12, 1, 2, 4, 7, 10, 11}
            << QList<int>{5, 3, 6, 8, 9, 13, 14, 15};
        // Denied ids are removed from both lists, and the saved Common list must not contain them.
        QTest::newRow("no rights") << "" << "" << QList<int>{2, 8, 13} << QList<int>{1, 4, 7, 10, 11, 12}
                                   << QList<int>{3, 5, 6, 9, 14, 15};
        // All eight stored ids go to Common, and the seven default Common ids are appended, giving
        // fifteen; Basic ends up empty.
        QTest::newRow("nine after load") << "3_5_6_8_9_13_14_15" << "" << QList<int>{}
                                         << QList<int>{3, 5, 6, 8, 9, 13, 14, 15, 1, 2, 4, 7, 10, 11, 12}
                                         << QList<int>{};
    }
    void loadStoredOrders()
    {
        QFETCH(QString, common);
        QFETCH(QString, base);
        QFETCH(QList<int>, denied);
        QFETCH(QList<int>, commonList);
        QFETCH(QList<int>, baseList);
        store(common, base);
        // A button is allowed unless its id is in denied.
        ShellModules::SetTest([denied](PAGE_BTN_E id) { return !denied.contains(id); });
        CustomForm page;
        page.LoadBtnConfig();
        QCOMPARE(page.CommonList(), commonList);
        QCOMPARE(page.BaseList(), baseList);
        page.SaveBtnConfig();
        QSettings ini(iniPath(), QSettings::IniFormat);
        ini.beginGroup(loginGroup());
        for (int id : denied)
            QVERIFY(!ini.value("Common_btn").toString().split('_').contains(QString::number(id)));
    }

    void dropsMoveAndSwap()
    {
        CustomForm page;
        page.resize(1209, 545);
        page.LoadBtnConfig();
        page.RefreshPage();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // A Basic button dropped onto the last tile goes in before it.
        pointAt(page.Tile(12), QPoint(10, 10));
        // The drop target is read from the cursor, so pointAt must come first. With the pointer on
        // tile 12, id 3 goes in just before 12 and leaves Basic.
        page.OnAddBtnToNormalFrame(static_cast<PAGE_BTN_E>(3));
        QCOMPARE(page.CommonList(), (QList<int>{1, 2, 4, 7, 10, 11, 3, 12}));
        QVERIFY(!page.BaseList().contains(3));
        QVERIFY(page.Tile(3)->isVisible() && !page.Icon(3)->isVisible());

        // Full now: the next drop is refused with a failure message.
        PopInfo::GetInstance()->SetMainFrame(&page, 1920);
        // With eight tiles the drop is refused: id 5 stays in Basic and Common keeps eight
        // entries.
        page.OnAddBtnToNormalFrame(static_cast<PAGE_BTN_E>(5));
        QCOMPARE(page.CommonList().size(), 8);
        QVERIFY(page.BaseList().contains(5));
        auto labels = PopInfo::GetInstance()->findChildren<QLabel*>("Infolabel");
        // QTRY_VERIFY polls, since the message label may be set only after queued events have run.
        QTRY_VERIFY(std::any_of(labels.begin(), labels.end(),
                                [](QLabel* l) { return l->text() == "The Common area is full."; }));

        // A tile dropped onto empty Basic space goes to the end.
        pointAt(page.findChild<QWidget*>("BaseCentralFrameBg"), QPoint(3, 3));
        // Id 1 leaves Common for the end of Basic, so Common now starts with 2.
        page.OnAddBtnToBaseFrame(static_cast<PAGE_BTN_E>(1));
        QCOMPARE(page.BaseList().last(), 1);
        QCOMPARE(page.CommonList().first(), 2);

        // Inside a frame: dropped on another button swaps; on empty space or itself, nothing.
        const QList<int> before = page.BaseList();
        pointAt(page.Icon(6), QPoint(5, 5));
        // Basic button 1 dropped on icon 6 swaps their positions. Dropped on itself next, it
        // leaves the list as it is.
        page.changeBaseBtnPos(static_cast<PAGE_BTN_E>(1));
        QList<int> swapped = before;
        swapped.swapItemsAt(before.indexOf(6), before.indexOf(1));
        QCOMPARE(page.BaseList(), swapped);
        pointAt(page.Icon(1), QPoint(5, 5));
        page.changeBaseBtnPos(static_cast<PAGE_BTN_E>(1));
        QCOMPARE(page.BaseList(), swapped);
        pointAt(page.findChild<QWidget*>("NormalCentralFrameBg"), QPoint(3, 3));
        const QList<int> common = page.CommonList();
        // A drop on empty Common space keeps the Common order unchanged.
        page.changeNormalBtnPos(static_cast<PAGE_BTN_E>(2));
        QCOMPARE(page.CommonList(), common);
    }
};

QV_TEST_CLASS(TestCustomForm)
#include "tst_custom_form.moc"
