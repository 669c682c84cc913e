// Face libraries: custom attributes, libraries, members and the monitoring tasks that use them.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_face.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QBuffer>
#include <QImage>
#include <QMutex>
#include <QSqlQuery>
#include <memory>

namespace svc {
namespace face {
namespace {

constexpr int kGroup = EVENT_GROUP_FACE_LIB;
constexpr int kEventLib = 79;
constexpr int kEventProps = 80;
constexpr int kEventMembers = 81;
constexpr int kPermFace = 21;
// Enforced below: property ids 1 to 5 only, at most 16 libraries per type, at most memberLimit()
// members per library, at most 1000 rows per page. Imported pictures are capped at 524288 bytes
// (512 KiB), and processed pictures fit within 640 x 800.
constexpr int kPropCount = 5;
constexpr int kMaxLibsPerType = 16;
constexpr int kDefaultMemberLimit = 100000;
constexpr int kMaxLibName = 20;
constexpr int kMaxMemberName = 64;
constexpr int kMaxPicName = 255;
constexpr int kMaxPicBytesFace = 524288;
constexpr int kMaxPicW = 640;
constexpr int kMaxPicH = 800;
constexpr int kMaxPageSize = 1000;
constexpr int kErrPicTooLarge = 2097;
constexpr int kErrLibLimit = 2100;
constexpr int kErrLibFull = 2102;
constexpr int kErrEmptyId = 2103;
constexpr int kErrIdExists = 2104;
constexpr int kErrLibInUse = 2106;

// The face tables are created in three steps; the later steps add face_alarms, then its kind and
// scene-size columns. UNIQUE (lib_id, id_no) makes an id number unique within one library only,
// which is the rule the kErrIdExists checks test for beforehand.
SchemaRegistrar g_schemaFace(
    "face", 60,
    {{"CREATE TABLE face_props (id INTEGER PRIMARY KEY, enabled INTEGER NOT NULL, name TEXT NOT NULL)",
      "CREATE TABLE face_libs (id INTEGER PRIMARY KEY, type INTEGER NOT NULL, name TEXT NOT NULL)",
      "CREATE TABLE face_members (id INTEGER PRIMARY KEY, lib_id INTEGER NOT NULL, name TEXT NOT NULL, "
      "gender INTEGER NOT NULL, birthday TEXT NOT NULL, country TEXT NOT NULL, province TEXT NOT NULL, "
      "city TEXT NOT NULL, id_type INTEGER NOT NULL, id_no TEXT NOT NULL, pic_name TEXT NOT NULL, "
      "pic BLOB, extra TEXT NOT NULL, UNIQUE (lib_id, id_no))",
      "CREATE INDEX face_members_lib ON face_members (lib_id, id)",
      "CREATE TABLE face_member_props (member_id INTEGER NOT NULL, prop_id INTEGER NOT NULL, value TEXT NOT NULL, "
      "PRIMARY KEY (member_id, prop_id))",
      "CREATE TABLE face_tasks (id INTEGER PRIMARY KEY, enabled INTEGER NOT NULL, lib_id INTEGER NOT NULL, "
      "lib_type INTEGER NOT NULL, name TEXT NOT NULL, remarks TEXT NOT NULL, threshold INTEGER NOT NULL, "
      "start_time INTEGER NOT NULL, end_time INTEGER NOT NULL, channels TEXT NOT NULL)"},
     {"CREATE TABLE face_alarms (id INTEGER PRIMARY KEY, alarm_time INTEGER NOT NULL, lib_type INTEGER NOT NULL, "
      "channel_id INTEGER NOT NULL, camera_name TEXT NOT NULL, similarity INTEGER NOT NULL, "
      "snap_pic_name TEXT NOT NULL, snap_pic BLOB, face_pic_name TEXT NOT NULL, face_pic BLOB, "
      "rect_l INTEGER NOT NULL, rect_t INTEGER NOT NULL, rect_r INTEGER NOT NULL, rect_b INTEGER NOT NULL, "
      "member_id INTEGER NOT NULL, drawn INTEGER NOT NULL DEFAULT 0)",
      "CREATE INDEX face_alarms_type ON face_alarms (lib_type, alarm_time)"},
     {"ALTER TABLE face_alarms ADD COLUMN kind INTEGER NOT NULL DEFAULT 1",
      "ALTER TABLE face_alarms ADD COLUMN scene_w INTEGER NOT NULL DEFAULT 1920",
      "ALTER TABLE face_alarms ADD COLUMN scene_h INTEGER NOT NULL DEFAULT 1080",
      "CREATE INDEX face_alarms_kind ON face_alarms (kind, alarm_time)"}});

// Test-control overrides, all read and written under mutex and reset by the face seed. A
// memberLimit of 0 means the default. failMember and failCode make FaceDelete report failCode for
// that one row and leave it in place.
struct TestState
{
    QMutex mutex;
    int memberLimit = 0;
    bool refusePic = false;
    long long failMember = 0;
    int failCode = 0;
};

TestState& testState()
{
    static TestState t;
    return t;
}

int memberLimit()
{
    QMutexLocker lock(&testState().mutex);
    // A limit of 0 or less falls back to 100000; a limit of 5 caps every library at 5 members.
    return testState().memberLimit > 0 ? testState().memberLimit : kDefaultMemberLimit;
}

QString u8(const std::string& s)
{
    return QString::fromStdString(s);
}

// A member's name or picture name: empty (an import file without that column) or a valid name.
bool validMemberText(const std::string& text, int maxLen)
{
    const QString t = QString::fromStdString(text);
    return t.isEmpty() || validName(t, maxLen);
}

// Returns false both when no such library exists and when the query fails; type is written only on
// success.
bool libExists(long long id, int* type = nullptr)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT type FROM face_libs WHERE id = ?"), {id}) || !q.next())
        return false;
    if (type)
        *type = q.value(0).toInt();
    return true;
}

int countOf(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(Store::db());
    // Returns -1 when the query fails or gives no row; only FaceQueryLib tests for that value.
    if (!Store::exec(q, sql, binds) || !q.next())
        return -1;
    return q.value(0).toInt();
}

void raiseMembers(long long lib, int op)
{
    // The library id travels in a one-item list whose address is the event's payload. Passing the
    // shared_ptr as keep holds the list until every observer's Update has returned. op is 0 for an
    // import, 1 for a delete and 2 for an edit, as used below.
    auto items = std::make_shared<std::list<EventIdItem>>();
    EventIdItem item;
    item.objectId = lib;
    items->push_back(item);
    raiseEvent(kGroup, CEventBean(kEventMembers, static_cast<long long>(reinterpret_cast<quintptr>(items.get())), op),
               items);
}

void readProps(long long member, std::map<long long, std::string>& out)
{
    QSqlQuery q(Store::db());
    // Adds to out; a failed query leaves out as it was.
    if (!Store::exec(q, QStringLiteral("SELECT prop_id, value FROM face_member_props WHERE member_id = ? ORDER BY prop_id"),
                     {member}))
        return;
    while (q.next())
        out[q.value(0).toLongLong()] = q.value(1).toString().toStdString();
}

bool writeProps(long long member, const std::map<long long, std::string>& props)
{
    for (const auto& kv : props) {
        // Ids outside 1 to 5 are skipped without error. INSERT OR REPLACE overwrites a value per
        // (member, property), and properties absent from the map are kept. Stopping at the first
        // failure lets an enclosing transaction roll back.
        if (kv.first < 1 || kv.first > kPropCount)
            continue;
        if (!Store::exec(QStringLiteral("INSERT OR REPLACE INTO face_member_props (member_id, prop_id, value) VALUES (?, ?, ?)"),
                         {member, kv.first, u8(kv.second)}))
            return false;
    }
    return true;
}

bool insertMember(long long lib, CFaceInfo& m)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q,
                     QStringLiteral("INSERT INTO face_members (lib_id, name, gender, birthday, country, province, city, id_type, "
                                    "id_no, pic_name, pic, extra) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {lib, u8(m.strName), m.nGender, u8(m.strBirthday), u8(m.strCountry), u8(m.strProvince),
                      u8(m.strCity), m.nIdType, u8(m.strIdNo), u8(m.strPicName),
                      m.baPicData.isEmpty() ? QVariant(QByteArray("")) : QVariant(m.baPicData), u8(m.strExtra)}))
        return false;
    // lFaceId is set from the new row before the properties are written, so it is set even when
    // that second step then fails.
    m.lFaceId = q.lastInsertId().toLongLong();
    return writeProps(m.lFaceId, m.mapProperty);
}

