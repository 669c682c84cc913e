// The alarm store: records, the history query with its kept result per user, acknowledgement,
// sub-type names and recovery types, and the demo site's alarms of the last seven days.
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_alarm.h"
#include "svc_alarm_store.h"
#include "svc_core.h"
#include "svc_emap.h"
#include "svc_local_time_texts.h"
#include "svc_oplog.h"
#include "svc_org_store.h"
#include "svc_prepared.h"
#include "svc_session.h"
#include "svc_seed.h"
#include "svc_store.h"
#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace svc {
namespace alarm {
namespace {

// Registers the schema under "alarms" with 52 and two groups of statements. The second group adds
// the snapshot table, whose UNIQUE url lets one URL identify one row, and an index on (source_id,
// alarm_time, type), the columns the snapshot lookup filters on.
SchemaRegistrar g_schemaAlarmStore(
    "alarms", 52,
    {{"CREATE TABLE alarms (id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER NOT NULL, "
      "sub_type INTEGER NOT NULL DEFAULT 0, level INTEGER NOT NULL DEFAULT 0, source_id INTEGER NOT NULL DEFAULT 0, "
      "alarm_time INTEGER NOT NULL, source_name TEXT NOT NULL DEFAULT '', device_name TEXT NOT NULL DEFAULT '', "
      "acked INTEGER NOT NULL DEFAULT 0, ack_user TEXT NOT NULL DEFAULT '', ack_time INTEGER, "
      "remarks TEXT NOT NULL DEFAULT '')",
      "CREATE INDEX alarms_time ON alarms (alarm_time DESC, id DESC)"},
     // snapshot pictures kept with an alarm, in the order they were taken
     {"CREATE TABLE alarm_snapshots (alarm_id INTEGER NOT NULL, pos INTEGER NOT NULL, url TEXT NOT NULL UNIQUE, "
      "PRIMARY KEY (alarm_id, pos))",
      "CREATE INDEX alarms_source ON alarms (source_id, alarm_time, type)"}});

// storeAlarm deletes and refuses any new row whose id is above this, so stored ids stay within
// 32-bit signed range.
constexpr long long kMaxId = 0x7FFFFFFFLL;
// parseList refuses a list with more parts than this, duplicates included.
constexpr int kMaxListItems = 2000;
const char* const kTimeFormat = "yyyy-MM-dd HH:mm:ss";
// Both readRecord overloads read columns by position in this order, so a change here must be made
// in both.
const char* const kColumns = "id, type, sub_type, level, source_id, alarm_time, source_name, device_name, acked, "
                             "ack_user, ack_time, remarks";

// Names of the sub-types of alarm types 701 (alarm control panels) and 801 (door access
// control, 100400-100999) that the library knows.
const std::map<long long, const char*>& subTypeNames()
{
    // A std::map keyed by code, so AlarmGetSubTypeList returns the codes in ascending order, not
    // in the order they are listed here.
    static const std::map<long long, const char*> names = {
        {100101, "Zone Intrusion"}, {100102, "Zone Tamper"},     {100103, "Panic Alarm"},
        {100104, "Fire Alarm"},     {100105, "Low Battery"},     {100401, "Door Forced Open"},
        {100402, "Door Held Open"}, {100403, "Invalid Card"},    {100404, "Duress Code"},
        {100106, "防区短路"},       {100399, "防拆报警"},        {101000, "Panel AC Power Lost"},
        {100400, "Door Open Timeout"}, {100405, "门磁报警"},      {100999, "反潜回报警"},
        {100107, "防区旁路"},       {100108, "Zone Fault"},      {100406, "Door Closed"},
        {100407, "非法卡报警"},     {100408, "Door Lock Fault"}, {100109, "Duress Alarm"},
    };
    return names;
}

// Text for a NOT NULL column: never the null string (which binds as NULL).
QString nn(const QString& s)
{
    return s.isNull() ? QString(QLatin1String("")) : s;
}

// The instants Qt converts to local time through the C library; the others take Qt's own way.
constexpr long long kLastCivilSecond = 2145916799;

QString timeText(long long secs)
{
    if (secs >= 0 && secs <= kLastCivilSecond)   // without a look at the zone file per record
        return QString::fromStdString(CCommonUtil::GetLocalTimeString(N_TIME_T(secs)));
    return QDateTime::fromSecsSinceEpoch(secs).toString(QLatin1String(kTimeFormat));
}

std::string timeText(long long secs, LocalTimeTexts& local)
{
    std::string out;
    // When local gives no text, Qt's own conversion is used for this record.
    if (!local.text(secs, out))
        out = QDateTime::fromSecsSinceEpoch(secs).toString(QLatin1String(kTimeFormat)).toStdString();
    return out;
}

// The same from a statement's row of kColumns.
CAlarmBean readRecord(sqlite3_stmt* st, LocalTimeTexts& local)
{
    CAlarmBean a;
    // Column positions follow kColumns.
    a.alarmId = sqlite3_column_int64(st, 0);
    a.alarmType = sqlite3_column_int(st, 1);
    a.subType = sqlite3_column_int(st, 2);
    a.level = sqlite3_column_int(st, 3);
    a.sourceId = sqlite3_column_int64(st, 4);
    a.alarmTime = timeText(sqlite3_column_int64(st, 5), local);
    a.sourceName = sqliteText(st, 6);
    a.sourceDeviceName = sqliteText(st, 7);
    // Any nonzero stored value reads as 1.
    a.acknowledged = sqlite3_column_int(st, 8) != 0 ? 1 : 0;
    a.ackUser = sqliteText(st, 9);
    // A NULL ack_time (not acknowledged) gives an empty text, not the epoch time.
    a.ackTime = sqlite3_column_type(st, 10) == SQLITE_NULL ? std::string() : timeText(sqlite3_column_int64(st, 10), local);
    a.remarks = sqliteText(st, 11);
    return a;
}

CAlarmBean readRecord(const QSqlQuery& q)
{
    CAlarmBean a;
    a.alarmId = q.value(0).toLongLong();
    a.alarmType = q.value(1).toInt();
    a.subType = q.value(2).toInt();
    a.level = q.value(3).toInt();
    a.sourceId = q.value(4).toLongLong();
    a.alarmTime = timeText(q.value(5).toLongLong()).toStdString();
    a.sourceName = q.value(6).toString().toStdString();
    a.sourceDeviceName = q.value(7).toString().toStdString();
    a.acknowledged = q.value(8).toInt() != 0 ? 1 : 0;
    a.ackUser = q.value(9).toString().toStdString();
    a.ackTime = q.value(10).isNull() ? std::string() : timeText(q.value(10).toLongLong()).toStdString();
    a.remarks = q.value(11).toString().toStdString();
    return a;
}

// ---- query conditions --------------------------------------------------------------------

// A decimal list "a,b,c" as integers (duplicates dropped); false for anything else.
bool parseList(const std::string& text, std::vector<long long>& out)
{
    // Empty or blank text is a valid empty list; the callers turn it into a term that matches
    // nothing.
    out.clear();
    const QString s = QString::fromStdString(text).trimmed();
    if (s.isEmpty())
        return true;
    const QStringList parts = s.split(QLatin1Char(','));
    // Parts are counted before duplicates are dropped, so "1,1,1" counts as three.
    if (parts.size() > kMaxListItems)
        return false;
    QSet<long long> seen;
    for (const QString& p : parts) {
        bool ok = false;
        // Each part is trimmed, so "1, 2" is read; an empty part as in "1,,2" fails to convert and
        // refuses the whole list.
        const long long v = p.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        if (!seen.contains(v)) {
            seen.insert(v);
            out.push_back(v);
        }
    }
    return true;
}

QString placeholders(size_t n)
{
    QStringList marks;
    for (size_t i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// Puts a backslash before backslash, % and _ to match the ESCAPE '\' of the source condition, so
// user text matches literally: "5%_a" becomes "5\%\_a".
QString escapeLike(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// The WHERE clause of a condition: only the known (key, op) pairs, every value bound.
int buildWhere(const CAlarmQueryCond& cond, QString& where, QVariantList& binds)
{
    QStringList parts;
    for (const CAlarmQueryCondItem& item : cond.items) {
        std::vector<long long> list;
        // Key and op combine into one number: key 1 with op 3 gives 103, key 10 with op 9 gives
        // 1009. Any pair not listed below refuses the whole condition.
        const int pair = item.key * 100 + item.op;
        switch (pair) {
        case 103:   // time from
        case 104: { // time to
            bool ok = false;
            const long long secs = QString::fromStdString(item.value).trimmed().toLongLong(&ok);
            // Text that is not a number, or a negative number, is refused.
            if (!ok || secs < 0)
                return SVC_ERR_INVALID_PARAM;
            parts << (item.op == 3 ? QStringLiteral("alarm_time >= ?") : QStringLiteral("alarm_time <= ?"));
            binds << secs;
            break;
        }
        // The order always comes from kOrder, so this item is accepted only with an empty value.
        case 107:   // closing item: the order is always newest first
            if (!item.value.empty())
                return SVC_ERR_INVALID_PARAM;
            break;
        case 209: { // alarm types; a code above the type range is a sub-type of 701/801
            if (!parseList(item.value, list))
                return SVC_ERR_INVALID_PARAM;
            std::vector<long long> types;
            std::vector<long long> subs;
            for (long long v : list)
                (v >= 1 && v <= 1202 ? types : subs).push_back(v);
            QStringList any;
            if (!types.empty()) {
                any << QStringLiteral("type IN (%1)").arg(placeholders(types.size()));
                for (long long v : types)
                    binds << v;
            }
            if (!subs.empty()) {
                any << QStringLiteral("(type IN (701, 801) AND sub_type IN (%1))").arg(placeholders(subs.size()));
                for (long long v : subs)
                    binds << v;
            }
            // "0" is always false, so an empty list matches no rows instead of dropping the
            // condition.
            parts << (any.isEmpty() ? QStringLiteral("0") : QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
            break;
        }
        case 305: { // source text contains
            parts << QStringLiteral("source_name LIKE ? ESCAPE '\\'");
            // Wrapped in % so the text may appear anywhere in source_name.
            binds << QStringLiteral("%") + escapeLike(QString::fromStdString(item.value)) + QStringLiteral("%");
            break;
        }
        case 409:   // levels
        case 1009: { // sub-types
            if (!parseList(item.value, list))
                return SVC_ERR_INVALID_PARAM;
            // Key 4 filters level and key 10 filters sub_type.
            const QString column = item.key == 4 ? QStringLiteral("level") : QStringLiteral("sub_type");
            if (list.empty()) {
                parts << QStringLiteral("0");
                break;
            }
            parts << QStringLiteral("%1 IN (%2)").arg(column, placeholders(list.size()));
            for (long long v : list)
                binds << v;
            break;
        }
        case 500: { // acknowledged
            const QString v = QString::fromStdString(item.value).trimmed();
            // After trimming, only exactly "0" or "1" is accepted.
            if (v != QLatin1String("0") && v != QLatin1String("1"))
                return SVC_ERR_INVALID_PARAM;
            parts << QStringLiteral("acked = ?");
            binds << v.toInt();
            break;
        }
        case 600:   // acknowledging user
            parts << QStringLiteral("ack_user = ?");
            // nn makes an empty value bind as '' and not as NULL, so it matches the rows that no
            // one has acknowledged, whose ack_user defaults to ''.
            binds << nn(QString::fromStdString(item.value));
            break;
        default:
            return SVC_ERR_INVALID_PARAM;
        }
    }
    where = parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return SVC_OK;
}

// id DESC orders alarms within the same second, which gives the total order that the page cursor's
// (alarm_time, id) comparison relies on.
const QString kOrder = QStringLiteral(" ORDER BY alarm_time DESC, id DESC");

// The conditions as the journal shows them: (key,op,value) in order.
QString itemsText(const CAlarmQueryCond& cond)
{
    QStringList parts;
    for (const CAlarmQueryCondItem& i : cond.items)
        parts << QStringLiteral("(%1,%2,%3)").arg(i.key).arg(i.op).arg(QString::fromStdString(i.value));
    return parts.join(QString());
}

// ---- paging on ----------------------------------------------------------------------------

// Where the last page of a search ended, per thread (each has its own connection): the next
// page of the same search, at the offset where that one ended, continues after its last row
// instead of stepping over every row before it. Any change to the database since, by this
// connection or another, drops it.
struct PageCursor
{
    // connection, user, where and binds identify the search; a later page continues from this
    // cursor only when all of them are equal.
    QString connection;
    long long user = 0;
    QString where;
    QVariantList binds;
    // The pageStart the next call must ask for; -1 matches no page, since a negative start is
    // refused.
    int nextOffset = -1;
    // Sort keys of the last row returned.
    QVariant lastTime;
    QVariant lastId;
    // Change marks from changeMarks, taken before the page was read.
    qint64 changes = -1;
    qint64 dataVersion = -1;
};
// thread_local because each thread has its own connection, and the marks belong to that
// connection.
thread_local PageCursor t_cursor;

// This connection's change count and the database's version as others changed it.
bool changeMarks(qint64& changes, qint64& dataVersion)
{
    QSqlQuery q(Store::db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT total_changes()")) || !q.next())
        return false;
    changes = q.value(0).toLongLong();
    if (!q.exec(QStringLiteral("PRAGMA data_version")) || !q.next())
        return false;
    dataVersion = q.value(0).toLongLong();
    return true;
}

// ---- kept results ------------------------------------------------------------------------

QMutex g_keptMutex;
// Filled by the counting AlarmQueryElement, which replaces a user's entry on each call;
// AlarmGetElement(offset, count) reads slices of it.
std::unordered_map<long long, std::vector<long long>> g_kept;   // user id -> ids in result order

void clearKept()
{
    QMutexLocker lock(&g_keptMutex);
    g_kept.clear();
}

// ---- demo alarms -------------------------------------------------------------------------

struct Source
{
    long long id = 0;
    QString name;
    QString device;
};

// A failed query gives an empty list, which the callers treat as no such sources.
std::vector<Source> loadSources(const QString& sql)
{
    std::vector<Source> out;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, sql))
        return out;
    while (q.next())
        out.push_back(Source{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

std::vector<Source> channelSources(int type)
{
    return loadSources(QStringLiteral("SELECT c.id, c.name, d.name FROM res_channels c JOIN res_devices d ON d.id = c.dev "
                                      "WHERE c.type = %1 ORDER BY c.id").arg(type));
}

// Every alarm type that has a text, so that every one of them is in the history.
const int kTypes[] = {1,   9,   11,  12,  14,  16,  18,  19,  22,  23,  24,  300, 301, 302, 303, 501, 502,
                      503, 504, 505, 506, 507, 508, 601, 602, 701, 801, 901, 902, 903, 904, 905, 906, 907,
                      908, 909, 910, 911, 912, 913, 914, 915, 916, 917, 918, 919, 920, 921, 922, 1200};

// Returns how many rows were stored, or 0 when there are no devices or no cameras.
int generate(int n, unsigned seed)
{
    const std::vector<Source> devices =
        loadSources(QStringLiteral("SELECT id, name, name FROM res_devices WHERE parent = -1 ORDER BY id"));
    const std::vector<Source> cameras = channelSources(CHANNEL_TYPE_VIDEO);
    const std::vector<Source> inputs = channelSources(CHANNEL_TYPE_ALARM_IN);
    const std::vector<Source> points = channelSources(CHANNEL_TYPE_ALARM_POINT);
    const std::vector<Source> doors = channelSources(CHANNEL_TYPE_DOOR);
    if (devices.empty() || cameras.empty())
        return 0;
    // Wraps the index around the pool and uses fallback when the pool is empty: with 3 doors,
    // round 4 picks doors[1].
    auto pick = [](const std::vector<Source>& pool, const std::vector<Source>& fallback, int i) -> const Source& {
        const std::vector<Source>& p = pool.empty() ? fallback : pool;
        return p[size_t(i) % p.size()];
    };

    // Sources whose names need quoting or neutralising in an export.
    const char* const odd[] = {"Gate 2, North", "Lobby \"East\" Door", "Dock\nRamp", "=Back Gate", "Yard, \"B\"\nFence"};
    const char* const users[] = {"admin", "admin1", "admin2", "operator1"};
    const char* const remarks[] = {"Checked on site", "误报，已确认", "", "Camera cleaned, 已处理", "False alarm",
                                   "已通知保安"};
    const long long panelSubs[] = {100101, 100102, 100103, 100199};
    const long long doorSubs[] = {100401, 100402, 100403, 100499};

    std::mt19937 rng(seed);
    const long long now = seedNow();
    // Alarm ages range from one minute to seven days less one minute before seedNow().
    std::uniform_int_distribution<long long> age(60, 7 * 86400 - 60);
    std::uniform_int_distribution<long long> delay(30, 4 * 3600);

    QSqlQuery q(Store::db());
    if (!q.prepare(QStringLiteral("INSERT INTO alarms (type, sub_type, level, source_id, alarm_time, source_name, "
                                  "device_name, acked, ack_user, ack_time, remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return 0;
    // i runs through the 50 entries of kTypes in turn and round counts the full passes, so 500
    // alarms give each type 10 times.
    const int typeCount = int(sizeof(kTypes) / sizeof(kTypes[0]));
    int stored = 0;
    for (int i = 0; i < n; ++i) {
        const int type = kTypes[i % typeCount];
        const int round = i / typeCount;
        long long sub = 0;
        const Source* src = nullptr;
        QString name;
        // Every type up to 303 is raised by a device.
        if (type <= 303) {
            src = &pick(devices, devices, i);
        } else if (type == 601 || type == 602) {
            src = &pick(inputs, cameras, round);
            // Even rounds of type 601 (0, 2, 4, 6, 8) get the names in odd that need quoting.
            if (type == 601 && round % 2 == 0)
                name = QString::fromUtf8(odd[(round / 2) % 5]);
        } else if (type == 701) {
            src = &pick(points, cameras, round);
            sub = panelSubs[round % 4];
        } else if (type == 801) {
            src = &pick(doors, cameras, round);
            sub = doorSubs[round % 4];
        } else {
            src = &pick(cameras, cameras, i + round);
        }
        if (name.isEmpty())
            name = src->name;
        const long long when = now - age(rng);
        // Every third alarm (i = 0, 3, 6, ...) is acknowledged; i / 3 then walks through users and
        // remarks.
        const bool acked = i % 3 == 0;
        q.bindValue(0, type);
        q.bindValue(1, sub);
        q.bindValue(2, (i + round) % 5);
        q.bindValue(3, src->id);
        q.bindValue(4, when);
        q.bindValue(5, nn(name));
        q.bindValue(6, nn(src->device));
        q.bindValue(7, acked ? 1 : 0);
        q.bindValue(8, nn(acked ? QString::fromLatin1(users[(i / 3) % 4]) : QString()));
        // The acknowledgement comes 30 s to 4 h after the alarm, but never after now; an
        // unacknowledged row binds a typed NULL.
        q.bindValue(9, acked ? QVariant(std::min(now, when + delay(rng))) : QVariant(QVariant::LongLong));
        q.bindValue(10, nn(acked ? QString::fromUtf8(remarks[(i / 3) % 6]) : QString()));
        // The first failure ends the loop; the rows stored so far stay.
        if (!q.exec()) {
            log(4, QStringLiteral("Alarm not stored: %1").arg(q.lastError().text()));
            break;
        }
        ++stored;
        // motion and cross-line alarms come with 1-5 snapshot pictures
        if (type == ALARM_TYPE_MOTION_START || type == ALARM_TYPE_CROSS_LINE)
            addSnapshots(q.lastInsertId().toLongLong(), 1 + (i + round) % 5);
    }
    return stored;
}

// Kept results are cleared before the alarms are generated again. The fixed seed gives the same
// series of random ages and delays on every run.
SeedRegistrar g_seedAlarmStore("alarms", 52, []() {
    clearKept();
    generate(500, 20261213u);
});

// The start of one local hour, converted once: reading every alarm time through QDateTime costs
// more than storing the alarm (the zone is looked up again on each conversion).
struct LocalHour
{
    long long key = -1;       // yyyyMMddHH
    std::string zone;         // TZ when converted
    long long madeMs = 0;     // steady clock; the system zone is looked at again after a second
    bool plain = false;       // the hour lasts 3,600 s and starts on the hour
    long long start = 0;
};

// Seconds since the epoch of an alarm time "yyyy-MM-dd HH:mm:ss" in local time, as
// QDateTime::fromString gives them; false for a text it does not read. Texts of exactly that
// shape in an hour without a zone change inside it are read by hand.
bool alarmSeconds(const std::string& text, long long& secs)
{
    // In the shape, '0' marks a position that must hold a digit; any other position must hold that
    // exact character.
    static const char kShape[] = "0000-00-00 00:00:00";
    bool shaped = text.size() == 19;
    for (size_t i = 0; shaped && i < text.size(); ++i)
        shaped = kShape[i] == '0' ? (text[i] >= '0' && text[i] <= '9') : text[i] == kShape[i];
    if (shaped) {
        auto num = [&text](size_t at, size_t n) {
            int v = 0;
            for (size_t i = at; i < at + n; ++i)
                v = v * 10 + (text[i] - '0');
            return v;
        };
        const int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), sec = num(17, 2);
        const QDate date(y, mo, d);
        // An impossible date such as day 30 of month 2, or an hour, minute or second out of range,
        // is left to QDateTime::fromString below.
        if (date.isValid() && h < 24 && mi < 60 && sec < 60) {
            thread_local LocalHour hour;
            // The key packs the date and hour as yyyyMMddHH into one number.
            const long long key = ((y * 100LL + mo) * 100 + d) * 100 + h;
            const char* tz = std::getenv("TZ");
            const std::string zone = tz ? std::string(tz) : std::string("\n"); // unset differs from empty
            const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count();
            // Recomputed when the hour or TZ differs or a second has passed, so a change of the
            // system zone is seen within about a second.
            if (hour.key != key || hour.zone != zone || now - hour.madeMs >= 1000) {
                const QDateTime start(date, QTime(h, 0));
                const QDateTime next = h == 23 ? QDateTime(date.addDays(1), QTime(0, 0)) : QDateTime(date, QTime(h + 1, 0));
                hour.key = key;
                hour.zone = zone;
                hour.madeMs = now;
                hour.start = start.toSecsSinceEpoch();
                // Plain only when the hour starts exactly on the hour and the next one starts
                // 3,600 s later; an hour around a zone change fails this and falls back below.
                hour.plain = start.isValid() && next.isValid() && start.time() == QTime(h, 0)
                             && next.toSecsSinceEpoch() - hour.start == 3600;
            }
            if (hour.plain) {
                // For minute 5, second 30: start + 330.
                secs = hour.start + mi * 60 + sec;
                return true;
            }
        }
    }
    // Every other text takes Qt's full conversion.
    const QDateTime when = QDateTime::fromString(QString::fromStdString(text), QLatin1String(kTimeFormat));
    if (!when.isValid())
        return false;
    secs = when.toSecsSinceEpoch();
    return true;
}

} // namespace

bool storeAlarm(CAlarmBean& alarm)
{
    if (!Store::isOpen())
        return false;
    long long when = 0;
    // A time that cannot be read is replaced by the current local time, and that text is written
    // back into the alarm.
    if (!alarmSeconds(alarm.alarmTime, when)) {
        const QDateTime now = QDateTime::currentDateTime();
        alarm.alarmTime = now.toString(QLatin1String(kTimeFormat)).toStdString();
        when = now.toSecsSinceEpoch();
    }
    // Kept prepared: a burst of alarms is stored by one writer, one statement each.
    QSqlQuery* q = preparedStatement(QStringLiteral(
        "INSERT INTO alarms (type, sub_type, level, source_id, alarm_time, source_name, device_name) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    if (!q)
        return false;
    // Order follows the statement's placeholders.
    const QVariantList values{alarm.alarmType, alarm.subType, alarm.level, alarm.sourceId, when,
                              nn(QString::fromStdString(alarm.sourceName)), nn(QString::fromStdString(alarm.sourceDeviceName))};
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(i, values.at(i));
    if (!q->exec()) {
        log(4, QStringLiteral("Alarm not stored: %1").arg(q->lastError().text()));
        q->finish();
        return false;
    }
    const long long id = q->lastInsertId().toLongLong();
    q->finish();
    // An id outside 1 to kMaxId removes the row just inserted and refuses the alarm.
    if (id <= 0 || id > kMaxId) {
        Store::exec(QStringLiteral("DELETE FROM alarms WHERE id = ?"), {id});
        log(4, QStringLiteral("Alarm ids exhausted"));
        return false;
    }
    alarm.alarmId = id;
    // Motion and cross-line alarms get 1 + id % 5 pictures, so id 12 gets 3; a picture that fails
    // to store does not fail the alarm.
    if (alarm.alarmType == ALARM_TYPE_MOTION_START || alarm.alarmType == ALARM_TYPE_CROSS_LINE)
        addSnapshots(id, 1 + int(id % 5));
    // A new row is always unacknowledged, so the caller's alarm is made to match it.
    alarm.acknowledged = 0;
    alarm.ackUser.clear();
    alarm.ackTime.clear();
    alarm.remarks.clear();
    return true;
}

int insertGenerated(int n, unsigned seed)
{
    int stored = 0;
    // The lambda returns true even when generate stopped early, so the rows stored up to that
    // point are kept.
    Store::transaction([&]() {
        stored = generate(n, seed);
        return true;
    });
    // The map is notified even when no row was stored.
    emap::alarmsChanged();
    return stored;
}

} // namespace alarm
} // namespace svc

using namespace svc;
using namespace svc::alarm;

bool svc::alarm::isRecoveryType(int type)
{
    static const int recovery[] = {11, 16, 18, 24, 302, 502, 504, 506, 507, 602, 902, 907, 910, 912, 916, 919};
    return std::find(std::begin(recovery), std::end(recovery), type) != std::end(recovery);
}

int CServiceManager::IsRecoverAlarm(int type)
{
    SVC_ENTER("IsRecoverAlarm", type);
    // 1 for a recovery type, 0 for any other.
    return isRecoveryType(type) ? 1 : 0;
}

int CServiceManager::AlarmGetSubTypeName(long long subType, std::string& name)
{
    // Asked for every painted cell: answered from memory.
    SVC_ENTER("AlarmGetSubTypeName", subType);
    // Answered from the fixed table only; an unknown code gives not found and leaves name
    // unchanged.
    const auto& names = subTypeNames();
    const auto it = names.find(subType);
    if (it == names.end())
        return SVC_ERR_NOT_FOUND;
    name = it->second;
    return SVC_OK;
}

int CServiceManager::AlarmGetSubTypeList(std::list<long long>& subTypes)
{
    SVC_ENTER("AlarmGetSubTypeList");
    subTypes.clear();
    for (const auto& entry : subTypeNames())
        subTypes.push_back(entry.first);
    return SVC_OK;
}

// Runs the whole search, keeps every matching id for the session's user in result order, and
// returns how many there are. The condition is checked before the login check, so a bad condition
// is refused even without a session.
int CServiceManager::AlarmQueryElement(const CAlarmQueryCond& cond, int& total)
{
    SVC_ENTER("AlarmQueryElement", cond.pageSize, cond.pageStart, itemsText(cond));
    svc::alarm::flushAlarms();   // alarms raised before this read are in the store
    QString where;
    QVariantList binds;
    const int code = buildWhere(cond, where, binds);
    if (code != SVC_OK)
        return code;
    total = 0;
    const long long user = sessionUserId();
    // Not logged in: total stays 0 and nothing is kept.
    if (user == 0)
        return SVC_OK;   // nothing to read before login
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    // From here the source limit is part of where and binds, so the page cursor compares it as
    // well.
    org::restrictToSources(*org::recordSources(), QStringLiteral("source_id"), where, binds);
    QSqlQuery q(Store::db());
    q.setForwardOnly(true);
    if (!Store::exec(q, QStringLiteral("SELECT id FROM alarms") + where + kOrder, binds))
        return SVC_ERR_SYSTEM;
    std::vector<long long> ids;
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    // Capped at INT32_MAX so the count fits in an int.
    total = static_cast<int>(std::min<size_t>(ids.size(), size_t(INT32_MAX)));
    QMutexLocker lock(&g_keptMutex);
    // Replaces the user's earlier result.
    g_kept[user] = std::move(ids);
    return SVC_OK;
}

int CServiceManager::AlarmQueryElement(const CAlarmQueryCond& cond, std::list<CAlarmBean>& alarms)
{
    SVC_ENTER("AlarmQueryElement", cond.pageSize, cond.pageStart, itemsText(cond));
    svc::alarm::flushAlarms();   // alarms raised before this read are in the store
    // Checked before anything else except the flush, so a negative page start or size is refused
    // even without a session.
    if (cond.pageStart < 0 || cond.pageSize < 0)
        return SVC_ERR_INVALID_PARAM;
    QString where;
    QVariantList binds;
    const int code = buildWhere(cond, where, binds);
    if (code != SVC_OK)
        return code;
    alarms.clear();
    // A page size of 0 returns an empty list with success.
    if (sessionUserId() == 0 || cond.pageSize == 0)
        return SVC_OK;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    org::restrictToSources(*org::recordSources(), QStringLiteral("source_id"), where, binds);
    const long long user = sessionUserId();
    qint64 changes = -1, dataVersion = -1;
    // Marks are taken before the read; when they cannot be taken, no cursor is used or kept.
    const bool marked = changeMarks(changes, dataVersion);
    PageCursor& cur = t_cursor;
    const QString connection = Store::db().connectionName();
    // For pages of 100: the call at start 0 reads with OFFSET 0 and keeps nextOffset 100 and the
    // last row's keys. A call at start 100 with the same search, user and connection, and no
    // change since, then reads rows after those keys instead of skipping 100 rows.
    const bool follows = marked && cur.connection == connection && cur.nextOffset == cond.pageStart && cond.pageStart > 0 && cur.user == user
        && cur.changes == changes && cur.dataVersion == dataVersion && cur.where == where && cur.binds == binds;
    QString sql = QStringLiteral("SELECT %1 FROM alarms").arg(QLatin1String(kColumns));
    QVariantList all = binds;
    if (follows) {
        // The row-value comparison follows the descending order, so it picks up right after the
        // last row returned.
        sql += where + (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "))
            + QStringLiteral("(alarm_time, id) < (?, ?)") + kOrder + QStringLiteral(" LIMIT ?");
        all << cur.lastTime << cur.lastId << cond.pageSize;
    } else {
        sql += where + kOrder + QStringLiteral(" LIMIT ? OFFSET ?");
        all << cond.pageSize << cond.pageStart;
    }
    // The cursor is cleared before the read, so an error leaves none behind.
    cur = PageCursor();
    // Straight from SQLite through a kept statement: an export reads many pages of one search.
    sqlite3_stmt* st = preparedSqliteStatement(sql);
    if (!st)
        return SVC_ERR_SYSTEM;
    // The statement is kept for reuse, so every exit resets it and clears its bindings.
    if (!sqliteBind(st, all)) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return SVC_ERR_SYSTEM;
    }
    QVariant lastTime, lastId;
    int rows = 0;
    // One LocalTimeTexts serves every row of the page.
    LocalTimeTexts local;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        alarms.push_back(readRecord(st, local));
        lastId = QVariant(qlonglong(sqlite3_column_int64(st, 0)));
        lastTime = QVariant(qlonglong(sqlite3_column_int64(st, 5)));
        ++rows;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // A step error drops the rows already read.
    if (rc != SQLITE_DONE) {
        alarms.clear();
        return SVC_ERR_SYSTEM;
    }
    // A full page may have a next one; reading changes nothing, so the marks still hold.
    if (marked && rows == cond.pageSize) {
        cur.connection = connection;
        cur.user = user;
        cur.where = where;
        cur.binds = binds;
        cur.nextOffset = cond.pageStart + rows;
        cur.lastTime = lastTime;
        cur.lastId = lastId;
        cur.changes = changes;
        cur.dataVersion = dataVersion;
    }
    return SVC_OK;
}

// Returns a slice of the ids kept by the counting query, read again from the store in kept order.
// The ids were already limited to readable sources when they were kept, so no permission check is
// made here.
int CServiceManager::AlarmGetElement(int offset, unsigned int count, std::list<CAlarmBean>& alarms)
{
    SVC_ENTER("AlarmGetElement", offset, count);
    svc::alarm::flushAlarms();   // alarms raised before this read are in the store
    if (offset < 0)
        return SVC_ERR_INVALID_PARAM;
    alarms.clear();
    const long long user = sessionUserId();
    if (user == 0)
        return SVC_OK;
    std::vector<long long> ids;
    {
        QMutexLocker lock(&g_keptMutex);
        const auto it = g_kept.find(user);
        // No kept result, or an offset at or past its end, gives an empty list with success.
        if (it == g_kept.end() || size_t(offset) >= it->second.size())
            return SVC_OK;
        // A count of 0 gives an empty slice.
        const size_t end = std::min(it->second.size(), size_t(offset) + size_t(count));
        ids.assign(it->second.begin() + offset, it->second.begin() + long(end));
    }
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    std::unordered_map<long long, CAlarmBean> found;
    // Ids are read in groups so that each IN list binds at most 500 values.
    constexpr size_t kChunk = 500;
    for (size_t at = 0; at < ids.size(); at += kChunk) {
        const size_t n = std::min(kChunk, ids.size() - at);
        QVariantList binds;
        for (size_t i = 0; i < n; ++i)
            binds << ids[at + i];
        QSqlQuery q(Store::db());
        q.setForwardOnly(true);
        if (!Store::exec(q, QStringLiteral("SELECT %1 FROM alarms WHERE id IN (%2)").arg(QLatin1String(kColumns), placeholders(n)),
                         binds))
            return SVC_ERR_SYSTEM;
        while (q.next()) {
            CAlarmBean a = readRecord(q);
            found.emplace(a.alarmId, std::move(a));
        }
    }
    // Rows come back in kept order; ids deleted since the count are skipped, so fewer rows than
    // count may be returned.
    for (long long id : ids) {
        const auto it = found.find(id);
        if (it != found.end())
            alarms.push_back(it->second);
    }
    return SVC_OK;
}

int CServiceManager::AlarmGetElement(long long id, CAlarmBean& alarm)
{
    SVC_ENTER("AlarmGetElement", id);
    svc::alarm::flushAlarms();   // alarms raised before this read are in the store
    // Unlike the list calls, a missing session is an error here.
    if (sessionUserId() == 0)
        return SVC_ERR_NOT_LOGGED_IN;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QSqlQuery q(Store::db());
    q.setForwardOnly(true);
    if (!Store::exec(q, QStringLiteral("SELECT %1 FROM alarms WHERE id = ?").arg(QLatin1String(kColumns)), {id}))
        return SVC_ERR_SYSTEM;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    CAlarmBean stored = readRecord(q);
    // Checked after the read, so an unknown id gives not found before any permission answer.
    if (!org::recordSourceReadable(stored.sourceId))
        return SVC_ERR_NO_PERMISSION;
    alarm = stored;
    return SVC_OK;
}

static int alarmCheck(std::list<long long>& ids, const char* remarks);

int CServiceManager::AlarmCheck(std::list<long long>& ids, const char* remarks)
{
    QStringList idText;
    for (long long id : ids)
        idText << QString::number(id);
    SVC_ENTER("AlarmCheck", idText.join(QLatin1Char(',')), remarks ? remarks : "");
    svc::alarm::flushAlarms();   // alarms raised before this read are in the store
    const int result = alarmCheck(ids, remarks);
    // One acknowledgement record per alarm, refusals too (once logged in).
    for (size_t i = 0; i < ids.size(); ++i)
        oplog::write(oplog::TypeOperation, oplog::ModAlarm, 20, result);
    return result;
}

static int alarmCheck(std::list<long long>& ids, const char* remarks)
{
    // All or nothing: if any id is missing, unreadable or already acknowledged, the transaction
    // fails with that code and no alarm is acknowledged. A duplicated id sees its own update from
    // earlier in the loop and fails the whole batch with SVC_ERR_FAILED.
    const long long user = sessionUserId();
    if (user == 0)
        return SVC_ERR_NOT_LOGGED_IN;
    if (!sessionHasPermission(31))
        return SVC_ERR_NO_PERMISSION;
    if (ids.empty())
        return SVC_ERR_INVALID_PARAM;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QString userName;
    {
        QSqlQuery q(Store::db());
        // The user's name, not the id, is stored with the acknowledgement; a missing users row is
        // a system error.
        if (!Store::exec(q, QStringLiteral("SELECT name FROM users WHERE id = ?"), {user}) || !q.next())
            return SVC_ERR_SYSTEM;
        userName = q.value(0).toString();
    }
    // Null remarks are stored as '' through nn.
    const QString text = remarks ? QString::fromUtf8(remarks) : QString();
    // Every alarm of the batch gets the same acknowledgement time.
    const long long now = QDateTime::currentSecsSinceEpoch();
    int code = SVC_OK;
    const bool ok = Store::transaction([&]() {
        for (long long id : ids) {
            QSqlQuery q(Store::db());
            if (!Store::exec(q, QStringLiteral("SELECT acked, source_id FROM alarms WHERE id = ?"), {id})) {
                code = SVC_ERR_SYSTEM;
                return false;
            }
            if (!q.next()) {
                code = SVC_ERR_NOT_FOUND;
                return false;
            }
            if (!org::recordSourceReadable(q.value(1).toLongLong())) {
                code = SVC_ERR_NO_PERMISSION;
                return false;
            }
            if (q.value(0).toInt() != 0) {
                code = SVC_ERR_FAILED;
                return false;
            }
            if (!Store::exec(QStringLiteral("UPDATE alarms SET acked = 1, ack_user = ?, ack_time = ?, remarks = ? WHERE id = ?"),
                             {nn(userName), now, nn(text), id})) {
                code = SVC_ERR_SYSTEM;
                return false;
            }
        }
        return true;
    });
    // The transaction failed without setting a code, for example on commit, so a system error is
    // reported.
    if (!ok && code == SVC_OK)
        code = SVC_ERR_SYSTEM;
    // The map is notified only when the batch was stored.
    if (ok)
        emap::alarmsChanged();
    return code;
}
