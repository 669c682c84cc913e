/*
 * Builds two sections of a side panel from real tab buttons, groups and a PanelCtrlBtnGroupPanel
 * coordinator. Through clicks and direct calls, it checks that only one section is open at a time
 * and that the point button steps back before it closes. It also checks how removing or re-adding
 * tabs moves the tick, the current page and the visibility of sections and point buttons. Each
 * test builds its own SidePanel, so no state passes from one test to the next.
 */
#include "qv_test.h"
#include "panelctrl_btn.h"
#include "panelctrl_btngroup.h"
#include "panelctrl_btngrouppanel.h"
#include "svc_testing.h"
#include <QStackedWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// These are the exact style sheets the group code must put on a point button: kOpen while its
// stack is shown and kClosed while it is hidden. They are compared as whole strings.
const QString kOpen = "background: url(:/pic/button/pull_down.png)center no-repeat;";
const QString kClosed = "background: url(:/pic/button/pull_up.png)center no-repeat;";

// Two sections A and B of one side panel, each with two tabs, as the page forms build them.
struct SidePanel
{
    QWidget host;
    // Declared after host, so it is constructed after, and destroyed before, the widget it is
    // given as parent.
    PanelCtrlBtnGroupPanel coordinator{&host};
    struct Section
    {
        PanelCtrlBtnGroup* group = nullptr;
        QStackedWidget* stack = nullptr;
        QList<QWidget*> pages;
        QList<PanelCtrlBtn*> tabs;
        PanelCtrlBtn* point = nullptr;
    } a, b;

    // Each tab is bound to its own page through panel and to the section's stack through
    // parentPanel before the group takes it. The point button starts on the first page, and the
    // group goes to the coordinator only once its tabs and point button are set.
    SidePanel()
    {
        auto* layout = new QVBoxLayout(&host);
        for (Section* s : {&a, &b}) {
            s->group = new PanelCtrlBtnGroup(&host);
            s->stack = new QStackedWidget(&host);
            layout->addWidget(s->group);
            layout->addWidget(s->stack);
            auto* bar = new QHBoxLayout(s->group);
            for (int i = 0; i < 2; ++i) {
                auto* page = new QWidget(s->stack);
                s->stack->addWidget(page);
                s->pages << page;
                auto* tab = new PanelCtrlBtn(s->group);
                tab->panel = page;
                tab->parentPanel = s->stack;
                bar->addWidget(tab);
                s->tabs << tab;
                s->group->AddCtrlButton(tab);
            }
            s->point = new PanelCtrlBtn(s->group);
            s->point->panel = s->pages.at(0);
            s->point->parentPanel = s->stack;
            bar->addWidget(s->point);
            s->group->pointButton = s->point;
            s->group->InitPointButton();
            coordinator.AddGroup(s->group);
        }
        // A open on its first tab, B closed.
        a.tabs[0]->setChecked(true);
        // The start state is set directly on the widgets rather than by clicks, and the spies are
        // attached after construction, so they see only what a test causes.
        a.stack->setCurrentWidget(a.pages[0]);
        a.point->setStyleSheet(kOpen);
        b.stack->hide();
        b.point->setStyleSheet(kClosed);
        host.show();
    }
    static QList<bool> checks(const Section& s) { return {s.tabs[0]->isChecked(), s.tabs[1]->isChecked()}; }
};

} // namespace

class TestPanelSections : public QObject
{
    Q_OBJECT
private slots:
    // A tab click on closed B closes A and opens B on that page, and a repeat click is silent. B's
    // point button first returns B to its first tab, and only its second press closes B, which
    // reopens A on its first tab.
    void sectionsStayMutuallyExclusive()
    {
        SidePanel p;
        QSignalSpy bOpenClose(p.b.group, &PanelCtrlBtnGroup::OpenCloseMutexPanel);

        QTest::mouseClick(p.b.tabs[1], Qt::LeftButton);
        QCOMPARE(SidePanel::checks(p.a), (QList<bool>{false, false}));
        QVERIFY(p.a.stack->isHidden());
        QCOMPARE(p.a.point->styleSheet(), kClosed);
        QVERIFY(!p.b.stack->isHidden());
        QCOMPARE(p.b.stack->currentWidget(), p.b.pages[1]);
        QCOMPARE(SidePanel::checks(p.b), (QList<bool>{false, true}));
        QCOMPARE(p.b.point->styleSheet(), kOpen);
        QCOMPARE(bOpenClose.count(), 1);
        QCOMPARE(bOpenClose.at(0).at(0).toBool(), false);

        // The page is already shown: nothing is emitted.
        QTest::mouseClick(p.b.tabs[1], Qt::LeftButton);
        QCOMPARE(bOpenClose.count(), 1);
        QCOMPARE(SidePanel::checks(p.b), (QList<bool>{false, true}));

        // The point button first brings B back to its first tab, then closes it.
        QTest::mouseClick(p.b.point, Qt::LeftButton);
        QVERIFY(!p.b.stack->isHidden());
        QCOMPARE(p.b.stack->currentWidget(), p.b.pages[0]);
        QCOMPARE(SidePanel::checks(p.b), (QList<bool>{true, false}));
        QVERIFY(p.a.stack->isHidden());

        QTest::mouseClick(p.b.point, Qt::LeftButton);
        QVERIFY(p.b.stack->isHidden());
        QCOMPARE(SidePanel::checks(p.b), (QList<bool>{false, false}));
        QCOMPARE(p.b.point->styleSheet(), kClosed);
        QVERIFY(!p.a.stack->isHidden());
        QCOMPARE(p.a.stack->currentWidget(), p.a.pages[0]);
        QCOMPARE(SidePanel::checks(p.a), (QList<bool>{true, false}));
        QCOMPARE(p.a.point->styleSheet(), kOpen);
    }

