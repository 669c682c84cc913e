/*
 * Exercises the map page's two trees against the seeded test service: the channel tree in
 * MapTreeWdt and the map resource tree in MapRelation. Each test starts from resetAndLogin, builds
 * a widget and shows it, then reads TreeItem beans through the helpers in the anonymous namespace,
 * which find items by value and node type and drive the view's current index. Clicks are simulated
 * by emitting the view's click_left_button signal with the current index. Outcomes are read from
 * QSignalSpy, the SvcTesting call journal, and the questions, dialogs and pop-ups recorded by
 * SeamAnswer and PopCatcher.
 */
#include "map_chnpanel.h"
#include "map_relation.h"
#include "map_test_util.h"
#include "map_treewdt.h"
#include "qv_test.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace maptest;

namespace {
// Flattens the whole tree from the root through GetAllItems, so lookups see items at every depth,
// not only the root's children.
QList<TreeItem*> allItems(TreeModel* model)
{
    QList<TreeItem*> out;
    model->GetAllItems(model->Root(), out);
    return out;
}

// Linear search returning the first item whose bean value and node type both match, or nullptr
// when none does; matching on type as well keeps items of different kinds that share a value
// apart.
TreeItem* itemWithValue(TreeModel* model, long long value, int nodeType)
{
    for (TreeItem* i : allItems(model))
        if (i->bean.value.toLongLong() == value && i->bean.nodeType == nodeType)
            return i;
    return nullptr;
}

// Direct children only, in model row order, so callers can check ordering as well as membership.
QStringList childTexts(TreeItem* parent)
{
    QStringList out;
    for (int r = 0; r < parent->ChildCount(); ++r)
        out << parent->Child(r)->bean.text;
    return out;
}

// Sets the current index through the view, so the widget sees the same selection a user click
// would give it.
void makeCurrent(MapRelation* rel, TreeItem* item)
{
    rel->View()->setCurrentIndex(rel->Model()->IndexOfItem(item, QModelIndex()));
}

// Emits the view's click signal directly with the given button value and the current index, so the
// result does not depend on where the item is drawn.
void clickItem(MapRelation* rel, TreeItem* item, long button)
{
    makeCurrent(rel, item);
    QModelIndex index = rel->View()->currentIndex();
    emit rel->View()->click_left_button(button, index);
}
} // namespace

