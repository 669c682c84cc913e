/*
 * Gathers general helpers of the service: a private data folder with owner-only files, local-time
 * text, IPv4 parsing, time-zone queries, opening a folder on the desktop, and thin wrappers over
 * the secret functions. dataDir creates the data folder with owner-only rights the first time it
 * is missing. writePrivateFile and makeFolder build on it, and keepPrivate tightens the rights of
 * every entry between a target and that folder. The time formatters share localFields, which
 * reloads the zone at most once a second across threads, and they fall back to Qt when the C
 * library cannot split an instant. Results use the service codes of svc_errors.h.
 */
#include "CCommonUtil.h"
#include "svc_core.h"
#include "svc_errors.h"
#include "svc_paths.h"
#include "svc_secret.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QStandardPaths>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace svc {

QString dataDir()
{
    // An environment variable overrides the location; without it, the platform's generic data
    // folder with a fixed subfolder is used.
    QString dir = qEnvironmentVariable("QUORVEX_DATA_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quorvex");
    // cleanPath drops any trailing slash and doubled separators, so the slash appended on return
    // is the only one and callers can append a file name directly.
    dir = QDir::cleanPath(dir);
    // A new data folder is the owner's alone.
    if (!QFileInfo::exists(dir) && QDir().mkpath(dir))
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir + QLatin1Char('/');
}

bool writePrivateFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // Create with owner-only rights before any byte is written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // If the rights cannot be narrowed, the just-opened file is removed and false is returned, so
    // no file with wider rights is left behind.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.close();
        f.remove();
        return false;
    }
    // A short write or a failed flush counts as failure and removes the file. Because of Truncate,
    // any earlier content is gone either way.
    const bool ok = f.write(data) == data.size() && f.flush();
    f.close();
    if (!ok)
        f.remove();
    return ok;
}

void keepPrivate(const QString& path)
{
    // Both paths are made absolute and cleaned so that relative paths or paths with .. segments
    // compare by prefix. Paths outside the data folder, and the folder itself, are left alone.
    const QString root = QDir::cleanPath(QFileInfo(dataDir()).absoluteFilePath());
    QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!p.startsWith(root + QLatin1Char('/')))
        return;
    const QFileDevice::Permissions file = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Walks from the target up through its parents and stops before the data folder: for root /d
    // and path /d/a/b.txt it visits /d/a/b.txt and then /d/a. Symbolic links and missing entries
    // are skipped rather than followed.
    for (; p.size() > root.size(); p = QFileInfo(p).path()) {
        const QFileInfo info(p);
        if (info.isSymLink() || !info.exists())
            continue;
        const QFileDevice::Permissions want = info.isDir() ? file | QFileDevice::ExeOwner : file;
        // The current user's bits are masked out before comparing, because Qt reports them
        // alongside the owner's. Files want owner read-write and folders also owner execute.
        // Rights are written only when they differ.
        if ((info.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser)) != want)
            QFile::setPermissions(p, want);
    }
}

bool makeFolder(const QString& dir)
{
    // mkpath also succeeds when the folder already exists, so a call on an existing folder still
    // re-applies owner-only rights up to the data folder.
    if (!QDir().mkpath(dir))
        return false;
    keepPrivate(dir);
    return true;
}

} // namespace svc

namespace {

// Local date and time fields of an instant. glibc re-reads the zone file on every tzset() when
// TZ is unset (Qt's conversion calls it several times a call), so the zone is looked at again
// at most once a second; conversions in between use the zone already loaded.
bool localFields(N_TIME_T t, std::tm& out)
{
    // Starts a million milliseconds in the past so the very first call always reloads the zone.
    static std::atomic<long long> lastZoneCheck{-1000000};
    const long long now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    long long last = lastZoneCheck.load(std::memory_order_relaxed);
    // The compare-exchange lets only one of the threads arriving within the same second call
    // tzset. A loser sees last already moved on, skips the reload and converts with the zone
    // already loaded.
    if (now - last >= 1000 && lastZoneCheck.compare_exchange_strong(last, now))
        tzset();
    const std::time_t tt = t;
    // localtime_r is the reentrant form, so concurrent callers each fill their own fields.
    return localtime_r(&tt, &out) != nullptr;
}

// The local time of t in a Qt date format, by the C library where the fields suffice.
std::string localText(N_TIME_T t, bool withDate, bool withSeconds, const QString& qtFormat)
{
    std::tm tm{};
    if (!localFields(t, tm))
        return QDateTime::fromSecsSinceEpoch(t).toString(qtFormat).toStdString();
    char text[80]; // fits any int in each field
    // withDate always includes seconds; withSeconds matters only without a date. For example,
    // 00:05:09 local with neither flag gives 00:05.
    if (withDate)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour, tm.tm_min, tm.tm_sec);
    else if (withSeconds)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", tm.tm_hour, tm.tm_min);
    return text;
}

} // namespace

std::string CCommonUtil::GetModulePath()
{
    // Without an application object Qt cannot report its folder, so the executable link under
    // /proc is resolved instead.
    QString dir;
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    else
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return (QDir::cleanPath(dir) + QLatin1Char('/')).toStdString();
}

