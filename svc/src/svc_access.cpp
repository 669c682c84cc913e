// Access-control family: door commands, persons with their cards, and the entry/exit logs.
#include "CServiceManager.h"
#include "svc_access.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_org_store.h"
#include "svc_prepared.h"
#include "svc_session.h"
#include "svc_seed.h"
#include "svc_store.h"
#include <QMutex>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace svc {
namespace access {
namespace {

constexpr int kGroup = EVENT_GROUP_ACCESS;
constexpr int kEventPersons = 77;
constexpr int kEventCards = 78;
constexpr int kEventResourceTree = 35;
constexpr int kPermRecords = 16;
constexpr int kPermDoors = 17;
constexpr int kPermPersons = 18;
constexpr int kDoorRight = 0x80;
// Upper length of each person text and card number, counted in UTF-16 units; remarks use
// kMaxRemarks instead.
constexpr int kMaxText = 20;
constexpr int kErrCardExists = 2086;   // "The card already exists."
constexpr int kMaxRemarks = 40;
// Upper bound of the FindACSLogs page size; 0 or anything above it is refused.
constexpr int kMaxPageSize = 1000;
// Number of distinct log searches whose id lists are kept; the least recently used is dropped
// first.
constexpr int kKeptSearches = 4;

// The logs store door, person and card texts by value rather than by reference, so a log keeps its
// text after its person or card is deleted. The time index matches the search order of event time
// descending, then id.
SchemaRegistrar g_schema(
    "access", 70,
    {{"CREATE TABLE acs_persons (id INTEGER PRIMARY KEY, name TEXT NOT NULL, gender INTEGER NOT NULL, "
      "id_number TEXT NOT NULL, phone TEXT NOT NULL, company TEXT NOT NULL, department TEXT NOT NULL, "
      "remarks TEXT NOT NULL)",
      "CREATE TABLE acs_cards (id INTEGER PRIMARY KEY, person_id INTEGER NOT NULL, card_no TEXT NOT NULL UNIQUE)",
      "CREATE INDEX acs_cards_person ON acs_cards (person_id, id)",
      "CREATE TABLE acs_logs (id INTEGER PRIMARY KEY, door_id INTEGER NOT NULL, alarm_type INTEGER NOT NULL, "
      "event_time INTEGER NOT NULL, door_name TEXT NOT NULL, door_no TEXT NOT NULL, card_no TEXT NOT NULL, "
      "person_name TEXT NOT NULL, phone TEXT NOT NULL, department TEXT NOT NULL, company TEXT NOT NULL, "
      "auth_period TEXT NOT NULL, auth_locks TEXT NOT NULL)",
      "CREATE INDEX acs_logs_time ON acs_logs (event_time DESC, id)"}});

// readPerson reads these columns by position, so the two must change together.
const char* const kPersonColumns = "id, name, gender, id_number, phone, company, department, remarks";

// ---- test controls -----------------------------------------------------------------------

QMutex g_failMutex;
// Result codes injected per id into door commands and batch deletions; cleared whenever the demo
// site is seeded.
std::map<long long, int> g_failRows;

// 0 means no code is injected for that id.
int failedRow(long long id)
{
    QMutexLocker lock(&g_failMutex);
    auto it = g_failRows.find(id);
    return it == g_failRows.end() ? 0 : it->second;
}

// ---- helpers -----------------------------------------------------------------------------

QString u8(const std::string& s)
{
    // Never the null string, which would bind as NULL.
    return s.empty() ? QString(QLatin1String("")) : QString::fromStdString(s);
}

std::string str(const QVariant& v)
{
    return v.toString().toStdString();
}

CAcsPerson readPerson(const QSqlQuery& q)
{
    CAcsPerson p;
    p.personId = q.value(0).toLongLong();
    p.name = str(q.value(1));
    p.gender = q.value(2).toInt();
    p.idNumber = str(q.value(3));
    p.phone = str(q.value(4));
    p.company = str(q.value(5));
    p.department = str(q.value(6));
    p.remarks = str(q.value(7));
    return p;
}

bool fits(const std::string& s, int maxLen)
{
    // Length is counted in UTF-16 units after decoding the text as UTF-8, so one Chinese character
    // counts as one.
    return QString::fromStdString(s).size() <= maxLen;
}

// Texts of a person within the dialog's limits; the name is required.
bool validPerson(const CAcsPerson& p)
{
    const QString name = QString::fromStdString(p.name);
    // A name made only of spaces is refused, and the name must also pass validName with the same
    // limit.
    return !name.trimmed().isEmpty() && validName(name, kMaxText) && fits(p.idNumber, kMaxText)
        && fits(p.phone, kMaxText) && fits(p.company, kMaxText) && fits(p.department, kMaxText)
        && fits(p.remarks, kMaxRemarks);
}

bool validCardNo(const std::string& no)
{
    const QString text = QString::fromStdString(no);
    // Blank card numbers are refused; uniqueness is checked only when storing.
    return !text.trimmed().isEmpty() && text.size() <= kMaxText;
}

bool personExists(long long id)
{
    QSqlQuery q(Store::db());
    return Store::exec(q, QStringLiteral("SELECT 1 FROM acs_persons WHERE id = ?"), {id}) && q.next();
}

// One event of group 17 whose field A points at a list holding the person's id.
void raisePersonEvent(int type, long long personId, int kind)
{
    // The list's address is cast to an integer for the event's first field, and the owning pointer
    // is passed to raiseEvent alongside it.
    auto ids = std::make_shared<std::list<long long>>(1, personId);
    raiseEvent(kGroup, CEventBean(type, static_cast<long long>(reinterpret_cast<quintptr>(ids.get())), kind), ids);
}

// Entry check of the family's changes, searches and reads of persons: a session holding the permission.
int allowed(int permission)
{
    // Returns 0 when allowed; otherwise returns the error code that every caller passes straight
    // back.
    return requirePermission(permission);
}

// ---- log searches ------------------------------------------------------------------------

// Generation of the log table: any change makes the kept searches stale.
std::atomic<quint64> g_logGeneration{1};

struct KeptSearch
{
    // Door sources and conditions flattened into one string; equal keys mean the same SQL text and
    // the same bound values.
    QString key;
    // Log generation at the time the ids were read; once g_logGeneration moves on, the entry is
    // never served again.
    quint64 generation = 0;
    std::shared_ptr<const std::vector<long long>> ids;   // the matches in result order
};

QMutex g_searchMutex;
std::vector<KeptSearch> g_searches;   // most recent last

QString escapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return QLatin1Char('%') + out + QLatin1Char('%');
}

// The WHERE clause and its values for the conditions; false for a condition outside the known forms.
bool buildWhere(const std::list<CAcsLogQueryCond>& conds, QString& where, QVariantList& binds, QString& key)
{
    QStringList parts;
    QStringList keyParts;
    for (const CAcsLogQueryCond& c : conds) {
        const QString value = QString::fromStdString(c.value);
        // Only the time key allows operators 3 (from, inclusive) and 4 (to, inclusive), and its
        // value must be whole seconds as decimal text.
        if (c.key == 2 && (c.op == 3 || c.op == 4)) {
            bool ok = false;
            const qlonglong secs = value.trimmed().toLongLong(&ok, 10);
            if (!ok)
                return false;
            parts << (c.op == 3 ? QStringLiteral("event_time >= ?") : QStringLiteral("event_time <= ?"));
            binds << secs;
            // The key repeats every condition, so two searches share a kept list only when all
            // their conditions match. The time form records the operator and the seconds.
            keyParts << QStringLiteral("t%1:%2").arg(c.op).arg(secs);
            continue;
        }
        // Every other key must use operator 5, a substring match; keys 0, 1 and 3 pick the column.
        if (c.op != 5)
            return false;
        QString column;
        switch (c.key) {
        case 0: column = QStringLiteral("person_name"); break;
        case 1: column = QStringLiteral("door_name"); break;
        case 3: column = QStringLiteral("card_no"); break;
        default: return false;
        }
        parts << column + QStringLiteral(" LIKE ? ESCAPE '\\'");
        binds << escapeLike(value);
        // The length prefix marks where each value ends, so a value containing ':' or '|' cannot
        // make two different condition lists produce the same key.
        keyParts << QStringLiteral("s%1:%2:%3").arg(c.key).arg(value.size()).arg(value);
    }
    where = parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    key = keyParts.join(QLatin1Char('|'));
    return true;
}

// The ids of every match in result order, kept for the next pages of the same search.
std::shared_ptr<const std::vector<long long>> matchingIds(const QString& key, const QString& where, const QVariantList& binds)
{
    // The generation is read before the lookup and stored with a fresh result. A change that lands
    // during the query therefore makes this entry stale on the next search, so it is not served
    // indefinitely.
    const quint64 generation = g_logGeneration.load();
    {
        QMutexLocker lock(&g_searchMutex);
        for (auto it = g_searches.begin(); it != g_searches.end(); ++it) {
            if (it->key == key && it->generation == generation) {
                // A hit moves to the back, keeping the vector in least-recent-first order for
                // eviction.
                KeptSearch hit = std::move(*it);
                g_searches.erase(it);
                g_searches.push_back(hit);
                return hit.ids;
            }
        }
    }
    QSqlQuery q(Store::db());
    // Forward-only reading avoids Qt buffering every row of a large match.
    q.setForwardOnly(true);
    if (!Store::exec(q, QStringLiteral("SELECT id FROM acs_logs") + where + QStringLiteral(" ORDER BY event_time DESC, id"),
                     binds))
        return nullptr;
    auto ids = std::make_shared<std::vector<long long>>();
    while (q.next())
        ids->push_back(q.value(0).toLongLong());
    QMutexLocker lock(&g_searchMutex);
    // The oldest entry is evicted. Stale entries are not removed early; they age out the same way.
    if (g_searches.size() >= static_cast<size_t>(kKeptSearches))
        g_searches.erase(g_searches.begin());
    g_searches.push_back({key, generation, ids});
    return ids;
}

// The records of the given ids, in that order: one kept statement over the ids bound as one
// array, straight from SQLite; a record removed since the search is left out.
bool readLogs(const std::vector<long long>& ids, size_t from, size_t to, std::list<CAcsLog>& out)
{
    // An empty range reads nothing and succeeds.
    if (from >= to)
        return true;
    // CROSS JOIN fixes json_each as the outer loop of the join, which is what yields rows in array
    // order; an id with no log row simply produces no row.
    sqlite3_stmt* st = preparedSqliteStatement(QStringLiteral(
        "SELECT l.alarm_type, l.event_time, l.door_name, l.door_no, l.card_no, l.person_name, l.phone, l.department, "
        "l.company, l.auth_period, l.auth_locks FROM json_each(?) AS j CROSS JOIN acs_logs AS l ON l.id = j.value"));
    if (!st)
        return false;
    // The ids are plain integers, so the JSON array is built as text: ids 7 and 3 give [7,3].
    std::string list = "[";
    for (size_t i = from; i < to; ++i) {
        if (i > from)
            list += ',';
        list += std::to_string(ids[i]);
    }
    list += ']';
    // SQLITE_STATIC is enough because list outlives every step and the reset below.
    sqlite3_bind_text(st, 1, list.data(), int(list.size()), SQLITE_STATIC);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        CAcsLog l;
        l.alarmType = sqlite3_column_int(st, 0);
        l.eventTime = static_cast<N_TIME_T>(sqlite3_column_int64(st, 1));
        l.doorName = sqliteText(st, 2);
        l.doorNo = sqliteText(st, 3);
        l.cardNo = sqliteText(st, 4);
        l.personName = sqliteText(st, 5);
        l.phone = sqliteText(st, 6);
        l.department = sqliteText(st, 7);
        l.company = sqliteText(st, 8);
        l.authPeriod = sqliteText(st, 9);
        l.authLocks = sqliteText(st, 10);
        out.push_back(std::move(l));
    }
    // Resetting and clearing the bindings before returning leaves the kept statement with no
    // pointer into list, ready to be stepped afresh next time.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // Anything other than a clean end counts as failure, even after some rows were appended;
    // FindACSLogs then clears the partial output.
    return rc == SQLITE_DONE;
}

