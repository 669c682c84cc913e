/*
 * Qt Test cases for the shell's tab bar (CCustomTabWidget) and its MainTabButton tabs, driven
 * through TabHost windows built over one shared array of pages. init creates 18 CountPage pages
 * for each test, parents them to m_owner and registers m_owner as the main window; makeMain then
 * builds a main host with page 0 shown as home, and open shows a tab or adds it. The tests cover
 * the junction stylesheet between tabs, how tabs look for current and hover, the overflow menu,
 * closing, restoring a saved order, dragging within a bar and onto another bar, and which drop
 * data the bar accepts. shelldrag::SetRunner lets a test script what a drag does in place of
 * running a real one. cleanup clears that runner, destroys the host and then deletes the pages.
 */
#include "qv_test.h"
#include "shell_drag_runner.h"
#include "shell_main_tab_button.h"
#include "shell_tabctrl_widget.h"
#include "shell_test_pages.h"
#include "svc_testing.h"
#include <QAction>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <memory>

Q_DECLARE_METATYPE(QList<int>)


class TestTabWidget : public QObject
{
    Q_OBJECT
    QWidget m_owner; // the window that owns the pages
    // One page per tab id 0 to 17. m_raw holds the same pointers as QWidget* because TabHost takes
    // that array.
    CountPage* m_pages[18] = {};
    QWidget* m_raw[18] = {};
    std::unique_ptr<TabHost> m_main;

    // Main window of the given width with the home page shown.
    void makeMain(int width)
    {
        // The flag is true here and false for the auxiliary host. The width decides how many tabs
        // fit before the rest overflow: 700 leaves room for four.
        m_main.reset(new TabHost(m_raw, true, width));
        m_main->tabs->InitMenuGroup();
        m_main->tabs->AddPage(static_cast<TAB_PAGE_E>(0), m_raw[0]);
        m_main->tabs->ShowTab(static_cast<TAB_PAGE_E>(0), false, true);
        m_main->show();
    }
    void open(CCustomTabWidget* t, int id)
    {
        // ShowTab fails when the id has no tab yet, and only then is one added, so a second open
        // of the same id just makes it current.
        if (!t->ShowTab(static_cast<TAB_PAGE_E>(id), false, true))
            t->AddAndShowTab(static_cast<TAB_PAGE_E>(id), false, false);
    }
    QList<int> visibleIds(CCustomTabWidget* t)
    {
        // Only tabs on the bar count, in bar order from left to right; tabs moved to the overflow
        // menu are left out.
        QList<int> ids;
        for (MainTabButton* b : t->VisibleTabs())
            ids.append(b->GetId());
        return ids;
    }
    QWidget* currentPage(TabHost* h) { return h->central->PageStack()->currentWidget(); }

private slots:
    void init()
    {
        // The main window is static, so it is set again in every init.
        CCustomTabWidget::SetMainWindow(&m_owner);
        for (int i = 0; i < 18; ++i) {
            // Pages are rebuilt for every test because cleanup deletes them, so the opened and
            // closed counters start at zero.
            m_pages[i] = new CountPage(i);
            m_pages[i]->setParent(&m_owner);
            m_raw[i] = m_pages[i];
        }
    }
    void cleanup()
    {
        // The dragOutAndDropOnAnotherBar runner captures a local host by reference, so it must not
        // outlive that test.
        shelldrag::SetRunner({});
        // The host goes before the pages are deleted. Only pages that are direct children of
        // m_owner at that point are deleted here.
        m_main.reset();
        qDeleteAll(m_owner.findChildren<CountPage*>(QString(), Qt::FindDirectChildrenOnly));
    }

