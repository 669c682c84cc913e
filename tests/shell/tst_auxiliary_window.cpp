/*
 * Tests the auxiliary monitor window. A tab dragged off the main bar opens one. Dropping its only
 * tab back returns the page and asks for the window to be deleted. Closing it by button or by the
 * window manager hands every page back, and closing its last tab closes that page and the window.
 * Maximise and restore are tested too. init builds eighteen pages owned by a shared widget and
 * registers that widget as the main window, so returned pages land there. shelldrag::SetRunner
 * replaces the drag loop with a callback that decides the drop, and cleanup resets it.
 */
#include "qv_test.h"
#include "shell_auxiliary_monitor_form.h"
#include "shell_auxiliary_title_form.h"
#include "shell_drag_runner.h"
#include "shell_main_tab_button.h"
#include "shell_tabctrl_widget.h"
#include "shell_test_pages.h"
#include <QApplication>
#include <QDesktopWidget>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <memory>

class TestAuxiliaryWindow : public QObject
{
    Q_OBJECT
    QWidget m_owner;
    // Indexed by page id. m_pages keeps the CountPage type for its close counters, and m_raw holds
    // the same pointers as QWidget* for constructors that take a page table.
    CountPage* m_pages[18] = {};
    QWidget* m_raw[18] = {};
    // Ids appended by OrderPage::ClosePage, so a test can check which pages closed and in what
    // order.
    QList<int> m_closeOrder;

    class OrderPage : public CountPage
    {
    public:
        OrderPage(int id, QList<int>* order) : CountPage(id), m_order(order) {}
        // Appends the id only after the base close has run, so the list records completed closes.
        void ClosePage() override
        {
            CountPage::ClosePage();
            m_order->append(GetPageId());
        }
        QList<int>* m_order;
    };

private slots:
    // delete_aux_screen carries a quintptr, and QSignalSpy can only store arguments of registered
    // types.
    void initTestCase() { qRegisterMetaType<quintptr>("quintptr"); }
    void init()
    {
        CCustomTabWidget::SetMainWindow(&m_owner);
        m_closeOrder.clear();
        for (int i = 0; i < 18; ++i) {
            m_pages[i] = new OrderPage(i, &m_closeOrder);
            m_pages[i]->setParent(&m_owner);
            m_raw[i] = m_pages[i];
        }
    }
    void cleanup()
    {
        // An empty runner brings back the normal drag behaviour for the next test.
        shelldrag::SetRunner({});
        // Deletes the pages that are direct children of m_owner at the end of the test, which is
        // where returned pages are reparented.
        qDeleteAll(m_owner.findChildren<CountPage*>(QString(), Qt::FindDirectChildrenOnly));
    }

    void dragOutOpensWindowAndBack()
    {
        TabHost main(m_raw, true, 1400);
        main.tabs->AddPage(static_cast<TAB_PAGE_E>(0), m_raw[0]);
        main.tabs->ShowTab(static_cast<TAB_PAGE_E>(0), false, true);
        main.tabs->AddAndShowTab(static_cast<TAB_PAGE_E>(5), false, false);
        main.show();
        // The main window's slot: a new auxiliary window holding the page.
        std::unique_ptr<AuxiliaryMonitorForm> aux;
        // Stands in for the main window's slot. aux owns the new window, so the test can inspect
        // it and destroys it at scope end.
        connect(main.tabs, &CCustomTabWidget::dragTab_out, this, [&](TAB_PAGE_E id) {
            aux.reset(new AuxiliaryMonitorForm(m_raw, nullptr));
            aux->AddPage(id);
            aux->show();
        });
        // The drag ends with IgnoreAction, as if it were dropped outside any tab bar; the test
        // expects this to end in dragTab_out.
        shelldrag::SetRunner([](QDrag*, Qt::DropActions) { return Qt::IgnoreAction; });
        main.tabs->OnDragStart(static_cast<TAB_PAGE_E>(5));
        QVERIFY(aux);
        QCOMPARE(aux->size(), QSize(1024, 768));
        QCOMPARE(aux->objectName(), QString("CustomTabPane"));
        QCOMPARE(aux->windowFlags() & (Qt::Tool | Qt::FramelessWindowHint), Qt::Tool | Qt::FramelessWindowHint);
        QCOMPARE(aux->GetTabIds(), QList<int>{5});
        QCOMPARE(aux->GetCurrentTab(), static_cast<TAB_PAGE_E>(5));
        QCOMPARE(m_pages[5]->window(), aux.get());
        QCOMPARE(m_pages[5]->closed, 0);

        // Its only tab dropped on the main bar: the page goes home and the window asks to go.
        QSignalSpy del(aux.get(), &AuxiliaryMonitorForm::delete_aux_screen);
        // This runner delivers the drag's mime data to the main bar before returning MoveAction,
        // which simulates a completed drop there.
        shelldrag::SetRunner([&](QDrag* drag, Qt::DropActions) {
            dropOn(main.tabs->Bar(), drag->mimeData());
            return Qt::MoveAction;
        });
        aux->Tabs()->OnDragStart(static_cast<TAB_PAGE_E>(5));
        // The signal may already have arrived before wait starts, in which case wait times out, so
        // the count alone is also accepted.
        QVERIFY(del.wait(1000) || del.count() == 1);
        QCOMPARE(del.count(), 1);
        // The returned page follows page 0. Its closed counter is still 0, which shows the page
        // was moved, not closed.
        QCOMPARE(main.tabs->GetTabIds(), (QList<int>{0, 5}));
        QCOMPARE(m_pages[5]->window(), &main);
        QCOMPARE(m_pages[5]->closed, 0);
    }

