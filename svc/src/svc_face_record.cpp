// Face records: pass-through snapshots and library alarms, their query, pages and pictures.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_kept_ids.h"
#include "svc_face.h"
#include "svc_org_store.h"
#include "svc_prepared.h"
#include "svc_session.h"
#include "svc_seed.h"
#include "svc_store.h"
#include <QBuffer>
#include <QCache>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QSqlQuery>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace svc {
namespace face {
namespace {

// Permission passed to requirePermission for pass-through records; kPermAlarm below is used for
// alarm records.
constexpr int kPermPassing = 23;
constexpr int kPermAlarm = 21;
constexpr int kKinds = 2;
// The QCache limit is in kilobytes, because readRow charges each entry by its encoded size in KB,
// so drawn pictures use about 24 MB at most.
constexpr int kCacheKb = 24 * 1024;

// Column order is a contract: readRow reads by these indexes (0 = id … 18 = scene_h), and
// insertRecord binds 19 values in the same order, so both must change together.
const QString kRecordColumns =
    QStringLiteral("id, alarm_time, lib_type, channel_id, camera_name, similarity, snap_pic_name, snap_pic, face_pic_name, "
                   "face_pic, rect_l, rect_t, rect_r, rect_b, member_id, drawn, kind, scene_w, scene_h");

// Kept query results: record ids in result order, per kind.
KeptIds<kKinds> g_kept;

// Drawn pictures of the demo records, by record id.
struct DrawnPics
{
    // Encoded scene; face below holds the crop and stays empty when the record is drawn as scene
    // only.
    QByteArray snap;
    QByteArray face;
};
// Guards g_cache, which readRow and clearRecordResults reach from different callers.
QMutex g_cacheMutex;
QCache<long long, DrawnPics> g_cache(kCacheKb);

// Encodes as JPEG at quality 80 into an in-memory buffer.
QByteArray encode(const QImage& img)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 80);
    return out;
}

// Log text of the condition items, joined with no separator, for example "(1,3,3600)(3,5,Lobby)".
QString itemsText(const CAlarmQueryCond& cond)
{
    QStringList parts;
    for (const CAlarmQueryCondItem& i : cond.items)
        parts << QStringLiteral("(%1,%2,%3)").arg(i.key).arg(i.op).arg(QString::fromStdString(i.value));
    return parts.join(QString());
}

// Escapes backslash first, so the escapes added for % and _ are not doubled; for example "50%_a"
// becomes "%50\%\_a%", which matches as a literal substring under ESCAPE '\'.
QString likeContains(const std::string& value)
{
    QString v = QString::fromStdString(value);
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    v.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + v + QLatin1Char('%');
}

// Accepts only decimal values from 0 to 4294967295; an empty string, text or a negative number
// makes it return false.
bool seconds(const std::string& value, qlonglong& out)
{
    bool ok = false;
    out = QString::fromStdString(value).toLongLong(&ok);
    return ok && out >= 0 && out <= 0xFFFFFFFFLL;
}