bool insertLog(const CAcsLog& l, long long doorId)
{
    // Texts go through u8, so an empty field is stored as '' and satisfies NOT NULL.
    return Store::exec(QStringLiteral("INSERT INTO acs_logs (door_id, alarm_type, event_time, door_name, door_no, card_no, "
                                      "person_name, phone, department, company, auth_period, auth_locks) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {doorId, l.alarmType, static_cast<qlonglong>(l.eventTime), u8(l.doorName), u8(l.doorNo),
                        u8(l.cardNo), u8(l.personName), u8(l.phone), u8(l.department), u8(l.company),
                        u8(l.authPeriod), u8(l.authLocks)});
}

// ---- storing persons and cards -----------------------------------------------------------

bool storeNewPerson(CAcsPerson& p)
{
    QSqlQuery q(Store::db());
    // A positive id is inserted as given. Otherwise a null id lets SQLite assign the next rowid,
    // which lastInsertId writes back into the person.
    const QVariant id = p.personId > 0 ? QVariant(p.personId) : QVariant(QVariant::LongLong);
    if (!Store::exec(q,
                     QStringLiteral("INSERT INTO acs_persons (id, name, gender, id_number, phone, company, department, "
                                    "remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {id, u8(p.name), p.gender, u8(p.idNumber), u8(p.phone), u8(p.company), u8(p.department),
                      u8(p.remarks)}))
        return false;
    p.personId = q.lastInsertId().toLongLong();
    return true;
}

