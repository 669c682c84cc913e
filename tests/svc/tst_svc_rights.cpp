// Rights and sessions of the service: channel rights per user, calls before login, the cloud
// session's end, own views, login back-off, names and log texts.
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_secret.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include "svc_video.h"
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <mutex>

// Registers the callable type with Qt's meta-type system; the data-driven tests below store a
// `Call` in a `QTest` data column, and `addColumn<Call>` and `QFETCH` need this registration to
// compile.
Q_DECLARE_METATYPE(std::function<int()>)

namespace {
// Password for the admin account. `initTestCase` puts it into the environment, and `login()` sends
// it whenever the name is exactly "admin".
const char* const kAdminPw = "Adm1n-secret";
// Password `login()` sends for every name other than "admin", so all demo users in these tests
// share one password.
const char* const kDemoPw = "Dem0-secret";

// Every call in this file goes through one singleton. Service state therefore outlives a single
// test, which is why `init` and `cleanup` stop play, reset and log out.
CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Builds a distinct window handle value from a number. No window exists behind it, so live and
// playback calls run in the service without a widget. The tests only ever use `fakeWnd(1)`.
N_HWND fakeWnd(int n)
{
    return reinterpret_cast<N_HWND>(quintptr(0x7200000 + n));
}

// Converts the name to UTF-8 and keeps the byte array alive while `SessionLogin` reads its
// pointer. The password is chosen by name, and the service's result is returned unchanged; the
// tests treat 0 as success.
int login(const QString& user)
{
    const QByteArray u = user.toUtf8();
    return svcm()->SessionLogin(u.constData(), user == QLatin1String("admin") ? kAdminPw : kDemoPw, 0);
}

// Collects every pane event the service posts while the class is attached. `Update` and `take`
// share the list under one mutex, so `Update` may be called on another thread.
class PaneEvents : public IObserver<CEventBean>
{
public:
    // Copies the event into the list. Only the copy is kept, never the pointer it was handed.
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.append(*e);
    }
    // Returns the events gathered since the previous `take` and empties the list, so each caller
    // sees only what its own calls produced.
    QList<CEventBean> take()
    {
        // Waits for pending deliveries before locking. Without it, events from a call made just
        // before might still arrive after the list was read.
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QList<CEventBean> out = events;
        events.clear();
        return out;
    }
    std::mutex mutex;
    QList<CEventBean> events;
};

// Video channels the base tree lists for the user under the given devices.
QList<long long> visibleVideo(const QList<long long>& devices, unsigned int use = 0)
{
    // Each device gets one `DevGetChannelList` call, in the order given, so the result keeps the
    // device order and then the service's order within a device. The call's return code is
    // ignored: a refused device simply adds nothing.
    QList<long long> out;
    for (long long d : devices) {
        std::list<CChannelBean> l;
        // `use` is passed straight through as the list mask: 0 lists every video channel the user
        // may see, and `rightsWordFollowsPermissions` checks masks 1 and 4.
        svcm()->DevGetChannelList(d, CHANNEL_TYPE_VIDEO, use, l);
        for (const CChannelBean& c : l)
            out << c.channelId;
    }
    return out;
}

// Devices whose video channels form the tree compared in the channel-rights test. The order of the
// expected `visible` lists follows this order.
const QList<long long> kDevices{101, 110, 111, 113, 117, 170, 172, 173};

using Call = std::function<int()>;

// The log file `logLinesEscapeControlCharacters` reads back, located under the service's default
// data path.
QString logFile()
{
    return QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("log/quorvex.log");
}

} // namespace

