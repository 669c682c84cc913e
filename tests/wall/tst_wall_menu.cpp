// The wall list menu: buttons that do not fit go into the drop-down list and come back from it.
#include "qv_test.h"
#include "wall_addwall_btn.h"
#include "wall_custommenu.h"
#include "wall_test_util.h"
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalSpy>
#include <memory>
#include <vector>

using namespace walltest;

namespace {

// The strip told of a new width, as its holder's layout would tell it.
void setWidth(WallCustomMenu& menu, int width)
{
    // sendEvent delivers the resize synchronously without changing the menu's own geometry, so the
    // menu learns the new width only from the event.
    QResizeEvent ev(QSize(width, 40), menu.size());
    QCoreApplication::sendEvent(&menu, &ev);
}

// Holds the menu and count buttons named "Wall 01", "Wall 02" and so on, with wall ids 1 to count
// in the order they were added.
struct Strip
{
    WallCustomMenu menu;
    std::vector<std::unique_ptr<WallAddWallBtn>> buttons;

    Strip(int count, int width)
    {
        // The width is set before any button is added, so each AddWallButton lays out against it.
        setWidth(menu, width);
        for (int i = 1; i <= count; ++i) {
            CVideoWallInfo w;
            w.wallId = i;
            w.name = QStringLiteral("Wall %1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
            buttons.push_back(std::make_unique<WallAddWallBtn>(w, false));
            menu.AddWallButton(buttons.back().get());
        }
    }
    // The destructor body runs before the members are destroyed, so the buttons leave the menu and
    // the menu is cleared while they still exist; only then do the unique_ptrs delete them.
    ~Strip()
    {
        for (auto& b : buttons)
            menu.RemoveWidget(b.get());
        menu.Clear();
    }
    // Wall id i sits at buttons[i - 1]; at() throws std::out_of_range for an id outside 1 to
    // count.
    WallAddWallBtn* button(WALL_ID id) const { return buttons.at(size_t(id - 1)).get(); }
    int buttonWidth() const { return buttons.front()->width(); }
};

QList<WALL_ID> ids(const QList<WallAddWallBtn*>& list)
{
    QList<WALL_ID> out;
    for (const WallAddWallBtn* b : list)
        out << b->GetWallInfo().wallId;
    return out;
}

QStringList entries(const WallCustomMenu& menu)
{
    QStringList out;
    for (QAction* a : menu.DropDown()->actions())
        out << a->text();
    return out;
}

} // namespace

class TestWallCustomMenu : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void overflowListsTwenty()
    {
        Strip s(25, 400);
        // In-view and overflow buttons add up to all 25, yet the drop-down holds only 20 entries.
        const int inView = s.menu.InViewButtons().size();
        QVERIFY(inView >= 1);
        QCOMPARE(inView + s.menu.OverflowButtons().size(), 25);
        QCOMPARE(entries(s.menu).size(), 20);
        QVERIFY(s.menu.OverflowButton()->isVisibleTo(&s.menu));
        int sum = 0;
        for (const WallAddWallBtn* b : s.menu.InViewButtons()) {
            QVERIFY(b->isVisibleTo(&s.menu));
            sum += b->width();
        }
        // 300 is the 400 width less the 100 that currentWallStaysInView also adds to every width
        // it sets.
        QVERIFY(sum <= 300);
        // The most recently sent out comes first.
        QCOMPARE(entries(s.menu).first(), QString::fromStdString(s.menu.OverflowButtons().first()->GetWallInfo().name));
    }

