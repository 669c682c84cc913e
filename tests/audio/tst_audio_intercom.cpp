// Intercom page through the real pane and service: tree, video area, status strip, control bar.
#include "qv_test.h"
#include "audio_broadcast_form.h"
#include "audio_form.h"
#include "audio_intercom_device.h"
#include "audio_intercom_form.h"
#include "audio_intercom_panel.h"
#include "audio_intercom_playctrl.h"
#include "audio_intercom_status.h"
#include "audio_test_util.h"
#include "video_play.h"
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

using namespace audiotest;

namespace {

// Resource path of the status icon that a tree item carries while its channel talks.
const QString kSign = QStringLiteral(":/pic/status/intercom_sign.png");

// Holds the intercom page. Members must keep this order, because each one is read from the member
// before it.
struct Page
{
    AudioForm form;
    IntercomForm* intercom = form.Intercom();
    const IntercomFormUi* ui = intercom->Form();
    IntercomPanel* tree = ui->oGroup;

    Page()
    {
        form.resize(1200, 800);
        form.RefreshPage();
        form.show();
        settle();
    }
    // Channel label and status label of the status strip; both are empty when no talk is shown.
    QStringList strip() const { return {ui->oStatus->lblName->text(), ui->oStatus->lblStatus->text()}; }
    // Returns the widget at grid cell 0,0 only when the grid holds exactly one item, otherwise
    // nullptr. A match therefore also proves that the video pane and the device picture are not
    // both laid out.
    QWidget* videoArea() const
    {
        QLayoutItem* item = ui->gridLayout->itemAtPosition(0, 0);
        return ui->gridLayout->count() == 1 && item ? item->widget() : nullptr;
    }
    // Asks the service for the play status of the video pane's window; the tests read chnId,
    // stream and playing from it.
    CPlayStatusBean pane() const
    {
        CPlayStatusBean s;
        svcm()->AvPlayGetStatus(intercom->VideoPane()->GetPlayWnd(), s);
        return s;
    }
    QStringList signOf(CHN_ID chn) const
    {
        TreeItem* item = itemOf(tree, chn);
        return item ? item->statusIcons : QStringList{QStringLiteral("<none>")};
    }
};

// Builds drag data that carries type, lNodeType and id as dynamic properties. The caller owns it
// and deletes it after the events.
QMimeData* dragData(int type, int nodeType, long long id)
{
    auto* data = new QMimeData;
    data->setProperty("type", type);
    data->setProperty("lNodeType", nodeType);
    data->setProperty("id", id);
    return data;
}

} // namespace

