/*
 * Exercises the device, group and channel calls of the CServiceManager singleton against a seeded
 * test site that is reset before every test, along with the clear-text encrypt and decrypt
 * helpers. Each test starts logged in as admin, acts through svcm(), and checks return codes,
 * stored records and the events that EventLog or KbLog gather between their construction and
 * take(). SvcTesting hooks inject faults, delays, channel limits and rights. They also expose the
 * call journal and log lines, so tests can check what passed through the service, not only what it
 * answered.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include <QString>
#include <mutex>
#include <string>

namespace {

// The admin and demo passwords are kept here so that init, login and the device records all use
// the same values.
constexpr const char* kAdminPassword = "Dev-Test-Adm1n";
constexpr const char* kDemoPassword = "Dev-Test-Dem0";

// Shorthand for the singleton; every helper and test goes through the same instance.
CServiceManager* svcm() { return CServiceManager::GetInstance(); }

// Records service events of one group for as long as it lives: it attaches in the constructor and
// detaches in the destructor. A test therefore builds it just before the action whose events it
// wants, and events from earlier steps are not captured.
class EventLog : public IObserver<CEventBean>
{
public:
    explicit EventLog(tagEventGroup group = EVENT_GROUP_DEVICE) : m_group(group) { svcm()->AttachServiceEvent(this, m_group); }
    ~EventLog() override { svcm()->DetachServiceEvent(this, m_group); }
    // Copies the bean, since only the pointer is handed in; the lock keeps the append from
    // overlapping a take().
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.append(*e);
    }
    // Calls WaitEvents before taking the lock, so the wait never holds the mutex that Update
    // needs. It then copies and empties the list, so a second take returns only newer events.
    QList<CEventBean> take()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QList<CEventBean> out = events;
        events.clear();
        return out;
    }
    std::mutex mutex;
    QList<CEventBean> events;
    // The same group is used for both attach and detach, which is why it is stored and const.
    const tagEventGroup m_group;
};

// Update events of the network keyboard.
class KbLog : public IObserver<CEventBean>
{
public:
    // Same attach-in-constructor, detach-in-destructor pattern as EventLog, but for the network
    // keyboard's update event.
    KbLog() { svcm()->NetKBAttachDeviceUpdateEvent(this); }
    ~KbLog() override { svcm()->NetKBDetachDeviceUpdateEvent(this); }
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.append(*e);
    }
    // Unlike EventLog::take this never clears, so each call returns every event seen since
    // construction.
    QList<CEventBean> take()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    std::mutex mutex;
    QList<CEventBean> events;
};

// Logs out first so every call starts a fresh session. The user "admin" gets the admin password
// and any other name gets the demo password.
int login(const char* user)
{
    svcm()->SessionLogout();
    return svcm()->SessionLogin(user, QByteArray(user) == "admin" ? kAdminPassword : kDemoPassword, 0);
}

// Builds an unsaved device record on port 80. Category 1 sets kind 130, any other category sets
// kind -1.
CDeviceBean record(const char* name, const char* address, const char* user, const char* password, int category = 0)
{
    CDeviceBean d;
    d.name = name;
    d.address = address;
    d.port = 80;
    d.userName = user;
    d.password = password;
    d.deviceCategory = category;
    d.deviceKind = category == 1 ? 130 : -1;
    return d;
}

// Copies the std::list filled by DevGetDeviceList into a QList so tests can use contains() and
// QCOMPARE on it. The return code is ignored, so a refused call shows up as an empty list.
QList<long long> deviceList(int type)
{
    std::list<long long> ids;
    svcm()->DevGetDeviceList(type, ids);
    return QList<long long>(ids.begin(), ids.end());
}

} // namespace

class TestSvcDevices : public QObject
{
    Q_OBJECT
private slots:
    // Sets the password variables before Reset so they are in place while the site is rebuilt,
    // then logs in as admin. Every test therefore starts from the same seed with admin rights.
    void init()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPassword);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPassword);
        SvcTesting::Reset();
        QCOMPARE(login("admin"), 0);
    }

    void playbackFlagsOfVideoChannels()
    {
        CServiceManager* svc = CServiceManager::GetInstance();
        CChannelBean c;
        // The demo site has channels without each flag (103 % 4 == 3, 104 % 5 == 4).
        QCOMPARE(svc->GetChnInfo(102, c), 0);
        QCOMPARE(c.video.smartPlayback, 1);
        QCOMPARE(c.video.frameStep, 1);
        QCOMPARE(svc->GetChnInfo(103, c), 0);
        QCOMPARE(c.video.smartPlayback, 0);
        QCOMPARE(svc->GetChnInfo(104, c), 0);
        QCOMPARE(c.video.frameStep, 0);
        // Argument order is smartPlayback then frameStep, as the checks after each call show; each
        // call replaces both flags.
        SvcTesting::SetChannelPlaybackFlags(102, 0, 1);
        QCOMPARE(svc->GetChnInfo(102, c), 0);
        QCOMPARE(c.video.smartPlayback, 0);
        QCOMPARE(c.video.frameStep, 1);
        SvcTesting::SetChannelPlaybackFlags(102, 1, 0);
        QCOMPARE(svc->GetChnInfo(102, c), 0);
        QCOMPARE(c.video.smartPlayback, 1);
        QCOMPARE(c.video.frameStep, 0);
    }

    void clearTextRoundTrip_data()
    {
        // Rows cover an empty input, ASCII, multibyte UTF-8 and raw bytes.
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("ascii") << QByteArray("secret-123");
        QTest::newRow("utf8") << QString::fromUtf8("pässwörd 密码").toUtf8();
        // The explicit length 5 keeps the leading NUL and the 0xff byte; without it the array
        // would stop at the first zero byte.
        QTest::newRow("binary") << QByteArray("\x00\xff\x01 \n", 5);
    }
    void clearTextRoundTrip()
    {
        QFETCH(QByteArray, plain);
        std::string stored;
        QCOMPARE(CCommonUtil::ClearTextEncrypt(plain.toStdString(), stored), 0);
        QVERIFY(QString::fromStdString(stored).startsWith(QLatin1String("enc1:")));
        // Decoding as UTF-8 and re-encoding changes the bytes only if they were not valid UTF-8,
        // because invalid sequences become replacement characters. Equality therefore proves the
        // stored form is valid UTF-8 even when the input was binary.
        QVERIFY(QString::fromUtf8(stored.c_str()).toUtf8() == QByteArray::fromStdString(stored));   // valid UTF-8
        // Skipped for empty input because every byte array contains the empty array.
        if (!plain.isEmpty())
            QVERIFY(!QByteArray::fromStdString(stored).contains(plain));
        std::string back;
        QCOMPARE(CCommonUtil::ClearTextDecrypt(stored, back), 0);
        QCOMPARE(QByteArray::fromStdString(back), plain);
    }

    void clearTextRefusesForeignInput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("plain text") << "admin";
        QTest::newRow("empty") << "";
        QTest::newRow("prefix only") << "enc1:";
        QTest::newRow("not sealed by this key") << "enc1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    }
    void clearTextRefusesForeignInput()
    {
        QFETCH(QString, input);
        // Starts non-empty so the check below proves a failed decrypt clears its output rather
        // than leaving it untouched.
        std::string out = "left over";
        QVERIFY(CCommonUtil::ClearTextDecrypt(input.toStdString(), out) != 0);
        QVERIFY(out.empty());
        // A tampered stored form fails too.
        std::string stored;
        CCommonUtil::ClearTextEncrypt("abc", stored);
        // Index 12 lies past the five-character prefix, inside the sealed body. The swap always
        // changes the character: 'A' becomes 'B' and anything else becomes 'A'. This relies on the
        // stored form of "abc" being at least 13 characters long.
        stored[12] = stored[12] == 'A' ? 'B' : 'A';
        QVERIFY(CCommonUtil::ClearTextDecrypt(stored, out) != 0);
    }

    void deviceListsByClass()
    {
        const QList<long long> encoders = deviceList(DEVICE_TYPE_ENCODE);
        const QList<long long> decoders = deviceList(DEVICE_TYPE_DECODE);
        QVERIFY(encoders.contains(101));       // recorder
        QVERIFY(!encoders.contains(102));      // its camera
        QVERIFY(encoders.contains(140));       // alarm host: not a decoder
        QVERIFY(!encoders.contains(130));
        // Decoders come back in this exact order and set, so adding or removing a seeded decoder
        // changes this list.
        QCOMPARE(decoders, (QList<long long>{130, 131, 132, 133, 134, 135, 137, 138, 139}));
        std::list<long long> none;
        // A type outside the known classes is refused as an invalid parameter instead of returning
        // an empty list.
        QCOMPARE(svcm()->DevGetDeviceList(7, none), int(SVC_ERR_INVALID_PARAM));
        svcm()->SessionLogout();
        // Type 0 lists every device elsewhere (see the add test), yet it returns nothing once
        // logged out.
        QVERIFY(deviceList(0).isEmpty());
    }

    void addProbesTheNetwork_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("channels");
        // Each row gives the status and video channel count expected after the add. Rows whose
        // device does not answer still add successfully but end with 0 channels and a non-zero
        // status.
        QTest::newRow("answers") << "192.168.2.5" << kDemoPassword << 0 << 1;
        QTest::newRow("camera by host name") << "gate.quorvex.example" << kDemoPassword << 0 << 1;
        QTest::newRow("recorder") << "192.168.2.20" << kDemoPassword << 0 << 4;
        QTest::newRow("wrong password") << "192.168.2.5" << "nope" << 5013 << 0;
        QTest::newRow("no answer") << "10.9.9.9" << kDemoPassword << 5023 << 0;
    }
    void addProbesTheNetwork()
    {
        QFETCH(QString, address);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(int, channels);
        EventLog log;
        CDeviceBean d = record("New", address.toUtf8().constData(), "admin", password.toUtf8().constData());
        const int rc = svcm()->DevAddElement(d, -1);
        // On failure the service log is printed before QCOMPARE aborts, so the reason shows in the
        // test output.
        if (rc != 0)
            for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
                qWarning() << l.text;
        QCOMPARE(rc, 0);
        // The id must be positive and fit in 31 bits, because group member ids carry the device id
        // in their low 32 bits.
        QVERIFY(d.deviceId > 0 && d.deviceId < 0x7FFFFFFF);
        CDeviceBean stored;
        QCOMPARE(svcm()->DevGetElement(d.deviceId, stored), 0);
        QCOMPARE(stored.status, status);
        QCOMPARE(stored.userName, std::string("admin"));
        std::list<CChannelBean> l;
        svcm()->DevGetChannelList(d.deviceId, CHANNEL_TYPE_VIDEO, 0, l);
        QCOMPARE(int(l.size()), channels);
        QVERIFY(deviceList(0).contains(d.deviceId));
        // Online cameras join the default group.
        CGroupBean group;
        QCOMPARE(svcm()->GroupGetElement(1, group), 0);
        int members = 0;
        for (const CGroupMember& m : group.members)
            members += (m.id & 0xFFFFFFFF) == d.deviceId ? 1 : 0;
        QCOMPARE(members, channels);
        const QList<CEventBean> events = log.take();
        QVERIFY(std::any_of(events.begin(), events.end(),
                            [&](const CEventBean& e) { return e.type == 34 && e.A == d.deviceId && e.B == 0; }));
        QVERIFY(std::any_of(events.begin(), events.end(), [](const CEventBean& e) { return e.type == 35; }));
    }

    void addRefusals()
    {
        CDeviceBean managed = record("Dup", "192.168.1.110", "admin", kDemoPassword);
        // An address already in use is refused with 7. The next record shows the same for a host
        // name written in a different case.
        QCOMPARE(svcm()->DevAddElement(managed, -1), 7);
        CDeviceBean domain = record("Dup", "NVR-BACKUP.quorvex.example", "admin", kDemoPassword);
        QCOMPARE(svcm()->DevAddElement(domain, -1), 7);
        CDeviceBean badHost = record("Bad", "cam; rm -rf", "admin", "x");
        // A host containing spaces and shell characters is refused as an invalid parameter before
        // any probing.
        QCOMPARE(svcm()->DevAddElement(badHost, -1), int(SVC_ERR_INVALID_PARAM));
        CDeviceBean noGroup = record("G", "192.168.2.6", "admin", kDemoPassword);
        // Passing a group id that does not exist fails the whole add with not found.
        QCOMPARE(svcm()->DevAddElement(noGroup, 4242), int(SVC_ERR_NOT_FOUND));
        // operator1 gets 2026 for each write below: add, modify, delete, reboot and group add or
        // delete. This holds even though it can still read device 110.
        QCOMPARE(login("operator1"), 0);
        CDeviceBean d = record("X", "192.168.2.8", "admin", kDemoPassword);
        QCOMPARE(svcm()->DevAddElement(d, -1), 2026);
        CDeviceBean lobby;
        QCOMPARE(svcm()->DevGetElement(110, lobby), 0);
        QCOMPARE(svcm()->DevModifyElement(lobby), 2026);
        std::list<long long> ids{110};
        QCOMPARE(svcm()->DevDelElements(ids), 2026);
        QCOMPARE(svcm()->DevRebootSystem(ids), 2026);
        CGroupBean g;
        g.name = "G";
        QCOMPARE(svcm()->GroupAddElement(g), 2026);
        QCOMPARE(svcm()->GroupDelElement(2), 2026);
    }

    void passwordNeverInClear()
    {
        // The journal is emptied first, so only calls made by this add are scanned for the
        // password.
        SvcTesting::ClearJournal();
        CDeviceBean d = record("Secret", "192.168.2.9", "admin", kDemoPassword);
        QCOMPARE(svcm()->DevAddElement(d, -1), 0);
        const QString stored = SvcTesting::StoredDevicePassword(d.deviceId);
        QVERIFY(stored.startsWith(QLatin1String("enc1:")));
        QVERIFY(!stored.contains(QLatin1String(kDemoPassword)));
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            QVERIFY2(!c.args.contains(QLatin1String(kDemoPassword)), qPrintable(c.op));
        for (const SvcTesting::LogEntry& l : SvcTesting::LogLines())
            QVERIFY(!l.text.contains(QLatin1String(kDemoPassword)));
        // Only a session holding permission 28 reads it back; lists never carry it.
        CDeviceBean back;
        QCOMPARE(svcm()->DevGetElement(d.deviceId, back), 0);
        QCOMPARE(back.password, std::string(kDemoPassword));
        std::list<CDeviceBean> listed;
        // Bulk listings never carry the password, even for admin, who gets it from DevGetElement
        // just above.
        svcm()->OrgGetDevList(1, listed);
        for (const CDeviceBean& l : listed)
            QVERIFY(l.password.empty());
        QCOMPARE(login("operator1"), 0);
        QCOMPARE(svcm()->DevGetElement(110, back), 0);
        QVERIFY(back.password.empty());
        QCOMPARE(login("operator3"), 0);   // holds 28
        QCOMPARE(svcm()->DevGetElement(110, back), 0);
        QCOMPARE(back.password, std::string(kDemoPassword));
    }

    void readWithoutSecret_data()
    {
        QTest::addColumn<QString>("user");   // empty: logged out
        QTest::addColumn<bool>("seesPassword");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("operator1") << "operator1" << false;
        QTest::newRow("operator2") << "operator2" << false;
        QTest::newRow("operator3") << "operator3" << true;   // holds 28
        QTest::newRow("logged out") << QString() << false;
    }
    // The read without the secret answers as DevGetElement does (devices, channels and group
    // members, unknown ids, refused before login) with every field but the password.
    void readWithoutSecret()
    {
        // An empty user means the whole row runs logged out, so both reads below must fail with
        // the same code.
        QFETCH(QString, user);
        QFETCH(bool, seesPassword);
        if (user.isEmpty())
            svcm()->SessionLogout();
        else
            QCOMPARE(login(user.toUtf8().constData()), 0);
        // The id of 110's first group member: device id in the low 32 bits, 1 in the high bits.
        const long long member = (1LL << 32) | 110;
        // These ids cover a device, another seeded id, a camera, a group member, an unknown id and
        // a negative id. The no-secret read must return the same code as the full read for each of
        // them.
        for (long long id : {110LL, 160LL, 102LL, member, 999999LL, -1LL}) {
            CDeviceBean full, plain;
            const int rc = svcm()->DevGetElement(id, full);
            // The journal is cleared after the full read, so the counts below see only the
            // no-secret call and prove it does not go through DevGetElement.
            SvcTesting::ClearJournal();
            QCOMPARE(svcm()->DevGetElementNoSecret(id, plain), rc);
            QCOMPARE(SvcTesting::CountCalls("DevGetElementNoSecret"), 1);
            QCOMPARE(SvcTesting::CountCalls("DevGetElement"), 0);
            if (id == 110)
                QCOMPARE(full.password == kDemoPassword, seesPassword);
            QVERIFY(plain.password.empty());
            // With the password blanked, every other field must match, including on failure, where
            // both beans stay default.
            full.password.clear();
            QVERIFY2(plain == full, qPrintable(QString::number(id)));
        }
        if (!user.isEmpty()) {
            // Only checked when logged in, since logged out the read is refused; a member id
            // resolves to its owning device.
            CDeviceBean byMember;
            QCOMPARE(svcm()->DevGetElementNoSecret(member, byMember), 0);
            QCOMPARE(byMember.deviceId, 110LL);
        }
    }

    void modifyReevaluatesStatus()
    {
        CDeviceBean d = record("Later", "192.168.2.11", "admin", "wrong");
        QCOMPARE(svcm()->DevAddElement(d, -1), 0);
        // Built after the add, so only the events from the modify are captured.
        EventLog log;
        CDeviceBean stored;
        svcm()->DevGetElement(d.deviceId, stored);
        QCOMPARE(stored.status, 5013);
        stored.password = kDemoPassword;
        stored.name = "Renamed";
        // Changing the password makes the service probe again, so the status goes from 5013 to 0
        // and a video channel appears.
        QCOMPARE(svcm()->DevModifyElement(stored), 0);
        svcm()->DevGetElement(d.deviceId, stored);
        QCOMPARE(stored.status, 0);
        QCOMPARE(stored.name, std::string("Renamed"));
        std::list<CChannelBean> l;
        svcm()->DevGetChannelList(d.deviceId, CHANNEL_TYPE_VIDEO, 0, l);
        QCOMPARE(int(l.size()), 1);
        const QList<CEventBean> events = log.take();
        QVERIFY(std::any_of(events.begin(), events.end(),
                            [&](const CEventBean& e) { return e.type == 0 && e.A == d.deviceId && e.B == 0; }));
        // An edit that keeps the credentials of a seeded online device keeps it online.
        CDeviceBean lobby;
        svcm()->DevGetElement(115, lobby);
        lobby.name = "Three Stream";
        QCOMPARE(svcm()->DevModifyElement(lobby), 0);
        svcm()->DevGetElement(115, lobby);
        QCOMPARE(lobby.status, 2014);
        QCOMPARE(lobby.displayAddress, std::string("three-stream.quorvexddns.example"));
        // Another device's address is refused.
        lobby.address = "192.168.1.110";
        // Pointing a device at an address that another device already manages gets the same 7 that
        // a duplicate add gets.
        QCOMPARE(svcm()->DevModifyElement(lobby), 7);
    }

    // A device added with a wrong password and fixed by an edit ends as an add that answered:
    // model, version and configuration text from the device, and the chosen group joined.
    void fixedDeviceIsCompleted_data()
    {
        QTest::addColumn<bool>("ownGroup");
        QTest::newRow("chosen group") << true;
        QTest::newRow("default group") << false;
    }
    void fixedDeviceIsCompleted()
    {
        QFETCH(bool, ownGroup);
        CGroupBean gates;
        gates.name = "Gates";
        QCOMPARE(svcm()->GroupAddElement(gates), 0);
        // The group where membership is checked: the new group, or group 1 when the add passes -1
        // for the default.
        const long long group = ownGroup ? gates.id : 1;
        CDeviceBean d = record("Later", "192.168.2.5", "admin", "wrong");
        QCOMPARE(svcm()->DevAddElement(d, ownGroup ? gates.id : -1), 0);
        // Captures d by reference, so it reads the id filled in by the add. It uses the same
        // low-32-bit match as the add test.
        auto members = [&]() {
            CGroupBean g;
            svcm()->GroupGetElement(group, g);
            int n = 0;
            for (const CGroupMember& m : g.members)
                n += (m.id & 0xFFFFFFFF) == d.deviceId ? 1 : 0;
            return n;
        };
        CDeviceBean stored;
        QCOMPARE(svcm()->DevGetElement(d.deviceId, stored), 0);
        QCOMPARE(stored.status, 5013);
        QVERIFY(stored.model.empty() && stored.version.empty());
        // A device that does not answer joins no group until an edit brings it online.
        QCOMPARE(members(), 0);
        stored.password = kDemoPassword;
        QCOMPARE(svcm()->DevModifyElement(stored), 0);
        QCOMPARE(svcm()->DevGetElement(d.deviceId, stored), 0);
        QCOMPARE(stored.status, 0);
        QVERIFY(!stored.model.empty());
        QVERIFY(!stored.version.empty());
        QVERIFY(!stored.configText.empty());
        QCOMPARE(members(), 1);
        // An answer once more adds nothing twice.
        QCOMPARE(svcm()->DevModifyElement(stored), 0);
        QCOMPARE(members(), 1);
        // The same details as a device that answered when it was added.
        std::list<long long> ids{d.deviceId};
        QCOMPARE(svcm()->DevDelElements(ids), 0);
        CDeviceBean online = record("Now", "192.168.2.5", "admin", kDemoPassword);
        QCOMPARE(svcm()->DevAddElement(online, -1), 0);
        // Reads back into the same record, so the comparisons use what the service stored, not
        // what was sent.
        QCOMPARE(svcm()->DevGetElement(online.deviceId, online), 0);
        QCOMPARE(stored.model, online.model);
        QCOMPARE(stored.version, online.version);
        QCOMPARE(stored.configText, online.configText);
    }

    // What referred to a deleted device goes with it: its keyboard entries and its map pins,
    // with the keyboard's update event and 53 for the map that held a pin.
    void deleteRemovesKeyboardEntriesAndMapPins()
    {
        // Collects the camera ids the network keyboard currently holds.
        auto keyboard = []() {
            std::list<CNetKBCameraInfo> cams;
            svcm()->NetKBGetCamera(cams);
            QList<long long> ids;
            for (const CNetKBCameraInfo& c : cams)
                ids << c.cameraId;
            return ids;
        };
        const QList<long long> before = keyboard();
        QList<long long> kept;
        // Drops every entry whose low 32 bits are 110, meaning the device itself or any of its
        // members.
        for (long long id : before)
            if ((id & 0xFFFFFFFF) != 110)
                kept << id;
        // Guards the test: if the seed held no keyboard entry for 110, the later equality would
        // prove nothing.
        QVERIFY(kept.size() < before.size());
        CEmapPointBean pin;
        QCOMPARE(svcm()->EmapGetRelatedPoint(110, pin), 0);
        // Saved before the delete, because the pin and its parent map id are gone afterwards.
        const long long map = pin.parentId;
        CEmapPointBean other;
        QCOMPARE(svcm()->EmapGetRelatedPoint(111, other), 0);
        EventLog mapEvents(EVENT_GROUP_EMAP);
        KbLog kbEvents;
        std::list<long long> ids{110};
        QCOMPARE(svcm()->DevDelElements(ids), 0);
        QCOMPARE(keyboard(), kept);
        QCOMPARE(svcm()->EmapGetRelatedPoint(110, pin), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(svcm()->EmapGetRelatedPoint(111, other), 0);   // pins of other cameras stay
        QVERIFY(!kbEvents.take().isEmpty());
        const QList<CEventBean> events = mapEvents.take();
        // Event 53 must name the map that held the deleted pin; map is captured by value.
        QVERIFY(std::any_of(events.begin(), events.end(), [map](const CEventBean& e) { return e.type == 53 && e.A == map; }));
    }

    void deleteRemovesEverything()
    {
        EventLog log;
        std::list<long long> ids{101, 110};
        // Deleting the recorder also removes its camera 102, as the next checks show, and channel
        // 110 goes with its device.
        QCOMPARE(svcm()->DevDelElements(ids), 0);
        CDeviceBean d;
        QCOMPARE(svcm()->DevGetElement(101, d), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(svcm()->DevGetElement(102, d), int(SVC_ERR_NOT_FOUND));   // its camera went too
        CChannelBean c;
        QCOMPARE(svcm()->GetChnInfo(110, c), int(SVC_ERR_NOT_FOUND));
        CGroupBean g;
        svcm()->GroupGetElement(1, g);
        for (const CGroupMember& m : g.members)
            QVERIFY((m.id & 0xFFFFFFFF) != 110);
        const QList<CEventBean> events = log.take();
        // Exactly two events 34 with B 1, one per listed id, even though camera 102 went too.
        // count_if returns a difference type, so 2L keeps QCOMPARE's types equal.
        QCOMPARE(std::count_if(events.begin(), events.end(), [](const CEventBean& e) { return e.type == 34 && e.B == 1; }), 2L);
        std::list<long long> unknown{101};
        // A second delete of an id that is already gone fails with not found.
        QCOMPARE(svcm()->DevDelElements(unknown), int(SVC_ERR_NOT_FOUND));
    }

    void rebootGoesOfflineAndBack()
    {
        // The short delay lets the device come back within QTRY_VERIFY's polling time.
        SvcTesting::SetRebootDelayMs(50);
        EventLog log;
        QCOMPARE(svcm()->DevRebootSystem({115}), 0);
        CDeviceBean d;
        svcm()->DevGetElement(115, d);
        QVERIFY(d.status != 2014);
        // The lambda is rebuilt and re-run on each poll, so it re-reads the device until its
        // status is back to 2014.
        QTRY_VERIFY([&]() { svcm()->DevGetElement(115, d); return d.status == 2014; }());
        const QList<CEventBean> events = log.take();
        // At least two status events for 115: one when it goes down and one when it returns.
        QVERIFY(std::count_if(events.begin(), events.end(), [](const CEventBean& e) { return e.type == 0 && e.A == 115; }) >= 2);
        QCOMPARE(svcm()->DevRebootSystem({117}), 2001);   // offline: its status
    }

    void remoteConfigOpensValidatedUrl()
    {
        QCOMPARE(svcm()->DevGotoRemoteConfig(110, 0), 0);
        QCOMPARE(svcm()->DevGotoRemoteConfig(120, 0), 0);
        // URLs are recorded in call order. Both devices open on port 6036, and the host-name
        // device appears in lower case.
        QCOMPARE(SvcTesting::OpenedUrls(), (QList<QUrl>{QUrl("http://192.168.1.110:6036/"), QUrl("http://nvr-backup.quorvex.example:6036/")}));
        QCOMPARE(svcm()->DevGotoRemoteConfig(999999, 0), int(SVC_ERR_NOT_FOUND));
    }

    void syncTimeNeedsRightAndOnline()
    {
        QCOMPARE(svcm()->DevSyncTime(110), 0);
        QCOMPARE(svcm()->DevSyncTime(117), 2001);
        SvcTesting::SetChannelRights(110, 0x1);
        // Once 110's channel rights are reduced to that mask, time sync is refused with 2026.
        QCOMPARE(svcm()->DevSyncTime(110), 2026);
    }

    void groupsAddAndDelete()
    {
        EventLog log;
        CGroupBean g;
        g.name = "default group";
        // The first two names are refused with 2033 and the third succeeds. The new id is written
        // back into g and lands above the seeded ids 1 and 2.
        QCOMPARE(svcm()->GroupAddElement(g), 2033);
        g.name = "Lobby Group";
        QCOMPARE(svcm()->GroupAddElement(g), 2033);
        g.name = "Gates";
        QCOMPARE(svcm()->GroupAddElement(g), 0);
        QVERIFY(g.id > 2);
        std::list<CGroupBean> groups;
        svcm()->GroupQueryElement(groups, 1);
        // Query type 1 returns the groups with the newest added group last.
        QCOMPARE(groups.back().name, std::string("Gates"));
        // The default group, id 1, cannot be deleted.
        QCOMPARE(svcm()->GroupDelElement(1), int(SVC_ERR_NOT_SUPPORTED));
        QCOMPARE(svcm()->GroupDelElement(g.id), 0);
        CGroupBean gone;
        QCOMPARE(svcm()->GroupGetElement(g.id, gone), int(SVC_ERR_NOT_FOUND));
        const QList<CEventBean> events = log.take();
        QVERIFY(std::any_of(events.begin(), events.end(), [](const CEventBean& e) { return e.type == 35; }));
    }

    void channelLimitRaises94()
    {
        EventLog log;
        // With a limit of one channel, the add still returns 0 and the overrun is reported as
        // event 94 for the new device.
        SvcTesting::SetChannelLimit(1);
        CDeviceBean d = record("Full", "192.168.2.12", "admin", kDemoPassword);
        QCOMPARE(svcm()->DevAddElement(d, -1), 0);
        const QList<CEventBean> events = log.take();
        QVERIFY(std::any_of(events.begin(), events.end(), [&](const CEventBean& e) { return e.type == 94 && e.A == d.deviceId; }));
    }

    void failForOneArgument()
    {
        // Injects return code 1 only for DevGetElement called with argument 110. The call for 111
        // still succeeds, and ClearFaults removes the fault.
        SvcTesting::FailFor(QStringLiteral("DevGetElement"), QStringLiteral("110"), 1);
        CDeviceBean d;
        QCOMPARE(svcm()->DevGetElement(110, d), 1);
        QCOMPARE(svcm()->DevGetElement(111, d), 0);
        SvcTesting::ClearFaults();
        QCOMPARE(svcm()->DevGetElement(110, d), 0);
    }
};

// Registers the class with the test runner; the moc include that follows is needed because the
// Q_OBJECT class is declared in this .cpp file.
QV_TEST_CLASS(TestSvcDevices)
#include "tst_svc_devices.moc"
