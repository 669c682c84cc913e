// Picture folders and free file names.
#include "CCommonUtil.h"
#include "svc_paths.h"
#include <QDir>
#include <QFileInfo>
#include <QStringList>

// The path is svc::dataDir() followed directly by "temp", with no separator added and no trailing
// slash. makeFolder is asked for the folder on every call, so callers never need to create it
// themselves.
QString CCommonUtil::GetPicTempDir()
{
    const QString dir = svc::dataDir() + QStringLiteral("temp");
    svc::makeFolder(dir);
    return dir;
}

// The parent folder is made first through GetPicTempDir. Unlike that parent, this path ends with a
// slash.
QString CCommonUtil::GetLitPicTempDir()
{
    const QString dir = GetPicTempDir() + QStringLiteral("/lit/");
    svc::makeFolder(dir);
    return dir;
}

// Answers 8 for an empty path or a missing folder and leaves names untouched. Otherwise names is
// replaced with bare file names (not paths) of .jpg, .jpeg, .png and .bmp files, sorted by name
// ignoring case.
int CCommonUtil::FindPicFilesInDir(const QString& dir, QStringList& names)
{
    QDir d(dir);
    if (dir.isEmpty() || !d.exists())
        return 8;
    names = d.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.bmp")},
                        QDir::Files, QDir::Name | QDir::IgnoreCase);
    return 0;
}

// Answers a stem, never a full name: stem itself when stem+ext is free, else the first free
// "stem(n)". For example, with a.jpg and a(1).jpg present, "a", ".jpg" gives "a(2)".
std::string CCommonUtil::GenSameFileName(const std::string& stem, const std::string& ext)
{
    const QString s = QString::fromStdString(stem);
    const QString e = QString::fromStdString(ext);
    if (!QFileInfo::exists(s + e))
        return stem;
    for (int n = 1;; ++n) {
        const QString candidate = s + QStringLiteral("(%1)").arg(n);
        if (!QFileInfo::exists(candidate + e))
            return candidate.toStdString();
    }
}
