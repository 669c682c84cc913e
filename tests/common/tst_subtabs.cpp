/*
 * Checks the sub-tab widget and the info note. The buttons helper orders tab buttons by x, so list
 * position i matches the i-th added tab, and checks reads their checked states in that order. The
 * tests cover the current tab after adding, what presses do, how bad indexes and unknown widgets
 * are ignored, and removing everything then adding again. They also check that the note shows only
 * the lines it was given text for, while mouse events pass through it to the widget beneath. Each
 * test builds its own widget on the stack.
 */
#include "qv_test.h"
#include "infornote.h"
#include "subtab_button.h"
#include "subtab_widget.h"
#include <QLabel>

namespace {
QList<CSubTabButton*> buttons(CSubTabWidget& w)
{
    QList<CSubTabButton*> out = w.findChildren<CSubTabButton*>("CustomTabBtn");
    // Sorting by x makes the list follow the on-screen order from left to right, whatever order
    // findChildren returns.
    std::sort(out.begin(), out.end(), [](CSubTabButton* a, CSubTabButton* b) { return a->x() < b->x(); });
    return out;
}
QList<bool> checks(CSubTabWidget& w)
{
    QList<bool> out;
    for (CSubTabButton* b : buttons(w))
        out << b->isChecked();
    return out;
}
// Counts the mouse events that reach a chart stand-in.
class Chart : public QWidget
{
public:
    int presses = 0;
    int moves = 0;

protected:
    // The handlers only count; they do not pass the event on to QWidget.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};
} // namespace

class TestSubTabs : public QObject
{
    Q_OBJECT
private slots:
    void newestTabIsCurrentAndPressesSelect_data()
    {
        // Runs the press test once per mouse button, so a right press must select a tab just as a
        // left press does.
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
    }
    void newestTabIsCurrentAndPressesSelect()
    {
        QFETCH(int, button);
        CSubTabWidget w;
        QList<QWidget*> pages;
        for (const char* t : {"One", "Two", "Three"}) {
            pages << new QWidget;
            w.AddTab(t, pages.last());
        }
        w.resize(500, 200);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.findChild<QLabel*>("SubCustomTabBar"));
        // The last added tab becomes current, so after three adds the index is 2.
        QCOMPARE(w.GetCurrentTab(), 2);
        QCOMPARE(checks(w), (QList<bool>{false, false, true}));
        QVERIFY(pages[2]->isVisible());
        QCOMPARE(buttons(w).at(0)->toolTip(), QStringLiteral("One"));

