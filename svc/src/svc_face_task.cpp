// Face monitoring tasks and the alarms they raise.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_face.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_seed.h"
#include "svc_store.h"
#include "svc_video.h"
#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QSqlQuery>
#include <set>

namespace svc {
namespace face {
namespace {

constexpr int kGroupFaceTask = EVENT_GROUP_FACE_TASK;
constexpr int kEventTasks = 82;
// Longest task name validName accepts.
constexpr int kMaxTaskName = 20;
// Cap on stored tasks across both library types; adding past it returns kErrTaskLimit.
constexpr int kMaxTasks = 32;
// Bit in a device's smartFlags that lets its cameras join tasks; seedTasksAndAlarms sets it on
// devices 101, 110 and 112.
constexpr int kFaceCapable = 4;
constexpr int kErrTaskLimit = 2101;
constexpr int kErrChnInUse = 2107;
// Id of the seeded six-camera recorder and of its first channel.
constexpr long long kSixChannelDevice = 175;

// One forced per-row result for FaceDeleteTaskInfoList: failTask 0 disables it. Both fields are
// read and written only under the mutex.
struct TaskTestState
{
    QMutex mutex;
    long long failTask = 0;
    int failCode = 0;
};

TaskTestState& taskTestState()
{
    // Function-local static, created on first use.
    static TaskTestState t;
    return t;
}

// Stores channels as space-separated ids, for example {102, 110} as "102 110"; an empty list gives
// "".
QString channelsText(const std::list<CHN_ID>& chns)
{
    QStringList parts;
    for (CHN_ID c : chns)
        parts << QString::number(c);
    return parts.join(QLatin1Char(' '));
}

// Inverse of channelsText; parts that are not numbers are dropped, so "102 x 110" gives {102,
// 110}.
std::list<CHN_ID> parseChannels(const QString& text)
{
    std::list<CHN_ID> out;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const CHN_ID id = part.toLongLong(&ok);
        if (ok)
            out.push_back(id);
    }
    return out;
}

// readTask reads these by index, and taskBinds binds every column but id in the same order.
const QString kTaskColumns = QStringLiteral("id, enabled, lib_id, lib_type, name, remarks, threshold, start_time, end_time, channels");

CFaceTaskInfo readTask(const QSqlQuery& q)
{
    CFaceTaskInfo t;
    t.lTaskId = q.value(0).toLongLong();
    t.nEnable = q.value(1).toInt();
    t.lLibId = q.value(2).toLongLong();
    t.nLibType = q.value(3).toInt();
    t.strTaskName = q.value(4).toString().toStdString();
    t.strRemarks = q.value(5).toString().toStdString();
    t.nThreshold = q.value(6).toInt();
    t.startTime = static_cast<N_TIME_T>(q.value(7).toLongLong());
    t.endTime = static_cast<N_TIME_T>(q.value(8).toLongLong());
    t.listChn = parseChannels(q.value(9).toString());
    return t;
}

// False both when the task is missing and when the query fails.
bool taskExists(long long id)
{
    QSqlQuery q(Store::db());
    return Store::exec(q, QStringLiteral("SELECT 1 FROM face_tasks WHERE id = ?"), {id}) && q.next();
}

// Cameras of every task but `except`.
std::set<CHN_ID> channelsInTasks(long long except)
{
    std::set<CHN_ID> out;
    QSqlQuery q(Store::db());
    // A failed query returns an empty set, so every camera then counts as free.
    if (!Store::exec(q, QStringLiteral("SELECT channels FROM face_tasks WHERE id <> ?"), {except}))
        return out;
    while (q.next())
        for (CHN_ID c : parseChannels(q.value(0).toString()))
            out.insert(c);
    return out;
}

// Video channels listed under a face-capable device.
bool faceCapableCamera(CHN_ID chn)
{
    const auto snap = org::snapshot();
    const auto it = snap->channels.find(chn);
    // Only channels of type 0 qualify, and only if they are listed under a device carrying the
    // kFaceCapable bit.
    if (it == snap->channels.end() || it->second.channelType != 0)
        return false;
    for (const auto& kv : snap->deviceChannels) {
        const auto dev = snap->devices.find(kv.first);
        if (dev == snap->devices.end() || !(dev->second.smartFlags & kFaceCapable))
            continue;
        for (CHN_ID c : kv.second)
            if (c == chn)
                return true;
    }
    return false;
}

// Every camera of a task needs the user's live right: 0 or 2026.
int camerasGranted(const std::list<CHN_ID>& chns)
{
    // Fails on the first camera without the live right; an empty list passes.
    for (CHN_ID c : chns)
        if (!liveGranted(c))
            return SVC_ERR_NO_PERMISSION;
    return SVC_OK;
}

// Cameras of a stored task (empty when there is none).
std::list<CHN_ID> storedChannels(long long id)
{
    // Used for the cameras a task has now, before they are replaced or deleted.
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT channels FROM face_tasks WHERE id = ?"), {id}) || !q.next())
        return {};
    return parseChannels(q.value(0).toString());
}

// Checks a task's fields, library and cameras; 0 or the code to answer.
int checkTask(const CFaceTaskInfo& t)
{
    // Checks in order: the name, a threshold of 1–100, a start strictly before the end, at least
    // one camera and a known library type. Then the library must exist with that same type, the
    // cameras must be distinct and face-capable, and the user needs the live right on each.
    const QString name = QString::fromStdString(t.strTaskName);
    if (!validName(name, kMaxTaskName) || t.nThreshold < 1 || t.nThreshold > 100 || t.startTime >= t.endTime
        || t.listChn.empty() || (t.nLibType != FACE_LIB_BLACKLIST && t.nLibType != FACE_LIB_WHITELIST))
        return SVC_ERR_INVALID_PARAM;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT type FROM face_libs WHERE id = ?"), {t.lLibId}))
        return SVC_ERR_DB_OPERATE;
    if (!q.next() || q.value(0).toInt() != t.nLibType)
        return SVC_ERR_INVALID_PARAM;
    std::set<CHN_ID> seen;
    // For example {110, 110} fails on the second 110.
    for (CHN_ID c : t.listChn)
        if (!seen.insert(c).second || !faceCapableCamera(c))
            return SVC_ERR_INVALID_PARAM;
    return camerasGranted(t.listChn);
}

// A camera of the task already in another task: 2107.
int checkCamerasFree(const CFaceTaskInfo& t, long long ownId)
{
    // Skipping ownId lets a modified task keep its own cameras; adding passes -1.
    const std::set<CHN_ID> taken = channelsInTasks(ownId);
    for (CHN_ID c : t.listChn)
        if (taken.count(c))
            return kErrChnInUse;
    return SVC_OK;
}

QVariantList taskBinds(const CFaceTaskInfo& t)
{
    return {t.nEnable, t.lLibId, t.nLibType, QString::fromStdString(t.strTaskName), QString::fromStdString(t.strRemarks),
            t.nThreshold, t.startTime, t.endTime, channelsText(t.listChn)};
}

// Sent after every stored change to the task list.
void raiseTasksChanged()
{
    raiseEvent(kGroupFaceTask, CEventBean(kEventTasks));
}

} // namespace

// Returns false when the member is missing or the query fails. A failed property query leaves the
// properties unread and still returns true; properties are added to whatever mapProperty already
// holds.
bool readMember(long long id, CFaceInfo& m)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q,
                     QStringLiteral("SELECT id, name, gender, birthday, country, province, city, id_type, id_no, pic_name, "
                                    "pic, extra FROM face_members WHERE id = ?"),
                     {id})
        || !q.next())
        return false;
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
    QSqlQuery p(Store::db());
    if (Store::exec(p, QStringLiteral("SELECT prop_id, value FROM face_member_props WHERE member_id = ? ORDER BY prop_id"),
                    {id}))
        while (p.next())
            m.mapProperty[p.value(0).toLongLong()] = p.value(1).toString().toStdString();
    return true;
}