    // An empty picture means no style is expected for that pair of states; any other picture names
    // the maintab image that the frame style must use.
    void junctionStyle_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("picture");
        QTest::newRow("none both") << 0 << 0 << "";
        QTest::newRow("null sel") << 0 << 2 << "null_sel";
        QTest::newRow("hover null") << 1 << 0 << "hover_null";
        QTest::newRow("hover hover") << 1 << 1 << "";
        QTest::newRow("sel unsel") << 2 << 3 << "sel_unsel";
        QTest::newRow("sel sel") << 2 << 2 << "";
        QTest::newRow("unsel hover") << 3 << 1 << "unsel_hover";
        QTest::newRow("unsel unsel") << 3 << 3 << "unsel_unsel";
    }
    void junctionStyle()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QString, picture);
        const QString style = MainTabButton::JunctionStyle(left, right);
        if (picture.isEmpty())
            QVERIFY(style.isEmpty());
        else
            QCOMPARE(style, QString("QFrame{background-image:url(:/pic/tab/maintab_%1.png);}").arg(picture));
    }

    void tabLooksFollowCurrentAndHover()
    {
        // Opening 5 and then 6 puts the newest tab at position 1, giving 0, 6, 5 with 6 current.
        makeMain(1400);
        open(m_main->tabs, 5);
        open(m_main->tabs, 6);
        QCOMPARE(visibleIds(m_main->tabs), (QList<int>{0, 6, 5}));
        MainTabButton* home = m_main->tabs->GetTabButton(0);
        MainTabButton* tab6 = m_main->tabs->GetTabButton(6);
        MainTabButton* tab5 = m_main->tabs->GetTabButton(5);
        // Home has no close button. Only home shows its left frame, and the current tab's middle
        // frame uses the selected image.
        QVERIFY(!home->findChild<QPushButton*>("btnClose")->isVisible());
        QVERIFY(tab6->findChild<QPushButton*>("btnClose")->isVisible());
        QVERIFY(tab6->findChild<QFrame*>("middle")->styleSheet().contains("maintab_mid_sel.png"));
        QVERIFY(home->findChild<QFrame*>("left")->isVisible());
        QVERIFY(!tab6->findChild<QFrame*>("left")->isVisible());
        // Each tab's right frame takes the junction of its own state and its right neighbour's:
        // unselected home next to selected 6 gives (3, 2), and 6 next to unselected 5 gives (2,
        // 3).
        QCOMPARE(home->findChild<QFrame*>("right")->styleSheet(), MainTabButton::JunctionStyle(3, 2));
        QCOMPARE(tab6->findChild<QFrame*>("right")->styleSheet(), MainTabButton::JunctionStyle(2, 3));
        // Entering tab 5 switches it to hover, so its left neighbour's junction becomes (2, 1).
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(tab5, &enter);
        QVERIFY(tab5->findChild<QFrame*>("middle")->styleSheet().contains("maintab_mid_hover.png"));
        QCOMPARE(tab6->findChild<QFrame*>("right")->styleSheet(), MainTabButton::JunctionStyle(2, 1));
        QCOMPARE(tab5->findChild<QLabel*>("label")->text(), QString("Playback"));
        // Tabs are at least 152 pixels wide for home and 132 for the others, and home is exactly
        // its size hint.
        QVERIFY(home->width() >= 152);
        QVERIFY(tab5->width() >= 132);
        QCOMPARE(home->width(), home->sizeHint().width()); // as wide as its title needs
    }

    void overflowMenuAndBringBack()
    {
        // Seven tabs at this width leave some in the overflow menu, which shows the
        // MainCustomTabAdd button.
        makeMain(700); // room for four tabs
        for (int id : {1, 2, 3, 4, 5, 6})
            open(m_main->tabs, id);
        CCustomTabWidget* t = m_main->tabs;
        auto* more = t->findChild<QPushButton*>("MainCustomTabAdd");
        QVERIFY(!t->OverflowTabs().isEmpty());
        QVERIFY(more->isVisible());
        // Newest at position 1; the rightmost ones went to the menu, last out first.
        QCOMPARE(visibleIds(t).mid(0, 2), (QList<int>{0, 6}));
        QStringList menu, expected;
        for (QAction* a : t->OverflowMenu()->actions())
            menu.append(a->text());
        for (MainTabButton* b : t->OverflowTabs())
            expected.append(b->findChild<QLabel*>("label")->text());
        // The menu entries carry the overflow tabs' label texts in the same order. GetTabIds still
        // counts all seven tabs, hidden ones included.
        QCOMPARE(menu, expected);
        QCOMPARE(t->GetTabIds().size(), 7);

        // Choosing an entry makes its page current and moves its tab to position 1.
        const int hidden = t->OverflowTabs().last()->GetId();
        t->MenuAction(hidden)->trigger();
        QCOMPARE(t->GetCurrentTab(), static_cast<TAB_PAGE_E>(hidden));
        QCOMPARE(visibleIds(t).at(1), hidden);
        QCOMPARE(currentPage(m_main.get()), m_raw[hidden]);
        // Bringing a tab back from the menu notifies its page once.
        QCOMPARE(m_pages[hidden]->opened, 1);

        // Closing tabs brings the overflow back until the button hides.
        while (!t->OverflowTabs().isEmpty())
            t->CloseTab(static_cast<TAB_PAGE_E>(visibleIds(t).at(1)), true);
        QVERIFY(!more->isVisible());
        QVERIFY(t->OverflowMenu()->actions().isEmpty());
    }

    void closingKeepsHomeAndNotifiesPage()
    {
        makeMain(1400);
        open(m_main->tabs, 5);
        open(m_main->tabs, 6);
        // Close the non-current tab 5 with its button: home becomes current in the main window.
        QTest::mouseClick(m_main->tabs->GetTabButton(5)->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
        QCOMPARE(visibleIds(m_main->tabs), (QList<int>{0, 6}));
        QCOMPARE(m_main->tabs->GetCurrentTab(), static_cast<TAB_PAGE_E>(0));
        QCOMPARE(m_pages[5]->closed, 1);
        QVERIFY(!m_pages[5]->IsOpen());
        // A closed page is handed back to m_owner, so cleanup still deletes it.
        QCOMPARE(m_pages[5]->parentWidget(), &m_owner);
        QVERIFY(m_pages[6]->IsOpen());
        // Home cannot be closed or moved.
        m_main->tabs->OnMoveHorizonal(10000);
        QCOMPARE(visibleIds(m_main->tabs), (QList<int>{0, 6}));
        // Closing a page without a tab does nothing.
        m_main->tabs->CloseTab(static_cast<TAB_PAGE_E>(9), true);
        QCOMPARE(m_pages[9]->closed, 0);
    }

    void restoreKeepsSavedOrder()
    {
        makeMain(700);
        const QList<int> saved{0, 3, 1, 8, 2, 9, 12};
        for (int id : saved.mid(1))
            m_main->tabs->AddAndShowTab(static_cast<TAB_PAGE_E>(id), true, false);
        QCOMPARE(m_main->tabs->GetTabIds(), saved);
        const int inMenu = m_main->tabs->OverflowTabs().last()->GetId();
        // Showing a restored tab from the menu makes it current without reordering.
        m_main->tabs->ShowRestoredTab(static_cast<TAB_PAGE_E>(inMenu));
        QCOMPARE(m_main->tabs->GetCurrentTab(), static_cast<TAB_PAGE_E>(inMenu));
        QCOMPARE(m_main->tabs->GetTabIds(), saved);
        // 18 is past the last page id, so the current tab stays as it was.
        m_main->tabs->ShowRestoredTab(static_cast<TAB_PAGE_E>(18));
        QCOMPARE(m_main->tabs->GetCurrentTab(), static_cast<TAB_PAGE_E>(inMenu));
    }

    void sidewaysDragReorders_data()
    {
        // The tab at position 2 is dragged. Left of home it settles at position 1, because home
        // keeps position 0; past the end it becomes last.
        QTest::addColumn<int>("where"); // -1 left of home's centre, 1 past the last centre
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("left of home") << -1 << QList<int>{0, 6, 7, 5};
        QTest::newRow("past the end") << 1 << QList<int>{0, 7, 5, 6};
    }
    void sidewaysDragReorders()
    {
        QFETCH(int, where);
        QFETCH(QList<int>, order);
        makeMain(1400);
        for (int id : {5, 6, 7})
            open(m_main->tabs, id);
        // The layout is settled first so that the tab's x position is final before the drag points
        // are worked out from it.
        m_main->tabs->AdjustTabs();
        QCoreApplication::processEvents();
        QCOMPARE(visibleIds(m_main->tabs), (QList<int>{0, 7, 6, 5}));
        // Press the middle tab (it becomes current), drag it sideways and release.
        MainTabButton* tab = m_main->tabs->GetTabButton(6);
        QTest::mousePress(tab, Qt::LeftButton, {}, QPoint(40, 10));
        QCOMPARE(m_main->tabs->GetCurrentTab(), static_cast<TAB_PAGE_E>(6));
        // barX is in bar coordinates: 2 pixels from the left edge, or 30 short of the right. The
        // move and release are sent in the tab's own coordinates.
        const int barX = where < 0 ? 2 : m_main->tabs->width() - 30;
        const QPoint to(barX - tab->x(), 10);
        // The move event is built by hand so that it carries the held left button.
        QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tab, &move);
        QTest::mouseRelease(tab, Qt::LeftButton, {}, tab->mapFromParent(QPoint(barX, 10)) );
        QCOMPARE(visibleIds(m_main->tabs), order);
    }

    void dragOutAndDropOnAnotherBar()
    {
        makeMain(1400);
        open(m_main->tabs, 5);
        open(m_main->tabs, 6);
        TabHost aux(m_raw, false, 1024);
        aux.show();
        QSignalSpy out(m_main->tabs, &CCustomTabWidget::dragTab_out);
        // The runner stands in for the drag: it drops the drag's data on the auxiliary bar and
        // reports a move.
        shelldrag::SetRunner([&](QDrag* drag, Qt::DropActions) {
            dropOn(aux.tabs->Bar(), drag->mimeData());
            return Qt::MoveAction;
        });
        m_main->tabs->OnDragStart(static_cast<TAB_PAGE_E>(5));
        // A tab dropped on another bar does not emit dragTab_out. Its page stays open and is
        // notified again when it opens in the auxiliary host, so it is opened twice.
        QCOMPARE(out.count(), 0);
        QCOMPARE(visibleIds(m_main->tabs), (QList<int>{0, 6}));
        QCOMPARE(visibleIds(aux.tabs), (QList<int>{5}));
        QVERIFY(m_pages[5]->IsOpen());
        QCOMPARE(m_pages[5]->closed, 0); // moved, not closed
        QCOMPARE(m_pages[5]->opened, 2);
        QCOMPARE(currentPage(&aux), m_raw[5]);

        // Dragged out of the auxiliary bar onto nothing: one dragTab_out, then the window is empty.
        QSignalSpy auxOut(aux.tabs, &CCustomTabWidget::dragTab_out);
        QSignalSpy shut(aux.tabs, &CCustomTabWidget::shut_down_aux);
        // An ignored drop makes the auxiliary bar emit dragTab_out with the page id. Losing its
        // only tab also emits shut_down_aux, and the page goes back to m_owner.
        shelldrag::SetRunner([](QDrag*, Qt::DropActions) { return Qt::IgnoreAction; });
        aux.tabs->OnDragStart(static_cast<TAB_PAGE_E>(5));
        QCOMPARE(auxOut.count(), 1);
        QCOMPARE(auxOut.at(0).at(0).value<TAB_PAGE_E>(), static_cast<TAB_PAGE_E>(5));
        QCOMPARE(shut.count(), 1);
        QVERIFY(!m_pages[5]->IsOpen());
        QCOMPARE(m_pages[5]->parentWidget(), &m_owner);
    }

    void barTakesModuleTabsOnly_data()
    {
        // The bar accepts only the integer 1003 as "type"; the same digits as a string are
        // refused.
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<bool>("taken");
        QTest::newRow("module tab") << QVariant(1003) << true;
        QTest::newRow("tree node") << QVariant(1001) << false;
        QTest::newRow("pane") << QVariant(1002) << false;
        QTest::newRow("tab number as text") << QVariant(QString("1003")) << false;
        QTest::newRow("home button") << QVariant(QString("NormalCentralFrameBg")) << false;
    }
    void barTakesModuleTabsOnly()
    {
        QFETCH(QVariant, type);
        QFETCH(bool, taken);
        makeMain(1400);
        QMimeData data;
        data.setProperty("type", type);
        data.setProperty("id", 8);
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The event starts out not accepted, so the result shows only what the bar decided.
        enter.setAccepted(false);
        QCoreApplication::sendEvent(m_main->tabs->Bar(), &enter);
        QCOMPARE(enter.isAccepted(), taken);
        // The drop is made in every row, and tab 8 appears only where the drag enter was accepted.
        dropOn(m_main->tabs->Bar(), &data);
        QCOMPARE(visibleIds(m_main->tabs).contains(8), taken);
    }
};

QV_TEST_CLASS(TestTabWidget)
#include "tst_tab_widget.moc"
