// Vehicle recognition records: the drawn demo pictures, the record store and the picture calls.
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_kept_ids.h"
#include "svc_org_store.h"
#include "svc_prepared.h"
#include "svc_session.h"
#include "svc_seed.h"
#include "svc_store.h"
#include "svc_vehicle.h"
#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QSqlQuery>
#include <sqlite3.h>
#include <algorithm>
#include <vector>

namespace svc {
namespace vehicle {
namespace {

// Flag bits of a record; one record may carry both, as the seeded and generated records do.
constexpr int kFlagPassingVehicleRecord = 1;
constexpr int kFlagAlarmVehicleRecord = 2;
// Channel of every seeded record; the seeded camera names vary but the channel does not.
constexpr CHN_ID kPlateReaderVehicleRecord = 174;

// Codes 0 to 12 have their own colour; any other code, such as 99, gets the fallback grey-green.
QColor codeColor(int code)
{
    static const QColor colors[] = {QColor(20, 20, 24),    QColor(240, 240, 240), QColor(128, 128, 132),
                                    QColor(190, 30, 40),   QColor(20, 70, 170),   QColor(235, 200, 30),
                                    QColor(235, 120, 20),  QColor(110, 70, 40),   QColor(40, 140, 60),
                                    QColor(110, 50, 150),  QColor(40, 180, 200),  QColor(235, 140, 180),
                                    QColor(200, 210, 220)};
    if (code >= 0 && code < int(sizeof(colors) / sizeof(colors[0])))
        return colors[code];
    return QColor(90, 110, 100);
}

// A failed save is not reported: the caller gets whatever bytes were written, possibly none. A
// quality of -1 leaves the format's default.
QByteArray encode(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// The body and cabin are two rounded rectangles merged by simplified(), so their overlap is
// painted once; wheels have a diameter of 30% of the height and sit on the bottom edge.
void drawCar(QPainter& p, const QRectF& r, const QColor& body)
{
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.38, r.width(), r.height() * 0.42), 12, 12);
    shape.addRoundedRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.08, r.width() * 0.55,
                                r.height() * 0.4),
                         16, 16);
    p.drawPath(shape.simplified());
    p.setBrush(QColor(150, 190, 220));
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.25, r.top() + r.height() * 0.14, r.width() * 0.2,
                             r.height() * 0.24),
                      6, 6);
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.5, r.top() + r.height() * 0.14, r.width() * 0.2,
                             r.height() * 0.24),
                      6, 6);
    p.setBrush(QColor(25, 25, 25));
    const qreal wheel = r.height() * 0.3;
    p.drawEllipse(QRectF(r.left() + r.width() * 0.12, r.bottom() - wheel, wheel, wheel));
    p.drawEllipse(QRectF(r.right() - r.width() * 0.12 - wheel, r.bottom() - wheel, wheel, wheel));
}

} // namespace

QByteArray platePng(const QString& text, int colorCode, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    const QColor ground = codeColor(colorCode);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Light grounds get dark ink: code 1 (240, 240, 240) gets near-black text, code 4 (20, 70,
    // 170) gets near-white.
    const QColor ink = ground.lightness() > 150 ? QColor(20, 20, 20) : QColor(245, 245, 245);
    p.setPen(QPen(ink, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 4, width - 8, height - 8), 6, 6);
    QFont font;
    // The text is 5/8 of the plate height, e.g. 40 px on the default 64 px plate.
    font.setPixelSize(height * 5 / 8);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter, text);
    p.end();
    return encode(image, "PNG");
}

QByteArray sceneJpeg(long long seed, int colorCode, const QString& plate, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The sky fills the top third, and its red part varies with seed % 5; the road fills the rest.
    p.fillRect(QRect(0, 0, width, height / 3), QColor(120 + int(seed % 5) * 10, 160, 200));
    p.fillRect(QRect(0, height / 3, width, height - height / 3), QColor(70, 72, 76));
    p.setPen(QPen(QColor(230, 230, 230), qMax(2, width / 200), Qt::DashLine));
    p.drawLine(QPointF(width * 0.5, height / 3.0), QPointF(width * 0.5, height));
    // The car's left edge moves with seed % 3: 0.20, 0.25 or 0.30 of the width.
    const QRectF car(width * (0.2 + (seed % 3) * 0.05), height * 0.38, width * 0.5, height * 0.45);
    drawCar(p, car, codeColor(colorCode));
    const QRectF plateRect(car.center().x() - car.width() * 0.12, car.bottom() - car.height() * 0.32, car.width() * 0.24,
                           car.height() * 0.1);
    p.setPen(Qt::NoPen);
    // The plate in the scene is always drawn blue with white text, whatever the plate colour code
    // is.
    p.setBrush(QColor(20, 70, 170));
    p.drawRect(plateRect);
    QFont font;
    font.setPixelSize(qMax(8, int(plateRect.height() * 0.7)));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(plateRect, Qt::AlignCenter, plate);
    p.end();
    return encode(image, "JPG", 80);
}