// ---- demo site -----------------------------------------------------------------------------

const char* const kFirst[] = {"Adam", "Bella", "Carlos", "Dana", "Erik", "Fatima", "Gavin", "Hana", "Ivan", "Julia",
                              "Kenji", "Lena", "Marco", "Nadia", "Oscar", "Priya", "Quinn", "Rosa", "Samuel", "Tara"};
// seedLibrary indexes these tables modulo 20, 14, 8 and 5, their current sizes, so changing a
// table's length needs the matching modulus changed too.
const char* const kLast[] = {"Novak", "Okafor", "Lindqvist", "Moreau", "Tanaka", "Rossi", "Kowalski", "Haddad",
                             "Silva", "Jensen", "Petrov", "Nguyen", "Keller", "Duarte"};
const struct
{
    const char* country;
    const char* province;
    const char* city;
} kPlaces[] = {{"Germany", "Bavaria", "Munich"},     {"France", "Ile-de-France", "Paris"},
               {"Italy", "Lombardy", "Milan"},       {"Spain", "Catalonia", "Barcelona"},
               {"Canada", "Ontario", "Toronto"},     {"Japan", "Kanto", "Tokyo"},
               {"Brazil", "Sao Paulo", "Campinas"},  {"Poland", "Masovia", "Warsaw"}};
