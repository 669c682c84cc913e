// Video family: the recording index (centre, device, backup and local sources), tags,
// locks, pictures and the per-day state of a month.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_seed.h"
#include "svc_store.h"
#include "svc_paths.h"
#include "svc_video.h"
#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QDateTime>
#include <QSqlQuery>
#include <QUuid>
#include <set>

namespace svc {
namespace {

// The second statement list adds the path column, which only local recordings fill. It also adds
// the (source, path) index that localFileSpans filters on.
SchemaRegistrar g_schemaVideoRecords(
    "video", 40,
    {{"CREATE TABLE video_records (id INTEGER PRIMARY KEY, chn_id INTEGER NOT NULL, source INTEGER NOT NULL, "
      "type INTEGER NOT NULL, begin_time INTEGER NOT NULL, end_time INTEGER NOT NULL)",
      "CREATE INDEX video_records_chn ON video_records (chn_id, source, begin_time)",
      "CREATE TABLE video_tags (tag_id TEXT PRIMARY KEY, chn_id INTEGER NOT NULL, tag_time INTEGER NOT NULL, "
      "name TEXT NOT NULL)",
      "CREATE INDEX video_tags_chn ON video_tags (chn_id, tag_time)",
      "CREATE TABLE video_locks (lock_id TEXT PRIMARY KEY, chn_id INTEGER NOT NULL, source INTEGER NOT NULL, "
      "start_time INTEGER NOT NULL, end_time INTEGER NOT NULL, remarks TEXT NOT NULL)",
      "CREATE INDEX video_locks_chn ON video_locks (chn_id, start_time)",
      "CREATE TABLE video_snaps (id INTEGER PRIMARY KEY, chn_id INTEGER NOT NULL, snap_time INTEGER NOT NULL, "
      "name TEXT NOT NULL, path TEXT NOT NULL)",
      "CREATE INDEX video_snaps_chn ON video_snaps (chn_id, snap_time)"},
     // local recordings (source 8) keep the file they were written to
     {"ALTER TABLE video_records ADD COLUMN path TEXT NOT NULL DEFAULT ''",
      "CREATE INDEX video_records_path ON video_records (source, path)"}});

// Number of days seeded per channel: back runs from 6 (oldest) down to 0 (today).
constexpr int kDays = 7;
// End of a recording still being written: searches see it end at the moment they run.
constexpr N_TIME_T kOngoing = 2147483647;
// The seven record types counted as events. typeCondition binds all of them into seven
// placeholders, and daySegments picks one with % 7, so the count must stay seven.
const int kEventKinds[] = {1, 2, 3, 4, 6, 8, 9};

// One seeded recording, given relative to the day's local midnight.
struct Seg
{
    int source;
    int type;
    int begin;   // seconds from the day's local midnight
    // May pass 86400 for a recording that runs past midnight. The seeder stores end - 1 as the
    // inclusive last second.
    int end;
};

// One day of recordings of one channel; index varies the kinds between channels and days.
std::vector<Seg> daySegments(int dayIndex, int chnIndex)
{
    // Example: dayIndex 2, chnIndex 1 gives kEventKinds[3] = 4. vca is then 10 + (2 + 3) % 8 = 15,
    // which always falls in 10..17, the range the VCA search binds.
    const int ev = kEventKinds[(dayIndex + chnIndex) % 7];
    const int vca = 10 + (dayIndex + 3 * chnIndex) % 8;
    std::vector<Seg> s = {
        {RECORD_SRC_CENTER, RECORD_TYPE_NORMAL, 600, 7200},
        {RECORD_SRC_CENTER, RECORD_TYPE_MOTION, 7200, 7800},
        {RECORD_SRC_CENTER, RECORD_TYPE_NORMAL, 7800, 28800},
        // gap 08:00-08:30
        {RECORD_SRC_CENTER, ev, 30600, 31200},
        {RECORD_SRC_CENTER, RECORD_TYPE_NORMAL, 31200, 43200},
        {RECORD_SRC_CENTER, vca, 43200, 43500},
        {RECORD_SRC_CENTER, RECORD_TYPE_NORMAL, 43500, 72000},
        // gap 20:00-22:00, then a recording running past midnight
        {RECORD_SRC_CENTER, RECORD_TYPE_NORMAL, 79200, 86400 + 600},
        {RECORD_SRC_DEVICE, RECORD_TYPE_NORMAL, 300, 36000},
        {RECORD_SRC_DEVICE, RECORD_TYPE_MOTION, 36000, 36600},
        // gap 10:10-11:00
        {RECORD_SRC_DEVICE, RECORD_TYPE_NORMAL, 39600, 86000},
    };
    // kDays - 3 = 4, so only dayIndex 4, 5 and 6 get the 01:00-04:00 backup recording.
    if (dayIndex >= kDays - 3)   // the backup holds the oldest days only
        s.push_back({RECORD_SRC_BACKUP, RECORD_TYPE_NORMAL, 3600, 14400});
    return s;
}

// Local midnight of the day, as seconds since the epoch.
N_TIME_T dayStart(const QDate& d)
{
    return static_cast<N_TIME_T>(QDateTime(d, QTime(0, 0)).toSecsSinceEpoch());
}

// Local snapshots of the first online cameras over the last three days: real JPEG files in
// the default snapshot folder, one of them with a non-ASCII file name.
void seedSnapshots(const std::vector<VideoChannel>& chans)
{
    const QString folder = dataDir() + QStringLiteral("snapshot/");
    // If the folder cannot be made, no snapshots are seeded at all.
    if (!makeFolder(folder))
        return;
    const QDate today = QDateTime::fromSecsSinceEpoch(seedNow()).date();
    int cams = 0;
    // Stops after three online channels. Offline channels are skipped and do not count toward the
    // three.
    for (size_t ci = 0; ci < chans.size() && cams < 3; ++ci) {
        if (!chans[ci].online())
            continue;
        const CHN_ID chn = chans[ci].id;
        for (int back = 1; back <= 3; ++back) {
            // 09:00 plus 15 minutes per camera: the first camera gets 09:15, the second 09:30, the
            // third 09:45. Each camera gets one file on each of the last three days.
            const N_TIME_T t = dayStart(today.addDays(-back)) + 9 * 3600 + 900 * (cams + 1);
            // Only the second camera's file from yesterday gets the non-ASCII stem.
            const QString stem = cams == 1 && back == 1 ? QStringLiteral("Entrée_Überblick_%1_%2")
                                                        : QStringLiteral("cam%1_%2");
            const QString file = folder + stem.arg(chn).arg(t) + QStringLiteral(".jpg");
            QImage img(320, 180, QImage::Format_RGB32);
            img.fill(QColor::fromHsv((cams * 97 + back * 31) % 360, 160, 200));
            QPainter p(&img);
            p.fillRect(40 + back * 30, 40, 80, 80, QColor(20, 30, 40));
            p.end();
            // The row is added only when the JPEG was written, so every stored path points at a
            // real file.
            if (img.save(file, "JPEG", 85)) {
                keepPrivate(file);
                addSnapshot(chn, t, file.toStdString());
            }
        }
        ++cams;
    }
}

SeedRegistrar g_seedVideoRecords("video", 40, []() {
    const N_TIME_T now = static_cast<N_TIME_T>(seedNow());
    const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
    // The cached snapshot is dropped so that videoChannels sees the channels seeded just before.
    org::invalidate();   // the channels were seeded just before
    const std::vector<VideoChannel> chans = videoChannels();
    for (size_t ci = 0; ci < chans.size(); ++ci) {
        const CHN_ID chn = chans[ci].id;
        // Goes from the oldest day to today. back doubles as the dayIndex.
        for (int back = kDays - 1; back >= 0; --back) {
            const QDate day = today.addDays(-back);
            const N_TIME_T base = dayStart(day);
            // dayIndex grows with age so that the backup holds the oldest days
            for (const Seg& s : daySegments(back, int(ci))) {
                // Day 3 back gets no device recordings, which leaves a whole-day gap in the device
                // source.
                if (s.source == RECORD_SRC_DEVICE && back == 3)
                    continue;   // a day the device lost
                const N_TIME_T b = base + s.begin;
                // The stored end is inclusive and never later than now. Example: with now at base
                // + 3600, the 7200-7800 segment gives b = base + 7200 and e = base + 3600, so it
                // is skipped.
                const N_TIME_T e = std::min<N_TIME_T>(base + s.end - 1, now);
                if (b >= e)
                    continue;
                Store::exec(QStringLiteral("INSERT INTO video_records (chn_id, source, type, begin_time, end_time) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {chn, s.source, s.type, b, e});
            }
            // Today's device recording starts at now and ends at kOngoing. Searches clamp that end
            // to the time they run.
            if (back == 0)
                // The cameras go on recording to their own storage.
                Store::exec(QStringLiteral("INSERT INTO video_records (chn_id, source, type, begin_time, end_time) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {chn, int(RECORD_SRC_DEVICE), int(RECORD_TYPE_NORMAL), now, kOngoing});
            // Past days get two tags, at 09:00 and 15:30. Their ids are built from channel and
            // day, for example "T5-2-1", so each stays unique per channel and day.
            if (back > 0) {
                Store::exec(QStringLiteral("INSERT INTO video_tags (tag_id, chn_id, tag_time, name) VALUES (?, ?, ?, ?)"),
                            {QStringLiteral("T%1-%2-1").arg(chn).arg(back), chn, base + 32400, QStringLiteral("Entrance")});
                Store::exec(QStringLiteral("INSERT INTO video_tags (tag_id, chn_id, tag_time, name) VALUES (?, ?, ?, ?)"),
                            {QStringLiteral("T%1-%2-2").arg(chn).arg(back), chn, base + 55800, QStringLiteral("Delivery")});
            }
            // Yesterday gets one 10:00-10:30 lock, written with the literal source 1.
            if (back == 1)
                Store::exec(QStringLiteral("INSERT INTO video_locks (lock_id, chn_id, source, start_time, end_time, "
                                           "remarks) VALUES (?, ?, 1, ?, ?, ?)"),
                            {QStringLiteral("L%1-1").arg(chn), chn, base + 36000, base + 37800,
                             QStringLiteral("Incident")});
        }
    }
    seedSnapshots(chans);
});

// Accepts exactly one of the four sources. A combined bit mask is rejected.
bool validSource(int source)
{
    return source == RECORD_SRC_CENTER || source == RECORD_SRC_DEVICE || source == RECORD_SRC_BACKUP
        || source == RECORD_SRC_LOCAL;
}

// Type condition of a search: 18 all, 1 every event kind, 10 every VCA kind, 5 motion.
QString typeCondition(int type, QVariantList& binds)
{
    // Appends the values for its placeholders to binds, so the caller must add these after its own
    // binds, in the same order as the SQL. RECORD_TYPE_ALL adds no condition.
    switch (type) {
    case RECORD_TYPE_ALL:
        return QString();
    case RECORD_TYPE_EVENT:
        for (int k : kEventKinds)
            binds << k;
        // The seven placeholders must match the seven entries of kEventKinds.
        return QStringLiteral(" AND type IN (?, ?, ?, ?, ?, ?, ?)");
    case RECORD_TYPE_VCA:
        // 10..17 is the same range daySegments draws its VCA types from.
        binds << 10 << 17;
        return QStringLiteral(" AND type BETWEEN ? AND ?");
    case RECORD_TYPE_SMART_SEARCH:
        // A smart search reads the motion recordings. The cell match is done later by the caller.
        binds << int(RECORD_TYPE_MOTION);
        return QStringLiteral(" AND type = ?");
    default:
        binds << type;
        return QStringLiteral(" AND type = ?");
    }
}

QString newId(const char* prefix)
{
    // Prefix followed by the UUID as 32 hex digits without braces or dashes, for example "T" + 32
    // digits.
    return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::Id128);
}

// The time range is inclusive at both ends. keywords match as a case-folded substring of the name,
// and an empty string matches every tag. Results are appended to out, which is not cleared.
int tagsOf(CHN_ID chn, N_TIME_T begin, N_TIME_T end, const std::string& keywords, RECORDTAG_LIST& out)
{
    QSqlQuery q(Store::db());
    QString sql = QStringLiteral("SELECT tag_id, tag_time, name FROM video_tags WHERE chn_id = ? AND tag_time "
                                 "BETWEEN ? AND ?");
    QVariantList binds{chn, begin, end};
    if (!keywords.empty()) {
        sql += QStringLiteral(" AND instr(lower(name), lower(?)) > 0");
        binds << QString::fromStdString(keywords);
    }
    sql += QStringLiteral(" ORDER BY tag_time, tag_id");
    if (!Store::exec(q, sql, binds))
        return SVC_ERR_SYSTEM;
    while (q.next()) {
        CPlaybackTagInfo t;
        t.chnId = chn;
        t.tagId = q.value(0).toString().toStdString();
        t.tagTime = q.value(1).toInt();
        t.tagName = q.value(2).toString().toStdString();
        out.push_back(t);
    }
    return SVC_OK;
}

int locksOf(CHN_ID chn, N_TIME_T begin, N_TIME_T end, int source, RECORDLOCK_LIST& out)
{
    QSqlQuery q(Store::db());
    // source is treated as a bit mask. A lock is returned when it overlaps [begin, end] at all,
    // not only when it lies inside.
    if (!Store::exec(q,
                     QStringLiteral("SELECT lock_id, source, start_time, end_time, remarks FROM video_locks WHERE "
                                    "chn_id = ? AND (source & ?) != 0 AND end_time >= ? AND start_time <= ? "
                                    "ORDER BY start_time, lock_id"),
                     {chn, source, begin, end}))
        return SVC_ERR_SYSTEM;
    while (q.next()) {
        CPlaybackLockInfo l;
        l.chnId = chn;
        l.lockId = q.value(0).toString().toStdString();
        l.source = q.value(1).toInt();
        l.startTime = q.value(2).toInt();
        l.endTime = q.value(3).toInt();
        l.remarks = q.value(4).toString().toStdString();
        out.push_back(l);
    }
    return SVC_OK;
}

} // namespace

// Checks arguments first, then login and rights. Local recordings need the local-files right,
// every other source needs the playback right. Results are appended to out.
int searchRecords(CHN_ID chn, int source, int type, N_TIME_T begin, N_TIME_T end, RECORD_LIST& out)
{
    if (!validSource(source) || begin > end || type < 0 || type > RECORD_TYPE_ALL)
        return SVC_ERR_INVALID_PARAM;
    VideoChannel c;
    if (const int refused = channelFor(chn, source == RECORD_SRC_LOCAL ? kRightLocalFiles : kRightPlayback, c))
        return refused;
    if (source == RECORD_SRC_DEVICE && !c.online())
        return c.status;   // the device's own storage cannot be reached
    // Taken once, so every row is clamped against the same moment.
    const N_TIME_T now = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    QVariantList binds{chn, source, begin, end};
    const QString sql = QStringLiteral("SELECT type, begin_time, end_time FROM video_records WHERE chn_id = ? AND "
                                       "source = ? AND end_time >= ? AND begin_time <= ?")
        + typeCondition(type, binds) + QStringLiteral(" ORDER BY begin_time, id");
    QSqlQuery q(Store::db());
    if (!Store::exec(q, sql, binds))
        return SVC_ERR_SYSTEM;
    while (q.next()) {
        CRecordBean r;
        r.chnId = chn;
        r.source = source;
        r.recordType = q.value(0).toInt();
        r.beginTime = q.value(1).toInt();
        // Example: an ongoing row with end kOngoing comes back ending at now.
        r.endTime = std::min(q.value(2).toInt(), now);
        // A row starting after now is dropped. So is a row whose clamped end falls before the
        // searched begin.
        if (r.beginTime > now || r.endTime < begin)
            continue;   // a recording going on now does not reach into the future
        out.push_back(r);
    }
    return SVC_OK;
}

// Times are converted to milliseconds, and the end becomes exclusive: stored 100..159 gives
// 100000..160000. Rows with an empty path are left out, and a failed query gives an empty list.
std::vector<LocalFileSpan> localFileSpans(CHN_ID chn, N_TIME_T begin, N_TIME_T end)
{
    std::vector<LocalFileSpan> out;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT begin_time, end_time, path FROM video_records WHERE chn_id = ? AND "
                                       "source = ? AND end_time >= ? AND begin_time <= ? AND path <> '' "
                                       "ORDER BY begin_time, id"),
                     {chn, int(RECORD_SRC_LOCAL), begin, end}))
        return out;
    while (q.next())
        out.push_back(LocalFileSpan{q.value(0).toLongLong() * 1000, (q.value(1).toLongLong() + 1) * 1000,
                                    q.value(2).toString()});
    return out;
}

void addSnapshot(CHN_ID chn, N_TIME_T t, const std::string& path)
{
    const QString p = QString::fromStdString(path);
    // The name is the part after the last '/': ".../snapshot/cam3_100.jpg" gives "cam3_100.jpg".
    // The insert's result is not checked.
    Store::exec(QStringLiteral("INSERT INTO video_snaps (chn_id, snap_time, name, path) VALUES (?, ?, ?, ?)"),
                {chn, t, p.section(QLatin1Char('/'), -1), p});
}

} // namespace svc