// The map page's channel tree and map resources tree.
class TestMapTrees : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void channelTreeListsVideoOfTheMask()
    {
        MapTreeWdt tree;
        // Checks the model's invariants on every change while the tree is built and rebuilt.
        QAbstractItemModelTester tester(tree.Tree()->Model());
        QList<QList<CHN_TYPE_E>> filter;
        // Records each list of channel kinds the widget announces; the by-reference capture stays
        // valid because the widget lives only inside this test.
        connect(&tree, &MapTreeWdt::filter_map, this, [&](QList<CHN_TYPE_E>& kinds) { filter << kinds; });
        tree.show();
        QCOMPARE(filter.count(), 1);
        QCOMPARE(filter.at(0), QList<CHN_TYPE_E>{CHANNEL_TYPE_VIDEO});
        bool sawParkingEntry = false;
        for (TreeItem* i : allItems(tree.Tree()->Model())) {
            const int type = i->bean.nodeType;
            // Every item must be one of these four node types; the item text names the offender on
            // failure.
            QVERIFY2(type == 0x1 || type == 0x100000 || type == 0x4 || type == 0x8, qPrintable(i->bean.text));
            // Device items must have a deviceKind that shares at least one bit with the mask.
            if (type == 0x4) {
                CDeviceBean dev;
                QCOMPARE(svcm()->DevGetElement(i->bean.value.toLongLong(), dev), 0);
                QVERIFY2((dev.deviceKind & 0x9D17) != 0, qPrintable(i->bean.text));
            }
            // Items of type 0x8 are looked up as channels: each must be a video channel on a
            // device whose kind is not 8.
            if (type == 0x8) {
                CChannelBean chn;
                QCOMPARE(svcm()->GetChnInfo(i->bean.value.toLongLong(), chn), 0);
                QCOMPARE(chn.channelType, int(CHANNEL_TYPE_VIDEO));
                CDeviceBean dev;
                QCOMPARE(svcm()->DevGetElement(chn.deviceId, dev), 0);
                QVERIFY(dev.deviceKind != 8);
            }
            // Channel 170 must be among them, so the walk also proves that this seeded channel is
            // listed.
            sawParkingEntry = sawParkingEntry || (type == 0x8 && i->bean.value.toLongLong() == 170);
        }
        QVERIFY(sawParkingEntry);
        // Every show rebuilds and announces video again.
        SvcTesting::ClearJournal();
        tree.hide();
        tree.show();
        QCOMPARE(filter.count(), 2);
        QCOMPARE(filter.at(1), QList<CHN_TYPE_E>{CHANNEL_TYPE_VIDEO});
        // With the journal cleared before the second show, any DevGetChannelList call proves the
        // tree queried the service again and did not reuse its first build.
        QVERIFY(SvcTesting::CountCalls(QStringLiteral("DevGetChannelList")) > 0);
    }

    void resourceTreeShape()
    {
        MapRelation rel;
        QAbstractItemModelTester tester(rel.Model());
        rel.show();
        // Edit mode is set explicitly because it decides which buttons and click results are
        // checked below.
        rel.SetReviewMode(false);
        TreeItem* root = rel.Model()->Root();
        // The root holds exactly these two entries, in this order.
        QCOMPARE(childTexts(root), (QStringList{QStringLiteral("Branch Office"), QStringLiteral("Headquarters")}));
        // Headquarters is found as the 0x10000 item with value 1.
        TreeItem* hq = itemWithValue(rel.Model(), 1, 0x10000);
        QVERIFY(hq);
        const QStringList below = childTexts(hq);
        // Hot spots first, then maps; the cloud spot needs the account.
        QCOMPARE(below.mid(below.size() - 2), (QStringList{QStringLiteral("Main Building"), QStringLiteral("Parking Lot")}));
        QVERIFY(below.contains(QStringLiteral("Lobby Camera")));
        QVERIFY(!below.contains(QStringLiteral("Shared Cloud Camera")));
        QVERIFY(itemWithValue(rel.Model(), 8, 0x10000));   // seven layers deep
        // Edit mode: no Locate buttons; a map click shows it, a hot spot click nothing.
        QVERIFY(itemWithValue(rel.Model(), 24, 0x8000)->buttons.isEmpty());
        QSignalSpy sel(&rel, &MapRelation::sel_map);
        QSignalSpy find(&rel, &MapRelation::find_point);
        // A click on map 3 and then on hot spot 24 must give a single sel_map carrying 3 and no
        // find_point.
        clickItem(&rel, itemWithValue(rel.Model(), 3, 0x10000), -1);
        clickItem(&rel, itemWithValue(rel.Model(), 24, 0x8000), -1);
        QCOMPARE(sel.count(), 1);
        QCOMPARE(sel.at(0).at(0).toLongLong(), 3LL);
        QCOMPARE(find.count(), 0);
    }

    void reviewLocatesOnTheShownMap()
    {
        MapRelation rel;
        rel.show();
        // Review mode together with map 1 as the current map is what gives items their Locate
        // buttons.
        rel.SetReviewMode(true);
        CEmapBean map;
        QCOMPARE(svcm()->EmapGetElement(1, map), 0);
        rel.OnSetCurrentMap(map);
        // Hot spot 24 and map 3 get one button each, while item 30 and map 1 itself get none.
        QCOMPARE(itemWithValue(rel.Model(), 24, 0x8000)->buttons.size(), 1);
        QCOMPARE(itemWithValue(rel.Model(), 3, 0x10000)->buttons.size(), 1);
        QVERIFY(itemWithValue(rel.Model(), 30, 0x8000)->buttons.isEmpty());   // on Main Building
        QVERIFY(itemWithValue(rel.Model(), 1, 0x10000)->buttons.isEmpty());
        QSignalSpy find(&rel, &MapRelation::find_point);
        // A click carrying button value 100 on hot spot 24 emits find_point with 24.
        clickItem(&rel, itemWithValue(rel.Model(), 24, 0x8000), 100);
        QCOMPARE(find.count(), 1);
        QCOMPARE(find.at(0).at(0).toLongLong(), 24LL);
    }

    void deleteTheShownMapShowsItsParent()
    {
        MapRelation rel;
        rel.show();
        rel.SetReviewMode(false);
        CEmapBean map;
        QCOMPARE(svcm()->EmapGetElement(3, map), 0);
        // Map 3 is made the shown map, so deleting it must move the view elsewhere.
        rel.OnSetCurrentMap(map);
        SeamAnswer seam;
        QSignalSpy sel(&rel, &MapRelation::sel_map);
        // Deleting map 9 while map 3 is shown asks for confirmation but emits no sel_map.
        makeCurrent(&rel, itemWithValue(rel.Model(), 9, 0x10000));
        QMetaObject::invokeMethod(&rel, "on_btnDel_clicked");
        QCOMPARE(sel.count(), 0);
        // Deleting the shown map 3 emits sel_map with 1, and afterwards the service no longer
        // finds element 3.
        makeCurrent(&rel, itemWithValue(rel.Model(), 3, 0x10000));
        QMetaObject::invokeMethod(&rel, "on_btnDel_clicked");
        QCOMPARE(seam.questions, (QStringList{QStringLiteral("Deleting the map will remove all items on it. Continue?"), QStringLiteral("Deleting the map will remove all items on it. Continue?")}));
        QCOMPARE(sel.count(), 1);
        QCOMPARE(sel.at(0).at(0).toLongLong(), 1LL);
        CEmapPointBean gone;
        QVERIFY(svcm()->EmapGetElement(3, gone) != 0);
    }

    void hotSpotIsEditedAndDeletedAsHotSpot()
    {
        MapRelation rel;
        rel.show();
        rel.SetReviewMode(false);
        SeamAnswer seam;
        // Hot spot 24 opens the point editor, and its deletion asks the generic question and calls
        // only the hot-point removal, never the zone removal.
        makeCurrent(&rel, itemWithValue(rel.Model(), 24, 0x8000));
        QMetaObject::invokeMethod(&rel, "on_btnEdit_clicked");
        QCOMPARE(seam.dialogs, QStringList{QStringLiteral("MapPointEdit")});
        QMetaObject::invokeMethod(&rel, "on_btnDel_clicked");
        QCOMPARE(seam.questions, QStringList{QStringLiteral("Do you want to delete it?")});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("EmapDelHotPoints")), 1);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("EmapDelHotZones")), 0);
        CEmapPointBean gone;
        QVERIFY(svcm()->EmapGetElement(24, gone) != 0);
        // The map behind it is untouched.
        CEmapPointBean hq;
        QCOMPARE(svcm()->EmapGetElement(1, hq), 0);
    }

    void noSelection()
    {
        MapRelation rel;
        rel.show();
        SeamAnswer seam;
        PopCatcher pops;
        // With no current item, both buttons warn with the same pop-up and neither reaches a
        // confirmation question.
        QMetaObject::invokeMethod(&rel, "on_btnEdit_clicked");
        QMetaObject::invokeMethod(&rel, "on_btnDel_clicked");
        QCOMPARE(pops.texts(), (QStringList{QStringLiteral("Please select a map first."), QStringLiteral("Please select a map first.")}));
        QVERIFY(seam.questions.isEmpty());
    }

    void rebuildsOnceForABurst()
    {
        MapRelation rel;
        rel.show();
        // Cleared after show, so only rebuilds caused by the burst are counted.
        SvcTesting::ClearJournal();
        for (int i = 0; i < 10; ++i)
            rel.RefreshTreeLater();
        QVERIFY(rel.RefreshPending());
        // Waits until the pending rebuild has run; the further 600 ms gives any second rebuild
        // queued behind it time to appear.
        QTRY_VERIFY(!rel.RefreshPending());
        QTest::qWait(600);
        // Exactly one EmapGetHotZone journal entry with argument 0 shows that the ten requests
        // collapsed into one rebuild.
        QCOMPARE(calls(QStringLiteral("EmapGetHotZone")).count(QStringLiteral("0")), 1);
    }
};

QV_TEST_CLASS(TestMapTrees)
#include "tst_map_trees.moc"