int storeModifiedPerson(const CAcsPerson& p)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q,
                     QStringLiteral("UPDATE acs_persons SET name = ?, gender = ?, id_number = ?, phone = ?, company = ?, "
                                    "department = ?, remarks = ? WHERE id = ?"),
                     {u8(p.name), p.gender, u8(p.idNumber), u8(p.phone), u8(p.company), u8(p.department),
                      u8(p.remarks), p.personId}))
        return SVC_ERR_DB_OPERATE;
    // An unknown id updates nothing and is reported as not found.
    return q.numRowsAffected() > 0 ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int storeDeletedPerson(long long id)
{
    int result = SVC_ERR_NOT_FOUND;
    // Person and cards are removed in one transaction. The result turns OK only once the person
    // row is gone; an unknown id commits nothing and stays not found.
    const bool ok = Store::transaction([&]() {
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("DELETE FROM acs_persons WHERE id = ?"), {id}))
            return false;
        if (q.numRowsAffected() == 0)
            return true;
        result = SVC_OK;
        return Store::exec(QStringLiteral("DELETE FROM acs_cards WHERE person_id = ?"), {id});
    });
    return ok ? result : SVC_ERR_DB_OPERATE;
}

int storeCard(long long personId, CAcsPersonCard& card)
{
    // The owner is checked first, so a card is never stored for a missing person.
    if (!personExists(personId))
        return SVC_ERR_NOT_FOUND;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT 1 FROM acs_cards WHERE card_no = ?"), {u8(card.cardNo)}))
        return SVC_ERR_DB_OPERATE;
    // The existence check returns the dialog's own error code; without it, the UNIQUE column would
    // turn a duplicate into a plain database error.
    if (q.next())
        return kErrCardExists;
    if (!Store::exec(q, QStringLiteral("INSERT INTO acs_cards (person_id, card_no) VALUES (?, ?)"), {personId, u8(card.cardNo)}))
        return SVC_ERR_DB_OPERATE;
    card.cardId = q.lastInsertId().toLongLong();
    return SVC_OK;
}