using namespace svc;

namespace {
// Channels of a several-channel search the user may not play back give nothing.
bool searchable(CHN_ID chn, int right)
{
    VideoChannel c;
    return channelFor(chn, right, c) == SVC_OK;
}
} // namespace

int CServiceManager::AvSearchRecord(CHN_ID chnId, tagRecordSrc source, tagRecordType type, N_TIME_T begin,
                                    N_TIME_T end, RECORD_LIST& records)
{
    // Casts the enums and forwards to the int overload.
    return AvSearchRecord(chnId, int(source), int(type), begin, end, records);
}

int CServiceManager::AvSearchRecord(CHN_ID chnId, int source, int type, N_TIME_T begin, N_TIME_T end,
                                    RECORD_LIST& records)
{
    SVC_ENTER("AvSearchRecord", chnId, source, type, begin, end);
    return searchRecords(chnId, source, type, begin, end, records);
}

int CServiceManager::AvSmartRecordSearch(CHN_ID chnId, int source, N_TIME_T dayBegin, N_TIME_T dayEnd,
                                         N_BOOL* cells, int sensitivity, RECORD_LIST& records)
{
    // 22 by 18 = 396 cells are read from cells, so the caller's array must hold at least that
    // many.
    constexpr int kCells = 22 * 18;
    std::string marked;
    // Builds the marked indices as text, for example "3,17,40", for the entry log only.
    for (int i = 0; cells && i < kCells; ++i) {
        if (cells[i])
            marked += (marked.empty() ? "" : ",") + std::to_string(i);
    }
    SVC_ENTER("AvSmartRecordSearch", chnId, source, dayBegin, dayEnd, sensitivity,
              cells ? (marked.empty() ? std::string("-") : marked) : std::string("null"));
    // Argument checks come after logging, so even rejected calls are logged. Sensitivity must be
    // 1..8, and local recordings cannot be smart-searched.
    if (!cells || sensitivity < 1 || sensitivity > 8 || source == RECORD_SRC_LOCAL)
        return SVC_ERR_INVALID_PARAM;
    RECORD_LIST found;
    const int r = searchRecords(chnId, source, RECORD_TYPE_SMART_SEARCH, dayBegin, dayEnd, found);
    // With no marked cell, the call returns SVC_OK and adds nothing to records.
    if (r != SVC_OK || marked.empty())
        return r;
    for (CRecordBean& rec : found) {
        if (!smartHit(rec, cells))
            continue;
        // Kept motion recordings are relabelled as smart-search results before they are returned.
        rec.recordType = RECORD_TYPE_SMART_SEARCH;
        records.push_back(rec);
    }
    return SVC_OK;
}

