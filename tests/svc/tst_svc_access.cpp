/*
 * Tests the access-control side of the service: door commands, person and card records, and the
 * search of access logs. Each test starts from SvcTesting::Reset and an admin login. The helpers
 * build query structures and log rows so the checks read as data, and doorState reads a door's
 * state back after a command. One EventLog member collects events for whichever group a test
 * attaches it to, and cleanup detaches it from both groups before resetting again.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_access.h"
#include "svc_testing_alarm.h"
#include "svc_testing_org.h"
#include <mutex>

namespace {

// Shorthand for the singleton every test drives.
CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

const CHN_ID kMainDoor = SvcTesting::FurtherChannel(141, 1);   // online, open
const CHN_ID kBackDoor = SvcTesting::FurtherChannel(141, 2);   // online, closed
const CHN_ID kServerDoor = SvcTesting::FurtherChannel(141, 3); // offline (2001)
const CHN_ID kSideDoor = SvcTesting::FurtherChannel(141, 4);   // online, state 2
const CHN_ID kGateDoor = SvcTesting::FurtherChannel(143, 1);   // offline (5001)

// Keeps the event's type, its B as kind and, when A is nonzero, a copy of the id list A points to,
// taken while Update runs rather than keeping the pointer.
class EventLog : public IObserver<CEventBean>
{
public:
    struct Seen
    {
        int type = 0;
        std::list<long long> ids;
        long long kind = 0;
    };
    void Update(CEventBean* e) override
    {
        Seen s;
        s.type = e->type;
        s.kind = e->B;
        if (e->A)
            s.ids = *reinterpret_cast<std::list<long long>*>(static_cast<quintptr>(e->A));
        std::lock_guard<std::mutex> lock(mutex);
        seen.append(s);
    }
    // Waits for pending deliveries first, so events raised by the calls just made are in the list,
    // then returns them and empties it for the next take.
    QList<Seen> take()
    {
        SvcTesting::WaitEvents();
        std::lock_guard<std::mutex> lock(mutex);
        QList<Seen> out = seen;
        seen.clear();
        return out;
    }
    std::mutex mutex;
    QList<Seen> seen;
};

// Searches the door channels of the list chosen by the low 32 bits of the door's id and returns
// that door's state, or -100 when the door is not in the list.
int doorState(CHN_ID door)
{
    std::list<CChannelBean> doors;
    svcm()->DevGetChannelList(door & 0xFFFFFFFF, CHANNEL_TYPE_DOOR, 0x80, doors);
    for (const CChannelBean& c : doors)
        if (c.channelId == door)
            return c.door.doorState;
    return -100;
}

// condCount is set from the list size; findChecks then moves it by one either way to check that a
// count not matching the list is refused.
CAcsLogQueryInfo query(std::list<CAcsLogQueryCond> conds, int start = 0, int size = 50)
{
    CAcsLogQueryInfo q;
    q.pageStart = start;
    q.pageSize = size;
    q.conds = conds;
    q.condCount = static_cast<int>(conds.size());
    return q;
}

CAcsLogQueryCond cond(int key, int op, const std::string& value)
{
    CAcsLogQueryCond c;
    c.key = key;
    c.op = op;
    c.value = value;
    return c;
}

// Door number and alarm type are fixed; only person, door name and card number vary between the
// rows the search tests tell apart.
CAcsLog logLike(const char* person, const char* door = "Test Door", const char* card = "5550001")
{
    CAcsLog l;
    l.alarmType = 100401;
    l.personName = person;
    l.doorName = door;
    l.doorNo = "7";
    l.cardNo = card;
    return l;
}

} // namespace

class TestSvcAccess : public QObject
{
    Q_OBJECT
private slots:
    // Every test starts from reset data as admin; tests that need another user log in again
    // themselves.
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }
    // doorCommand attaches m_events to the device group and personLifecycle to the access group;
    // detaching both before Reset leaves no observer on for the next test.
    void cleanup()
    {
        svcm()->DetachServiceEvent(&m_events, EVENT_GROUP_ACCESS);
        svcm()->DetachServiceEvent(&m_events, EVENT_GROUP_DEVICE);
        SvcTesting::Reset();
    }

    // Checks the demo data a reset provides: 25 to 35 persons in id order, awkward names, zero to
    // three cards each, three known door states, and 2000 access logs spread over about a hundred
    // days.
    void demoSite()
    {
        std::list<CAcsPerson> persons;
        QCOMPARE(svcm()->GetACSPersonlist(persons), 0);
        QVERIFY(persons.size() >= 25 && persons.size() <= 35);
        bool comma = false, formula = false, chinese = false;
        long long last = 0;
        int withoutCards = 0, withThree = 0;
        for (const CAcsPerson& p : persons) {
            QVERIFY(p.personId > last);   // id order
            last = p.personId;
            const QString name = QString::fromStdString(p.name);
            comma = comma || name.contains(QLatin1Char(','));
            formula = formula || name.startsWith(QLatin1Char('='));
            // 0x4E00 starts the CJK Unified Ideographs block, so a first character at or above it
            // counts as Chinese here.
            chinese = chinese || name.at(0).unicode() >= 0x4E00;
            std::list<CAcsPersonCard> cards;
            QCOMPARE(svcm()->GetACSPersonCardList(p.personId, cards), 0);
            QVERIFY(cards.size() <= 3);
            withoutCards += cards.empty();
            withThree += cards.size() == 3;
        }
        QVERIFY(comma && formula && chinese);
        QVERIFY(withoutCards > 0 && withThree > 0);

        QCOMPARE(doorState(kSideDoor), 2);
        QCOMPARE(doorState(kMainDoor), 0);
        QCOMPARE(doorState(kBackDoor), 1);

        std::list<CAcsLog> logs;
        int count = -1;
        CAcsLogQueryInfo all = query({}, 0, 1000);
        // count receives the total of matches, 2000, while the page holds at most pageSize rows,
        // here 1000.
        QCOMPARE(svcm()->FindACSLogs(all, logs, &count), 0);
        QCOMPARE(count, 2000);
        QCOMPARE(int(logs.size()), 1000);
        // Rows come newest first, so the front of the first page is the newest log.
        const N_TIME_T newest = logs.front().eventTime;
        QVERIFY(newest <= QDateTime::currentSecsSinceEpoch());
        // Start 1999 of 2000 is the last row, the oldest log; its age against the newest must lie
        // between 95 and 101 days.
        all.pageStart = 1999;
        QCOMPARE(svcm()->FindACSLogs(all, logs, &count), 0);
        QVERIFY(newest - logs.front().eventTime > 95 * 86400);
        QVERIFY(newest - logs.front().eventTime <= 101 * 86400);
    }

    void doorCommand_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("result");
        QTest::newRow("admin") << "admin" << 0;
        QTest::newRow("operator3 lacks 17") << "operator3" << 2026;
    }
    void doorCommand()
    {
        QFETCH(QString, user);
        QFETCH(int, result);
        SvcTesting::LoginAs(user);
        svcm()->AttachServiceEvent(&m_events, EVENT_GROUP_DEVICE);
        // Row results start at -1 so a row the service never touched can be told from one it set.
        std::list<CBatchTaskResult> rows{{kMainDoor, -1}, {kSideDoor, -1}};
        QCOMPARE(svcm()->DoorSetCommand(DOOR_ACTION_CLOSE, rows), result);
        // Back as admin before reading door states, so doorState reads them as admin whichever
        // user ran the command.
        SvcTesting::LoginAs(QStringLiteral("admin"));
        // On success both doors read 1 after the close; on refusal they keep their demo states, 0
        // and 2.
        const int expected = result == 0 ? 1 : -100;
        if (result == 0) {
            QCOMPARE(rows.front().result, 0);
            QCOMPARE(rows.back().result, 0);
        } else {
            QCOMPARE(rows.front().result, -1);   // untouched
        }
        QCOMPARE(doorState(kMainDoor), result == 0 ? expected : 0);
        QCOMPARE(doorState(kSideDoor), result == 0 ? expected : 2);
        int trees = 0;
        for (const EventLog::Seen& s : m_events.take())
            trees += s.type == 35;
        // One event of type 35 for the whole batch of two doors on success, none when the call is
        // refused.
        QCOMPARE(trees, result == 0 ? 1 : 0);
    }

    // One batch mixes the per-row outcomes: the call itself returns 0 while each row carries its
    // own code, in the order the rows were given.
    void doorRows()
    {
        SvcTesting::SetChannelRights(kBackDoor, 0x1);   // no door right
        SvcTesting::FailAcsRow(kSideDoor, 9);
        std::list<CBatchTaskResult> rows{{kMainDoor, -1}, {kBackDoor, -1}, {kServerDoor, -1}, {kGateDoor, -1},
                                         {kSideDoor, -1}, {110, -1}, {999999, -1}};
        QCOMPARE(svcm()->DoorSetCommand(DOOR_ACTION_CLOSE, rows), 0);
        QList<int> results;
        for (const CBatchTaskResult& r : rows)
            results << r.result;
        // Back door 2026, the code operator3 also gets in doorCommand; server door 2001 and gate
        // 5001 as noted at their constants; side door the injected 9; channel 110 and the unknown
        // 999999 both 8.
        QCOMPARE(results, (QList<int>{0, 2026, 2001, 5001, 9, 8, 8}));
        QCOMPARE(doorState(kMainDoor), 1);
        std::list<CBatchTaskResult> none;
        // An empty batch and an action value outside the enum both fail the whole call with 2.
        QCOMPARE(svcm()->DoorSetCommand(DOOR_ACTION_OPEN, none), 2);
        QCOMPARE(svcm()->DoorSetCommand(static_cast<tagDoorAction>(5), rows), 2);
        svcm()->SessionLogout();
        // Without a session the call returns 2001.
        QCOMPARE(svcm()->DoorSetCommand(DOOR_ACTION_OPEN, rows), 2001);
    }

    void personLifecycle()
    {
        svcm()->AttachServiceEvent(&m_events, EVENT_GROUP_ACCESS);
        CAcsPerson p;
        p.name = " Ann ";
        p.gender = 0;
        p.phone = "+1 555";
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_ADD, p), 0);
        QVERIFY(p.personId > 0);
        CAcsPerson read;
        read.personId = p.personId;
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_GET, read), 0);
        // The read copy must equal p as it stands after the add, which also filled in personId.
        QVERIFY(read == p);
        p.department = "Lab";
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_MODIFY, p), 0);
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_GET, read), 0);
        QCOMPARE(read.department, std::string("Lab"));
        QVERIFY(read != CAcsPerson());

        CAcsPersonCard card;
        card.cardNo = "77001";
        QCOMPARE(svcm()->AddACSPersonCardInfo(p.personId, card), 0);
        QVERIFY(card.cardId > 0);
        CAcsPersonCard same;
        same.cardNo = "77001";
        // A second card with the same number returns 2086; a card for an unknown person returns 8.
        QCOMPARE(svcm()->AddACSPersonCardInfo(p.personId, same), 2086);   // "The card already exists."
        QCOMPARE(svcm()->AddACSPersonCardInfo(987654321, same), 8);

        // One known and one unknown id: the batch returns 0, the unknown row gets 8, and the known
        // person can no longer be read.
        std::list<CBatchTaskResult> rows{{p.personId, 0}, {987654321, 0}};
        QCOMPARE(svcm()->BatchDeleteACSPerson(rows), 0);
        QCOMPARE(rows.front().result, 0);
        QCOMPARE(rows.back().result, 8);
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_GET, read), 8);
        // The card went with its person: its number is free again.
        CAcsPerson other;
        other.personId = 1;
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_GET, other), 0);
        CAcsPersonCard again;
        again.cardNo = "77001";
        QCOMPARE(svcm()->AddACSPersonCardInfo(other.personId, again), 0);
        // Deleting the same card a second time returns 8.
        QCOMPARE(svcm()->DeleteACSPersonCardInfo(again.cardId), 0);
        QCOMPARE(svcm()->DeleteACSPersonCardInfo(again.cardId), 8);

        // Each event carries one id; type times ten plus kind packs both into one number, e.g.
        // type 77 with kind 2 gives 772.
        QList<QPair<int, long long>> kinds;
        for (const EventLog::Seen& s : m_events.take()) {
            QCOMPARE(int(s.ids.size()), 1);
            kinds << qMakePair(s.type * 10 + int(s.kind), s.ids.front());
        }
        // Six events in the order of the successful changes: add, modify, card add, person delete,
        // card add to person 1, card delete; the refused card adds and the unknown row raise none.
        QCOMPARE(kinds, (QList<QPair<int, long long>>{{770, p.personId}, {772, p.personId}, {780, p.personId},
                                                      {771, p.personId}, {780, 1}, {781, 1}}));
    }

    // Each text field is tried at its limit or one past it: 20 for name, 40 for remarks, while 21
    // is refused for id number, phone, company and department.
    void personLimits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("result");
        QTest::newRow("name 20") << "name" << 20 << 0;
        QTest::newRow("name 21") << "name" << 21 << 2;
        QTest::newRow("name blank") << "blank" << 3 << 2;
        QTest::newRow("id 21") << "idNumber" << 21 << 2;
        QTest::newRow("phone 21") << "phone" << 21 << 2;
        QTest::newRow("company 21") << "company" << 21 << 2;
        QTest::newRow("department 21") << "department" << 21 << 2;
        QTest::newRow("remarks 40") << "remarks" << 40 << 0;
        QTest::newRow("remarks 41") << "remarks" << 41 << 2;
        QTest::newRow("chinese name 20") << "chinese" << 20 << 0;
    }
    // The same person is first added and then written as a modification of person 1; both must
    // give the row's result.
    void personLimits()
    {
        QFETCH(QString, field);
        QFETCH(int, length);
        QFETCH(int, result);
        CAcsPerson p;
        p.name = "Bo";
        const std::string text(length, 'x');
        if (field == "name") p.name = text;
        if (field == "blank") p.name = std::string(length, ' ');
        // Twenty copies of U+738B are 60 bytes once toStdString encodes them as UTF-8, yet they
        // pass where 21 ASCII characters fail, so the name limit counts characters, not bytes.
        if (field == "chinese") p.name = QString(length, QChar(0x738B)).toStdString();
        if (field == "idNumber") p.idNumber = text;
        if (field == "phone") p.phone = text;
        if (field == "company") p.company = text;
        if (field == "department") p.department = text;
        if (field == "remarks") p.remarks = text;
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_ADD, p), result);
        p.personId = 1;
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_MODIFY, p), result);
    }

    // operator3 gets 2026 from each person, card and log call tried here; without a session the
    // person list answers 0 but empty, and a read answers 2001.
    void personRights()
    {
        SvcTesting::LoginAs(QStringLiteral("operator3"));
        CAcsPerson p;
        p.name = "Eve";
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_ADD, p), 2026);
        std::list<CBatchTaskResult> rows{{1, 0}};
        QCOMPARE(svcm()->BatchDeleteACSPerson(rows), 2026);
        CAcsPersonCard c;
        c.cardNo = "1";
        QCOMPARE(svcm()->AddACSPersonCardInfo(1, c), 2026);
        QCOMPARE(svcm()->DeleteACSPersonCardInfo(1), 2026);
        CAcsLogQueryInfo q = query({});
        std::list<CAcsLog> logs;
        int count = 5;
        QCOMPARE(svcm()->FindACSLogs(q, logs, &count), 2026);
        // A refused search still resets count, here from 5 to 0.
        QCOMPARE(count, 0);
        svcm()->SessionLogout();
        std::list<CAcsPerson> persons;
        QCOMPARE(svcm()->GetACSPersonlist(persons), 0);
        QVERIFY(persons.empty());
        p.personId = 1;
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_GET, p), 2001);
        SvcTesting::LoginAs(QStringLiteral("admin"));
        // An action value outside the enum returns 2 even for admin.
        QCOMPARE(svcm()->ACSPersonCtrl(static_cast<tagACSPersonType>(3), p), 2);
    }

    // An id of 2^32 + 5, 4294967301, must survive add, read and listing without being cut to 32
    // bits, and it must end the id-ordered list.
    void bigPersonId()
    {
        CAcsPerson p;
        p.personId = (1LL << 32) + 5;
        p.name = "Wide";
        QVERIFY(SvcTesting::AddAcsPerson(p));
        QCOMPARE(p.personId, (1LL << 32) + 5);
        CAcsPerson read;
        read.personId = p.personId;
        QCOMPARE(svcm()->ACSPersonCtrl(ACS_PERSON_GET, read), 0);
        QCOMPARE(read.name, std::string("Wide"));
        std::list<CAcsPerson> persons;
        QCOMPARE(svcm()->GetACSPersonlist(persons), 0);
        QCOMPARE(persons.back().personId, (1LL << 32) + 5);   // id order, last
    }

    // As the row names give it: key 2 is the time, taking numbers with op 3, key 0 the name, op 5
    // the text match; page size 0 and 1001 are refused, 1000 accepted; countDelta puts condCount
    // off the list length.
    void findChecks_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("countDelta");
        QTest::addColumn<int>("result");
        QTest::newRow("time from") << 2 << 3 << "0" << 20 << 0 << 0;
        QTest::newRow("time not a number") << 2 << 3 << "12ab" << 20 << 0 << 2;
        QTest::newRow("time text op") << 2 << 5 << "1" << 20 << 0 << 2;
        QTest::newRow("name bound") << 0 << 3 << "1" << 20 << 0 << 2;
        QTest::newRow("unknown key") << 4 << 5 << "x" << 20 << 0 << 2;
        QTest::newRow("page size 0") << 0 << 5 << "x" << 0 << 0 << 2;
        QTest::newRow("page size 1000") << 0 << 5 << "x" << 1000 << 0 << 0;
        QTest::newRow("page size 1001") << 0 << 5 << "x" << 1001 << 0 << 2;
        QTest::newRow("count too high") << 0 << 5 << "x" << 20 << 1 << 2;
        QTest::newRow("count too low") << 0 << 5 << "x" << 20 << -1 << 2;
    }
    void findChecks()
    {
        QFETCH(int, key);
        QFETCH(int, op);
        QFETCH(QString, value);
        QFETCH(int, size);
        QFETCH(int, countDelta);
        QFETCH(int, result);
        CAcsLogQueryInfo q = query({cond(key, op, value.toStdString())}, 0, size);
        q.condCount += countDelta;
        // logs starts with one row and count at 77, so a refusal is seen to clear both.
        std::list<CAcsLog> logs{CAcsLog()};
        int count = 77;
        QCOMPARE(svcm()->FindACSLogs(q, logs, &count), result);
        if (result != 0) {
            QVERIFY(logs.empty());
            QCOMPARE(count, 0);
        }
    }

    void findMatches_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("persons");
        QTest::newRow("contains, any case") << 0 << "ANN" << QStringList{"Anna", "Joanne"};
        QTest::newRow("percent literal") << 0 << "%" << QStringList{"50% Off"};
        QTest::newRow("underscore literal") << 0 << "_" << QStringList{"a_b"};
        QTest::newRow("backslash literal") << 0 << "\\" << QStringList{"back\\slash"};
        QTest::newRow("quote") << 0 << "O'B" << QStringList{"O'Brien"};
        QTest::newRow("door") << 1 << "side" << QStringList{"Anna"};
        QTest::newRow("card") << 3 << "999" << QStringList{"Joanne"};
        QTest::newRow("chinese") << 0 << "王" << QStringList{"王伟"};
    }
    // Op 5 matches the value anywhere in the field, ignoring case, and treats percent, underscore
    // and backslash as plain characters: "_" finds "a_b" but not "axb", and card "999" finds
    // "19990".
    void findMatches()
    {
        QFETCH(int, key);
        QFETCH(QString, value);
        QFETCH(QStringList, persons);
        SvcTesting::ClearAcsLogs();
        const N_TIME_T t = 1700000000;
        SvcTesting::InsertAcsLogs(1, t, 1, logLike("Anna", "Side Door"));
        SvcTesting::InsertAcsLogs(1, t + 1, 1, logLike("Joanne", "Main Door", "19990"));
        SvcTesting::InsertAcsLogs(1, t + 2, 1, logLike("50% Off"));
        SvcTesting::InsertAcsLogs(1, t + 3, 1, logLike("a_b"));
        SvcTesting::InsertAcsLogs(1, t + 4, 1, logLike("axb"));
        SvcTesting::InsertAcsLogs(1, t + 5, 1, logLike("back\\slash"));
        SvcTesting::InsertAcsLogs(1, t + 6, 1, logLike("O'Brien"));
        SvcTesting::InsertAcsLogs(1, t + 7, 1, logLike("王伟"));
        CAcsLogQueryInfo q = query({cond(key, 5, value.toStdString())});
        std::list<CAcsLog> logs;
        int count = 0;
        QCOMPARE(svcm()->FindACSLogs(q, logs, &count), 0);
        QStringList names;
        for (const CAcsLog& l : logs)
            names.prepend(QString::fromStdString(l.personName));   // newest first
        // Prepending reverses the newest-first rows, so names end up in insertion order, as the
        // expected lists are written.
        QCOMPARE(names, persons);
        // count equals the rows here because every match fits the default page of 50.
        QCOMPARE(count, persons.size());
    }

    // Rows sort by time descending and, at equal times, earlier inserted rows come first: A1010
    // precedes both B1010.
    void findOrderAndPaging()
    {
        SvcTesting::ClearAcsLogs();
        SvcTesting::InsertAcsLogs(3, 1000, 10, logLike("A"));   // 1000, 1010, 1020
        SvcTesting::InsertAcsLogs(2, 1010, 0, logLike("B"));    // two at 1010, inserted later
        auto run = [](std::list<CAcsLogQueryCond> conds, int start, int size, int& count) {
            CAcsLogQueryInfo q = query(conds, start, size);
            std::list<CAcsLog> logs;
            count = -1;
            QStringList out;
            if (CServiceManager::GetInstance()->FindACSLogs(q, logs, &count) != 0)
                return QStringList{QStringLiteral("failed")};
            for (const CAcsLog& l : logs)
                out << QStringLiteral("%1%2").arg(QString::fromStdString(l.personName)).arg(l.eventTime);
            return out;
        };
        int count = 0;
        QCOMPARE(run({}, 0, 10, count), (QStringList{"A1020", "A1010", "B1010", "B1010", "A1000"}));
        QCOMPARE(count, 5);
        // Start 3 skips three rows; a start past the end gives an empty page while count keeps the
        // total, 5.
        QCOMPARE(run({}, 3, 10, count), (QStringList{"B1010", "A1000"}));
        QCOMPARE(run({}, 9, 10, count), QStringList());
        QCOMPARE(count, 5);
        // Inclusive bounds.
        QCOMPARE(run({cond(2, 3, "1010"), cond(2, 4, "1010")}, 0, 10, count), (QStringList{"A1010", "B1010", "B1010"}));
        // A change of the logs is seen by the next page of the same search.
        SvcTesting::InsertAcsLogs(1, 2000, 0, logLike("C"));
        // The log at 2000 is the newest, so a one-row page holds only it, and count rises to 6.
        QCOMPARE(run({}, 0, 1, count), QStringList{"C2000"});
        QCOMPARE(count, 6);
    }

private:
    EventLog m_events;
};

QV_TEST_CLASS(TestSvcAccess)
#include "tst_svc_access.moc"