// The person of a card, 0 when there is no such card.
long long cardOwner(long long cardId)
{
    QSqlQuery q(Store::db());
    // A failed query and a missing card both give 0, which callers read as not found.
    if (!Store::exec(q, QStringLiteral("SELECT person_id FROM acs_cards WHERE id = ?"), {cardId}) || !q.next())
        return 0;
    return q.value(0).toLongLong();
}

// ---- demo site ---------------------------------------------------------------------------

struct SeedPerson
{
    const char* name;
    int gender;
    const char* company;
    const char* department;
    int cards;
};

// Demo persons with gender, company, department and card count. The table includes names with a
// comma, an apostrophe, a leading '=' and non-Latin script, and one person with empty company and
// department.
const SeedPerson kPersons[] = {
    {"Adam Novak", 1, "Quorvex", "Security", 2},       {"Bella Okafor", 0, "Quorvex", "Finance", 1},
    {"Carlos Silva", 1, "Quorvex", "Engineering", 3},  {"Dana Moreau", 0, "Northwind", "Logistics", 0},
    {"Erik Lindqvist", 1, "Quorvex", "Engineering", 1}, {"Fatima Haddad", 0, "Quorvex", "Reception", 2},
    {"Gavin Keller", 1, "Contoso", "Maintenance", 1},  {"Hana Tanaka", 0, "Quorvex", "Finance", 1},
    {"Ivan Petrov", 1, "Northwind", "Logistics", 2},   {"Julia Rossi", 0, "Quorvex", "Security", 0},
    {"Kenji Nguyen", 1, "Quorvex", "Engineering", 1},  {"Lena Jensen", 0, "Contoso", "Cleaning", 3},
    {"Marco Duarte", 1, "Quorvex", "Security", 1},     {"Nadia Kowalski", 0, "Quorvex", "Reception", 1},
    {"Oscar Lindqvist", 1, "", "", 0},                 {"Priya Okafor", 0, "Quorvex", "Finance", 2},
    {"Smith, John", 1, "Northwind", "Logistics", 1},   {"=Rosa Cruz", 0, "Contoso", "Cleaning", 1},
    {"Samuel Haddad", 1, "Quorvex", "Engineering", 1}, {"Tara Moreau", 0, "Quorvex", "Security", 2},
    {"王伟", 1, "Quorvex", "Engineering", 1},          {"李娜", 0, "Quorvex", "Finance", 1},
    {"张敏", 0, "Northwind", "Logistics", 2},          {"刘洋", 1, "Quorvex", "Security", 0},
    {"陈静", 0, "Contoso", "Reception", 1},            {"杨帆", 1, "Quorvex", "Maintenance", 3},
    {"赵磊", 1, "Quorvex", "Security", 1},             {"黄丽", 0, "Northwind", "Finance", 1},
    {"Quinn O'Brien", 1, "Contoso", "Maintenance", 1}, {"Zoe Fischer", 0, "Quorvex", "Engineering", 2},
};