std::string CCommonUtil::GetDefaultDataPath()
{
    return svc::dataDir().toStdString();
}

unsigned long CCommonUtil::ToULongIp(const std::string& ip)
{
    const QStringList parts = QString::fromStdString(ip).trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return 0;
    unsigned long v = 0;
    for (const QString& p : parts) {
        bool ok = false;
        const uint b = p.toUInt(&ok);
        if (!ok || b > 255 || p.isEmpty())
            return 0;
        v = (v << 8) | b;
    }
    return v;
}

std::string CCommonUtil::AscLocalTime2SysTime(const std::string& localTime)
{
    // The text is read as local time in exactly this pattern; an unparsable string gives an empty
    // result rather than a time.
    const QDateTime local = QDateTime::fromString(QString::fromStdString(localTime), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!local.isValid())
        return std::string();
    return local.toUTC().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
}

std::string CCommonUtil::GetLocalTimeString(N_TIME_T t)
{
    return localText(t, true, true, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

N_TIME_T CCommonUtil::TimeStringToSecCount(const std::string& text)
{
    const QDateTime t =
        QDateTime::fromString(QString::fromStdString(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Unparsable text maps to 0, the epoch itself, so a caller cannot tell it from a genuine epoch
    // time.
    return t.isValid() ? N_TIME_T(t.toSecsSinceEpoch()) : 0;
}

std::string CCommonUtil::GetLocalTimeString2(N_TIME_T t)
{
    return localText(t, false, false, QStringLiteral("HH:mm"));
}

std::string CCommonUtil::GetLocalTimeString4(N_TIME_T t)
{
    return localText(t, false, true, QStringLiteral("HH:mm:ss"));
}

void CCommonUtil::GetDayBeginEndTime(const QDate& date, N_TIME_T& begin, N_TIME_T& end)
{
    // The end is the day's last whole second, so a range built from these two values is inclusive
    // at both ends.
    begin = static_cast<N_TIME_T>(QDateTime(date, QTime(0, 0, 0)).toSecsSinceEpoch());
    end = static_cast<N_TIME_T>(QDateTime(date, QTime(23, 59, 59)).toSecsSinceEpoch());
}

int CCommonUtil::GetTimeZone()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime now = QDateTime::currentDateTime();
    // Without a valid system zone, the standard offset is estimated from the current UTC offset,
    // minus an hour while daylight saving is in force. Integer division truncates, so a +5:30 zone
    // reports 5.
    if (!zone.isValid())
        return (now.offsetFromUtc() / 3600) - (now.isDaylightTime() ? 1 : 0);
    // The standard offset leaves daylight saving out; GetDST reports that separately.
    return zone.standardTimeOffset(now) / 3600;
}

int CCommonUtil::GetDST()
{
    return QDateTime::currentDateTime().isDaylightTime() ? 1 : 0;
}

int CCommonUtil::SelectAssignedFile(const std::string& path)
{
    svc::Journal::record(QStringLiteral("SelectAssignedFile"), QString::fromStdString(path));
    const QFileInfo fi(QString::fromStdString(path));
    const QString folder = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
    // For a file path the containing folder is opened. A missing folder is reported before any
    // desktop call.
    if (!QFileInfo::exists(folder))
        return SVC_ERR_NOT_FOUND;
    // With the environment switch set, the desktop is never asked, and an existing folder still
    // reports success.
    if (qEnvironmentVariableIsSet("QUORVEX_NO_DESKTOP"))
        return SVC_OK;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)) ? SVC_OK : SVC_ERR_FAILED;
}

std::string CCommonUtil::Encrypt(const std::string& plain)
{
    return svc::encryptSecret(QString::fromStdString(plain)).toStdString();
}

int CCommonUtil::Encrypt(const std::string& in, std::string& out)
{
    out = svc::encryptSecretAlways(QString::fromStdString(in)).toStdString();
    // Unlike the one-argument form, this one reports an empty result as failure.
    return out.empty() ? SVC_ERR_FAILED : SVC_OK;
}

std::string CCommonUtil::Decrypt(const std::string& cipher)
{
    return svc::decryptSecret(QString::fromStdString(cipher)).toStdString();
}

int CCommonUtil::ClearTextEncrypt(const std::string& in, std::string& out)
{
    const QString sealed = svc::sealSecret(QByteArray::fromStdString(in));
    out = sealed.toStdString();
    // An empty sealed text is the only case treated as a failure here.
    return sealed.isEmpty() ? SVC_ERR_SYSTEM : SVC_OK;
}

int CCommonUtil::ClearTextDecrypt(const std::string& in, std::string& out)
{
    QByteArray plain;
    // On failure the output is cleared, so no text from an earlier call remains in it.
    if (!svc::openSecret(QString::fromStdString(in), plain)) {
        out.clear();
        return SVC_ERR_INVALID_PARAM;
    }
    out = plain.toStdString();
    return SVC_OK;
}
