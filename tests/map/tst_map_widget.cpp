/*
 * Tests MapWidget, the graphics view that shows a map picture with its items, against the seeded
 * service. Each test sizes the view to 1000 x 700 and shows it before loading the root map or a
 * given map, so the viewport behind fitting and scrolling is the same every time. Helpers find
 * items by their point name, send wheel events to the viewport and click buttons by object name.
 * Results are read from the zoom slider, the scroll bars, signals, the stored map record and the
 * SvcTesting journal through calls(). Live-preview tests go through MapGraphicsItem::preview and
 * the WidgetForm window it opens.
 */
#include "map_graphicsitem.h"
#include "map_previewpanel.h"
#include "map_prevwdt.h"
#include "map_test_util.h"
#include "map_widget.h"
#include "qv_test.h"
#include "video_play.h"
#include "video_play_dlg.h"
#include "widget_form.h"
#include <QImageReader>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QWheelEvent>

using namespace maptest;

namespace {
// Point names are std::string, so each is converted to compare with QString literals.
QStringList itemNames(MapWidget* view)
{
    QStringList out;
    for (MapGraphicsItem* i : view->Items())
        out << QString::fromStdString(i->Point().name);
    return out;
}

// Returns the first item whose point name matches, or nullptr.
MapGraphicsItem* itemNamed(MapWidget* view, const QString& name)
{
    for (MapGraphicsItem* i : view->Items())
        if (QString::fromStdString(i->Point().name) == name)
            return i;
    return nullptr;
}

void wheel(MapWidget* view, int delta)
{
    // Aims at the viewport centre, so the wheel acts on the middle of the visible map.
    const QPoint at(view->width() / 2, view->height() / 2);
    // Only the vertical angle delta is set; 120 is one standard wheel notch, and the 5 used in the
    // data table is a fraction of one.
    QWheelEvent ev(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    // Sent to the viewport rather than the view, because a scroll area receives wheel input
    // through its viewport; sendEvent delivers it synchronously, so its effect can be checked on
    // the next line.
    QApplication::sendEvent(view->viewport(), &ev);
}

// Number of distinct colours on a coarse grid of the image.
int distinctColours(const QImage& img)
{
    // Sampling every seventh pixel in both directions keeps the count cheap while still telling a
    // blank pane from a picture.
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            seen.insert(img.pixel(x, y));
    return seen.size();
}

void clickButton(MapWidget* view, const char* name)
{
    // Looks the button up by its object name among the view's children.
    QTest::mouseClick(view->findChild<QPushButton*>(name), Qt::LeftButton);
}
} // namespace

// The map view: showing maps and their items, nesting, zoom, stored position and preview.
class TestMapWidget : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void rootMapWithItems()
    {
        // A preview left readable by others from before is narrowed when it is written again.
        const QString preview = CCommonUtil::GetPicTempDir() + "/temp.jpg";
        // Creates an empty preview file and makes it readable by group and others before the view
        // writes it.
        QFile stale(preview);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        QVERIFY(stale.setPermissions(stale.permissions() | QFile::ReadGroup | QFile::ReadOther));
        MapWidget view;
        view.resize(1000, 700);
        view.show();
        QSignalSpy root(&view, &MapWidget::root_map_exist);
        QVERIFY(view.LoadRootMap());
        QCOMPARE(root.count(), 1);
        QCOMPARE(root.at(0).at(0).toBool(), true);
        QCOMPARE(view.CurrentMap().id, 1LL);
        // The scene is centred on the origin: -1200 to 1200 across and -800 to 800 down, 2400 x
        // 1600 in all.
        QCOMPARE(view.sceneRect(), QRectF(-1200, -800, 2400, 1600));
        QStringList names = itemNames(&view);
        QVERIFY(names.contains("Main Building"));
        QVERIFY(names.contains("Lobby Camera"));
        QVERIFY(names.contains("Roof Camera"));
        // The cloud account's hot spot shows only under that account.
        QVERIFY(!names.contains("Shared Cloud Camera"));
        // LoadItems reloads the items under the current cloud user without reloading the map, so
        // the shared hot spot appears for this account and disappears again for another.
        setCloudUser("demo@quorvex.cloud");
        view.LoadItems();
        QVERIFY(itemNames(&view).contains("Shared Cloud Camera"));
        setCloudUser("someone@else");
        view.LoadItems();
        QVERIFY(!itemNames(&view).contains("Shared Cloud Camera"));
        // Items stand at their stored scene positions.
        MapGraphicsItem* lobby = itemNamed(&view, "Lobby Camera");
        QCOMPARE(lobby->pos(), QPointF(-160, 260));
        // The preview picture is the map fitted into 280 x 210.
        QImageReader temp(preview);
        // 186 is 280 scaled by the scene's 1600/2400 ratio, 186.7, with the fraction dropped.
        QCOMPARE(temp.size(), QSize(280, 186));
        // The rewritten preview must be readable and writable by the owner only, whatever mode the
        // stale file had.
        QCOMPARE(modeOf(preview), 0600);
    }

