// Device status: the cameras of every device, recorder disks and whether a camera records now.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_org_status.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QMutex>
#include <QSqlQuery>
#include <map>

namespace svc {
namespace org {
namespace {

// Only these two device kinds have disks for DevGetDiskStatus. Any other kind gets
// SVC_ERR_NOT_SUPPORTED.
constexpr int kKindNvr = 1;
constexpr int kKindCloudNvr = 36869;
// Demo site recorders.
constexpr long long kNvrMain = 101;

// Guards both test-control maps. It is held only while a setter changes them or a reader copies
// one entry out.
QMutex g_mutex;
std::map<long long, CDiskListInfo> g_disks;     // device -> disks set by the test control
std::map<std::string, int> g_recording;         // code -> recording state set by the test control

// Builds one disk entry with the given number, size in MB, free MB and state.
CDiskInfo disk(int no, int totalMB, int freeMB, int state)
{
    CDiskInfo d;
    d.nDiskNo = no;
    d.nTotalMB = totalMB;
    d.nFreeMB = freeMB;
    d.nState = state;
    return d;
}

// What a demo recorder reports: the main recorder four disks in different states, the others
// two, one of them failed.
CDiskListInfo demoDisks(long long id)
{
    CDiskListInfo info;
    constexpr int kDisk = 1907729;   // MB of a 2 TB disk
    if (id == kNvrMain) {
        info.nState = 2;
        info.listDisk = {disk(1, kDisk, 600000, 3), disk(2, kDisk, 1907729, 4), disk(3, kDisk, 0, 1),
                         disk(4, kDisk, 900000, 3)};
    } else {
        info.nState = 1;
        info.listDisk = {disk(1, kDisk, 500000, 3), disk(2, kDisk, 0, 5)};
    }
    // Totals are summed from the list. For the main recorder this gives 4 × 1907729 = 7630916 MB
    // total and 600000 + 1907729 + 0 + 900000 free, so 4223187 MB used.
    int total = 0;
    int free = 0;
    for (const CDiskInfo& d : info.listDisk) {
        total += d.nTotalMB;
        free += d.nFreeMB;
    }
    info.nTotalMB = total;
    info.nUsedMB = total - free;
    return info;
}

// Channel 102 becomes "QVC102". AvIsRecording strips the prefix to get the channel id back.
QString cameraCode(long long channelId)
{
    return QStringLiteral("QVC%1").arg(channelId);
}

} // namespace

// A null list removes the override, so the recorder reports its demo disks or its status again.
void setDiskStatus(long long deviceId, const CDiskListInfo* disks)
{
    QMutexLocker lock(&g_mutex);
    if (disks)
        g_disks[deviceId] = *disks;
    else
        g_disks.erase(deviceId);
}

// Any positive state is stored as 1. A negative one removes the entry.
void setRecordingState(const std::string& code, int state)
{
    QMutexLocker lock(&g_mutex);
    if (state < 0)
        g_recording.erase(code);
    else
        g_recording[code] = state ? 1 : 0;
}

void resetStatusControl()
{
    QMutexLocker lock(&g_mutex);
    g_disks.clear();
    g_recording.clear();
}

} // namespace org
} // namespace svc

using namespace svc;

// Without a logged-in user this returns SVC_OK with an empty map. Otherwise every top-level device
// gets an entry, even one with no video channels, because operator[] creates an empty list.
int CServiceManager::DevGetAllDevAndCameraMap(std::map<long long, std::list<CCameraInfo>>& devices)
{
    SVC_ENTER("DevGetAllDevAndCameraMap");
    devices.clear();
    if (sessionUserId() == 0)
        return SVC_OK;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QSqlQuery q(Store::db());
    q.setForwardOnly(true);
    if (!Store::exec(q, QStringLiteral("SELECT id FROM res_devices WHERE parent = -1 ORDER BY id")))
        return SVC_ERR_SYSTEM;
    while (q.next())
        devices[q.value(0).toLongLong()];
    QSqlQuery c(Store::db());
    c.setForwardOnly(true);
    // Only channels whose dev is a top-level device are read. Sub-device cameras such as 102 are
    // listed under recorder 101, whose id is their dev.
    if (!Store::exec(c,
                     QStringLiteral("SELECT c.dev, c.id, c.name, c.status FROM res_channels c JOIN res_devices d ON d.id = c.dev "
                                    "WHERE d.parent = -1 AND c.type = ? ORDER BY c.dev, c.pos, c.id"),
                     {int(CHANNEL_TYPE_VIDEO)}))
        return SVC_ERR_SYSTEM;
    while (c.next()) {
        CCameraInfo cam;
        cam.strCode = org::cameraCode(c.value(1).toLongLong()).toStdString();
        cam.strName = c.value(2).toString().toStdString();
        cam.nOnline = org::isOnlineStatus(c.value(3).toInt()) ? 1 : 0;
        devices[c.value(0).toLongLong()].push_back(cam);
    }
    return SVC_OK;
}