namespace {

// Member of a library by its position in id order (0 when there is none).
long long memberAt(long long lib, int index)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT id FROM face_members WHERE lib_id = ? ORDER BY id LIMIT 1 OFFSET ?"),
                     {lib, index})
        || !q.next())
        return 0;
    return q.value(0).toLongLong();
}

} // namespace

void seedTasksAndAlarms()
{
    // Clears kept ids and drawn pictures first, so nothing from earlier data is served after
    // reseeding.
    clearRecordResults();
    {
        TaskTestState& t = taskTestState();
        QMutexLocker lock(&t.mutex);
        t.failTask = 0;
        t.failCode = 0;
    }
    // Face-capable devices: the main recorder (four cameras), the lobby and the dual-lens camera.
    Store::exec(QStringLiteral("UPDATE res_devices SET smart = smart | 4 WHERE id IN (101, 110, 112)"));
    // A face capture recorder with six cameras: flag 8 only, so live monitoring lists it but
    // monitoring tasks do not take its cameras.
    Store::exec(QStringLiteral("INSERT INTO res_devices (id, parent, org, pos, name, address, port, model, version, category, "
                               "kind, status, notice, code, serial, refresh, smart, cloud_online, managed, display_address, "
                               "config_text, address_kind, decoder_model, user_name, password) "
                               "SELECT ?, parent, org, pos + 1000, 'Face Gate NVR', '192.168.1.175', port, model, version, "
                               "category, kind, 0, 0, 'QVD000175', '', 0, 8, 0, 0, '', config_text, address_kind, "
                               "decoder_model, user_name, password FROM res_devices WHERE id = 101"),
                {kSixChannelDevice});
    // Six channels on device 175: the first reuses the device id, and the others take ids from
    // org::furtherChannelId.
    for (int k = 0; k < 6; ++k)
        Store::exec(QStringLiteral("INSERT INTO res_channels (id, dev, type, pos, name, streams, smart_playback, frame_step) "
                                   "VALUES (?, ?, 0, ?, ?, 2, 1, 1)"),
                    {k == 0 ? kSixChannelDevice : org::furtherChannelId(kSixChannelDevice, k), kSixChannelDevice, k + 1,
                     QStringLiteral("Face Gate %1").arg(k + 1)});
    // Refreshes the org snapshot, so faceCapableCamera sees the new flags and channels.
    org::invalidate();
    // Task 2 already holds camera 110, so new tasks on 110 get kErrChnInUse.
    Store::exec(QStringLiteral("INSERT INTO face_tasks (id, enabled, lib_id, lib_type, name, remarks, threshold, start_time, "
                               "end_time, channels) VALUES (2, 0, 4, 1, 'Visitor Check', 'Front desk hours', 80, "
                               "1704067200, 2051222400, '110')"));

    // Alarms of the last hours. drawn: 0 pictures as stored, 1 scene drawn on request, 2 scene
    // and face crop drawn on request.
    struct Row
    {
        // Library type stored on the alarm.
        int libType;
        long long lib;
        // Position of the member in its library, passed to memberAt.
        int memberIndex;
        CHN_ID chn;
        const char* camera;
        int similarity;
        int rect[4];
        int drawn;
        // Stores an undecodable snapshot instead of an empty one.
        bool badScene;
    };
    const Row rows[] = {
        {0, 1, 0, 102, "Entrance Camera", 95, {2500, 2500, 7500, 7500}, 1, false},
        {0, 1, 1, 103, "Reception Camera", 87, {4200, 2200, 5400, 6400}, 2, false},
        {0, 2, 0, 102, "Entrance Camera", 91, {3000, 2000, 4000, 6000}, 0, true},
        {0, 1, 5, 110, "Lobby Camera", 78, {1000, 3000, 2200, 7000}, 2, false},
        {0, 2, 1, 112, "Dual Lens Left", 93, {6000, 1500, 7400, 5500}, 2, false},
        {1, 3, 0, 110, "Lobby Camera", 42, {4500, 2000, 5600, 6000}, 2, false},
        {1, 3, 1, 103, "Reception Camera", 35, {2000, 2500, 3400, 7000}, 1, false},
        {1, 3, 2, 112, "Dual Lens Left", 51, {7000, 3000, 8000, 7000}, 2, false},
    };
    const qint64 now = seedNow();
    int k = 0;
    for (const Row& r : rows) {
        ++k;
        // Alarm k is 420 × (9 − k) seconds old, so alarm 1 is 56 minutes old and alarm 8 is 7
        // minutes old.
        Store::exec(QStringLiteral("INSERT INTO face_alarms (id, alarm_time, lib_type, channel_id, camera_name, similarity, "
                                   "snap_pic_name, snap_pic, face_pic_name, face_pic, rect_l, rect_t, rect_r, rect_b, "
                                   "member_id, drawn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {k, now - 420 * (9 - k), r.libType, r.chn, QString::fromLatin1(r.camera), r.similarity,
                     QStringLiteral("scene_%1.jpg").arg(k), r.badScene ? QVariant(QByteArray("not a picture")) : QVariant(QByteArray("")),
                     r.drawn == 2 ? QStringLiteral("face_%1.jpg").arg(k) : QStringLiteral(""), QVariant(QByteArray("")), r.rect[0],
                     r.rect[1], r.rect[2], r.rect[3], memberAt(r.lib, r.memberIndex), r.drawn});
    }

    // The record pages' day: blacklist alarms over three pages at 16, whitelist alarms over two,
    // similarities from 0 to 100. One "Banned" member is male by a gender value of 5, gives a
    // country only and keeps a photo without a file name.
    Store::exec(QStringLiteral("UPDATE face_members SET gender = 5, province = '', city = '', pic_name = '' WHERE id = ?"),
                {memberAt(2, 2)});
    // Only the channel, camera name, rectangle and drawn value of these rows are used.
    const Row cams[] = {{0, 0, 0, 102, "Entrance Camera", 0, {4200, 2200, 5400, 6400}, 2, false},
                        {0, 0, 0, 103, "Reception Camera", 0, {2500, 2000, 3600, 6200}, 1, false},
                        {0, 0, 0, 110, "Lobby Camera", 0, {6200, 1800, 7300, 6000}, 2, false},
                        {0, 0, 0, 112, "Dual Lens Left", 0, {1000, 3000, 2200, 7000}, 2, false}};
    const qint64 lastToday = 900 + 19 * 4000;   // the last whitelist alarm
    // Ids 101–132 are blacklist alarms (n 0–31) and ids 133–152 whitelist alarms (n 0–19).
    // Blacklist similarity n × 100 / 31 runs from 0 to 100 and whitelist 60 + 2n from 60 to 98;
    // for example, n = 31 gives 100 at offset 300 + 31 × 2400 = 74700 s.
    for (int i = 0; i < 52; ++i) {
        const bool black = i < 32;
        const int n = black ? i : i - 32;
        const Row& cam = cams[n % 4];
        // Every fifth blacklist alarm (n % 5 == 4) takes one of the first three members of library
        // 2; the rest cycle through library 1, and whitelist alarms through library 3.
        const long long member = black ? (n % 5 == 4 ? memberAt(2, n % 3) : memberAt(1, n % 17)) : memberAt(3, n % 40);
        Store::exec(QStringLiteral("INSERT INTO face_alarms (id, alarm_time, lib_type, channel_id, camera_name, similarity, "
                                   "snap_pic_name, snap_pic, face_pic_name, face_pic, rect_l, rect_t, rect_r, rect_b, "
                                   "member_id, drawn, scene_w, scene_h) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?)"),
                    {101 + i, seedToday(black ? 300 + n * 2400 : 900 + n * 4000, lastToday), black ? 0 : 1, cam.chn,
                     QString::fromLatin1(cam.camera), black ? n * 100 / 31 : 60 + n * 2,
                     QStringLiteral("alarm_%1_scene.jpg").arg(101 + i), QVariant(QByteArray("")),
                     cam.drawn == 2 ? QStringLiteral("alarm_%1_face.jpg").arg(101 + i) : QStringLiteral(""),
                     QVariant(QByteArray("")), cam.rect[0], cam.rect[1], cam.rect[2], cam.rect[3], member, cam.drawn,
                     n % 3 == 1 ? 1280 : 1920, n % 3 == 1 ? 960 : 1080});
    }
}

