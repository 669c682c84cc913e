// Alarm-to-wall tasks: named scenes of one wall that alarm plans put on the wall. Kept apart
// from the walls' own scenes; storing one never touches a wall.
#include "CServiceManager.h"
#include "svc_alarm_plan.h"
#include "svc_alarm_rows.h"
#include "svc_alarm_task.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_wall.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace svc {
namespace alarmtask {
namespace {

// Permission ids passed to requirePermission; changeAllowedAlarmTask checks this one before
// kPermissionWall, so a session lacking both gets this refusal.
constexpr int kPermissionAlarmConfigAlarmTask = 2;
constexpr int kPermissionWall = 7;
// Event id raised in EVENT_GROUP_ALARM_PLAN after every successful add, modify or delete; the
// third event value is 0 on add, 2 on modify and 1 on delete.
constexpr int kEventTasksChanged = 72;
// Limits for checkTask: the name is checked by validName against 64, and the remarks against 1024
// bytes of the std::string, not characters.
constexpr int kMaxNameAlarmTask = 64;
constexpr int kMaxRemarks = 1024;
// checkTask bounds a window's area by columns * kUnit and rows * kUnit, so each wall cell spans
// kUnit units in both directions.
constexpr int kUnit = 10080;   // wall units per screen

// Each task's windows are kept in one text column as the compact JSON that wndsText writes. The id
// is AUTOINCREMENT, so deleted ids are not reused unless insertTask is given an explicit id.
SchemaRegistrar g_schemaAlarmTask(
    "alarm_tasks", 56,
    {{"CREATE TABLE alarm_tasks (id INTEGER PRIMARY KEY AUTOINCREMENT, wall INTEGER NOT NULL, name TEXT NOT NULL, "
      "remarks TEXT NOT NULL, reserved INTEGER NOT NULL, wnds TEXT NOT NULL)"}});

// Shared by AlarmDelTask, which applies batch deletes through it, and by failRows, which sets its
// test failures.
AlarmRows g_rowsAlarmTask;

// 64-bit ids go into JSON as decimal strings because JSON numbers are read as doubles and lose
// precision past 2^53. For example, 9007199254740993 survives only as the string
// "9007199254740993".
QJsonValue bigAlarmTask(long long v) { return QString::number(v); }
// Anything but a string, such as a missing key or a plain number, gives def rather than a parsed
// value.
long long bigAlarmTask(const QJsonValue& v, long long def) { return v.isString() ? v.toString().toLongLong() : def; }

// Builds a compact JSON array with one object per window, using short keys that readWnds must
// match exactly. The leds member is not written, so it is never stored.
QString wndsText(const std::list<CVideoWallSceneWndBean>& wnds)
{
    QJsonArray out;
    for (const CVideoWallSceneWndBean& w : wnds) {
        QJsonObject o;
        o.insert(QStringLiteral("id"), w.windowId);
        o.insert(QStringLiteral("kind"), w.windowKind);
        o.insert(QStringLiteral("no"), w.windowNumber);
        o.insert(QStringLiteral("lock"), w.locked);
        o.insert(QStringLiteral("name"), QString::fromStdString(w.name));
        o.insert(QStringLiteral("layout"), w.layout);
        o.insert(QStringLiteral("layer"), w.layer);
        o.insert(QStringLiteral("r1"), w.reserved1);
        // The area is stored as the QRect's left, top, right and bottom coordinates, the same four
        // values that setCoords takes back in readWnds.
        o.insert(QStringLiteral("area"), QJsonArray{w.area.left(), w.area.top(), w.area.right(), w.area.bottom()});
        o.insert(QStringLiteral("r2"), w.reserved2);
        o.insert(QStringLiteral("bound"), bigAlarmTask(w.boundId));
        o.insert(QStringLiteral("r3"), w.reserved3);
        o.insert(QStringLiteral("max"), w.maximised);
        o.insert(QStringLiteral("mark"), w.savedMark);
        o.insert(QStringLiteral("patrol"), bigAlarmTask(w.patrolId));
        o.insert(QStringLiteral("r4"), w.reserved4);
        o.insert(QStringLiteral("paused"), w.patrolPaused);
        QJsonArray subs;
        // The map key is stored as "key" beside the sub-window's own index so that readWnds
        // rebuilds the same map, even where the key and subWndIndex differ.
        for (const auto& kv : w.subWnds) {
            const CVideoWallSceneSubWndInfo& s = kv.second;
            QJsonObject so;
            so.insert(QStringLiteral("key"), kv.first);
            so.insert(QStringLiteral("idx"), s.subWndIndex);
            so.insert(QStringLiteral("r1"), s.reserved1);
            so.insert(QStringLiteral("chn"), bigAlarmTask(s.channelId));
            so.insert(QStringLiteral("type"), s.channelType);
            so.insert(QStringLiteral("stream"), s.stream);
            so.insert(QStringLiteral("state"), s.playState);
            so.insert(QStringLiteral("task"), s.taskNo);
            so.insert(QStringLiteral("r2"), s.reserved2);
            so.insert(QStringLiteral("preset"), s.preset);
            subs.append(so);
        }
        o.insert(QStringLiteral("subs"), subs);
        out.append(o);
    }
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

// Appends to wnds without clearing it. Text that does not parse as a JSON array yields no windows.
// A missing "id" gives -1, and other missing numbers give 0.
void readWnds(const QString& text, std::list<CVideoWallSceneWndBean>& wnds)
{
    for (const QJsonValue& v : QJsonDocument::fromJson(text.toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        CVideoWallSceneWndBean w;
        w.windowId = o.value(QStringLiteral("id")).toInt(-1);
        w.windowKind = o.value(QStringLiteral("kind")).toInt();
        w.windowNumber = o.value(QStringLiteral("no")).toInt();
        w.locked = o.value(QStringLiteral("lock")).toInt();
        w.name = o.value(QStringLiteral("name")).toString().toStdString();
        w.layout = o.value(QStringLiteral("layout")).toInt();
        w.layer = o.value(QStringLiteral("layer")).toInt();
        w.reserved1 = o.value(QStringLiteral("r1")).toInt();
        const QJsonArray a = o.value(QStringLiteral("area")).toArray();
        // An area with any count of entries other than four leaves the default QRect.
        if (a.size() == 4)
            w.area.setCoords(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt());
        w.reserved2 = o.value(QStringLiteral("r2")).toInt();
        w.boundId = bigAlarmTask(o.value(QStringLiteral("bound")), 0);
        w.reserved3 = o.value(QStringLiteral("r3")).toInt();
        w.maximised = o.value(QStringLiteral("max")).toInt();
        w.savedMark = o.value(QStringLiteral("mark")).toInt();
        w.patrolId = bigAlarmTask(o.value(QStringLiteral("patrol")), 0);
        w.reserved4 = o.value(QStringLiteral("r4")).toInt();
        w.patrolPaused = o.value(QStringLiteral("paused")).toInt();
        for (const QJsonValue& sv : o.value(QStringLiteral("subs")).toArray()) {
            const QJsonObject so = sv.toObject();
            CVideoWallSceneSubWndInfo s;
            s.subWndIndex = so.value(QStringLiteral("idx")).toInt();
            s.reserved1 = so.value(QStringLiteral("r1")).toInt();
            s.channelId = bigAlarmTask(so.value(QStringLiteral("chn")), 0);
            s.channelType = so.value(QStringLiteral("type")).toInt();
            s.stream = so.value(QStringLiteral("stream")).toInt();
            s.playState = so.value(QStringLiteral("state")).toInt();
            s.taskNo = so.value(QStringLiteral("task")).toInt();
            s.reserved2 = so.value(QStringLiteral("r2")).toInt();
            s.preset = so.value(QStringLiteral("preset")).toInt();
            // If two sub-windows share a key, the later one overwrites the earlier.
            w.subWnds[so.value(QStringLiteral("key")).toInt()] = s;
        }
        wnds.push_back(w);
    }
}

// Entry check of every change: a session holding alarm configuration and wall rights.
int changeAllowedAlarmTask()
{
    // Returns the first non-zero refusal code unchanged. If every check passes, a closed store
    // still gives SVC_ERR_SYSTEM.
    if (const int refused = requirePermission(kPermissionAlarmConfigAlarmTask))
        return refused;
    if (const int refused = requirePermission(kPermissionWall))
        return refused;
    return Store::isOpen() ? SVC_OK : SVC_ERR_SYSTEM;
}

// A task that may be stored: a name, remarks within bounds, a known wall and windows on it.
int checkTask(const CVideoWallScene& task)
{
    if (!validName(QString::fromStdString(task.name), kMaxNameAlarmTask))
        return SVC_ERR_INVALID_PARAM;
    // The size is measured in bytes, so multi-byte UTF-8 remarks reach the limit in fewer
    // characters.
    if (task.description.size() > static_cast<size_t>(kMaxRemarks))
        return SVC_ERR_RANGE;
    CVideoWallInfo wall;
    if (!wall::find(task.wallId, wall))
        return SVC_ERR_NOT_FOUND;
    // Computed in long long so that large column counts cannot overflow int. For example, a wall
    // of 4 columns and 2 rows gives maxX 40320 and maxY 20160.
    const long long maxX = static_cast<long long>(wall.columns) * kUnit;
    const long long maxY = static_cast<long long>(wall.rows) * kUnit;
    for (const CVideoWallSceneWndBean& w : task.wnds) {
        const QRect& a = w.area;
        // An edge may sit exactly on maxX or maxY, but zero-width, zero-height or inverted areas
        // are refused. The seeded window spanning kUnit to 3 * kUnit therefore needs a wall of at
        // least three columns.
        if (a.left() < 0 || a.top() < 0 || a.right() > maxX || a.bottom() > maxY || a.left() >= a.right()
            || a.top() >= a.bottom())
            return SVC_ERR_INVALID_PARAM;
    }
    return SVC_OK;
}

bool existsAlarmTask(long long id)
{
    QSqlQuery q(Store::db());
    // A failed query reads as "not found", just like an absent row.
    return Store::exec(q, QStringLiteral("SELECT 1 FROM alarm_tasks WHERE id = ?"), {id}) && q.next();
}

// A new task's id (the given one when positive), -1 on a store failure.
long long insertTask(const CVideoWallScene& task, long long id = -1)
{
    // Binding NULL lets AUTOINCREMENT choose the id; a positive id forces that id, which is how
    // the seed fixes ids 1 and 2. An id that is already taken makes the insert fail and gives -1.
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("INSERT INTO alarm_tasks (id, wall, name, remarks, reserved, wnds) VALUES (?, ?, ?, ?, ?, ?)"),
                     {id > 0 ? QVariant(id) : QVariant(), task.wallId, QString::fromStdString(task.name),
                      QString::fromStdString(task.description), task.reserved, wndsText(task.wnds)}))
        return -1;
    return q.lastInsertId().toLongLong();
}

// The window id doubles as its number. Channels become sub-windows keyed and indexed 0, 1, ... in
// list order, each with playState 2.
CVideoWallSceneWndBean seedWnd(int id, int layout, int x1, int y1, int x2, int y2, const std::list<CHN_ID>& channels)
{
    CVideoWallSceneWndBean w;
    w.windowId = id;
    w.windowNumber = id;
    w.layout = layout;
    w.area.setCoords(x1, y1, x2, y2);
    int idx = 0;
    for (CHN_ID c : channels) {
        CVideoWallSceneSubWndInfo s;
        s.subWndIndex = idx;
        s.channelId = c;
        s.playState = 2;
        w.subWnds[idx++] = s;
    }
    return w;
}

// "Entrance Alarm View" on Control Room (a window and one split in four with Entrance and
// Lobby Camera), "Lobby Alarm View" on South; the plan "Entrance Motion" runs the first.
SeedRegistrar g_seedAlarmTask("alarm_tasks", 56, []() {
    // Resets the injected row failures before the tasks are rewritten.
    clearTestState();
    CVideoWallScene entrance;
    entrance.wallId = 3;
    entrance.name = "Entrance Alarm View";
    entrance.description = "Front entrance cameras";
    entrance.wnds.push_back(seedWnd(1, VIDEO_LAYOUT_1, 0, 0, kUnit, kUnit, {}));
    entrance.wnds.push_back(seedWnd(2, VIDEO_LAYOUT_4, kUnit, 0, 3 * kUnit, kUnit, {102, 110}));
    CVideoWallScene lobby;
    lobby.wallId = 2;
    lobby.name = "Lobby Alarm View";
    lobby.wnds.push_back(seedWnd(1, VIDEO_LAYOUT_1, 0, 0, kUnit, kUnit, {110}));
    const long long entranceId = insertTask(entrance, 1);
    insertTask(lobby, 2);
    // The plan action is linked only if the entrance task was actually stored, so a failed insert
    // never leaves a plan pointing at a missing task.
    if (entranceId > 0)
        alarmplan::addSeedWallAction("Entrance Motion", entranceId, 60);
});

} // namespace

// Test control: the given ids fail with code in later batch operations through g_rowsAlarmTask. An
// empty set with 0 resets it, as clearTestState does.
void failRows(const std::set<long long>& ids, int code)
{
    g_rowsAlarmTask.failRows(ids, code);
}

void clearTestState()
{
    failRows({}, 0);
}

} // namespace alarmtask
} // namespace svc

