/*
 * Tests the live-view side of the service manager: window handles and layouts per screen, each
 * user's last screen state, pane counts per layout, stored views, group and camera renaming,
 * patrols, local and central recording events, and device refresh. initTestCase sets the passwords
 * once; init resets the simulated service and logs in as admin, and cleanup logs out after each
 * test. EventLog attaches to one event group for its lifetime and copies what each event carries
 * during Update, and take waits for pending events so that checks follow the calls that raise
 * them.
 */
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_live.h"
#include "svc_testing.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <mutex>

// Registering std::function<int()> as a metatype lets each data row hold a callable that QFETCH
// can return.
Q_DECLARE_METATYPE(std::function<int()>)

namespace {

// The admin value logs in as admin, and the demo value logs in as operator1 and operator2.
const char* const kAdminPw = "Adm1n-secret";
const char* const kDemoPw = "Dem0-secret";

CServiceManager* svcm() { return CServiceManager::GetInstance(); }

// Yields distinct non-null handles, so fakeWnd(4) is 0x7100004, the form in which the journal
// prints handles.
N_HWND fakeWnd(int n)
{
    return reinterpret_cast<N_HWND>(quintptr(0x7100000 + n));
}

// Copies what it needs inside Update, as the client's observers do.
class EventLog : public IObserver<CEventBean>
{
public:
    // type is always filled in; path, kind and fileThere are set only for type 67 and otherwise
    // keep "", -1 and false.
    struct Seen
    {
        int type = 0;
        QString path;
        int kind = -1;
        bool fileThere = false;
    };
    explicit EventLog(tagEventGroup g) : group(g) { svcm()->AttachServiceEvent(this, group); }
    ~EventLog() override { svcm()->DetachServiceEvent(this, group); }
    // For type 67, B points at the std::string path and C at the int kind. Checking the file's
    // existence here, inside the callback, shows that the file exists at the moment the event is
    // delivered.
    void Update(CEventBean* e) override
    {
        Seen s;
        s.type = e->type;
        if (e->type == 67) {
            s.path = QString::fromStdString(*reinterpret_cast<std::string*>(e->B));
            s.kind = *reinterpret_cast<int*>(e->C);
            s.fileThere = QFileInfo(s.path).isFile();
        }
        std::lock_guard<std::mutex> lock(mutex);
        seen.append(s);
    }
    // Waits for pending events first, then hands over and clears everything seen so far.
    QList<Seen> take()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QList<Seen> t = seen;
        seen.clear();
        return t;
    }
    // Drains the log like take, keeping only the event types.
    QList<int> types()
    {
        QList<int> out;
        for (const Seen& s : take())
            out << s.type;
        return out;
    }
    tagEventGroup group;
    std::mutex mutex;
    QList<Seen> seen;
};

QList<long long> viewIds(const std::list<CViewBean>& l)
{
    QList<long long> out;
    for (const CViewBean& v : l)
        out << v.id;
    return out;
}

// Of the 64 default panes, only slots 0, 2 and 3 get values, so a store that drops empty panes
// keeps exactly 3.
CViewBean newView(const char* name, int layout)
{
    CViewBean v;
    v.name = name;
    v.layout = layout;
    v.kind = 0;   // the caller's kind is not trusted: an added view is always an own view
    for (int i = 0; i < 64; ++i)
        v.panes[i] = CViewRes();   // as the grid writes them: 64 entries
    v.panes[0].channelId = 110;
    v.panes[0].stream = 1;
    v.panes[2].kind = 1;
    v.panes[2].seqId = 2;
    v.panes[3].channelId = 113;
    v.panes[3].preset = 3;
    v.panes[3].deviceCode = "QVD000113";
    return v;
}

} // namespace