const char* const kDepartments[] = {"Security", "Logistics", "Finance", "Engineering", "Reception"};

// Seeds count members numbered n = firstSeed + i. For n = 1 with prefix W: name "Bella Moreau"
// (kLast index (3 + 0) % 14 = 3), gender 0 since 1 is odd, birthday "1973/2/6", place France, id
// type 1, id number "W100037". withoutPhoto is an index i, not n, and -1 gives everyone a picture.
// Every third member gets a department and employee number, and members with i % 4 == 1 also get a
// phone.
void seedLibrary(long long lib, int count, const QString& idPrefix, int firstSeed, int withoutPhoto)
{
    for (int i = 0; i < count; ++i) {
        const int n = firstSeed + i;
        CFaceInfo m;
        m.strName = std::string(kFirst[n % 20]) + " " + kLast[(n * 3 + n / 20) % 14];
        m.nGender = (n % 20) % 2 == 0 ? 1 : 0;
        m.strBirthday = QStringLiteral("%1/%2/%3").arg(1960 + (n * 13) % 40).arg(1 + n % 12).arg(1 + (n * 5) % 28).toStdString();
        const auto& place = kPlaces[n % 8];
        m.strCountry = place.country;
        m.strProvince = place.province;
        m.strCity = place.city;
        m.nIdType = n % 4;
        m.strIdNo = QStringLiteral("%1%2").arg(idPrefix).arg(100000 + n * 37).toStdString();
        if (i != withoutPhoto) {
            m.baPicData = portraitJpeg(n);
            m.strPicName = QStringLiteral("member_%1.jpg").arg(n).toStdString();
        }
        if (i % 3 == 0) {
            m.mapProperty[1] = kDepartments[n % 5];
            m.mapProperty[2] = QStringLiteral("E%1").arg(2000 + n).toStdString();
        }
        if (i % 4 == 1)
            m.mapProperty[3] = QStringLiteral("+49 89 555 %1").arg(1000 + n).toStdString();
        // A failed insert is ignored, so a library may end up with fewer than count members.
        insertMember(lib, m);
    }
}