// The WHERE clause of a condition; only the face record pages' (key, op) pairs are known.
int buildWhere(const CAlarmQueryCond& cond, int kind, QString& where, QVariantList& binds, bool& joinMember)
{
    // The kind filter always comes first, so binds[0] is the kind, and every later part appends
    // exactly the binds for its own ? marks, keeping them in step.
    QStringList parts{QStringLiteral("a.kind = ?")};
    binds << kind;
    joinMember = false;
    for (const CAlarmQueryCondItem& i : cond.items) {
        const std::pair<int, int> pair(i.key, i.op);
        qlonglong secs = 0;
        // Key 1 is the alarm time: op 3 is an inclusive lower bound and op 4 an inclusive upper
        // bound, both in seconds.
        if (pair == std::make_pair(1, 3) || pair == std::make_pair(1, 4)) {
            if (!seconds(i.value, secs))
                return SVC_ERR_INVALID_PARAM;
            parts << (i.op == 3 ? QStringLiteral("a.alarm_time >= ?") : QStringLiteral("a.alarm_time <= ?"));
            binds << secs;
        } else if (pair == std::make_pair(1, 7)) {
            // (1, 7) is accepted only with an empty value and adds no filter.
            if (!i.value.empty())
                return SVC_ERR_INVALID_PARAM;
        } else if (pair == std::make_pair(3, 5)) {
            parts << QStringLiteral("a.camera_name LIKE ? ESCAPE '\\'");
            binds << likeContains(i.value);
        } else if (kind == FACE_RECORD_ALARM && pair == std::make_pair(2, 0)) {
            // "909" selects blacklist alarms and "911" whitelist alarms; any other text is
            // rejected.
            if (i.value != "909" && i.value != "911")
                return SVC_ERR_INVALID_PARAM;
            parts << QStringLiteral("a.lib_type = ?");
            binds << (i.value == "909" ? int(FACE_LIB_BLACKLIST) : int(FACE_LIB_WHITELIST));
        } else if (kind == FACE_RECORD_ALARM && (pair == std::make_pair(11, 5) || pair == std::make_pair(12, 5))) {
            // Member fields need the face_members join, which is why joinMember is set; key 11
            // matches the name and key 12 the id number, both as substrings.
            parts << (i.key == 11 ? QStringLiteral("m.name LIKE ? ESCAPE '\\'") : QStringLiteral("m.id_no LIKE ? ESCAPE '\\'"));
            binds << likeContains(i.value);
            joinMember = true;
        } else if (kind == FACE_RECORD_ALARM && pair == std::make_pair(13, 0)) {
            if (i.value != "1" && i.value != "0")
                return SVC_ERR_INVALID_PARAM;
            // "1" matches any non-zero gender and "0" only zero, so a stored gender of 5 counts as
            // "1".
            parts << (i.value == "1" ? QStringLiteral("m.gender <> 0") : QStringLiteral("m.gender = 0"));
            joinMember = true;
        } else if (kind == FACE_RECORD_ALARM && pair == std::make_pair(14, 5)) {
            // The birthday is compared exactly, as text, with no pattern.
            parts << QStringLiteral("m.birthday = ?");
            binds << QString::fromStdString(i.value);
            joinMember = true;
        } else {
            // Any unknown (key, op) pair fails the whole query instead of being ignored.
            return SVC_ERR_INVALID_PARAM;
        }
    }
    where = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return SVC_OK;
}

// Returns 0 when the kind is valid and the user holds its permission; otherwise it returns the
// error code.
int kindAllowed(int kind)
{
    if (kind != FACE_RECORD_PASSING && kind != FACE_RECORD_ALARM)
        return SVC_ERR_INVALID_PARAM;
    return requirePermission(kind == FACE_RECORD_PASSING ? kPermPassing : kPermAlarm);
}

// The stored rectangle is in ten-thousandths of the scene size, computed in unsigned 32-bit
// arithmetic; for example, left 4200 on a 1920-wide scene gives 4200 × 1920 / 10000 = 806 px.
QRect faceRectPixels(const int32_t r[4], int w, int h)
{
    const auto px = [](int32_t v, int size) { return int(quint32(v) * quint32(size) / 10000u); };
    return QRect(QPoint(px(r[0], w), px(r[1], h)), QPoint(px(r[2], w), px(r[3], h)));
}

// A corridor seen by a camera with the person's portrait where the face was found.
QImage drawScene(long long seed, const QByteArray& portrait, const QRect& face, int w, int h)
{
    // Shapes are laid out in a 1920×1080 reference space and scaled by sx, sy; the seed shifts
    // only the panel positions, and the wall and floor colours are fixed.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    // The 0.62 to 0.63 stops make a hard edge between the light wall and the dark floor.
    QLinearGradient wall(0, 0, 0, h);
    wall.setColorAt(0, QColor(92, 104, 118));
    wall.setColorAt(0.62, QColor(150, 158, 166));
    wall.setColorAt(0.63, QColor(70, 66, 60));
    wall.setColorAt(1, QColor(40, 38, 35));
    p.fillRect(img.rect(), wall);
    p.setPen(Qt::NoPen);
    const qreal sx = w / 1920.0;
    const qreal sy = h / 1080.0;
    for (int i = 0; i < 6; ++i) {
        // For example, seed 1 puts panel 0 at x = 131 and panel 1 at x = 478, always modulo 1700.
        const int x = int((seed * 131 + i * 347) % 1700);
        p.setBrush(QColor(60 + (i * 23) % 80, 70 + (i * 41) % 60, 80 + (i * 17) % 70));
        p.drawRect(QRectF(x * sx, (180 + (i % 3) * 40) * sy, (140 + (i % 2) * 60) * sx, 420 * sy));
    }
    p.setBrush(QColor(230, 230, 200));
    // Ceiling lights start at x = 160 and repeat every 420, giving five lights at 160, 580, 1000,
    // 1420 and 1840.
    for (int x = 160; x < 1920; x += 420)
        p.drawRect(QRectF(x * sx, 20 * sy, 160 * sx, 18 * sy));
    QImage portraitImg;
    // If the given portrait does not decode (an empty member photo, for example), a generated
    // portrait for the same seed is used instead.
    if (!portraitImg.loadFromData(portrait) || portraitImg.isNull())
        portraitImg.loadFromData(portraitJpeg(seed));
    // The portrait is scaled into the face rectangle, so the crop that readRow cuts from the same
    // rectangle shows the portrait.
    p.drawImage(face, portraitImg);
    p.end();
    return img;
}