// Login is checked once. Channels without the local-files right are skipped without error. A query
// failure returns SVC_ERR_SYSTEM, but entries already written to result stay there.
int CServiceManager::AvSearchSnap(std::list<CHN_ID> chnList, N_TIME_T begin, N_TIME_T end,
                                  std::map<CHN_ID, SNAP_LIST>& result)
{
    SVC_ENTER("AvSearchSnap", static_cast<int>(chnList.size()), begin, end);
    if (begin > end)
        return SVC_ERR_INVALID_PARAM;
    if (const int refused = requireLogin())
        return refused;
    for (CHN_ID chn : chnList) {
        if (!searchable(chn, kRightLocalFiles))
            continue;
        QSqlQuery q(Store::db());
        if (!Store::exec(q,
                         QStringLiteral("SELECT snap_time, name, path FROM video_snaps WHERE chn_id = ? AND snap_time "
                                        "BETWEEN ? AND ? ORDER BY snap_time, id"),
                         {chn, begin, end}))
            return SVC_ERR_SYSTEM;
        SNAP_LIST list;
        while (q.next()) {
            CSnapBean b;
            b.SetChnId(chn);
            b.snapTime = q.value(0).toInt();
            b.snapName = q.value(1).toString().toStdString();
            // The path is converted to the local 8-bit encoding, unlike snapName, which stays
            // UTF-8.
            b.filePath = q.value(2).toString().toLocal8Bit().toStdString();
            list.push_back(b);
        }
        // Channels with no snapshot in the range get no map entry.
        if (!list.empty())
            result[chn] = list;
    }
    return SVC_OK;
}