// Clears the test overrides and inserts the five properties and four libraries: two of type 0 and
// two of type 1. It fills libraries 1 to 3 with 17, 3 and 40 members (library 4 stays empty), adds
// one task on library 2, then calls seedTasksAndAlarms and seedPassingRecords.
SeedRegistrar g_seedFace("face", 60, []() {
    {
        TestState& t = testState();
        QMutexLocker lock(&t.mutex);
        t.memberLimit = 0;
        t.refusePic = false;
        t.failMember = 0;
        t.failCode = 0;
    }
    const char* const props[] = {"Department", "Employee No.", "Phone", "Vehicle Plate", "Remarks"};
    for (int i = 0; i < kPropCount; ++i)
        Store::exec(QStringLiteral("INSERT INTO face_props (id, enabled, name) VALUES (?, 1, ?)"),
                    {i + 1, QString::fromLatin1(props[i])});
    Store::exec(QStringLiteral("INSERT INTO face_libs (id, type, name) VALUES (1, 0, 'Watch List'), (2, 0, 'Banned'), "
                               "(3, 1, 'Staff'), (4, 1, 'Visitors')"));
    // In library 1, the member with i = 5 (n = 6) has no picture.
    seedLibrary(1, 17, QStringLiteral("W"), 1, 5);
    seedLibrary(2, 3, QStringLiteral("B"), 60, -1);
    seedLibrary(3, 40, QStringLiteral("S"), 100, -1);
    // This task makes library 2 in use, so FaceDeleteLib refuses it with kErrLibInUse.
    Store::exec(QStringLiteral("INSERT INTO face_tasks (id, enabled, lib_id, lib_type, name, remarks, threshold, start_time, "
                               "end_time, channels) VALUES (1, 1, 2, 0, 'Entrance Watch', '', 90, 1704067200, 2051222400, '102')"));
    seedTasksAndAlarms();
    seedPassingRecords();
});

} // namespace

long long addMember(long long lib, const CFaceInfo& member)
{
    // Works on a copy with its id cleared, so the new row gets its own id. It returns 0 on failure
    // and does no validation, limit check or event.
    CFaceInfo m = member;
    m.lFaceId = 0;
    return insertMember(lib, m) ? m.lFaceId : 0;
}

int changeAllowed()
{
    // Both checks ask requirePermission for the same permission and return its nonzero code
    // unchanged.
    return requirePermission(kPermFace);
}

int readAllowed()
{
    return requirePermission(kPermFace);
}

void setMemberLimit(int limit)
{
    QMutexLocker lock(&testState().mutex);
    testState().memberLimit = limit;
}

void setProcessPicRefuse(bool refuse)
{
    QMutexLocker lock(&testState().mutex);
    testState().refusePic = refuse;
}

void setLibraryInUse(long long lib, bool inUse)
{
    // The task copies id and type from face_libs, so nothing is inserted for an unknown library.
    // Clearing removes every task of the library, seeded ones included.
    if (inUse)
        Store::exec(QStringLiteral("INSERT INTO face_tasks (enabled, lib_id, lib_type, name, remarks, threshold, start_time, "
                                   "end_time, channels) SELECT 1, id, type, 'Test Task', '', 90, 0, 2051222400, '' "
                                   "FROM face_libs WHERE id = ?"),
                    {lib});
    else
        Store::exec(QStringLiteral("DELETE FROM face_tasks WHERE lib_id = ?"), {lib});
}

bool storeProperty(long long id, int enabled, const std::string& name)
{
    // Inserts or overwrites without validation and raises no event.
    return Store::exec(QStringLiteral("INSERT OR REPLACE INTO face_props (id, enabled, name) VALUES (?, ?, ?)"),
                       {id, enabled, u8(name)});
}

void failDeleteRow(long long member, int code)
{
    QMutexLocker lock(&testState().mutex);
    // A code of 0 clears the failing member as well.
    testState().failMember = code ? member : 0;
    testState().failCode = code;
}

} // namespace face
} // namespace svc

using namespace svc;
using namespace svc::face;

// INSERT OR IGNORE keeps the names of ids that already exist, and ids outside 1 to 5 are skipped.
// An invalid name stops the loop, but rows inserted before it stay. For example, ids 1 and 6 after
// seeding change nothing and raise no event.
int CServiceManager::InitCustomProperty(const std::list<CCustomProperty>& props)
{
    SVC_ENTER("InitCustomProperty", int(props.size()));
    if (const int r = changeAllowed())
        return r;
    bool created = false;
    for (const CCustomProperty& p : props) {
        if (p.lPropertyId < 1 || p.lPropertyId > kPropCount)
            continue;
        const QString name = u8(p.strPropertyName);
        if (!validName(name, 64))
            return SVC_ERR_INVALID_PARAM;
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("INSERT OR IGNORE INTO face_props (id, enabled, name) VALUES (?, ?, ?)"),
                         {p.lPropertyId, p.nEnable ? 1 : 0, name}))
            return SVC_ERR_DB_OPERATE;
        created = created || q.numRowsAffected() > 0;
    }
    if (created)
        raiseEvent(kGroup, CEventBean(kEventProps));
    return SVC_OK;
}