QByteArray vehiclePhotoJpeg(long long seed, int colorCode, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200 - int(seed % 4) * 15, 205, 210));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The road fills the bottom quarter; the background shade varies with seed % 4.
    p.fillRect(QRect(0, height * 3 / 4, width, height - height * 3 / 4), QColor(90, 90, 95));
    drawCar(p, QRectF(width * 0.1, height * 0.25, width * 0.8, height * 0.6), codeColor(colorCode));
    p.end();
    return encode(image, "JPG", 85);
}

namespace {

// The 19 columns are read at indexes 0 to 18, with plate_pic at 15 (readRun relies on that index).
// readRecord appends its picture columns from index 19 on; snap_pic is not here, so listings never
// load snapshots.
const QString kRecordColumns =
    QStringLiteral("id, flags, channel_id, snap_time, extra_time, camera_name, cause, plate_no, plate_color, plate_type, "
                   "vehicle_type, vehicle_color, speed, speed_unit, plate_pic_name, plate_pic, snap_pic_name, "
                   "vehicle_pic_name, plate_drawn");

// A row in kRecordColumns' order, read through a column reader: integer(i), text(i) (UTF-8)
// and blob(i) (null for NULL).
template <class Row>
CVehicleRecordLogInfo readRowOf(const Row& row)
{
    CVehicleRecordLogInfo r;
    r.recordId = static_cast<unsigned>(row.integer(0));
    r.recordFlags = int(row.integer(1));
    r.channelId = static_cast<CHN_ID>(row.integer(2));
    r.snapshotTime = static_cast<N_TIME_T>(row.integer(3));
    r.extraTime = int(row.integer(4));
    r.cameraName = row.text(5);
    r.alarmCause = int(row.integer(6));
    r.plateNumber = row.text(7);
    r.plateColor = int(row.integer(8));
    r.plateType = int(row.integer(9));
    r.vehicleType = int(row.integer(10));
    r.vehicleColor = int(row.integer(11));
    r.speed = static_cast<unsigned>(row.integer(12));
    r.speedUnit = int(row.integer(13));
    r.platePicName = row.text(14);
    r.platePicData = row.blob(15);
    // An empty stored blob becomes a null array, so the tests below and in readRun treat it like
    // no picture.
    if (r.platePicData.isEmpty())
        r.platePicData = QByteArray();
    r.snapshotPicName = row.text(16);
    r.vehiclePicName = row.text(17);
    // A plate is drawn only when no bytes are stored and plate_drawn is non-zero; seedRecords
    // stores real PNGs instead.
    if (r.platePicData.isNull() && row.integer(18))
        r.platePicData = platePng(QString::fromStdString(r.plateNumber), r.plateColor);
    return r;
}

struct QueryRow
{
    const QSqlQuery& q;
    qlonglong integer(int i) const { return q.value(i).toLongLong(); }
    std::string text(int i) const { return q.value(i).toString().toStdString(); }
    QByteArray blob(int i) const { return q.value(i).toByteArray(); }
};

CVehicleRecordLogInfo readRow(const QSqlQuery& q)
{
    return readRowOf(QueryRow{q});
}

// Stored texts are never NULL.
QString text(const std::string& s)
{
    // An empty string is bound as a non-null empty QString, so the column gets '' rather than
    // NULL.
    return s.empty() ? QStringLiteral("") : QString::fromStdString(s);
}

QVariant blob(const QByteArray& bytes)
{
    // A null array binds a typed NULL; empty but non-null bytes are stored as an empty blob, which
    // readRowOf then treats as none.
    return bytes.isNull() ? QVariant(QVariant::ByteArray) : QVariant(bytes);
}

} // namespace

