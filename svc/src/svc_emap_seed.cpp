// The demo site's maps: floor plans drawn here at seed time, nested zones and hot spots.
#include "CCommonUtil.h"
#include "svc_alarm_store.h"
#include "svc_emap.h"
#include "svc_org_store.h"
#include "svc_paths.h"
#include "svc_seed.h"
#include "svc_store.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QSqlQuery>
#include <map>

namespace svc {
namespace emap {

// Draws a floor plan onto an RGB32 image and encodes it with QImage::save in the given format, so
// an unwritable format yields an empty array. All geometry scales from the margin m = width / 24.
// For example, width 2400 and height 1600 give m = 100 and an outer rectangle at (100, 100) of
// 2200 x 1400. variant only picks the room count, 4 + variant % 3, so variants 0, 1 and 2 give 4,
// 5 and 6 rooms.
QByteArray drawPlan(int width, int height, const char* format, const QString& title, int variant)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(236, 233, 222));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int m = width / 24;
    const QRect outer(m, m, width - 2 * m, height - 2 * m);
    // Outer walls.
    p.setPen(QPen(QColor(52, 56, 64), std::max(4, width / 160)));
    p.setBrush(QColor(250, 248, 240));
    p.drawRect(outer);
    // Rooms along both long walls with a corridor between.
    const int rooms = 4 + variant % 3;
    // Rooms split the outer width evenly, and any leftover pixels stay at the right. Each row of
    // rooms takes two fifths of the height, leaving one fifth between the rows. For 2200 x 1400
    // with 4 rooms: roomW = 550, roomH = 560, and the corridor is 280 high.
    const int roomW = outer.width() / rooms;
    const int roomH = outer.height() * 2 / 5;
    p.setPen(QPen(QColor(70, 74, 82), std::max(2, width / 320)));
    for (int i = 0; i < rooms; ++i) {
        p.setBrush(i % 2 ? QColor(226, 236, 246) : QColor(240, 232, 214));
        p.drawRect(outer.left() + i * roomW, outer.top(), roomW, roomH);
        p.setBrush(i % 2 ? QColor(232, 242, 226) : QColor(226, 236, 246));
        p.drawRect(outer.left() + i * roomW, outer.bottom() - roomH, roomW, roomH);
    }
    // Doors: gaps in the room walls with their swing.
    p.setPen(QPen(QColor(150, 110, 60), std::max(1, width / 600)));
    // A door is at least 12 px wide, else a fifth of a room: 550 / 5 gives 110.
    const int door = std::max(12, roomW / 5);
    for (int i = 0; i < rooms; ++i) {
        const int x = outer.left() + i * roomW + roomW / 3;
        // Filling over the wall with the room fill colour opens a 6 px gap, door wide, a third of
        // the way into the room. The arc, in Qt's sixteenths of a degree, is a quarter circle of
        // radius door centred on the gap's left end: 0 to 90 degrees for the top row, 270 to 360
        // degrees for the bottom row.
        p.fillRect(QRect(x, outer.top() + roomH - 3, door, 6), QColor(250, 248, 240));
        p.drawArc(QRect(x - door, outer.top() + roomH - door, 2 * door, 2 * door), 0, 90 * 16);
        p.fillRect(QRect(x, outer.bottom() - roomH - 3, door, 6), QColor(250, 248, 240));
        p.drawArc(QRect(x - door, outer.bottom() - roomH - door, 2 * door, 2 * door), 270 * 16, 90 * 16);
    }
    // Parking bays below the building when there is room, else in the corridor's end.
    p.setPen(QPen(QColor(90, 90, 90), 2));
    const int bayW = std::max(10, outer.width() / 30);
    // The bays sit in the middle half of the corridor. A corridor 280 high gives bayY = top + 560
    // + 70 and bayH = 140. The eight bays run leftwards from the right wall, inset by m / 2.
    const int bayY = outer.top() + roomH + (outer.height() - 2 * roomH) / 4;
    const int bayH = (outer.height() - 2 * roomH) / 2;
    for (int i = 0; i < 8; ++i) {
        const int x = outer.right() - (i + 1) * bayW - m / 2;
        p.drawRect(x, bayY, bayW, bayH);
    }
    // North arrow.
    const QPointF n(width - m * 0.6, m * 0.9);
    QPainterPath arrow;
    arrow.moveTo(n + QPointF(0, -m * 0.5));
    arrow.lineTo(n + QPointF(m * 0.2, m * 0.3));
    arrow.lineTo(n + QPointF(0, m * 0.15));
    arrow.lineTo(n + QPointF(-m * 0.2, m * 0.3));
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 40, 40));
    p.drawPath(arrow);
    // Scale bar.
    const int barY = height - m / 2;
    p.setPen(QPen(QColor(30, 30, 30), 3));
    // The bar is width / 6 long with five ticks width / 24 apart, so the fifth tick (i = 4) lands
    // on its end, up to integer rounding.
    p.drawLine(m, barY, m + width / 6, barY);
    for (int i = 0; i <= 4; ++i)
        p.drawLine(m + i * width / 24, barY - 6, m + i * width / 24, barY + 6);
    // Text needs fonts, which need a GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont f;
        f.setPixelSize(std::max(10, m / 3));
        p.setFont(f);
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRect(m, 0, width - 2 * m, m), Qt::AlignVCenter | Qt::AlignLeft,
                   title + QStringLiteral(" - Demo floor plan (generated)"));
        p.drawText(QPointF(n.x() - m * 0.1, n.y() + m * 0.6), QStringLiteral("N"));
        p.drawText(QPointF(m, barY - 10), QStringLiteral("0        10 m"));
    }
    // The painter must end before the image is saved, so that everything drawn is in the image.
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