// One `PaneEvents` instance serves the whole class. It is attached once in `initTestCase`, so
// events from earlier tests can remain in it until `init` drains them.
class TestSvcRights : public QObject
{
    Q_OBJECT
    PaneEvents m_events;

private slots:
    // Runs once before any test. The passwords must be in the environment before the first login,
    // and the observer must be attached before the first play, so that refusal events are caught.
    void initTestCase()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
        // Attached only to the pane group, so events of other groups never reach `m_events`.
        svcm()->AttachServiceEvent(&m_events, EVENT_GROUP_PANE);
    }
    // Detaches with the same group it was attached with.
    void cleanupTestCase() { svcm()->DetachServiceEvent(&m_events, EVENT_GROUP_PANE); }
    // Stops any play left on the fake window before `Reset`. It then drains the events these two
    // steps posted, so each test starts with an empty list.
    void init()
    {
        svcm()->AvStopPlay(fakeWnd(1));
        SvcTesting::Reset();
        m_events.take();
    }
    // Clears the back-off hooks that `repeatedFailuresBackOff` installs; an empty function removes
    // them. It then stops play and logs out. The results are ignored because nothing may be
    // playing or logged in at this point.
    void cleanup()
    {
        SvcTesting::SetLoginSleeper({});
        SvcTesting::SetLoginClock({});
        svcm()->AvStopPlay(fakeWnd(1));
        svcm()->SessionLogout();
    }

    // ---- channel rights of each demo user ---------------------------------------------------
    void demoUsersSeeAndPlayTheirChannels_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<long long>>("visible");   // video channels of kDevices, in tree order
        QTest::addColumn<QList<long long>>("livePlays");
        QTest::addColumn<QList<long long>>("liveRefused");
        // Every video channel under `kDevices` in tree order; the admin accounts' rows all expect
        // this full list.
        const QList<long long> all{102, 103, 104, 105, 110, 111, 113, 117, 170, 172, 173};
        QTest::newRow("admin") << "admin" << all << QList<long long>{110, 170} << QList<long long>{};
        QTest::newRow("admin1") << "admin1" << all << QList<long long>{110, 173} << QList<long long>{};
        // 117 is excluded from live view, still listed for playback.
        QTest::newRow("admin2") << "admin2" << all << QList<long long>{110} << QList<long long>{117};
        // `operator1` sees the channels of the first four devices only; none under 117 or the
        // 170-series devices.
        QTest::newRow("operator1") << "operator1" << QList<long long>{102, 103, 104, 105, 110, 111, 113}
                                   << QList<long long>{102, 113} << QList<long long>{};
        QTest::newRow("operator2") << "operator2" << QList<long long>{170, 172, 173} << QList<long long>{170, 173}
                                   << QList<long long>{};
        // `operator3` sees 102 and 110 but plays neither live; it holds only playback and download
        // rights, as the next test's rows show.
        QTest::newRow("operator3") << "operator3" << QList<long long>{102, 110} << QList<long long>{}
                                   << QList<long long>{102, 110};
    }
    // Logs in, then compares the tree, plays and stops each allowed channel, and finally checks
    // the refusals. Draining events between the two loops makes sure each refusal's check counts
    // only its own event.
    void demoUsersSeeAndPlayTheirChannels()
    {
        QFETCH(QString, user);
        QFETCH(QList<long long>, visible);
        QFETCH(QList<long long>, livePlays);
        QFETCH(QList<long long>, liveRefused);
        QCOMPARE(login(user), 0);
        QCOMPARE(visibleVideo(kDevices), visible);
        for (long long chn : livePlays) {
            QCOMPARE(svcm()->AvPlayLive(chn, fakeWnd(1), 0), 0);
            QCOMPARE(svcm()->AvStopPlay(fakeWnd(1)), 0);
        }
        m_events.take();
        for (long long chn : liveRefused) {
            // A refused live play answers 2026 and posts exactly one pane event of type 63. `A`
            // carries the handle as an integer and `B` repeats the answer code.
            QCOMPARE(svcm()->AvPlayLive(chn, fakeWnd(1), 0), 2026);
            const QList<CEventBean> evs = m_events.take();
            QCOMPARE(evs.size(), 1);
            QCOMPARE(evs.first().type, 63);
            QCOMPARE(evs.first().A, qlonglong(quintptr(fakeWnd(1))));
            QCOMPARE(evs.first().B, 2026LL);
            CPlayStatusBean st;
            // The status query still succeeds on a pane whose play was refused, and it reports
            // that the pane is not playing.
            QCOMPARE(svcm()->AvPlayGetStatus(fakeWnd(1), st), 0);
            QCOMPARE(st.playing, 0);
        }
        // A channel outside the user's set is refused whatever the client showed.
        for (long long chn : QList<long long>{102, 110, 170, 173}) {
            // Only channels outside the user's list are tried. For example, `operator2` (visible
            // 170, 172, 173) tests 102 and 110, while the admin rows skip all four.
            if (visible.contains(chn))
                continue;
            QCOMPARE(svcm()->AvPlayLive(chn, fakeWnd(1), 0), 2026);
            RECORD_LIST records;
            // A record search on such a channel is refused with the same code and returns no
            // records.
            QCOMPARE(svcm()->AvSearchRecord(chn, 1, 18, 0, 2000000000, records), 2026);
            QVERIFY(records.empty());
        }
    }

    // The rights word and the use masks: operator3 may only play back and download.
    void rightsWordFollowsPermissions_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<qlonglong>("chn");
        QTest::addColumn<int>("rights");
        // Rows give the expected rights word as a sum of bits. Only bits 0x1 and 0x4 are checked
        // against the masked lists below; the rest is compared as a whole.
        QTest::newRow("admin, every right") << "admin" << 110LL << 0x3FBFF;
        // Fits the channel-rights rows: for `admin2`, 117 is listed but refused live, so the live
        // bit is missing.
        QTest::newRow("admin2, live excluded") << "admin2" << 117LL << 0x2;
        QTest::newRow("admin2, listed") << "admin2" << 110LL << (0x1 | 0x2 | 0x80);
        QTest::newRow("operator1, PTZ camera") << "operator1" << 113LL << (0x1 | 0x2 | 0x80 | 0x8);
        QTest::newRow("operator1, through its recorder") << "operator1" << 104LL << (0x1 | 0x2 | 0x80);
        // Rights 0 for a channel the user does not see, so neither masked list contains it.
        QTest::newRow("operator1, not listed") << "operator1" << 170LL << 0;
        QTest::newRow("operator3") << "operator3" << 110LL << (0x2 | 0x4);
    }
    // Reads the rights word through `GetChnInfo`, then lists only the channel's own device with
    // each mask. Example: for `operator3` on 110 the word is 0x6, so the channel is absent from
    // the live list and present in the download list.
    void rightsWordFollowsPermissions()
    {
        QFETCH(QString, user);
        QFETCH(qlonglong, chn);
        QFETCH(int, rights);
        QCOMPARE(login(user), 0);
        CChannelBean c;
        QCOMPARE(svcm()->GetChnInfo(chn, c), 0);
        QCOMPARE(c.rights, rights);
        // Masked lists pick by the bits: live trees (1) and the download picker (4).
        const bool listedLive = visibleVideo({c.deviceId}, 1).contains(chn);
        const bool listedDownload = visibleVideo({c.deviceId}, 4).contains(chn);
        QCOMPARE(listedLive, (rights & 0x1) != 0);
        QCOMPARE(listedDownload, (rights & 0x4) != 0);
    }

    void testingOverridesRights()
    {
        QCOMPARE(login("operator3"), 0);
        // `operator3` normally cannot play anything live. Giving every channel the live bit lets
        // it play 170, which lies outside its own set.
        SvcTesting::SetAllChannelRights(0x1);
        QCOMPARE(svcm()->AvPlayLive(170, fakeWnd(1), 0), 0);
        SvcTesting::SetChannelRights(170, 0x2);   // a channel's own override wins
        QCOMPARE(svcm()->AvPlayLive(170, fakeWnd(1), 0), 2026);
        // `-1` removes both overrides. After that, 170 is no longer listed for `operator3`. The
        // play started above stays on the fake window until `cleanup` stops it.
        SvcTesting::SetAllChannelRights(-1);
        SvcTesting::SetChannelRights(170, -1);
        // 170 is used here as a device id from `kDevices`; with the overrides gone, `operator3`
        // sees no channel under it.
        QCOMPARE(visibleVideo({170}), QList<long long>{});
    }

    // ---- before login ------------------------------------------------------------------------
    void siteReadsEmptyBeforeLogin_data()
    {
        QTest::addColumn<Call>("call");
        // Adds one row named after the call it tests.
        auto row = [](const char* n, Call f) { QTest::newRow(n) << f; };
        // Each row returns the service's code when it is non-zero, and the list's size otherwise.
        // So 0 means "succeeded with an empty list" and a positive value means entries came back.
        row("OrgGetOrgList", []() { std::list<COrgBean> l; int r = svcm()->OrgGetOrgList(0, l); return r ? r : int(l.size()); });
        row("OrgGetDevList", []() { std::list<CDeviceBean> l; int r = svcm()->OrgGetDevList(2, l); return r ? r : int(l.size()); });
        row("OrgGetRootOrgList", []() { std::list<ORG_ID> l; int r = svcm()->OrgGetRootOrgList(l); return r ? r : int(l.size()); });
        row("OrgGetSubOrgList", []() { std::list<COrgBean> l; int r = svcm()->OrgGetSubOrgList(-1, l, 3); return r ? r : int(l.size()); });
        // Return codes are not checked here, because `visibleVideo` ignores them; only the count
        // of channels matters.
        row("DevGetChannelList", []() { return int(visibleVideo(kDevices).size()); });
        row("DevGetLogicChannelList", []() {
            std::list<CChannelBean> l;
            int r = svcm()->DevGetLogicChannelList(2, CHANNEL_TYPE_VIDEO, 0, l);
            return r ? r : int(l.size());
        });
        row("PtzGetPresetList", []() { std::list<CResourceBean> l; int r = svcm()->PtzGetPresetList(113, l); return r ? r : int(l.size()); });
        row("ViewQueryElement", []() { std::list<CViewBean> l; int r = svcm()->ViewQueryElement(l, 1); return r ? r : int(l.size()); });
        row("PatrolQueryElement", []() { std::list<CPatrolBean> l; int r = svcm()->PatrolQueryElement(l, 1); return r ? r : int(l.size()); });
        row("GroupQueryElement", []() { std::list<CGroupBean> l; int r = svcm()->GroupQueryElement(l, 0); return r ? r : int(l.size()); });
    }
    // The same read runs three times: empty success logged out, entries once logged in, and empty
    // again after logout. This shows that logout hides the site from list reads again.
    void siteReadsEmptyBeforeLogin()
    {
        QFETCH(Call, call);
        QCOMPARE(call(), 0);   // success with nothing
        QCOMPARE(login("admin"), 0);
        QVERIFY(call() > 0);   // the same read shows the site once logged in
        QCOMPARE(svcm()->SessionLogout(), 0);
        QCOMPARE(call(), 0);
    }

    void recordsNeedLogin_data()
    {
        QTest::addColumn<Call>("call");
        auto row = [](const char* n, Call f) { QTest::newRow(n) << f; };
        // Single-record reads differ from the list reads above: logged out, they answer 2001
        // instead of an empty success.
        row("GetChnInfo", []() { CChannelBean c; return svcm()->GetChnInfo(110, c); });
        row("DevGetElement", []() { CDeviceBean d; return svcm()->DevGetElement(110, d); });
        row("OrgGetOrgBean", []() { COrgBean o; return svcm()->OrgGetOrgBean(110, o); });
        row("GetCollectRoot", []() { long long r = 0; return svcm()->GetCollectRoot(r); });
        row("ViewGetElement", []() { CViewBean v; return svcm()->ViewGetElement(6, v); });
    }
    void recordsNeedLogin()
    {
        QFETCH(Call, call);
        QCOMPARE(call(), 2001);
        QCOMPARE(login("admin"), 0);
        QCOMPARE(call(), 0);
    }

    // Every change, play or search answers 2001 and leaves the store as it was.
    void changesPlaysSearchesRefusedBeforeLogin_data()
    {
        QTest::addColumn<Call>("call");
        auto row = [](const char* n, Call f) { QTest::newRow(n) << f; };
        row("AddOrgInfo", []() {
            COrgBean o;
            o.parentId = 2;   // never read before login: the check comes first
            o.kind = 3;
            o.name = "x";
            return svcm()->AddOrgInfo(o);
        });
        row("ModifyOrgInfo", []() { COrgBean o; o.id = 3; o.name = "x"; return svcm()->ModifyOrgInfo(o); });
        row("BatchDeleteOrgInfo", []() { return svcm()->BatchDeleteOrgInfo({3}); });
        row("AvAddChnsByOrg", []() { return svcm()->AvAddChnsByOrg(3, {110}); });
        row("AvDelChnsByOrg", []() { return svcm()->AvDelChnsByOrg(3, {110}); });
        row("AvDelOneChn", []() { return svcm()->AvDelOneChn(110); });
        // Each configuration row changes one field that `storeDump` prints (`nGpuMode`,
        // `nSnapCount`, `nEnableSound`, email `nPort`). A write that got through would therefore
        // change the dump.
        row("SetSysConfig 0", []() { CVideoParam p; p.nGpuMode = 1; return svcm()->SetSysConfig(0, &p); });
        row("SetSysConfig 2", []() { CSnapshotParam p; p.nSnapCount = 9; return svcm()->SetSysConfig(2, &p); });
        row("SetSysConfig 200", []() { CAlarmParam p; p.nEnableSound = 0; return svcm()->SetSysConfig(200, &p); });
        row("ResetSysConfig 202", []() { return svcm()->ResetSysConfig(202); });
        // Play rows target the fake window; the test then checks that it is not playing.
        row("AvPlayLive", []() { return svcm()->AvPlayLive(110, fakeWnd(1), 0); });
        row("AvPlayTransByTime", []() { return svcm()->AvPlayTransByTime(fakeWnd(1), 110, 0, 2000000000, 1, 0); });
        row("AvRecordPlay", []() {
            CVideoRecordParam p;
            p.chnId = 110;
            p.source = 1;
            p.rangeEnd = 2000000000;
            return svcm()->AvRecordPlay(fakeWnd(1), p);
        });
        row("AvStartIntercom", []() { return svcm()->AvStartIntercom(CHN_ID(111)); });
        row("AvSearchRecord", []() { RECORD_LIST l; return svcm()->AvSearchRecord(110, 1, 18, 0, 2000000000, l); });
        row("AvSearchSnap", []() { std::map<CHN_ID, SNAP_LIST> m; return svcm()->AvSearchSnap({110}, 0, 2000000000, m); });
        // Tag and lock additions would change the counts `storeDump` takes on channel 110.
        row("AvSearchRecordTags", []() { RECORDTAG_LIST l; return svcm()->AvSearchRecordTags(110, 1, 0, 2000000000, "", l); });
        row("AvSearchLockedRecord", []() { RECORDLOCK_LIST l; return svcm()->AvSearchLockedRecord(110, 0, 2000000000, 1, l); });
        row("AvQureryRecordMonthStatus", []() {
            CRecMonthInfo i;
            i.chnList = {110};
            i.year = 2026;
            i.month = 1;
            CRecMonthResult r;
            return svcm()->AvQureryRecordMonthStatus(i, r);
        });
        row("AvAddChnTag", []() {
            CPlaybackTagInfo t;
            t.chnId = 110;
            t.tagName = "x";
            std::string id;
            return svcm()->AvAddChnTag(t, 1, id);
        });
        row("AvAddRecordLock", []() {
            CPlaybackLockInfo l;
            l.chnId = 110;
            l.source = 1;
            l.startTime = 1000;
            l.endTime = 2000;
            return svcm()->AvAddRecordLock(l);
        });
        row("ViewAddElement", []() { CViewBean v; v.name = "x"; v.layout = 3; return svcm()->ViewAddElement(v); });
        row("GroupModifyElement", []() { CGroupBean g; g.id = 2; g.name = "x"; return svcm()->GroupModifyElement(g); });
        row("GroupSetCamera", []() { CDeviceBean d; d.name = "x"; return svcm()->GroupSetCamera(110, d); });
        row("InitAlarmSubType", []() { std::list<long long> a{1}, b{2}; return svcm()->InitAlarmSubType(a, b); });
        // `storeDump` reads the last screen state back, so a stored change would show in its last
        // line.
        row("SetLastScreenState", []() { return svcm()->SetLastScreenState(0, VIDEO_LAYOUT_4, -1); });
    }
    // `storeDump` logs in as admin itself and logs out before returning. The refused call
    // therefore runs logged out, between two dumps. Its own calls must post no pane events, or the
    // final check would fail.
    void changesPlaysSearchesRefusedBeforeLogin()
    {
        QFETCH(Call, call);
        const QByteArray before = storeDump();
        QCOMPARE(call(), 2001);
        QCOMPARE(storeDump(), before);
        CPlayStatusBean st;
        // Only `playing` is compared; the status call's own result is not required to be 0 while
        // logged out.
        svcm()->AvPlayGetStatus(fakeWnd(1), st);
        QCOMPARE(st.playing, 0);
        QVERIFY(m_events.take().isEmpty());
    }

    // Who writes which configuration section.
    void configurationWrites_data()
    {
        // Each row gives the expected answer logged out, as `operator1` and as admin.
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("nobody");
        QTest::addColumn<int>("operator1");   // no client-configuration permission
        QTest::addColumn<int>("admin");
        // These sections need the client-configuration permission: 2001 logged out, 2026 for
        // `operator1`, 0 for admin.
        for (int s : {0, 1, 100, 101, 102, 201, 202})
            QTest::newRow(qPrintable(QString::number(s))) << s << 2001 << 2026 << 0;
        // These sections can be written by any logged-in user.
        for (int s : {2, 3, 200})
            QTest::newRow(qPrintable(QString::number(s))) << s << 2001 << 0 << 0;
        // Section 901 answers 0 even before login.
        for (int s : {901})
            QTest::newRow(qPrintable(QString::number(s))) << s << 0 << 0 << 0;
    }
    void configurationWrites()
    {
        QFETCH(int, section);
        QFETCH(int, nobody);
        QFETCH(int, operator1);
        QFETCH(int, admin);
        // Reads the section into its own parameter type and writes the same value back, so a
        // successful write changes nothing. The read's result is ignored. A section missing from
        // the switch returns -1, which matches no expected code.
        auto write = [section]() -> int {
            // Reads answer before login too; the write stores what was read.
            switch (section) {
            case 0: { CVideoParam p; svcm()->GetSysConfig(section, &p); return svcm()->SetSysConfig(section, &p); }
            case 1: { CAudioParam p; svcm()->GetSysConfig(section, &p); return svcm()->SetSysConfig(section, &p); }
            case 2: { CSnapshotParam p; svcm()->GetSysConfig(section, &p); return svcm()->SetSysConfig(section, &p); }
            case 3: { CRecordParam p; svcm()->GetSysConfig(section, &p); return svcm()->SetSysConfig(section, &p); }
            case 100: { CStartupParam p; svcm()->GetSysConfig(section, &p); return svcm()->SetSysConfig(section, &p); }
            case 101: { CCommParam p; svcm()->GetSysConfig(section, &p); return svcm()->SetSysConfig(section, &p); }
            case 102: { CLogParam p; svcm()->GetSysConfig(section, &p); return svcm()->SetSysConfig(section, &p); }
            case 200: { CAlarmParam p; svcm()->GetSysConfig(section, &p); return svcm()->SetSysConfig(section, &p); }
            case 201: { CServiceParam p; svcm()->GetSysConfig(section, &p); return svcm()->SetSysConfig(section, &p); }
            case 202: { CEmailParam p; svcm()->GetSysConfig(section, &p); return svcm()->SetSysConfig(section, &p); }
            // Section 901 is handled as a plain `std::string`, not a parameter class.
            case 901: { std::string p; svcm()->GetSysConfig(section, &p); return svcm()->SetSysConfig(section, &p); }
            }
            return -1;
        };
        // No one is logged in yet: the previous test's `cleanup` logged out.
        QCOMPARE(write(), nobody);
        QCOMPARE(login("operator1"), 0);
        QCOMPARE(write(), operator1);
        // Reset succeeds exactly when `operator1` may write and the section is not 901. Example:
        // section 2 gives true, section 0 false (2026), and 901 false even though its write
        // answered 0.
        QCOMPARE(svcm()->ResetSysConfig(section) == 0, operator1 == 0 && section != 901);
        QCOMPARE(svcm()->SessionLogout(), 0);
        QCOMPARE(login("admin"), 0);
        QCOMPARE(write(), admin);
    }

    // ---- sessions ----------------------------------------------------------------------------
    void cloudSessionEndsWithTheUser_data()
    {
        QTest::addColumn<bool>("switchUser");   // false: plain logout
        QTest::newRow("logout") << false;
        QTest::newRow("another user") << true;
    }
    void cloudSessionEndsWithTheUser()
    {
        // The cloud account's password is supplied the same way as the local ones, before `Reset`
        // and before the cloud login. It is removed again at the end of the test.
        qputenv("QUORVEX_CLOUD_PASSWORD", "Cl0ud-secret");
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLoginCloud(1, "demo@quorvex.cloud", "Cl0ud-secret"), 0);
        std::list<CCloudDevBean> devices;
        QCOMPARE(svcm()->SessiongGetCloudDeviceInfo(devices), 0);
        // Takes the first device the cloud account reports.
        CCloudDevBean online = devices.front();
        QCOMPARE(svcm()->SessionLoginCloudDev(online), 0);   // logs the VMS user in
        // Login status reads 1 once the cloud device login has logged a VMS user in.
        QCOMPARE(svcm()->SessionGetLoginStatus(), 1);
        QFETCH(bool, switchUser);
        if (switchUser)
            QCOMPARE(login("operator1"), 0);
        else
            QCOMPARE(svcm()->SessionLogout(), 0);
        // Both ways of ending the VMS session also end the cloud session: device login and the
        // device list then answer 2001.
        QCOMPARE(svcm()->SessionLoginCloudDev(online), 2001);
        devices.clear();
        QCOMPARE(svcm()->SessiongGetCloudDeviceInfo(devices), 2001);
        CUserBean user;
        // The user query still answers 0. After a plain logout it still names admin, the user the
        // cloud device login brought in; after a switch it names `operator1`.
        QCOMPARE(svcm()->SessionQueryUserInfo(user), 0);
        QCOMPARE(user.userName, std::string(switchUser ? "operator1" : "admin"));
        qunsetenv("QUORVEX_CLOUD_PASSWORD");
    }

    // ---- what a user keeps of a camera ------------------------------------------------------
    // The own live history takes only channels the user may view; one other refuses the call.
    void ownHistoryTakesViewableChannels_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<long long>>("channels");
        QTest::addColumn<int>("result");
        QTest::newRow("operator2, own camera") << "operator2" << QList<long long>{170} << 0;
        // One channel without live view refuses the whole call, so `expected` stays at the seeded
        // list.
        QTest::newRow("operator2, one not granted") << "operator2" << QList<long long>{170, 110} << 2026;
        QTest::newRow("operator2, unknown id") << "operator2" << QList<long long>{424242} << 2026;
        QTest::newRow("operator1, through its recorder") << "operator1" << QList<long long>{104, 110} << 0;
        QTest::newRow("operator3, playback only") << "operator3" << QList<long long>{110} << 2026;
        QTest::newRow("admin2, kept from the camera") << "admin2" << QList<long long>{110, 117} << 2026;
        QTest::newRow("admin2, granted") << "admin2" << QList<long long>{110, 173} << 0;
        // For `admin1` an unknown id is accepted and stored together with the rest.
        QTest::newRow("admin1, unknown id") << "admin1" << QList<long long>{117, 424242} << 0;
        QTest::newRow("super2") << "super2" << QList<long long>{117} << 0;
    }
    // Clears the user's history, then tries to seed it with 102 so that appending can be seen
    // after an existing entry.
    void ownHistoryTakesViewableChannels()
    {
        QFETCH(QString, user);
        QFETCH(QList<long long>, channels);
        QFETCH(int, result);
        QCOMPARE(login(user), 0);
        QCOMPARE(svcm()->HisDelHistoryAllItems(), 0);
        std::list<CHN_ID> before{102};
        if (svcm()->HisAddHistoryItems(before) != 0)
            before.clear();   // a user without live view on 102 starts empty
        std::list<CHN_ID> add(channels.begin(), channels.end());
        // On success the added ids are appended in order after the seed. On refusal nothing is
        // stored. Example: `operator1` with {104, 110} ends as {102, 104, 110}.
        QCOMPARE(svcm()->HisAddHistoryItems(add), result);
        std::list<CHN_ID> after;
        QCOMPARE(svcm()->HisGetHistoryList(after), 0);
        std::list<CHN_ID> expected = before;
        if (result == 0)
            expected.insert(expected.end(), add.begin(), add.end());
        QCOMPARE(after, expected);
    }

    // Snapshots and local recordings of a pane need their own rows on the pane's camera: files
    // and log records only when held. operator1 may be given Snapshot on the Lobby Camera and
    // Local Recording on the Corridor Camera first.
    void paneSavesNeedTheirRows_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("grant");
        QTest::addColumn<qlonglong>("chn");
        QTest::addColumn<int>("snapshot");
        QTest::addColumn<int>("record");
        QTest::newRow("operator1, no rows") << "operator1" << false << 110LL << 2026 << 2026;
        QTest::newRow("operator1, snapshot on the camera") << "operator1" << true << 110LL << 0 << 2026;
        QTest::newRow("operator1, recording on the camera") << "operator1" << true << 111LL << 2026 << 0;
        // The grant is given, but it names cameras 110 and 111, so 102 gets neither right.
        QTest::newRow("operator1, rows on other cameras") << "operator1" << true << 102LL << 2026 << 2026;
        QTest::newRow("operator2") << "operator2" << false << 170LL << 2026 << 2026;
        QTest::newRow("admin2") << "admin2" << false << 110LL << 2026 << 2026;
        // `admin1` and `super2` may snapshot and record without any rows.
        QTest::newRow("admin1") << "admin1" << false << 110LL << 0 << 0;
        QTest::newRow("super2") << "super2" << false << 173LL << 0 << 0;
    }
    // Each row uses fresh temporary folders, so file counts start at zero; the folders are removed
    // when the test ends.
    void paneSavesNeedTheirRows()
    {
        QFETCH(QString, user);
        QFETCH(bool, grant);
        QFETCH(qlonglong, chn);
        QFETCH(int, snapshot);
        QFETCH(int, record);
        QTemporaryDir snaps;
        QTemporaryDir recs;
        QVERIFY(snaps.isValid() && recs.isValid());
        // Records 52 (snapshot) and 53 (local recording) of the user's in the operation log.
        const auto logRows = [&user](int code) {
            unsigned int count = 0;
            // The filter is built from the user's name; the names come only from this test's rows.
            const std::string where = "fl_log_user = '" + user.toStdString() + "'";
            std::list<CLogBean> logs;
            if (svcm()->LogQueryElement(where.c_str(), &count) != 0 || svcm()->LogGetElement(0, 0, logs) != 0)
                return -1;
            return int(std::count_if(logs.begin(), logs.end(), [code](const CLogBean& l) { return l.textCode == code; }));
        };
        // Lists files recursively, so a save written into a subfolder still counts.
        const auto files = [](const QTemporaryDir& dir) {
            QStringList out;
            QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                out << it.next();
            return out;
        };

        // Admin points both save paths at the temporary folders, each with a trailing slash. The
        // user logs in later and saves under these paths.
        QCOMPARE(login("admin"), 0);
        CSnapshotParam snapCfg;
        QCOMPARE(svcm()->GetSysConfig(SYS_CFG_SNAPSHOT, &snapCfg), 0);
        snapCfg.strSnapPath = snaps.path().toStdString() + "/";
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_SNAPSHOT, &snapCfg), 0);
        CRecordParam recCfg;
        QCOMPARE(svcm()->GetSysConfig(SYS_CFG_RECORD, &recCfg), 0);
        recCfg.strLocalPath = recs.path().toStdString() + "/";
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_RECORD, &recCfg), 0);
        if (grant) {
            CUserBean op;
            QVERIFY(SvcTesting::StoredUser(user, op));
            op.password = "<stored password>";
            // Per the comment above, code 35 on camera 110 is the snapshot right and code 36 on
            // camera 111 is the local-recording right.
            op.resourcePermissions[35].permissionCode = 35;
            op.resourcePermissions[35].resourceIds = {110};
            op.resourcePermissions[36].permissionCode = 36;
            op.resourcePermissions[36].resourceIds = {111};
            QCOMPARE(svcm()->UserModifyElement(op), 0);
        }
        // Counts are taken before the user acts, so the final check sees only the rows this test
        // adds.
        const int snapRows = logRows(52);
        const int recRows = logRows(53);
        QVERIFY(snapRows >= 0 && recRows >= 0);
        QCOMPARE(svcm()->SessionLogout(), 0);

        QCOMPARE(login(user), 0);
        // Every row's camera is visible to its user, so live play must succeed even when saving is
        // refused.
        QCOMPARE(svcm()->AvPlayLive(chn, fakeWnd(1), 0), 0);
        std::string path;
        QCOMPARE(svcm()->AvSnapshot(fakeWnd(1), 0, path), snapshot);
        // A snapshot yields a path only when it is allowed.
        QCOMPARE(path.empty(), snapshot != 0);
        QCOMPARE(svcm()->AvStartRecord(fakeWnd(1)), record);
        CPlayStatusBean st;
        QCOMPARE(svcm()->AvPlayGetStatus(fakeWnd(1), st), 0);
        // The pane's recording flag is 1 only after a successful start. Stopping then answers
        // `SVC_ERR_FAILED` when nothing was recording.
        QCOMPARE(st.localRecord, record == 0 ? 1 : 0);
        QCOMPARE(svcm()->AvStopRecord(fakeWnd(1)), record == 0 ? 0 : int(SVC_ERR_FAILED));
        QCOMPARE(svcm()->AvStopPlay(fakeWnd(1)), 0);
        // Exactly one saved file per allowed action, and none per refusal.
        QCOMPARE(files(snaps).size(), snapshot == 0 ? 1 : 0);
        QCOMPARE(files(recs).size(), record == 0 ? 1 : 0);
        QCOMPARE(svcm()->SessionLogout(), 0);

        QCOMPARE(login("admin"), 0);
        // Each allowed action adds exactly one log row of its code; a refused one adds none.
        QCOMPARE(logRows(52), snapRows + (snapshot == 0 ? 1 : 0));
        QCOMPARE(logRows(53), recRows + (record == 0 ? 1 : 0));
    }

    // Own views belong to their user; the default views are everyone's and nobody's to change.
    void ownViewsBelongToTheirUser()
    {
        QCOMPARE(login("admin1"), 0);   // manages views, owns none
        std::list<CViewBean> views;
        QCOMPARE(svcm()->ViewQueryElement(views, 1), 0);
        QList<long long> ids;
        for (const CViewBean& v : views)
            ids << v.id;
        QCOMPARE(ids, (QList<long long>{1, 2, 3, 4, 5}));   // admin's 6 and 7 are not there
        CViewBean admins;
        // Another user's view is refused with 8 both for reading and for modifying.
        QCOMPARE(svcm()->ViewGetElement(6, admins), 8);
        admins.id = 6;
        admins.name = "Taken over";
        admins.layout = 3;
        QCOMPARE(svcm()->ViewModifyElement(admins), 8);
        CViewBean builtIn;
        QCOMPARE(svcm()->ViewGetElement(2, builtIn), 0);
        // A default view can be read, but modifying it answers 4 even when nothing in it changed.
        QCOMPARE(svcm()->ViewModifyElement(builtIn), 4);
        // Names are the user's own: another user's view name is free, a default one is not.
        CViewBean mine;
        mine.name = "Entrances";
        mine.layout = 3;
        // Accepted although admin owns a view with the same name, because view names are checked
        // per user.
        QCOMPARE(svcm()->ViewAddElement(mine), 0);
        CViewBean clash;
        clash.name = "4-Split";
        clash.layout = 3;
        QCOMPARE(svcm()->ViewAddElement(clash), 2027);

        QCOMPARE(svcm()->SessionLogout(), 0);
        QCOMPARE(login("admin"), 0);
        CViewBean still;
        QCOMPARE(svcm()->ViewGetElement(6, still), 0);
        // Admin's view keeps its name and remark, so the refused modify left it untouched.
        QCOMPARE(still.name, std::string("Entrances"));
        QCOMPARE(still.remark, std::string("Doors and parking"));
        CViewBean theirs;
        // The owner rule also holds the other way: admin cannot read the view `admin1` just added.
        QCOMPARE(svcm()->ViewGetElement(mine.id, theirs), 8);
        views.clear();
        QCOMPARE(svcm()->ViewQueryElement(views, 1), 0);
        QCOMPARE(int(views.size()), 8);
    }

    // ---- login -------------------------------------------------------------------------------
    // Failures for one name slow its next attempts after five; a success resets; the answer
    // stays the bad-credentials code throughout.
    void repeatedFailuresBackOff()
    {
        // The hooks route the back-off's waits into `slept` and its time readings to `now`. No
        // real time passes, and the window can be jumped by changing `now`.
        QList<int> slept;
        qint64 now = 1000000;
        SvcTesting::SetLoginSleeper([&slept](int ms) { slept << ms; });
        SvcTesting::SetLoginClock([&now]() { return now; });
        auto attempt = [](const char* user, const char* pw) { return svcm()->SessionLogin(user, pw, 0); };
        for (int i = 0; i < 5; ++i)
            QCOMPARE(attempt("operator1", "wrong"), 5013);
        QCOMPARE(slept, QList<int>{});
        QCOMPARE(attempt("operator1", "wrong"), 5013);   // the sixth waits
        QCOMPARE(attempt("operator1", "wrong"), 5013);
        // The sixth and seventh failures wait 1000 ms and 2000 ms: the delay doubles with each
        // failure past five.
        QCOMPARE(slept, (QList<int>{1000, 2000}));
        // Other names are not slowed; unknown names back off alike.
        slept.clear();
        // The failure count is kept per name, so `operator2` logs in at once.
        QCOMPARE(attempt("operator2", kDemoPw), 0);
        // Six failures for a name with no account wait once, 1000 ms on the sixth, just as a known
        // name would.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(attempt("ghost", "wrong"), 5013);
        QCOMPARE(slept, QList<int>{1000});
        // The right password still logs in after the wait, and resets the count.
        slept.clear();
        // `operator1` already has seven failures, so even the right password first waits 4000 ms,
        // the next step in the doubling.
        QCOMPARE(attempt("operator1", kDemoPw), 0);
        QCOMPARE(slept, QList<int>{4000});
        slept.clear();
        // Five new failures cause no wait, which proves that the success reset the count.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(attempt("operator1", "wrong"), 5013);
        QCOMPARE(slept, QList<int>{});
        // The delay grows to 16 s at most and is forgotten a quarter of an hour later.
        for (int i = 0; i < 8; ++i)
            attempt("operator1", "wrong");
        // The thirteen failures in a row double up to 16000 ms and then stay there.
        QCOMPARE(slept, (QList<int>{1000, 2000, 4000, 8000, 16000, 16000, 16000, 16000}));
        slept.clear();
        // Sixteen minutes is past the quarter-hour window, so the next failure is counted as a
        // first one again.
        now += 16 * 60 * 1000;
        QCOMPARE(attempt("operator1", "wrong"), 5013);
        QCOMPARE(slept, QList<int>{});
    }

    // An unknown name costs a hash check of the same cost as a known one.
    void unknownNamesCostAHashCheck()
    {
        // Cuts the last two `$`-separated fields (salt and digest) off a PHC-style hash string,
        // keeping the algorithm, version and cost part for comparison.
        auto params = [](const QByteArray& hash) { return hash.left(hash.lastIndexOf('$', hash.lastIndexOf('$') - 1)); };
        const QByteArray stored = svc::hashPassword(QStringLiteral("x"));
        QVERIFY(stored.startsWith("$argon2id$"));
        // The dummy hash used for unknown names carries the same cost parameters as a real stored
        // hash, so checking it costs the same.
        QCOMPARE(params(svc::dummyPasswordHash()), params(stored));
        // No password, including an empty one, verifies against the dummy hash.
        QVERIFY(!svc::verifyPassword(svc::dummyPasswordHash(), QString()));
        // The cost is lowered through the test control only, never by the environment.
        qputenv("QUORVEX_FAST_PWHASH", "1");
        SvcTesting::SetFastPasswordHash(false);
        const QByteArray full = svc::hashPassword(QStringLiteral("x"));
        SvcTesting::SetFastPasswordHash(true);
        qunsetenv("QUORVEX_FAST_PWHASH");
        QVERIFY2(full.contains("m=65536,t=2"), full.constData());
        // The hash made at the start of the test runs under the fast setting, so it lacks the full
        // memory cost.
        QVERIFY(!stored.contains("m=65536"));
        // The dummy hash follows the test control back to the cheaper setting, matching stored
        // hashes again.
        QCOMPARE(params(svc::dummyPasswordHash()), params(stored));
    }

    // A refused login logs the typed name escaped; log lines escape control characters.
    void logLinesEscapeControlCharacters()
    {
        // Clears the log so `HasLog` can match only this test's line.
        SvcTesting::ClearLog();
        // The typed name holds CR and LF, text shaped like a log line, a terminal escape sequence
        // and a right-to-left override in UTF-8.
        const QByteArray typed = "evil\r\n2026-01-01 L2 svc:0 User \"admin\" logged in\x1b[2J\xe2\x80\xae";
        QCOMPARE(svcm()->SessionLogin(typed.constData(), "x", 0), 5013);
        const QString escaped = QStringLiteral("evil\\r\\n2026-01-01 L2 svc:0 User \"admin\" logged in\\x1B[2J\\u202E");
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Login refused for user \"%1\"").arg(escaped), 3));
        // Text passed to `SysLog` directly, both the source-file name and the message, is escaped
        // the same way.
        svcm()->SysLog(1, 2, 4, "src\r.cpp", 7, std::string("line\rone\ttwo\x1b"));
        QFile f(logFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is split at LF only. A raw LF in a name would therefore show up as a line of
        // its own, which the last loop catches.
        const QList<QByteArray> lines = f.readAll().split('\n');
        int refused = 0, own = 0;
        for (const QByteArray& l : lines) {
            QVERIFY2(!l.contains('\r') && !l.contains('\x1b'), l.constData());
            refused += l.contains("Login refused for user \"" + escaped.toUtf8() + "\"") ? 1 : 0;
            own += l.contains("src\\r.cpp:7 line\\rone\\ttwo\\x1B") ? 1 : 0;
        }
        // Each escaped text appears on exactly one line.
        QCOMPARE(refused, 1);
        QCOMPARE(own, 1);
        for (const QByteArray& l : lines)
            QVERIFY2(!l.startsWith("2026-01-01 L2"), l.constData());   // no forged line of its own
    }

    // Names of groups, cameras, views and favourites folders.
    void namesRefuseControlsAndLength_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");   // by the group, camera and view calls (63 at most)
        QTest::addColumn<bool>("folder");     // by the favourites folder calls (42 at most)
        QTest::newRow("plain") << "Gate 2" << true << true;
        QTest::newRow("unicode") << QStringLiteral("入口 カメラ") << true << true;
        // The limits are checked from both sides: 42 fits both calls, 43 only the non-folder
        // calls, 63 is the last length accepted there, and 64 is refused everywhere.
        QTest::newRow("42") << QString(42, QLatin1Char('a')) << true << true;
        QTest::newRow("43") << QString(43, QLatin1Char('a')) << true << false;
        QTest::newRow("63") << QString(63, QLatin1Char('a')) << true << false;
        QTest::newRow("64") << QString(64, QLatin1Char('a')) << false << false;
        QTest::newRow("blank") << "   " << false << true;   // a folder may be named with blanks
        QTest::newRow("CR") << "Gate\r2" << false << false;
        QTest::newRow("LF") << "Gate\n2" << false << false;
        QTest::newRow("ESC") << "Gate\x1b[31m" << false << false;
        // Built with an explicit length of 6, so the NUL stays inside the string; a C-string
        // literal would end at it.
        QTest::newRow("NUL") << QString::fromUtf16(u"Gate\u0000x", 6) << false << false;
        // Directional overrides, isolates and the Unicode line separator are refused like ASCII
        // controls.
        QTest::newRow("RLO") << QStringLiteral("Gate\u202Egpj.exe") << false << false;
        QTest::newRow("isolate") << QStringLiteral("\u2066Gate\u2069") << false << false;
        QTest::newRow("line separator") << QStringLiteral("Gate\u20282") << false << false;
    }
    void namesRefuseControlsAndLength()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(bool, folder);
        QCOMPARE(login("admin"), 0);
        const std::string n = name.toStdString();
        // All the group, camera and view calls refuse a bad name with the same code, 2.
        const int ok = accepted ? 0 : 2;
        CGroupBean g;
        QCOMPARE(svcm()->GroupGetElement(2, g), 0);
        g.name = n;
        QCOMPARE(svcm()->GroupModifyElement(g), ok);
        CDeviceBean cam;
        cam.name = n;
        QCOMPARE(svcm()->GroupSetCamera(110, cam), ok);
        CChannelBean c;
        QCOMPARE(svcm()->GetChnInfo(110, c), 0);
        // An accepted name becomes the camera's name; a refused one leaves the name the camera
        // had.
        QCOMPARE(c.name, accepted ? n : std::string("Lobby Camera"));
        CViewBean own;
        QCOMPARE(svcm()->ViewGetElement(6, own), 0);
        own.name = n;
        QCOMPARE(svcm()->ViewModifyElement(own), ok);
        // Restores the view name so that the add below does not collide with a name just set on
        // view 6.
        own.name = "Entrances";
        QCOMPARE(svcm()->ViewModifyElement(own), 0);
        CViewBean v;
        v.name = n;
        v.layout = 3;
        QCOMPARE(svcm()->ViewAddElement(v), ok);
        long long root = 0;
        QCOMPARE(svcm()->GetCollectRoot(root), 0);
        COrgBean o;
        o.parentId = root;
        o.kind = 3;
        o.name = n;
        // Creates a folder under the favourites root, which is checked against its own length
        // rule.
        QCOMPARE(svcm()->AddOrgInfo(o), folder ? 0 : 2);
    }

    // Journal texts keep a name as typed, whatever placeholders it holds.
    void journalKeepsNamesAsTyped()
    {
        QCOMPARE(login("admin"), 0);
        // Clears the journal so the last entry is the add below.
        SvcTesting::ClearJournal();
        CViewBean v;
        v.name = "%1 %2";
        v.layout = 3;
        QCOMPARE(svcm()->ViewAddElement(v), 0);
        const QVector<SvcTesting::Call> calls = SvcTesting::Journal();
        QCOMPARE(calls.last().op, QStringLiteral("ViewAddElement"));
        // The journal text carries the name verbatim; the placeholders are not filled in.
        QCOMPARE(calls.last().args, QStringLiteral("{id -1, layout 3, name %1 %2, kind 1, panes }"));
        std::list<CViewBean> views;
        QCOMPARE(svcm()->ViewQueryElement(views, 1), 0);
        // The newest view comes last in the query and keeps the name as typed.
        QCOMPARE(views.back().name, std::string("%1 %2"));
    }

    // The overlay elides a long camera name before the clock.
    void overlayElidesLongNames()
    {
        // Builds a frame with no channel id; only the name differs between the two pictures.
        svc::PaneFrame f;
        f.status.playType = 3;
        f.status.playing = 1;
        f.playTimeMs = 1767225600000LL;
        const QSize size(320, 180);
        f.chnName = QStringLiteral("Gate");
        const QImage shortName = svc::paintFrame(f, size);
        f.chnName = QString(200, QLatin1Char('W'));
        const QImage longName = svc::paintFrame(f, size);
        // The clock at the right of the top text line is painted alike.
        QFont font;
        // The test uses the same font size the overlay is expected to use: 180 / 18 gives 10 px.
        font.setPixelSize(size.height() / 18);
        const int clockWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("2026-01-01 00:00:00"));
        // A 24-pixel-high box at the top right, from `width - 8 - clockWidth` to the right edge,
        // slightly wider than the measured clock text.
        const QRect clock(size.width() - 6 - clockWidth - 2, 0, clockWidth + 8, 24);
        QCOMPARE(longName.copy(clock), shortName.copy(clock));
        // The left quarter (80 px at this size) must differ, so the long name is drawn there
        // rather than dropped.
        QVERIFY(longName.copy(QRect(0, 0, size.width() / 4, 24)) != shortName.copy(QRect(0, 0, size.width() / 4, 24)));
    }