using namespace svc;
using namespace svc::alarmtask;

// Lists only summary columns, ordered by id; windows are read only by AlarmGetTask. A session that
// is not logged in gets an empty list with SVC_OK, unlike AlarmGetTask, which returns
// requireLogin's refusal.
int CServiceManager::AlarmGetAllTasks(std::list<CVideoWallSceneInfo>& tasks)
{
    SVC_ENTER("AlarmGetAllTasks");
    tasks.clear();
    if (!sessionLoggedIn())
        return SVC_OK;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id, wall, name, remarks, reserved FROM alarm_tasks ORDER BY id")))
        return SVC_ERR_DB_OPERATE;
    while (q.next()) {
        CVideoWallSceneInfo t;
        t.sceneId = q.value(0).toLongLong();
        t.wallId = q.value(1).toLongLong();
        t.name = q.value(2).toString().toStdString();
        t.description = q.value(3).toString().toStdString();
        t.reserved = q.value(4).toInt();
        tasks.push_back(t);
    }
    return SVC_OK;
}

int CServiceManager::AlarmGetTask(long long taskId, CVideoWallScene& task)
{
    SVC_ENTER("AlarmGetTask", taskId);
    if (const int refused = requireLogin())
        return refused;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT wall, name, remarks, reserved, wnds FROM alarm_tasks WHERE id = ?"), {taskId}))
        return SVC_ERR_DB_OPERATE;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    // The result is built in a local and assigned only on success, so task stays untouched on
    // every error.
    CVideoWallScene t;
    t.sceneId = taskId;
    t.wallId = q.value(0).toLongLong();
    t.name = q.value(1).toString().toStdString();
    t.description = q.value(2).toString().toStdString();
    t.reserved = q.value(3).toInt();
    readWnds(q.value(4).toString(), t.wnds);
    task = t;
    return SVC_OK;
}

