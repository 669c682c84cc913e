/*
 * Drives the main window's alarm-event handling end to end against the service test doubles:
 * sound-text substitution, failed lookups, queued events, failure messages and the sound worker.
 * Each test starts from a reset site with the admin logged in. It uses the first video channel
 * found in the organisation tree as the demo camera. A fresh Frame is registered as PopInfo's main
 * frame, so every pop-up message shown during a test lands in m_popped. Sound texts are observed
 * through the Frame::sendSoundText signal. Playback is counted by a CountingSoundPlayer that lives
 * for the duration of one test.
 */
#include "qv_test.h"
#include "frame.h"
#include "pop_info.h"
#include "shell_play_sound_handle.h"
#include "shell_sound_double.h"
#include "shell_testutil.h"
#include "svc_testing_alarm.h"
#include "txt_errcode.h"
#include <QSignalSpy>
#include <QThread>
#include <QPushButton>

using namespace shelltest;


class TestFrameEvents : public QObject
{
    Q_OBJECT

    Frame* m_frame = nullptr;
    // Text of every pop-up message shown since init; tests expect it empty when no error should
    // surface.
    QStringList m_popped;
    // A demo camera and what the sound texts name.
    CChannelBean m_chn;
    CDeviceBean m_dev;
    COrgBean m_org;

    // The service manager singleton that all lookups and configuration calls go through.
    CServiceManager* svc() { return CServiceManager::GetInstance(); }

    // Walks the organisation tree breadth first from the top-level list and stops at the first
    // device with a video channel, then loads that channel's device and organisation so fill can
    // put in their names.
    void findCamera()
    {
        std::list<COrgBean> orgs;
        svc()->OrgGetOrgList(0, orgs);
        std::list<ORG_ID> pending;
        for (const COrgBean& o : orgs)
            pending.push_back(o.id);
        // Child organisations are queued only after all of this organisation's devices have been
        // checked, so a camera higher in the tree wins.
        while (!pending.empty()) {
            const ORG_ID org = pending.front();
            pending.pop_front();
            std::list<CDeviceBean> devices;
            svc()->OrgGetDevList(org, devices);
            for (const CDeviceBean& d : devices) {
                std::list<CChannelBean> channels;
                svc()->DevGetChannelList(d.deviceId, CHANNEL_TYPE_VIDEO, 0, channels);
                if (!channels.empty()) {
                    m_chn = channels.front();
                    QCOMPARE(svc()->DevGetElement(m_chn.deviceId, m_dev), 0);
                    QCOMPARE(svc()->OrgGetOrgBean(m_dev.orgId, m_org), 0);
                    return;
                }
            }
            std::list<COrgBean> children;
            svc()->OrgGetOrgList(org, children);
            for (const COrgBean& c : children)
                pending.push_back(c.id);
        }
        // Reached only when no organisation at any depth has a device with a video channel.
        QFAIL("no demo camera");
    }

    // A motion-start alarm on the demo channel; the angle brackets in the source name show in the
    // expected texts that values are put in without escaping.
    CAlarmBean cameraAlarm()
    {
        CAlarmBean a;
        a.alarmId = 77;
        a.alarmType = ALARM_TYPE_MOTION_START;
        a.sourceId = m_chn.channelId;
        a.alarmTime = "2026-03-01 08:09:10";
        a.sourceName = "Gate <east>";
        return a;
    }
    // Turns an expected pattern into the real text: %O, %D, %S and %T become the organisation
    // name, device name, source name and alarm time used by cameraAlarm.
    QString fill(QString pattern)
    {
        pattern.replace("%O", QString::fromStdString(m_org.name));
        pattern.replace("%D", QString::fromStdString(m_dev.name));
        pattern.replace("%T", "2026-03-01 08:09:10");
        pattern.replace("%S", "Gate <east>");
        return pattern;
    }
    // Collects the first argument of each captured emission, in emission order.
    QStringList sent(QSignalSpy& spy)
    {
        QStringList out;
        for (const QList<QVariant>& args : spy)
            out << args.at(0).toString();
        return out;
    }
    // Reads the stored alarm configuration, changes only the sound fields and writes it back, so
    // every other setting keeps its stored value.
    void setSound(int enable, int mode, int repeat, const QString& file)
    {
        CAlarmParam p;
        QCOMPARE(svc()->GetSysConfig(SYS_CFG_ALARM, &p), 0);
        p.nEnableSound = enable;
        p.nSoundMode = mode;
        p.nRepeatTimes = repeat;
        p.strSoundFile = file.toStdString();
        QCOMPARE(svc()->SetSysConfig(SYS_CFG_ALARM, &p), 0);
    }

private slots:
    // The already_show_msg handler also checks that each message arrives with type 0.
    void init()
    {
        resetSite();
        login("admin");
        findCamera();
        m_frame = new Frame(nullptr);
        PopInfo::GetInstance()->SetMainFrame(m_frame, 1920);
        m_popped.clear();
        connect(PopInfo::GetInstance(), &PopInfo::already_show_msg, this, [this](PopMsg& m) {
            QCOMPARE(m.type, 0);
            m_popped << m.text;
        });
    }
    void cleanup()
    {
        // Deleting a null pointer is harmless, so tests that delete the frame themselves only need
        // to null it.
        delete m_frame;
        m_frame = nullptr;
        CServiceManager::GetInstance()->SessionLogout();
    }