namespace {

// Kept query results: record ids in result order, per type.
KeptIds<2> g_kept;

// Today's demo plan ends with the last passing record and its second time, two seconds later.
constexpr qint64 kLastToday = 18150 + 300 * 41 + 2;

// With the 28 records above, 45 alarm and 60 passing records today; then 12 a day over the
// 29 days before, all causes. Plate pictures are drawn when read.
void seedHistory(qint64 dayStart)
{
    const char* const prefixes[] = {"京", "沪", "粤", "苏", "浙", "川", "鲁"};
    const int colors[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99};
    const int vehicleTypes[] = {0, 1, 999};
    const char* const cameras[] = {"Plate Reader", "Plate Reader, Gate 2", "North Gate"};
    struct Planned
    {
        qint64 time;
        qint64 extraTime;
        int flags;
    };
    std::vector<Planned> planned;
    // 26 alarm slots at 18000 + 300k interleave with 42 passing slots offset by 150 s; 29 older
    // days follow with 12 records each at 07:00 to 18:00. That makes 68 + 348 = 416 rows, ids 2001
    // to 2416.
    for (int k = 0; k < 26; ++k)
        planned.push_back({seedToday(18000 + 300 * k, kLastToday), seedToday(18002 + 300 * k, kLastToday), kFlagAlarmVehicleRecord});
    for (int k = 0; k < 42; ++k)
        planned.push_back({seedToday(18150 + 300 * k, kLastToday), seedToday(18152 + 300 * k, kLastToday), kFlagPassingVehicleRecord});
    for (int day = 1; day < 30; ++day)
        for (int k = 0; k < 12; ++k)
            planned.push_back({dayStart - 86400LL * day + 3600 * (7 + k), dayStart - 86400LL * day + 3600 * (7 + k) + 2,
                               k % 3 == 0 ? kFlagAlarmVehicleRecord : (k % 3 == 1 ? kFlagPassingVehicleRecord : kFlagPassingVehicleRecord | kFlagAlarmVehicleRecord)});
    for (size_t n = 0; n < planned.size(); ++n) {
        const int i = int(n);
        const long long id = 2001 + i;
        const int plateColor = colors[i % 14];
        // For i = 1 (id 2002) the plate is prefixes[1], the letter 'A' + 7 = 'H' and 07919.
        QString plate = QString::fromUtf8(prefixes[i % 7])
            + QStringLiteral("%1%2").arg(QChar('A' + (i * 7) % 26)).arg((i * 7919) % 100000, 5, 10, QLatin1Char('0'));
        // One plate read as a formula by spreadsheets; one snapshot of 1000 x 750.
        if (id == 2003)
            plate = QStringLiteral("=A1+B2");
        const bool big = id == 2001;
        const bool alarm = planned[n].flags & kFlagAlarmVehicleRecord;
        // Plates are drawn on read (plate_drawn 1), and vehicle photos only for alarms; the camera
        // name cycles over three names, while the channel stays the same.
        Store::exec(QStringLiteral("INSERT INTO vehicle_records (id, flags, channel_id, snap_time, extra_time, camera_name, "
                                   "cause, plate_no, plate_color, plate_type, vehicle_type, vehicle_color, speed, "
                                   "speed_unit, plate_pic_name, plate_pic, snap_pic_name, snap_pic, snap_w, snap_h, "
                                   "vehicle_pic_name, vehicle_pic, vehicle_drawn, plate_drawn) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, NULL, ?, ?, ?, NULL, ?, 1)"),
                    {id, planned[n].flags, qlonglong(kPlateReaderVehicleRecord), planned[n].time, planned[n].extraTime,
                     QString::fromUtf8(cameras[i % 3]), alarm ? i % 5 : 0, plate, plateColor, i % 27,
                     vehicleTypes[i % 3], colors[(i + 3) % 14], 20 + (i * 13) % 100, i % 2,
                     QStringLiteral("plate_%1.png").arg(id), QStringLiteral("scene_%1.jpg").arg(id),
                     big ? 1000 : 1280, big ? 750 : 720,
                     alarm ? QStringLiteral("vehicle_%1.jpg").arg(id) : QStringLiteral(""), alarm ? 1 : 0});
    }
    // Kept query results are dropped so no listing keeps pointing at ids that were just reseeded.
    g_kept.Clear();
}

// Renders the condition as "(key,op,value)" groups for the entry log.
QString itemsText(const CAlarmQueryCond& cond)
{
    QStringList parts;
    for (const CAlarmQueryCondItem& i : cond.items)
        parts << QStringLiteral("(%1,%2,%3)").arg(i.key).arg(i.op).arg(QString::fromStdString(i.value));
    return parts.join(QLatin1Char(' '));
}

QString likeContains(const std::string& value)
{
    QString v = QString::fromStdString(value);
    // Backslashes are doubled first, so the escapes added next are not doubled again: "5%_x"
    // becomes "%5\%\_x%", matched with ESCAPE '\'.
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    v.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + v + QLatin1Char('%');
}

// False when the text is not a whole number or falls outside [low, high]; `out` is written either
// way.
bool number(const std::string& value, qlonglong low, qlonglong high, qlonglong& out)
{
    bool ok = false;
    out = QString::fromStdString(value).toLongLong(&ok);
    return ok && out >= low && out <= high;
}

// The WHERE clause of a condition; only the record pages' (key, op) pairs are known, and the
// closing (1, 7, "") comes last.
int buildWhere(const CAlarmQueryCond& cond, int type, QString& where, QVariantList& binds)
{
    // The first bind is 1 << type, tested against the flag bits, so a record with both flags is
    // listed under either type.
    QStringList parts{QStringLiteral("(flags & ?) <> 0")};
    binds << (1 << type);
    bool closed = false;
    for (const CAlarmQueryCondItem& i : cond.items) {
        // Any item after the closing one makes the whole condition invalid.
        if (closed)
            return SVC_ERR_INVALID_PARAM;
        const std::pair<int, int> pair(i.key, i.op);
        qlonglong n = 0;
        // Key 1 with op 3 is an inclusive lower bound on snap_time and op 4 an inclusive upper
        // bound, each within 0 to 0xFFFFFFFF.
        if (pair == std::make_pair(1, 3) || pair == std::make_pair(1, 4)) {
            if (!number(i.value, 0, 0xFFFFFFFFLL, n))
                return SVC_ERR_INVALID_PARAM;
            parts << (i.op == 3 ? QStringLiteral("snap_time >= ?") : QStringLiteral("snap_time <= ?"));
            binds << n;
        } else if (pair == std::make_pair(1, 7)) {
            if (!i.value.empty())
                return SVC_ERR_INVALID_PARAM;
            closed = true;
        } else if (pair == std::make_pair(0, 5) || pair == std::make_pair(15, 5)) {
            parts << (i.key == 0 ? QStringLiteral("camera_name LIKE ? ESCAPE '\\'")
                                 : QStringLiteral("plate_no LIKE ? ESCAPE '\\'"));
            binds << likeContains(i.value);
        } else if (i.op == 0 && (i.key == 16 || i.key == 17 || i.key == 18 || (i.key == 19 && type == VEHICLE_RECORD_ALARM))) {
            if (!number(i.value, INT32_MIN, INT32_MAX, n))
                return SVC_ERR_INVALID_PARAM;
            static const char* const columns[] = {"vehicle_type = ?", "plate_color = ?", "vehicle_color = ?", "cause = ?"};
            if (i.key == 19 && n == 5)
                continue;
            parts << QLatin1String(columns[i.key - 16]);
            binds << n;
        } else {
            return SVC_ERR_INVALID_PARAM;
        }
    }
    // A condition without the closing item is rejected even when every other item was valid.
    if (!closed)
        return SVC_ERR_INVALID_PARAM;
    where = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return SVC_OK;
}

// One thread's reads of one position after another (an export walks the kept result so): from
// the second such call on, the records that follow are read in one run and handed out one call
// at a time, as long as the kept result stays the same. The run is read straight from the
// connection's SQLite handle: no per-column variants, texts stay UTF-8.
constexpr int kReadAhead = 128;
// A run's ids spanning at most this many times their number are read by one range scan.
constexpr long long kRangeSpread = 2;

// Kept for each thread, so two threads walking results never share a run; `type` and `generation`
// name the kept result the run came from.
struct ReadAhead
{
    int type = -1;
    quint64 generation = 0;
    int next = -1;   // position a sequential call asks for
    int first = 0;   // position of rows[0]
    std::vector<CVehicleRecordLogInfo> rows;   // plate pictures left out, see pictures
    std::vector<bool> found;                   // false: the record is gone
    // The run's plate pictures one after another; a record's bytes are copied out when it is
    // handed out, so a run never holds a heap block per picture.
    std::vector<char> pictures;
    std::vector<std::pair<int, int>> pictureAt;   // offset, size; size -1: none kept
};

thread_local ReadAhead t_ahead;

struct StatementRow
{
    // Texts are cut by column_bytes, and a NULL text gives an empty string.
    sqlite3_stmt* st;
    qlonglong integer(int i) const { return sqlite3_column_int64(st, i); }
    std::string text(int i) const
    {
        const unsigned char* p = sqlite3_column_text(st, i);
        return p ? std::string(reinterpret_cast<const char*>(p), size_t(sqlite3_column_bytes(st, i))) : std::string();
    }
    // Valid until the statement steps on: the caller copies it.
    QByteArray blob(int i) const
    {
        const void* p = sqlite3_column_blob(st, i);
        const int n = sqlite3_column_bytes(st, i);
        // fromRawData does not copy, so the bytes point into the statement's memory; NULL and
        // zero-length blobs give a null array.
        return p && n > 0 ? QByteArray::fromRawData(static_cast<const char*>(p), n) : QByteArray();
    }
};

// One kept statement of a run, bound with binds (NULL past their end); rows land at the index
// pos(id) gives (wanted or more: not wanted).
template <class Pos>
bool readRun(const QString& sql, const std::vector<long long>& binds, size_t wanted, const Pos& pos, ReadAhead& a)
{
    // The prepared statement is reused across calls; it is reset at the end and every parameter is
    // bound again each time.
    sqlite3_stmt* st = preparedSqliteStatement(sql);
    if (!st)
        return false;
    const int params = sqlite3_bind_parameter_count(st);
    // When fewer than kReadAhead ids are given, the remaining IN slots are bound to NULL, which
    // matches no row.
    for (int i = 0; i < params; ++i) {
        if (size_t(i) < binds.size())
            sqlite3_bind_int64(st, i + 1, binds[size_t(i)]);
        else
            sqlite3_bind_null(st, i + 1);
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const size_t k = pos(sqlite3_column_int64(st, 0));
        // The range scan can meet ids that are not in the run (pos gives wanted or more), and such
        // rows are skipped, as is a second row for an index already filled.
        if (k >= wanted || a.found[k])
            continue;
        CVehicleRecordLogInfo& r = a.rows[k];
        r = readRowOf(StatementRow{st});
        // The stored picture (not a drawn one) moves into the run's buffer.
        if (!r.platePicData.isNull() && r.platePicData.constData() == sqlite3_column_blob(st, 15)) {
            a.pictureAt[k] = {int(a.pictures.size()), r.platePicData.size()};
            a.pictures.insert(a.pictures.end(), r.platePicData.constData(), r.platePicData.constData() + r.platePicData.size());
            r.platePicData = QByteArray();
        }
        a.found[k] = true;
    }
    // Failures are logged with the SQL; rows read before the failure stay filled, but false is
    // returned.
    if (rc != SQLITE_DONE)
        log(4, QStringLiteral("Statement failed: %1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st))), sql));
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

bool readAhead(int type, int start, ReadAhead& a)
{
    static const QString rangeSql =
        QStringLiteral("SELECT %1 FROM vehicle_records WHERE id BETWEEN ? AND ?").arg(kRecordColumns);
    static const QString inSql = [] {
        QStringList marks;
        for (int i = 0; i < kReadAhead; ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("SELECT %1 FROM vehicle_records WHERE id IN (%2)").arg(kRecordColumns, marks.join(QLatin1Char(',')));
    }();
    a.rows.clear();
    a.found.clear();
    a.pictures.clear();
    a.pictureAt.clear();
    quint64 generation = 0;
    // Up to kReadAhead kept ids from position `start`, in kept order, together with the generation
    // they belong to.
    const std::vector<long long> ids = g_kept.Ids(type, start, kReadAhead, &generation);
    a.rows.resize(ids.size());
    a.found.assign(ids.size(), false);
    a.pictureAt.assign(ids.size(), {0, -1});
    if (!ids.empty()) {
        const auto [lo, hi] = std::minmax_element(ids.begin(), ids.end());
        const long long base = *lo;
        const long long span = *hi - base + 1;
        bool ok = false;
        // E.g. 128 ids from 500 to 627 span 128 <= 256, so one BETWEEN scan is used; ids 1 and
        // 1000 span 1000 > 4 and go through IN.
        if (span > 0 && span <= kRangeSpread * static_cast<long long>(ids.size())) {
            // Dense ids (records stored in the order they are kept): one scan over their range.
            std::vector<int> at(size_t(span), -1);
            for (size_t k = 0; k < ids.size(); ++k)
                at[size_t(ids[k] - base)] = int(k);
            ok = readRun(rangeSql, {base, *hi}, ids.size(), [&](long long id) {
                const int k = id < base || id - base >= span ? -1 : at[size_t(id - base)];
                return k < 0 ? ids.size() : size_t(k);
            }, a);
        } else {
            // For the IN form, the ids are bound in kept order, and a sorted copy maps each
            // returned id back to its index by binary search.
            std::vector<std::pair<long long, size_t>> sorted;
            for (size_t k = 0; k < ids.size(); ++k)
                sorted.emplace_back(ids[k], k);
            std::sort(sorted.begin(), sorted.end());
            ok = readRun(inSql, ids, ids.size(), [&](long long id) {
                const auto it = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(id, size_t(0)));
                return it != sorted.end() && it->first == id ? it->second : ids.size();
            }, a);
        }
        if (!ok)
            return false;
    }
    // first and generation change only on success, so a failed read leaves an empty run that a
    // later call reloads.
    a.first = start;
    a.generation = generation;
    return true;
}

// Hands out the run's record at index k with its plate picture.
void takeRecord(ReadAhead& a, size_t k, std::list<CVehicleRecordLogInfo>& out)
{
    CVehicleRecordLogInfo& r = a.rows[k];
    const std::pair<int, int> pic = a.pictureAt[k];
    // A size of 0 or -1 leaves the plate picture null; the row is moved out, so each index is
    // handed out once per run.
    if (pic.second > 0)
        r.platePicData = QByteArray(a.pictures.data() + pic.first, pic.second);
    out.push_back(std::move(r));
}

constexpr int kPermPassingRecords = 25;
constexpr int kPermAlarmRecords = 27;

int typeAllowed(int type)
{
    // Any other type is an invalid parameter, checked before any permission.
    if (type != VEHICLE_RECORD_PASSING && type != VEHICLE_RECORD_ALARM)
        return SVC_ERR_INVALID_PARAM;
    return requirePermission(type == VEHICLE_RECORD_PASSING ? kPermPassingRecords : kPermAlarmRecords);
}

constexpr int kPermLiveMonitoring = 24;

// Entry check of the picture reads: the user needs the permission of a search, or live
// monitoring for a record the live push handed to its session; then the record must be one
// such a search lists (passing or alarm record, by the permissions held) or that push, of a
// source the user may read. A record it may not read answers as one that does not exist.
// Fills `stored` with the pictures asked for (drawn only when allowed).
int readPicture(long long id, int pictures, CVehicleRecordLogInfo& stored)
{
    const bool passing = requirePermission(kPermPassingRecords) == SVC_OK;
    const bool alarms = requirePermission(kPermAlarmRecords) == SVC_OK;
    // The live right counts only for an id the live push handed to this session.
    const bool live = requirePermission(kPermLiveMonitoring) == SVC_OK && pushedToSession(id);
    if (!passing && !alarms && !live)
        return SVC_ERR_NO_PERMISSION;
    bool found = false;
    // A first read without pictures checks the flags and the source, so nothing is drawn for a
    // record the user may not see.
    if (!readRecord(id, stored, 0, &found))
        return SVC_ERR_DB_OPERATE;
    const bool listed = (passing && (stored.recordFlags & kFlagPassingVehicleRecord))
                        || (alarms && (stored.recordFlags & kFlagAlarmVehicleRecord));
    // Missing, unlisted and unreadable records all answer NO_PERMISSION, so a caller cannot tell
    // them apart.
    if (!found || !(listed || live) || !org::recordSourceReadable(stored.channelId))
        return SVC_ERR_NO_PERMISSION;
    if (!readRecord(id, stored, pictures, &found))
        return SVC_ERR_DB_OPERATE;
    // The record may be gone by the second read, which also answers NO_PERMISSION.
    return found ? SVC_OK : SVC_ERR_NO_PERMISSION;
}

} // namespace

void seedRecords()
{
    // Every plate type 0-26 and 99 once; the colours, vehicle types and speed units cycle.
    const int colors[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99};
    const int vehicleTypes[] = {0, 1, 999, 99};
    const char* const prefixes[] = {"京", "沪", "粤", "苏", "浙", "川", "鲁"};
    const int plateTypes = 28;
    // All of them today, from 00:30 every ten minutes (squeezed with the rest of today's plan
    // when the day is younger than that).
    const qint64 dayStart = seedDayStart();
    // Ids 1001 to 1028; plate type i for i < 27 and 99 for i = 27. The flags cycle alarm, passing,
    // both; e.g. i = 2 gives the letter 'C' and 10000 + 2 * 379 = 10758.
    for (int i = 0; i < plateTypes; ++i) {
        const long long id = 1001 + i;
        const int plateColor = colors[i % 14];
        const int vehicleColor = colors[(i + 5) % 14];
        const int flags = i % 3 == 0 ? kFlagAlarmVehicleRecord : (i % 3 == 1 ? kFlagPassingVehicleRecord : kFlagPassingVehicleRecord | kFlagAlarmVehicleRecord);
        const QString plate = QString::fromUtf8(prefixes[i % 7]) + QStringLiteral("%1%2")
                                                                    .arg(QChar('A' + i % 26))
                                                                    .arg(10000 + i * 379, 5, 10, QLatin1Char('0'));
        // Record 1004 carries no plate picture; 1006 and 1007 share one picture name.
        const bool noPlate = id == 1004;
        const QString plateName = id == 1007 ? QStringLiteral("plate_1006.png") : QStringLiteral("plate_%1.png").arg(id);
        const QString camera = id == 1003 ? QStringLiteral("Plate Reader, Gate 2") : QStringLiteral("Plate Reader");
        // Every fourth record, from i = 0, has a 1920 x 1080 scene; the others 1280 x 720.
        const int snapW = i % 4 == 0 ? 1920 : 1280;
        const int snapH = i % 4 == 0 ? 1080 : 720;
        // Alarm records have a vehicle photo, except 1010.
        const bool photo = (flags & kFlagAlarmVehicleRecord) && id != 1010;
        // Unlike the history rows, plate PNGs are stored here (NULL for 1004) and plate_drawn is
        // not set.
        Store::exec(QStringLiteral("INSERT INTO vehicle_records (id, flags, channel_id, snap_time, extra_time, camera_name, "
                                   "cause, plate_no, plate_color, plate_type, vehicle_type, vehicle_color, speed, "
                                   "speed_unit, plate_pic_name, plate_pic, snap_pic_name, snap_pic, snap_w, snap_h, "
                                   "vehicle_pic_name, vehicle_pic, vehicle_drawn) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, NULL, ?)"),
                    {id, flags, qlonglong(kPlateReaderVehicleRecord), seedToday(1800 + 600 * i, kLastToday), seedToday(1802 + 600 * i, kLastToday),
                     camera, (flags & kFlagAlarmVehicleRecord) ? i % 5 : 0, plate, plateColor, i < 27 ? i : 99,
                     vehicleTypes[i % 4], vehicleColor, 30 + (i * 7) % 90, i % 3,
                     noPlate ? QStringLiteral("") : plateName, noPlate ? QVariant(QVariant::ByteArray) : QVariant(platePng(plate, plateColor)),
                     QStringLiteral("scene_%1.jpg").arg(id), snapW, snapH,
                     photo ? QStringLiteral("vehicle_%1.jpg").arg(id) : QStringLiteral(""), photo ? 1 : 0});
    }
    seedHistory(dayStart);
}

bool readRecord(long long id, CVehicleRecordLogInfo& out, int pictures, bool* found)
{
    *found = false;
    QSqlQuery q(Store::db());
    if (!Store::exec(q,
                     QStringLiteral("SELECT %1, snap_pic, snap_w, snap_h, vehicle_pic, vehicle_drawn FROM vehicle_records "
                                    "WHERE id = ?")
                         .arg(kRecordColumns),
                     {id}))
        return false;
    if (!q.next())
        return true;
    *found = true;
    out = readRow(q);
    // Values 19 to 23 are the picture columns appended after kRecordColumns.
    const QByteArray snap = q.value(19).toByteArray();
    const int snapW = q.value(20).toInt();
    const int snapH = q.value(21).toInt();
    // A stored snapshot wins. Otherwise one is drawn when both sizes are positive, seeded by the
    // id so the same record always draws the same scene; rows stored by addRecord carry no sizes
    // and get none.
    if ((pictures & PicSnapshot) && !snap.isEmpty())
        out.snapshotPicData = snap;
    else if ((pictures & PicSnapshot) && snapW > 0 && snapH > 0)
        out.snapshotPicData = sceneJpeg(id, out.vehicleColor, QString::fromStdString(out.plateNumber), snapW, snapH);
    const QByteArray photo = q.value(22).toByteArray();
    if ((pictures & PicVehicle) && !photo.isEmpty())
        out.vehiclePicData = photo;
    else if ((pictures & PicVehicle) && q.value(23).toInt())
        out.vehiclePicData = vehiclePhotoJpeg(id, out.vehicleColor);
    return true;
}

std::list<CVehicleRecordLogInfo> records()
{
    std::list<CVehicleRecordLogInfo> out;
    QSqlQuery q(Store::db());
    // Newest first by snap_time, with ties broken by the higher id; no snapshots or photos are
    // loaded.
    if (!Store::exec(q, QStringLiteral("SELECT %1 FROM vehicle_records ORDER BY snap_time DESC, id DESC").arg(kRecordColumns)))
        return out;
    while (q.next())
        out.push_back(readRow(q));
    return out;
}

int addRecords(const CVehicleRecordLogInfo& record, int n, int timeStep)
{
    int added = 0;
    Store::transaction([&]() {
        // recordId 0 gives each copy a new id. E.g. snapshotTime 1000, step 60 and n = 3 give
        // times 1000, 1060 and 1120 and names 0_p.png, 1_p.png and 2_p.png; an empty name stays
        // empty.
        CVehicleRecordLogInfo r = record;
        r.recordId = 0;
        for (int i = 0; i < n; ++i) {
            r.snapshotTime = static_cast<N_TIME_T>(record.snapshotTime + qint64(i) * timeStep);
            r.platePicName = record.platePicName.empty() ? std::string() : std::to_string(i) + "_" + record.platePicName;
            // A failed add returns false from the transaction body; the count keeps only the
            // copies added before it.
            if (!addRecord(r))
                return false;
            ++added;
        }
        return true;
    });
    return added;
}

long long addRecord(const CVehicleRecordLogInfo& r)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q,
                     QStringLiteral("INSERT INTO vehicle_records (id, flags, channel_id, snap_time, extra_time, camera_name, "
                                    "cause, plate_no, plate_color, plate_type, vehicle_type, vehicle_color, speed, "
                                    "speed_unit, plate_pic_name, plate_pic, snap_pic_name, snap_pic, vehicle_pic_name, "
                                    "vehicle_pic) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {r.recordId ? QVariant(qlonglong(r.recordId)) : QVariant(QVariant::LongLong), r.recordFlags,
                      qlonglong(r.channelId), qlonglong(r.snapshotTime), r.extraTime,
                      text(r.cameraName), r.alarmCause, text(r.plateNumber),
                      r.plateColor, r.plateType, r.vehicleType, r.vehicleColor, qlonglong(r.speed), r.speedUnit,
                      text(r.platePicName), blob(r.platePicData),
                      text(r.snapshotPicName), blob(r.snapshotPicData),
                      text(r.vehiclePicName), blob(r.vehiclePicData)}))
        return 0;
    return q.lastInsertId().toLongLong();
}

} // namespace vehicle
} // namespace svc