    void closingReleasesEveryPage_data()
    {
        QTest::addColumn<bool>("systemClose");
        QTest::newRow("close button") << false;
        QTest::newRow("window manager") << true;
    }
    void closingReleasesEveryPage()
    {
        QFETCH(bool, systemClose);
        {
            AuxiliaryMonitorForm aux(m_raw, nullptr);
            for (int id : {3, 9, 12})
                aux.AddPage(static_cast<TAB_PAGE_E>(id));
            aux.show();
            QSignalSpy del(&aux, &AuxiliaryMonitorForm::delete_aux_screen);
            if (systemClose)
                QVERIFY(!aux.close());
            else
                QTest::mouseClick(aux.findChild<QPushButton*>("FrameClose"), Qt::LeftButton);
            QCOMPARE(del.count(), 1);
            // The window identifies itself by its native window id.
            QCOMPARE(del.at(0).at(0).value<quintptr>(), static_cast<quintptr>(aux.winId()));
        }
        // Pages close in reverse order of adding, which is checked once the window has gone out of
        // scope.
        QCOMPARE(m_closeOrder, (QList<int>{12, 9, 3}));
        for (int id : {3, 9, 12}) {
            // Each page is back under m_owner and no longer open, so none was destroyed along with
            // the window.
            QCOMPARE(m_pages[id]->parentWidget(), &m_owner);
            QVERIFY(!m_pages[id]->IsOpen());
        }
    }

    void closingLastTabClosesPageAndWindow()
    {
        AuxiliaryMonitorForm aux(m_raw, nullptr);
        aux.AddPage(static_cast<TAB_PAGE_E>(2));
        aux.show();
        QSignalSpy del(&aux, &AuxiliaryMonitorForm::delete_aux_screen);
        // Clicks the close button inside the tab button of page 2, which is the window's only tab.
        QTest::mouseClick(aux.Tabs()->GetTabButton(2)->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
        QCOMPARE(m_pages[2]->closed, 1);
        QCOMPARE(del.count(), 0); // queued: after the tab bar's slot returned
        QVERIFY(del.wait(1000));
        QCOMPARE(m_pages[2]->parentWidget(), &m_owner);
    }

    void maximiseAndRestore()
    {
        AuxiliaryMonitorForm aux(m_raw, nullptr);
        aux.AddPage(static_cast<TAB_PAGE_E>(1));
        aux.move(40, 30);
        aux.show();
        // Without this the window could not take the smaller available geometry of the test
        // screen.
        aux.setMinimumSize(0, 0); // the test screen is smaller than the window's minimum
        const QRect normal = aux.geometry();
        QTest::mouseClick(aux.findChild<QPushButton*>("FrameMaxRestore"), Qt::LeftButton);
        // Maximised geometry equals the available area of the screen showing the window.
        QCOMPARE(aux.geometry(), QApplication::desktop()->availableGeometry(&aux));
        QVERIFY(aux.findChild<QPushButton*>("FrameMaxRestore")->isChecked());
        // A maximised window is not dragged by its title.
        const QPoint before = aux.pos();
        // Presses at x 400 and moves 50 right and 30 down before releasing. A normal window would
        // follow the move; a maximised one must stay put.
        QTest::mousePress(aux.Title(), Qt::LeftButton, {}, QPoint(400, 10));
        QMouseEvent move(QEvent::MouseMove, QPoint(450, 40), aux.Title()->mapToGlobal(QPoint(450, 40)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(aux.Title(), &move);
        QTest::mouseRelease(aux.Title(), Qt::LeftButton, {}, QPoint(450, 40));
        QCOMPARE(aux.pos(), before);
        // A double-click on the title restores the size and position saved before maximising.
        QTest::mouseDClick(aux.Title(), Qt::LeftButton, {}, QPoint(400, 10));
        QCOMPARE(aux.size(), normal.size());
        QCOMPARE(aux.pos(), normal.topLeft());
        QVERIFY(!aux.findChild<QPushButton*>("FrameMaxRestore")->isChecked());

        // Entering video full screen hides the window, and leaving it shows the window again.
        aux.OnVideoFullScreen(true);
        QVERIFY(aux.isHidden());
        aux.OnVideoFullScreen(false);
        QVERIFY(aux.isVisible());
    }
};

QV_TEST_CLASS(TestAuxiliaryWindow)
#include "tst_auxiliary_window.moc"
