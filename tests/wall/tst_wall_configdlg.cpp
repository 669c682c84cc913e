// The wall add and edit dialog: proposals, format lists, binding, the size editor and saving.
#include "qv_test.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "decoder_panel.h"
#include "svc_testing_keyboard.h"
#include "svc_testing_org.h"
#include "tree_model.h"
#include "wall_cfgpane.h"
#include "wall_configdlg.h"
#include "wall_info.h"
#include "wall_layout.h"
#include "wall_test_util.h"
#include "wall_wnd.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace walltest;

namespace {

// Device ids used to predict bindings: Decoder 3, the two decoding units and a decoding card.
constexpr DEV_ID kDecoder3 = 137;
constexpr DEV_ID kUnit = 132;
constexpr DEV_ID kUnit2 = 138;
constexpr DEV_ID kCardB = 139;

// Channel id of a device's k-th further output, the id the dialog binds to a screen.
CHN_ID output(DEV_ID dev, int k)
{
    return SvcTesting::FurtherChannel(dev, k);
}

// Text of a label found by objectName; the label must exist under that name.
QString labelOf(const WallConfigDlg& dlg, const char* name)
{
    return dlg.findChild<QLabel*>(name)->text();
}

// The format drop-down; each item's data is a format code such as 20 or 18, which chooseFormat and
// the assertions look up.
QComboBox* formats(const WallConfigDlg& dlg)
{
    return dlg.findChild<QComboBox*>("cbxResolution");
}

// Picks a format as the operator does, with the keyboard on the closed list.
void chooseFormat(WallConfigDlg& dlg, int code)
{
    // findData maps the code to its index; Home goes to the first item and Down steps one item at
    // a time up to the target, so every change passes through the combo's own keyboard handling. A
    // failed QVERIFY here returns from this helper only.
    QComboBox* combo = formats(dlg);
    const int target = combo->findData(code);
    QVERIFY(target >= 0);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentData().toInt(), code);
}

// Outputs bound to the screens, row by row (-1 unbound).
QList<CHN_ID> screens(const WallConfigDlg& dlg)
{
    // Panes are read row-major over the grid's own wall info, so a 2 x 2 wall gives panes (0,0),
    // (0,1), (1,0), (1,1) in that order.
    QList<CHN_ID> out;
    WallWnd* grid = dlg.Grid();
    const CVideoWallInfo w = grid->GetWallInfo();
    for (int r = 0; r < w.rows; ++r)
        for (int c = 0; c < w.columns; ++c)
            out << grid->Pane(r, c)->m_lChnId;
    return out;
}

QStringList comboTexts(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

void click(const WallConfigDlg& dlg, const char* name)
{
    QTest::mouseClick(dlg.findChild<QPushButton*>(name), Qt::LeftButton);
}

// With auto bind off a format choice no longer binds free outputs, which okRefusesInOrder,
// formatChange and the size-editor test rely on.
void untickAutoBind(WallConfigDlg& dlg)
{
    dlg.findChild<CustomCheck*>("cbAutoBind")->setChecked(false);
}

// Scene windows of a wall as the service lists them; the call's result code is not checked.
std::list<CVideoWallSceneWndBean> windowsOf(WALL_ID wall)
{
    std::list<CVideoWallSceneWndBean> wnds;
    svcm()->VideoWallGetSceneWndList(wall, wnds);
    return wnds;
}

} // namespace