using namespace svc;
using namespace svc::vehicle;

int CServiceManager::VehicleGetRecordPicSingle(CVehicleRecordLogInfo& record)
{
    SVC_ENTER("VehicleGetRecordPicSingle", record.recordId);
    // Without a login the call succeeds and leaves the record untouched.
    if (!sessionLoggedIn())
        return SVC_OK;
    CVehicleRecordLogInfo stored;
    // Only the snapshot is copied back into the caller's record; its other fields stay as given.
    if (const int r = readPicture(record.recordId, PicSnapshot, stored))
        return r;
    record.snapshotPicData = stored.snapshotPicData;
    return SVC_OK;
}

int CServiceManager::VehicleGetConPicSingle(CVehicleRecordLogInfo& record)
{
    SVC_ENTER("VehicleGetConPicSingle", record.recordId);
    if (!sessionLoggedIn())
        return SVC_OK;
    CVehicleRecordLogInfo stored;
    if (const int r = readPicture(record.recordId, PicVehicle, stored))
        return r;
    record.vehiclePicData = stored.vehiclePicData;
    return SVC_OK;
}

int CServiceManager::VehicleRecordQueryElement(const CAlarmQueryCond& cond, tagVehicleRecordType type, int& count)
{
    SVC_ENTER("VehicleRecordQueryElement", type, cond.pageSize, cond.pageStart, itemsText(cond));
    if (const int r = typeAllowed(type))
        return r;
    QString where;
    QVariantList binds;
    if (const int r = buildWhere(cond, type, where, binds))
        return r;
    // The condition is narrowed to the sources the user may read before the ids are kept.
    org::restrictToSources(*org::recordSources(), QStringLiteral("channel_id"), where, binds);
    QSqlQuery q(Store::db());
    q.setForwardOnly(true);
    if (!Store::exec(q, QStringLiteral("SELECT id FROM vehicle_records") + where + QStringLiteral(" ORDER BY snap_time DESC, id DESC"),
                     binds))
        return SVC_ERR_DB_OPERATE;
    // The ids, newest first, become the kept result of this type, which later GetElement calls
    // page through.
    count = g_kept.Keep(type, q);
    return SVC_OK;
}