// Only centre tags are accepted. The checks run in this order: source, login and rights, then the
// name length of 1 to 256 bytes. The new id is written both to tagId and to tag.tagId.
int CServiceManager::AvAddChnTag(CPlaybackTagInfo& tag, int source, std::string& tagId)
{
    SVC_ENTER("AvAddChnTag", tag.chnId, source, tag.tagTime, tag.tagName);
    if (source != RECORD_SRC_CENTER)
        return SVC_ERR_NOT_SUPPORTED;   // tags live on centre recordings only
    VideoChannel c;
    if (const int refused = channelFor(tag.chnId, kRightPlayback, c))
        return refused;
    if (tag.tagName.empty() || tag.tagName.size() > 256)
        return SVC_ERR_INVALID_PARAM;
    const QString id = newId("T");
    if (!Store::exec(QStringLiteral("INSERT INTO video_tags (tag_id, chn_id, tag_time, name) VALUES (?, ?, ?, ?)"),
                     {id, tag.chnId, tag.tagTime, QString::fromStdString(tag.tagName)}))
        return SVC_ERR_SYSTEM;
    tagId = id.toStdString();
    tag.tagId = tagId;
    return SVC_OK;
}

// Matching on channel and id together means an id from another channel removes nothing and gives
// SVC_ERR_NOT_FOUND.
int CServiceManager::AvDeleteTag(CPlaybackTagInfo& tag, int source)
{
    SVC_ENTER("AvDeleteTag", tag.chnId, tag.tagId, source);
    if (source != RECORD_SRC_CENTER)
        return SVC_ERR_NOT_SUPPORTED;
    VideoChannel c;
    if (const int refused = channelFor(tag.chnId, kRightPlayback, c))
        return refused;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("DELETE FROM video_tags WHERE chn_id = ? AND tag_id = ?"),
                     {tag.chnId, QString::fromStdString(tag.tagId)}))
        return SVC_ERR_SYSTEM;
    return q.numRowsAffected() > 0 ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int CServiceManager::AvModifyTagName(CPlaybackTagInfo& tag, int source)
{
    SVC_ENTER("AvModifyTagName", tag.chnId, tag.tagId, source, tag.tagName);
    if (source != RECORD_SRC_CENTER)
        return SVC_ERR_NOT_SUPPORTED;
    // Here the name is checked before login and rights, the reverse of AvAddChnTag.
    if (tag.tagName.empty() || tag.tagName.size() > 256)
        return SVC_ERR_INVALID_PARAM;
    VideoChannel c;
    if (const int refused = channelFor(tag.chnId, kRightPlayback, c))
        return refused;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("UPDATE video_tags SET name = ? WHERE chn_id = ? AND tag_id = ?"),
                     {QString::fromStdString(tag.tagName), tag.chnId, QString::fromStdString(tag.tagId)}))
        return SVC_ERR_SYSTEM;
    // Zero affected rows, because of an unknown id or a wrong channel, gives SVC_ERR_NOT_FOUND.
    return q.numRowsAffected() > 0 ? SVC_OK : SVC_ERR_NOT_FOUND;
}