// Picks the lowest-id enabled task whose time window includes now and whose cameras include chn;
// false when there is none or the query fails.
bool enabledTaskOf(CHN_ID chn, long long now, CFaceTaskInfo& task)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT %1 FROM face_tasks WHERE enabled <> 0 AND start_time <= ? AND end_time >= ? "
                                       "ORDER BY id")
                            .arg(kTaskColumns),
                     {now, now}))
        return false;
    while (q.next()) {
        const CFaceTaskInfo t = readTask(q);
        for (CHN_ID c : t.listChn)
            if (c == chn) {
                task = t;
                return true;
            }
    }
    return false;
}

// Wraps k over the library's member count; for example, 5 members and k = 12 give index 2. An
// empty library gives 0.
long long pickMember(long long lib, unsigned k)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT COUNT(*) FROM face_members WHERE lib_id = ?"), {lib}) || !q.next())
        return 0;
    const int n = q.value(0).toInt();
    return n > 0 ? memberAt(lib, int(k % unsigned(n))) : 0;
}

// A code of 0 clears the forced failure.
void failTaskDeleteRow(long long task, int code)
{
    QMutexLocker lock(&taskTestState().mutex);
    taskTestState().failTask = code ? task : 0;
    taskTestState().failCode = code;
}

// True only when exactly one row changed, so a missing task gives false.
bool setTaskEnabled(long long task, int value)
{
    QSqlQuery q(Store::db());
    return Store::exec(q, QStringLiteral("UPDATE face_tasks SET enabled = ? WHERE id = ?"), {value, task})
        && q.numRowsAffected() == 1;
}

