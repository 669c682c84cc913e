/*
 * Writes each log entry both to an in-memory list of recent lines and, appended, to a log file in
 * the data folder that is rotated once it grows past a size limit. One process-wide LogState,
 * built on first use, holds the mutex, the file and the recent list, and write, recent,
 * clearRecent and closeFile all lock it. The file is opened lazily by write, so after closeFile or
 * a rotation the next write opens it again. The CServiceManager SysLog overloads turn their text
 * into a QString and pass it to write.
 */
#include "svc_syslog.h"
#include "svc_core.h"
#include "svc_paths.h"
#include "CServiceManager.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace svc {

namespace {
// The size is checked after each write, so a file can pass 5 MiB by up to one entry before it is
// rotated.
constexpr qint64 kMaxFileSize = 5 * 1024 * 1024;
// Counting the live file: rotation keeps quorvex.log.1 to quorvex.log.4 beside it.
constexpr int kKeptFiles = 5;
// When the list is full, the oldest half is dropped: 5000 lines become 2500, and then the new line
// is appended.
constexpr int kRecentLines = 5000;

struct LogState
{
    QMutex mutex;
    QFile file;
    QVector<LogLine> recent;
};
LogState& logState()
{
    static LogState s;
    return s;
}

// Source names as the repository knows them: a compiler may hand in an absolute path
// or one relative to the build folder.
QString repositoryRelative(const char* file)
{
    // A null file gives an empty name; backslashes become slashes so that one search covers both
    // kinds of path.
    QString source = file ? QString::fromUtf8(file) : QString();
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    int cut = -1;
    // The earliest of these folders wins: "C:/w/svc/src/a.cpp" becomes "svc/src/a.cpp".
    for (const char* top : {"/code/", "/svc/", "/tests/", "/bench/", "/tools/"}) {
        const int at = source.indexOf(QLatin1String(top));
        if (at >= 0 && (cut < 0 || at < cut))
            cut = at;
    }
    if (cut >= 0)
        return source.mid(cut + 1);
    // With no known folder, leading "../" and "./" parts are stripped: "../../lib/x.cpp" becomes
    // "lib/x.cpp".
    while (source.startsWith(QLatin1String("../")) || source.startsWith(QLatin1String("./")))
        source.remove(0, source.indexOf(QLatin1Char('/')) + 1);
    return source;
}

void rotate(LogState& s, const QString& path)
{
    s.file.close();
    // The oldest copy is removed and the rest are shifted from the highest number down, so that
    // each rename finds its target name free.
    QFile::remove(path + QStringLiteral(".%1").arg(kKeptFiles - 1));
    for (int i = kKeptFiles - 2; i >= 1; --i)
        QFile::rename(path + QStringLiteral(".%1").arg(i), path + QStringLiteral(".%1").arg(i + 1));
    // The file stays closed, so the next write creates a new live file.
    QFile::rename(path, path + QStringLiteral(".1"));
}
} // namespace

void SysLogger::write(long long pid, unsigned long long tid, int level, const char* file, int line, const QString& text)
{
    LogState& s = logState();
    // The name is worked out before the lock is taken, which keeps that work out of the locked
    // section.
    const QString source = repositoryRelative(file);
    QMutexLocker lock(&s.mutex);
    if (s.recent.size() >= kRecentLines)
        s.recent.remove(0, kRecentLines / 2);
    s.recent.append(LogLine{level, source, line, text});

    const QString dir = dataDir() + QStringLiteral("log");
    const QString path = dir + QStringLiteral("/quorvex.log");
    if (!s.file.isOpen()) {
        makeFolder(dir);
        s.file.setFileName(path);
        // If the file cannot be opened, the entry stays only in the recent list; the next write
        // tries to open it again.
        if (!s.file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        s.file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // One line per entry whatever the text holds: control characters are escaped.
    const QByteArray bytes = QStringLiteral("%1 [%2:%3] L%4 %5:%6 %7\n")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
                                      QString::number(pid), QString::number(tid), QString::number(level),
                                      escapeForLog(source), QString::number(line), escapeForLog(text))
                                 .toUtf8();
    s.file.write(bytes);
    s.file.flush();
    // The size is read after the flush, so it includes this entry.
    if (s.file.size() > kMaxFileSize)
        rotate(s, path);
}

QVector<LogLine> SysLogger::recent()
{
    LogState& s = logState();
    QMutexLocker lock(&s.mutex);
    // Returns a copy taken under the lock.
    return s.recent;
}

void SysLogger::clearRecent()
{
    LogState& s = logState();
    QMutexLocker lock(&s.mutex);
    s.recent.clear();
}

void SysLogger::closeFile()
{
    LogState& s = logState();
    QMutexLocker lock(&s.mutex);
    s.file.close();
}

} // namespace svc

void CServiceManager::SysLog(long long pid, unsigned long long tid, int level, const char* file, int line,
                             const std::string& text)
{
    svc::SysLogger::write(pid, tid, level, file, line, QString::fromStdString(text));
}

void CServiceManager::SysLog(long long pid, unsigned long long tid, int level, const char* file, int line,
                             const QString& text)
{
    svc::SysLogger::write(pid, tid, level, file, line, text);
}

void CServiceManager::SysLog(long long pid, unsigned long long tid, int level, const char* file, int line,
                             const char* text)
{
    // A null text is logged as empty.
    svc::SysLogger::write(pid, tid, level, file, line, text ? QString::fromUtf8(text) : QString());
}