// A single-channel search: a refused channel fails the call instead of being skipped.
int CServiceManager::AvSearchRecordTags(CHN_ID chnId, int source, N_TIME_T begin, N_TIME_T end,
                                        const std::string& keywords, RECORDTAG_LIST& tags)
{
    SVC_ENTER("AvSearchRecordTags", chnId, source, begin, end, keywords);
    if (begin > end)
        return SVC_ERR_INVALID_PARAM;
    if (source != RECORD_SRC_CENTER)
        return SVC_ERR_NOT_SUPPORTED;
    VideoChannel c;
    if (const int refused = channelFor(chnId, kRightPlayback, c))
        return refused;
    return tagsOf(chnId, begin, end, keywords, tags);
}

int CServiceManager::AvSearchChnsRecTags(std::list<CHN_ID> chnList, int source, N_TIME_T begin, N_TIME_T end,
                                         const std::string& keywords, std::map<CHN_ID, RECORDTAG_LIST>& result)
{
    SVC_ENTER("AvSearchChnsRecTags", static_cast<int>(chnList.size()), source, begin, end, keywords);
    if (begin > end)
        return SVC_ERR_INVALID_PARAM;
    // source is a mask here, and only its centre bit has to be set.
    if (!(source & RECORD_SRC_CENTER))
        return SVC_ERR_NOT_SUPPORTED;
    if (const int refused = requireLogin())
        return refused;
    for (CHN_ID chn : chnList) {
        if (!searchable(chn, kRightPlayback))
            continue;
        RECORDTAG_LIST list;
        const int r = tagsOf(chn, begin, end, keywords, list);
        // A query failure stops the loop. Lists already stored in result are kept.
        if (r != SVC_OK)
            return r;
        if (!list.empty())
            result[chn] = list;
    }
    return SVC_OK;
}