// Renumbers a task; true only when exactly one row moved.
bool moveTask(long long from, long long to)
{
    QSqlQuery q(Store::db());
    return Store::exec(q, QStringLiteral("UPDATE face_tasks SET id = ? WHERE id = ?"), {to, from}) && q.numRowsAffected() == 1;
}

} // namespace face
} // namespace svc

using namespace svc;
using namespace svc::face;

// A user who is not logged in gets SVC_OK with an empty list.
int CServiceManager::FaceGetTaskList(tagFaceLibType type, std::list<CFaceTaskInfo>& tasks)
{
    SVC_ENTER("FaceGetTaskList", type);
    tasks.clear();
    if (!sessionLoggedIn())
        return SVC_OK;
    if (const int r = readAllowed())
        return r;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT %1 FROM face_tasks WHERE lib_type = ? ORDER BY id").arg(kTaskColumns),
                     {int(type)}))
        return SVC_ERR_DB_OPERATE;
    while (q.next())
        tasks.push_back(readTask(q));
    return SVC_OK;
}

// A user who is not logged in gets SVC_OK and task stays unchanged.
int CServiceManager::FaceGetTaskInfo(long long id, CFaceTaskInfo& task)
{
    SVC_ENTER("FaceGetTaskInfo", id);
    if (!sessionLoggedIn())
        return SVC_OK;
    if (const int r = readAllowed())
        return r;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT %1 FROM face_tasks WHERE id = ?").arg(kTaskColumns), {id}))
        return SVC_ERR_DB_OPERATE;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    task = readTask(q);
    return SVC_OK;
}

