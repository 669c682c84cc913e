// CCommonUtil helpers of the download family.
#include "CCommonUtil.h"
#include "svc_core.h"
#include "svc_errors.h"
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QUrl>

std::string CCommonUtil::GetRecordFileChnName(std::string& fileName)
{
    // The name is read in the local 8-bit encoding, with backslashes turned into slashes so a
    // Windows path still yields its last part. At most one .mp4 or .ts extension is removed, in
    // any letter case: CAM1.MP4 gives CAM1.
    QString name = QFileInfo(QDir::fromNativeSeparators(QString::fromLocal8Bit(fileName.c_str()))).fileName();
    for (const QString& ext : {QStringLiteral(".mp4"), QStringLiteral(".ts")})
        if (name.endsWith(ext, Qt::CaseInsensitive)) {
            name.chop(ext.size());
            break;
        }
    return name.toLocal8Bit().toStdString();
}

int CCommonUtil::FindFileExists(std::string path)
{
    const QFileInfo info(QString::fromStdString(path));
    // Folders and missing paths both give 0.
    return info.exists() && info.isFile() ? 1 : 0;
}

int CCommonUtil::SecCountToString2(int seconds, std::string& text)
{
    // Negative counts print as 00:00:00. Hours do not wrap at 24, so 90061 seconds gives 25:01:01.
    const int s = seconds < 0 ? 0 : seconds;
    text = QStringLiteral("%1:%2:%3")
               .arg(s / 3600, 2, 10, QLatin1Char('0'))
               .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
               .arg(s % 60, 2, 10, QLatin1Char('0'))
               .toStdString();
    return SVC_OK;
}

int CCommonUtil::SelectAssignedFile(const QString& path)
{
    return SelectAssignedFile(path.toStdString());
}
