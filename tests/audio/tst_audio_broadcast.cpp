// Broadcast view (built with the audio page, tested directly): list, limit, start, change,
// stop, per-channel results, event thinning and the microphone volume pace.
#include "qv_test.h"
#include "audio_broadcast_form.h"
#include "audio_broadcast_panel.h"
#include "audio_form.h"
#include "audio_intercom_playctrl.h"
#include "custom_iconbtn.h"
#include "audio_test_util.h"
#include "txt_errcode.h"
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>

using namespace audiotest;

namespace {

// Holds the page under test. Members are initialized in declaration order, so page must stay
// first: form reads page.Broadcast(), ui reads form->Form() and tree reads ui->oGroup. Reordering
// them would read members that are not built yet.
struct View
{
    AudioForm page;
    BroadcastForm* form = page.Broadcast();
    const BroadcastFormUi* ui = form->Form();
    BroadcastPanel* tree = ui->oGroup;

    View()
    {
        page.RefreshPage();
        page.resize(1000, 700);
        page.show();
        form->resize(1000, 700);
        form->show();   // tested directly: the page never shows it
        form->raise();
        // The constructor ends with settle(), so every test starts with whatever RefreshPage and
        // show queued already delivered to the tree and table.
        settle();
    }
    // Returns the text of column c in each row, with an empty string where a cell has no item. The
    // list therefore always has rowCount entries, and its positions line up with rowIds(). Two
    // rows with no result give {"", ""}, as tableFollowsChecks expects.
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < ui->tableWidget->rowCount(); ++r)
            out << (ui->tableWidget->item(r, c) ? ui->tableWidget->item(r, c)->text() : QString());
        return out;
    }
    // Reads each row's channel id from the Qt::UserRole data of column 1. Precondition: every row
    // has an item in column 1, because the pointer is used without a check.
    QList<qint64> rowIds() const
    {
        QList<qint64> out;
        for (int r = 0; r < ui->tableWidget->rowCount(); ++r)
            out << ui->tableWidget->item(r, 1)->data(Qt::UserRole).toLongLong();
        return out;
    }
    // Channels ticked in the broadcast tree, as its own GetCheckedChannels reports them.
    QList<qint64> checked() const
    {
        QList<qint64> ids;
        tree->GetCheckedChannels(ids, false);
        return ids;
    }
    // btnSpeaker both starts and stops: startModifyStop clicks it once to start and again to stop.
    void clickStart() { QTest::mouseClick(ui->oPlayCtrl->Form()->btnSpeaker, Qt::LeftButton); }
};

} // namespace