int CServiceManager::AvAddRecordLock(CPlaybackLockInfo& lock)
{
    SVC_ENTER("AvAddRecordLock", lock.chnId, lock.source, lock.startTime, lock.endTime);
    // Computed in long long, so a large end minus a negative start cannot overflow int. Example:
    // start 1000, end 1005 gives 5, which is refused as SVC_ERR_RANGE.
    const long long span = static_cast<long long>(lock.endTime) - lock.startTime;
    if (span < 10 || span > 86400)
        return SVC_ERR_RANGE;
    // The lock's source must be exactly centre, device or backup. Local and combined values are
    // rejected.
    if (lock.source != RECORD_SRC_CENTER && lock.source != RECORD_SRC_DEVICE && lock.source != RECORD_SRC_BACKUP)
        return SVC_ERR_INVALID_PARAM;
    VideoChannel c;
    if (const int refused = channelFor(lock.chnId, kRightPlayback, c))
        return refused;
    // Remarks of up to 1024 bytes are accepted, and an empty remark is allowed.
    if (lock.remarks.size() > 1024)
        return SVC_ERR_INVALID_PARAM;
    const QString id = newId("L");
    if (!Store::exec(QStringLiteral("INSERT INTO video_locks (lock_id, chn_id, source, start_time, end_time, remarks) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {id, lock.chnId, lock.source, lock.startTime, lock.endTime,
                      QString::fromStdString(lock.remarks)}))
        return SVC_ERR_SYSTEM;
    lock.lockId = id.toStdString();
    return SVC_OK;
}