// Any sceneId the caller passes is ignored: insertTask is called without an id, and the new id is
// written back into task.sceneId.
int CServiceManager::AlarmAddTask(CVideoWallScene& task)
{
    SVC_ENTER("AlarmAddTask", task.sceneId, task.wallId, task.name, static_cast<long long>(task.wnds.size()));
    if (const int denied = changeAllowedAlarmTask())
        return denied;
    if (const int refused = checkTask(task))
        return refused;
    const long long id = insertTask(task);
    if (id <= 0)
        return SVC_ERR_DB_OPERATE;
    task.sceneId = id;
    // leds is cleared because wndsText does not store it, so the caller's copy matches what a
    // later AlarmGetTask returns.
    task.leds.clear();
    raiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(kEventTasksChanged, id, 0));
    return SVC_OK;
}

int CServiceManager::AlarmModifyTask(CVideoWallScene& task)
{
    SVC_ENTER("AlarmModifyTask", task.sceneId, task.wallId, task.name, static_cast<long long>(task.wnds.size()));
    if (const int denied = changeAllowedAlarmTask())
        return denied;
    // Existence is checked before validation, so an unknown id gives SVC_ERR_NOT_FOUND even when
    // the task would also be invalid. The wall itself may change in an update.
    if (!existsAlarmTask(task.sceneId))
        return SVC_ERR_NOT_FOUND;
    if (const int refused = checkTask(task))
        return refused;
    if (!Store::exec(QStringLiteral("UPDATE alarm_tasks SET wall = ?, name = ?, remarks = ?, reserved = ?, wnds = ? WHERE id = ?"),
                     {task.wallId, QString::fromStdString(task.name), QString::fromStdString(task.description),
                      task.reserved, wndsText(task.wnds), task.sceneId}))
        return SVC_ERR_DB_OPERATE;
    task.leds.clear();
    raiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(kEventTasksChanged, task.sceneId, 2));
    return SVC_OK;
}

int CServiceManager::AlarmDelTask(std::list<CBatchTaskResult>& rows)
{
    SVC_ENTER("AlarmDelTask", AlarmRows::args(rows));
    if (const int denied = changeAllowedAlarmTask())
        return denied;
    // Each row is checked with existsAlarmTask and deleted by its own statement. The call returns
    // SVC_OK regardless, and per-row outcomes are left in rows.
    const bool changed = g_rowsAlarmTask.apply(rows, existsAlarmTask, [](long long id) {
        return Store::exec(QStringLiteral("DELETE FROM alarm_tasks WHERE id = ?"), {id});
    });
    // A single event with id 0 is raised for the whole batch, and only when apply reports a
    // change.
    if (changed)
        raiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(kEventTasksChanged, 0, 1));
    return SVC_OK;
}