class TestWallConfigDlg : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts from the seeded walls and devices with a logged-in session.
    void init() { resetAndLogin(); }

    void newDecoderWall()
    {
        WallConfigDlg dlg(VIDEO_WALL_DC, nullptr, -1, nullptr);
        // A new decoder wall gets the first proposed name, a 2 x 2 size and auto bind ticked; the
        // expected title contains two spaces.
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Video Wall  Info"));
        QCOMPARE(dlg.findChild<CustomEdit*>("oNameEdit")->text(), QStringLiteral("Video Wall 1"));
        QCOMPARE(labelOf(dlg, "labelRow"), QStringLiteral("2"));
        QCOMPARE(labelOf(dlg, "labelColumn"), QStringLiteral("2"));
        QVERIFY(dlg.findChild<CustomCheck*>("cbAutoBind")->isChecked());
        QVERIFY(dlg.findChild<QPushButton*>("ScenebtnEdit")->isVisibleTo(&dlg));
        // Formats of the online decoders' outputs, none chosen, nothing bound.
        QCOMPARE(formats(dlg)->count(), 8);
        QCOMPARE(formats(dlg)->itemText(7), QStringLiteral("1920*1080/60Hz(1080P)"));
        QCOMPARE(formats(dlg)->currentIndex(), -1);
        QCOMPARE(screens(dlg), (QList<CHN_ID>{-1, -1, -1, -1}));

        // A format binds the visible free outputs row by row (Decoder 1's are other walls').
        chooseFormat(dlg, 20);
        QCOMPARE(screens(dlg), (QList<CHN_ID>{output(kDecoder3, 1), output(kDecoder3, 2), output(kDecoder3, 3),
                                              output(kDecoder3, 4)}));
        // Counts every node of the decoder panel's tree that shows the res_bind status icon.
        TreeModel* tree = dlg.Panel()->Model();
        QList<TreeItem*> nodes;
        tree->GetAllItems(tree->Root(), nodes);
        int marked = 0;
        for (TreeItem* n : nodes)
            marked += n->statusIcons.contains(QStringLiteral(":/pic/status/res_bind.png")) ? 1 : 0;
        QCOMPARE(marked, 4 + 3);   // this wall's four and Decoder 1's three
    }

    void proposedName_data()
    {
        QTest::addColumn<int>("taken");
        QTest::addColumn<QString>("name");
        // With three walls added under the Video Wall prefix the proposal is Video Wall 4; with
        // twenty added, no name is proposed.
        QTest::newRow("three taken") << 3 << "Video Wall 4";
        QTest::newRow("all twenty taken") << 20 << "";
    }

    void proposedName()
    {
        QFETCH(int, taken);
        QFETCH(QString, name);
        SvcTesting::AddVideoWalls(kDecoder3, QStringLiteral("Video Wall"), taken);
        WallConfigDlg dlg(VIDEO_WALL_DC, nullptr, -1, nullptr);
        QCOMPARE(dlg.findChild<CustomEdit*>("oNameEdit")->text(), name);
    }

    void okRefusesInOrder()
    {
        // PopCatcher records message boxes instead of showing them; each OK click fixes one more
        // problem, so the messages show the order of the checks: format first, then name, then
        // binding.
        PopCatcher pop;
        WallConfigDlg dlg(VIDEO_WALL_DC, nullptr, -1, nullptr);
        // Auto bind is off so choosing a format leaves the screens unbound, and the binding check
        // is the last one to fail.
        untickAutoBind(dlg);
        dlg.findChild<CustomEdit*>("oNameEdit")->clear();
        SvcTesting::ClearJournal();
        click(dlg, "btnOk");
        chooseFormat(dlg, 18);
        click(dlg, "btnOk");
        QTest::keyClicks(dlg.findChild<CustomEdit*>("oNameEdit"), QStringLiteral("Lobby"));
        click(dlg, "btnOk");
        QCOMPARE(pop.texts(), (QStringList{"Please select resolution.", "Please enter the video wall name.",
                                           "Please bind decoding channel(s)."}));
        QCOMPARE(pop.kinds(), (QList<int>{0, 0, 0}));
        // None of the refused clicks wrote a wall, and the dialog keeps its default result,
        // Rejected.
        QCOMPARE(SvcTesting::WallWriteCount(), 0);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

    void savesDecoderWallWithWindows()
    {
        WallConfigDlg dlg(VIDEO_WALL_DC, nullptr, -1, nullptr);
        chooseFormat(dlg, 20);
        SvcTesting::ClearJournal();
        click(dlg, "btnOk");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // A new decoder wall is written as AddWall followed by AddSceneWnds, with no edit or
        // delete.
        const QStringList writes = SvcTesting::JournalOps().filter(QRegularExpression("^VideoWall(Add|Edit|Del)"));
        QCOMPARE(writes, (QStringList{"VideoWallAddWall", "VideoWallAddSceneWnds"}));
        const WALL_ID id = dlg.m_oWallInfo.wallId;
        QVERIFY(id > 0);
        const CVideoWallInfo saved = wallOf(id);
        QCOMPARE(QString::fromStdString(saved.name), QStringLiteral("Video Wall 1"));
        QCOMPARE(saved.videoFormat, 20);
        QCOMPARE(saved.screenBindings.at(4).outputId, output(kDecoder3, 4));
        // One scene window per screen, numbered 1 to 4 once sorted, so the service's list order is
        // not relied on.
        QList<int> numbers;
        QList<QRect> areas;
        for (const CVideoWallSceneWndBean& w : windowsOf(id)) {
            numbers << w.windowNumber;
            areas << w.area;
        }
        std::sort(numbers.begin(), numbers.end());
        QCOMPARE(numbers, (QList<int>{1, 2, 3, 4}));
        QVERIFY(areas.contains(area(10080, 10080, 20160, 20160)));

        // Edited without a change: checked, saved, no window deleted or added.
        WallConfigDlg edit(VIDEO_WALL_DC, nullptr, id, nullptr);
        // Reopening by id restores format 20 and the same bindings as the dialog that created the
        // wall.
        QCOMPARE(formats(edit)->currentData().toInt(), 20);
        QCOMPARE(screens(edit), screens(dlg));
        SvcTesting::ClearJournal();
        // Saving unchanged runs an existence check, then the edit, and the four windows remain.
        click(edit, "btnOk");
        QCOMPARE(edit.result(), int(QDialog::Accepted));
        QCOMPARE(SvcTesting::JournalOps().filter(QRegularExpression("^VideoWall(Add|Edit|Del|Check)")),
                 (QStringList{"VideoWallCheckWallExist", "VideoWallEditWall"}));
        QCOMPARE(int(windowsOf(id).size()), 4);
    }

    void formatChange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("kept");
        // Changing the format clears a decoder wall's bindings but keeps a KT wall's; auto bind is
        // off in both cases.
        QTest::newRow("decoder wall") << 0 << 20 << 18 << false;
        QTest::newRow("KT wall") << 1 << 20 << 18 << true;
    }

    void formatChange()
    {
        QFETCH(int, kind);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, kept);
        WallConfigDlg dlg(kind, nullptr, -1, nullptr);
        // A KT wall opens with its unit's current format already chosen, so only the decoder wall
        // needs one picked first.
        if (kind == VIDEO_WALL_DC)
            chooseFormat(dlg, from);
        QCOMPARE(formats(dlg)->currentData().toInt(), from);
        const QList<CHN_ID> before = screens(dlg);
        QVERIFY(!before.contains(-1));
        untickAutoBind(dlg);
        chooseFormat(dlg, to);
        QCOMPARE(screens(dlg), kept ? before : (QList<CHN_ID>{-1, -1, -1, -1}));
    }

    void newKtWall()
    {
        WallConfigDlg dlg(VIDEO_WALL_KT, nullptr, -1, nullptr);
        // The Decoding Unit already serves the Control Room, so only Decoding Unit 2 is offered,
        // and its four outputs are bound at once.
        auto* units = dlg.Panel()->DevCombo();
        QCOMPARE(units->count(), 1);
        QCOMPARE(units->currentText(), QStringLiteral("Decoding Unit 2"));
        QCOMPARE(dlg.findChild<CustomEdit*>("oNameEdit")->text(), QStringLiteral("Video Wall 1"));
        QCOMPARE(labelOf(dlg, "labelRow") + " X " + labelOf(dlg, "labelColumn"), QStringLiteral("2 X 2"));
        QCOMPARE(screens(dlg), (QList<CHN_ID>{output(kUnit2, 1), output(kUnit2, 2), output(kUnit2, 3),
                                              output(kUnit2, 4)}));
        // The unit's own formats, its outputs' current one chosen.
        QCOMPARE(formats(dlg)->count(), 4);
        QCOMPARE(formats(dlg)->currentData().toInt(), 20);
        QVERIFY(dlg.findChild<QPushButton*>("ScenebtnEdit")->isVisibleTo(&dlg));
        // A decoder event leaves the unit's formats in place.
        SvcTesting::RaiseDecoderOutputsChanged(kUnit2, 40);
        SvcTesting::WaitEvents();
        QCoreApplication::processEvents();
        // After the outputs-changed event (type 40) for the unit, its four formats and the chosen
        // 20 are still in place.
        QCOMPARE(formats(dlg)->count(), 4);
        QCOMPARE(formats(dlg)->currentData().toInt(), 20);
        click(dlg, "btnOk");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The saved wall keeps the KT type and the unit as its decoder; the front window is shown
        // by the unit.
        const CVideoWallInfo saved = wallOf(dlg.m_oWallInfo.wallId);
        QCOMPARE(saved.wallType, int(VIDEO_WALL_KT));
        QCOMPARE(saved.decoderId, kUnit2);
        // One window per screen, each shown by the unit.
        const auto wnds = windowsOf(saved.wallId);
        QCOMPARE(int(wnds.size()), 4);
        QCOMPARE(wnds.front().boundId, kUnit2);
    }

    void newKtWallOnSixOutputs()
    {
        // Without the Control Room the Decoding Unit takes a wall again; it comes first.
        std::list<CBatchTaskResult> rows{CBatchTaskResult(3, 0)};
        // Deletes wall 3, the Control Room, as a one-row batch; a 0 result is required.
        QCOMPARE(svcm()->VideoWallDelWall(rows), 0);
        WallConfigDlg dlg(VIDEO_WALL_KT, nullptr, -1, nullptr);
        QCOMPARE(comboTexts(dlg.Panel()->DevCombo()), (QStringList{"Decoding Unit", "Decoding Unit 2"}));
        QCOMPARE(labelOf(dlg, "labelRow") + " X " + labelOf(dlg, "labelColumn"), QStringLiteral("2 X 3"));
        QList<CHN_ID> six;
        for (int k = 1; k <= 6; ++k)
            six << output(kUnit, k);
        QCOMPARE(screens(dlg), six);
        // Pane (1, 2), the sixth output, shows Channel Offline.
        QCOMPARE(dlg.Grid()->Pane(1, 2)->Label()->text(), QStringLiteral("Channel Offline"));

        // Another unit: its own size and outputs.
        QComboBox* units = dlg.Panel()->DevCombo();
        units->setFocus();
        // One Down key selects the next unit; the grid then takes that unit's 2 x 2 size and its
        // four outputs.
        QTest::keyClick(units, Qt::Key_Down);
        QCOMPARE(units->currentText(), QStringLiteral("Decoding Unit 2"));
        QCOMPARE(labelOf(dlg, "labelRow") + " X " + labelOf(dlg, "labelColumn"), QStringLiteral("2 X 2"));
        QCOMPARE(screens(dlg), (QList<CHN_ID>{output(kUnit2, 1), output(kUnit2, 2), output(kUnit2, 3),
                                              output(kUnit2, 4)}));
    }

    void editKtWall()
    {
        WallConfigDlg dlg(VIDEO_WALL_KT, nullptr, 3, nullptr);
        auto* units = dlg.Panel()->DevCombo();
        QCOMPARE(units->currentText(), QStringLiteral("Decoding Unit"));
        // Editing a KT wall fixes its unit and hides the size editor button.
        QVERIFY(!units->isEnabled());
        QVERIFY(!dlg.findChild<QPushButton*>("ScenebtnEdit")->isVisibleTo(&dlg));
        QCOMPARE(dlg.findChild<CustomEdit*>("oNameEdit")->text(), QStringLiteral("Control Room"));
        QCOMPARE(labelOf(dlg, "labelRow") + " X " + labelOf(dlg, "labelColumn"), QStringLiteral("2 X 3"));
        // Only the first five screens are compared; the sixth is not checked.
        QCOMPARE(screens(dlg).mid(0, 5), (QList<CHN_ID>{output(kUnit, 1), output(kUnit, 2), output(kUnit, 3),
                                                        output(kUnit, 4), output(kUnit, 5)}));
        QCOMPARE(formats(dlg)->currentData().toInt(), 20);
        // Saving deletes the wall's windows and LED strips first, after the check.
        SvcTesting::ClearJournal();
        click(dlg, "btnOk");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Only check, edit and delete operations are kept: the check must come first, the edit
        // last, and the wall's LED strips are deleted in between.
        const QStringList ops = SvcTesting::JournalOps().filter(QRegularExpression("^VideoWall(Check|Edit|Del)"));
        QCOMPARE(ops.first(), QStringLiteral("VideoWallCheckWallExist"));
        QCOMPARE(ops.last(), QStringLiteral("VideoWallEditWall"));
        QVERIFY(ops.contains("VideoWallDelLED"));
    }

    void editRefused_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("check") << "VideoWallCheckWallExist";
        QTest::newRow("edit") << "VideoWallEditWall";
    }

    void editRefused()
    {
        QFETCH(QString, op);
        PopCatcher pop;
        const int before = int(windowsOf(1).size());
        WallConfigDlg dlg(VIDEO_WALL_DC, nullptr, 1, nullptr);
        // FailNext makes the named operation fail once with code 7; whether the check or the edit
        // fails, the dialog shows that error, stays Rejected, and North keeps its name and
        // windows.
        SvcTesting::FailNext(op, 7);
        click(dlg, "btnOk");
        QCOMPARE(pop.texts(), QStringList{errorText(7)});
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(int(windowsOf(1).size()), before);
        QCOMPARE(QString::fromStdString(wallOf(1).name), QStringLiteral("North"));
    }

    void sizeEditorThenCancel()
    {
        WallConfigDlg dlg(VIDEO_WALL_DC, nullptr, -1, nullptr);
        chooseFormat(dlg, 20);
        int asked = 0;
        // While in scope, Scoped answers dialogs instead of running them; only the WallInfo size
        // editor gets 3 rows, 3 columns and Accepted, and any other dialog gets a default reply.
        UiSeam::Scoped seam([&asked](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            auto* info = qobject_cast<WallInfo*>(r.dialog);
            if (!info)
                return reply;
            ++asked;
            info->findChild<CustomEdit*>("oRow")->setText(QStringLiteral("3"));
            info->findChild<CustomEdit*>("oCol")->setText(QStringLiteral("3"));
            reply.result = QDialog::Accepted;
            return reply;
        });
        SvcTesting::ClearJournal();
        click(dlg, "ScenebtnEdit");
        QCOMPARE(asked, 1);
        QCOMPARE(labelOf(dlg, "labelRow") + " X " + labelOf(dlg, "labelColumn"), QStringLiteral("3 X 3"));
        // Rebound in row order over the larger wall: Decoder 3's four, then the card's two.
        QCOMPARE(screens(dlg), (QList<CHN_ID>{output(kDecoder3, 1), output(kDecoder3, 2), output(kDecoder3, 3),
                                              output(kDecoder3, 4), output(kCardB, 1), output(kCardB, 2), -1, -1,
                                              -1}));
        // Unbind clears all nine screens; BindAll fills what it can and leaves three unbound,
        // since only six free outputs exist.
        click(dlg, "Unbind");
        QCOMPARE(screens(dlg).count(-1), 9);
        click(dlg, "BindAll");
        QCOMPARE(screens(dlg).count(-1), 3);
        // Cancel leaves the dialog Rejected with nothing written to the service.
        click(dlg, "btnCancel");
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(SvcTesting::WallWriteCount(), 0);
    }
};
QV_TEST_CLASS(TestWallConfigDlg)

#include "tst_wall_configdlg.moc"