    void choosingSwapsWithFirstShown()
    {
        Strip s(25, 400);
        QList<WALL_ID> chosen;
        QObject::connect(&s.menu, &WallCustomMenu::sig_swichwall, [&chosen](CVideoWallInfo w) { chosen << w.wallId; });
        WallAddWallBtn* first = s.menu.InViewButtons().first();
        WallAddWallBtn* picked = s.menu.OverflowButtons().at(3);
        // Action 3 of the drop-down stands for OverflowButtons().at(3). Triggering it emits
        // sig_swichwall with that wall once, puts it first in view and sends the former first
        // button to the overflow and the drop-down.
        s.menu.DropDown()->actions().at(3)->trigger();
        QCOMPARE(chosen, QList<WALL_ID>{picked->GetWallInfo().wallId});
        QCOMPARE(s.menu.InViewButtons().first(), picked);
        QVERIFY(picked->isVisibleTo(&s.menu));
        QVERIFY(s.menu.OverflowButtons().contains(first));
        QVERIFY(!first->isVisibleTo(&s.menu));
        QVERIFY(entries(s.menu).contains(QString::fromStdString(first->GetWallInfo().name)));
    }

    void currentWallStaysInView()
    {
        Strip s(3, 100 + 1000);
        const int w = s.buttonWidth();
        QVERIFY(s.menu.OverflowButtons().isEmpty());
        QVERIFY(!s.menu.OverflowButton()->isVisibleTo(&s.menu));
        // In view: 3, 2, 1 (the last added first); the last entry, wall 1, is current.
        QCOMPARE(ids(s.menu.InViewButtons()), (QList<WALL_ID>{3, 2, 1}));
        s.menu.SetCurrentWall(1);
        // A width of 100 plus two and a half buttons fits two whole ones: current wall 1 stays,
        // wall 3 keeps the front, and the middle wall 2 goes out.
        setWidth(s.menu, 100 + 2 * w + w / 2);
        QCOMPARE(ids(s.menu.InViewButtons()), (QList<WALL_ID>{3, 1}));
        QCOMPARE(ids(s.menu.OverflowButtons()), QList<WALL_ID>{2});
        // Alone and still too wide, it goes as well.
        setWidth(s.menu, 100 + w / 2);
        QVERIFY(s.menu.InViewButtons().isEmpty());
        // Wider again: they come back one at a time, each only whole.
        setWidth(s.menu, 100 + w + w / 2);
        QCOMPARE(s.menu.InViewButtons().size(), 1);
        // The extra 10 leaves room for all three buttons, so the drop-down empties and its button
        // hides.
        setWidth(s.menu, 100 + 3 * w + 10);
        QCOMPARE(s.menu.InViewButtons().size(), 3);
        QVERIFY(entries(s.menu).isEmpty());
        QVERIFY(!s.menu.OverflowButton()->isVisibleTo(&s.menu));
    }

    void removingCurrentSwitches()
    {
        Strip s(3, 1100);
        s.menu.SetCurrentWall(2);
        QList<WALL_ID> chosen;
        QObject::connect(&s.menu, &WallCustomMenu::sig_swichwall, [&chosen](CVideoWallInfo w) { chosen << w.wallId; });
        // Removing a wall that is not current emits nothing; removing current wall 2 switches to
        // wall 3, the one left in view.
        s.menu.RemoveWallButton(s.button(1));
        QVERIFY(chosen.isEmpty());
        s.menu.RemoveWallButton(s.button(2));
        QCOMPARE(chosen, QList<WALL_ID>{3});
        QCOMPARE(ids(s.menu.InViewButtons()), QList<WALL_ID>{3});
        // A button in neither list only leaves the layout.
        s.menu.RemoveWallButton(s.button(2));
        QCOMPARE(chosen.size(), 1);
    }

    void addButtonAddsKtWall()
    {
        WallCustomMenu menu;
        QSignalSpy kt(&menu, &WallCustomMenu::add_wall_kt);
        QSignalSpy dc(&menu, &WallCustomMenu::add_wall_dc);
        menu.show();
        // A click on the add button emits add_wall_kt and never add_wall_dc.
        QTest::mouseClick(menu.AddButton(), Qt::LeftButton);
        QCOMPARE(kt.count(), 1);
        QCOMPARE(dc.count(), 0);
    }
};
QV_TEST_CLASS(TestWallCustomMenu)

#include "tst_wall_menu.moc"
