/*
 * Exercises the video pane pop-ups (speed, custom slider, volume and talk, camera info) against
 * the SvcTesting service layer. init resets that layer and logs in as admin before every test, so
 * journal counts and the audio and statistics state start clean each time. Each test drives the
 * widgets with QTest mouse and key events or direct calls. It then checks emitted values through
 * QSignalSpy, label texts and tooltips, and the service calls recorded in the SvcTesting journal.
 * Data-driven tests pair a _data function that adds rows with a body that fetches one row per run.
 */
#include "qv_test.h"
#include "svc_testing.h"
#include "dialog_title.h"
#include "video_camera_info.h"
#include "video_custom_slider.h"
#include "video_speed.h"
#include "video_volume.h"
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {
// Returns a fixed non-null value cast to N_HWND; the tests pass it to SetPaneInfo so the pane gets
// a window handle without creating a play window.
N_HWND fakeWindow()
{
    return reinterpret_cast<N_HWND>(quintptr(0x5150));
}

// A video channel of the demo site.
constexpr CHN_ID kChannel = 104;
} // namespace

class TestVideoPopups : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function; the login must return 0 because VideoVolume
    // and VideoCameraInfo read and write state through the service.
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    // Each row pairs a slider index with the speed value the popup must emit and the label it must
    // show, e.g. index 2 sends 5 and shows "4x". Index 5 lies past the 16x step yet still gives 7
    // and "16x", so larger indexes are clamped.
    void speedSliderSendsTableSpeed_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("label");
        QTest::newRow("2x") << 1 << 4 << "2x";
        QTest::newRow("4x") << 2 << 5 << "4x";
        QTest::newRow("8x") << 3 << 6 << "8x";
        QTest::newRow("16x") << 4 << 7 << "16x";
        QTest::newRow("above clamps to 16x") << 5 << 7 << "16x";
    }
    void speedSliderSendsTableSpeed()
    {
        QFETCH(int, index);
        QFETCH(int, speed);
        QFETCH(QString, label);
        VideoSpeed pop;
        // The findChild lookups pin the object names the popup's widgets must carry; the named
        // slider must be the very ui slider the test drives below.
        QCOMPARE(pop.findChild<QSlider*>("playBackVerSlider"), pop.ui->verticalSlider);
        QVERIFY(pop.findChild<QFrame*>("PopWindBackgroud"));
        // The spy is attached before SetSpeedIndex, so a count of exactly 1 means setting an index
        // emits setPlaySpeed once.
        QSignalSpy spy(&pop, &VideoSpeed::setPlaySpeed);
        pop.SetSpeedIndex(index);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), speed);
        QCOMPARE(pop.ui->labelSpeed->text(), label);
        // back to the start by keyboard, as the operator would
        pop.ui->verticalSlider->setFocus();
        // Home moves the slider to its minimum through the same path a user takes; that step must
        // emit 3 and show "1x", one below the 2x row's value of 4.
        QTest::keyClick(pop.ui->verticalSlider, Qt::Key_Home);
        QCOMPARE(spy.last().at(0).toInt(), 3);
        QCOMPARE(pop.ui->labelSpeed->text(), QString("1x"));
    }

    // The popup must hide itself on a WindowDeactivate event, and its flags must still include
    // both Dialog and FramelessWindowHint.
    void speedPopupHidesOnDeactivate()
    {
        VideoSpeed pop;
        pop.show();
        QEvent e(QEvent::WindowDeactivate);
        QApplication::sendEvent(&pop, &e);
        QVERIFY(pop.isHidden());
        QCOMPARE(pop.windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
    }

    // The slider is 200 pixels wide with range 0 to 1000, so every row fits x * 1000 / 200: x 100
    // gives 500 and x 200 gives 1000. x -20 gives -100, so a release left of the slider is not
    // clamped to the range.
    void sliderReleaseGivesPerMille_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("expected");
        QTest::newRow("left edge") << 0 << 0;
        QTest::newRow("middle") << 100 << 500;
        QTest::newRow("past right") << 200 << 1000;
        QTest::newRow("left of slider") << -20 << -100;
    }
    void sliderReleaseGivesPerMille()
    {
        QFETCH(int, x);
        QFETCH(int, expected);
        CustomSlider s(Qt::Horizontal);
        s.setRange(0, 1000);
        s.resize(200, 6);
        QSignalSpy spy(&s, &CustomSlider::moveToPos);
        // Only a release is sent, with no press before it; moveToPos must still fire once and
        // carry the position-derived value, not the slider's current value.
        QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(x, 3));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), expected);
    }

    // With the second constructor argument false only the speaker slider is visible and both
    // switch buttons stay hidden. Both sliders named hsliderPublic still exist. With true, the
    // Speaker and Mic buttons show.
    void soundPopupShowsSpeakerSliderOnly()
    {
        VideoVolume sound(true, false);
        sound.show();
        QVERIFY(sound.ui->sldSpeaker->isVisible());
        QVERIFY(!sound.ui->btnSpeaker->isVisible());
        QVERIFY(!sound.ui->btnMic->isVisible());
        QVERIFY(!sound.ui->sldMic->isVisible());
        QCOMPARE(sound.findChildren<QSlider*>("hsliderPublic").size(), 2);
        VideoVolume talk(true, true);
        talk.show();
        QVERIFY(talk.ui->btnSpeaker->isVisible() && talk.ui->btnMic->isVisible());
        QCOMPARE(talk.ui->btnSpeaker->objectName(), QString("Speaker"));
        QCOMPARE(talk.ui->btnMic->objectName(), QString("Mic"));
    }

    // SetAudioState takes on/off and volume for speaker then mic: speaker on at 80 enables its
    // slider with tooltip 80, and mic off disables its slider. Each button click must reach the
    // service in click order, flip its slider's enabled state and its tooltip, and leave the
    // service's voice state matching.
    void switchesReachServiceAndRetitle()
    {
        VideoVolume talk(true, true);
        talk.show();
        talk.SetAudioState(true, 80, false, 30);
        QVERIFY(talk.ui->sldSpeaker->isEnabled());
        QVERIFY(!talk.ui->sldMic->isEnabled());
        QCOMPARE(talk.ui->sldSpeaker->toolTip(), QString("80"));
        QCOMPARE(talk.ui->btnSpeaker->toolTip(), QString("Turn Audio Off"));
        QCOMPARE(talk.ui->btnMic->toolTip(), QString("Turn MIC On"));
        // The journal is cleared so the comparison sees only the two clicks' operations, not those
        // from SetAudioState.
        SvcTesting::ClearJournal();
        QTest::mouseClick(talk.ui->btnSpeaker, Qt::LeftButton);
        QTest::mouseClick(talk.ui->btnMic, Qt::LeftButton);
        QCOMPARE(SvcTesting::JournalOps(), QStringList({"AvSpeakerClose", "AvMicOpen"}));
        QVERIFY(!talk.ui->sldSpeaker->isEnabled());
        QVERIFY(talk.ui->sldMic->isEnabled());
        QCOMPARE(talk.ui->btnSpeaker->toolTip(), QString("Turn Audio On"));
        QCOMPARE(talk.ui->btnMic->toolTip(), QString("Turn MIC Off"));
        CVoiceStateInfo v;
        CServiceManager::GetInstance()->AvGetVoiceStatus(v);
        QCOMPARE(v.talkSpeakerOn, 0);
        QCOMPARE(v.talkMicOn, 1);
    }

    // Every slider step reaches the service, not only the final value: three Right presses from 10
    // give three AvSetMicVolume calls and end at 13 in both the tooltip and the service state.
    void draggingSendsEveryValue()
    {
        VideoVolume talk(true, true);
        talk.show();
        talk.SetAudioState(true, 10, true, 10);
        SvcTesting::ClearJournal();
        talk.ui->sldMic->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(talk.ui->sldMic, Qt::Key_Right);
        QCOMPARE(SvcTesting::CountCalls("AvSetMicVolume"), 3);
        QCOMPARE(talk.ui->sldMic->toolTip(), QString("13"));
        CVoiceStateInfo v;
        CServiceManager::GetInstance()->AvGetVoiceStatus(v);
        QCOMPARE(v.micVolume, 13);
    }

    // The rows pin the switch point between units: 1000999 bps still reads as 1000kbps, while
    // 1001000 reads as 1.00Mbps. Mbps has two decimals, so 2050000 gives 2.05Mbps.
    void bitRateText_data()
    {
        QTest::addColumn<int>("bps");
        QTest::addColumn<QString>("text");
        QTest::newRow("small") << 512000 << "512kbps";
        QTest::newRow("kbps limit") << 1000999 << "1000kbps";
        QTest::newRow("Mbps start") << 1001000 << "1.00Mbps";
        QTest::newRow("Mbps") << 2050000 << "2.05Mbps";
    }
    void bitRateText()
    {
        QFETCH(int, bps);
        QFETCH(QString, text);
        QCOMPARE(VideoCameraInfo::FormatBitRate(bps), text);
    }

    // Codes 0 to 2 map to encoder names; an unknown code such as 7 must give an empty string
    // rather than a guess.
    void encodeText()
    {
        QCOMPARE(VideoCameraInfo::GetEncodeText(0), QString("MJPEG"));
        QCOMPARE(VideoCameraInfo::GetEncodeText(1), QString("H.264"));
        QCOMPARE(VideoCameraInfo::GetEncodeText(2), QString("H.265"));
        QCOMPARE(VideoCameraInfo::GetEncodeText(7), QString());
    }

    // SetPaneInfo on a hidden widget must do nothing, so the refresh timer stays off. Once shown,
    // the third argument 2 titles the pane "Window 3", and with 0 as the last argument every value
    // shows "--". The timer runs every 2000 ms and never asks the service for statistics.
    void idlePaneShowsDashesAndKeepsRefreshing()
    {
        VideoCameraInfo info;
        info.SetPaneInfo(5, fakeWindow(), 2, 0);   // hidden: nothing happens
        QVERIFY(!info.RefreshTimer()->isActive());
        info.show();
        info.SetPaneInfo(5, fakeWindow(), 2, 0);
        QCOMPARE(info.ui->widgetTitle->GetTitle(), QString("Window 3"));
        for (QLabel* l : {info.ui->labFrameRate, info.ui->labResolution, info.ui->labBitRate, info.ui->labEncForm,
                          info.ui->labPLR})
            QCOMPARE(l->text(), QString("--"));
        QVERIFY(info.RefreshTimer()->isActive());
        QCOMPARE(info.RefreshTimer()->interval(), 2000);
        QCOMPARE(SvcTesting::CountCalls("AvVideoGetStatistics"), 0);
        QCOMPARE(info.objectName(), QString("WidgetBK"));
    }

    // The title comes from the channel's name in the service. The statistics are formatted with
    // units, and the encoder code is turned into text.
    void playingPaneShowsStatistics()
    {
        const CHN_ID chn = kChannel;
        CChannelBean bean;
        QCOMPARE(CServiceManager::GetInstance()->GetChnInfo(chn, bean), 0);
        VideoCameraInfo info;
        info.show();
        info.SetPaneInfo(chn, fakeWindow(), 0, 2);
        QCOMPARE(info.ui->widgetTitle->GetTitle(), QString::fromStdString(bean.name));
        QCOMPARE(info.ui->labFrameRate->text(), QString("25fps"));
        QCOMPARE(info.ui->labResolution->text(), QString("1920x1080"));
        QVERIFY(info.ui->labBitRate->text().endsWith("Mbps"));
        QCOMPARE(info.ui->labEncForm->text(), QString("H.264"));
        QVERIFY(info.ui->labPLR->text().endsWith('%'));

        // the reset shows 0.00% at once; a failed reset changes nothing
        QTest::mouseClick(info.ui->btnResetPLR, Qt::LeftButton);
        QCOMPARE(info.ui->labPLR->text(), QString("0.00%"));
        // The label is set to a sentinel so the next check can tell whether a failed reset writes
        // it at all.
        info.ui->labPLR->setText("x");
        SvcTesting::FailNext("AvVideoResetLostPacketRate", 1);
        QTest::mouseClick(info.ui->btnResetPLR, Qt::LeftButton);
        QCOMPARE(info.ui->labPLR->text(), QString("x"));

        // failed statistics: the channel name stays, values fall back to "--"
        SvcTesting::FailNext("AvVideoGetStatistics", 1);
        // Calls the timer slot directly instead of waiting 2000 ms for the timer.
        info.OnUpdateTimeout();
        QCOMPARE(info.ui->widgetTitle->GetTitle(), QString::fromStdString(bean.name));
        QCOMPARE(info.ui->labBitRate->text(), QString("--"));
        QCOMPARE(info.ui->labFrameRate->text(), QString("--"));
    }

    // OK must emit wdtClosed once and hide the widget; a timeout arriving after that must not
    // restart the refresh timer.
    void closingStopsRefresh()
    {
        VideoCameraInfo info;
        info.show();
        info.SetPaneInfo(1, fakeWindow(), 0, 0);
        QSignalSpy closed(&info, &VideoCameraInfo::wdtClosed);
        QTest::mouseClick(info.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QVERIFY(info.isHidden());
        info.OnUpdateTimeout();
        QVERIFY(!info.RefreshTimer()->isActive());
    }
};

QV_TEST_CLASS(TestVideoPopups)
#include "tst_video_popups.moc"
