/*
 * Checks the PlayCtrlLayout popup, a frameless dialog with a grid of layout buttons. SetLayoutList
 * rebuilds the grid from a list of layout values and also edits that list in place. Clicking a
 * button emits OnClickLayout with the button's value and hides the popup, while Escape or losing
 * activation hide it with no signal. Placed reads the grid back as "name@row,col" strings, and
 * Expect builds the same strings for names laid out row by row. Every layout picture must also
 * differ from every other, and filled pixels must mark an uneven layout's big pane.
 */
#include "qv_test.h"
#include "video_playctrl_layout.h"
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Visible items as "button@row,col", in grid order.
QStringList Placed(PlayCtrlLayout& pop)
{
    auto* grid = pop.findChild<QGridLayout*>("gridLayout");
    QMap<QPair<int, int>, QString> byCell;
    for (QPushButton* b : pop.findChildren<QPushButton*>()) {
        // Each button sits inside a wrapper widget, and that wrapper is the grid item. A hidden
        // wrapper hides the button.
        QWidget* item = b->parentWidget();
        const int idx = grid->indexOf(item);
        if (item->isHidden())
            continue;
        int r = -1, c = -1, rs = 0, cs = 0;
        if (idx >= 0)
            grid->getItemPosition(idx, &r, &c, &rs, &cs);
        // Keying by (row, column) makes values() come back in row-then-column order, whatever
        // order findChildren used.
        byCell[{r, c}] = QStringLiteral("%1@%2,%3").arg(b->objectName()).arg(r).arg(c);
    }
    return byCell.values();
}

QStringList Expect(const QStringList& names, int firstRow, int cols)
{
    QStringList out;
    for (int i = 0; i < names.size(); ++i)
        out << QStringLiteral("%1@%2,%3").arg(names[i]).arg(firstRow + i / cols).arg(i % cols);
    return out;
}

// The default list's layouts in order. Each name pairs with the value at the same position in the
// defaults list below.
const QStringList kDefaultNames = {"Screen1",    "Screen3",    "Screen4_1", "Screen4_2", "Screen5_2", "Screen6",
                                   "Screen7",    "Screen8",    "Screen9",   "Screen10_1", "Screen10_2", "Screen13",
                                   "Screen16",   "Screen17",   "Screen25",  "Screen32",  "Screen36",  "Screen64"};

QList<VIDEO_LAYOUT_E> Layouts(const QList<int>& v)
{
    QList<VIDEO_LAYOUT_E> out;
    for (int x : v)
        out << VIDEO_LAYOUT_E(x);
    return out;
}

} // namespace