struct SeedDoor
{
    long long id;
    const char* name;
    const char* no;
};

// Seeds the demo site. It clears injected codes, adds a fourth door channel to device 141, stores
// every person with their cards, then writes 2000 log records, and finally bumps the log
// generation.
SeedRegistrar g_seed("access", 70, []() {
    {
        QMutexLocker lock(&g_failMutex);
        g_failRows.clear();
    }
    // A further door of the access controller, online in a state that is neither open nor closed.
    Store::exec(QStringLiteral("INSERT INTO res_channels (id, dev, type, pos, name, status, ptz, ability, streams, "
                               "recorded_patrol, fisheye, smart_playback, frame_step, audio_cam, linked, sub_kind, state, people) "
                               "VALUES (?, 141, 7, 200, 'Side Door', 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0)"),
                {org::furtherChannelId(141, 4)});
    // Invalidated so that the organisation data is read again including the new door.
    org::invalidate();

    const char* const periods[] = {"Mon-Fri 08:00-18:00", "Always", "Weekends 09:00-13:00"};
    const char* const locks[] = {"Main Door; Back Door", "All Doors", "Side Door"};
    std::vector<CAcsPerson> people;
    std::vector<std::vector<std::string>> cardsOf;
    int cardSerial = 0;
    int n = 0;
    for (const SeedPerson& s : kPersons) {
        CAcsPerson p;
        p.name = s.name;
        p.gender = s.gender;
        // Person n gets ID number 410000 + 137n, for example ID410137 for n = 1. Persons with n %
        // 5 == 3 (3, 8, 13 …) get no phone.
        p.idNumber = QStringLiteral("ID%1").arg(410000 + n * 137).toStdString();
        p.phone = n % 5 == 3 ? std::string() : QStringLiteral("+49 30 555 %1").arg(2000 + n * 7).toStdString();
        p.company = s.company;
        p.department = s.department;
        // The n % 4 test takes precedence: n = 8 gets the night-shift remark, while n = 1 and n =
        // 15 get the visitor remark.
        p.remarks = n % 4 == 0 ? "Night shift" : (n % 7 == 1 ? "Visitor badge" : "");
        storeNewPerson(p);
        std::vector<std::string> cards;
        for (int c = 0; c < s.cards; ++c) {
            CAcsPersonCard card;
            // Card numbers run on across all persons: the k-th card is 10004000 + 37k, so the
            // first is 10004037. They never repeat, so storeCard does not refuse any of them.
            card.cardNo = QStringLiteral("%1").arg(10004000 + ++cardSerial * 37).toStdString();
            storeCard(p.personId, card);
            cards.push_back(card.cardNo);
        }
        people.push_back(p);
        cardsOf.push_back(cards);
        ++n;
    }

    const SeedDoor doors[] = {{org::furtherChannelId(141, 1), "Main Door", "1"},
                              {org::furtherChannelId(141, 2), "Back Door", "2"},
                              {org::furtherChannelId(141, 3), "Server Room Door", "3"},
                              {org::furtherChannelId(141, 4), "Side Door", "4"},
                              {org::furtherChannelId(143, 1), "Gate Door", "1"}};
    const int subTypes[] = {100401, 100402, 100403, 100404, 100410, 100520};
    // 2,000 records over the last 100 days, newest about ten minutes ago.
    const long long now = seedNow();
    const long long span = 100LL * 86400;
    for (int i = 0; i < 2000; ++i) {
        // i is scrambled by a constant multiply, and different bit ranges of the result pick the
        // door, record type, person, card and a jitter of up to 1799 seconds. The result shows no
        // short pattern yet is the same on every seed.
        const uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
        const SeedDoor& door = doors[(h >> 8) % 5];
        CAcsLog l;
        l.alarmType = subTypes[(h >> 12) % 6];
        // Times step back evenly from now minus 600 s across 100 days, then lose the jitter;
        // record i = 1000 lands about 50 days back.
        l.eventTime = static_cast<N_TIME_T>(now - 600 - (span * i) / 2000 - (h >> 20) % 1800);
        l.doorName = door.name;
        l.doorNo = door.no;
        // One record in nine (i = 4, 13, 22 …) is for an unknown card and carries no person data.
        if (i % 9 != 4) {
            const size_t who = (h >> 4) % people.size();
            const CAcsPerson& p = people[who];
            l.personName = p.name;
            l.phone = p.phone;
            l.department = p.department;
            l.company = p.company;
            if (!cardsOf[who].empty())
                l.cardNo = cardsOf[who][(h >> 16) % cardsOf[who].size()];
            // The authorisation texts vary with i % 4: both, period only, locks only, or neither.
            switch (i % 4) {
            case 0: l.authPeriod = periods[i % 3]; l.authLocks = locks[(i / 3) % 3]; break;
            case 1: l.authPeriod = periods[(i / 4) % 3]; break;
            case 2: l.authLocks = locks[(i / 4) % 3]; break;
            default: break;
            }
        } else {
            l.cardNo = QStringLiteral("9%1").arg(7000000 + i).toStdString();   // an unknown card
        }
        insertLog(l, door.id);
    }
    // Logs were inserted directly, so the generation is bumped here to drop every kept search from
    // before the seed.
    g_logGeneration.fetch_add(1);
});

} // namespace

