// Snapshot pictures kept with stored alarms: their URLs and the pictures written from them.
#include "CServiceManager.h"
#include "svc_alarm.h"
#include "svc_alarm_store.h"
#include "svc_core.h"
#include "svc_org_store.h"
#include "svc_prepared.h"
#include "svc_session.h"
#include "svc_store.h"
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <map>

namespace svc {
namespace alarm {
namespace {

// Returned by AlarmFindAlarmSnapShotURL when no alarm matches or the matched alarm has no stored
// pictures.
constexpr int kNoPicture = 2057;

QMutex g_controlMutex;
// Test control: a URL in this map makes AlarmSaveSnapshotFile return its code right after the
// login check, before any path or store check.
std::map<std::string, int> g_saveFailures;   // url -> code

int saveFailure(const std::string& url)
{
    QMutexLocker lock(&g_controlMutex);
    const auto it = g_saveFailures.find(url);
    // Zero means no forced failure, so the caller's check falls through.
    return it == g_saveFailures.end() ? 0 : it->second;
}

// A path the picture may be written to: absolute, without a ".." part.
bool acceptablePath(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    // Native separators are turned into '/' first, and only whole parts equal to ".." are refused:
    // "/tmp/../x" fails, "/tmp/a..b" passes.
    const QStringList parts = QDir::fromNativeSeparators(path).split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

// A picture standing in for the camera's snapshot: name, alarm time and number.
QImage drawPicture(const QString& camera, const QString& when, int number)
{
    QImage img(640, 360, QImage::Format_RGB32);
    // Each position gets its own background: number 0 gives hue 200, 1 gives 267, 2 gives 334, 3
    // gives 41.
    const int hue = (number * 67 + 200) % 360;
    img.fill(QColor::fromHsv(hue, 90, 70));
    // Lines and text are painted only under a QGuiApplication; otherwise the picture is the plain
    // filled colour.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QPainter p(&img);
        p.setPen(QColor(40, 40, 40));
        for (int x = 0; x < img.width(); x += 40)
            p.drawLine(x, 0, x, img.height());
        for (int y = 0; y < img.height(); y += 40)
            p.drawLine(0, y, img.width(), y);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(28);
        p.setFont(f);
        p.drawText(QRect(20, 20, 600, 40), Qt::AlignLeft | Qt::AlignVCenter, camera);
        p.drawText(QRect(20, 70, 600, 40), Qt::AlignLeft | Qt::AlignVCenter, when);
        f.setPixelSize(96);
        p.setFont(f);
        // The position is stored from 0 but shown from 1.
        p.drawText(img.rect(), Qt::AlignCenter, QString::number(number + 1));
    }
    return img;
}

} // namespace

// Stores count URLs for positions 0 to count-1, each made unique by a random 12-character key.
// INSERT OR REPLACE overwrites a row already at the same (alarm_id, pos). Stops at the first
// failure and leaves earlier rows stored. A count of zero or less stores nothing and returns true.
bool addSnapshots(long long alarmId, int count)
{
    for (int pos = 0; pos < count; ++pos) {
        const QString url = QStringLiteral("snapshot://alarm/%1/%2?k=%3")
                                .arg(alarmId)
                                .arg(pos)
                                .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        QSqlQuery* q = preparedStatement(
            QStringLiteral("INSERT OR REPLACE INTO alarm_snapshots (alarm_id, pos, url) VALUES (?, ?, ?)"));
        if (!q)
            return false;
        q->bindValue(0, alarmId);
        q->bindValue(1, pos);
        q->bindValue(2, url);
        const bool ok = q->exec();
        if (!ok)
            log(4, QStringLiteral("Alarm snapshot not stored: %1").arg(q->lastError().text()));
        // The statement is kept and shared, so it is finished before the next use and before the
        // failure return.
        q->finish();
        if (!ok)
            return false;
    }
    return true;
}

void setSnapshotSaveFailure(const std::string& url, int code)
{
    QMutexLocker lock(&g_controlMutex);
    // Zero removes the URL's entry instead of storing a code that would not be returned as a
    // failure.
    if (code == 0)
        g_saveFailures.erase(url);
    else
        g_saveFailures[url] = code;
}

void resetSnapshotControl()
{
    QMutexLocker lock(&g_controlMutex);
    g_saveFailures.clear();
}

} // namespace alarm
} // namespace svc