int CServiceManager::GetAllCustomProperty(std::list<CCustomProperty>& props)
{
    SVC_ENTER("GetAllCustomProperty");
    props.clear();
    // A logged-out caller gets SVC_OK and an empty list, with no permission check.
    if (!sessionLoggedIn())
        return SVC_OK;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, enabled, name FROM face_props ORDER BY id")))
        return SVC_ERR_DB_OPERATE;
    while (q.next()) {
        CCustomProperty p;
        p.lPropertyId = q.value(0).toLongLong();
        p.nEnable = q.value(1).toInt();
        p.strPropertyName = q.value(2).toString().toStdString();
        props.push_back(p);
    }
    return SVC_OK;
}

int CServiceManager::FaceGetPropertyInfo(long long id, CCustomProperty& prop)
{
    SVC_ENTER("FaceGetPropertyInfo", id);
    // A logged-out caller gets SVC_OK with prop left untouched, which a caller cannot tell apart
    // from a hit.
    if (!sessionLoggedIn())
        return SVC_OK;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, enabled, name FROM face_props WHERE id = ?"), {id}))
        return SVC_ERR_DB_OPERATE;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    prop.lPropertyId = q.value(0).toLongLong();
    prop.nEnable = q.value(1).toInt();
    prop.strPropertyName = q.value(2).toString().toStdString();
    return SVC_OK;
}

int CServiceManager::FaceEditProperty(CCustomProperty& prop)
{
    SVC_ENTER("FaceEditProperty", prop.lPropertyId, prop.nEnable, prop.strPropertyName);
    if (const int r = changeAllowed())
        return r;
    const QString name = u8(prop.strPropertyName);
    if (!validName(name, 64))
        return SVC_ERR_INVALID_PARAM;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("UPDATE face_props SET enabled = ?, name = ? WHERE id = ?"),
                     {prop.nEnable ? 1 : 0, name, prop.lPropertyId}))
        return SVC_ERR_DB_OPERATE;
    // No affected row means no property has that id.
    if (q.numRowsAffected() == 0)
        return SVC_ERR_NOT_FOUND;
    raiseEvent(kGroup, CEventBean(kEventProps));
    return SVC_OK;
}

int CServiceManager::FaceGetLib(tagFaceLibType type, std::list<CFaceLibInfo>& libs)
{
    SVC_ENTER("FaceGetLib", type);
    libs.clear();
    // A logged-out caller gets an empty list and SVC_OK before the permission is checked.
    if (!sessionLoggedIn())
        return SVC_OK;
    if (const int r = readAllowed())
        return r;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, type, name FROM face_libs WHERE type = ? ORDER BY id"), {int(type)}))
        return SVC_ERR_DB_OPERATE;
    while (q.next()) {
        CFaceLibInfo l;
        l.lLibId = q.value(0).toLongLong();
        l.nLibType = q.value(1).toInt();
        l.strLibName = q.value(2).toString().toStdString();
        libs.push_back(l);
    }
    return SVC_OK;
}

int CServiceManager::FaceGetLibInfo(long long id, CFaceLibInfo& lib)
{
    SVC_ENTER("FaceGetLibInfo", id);
    if (!sessionLoggedIn())
        return SVC_OK;
    if (const int r = readAllowed())
        return r;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, type, name FROM face_libs WHERE id = ?"), {id}))
        return SVC_ERR_DB_OPERATE;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    lib.lLibId = q.value(0).toLongLong();
    lib.nLibType = q.value(1).toInt();
    lib.strLibName = q.value(2).toString().toStdString();
    return SVC_OK;
}

