/*
 * Tests the shell's module tiles and icon buttons. It checks the static lookups that give each
 * button id an icon, name and description and each page id a name, with a warning logged for ids
 * outside the tables. It also checks how a tile's description wraps and elides at the smallest and
 * largest tile widths. Drags from a tile go through a replaceable runner that the test captures. A
 * DropFrame routes each drop to one of its two signals by the "type" property of the mime data.
 */
#include "qv_test.h"
#include "shell_drag_runner.h"
#include "shell_drop_frame.h"
#include "shell_icon_btn.h"
#include "shell_module_btn.h"
#include "shell_fitted_label.h"
#include "svc_testing.h"
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QSignalSpy>

namespace {

// Sends a drop of data onto w at its centre; returns whether the drop was accepted.
bool dropOn(QWidget* w, QMimeData* data)
{
    // The enter event goes first so the widget can take the proposed move action before the drop
    // arrives.
    const QPoint at = w->rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    // Starting the drop unaccepted means only a handler that accepts it makes dropOn return true.
    drop.setAccepted(false);
    QCoreApplication::sendEvent(w, &drop);
    return drop.isAccepted();
}

} // namespace

class TestModuleBtn : public QObject
{
    Q_OBJECT

private slots:
    // Clearing the runner after each test stops a lambda that captured one test's locals from
    // being called by a later test.
    void cleanup() { shelldrag::SetRunner({}); }