    void nestedMapsReopenWhereLeft()
    {
        MapWidget view;
        view.resize(1000, 700);
        view.show();
        QVERIFY(view.LoadRootMap());
        // Double-click on the zone opens its map at its stored zoom and scroll.
        MapGraphicsItem* zone = itemNamed(&view, "Main Building");
        // Targets a point 10 by 8 scene units inside the zone's origin, so the double-click lands
        // on the zone and not on the empty map.
        const QPoint at = view.mapFromScene(zone->scenePos() + QPointF(10, 8));
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // QTRY because opening the nested map need not finish within the click event.
        QTRY_COMPARE(view.CurrentMap().id, 3LL);
        // Map 3 opens at its stored zoom of 412 and scroll values of -400 and -300, not at a
        // fitted view.
        QCOMPARE(view.ZoomSlider()->value(), 412);
        QCOMPARE(view.horizontalScrollBar()->value(), -400);
        QCOMPARE(view.verticalScrollBar()->value(), -300);
        QImageReader temp(CCommonUtil::GetPicTempDir() + "/temp.jpg");
        QCOMPARE(temp.size(), QSize(280, 210));
        // Change it, leave, come back.
        wheel(&view, 120);
        view.horizontalScrollBar()->setValue(-200);
        // One notch up adds 12, from 412 to 424.
        QCOMPARE(view.ZoomSlider()->value(), 424);
        view.BackToParentMap();
        QCOMPARE(view.CurrentMap().id, 1LL);
        // goToSelfMap is invoked by name, and it must bring back the zoom and scroll changed
        // before leaving, so those changes were stored for map 3.
        QMetaObject::invokeMethod(&view, "goToSelfMap", Q_ARG(COMMON_ID, 3));
        QCOMPARE(view.ZoomSlider()->value(), 424);
        // The zoom applied to the view must match the slider, not only the slider's value.
        QCOMPARE(view.AppliedZoom(), 424.0);
        QCOMPARE(view.horizontalScrollBar()->value(), -200);
        // The top-level map has no parent.
        view.BackToParentMap();
        // The first BackToParentMap returned to the top-level map; the next one has nowhere to go
        // and must show a pop-up.
        PopCatcher pops;
        view.BackToParentMap();
        QCOMPARE(pops.texts(), QStringList{"No parent map."});
    }