bool addPerson(CAcsPerson& person)
{
    if (!storeNewPerson(person))
        return false;
    // Event kind 0 marks an addition; modifications use 2 and deletions 1, for person events and
    // card events alike.
    raisePersonEvent(kEventPersons, person.personId, 0);
    return true;
}

bool modifyPerson(const CAcsPerson& person)
{
    // No permission or text check is made here. An unknown id fails as not found and raises no
    // event.
    if (storeModifiedPerson(person) != SVC_OK)
        return false;
    raisePersonEvent(kEventPersons, person.personId, 2);
    return true;
}

bool deletePerson(long long personId)
{
    if (storeDeletedPerson(personId) != SVC_OK)
        return false;
    raisePersonEvent(kEventPersons, personId, 1);
    return true;
}

bool addCard(long long personId, CAcsPersonCard& card)
{
    if (storeCard(personId, card) != SVC_OK)
        return false;
    raisePersonEvent(kEventCards, personId, 0);
    return true;
}

bool deleteCard(long long cardId)
{
    // The owner is looked up before deleting because the event names the person, not the card. An
    // unknown card fails without touching the table.
    const long long owner = cardOwner(cardId);
    if (owner == 0 || !Store::exec(QStringLiteral("DELETE FROM acs_cards WHERE id = ?"), {cardId}))
        return false;
    raisePersonEvent(kEventCards, owner, 1);
    return true;
}

// A non-zero code makes door commands and batch deletions of that id report it until it is cleared
// with 0.
void failRow(long long id, int code)
{
    QMutexLocker lock(&g_failMutex);
    if (code)
        g_failRows[id] = code;
    else
        g_failRows.erase(id);
}

void insertLogs(int count, N_TIME_T first, int step, const CAcsLog& like, long long doorId)
{
    // Times are first + i × step, so first 1000, step 60 and count 3 give 1000, 1060 and 1120. The
    // lambda stops at the first failed insert and reports failure to the transaction.
    Store::transaction([&]() {
        for (int i = 0; i < count; ++i) {
            CAcsLog l = like;
            l.eventTime = static_cast<N_TIME_T>(first + static_cast<long long>(i) * step);
            if (!insertLog(l, doorId))
                return false;
        }
        return true;
    });
    // The generation is bumped whatever the transaction's outcome.
    g_logGeneration.fetch_add(1);
}

void clearLogs()
{
    Store::exec(QStringLiteral("DELETE FROM acs_logs"));
    g_logGeneration.fetch_add(1);
}

} // namespace access
} // namespace svc

using namespace svc;
using namespace svc::access;

