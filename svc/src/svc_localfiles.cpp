// Video family: local recording files (transport stream or MP4) and their index.
#include "svc_localfiles.h"
#include "svc_av_loader.h"
#include "svc_file_decoder.h"
#include "svc_media_writer.h"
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

namespace svc {
namespace localfiles {

int readFile(const QString& path, int& kind, qint64& ms)
{
    QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return SVC_ERR_NOT_FOUND;
    if (!info.isReadable())
        return SVC_ERR_IO;
    VideoFileInfo facts;
    const int r = FileDecoder::probe(path, facts);
    if (r == kErrVideoLibraries)
        return r;
    if (r != SVC_OK)
        return SVC_ERR_NOT_SUPPORTED;
    kind = facts.ts ? kKindTs : kKindMp4;
    ms = facts.durationMs;   // a single frame has no length
    return SVC_OK;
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

// Lengths of the seeded recordings (s).
constexpr int kSeedSec[3] = {20, 24, 15};

// A few short transport-stream recordings of the last hours in the default recording folder.
// Their starts fall on whole minutes, so that reseeding within a minute finds them written.
SeedRegistrar g_seedLocalfiles("video_local", 40, []() {
    // Without FFmpeg the site has no local recordings (the log says which library is missing).
    if (videoLibraries() != SVC_OK)
        return;
    struct Row { CHN_ID chn; const char* name; int agoSec; int sec; };
    const Row rows[] = {{110, "Lobby Camera", 3 * 3600, kSeedSec[0]}, {110, "Lobby Camera", 2 * 3600, kSeedSec[1]},
                        {102, "Entrance Camera", 3600, kSeedSec[2]}};
    const N_TIME_T now = static_cast<N_TIME_T>(seedNow());
    const QString folder = dataDir() + QStringLiteral("record/");
    for (const Row& r : rows) {
        const QString name = QString::fromLatin1(r.name);
        if (!QDir(folder).mkpath(name))
            continue;
        const N_TIME_T begin = (now - r.agoSec) / 60 * 60;
        const QString file = folder + name + QLatin1Char('/') + name + QLatin1Char('_')
            + QDateTime::fromSecsSinceEpoch(begin).toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".ts");
        if (!QFileInfo::exists(file)
            && !MediaWriter::writeFile(file, r.chn, name, qint64(begin) * 1000, qint64(r.sec) * 1000, MediaWriter::Ts))
            continue;
        index(r.chn, begin, begin + r.sec, file);
    }
});

} // namespace
} // namespace localfiles
} // namespace svc
