#include "svc_testing_store.h"
#include "svc_store.h"
#include <QFile>
#include <QtEndian>

namespace SvcTesting {

void SetStoreReadOnly(bool readOnly)
{
    svc::Store::setReadOnly(readOnly);
}

void SetNoRoomForStoreCopies(bool noRoom)
{
    svc::Store::setNoRoomForCopies(noRoom);
}

bool SealWriteAheadLog(const QString& path)
{
    QFile wal(path);
    if (!wal.open(QIODevice::ReadWrite))
        return false;
    QByteArray all = wal.readAll();
    if (all.size() < 32)
        return false;
    uchar* p = reinterpret_cast<uchar*>(all.data());
    const bool big = p[3] & 1;
    const qint64 frameSize = 24 + qint64(qFromBigEndian<quint32>(p + 8));
    quint32 s1 = qFromBigEndian<quint32>(p + 24), s2 = qFromBigEndian<quint32>(p + 28);
    const auto add = [&](const uchar* d, qint64 size) {
        for (qint64 i = 0; i < size; i += 8) {
            s1 += (big ? qFromBigEndian<quint32>(d + i) : qFromLittleEndian<quint32>(d + i)) + s2;
            s2 += (big ? qFromBigEndian<quint32>(d + i + 4) : qFromLittleEndian<quint32>(d + i + 4)) + s1;
        }
    };
    for (qint64 at = 32; at + frameSize <= all.size(); at += frameSize) {
        add(p + at, 8);
        add(p + at + 24, frameSize - 24);
        qToBigEndian(s1, p + at + 16);
        qToBigEndian(s2, p + at + 20);
    }
    return wal.seek(0) && wal.write(all) == all.size() && wal.flush();
}

} // namespace SvcTesting
