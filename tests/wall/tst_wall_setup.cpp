// Wall set-up pieces: output format texts and the output resolution dialog, the screen cells
// and their grid, the decoder tree, the size editor and the tool bar.
#include "qv_test.h"
#include "common_search_edit.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "decoder_chnconfig.h"
#include "decoder_panel.h"
#include "svc_testing_keyboard.h"
#include "svc_testing_org.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "video_wall_grid.h"
#include "video_wall_pane_status.h"
#include "wall_cfgpane.h"
#include "wall_info.h"
#include "wall_layout.h"
#include "wall_test_util.h"
#include "wall_wnd.h"
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>

using namespace walltest;

namespace {

// Qt Test cases for the wall set-up widgets, all run against the testing service that
// resetAndLogin prepares before every case. Helpers in the anonymous namespace build DC wall
// records and send a drag-enter, then a drop, to a cell. Other helpers turn tree models, combo
// boxes and the panel's output ids into plain lists for comparison. The device ids refer to
// devices whose names the assertions check, and output(dev, k) asks the service for the channel id
// of an output. Each class is registered with QV_TEST_CLASS, and the moc output is included at the
// end so the Q_OBJECT classes defined here get their meta-object code.
constexpr DEV_ID kDecoder1 = 130;
constexpr DEV_ID kDecoder3 = 137;
constexpr DEV_ID kUnit = 132;
constexpr DEV_ID kUnit2 = 138;
constexpr DEV_ID kCardB = 139;

// Returns the channel id of output k of device dev, as given by the testing service. Every
// expected value is built the same way, so the tests never need to know how the numbering works.
CHN_ID output(DEV_ID dev, int k)
{
    return SvcTesting::FurtherChannel(dev, k);
}

// A new DC wall record of rows x columns in the given format with screen -> output bindings.
CVideoWallInfo record(int rows, int columns, int format, const std::map<long long, CHN_ID>& binds = {},
                      const std::map<long long, int32_t>& formats = {})
{
    // Only the type, size, format, bindings and per-screen formats are set; every other field
    // keeps the CVideoWallInfo default. Binding keys are screen numbers counted from 1 in row
    // order, as cellsFromRecord shows.
    CVideoWallInfo w;
    w.wallType = VIDEO_WALL_DC;
    w.rows = rows;
    w.columns = columns;
    w.videoFormat = format;
    // operator[] creates one bind entry per pair, so a screen missing from binds gets no entry at
    // all rather than an entry with an empty output.
    for (const auto& kv : binds)
        w.screenBindings[kv.first].outputId = kv.second;
    w.screenFormats = formats;
    return w;
}

// Drops a node of a resource tree (or a drag of the grid) on a cell; true when the drag was accepted.
bool drop(QWidget* target, int type, int nodeType, const QVariant& id)
{
    // The drag payload is carried as dynamic QObject properties on the QMimeData, not as MIME
    // formats, so no data() format is set.
    QMimeData mime;
    mime.setProperty("type", type);
    mime.setProperty("lNodeType", nodeType);
    mime.setProperty("id", id);
    // Both events use the centre of the target, in the target's own coordinates.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A refused enter stops here, so the target never receives a drop it did not accept at enter
    // time. Whether the drop event itself was accepted is not checked.
    if (!enter.isAccepted())
        return false;
    QDropEvent ev(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &ev);
    return true;
}

QStringList topNames(TreeModel* m)
{
    QStringList out;
    // Reads only the top-level rows, column 0, in model order; children are not visited.
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

TreeItem* nodeNamed(TreeModel* m, const QString& name)
{
    QList<TreeItem*> all;
    // GetAllItems collects items starting from the root, and the first item whose text matches is
    // returned. With duplicate names the later items can't be reached, and nullptr comes back when
    // nothing matches.
    m->GetAllItems(m->Root(), all);
    for (TreeItem* item : all)
        if (item->bean.text == name)
            return item;
    return nullptr;
}

QStringList childNames(TreeModel* m, const QString& device)
{
    QStringList out;
    // An unknown device name gives an empty list instead of a failure, so to callers a missing
    // device looks the same as one with no outputs.
    if (TreeItem* d = nodeNamed(m, device))
        for (int i = 0; i < d->ChildCount(); ++i)
            out << d->Child(i)->bean.text;
    return out;
}

QList<long long> visibleOutputs(const DecoderPanel& panel)
{
    std::list<qint64> ids;
    // GetOutputIds fills a std::list, and the copy keeps its order, so callers can compare exact
    // sequences.
    panel.GetOutputIds(ids);
    return QList<long long>(ids.begin(), ids.end());
}

QStringList comboTexts(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

// Texts of the output formats and the dialog that picks one output's resolution.
class TestDecoderChnConfig : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before every case in the class, so each case starts from whatever
    // resetAndLogin sets up.
    void init() { resetAndLogin(); }

    void formatTexts_data()
    {
        QTest::addColumn<int>("fmt");
        QTest::addColumn<QString>("text");
        // The rows cover both ends of the table (0 and 26), the interlaced and progressive 1080
        // entries at 19 and 20, and two codes outside the table that must give an empty text.
        QTest::newRow("0") << 0 << "720*486/30Hz";
        QTest::newRow("12") << 12 << "1600*1200/60Hz";
        QTest::newRow("19 interlaced") << 19 << "1920*1080/60Hz(1080I)";
        QTest::newRow("20") << 20 << "1920*1080/60Hz(1080P)";
        QTest::newRow("23") << 23 << "2560*1600/60Hz";
        QTest::newRow("24") << 24 << "2560*1440/60Hz";
        QTest::newRow("26") << 26 << "3840*2160/60Hz";
        QTest::newRow("27 none") << 27 << "";
        QTest::newRow("negative") << -1 << "";
    }

    void formatTexts()
    {
        QFETCH(int, fmt);
        QFETCH(QString, text);
        // The log is cleared first so that HasLog sees only the lines written by this one
        // GetVideoFmtText call.
        SvcTesting::ClearLog();
        QCOMPARE(GetVideoFmtText(fmt), text);
        // Codes below 0 or above 26 must write the invalid-format line, so 27 and -1 expect it.
        // Every code inside the table must leave the log without it.
        const bool invalid = fmt < 0 || fmt > 26;
        QCOMPARE(SvcTesting::HasLog(QStringLiteral("Invalid video fmt [%1]").arg(fmt), 3), invalid);
    }

    // Both texts are built in one expression before the comparison, so the result of the first
    // call must still be intact after the second call runs.
    void twoTextsInOneExpression()
    {
        // Each call gives its own text.
        QCOMPARE(GetVideoFmtText(13) + QLatin1Char('|') + GetVideoFmtText(20),
                 QStringLiteral("1920*1080/24Hz(1080P)|1920*1080/60Hz(1080P)"));
    }

    void listsSortedFormats()
    {
        // The formats of output 2 are given out of numeric order. The combo lists them sorted as
        // 13, 23, 24, which is what the expected texts show, and each item keeps its code as item
        // data.
        SvcTesting::SetOutputFormats(output(kDecoder3, 2), {24, 13, 23});
        DecoderChnConfig dlg;
        // The second argument chooses the current entry by its code, so 23 makes index 1 the
        // current one.
        dlg.SetChannel(output(kDecoder3, 2), 23);
        auto* combo = dlg.findChild<QComboBox*>("cbxReso");
        QCOMPARE(comboTexts(combo), (QStringList{"1920*1080/24Hz(1080P)", "2560*1600/60Hz", "2560*1440/60Hz"}));
        QCOMPARE(combo->itemData(1).toInt(), 23);
        QCOMPARE(combo->currentText(), QStringLiteral("2560*1600/60Hz"));
        QCOMPARE(dlg.findChild<QLineEdit*>("decoder")->text(), QStringLiteral("Decoder 3"));
        QCOMPARE(dlg.findChild<QLineEdit*>("channel")->text(), QStringLiteral("Decoder 3 Output 2"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Video Wall Resolution"));

        // Another entry, then OK.
        combo->setCurrentIndex(2);
        // In the sorted list, index 2 holds code 24, so after OK GetResolution returns 24 rather
        // than the 23 passed to SetChannel.
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.GetResolution(), 24);
    }

    void keepsCodeWithoutChoice_data()
    {
        QTest::addColumn<int>("fmt");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("pickIndex");   // -1 nothing picked
        // Code 15 is not among the formats of output 1, so no entry is current, and both OK and
        // Cancel must hand back the code the dialog was given. In the last row, picking index 0
        // (code 13) and then pressing Cancel also returns the starting code.
        QTest::newRow("unsupported, OK") << 15 << true << -1;
        QTest::newRow("unsupported, Cancel") << 15 << false << -1;
        QTest::newRow("picked, Cancel") << 20 << false << 0;
    }

    void keepsCodeWithoutChoice()
    {
        QFETCH(int, fmt);
        QFETCH(bool, ok);
        QFETCH(int, pickIndex);
        DecoderChnConfig dlg;
        dlg.SetChannel(output(kDecoder3, 1), fmt);
        auto* combo = dlg.findChild<QComboBox*>("cbxReso");
        // The count confirms that output 1 offers four formats, which the index picked in the last
        // row depends on.
        QCOMPARE(combo->count(), 4);   // 13, 14, 18, 20
        if (fmt == 15)
            QCOMPARE(combo->currentIndex(), -1);
        if (pickIndex >= 0)
            combo->setCurrentIndex(pickIndex);
        QTest::mouseClick(dlg.findChild<QPushButton*>(ok ? "btnOk" : "btnCancel"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(ok ? QDialog::Accepted : QDialog::Rejected));
        // In every row GetResolution equals the starting fmt: OK with no entry chosen, or Cancel
        // after any choice, leaves the code unchanged.
        QCOMPARE(dlg.GetResolution(), fmt);
    }

    void unreadableOutputChangesNothing()
    {
        DecoderChnConfig dlg;
        dlg.SetChannel(output(kDecoder3, 1), 18);
        // FailNext is armed for GetChnInfo just before the second SetChannel. The checks that
        // follow require the dialog to keep the first channel's name, its entry and its code 18.
        SvcTesting::FailNext("GetChnInfo", 8);
        dlg.SetChannel(output(kDecoder1, 1), 20);
        QCOMPARE(dlg.findChild<QLineEdit*>("channel")->text(), QStringLiteral("Decoder 3 Output 1"));
        QCOMPARE(dlg.findChild<QComboBox*>("cbxReso")->currentText(), QStringLiteral("1920*1080/50Hz(1080P)"));
        QCOMPARE(dlg.GetResolution(), 18);
    }
};
QV_TEST_CLASS(TestDecoderChnConfig)

// Screen cells and the set-up grid that holds them.
class TestWallCfgPane : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void cellsFromRecord()
    {
        // 2 x 3: screen 5 is row 1, column 1.
        WallWnd grid;
        // Screens are numbered row by row from 1: row r, column c is r * 3 + c + 1, so (0, 2) is
        // screen 3 and (1, 1) is screen 5. Screen 1 gets an output shown as offline, screen 6 an
        // output of device 199 that can't be read, screen 5 a readable output with its own format
        // 18, and screen 2 a format but no binding.
        grid.SetWallInfo(record(2, 3, 20,
                                {{1, output(kDecoder1, 3)}, {5, output(kDecoder3, 1)}, {6, output(199, 1)}},
                                {{5, 18}, {2, 14}}));
        // Pane(row, column) returns null outside the rows x columns grid, as the two out-of-range
        // lookups check.
        QVERIFY(grid.Pane(1, 2));
        QVERIFY(!grid.Pane(2, 0));
        QVERIFY(!grid.Pane(0, 3));
        QCOMPARE(grid.Pane(1, 1)->m_lScreenNo, 5LL);
        QCOMPARE(grid.Pane(0, 2)->m_lScreenNo, 3LL);
        QCOMPARE(grid.Pane(1, 1)->Label()->text(), QStringLiteral("Decoder 3:Decoder 3 Output 1"));
        QCOMPARE(grid.Pane(1, 1)->Label()->toolTip(), QStringLiteral("Decoder 3:Decoder 3 Output 1"));
        QCOMPARE(grid.Pane(0, 0)->Label()->text(), QStringLiteral("Channel Offline"));
        QCOMPARE(grid.Pane(0, 1)->Label()->text(), QStringLiteral("Not Bound"));
        QCOMPARE(grid.Pane(1, 2)->Label()->text(), QString());   // unreadable output, still bound
        QVERIFY(grid.Pane(1, 2)->m_bBound);
        QVERIFY(!grid.Pane(0, 1)->m_bBound);
        // Bound and unbound cells differ only in background colour. The 1 px black border is the
        // style of a cell that is not selected.
        QCOMPARE(grid.Pane(1, 1)->Frame()->styleSheet(),
                 QStringLiteral("WallGrid{border: 1px solid #000000; background-color: #1b2738;}"));
        QCOMPARE(grid.Pane(0, 1)->Frame()->styleSheet(),
                 QStringLiteral("WallGrid{border: 1px solid #000000; background-color: #18212e;}"));

        std::map<long long, CVideoWallBindInfo> binds;
        grid.GetBindInfo(binds);
        // All three bound screens come back, including screen 6 whose output can't be read, so
        // GetBindInfo does not depend on the output being readable.
        QCOMPARE(int(binds.size()), 3);
        QCOMPARE(binds[5].outputId, output(kDecoder3, 1));
        // Own formats of bound screens only; screen 2 is unbound.
        std::map<long long, int32_t> formats;
        grid.GetResolutionInfo(formats);
        QCOMPARE(formats, (std::map<long long, int32_t>{{5, 18}}));
        // Rebinding drops a screen's own format.
        grid.BindChannel(false, output(kDecoder3, 1));
        // Unbinding through the grid needs no selected cell here: the cell that holds the output
        // lets it go, and the cell's format falls back to 27, the code that has no text.
        QCOMPARE(grid.Pane(1, 1)->m_nResolution, 27);
        // Selecting screen 5 on its own lets the grid's BindChannel bind to it. The rebound cell
        // keeps 27 and does not get 18 back, so GetResolutionInfo then has nothing to report.
        grid.OnCfgPaneSelected(grid.Pane(1, 1), false);
        grid.BindChannel(true, output(kDecoder3, 1));
        QCOMPARE(grid.Pane(1, 1)->m_lChnId, output(kDecoder3, 1));
        QCOMPARE(grid.Pane(1, 1)->m_nResolution, 27);
        grid.GetResolutionInfo(formats);
        QVERIFY(formats.empty());
    }

    void drops_data()
    {
        QTest::addColumn<int>("wallFormat");
        QTest::addColumn<int>("nodeType");
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QString>("message");
        // The free output is output 2 of kDecoder3. The grid in drops() binds output 1 to screen
        // 1, and Decoder 1's output 1 is the one the row name calls bound to another wall.
        const QVariant free = QVariant(qlonglong(output(kDecoder3, 2)));
        QTest::newRow("free output") << 20 << 16 << free << true << "";
        // An id given as decimal text binds like a number. Text that isn't a number, 0, or a
        // negative id is refused without any message.
        QTest::newRow("id as text") << 20 << 16 << QVariant(QString::number(output(kDecoder3, 2))) << true << "";
        // A wall format of 27 means no resolution is set, so even a free output is refused and the
        // user is prompted.
        QTest::newRow("no resolution") << 27 << 16 << free << false << "Please select resolution.";
        QTest::newRow("bound in this grid") << 20 << 16 << QVariant(qlonglong(output(kDecoder3, 1))) << false
                                            << "This channel has been bound to a screen.";
        QTest::newRow("bound to another wall") << 20 << 16 << QVariant(qlonglong(output(kDecoder1, 1))) << false
                                               << "This channel has been bound to a screen.";
        QTest::newRow("id not a number") << 20 << 16 << QVariant(QStringLiteral("x12")) << false << "";
        QTest::newRow("id 0") << 20 << 16 << QVariant(0) << false << "";
        QTest::newRow("negative id") << 20 << 16 << QVariant(-7) << false << "";
    }

    void drops()
    {
        QFETCH(int, wallFormat);
        QFETCH(int, nodeType);
        QFETCH(QVariant, id);
        QFETCH(bool, bound);
        QFETCH(QString, message);
        PopCatcher pop;
        WallWnd grid;
        // Cell (0, 0) is screen 1 and already holds output 1, so every drop goes to the unbound
        // cell (0, 1).
        grid.SetWallInfo(record(1, 2, wallFormat, {{1, output(kDecoder3, 1)}}));
        WallCfgPane* cell = grid.Pane(0, 1);
        QSignalSpy selected(cell, &WallCfgPane::pane_selected);
        QSignalSpy changed(&grid, &WallWnd::bind_status_changed);
        // Every row uses the decoder-output drag type and node type, so drag-enter always accepts
        // and any refusal happens on the drop itself.
        QVERIFY(drop(cell, 1002, nodeType, id));
        QCOMPARE(cell->m_bBound, bound);
        // A refused drop leaves the id at -1, the value these tests use throughout for a cell with
        // no channel.
        QCOMPARE(cell->m_lChnId, bound ? output(kDecoder3, 2) : CHN_ID(-1));
        QCOMPARE(changed.count(), bound ? 1 : 0);
        QCOMPARE(cell->Label()->text(), bound ? QStringLiteral("Decoder 3:Decoder 3 Output 2") : QStringLiteral("Not Bound"));
        // A drop selects the cell alone, bound or not.
        QVERIFY(cell->m_bSelected);
        QCOMPARE(selected.count(), 1);
        // Argument 1 of pane_selected is the multi-select flag, as presses() shows with
        // Ctrl-click. A drop always sends false.
        QCOMPARE(selected.at(0).at(1).toBool(), false);
        QCOMPARE(grid.SelectedPanes(), QList<WallCfgPane*>{cell});
        // pop.texts() is compared with the row's message, and an empty message means no pop-up was
        // expected.
        QCOMPARE(pop.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void dragKinds_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("nodeType");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("decoder output") << 1002 << 16 << true;
        // A drag of type 1001 between cells is accepted but binds nothing; it only makes the
        // target emit sig_endpos.
        QTest::newRow("inside the grid") << 1001 << 0 << true;
        // The rows named video channel (node type 8) and checked channels (type 1004) are refused
        // at drag-enter, so drop() returns false.
        QTest::newRow("video channel") << 1002 << 8 << false;
        QTest::newRow("checked channels") << 1004 << 16 << false;
    }

    void dragKinds()
    {
        QFETCH(int, type);
        QFETCH(int, nodeType);
        QFETCH(bool, accepted);
        WallWnd grid;
        grid.SetWallInfo(record(1, 1, 20));
        QSignalSpy end(grid.Pane(0, 0), &WallCfgPane::sig_endpos);
        QCOMPARE(drop(grid.Pane(0, 0), type, nodeType, QVariant(qlonglong(output(kDecoder3, 1)))), accepted);
        QCOMPARE(end.count(), type == 1001 ? 1 : 0);
        // Only an accepted drop of type 1002 binds the output. A 1001 drop reports the end
        // position and leaves the cell at -1.
        QCOMPARE(grid.Pane(0, 0)->m_lChnId, accepted && type == 1002 ? output(kDecoder3, 1) : CHN_ID(-1));
    }

    void presses_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("multi");
        QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::NoModifier) << false;
        QTest::newRow("ctrl left") << int(Qt::LeftButton) << int(Qt::ControlModifier) << true;
        // Ctrl together with Shift does not count as a multi-select click, and neither does Ctrl
        // with the right button. In every row the press still selects the cell.
        QTest::newRow("ctrl shift left") << int(Qt::LeftButton) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("right") << int(Qt::RightButton) << int(Qt::NoModifier) << false;
        QTest::newRow("ctrl right") << int(Qt::RightButton) << int(Qt::ControlModifier) << false;
    }

    void presses()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(bool, multi);
        WallWnd grid;
        grid.SetWallInfo(record(1, 2, 20, {{1, output(kDecoder3, 1)}}));
        // The grid is shown and exposed so that the synthesized mouse events reach cells that are
        // laid out and have a real size.
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Cell (0, 0) holds screen 1 and is bound, cell (0, 1) is not, so one loop checks both
        // sides of the drag-start rule.
        for (WallCfgPane* cell : {grid.Pane(0, 0), grid.Pane(0, 1)}) {
            QSignalSpy selected(cell, &WallCfgPane::pane_selected);
            QSignalSpy start(cell, &WallCfgPane::sig_startpos);
            QTest::mousePress(cell, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), cell->rect().center());
            QTest::mouseRelease(cell, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), cell->rect().center());
            QCOMPARE(selected.count(), 1);
            QCOMPARE(selected.at(0).at(1).toBool(), multi);
            QVERIFY(cell->m_bSelected);
            // Only a bound cell starts a drag between cells.
            QCOMPARE(start.count(), cell->m_bBound ? 1 : 0);
        }
        // Ctrl adds to the selection; a plain click leaves one cell selected.
        QCOMPARE(grid.SelectedPanes().size(), multi ? 2 : 1);
        // With multi-select the first cell stays selected; otherwise clicking the second cell
        // cleared it.
        QCOMPARE(grid.Pane(0, 0)->m_bSelected, multi);
    }

    void unbindingOtherOutputChangesNothing()
    {
        WallWnd grid;
        grid.SetWallInfo(record(1, 2, 20, {{1, output(kDecoder3, 1)}}));
        QSignalSpy changed(grid.Pane(0, 0), &WallCfgPane::bind_status_changed);
        // Unbinding an output the cell does not hold is ignored: no signal is emitted and the old
        // id stays.
        grid.Pane(0, 0)->BindChannel(false, output(kDecoder3, 2));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(grid.Pane(0, 0)->m_lChnId, output(kDecoder3, 1));
        grid.Pane(0, 0)->BindChannel(false, output(kDecoder3, 1));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(grid.Pane(0, 0)->Label()->text(), QStringLiteral("Not Bound"));
    }

    void closeButtonOfBoundCell()
    {
        WallWnd grid;
        grid.SetSwapMode(true);
        grid.SetWallInfo(record(1, 2, 20, {{2, output(kDecoder3, 1)}}));
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        WallCfgPane* unbound = grid.Pane(0, 0);
        WallCfgPane* bound = grid.Pane(0, 1);
        // Enter and Leave are sent directly, so no real cursor movement is needed. The status
        // strip with the close button appears only over the bound cell.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(unbound, &enter);
        QVERIFY(!unbound->Status()->isVisible());
        QCoreApplication::sendEvent(bound, &enter);
        QVERIFY(bound->Status()->isVisible());
        // The strip sits at the top right, 16 x 16 at x = width - 17 and y = 1, which leaves a
        // one-pixel margin on the right and top edges.
        QCOMPARE(bound->Status()->geometry(), QRect(bound->width() - 17, 1, 16, 16));
        QSignalSpy selected(bound, &WallCfgPane::pane_selected);
        // Clicking close unbinds the cell, hides the strip and selects only this cell. The 2 px
        // orange border is the selected style, shown over the unbound background.
        QTest::mouseClick(bound->Status()->CloseButton(), Qt::LeftButton);
        QCOMPARE(bound->m_lChnId, CHN_ID(-1));
        QVERIFY(!bound->Status()->isVisible());
        QCOMPARE(selected.count(), 1);
        QCOMPARE(grid.SelectedPanes(), QList<WallCfgPane*>{bound});
        QCOMPARE(bound->Frame()->styleSheet(),
                 QStringLiteral("WallGrid{border: 2px solid #ff9933; background-color: #18212e;}"));
        // After a leave and a new enter, the cell, now unbound, shows no strip.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(bound, &leave);
        QCoreApplication::sendEvent(bound, &enter);
        QVERIFY(!bound->Status()->isVisible());
    }

    void decoderEventRefreshesTexts()
    {
        WallWnd grid;
        grid.SetWallInfo(record(1, 2, 20, {{1, output(kDecoder3, 1)}}));
        QLabel* label = grid.Pane(0, 0)->Label();
        // The new name contains markup so the case can check how the label and tool tip handle it.
        SvcTesting::SetChannelName(output(kDecoder3, 1), QStringLiteral("<b>Left</b> screen"));
        // An event with code 40 for the cell's own decoder does not refresh the text, even after
        // the service events are delivered and the Qt event queue is drained.
        SvcTesting::RaiseDecoderOutputsChanged(kDecoder3, 40);
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();
        QCOMPARE(label->text(), QStringLiteral("Decoder 3:Decoder 3 Output 1"));
        // Any 41 refreshes every cell, whatever device it names.
        SvcTesting::RaiseDecoderOutputsChanged(0, 41);
        // QTRY_COMPARE polls until the refresh arrives through the event queue.
        QTRY_COMPARE(label->text(), QStringLiteral("Decoder 3:<b>Left</b> screen"));
        // The label is plain text, so the tags show up literally, while the tool tip carries them
        // HTML-escaped so they display as written.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->toolTip().contains(QStringLiteral("&lt;b&gt;Left&lt;/b&gt; screen")));
        QCOMPARE(grid.Pane(0, 1)->Label()->text(), QStringLiteral("Not Bound"));
    }

    void gridBinding()
    {
        PopCatcher pop;
        WallWnd grid;
        grid.SetWallInfo(record(2, 3, 20));
        QSignalSpy changed(&grid, &WallWnd::bind_status_changed);
        // No cell selected: nothing.
        grid.BindChannel(true, output(kDecoder3, 1));
        QCOMPARE(changed.count(), 0);
        // Two cells selected: refused.
        grid.OnCfgPaneSelected(grid.Pane(0, 0), false);
        grid.OnCfgPaneSelected(grid.Pane(1, 2), true);
        grid.BindChannel(true, output(kDecoder3, 1));
        // With two cells selected the grid refuses to bind and shows a single prompt.
        QCOMPARE(pop.texts(), QStringList{"Please select one screen."});
        QCOMPARE(changed.count(), 0);
        // A second Ctrl-click takes a cell out again.
        grid.OnCfgPaneSelected(grid.Pane(1, 2), true);
        // Once (1, 2) is taken out again, only (0, 0) is left, so this bind lands there.
        grid.BindChannel(true, output(kDecoder3, 4));
        QCOMPARE(grid.Pane(0, 0)->m_lChnId, output(kDecoder3, 4));
        QCOMPARE(changed.count(), 1);

        // Bind All: outputs bound to other walls are passed over; fewer outputs than screens
        // fill the first screens in row order; one change reported for the whole run.
        grid.UnbindAll();
        // UnbindAll reports one change, here for the single bound cell.
        QCOMPARE(changed.count(), 2);
        // Decoder 1's output 1 is in use by another wall and is skipped. The four Decoder 3
        // outputs then fill screens 1 to 4 in row order, and screens 5 and 6 stay at -1.
        std::list<CHN_ID> outputs{output(kDecoder1, 1), output(kDecoder3, 1), output(kDecoder3, 2),
                                  output(kDecoder3, 3), output(kDecoder3, 4)};
        grid.BindAll(outputs);
        // BindAll emits once for the whole run, so the count goes from 2 to 3 even though four
        // cells were bound.
        QCOMPARE(changed.count(), 3);
        QList<CHN_ID> bound;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                bound << grid.Pane(r, c)->m_lChnId;
        QCOMPARE(bound, (QList<CHN_ID>{output(kDecoder3, 1), output(kDecoder3, 2), output(kDecoder3, 3),
                                       output(kDecoder3, 4), -1, -1}));
        // GetChannelStatus writes 1 for an output bound in this grid, and also for an output in
        // use outside it, like the unit's output 1. It writes 0 for a free output.
        qint32 status = -1;
        grid.GetChannelStatus(output(kDecoder3, 2), status);
        QCOMPARE(status, 1);
        grid.GetChannelStatus(output(kUnit2, 1), status);
        QCOMPARE(status, 0);
        grid.GetChannelStatus(output(kUnit, 1), status);   // the Control Room's
        QCOMPARE(status, 1);

        grid.UnbindAll();
        // A second UnbindAll emits again and leaves no bindings, and the only pop-up of the whole
        // case is still the one-screen prompt from earlier.
        QCOMPARE(changed.count(), 4);
        std::map<long long, CVideoWallBindInfo> binds;
        grid.GetBindInfo(binds);
        QVERIFY(binds.empty());
        QVERIFY(pop.texts() == QStringList{"Please select one screen."});
    }

    void parentOtherThanGrid()
    {
        QWidget holder;
        WallCfgPane cell(0, 0, &holder);
        // The cell gets a valid format first, so the refusal that follows comes from the missing
        // grid and not from a missing resolution.
        cell.m_nResolution = 20;
        SvcTesting::ClearLog();
        // The parent is a plain QWidget rather than a WallWnd, so BindChannel binds nothing and
        // writes the null-window log line.
        cell.BindChannel(true, output(kDecoder3, 1));
        QCOMPARE(cell.m_lChnId, CHN_ID(-1));
        QVERIFY(SvcTesting::HasLog(QStringLiteral("pWnd is null"), 4));
    }

    void windowsOfBoundScreens_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("written") << 1;
        QTest::newRow("kept local") << 2;
    }

    void windowsOfBoundScreens()
    {
        QFETCH(int, mode);
        // Capability limits for the wall that AddTestWall creates: 1 x 3, DC, with screens that
        // come back already bound, since screens 1 and 2 are read from screenBindings below.
        CPMRCapability cap;
        cap.maxDecodeWnds = 16;
        cap.maxScenes = 4;
        cap.maxRows = cap.maxColumns = 6;
        const WALL_ID id = SvcTesting::AddTestWall(1, 3, cap, VIDEO_WALL_DC);
        const CVideoWallInfo wall = wallOf(id);
        const CHN_ID out1 = wall.screenBindings.at(1).outputId;
        // Window 1 covers screen 1 with its output; window 2 spans screens 2 and 3.
        CVideoWallSceneWndBean one;
        // In these boxes each screen spans 10080 units along x: window 1 covers 0 to 10080, and
        // window 2 covers 10080 to 30240, which is screens 2 and 3.
        one.windowNumber = 1;
        one.area = area(0, 0, 10080, 10080);
        one.boundId = out1;
        QCOMPARE(SvcTesting::StoreWallWnd(id, one), 0);
        CVideoWallSceneWndBean two;
        two.windowNumber = 2;
        two.area = area(10080, 0, 30240, 10080);
        two.boundId = wall.screenBindings.at(2).outputId;
        QCOMPARE(SvcTesting::StoreWallWnd(id, two), 0);

        WallWnd grid;
        grid.SetWallInfo(wall);
        // RefreshSceneWnds loads the stored windows. The journal is cleared before ApplySceneWnds
        // so that calls() and WallWriteCount see only what the apply does.
        grid.RefreshSceneWnds();
        SvcTesting::ClearJournal();
        grid.ApplySceneWnds(id, mode);
        std::list<CVideoWallSceneWndInfo> result = grid.GetSceneWnds();
        // Three windows come back. Window 1 keeps its id and comes first, the numbers run 1, 2, 3,
        // and the last window covers screen 3 alone, from 20160 to 30240.
        QCOMPARE(int(result.size()), 3);
        QCOMPARE(result.front().windowId, one.windowId);
        QList<int> numbers;
        for (const auto& w : result)
            numbers << w.windowNumber;
        QCOMPARE(numbers, (QList<int>{1, 2, 3}));
        QCOMPARE(result.back().area, area(20160, 0, 30240, 10080));
        // Mode 2 builds the same list but must write nothing to the service.
        if (mode == 2) {
            QCOMPARE(SvcTesting::WallWriteCount(), 0);
            return;
        }
        // Mode 1 writes with exactly one delete call and one add call, after which the service
        // holds three windows.
        QCOMPARE(calls("VideoWallDelSceneWnd").size(), 1);
        QCOMPARE(calls("VideoWallAddSceneWnds").size(), 1);
        std::list<CVideoWallSceneWndBean> stored;
        QCOMPARE(svcm()->VideoWallGetSceneWndList(id, stored), 0);
        QCOMPARE(int(stored.size()), 3);

        // Written again unchanged: nothing deleted, nothing added.
        grid.RefreshSceneWnds();
        SvcTesting::ClearJournal();
        // Applying again after a reload finds nothing to change, so no write reaches the service.
        grid.ApplySceneWnds(id, 1);
        QCOMPARE(SvcTesting::WallWriteCount(), 0);
    }
};
QV_TEST_CLASS(TestWallCfgPane)