int CServiceManager::DoorSetCommand(tagDoorAction action, std::list<CBatchTaskResult>& rows)
{
    // The ids are joined only for the entry record made by SVC_ENTER.
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    SVC_ENTER("DoorSetCommand", action, ids.join(QLatin1Char(' ')));
    if (const int r = allowed(kPermDoors))
        return r;
    // Only open and close are accepted, and an empty list is an error rather than a no-op.
    if ((action != DOOR_ACTION_OPEN && action != DOOR_ACTION_CLOSE) || rows.empty())
        return SVC_ERR_INVALID_PARAM;
    // The snapshot is taken once, so every row is judged against the same organisation state.
    auto s = org::snapshot();
    bool changed = false;
    for (CBatchTaskResult& row : rows) {
        CChannelBean door;
        // A row id must name a door channel exactly. An offline door reports its own status value
        // as the row result, and a door without the 0x80 right is refused. Open stores state 0 and
        // close stores 1.
        if (!org::readChannel(*s, row.id, door) || door.channelType != CHANNEL_TYPE_DOOR || door.channelId != row.id)
            row.result = SVC_ERR_NOT_FOUND;
        else if (!org::isOnlineStatus(door.status))
            row.result = door.status;
        else if (!(door.rights & kDoorRight))
            row.result = SVC_ERR_NO_PERMISSION;
        else if (const int injected = failedRow(row.id))
            row.result = injected;
        else if (!Store::exec(QStringLiteral("UPDATE res_channels SET state = ? WHERE id = ? AND type = 7"),
                              {action == DOOR_ACTION_OPEN ? 0 : 1, row.id}))
            row.result = SVC_ERR_DB_OPERATE;
        else {
            row.result = SVC_OK;
            changed = true;
        }
    }
    // The tree is refreshed and the resource-tree event raised only when at least one door
    // changed. The call returns OK even when every row failed, so callers must read the row
    // results.
    if (changed) {
        org::invalidate();
        raiseEvent(EVENT_GROUP_DEVICE, CEventBean(kEventResourceTree));
    }
    return SVC_OK;
}

int CServiceManager::ACSPersonCtrl(tagACSPersonType type, CAcsPerson& person)
{
    SVC_ENTER("ACSPersonCtrl", type, person.personId, person.name);
    // A read needs the persons permission too and replaces the whole record by id; an unknown id
    // gives not found.
    if (type == ACS_PERSON_GET) {
        if (const int r = allowed(kPermPersons))
            return r;
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("SELECT %1 FROM acs_persons WHERE id = ?").arg(QLatin1String(kPersonColumns)),
                         {person.personId}))
            return SVC_ERR_DB_OPERATE;
        if (!q.next())
            return SVC_ERR_NOT_FOUND;
        person = readPerson(q);
        return SVC_OK;
    }
    if (const int r = allowed(kPermPersons))
        return r;
    // Every type other than get, add and modify is refused here, after the permission check.
    if ((type != ACS_PERSON_ADD && type != ACS_PERSON_MODIFY) || !validPerson(person))
        return SVC_ERR_INVALID_PARAM;
    if (type == ACS_PERSON_ADD) {
        // A copy is stored with id -1, so a caller-supplied id is never used for a new person;
        // only the assigned id is copied back.
        CAcsPerson stored = person;
        stored.personId = -1;
        if (!storeNewPerson(stored))
            return SVC_ERR_DB_OPERATE;
        person.personId = stored.personId;
        raisePersonEvent(kEventPersons, person.personId, 0);
        return SVC_OK;
    }
    // An unknown id gives not found and raises no event.
    if (const int r = storeModifiedPerson(person))
        return r;
    raisePersonEvent(kEventPersons, person.personId, 2);
    return SVC_OK;
}

int CServiceManager::GetACSPersonlist(std::list<CAcsPerson>& persons)
{
    SVC_ENTER("GetACSPersonlist");
    persons.clear();
    // Without a logged-in session the list is empty and the call still succeeds; the permission
    // check comes only after that.
    if (!sessionLoggedIn())
        return SVC_OK;
    if (const int r = allowed(kPermPersons))
        return r;
    QSqlQuery q(Store::db());
    q.setForwardOnly(true);
    if (!Store::exec(q, QStringLiteral("SELECT %1 FROM acs_persons ORDER BY id").arg(QLatin1String(kPersonColumns))))
        return SVC_ERR_DB_OPERATE;
    while (q.next())
        persons.push_back(readPerson(q));
    return SVC_OK;
}

int CServiceManager::BatchDeleteACSPerson(std::list<CBatchTaskResult>& rows)
{
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    SVC_ENTER("BatchDeleteACSPerson", ids.join(QLatin1Char(' ')));
    if (const int r = allowed(kPermPersons))
        return r;
    // Each row gets its own result, and the call itself returns OK. An injected code skips the
    // deletion for that row.
    for (CBatchTaskResult& row : rows) {
        if (const int injected = failedRow(row.id)) {
            row.result = injected;
            continue;
        }
        // An unknown id reports not found for its row, and a person's cards are deleted together
        // with the person.
        row.result = storeDeletedPerson(row.id);
        if (row.result == SVC_OK)
            raisePersonEvent(kEventPersons, row.id, 1);
    }
    return SVC_OK;
}