    void texts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<bool>("logged");
        // Id 0 has a name but no icon or description; 16 and -1 fall outside the table and give
        // empty strings.
        QTest::newRow("home") << 0 << "" << "Control Panel" << "" << false;
        QTest::newRow("live") << 1 << "url(:/pic/control_panel/live.png)" << "Live View"
                              << "View live video and manage live view." << false;
        QTest::newRow("audio") << 10 << "url(:/pic/control_panel/intercom.png)" << "Audio"
                               << "Two-way audio with a device." << false;
        QTest::newRow("people") << 11 << "url(:/pic/control_panel/people_counting.png)" << "People Counting"
                                << "Count people that entered/left during a certain period." << false;
        QTest::newRow("log") << 15 << "url(:/pic/control_panel/log.png)" << "Operation Log"
                             << "View and export user operation logs." << false;
        QTest::newRow("past end") << 16 << "" << "" << "" << true;
        QTest::newRow("negative") << -1 << "" << "" << "" << true;
    }
    void texts()
    {
        QFETCH(int, id);
        QFETCH(QString, icon);
        QFETCH(QString, name);
        QFETCH(QString, desc);
        SvcTesting::ClearLog();
        // Casting ints outside the enum's range, such as 16 or -1, exercises the lookups' bounds
        // checks.
        const auto b = static_cast<PAGE_BTN_E>(id);
        QCOMPARE(ModuleBtn::GetBtnIcon(b), icon);
        QCOMPARE(ModuleBtn::GetBtnName(b), name);
        QCOMPARE(ModuleBtn::GetBtnDesc(b), desc);
        QFETCH(bool, logged);
        // A warning naming the id must appear since ClearLog exactly for the out-of-range rows.
        QCOMPARE(SvcTesting::HasLog(QString("Invalid model btn [%1]").arg(id), 3), logged);
    }

    void pageNames_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("home") << 0 << "Control Panel";
        // Each live page carries its number in parentheses, so ids 1 to 4 give "Live View(1)" to
        // "Live View(4)".
        QTest::newRow("live 1") << 1 << "Live View(1)";
        QTest::newRow("live 4") << 4 << "Live View(4)";
        QTest::newRow("playback") << 5 << "Playback";
        QTest::newRow("people") << 13 << "People Counting";
        QTest::newRow("log") << 17 << "Operation Log";
        QTest::newRow("past end") << 18 << "";
    }
    void pageNames()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        SvcTesting::ClearLog();
        QCOMPARE(ModuleBtn::GetPageName(static_cast<TAB_PAGE_E>(id)), name);
        // The warning is expected exactly when the page has no name, as for id 18.
        QCOMPARE(SvcTesting::HasLog(QString("Invalid page [%1]").arg(id), 3), name.isEmpty());
    }

    // A description longer than the tile has room for ends with an ellipsis on its last line
    // and is whole in the tool tip; one that fits is shown as it is.
    void longDescriptionsEndWithAnEllipsis_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cut");
        // The widths 240 and 400 match the tile's minimum and maximum width checked in
        // buttonsShowTheirModule.
        QTest::newRow("people, narrowest") << 11 << 240 << true;
        QTest::newRow("people, widest") << 11 << 400 << false;
        QTest::newRow("playback, widest") << 2 << 400 << false;
    }
    void longDescriptionsEndWithAnEllipsis()
    {
        QFETCH(int, id);
        QFETCH(int, width);
        QFETCH(bool, cut);
        QWidget host;
        ModuleBtn tile(static_cast<PAGE_BTN_E>(id), &host);
        // Activating the layout gives the label its geometry at this width before anything is
        // measured.
        tile.resize(width, 120);
        tile.layout()->activate();
        auto* desc = tile.findChild<FittedLabel*>("desc");
        QVERIFY(desc);
        const QString full = ModuleBtn::GetBtnDesc(static_cast<PAGE_BTN_E>(id));
        QCOMPARE(desc->text(), full);
        // Grabbing paints the label, so ShownLines reflects a real paint at the laid-out size.
        desc->grab();   // painted as on screen
        const QStringList lines = desc->ShownLines();
        // All shown lines must fit in the label's height, and each one in its width.
        QVERIFY(lines.size() * desc->fontMetrics().lineSpacing() <= desc->contentsRect().height());
        for (const QString& line : lines)
            QVERIFY2(desc->fontMetrics().horizontalAdvance(line) <= desc->contentsRect().width(), qPrintable(line));
        // U+2026 is the ellipsis character; the tool tip holds the full text only when the
        // description was cut.
        QCOMPARE(lines.last().endsWith(QChar(0x2026)), cut);
        QCOMPARE(desc->toolTip(), cut ? full : QString());
        // Uncut text joined back with spaces must equal the original, so wrapping breaks only at
        // spaces and drops nothing.
        if (!cut)
            QCOMPARE(lines.join(' '), full);
    }

    void buttonsShowTheirModule()
    {
        QWidget host;
        ModuleBtn tile(static_cast<PAGE_BTN_E>(2), &host);
        QCOMPARE(tile.findChild<QLabel*>("name")->text(), QString("Playback"));
        QCOMPARE(tile.findChild<QLabel*>("desc")->text(), QString("Search for and play back recordings."));
        // The style sheet's length grows by exactly the length of the icon string, and it ends
        // with the icon rule.
        QCOMPARE(tile.styleSheet().size(), 184 - 2 + ModuleBtn::GetBtnIcon(static_cast<PAGE_BTN_E>(2)).size());
        QVERIFY(tile.styleSheet().endsWith("QPushButton #icon{border-image: url(:/pic/control_panel/playback.png);}"));
        // The tile may stretch from 240 to 400 wide but keeps a fixed height of 120.
        QCOMPARE(tile.minimumSize(), QSize(240, 120));
        QCOMPARE(tile.maximumSize(), QSize(400, 120));

        IconBtn icon(static_cast<PAGE_BTN_E>(13), &host);
        QCOMPARE(icon.findChild<QLabel*>("lblName")->text(), QString("User Management"));
        QVERIFY(icon.minimumWidth() >= 90);
        QCOMPARE(icon.StateColour(0).alpha(), 0);
        QCOMPARE(icon.StateColour(1), QColor("#5A7091"));
        QCOMPARE(icon.StateColour(2), QColor("#4F6381"));

        // Pressed colour stays after release until the pointer leaves.
        host.resize(400, 300);
        // Showing the host lets the test mouse events reach a visible button.
        host.show();
        QTest::mousePress(&icon, Qt::LeftButton);
        QTest::mouseRelease(&icon, Qt::LeftButton);
        QCOMPARE(icon.PaintState(), 2);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&icon, &leave);
        QCOMPARE(icon.PaintState(), 0);
    }

    void dragCarriesFrameNameAndId()
    {
        QWidget host;
        host.resize(600, 300);
        DropFrame frame(&host);
        frame.setObjectName("NormalCentralFrameBg");
        frame.resize(600, 300);
        ModuleBtn tile(static_cast<PAGE_BTN_E>(7), &frame);
        host.show();
        QVariant type, id;
        int runs = 0;
        Qt::DropActions offered;
        QSize picture;
        // The runner stands in for running the drag: it records what the drag carried and returns
        // IgnoreAction, so no real drag loop starts.
        shelldrag::SetRunner([&](QDrag* drag, Qt::DropActions actions) -> Qt::DropAction {
            ++runs;
            type = drag->mimeData()->property("type");
            id = drag->mimeData()->property("id");
            offered = actions;
            picture = drag->pixmap().size();
            return Qt::IgnoreAction;
        });
        // The press at (20,20) followed by a move to (60,60) with the left button held goes 40
        // pixels each way, past the drag start distance.
        QTest::mousePress(&tile, Qt::LeftButton, {}, QPoint(20, 20));
        QMouseEvent move(QEvent::MouseMove, QPoint(60, 60), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&tile, &move);
        QVERIFY(runs >= 1);
        // The drag's type is the object name of the tile's frame, and its id is the tile's button
        // id.
        QCOMPARE(type, QVariant(QString("NormalCentralFrameBg")));
        QCOMPARE(id.toInt(), 7);
        QCOMPARE(offered, Qt::DropActions(Qt::MoveAction));
        QCOMPARE(picture, QSize(40, 40));
    }

    void dropFrameRouting_data()
    {
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<int>("changePos");
        QTest::addColumn<int>("fromOther");
        // This frame is named BaseCentralFrameBg. A drop whose type is its own name gives
        // drop_start_changepos, and the other frame's name gives drop_start. Integer types and
        // unknown names give no signal, and the drop is refused.
        QTest::newRow("own frame") << QVariant(QString("BaseCentralFrameBg")) << 1 << 0;
        QTest::newRow("other frame") << QVariant(QString("NormalCentralFrameBg")) << 0 << 1;
        QTest::newRow("tree node") << QVariant(1001) << 0 << 0;
        QTest::newRow("module tab") << QVariant(1003) << 0 << 0;
        QTest::newRow("unknown name") << QVariant(QString("Elsewhere")) << 0 << 0;
    }
    void dropFrameRouting()
    {
        QFETCH(QVariant, type);
        QFETCH(int, changePos);
        QFETCH(int, fromOther);
        // The frame has no parent and is never shown, because dropOn sends the events straight to
        // it.
        DropFrame frame(nullptr);
        frame.setObjectName("BaseCentralFrameBg");
        frame.resize(200, 100);
        QSignalSpy pos(&frame, &DropFrame::drop_start_changepos);
        QSignalSpy other(&frame, &DropFrame::drop_start);
        QMimeData data;
        data.setProperty("type", type);
        data.setProperty("id", 9);
        const bool accepted = dropOn(&frame, &data);
        QCOMPARE(pos.count(), changePos);
        QCOMPARE(other.count(), fromOther);
        // The drop counts as accepted exactly when one of the two signals fired.
        QCOMPARE(accepted, changePos + fromOther > 0);
        // The signal's first argument is the id from the mime data, 9, passed as a PAGE_BTN_E.
        if (changePos + fromOther)
            QCOMPARE((changePos ? pos : other).at(0).at(0).value<PAGE_BTN_E>(), static_cast<PAGE_BTN_E>(9));
    }
};

QV_TEST_CLASS(TestModuleBtn)
#include "tst_module_btn.moc"
