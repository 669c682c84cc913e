// Video family: local recording files (transport stream or MP4) and their index.
#include "svc_localfiles.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_paths.h"
#include "svc_seed.h"
#include "svc_store.h"
#include "svc_video.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace svc {
namespace localfiles {
namespace {

constexpr int kPacket = 188;
constexpr int kPacketMs = 40;
constexpr qint64 kMaxPackets = 15000;   // ten minutes

void put32(QByteArray& b, quint32 v)
{
    char c[4];
    qToBigEndian(v, c);
    b.append(c, 4);
}

void put16(QByteArray& b, quint16 v)
{
    char c[2];
    qToBigEndian(v, c);
    b.append(c, 2);
}

quint32 get32(const QByteArray& b, qint64 at)
{
    return qFromBigEndian<quint32>(b.constData() + at);
}

quint64 get64(const QByteArray& b, qint64 at)
{
    return qFromBigEndian<quint64>(b.constData() + at);
}

QByteArray box(const char* type, const QByteArray& body)
{
    QByteArray b;
    put32(b, quint32(8 + body.size()));
    b.append(type, 4);
    b += body;
    return b;
}

QByteArray movieHeader(quint32 ms)
{
    QByteArray b;
    put32(b, 0);           // version 0, flags
    put32(b, 0);           // creation
    put32(b, 0);           // modification
    put32(b, 1000);        // time scale: milliseconds
    put32(b, ms);          // duration
    put32(b, 0x00010000);  // rate 1.0
    put16(b, 0x0100);      // volume 1.0
    b.append(10, '\0');
    const quint32 matrix[9] = {0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000};
    for (quint32 m : matrix)
        put32(b, m);
    b.append(24, '\0');
    put32(b, 2);           // next track
    return box("mvhd", b);
}

// Duration of an MP4 file from its movie header; false when there is none.
bool mp4Duration(const QByteArray& data, qint64& ms)
{
    qint64 at = 0;
    while (at + 8 <= data.size()) {
        const quint32 size = get32(data, at);
        const QByteArray type = data.mid(at + 4, 4);
        if (size < 8 || at + size > data.size())
            return false;
        if (type == "moov") {
            qint64 in = at + 8;
            while (in + 8 <= at + size) {
                const quint32 sub = get32(data, in);
                if (sub < 8 || in + sub > at + size)
                    return false;
                if (data.mid(in + 4, 4) == "mvhd" && sub >= 32) {
                    const int version = static_cast<unsigned char>(data.at(in + 8));
                    quint64 scale = 0, duration = 0;
                    if (version == 1 && sub >= 44) {
                        scale = get32(data, in + 28);
                        duration = get64(data, in + 32);
                    } else {
                        scale = get32(data, in + 20);
                        duration = get32(data, in + 24);
                    }
                    if (scale == 0)
                        return false;
                    ms = static_cast<qint64>(duration * 1000 / scale);
                    return true;
                }
                in += sub;
            }
            return false;
        }
        at += size;
    }
    return false;
}

} // namespace

QByteArray fileBytes(int kind, qint64 ms)
{
    QByteArray out;
    if (kind == kKindTs) {
        const qint64 packets = std::clamp<qint64>(ms / kPacketMs, 8, kMaxPackets);
        QByteArray packet(kPacket, char(0xFF));
        packet[0] = 0x47;
        packet[1] = 0x1F;
        packet[2] = char(0xFF);
        packet[3] = 0x10;
        out.reserve(int(packets * kPacket));
        for (qint64 i = 0; i < packets; ++i)
            out += packet;
        return out;
    }
    QByteArray ftyp;
    ftyp.append("isom", 4);
    put32(ftyp, 0x200);
    ftyp.append("isommp41", 8);
    out += box("ftyp", ftyp);
    out += box("moov", movieHeader(quint32(std::clamp<qint64>(ms, 0, 0xFFFFFFFFLL))));
    out += box("mdat", QByteArray());
    return out;
}

int readFile(const QString& path, int& kind, qint64& ms)
{
    QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return SVC_ERR_NOT_FOUND;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return SVC_ERR_IO;
    const qint64 size = f.size();
    if (size > (kMaxPackets + 1) * kPacket * 4)
        return SVC_ERR_NOT_SUPPORTED;
    const QByteArray data = f.readAll();
    if (data.size() != size)
        return SVC_ERR_IO;
    if (size >= kPacket && size % kPacket == 0 && data.at(0) == 0x47) {
        for (qint64 at = 0; at < size; at += kPacket)
            if (data.at(int(at)) != 0x47)
                return SVC_ERR_NOT_SUPPORTED;
        kind = kKindTs;
        ms = size / kPacket * kPacketMs;
        return SVC_OK;
    }
    if (size >= 8 && data.mid(4, 4) == "ftyp" && mp4Duration(data, ms)) {
        kind = kKindMp4;
        return SVC_OK;
    }
    return SVC_ERR_NOT_SUPPORTED;
}

bool index(CHN_ID chn, N_TIME_T begin, N_TIME_T end, const QString& path)
{
    return Store::exec(QStringLiteral("INSERT INTO video_records (chn_id, source, type, begin_time, end_time, path) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {chn, int(RECORD_SRC_LOCAL), int(RECORD_TYPE_NORMAL), begin, end,
                        QFileInfo(path).absoluteFilePath()});
}

CHN_ID channelOf(const QString& path)
{
    QSqlQuery q(Store::db());
    if (!Store::exec(q, QStringLiteral("SELECT chn_id FROM video_records WHERE source = ? AND path = ? LIMIT 1"),
                     {int(RECORD_SRC_LOCAL), QFileInfo(path).absoluteFilePath()}) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

namespace {

// A few transport-stream recordings of the last hours in the default recording folder.
SeedRegistrar g_seed("video_local", 40, []() {
    struct Row { CHN_ID chn; const char* name; int agoSec; int sec; };
    const Row rows[] = {{110, "Lobby Camera", 3 * 3600, 60}, {110, "Lobby Camera", 2 * 3600, 72},
                        {102, "Entrance Camera", 3600, 45}};
    const N_TIME_T now = static_cast<N_TIME_T>(seedNow());
    const QString folder = dataDir() + QStringLiteral("record/");
    for (const Row& r : rows) {
        const QString name = QString::fromLatin1(r.name);
        if (!QDir(folder).mkpath(name))
            continue;
        const N_TIME_T begin = now - r.agoSec;
        const QString file = folder + name + QLatin1Char('/') + name + QLatin1Char('_')
            + QDateTime::fromSecsSinceEpoch(begin).toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".ts");
        QFile f(file);
        const QByteArray bytes = fileBytes(kKindTs, qint64(r.sec) * 1000);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            continue;
        f.close();
        index(r.chn, begin, begin + r.sec, file);
    }
});

} // namespace
} // namespace localfiles
} // namespace svc