// The decoder tree beside the grid, for each wall kind.
class TestDecoderPanel : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void decoderWallTree()
    {
        // Output 4 of kDecoder3 gets an empty format list, so the DC tree has to leave it out.
        SvcTesting::SetOutputFormats(output(kDecoder3, 4), {});
        DecoderPanel panel;
        // QAbstractItemModelTester checks the model's consistency for the whole case and reports
        // any problem as a QtTest failure.
        QAbstractItemModelTester tester(panel.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        panel.SetWallMode(VIDEO_WALL_DC, true);
        QVERIFY(!panel.DevCombo()->isVisibleTo(&panel));
        QVERIFY(panel.Search()->isVisibleTo(&panel));
        QStringList names = topNames(panel.Model());
        // The names are sorted before the comparison, so only which nodes are present is checked,
        // not their order in the tree.
        names.sort();
        // Decoders and the free card; not Decoding Card A (it carries a card wall), no unit.
        QCOMPARE(names, (QStringList{"Decoder 1", "Decoder 2", "Decoder 3", "Decoding Card B"}));
        // Offline decoder: offline icon, no outputs.
        TreeItem* offline = nodeNamed(panel.Model(), "Decoder 2");
        QCOMPARE(offline->icon, QStringLiteral(":/pic/tree_node/dev_dc_offline.png"));
        QCOMPARE(offline->ChildCount(), 0);
        QCOMPARE(nodeNamed(panel.Model(), "Decoder 3")->icon, QStringLiteral(":/pic/tree_node/dev_dc.png"));
        // An output without formats is never listed.
        QCOMPARE(childNames(panel.Model(), "Decoder 3"),
                 (QStringList{"Decoder 3 Output 1", "Decoder 3 Output 2", "Decoder 3 Output 3"}));
        TreeItem* out = nodeNamed(panel.Model(), "Decoder 3 Output 1");
        QCOMPARE(out->bean.nodeType, int(TREE_NODE_DEC_OUTPUT));
        QCOMPARE(TreeModel::ToId(out->bean.value), output(kDecoder3, 1));
        QCOMPARE(out->icon, QStringLiteral(":/pic/tree_node/chn_dc.png"));

        // A format only Decoder 1's outputs offer.
        panel.SetResolution(15);
        // With format 15 no outputs show under Decoder 3, while all three of Decoder 1's outputs
        // stay.
        QCOMPARE(childNames(panel.Model(), "Decoder 3"), QStringList());
        QCOMPARE(childNames(panel.Model(), "Decoder 1").size(), 3);
        // Code 27, the format with no text, lifts the filter: 3 + 3 + 2 = 8 outputs are visible.
        panel.SetResolution(27);
        QCOMPARE(visibleOutputs(panel).size(), 3 + 3 + 2);
    }

    void cardWallTree()
    {
        DecoderPanel panel;
        panel.SetWallMode(VIDEO_WALL_CARD, true);
        // Cards only; Decoding Card A carries a card wall, which leaves it free for another.
        QCOMPARE(topNames(panel.Model()), (QStringList{"Decoding Card A", "Decoding Card B"}));
        QCOMPARE(nodeNamed(panel.Model(), "Decoding Card B")->icon, QStringLiteral(":/pic/tree_node/dev_decard.png"));
        // A card that carries a decoder wall is not offered.
        SvcTesting::AddVideoWalls(kCardB, QStringLiteral("Card DC"), 1);
        panel.SetWallMode(VIDEO_WALL_CARD, true);
        QCOMPARE(topNames(panel.Model()), QStringList{"Decoding Card A"});
    }

    void boundIconKeepsExpansion()
    {
        DecoderPanel panel;
        WallWnd grid;
        // The panel asks the grid for each output's status through get_decchn_status, and the
        // grid's bind_status_changed starts the panel's refresh. Both connections are made before
        // binding so the icons follow the bind.
        connect(&panel, &DecoderPanel::get_decchn_status, &grid, &WallWnd::GetChannelStatus);
        connect(&grid, &WallWnd::bind_status_changed, &panel, &DecoderPanel::OnChnStatusChanged);
        grid.SetWallInfo(record(2, 2, 20));
        panel.SetWallMode(VIDEO_WALL_DC, true);
        panel.TreeView()->show();
        const QModelIndex dec3 = panel.Model()->IndexOfItem(nodeNamed(panel.Model(), "Decoder 3"), QModelIndex());
        panel.TreeView()->expand(dec3);
        grid.OnCfgPaneSelected(grid.Pane(0, 1), false);
        grid.BindChannel(true, output(kDecoder3, 2));
        QCOMPARE(nodeNamed(panel.Model(), "Decoder 3 Output 2")->statusIcons,
                 QList<QString>{":/pic/status/res_bind.png"});
        QVERIFY(nodeNamed(panel.Model(), "Decoder 3 Output 1")->statusIcons.isEmpty());
        // Outputs other walls bind are marked too.
        QCOMPARE(nodeNamed(panel.Model(), "Decoder 1 Output 1")->statusIcons,
                 QList<QString>{":/pic/status/res_bind.png"});
        // The index is looked up again after the bind, in case the refresh rebuilt the items; the
        // node must still be expanded.
        const QModelIndex again = panel.Model()->IndexOfItem(nodeNamed(panel.Model(), "Decoder 3"), QModelIndex());
        QVERIFY(panel.TreeView()->isExpanded(again));
    }

    void filterStaysAcrossRebuilds()
    {
        DecoderPanel panel;
        panel.SetWallMode(VIDEO_WALL_DC, true);
        // The hint goes when the box takes the focus.
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(panel.Search()->Edit(), &focus);
        // The text goes into the edit through keyClicks. The filter leaves output 2 of each
        // device, in tree order.
        QTest::keyClicks(panel.Search()->Edit(), QStringLiteral("Output 2"));
        const QList<long long> seconds{output(kDecoder1, 2), output(kDecoder3, 2), output(kCardB, 2)};
        // QTRY_COMPARE polls until the filter has been applied.
        QTRY_COMPARE(visibleOutputs(panel), seconds);
        // OnChnStatusChanged refreshes the tree, and the same three outputs must stay visible, so
        // the filter text outlasts the rebuild.
        panel.OnChnStatusChanged();
        QCOMPARE(visibleOutputs(panel), seconds);
    }

    void pmrUnitsWhenAdding()
    {
        // Output 3 of Unit 2 has no formats, yet the KT tree below still lists it.
        SvcTesting::SetOutputFormats(output(kUnit2, 3), {});
        DecoderPanel panel;
        QSignalSpy changed(&panel, &DecoderPanel::pmr_changed);
        SvcTesting::ClearLog();
        // In KT mode for a new wall, the device combo replaces the search box, and only units with
        // room for another wall are offered.
        panel.SetWallMode(VIDEO_WALL_KT, true);
        QVERIFY(panel.DevCombo()->isVisibleTo(&panel));
        QVERIFY(!panel.Search()->isVisibleTo(&panel));
        // The Decoding Unit carries its one wall.
        QCOMPARE(comboTexts(panel.DevCombo()), QStringList{"Decoding Unit 2"});
        // The Decoding Unit is left out with a log line naming its id and its limit of one wall.
        // Unit 2 becomes the current device, and pmr_changed carries its id.
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Pmr 132 reach max wall 1"), 1));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toLongLong(), kUnit2);
        // Every output of the unit, formats or not.
        QCOMPARE(topNames(panel.Model()), QStringList{"Decoding Unit 2"});
        QCOMPARE(nodeNamed(panel.Model(), "Decoding Unit 2")->icon, QStringLiteral(":/pic/tree_node/dev_PMR.png"));
        QCOMPARE(visibleOutputs(panel), (QList<long long>{output(kUnit2, 1), output(kUnit2, 2), output(kUnit2, 3),
                                                           output(kUnit2, 4)}));

        // The unit reaches its limit elsewhere: none is left, the tree empties.
        SvcTesting::AddVideoWalls(kUnit2, QStringLiteral("Elsewhere"), 2);
        // Two more walls fill Unit 2 as well. After the event, pmr_changed reports 0 and both the
        // combo and the tree are empty.
        SvcTesting::RaiseDecoderOutputsChanged(kUnit2, 40);
        QTRY_COMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toLongLong(), 0LL);
        QCOMPARE(panel.DevCombo()->count(), 0);
        QCOMPARE(panel.Model()->rowCount(), 0);
    }

    void pmrUnitOfEditedWall()
    {
        DecoderPanel panel;
        // With false, for editing an existing wall, the Decoding Unit stays in the combo even
        // though it already holds its one wall.
        panel.SetWallMode(VIDEO_WALL_KT, false);
        QVERIFY(comboTexts(panel.DevCombo()).contains("Decoding Unit"));
        QVERIFY(comboTexts(panel.DevCombo()).contains("Decoding Unit 2"));
        // SelectDevice locks the combo on that unit, and all six of its outputs are shown.
        panel.SelectDevice(kUnit);
        QVERIFY(!panel.DevCombo()->isEnabled());
        QCOMPARE(panel.DevCombo()->currentText(), QStringLiteral("Decoding Unit"));
        QCOMPARE(visibleOutputs(panel).size(), 6);
        // A decoder event keeps the unit.
        QSignalSpy changed(&panel, &DecoderPanel::pmr_changed);
        // An event for the unit rebuilds the tree but keeps the unit as the current choice and
        // emits no pmr_changed.
        SvcTesting::RaiseDecoderOutputsChanged(kUnit, 41);
        QTRY_COMPARE(panel.Model()->rowCount(), 1);
        QCOMPARE(panel.DevCombo()->currentText(), QStringLiteral("Decoding Unit"));
        QCOMPARE(changed.count(), 0);
    }

    void decoderGoesOffline()
    {
        DecoderPanel panel;
        panel.SetWallMode(VIDEO_WALL_DC, true);
        // Four outputs are listed here because this case gives output 4 no empty format list,
        // unlike decoderWallTree.
        QCOMPARE(childNames(panel.Model(), "Decoder 3").size(), 4);
        // The status set here is one the panel shows as offline. After the event, Decoder 3 gets
        // the offline icon and its outputs are removed.
        SvcTesting::SetDeviceStatus(kDecoder3, 2001);
        SvcTesting::RaiseDecoderOutputsChanged(kDecoder3, 40);
        QTRY_COMPARE(nodeNamed(panel.Model(), "Decoder 3")->icon, QStringLiteral(":/pic/tree_node/dev_dc_offline.png"));
        QCOMPARE(childNames(panel.Model(), "Decoder 3"), QStringList());
    }
};
QV_TEST_CLASS(TestDecoderPanel)