int CServiceManager::AvDeleteReordLock(CPlaybackLockInfo& lock)
{
    // No source is checked. The delete matches on channel and lock id only.
    SVC_ENTER("AvDeleteReordLock", lock.chnId, lock.lockId);
    VideoChannel c;
    if (const int refused = channelFor(lock.chnId, kRightPlayback, c))
        return refused;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("DELETE FROM video_locks WHERE chn_id = ? AND lock_id = ?"),
                     {lock.chnId, QString::fromStdString(lock.lockId)}))
        return SVC_ERR_SYSTEM;
    return q.numRowsAffected() > 0 ? SVC_OK : SVC_ERR_NOT_FOUND;
}

// Passes source to locksOf as a bit mask, so several sources can be searched at once.
int CServiceManager::AvSearchLockedRecord(CHN_ID chnId, N_TIME_T begin, N_TIME_T end, int source,
                                          RECORDLOCK_LIST& locks)
{
    SVC_ENTER("AvSearchLockedRecord", chnId, begin, end, source);
    if (begin > end)
        return SVC_ERR_INVALID_PARAM;
    VideoChannel c;
    if (const int refused = channelFor(chnId, kRightPlayback, c))
        return refused;
    return locksOf(chnId, begin, end, source, locks);
}

// Channels without the playback right are skipped. A query failure stops the loop with the earlier
// results kept.
int CServiceManager::AvSearchLockedRecord(std::list<CHN_ID> chnList, N_TIME_T begin, N_TIME_T end, int source,
                                          std::map<CHN_ID, RECORDLOCK_LIST>& result)
{
    SVC_ENTER("AvSearchLockedRecord", static_cast<int>(chnList.size()), begin, end, source);
    if (begin > end)
        return SVC_ERR_INVALID_PARAM;
    if (const int refused = requireLogin())
        return refused;
    for (CHN_ID chn : chnList) {
        if (!searchable(chn, kRightPlayback))
            continue;
        RECORDLOCK_LIST list;
        const int r = locksOf(chn, begin, end, source, list);
        if (r != SVC_OK)
            return r;
        if (!list.empty())
            result[chn] = list;
    }
    return SVC_OK;
}