int CServiceManager::FaceAddLib(CFaceLibInfo& lib)
{
    SVC_ENTER("FaceAddLib", lib.lLibId, lib.nLibType, lib.strLibName);
    if (const int r = changeAllowed())
        return r;
    const QString name = u8(lib.strLibName);
    // A positive lLibId is refused because ids come from the database. The type must be one of the
    // two list types.
    if (lib.lLibId > 0 || (lib.nLibType != FACE_LIB_BLACKLIST && lib.nLibType != FACE_LIB_WHITELIST)
        || !validName(name, kMaxLibName))
        return SVC_ERR_INVALID_PARAM;
    // Names are unique across both types, not only within one.
    if (countOf(QStringLiteral("SELECT COUNT(*) FROM face_libs WHERE name = ?"), {name}) != 0)
        return SVC_ERR_NAME_EXISTS;
    // With 16 libraries of this type already, the add fails with kErrLibLimit.
    if (countOf(QStringLiteral("SELECT COUNT(*) FROM face_libs WHERE type = ?"), {lib.nLibType}) >= kMaxLibsPerType)
        return kErrLibLimit;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("INSERT INTO face_libs (type, name) VALUES (?, ?)"), {lib.nLibType, name}))
        return SVC_ERR_DB_OPERATE;
    lib.lLibId = q.lastInsertId().toLongLong();
    // The library events carry the id and 0 for an add, 2 for an edit and 1 for a delete.
    raiseEvent(kGroup, CEventBean(kEventLib, lib.lLibId, 0));
    return SVC_OK;
}

// Only the name is changed; the type in lib is ignored.
int CServiceManager::FaceEditLib(CFaceLibInfo& lib)
{
    SVC_ENTER("FaceEditLib", lib.lLibId, lib.nLibType, lib.strLibName);
    if (const int r = changeAllowed())
        return r;
    const QString name = u8(lib.strLibName);
    if (!validName(name, kMaxLibName))
        return SVC_ERR_INVALID_PARAM;
    if (!libExists(lib.lLibId))
        return SVC_ERR_NOT_FOUND;
    if (countOf(QStringLiteral("SELECT COUNT(*) FROM face_libs WHERE name = ? AND id <> ?"), {name, lib.lLibId}) != 0)
        return SVC_ERR_NAME_EXISTS;
    if (!Store::exec(QStringLiteral("UPDATE face_libs SET name = ? WHERE id = ?"), {name, lib.lLibId}))
        return SVC_ERR_DB_OPERATE;
    raiseEvent(kGroup, CEventBean(kEventLib, lib.lLibId, 2));
    return SVC_OK;
}

int CServiceManager::FaceDeleteLib(long long id)
{
    SVC_ENTER("FaceDeleteLib", id);
    if (const int r = changeAllowed())
        return r;
    if (!libExists(id))
        return SVC_ERR_NOT_FOUND;
    // Any task on the library blocks the delete, whether the task is enabled or not.
    if (isFaceLibMonitor(id))
        return kErrLibInUse;
    // Properties, members and the library go in one transaction, so a failed step leaves all three
    // in place.
    const bool ok = Store::transaction([&]() {
        return Store::exec(QStringLiteral("DELETE FROM face_member_props WHERE member_id IN "
                                          "(SELECT id FROM face_members WHERE lib_id = ?)"),
                           {id})
            && Store::exec(QStringLiteral("DELETE FROM face_members WHERE lib_id = ?"), {id})
            && Store::exec(QStringLiteral("DELETE FROM face_libs WHERE id = ?"), {id});
    });
    if (!ok)
        return SVC_ERR_DB_OPERATE;
    raiseEvent(kGroup, CEventBean(kEventLib, id, 1));
    return SVC_OK;
}

