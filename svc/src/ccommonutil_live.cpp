// CCommonUtil helpers of the live screens: pane counts of layouts, recording file names.
#include "CCommonUtil.h"
#include <QDir>
#include <QFileInfo>
#include <QString>

int CCommonUtil::GetWndCountByViewLayout(tagVideoLayout layout)
{
    // Indexed by the layout's value, for example value 3 gives 4 panes. A value outside the table
    // gives 0, so callers must treat 0 as an unknown layout.
    static const int kCounts[] = {1, 2, 3, 4, 4, 4, 5, 5, 6, 7, 8, 9, 10, 10, 13, 16, 17, 25, 32, 36, 64};
    const int i = static_cast<int>(layout);
    return i >= 0 && i < static_cast<int>(sizeof(kCounts) / sizeof(kCounts[0])) ? kCounts[i] : 0;
}

QString CCommonUtil::GetFileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString CCommonUtil::GetFilePath(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).path();
}

int CCommonUtil::GetRecordFileRealName(std::string& dir, std::string& name, int& kind)
{
    const QFileInfo f(QString::fromStdString(dir), QString::fromStdString(name));
    // 8 signals an empty name or an entry that is not a file. On success the name is replaced by
    // the file name QFileInfo reports.
    if (name.empty() || !f.isFile())
        return 8;   // not found
    if (kind != 0 && kind != 1)
        kind = f.suffix().compare(QLatin1String("ts"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    name = f.fileName().toStdString();
    return 0;
}

void CCommonUtil::ConvertFolderPath(const QString& in, QString& out)
{
    if (in.isEmpty()) {
        out.clear();
        return;
    }
    const bool trailing = in.endsWith(QLatin1Char('/')) || in.endsWith(QLatin1Char('\\'));
    out = QDir::cleanPath(QDir::fromNativeSeparators(in));
    if (trailing && !out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
}
