// Recording-file and tag row delegates: size hints, backgrounds, fold marks, text lines and buttons.
#include "qv_test.h"
#include "common_def.h"
#include "svc_testing.h"
#include "tree_fixture.h"
#include "tree_row_paint.h"
#include <QPainter>
#include <QPixmapCache>

using namespace treefx;

namespace {
const QColor kWhite(255, 255, 255);
const QColor kLightBlue(201, 226, 254);
// kWhite and kLightBlue are found by exact colour match in ink(), so they must equal the RGB
// values the delegates paint for selected or expanded text and for the playing mark.
constexpr int kLeft = 80; // the cell's left; backgrounds reach 60 pixels further left

// Builds an 8x8 single-colour pixmap that is put into QPixmapCache under an image path, so a pixel
// sampled inside a painted row tells which image was drawn; samples sit at +1 to land inside it.
QPixmap solid(const QColor& c)
{
    QPixmap pm(8, 8);
    pm.fill(c);
    return pm;
}

// Paints one row with its cell at x 80 into a black 400x60 image, so anything the delegate leaves
// unpainted reads black. Text antialiasing is off and the font is a 9-pixel non-antialiased one,
// so glyph pixels carry exactly the text colour and ink() can find them. The default height 48
// fits child rows; tests pass 34 for top-level rows, matching sizeHints.
QImage paintRow(const TreeViewEx& view, const QModelIndex& index, QStyle::State state, int height = 48)
{
    QImage img(400, 60, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QStyleOptionViewItem opt;
    opt.rect = QRect(kLeft, 0, 300, height);
    opt.state = state;
    QFont font = view.font();
    font.setPixelSize(9);
    font.setStyleStrategy(QFont::NoAntialias);
    opt.font = font;
    view.itemDelegate()->paint(&p, opt, index);
    return img;
}

// Bounding box of the pixels of one colour inside a band.
QRect ink(const QImage& img, const QRect& band, const QColor& c)
{
    // Uniting a null QRect with a 1x1 rect yields that rect, so r grows from the first match; when
    // no pixel matches it stays empty, which the tests use to assert that a colour is absent.
    QRect r;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (QColor(img.pixel(x, y)) == c)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Every row gets buttons with ids 0 and 1, whose images are cached as cyan and blue, so button
// tests tell them apart by colour. The item is built with a null parent and handed to AddItem with
// the real parent.
TreeItem* addRow(TreeModel& m, TreeItem* parent, const QVariant& value, const QString& text, int type,
                 const QString& icon = QString(), const QStringList& statusIcons = {}, bool highlighted = false)
{
    TreeItem t(nullptr);
    t.bean.value = value;
    t.bean.text = text;
    t.bean.nodeType = type;
    t.icon = icon;
    t.statusIcons = statusIcons;
    t.highlighted = highlighted;
    t.buttons = {TreeNodeButton(0, QStringLiteral(":/test/play.png")), TreeNodeButton(1, QStringLiteral(":/test/lock.png"))};
    return m.AddItem(t, parent);
}

// These bands match the first and second text rectangles checked in textRectangles for a 48-pixel
// row, stretched across the whole image width.
const QRect kFirst(0, 4, 400, 22);    // rows 4 to 25 of a 48-pixel row
const QRect kSecond(0, 28, 400, 10);  // rows 28 to 37
} // namespace

class TestRowDelegates : public QObject
{
    Q_OBJECT

    // File tree: Channel(8) { recording with icon, recording playing, plain text }, Org(1) { Channel(8) }
    void buildFiles(TreeModel& m)
    {
        // Every AddItem call sits between BeginReset and EndReset, the same order each test
        // follows when building a model.
        m.BeginReset(false);
        TreeItem* chn = addRow(m, nullptr, qlonglong(101), QStringLiteral("Lobby"), TREE_NODE_CHANNEL);
        // "WWW~WW" is split at "~" by the file delegate into "WWW" on the first line and "WW" on
        // the second; wide W glyphs make the width difference measurable.
        addRow(m, chn, qlonglong(1), QStringLiteral("WWW~WW"), 0x10000000, QStringLiteral(":/test/disk.png"));
        addRow(m, chn, qlonglong(2), QStringLiteral("WWW~WW"), 0x10000000, QStringLiteral(":/test/disk.png"),
               {QStringLiteral(":/test/playing.png")});
        addRow(m, chn, qlonglong(3), QStringLiteral("WWWW"), 0x10000000, QStringLiteral(":/test/disk.png"));
        TreeItem* org = addRow(m, nullptr, qlonglong(1), QStringLiteral("Org"), TREE_NODE_ORG);
        addRow(m, org, qlonglong(102), QStringLiteral("Yard"), TREE_NODE_CHANNEL);
        m.EndReset(false, false);
    }
    // Tag tree: Channel group(4) { tag "WWW" value "1$2$WW", highlighted tag, tag without "$", tag ending "$" }
    void buildTags(TreeModel& m)
    {
        m.BeginReset(false);
        TreeItem* grp = addRow(m, nullptr, qlonglong(101), QStringLiteral("WWW"), TREE_NODE_DEVICE);
        // The tag delegate shows the field after the last "$" of the value on the second line,
        // here "WW", which is narrower than the "WWW" text above it.
        addRow(m, grp, QStringLiteral("7$1700000000$WW"), QStringLiteral("WWW"), TREE_NODE_CHANNEL);
        addRow(m, grp, QStringLiteral("8$WW"), QStringLiteral("WWW"), TREE_NODE_CHANNEL, QString(), {}, true);
        // A value without "$" is drawn whole on the second line, and "9$" has an empty last field,
        // so its second band stays empty.
        addRow(m, grp, QStringLiteral("WWW"), QStringLiteral("WWW"), TREE_NODE_CHANNEL);
        addRow(m, grp, QStringLiteral("9$"), QStringLiteral("WWW"), TREE_NODE_CHANNEL);
        m.EndReset(false, false);
    }
    QModelIndex child(const TreeModel& m, int top, int row) { return m.index(row, 0, m.index(top, 0)); }

private slots:
    void initTestCase()
    {
        // In the file tree a collapsed row shows the unfold image (red) and an expanded row the
        // fold image (green), as fileFoldMarks checks.
        QPixmapCache::insert(QStringLiteral(":/pic/button/playback_tree_fold.png"), solid(Qt::green));
        QPixmapCache::insert(QStringLiteral(":/pic/button/playback_tree_unfold.png"), solid(Qt::red));
        QPixmapCache::insert(QStringLiteral(":/test/play.png"), solid(Qt::cyan));
        QPixmapCache::insert(QStringLiteral(":/test/lock.png"), solid(Qt::blue));
    }

    void textRectangles()
    {
        // For a 48-pixel rect and offset 24, the first line spans y 4 to 25 and the second y 28 to
        // 37, while the single line takes the full height from x 24 to the right edge at 299.
        const TreeRowPaint::TextRects r = TreeRowPaint::MakeTextRects(QRect(0, 0, 300, 48), 24);
        QCOMPARE(r.first.top(), 4);
        QCOMPARE(r.first.bottom(), 25);
        QCOMPARE(r.second.top(), 28);
        QCOMPARE(r.second.bottom(), 37);
        QCOMPARE(r.single, QRect(QPoint(24, 0), QPoint(299, 47)));
    }

    void sizeHints()
    {
        // Fixture kind 1 is used for the file tree and kind 2 for the tag tree throughout these
        // tests.
        Fixture files(false, 1);
        buildFiles(*files.model);
        Fixture tags(false, 2);
        buildTags(*tags.model);
        QStyleOptionViewItem opt;
        opt.rect = QRect(0, 0, 150, 10);
        // Both delegates return width 222 whatever the option's width of 150, with height 34 for a
        // top-level row and 48 for a child row.
        QCOMPARE(files.view.itemDelegate()->sizeHint(opt, files.model->index(0, 0)), QSize(222, 34));
        QCOMPARE(files.view.itemDelegate()->sizeHint(opt, child(*files.model, 0, 0)), QSize(222, 48));
        QCOMPARE(tags.view.itemDelegate()->sizeHint(opt, tags.model->index(0, 0)), QSize(222, 34));
        QCOMPARE(tags.view.itemDelegate()->sizeHint(opt, child(*tags.model, 0, 0)), QSize(222, 48));
        // The log is cleared first so the check counts only messages from the two invalid-index
        // calls, which fall back to the option width 150 with height 48.
        SvcTesting::ClearLog();
        QCOMPARE(files.view.itemDelegate()->sizeHint(opt, QModelIndex()), QSize(150, 48));
        QCOMPARE(tags.view.itemDelegate()->sizeHint(opt, QModelIndex()), QSize(150, 48));
        QVERIFY(SvcTesting::HasLog(QStringLiteral("pTreeItem is null"), 4));
    }

    void fileBackgrounds_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("row"); // -1 for the top-level row itself
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        // Outer is sampled at (20, 1) and inner at (22, 3). Only the selected and hovered
        // recordings differ between the two samples; plain recordings and every top-level row use
        // one colour for both.
        QTest::newRow("selected recording") << 0 << 0 << false << int(QStyle::State_Selected) << 65 << 64;
        QTest::newRow("hovered recording") << 0 << 0 << false << int(QStyle::State_MouseOver) << 66 << 69;
        QTest::newRow("plain recording") << 0 << 0 << false << 0 << 68 << 68;
        QTest::newRow("selected channel collapsed") << 0 << -1 << false << int(QStyle::State_Selected) << 67 << 67;
        QTest::newRow("channel expanded") << 0 << -1 << true << int(QStyle::State_MouseOver) << 70 << 70;
        QTest::newRow("organisation") << 1 << -1 << false << 0 << 71 << 71;
    }
    void fileBackgrounds()
    {
        QFETCH(int, top);
        QFETCH(int, row);
        QFETCH(bool, expanded);
        QFETCH(int, state);
        QFETCH(int, outer);
        QFETCH(int, inner);
        Fixture f(false, 1);
        buildFiles(*f.model);
        const QModelIndex idx = row < 0 ? f.model->index(top, 0) : child(*f.model, top, row);
        f.view.setExpanded(idx, expanded);
        const QImage img = paintRow(f.view, idx, QStyle::State(state));
        // kLeft - 60 = 20: the background reaches 60 pixels left of the cell and starts at y 1,
        // since y 0 must stay black; the inner sample lies 2 pixels further in on both axes.
        QCOMPARE(QColor(img.pixel(kLeft - 60, 1)), g_colorPalette[outer]);
        QCOMPARE(QColor(img.pixel(kLeft - 58, 3)), g_colorPalette[inner]);
        QCOMPARE(QColor(img.pixel(kLeft - 60, 0)), QColor(Qt::black));
        // The item records a painted rect from x 0 to the cell's right edge, 80 + 299 = 379, over
        // the whole 48-pixel height.
        QCOMPARE(TreeModel::ItemFromIndex(idx)->paintedRect, QRect(QPoint(0, 0), QPoint(kLeft + 299, 47)));
    }

    void fileFoldMarks()
    {
        Fixture f(false, 1);
        buildFiles(*f.model);
        const QModelIndex chn = f.model->index(0, 0);
        const QModelIndex org = f.model->index(1, 0);
        f.view.collapse(chn);
        f.view.collapse(org);
        // Top-level rows are painted 34 high, and the fold mark is sampled at y 6.
        QImage img = paintRow(f.view, chn, QStyle::State_None, 34);
        QCOMPARE(QColor(img.pixel(1, 6)), QColor(Qt::red)); // collapsed, at x 0
        f.view.expand(chn);
        img = paintRow(f.view, chn, QStyle::State_None, 34);
        QCOMPARE(QColor(img.pixel(1, 6)), QColor(Qt::green));
        img = paintRow(f.view, org, QStyle::State_None, 34);
        QCOMPARE(QColor(img.pixel(6, 6)), QColor(Qt::red)); // at x 5
        // An organisation row's mark starts at x 5 rather than 0, so x 4 must not be red.
        QVERIFY(QColor(img.pixel(4, 6)) != QColor(Qt::red));
    }

    void fileTextLines()
    {
        Fixture f(false, 1);
        buildFiles(*f.model);
        f.view.expand(f.model->index(0, 0));
        const QModelIndex rec = child(*f.model, 0, 0);
        QImage img = paintRow(f.view, rec, QStyle::State_None);
        // Palette entry 72 is the text colour of an unselected recording row.
        const QColor grey = g_colorPalette[72];
        const QRect a = ink(img, kFirst, grey);
        const QRect b = ink(img, kSecond, grey);
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        QVERIFY(a.left() >= 54 && a.left() < 54 + 4); // x 24 + 30 for a recording row
        QCOMPARE(b.left(), a.left());
        QVERIFY(b.width() < a.width()); // "WW" under "WWW"
        // An unselected recording without a playing mark writes no white pixel anywhere.
        QVERIFY(ink(img, QRect(0, 0, 400, 60), kWhite).isEmpty());

        img = paintRow(f.view, child(*f.model, 0, 1), QStyle::State_None); // playing mark
        // A playing status icon turns the first line light blue while unselected; selected, the
        // line is written white instead.
        QVERIFY(!ink(img, kFirst, kLightBlue).isEmpty());
        img = paintRow(f.view, child(*f.model, 0, 1), QStyle::State_Selected);
        QVERIFY(ink(img, kFirst, kLightBlue).isEmpty());
        QVERIFY(!ink(img, kFirst, kWhite).isEmpty());

        img = paintRow(f.view, child(*f.model, 0, 2), QStyle::State_None); // no "~": whole text twice
        // Without "~" both lines show the whole text, so the two bands have the same ink width.
        QCOMPARE(ink(img, kFirst, grey).width(), ink(img, kSecond, grey).width());

        f.model->SetCheckable(true);
        // Once the model is checkable the text starts 20 pixels further right, compared against
        // a.left() from the earlier paint.
        img = paintRow(f.view, rec, QStyle::State_None);
        QCOMPARE(ink(img, kFirst, grey).left(), a.left() + 20);

        // The channel row: one line, vertically centred, white while expanded with children.
        img = paintRow(f.view, f.model->index(0, 0), QStyle::State_None, 34);
        // An expanded channel with children writes its name in white; the centre of a 34-pixel row
        // is y 17, with 3 pixels allowed for glyph shape.
        const QRect c = ink(img, QRect(0, 0, 400, 34), kWhite);
        QVERIFY(!c.isEmpty());
        QVERIFY(qAbs(c.center().y() - 17) <= 3);
    }

    void selectedRowButtons()
    {
        Fixture f(false, 1);
        buildFiles(*f.model);
        const QModelIndex rec = child(*f.model, 0, 0);
        // Equals 379, the last pixel column of the cell.
        const int right = kLeft + 299;
        QImage img = paintRow(f.view, rec, QStyle::State_Selected);
        // Buttons are laid out from the right, 24 pixels apart: button 0 (cyan) starts at x 350
        // and button 1 (blue) at 326, both at y 12.
        QCOMPARE(QColor(img.pixel(right - 29 + 1, 12 + 1)), QColor(Qt::cyan));
        QCOMPARE(QColor(img.pixel(right - 53 + 1, 12 + 1)), QColor(Qt::blue));
        img = paintRow(f.view, rec, QStyle::State_None);
        // An unselected recording row draws no buttons.
        QVERIFY(QColor(img.pixel(right - 29 + 1, 12 + 1)) != QColor(Qt::cyan));

        Fixture t(false, 2);
        buildTags(*t.model);
        // The tag delegate also draws buttons on a row that is only hovered.
        img = paintRow(t.view, child(*t.model, 0, 0), QStyle::State_MouseOver);
        QCOMPARE(QColor(img.pixel(right - 29 + 1, 12 + 1)), QColor(Qt::cyan));
    }

    void tagRows()
    {
        Fixture f(false, 2);
        buildTags(*f.model);
        const QModelIndex grp = f.model->index(0, 0);
        f.view.collapse(grp);
        // Group row: group colour whatever the state, fold mark at x 0, name on one line at x 24.
        QImage img = paintRow(f.view, grp, QStyle::State_Selected, 34);
        // Tag-tree backgrounds start 40 pixels left of the cell at x 40; the group row keeps
        // palette entry 67 while collapsed, even when selected, and takes 70 once expanded.
        QCOMPARE(QColor(img.pixel(kLeft - 40, 1)), g_colorPalette[67]);
        QCOMPARE(QColor(img.pixel(1, 6)), QColor(Qt::red));
        QRect name = ink(img, QRect(0, 0, 400, 34), g_colorPalette[91]);
        // Palette entry 91 is the unselected grey, so a selected group name must contain none of
        // it.
        QVERIFY(name.isEmpty()); // selected rows write white
        name = ink(img, QRect(0, 0, 400, 34), kWhite);
        QVERIFY(name.left() >= 24 && name.left() < 28);
        f.view.expand(grp);
        img = paintRow(f.view, grp, QStyle::State_None, 34);
        QCOMPARE(QColor(img.pixel(kLeft - 40, 1)), g_colorPalette[70]);
        QCOMPARE(QColor(img.pixel(1, 6)), QColor(Qt::green));

        // Tag row: text and the last "$" field of the value, at x 16, grey.
        const QColor grey = g_colorPalette[91];
        img = paintRow(f.view, child(*f.model, 0, 0), QStyle::State_None);
        const QRect a = ink(img, kFirst, grey);
        const QRect b = ink(img, kSecond, grey);
        // Tag text starts at x 16, with 4 pixels allowed for the glyph's side bearing.
        QVERIFY(a.left() >= 16 && a.left() < 20);
        QCOMPARE(b.left(), a.left());
        QVERIFY(b.width() < a.width());
        img = paintRow(f.view, child(*f.model, 0, 1), QStyle::State_None); // highlighted
        // A highlighted tag writes its first line in palette entry 90 rather than grey.
        QVERIFY(!ink(img, kFirst, g_colorPalette[90]).isEmpty());
        img = paintRow(f.view, child(*f.model, 0, 2), QStyle::State_None); // value without "$"
        QCOMPARE(ink(img, kSecond, grey).width(), ink(img, kFirst, grey).width());
        img = paintRow(f.view, child(*f.model, 0, 3), QStyle::State_None); // value ending in "$"
        QVERIFY(ink(img, kSecond, grey).isEmpty());

        img = paintRow(f.view, child(*f.model, 0, 0), QStyle::State_Selected);
        // A selected tag row uses the same outer and inner pair as a selected recording, sampled
        // 40 rather than 60 pixels left of the cell.
        QCOMPARE(QColor(img.pixel(kLeft - 40, 1)), g_colorPalette[65]);
        QCOMPARE(QColor(img.pixel(kLeft - 38, 3)), g_colorPalette[64]);
        QVERIFY(!ink(img, kFirst, kWhite).isEmpty());

        f.model->SetCheckable(true);
        img = paintRow(f.view, child(*f.model, 0, 0), QStyle::State_None);
        // As with recordings, a checkable model shifts tag text 20 pixels to the right.
        QCOMPARE(ink(img, kFirst, grey).left(), a.left() + 20);
    }
};

QV_TEST_CLASS(TestRowDelegates)
#include "tst_tree_row_delegates.moc"