int CServiceManager::VehicleRecordGetElement(int start, int count, tagVehicleRecordType type,
                                             std::list<CVehicleRecordLogInfo>& records)
{
    SVC_ENTER("VehicleRecordGetElement", start, count, type);
    if (const int r = typeAllowed(type))
        return r;
    if (start < 0 || count < 0)
        return SVC_ERR_INVALID_PARAM;
    records.clear();
    if (count == 1) {
        ReadAhead& a = t_ahead;
        const quint64 generation = g_kept.Generation();
        // Sequential means the same type and kept result, with start one past the previous call's
        // start. The first call of a walk is never sequential and goes through ReadPage; the
        // second one loads a run.
        const bool sequential = a.type == type && a.generation == generation && start == a.next;
        a.type = type;
        a.generation = generation;
        // At INT_MAX no next position exists, so -1 ends the sequence.
        a.next = start < INT_MAX ? start + 1 : -1;
        if (sequential) {
            // The run is reloaded when start falls outside it: e.g. a run starting at 1 with 128
            // rows covers 1 to 128, so start 129 reloads from 129.
            if ((start < a.first || start - a.first >= int(a.rows.size())) && !readAhead(type, start, a)) {
                a.next = -1;
                return SVC_ERR_DB_OPERATE;
            }
            const size_t k = size_t(start - a.first);
            // A record that is gone gives an empty list with SVC_OK.
            if (k < a.rows.size() && a.found[k])
                takeRecord(a, k, records);
            return SVC_OK;
        }
        // A call out of sequence drops the run's rows, so the next sequential call reloads it.
        a.rows.clear();
        a.found.clear();
    }
    static const QString selectById = QStringLiteral("SELECT %1 FROM vehicle_records WHERE id = ?").arg(kRecordColumns);
    // Every other count, and single reads out of sequence, look each kept id up with its own
    // query.
    if (!g_kept.ReadPage(type, start, count, selectById, records, [](const QSqlQuery& q) { return readRow(q); }))
        return SVC_ERR_DB_OPERATE;
    return SVC_OK;
}
