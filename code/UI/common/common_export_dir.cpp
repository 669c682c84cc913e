/*
 * Folder reads the record settings from the service manager, falling back to the documents folder,
 * then the home folder; StartPath joins a proposed file name onto that folder.
 */
#include "common_export_dir.h"
#include "CServiceManager.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ExportDir::Folder()
{
    CRecordParam record;
    if (CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, &record) == 0) {
        const QString configured = QString::fromUtf8(record.strDownloadPath.c_str());
        // A relative, missing or non-folder path falls through to the fallback.
        if (!configured.isEmpty() && QDir::isAbsolutePath(configured) && QFileInfo(configured).isDir())
            return QDir::cleanPath(configured);
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString ExportDir::StartPath(const QString& fileName)
{
    const QString folder = Folder();
    return fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
}
