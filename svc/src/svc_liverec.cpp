// Local and central recording of live panes, reported on the live-recording group (14).
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_events.h"
#include "svc_localfiles.h"
#include "svc_paths.h"
#include "svc_session.h"
#include "svc_video.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <map>

namespace svc {
namespace {

constexpr int kEventLocalRecordSaved = 67;
constexpr int kEventCentralRecordStopped = 68;
constexpr int kFormatTs = 1;

// What event 67 points to; kept until every observer has returned.
struct SavedRecording
{
    std::string path;   // UTF-8
    int kind = 0;       // 0 mp4, 1 ts
};

QMutex g_mutex;
std::map<quintptr, qint64> g_localStarts;   // pane -> start (ms since the epoch)

QString fileStem(const QString& name)
{
    QString out;
    for (QChar c : name)
        out += QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32 ? QChar('_') : c;
    out.replace(QStringLiteral(".."), QStringLiteral("_"));
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("channel") : out;
}

int writeRecording(CHN_ID chn, const QString& chnName, qint64 startMs, SavedRecording& saved)
{
    CRecordParam cfg;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, &cfg);
    QString folder = QString::fromStdString(cfg.strLocalPath);
    if (folder.isEmpty())
        folder = dataDir() + QStringLiteral("record/");
    const QString name = fileStem(chnName);
    QDir dir(folder);
    if (!dir.mkpath(name))
        return SVC_ERR_IO;
    const int format = cfg.nLocalFormat == kFormatTs ? kFormatTs : 0;
    const QString ext = format == kFormatTs ? QStringLiteral(".ts") : QStringLiteral(".mp4");
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(startMs);
    const QString stem = dir.absoluteFilePath(name) + QLatin1Char('/') + name + QLatin1Char('_')
        + start.toString(QStringLiteral("yyyyMMddhhmmss"));
    QString file = stem + ext;
    for (int n = 1; QFileInfo::exists(file); ++n)
        file = stem + QStringLiteral("_%1").arg(n) + ext;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return SVC_ERR_IO;
    const QByteArray bytes = localfiles::fileBytes(format, QDateTime::currentMSecsSinceEpoch() - startMs);
    if (f.write(bytes) != bytes.size() || !f.flush())
        return SVC_ERR_IO;
    f.close();
    // The index holds what the file holds.
    int kind = 0;
    qint64 ms = 0;
    if (localfiles::readFile(file, kind, ms) == SVC_OK) {
        const N_TIME_T begin = static_cast<N_TIME_T>(startMs / 1000);
        localfiles::index(chn, begin, begin + static_cast<N_TIME_T>((ms + 999) / 1000), file);
    }
    saved.path = file.toStdString();
    saved.kind = format;
    return SVC_OK;
}

void paneChanged(quintptr hwnd)
{
    raiseEvent(EVENT_GROUP_PANE, CEventBean(PANE_EVENT_STATUS, static_cast<long long>(hwnd)));
}

} // namespace
} // namespace svc

using namespace svc;

int CServiceManager::AvStartRecord(N_HWND hWnd)
{
    SVC_ENTER("AvStartRecord", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    if (const int refused = requireLogin())
        return refused;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    CHN_ID chn = 0;
    QString name;
    bool was = false;
    {
        QMutexLocker lock(&g_mutex);
        if (!setPaneRecording(h, false, true, chn, name, was))
            return SVC_ERR_FAILED;
        if (!was)
            g_localStarts[h] = QDateTime::currentMSecsSinceEpoch();
    }
    if (was)
        return SVC_ERR_BUSY;
    paneChanged(h);
    logChannelOp(53, chn, SVC_OK);
    return SVC_OK;
}

int CServiceManager::AvStopRecord(N_HWND hWnd)
{
    SVC_ENTER("AvStopRecord", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    CHN_ID chn = 0;
    QString name;
    bool was = false;
    qint64 start = 0;
    {
        QMutexLocker lock(&g_mutex);
        if (!setPaneRecording(h, false, false, chn, name, was) || !was) {
            g_localStarts.erase(h);
            return SVC_ERR_FAILED;
        }
        auto it = g_localStarts.find(h);
        start = it != g_localStarts.end() ? it->second : QDateTime::currentMSecsSinceEpoch();
        g_localStarts.erase(h);
    }
    paneChanged(h);
    auto saved = std::make_shared<SavedRecording>();
    const int r = writeRecording(chn, name, start, *saved);
    logChannelOp(54, chn, r);
    if (r != SVC_OK)
        return r;
    CEventBean ev(kEventLocalRecordSaved, 0, static_cast<long long>(reinterpret_cast<quintptr>(&saved->path)),
                  static_cast<long long>(reinterpret_cast<quintptr>(&saved->kind)));
    raiseEvent(EVENT_GROUP_LIVE_RECORD, ev, saved);
    return SVC_OK;
}

int CServiceManager::AvStartManualRec(N_HWND hWnd)
{
    SVC_ENTER("AvStartManualRec", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    if (const int refused = requireLogin())
        return refused;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    CHN_ID chn = 0;
    QString name;
    bool was = false;
    if (!setPaneRecording(h, true, true, chn, name, was))
        return SVC_ERR_FAILED;
    if (was)
        return SVC_ERR_BUSY;
    paneChanged(h);
    return SVC_OK;
}

int CServiceManager::AvStopManualRec(N_HWND hWnd)
{
    SVC_ENTER("AvStopManualRec", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    CHN_ID chn = 0;
    QString name;
    bool was = false;
    if (!setPaneRecording(h, true, false, chn, name, was) || !was)
        return SVC_ERR_FAILED;
    paneChanged(h);
    raiseEvent(EVENT_GROUP_LIVE_RECORD, CEventBean(kEventCentralRecordStopped));
    return SVC_OK;
}