class TestIntercomForm : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }
    void cleanup()
    {
        svcm()->AvStopIntercom();
        svcm()->AvStopBroadcast();
        SvcTesting::SetVoiceRequestMs(-1);
        SvcTesting::Reset();
    }

    void tabsFollowPermission_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("tabs");
        // The admin sees only the two-way audio tab and operator1 sees none; the broadcast view is
        // never a tab.
        QTest::newRow("admin") << "admin" << QStringList{"Two-way Audio"};
        QTest::newRow("operator1") << "operator1" << QStringList{};
    }
    void tabsFollowPermission()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, tabs);
        resetAndLogin(user);
        AudioForm form;
        form.RefreshPage();
        // The page is refreshed twice to show that the tab list comes out the same rather than
        // doubled.
        form.RefreshPage();
        QStringList got;
        for (int i = 0; i < form.Form()->tabWidget->count(); ++i)
            got << form.Form()->tabWidget->tabText(i);
        QCOMPARE(got, tabs);
        QVERIFY(form.Form()->tabWidget->indexOf(form.Broadcast()) < 0);
        QVERIFY(form.Broadcast()->isHidden());
        SvcTesting::ClearJournal();
        PopCatcher pops;
        // With no talk started here, closing sends one broadcast stop and no intercom stop, and a
        // successful stop shows nothing.
        form.ClosePage();
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStopBroadcast")), 1);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStopIntercom")), 0);
        QVERIFY(pops.isEmpty());
        // A refused stop is shown.
        SvcTesting::FailNext(QStringLiteral("AvStopBroadcast"), 2026);
        form.ClosePage();
        QCOMPARE(pops.texts().size(), 1);
    }

    // The tree lists audio channels of devices of category 0, 4 and 5 only.
    void treeListsAudioChannels()
    {
        Page p;
        const QList<long long> ids = audioIds(p.tree);
        QVERIFY(ids.contains(corridorAudio()));
        QVERIFY(ids.contains(nvrAudio()));
        QVERIFY(ids.contains(offlineAudio()));
        // The decoder channel belongs to device 130, whose category is outside the listed ones.
        QVERIFY(!ids.contains(decoderAudio()));
        // The two values are the two bits of the 3072 mask that itemOf and audioIds test: 2048 +
        // 1024 = 3072.
        QCOMPARE(itemOf(p.tree, corridorAudio())->bean.nodeType, 2048);
        QCOMPARE(itemOf(p.tree, nvrAudio())->bean.nodeType, 1024);
    }

    // Double-click an online camera audio: the service is asked on the pane's worker, then the
    // camera's video plays on the main stream, the strip and bar show the talk and the tree marks it.
    void cameraAudioTalks()
    {
        Page p;
        QCOMPARE(p.strip(), (QStringList{"", ""}));
        QVERIFY(!p.ui->oPlayCtrl->Form()->btnMic->isEnabled());
        SvcTesting::ClearJournal();
        doubleClick(p.tree, corridorAudio());
        QTRY_COMPARE(p.strip(), (QStringList{"Channel: Corridor Audio", "Two-way audio in use"}));
        // onGui starts true, so the check below also proves that callArgs resets it. False means
        // no journaled start ran on the GUI thread.
        bool onGui = true;
        QCOMPARE(callArgs(QStringLiteral("AvStartIntercom"), &onGui), QStringList{QString::number(corridorAudio())});
        QVERIFY(!onGui);
        // The pane plays channel 111, the first argument corridorAudio() was built from.
        QTRY_COMPARE(p.pane().chnId, CHN_ID(111));
        QCOMPARE(p.pane().stream, 0);
        QCOMPARE(p.videoArea(), static_cast<QWidget*>(p.intercom->VideoPane()));
        const IntercomPlayCtrlUi* bar = p.ui->oPlayCtrl->Form();
        QVERIFY(bar->btnMic->isChecked());
        QCOMPARE(bar->btnMic->toolTip(), QStringLiteral("Stop Two-way Audio"));
        QTRY_VERIFY_WITH_TIMEOUT(p.signOf(corridorAudio()).contains(kSign), 1000);

        // Mute, silence, volume, then stop from the bar.
        SvcTesting::ClearJournal();
        // Each volume button closes its device at once. The muted mic also disables its slider,
        // and the next click reopens the mic.
        QTest::mouseClick(bar->btnMicVol, Qt::LeftButton);
        QTest::mouseClick(bar->btnSpeakerVol, Qt::LeftButton);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvMicClose")), 1);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvSpeakerClose")), 1);
        settle();
        QVERIFY(bar->btnMicVol->isChecked());
        QVERIFY(!bar->sldMic->isEnabled());
        QTest::mouseClick(bar->btnMicVol, Qt::LeftButton);
        settle();
        SvcTesting::ClearJournal();
        // One step right sends 101 at once. Unlike the broadcast slider, this value is not paced.
        QTest::keyClick(bar->sldMic, Qt::Key_Right);
        QCOMPARE(callArgs(QStringLiteral("AvSetMicVolume")), QStringList{"101"});
        // Delays the stop by 1000 ms so the strip can be seen still naming the channel right after
        // the click.
        SvcTesting::DelayNext(QStringLiteral("AvStopIntercom"), 1000);
        QTest::mouseClick(bar->btnMic, Qt::LeftButton);
        // The strip names the channel until the service reports the closed talk.
        QCOMPARE(p.strip(), (QStringList{"Channel: Corridor Audio", "Two-way audio in use"}));
        QTRY_COMPARE(p.strip(), (QStringList{"", ""}));
        QTRY_VERIFY(!p.pane().playing);
        QTRY_VERIFY_WITH_TIMEOUT(!p.signOf(corridorAudio()).contains(kSign), 1000);
    }

    // A recorder's audio shows the device picture alone; every later state stops the pane's
    // stream on the service thread.
    void recorderAudioShowsDevicePicture()
    {
        Page p;
        doubleClick(p.tree, nvrAudio());
        QTRY_COMPARE(p.strip(), (QStringList{"Channel: NVR Audio 1", "Two-way audio in use"}));
        QCOMPARE(p.videoArea(), static_cast<QWidget*>(p.intercom->DevicePicture()));
        QVERIFY(p.intercom->DevicePicture()->isVisible());
        QVERIFY(p.intercom->VideoPane()->isHidden());
        SvcTesting::ClearJournal();
        // A speaker volume change on the service raises a voice state. The page answers by
        // stopping the pane's stream off the GUI thread, and the slider follows to 20.
        QCOMPARE(svcm()->AvSetSpeakerVolume(20), 0);
        settle();
        bool onGui = true;
        const QStringList stops = callArgs(QStringLiteral("AvStopPlay"), &onGui);
        QVERIFY(!stops.isEmpty());
        QVERIFY(!onGui);
        QCOMPARE(p.ui->oPlayCtrl->Form()->sldSpeaker->value(), 20);
        // Showing the page again keeps the picture.
        p.form.hide();
        p.form.show();
        settle();
        QCOMPARE(p.videoArea(), static_cast<QWidget*>(p.intercom->DevicePicture()));
    }

    void refusedStarts()
    {
        Page p;
        PopCatcher pops;
        SvcTesting::ClearLog();
        SvcTesting::ClearJournal();
        doubleClick(p.tree, offlineAudio());
        settle();
        // The offline node is refused before any service call: neither a start nor a status query
        // is journaled.
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Node [Parking Exit Audio] status is offline "), 2));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStartIntercom")), 0);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("QueryVoiceStatus")), 0);

        // A video node dropped on the device picture is refused.
        IntercomDevice* picture = p.intercom->DevicePicture();
        QSignalSpy spy(picture, &IntercomDevice::play_audio);
        // Delivered straight to the widget's event handler, as a drag from a tree reaches it.
        QObject* target = picture;
        // Node types 8 and 1 are refused. The enter event is accepted beforehand, so the check
        // passes only if the handler actively ignores it.
        for (int nodeType : {8, 1}) {
            QMimeData* data = dragData(1002, nodeType, 111);
            QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            enter.accept();
            target->event(&enter);
            QVERIFY(!enter.isAccepted());
            QDropEvent drop(QPointF(5, 5), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
            target->event(&drop);
            // The events do not take the data, so it is freed only after both events are done with
            // it.
            delete data;
        }
        QCOMPARE(spy.count(), 0);
        QMimeData* audio = dragData(1002, 1024, nvrAudio());
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, audio, Qt::LeftButton, Qt::NoModifier);
        // Ignored beforehand, so an accepted event can only come from the handler.
        enter.ignore();
        target->event(&enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, audio, Qt::LeftButton, Qt::NoModifier);
        target->event(&drop);
        delete audio;
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<CHN_ID>(), nvrAudio());
        // The page treats the drop as a double-click.
        QTRY_COMPARE(p.strip().at(0), QStringLiteral("Channel: NVR Audio 1"));

        // A pending request is told and nothing starts.
        Seam seam;
        // Fakes a request still pending for the lobby channel. It is cleared at the end of the
        // test so later steps are not blocked.
        SvcTesting::HoldVoiceRequest(1, lobbyAudio());
        SvcTesting::ClearJournal();
        doubleClick(p.tree, corridorAudio());
        settle();
        QCOMPARE(seam.asked, QStringList{"Still processing the request to start audio from Lobby Audio. Please wait."});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStartIntercom")), 0);
        SvcTesting::HoldVoiceRequest(0, 0);
    }

    // A running broadcast is asked about first; No leaves everything as it was.
    void broadcastIsAskedAbout()
    {
        Page p;
        std::list<long long> chans{lobbyAudio()};
        // The broadcast is started on the service directly, then the first double-click answers
        // No.
        QCOMPARE(svcm()->AvStartBroadcast(chans), 0);
        settle();
        Seam seam;
        seam.yes = 0;
        SvcTesting::ClearJournal();
        doubleClick(p.tree, corridorAudio());
        settle();
        QCOMPARE(seam.asked, QStringList{"Broadcast is in use. Stop now?"});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStartIntercom")), 0);
        // On the second try, Yes lets the service end the broadcast and start the talk.
        seam.yes = 1;
        doubleClick(p.tree, corridorAudio());
        QTRY_COMPARE(p.strip(), (QStringList{"Channel: Corridor Audio", "Two-way audio in use"}));
        CVoiceStateInfo v;
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.broadcastOn, 0);   // the service ended it
    }

    // Closing the page ends a talk started here, not one started from a live pane.
    void closePageKeepsPaneTalks()
    {
        Page p;
        doubleClick(p.tree, corridorAudio());
        QTRY_COMPARE(p.strip().at(0), QStringLiteral("Channel: Corridor Audio"));
        p.form.ClosePage();
        QTRY_COMPARE(p.strip(), (QStringList{"", ""}));

        VideoPlay live(true, 0, 0);
        live.resize(320, 240);
        live.show();
        QVERIFY(QTest::qWaitForWindowExposed(&live));
        QCOMPARE(svcm()->AvPlayLive(111, live.GetPlayWnd(), 0), 0);
        // Here the talk is started from the live pane's play window rather than a channel id. The
        // strip still names Corridor Audio because that pane plays channel 111.
        QCOMPARE(svcm()->AvStartIntercom(live.GetPlayWnd()), 0);
        QTRY_COMPARE(p.strip().at(0), QStringLiteral("Channel: Corridor Audio"));
        SvcTesting::ClearJournal();
        p.form.ClosePage();
        settle();
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("AvStopIntercom")), 0);
        CVoiceStateInfo v;
        svcm()->AvGetVoiceStatus(v);
        QCOMPARE(v.talkOpen, 1);
        // The bar's stop ends it anyway.
        QTest::mouseClick(p.ui->oPlayCtrl->Form()->btnMic, Qt::LeftButton);
        QTRY_COMPARE(p.strip(), (QStringList{"", ""}));
        // Stops the live pane's playback so it does not outlive the test.
        svcm()->AvStopPlay(live.GetPlayWnd());
    }

    // A talk whose channel cannot be read plays channel -1 and names nothing.
    void unreadableChannel()
    {
        Page p;
        // Makes reading the channel info of the corridor channel fail with code 8, so the talk
        // starts but its channel cannot be read.
        SvcTesting::FailFor(QStringLiteral("GetChnInfo"), QString::number(corridorAudio()), 8);
        QCOMPARE(svcm()->AvStartIntercom(corridorAudio()), 0);
        settle();
        QCOMPARE(p.strip(), (QStringList{"", ""}));
        QCOMPARE(p.videoArea(), static_cast<QWidget*>(p.intercom->VideoPane()));
        QVERIFY(p.ui->oPlayCtrl->Form()->btnMic->isChecked());
    }

    // States still queued when the page goes are freed (the sanitizer build checks it).
    void queuedStatesAreFreed()
    {
        // The raw form is deleted while five mic volume states are still queued for it.
        // processEvents then runs anything the deletion left posted before the test ends.
        auto* form = new AudioForm;
        for (int i = 0; i < 5; ++i)
            svcm()->AvSetMicVolume(10 + i);
        SvcTesting::WaitEvents();
        delete form;
        QCoreApplication::processEvents();
    }
};
QV_TEST_CLASS(TestIntercomForm)
#include "tst_audio_intercom.moc"