// lTaskId must be -1 for a new task. Checks run in order: change rights, fields, the task limit,
// then camera overlap; on success the new id is written back into task.
int CServiceManager::FaceAddTaskInfo(CFaceTaskInfo& task)
{
    SVC_ENTER("FaceAddTaskInfo", task.lTaskId, task.nEnable, task.lLibId, task.nLibType, task.strTaskName, task.nThreshold,
              channelsText(task.listChn), task.startTime, task.endTime);
    if (const int r = changeAllowed())
        return r;
    if (task.lTaskId != -1)
        return SVC_ERR_INVALID_PARAM;
    if (const int r = checkTask(task))
        return r;
    QSqlQuery count(Store::db());
    if (!Store::exec(count, QStringLiteral("SELECT COUNT(*) FROM face_tasks")) || !count.next())
        return SVC_ERR_DB_OPERATE;
    if (count.value(0).toInt() >= kMaxTasks)
        return kErrTaskLimit;
    if (const int r = checkCamerasFree(task, -1))
        return r;
    QSqlQuery q(Store::db());
    if (!Store::exec(q,
                     QStringLiteral("INSERT INTO face_tasks (enabled, lib_id, lib_type, name, remarks, threshold, start_time, "
                                    "end_time, channels) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     taskBinds(task)))
        return SVC_ERR_DB_OPERATE;
    task.lTaskId = q.lastInsertId().toLongLong();
    raiseTasksChanged();
    return SVC_OK;
}

// The user needs the live right on both the new cameras (checkTask) and the cameras the task has
// now, so a task on cameras they cannot view cannot be rewritten.
int CServiceManager::FaceModifyTaskInfo(CFaceTaskInfo& task)
{
    SVC_ENTER("FaceModifyTaskInfo", task.lTaskId, task.nEnable, task.lLibId, task.nLibType, task.strTaskName,
              task.nThreshold, channelsText(task.listChn), task.startTime, task.endTime);
    if (const int r = changeAllowed())
        return r;
    if (!taskExists(task.lTaskId))
        return SVC_ERR_NOT_FOUND;
    if (const int r = checkTask(task))
        return r;
    if (const int r = camerasGranted(storedChannels(task.lTaskId)))
        return r;
    if (const int r = checkCamerasFree(task, task.lTaskId))
        return r;
    QVariantList binds = taskBinds(task);
    binds << task.lTaskId;
    if (!Store::exec(QStringLiteral("UPDATE face_tasks SET enabled = ?, lib_id = ?, lib_type = ?, name = ?, remarks = ?, "
                                    "threshold = ?, start_time = ?, end_time = ?, channels = ? WHERE id = ?"),
                     binds))
        return SVC_ERR_DB_OPERATE;
    raiseTasksChanged();
    return SVC_OK;
}

// Each row gets its own result, and the call itself returns SVC_OK. The forced test failure is
// applied before anything else, and one change event follows only if some task was deleted.
int CServiceManager::FaceDeleteTaskInfoList(std::list<CBatchTaskResult>& rows)
{
    QStringList ids;
    for (const CBatchTaskResult& r : rows)
        ids << QString::number(r.id);
    SVC_ENTER("FaceDeleteTaskInfoList", ids.join(QLatin1Char(' ')));
    if (const int r = changeAllowed())
        return r;
    long long failTask = 0;
    int failCode = 0;
    {
        QMutexLocker lock(&taskTestState().mutex);
        failTask = taskTestState().failTask;
        failCode = taskTestState().failCode;
    }
    bool any = false;
    for (CBatchTaskResult& row : rows) {
        if (failTask != 0 && row.id == failTask) {
            row.result = failCode;
            continue;
        }
        // A missing task has no stored cameras and passes this check, then reports
        // SVC_ERR_NOT_FOUND when the delete affects no rows.
        if (const int r = camerasGranted(storedChannels(row.id))) {
            row.result = r;
            continue;
        }
        QSqlQuery q(Store::db());
        if (!Store::exec(q, QStringLiteral("DELETE FROM face_tasks WHERE id = ?"), {row.id}))
            row.result = SVC_ERR_DB_OPERATE;
        else if (q.numRowsAffected() == 0)
            row.result = SVC_ERR_NOT_FOUND;
        else {
            row.result = SVC_OK;
            any = true;
        }
    }
    if (any)
        raiseTasksChanged();
    return SVC_OK;
}

// Returns 1 when any task lists the channel, enabled or not, apart from a task with id 0; returns
// 0 when not logged in.
int CServiceManager::isFaceChnMonitor(long long chn)
{
    SVC_ENTER("isFaceChnMonitor", chn);
    if (!sessionLoggedIn())
        return 0;
    return channelsInTasks(0).count(chn) ? 1 : 0;
}

// type filters by library type, and the channel source check runs after the record is read; alarm
// changes only on success.
int CServiceManager::FaceGetAlarmDetial(long long alarmId, tagFaceLibType type, CFaceAlarmLogInfo& alarm)
{
    SVC_ENTER("FaceGetAlarmDetial", alarmId, type);
    if (!sessionLoggedIn())
        return SVC_OK;
    if (const int r = readAllowed())
        return r;
    CFaceAlarmLogInfo a;
    bool found = false;
    if (!readAlarmRecord(alarmId, FACE_RECORD_ALARM, a, &found, int(type)))
        return SVC_ERR_DB_OPERATE;
    if (!found)
        return SVC_ERR_NOT_FOUND;
    if (!org::recordSourceReadable(a.channelId))
        return SVC_ERR_NO_PERMISSION;
    alarm = a;
    return SVC_OK;
}
