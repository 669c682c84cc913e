/*
 * WriteProblem climbs from the folder to its nearest existing ancestor and tests it by creating a
 * temporary file there; CannotWriteText formats a returned reason for display.
 */
#include "common_folder_check.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

QString FolderCheck::WriteProblem(const QString& folder)
{
    QFileInfo info(QDir::cleanPath(QDir(folder).absolutePath()));
    // The folders below the nearest existing one are made when a file is written.
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        // At the file system root the parent equals the path itself, so the climb stops there
        // instead of looping forever.
        if (parent == info.absoluteFilePath())
            break;
        info.setFile(parent);
    }
    if (!info.exists())
        return tr("\"%1\" does not exist").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    if (!info.isDir())
        return tr("\"%1\" is not a folder").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    // QTemporaryFile removes its file when it leaves scope, so the probe is gone after return.
    QTemporaryFile probe(info.absoluteFilePath() + QStringLiteral("/.write-check-XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    return QString();
}

QString FolderCheck::CannotWriteText(const QString& folder, const QString& reason)
{
    return tr("The folder \"%1\" cannot be written: %2.").arg(QDir::toNativeSeparators(folder), reason);
}
