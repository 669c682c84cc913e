/*
 * Tests for IntercomPlayCtrl, the two-way audio and voice broadcast bar. Each test builds a bar,
 * chooses talk or broadcast mode through m_bIntercomMode, feeds a CVoiceStateInfo to SetVoiceState
 * and checks the widgets from Form() or the signals the bar emits. Data-driven rows compare a
 * compact text summary of each widget's state, so one string carries check mark, enabled state,
 * visibility and tool-tip. Mode must be set before SetVoiceState is called, and tests that check
 * visibility show the bar and wait for it to be exposed first.
 */
#include "qv_test.h"
#include "audio_intercom_playctrl.h"
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QFrame>

// Lets CVoiceStateInfo be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(CVoiceStateInfo)

namespace {

// Fills only the talk fields; every other field keeps the value of a default-constructed
// CVoiceStateInfo.
CVoiceStateInfo talk(CHN_ID chn, int open, int speaker, int mic)
{
    CVoiceStateInfo s;
    s.talkChannel = chn;
    s.talkOpen = open;
    s.talkSpeakerOn = speaker;
    s.talkMicOn = mic;
    return s;
}

// Adds one broadcast channel entry per count, starting at id 100. A count of 0 leaves the list
// empty, which the "broadcast flag, no channel" row uses to show that the flag alone does not
// count as broadcasting.
CVoiceStateInfo broadcast(int on, int channels, int mic)
{
    CVoiceStateInfo s;
    s.broadcastOn = on;
    for (int i = 0; i < channels; ++i)
        s.broadcastChannels.emplace_back(100 + i, 0);
    s.broadcastMicOn = mic;
    return s;
}

// Check mark (C or -), enabled (E or d), visibility (v or h), then the tool-tip.
QString look(QWidget* w)
{
    // The cast is null for sliders and frames, so those always report "-" for the check mark.
    auto* b = qobject_cast<QPushButton*>(w);
    return QStringLiteral("%1%2%3 %4")
        .arg(b && b->isChecked() ? "C" : "-", w->isEnabled() ? "E" : "d", w->isVisible() ? "v" : "h", w->toolTip());
}

} // namespace