class TestBroadcastForm : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }
    // Stops any talk or broadcast before the reset so no voice state leaks into the next test. The
    // voice request delay is changed away from the 0 that resetAndLogin set.
    void cleanup()
    {
        svcm()->AvStopIntercom();
        svcm()->AvStopBroadcast();
        SvcTesting::SetVoiceRequestMs(-1);
        SvcTesting::Reset();
    }

    void tableFollowsChecks()
    {
        View v;
        // The tests use column 0 for the row check box, 1 for the id data, 2 for the name, 3 for
        // the device kind, 4 for the result, 5 for the voice combo and 6 for the delete button.
        QCOMPARE(v.ui->tableWidget->columnCount(), 7);
        QCOMPARE(v.ui->tableWidget->horizontalHeaderItem(0)->text(), QStringLiteral("√"));
        tick(v.tree, corridorAudio());
        tick(v.tree, nvrAudio());
        // QTRY_COMPARE polls, so the table may fill after the ticks return.
        QTRY_COMPARE(v.ui->tableWidget->rowCount(), 2);
        QVERIFY(v.column(2).contains(QStringLiteral("Corridor Audio")));
        // The test does not fix the row order, so it looks up the NVR row. With exactly two rows
        // the other one is 1 - nvrRow: if nvrRow is 0, the corridor row is 1.
        const int nvrRow = v.rowIds().indexOf(nvrAudio());
        QCOMPARE(v.column(3).at(nvrRow), QStringLiteral("NVR"));
        QCOMPARE(v.column(3).at(1 - nvrRow), QStringLiteral("IPC"));
        QCOMPARE(v.column(4), (QStringList{"", ""}));
        // The row's delete button unticks its channel.
        QWidget* cell = v.ui->tableWidget->cellWidget(nvrRow, 6);
        QTest::mouseClick(cell->findChild<QPushButton*>(QStringLiteral("IconOperatorBtn_Del")), Qt::LeftButton);
        QTRY_COMPARE(v.rowIds(), QList<qint64>{corridorAudio()});
        QCOMPARE(v.checked(), QList<qint64>{corridorAudio()});
        // Delete with nothing ticked in the table: told, nothing changes.
        PopCatcher pops;
        QTest::mouseClick(v.ui->btnDel, Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{"Please select at least one record."});
        QCOMPARE(pops.kinds(), QList<int>{1});
        QHeaderView* header = v.ui->tableWidget->horizontalHeader();
        // A click on header section 0 ticks the row check boxes, shown by row 0. The second btnDel
        // then deletes the ticked rows, which empties both the table and the tree's ticks.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(0) + 5, header->height() / 2));
        QVERIFY(qobject_cast<QCheckBox*>(v.ui->tableWidget->cellWidget(0, 0))->isChecked());
        QTest::mouseClick(v.ui->btnDel, Qt::LeftButton);
        QTRY_COMPARE(v.ui->tableWidget->rowCount(), 0);
        QVERIFY(v.checked().isEmpty());
    }

    // 129 checked: the first 128 in tree order are kept, told once, and only they stay checked.
    void limitOf128()
    {
        // Adds 129 audio channels under the device whose node value is 119. The loop below finds
        // that device node.
        const QList<CHN_ID> many = SvcTesting::AddAudioChannels(119, 129, QStringLiteral("Many"));
        View v;
        PopCatcher pops;
        // The device node brings all 129 at once.
        QList<TreeItem*> all;
        modelOf(v.tree)->GetAllItems(nullptr, all);
        QModelIndex device;
        for (TreeItem* i : all)
            if (TreeModel::ToId(i->bean.value) == 119 && i->bean.nodeType == TREE_NODE_DEVICE)
                device = modelOf(v.tree)->IndexOfItem(i, QModelIndex());
        QVERIFY(device.isValid());
        // Ticking the device node ticks all its children in one step, so the limit is met by a
        // single change rather than by 129 separate ticks.
        modelOf(v.tree)->setData(device, Qt::Checked, Qt::CheckStateRole);
        QTRY_COMPARE(v.ui->tableWidget->rowCount(), 128);
        // Lets the single limit message arrive before the pop-ups are compared.
        settle();
        QCOMPARE(pops.texts(), QStringList{"Up to 128 channels are allowed."});
        QCOMPARE(v.checked().size(), 128);
        // The form's list agrees with the tree: both hold 128 channels, and the 129th channel
        // added is the one left out.
        QCOMPARE(v.form->BroadcastList().size(), 128);
        QVERIFY(!v.checked().contains(many.last()));
    }

    void startNeedsAChannel()
    {
        View v;
        PopCatcher pops;
        // The journal is cleared so the count below covers only this click. The button stays
        // unchecked as well.
        SvcTesting::ClearJournal();
        v.clickStart();
        QCOMPARE(pops.texts(), QStringList{"Please select at least one audio channel."});
        QVERIFY(!v.ui->oPlayCtrl->Form()->btnSpeaker->isChecked());
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStartBroadcast")), 0);
    }

    // Start, change while running (the table waits for the service), results per row, stop.
    void startModifyStop()
    {
        View v;
        tick(v.tree, corridorAudio());
        // The offline channel is there so one row shows a failure result next to a running one.
        tick(v.tree, offlineAudio());
        QTRY_COMPARE(v.ui->tableWidget->rowCount(), 2);
        SvcTesting::ClearJournal();
        v.clickStart();
        // Checked before settle(): the start call is made inside the click itself.
        QCOMPARE(callArgs(QStringLiteral("AvStartBroadcast")).size(), 1);
        settle();
        QVERIFY(v.ui->oPlayCtrl->Form()->btnSpeaker->isChecked());
        const int off = v.rowIds().indexOf(offlineAudio());
        QVERIFY(off >= 0);
        QCOMPARE(v.column(4).at(off), TxtErrCode::GetInstance()->GetEmbeddedText(5001));
        QCOMPARE(v.column(4).at(1 - off), QStringLiteral("Broadcast in use"));
        auto* combo = qobject_cast<QComboBox*>(v.ui->tableWidget->cellWidget(1 - off, 5));
        // The voice combo keeps its value but is locked while the broadcast runs.
        QCOMPARE(combo->currentData().toInt(), 1);   // Corridor Audio can switch its voice
        QVERIFY(!combo->isEnabled());

        // A change while running goes to the service; the table waits for its new state.
        PopCatcher pops;
        SvcTesting::ClearJournal();
        // Only the next modify fails, with code 2026. The table keeps its two rows and the error
        // text is shown once.
        SvcTesting::FailNext(QStringLiteral("AvModifyBroadcast"), 2026);
        tick(v.tree, nvrAudio());
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvModifyBroadcast")), 1);
        settle();
        QCOMPARE(v.ui->tableWidget->rowCount(), 2);
        QCOMPARE(pops.texts(), QStringList{TxtErrCode::GetInstance()->GetText(2026)});
        // The failed change left the NVR channel ticked in the tree. This modify therefore carries
        // both the NVR and the lobby channel, giving 4 rows.
        tick(v.tree, lobbyAudio());
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvModifyBroadcast")), 2);
        QTRY_COMPARE(v.ui->tableWidget->rowCount(), 4);

        // A broadcast channel going offline shows its reason after the refresh.
        QVERIFY(SvcTesting::TakeBroadcastChannelOffline(corridorAudio(), 5001));
        settle();
        QTRY_COMPARE(v.column(4).at(v.rowIds().indexOf(corridorAudio())),
                     TxtErrCode::GetInstance()->GetEmbeddedText(5001));

        SvcTesting::ClearJournal();
        v.clickStart();
        // The second click stops rather than starts. The button unchecks only once the stopped
        // state comes back, hence QTRY_VERIFY.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStopBroadcast")), 1);
        QTRY_VERIFY(!v.ui->oPlayCtrl->Form()->btnSpeaker->isChecked());
    }

    // A running two-way audio is asked about; No starts nothing.
    void runningTalkIsAskedAbout()
    {
        View v;
        // The talk is started on the service directly, not through the page, before the broadcast
        // is tried.
        QCOMPARE(svcm()->AvStartIntercom(nvrAudio()), 0);
        settle();
        tick(v.tree, corridorAudio());
        settle();
        Seam seam;
        // 0 answers No to the question.
        seam.yes = 0;
        SvcTesting::ClearJournal();
        v.clickStart();
        QCOMPARE(seam.asked, QStringList{"Two-way audio is in use with channel NVR Audio 1. Stop now?"});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStartBroadcast")), 0);
    }

    // Several broadcast events within 500 ms: one refresh.
    void eventsAreThinned()
    {
        View v;
        SvcTesting::ClearJournal();
        // Three broadcast events raised back to back, all inside one 500 ms window.
        for (int i = 0; i < 3; ++i)
            SvcTesting::Raise(EVENT_GROUP_BROADCAST, CEventBean(39));
        settle();
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvRefreshBroadcastStatus")), 1);
        // Waiting 600 ms, past the window, shows that no trailing refresh follows the first one.
        QTest::qWait(600);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvRefreshBroadcastStatus")), 1);
    }

    // An event with B = 1 removes channel A while no broadcast runs, and not while one runs.
    void removedChannelLeavesTheList()
    {
        View v;
        tick(v.tree, corridorAudio());
        tick(v.tree, lobbyAudio());
        QTRY_COMPARE(v.ui->tableWidget->rowCount(), 2);
        // While idle, the device-group event removes the lobby row. Later, while running, a
        // broadcast-group event leaves the corridor channel ticked.
        SvcTesting::Raise(EVENT_GROUP_DEVICE, CEventBean(34, lobbyAudio(), 1));
        settle();
        QTRY_COMPARE(v.rowIds(), QList<qint64>{corridorAudio()});
        v.clickStart();
        settle();
        QCOMPARE(v.checked(), QList<qint64>{corridorAudio()});
        SvcTesting::Raise(EVENT_GROUP_BROADCAST, CEventBean(34, corridorAudio(), 1));
        settle();
        QCOMPARE(v.checked(), QList<qint64>{corridorAudio()});
    }

    // The microphone volume goes out at most every 200 ms, with the latest value.
    void micVolumeIsPaced()
    {
        View v;
        tick(v.tree, corridorAudio());
        settle();
        v.clickStart();
        settle();
        QSlider* slider = v.ui->oPlayCtrl->Form()->sldMic;
        QVERIFY(slider->isEnabled());
        SvcTesting::ClearJournal();
        // Sends five values, 110 to 150, in one burst.
        for (int value = 110; value <= 150; value += 10)
            slider->setValue(value);
        // Nothing goes out at once. The single call that follows carries only 150; 110 to 140 are
        // dropped.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvSetMicVolume")), 0);
        QTRY_COMPARE(callArgs(QStringLiteral("AvSetMicVolume")), QStringList{"150"});
        slider->setValue(160);
        // The wall clock and the journal timestamps both check the gap to the second send. They
        // allow 150 and 190 ms against the 200 ms pace to absorb timer jitter.
        QElapsedTimer t;
        t.start();
        QTRY_COMPARE(SvcTesting::CountCalls(QStringLiteral("AvSetMicVolume")), 2);
        QVERIFY(t.elapsed() >= 150);
        const QVector<SvcTesting::Call> calls = SvcTesting::Journal();
        QList<qint64> times;
        for (const SvcTesting::Call& c : calls)
            if (c.op == QLatin1String("AvSetMicVolume"))
                times << c.ms;
        QVERIFY(times.at(1) - times.at(0) >= 190);
    }

    // Every voice state reaches the hidden view; ResetPage stops and empties.
    void resetStopsAndEmpties()
    {
        View v;
        tick(v.tree, corridorAudio());
        settle();
        v.clickStart();
        settle();
        QVERIFY(v.ui->oPlayCtrl->Form()->btnSpeaker->isChecked());
        SvcTesting::ClearJournal();
        // RefreshPage on a running page sends one stop and empties the list at once. The button
        // unchecks only when the stopped state arrives.
        v.page.RefreshPage();
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStopBroadcast")), 1);
        QVERIFY(v.form->BroadcastList().isEmpty());
        QTRY_VERIFY(!v.ui->oPlayCtrl->Form()->btnSpeaker->isChecked());
        QVERIFY(v.checked().isEmpty());
    }
};
QV_TEST_CLASS(TestBroadcastForm)
#include "tst_audio_broadcast.moc"