// Reads the current row of a kRecordColumns query; drawn pictures are made (or taken from the
// cache) when `pictures` is set.
// A row of kRecordColumns from Qt's query or straight from a statement.
struct QueryRow
{
    // Row adapter for a Qt query; it and StatementRow share integer/text/blob, so the one readRow
    // template serves both sources.
    const QSqlQuery& q;
    qlonglong integer(int i) const { return q.value(i).toLongLong(); }
    QString text(int i) const { return q.value(i).toString(); }
    QByteArray blob(int i) const { return q.value(i).toByteArray(); }
};

struct StatementRow
{
    // The statement must be positioned on a row (its last step returned SQLITE_ROW) while readRow
    // reads it.
    sqlite3_stmt* st;
    qlonglong integer(int i) const { return sqlite3_column_int64(st, i); }
    QString text(int i) const { return QString::fromStdString(sqliteText(st, i)); }
    QByteArray blob(int i) const
    {
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    }
};

// Declared ahead so the QSqlQuery overload below can forward to the template before its
// definition.
template <class Row>
CFaceAlarmLogInfo readRow(const Row& q, bool pictures);

CFaceAlarmLogInfo readRow(const QSqlQuery& q, bool pictures)
{
    return readRow(QueryRow{q}, pictures);
}

template <class Row>
CFaceAlarmLogInfo readRow(const Row& q, bool pictures)
{
    // Indexes follow kRecordColumns; 7 and 9 are the stored picture blobs, read only when pictures
    // are wanted.
    CFaceAlarmLogInfo a;
    a.alarmId = q.integer(0);
    a.alarmTime = static_cast<N_TIME_T>(q.integer(1));
    a.libType = int(q.integer(2));
    a.channelId = q.integer(3);
    a.alarmSource = q.text(4).toStdString();
    a.similarity = int(q.integer(5));
    // File names pass through the local 8-bit encoding, the reverse of insertRecord's
    // fromLocal8Bit.
    a.snapPicName = q.text(6).toLocal8Bit().toStdString();
    a.facePicName = q.text(8).toLocal8Bit().toStdString();
    if (pictures) {
        a.snapPic = q.blob(7);
        a.facePic = q.blob(9);
    }
    for (int i = 0; i < 4; ++i)
        a.faceRect[i] = int(q.integer(10 + i));
    const long long member = q.integer(14);
    const int drawn = int(q.integer(15));
    const int kind = int(q.integer(16));
    // A member id of 0 or less means no linked member, and a.member keeps its defaults.
    if (member > 0)
        readMember(member, a.member);
    // drawn 0 returns the stored blobs unchanged; 1 replaces the snapshot with a drawn scene; 2
    // replaces both the snapshot and the face picture. The cache is consulted only on this path.
    if (pictures && drawn > 0) {
        QMutexLocker lock(&g_cacheMutex);
        if (const DrawnPics* cached = g_cache.object(a.alarmId)) {
            a.snapPic = cached->snap;
            a.facePic = drawn == 2 ? cached->face : a.facePic;
            return a;
        }
        // The lock is released while drawing and encoding, so two readers of the same id may both
        // draw; the later insert replaces the earlier entry with equal data.
        lock.unlock();
        const int w = int(q.integer(17));
        const int h = int(q.integer(18));
        // Scene size comes from scene_w and scene_h; the face rectangle is mapped into that pixel
        // size.
        const QRect face = faceRectPixels(a.faceRect, w, h);
        // Alarms show the member's photo; a pass-through snapshot shows a passer-by.
        const long long seed = kind == FACE_RECORD_ALARM ? member + a.alarmId : a.alarmId * 7919;
        const QByteArray portrait = kind == FACE_RECORD_ALARM ? a.member.baPicData : portraitJpeg(seed, 240, 300);
        const QImage scene = drawScene(seed, portrait, face, w, h);
        auto* pics = new DrawnPics;
        pics->snap = encode(scene);
        if (drawn == 2)
            pics->face = encode(scene.copy(face));
        a.snapPic = pics->snap;
        if (drawn == 2)
            a.facePic = pics->face;
        lock.relock();
        // Cost is the encoded size in KB plus one, so every entry costs at least 1. QCache owns
        // pics from here on, which is why pics is not used after the insert.
        g_cache.insert(a.alarmId, pics, int((pics->snap.size() + pics->face.size()) / 1024) + 1);
    }
    return a;
}