namespace {

// One seeded picture. Its id is both the emap_pics key and the file's base name, and format goes
// to QImage::save while ext names the file.
struct PicRow
{
    int id;
    const char* name;
    int width;
    int height;
    const char* format;
    const char* ext;
    int variant;
};

// The map rows seeded below carry 1 to 3 in their link column, matching these ids.
const PicRow kPics[] = {
    {1, "Headquarters Plan", 2400, 1600, "JPEG", "jpg", 0},
    {2, "Main Building Plan", 1600, 1200, "PNG", "png", 1},
    {3, "Small Office Plan", 520, 360, "BMP", "bmp", 2},
};

// Encoded pictures per process: drawing and encoding once is enough.
QByteArray planBytes(const PicRow& r)
{
    // The lock is held while drawing, so each id is drawn and encoded at most once per process;
    // later calls return the stored, implicitly shared array.
    static QMutex mutex;
    static std::map<int, QByteArray> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(r.id);
    if (it != cache.end())
        return it->second;
    const QByteArray b = drawPlan(r.width, r.height, r.format, QString::fromUtf8(r.name), r.variant);
    cache.emplace(r.id, b);
    return b;
}

// One emap_elements row. In the rows below, kind 1 is a map or zone (parent 0 for a top-level map)
// and kind 0 is a hot spot whose link is a channel id. serial and cloud default to empty text.
struct ElemRow
{
    long long id;
    long long parent;
    const char* name;
    int kind;
    long long link;
    int x;
    int y;
    int color;
    int layer;
    const char* serial = "";
    const char* cloud = "";
};

// Drops positions kept in memory, then writes each picture into the picture temp directory and
// records it. It then inserts the maps and hot spots with their clear marks and stores three
// alarms on the lobby camera.
SeedRegistrar g_seed("emap", 80, []() {
    storeReseeded();
    const QString dir = CCommonUtil::GetPicTempDir() + QLatin1Char('/');
    for (const PicRow& r : kPics) {
        const QString file = QStringLiteral("%1.%2").arg(r.id).arg(QLatin1String(r.ext));
        QFile out(dir + file);
        // The picture row is inserted even when the file could not be opened, still naming that
        // path.
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out.write(planBytes(r));
            out.close();
            keepPrivate(out.fileName());
        }
        Store::exec(QStringLiteral("INSERT INTO emap_pics (id, name, file_name, path) VALUES (?, ?, ?, ?)"),
                    {r.id, QString::fromUtf8(r.name), file, dir + file});
    }
    const ElemRow rows[] = {
        // Top-level maps, the first one shown first.
        {1, 0, "Headquarters", 1, 1, 0, 0, 0, 0},
        {2, 0, "Branch Office", 1, 3, 0, 0, 0, 0},
        // Zones nested down to layer 6.
        {3, 1, "Main Building", 1, 2, -700, -420, 4, 1},
        {4, 3, "Floor 1", 1, 2, -300, -200, 0, 2},
        {5, 4, "Wing A", 1, 3, 200, -150, 3, 3},
        {6, 5, "Room 101", 1, 3, -120, -60, 0, 4},
        {7, 6, "Rack Area", 1, 3, 40, 30, 2, 5},
        {8, 7, "Cabinet", 1, 3, -60, -40, 0, 6},
        {9, 1, "Parking Lot", 1, 3, 620, 380, 5, 1},
        // Hot spots of the headquarters.
        {20, 1, "Entrance Camera", 0, 102, -980, 520, 0, 0},
        {21, 1, "Reception Camera", 0, 103, -420, 80, 1, 0},
        {22, 1, "Stairs Camera", 0, 104, 40, -520, 9, 0},
        {23, 1, "Roof Camera", 0, 105, 840, -600, 5, 0},
        {24, 1, "Lobby Camera", 0, 110, -160, 260, 2, 0},
        {25, 1, "NVR Alarm In 1", 0, org::furtherChannelId(101, 2), 380, 120, 3, 0},
        {26, 1, "Main Door", 0, org::furtherChannelId(141, 1), -620, 600, 6, 0},
        {27, 1, "Shared Cloud Camera", 0, 153, 520, -260, 4, 0, "CLD0001530", "demo@quorvex.cloud"},
        // Hot spots of the sub-maps.
        {30, 3, "Corridor Camera", 0, 111, -200, -100, 0, 0},
        {31, 3, "PTZ Dome", 0, 113, 260, 180, 4, 0},
        {32, 2, "Cloud Camera", 0, 150, -100, -60, 0, 0},
        {33, 9, "Parking Entry", 0, 170, -150, 40, 0, 0},
    };
    // Every element gets mark_time now - 3 and mark_id equal to the highest alarm id before
    // seeding. With now = T, the lobby alarms below get times T - 2, T - 1 and T, all after that
    // mark.
    const long long now = seedNow();
    long long maxAlarm = 0;
    {
        QSqlQuery q(Store::db());
        // COALESCE yields 0 on an empty alarms table; if the query fails, maxAlarm also stays 0.
        if (Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM alarms")) && q.next())
            maxAlarm = q.value(0).toLongLong();
    }
    for (const ElemRow& e : rows) {
        // Maps remember where the operator left them: the main building opens zoomed in.
        const bool stored = e.id == 3;
        Store::exec(QStringLiteral("INSERT INTO emap_elements (id, parent_id, name, kind, link_id, x, y, color, dev_serial, "
                                   "cloud_user, h_scroll, v_scroll, zoom, layer, mark_time, mark_id) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {e.id, e.parent, QString::fromUtf8(e.name), e.kind, e.link, e.x, e.y, e.color,
                     QString::fromUtf8(e.serial), QString::fromUtf8(e.cloud), stored ? -400 : 0, stored ? -300 : 0,
                     stored ? 412 : 400, e.layer, now - 3, maxAlarm});
    }
    // The lobby camera has three current alarms.
    for (int i = 0; i < 3; ++i) {
        CAlarmBean a;
        // The middle alarm (i = 1) is a tamper start and the others are motion starts; their
        // levels come out as 2, 3 and 2.
        a.alarmType = i == 1 ? ALARM_TYPE_TAMPER_START : ALARM_TYPE_MOTION_START;
        a.level = 2 + i % 2;
        a.sourceId = 110;
        a.sourceName = "Lobby Camera";
        a.sourceDeviceName = "Lobby Camera";
        // One second apart and after the clear mark: a camera's alarm is found by its time.
        a.alarmTime = QDateTime::fromSecsSinceEpoch(now - 2 + i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        alarm::storeAlarm(a);
    }
    // Called again after the alarms are stored, so nothing kept in memory while seeding outlives
    // the reseed.
    storeReseeded();
});

} // namespace
} // namespace emap
} // namespace svc
