/*
 * Checks the service manager's organisation tree, device channel lists, id lookups, favourites
 * folders, injected failures and change events against the fixture that SvcTesting::Reset loads,
 * with admin logged in before each test. Each test calls the singleton through svcm() and turns
 * result lists into ordered id lists with the ids helper, so order is checked as well as content.
 * Steps that raise events attach an observer for a scope through Attached, call
 * SvcTesting::WaitEvents, and then drain the collected event types with take. Data-driven checks
 * pair a _data slot that builds rows with a slot that fetches them.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_org_store.h"
#include "svc_testing.h"
#include "svc_testing_org.h"
#include <functional>
#include <mutex>

// Registers std::function<int()> with the meta-type system, so injectedFailures_data can store a
// callable in a QTest column and injectedFailures can QFETCH it.
Q_DECLARE_METATYPE(std::function<int()>)

namespace {

// Records the type of every event delivered to it. Update and take both hold the mutex because
// delivery may happen on another thread than the test.
class TypeObserver : public IObserver<CEventBean>
{
public:
    void Update(CEventBean* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        types.append(e->type);
    }
    // Returns the types recorded since the previous call and empties the list, so each check sees
    // only events raised after the last take. For example, after one AddOrgInfo it returns {36}.
    QList<int> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        QList<int> t = types;
        types.clear();
        return t;
    }
    std::mutex mutex;
    QList<int> types;
};

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

// Keeps an observer attached to group 0 for a scope (also when a check returns early).
struct Attached
{
    // The observer is not owned. It must outlive this object, which holds when it is declared
    // first in the same scope, because locals are destroyed in reverse order.
    explicit Attached(IObserver<CEventBean>* o) : obs(o) { svcm()->AttachServiceEvent(obs, EVENT_GROUP_DEVICE); }
    ~Attached() { svcm()->DetachServiceEvent(obs, EVENT_GROUP_DEVICE); }
    IObserver<CEventBean>* obs;
};

// Applies f to each element in list order, so QCOMPARE against a literal list also checks order.
template <class T, class F>
QList<long long> ids(const std::list<T>& l, F f)
{
    QList<long long> out;
    for (const T& x : l)
        out << f(x);
    return out;
}
QList<long long> orgIds(const std::list<COrgBean>& l) { return ids(l, [](const COrgBean& o) { return o.id; }); }
QList<long long> chnIds(const std::list<CChannelBean>& l) { return ids(l, [](const CChannelBean& c) { return c.channelId; }); }

// On failure it returns a one-element list holding the negated error code, so errors and successes
// fit in one expected column. For example, unknown device 99999 compares against {-8} when
// DevGetChannelList returns 8.
QList<long long> channels(long long dev, int type, unsigned use = 0)
{
    std::list<CChannelBean> l;
    const int r = svcm()->DevGetChannelList(dev, static_cast<tagChannelType>(type), use, l);
    return r == 0 ? chnIds(l) : QList<long long>{-r};
}

} // namespace

class TestSvcOrg : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Reset restores the fixture before every test, so folders created or deleted in one test
        // do not reach the next.
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    void organisationsAndDevices()
    {
        std::list<COrgBean> top, sub;
        // OrgGetOrgList lists only direct children, in fixture order. Parent 0 gives the two
        // roots, and parent 1 gives its five children, the last of kind 2.
        QCOMPARE(svcm()->OrgGetOrgList(0, top), 0);
        QCOMPARE(orgIds(top), (QList<long long>{1, 7}));
        QCOMPARE(svcm()->OrgGetOrgList(1, sub), 0);
        QCOMPARE(orgIds(sub), (QList<long long>{2, 3, 5, 6, 8}));
        QCOMPARE(sub.back().kind, 2);
        std::list<CDeviceBean> devs;
        QCOMPARE(svcm()->OrgGetDevList(2, devs), 0);
        const QList<long long> devIds = ids(devs, [](const CDeviceBean& d) { return d.deviceId; });
        QVERIFY(devIds.contains(101));
        QVERIFY(!devIds.contains(102));   // camera behind the recorder
        // An unknown parent fails with a nonzero code rather than answering an empty list.
        QVERIFY(svcm()->OrgGetOrgList(999, top) != 0);
        COrgBean o;
        QCOMPARE(svcm()->OrgGetOrgBean(103, o), 0);   // organisation of a device
        QCOMPARE(o.id, 2LL);
    }

    void channelLists_data()
    {
        QTest::addColumn<long long>("device");
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<long long>>("expected");
        // Ids of further channels come from SvcTesting::FurtherChannel(device, index) instead of
        // literals. identifiersAndLookups shows that such an id lies above 1 << 32.
        const long long nvrAudio = SvcTesting::FurtherChannel(101, 1);
        QTest::newRow("recorder cameras") << 101LL << 0 << QList<long long>{102, 103, 104, 105};
        QTest::newRow("recorder audio") << 101LL << 4 << QList<long long>{nvrAudio};
        QTest::newRow("recorder alarm inputs") << 101LL << 2
                                               << QList<long long>{SvcTesting::FurtherChannel(101, 2), SvcTesting::FurtherChannel(101, 3)};
        QTest::newRow("hidden kind listed") << 101LL << 5 << QList<long long>{SvcTesting::FurtherChannel(101, 5)};
        // A camera behind a recorder lists only itself as its video channel.
        QTest::newRow("camera behind recorder") << 103LL << 0 << QList<long long>{103};
        QTest::newRow("two-lens camera") << 112LL << 0 << QList<long long>{112, SvcTesting::FurtherChannel(112, 1)};
        // A kind without channels succeeds with an empty list, unlike the unknown device, which
        // yields {-8}.
        QTest::newRow("no channels kind") << 101LL << 10 << QList<long long>{};
        QTest::newRow("unknown device") << 99999LL << 0 << QList<long long>{-8};
    }
    void channelLists()
    {
        QFETCH(long long, device);
        QFETCH(int, type);
        QFETCH(QList<long long>, expected);
        // channels passes use mask 0 here; useMasks covers the other masks.
        QCOMPARE(channels(device, type), expected);
    }

    void identifiersAndLookups()
    {
        const CHN_ID alarmIn = SvcTesting::FurtherChannel(101, 2);
        // Although the id lies above 1 << 32, DevGetElement still resolves it to its device 101.
        QVERIFY(alarmIn > (1LL << 32));
        CDeviceBean d;
        QCOMPARE(svcm()->DevGetElement(alarmIn, d), 0);      // a channel id names its device
        QCOMPARE(d.deviceId, 101LL);
        QCOMPARE(svcm()->DevGetElement(104, d), 0);          // recorder channel: the camera sub-device
        QCOMPARE(d.parentId, 101LL);
        CChannelBean c;
        QCOMPARE(svcm()->GetChnInfo(104, c), 0);
        QCOMPARE(c.deviceId, 101LL);
        QCOMPARE(c.status, 2014);
        QCOMPARE(c.rights, 0x3FBFF);   // every right the catalogue defines
        // The returned channelId is the plain 110, so the bits above 1 << 32 are dropped by the
        // lookup.
        QCOMPARE(svcm()->GetChnInfo((1LL << 32) | 110, c), 0);   // group member id
        QCOMPARE(c.channelId, 110LL);
        QCOMPARE(svcm()->GetChnInfo(130, c), 0);             // a device without an own channel: its rights
        QCOMPARE(c.channelType, int(CHANNEL_TYPE_NONE));
        QCOMPARE(c.rights, 0x3FBFF);
        CChannelBean untouched;
        untouched.name = "kept";
        // A failed lookup leaves the out-parameter untouched, which the preset name "kept" proves.
        QVERIFY(svcm()->GetChnInfo(424242, untouched) != 0);
        QCOMPARE(untouched.name, std::string("kept"));
        std::string serial = "CLD0001530";
        QCOMPARE(svcm()->DevGetElement(serial, d), 0);
        QCOMPARE(d.deviceKind, 36870);
        std::string empty;
        // An empty serial is refused with a nonzero code.
        QVERIFY(svcm()->DevGetElement(empty, d) != 0);

        // findChannel answers a bool instead of the manager's int codes. Device 130 is not found
        // here, even though GetChnInfo answered for it above.
        svc::org::ChannelSummary sum;
        QVERIFY(svc::org::findChannel(113, sum));
        QVERIFY(sum.ptz && !sum.fisheye && sum.online);
        QCOMPARE(sum.streamCount, 3);
        QVERIFY(svc::org::findChannel(114, sum) && sum.fisheye);
        QVERIFY(!svc::org::findChannel(130, sum));

        std::list<CResourceBean> presets;
        // The presets of 113 come back in stored order: three entries, the first named Gate.
        QCOMPARE(svcm()->PtzGetPresetList(113, presets), 0);
        QCOMPARE(presets.size(), size_t(3));
        QCOMPARE(presets.front().name, std::string("Gate"));
    }

    void useMasks_data()
    {
        QTest::addColumn<unsigned>("use");
        // The masks cover single bits, combinations and all bits set. Each row is named by its hex
        // value, so 0x20010 becomes row "20010".
        for (unsigned u : {0u, 1u, 2u, 3u, 4u, 6u, 8u, 0x800u, 0x1000u, 0x2000u, 0x20010u, 0xFFFFFFFFu})
            QTest::newRow(qPrintable(QString::number(u, 16))) << u;
    }
    void useMasks()
    {
        // Every right is held until permissions exist, so every mask lists every channel.
        QFETCH(unsigned, use);
        QCOMPARE(channels(101, 0, use), (QList<long long>{102, 103, 104, 105}));
        std::list<CChannelBean> l;
        QCOMPARE(svcm()->DevGetLogicChannelList(1001, CHANNEL_TYPE_VIDEO, use, l), 0);
        // Folder 1001 lists its channels in folder order 110, 170, 113, not in numeric order.
        QCOMPARE(chnIds(l), (QList<long long>{110, 170, 113}));
    }

    void logicalTree()
    {
        std::list<ORG_ID> roots;
        QCOMPARE(svcm()->OrgGetRootOrgList(roots), 0);
        // Physical root 1 comes before logical root -1, and -1 is then readable as a logical
        // organisation bean.
        QCOMPARE(QList<long long>(roots.begin(), roots.end()), (QList<long long>{1, -1}));
        COrgBean g;
        QCOMPARE(svcm()->OrgGetLogicOrgBean(-1, g), 0);
        std::list<COrgBean> subs;
        QCOMPARE(svcm()->OrgGetSubOrgList(-1, subs, 3), 0);
        QCOMPARE(orgIds(subs), (QList<long long>{1, 2}));
        std::list<CChannelBean> l;
        // With use mask 1, logical organisation 1 holds three video channels. The audio query
        // below still succeeds with an empty list.
        QCOMPARE(svcm()->DevGetLogicChannelList(1, CHANNEL_TYPE_VIDEO, 1, l), 0);
        QCOMPARE(chnIds(l), (QList<long long>{110, 112, 113}));
        l.clear();
        QCOMPARE(svcm()->DevGetLogicChannelList(1, CHANNEL_TYPE_AUDIO, 1, l), 0);
        QVERIFY(l.empty());
    }

    void favourites()
    {
        // obs is declared before attached, so it is detached before it is destroyed.
        TypeObserver obs;
        Attached attached(&obs);
        long long root = 0;
        // The favourites root is 1000. After DropFavourites at the end of this test, the same call
        // fails.
        QCOMPARE(svcm()->GetCollectRoot(root), 0);
        QCOMPARE(root, 1000LL);

        COrgBean f;
        f.parentId = 1004;
        f.kind = 3;
        f.name = "Night";
        // AddOrgInfo writes the new id back into f, and every later step of this test uses that
        // id.
        QCOMPARE(svcm()->AddOrgInfo(f), 0);
        QVERIFY(f.id > 0);
        // WaitEvents lets pending events reach obs before take. One add yields exactly one type-36
        // event.
        SvcTesting::WaitEvents();
        QCOMPARE(obs.take(), QList<int>{36});
        COrgBean read;
        QCOMPARE(svcm()->OrgGetLogicOrgBean(f.id, read), 0);
        QCOMPARE(read.name, std::string("Night"));
        QCOMPARE(read.parentId, 1004LL);

        read.name = "Night shift";
        read.remark = "carried";
        // ModifyOrgInfo gets the full bean read back above, so fields not set here keep their
        // stored values.
        QCOMPARE(svcm()->ModifyOrgInfo(read), 0);
        QCOMPARE(svcm()->OrgGetLogicOrgBean(f.id, read), 0);
        QCOMPARE(read.name, std::string("Night shift"));
        QCOMPARE(read.remark, std::string("carried"));

        // Channels: duplicates ignored, removal by folder and from every folder.
        QCOMPARE(svcm()->AvAddChnsByOrg(f.id, {110, 111, 110}), 0);
        // The folder keeps first-add order and drops the repeated 110 without failing the call.
        QCOMPARE(SvcTesting::FolderChannels(f.id), (QList<CHN_ID>{110, 111}));
        CChannelBean c;
        QCOMPARE(svcm()->GetChnInfo(110, c), 0);
        // A channel held in a folder reports favourite 1 through GetChnInfo.
        QCOMPARE(int(c.favourite), 1);
        QCOMPARE(svcm()->AvDelChnsByOrg(f.id, {110}), 0);
        QCOMPARE(SvcTesting::FolderChannels(f.id), (QList<CHN_ID>{111}));
        // AvDelOneChn removes 111 from folder f.id, while folder 1003 still holds its channel 102.
        QCOMPARE(svcm()->AvDelOneChn(111), 0);
        QCOMPARE(SvcTesting::FolderChannels(f.id), QList<CHN_ID>{});
        QCOMPARE(SvcTesting::FolderChannels(1003), (QList<CHN_ID>{102}));
        // An unknown channel id makes the whole add fail.
        QVERIFY(svcm()->AvAddChnsByOrg(f.id, {424242}) != 0);

        // A folder holding folders is refused unless they go with it; the root never goes.
        QVERIFY(svcm()->BatchDeleteOrgInfo({1003}) != 0);
        QVERIFY(svcm()->BatchDeleteOrgInfo({1000}) != 0);
        QCOMPARE(svcm()->BatchDeleteOrgInfo({f.id, 1004, 1003}), 0);
        QVERIFY(svcm()->OrgGetLogicOrgBean(1003, read) != 0);
        SvcTesting::WaitEvents();
        // The count of five is compared exactly, so any change in how many events these deletes
        // raise fails this line.
        QCOMPARE(obs.take(), (QList<int>{36, 36, 36, 36, 36}));

        // Only folders below a folder are made, with names of at most 42 characters.
        COrgBean bad;
        // Parent 2 is outside the favourites tree below root 1000, so the add is refused.
        bad.parentId = 2;
        bad.kind = 3;
        bad.name = "x";
        QVERIFY(svcm()->AddOrgInfo(bad) != 0);
        bad.parentId = 1000;
        // 43 characters is one over the limit; the same bean with 42 would pass that rule.
        bad.name = std::string(43, 'a');
        QVERIFY(svcm()->AddOrgInfo(bad) != 0);

        SvcTesting::DropFavourites();
        QVERIFY(svcm()->GetCollectRoot(root) != 0);
    }

    void injectedFailures_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<std::function<int()>>("call");
        // The op name serves both as the row tag and as the key that FailNext and CountCalls use.
        auto row = [](const char* op, std::function<int()> f) { QTest::newRow(op) << QString::fromLatin1(op) << f; };
        row("OrgGetOrgList", [] { std::list<COrgBean> l; return svcm()->OrgGetOrgList(0, l); });
        row("OrgGetDevList", [] { std::list<CDeviceBean> l; return svcm()->OrgGetDevList(2, l); });
        row("OrgGetRootOrgList", [] { std::list<ORG_ID> l; return svcm()->OrgGetRootOrgList(l); });
        row("OrgGetLogicOrgBean", [] { COrgBean o; return svcm()->OrgGetLogicOrgBean(1000, o); });
        row("OrgGetSubOrgList", [] { std::list<COrgBean> l; return svcm()->OrgGetSubOrgList(1000, l, 3); });
        row("GetCollectRoot", [] { long long r; return svcm()->GetCollectRoot(r); });
        row("AddOrgInfo", [] { COrgBean o; o.parentId = 1000; o.kind = 3; o.name = "n"; return svcm()->AddOrgInfo(o); });
        // The bean is read from 1001 first, so ModifyOrgInfo gets a complete record. The result of
        // that read is ignored.
        row("ModifyOrgInfo", [] { COrgBean o; svcm()->OrgGetLogicOrgBean(1001, o); o.name = "n"; return svcm()->ModifyOrgInfo(o); });
        row("BatchDeleteOrgInfo", [] { return svcm()->BatchDeleteOrgInfo({1001}); });
        row("AvAddChnsByOrg", [] { return svcm()->AvAddChnsByOrg(1001, {111}); });
        row("AvDelChnsByOrg", [] { return svcm()->AvDelChnsByOrg(1001, {110}); });
        row("AvDelOneChn", [] { return svcm()->AvDelOneChn(110); });
        row("DevGetElement", [] { CDeviceBean d; return svcm()->DevGetElement(110, d); });
        row("GetChnInfo", [] { CChannelBean c; return svcm()->GetChnInfo(110, c); });
        row("DevGetChannelList", [] { std::list<CChannelBean> l; return svcm()->DevGetChannelList(110, CHANNEL_TYPE_VIDEO, 0, l); });
        row("DevGetLogicChannelList", [] { std::list<CChannelBean> l; return svcm()->DevGetLogicChannelList(1001, CHANNEL_TYPE_VIDEO, 0, l); });
        row("PtzGetPresetList", [] { std::list<CResourceBean> l; return svcm()->PtzGetPresetList(113, l); });
    }
    void injectedFailures()
    {
        QFETCH(QString, op);
        QFETCH(std::function<int()>, call);
        // The mutating rows all target folder 1001, so this snapshot shows whether a failed call
        // changed anything.
        const QList<CHN_ID> before = SvcTesting::FolderChannels(1001);
        // FailNext arms only the next call named op. That call answers 2033 and is counted once,
        // and the repeat answers 0.
        SvcTesting::FailNext(op, 2033);
        QCOMPARE(call(), 2033);
        QCOMPARE(SvcTesting::CountCalls(op), 1);
        QCOMPARE(SvcTesting::FolderChannels(1001), before);   // nothing changed
        QCOMPARE(call(), 0);
    }

    void testingChangesRaiseAfterStoring()
    {
        // The observer reads the service inside Update: the change is visible by then.
        struct Reader : IObserver<CEventBean>
        {
            void Update(CEventBean* e) override
            {
                // Only type-35 events are read; all others return at once.
                if (e->type != 35)
                    return;
                CChannelBean c;
                // The lookup runs inside Update, outside the lock; only the appends share the
                // mutex with the test.
                CServiceManager::GetInstance()->GetChnInfo(170, c);
                std::lock_guard<std::mutex> lock(mutex);
                seen.append(c.status);
                names.append(QString::fromStdString(c.name));
            }
            std::mutex mutex;
            QList<int> seen;
            QStringList names;
        } reader;
        {
            Attached attached(&reader);
            SvcTesting::SetDeviceStatus(170, 5001);
            SvcTesting::SetChannelName(170, QStringLiteral("Gate <b>A</b>"));
            SvcTesting::WaitEvents();
        }
        // Two type-35 events arrive, one per setter, and both already see 5001. So the status is
        // stored before the first event is raised.
        QCOMPARE(reader.seen, (QList<int>{5001, 5001}));
        QCOMPARE(reader.names.last(), QStringLiteral("Gate <b>A</b>"));
        CDeviceBean d;
        QCOMPARE(svcm()->DevGetElement(170, d), 0);
        // The status set on channel 170 also shows as the device status through DevGetElement.
        QCOMPARE(d.status, 5001);
    }
};

QV_TEST_CLASS(TestSvcOrg)
#include "tst_svc_org.moc"