bool insertRecord(int kind, const CFaceAlarmLogInfo& r, int drawn, int w, int h, long long& id)
{
    QSqlQuery q(Store::db());
    // A non-positive alarmId binds NULL for id, leaving the id to the database; lastInsertId then
    // reports it.
    QVariantList binds{r.alarmId > 0 ? QVariant(r.alarmId) : QVariant(QVariant::LongLong),
                       qlonglong(r.alarmTime),
                       r.libType,
                       qlonglong(r.channelId),
                       QString::fromStdString(r.alarmSource),
                       r.similarity,
                       QString::fromLocal8Bit(r.snapPicName.c_str()),
                       r.snapPic,
                       QString::fromLocal8Bit(r.facePicName.c_str()),
                       r.facePic,
                       r.faceRect[0],
                       r.faceRect[1],
                       r.faceRect[2],
                       r.faceRect[3],
                       r.member.lFaceId,
                       drawn,
                       kind,
                       w,
                       h};
    if (!Store::exec(q,
                     QStringLiteral("INSERT INTO face_alarms (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?)")
                         .arg(kRecordColumns),
                     binds))
        return false;
    id = q.lastInsertId().toLongLong();
    return true;
}

} // namespace

// Drops kept query results and drawn pictures, so later pages and pictures come from the current
// table contents.
void clearRecordResults()
{
    {
        g_kept.Clear();
    }
    QMutexLocker lock(&g_cacheMutex);
    g_cache.clear();
}

// Returns false only when the query fails; *found tells whether a row matched. A negative libType
// leaves out the library-type filter.
bool readAlarmRecord(long long id, int kind, CFaceAlarmLogInfo& out, bool* found, int libType)
{
    *found = false;
    QSqlQuery q(Store::db());
    QString sql = QStringLiteral("SELECT %1 FROM face_alarms WHERE id = ? AND kind = ?").arg(kRecordColumns);
    QVariantList binds{id, kind};
    if (libType >= 0) {
        sql += QStringLiteral(" AND lib_type = ?");
        binds << libType;
    }
    if (!Store::exec(q, sql, binds))
        return false;
    if (q.next()) {
        *found = true;
        out = readRow(q, true);
    }
    return true;
}