    // Removing the ticked tab hides and unticks it, ticks the remaining tab, switches the stack to
    // that tab's page and rebinds the point button's panel to that page.
    void removingTheTickedTabTicksTheNext()
    {
        SidePanel p;
        p.a.group->RemoveCtrlButton(p.a.tabs[0]);
        QVERIFY(p.a.tabs[0]->isHidden());
        QVERIFY(!p.a.tabs[0]->isChecked());
        QVERIFY(p.a.tabs[1]->isChecked());
        QCOMPARE(p.a.stack->currentWidget(), p.a.pages[1]);
        QCOMPARE(p.a.point->panel, p.a.pages[1]);
    }

    void removingTheLastTabHidesTheSectionAndTheOtherPointButton()
    {
        SidePanel p;
        QSignalSpy shown(p.b.group, &PanelCtrlBtnGroup::ShowHideMutexPanelPoint);
        p.b.group->RemoveCtrlButton(p.b.tabs[0]);
        p.b.group->RemoveCtrlButton(p.b.tabs[0]); // not in the section any more: nothing
        QVERIFY(!p.b.group->isHidden());
        p.b.group->RemoveCtrlButton(p.b.tabs[1]);
        QVERIFY(p.b.group->isHidden());
        QVERIFY(p.b.stack->isHidden());
        QVERIFY(p.a.point->isHidden());
        QVERIFY(p.a.tabs[0]->isChecked());
        QVERIFY(!p.a.stack->isHidden());
        // There were three removal calls but only one signal, because removing a tab that is no
        // longer in the group emits nothing.
        QCOMPARE(shown.count(), 1);

        // A tab again brings the section and the other point button back.
        p.b.group->AddCtrlButton(p.b.tabs[1]);
        QVERIFY(!p.b.group->isHidden());
        QVERIFY(!p.a.point->isHidden());
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.at(1).at(1).toBool(), true);
    }

    void addingATabTwiceChangesNothing()
    {
        SidePanel p;
        QSignalSpy openClose(p.b.group, &PanelCtrlBtnGroup::OpenCloseMutexPanel);
        // Adding a tab that is already in the group must leave the group unchanged, so the click
        // below still emits only once.
        p.b.group->AddCtrlButton(p.b.tabs[0]);
        QTest::mouseClick(p.b.tabs[0], Qt::LeftButton);
        QCOMPARE(openClose.count(), 1);
        p.b.group->RemoveCtrlButton(p.b.tabs[0]);
        QVERIFY(p.b.tabs[1]->isChecked()); // the list held it once
    }

    void unboundButtonLogsAndDoesNothing()
    {
        SvcTesting::ClearLog();
        PanelCtrlBtn b;
        QStackedWidget stack;
        b.parentPanel = &stack;
        // This button has a parentPanel but no panel. The three calls together must leave three
        // identical error lines and must neither show the stack nor report the panel as shown.
        b.ShowPanel();
        b.SetPanelVisible(true);
        QVERIFY(!b.IsPanelShown());
        QVERIFY(stack.isHidden());
        // The stack's address is written in lowercase hex without a prefix, and the missing panel
        // is written as 0.
        const QString line = QStringLiteral("Invalid param (panel: 0, parent panel: %1)")
                                 .arg(QString::number(reinterpret_cast<quintptr>(&stack), 16));
        // QTRY_COMPARE polls until the count matches or the wait times out, so lines that reach
        // the log after the calls return are still counted.
        QTRY_COMPARE(SvcTesting::LogLines().size(), 3);
        for (const SvcTesting::LogEntry& e : SvcTesting::LogLines()) {
            QCOMPARE(e.text, line);
            QCOMPARE(e.level, 4);
        }
    }
};

QV_TEST_CLASS(TestPanelSections)
#include "tst_panelsections.moc"