using namespace svc;

int CServiceManager::AlarmFindAlarmSnapShotURL(CHN_ID chnId, int alarmTime, tagAlarmType type,
                                                std::list<CAlarmSnapshotPic>& pics)
{
    SVC_ENTER("AlarmFindAlarmSnapShotURL", chnId, alarmTime, type);
    svc::alarm::flushAlarms();   // alarms raised before this read are in the store
    pics.clear();
    // Not logged in: an empty list with success, not an error.
    if (sessionUserId() == 0)
        return SVC_OK;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    // The caller may hold only the low 32 bits of the channel id.
    QSqlQuery q(Store::db());
    // Matches the full channel id or any source whose low 32 bits equal the given id. Ordering by
    // source_id = ? DESC puts an exact match first, then the lowest id. Channel id 5 matches
    // sources 5 and 0x100000005, and source 5 wins.
    if (!Store::exec(q,
                     QStringLiteral("SELECT id, source_id FROM alarms WHERE alarm_time = ? AND type = ? "
                                    "AND (source_id = ? OR (source_id & 4294967295) = ?) ORDER BY source_id = ? DESC, id LIMIT 1"),
                     {alarmTime, int(type), chnId, chnId & 0xFFFFFFFFLL, chnId}))
        return SVC_ERR_SYSTEM;
    if (!q.next())
        return alarm::kNoPicture;
    // Permission is checked on the matched alarm, so an absent alarm gives kNoPicture and an
    // unreadable one gives no permission.
    if (!org::recordSourceReadable(q.value(1).toLongLong()))
        return SVC_ERR_NO_PERMISSION;
    const long long id = q.value(0).toLongLong();
    QSqlQuery s(Store::db());
    if (!Store::exec(s, QStringLiteral("SELECT pos, url FROM alarm_snapshots WHERE alarm_id = ? ORDER BY pos"), {id}))
        return SVC_ERR_SYSTEM;
    while (s.next()) {
        CAlarmSnapshotPic pic;
        pic.index = s.value(0).toInt();
        pic.strUrl = s.value(1).toString().toStdString();
        // Every picture carries the requested alarm time, not a time of its own.
        pic.snapTime = alarmTime;
        pics.push_back(pic);
    }
    return pics.empty() ? alarm::kNoPicture : SVC_OK;
}

int CServiceManager::AlarmSaveSnapshotFile(std::string url, std::string path)
{
    SVC_ENTER("AlarmSaveSnapshotFile", url, path);
    svc::alarm::flushAlarms();   // alarms raised before this read are in the store
    if (const int refused = requireLogin())
        return refused;
    if (const int code = alarm::saveFailure(url))
        return code;
    const QString target = QString::fromLocal8Bit(path.c_str());
    if (!alarm::acceptablePath(target))
        return SVC_ERR_INVALID_PARAM;
    if (!Store::isOpen())
        return SVC_ERR_SYSTEM;
    QSqlQuery q(Store::db());
    if (!Store::exec(q,
                     QStringLiteral("SELECT s.pos, a.source_name, a.alarm_time, a.source_id FROM alarm_snapshots s "
                                    "JOIN alarms a ON a.id = s.alarm_id WHERE s.url = ?"),
                     {QString::fromStdString(url)}))
        return SVC_ERR_SYSTEM;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    if (!org::recordSourceReadable(q.value(3).toLongLong()))
        return SVC_ERR_NO_PERMISSION;
    const int number = q.value(0).toInt();
    const QString camera = q.value(1).toString();
    const QString when = QDateTime::fromSecsSinceEpoch(q.value(2).toLongLong()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The given path has no extension: "/tmp/shot" writes "/tmp/shot.jpg".
    const QString file = target + QStringLiteral(".jpg");
    // The folder must already exist; none is created.
    if (!QFileInfo(file).absoluteDir().exists())
        return SVC_ERR_IO;
    // The picture is drawn from the alarm's stored name, time and position, not read from the URL;
    // it is saved as JPG at quality 85.
    return alarm::drawPicture(camera, when, number).save(file, "JPG", 85) ? SVC_OK : SVC_ERR_IO;
}