int CServiceManager::FaceQueryLib(long long lib, const CFaceMemberQueryCond& cond, int& total, std::list<CFaceInfo>& members)
{
    SVC_ENTER("FaceQueryLib", lib, cond.nPageSize, cond.nFirstIndex);
    members.clear();
    total = 0;
    // A logged-out caller, or a library id of 0 or less, gets SVC_OK with total 0 and no members.
    if (!sessionLoggedIn() || lib <= 0)
        return SVC_OK;
    if (const int r = readAllowed())
        return r;
    if (cond.nPageSize <= 0 || cond.nPageSize > kMaxPageSize || cond.nFirstIndex < 0)
        return SVC_ERR_INVALID_PARAM;
    if (!libExists(lib))
        return SVC_ERR_NOT_FOUND;
    // total counts the whole library, while the page holds at most nPageSize rows from nFirstIndex
    // in id order. With 40 members, page size 25 and first index 25, total is 40 and the page
    // holds the 26th to 40th members.
    total = countOf(QStringLiteral("SELECT COUNT(*) FROM face_members WHERE lib_id = ?"), {lib});
    if (total < 0) {
        total = 0;
        return SVC_ERR_DB_OPERATE;
    }
    QSqlQuery q(Store::db());
    if (!Store::exec(q,
                     QStringLiteral("SELECT id, name, gender, birthday, country, province, city, id_type, id_no, pic_name, "
                                    "pic, extra FROM face_members WHERE lib_id = ? ORDER BY id LIMIT ? OFFSET ?"),
                     {lib, cond.nPageSize, cond.nFirstIndex}))
        return SVC_ERR_DB_OPERATE;
    while (q.next()) {
        CFaceInfo m;
        m.lFaceId = q.value(0).toLongLong();
        m.strName = q.value(1).toString().toStdString();
        m.nGender = q.value(2).toInt();
        m.strBirthday = q.value(3).toString().toStdString();
        m.strCountry = q.value(4).toString().toStdString();
        m.strProvince = q.value(5).toString().toStdString();
        m.strCity = q.value(6).toString().toStdString();
        m.nIdType = q.value(7).toInt();
        m.strIdNo = q.value(8).toString().toStdString();
        m.strPicName = q.value(9).toString().toStdString();
        m.baPicData = q.value(10).toByteArray();
        m.strExtra = q.value(11).toString().toStdString();
        members.push_back(m);
    }
    // Properties are read after the page query has finished, with one extra query per member.
    for (CFaceInfo& m : members)
        readProps(m.lFaceId, m.mapProperty);
    return SVC_OK;
}

int CServiceManager::FaceDelete(long long lib, std::list<CBatchTaskResult>& rows)
{
    // The ids are joined only for the entry log.
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    SVC_ENTER("FaceDelete", lib, ids.join(QLatin1Char(' ')));
    if (const int r = changeAllowed())
        return r;
    if (!libExists(lib))
        return SVC_ERR_NOT_FOUND;
    long long failMember = 0;
    int failCode = 0;
    {
        QMutexLocker lock(&testState().mutex);
        failMember = testState().failMember;
        failCode = testState().failCode;
    }
    bool any = false;
    // Every row gets its own transaction and result, so rows deleted before a failure stay
    // deleted, and the call itself still returns SVC_OK. A member of another library reports
    // SVC_ERR_NOT_FOUND.
    for (CBatchTaskResult& row : rows) {
        if (failMember != 0 && row.id == failMember) {
            row.result = failCode;
            continue;
        }
        // q lives outside the transaction so that its affected-row count can be read after the
        // transaction has finished.
        QSqlQuery q(Store::db());
        const bool ok = Store::transaction([&]() {
            return Store::exec(QStringLiteral("DELETE FROM face_member_props WHERE member_id IN "
                                              "(SELECT id FROM face_members WHERE id = ? AND lib_id = ?)"),
                               {row.id, lib})
                && Store::exec(q, QStringLiteral("DELETE FROM face_members WHERE id = ? AND lib_id = ?"), {row.id, lib});
        });
        if (!ok)
            row.result = SVC_ERR_DB_OPERATE;
        else if (q.numRowsAffected() == 0)
            row.result = SVC_ERR_NOT_FOUND;
        else {
            row.result = SVC_OK;
            any = true;
        }
    }
    // One members event covers the whole batch, and only if something was deleted.
    if (any)
        raiseMembers(lib, 1);
    return SVC_OK;
}