// Demo pass-through snapshots: 40 today on the face-capable cameras, 20 on the six days before.
void seedPassingRecords()
{
    // One camera entry of the seed table: its channel id and the camera name the records store.
    struct Camera
    {
        CHN_ID chn;
        const char* name;
    };
    // Entries 4 and 5 reuse channels 102 and 103 under other names, so one channel can appear
    // under several camera names.
    const Camera cameras[] = {{102, "Entrance Camera"}, {103, "Reception Camera"}, {110, "Lobby Camera"},
                              {112, "Dual Lens Left"},  {102, "Gate 1, North"},    {103, "=Side Door"}};
    const int rects[][4] = {{4200, 2200, 5400, 6400}, {2500, 2000, 3600, 6200}, {6200, 1800, 7300, 6000},
                            {1000, 3000, 2200, 7000}, {4600, 1200, 5500, 4800}};
    const qint64 dayStart = seedDayStart();
    // Offset of the last of the 40 today records (60 + 39 × 1260 = 49200 s); seedToday receives it
    // with every offset.
    const qint64 lastToday = 60 + 39 * 1260;
    for (int i = 0; i < 60; ++i) {
        const bool today = i < 40;
        CFaceAlarmLogInfo r;
        r.alarmId = 1001 + i;
        // Older records cycle one to six days back at hours 8–11; for example, i = 47 gives (7 %
        // 6) + 1 = 2 days back at 8 + 7 / 6 = 9:00.
        r.alarmTime = static_cast<N_TIME_T>(today ? seedToday(60 + i * 1260, lastToday) : dayStart - 86400 * (1 + (i - 40) % 6) + 3600 * (8 + (i - 40) / 6));
        // i = 7 and i = 35 (i % 4 == 3 and i % 7 == 0) take camera 4, i = 13 takes camera 5, and
        // all others use i % 4.
        const Camera& cam = cameras[i % 4 == 3 && i % 7 == 0 ? 4 : (i == 13 ? 5 : i % 4)];
        r.channelId = cam.chn;
        r.alarmSource = cam.name;
        const int* rect = rects[i % 5];
        std::copy(rect, rect + 4, r.faceRect);
        r.snapPicName = QStringLiteral("pass_%1_scene.jpg").arg(r.alarmId).toStdString();
        // Every ninth without a face picture, one whose scene does not decode.
        const bool noFace = i % 9 == 4;
        const bool badScene = i == 7;
        r.facePicName = noFace ? std::string() : QStringLiteral("pass_%1_face.jpg").arg(r.alarmId).toStdString();
        int drawn = noFace ? 1 : 2;
        if (badScene) {
            // drawn 0 makes readRow return these stored bytes as they are, so this record keeps an
            // undecodable snapshot next to a real face picture.
            r.snapPic = QByteArray("not a picture");
            r.facePic = portraitJpeg(r.alarmId * 7919, 96, 120);
            drawn = 0;
        }
        // Every third record (i % 3 == 1) uses a 1280×960 scene instead of 1920×1080.
        const bool small = i % 3 == 1;
        long long id = 0;
        insertRecord(FACE_RECORD_PASSING, r, drawn, small ? 1280 : 1920, small ? 960 : 1080, id);
    }
}

// Stores the record with drawn 0, so its own pictures are served; returns the new id, or 0 for an
// unknown kind or a failed insert.
long long addRecord(int kind, const CFaceAlarmLogInfo& record)
{
    if (kind != FACE_RECORD_PASSING && kind != FACE_RECORD_ALARM)
        return 0;
    long long id = 0;
    return insertRecord(kind, record, 0, 1920, 1080, id) ? id : 0;
}

// Stores with drawn 2, so readRow draws the scene and face crop for this record instead of serving
// its stored pictures.
long long storeDrawnRecord(int kind, const CFaceAlarmLogInfo& record, int w, int h)
{
    if (kind != FACE_RECORD_PASSING && kind != FACE_RECORD_ALARM)
        return 0;
    long long id = 0;
    return insertRecord(kind, record, 2, w, h, id) ? id : 0;
}

// Inserts n copies spaced timeStep seconds apart from record.alarmTime, with names prefixed by
// index ("0_a.jpg", "1_a.jpg", …). It stops at the first failed insert, and n ≤ 0 adds nothing.
int addRecords(int kind, const CFaceAlarmLogInfo& record, int n, int timeStep)
{
    if (kind != FACE_RECORD_PASSING && kind != FACE_RECORD_ALARM)
        return 0;
    int added = 0;
    Store::transaction([&]() {
        CFaceAlarmLogInfo r = record;
        // Zero makes insertRecord bind a NULL id, so each copy gets its own new id.
        r.alarmId = 0;
        for (int i = 0; i < n; ++i) {
            r.alarmTime = static_cast<N_TIME_T>(record.alarmTime + qint64(i) * timeStep);
            r.snapPicName = record.snapPicName.empty() ? std::string() : std::to_string(i) + "_" + record.snapPicName;
            r.facePicName = record.facePicName.empty() ? std::string() : std::to_string(i) + "_" + record.facePicName;
            long long id = 0;
            if (!insertRecord(kind, r, 0, 1920, 1080, id))
                return false;
            ++added;
        }
        return true;
    });
    return added;
}

} // namespace face
} // namespace svc