private:
    // The store's tables as text, to tell that a refused call changed nothing.
    static QByteArray storeDump()
    {
        // Builds one text line per folder, view and group, then the fields the refused calls could
        // change.
        QByteArray out;
        // Logs in as admin itself, so the dump sees the whole site whatever session the caller
        // had.
        if (SvcTesting::LoginAs(QStringLiteral("admin")) != 0)
            return "login failed";
        std::list<COrgBean> folders;
        long long root = 0;
        // Return codes are ignored throughout: the dump only has to come out the same both times.
        svcm()->GetCollectRoot(root);
        // Favourites folders (kind 3) with their channel ids, which the organisation and channel
        // rows would change.
        svcm()->OrgGetSubOrgList(root, folders, 3);
        for (const COrgBean& o : folders) {
            out += QByteArray::number(o.id) + ' ' + QByteArray::fromStdString(o.name) + ':';
            std::list<CChannelBean> l;
            svcm()->DevGetLogicChannelList(o.id, CHANNEL_TYPE_VIDEO, 0, l);
            for (const CChannelBean& c : l)
                out += QByteArray::number(c.channelId) + ',';
            out += '\n';
        }
        std::list<CViewBean> views;
        svcm()->ViewQueryElement(views, 1);
        for (const CViewBean& v : views)
            out += QByteArray::number(v.id) + ' ' + QByteArray::fromStdString(v.name) + '\n';
        std::list<CGroupBean> groups;
        svcm()->GroupQueryElement(groups, 0);
        for (const CGroupBean& g : groups)
            out += QByteArray::number(g.id) + ' ' + QByteArray::fromStdString(g.name) + '\n';
        CChannelBean c;
        // Camera 110's name, which `GroupSetCamera` would change.
        svcm()->GetChnInfo(110, c);
        out += QByteArray::fromStdString(c.name) + '\n';
        CVideoParam vp;
        svcm()->GetSysConfig(0, &vp);
        CSnapshotParam sp;
        svcm()->GetSysConfig(2, &sp);
        CAlarmParam ap;
        svcm()->GetSysConfig(200, &ap);
        CEmailParam ep;
        svcm()->GetSysConfig(202, &ep);
        // Exactly the fields the configuration rows set.
        out += QByteArray::number(vp.nGpuMode) + ' ' + QByteArray::number(sp.nSnapCount) + ' '
            + QByteArray::number(ap.nEnableSound) + ' ' + QByteArray::number(ep.nPort) + '\n';
        RECORDTAG_LIST tags;
        svcm()->AvSearchRecordTags(110, 1, 0, 2000000000, "", tags);
        RECORDLOCK_LIST locks;
        svcm()->AvSearchLockedRecord(110, 0, 2000000000, 1, locks);
        // Counts of tags and locks on channel 110, which the tag and lock rows would raise.
        out += QByteArray::number(int(tags.size())) + ' ' + QByteArray::number(int(locks.size())) + '\n';
        tagVideoLayout layout = VIDEO_LAYOUT_4;
        long long view = 0;
        // The last screen state, which the `SetLastScreenState` row targets.
        svcm()->GetLastScreenState(0, layout, view);
        out += QByteArray::number(int(layout)) + ' ' + QByteArray::number(view) + '\n';
        // Logs out again so the refused call and the second dump both start logged out.
        svcm()->SessionLogout();
        return out;
    }
};

QV_TEST_CLASS(TestSvcRights)
#include "tst_svc_rights.moc"