        QSignalSpy sent(&w, &CSubTabWidget::sendTabIndex);
        bool pageShownWhenSent = true;
        // The lambda runs inside the emission and records whether page 0 was already visible at
        // that moment.
        connect(&w, &CSubTabWidget::sendTabIndex, this, [&]() { pageShownWhenSent = pages[0]->isVisible(); });
        QTest::mousePress(buttons(w).at(0), Qt::MouseButton(button));
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(0).toInt(), 0);
        QVERIFY(!pageShownWhenSent); // emitted before the tab is shown
        QVERIFY(pages[0]->isVisible());
        QCOMPARE(checks(w), (QList<bool>{true, false, false}));
        // Pressing the tab that is already current emits again, which moves the count from 1 to 2.
        QTest::mousePress(buttons(w).at(0), Qt::MouseButton(button));
        QCOMPARE(sent.count(), 2);
        QCOMPARE(checks(w), (QList<bool>{true, false, false})); // a press never unchecks
    }

    void invalidIndexesChangeNothing()
    {
        CSubTabWidget w;
        auto* a = new QWidget;
        auto* b = new QWidget;
        w.AddTab("A", a);
        w.AddTab("B", b);
        w.show();
        for (int bad : {-1, 2}) {
            // Valid indexes are 0 and 1, so -1 and 2 each lie one step outside the range.
            // ignoreMessage fails the test unless SetCurrentTab prints this debug line with the
            // bad index.
            QTest::ignoreMessage(QtDebugMsg, QStringLiteral("CSubTabWidget::SetCurrentTab error!!! %1").arg(bad).toLatin1());
            w.SetCurrentTab(bad);
            QCOMPARE(w.GetCurrentTab(), 1);
            QCOMPARE(checks(w), (QList<bool>{false, true}));
            QVERIFY(b->isVisible());
        }
        // Out-of-range indexes give null rather than failing.
        QCOMPARE(w.GetWidget(2), nullptr);
        QCOMPARE(w.GetWidget(-1), nullptr);
        QCOMPARE(w.GetWidget(0), a);
        QWidget stranger;
        // A widget that is not one of the pages leaves the current tab unchanged, and so does
        // null.
        w.SetCurrentWidget(&stranger);
        w.SetCurrentWidget(nullptr);
        QCOMPARE(w.GetCurrentTab(), 1);
        w.SetCurrentWidget(a);
        QCOMPARE(w.GetCurrentTab(), 0);
        QVERIFY(a->isVisible());
    }

    void removeAllThenAddStartsAtZero()
    {
        CSubTabWidget w;
        // A QPointer turns null when its widget is deleted, which is how the test sees that
        // RemoveAllTabs deletes the pages it was given.
        QPointer<QWidget> a = new QWidget;
        QPointer<QWidget> b = new QWidget;
        w.AddTab("A", a);
        w.AddTab("B", b);
        w.show();
        w.RemoveAllTabs();
        QVERIFY(buttons(w).isEmpty());
        QVERIFY(a.isNull() && b.isNull());
        QCOMPARE(w.GetWidget(0), nullptr);
        auto* c = new QWidget;
        w.AddTab("C", c);
        QCOMPARE(buttons(w).size(), 1);
        // Numbering restarts at zero after all tabs are removed; it does not continue from the
        // removed tabs.
        QCOMPARE(buttons(w).at(0)->index, 0);
        QCOMPARE(w.GetCurrentTab(), 0);
        QVERIFY(c->isVisible());
    }

    void noteShowsOnlyTheLinesItWasGiven()
    {
        Chart chart;
        chart.resize(300, 200);
        chart.setMouseTracking(true); // as the charts do
        auto* note = new CInfornote(&chart);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QCOMPARE(note->objectName(), QStringLiteral("InfoBody"));
        const QList<QLabel*> lines = note->findChildren<QLabel*>("Infolabel");
        // The note always builds three line labels, and which of them show depends on the text
        // set.
        QCOMPARE(lines.size(), 3);
        note->SetNumVisible(false);
        note->SetAxisText("10:00");
        note->SetEnteredNum("Total People Entered: 5");
        note->adjustSize();
        note->move(40, 40);
        note->show();
        QCOMPARE(lines[0]->text(), QStringLiteral("10:00"));
        QVERIFY(lines[0]->isVisible() && lines[1]->isVisible() && !lines[2]->isVisible());
        note->SetLeftNum("Total People Left: 2");
        QVERIFY(lines[2]->isVisible());
        note->SetNumVisible(false);
        QVERIFY(!lines[1]->isVisible() && !lines[2]->isVisible());

        // Presses and moves over the note reach the chart beneath it.
        const QPoint over = note->geometry().center();
        QCOMPARE(chart.childAt(over), nullptr); // the note and its labels are not hit
        // Events go to the window handle at a point, so Qt's own hit-testing picks the receiver;
        // with no child hit, the chart gets them.
        QTest::mousePress(chart.windowHandle(), Qt::LeftButton, {}, over);
        QTest::mouseRelease(chart.windowHandle(), Qt::LeftButton, {}, over);
        QTest::mouseMove(chart.windowHandle(), over + QPoint(1, 1));
        QCOMPARE(chart.presses, 1);
        // Mouse tracking is on, so a move with no button held still reaches the chart.
        QVERIFY(chart.moves >= 1);
    }
};

QV_TEST_CLASS(TestSubTabs)
#include "tst_subtabs.moc"
