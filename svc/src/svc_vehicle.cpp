// Vehicle recognition: plate provinces and the watch-list (monitoring) tasks.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_vehicle.h"
#include <QImage>
#include <QMutex>
#include <QSqlQuery>

namespace svc {
namespace vehicle {
namespace {

// Event group of raiseTasksChanged.
constexpr int kGroup = EVENT_GROUP_VEHICLE_TASK;
constexpr int kEventTasks = 86;
constexpr int kPermTasks = 26;
constexpr int kMaxTaskName = 20;
// Marks a task without a cause; checkTask accepts it besides 0 to kMaxCause.
constexpr int kCauseNone = 65535;
constexpr int kMaxCause = 4;
// 2 MiB (2 × 1024 × 1024 bytes); a larger picture is refused with kErrPicTooLarge before any
// decoding.
constexpr int kMaxPicBytes = 2097152;
constexpr int kErrPicTooLarge = 2097;
constexpr int kErrNoImage = 5028;

// Steps of the "vehicles" domain: the first creates both tables and the snap_time index, the
// second adds plate_drawn.
SchemaRegistrar g_schemaVehicle(
    "vehicles", 90,
    {{"CREATE TABLE vehicle_tasks (id INTEGER PRIMARY KEY, status INTEGER NOT NULL, name TEXT NOT NULL, "
      "start_time INTEGER NOT NULL, end_time INTEGER NOT NULL, cause INTEGER NOT NULL, remarks TEXT NOT NULL, "
      "extra TEXT NOT NULL, pic BLOB, plate TEXT NOT NULL)",
      "CREATE TABLE vehicle_records (id INTEGER PRIMARY KEY, flags INTEGER NOT NULL, channel_id INTEGER NOT NULL, "
      "snap_time INTEGER NOT NULL, extra_time INTEGER NOT NULL, camera_name TEXT NOT NULL, cause INTEGER NOT NULL, "
      "plate_no TEXT NOT NULL, plate_color INTEGER NOT NULL, plate_type INTEGER NOT NULL, "
      "vehicle_type INTEGER NOT NULL, vehicle_color INTEGER NOT NULL, speed INTEGER NOT NULL, "
      "speed_unit INTEGER NOT NULL, plate_pic_name TEXT NOT NULL, plate_pic BLOB, snap_pic_name TEXT NOT NULL, "
      "snap_pic BLOB, snap_w INTEGER NOT NULL DEFAULT 0, snap_h INTEGER NOT NULL DEFAULT 0, "
      "vehicle_pic_name TEXT NOT NULL, vehicle_pic BLOB, vehicle_drawn INTEGER NOT NULL DEFAULT 0)",
      "CREATE INDEX vehicle_records_time ON vehicle_records (snap_time)"},
     // Demo plate pictures drawn when read.
     {"ALTER TABLE vehicle_records ADD COLUMN plate_drawn INTEGER NOT NULL DEFAULT 0"}});

// One character each, in display order.
const char* const kProvinces[] = {"京", "津", "冀", "晋", "蒙", "辽", "吉", "黑", "沪", "苏", "浙",
                                  "皖", "闽", "赣", "鲁", "豫", "鄂", "湘", "粤", "桂", "琼", "渝",
                                  "川", "贵", "云", "藏", "陕", "甘", "青", "宁", "新"};

// Test control for VehicleDeleteTaskInfoList: a failTask of 0 means no row is made to fail.
struct TestState
{
    QMutex mutex;
    long long failTask = 0;
    int failCode = 0;
};

TestState& testState()
{
    static TestState t;
    return t;
}

// The order of these columns fixes the indexes readTask reads, 0 to 9.
const QString kTaskColumns = QStringLiteral("id, status, name, start_time, end_time, cause, remarks, extra, pic, plate");

CVehicleTaskInfo readTask(const QSqlQuery& q)
{
    CVehicleTaskInfo t;
    t.nTaskId = q.value(0).toInt();
    t.nStatus = q.value(1).toInt();
    t.strTaskName = q.value(2).toString().toStdString();
    t.nStartTime = q.value(3).toInt();
    t.nEndTime = q.value(4).toInt();
    t.nCause = q.value(5).toInt();
    t.strRemarks = q.value(6).toString().toStdString();
    t.strExtra = q.value(7).toString().toStdString();
    t.baPicData = q.value(8).toByteArray();
    t.strPlateNo = q.value(9).toString().toStdString();
    return t;
}

// Values in the column order of the insert and update statements, without the id: storeTask puts
// the id in front, and VehicleModifyTaskInfo adds it at the end for its WHERE clause. An empty
// picture is bound as a non-null empty byte array, the same value the seeder writes for tasks
// without a photo.
QVariantList taskBinds(const CVehicleTaskInfo& t)
{
    return {t.nStatus,
            QString::fromStdString(t.strTaskName),
            t.nStartTime,
            t.nEndTime,
            t.nCause,
            QString::fromStdString(t.strRemarks),
            QString::fromStdString(t.strExtra),
            t.baPicData.isEmpty() ? QVariant(QByteArray("")) : QVariant(t.baPicData),
            QString::fromStdString(t.strPlateNo)};
}

// 0 or the code that refuses the task's fields.
int checkTask(const CVehicleTaskInfo& t)
{
    // Equal start and end times are refused. A cause of 5 is refused, while 0 to 4 and 65535 pass.
    if (!validName(QString::fromStdString(t.strTaskName), kMaxTaskName) || t.nStartTime >= t.nEndTime
        || ((t.nCause < 0 || t.nCause > kMaxCause) && t.nCause != kCauseNone))
        return SVC_ERR_INVALID_PARAM;
    if (t.baPicData.size() > kMaxPicBytes)
        return kErrPicTooLarge;
    // An empty picture is allowed; a non-empty one must decode as an image.
    if (!t.baPicData.isEmpty() && QImage::fromData(t.baPicData).isNull())
        return kErrNoImage;
    return SVC_OK;
}

bool taskExists(int id)
{
    QSqlQuery q(Store::db());
    // False also when the query fails, so VehicleModifyTaskInfo then answers not found.
    return Store::exec(q, QStringLiteral("SELECT 1 FROM vehicle_tasks WHERE id = ?"), {id}) && q.next();
}

void raiseTasksChanged()
{
    raiseEvent(kGroup, CEventBean(kEventTasks));
}

// Reads: nothing before login (answered 0 by the caller), else permission 26.
int readAllowedVehicle()
{
    // Callers check the login first and answer OK with nothing read before login.
    return sessionHasPermission(kPermTasks) ? SVC_OK : SVC_ERR_NO_PERMISSION;
}

SeedRegistrar g_seedVehicle("vehicles", 90, []() {
    {
        // A new or reseeded store starts with no injected delete failure.
        TestState& t = testState();
        QMutexLocker lock(&t.mutex);
        t.failTask = 0;
        t.failCode = 0;
    }
    // On and off, one with a photo, one without a cause, one with a prefix that is not listed.
    struct Row
    {
        int id;
        int status;
        const char* name;
        int cause;
        const char* remarks;
        const char* plate;
        bool photo;
    };
    // Fixed ids 1 to 4 with one shared start and end time; each insert's result is ignored.
    const Row rows[] = {
        {1, 1, "Stolen Sedan", 1, "Reported 3 days ago", "京A12345", true},
        {2, 0, "Parking Violator", 3, "", "沪B7Q2K9", false},
        {3, 1, "Unclassified Watch", kCauseNone, "No cause given", "粤C55501", false},
        {4, 0, "Foreign Plate", 2, "Prefix not in the list", "XAB123", false},
    };
    for (const Row& r : rows)
        Store::exec(QStringLiteral("INSERT INTO vehicle_tasks (id, status, name, start_time, end_time, cause, remarks, "
                                   "extra, pic, plate) VALUES (?, ?, ?, 1704067200, 2051222400, ?, ?, '', ?, ?)"),
                    {r.id, r.status, QString::fromUtf8(r.name), r.cause, QString::fromUtf8(r.remarks),
                     r.photo ? QVariant(vehiclePhotoJpeg(r.id, 4, 320, 240)) : QVariant(QByteArray("")),
                     QString::fromUtf8(r.plate)});
    // The records are seeded in the same transaction as the tasks.
    seedRecords();
});

} // namespace

void failTaskDeleteRow(long long task, int code)
{
    QMutexLocker lock(&testState().mutex);
    // A code of 0 clears the injection; any other code makes the row with this id report that code
    // instead of being deleted.
    testState().failTask = code ? task : 0;
    testState().failCode = code;
}

// INSERT OR REPLACE keeps the given id and replaces a whole existing row with that id; checkTask
// is not run here.
bool storeTask(const CVehicleTaskInfo& task)
{
    QVariantList binds = taskBinds(task);
    binds.prepend(task.nTaskId);
    return Store::exec(QStringLiteral("INSERT OR REPLACE INTO vehicle_tasks (id, status, name, start_time, end_time, cause, "
                                      "remarks, extra, pic, plate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       binds);
}

} // namespace vehicle
} // namespace svc

using namespace svc;
using namespace svc::vehicle;

int CServiceManager::VehicleGetPlateProvince(std::list<std::string>& provinces)
{
    SVC_ENTER("VehicleGetPlateProvince");
    provinces.clear();
    for (const char* p : kProvinces)
        provinces.emplace_back(p);
    // Always OK: the list is fixed and replaces whatever the caller passed in.
    return SVC_OK;
}

int CServiceManager::VehicleGetTaskList(std::list<CVehicleTaskInfo>& tasks)
{
    SVC_ENTER("VehicleGetTaskList");
    tasks.clear();
    // Before login the answer is OK with an empty list.
    if (!sessionLoggedIn())
        return SVC_OK;
    if (const int r = readAllowedVehicle())
        return r;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT %1 FROM vehicle_tasks ORDER BY id").arg(kTaskColumns)))
        return SVC_ERR_DB_OPERATE;
    while (q.next())
        tasks.push_back(readTask(q));
    return SVC_OK;
}

int CServiceManager::VehicleGetTaskInfo(int taskId, CVehicleTaskInfo& task)
{
    SVC_ENTER("VehicleGetTaskInfo", taskId);
    // Before login this returns OK and leaves task unchanged.
    if (!sessionLoggedIn())
        return SVC_OK;
    if (const int r = readAllowedVehicle())
        return r;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT %1 FROM vehicle_tasks WHERE id = ?").arg(kTaskColumns), {taskId}))
        return SVC_ERR_DB_OPERATE;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    task = readTask(q);
    return SVC_OK;
}

int CServiceManager::VehicleAddTaskInfo(CVehicleTaskInfo& task)
{
    SVC_ENTER("VehicleAddTaskInfo", task.nTaskId, task.nStatus, task.strTaskName, task.strPlateNo, task.nStartTime,
              task.nEndTime, task.nCause, task.baPicData.size());
    if (const int r = requirePermission(kPermTasks))
        return r;
    // New tasks must arrive with id -1; the store assigns the id, which is written back into task.
    if (task.nTaskId != -1)
        return SVC_ERR_INVALID_PARAM;
    if (const int r = checkTask(task))
        return r;
    QSqlQuery q(Store::db());
    if (!Store::exec(q,
                     QStringLiteral("INSERT INTO vehicle_tasks (status, name, start_time, end_time, cause, remarks, extra, "
                                    "pic, plate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     taskBinds(task)))
        return SVC_ERR_DB_OPERATE;
    task.nTaskId = q.lastInsertId().toInt();
    raiseTasksChanged();
    return SVC_OK;
}

int CServiceManager::VehicleModifyTaskInfo(CVehicleTaskInfo& task)
{
    SVC_ENTER("VehicleModifyTaskInfo", task.nTaskId, task.nStatus, task.strTaskName, task.strPlateNo, task.nStartTime,
              task.nEndTime, task.nCause, task.baPicData.size());
    if (const int r = requirePermission(kPermTasks))
        return r;
    // Existence is checked before the fields, so an unknown id gives not found even when its
    // fields are invalid.
    if (!taskExists(task.nTaskId))
        return SVC_ERR_NOT_FOUND;
    if (const int r = checkTask(task))
        return r;
    QVariantList binds = taskBinds(task);
    binds << task.nTaskId;
    if (!Store::exec(QStringLiteral("UPDATE vehicle_tasks SET status = ?, name = ?, start_time = ?, end_time = ?, cause = ?, "
                                    "remarks = ?, extra = ?, pic = ?, plate = ? WHERE id = ?"),
                     binds))
        return SVC_ERR_DB_OPERATE;
    raiseTasksChanged();
    return SVC_OK;
}

int CServiceManager::VehicleDeleteTaskInfoList(std::list<CBatchTaskResult>& rows)
{
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    SVC_ENTER("VehicleDeleteTaskInfoList", ids.join(QLatin1Char(' ')));
    if (const int r = requirePermission(kPermTasks))
        return r;
    // The test values are copied once under the lock and then used without it.
    long long failTask = 0;
    int failCode = 0;
    {
        QMutexLocker lock(&testState().mutex);
        failTask = testState().failTask;
        failCode = testState().failCode;
    }
    bool any = false;
    // Each row gets its own result and a failure does not stop the batch. A row that matches no
    // task gets SVC_ERR_NOT_FOUND.
    for (CBatchTaskResult& row : rows) {
        if (failTask != 0 && row.id == failTask) {
            row.result = failCode;
            continue;
        }
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("DELETE FROM vehicle_tasks WHERE id = ?"), {row.id}))
            row.result = SVC_ERR_DB_OPERATE;
        else if (q.numRowsAffected() == 0)
            row.result = SVC_ERR_NOT_FOUND;
        else {
            row.result = SVC_OK;
            any = true;
        }
    }
    // A single event covers the whole batch, and it is raised only when at least one task was
    // removed.
    if (any)
        raiseTasksChanged();
    // After the permission check the call always answers OK; the outcome of each row is in its
    // result.
    return SVC_OK;
}
