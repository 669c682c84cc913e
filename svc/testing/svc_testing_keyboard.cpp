/*
 * Test hooks for the network keyboard. Two forward unchanged to svc::keyboard, one writes a camera
 * row into kb_cameras, and AddVideoWalls adds wall rows inside one store transaction and then
 * calls svc::wall::invalidate.
 */
#include "svc_testing_keyboard.h"
#include "svc_keyboard.h"
#include "svc_store.h"
#include "svc_wall.h"
#include <QSqlQuery>

namespace SvcTesting {

void RaiseKeyboardUpdate(long long kind)
{
    svc::keyboard::raiseUpdate(kind);
}

void SetDeviceStreamCount(DEV_ID device, int count)
{
    svc::keyboard::setStreamCountOverride(device, count);
}

} // namespace SvcTesting

namespace SvcTesting {
void StoreKeyboardCamera(long long cameraId, int kbNo, int stream)
{
    // A row that conflicts on a unique key is replaced, not rejected.
    svc::Store::exec(QStringLiteral("INSERT OR REPLACE INTO kb_cameras (camera_id, kb_no, stream) VALUES (?, ?, ?)"),
                     {cameraId, kbNo, stream});
}
} // namespace SvcTesting

namespace SvcTesting {
QList<long long> AddVideoWalls(DEV_ID decoder, const QString& prefix, int count)
{
    QList<long long> ids;
    svc::Store::transaction([&]() {
        QSqlQuery q(svc::Store::db());
        // If the maxima query fails, the lambda returns false before any insert, so ids stays
        // empty.
        if (!svc::Store::exec(q, QStringLiteral("SELECT COALESCE(MAX(id), 0), COALESCE(MAX(pos), 0) FROM walls")) || !q.next())
            return false;
        long long id = q.value(0).toLongLong();
        int pos = q.value(1).toInt();
        // Ids and positions continue from the current maxima. With max id 7, max pos 3 and count
        // 2, this adds walls 8 and 9 at pos 4 and 5, named "<prefix> 1" and "<prefix> 2".
        for (int i = 1; i <= count; ++i) {
            ++id;
            if (!svc::Store::exec(QStringLiteral("INSERT INTO walls (id, kind, decoder, name, cols, rows, format, pos) "
                                                 "VALUES (?, 0, ?, ?, 1, 1, 14, ?)"),
                                  {id, decoder, QStringLiteral("%1 %2").arg(prefix).arg(i), ++pos}))
                return false;
            ids << id;
        }
        return true;
    });
    // Runs whether or not the transaction lambda returned true.
    svc::wall::invalidate();
    return ids;
}
} // namespace SvcTesting
