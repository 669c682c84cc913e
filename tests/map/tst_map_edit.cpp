/*
 * Tests editing on MapWidget with MapTreeWdt as the drag source. dragOf selects a tree node and
 * takes the mime data the view would drag, and drop delivers an enter event and then a drop event
 * to the view's viewport. newSpots compares the map's hot zones with the ids recorded before the
 * drop to find what it added. Fixture wires the tree's kind filter to the view, shows both widgets
 * and opens the requested map. The tests cover drops of a single node, an organisation and a
 * recorder, drops off the picture, and then delete, edit and select all.
 */
#include "map_chnpanel.h"
#include "map_graphicsitem.h"
#include "map_test_util.h"
#include "map_treewdt.h"
#include "map_widget.h"
#include "qv_test.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

using namespace maptest;

namespace {
// Linear search of the shown items by element id; it returns nullptr when the element is not
// shown, and callers dereference the result, so the id must be on the shown map.
MapGraphicsItem* itemOf(MapWidget* view, long long id)
{
    for (MapGraphicsItem* i : view->Items())
        if (i->Point().id == id)
            return i;
    return nullptr;
}

// What the channel tree's drag carries for the node (value, node type).
QMimeData* dragOf(MapTreeWdt* tree, long long value, int nodeType)
{
    // The node is selected first, so that BuildDragData describes it; the caller owns the returned
    // mime data, which the tests hold in a QScopedPointer.
    tree->Tree()->Model()->SelectItem(QVariant(qlonglong(value)), nodeType);
    TreeViewEx::DragData d = tree->Tree()->View()->BuildDragData();
    return d.mime;
}

void drop(MapWidget* view, QMimeData* mime, const QPoint& at)
{
    // The drop is only meaningful if the enter event is accepted. A QVERIFY failure leaves this
    // helper alone, and the failure is still recorded for the test.
    QDragEnterEvent enter(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent ev(QPointF(at), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &ev);
}

// Spots come back in the order EmapGetHotZone lists them, which the organisation and recorder
// tests compare against.
std::list<CEmapPointBean> newSpots(long long map, const QSet<long long>& before)
{
    std::list<CEmapPointBean> all;
    svcm()->EmapGetHotZone(map, all);
    std::list<CEmapPointBean> out;
    for (const CEmapPointBean& e : all)
        if (!before.contains(e.id))
            out.push_back(e);
    return out;
}

QSet<long long> idsOn(long long map)
{
    std::list<CEmapPointBean> all;
    svcm()->EmapGetHotZone(map, all);
    QSet<long long> out;
    for (const CEmapPointBean& e : all)
        out.insert(e.id);
    return out;
}

struct Fixture
{
    MapWidget view;
    MapTreeWdt tree;
    explicit Fixture(long long map)
    {
        // Wired as the page wires them: the tree's kinds decide which hot spots show.
        QObject::connect(&tree, SIGNAL(filter_map(QList<CHN_TYPE_E>&)), &view, SLOT(OnFilterMap(QList<CHN_TYPE_E>&)));
        view.resize(1000, 700);
        view.show();
        tree.resize(300, 600);
        tree.show();
        tree.SetDragEnable(true);
        // Map 1 is opened through LoadRootMap, and any other id through the invokable goToSelfMap,
        // whose COMMON_ID argument type resetAndLogin registers.
        if (map == 1)
            view.LoadRootMap();
        else
            QMetaObject::invokeMethod(&view, "goToSelfMap", Q_ARG(COMMON_ID, map));
    }
};
} // namespace

// Building maps on the view: drops from the channel tree, edit, delete, select all.
class TestMapEdit : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    // Node 170 with node type 0x8 must add one spot of type 0 that links 170 and takes the node's
    // name. Dropping it again must add nothing, show a message and select the existing spot.
    void cameraDropAndAgain()
    {
        Fixture f(1);
        const QSet<long long> before = idsOn(1);
        QScopedPointer<QMimeData> mime(dragOf(&f.tree, 170, 0x8));
        QVERIFY(mime);
        QCOMPARE(mime->property("lNodeType").toInt(), 0x8);
        // The fractional scene point is mapped to a viewport pixel and back. The expected x and y
        // are the truncated scene coordinates of the pixel actually hit, not 300.6 and 200.4.
        const QPoint at = f.view.mapFromScene(QPointF(300.6, 200.4));
        const QPointF scene = f.view.mapToScene(at);
        drop(&f.view, mime.data(), at);
        std::list<CEmapPointBean> added = newSpots(1, before);
        QCOMPARE(int(added.size()), 1);
        const CEmapPointBean e = added.front();
        QCOMPARE(e.type, 0);
        QCOMPARE(e.linkId, 170LL);
        QCOMPARE(QString::fromStdString(e.name), QStringLiteral("Parking Entry"));
        QCOMPARE(e.x, int(scene.x()));
        QCOMPARE(e.y, int(scene.y()));

        f.view.OnMapModified(1, 0);
        PopCatcher pops;
        // The second drop lands far off the picture, yet the refusal must name the duplicate
        // channel, and the spot from the first drop must end up selected.
        drop(&f.view, mime.data(), f.view.mapFromScene(QPointF(-300, -200)));
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("The channel already exists on the map.")});
        QCOMPARE(newSpots(1, before).size(), size_t(1));
        QVERIFY(itemOf(&f.view, e.id)->isSelected());
    }

    // Neither the pixel at (3, 3) nor a point just right of the scene rectangle lies on the
    // smaller picture, so both drops must be refused before any EmapAddElement call.
    void dropOutsideThePicture()
    {
        Fixture f(2);   // 520 x 360 picture, smaller than the view
        const QSet<long long> before = idsOn(2);
        QScopedPointer<QMimeData> mime(dragOf(&f.tree, 170, 0x8));
        drop(&f.view, mime.data(), QPoint(3, 3));
        const QRectF sr = f.view.sceneRect();
        drop(&f.view, mime.data(), f.view.mapFromScene(QPointF(sr.right() + 2, 0)));
        QVERIFY(newSpots(2, before).empty());
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("EmapAddElement")), 0);
    }

    // Node 3 with type 0x1 must place one spot for each camera of group 3, in list order. Each
    // spot sits 50 to the left of the one before it, starting at the drop's x: with the drop at x,
    // the third camera lands at x - 100. No message may appear near the right edge.
    void organisationNearRightEdge()
    {
        Fixture f(1);
        std::list<CCameraBean> cameras;
        QCOMPARE(svcm()->GroupGetCameraList(3, cameras, 1), 0);
        QVERIFY(cameras.size() >= 3);
        const QSet<long long> before = idsOn(1);
        QScopedPointer<QMimeData> mime(dragOf(&f.tree, 3, 0x1));
        QVERIFY(mime);
        const QPoint at = f.view.mapFromScene(QPointF(1100, 0));
        const int x = int(f.view.mapToScene(at).x());
        PopCatcher pops;
        drop(&f.view, mime.data(), at);
        std::list<CEmapPointBean> added = newSpots(1, before);
        QCOMPARE(added.size(), cameras.size());
        int k = 0;
        auto cam = cameras.begin();
        for (const CEmapPointBean& e : added) {
            QCOMPARE(e.linkId, cam->id);
            QCOMPARE(e.x, x - 50 * k);
            ++k;
            ++cam;
        }
        QVERIFY(pops.isEmpty());
    }

    // On map 3, node 101 with type 0x4 must add spots that link 102 to 105, in that order.
    void recorderPlacesItsCameras()
    {
        Fixture f(3);
        QCOMPARE(f.view.CurrentMap().id, 3LL);
        const QSet<long long> before = idsOn(3);
        QScopedPointer<QMimeData> mime(dragOf(&f.tree, 101, 0x4));
        QVERIFY(mime);
        drop(&f.view, mime.data(), f.view.mapFromScene(QPointF(-400, 0)));
        QList<long long> links;
        for (const CEmapPointBean& e : newSpots(3, before))
            links << e.linkId;
        QCOMPARE(links, (QList<long long>{102, 103, 104, 105}));
    }

    // Element 24 and element 9 are selected together; the expected single calls to
    // EmapDelHotPoints and EmapDelHotZones show that one is a spot and the other a zone. An answer
    // of 0 must delete nothing, and an answer of 1 must delete both, so EmapGetElement then fails
    // for each id.
    void deleteAsksFirst()
    {
        Fixture f(1);
        SeamAnswer seam;
        PopCatcher pops;
        QMetaObject::invokeMethod(&f.view, "onDel");
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Please select at lease one hot zone or spot.")});
        QVERIFY(seam.questions.isEmpty());
        itemOf(&f.view, 24)->setSelected(true);
        itemOf(&f.view, 9)->setSelected(true);
        seam.questionAnswer = 0;
        QMetaObject::invokeMethod(&f.view, "onDel");
        QCOMPARE(seam.questions, QStringList{QStringLiteral("Do you want to delete it?")});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("EmapDelHotPoints")), 0);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("EmapDelHotZones")), 0);
        seam.questionAnswer = 1;
        QMetaObject::invokeMethod(&f.view, "onDel");
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("EmapDelHotPoints")), 1);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("EmapDelHotZones")), 1);
        CEmapPointBean gone;
        QVERIFY(svcm()->EmapGetElement(24, gone) != 0);
        QVERIFY(svcm()->EmapGetElement(9, gone) != 0);
    }

    // Both an empty selection and a selection of two must show the same message. Element 24 alone
    // opens MapPointEdit and element 3 alone opens MapZoneEdit. SeamAnswer has no onDialog here,
    // so each dialog is rejected after its object name is recorded.
    void editOpensTheRightDialog()
    {
        Fixture f(1);
        SeamAnswer seam;
        PopCatcher pops;
        QMetaObject::invokeMethod(&f.view, "onEdit");
        itemOf(&f.view, 24)->setSelected(true);
        itemOf(&f.view, 3)->setSelected(true);
        QMetaObject::invokeMethod(&f.view, "onEdit");
        QCOMPARE(pops.texts(), (QStringList{QStringLiteral("Please select one hot zone or spot."), QStringLiteral("Please select one hot zone or spot.")}));
        itemOf(&f.view, 3)->setSelected(false);
        QMetaObject::invokeMethod(&f.view, "onEdit");
        itemOf(&f.view, 24)->setSelected(false);
        itemOf(&f.view, 3)->setSelected(true);
        QMetaObject::invokeMethod(&f.view, "onEdit");
        QCOMPARE(seam.dialogs, (QStringList{QStringLiteral("MapPointEdit"), QStringLiteral("MapZoneEdit")}));
    }

    // With Shift added, Ctrl+A must select nothing. Ctrl+A alone must select exactly the items
    // that are visible, so items hidden by the tree's kind filter stay unselected.
    void selectAll()
    {
        Fixture f(1);
        f.view.setFocus();
        QTest::keyClick(&f.view, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
        for (MapGraphicsItem* i : f.view.Items())
            QVERIFY(!i->isSelected());
        QTest::keyClick(&f.view, Qt::Key_A, Qt::ControlModifier);
        for (MapGraphicsItem* i : f.view.Items())
            QCOMPARE(i->isSelected(), i->isVisible());
    }
};

QV_TEST_CLASS(TestMapEdit)
#include "tst_map_edit.moc"