class TestSvcLive : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
    }

    // Runs before every test, so each test starts from the seed with an admin session.
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    // ---- every call needs a login; list reads answer with nothing ---------------------------
    void refusedWithoutLogin_data()
    {
        QTest::addColumn<std::function<int()>>("call");
        // Adds one named row holding the callable to run once logged out.
        auto row = [](const char* n, std::function<int()> f) { QTest::newRow(n) << f; };
        row("GetLastScreenState", []() { tagVideoLayout l; long long v; return svcm()->GetLastScreenState(0, l, v); });
        row("SetLastScreenState", []() { return svcm()->SetLastScreenState(0, VIDEO_LAYOUT_4, -1); });
        row("ViewGetElement", []() { CViewBean v; return svcm()->ViewGetElement(6, v); });
        row("ViewAddElement", []() { CViewBean v = newView("x", 3); return svcm()->ViewAddElement(v); });
        row("ViewModifyElement", []() { CViewBean v = newView("x", 3); v.id = 6; return svcm()->ViewModifyElement(v); });
        row("PatrolGetElement", []() { CPatrolBean p; return svcm()->PatrolGetElement(1, p); });
        row("GroupGetElement", []() { CGroupBean g; return svcm()->GroupGetElement(2, g); });
        row("GroupModifyElement", []() { CGroupBean g; g.id = 2; g.name = "x"; return svcm()->GroupModifyElement(g); });
        row("GroupSetCamera", []() { CDeviceBean d; d.name = "x"; return svcm()->GroupSetCamera(110, d); });
        row("DevRefreshElements", []() { return svcm()->DevRefreshElements(101); });
    }
    void refusedWithoutLogin()
    {
        QFETCH(std::function<int()>, call);
        // The logout must succeed because init logged in; every listed call, reads included, then
        // returns 2001.
        QCOMPARE(svcm()->SessionLogout(), 0);
        QCOMPARE(call(), 2001);
    }

    // ---- screens ---------------------------------------------------------------------------
    void screenWindowsAndLayout()
    {
        // Slots 2 and 4 to 63 stay null; the service keeps all 64 slots for the screen.
        void* handles[64] = {};
        handles[0] = fakeWnd(1);
        handles[1] = fakeWnd(2);
        handles[3] = fakeWnd(4);
        QCOMPARE(svcm()->AvSetScreenWnd(2, handles), 0);
        QCOMPARE(svc::screenHandles(2).size(), size_t(64));
        QCOMPARE(svc::screenHandles(2)[3], static_cast<void*>(fakeWnd(4)));
        std::swap(handles[0], handles[3]);   // a pane swap registers again
        QCOMPARE(svcm()->AvSetScreenWnd(2, handles), 0);
        QCOMPARE(svc::screenHandles(2)[0], static_cast<void*>(fakeWnd(4)));
        QCOMPARE(svc::screenHandles(2)[3], static_cast<void*>(fakeWnd(1)));
        // The journal names the handles in slot order, up to the last one.
        const auto calls = SvcTesting::Journal();
        QCOMPARE(calls.last().op, QStringLiteral("AvSetScreenWnd"));
        // Slots print up to the last non-null one: slot 0 is now 0x7100004, slot 1 is 0x7100002,
        // the null slot 2 prints as 0, and slot 3 is 0x7100001, while the null slots 4 to 63 are
        // omitted.
        QCOMPARE(calls.last().args, QStringLiteral("2, [0x7100004 0x7100002 0 0x7100001]"));

        // A null array or screen 16 returns 2, and screen 16 stores nothing.
        QCOMPARE(svcm()->AvSetScreenWnd(2, nullptr), 2);
        QCOMPARE(svcm()->AvSetScreenWnd(16, handles), 2);
        QVERIFY(svc::screenHandles(16).empty());

        // VIDEO_LAYOUT_16 is stored as 15, the same value the seeded 16-Split view uses;
        // VIDEO_LAYOUT_NONE is refused with 2 and the previous layout stays.
        QCOMPARE(svcm()->AvSetLayout(2, VIDEO_LAYOUT_16), 0);
        QCOMPARE(svc::screenLayout(2), 15);
        QCOMPARE(svcm()->AvSetLayout(2, VIDEO_LAYOUT_NONE), 2);
        QCOMPARE(svc::screenLayout(2), 15);
    }

    void lastScreenStatePerUser()
    {
        tagVideoLayout layout = VIDEO_LAYOUT_4;
        long long view = 0;
        // Screen 2 is seeded for admin with layout 17 and view 7.
        QCOMPARE(svcm()->GetLastScreenState(2, layout, view), 0);   // seeded for the administrator
        QCOMPARE(int(layout), 17);
        QCOMPARE(view, 7LL);

        QCOMPARE(svcm()->SetLastScreenState(3, VIDEO_LAYOUT_9, 6), 0);
        // The second set overwrites the first, so the read returns 15 and -1. Value 27 is refused
        // with 2.
        QCOMPARE(svcm()->SetLastScreenState(3, VIDEO_LAYOUT_16, -1), 0);
        QCOMPARE(svcm()->GetLastScreenState(3, layout, view), 0);
        QCOMPARE(int(layout), 15);
        QCOMPARE(view, -1LL);
        QCOMPARE(svcm()->SetLastScreenState(3, static_cast<tagVideoLayout>(27), -1), 2);

        // Another user has screens of their own: nothing stored, the values stay as preset.
        QCOMPARE(svcm()->SessionLogout(), 0);
        QCOMPARE(svcm()->SessionLogin("operator1", kDemoPw, 0), 0);
        layout = VIDEO_LAYOUT_4;
        view = 0;
        // Screen 3 has no stored state for operator1, so the read returns 8 and leaves the preset
        // VIDEO_LAYOUT_4, which reads as 3, and view 0. operator1's own set then leaves admin's
        // screen 3 at 15.
        QCOMPARE(svcm()->GetLastScreenState(3, layout, view), 8);
        QCOMPARE(int(layout), 3);
        QCOMPARE(view, 0LL);
        QCOMPARE(svcm()->SetLastScreenState(3, VIDEO_LAYOUT_1, 6), 0);

        QCOMPARE(svcm()->SessionLogout(), 0);
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
        QCOMPARE(svcm()->GetLastScreenState(3, layout, view), 0);
        QCOMPARE(int(layout), 15);
    }

    void paneCountOfLayout_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("panes");
        // The counts are indexed by layout value, so layout 11 gives 9 panes, 15 gives 16 and 17
        // gives 25; 21, 27 and -1 give 0.
        const int counts[] = {1, 2, 3, 4, 4, 4, 5, 5, 6, 7, 8, 9, 10, 10, 13, 16, 17, 25, 32, 36, 64};
        for (int i = 0; i <= 20; ++i)
            QTest::addRow("layout %d", i) << i << counts[i];
        QTest::newRow("custom") << 21 << 0;
        QTest::newRow("none") << 27 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    void paneCountOfLayout()
    {
        QFETCH(int, layout);
        QFETCH(int, panes);
        QCOMPARE(CCommonUtil::GetWndCountByViewLayout(static_cast<tagVideoLayout>(layout)), panes);
    }

    // ---- views -----------------------------------------------------------------------------
    void seededViews()
    {
        std::list<CViewBean> views;
        // The list read returns views 1 to 8. Kind 0 views come without panes, while kind 1 views
        // carry theirs.
        QCOMPARE(svcm()->ViewQueryElement(views, 1), 0);
        QCOMPARE(viewIds(views), (QList<long long>{1, 2, 3, 4, 5, 6, 7, 8}));
        QStringList names;
        QList<int> layouts;
        for (const CViewBean& v : views) {
            if (v.kind == 0) {
                names << QString::fromStdString(v.name);
                layouts << v.layout;
                QVERIFY(v.panes.empty());
            } else {
                QCOMPARE(v.kind, 1);
                QVERIFY(!v.panes.empty());
            }
        }
        QCOMPARE(names, (QStringList{"1-Split", "4-Split", "9-Split", "16-Split", "25-Split"}));
        QCOMPARE(layouts, (QList<int>{0, 3, 11, 15, 17}));
        QCOMPARE(std::next(views.begin(), 6)->layout, 17);   // one 25-pane own view
    }

    void getViewRefusesTreeNodes_data()
    {
        // Ids of 0 or below are refused with 2 and an unknown id returns 8; in both cases the
        // output keeps its sentinel name, and a success fills in the id that was asked for.
        QTest::addColumn<long long>("id");
        QTest::addColumn<int>("result");
        QTest::newRow("default view node") << -1LL << 2;
        QTest::newRow("custom view node") << -2LL << 2;
        QTest::newRow("zero") << 0LL << 2;
        QTest::newRow("missing") << 999LL << 8;
        QTest::newRow("built-in") << 3LL << 0;
        QTest::newRow("own") << 6LL << 0;
    }
    void getViewRefusesTreeNodes()
    {
        QFETCH(long long, id);
        QFETCH(int, result);
        CViewBean v;
        v.name = "untouched";
        QCOMPARE(svcm()->ViewGetElement(id, v), result);
        if (result != 0)
            QCOMPARE(v.name, std::string("untouched"));
        else
            QCOMPARE(v.id, id);
    }

    void addViewStoresAndReports()
    {
        EventLog views(EVENT_GROUP_VIEW);
        CViewBean v = newView("Night Shift", 3);
        // The service assigns an id above the seeded 7 and writes it back into the bean along with
        // kind 1, replacing the 0 given by newView. The view group receives one event of type 59.
        QCOMPARE(svcm()->ViewAddElement(v), 0);
        QVERIFY(v.id > 7);
        QCOMPARE(v.kind, 1);
        QCOMPARE(views.types(), QList<int>{59});

        CViewBean back;
        QCOMPARE(svcm()->ViewGetElement(v.id, back), 0);
        QCOMPARE(back.name, std::string("Night Shift"));
        QCOMPARE(back.kind, 1);
        QCOMPARE(back.layout, 3);
        QCOMPARE(back.panes.size(), size_t(3));   // empty panes are not kept
        QCOMPARE(back.panes.at(0).channelId, 110LL);
        QCOMPARE(back.panes.at(0).stream, 1);
        QCOMPARE(back.panes.at(2).kind, 1);
        QCOMPARE(back.panes.at(2).seqId, 2);
        QCOMPARE(back.panes.at(3).preset, 3);
        QCOMPARE(back.panes.at(3).deviceCode, std::string("QVD000113"));

        // The same name again, an empty name, a layout or pane outside the range: refused, no event.
        CViewBean dup = newView("Night Shift", 0);
        QCOMPARE(svcm()->ViewAddElement(dup), 2027);
        // A refused add writes -1 into the caller's id. Clashing with the built-in name 4-Split
        // also returns 2027.
        QCOMPARE(dup.id, -1LL);
        CViewBean builtinName = newView("4-Split", 3);
        QCOMPARE(svcm()->ViewAddElement(builtinName), 2027);
        // A blank name, layout 21 (which has 0 panes in the layout table) and a pane at index 64
        // each return 2. None of these refusals raises an event.
        CViewBean empty = newView("  ", 3);
        QCOMPARE(svcm()->ViewAddElement(empty), 2);
        CViewBean badLayout = newView("Wide", 21);
        QCOMPARE(svcm()->ViewAddElement(badLayout), 2);
        CViewBean badPane = newView("Far", 3);
        badPane.panes[64].channelId = 110;
        QCOMPARE(svcm()->ViewAddElement(badPane), 2);
        QCOMPARE(views.types(), QList<int>{});

        std::list<CViewBean> all;
        QCOMPARE(svcm()->ViewQueryElement(all, 1), 0);
        // The added view appears after the seeded ones.
        QCOMPARE(viewIds(all).last(), v.id);
    }

    void modifyView()
    {
        EventLog views(EVENT_GROUP_VIEW);
        CViewBean v;
        QCOMPARE(svcm()->ViewGetElement(6, v), 0);
        // Layout 11 has 9 panes, numbered 0 to 8, so slot 8 is its last valid pane.
        v.layout = 11;
        v.name = "Entrances East";
        v.panes.clear();
        v.panes[8].channelId = 111;
        QCOMPARE(svcm()->ViewModifyElement(v), 0);
        QCOMPARE(views.types(), QList<int>{59});
        CViewBean back;
        QCOMPARE(svcm()->ViewGetElement(6, back), 0);
        QCOMPARE(back.layout, 11);
        QCOMPARE(back.name, std::string("Entrances East"));
        QCOMPARE(back.panes.size(), size_t(1));   // the whole record replaced the old panes
        QCOMPARE(back.panes.at(8).channelId, 111LL);

        CViewBean builtin;
        QCOMPARE(svcm()->ViewGetElement(2, builtin), 0);
        builtin.panes[0].channelId = 110;
        // View 2 is a built-in view, and any change to it returns 4; the read after these refusals
        // shows that its panes stay empty.
        QCOMPARE(svcm()->ViewModifyElement(builtin), 4);
        builtin.kind = 1;   // claiming another kind does not help
        QCOMPARE(svcm()->ViewModifyElement(builtin), 4);
        CViewBean other = back;
        other.name = "Site Overview";   // the name of view 7
        // Another view's name returns 2027 and an unknown id returns 8; none of these refusals
        // raises an event.
        QCOMPARE(svcm()->ViewModifyElement(other), 2027);
        other.id = 999;
        other.name = "Nowhere";
        QCOMPARE(svcm()->ViewModifyElement(other), 8);
        QCOMPARE(views.types(), QList<int>{});
        CViewBean stillBuiltin;
        QCOMPARE(svcm()->ViewGetElement(2, stillBuiltin), 0);
        QVERIFY(stillBuiltin.panes.empty());
    }

    // ---- groups ----------------------------------------------------------------------------
    void groupsWithMembers()
    {
        std::list<CGroupBean> groups;
        // Two groups are seeded. Member ids pack the group in the high 32 bits and the device in
        // the low 32, and a member id acts as its device's channel, both for channel info and for
        // playback.
        QCOMPARE(svcm()->GroupQueryElement(groups, 0), 0);
        QCOMPARE(groups.size(), size_t(2));
        QCOMPARE(groups.front().id, 1LL);
        QList<long long> members;
        for (const CGroupMember& m : groups.front().members)
            members << m.id;
        QCOMPARE(members, (QList<long long>{(1LL << 32) | 110, (1LL << 32) | 112, (1LL << 32) | 113}));
        QCOMPARE(groups.front().members.front().name, std::string("Lobby Camera"));
        // A member id plays as the member device's own channel.
        CChannelBean c;
        QCOMPARE(svcm()->GetChnInfo(members.at(2), c), 0);
        QCOMPARE(c.channelId, 113LL);
        QVERIFY(c.rights & 0x1);
        QCOMPARE(svcm()->AvPlayLive(members.at(2), fakeWnd(5), 255), 0);
        CPlayStatusBean st;
        QCOMPARE(svcm()->AvPlayGetStatus(fakeWnd(5), st), 0);
        QCOMPARE(st.chnId, 113LL);   // the pane reports the channel itself
        svcm()->AvStopPlay(fakeWnd(5));

        CGroupBean lobby;
        QCOMPARE(svcm()->GroupGetElement(2, lobby), 0);
        QCOMPARE(lobby.name, std::string("Lobby Group"));
        // Device 110 is a member of both groups, under group ids 1 and 2.
        QCOMPARE(lobby.members.front().id, (2LL << 32) | 110);   // the device both groups share
        CGroupBean none;
        // A favourites folder id and -1 both return 8, like any id that is not a group.
        QCOMPARE(svcm()->GroupGetElement(1000, none), 8);   // a favourites folder is no group
        QCOMPARE(svcm()->GroupGetElement(-1, none), 8);
    }

    void renameGroup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        QTest::newRow("new name") << "Front Desk" << 0;
        QTest::newRow("taken") << "default" << 2033;
        QTest::newRow("default group, any case") << "dEFAULT gROUP" << 2033;
        QTest::newRow("blank") << " " << 2;
    }
    void renameGroup()
    {
        QFETCH(QString, name);
        QFETCH(int, result);
        EventLog tree(EVENT_GROUP_DEVICE);
        CGroupBean g;
        QCOMPARE(svcm()->GroupGetElement(2, g), 0);
        g.name = name.toStdString();
        // A refusal keeps the name Lobby Group and the three members and raises no event. A
        // success raises type 35 in the device group and also renames the logical tree node 2.
        QCOMPARE(svcm()->GroupModifyElement(g), result);
        CGroupBean back;
        QCOMPARE(svcm()->GroupGetElement(2, back), 0);
        QCOMPARE(QString::fromStdString(back.name), result == 0 ? name : QStringLiteral("Lobby Group"));
        QCOMPARE(back.members.size(), size_t(3));
        QCOMPARE(tree.types(), result == 0 ? QList<int>{35} : QList<int>{});
        if (result == 0) {   // the logical tree shows the new name
            COrgBean o;
            QCOMPARE(svcm()->OrgGetLogicOrgBean(2, o), 0);
            QCOMPARE(QString::fromStdString(o.name), name);
        }
    }

    void renameCamera_data()
    {
        QTest::addColumn<long long>("id");
        QTest::addColumn<long long>("channel");
        QTest::addColumn<bool>("deviceToo");
        QTest::newRow("camera by channel") << 110LL << 110LL << true;
        QTest::newRow("camera by member id") << ((2LL << 32) | 111) << 111LL << true;
        QTest::newRow("recorder channel") << 103LL << 103LL << true;
        QTest::newRow("second lens") << ((0x40000001LL << 32) | 112) << ((0x40000001LL << 32) | 112) << false;
    }
    void renameCamera()
    {
        QFETCH(long long, id);
        QFETCH(long long, channel);
        QFETCH(bool, deviceToo);
        EventLog tree(EVENT_GROUP_DEVICE);
        CDeviceBean d;
        QCOMPARE(svcm()->DevGetElement(id, d), 0);
        // The old device name is kept so the second-lens row can check that the device is not
        // renamed.
        const std::string deviceName = d.name;
        // The name holds non-ASCII UTF-8 bytes, which the channel read must return unchanged.
        d.name = "Renamed \xe2\x80\x94 Cam";
        QCOMPARE(svcm()->GroupSetCamera(id, d), 0);
        QCOMPARE(tree.types(), QList<int>{35});
        CChannelBean c;
        QCOMPARE(svcm()->GetChnInfo(channel, c), 0);
        QCOMPARE(c.name, d.name);
        CDeviceBean after;
        QCOMPARE(svcm()->DevGetElement(channel, after), 0);
        QCOMPARE(after.name, deviceToo ? d.name : deviceName);
    }

    void groupChangesNeedDeviceRight()
    {
        QCOMPARE(svcm()->SessionLogout(), 0);
        // operator2 may read group 2, but both renames return 2026 and channel 110 keeps its
        // seeded name.
        QCOMPARE(svcm()->SessionLogin("operator2", kDemoPw, 0), 0);
        CGroupBean g;
        QCOMPARE(svcm()->GroupGetElement(2, g), 0);
        g.name = "Mine";
        QCOMPARE(svcm()->GroupModifyElement(g), 2026);
        CDeviceBean d;
        d.name = "Mine";
        QCOMPARE(svcm()->GroupSetCamera(110, d), 2026);
        CChannelBean c;
        QCOMPARE(svcm()->GetChnInfo(110, c), 0);
        QCOMPARE(c.name, std::string("Lobby Camera"));
        CDeviceBean none;
        none.name = "x";
        QCOMPARE(svcm()->SessionLogout(), 0);
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
        // Back as admin, further() also returns 8 because it has no video channel to rename.
        QCOMPARE(svcm()->GroupSetCamera(101, none), 8);   // a recorder has no video channel of its own
        QCOMPARE(svcm()->GroupSetCamera(further(), none), 8);
    }

    // ---- sequence resources ----------------------------------------------------------------
    void patrols()
    {
        std::list<CPatrolBean> all;
        // Three patrols are seeded: two enabled, with intervals from 10 to 20 and 3 to 4 resources
        // each. Patrol 2 is checked field by field.
        QCOMPARE(svcm()->PatrolQueryElement(all, 1), 0);
        QCOMPARE(all.size(), size_t(3));
        int enabled = 0;
        for (const CPatrolBean& p : all) {
            enabled += p.enabled ? 1 : 0;
            QVERIFY(p.interval >= 10 && p.interval <= 20);
            QVERIFY(p.resList.size() >= 3 && p.resList.size() <= 4);
        }
        QCOMPARE(enabled, 2);
        CPatrolBean p;
        QCOMPARE(svcm()->PatrolGetElement(2, p), 0);
        QCOMPARE(p.name, std::string("Lobby Presets"));
        QCOMPARE(p.interval, 15);
        QCOMPARE(int(p.resList.size()), 3);
        QCOMPARE(p.resList[1].channelId, 113LL);
        QCOMPARE(p.resList[1].preset, 3);
        QCOMPARE(p.resList[2].stream, 0);
        CPatrolBean missing;
        // An unknown id returns 8 and -1 returns 2, and the output resource list stays empty.
        QCOMPARE(svcm()->PatrolGetElement(99, missing), 8);
        QCOMPARE(svcm()->PatrolGetElement(-1, missing), 2);
        QVERIFY(missing.resList.empty());
    }

    // ---- recording events --------------------------------------------------------------------
    void localRecordingSaved_data()
    {
        // Format 0 writes mp4 and format 1 writes ts; the config is stored before recording so the
        // file lands in the temporary folder.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("mp4") << 0 << "mp4";
        QTest::newRow("ts") << 1 << "ts";
    }
    void localRecordingSaved()
    {
        QFETCH(int, format);
        QFETCH(QString, suffix);
        QTemporaryDir folder;
        CRecordParam cfg;
        QCOMPARE(svcm()->GetSysConfig(SYS_CFG_RECORD, &cfg), 0);
        cfg.nLocalFormat = format;
        cfg.strLocalPath = folder.path().toStdString() + "/";
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_RECORD, &cfg), 0);

        EventLog live(EVENT_GROUP_LIVE_RECORD);
        EventLog panes(EVENT_GROUP_PANE);
        // Record calls on a pane with nothing playing return 1, and stop on a playing pane that is
        // not recording also returns 1. panes.take() discards the playback events so that only
        // event 62 from starting the recording is checked, and a second start returns 11.
        QCOMPARE(svcm()->AvStopRecord(fakeWnd(1)), 1);     // nothing plays
        QCOMPARE(svcm()->AvStartRecord(fakeWnd(1)), 1);
        QCOMPARE(svcm()->AvPlayLive(110, fakeWnd(1), 255), 0);
        QCOMPARE(svcm()->AvStopRecord(fakeWnd(1)), 1);     // not recording
        panes.take();
        QCOMPARE(svcm()->AvStartRecord(fakeWnd(1)), 0);
        QCOMPARE(svcm()->AvStartRecord(fakeWnd(1)), 11);
        CPlayStatusBean st;
        QCOMPARE(svcm()->AvPlayGetStatus(fakeWnd(1), st), 0);
        QCOMPARE(st.localRecord, 1);
        QCOMPARE(panes.types(), QList<int>{62});
        QCOMPARE(svcm()->AvStopRecord(fakeWnd(1)), 0);
        QCOMPARE(svcm()->AvPlayGetStatus(fakeWnd(1), st), 0);
        QCOMPARE(st.localRecord, 0);

        // Stopping raises exactly one type 67 event. Its kind equals the configured format, and
        // the file lies in a folder named after the camera under the configured path.
        const auto seen = live.take();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].type, 67);
        QCOMPARE(seen[0].kind, format);
        QVERIFY(seen[0].fileThere);   // the file is written before it is reported
        const QFileInfo file(seen[0].path);
        QCOMPARE(file.suffix(), suffix);
        QVERIFY(file.absoluteFilePath().startsWith(folder.path() + "/Lobby Camera/"));
        QVERIFY(file.size() > 0);
        QCOMPARE(CCommonUtil::GetFilePath(seen[0].path), folder.path() + "/Lobby Camera");
        QCOMPARE(CCommonUtil::GetFileName(seen[0].path), file.fileName());
        std::string dir = CCommonUtil::GetFilePath(seen[0].path).toStdString();
        std::string name = file.fileName().toStdString();
        int kind = seen[0].kind;
        // For this file the call returns 0 and leaves the name unchanged.
        QCOMPARE(CCommonUtil::GetRecordFileRealName(dir, name, kind), 0);
        QCOMPARE(QString::fromStdString(name), file.fileName());
        svcm()->AvStopPlay(fakeWnd(1));
    }

    void centralRecordingStopped()
    {
        EventLog live(EVENT_GROUP_LIVE_RECORD);
        // Stopping before anything plays returns 1, as does a second stop after the first.
        QCOMPARE(svcm()->AvStopManualRec(fakeWnd(2)), 1);
        QCOMPARE(svcm()->AvPlayLive(113, fakeWnd(2), 0), 0);
        QCOMPARE(svcm()->AvStartManualRec(fakeWnd(2)), 0);
        CPlayStatusBean st;
        QCOMPARE(svcm()->AvPlayGetStatus(fakeWnd(2), st), 0);
        QCOMPARE(st.centralRecord, 1);
        QCOMPARE(svcm()->AvStopManualRec(fakeWnd(2)), 0);
        QCOMPARE(svcm()->AvStopManualRec(fakeWnd(2)), 1);
        // The live-record group receives only one event, type 68, over the whole start and stop
        // sequence.
        QCOMPARE(live.types(), QList<int>{68});
        svcm()->AvStopPlay(fakeWnd(2));
    }

    // ---- device refresh ----------------------------------------------------------------------
    void refreshDevice()
    {
        // A 50 ms delay lets state 1 return to 0 quickly. QTRY_COMPARE re-evaluates the comma
        // expression, which reads the device again and then yields refreshState, until it reaches
        // 0.
        svc::setDeviceRefreshDelayMs(50);
        EventLog tree(EVENT_GROUP_DEVICE);
        CDeviceBean d;
        QCOMPARE(svcm()->DevRefreshElements(101), 0);
        QCOMPARE(svcm()->DevGetElement(101, d), 0);
        QCOMPARE(d.refreshState, 1);
        QTRY_COMPARE((svcm()->DevGetElement(101, d), d.refreshState), 0);
        // A single refresh raises two type 35 events in the device group.
        QCOMPARE(tree.types(), (QList<int>{35, 35}));
        QCOMPARE(svcm()->DevRefreshElements(4242), 8);
        QCOMPARE(svcm()->DevRefreshElements(171), 5001);   // offline: its status code
        // Sets the 800 ms delay used by the other tests again.
        svc::setDeviceRefreshDelayMs(800);
    }

private:
    static long long further() { return (0x40000002LL << 32) | 101; }   // an alarm input
};

QV_TEST_CLASS(TestSvcLive)
#include "tst_svc_live.moc"