// Checks run in this order: login, kind, test override, online status, cloud recorder, then the
// demo disks. So an override is returned even for an offline recorder.
int CServiceManager::DevGetDiskStatus(long long deviceId, CDiskListInfo& disks)
{
    SVC_ENTER("DevGetDiskStatus", deviceId);
    if (const int refused = requireLogin())
        return refused;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT kind, status FROM res_devices WHERE id = ?"), {deviceId}))
        return SVC_ERR_SYSTEM;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    const int kind = q.value(0).toInt();
    const int status = q.value(1).toInt();
    if (kind != org::kKindNvr && kind != org::kKindCloudNvr)
        return SVC_ERR_NOT_SUPPORTED;
    {
        QMutexLocker lock(&org::g_mutex);
        const auto it = org::g_disks.find(deviceId);
        if (it != org::g_disks.end()) {
            disks = it->second;
            return SVC_OK;
        }
    }
    // An offline recorder returns its stored status value itself as the result code.
    if (!org::isOnlineStatus(status))
        return status;
    // Cloud recorders do not report their disks.
    if (kind == org::kKindCloudNvr)
        return SVC_ERR_TIMEOUT;
    disks = org::demoDisks(deviceId);
    return SVC_OK;
}

// A test-set state is returned before the login check, so it also answers when no user is logged
// in.
int CServiceManager::AvIsRecording(const std::string& code, N_TIME_T now, int& result)
{
    SVC_ENTER("AvIsRecording", code, now);
    {
        QMutexLocker lock(&org::g_mutex);
        const auto it = org::g_recording.find(code);
        if (it != org::g_recording.end()) {
            result = it->second;
            return SVC_OK;
        }
    }
    if (sessionUserId() == 0) {
        result = 0;
        return SVC_OK;
    }
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    const QString text = QString::fromStdString(code);
    QVariantList channels;
    // A "QVC" code names a single channel. "QVCabc" gives SVC_ERR_NOT_FOUND, but an unknown
    // numeric id such as "QVC999" just finds no record and yields 0.
    if (text.startsWith(QLatin1String("QVC"))) {
        bool ok = false;
        const long long id = text.mid(3).toLongLong(&ok);
        if (!ok)
            return SVC_ERR_NOT_FOUND;
        channels << id;
    } else {
        // Any other code is matched against device codes, and the <> '' test keeps an empty code
        // from matching devices that have none.
        QSqlQuery d(Store::db());
        if (!Store::exec(d,
                         QStringLiteral("SELECT c.id FROM res_channels c JOIN res_devices d ON d.id = c.dev "
                                        "WHERE d.code = ? AND d.code <> '' AND c.type = ?"),
                         {text, int(CHANNEL_TYPE_VIDEO)}))
            return SVC_ERR_SYSTEM;
        while (d.next())
            channels << d.value(0);
        // A device with no video channels still exists, so it answers 0 rather than
        // SVC_ERR_NOT_FOUND.
        if (channels.isEmpty()) {
            QSqlQuery e(Store::db());
            if (!Store::exec(e, QStringLiteral("SELECT 1 FROM res_devices WHERE code = ? AND code <> ''"), {text}))
                return SVC_ERR_SYSTEM;
            if (!e.next())
                return SVC_ERR_NOT_FOUND;
        }
    }
    result = 0;
    // A record counts if it covers now with begin_time <= now < end_time. The first channel with
    // such a record sets 1 and stops the loop.
    for (const QVariant& chn : channels) {
        QSqlQuery r(Store::db());
        if (!Store::exec(r,
                         QStringLiteral("SELECT 1 FROM video_records WHERE chn_id = ? AND begin_time <= ? AND end_time > ? LIMIT 1"),
                         {chn, now, now}))
            return SVC_ERR_SYSTEM;
        if (r.next()) {
            result = 1;
            break;
        }
    }
    return SVC_OK;
}