class TestPlayCtrlLayout : public QObject
{
    Q_OBJECT

private slots:
    void builtWithTheDefaultList()
    {
        PlayCtrlLayout pop;
        QCOMPARE(pop.objectName(), QString("PopWindBackgroud"));
        // Both flags must be set: the popup is a dialog without a window frame.
        QCOMPARE(int(pop.windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint)), int(Qt::Dialog | Qt::FramelessWindowHint));
        // The 18 default layouts fill two rows of 9 columns.
        QCOMPARE(Placed(pop), Expect(kDefaultNames, 0, 9));
        auto* second4 = pop.findChild<QPushButton*>("Screen4_2");
        // The "4" is drawn by a label in the wrapper, not by the button, whose text is empty.
        QCOMPARE(second4->parentWidget()->findChild<QLabel*>()->text(), QString("4"));
        QVERIFY(second4->text().isEmpty());
    }

    void offersExactlyTheListedValues_data()
    {
        QTest::addColumn<QList<int>>("list");
        QTest::addColumn<QStringList>("placed");
        QTest::addColumn<QList<int>>("listAfter");
        const QList<int> defaults = {0, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
        // Custom layout 21 gets ScreenMN at 0,0 and pushes the defaults down to start at row 1.
        // SetLayoutList removes 21 from the caller's list.
        QTest::newRow("custom first") << (QList<int>{21} + defaults)
                                      << (QStringList{"ScreenMN@0,0"} + Expect(kDefaultNames, 1, 9)) << defaults;
        // Thirteen values are laid out in 7 columns, so they take rows 0 and 1.
        QTest::newRow("thirteen values") << QList<int>{0, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15}
                                         << Expect(kDefaultNames.mid(0, 13), 0, 7)
                                         << QList<int>{0, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        // A list holding only 27 places nothing, and 27 is removed from the list.
        QTest::newRow("only none") << QList<int>{27} << QStringList() << QList<int>();
        // Values 5 and 22 get no button but stay in the list. The two placed items take 2 columns.
        QTest::newRow("values without items count") << QList<int>{0, 5, 22, 3}
                                                    << Expect({"Screen1", "Screen4_1"}, 0, 2)
                                                    << QList<int>{0, 5, 22, 3};
        // 27 is removed. Values 15 and 3 stand in one column in default order, so Screen4_1 (value
        // 3) comes before Screen16 (value 15).
        QTest::newRow("two values stand in one column") << QList<int>{15, 3, 27}
                                                        << Expect({"Screen4_1", "Screen16"}, 0, 1)
                                                        << QList<int>{15, 3};
    }
    void offersExactlyTheListedValues()
    {
        QFETCH(QList<int>, list);
        QFETCH(QStringList, placed);
        QFETCH(QList<int>, listAfter);
        PlayCtrlLayout pop;
        QList<VIDEO_LAYOUT_E> layouts = Layouts(list);
        pop.SetLayoutList(layouts);
        QCOMPARE(Placed(pop), placed);
        QCOMPARE(layouts, Layouts(listAfter));
    }

    void clickClosesAndEmits_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("value");
        QTest::newRow("second four") << "Screen4_2" << 4;
        // Layout 6 has a button here because the list passed below includes it, though the default
        // list does not.
        QTest::newRow("first five") << "Screen5_1" << 6;
        QTest::newRow("sixty-four") << "Screen64" << 20;
        QTest::newRow("custom") << "ScreenMN" << 21;
    }
    void clickClosesAndEmits()
    {
        QFETCH(QString, button);
        QFETCH(int, value);
        PlayCtrlLayout pop;
        QList<VIDEO_LAYOUT_E> all = Layouts({21, 0, 1, 2, 3, 4, 6, 7, 20});
        pop.SetLayoutList(all);
        pop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pop));
        QSignalSpy spy(&pop, &PlayCtrlLayout::OnClickLayout);
        QTest::mouseClick(pop.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(int(spy[0][0].value<VIDEO_LAYOUT_E>()), value);
        QVERIFY(!pop.isVisible());
    }

    void escapeHidesWithoutChoice()
    {
        PlayCtrlLayout pop;
        pop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pop));
        QSignalSpy spy(&pop, &PlayCtrlLayout::OnClickLayout);
        QTest::keyClick(&pop, Qt::Key_Escape);
        QVERIFY(!pop.isVisible());
        QCOMPARE(spy.count(), 0);
    }

    void losingActivationHidesWithoutChoice()
    {
        QWidget other;
        PlayCtrlLayout pop(&other);
        other.show();
        pop.show();
        // The popup must be active first, so that activating the other window below is a real loss
        // of activation.
        pop.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pop));
        QSignalSpy spy(&pop, &PlayCtrlLayout::OnClickLayout);
        other.activateWindow();
        QTRY_VERIFY(!pop.isVisible());
        QCOMPARE(spy.count(), 0);
    }

    // Each offered layout has its own picture, drawn from the pane table: the two layouts of
    // four and the two of ten differ; an uneven layout marks its big pane, a square one does not.
    void picturesShowTheSplit()
    {
        QStringList pics;
        for (QString name : kDefaultNames)
            pics << QStringLiteral(":/pic/play_ctrl/%1.png").arg(name.toLower().replace('_', '-'));
        QList<QImage> images;
        for (const QString& pic : pics) {
            QImage img(pic);
            QVERIFY2(!img.isNull(), qPrintable(pic));
            images << img.convertToFormat(QImage::Format_ARGB32);
        }
        for (int i = 0; i < images.size(); ++i)
            for (int j = i + 1; j < images.size(); ++j)
                QVERIFY2(images[i] != images[j], qPrintable(pics[i] + " looks like " + pics[j]));
        // Filled pixels: the big pane's inside is filled, a square grid's cells are not.
        auto filled = [](const QImage& img) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += qAlpha(img.pixel(x, y)) > 60 && qAlpha(img.pixel(x, y)) < 200 ? 1 : 0;
            return n;
        };
        // screen4-1 (a square grid) must have no filled pixels, while screen4-2 and screen10-1
        // mark a big pane with more than 20.
        QCOMPARE(filled(images[pics.indexOf(":/pic/play_ctrl/screen4-1.png")]), 0);
        QVERIFY(filled(images[pics.indexOf(":/pic/play_ctrl/screen4-2.png")]) > 20);
        QVERIFY(filled(images[pics.indexOf(":/pic/play_ctrl/screen10-1.png")]) > 20);
    }
};

QV_TEST_CLASS(TestPlayCtrlLayout)
#include "tst_video_playctrl_layout.moc"