// The size editor and the grid's tool bar.
class TestWallInfo : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void refusals_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("led");
        QTest::addColumn<QString>("ledWidth");
        QTest::addColumn<QString>("specWidth");
        QTest::addColumn<QString>("message");
        // Rows are checked before the LED fields: the empty-rows message wins even though the LED
        // width in the same row is odd.
        QTest::newRow("empty rows") << "" << true << "1001" << "1000" << "The row or column cannot be empty.";
        // With LED off, the LED width is not checked at all, not even for being odd.
        QTest::newRow("no LED") << "2" << false << "1001" << "" << "";
        QTest::newRow("empty LED width") << "2" << true << "" << "1000" << "Special LED width and height cannot be empty.";
        QTest::newRow("odd LED width") << "2" << true << "1001" << "1000" << "Please enter an even number.";
        QTest::newRow("odd special width") << "2" << true << "1000" << "999" << "Please enter an even number.";
        // An empty special width is allowed, and the accepted branch below checks that it takes
        // the LED width.
        QTest::newRow("empty special width") << "2" << true << "1000" << "" << "";
    }

    void refusals()
    {
        QFETCH(QString, rows);
        QFETCH(bool, led);
        QFETCH(QString, ledWidth);
        QFETCH(QString, specWidth);
        QFETCH(QString, message);
        PopCatcher pop;
        CVideoWallInfo wall = record(2, 3, 20);
        wall.wallType = VIDEO_WALL_KT;
        CPMRCapability cap;
        cap.maxRows = cap.maxColumns = 6;
        cap.overlapSupported = 1;
        // A KT wall with overlapSupported = 1 enables the LED check box, which every row relies
        // on.
        WallInfo dlg(wall, cap);
        QVERIFY(dlg.findChild<CustomCheck*>("cbLed")->isEnabled());
        dlg.findChild<CustomCheck*>("cbLed")->setChecked(led);
        dlg.findChild<CustomEdit*>("oRow")->setText(rows);
        dlg.findChild<CustomEdit*>("oLedWidth")->setText(ledWidth);
        dlg.findChild<CustomEdit*>("oSpecWidth")->setText(specWidth);
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QCOMPARE(pop.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(dlg.result(), int(message.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
        // An accepted dialog with LED on gives customScreenSize 1 and the height 1080 of format
        // 20, and the empty special width falls back to the LED width.
        if (message.isEmpty() && led) {
            CVideoWallInfo out;
            dlg.GetWallInfo(out);
            QCOMPARE(out.customScreenSize, 1);
            QCOMPARE(out.screenPixelWidth, ledWidth.toInt());
            QCOMPARE(out.lastColumnPixelWidth, ledWidth.toInt());   // empty special width
            QCOMPARE(out.screenPixelHeight, 1080);
        }
    }

    void limitsAndOneRow()
    {
        CVideoWallInfo wall = record(2, 3, 20);
        wall.wallType = VIDEO_WALL_KT;
        CPMRCapability cap;
        cap.maxRows = 6;
        cap.maxColumns = 4;
        cap.overlapSupported = 1;
        WallInfo dlg(wall, cap);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* row = dlg.findChild<CustomEdit*>("oRow");
        auto* col = dlg.findChild<CustomEdit*>("oCol");
        QCOMPARE(row->text(), QStringLiteral("2"));
        QCOMPARE(col->text(), QStringLiteral("3"));
        col->setFocus();
        col->selectAll();
        // Typing 9 into the columns field, above the maximum of 4, clamps it to 4 on Return.
        QTest::keyClicks(col, QStringLiteral("9"));
        QTest::keyClick(col, Qt::Key_Return);
        QCOMPARE(col->text(), QStringLiteral("4"));
        // LED on: pixel sizes of the format; one row leaves the special height empty and off.
        auto* check = dlg.findChild<CustomCheck*>("cbLed");
        // Checking LED fills the width from the pixel size of the format: 1920 for code 20.
        check->setChecked(true);
        QCOMPARE(dlg.findChild<CustomEdit*>("oLedWidth")->text(), QStringLiteral("1920"));
        row->setFocus();
        row->selectAll();
        // With a single row the special height field is disabled and emptied, and the saved
        // last-row height falls back to 1080.
        QTest::keyClicks(row, QStringLiteral("1"));
        QTest::keyClick(row, Qt::Key_Return);
        auto* specHeight = dlg.findChild<CustomEdit*>("oSpecHeight");
        QVERIFY(!specHeight->isEnabled());
        QCOMPARE(specHeight->text(), QString());
        auto* ledWidth = dlg.findChild<CustomEdit*>("oLedWidth");
        ledWidth->setFocus();
        ledWidth->selectAll();
        // An LED width of 3 is corrected to 352 on Return.
        QTest::keyClicks(ledWidth, QStringLiteral("3"));
        QTest::keyClick(ledWidth, Qt::Key_Return);
        QCOMPARE(ledWidth->text(), QStringLiteral("352"));
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        CVideoWallInfo out;
        dlg.GetWallInfo(out);
        // The wall keeps 1 x 4, the clamped column count, together with the corrected width of
        // 352.
        QCOMPARE(out.rows, 1);
        QCOMPARE(out.columns, 4);
        QCOMPARE(out.lastRowPixelHeight, 1080);
        QCOMPARE(out.screenPixelWidth, 352);
    }

    void ledOptionOnlyForUnitsThatOfferIt_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("ledSupport");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("KT wall, LED unit") << 1 << 1 << true;
        QTest::newRow("KT wall, no LED") << 1 << 0 << false;
        QTest::newRow("DC wall") << 0 << 1 << false;
    }

    void ledOptionOnlyForUnitsThatOfferIt()
    {
        QFETCH(int, kind);
        QFETCH(int, ledSupport);
        QFETCH(bool, enabled);
        CVideoWallInfo wall = record(2, 2, 20);
        wall.wallType = kind;
        wall.customScreenSize = 1;
        wall.screenPixelWidth = 1600;
        wall.screenPixelHeight = 900;
        // A last-column width of 0 comes back as the screen width of 1600, while the set last-row
        // height of 800 is kept.
        wall.lastColumnPixelWidth = 0;
        wall.lastRowPixelHeight = 800;
        CPMRCapability cap;
        cap.maxRows = cap.maxColumns = 6;
        cap.overlapSupported = ledSupport;
        // The check box follows the record whether or not it is enabled: it stays checked even for
        // a DC wall or a unit without LED support.
        WallInfo dlg(wall, cap);
        auto* check = dlg.findChild<CustomCheck*>("cbLed");
        QCOMPARE(check->isEnabled(), enabled);
        QVERIFY(check->isChecked());
        CVideoWallInfo out;
        dlg.GetWallInfo(out);
        QCOMPARE(out.customScreenSize, 1);
        QCOMPARE(out.screenPixelWidth, 1600);
        QCOMPARE(out.lastColumnPixelWidth, 1600);
        QCOMPARE(out.lastRowPixelHeight, 800);
    }

    void toolBar_data()
    {
        QTest::addColumn<int>("call");   // 0 ShowBindButtons, else SetSpliceButtons(supported, unsplice, enabled)
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("unsplice");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("shown");   // visible buttons, E enabled, D disabled
        // ShowBindButtons shows only Unbind and Bind All, both enabled. SetSpliceButtons shows the
        // splice or the unsplice button depending on its second flag, enabled by the third, and
        // shows none when splicing is not supported.
        QTest::newRow("bind buttons") << 0 << false << false << false << "Unbind:E BindAll:E";
        QTest::newRow("splice disabled") << 1 << true << false << false << "splice:D";
        QTest::newRow("unsplice") << 1 << true << true << true << "unsplice:E";
        QTest::newRow("no splicing") << 1 << false << true << true << "";
    }

    void toolBar()
    {
        QFETCH(int, call);
        QFETCH(bool, supported);
        QFETCH(bool, unsplice);
        QFETCH(bool, enabled);
        QFETCH(QString, shown);
        WallLayout bar;
        QCOMPARE(bar.objectName(), QStringLiteral("walllayout_background"));
        QCOMPARE(bar.UnbindButton()->toolTip(), QStringLiteral("Unbind All"));
        QCOMPARE(bar.BindAllButton()->toolTip(), QStringLiteral("Bind All"));
        if (call == 0)
            bar.ShowBindButtons();
        else
            bar.SetSpliceButtons(supported, unsplice, enabled);
        QStringList visible;
        // Visibility is taken relative to the bar, which is never shown, so isVisibleTo reflects
        // only each button's own hidden state.
        for (QPushButton* b : {bar.UnbindButton(), bar.BindAllButton(), bar.SpliceButton(), bar.UnspliceButton()})
            if (b->isVisibleTo(&bar))
                visible << b->objectName() + (b->isEnabled() ? ":E" : ":D");
        QCOMPARE(visible.join(QLatin1Char(' ')), shown);
    }
};
QV_TEST_CLASS(TestWallInfo)

#include "tst_wall_setup.moc"