int CServiceManager::AddACSPersonCardInfo(long long personId, CAcsPersonCard& card)
{
    SVC_ENTER("AddACSPersonCardInfo", personId, card.cardNo);
    if (const int r = allowed(kPermPersons))
        return r;
    if (!validCardNo(card.cardNo))
        return SVC_ERR_INVALID_PARAM;
    // Gives not found for a missing person, and kErrCardExists for a number already held by any
    // person.
    if (const int r = storeCard(personId, card))
        return r;
    raisePersonEvent(kEventCards, personId, 0);
    return SVC_OK;
}

int CServiceManager::GetACSPersonCardList(long long personId, std::list<CAcsPersonCard>& cards)
{
    SVC_ENTER("GetACSPersonCardList", personId);
    cards.clear();
    if (!sessionLoggedIn())
        return SVC_OK;
    if (const int r = allowed(kPermPersons))
        return r;
    QSqlQuery q(Store::db());
    // Cards come in creation order; an unknown person gives an empty list, not an error.
    if (!Store::exec(q, QStringLiteral("SELECT id, card_no FROM acs_cards WHERE person_id = ? ORDER BY id"), {personId}))
        return SVC_ERR_DB_OPERATE;
    while (q.next()) {
        CAcsPersonCard c;
        c.cardId = q.value(0).toLongLong();
        c.cardNo = str(q.value(1));
        cards.push_back(c);
    }
    return SVC_OK;
}

int CServiceManager::DeleteACSPersonCardInfo(long long cardId)
{
    SVC_ENTER("DeleteACSPersonCardInfo", cardId);
    if (const int r = allowed(kPermPersons))
        return r;
    // After a failed delete the owner is looked up again, to tell a missing card from a database
    // failure.
    return deleteCard(cardId) ? SVC_OK : (cardOwner(cardId) == 0 ? SVC_ERR_NOT_FOUND : SVC_ERR_DB_OPERATE);
}

int CServiceManager::FindACSLogs(CAcsLogQueryInfo& info, std::list<CAcsLog>& records, int* count) const
{
    QStringList conds;
    for (const CAcsLogQueryCond& c : info.conds)
        conds << QStringLiteral("(%1,%2,%3)").arg(c.key).arg(c.op).arg(QString::fromStdString(c.value));
    SVC_ENTER("FindACSLogs", info.pageStart, info.pageSize, info.condCount, conds.join(QLatin1Char(' ')));
    records.clear();
    // Output is emptied first, so every error path leaves records empty and count at 0.
    if (count)
        *count = 0;
    if (const int r = allowed(kPermRecords))
        return r;
    QString where;
    QVariantList binds;
    QString key;
    // count is mandatory, the page size must be 1-1000, and condCount must equal the number of
    // conditions. An unknown key and operator pair also fails here.
    if (!count || info.pageSize < 1 || info.pageSize > kMaxPageSize || info.pageStart < 0
        || info.condCount != static_cast<int>(info.conds.size()) || !buildWhere(info.conds, where, binds, key))
        return SVC_ERR_INVALID_PARAM;
    // Kept searches are shared: the doors searched over lead the key (no '|' in them).
    const auto sources = org::recordSources();
    // where and binds gain the door limits before the key is built, so the kept list matches the
    // restricted SQL.
    org::restrictToSources(*sources, QStringLiteral("door_id"), where, binds);
    // Searches over all doors share '*'; otherwise the door list text leads, so searches over
    // different doors never share a kept list.
    key = (sources->all ? QStringLiteral("*") : sources->json) + QLatin1Char('|') + key;
    const auto ids = matchingIds(key, where, binds);
    if (!ids)
        return SVC_ERR_DB_OPERATE;
    // A start past the end gives an empty page with the full count: for 25 matches, start 30 and
    // size 10, from and to are both 25.
    const size_t from = std::min(ids->size(), static_cast<size_t>(info.pageStart));
    const size_t to = std::min(ids->size(), from + static_cast<size_t>(info.pageSize));
    // A record deleted since the search is skipped, so a page can hold fewer rows than to minus
    // from while count still includes it.
    if (!readLogs(*ids, from, to, records)) {
        records.clear();
        return SVC_ERR_DB_OPERATE;
    }
    *count = static_cast<int>(ids->size());
    return SVC_OK;
}