class TestIntercomPlayCtrl : public QObject
{
    Q_OBJECT
private slots:
    // In every row the slider tool-tips read "100", the volume shown for a default-constructed
    // state. In talk mode btnMic is the start/stop button and btnSpeaker is hidden. In broadcast
    // mode the speaker controls and btnMic are hidden and btnSpeaker starts or stops the
    // broadcast.
    void showsVoiceState_data()
    {
        QTest::addColumn<bool>("talkMode");
        QTest::addColumn<CVoiceStateInfo>("state");
        QTest::addColumn<QStringList>("looks");   // btnMicVol, sldMic, btnSpeakerVol, sldSpeaker, btnMic, btnSpeaker
        // While idle, the volume buttons are checked but disabled, and the start button is
        // disabled.
        QTest::newRow("talk idle") << true << CVoiceStateInfo()
                                   << QStringList{"Cdv Turn MIC On", "-dv 100", "Cdv Turn Audio On", "-dv 100",
                                                  "-dv Start Two-way Audio", "-Eh "};
        // Channel 5, open, speaker and mic on: every control is enabled, the volume buttons are
        // unchecked and the start button is checked with its stop tool-tip.
        QTest::newRow("talk running") << true << talk(5, 1, 1, 1)
                                      << QStringList{"-Ev Turn MIC Off", "-Ev 100", "-Ev Turn Audio Off", "-Ev 100",
                                                     "CEv Stop Two-way Audio", "-Eh "};
        // With the mic off, its volume button is checked and still enabled, but its slider is
        // disabled. The speaker side is unaffected.
        QTest::newRow("talk, mic off") << true << talk(5, 1, 1, 0)
                                       << QStringList{"CEv Turn MIC On", "-dv 100", "-Ev Turn Audio Off", "-Ev 100",
                                                      "CEv Stop Two-way Audio", "-Eh "};
        QTest::newRow("talk, speaker off") << true << talk(5, 1, 0, 1)
                                           << QStringList{"-Ev Turn MIC Off", "-Ev 100", "CEv Turn Audio On", "-dv 100",
                                                          "CEv Stop Two-way Audio", "-Eh "};
        // A non-zero talkOpen on channel 0 still renders exactly like idle.
        QTest::newRow("channel 0 is no talk") << true << talk(0, 1, 1, 1)
                                              << QStringList{"Cdv Turn MIC On", "-dv 100", "Cdv Turn Audio On", "-dv 100",
                                                             "-dv Start Two-way Audio", "-Eh "};
        QTest::newRow("not open is no talk") << true << talk(5, 0, 1, 1)
                                             << QStringList{"Cdv Turn MIC On", "-dv 100", "Cdv Turn Audio On", "-dv 100",
                                                            "-dv Start Two-way Audio", "-Eh "};
        // Unlike the talk button, the broadcast button stays enabled while idle, so a broadcast
        // can be started.
        QTest::newRow("broadcast idle") << false << CVoiceStateInfo()
                                        << QStringList{"Cdv Turn MIC On", "-dv 100", "-Eh ", "-Eh ", "-Eh ",
                                                       "-Ev Start Voice Broadcast"};
        QTest::newRow("broadcast running") << false << broadcast(1, 2, 1)
                                           << QStringList{"-Ev Turn MIC Off", "-Ev 100", "-Eh ", "-Eh ", "-Eh ",
                                                          "CEv Stop Voice Broadcast"};
        QTest::newRow("broadcast, mic off") << false << broadcast(1, 2, 0)
                                            << QStringList{"CEv Turn MIC On", "-dv 100", "-Eh ", "-Eh ", "-Eh ",
                                                           "CEv Stop Voice Broadcast"};
        QTest::newRow("broadcast flag, no channel") << false << broadcast(1, 0, 1)
                                                    << QStringList{"Cdv Turn MIC On", "-dv 100", "-Eh ", "-Eh ", "-Eh ",
                                                                   "-Ev Start Voice Broadcast"};
    }
    // The bar is shown and exposed first because isVisible is only true for widgets in a shown
    // window. Without that, every entry would read "h".
    void showsVoiceState()
    {
        QFETCH(bool, talkMode);
        QFETCH(CVoiceStateInfo, state);
        QFETCH(QStringList, looks);
        IntercomPlayCtrl bar;
        // Set before SetVoiceState, which decides the layout from this mode.
        bar.m_bIntercomMode = talkMode;
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.SetVoiceState(state);
        const IntercomPlayCtrlUi* ui = bar.Form();
        QStringList got;
        // The order here must match the comment on the "looks" column.
        for (QWidget* w : std::initializer_list<QWidget*>{ui->btnMicVol, ui->sldMic, ui->btnSpeakerVol, ui->sldSpeaker,
                                                          ui->btnMic, ui->btnSpeaker})
            got << look(w);
        QCOMPARE(got, looks);
    }

    // Checks the object names the widgets carry, the slider ranges (the mic slider tops out at
    // 255, the speaker slider starts at 0), the 60-pixel height cap, and that a new bar starts in
    // talk mode.
    void styleNamesAndRanges()
    {
        IntercomPlayCtrl bar;
        const IntercomPlayCtrlUi* ui = bar.Form();
        QCOMPARE(ui->frame->objectName(), QStringLiteral("PlayCtrlPanel"));
        QCOMPARE(ui->btnMicVol->objectName(), QStringLiteral("Mic1"));
        QCOMPARE(ui->btnSpeakerVol->objectName(), QStringLiteral("Speaker1"));
        QCOMPARE(ui->btnSpeaker->objectName(), QStringLiteral("SpeakerOn"));
        QCOMPARE(ui->btnMic->objectName(), QStringLiteral("MicOn"));
        QCOMPARE(ui->sldMic->objectName(), QStringLiteral("hsliderPublic"));
        QCOMPARE(ui->sldMic->maximum(), 255);
        QCOMPARE(ui->sldSpeaker->minimum(), 0);
        QCOMPARE(bar.maximumHeight(), 60);
        QVERIFY(bar.m_bIntercomMode);
    }