int CServiceManager::FaceEditInfo(long long lib, const CFaceInfo& member)
{
    SVC_ENTER("FaceEditInfo", lib, member.lFaceId);
    if (const int r = changeAllowed())
        return r;
    // An empty id number is reported before an invalid name or an unknown member.
    if (member.strIdNo.empty())
        return kErrEmptyId;
    if (!validMemberText(member.strName, kMaxMemberName))
        return SVC_ERR_INVALID_PARAM;
    // The member must belong to lib; the UPDATE itself matches on id alone.
    if (countOf(QStringLiteral("SELECT COUNT(*) FROM face_members WHERE id = ? AND lib_id = ?"), {member.lFaceId, lib}) != 1)
        return SVC_ERR_NOT_FOUND;
    // The new id number must not be used by any other member of the same library.
    if (countOf(QStringLiteral("SELECT COUNT(*) FROM face_members WHERE lib_id = ? AND id_no = ? AND id <> ?"),
                {lib, u8(member.strIdNo), member.lFaceId})
        != 0)
        return kErrIdExists;
    // The picture, picture name and extra text are not changed. Properties are merged by
    // writeProps, not replaced.
    const bool ok = Store::transaction([&]() {
        return Store::exec(QStringLiteral("UPDATE face_members SET name = ?, gender = ?, birthday = ?, country = ?, "
                                          "province = ?, city = ?, id_type = ?, id_no = ? WHERE id = ?"),
                           {u8(member.strName), member.nGender, u8(member.strBirthday), u8(member.strCountry),
                            u8(member.strProvince), u8(member.strCity), member.nIdType, u8(member.strIdNo),
                            member.lFaceId})
            && writeProps(member.lFaceId, member.mapProperty);
    });
    if (!ok)
        return SVC_ERR_DB_OPERATE;
    raiseMembers(lib, 2);
    return SVC_OK;
}

// Only checks and shrinks the picture in member and stores nothing. A picture within 640 x 800
// keeps its original bytes and format. A larger one is scaled to fit while keeping its aspect
// ratio and re-encoded as JPEG at quality 85: 1280 x 960 becomes 640 x 480.
int CServiceManager::FaceProcessPic(CFaceInfo& member)
{
    SVC_ENTER("FaceProcessPic", member.baPicData.size());
    if (const int r = changeAllowed())
        return r;
    {
        QMutexLocker lock(&testState().mutex);
        if (testState().refusePic)
            return SVC_ERR_INVALID_PARAM;
    }
    QImage img;
    if (member.baPicData.isEmpty() || !img.loadFromData(member.baPicData) || img.isNull())
        return SVC_ERR_INVALID_PARAM;
    if (img.width() > kMaxPicW || img.height() > kMaxPicH) {
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        if (!img.scaled(kMaxPicW, kMaxPicH, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&buf, "JPG", 85))
            return SVC_ERR_INVALID_PARAM;
        member.baPicData = out;
    }
    return SVC_OK;
}

int CServiceManager::FaceImport(long long lib, CFaceInfo& member)
{
    SVC_ENTER("FaceImport", lib, member.baPicData.size());
    if (const int r = changeAllowed())
        return r;
    if (!libExists(lib))
        return SVC_ERR_NOT_FOUND;
    // The byte limit applies to the picture exactly as given, before any other member check.
    if (member.baPicData.size() > kMaxPicBytesFace)
        return kErrPicTooLarge;
    if (member.strIdNo.empty())
        return kErrEmptyId;
    if (!validMemberText(member.strName, kMaxMemberName) || !validMemberText(member.strPicName, kMaxPicName))
        return SVC_ERR_INVALID_PARAM;
    // With a test limit of 3 and three members already in the library, the import fails with
    // kErrLibFull.
    if (countOf(QStringLiteral("SELECT COUNT(*) FROM face_members WHERE lib_id = ?"), {lib}) >= memberLimit())
        return kErrLibFull;
    if (countOf(QStringLiteral("SELECT COUNT(*) FROM face_members WHERE lib_id = ? AND id_no = ?"), {lib, u8(member.strIdNo)})
        != 0)
        return kErrIdExists;
    // Inserting a copy in a transaction means a failed property write also drops the member row,
    // and the caller's member only gets its id on success.
    CFaceInfo stored = member;
    const bool ok = Store::transaction([&]() { return insertMember(lib, stored); });
    if (!ok)
        return SVC_ERR_DB_OPERATE;
    member.lFaceId = stored.lFaceId;
    raiseMembers(lib, 0);
    return SVC_OK;
}

int CServiceManager::isFaceLibMonitor(long long lib)
{
    SVC_ENTER("isFaceLibMonitor", lib);
    if (!sessionLoggedIn())
        return 0;
    // Counts every task on the library, enabled or not. A logged-out caller or a failed query
    // yields 0.
    return countOf(QStringLiteral("SELECT COUNT(*) FROM face_tasks WHERE lib_id = ?"), {lib}) > 0 ? 1 : 0;
}