using namespace svc;
using namespace svc::face;

// Runs the filtered query once and keeps the matching ids in order for FaceAlarmGetElement pages;
// total is the number of kept ids. The page fields are only range-checked here.
int CServiceManager::FaceAlarmQueryElement(const CAlarmQueryCond& cond, const tagFaceRecordType& type, int& total)
{
    SVC_ENTER("FaceAlarmQueryElement", type, cond.pageSize, cond.pageStart, itemsText(cond));
    if (const int r = kindAllowed(type))
        return r;
    if (cond.pageSize < 0 || cond.pageStart < 0)
        return SVC_ERR_INVALID_PARAM;
    QString where;
    QVariantList binds;
    bool joinMember = false;
    if (const int r = buildWhere(cond, type, where, binds, joinMember))
        return r;
    // Adds a channel restriction on a.channel_id to where and binds, drawn from
    // org::recordSources.
    org::restrictToSources(*org::recordSources(), QStringLiteral("a.channel_id"), where, binds);
    QSqlQuery q(Store::db());
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT a.id FROM face_alarms a")
        + (joinMember ? QStringLiteral(" LEFT JOIN face_members m ON m.id = a.member_id") : QString()) + where
        + QStringLiteral(" ORDER BY a.alarm_time DESC, a.id DESC");
    if (!Store::exec(q, sql, binds))
        return SVC_ERR_DB_OPERATE;
    total = g_kept.Keep(type, q);
    return SVC_OK;
}

// Serves a page of the ids kept by FaceAlarmQueryElement; an id whose row is gone yields
// SQLITE_DONE and is skipped, so the list can be shorter than count.
int CServiceManager::FaceAlarmGetElement(int start, int count, const tagFaceRecordType& type,
                                         std::list<CFaceAlarmLogInfo>& list)
{
    SVC_ENTER("FaceAlarmGetElement", start, count, type);
    if (const int r = kindAllowed(type))
        return r;
    if (start < 0 || count < 0)
        return SVC_ERR_INVALID_PARAM;
    list.clear();
    // Straight from SQLite through a kept statement: the exports read one record per call.
    static const QString kById = QStringLiteral("SELECT %1 FROM face_alarms WHERE id = ?").arg(kRecordColumns);
    quint64 generation = 0;
    const std::vector<long long> ids = g_kept.Ids(type, start, count, &generation);
    if (ids.empty())
        return SVC_OK;
    sqlite3_stmt* st = preparedSqliteStatement(kById);
    if (!st)
        return SVC_ERR_DB_OPERATE;
    for (long long id : ids) {
        sqlite3_bind_int64(st, 1, id);
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            list.push_back(readRow(StatementRow{st}, true));
        // Reset after every step, so the statement can be bound to the next id.
        sqlite3_reset(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            // A step error discards the rows already read, so the caller gets either a full page
            // or nothing.
            list.clear();
            return SVC_ERR_DB_OPERATE;
        }
    }
    return SVC_OK;
}

// Looks up the record's kind and channel first, so the kind permission and the channel source
// check apply before any picture is read; only snapPic is written into alarm.
int CServiceManager::FaceGetBigPicSingle(CFaceAlarmLogInfo& alarm)
{
    SVC_ENTER("FaceGetBigPicSingle", alarm.alarmId);
    if (const int r = requireLogin())
        return r;
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT kind, channel_id FROM face_alarms WHERE id = ?"), {alarm.alarmId}))
        return SVC_ERR_DB_OPERATE;
    if (!q.next())
        return SVC_ERR_NOT_FOUND;
    const int kind = q.value(0).toInt();
    if (const int r = kindAllowed(kind))
        return r;
    if (!org::recordSourceReadable(q.value(1).toLongLong()))
        return SVC_ERR_NO_PERMISSION;
    CFaceAlarmLogInfo stored;
    bool found = false;
    // -1 skips the library-type filter; the kind was already read from this row.
    if (!readAlarmRecord(alarm.alarmId, kind, stored, &found, -1))
        return SVC_ERR_DB_OPERATE;
    if (!found)
        return SVC_ERR_NOT_FOUND;
    alarm.snapPic = stored.snapPic;
    return SVC_OK;
}