    // A disabled slider passes nothing on; an enabled one given a new value emits it once.
    void slidersEmitOnlyWhenEnabled()
    {
        // The spies are attached before any state is applied, so every emission is counted.
        IntercomPlayCtrl bar;
        QSignalSpy mic(&bar, &IntercomPlayCtrl::set_mic_vol);
        QSignalSpy speaker(&bar, &IntercomPlayCtrl::set_speaker_vol);
        CVoiceStateInfo idle;
        idle.micVolume = 40;
        idle.speakerVolume = 50;
        // The idle state leaves both sliders disabled, so loading 40 and 50 into them emits
        // nothing.
        bar.SetVoiceState(idle);
        QCOMPARE(bar.Form()->sldMic->value(), 40);
        // Moving a disabled slider from code changes its value but must not reach set_mic_vol.
        bar.Form()->sldMic->setValue(90);
        QCOMPARE(mic.count(), 0);
        QCOMPARE(speaker.count(), 0);

        CVoiceStateInfo on = talk(5, 1, 1, 1);
        on.micVolume = 200;
        on.speakerVolume = 50;
        // Enabling the sliders with a new mic value of 200 emits it once. The speaker value stays
        // 50, so set_speaker_vol stays silent.
        bar.SetVoiceState(on);
        QCOMPARE(mic.count(), 1);
        QCOMPARE(mic.at(0).at(0).toInt(), 200);
        QCOMPARE(speaker.count(), 0);   // unchanged value
        // Re-applying an identical state emits nothing more.
        bar.SetVoiceState(on);
        QCOMPARE(mic.count(), 1);
        // One Right key press moves the slider by its single step: 50 becomes 51, which is emitted
        // and mirrored in the tool-tip.
        QTest::keyClick(bar.Form()->sldSpeaker, Qt::Key_Right);
        QCOMPARE(speaker.count(), 1);
        QCOMPARE(speaker.at(0).at(0).toInt(), 51);
        QCOMPARE(bar.Form()->sldSpeaker->toolTip(), QStringLiteral("51"));
    }

    // In the running talk state btnMic starts checked, so clicking it passes false as the first
    // argument. The volume buttons start unchecked, so clicking them passes true to set_mute and
    // set_silent.
    void clicksPassTheNewCheckState()
    {
        IntercomPlayCtrl bar;
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QSignalSpy intercom(&bar, &IntercomPlayCtrl::ctrl_intercom);
        QSignalSpy mute(&bar, &IntercomPlayCtrl::set_mute);
        QSignalSpy silent(&bar, &IntercomPlayCtrl::set_silent);
        bar.SetVoiceState(talk(5, 1, 1, 1));
        QTest::mouseClick(bar.Form()->btnMic, Qt::LeftButton);
        QCOMPARE(intercom.count(), 1);
        QCOMPARE(intercom.at(0), (QVariantList{false, true}));
        QTest::mouseClick(bar.Form()->btnMicVol, Qt::LeftButton);
        QCOMPARE(mute.at(0).at(0).toBool(), true);
        QTest::mouseClick(bar.Form()->btnSpeakerVol, Qt::LeftButton);
        QCOMPARE(silent.at(0).at(0).toBool(), true);

        IntercomPlayCtrl cast;
        cast.m_bIntercomMode = false;
        cast.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cast));
        cast.SetVoiceState(CVoiceStateInfo());
        // This spy is created after SetVoiceState, so only the click is counted. The idle
        // broadcast button is unchecked, and clicking it passes true.
        QSignalSpy broadcastSpy(&cast, &IntercomPlayCtrl::ctrl_broadcast);
        QTest::mouseClick(cast.Form()->btnSpeaker, Qt::LeftButton);
        QCOMPARE(broadcastSpy.count(), 1);
        QCOMPARE(broadcastSpy.at(0).at(0).toBool(), true);
    }
};
QV_TEST_CLASS(TestIntercomPlayCtrl)
#include "tst_audio_intercom_playctrl.moc"