    void zoomSteps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expected");
        // The button rows step by different amounts: from 400 zoom-in goes to 440, but from 440
        // only to 450.
        QTest::newRow("in at 440") << 440 << "in" << 450;
        QTest::newRow("in at 400") << 400 << "in" << 440;
        QTest::newRow("out at 330") << 330 << "out" << 300;
        // Each wheel notch of 120 moves the slider by 12, and a delta of 5 changes nothing.
        QTest::newRow("wheel -120") << 420 << "wheel-" << 408;
        QTest::newRow("wheel +120") << 420 << "wheel+" << 432;
        QTest::newRow("wheel small") << 420 << "wheel5" << 420;
    }
    void zoomSteps()
    {
        QFETCH(int, start);
        QFETCH(QString, action);
        QFETCH(int, expected);
        MapWidget view;
        view.resize(1000, 700);
        view.show();
        QVERIFY(view.LoadRootMap());
        view.ZoomSlider()->setValue(start);
        const QTransform before = view.transform();
        // Cleared after the start value is set, so only writes caused by the action are counted.
        SvcTesting::ClearJournal();
        if (action == "in")
            clickButton(&view, "MapZoomIn");
        else if (action == "out")
            clickButton(&view, "MapZoomOut");
        else if (action == "wheel-")
            wheel(&view, -120);
        else if (action == "wheel+")
            wheel(&view, 120);
        else
            wheel(&view, 5);
        QCOMPARE(view.ZoomSlider()->value(), expected);
        QCOMPARE(view.AppliedZoom(), double(expected));
        // Each zoom unit scales the view by 2 percent; for 420 to 432 the horizontal scale must
        // grow by 1.02^12, about 1.268.
        QVERIFY(qFuzzyCompare(view.transform().m11(), before.m11() * std::pow(1.02, expected - start)));
        // One stored position per change of the zoom value (scroll changes follow the zoom).
        int zoomWrites = 0;
        // An entry ending in ", 432" for the 420 to 432 row counts as a zoom write; other entries
        // may hold the scroll changes that follow.
        for (const QString& a : calls("EmapModifyMapPos"))
            if (a.endsWith(QStringLiteral(", %1").arg(expected)) && expected != start)
                ++zoomWrites;
        // An action that leaves the zoom unchanged must write no position at all.
        QVERIFY(expected == start ? calls("EmapModifyMapPos").isEmpty() : zoomWrites >= 1);
        CEmapBean stored;
        QCOMPARE(svcm()->EmapGetElement(1, stored), 0);
        // The new zoom is stored on map 1, the root map loaded above.
        QCOMPARE(stored.zoom, expected);
    }

    void smallPictureFits()
    {
        MapWidget view;
        view.resize(1000, 700);
        view.show();
        // Loading map 2 without a reset fits the 520 x 360 picture at 400.
        QVERIFY(view.LoadMap(2, false));   // 520 x 360 picture
        QCOMPARE(view.FitZoom(), 400);
        QVERIFY(view.LoadMap(2, true));    // with a reset the fit steps down once
        QCOMPARE(view.FitZoom(), 399);
        QCOMPARE(view.ZoomSlider()->value(), 399);
        // At or below the fit value the rectangle covers the whole thumbnail.
        QSignalSpy rect(&view, &MapWidget::drawRectSig);
        view.UpdatePreviewRect();
        QCOMPARE(rect.count(), 1);
        QCOMPARE(rect.at(0).at(2).toDouble(), 280.0);
        // At the fit value the rectangle starts at x 0 and is 280 wide, the thumbnail's full
        // width.
        QCOMPARE(rect.at(0).at(0).toDouble(), 0.0);
    }

    void clearedMapAndNoRootMap()
    {
        MapWidget view;
        view.resize(1000, 700);
        view.show();
        QVERIFY(view.LoadRootMap());
        // ClearMap drops the map id to -1 and removes every item, but keeps the 2400 x 1600 scene
        // size.
        view.ClearMap();
        QCOMPARE(view.CurrentMap().id, -1LL);
        QVERIFY(view.Items().isEmpty());
        QCOMPARE(view.sceneRect().size(), QSizeF(2400, 1600));
        // Without a map the add-map button shows and the zoom panel is hidden.
        QVERIFY(view.AddMapButton()->isVisible());
        QVERIFY(!view.ZoomPanel()->isVisible());
        // Without top-level maps the view reports none.
        std::list<CBatchTaskResult> rows(2);
        rows.front().id = 1;
        rows.back().id = 2;
        QCOMPARE(svcm()->EmapDelHotZones(rows), 0);
        QSignalSpy root(&view, &MapWidget::root_map_exist);
        // LoadRootMap returns false and still emits root_map_exist, with false.
        QVERIFY(!view.LoadRootMap());
        QCOMPARE(root.count(), 1);
        QCOMPARE(root.at(0).at(0).toBool(), false);
        // Scrolls with no map are not stored.
        SvcTesting::ClearJournal();
        // A scroll change with no map loaded must not write a stored position.
        view.horizontalScrollBar()->setValue(5);
        QVERIFY(calls("EmapModifyMapPos").isEmpty());
    }

    void previewDragScrolls()
    {
        MapWidget view;
        view.resize(1000, 700);
        view.show();
        QVERIFY(view.LoadRootMap());
        // At zoom 430 the view shows only part of the map, so the preview rectangle is narrower
        // than the 280-wide thumbnail.
        view.ZoomSlider()->setValue(430);
        MapPrevWdt* prev = view.PreviewPanel()->PrevWdt();
        QVERIFY(prev->m_w > 0 && prev->m_w < 280);
        // Dragging to the top-left corner gives the scroll minimums.
        QTest::mousePress(prev, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        // Sent directly so the move carries the held left button; the target lies far outside the
        // thumbnail.
        QMouseEvent move(QEvent::MouseMove, QPointF(-200, -200), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(prev, &move);
        QTest::mouseRelease(prev, Qt::LeftButton, Qt::NoModifier, QPoint(-200, -200));
        // A drag past the top-left corner clamps both scroll bars to their minimums, and the
        // horizontal value is stored on map 1.
        QCOMPARE(view.horizontalScrollBar()->value(), view.horizontalScrollBar()->minimum());
        QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->minimum());
        CEmapBean stored;
        QCOMPARE(svcm()->EmapGetElement(1, stored), 0);
        QCOMPARE(stored.hScroll, view.horizontalScrollBar()->minimum());
        // A rectangle as wide as the thumbnail scrolls to the minimum instead of dividing by zero.
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        QMetaObject::invokeMethod(&view, "moveMapSlot", Q_ARG(double, 0), Q_ARG(double, 0), Q_ARG(double, 280.0),
                                  Q_ARG(double, 30.0));
        QCOMPARE(view.horizontalScrollBar()->value(), view.horizontalScrollBar()->minimum());
    }

    void fourLiveWindowsAtMost()
    {
        CEmapPointBean extra;
        // Adds a fifth camera point on map 1, linked to channel 111, so five cameras can be
        // previewed.
        extra.parentId = 1;
        extra.linkId = 111;
        extra.name = "Corridor";
        QCOMPARE(svcm()->EmapAddElement(extra), 0);
        MapWidget view;
        view.resize(1000, 700);
        view.show();
        QVERIFY(view.LoadRootMap());
        // Review mode is set before previewing, as preview is exercised in review mode.
        view.SetReviewMode(true);
        QSignalSpy closeAll(&view, &MapWidget::updateCloseAll);
        QSignalSpy opened(&view, &MapWidget::openVideo);
        PopCatcher pops;
        const QStringList cams = {"Entrance Camera", "Reception Camera", "Stairs Camera", "Lobby Camera", "Corridor"};
        for (const QString& c : cams)
            itemNamed(&view, c)->preview();
        // Only four of the five previews open; the fifth is refused with a single pop-up, and
        // updateCloseAll last reported true.
        QCOMPARE(view.GetOpenLiveCount(), 4);
        QCOMPARE(opened.count(), 4);
        QCOMPARE(pops.texts(), QStringList{"Up to 4 channels of live video are allowed."});
        QVERIFY(closeAll.last().at(0).toBool());
        // Previewing an open one again plays into its window.
        itemNamed(&view, "Lobby Camera")->preview();
        // Previewing a camera that is already open emits openVideo again without adding a window.
        QCOMPARE(opened.count(), 5);
        // An offline camera is refused.
        itemNamed(&view, "Roof Camera")->preview();
        QCOMPARE(pops.texts().last(), QStringLiteral("Camera offline."));
        // Closing all windows brings the count to 0 and makes updateCloseAll report false.
        QMetaObject::invokeMethod(&view, "closeAllLiveWdtSlot");
        QCOMPARE(view.GetOpenLiveCount(), 0);
        QCOMPARE(closeAll.last().at(0).toBool(), false);
        // A live window closed by its own title bar is released.
        itemNamed(&view, "Lobby Camera")->preview();
        WidgetForm* w = itemNamed(&view, "Lobby Camera")->PreviewWindow();
        QVERIFY(w);
        // QPointer turns null once the window is destroyed, which may happen only after the close
        // returns.
        QPointer<WidgetForm> guard(w);
        w->close();
        // The count drops as soon as the window is closed; its deletion follows later, hence QTRY
        // on the guard.
        QCOMPARE(view.GetOpenLiveCount(), 0);
        QTRY_VERIFY(guard.isNull());
    }
    void previewOfCameraAddedLater()
    {
        // Makes preview windows create a real VideoPlayDlg, so playback can be checked; the
        // creator is reset at the end of the test.
        WidgetForm::SetPlayDlgCreator([](bool live, QWidget* parent) -> QDialog* { return new VideoPlayDlg(live, parent); });
        MapWidget view;
        view.resize(1000, 700);
        view.show();
        view.SetReviewMode(true);
        // A recorder camera that joins the site after the map is up plays like the seeded ones.
        CDeviceBean d;
        d.name = "Yard Recorder";
        d.address = "192.168.2.20";
        d.port = 80;
        d.userName = "admin";
        d.password = kDemoPassword;
        d.deviceKind = -1;
        QCOMPARE(svcm()->DevAddElement(d, -1), 0);
        std::list<CChannelBean> chans;
        // The new device must report four video channels; the second one is used.
        svcm()->DevGetChannelList(d.deviceId, CHANNEL_TYPE_VIDEO, 0, chans);
        QCOMPARE(int(chans.size()), 4);
        const CChannelBean second = *std::next(chans.begin());
        QVERIFY(view.LoadRootMap());
        // Placed as a drop from the device tree places it.
        QVERIFY(view.AddChannelPoint(second.channelId, false, 0, 0));
        QVERIFY(view.LoadRootMap());
        MapGraphicsItem* item = nullptr;
        // Finds the new item by its channel link, since its name is not known here.
        for (MapGraphicsItem* i : view.Items())
            if (i->Point().linkId == second.channelId)
                item = i;
        QVERIFY(item);
        PopCatcher pops;
        QSignalSpy opened(&view, &MapWidget::openVideo);
        item->preview();
        // The preview must open without any pop-up and emit openVideo once.
        QCOMPARE(pops.texts(), QStringList());
        QCOMPARE(opened.count(), 1);
        auto* dlg = qobject_cast<VideoPlayDlg*>(item->PreviewWindow()->GetPlayDlg());
        QVERIFY(dlg);
        CPlayStatusBean status;
        // The comma expression runs AvPlayGetStatus afresh on each retry and then compares the
        // refreshed playing flag with 1.
        QTRY_COMPARE((svcm()->AvPlayGetStatus(dlg->GetPane()->GetPlayWnd(), status), status.playing), 1);
        QCOMPARE(status.chnId, second.channelId);
        // And shows its picture, not a blank pane.
        QTRY_VERIFY(distinctColours(dlg->GetPane()->grab().toImage()) > 4);
        WidgetForm::SetPlayDlgCreator(nullptr);
    }
};
QV_TEST_CLASS(TestMapWidget)
#include "tst_map_widget.moc"