int CServiceManager::AvQureryRecordMonthStatus(CRecMonthInfo& info, CRecMonthResult& result)
{
    SVC_ENTER("AvQureryRecordMonthStatus", static_cast<int>(info.chnList.size()), info.source, info.year, info.month);
    // An impossible year or month gives an invalid date and SVC_ERR_INVALID_PARAM.
    const QDate first(info.year, info.month, 1);
    if (!first.isValid())
        return SVC_ERR_INVALID_PARAM;
    if (const int refused = requireLogin())
        return refused;
    const int days = first.daysInMonth();
    const N_TIME_T monthBegin = dayStart(first);
    // The last second of the month: the next month's first midnight minus one.
    const N_TIME_T monthEnd = dayStart(first.addMonths(1)) - 1;
    // Only the centre, device and backup bits count. If none is set, all three are searched.
    int mask = info.source & (RECORD_SRC_CENTER | RECORD_SRC_DEVICE | RECORD_SRC_BACKUP);
    if (mask == 0)
        mask = RECORD_SRC_CENTER | RECORD_SRC_DEVICE | RECORD_SRC_BACKUP;
    // Indexed by day of month 1..31, and index 0 is unused.
    bool has[32] = {};
    bool event[32] = {};
    // Ongoing recordings are clamped to now, as in searchRecords, so no future day is marked.
    const int now = static_cast<int>(QDateTime::currentSecsSinceEpoch());
    for (CHN_ID chn : info.chnList) {
        if (!searchable(chn, kRightPlayback))
            continue;
        QSqlQuery q(Store::db());
        if (!Store::exec(q,
                         QStringLiteral("SELECT type, begin_time, end_time FROM video_records WHERE chn_id = ? AND "
                                        "(source & ?) != 0 AND end_time >= ? AND begin_time <= ?"),
                         {chn, mask, monthBegin, monthEnd}))
            return SVC_ERR_SYSTEM;
        while (q.next()) {
            const int type = q.value(0).toInt();
            const int end = std::min(q.value(2).toInt(), now);
            if (q.value(1).toInt() > now || end < monthBegin)
                continue;
            // The start is clamped to the month's first second, so a recording begun in the
            // previous month marks from day 1 onward.
            const QDate b = QDateTime::fromSecsSinceEpoch(std::max(q.value(1).toInt(), monthBegin)).date();
            const QDate e = QDateTime::fromSecsSinceEpoch(std::min(end, monthEnd)).date();
            // A recording that runs from 23:00 on the 4th to 01:00 on the 5th marks both days.
            for (QDate d = b; d <= e; d = d.addDays(1)) {
                has[d.day()] = true;
                if (type != RECORD_TYPE_NORMAL)
                    event[d.day()] = true;
            }
        }
    }
    // result is reset first, so days past the month's length stay 0.
    result = CRecMonthResult();
    for (int d = 1; d <= days; ++d)
        result.dayStatus[d] = event[d] ? 1 : (has[d] ? 2 : 0);
    result.chnList = info.chnList;
    result.year = info.year;
    result.month = info.month;
    result.target = info.target;
    return SVC_OK;
}