    // Each placeholder from ${0} to ${4} becomes organisation, device, source, time and alarm
    // type, each wrapped in one space on either side. Spaced or unbraced forms such as "${ 1}" or
    // "$1" stay as written. In "value replaced again" the time value inserted for ${3} is itself
    // "${2}", which is then expanded too, giving two spaces on each side.
    void soundTexts_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("device alone") << QStringList{"${1}"} << "" << QStringList{" %D "};
        QTest::newRow("device twice") << QStringList{"${1}-${1}"} << "" << QStringList{" %D - %D "};
        QTest::newRow("all five") << QStringList{"${0}|${1}|${2}|${3}|${4}"} << ""
                                  << QStringList{" %O | %D | %S | %T | Motion Detection Started "};
        QTest::newRow("three in order") << QStringList{"plain", "b${2}", "${ 1}{1}$1"} << ""
                                        << QStringList{"plain", "b %S ", "${ 1}{1}$1"};
        QTest::newRow("value replaced again") << QStringList{"${3}"} << "${2}" << QStringList{"  %S  "};
        QTest::newRow("value kept") << QStringList{"${2}"} << "${3}" << QStringList{" %S "};
    }
    // One sendSoundText emission is expected per input text, in input order, and no pop-up.
    void soundTexts()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, time);
        QFETCH(QStringList, expected);
        CountingSoundPlayer player;
        QSignalSpy spy(m_frame, &Frame::sendSoundText);
        CAlarmBean alarm = cameraAlarm();
        // An empty time column keeps cameraAlarm's own time.
        if (!time.isEmpty())
            alarm.alarmTime = time.toStdString();
        std::list<std::string> list;
        for (const QString& t : texts)
            list.push_back(t.toStdString());
        m_frame->PlayAlarmSoundTexts(&alarm, &list);
        QStringList want;
        for (const QString& e : expected)
            want << fill(e);
        QCOMPARE(sent(spy), want);
        QVERIFY(m_popped.isEmpty());
    }

    // A network-disconnect alarm whose source is a device: the device name still fills ${1}, the
    // device is never looked up as a channel, and the device-alarm check runs exactly once.
    void deviceAlarmNamesItsDevice()
    {
        CAlarmBean alarm = cameraAlarm();
        alarm.alarmType = ALARM_TYPE_NET_DISCONNECT;
        alarm.sourceId = m_dev.deviceId;
        std::list<std::string> list{"${1}${4}"};
        QSignalSpy spy(m_frame, &Frame::sendSoundText);
        SvcTesting::ClearJournal();
        m_frame->PlayAlarmSoundTexts(&alarm, &list);
        QCOMPARE(sent(spy), QStringList{fill(" %D  Network Disconnection ")});
        QCOMPARE(SvcTesting::CountCalls("GetChnInfo"), 0);
        QCOMPARE(SvcTesting::CountCalls("IsDeviceAlarm"), 1);
    }

    void failedLookupDropsTexts_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("channel") << "GetChnInfo";
        QTest::newRow("device") << "DevGetElement";
        QTest::newRow("organisation") << "OrgGetOrgBean";
    }
    // A failed channel, device or organisation lookup drops the whole text list, including the
    // text with no placeholder, and shows the error text for the failing code once.
    void failedLookupDropsTexts()
    {
        QFETCH(QString, op);
        SvcTesting::FailNext(op, 2020);
        CAlarmBean alarm = cameraAlarm();
        std::list<std::string> list{"${1}", "again"};
        QSignalSpy spy(m_frame, &Frame::sendSoundText);
        m_frame->PlayAlarmSoundTexts(&alarm, &list);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(m_popped, QStringList{TxtErrCode::GetInstance()->GetText(2020)});
    }

    // Event copies still queued when the window goes are freed with it, with what they carry.
    void queuedEventsGoWithWindow()
    {
        CAlarmBean alarm = cameraAlarm();
        std::list<std::string> texts{"${1}"};
        // The event carries the addresses of the stack alarm and text list as its two numeric
        // arguments.
        CEventBean sound(43, reinterpret_cast<long long>(&alarm), reinterpret_cast<long long>(&texts));
        CEventBean failure(91, 0, 2020);
        m_frame->Update(&sound);
        m_frame->Update(&failure);
        delete m_frame;
        m_frame = nullptr;
        // Deleting the frame before the queue is processed means neither event reaches the pop-up.
        QVERIFY(m_popped.isEmpty());
    }

    // From the library's event to the player: every text, every repetition.
    void alarmEventPlaysSound()
    {
        CountingSoundPlayer player;
        setSound(1, 0, 3, "/usr/share/sounds/alarm.wav");
        SvcTesting::RaiseAlarm(cameraAlarm(), {"${1}", "two"});
        SvcTesting::WaitEvents();
        // Two texts with three repetitions each give six starts: starts 0 to 2 play the first text
        // with repetition 0, 1, 2, and starts 3 to 5 play "two".
        QTRY_COMPARE(player.Count(), 6);
        const QList<AlarmSoundStart> starts = player.Starts();
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(starts[i].mode, 0);
            QCOMPARE(starts[i].file, QStringLiteral("/usr/share/sounds/alarm.wav"));
            QCOMPARE(starts[i].text, i < 3 ? fill(" %D ") : QStringLiteral("two"));
            QCOMPARE(starts[i].repeatTimes, 3);
            QCOMPARE(starts[i].repetition, i % 3);
        }
    }

    // A motion alarm raised on "Lobby Camera", a source of the enabled "Entrance Motion" plan with
    // sound on, reaches the window as the plan's text with the names filled; with the plan
    // switched off, no text.
    void planSoundText_data()
    {
        QTest::addColumn<bool>("planOn");
        QTest::newRow("plan enabled") << true;
        QTest::newRow("plan disabled") << false;
    }
    void planSoundText()
    {
        // Disabling the plan goes through AlarmEnablePlan with flag 0 and one row per matching
        // plan; exactly one plan must carry the name and its row must report success.
        QFETCH(bool, planOn);
        CChannelBean lobby;
        QCOMPARE(svc()->GetChnInfo(110, lobby), 0);
        QCOMPARE(QString::fromStdString(lobby.name), QStringLiteral("Lobby Camera"));
        CDeviceBean device;
        QCOMPARE(svc()->DevGetElement(lobby.deviceId, device), 0);
        if (!planOn) {
            std::list<CAlarmPlanInfo> plans;
            QCOMPARE(svc()->AlarmGetAllPlans(plans), 0);
            std::list<CBatchTaskResult> rows;
            for (const CAlarmPlanInfo& p : plans)
                if (p.name == "Entrance Motion")
                    rows.emplace_back(p.planId, 0);
            QCOMPARE(rows.size(), size_t(1));
            QCOMPARE(svc()->AlarmEnablePlan(0, rows), 0);
            QCOMPARE(rows.front().result, 0);
        }
        CountingSoundPlayer player;
        setSound(1, 0, 1, "/usr/share/sounds/alarm.wav");
        QSignalSpy spy(m_frame, &Frame::sendSoundText);
        CAlarmBean alarm;
        alarm.alarmType = ALARM_TYPE_MOTION_START;
        alarm.sourceId = 110;
        alarm.alarmTime = "2026-03-01 08:09:10";
        alarm.sourceName = "Lobby Camera";
        // No texts are raised with the alarm, so any text that arrives must come from the plan.
        SvcTesting::RaiseAlarm(alarm, {});
        SvcTesting::WaitEvents();
        if (!planOn) {
            // Lets any queued events run before checking that nothing was sent, since the check
            // cannot wait for something that should never happen.
            QCoreApplication::processEvents();
            QCOMPARE(spy.count(), 0);
            QCOMPARE(player.Count(), 0);
            return;
        }
        // The plan's values come wrapped in single spaces, as with directly raised texts.
        const QString text = QStringLiteral("Alarm at  2026-03-01 08:09:10  on  %1 ").arg(QString::fromStdString(device.name));
        QTRY_COMPARE(sent(spy), QStringList{text});
        QTRY_COMPARE(player.Count(), 1);
        QCOMPARE(player.Starts().front().text, text);
    }

    void failureEvents_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("knownDevice");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // %D is the device name and %E the embedded error text for the code. An unknown device id
        // leaves the name empty before the parenthesis. "service error" shows the plain error
        // text, and "other type" must show nothing and play nothing.
        QTest::newRow("preset") << 5 << 13 << true << 5023 << "Failed to go to the alarm-triggered preset of %D(%E).";
        QTest::newRow("output") << 5 << 14 << true << 4 << "Failed to trigger alarm output of %D(%E).";
        QTest::newRow("unknown device") << 5 << 14 << false << 4 << "Failed to trigger alarm output of (%E).";
        QTest::newRow("service error") << 22 << 91 << true << 5023 << "%F";
        QTest::newRow("other type") << 3 << 87 << true << 5023 << "";
    }
    void failureEvents()
    {
        QFETCH(int, group);
        QFETCH(int, type);
        QFETCH(bool, knownDevice);
        QFETCH(int, code);
        QFETCH(QString, message);
        CountingSoundPlayer player;
        // 987654 is used as a device id that the site does not hold.
        SvcTesting::Raise(group, CEventBean(type, knownDevice ? m_dev.deviceId : 987654, code));
        SvcTesting::WaitEvents();
        if (message.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY(m_popped.isEmpty());
            QCOMPARE(player.Count(), 0);
            return;
        }
        message.replace("%E", TxtErrCode::GetInstance()->GetEmbeddedText(code));
        message.replace("%F", TxtErrCode::GetInstance()->GetText(code));
        QTRY_COMPARE(m_popped, QStringList{fill(message)});
    }

    // Exercises the sound worker directly: switched off it plays nothing, file mode plays the file
    // once per repetition, and speech mode plays the text with no file. Speech with an empty text
    // falls back to file mode with the stored file.
    void soundWorker_data()
    {
        QTest::addColumn<int>("enable");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("starts");
        QTest::addColumn<int>("startMode");
        QTest::newRow("off") << 0 << 0 << 3 << "x" << 0 << 0;
        QTest::newRow("file once") << 1 << 0 << 1 << "x" << 1 << 0;
        QTest::newRow("file ten times") << 1 << 0 << 10 << "x" << 10 << 0;
        QTest::newRow("speech with text") << 1 << 1 << 3 << "x" << 3 << 1;
        QTest::newRow("speech without text") << 1 << 1 << 5 << "" << 5 << 0;
        QTest::newRow("speech switched off") << 0 << 1 << 5 << "x" << 0 << 0;
    }
    void soundWorker()
    {
        QFETCH(int, enable);
        QFETCH(int, mode);
        QFETCH(int, repeat);
        QFETCH(QString, text);
        QFETCH(int, starts);
        QFETCH(int, startMode);
        CountingSoundPlayer player;
        setSound(enable, mode, repeat, "/tmp/bell.wav");
        PlaySoundHandle handle;
        // Playback is expected to have run before this call returns, since the counts are compared
        // straight away.
        handle.OnPlayAlarmSound(text);
        QCOMPARE(player.Count(), starts);
        for (const AlarmSoundStart& s : player.Starts()) {
            QCOMPARE(s.mode, startMode);
            QCOMPARE(s.text, text);
            QCOMPARE(s.file, startMode == 0 ? QStringLiteral("/tmp/bell.wav") : QString());
            QCOMPARE(s.repeatTimes, repeat);
        }
    }

    // A failed read of the alarm configuration: one message per text, no sound.
    void soundConfigFailure()
    {
        CountingSoundPlayer player;
        // The configuration is written before the failure is armed so that setSound's own read
        // succeeds and the failure hits the frame's reads.
        setSound(1, 0, 1, "/tmp/bell.wav");
        SvcTesting::FailNext("GetSysConfig", 3, 2);
        emit m_frame->sendSoundText("one");
        emit m_frame->sendSoundText("two");
        // Only one message is visible at a time, so the count settles at one until the step button
        // is pressed.
        QTRY_COMPARE(m_popped.size(), 1);
        QCOMPARE(m_popped.first(), TxtErrCode::GetInstance()->GetText(3));
        QCOMPARE(player.Count(), 0);
        // The second message waits in the pop-up message window's queue.
        QPushButton* next = PopInfo::GetInstance()->findChild<QPushButton*>("btnStep");
        QTRY_VERIFY(next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(m_popped.size(), 2);
    }
};

QV_TEST_CLASS(TestFrameEvents)
#include "tst_frame_events.moc"
