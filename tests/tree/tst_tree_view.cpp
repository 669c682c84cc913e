// Tree view and item delegate: painting, size hints, hover buttons, presses and drag data.
#include "qv_test.h"
#include "common_def.h"
#include "tree_fixture.h"
#include "tree_item_delegate.h"
#include <QMimeData>
#include <QPainter>
#include <QPixmapCache>
#include <QSignalSpy>

using namespace treefx;

namespace {
// Defaults to 12x12; the checkbox images use 13x13.
QPixmap solid(const QColor& c, int w = 12, int h = 12)
{
    QPixmap pm(w, h);
    pm.fill(c);
    return pm;
}

// Paints one cell through the view's delegate into an image; the cell sits at (40, 10).
QImage paintCell(const TreeViewEx& view, const QModelIndex& index, QStyle::State state, int width = 300)
{
    // The black background makes unpainted pixels read black. The cell is 28 high, the height
    // sizeHint reports, and it uses the view's own font, so tests sample fills and images rather
    // than glyphs.
    QImage img(400, 60, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    QStyleOptionViewItem opt;
    opt.rect = QRect(40, 10, width, 28);
    opt.state = state;
    opt.font = view.font();
    view.itemDelegate()->paint(&p, opt, index);
    return img;
}

QPoint rowPoint(const TreeViewEx& view, const QModelIndex& index, int x)
{
    // Viewport coordinates: x is given by the caller, and y is the centre of the row's visual rect
    // so the point always falls inside that row.
    return QPoint(x, view.visualRect(index).center().y());
}

void moveTo(TreeViewEx& view, const QPoint& pos)
{
    // A move with no button held, sent straight to the viewport, with the global position mapped
    // from the viewport point.
    QMouseEvent ev(QEvent::MouseMove, pos, view.viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &ev);
}

// Each node gets buttons 100 and 101 with active images. Only button 100's active image is cached,
// in cyan, so hover painting of that button can be recognised.
TreeItem* addWithButtons(TreeModel& m, TreeItem* parent, long long value, const QString& text, int type, int status = 0)
{
    TreeItem t(nullptr);
    t.bean.value = QVariant(qlonglong(value));
    t.bean.text = text;
    t.bean.nodeType = type;
    t.bean.status = status;
    t.icon = QStringLiteral(":/pic/tree_node/chn_video.png");
    t.buttons = {TreeNodeButton(100, QStringLiteral(":/test/btn0.png")), TreeNodeButton(101, QStringLiteral(":/test/btn1.png"))};
    t.activeIcons = {QStringLiteral(":/test/btn0_active.png"), QStringLiteral(":/test/btn1_active.png")};
    return m.AddItem(t, parent);
}
} // namespace

class TestTreeView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QPixmapCache::insert(QStringLiteral(":/pic/tree/tree_fold_node.png"), solid(Qt::red));
        QPixmapCache::insert(QStringLiteral(":/pic/tree/tree_unfold_node.png"), solid(Qt::green));
        QPixmapCache::insert(QStringLiteral(":/pic/widget/checkbox_checked_normal.png"), solid(Qt::yellow, 13, 13));
        QPixmapCache::insert(QStringLiteral(":/pic/widget/checkbox_unchecked_normal.png"), solid(Qt::magenta, 13, 13));
        QPixmapCache::insert(QStringLiteral(":/test/btn0_active.png"), solid(Qt::cyan));
    }

    void hoverButtonsAfterText()
    {
        // Fixture(true) makes the model checkable, as in sizeHint, where the first argument is the
        // checkable flag.
        Fixture f(true);
        f.model->BeginReset(false);
        TreeItem* org = Add(*f.model, nullptr, 1, QStringLiteral("Org"), TREE_NODE_ORG);
        addWithButtons(*f.model, org, 101, QStringLiteral("Lobby"), TREE_NODE_CHANNEL);
        f.model->EndReset(false, false);
        f.view.resize(300, 200);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        const QModelIndex idx = Find(*f.model, 101);
        f.view.setCurrentIndex(idx); // selected rows show their buttons
        // Repaint synchronously so the item's painted rect and buttonsLeft are updated before they
        // are read.
        f.view.viewport()->repaint();
        TreeItem* item = TreeModel::ItemFromIndex(idx);
        QCOMPARE(item->paintedRect, f.view.visualRect(idx));
        const int x1 = item->paintedRect.left();
        const QFontMetrics fm(f.view.font());
        // For example, with the row's left at 20 and "Lobby" 31 pixels wide, buttons start at 20 +
        // 44 + 31 + 6 = 101.
        QCOMPARE(item->buttonsLeft, x1 + 44 + fm.horizontalAdvance(QStringLiteral("Lobby")) + 6);

        QSignalSpy left(&f.view, &TreeViewEx::click_left_button);
        const int start = item->buttonsLeft;
        // Offsets from buttonsLeft: 10 falls in button 100, 30 in button 101, and 50 lies past
        // both 24-pixel buttons. The test expects -1 for 50 and for the start itself, and a signal
        // for every click, even with no button hit.
        for (int dx : {10, 30, 50, 0})
            QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, rowPoint(f.view, idx, start + dx));
        QCOMPARE(left.count(), 4);
        QCOMPARE(left.at(0).at(0).toLongLong(), 100LL);
        QCOMPARE(left.at(1).at(0).toLongLong(), 101LL);
        QCOMPARE(left.at(2).at(0).toLongLong(), -1LL);
        QCOMPARE(left.at(3).at(0).toLongLong(), -1LL);

        // Laid out from the right, button 100 sits at the right edge: 5 pixels in gives 100, and
        // 30 pixels in gives 101.
        f.view.SetButtonsFromRight(true);
        left.clear();
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, rowPoint(f.view, idx, item->paintedRect.right() - 5));
        QCOMPARE(left.at(0).at(0).toLongLong(), 100LL);
        QCOMPARE(f.view.ButtonIdAt(item, item->paintedRect.right() - 30), 101L);
    }

    void pointerOverButtons()
    {
        Fixture f(false);
        f.model->BeginReset(false);
        TreeItem* org = Add(*f.model, nullptr, 1, QStringLiteral("Org"), TREE_NODE_ORG);
        addWithButtons(*f.model, org, 101, QStringLiteral("Lobby"), TREE_NODE_CHANNEL);
        f.model->EndReset(false, false);
        f.view.resize(300, 200);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        const QModelIndex idx = Find(*f.model, 101);
        f.view.setCurrentIndex(idx);
        f.view.viewport()->repaint();
        TreeItem* item = TreeModel::ItemFromIndex(idx);
        QSignalSpy over(&f.view, &TreeViewEx::mouse_over_button);
        moveTo(f.view, rowPoint(f.view, idx, item->buttonsLeft + 30));
        moveTo(f.view, rowPoint(f.view, idx, item->buttonsLeft + 31));
        // The signal fires on both moves over button 101 even though the button did not change.
        // Moving off the buttons emits nothing, resets hoveredButton to -1 and restores the arrow
        // cursor.
        QCOMPARE(over.count(), 2);
        QCOMPARE(over.at(1).at(0).toInt(), 101);
        QCOMPARE(item->hoveredButton, 1);
        QCOMPARE(f.view.cursor().shape(), Qt::PointingHandCursor);
        moveTo(f.view, rowPoint(f.view, idx, item->paintedRect.left() + 5));
        QCOMPARE(over.count(), 2);
        QCOMPARE(item->hoveredButton, -1);
        QCOMPARE(f.view.cursor().shape(), Qt::ArrowCursor);

        // A hovered row shows the active image of the button under the pointer on its own fill.
        item->SetHoveredButton(0);
        // The hovered button is set directly, without a mouse move. The sample at (x0 + 2, 12)
        // lies inside the 12x12 cyan active image drawn from y 10, and (x0 + 20, 30) lies below it
        // on the row fill.
        const QImage img = paintCell(f.view, idx, QStyle::State_MouseOver);
        const int x0 = item->buttonsLeft;
        QCOMPARE(QColor(img.pixel(x0 + 2, 10 + 2)), QColor(Qt::cyan));
        QCOMPARE(QColor(img.pixel(x0 + 20, 10 + 20)), g_colorPalette[4]);
    }

    void pressesAndDoubleClicks()
    {
        Fixture f(false);
        BuildSite(*f.model, false);
        f.view.resize(300, 400);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        const QModelIndex nvr = Find(*f.model, 10);
        // The node is collapsed first so the double click can be shown not to expand it.
        f.view.collapse(nvr);
        QSignalSpy dbl(&f.view, &TreeViewEx::mouse_double_click);
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, rowPoint(f.view, nvr, 60));
        QCOMPARE(dbl.count(), 1);
        // A double click emits mouse_double_click once and leaves the node collapsed.
        QVERIFY(!f.view.isExpanded(nvr));

        QSignalSpy right(&f.view, &TreeViewEx::click_right_button);
        const QPoint at = rowPoint(f.view, nvr, 60);
        QTest::mouseClick(f.view.viewport(), Qt::RightButton, {}, at);
        QCOMPARE(right.count(), 1);
        // A right click carries the node value, its node type and the click point mapped to global
        // coordinates.
        QCOMPARE(right.at(0).at(0), QVariant(qlonglong(10)));
        QCOMPARE(right.at(0).at(1).value<TREE_NODE_TYPE_E>(), TREE_NODE_DEVICE);
        QCOMPARE(right.at(0).at(2).toPoint(), f.view.viewport()->mapToGlobal(at));

        // Click-expand turns off the view's own expanding, and each single left click then toggles
        // the row, keeping item->expanded in step.
        f.view.SetClickExpand(true);
        QVERIFY(!f.view.itemsExpandable());
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, rowPoint(f.view, nvr, 60));
        QVERIFY(f.view.isExpanded(nvr));
        QVERIFY(TreeModel::ItemFromIndex(nvr)->expanded);
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, rowPoint(f.view, nvr, 60));
        QVERIFY(!f.view.isExpanded(nvr));
    }

    void sizeHint_data()
    {
        QTest::addColumn<bool>("sizeFlag");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<int>("pointSize");
        // The 30-point font in the "plain" row still gives height 28, so the height does not
        // follow the option font.
        QTest::newRow("plain") << false << false << 30;
        QTest::newRow("full width") << true << false << 9;
        QTest::newRow("full width, checkable") << true << true << 9;
    }
    void sizeHint()
    {
        QFETCH(bool, sizeFlag);
        QFETCH(bool, checkable);
        QFETCH(int, pointSize);
        Fixture f(checkable, 0, sizeFlag);
        f.model->BeginReset(false);
        TreeItem* org = Add(*f.model, nullptr, 1, QStringLiteral("Org"), TREE_NODE_ORG);
        addWithButtons(*f.model, org, 101, QStringLiteral("A rather long channel name"), TREE_NODE_CHANNEL);
        f.model->EndReset(false, false);
        QFont font;
        font.setPointSize(pointSize);
        QStyleOptionViewItem opt;
        opt.rect = QRect(0, 0, 50, 10);
        opt.font = font;
        const QFontMetrics app = QApplication::fontMetrics();
        for (long long id : {1LL, 101LL}) {
            const QModelIndex idx = Find(*f.model, id);
            const QSize s = f.view.itemDelegate()->sizeHint(opt, idx);
            QCOMPARE(s.height(), 28);
            if (!sizeFlag) {
                QCOMPARE(s.width(), 50);
                continue;
            }
            const TreeItem* item = TreeModel::ItemFromIndex(idx);
            // Width is taken from the application font, not opt.font. For example, a checkable
            // leaf with two buttons and 150-pixel text needs 34 + 20 + 150 + 2 + 48 = 254, and the
            // result is never below the option width of 50.
            const int want = (item->HasChildren() ? 48 : 34) + (checkable ? 20 : 0)
                             + app.boundingRect(item->bean.text).width() + 2 + 24 * item->buttons.size();
            QCOMPARE(s.width(), qMax(50, want));
        }
    }

    void paintsBackgroundBranchAndCheckBox()
    {
        // The fourth Fixture argument turns on branch lines.
        Fixture f(true, 0, false, /*showLines*/ true);
        f.model->BeginReset(false);
        Add(*f.model, nullptr, 1, QStringLiteral("Lonely"), TREE_NODE_ORG);
        TreeItem* org = Add(*f.model, nullptr, 2, QStringLiteral("Parent"), TREE_NODE_ORG);
        Add(*f.model, org, 101, QStringLiteral("Child"), TREE_NODE_CHANNEL);
        f.model->EndReset(false, false);
        const QModelIndex lonely = Find(*f.model, 1);
        const QModelIndex parent = Find(*f.model, 2);
        f.view.collapse(parent);
        Check(*f.model, 101, true);

        QImage img = paintCell(f.view, lonely, QStyle::State_None);
        // "Lonely" has no children, so the branch area left of the cell at x 25 is filled with
        // palette entry 6 and holds no image; x 10 lies outside everything painted and stays
        // black.
        QCOMPARE(QColor(img.pixel(40 - 15, 12)), g_colorPalette[6]); // branch area filled, no image
        QCOMPARE(QColor(img.pixel(330, 20)), g_colorPalette[6]);
        // The 13x13 unchecked box starts 3 pixels into the cell at y 10; the sample is taken 2 and
        // 7 pixels into it.
        QCOMPARE(QColor(img.pixel(40 + 3 + 2, 10 + 7)), QColor(Qt::magenta)); // unchecked box
        QCOMPARE(QColor(img.pixel(40 - 30, 20)), QColor(Qt::black));

        img = paintCell(f.view, parent, QStyle::State_Selected);
        // The collapsed branch image starts 19 pixels left of the cell at y 10; the selected fill
        // is palette entry 4, and the parent's box shows checked because its only child is
        // checked.
        QCOMPARE(QColor(img.pixel(40 - 19 + 1, 10 + 1)), QColor(Qt::red)); // collapsed branch image
        QCOMPARE(QColor(img.pixel(330, 20)), g_colorPalette[4]);
        QCOMPARE(QColor(img.pixel(40 + 3 + 2, 10 + 7)), QColor(Qt::yellow)); // checked: its only child is
        f.view.expand(parent);
        img = paintCell(f.view, parent, QStyle::State_MouseOver);
        // Expanded and hovered, the row shows the green image and fills with palette entry 5.
        QCOMPARE(QColor(img.pixel(40 - 19 + 1, 10 + 1)), QColor(Qt::green));
        QCOMPARE(QColor(img.pixel(330, 20)), g_colorPalette[5]);
    }

    void folderImages()
    {
        Fixture f(false);
        f.model->BeginReset(false);
        TreeItem* full = Add(*f.model, nullptr, 1, QStringLiteral("Full"), TREE_NODE_FOLDER);
        Add(*f.model, full, 101, QStringLiteral("Cam"), TREE_NODE_CHANNEL);
        Add(*f.model, nullptr, 2, QStringLiteral("Empty"), TREE_NODE_FOLDER);
        f.model->EndReset(false, false);
        const QModelIndex fullIdx = Find(*f.model, 1);
        const QModelIndex emptyIdx = Find(*f.model, 2);
        f.view.expand(fullIdx);
        f.view.expand(emptyIdx);
        // Painting updates a folder item's icon. An expanded folder with a child gets
        // folder_expand; an expanded childless folder, or a collapsed one, gets folder_unexpand.
        // The images are discarded, since only the icon change is checked.
        paintCell(f.view, fullIdx, QStyle::State_None);
        paintCell(f.view, emptyIdx, QStyle::State_None);
        QCOMPARE(TreeModel::ItemFromIndex(fullIdx)->icon, QStringLiteral(":/pic/widget/folder_expand.png"));
        QCOMPARE(TreeModel::ItemFromIndex(emptyIdx)->icon, QStringLiteral(":/pic/widget/folder_unexpand.png"));
        f.view.collapse(fullIdx);
        paintCell(f.view, fullIdx, QStyle::State_None);
        QCOMPARE(TreeModel::ItemFromIndex(fullIdx)->icon, QStringLiteral(":/pic/widget/folder_unexpand.png"));
    }

    void dragOfOneNode_data()
    {
        QTest::addColumn<long long>("node");
        QTest::addColumn<bool>("dragOffline");
        QTest::addColumn<bool>("dragParents");
        QTest::addColumn<bool>("dragged");
        QTest::newRow("offline channel refused") << 104LL << false << true << false;
        QTest::newRow("offline channel allowed") << 104LL << true << false << true;
        QTest::newRow("online channel") << 101LL << false << false << true;
        QTest::newRow("device refused") << 10LL << true << false << false;
        QTest::newRow("device allowed") << 10LL << false << true << true;
    }
    void dragOfOneNode()
    {
        QFETCH(long long, node);
        QFETCH(bool, dragOffline);
        QFETCH(bool, dragParents);
        QFETCH(bool, dragged);
        Fixture f(false);
        f.model->BeginReset(false);
        TreeItem* org = Add(*f.model, nullptr, 1, QStringLiteral("Org"), TREE_NODE_ORG);
        TreeItem* dev = Add(*f.model, org, 10, QStringLiteral("NVR"), TREE_NODE_DEVICE);
        Add(*f.model, dev, 101, QStringLiteral("Camera 1"), TREE_NODE_CHANNEL);
        Add(*f.model, dev, 102, QStringLiteral("Camera 2"), TREE_NODE_CHANNEL, 2014);
        Add(*f.model, dev, 103, QStringLiteral("Alarm"), TREE_NODE_ALARM_IN);
        Add(*f.model, dev, 104, QStringLiteral("Offline cam"), TREE_NODE_CHANNEL, 5001, 0, QStringLiteral(":/x.png"));
        f.model->EndReset(false, false);
        f.model->SetFilter(QStringLiteral("cam")); // hides Alarm; every camera stays
        if (node != 104)
            f.model->SetFilter(QStringLiteral("camera")); // hides Offline cam as well, out of its own rows
        // By the column names, the second argument lets offline channel 104 be dragged and the
        // third lets device 10 be dragged.
        f.view.SetDragEnable(true, dragOffline, dragParents);
        QCOMPARE(f.view.dragDropMode(), QAbstractItemView::DragDrop);
        // BuildDragData works on the current item chosen here, and returns null mime data when the
        // drag is refused.
        f.model->SelectItem(QVariant(qlonglong(node)));
        const TreeViewEx::DragData d = f.view.BuildDragData();
        // The test takes the returned mime data and deletes it at scope end.
        QScopedPointer<QMimeData> mime(d.mime);
        QCOMPARE(bool(mime), dragged);
        if (!dragged)
            return;
        const TreeItem* item = f.model->GetCurrentItem();
        QCOMPARE(mime->property("type").toInt(), 1002);
        QCOMPARE(mime->property("id"), QVariant(qlonglong(node)));
        QCOMPARE(mime->property("nCount").toInt(), item->ChildCount());
        QCOMPARE(mime->property("lNodeType").toInt(), item->bean.nodeType);
        QVariantList expected;
        // A device drag lists the channel children left visible by the "camera" filter, here 101
        // and 102; a channel drag carries an empty list.
        if (node == 10)
            expected = {qlonglong(101), qlonglong(102)};
        QCOMPARE(mime->property("chnList").toList(), expected);
        QCOMPARE(d.pixmap, item->icon);
        QVERIFY(!d.checkedChannels);
    }

    void dragOfCheckedChannels()
    {
        Fixture f(true);
        BuildSite(*f.model, false);
        f.view.SetDragEnable(true, false, false);
        f.model->SelectItem(QVariant(qlonglong(301)));
        // With nothing checked, the current node 301 is dragged as a single node of type 1002.
        TreeViewEx::DragData none = f.view.BuildDragData(); // nothing checked: the current node
        QScopedPointer<QMimeData> single(none.mime);
        QVERIFY(single);
        QCOMPARE(single->property("type").toInt(), 1002);
        QCOMPARE(single->property("id"), QVariant(qlonglong(301)));

        Check(*f.model, 301, true);
        Check(*f.model, 202, true); // an alarm channel is not carried
        Check(*f.model, 102, true);
        Check(*f.model, 101, true);
        // Of the four checked nodes, alarm 202 is left out, giving a count of 3, type 1004, node
        // type ANY, no chnList and the video-channel image.
        const TreeViewEx::DragData d = f.view.BuildDragData();
        QScopedPointer<QMimeData> mime(d.mime);
        QVERIFY(mime);
        QVERIFY(d.checkedChannels);
        QCOMPARE(d.pixmap, QStringLiteral(":/pic/tree_node/chn_video.png"));
        QCOMPARE(mime->property("type").toInt(), 1004);
        QCOMPARE(mime->property("nCount").toInt(), 3);
        QCOMPARE(mime->property("lNodeType").toInt(), int(TREE_NODE_ANY));
        QVERIFY(!mime->property("chnList").isValid());
        // The id property holds the address of a QList<long long> as an integer, cast back here to
        // read it. The ids come out ascending, 101, 102, 301, even though they were checked in a
        // different order.
        const auto* ids = reinterpret_cast<const QList<long long>*>(quintptr(mime->property("id").toLongLong()));
        QCOMPARE(*ids, (QList<long long>{101, 102, 301}));
    }
};

QV_TEST_CLASS(TestTreeView)
#include "tst_tree_view.moc"
