/*
 * Runs on its own thread and holds the shared mutex while it lists the pictures and thumbnails in
 * the two temporary folders. It makes a 174 by 120 thumbnail for each picture that has none, and
 * deletes thumbnails left with no picture.
 */
#include "shell_pic_transfer_thread.h"
#include "CCommonUtil.h"
#include "common_private_file.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QStringList>

PicTransferThread::PicTransferThread(QObject* parent, QRecursiveMutex* mutex) : QThread(parent), m_mutex(mutex)
{
}

void PicTransferThread::run()
{
    QMutexLocker lock(m_mutex);
    const QDir picDir(CCommonUtil::GetPicTempDir());
    const QDir litDir(CCommonUtil::GetLitPicTempDir());
    QStringList pictures;
    QStringList thumbs;
    CCommonUtil::FindPicFilesInDir(picDir.path(), pictures);
    CCommonUtil::FindPicFilesInDir(litDir.path(), thumbs);

    for (const QString& name : pictures) {
        // removeAll both skips pictures that already have a thumbnail and strikes that name from
        // thumbs, so after the loop only orphan thumbnail names remain.
        if (thumbs.removeAll(name) > 0)
            continue;
        QImage picture;
        // A picture that cannot be loaded is left without a thumbnail.
        if (!picture.load(picDir.filePath(name)))
            continue;
        PrivateFile::SaveImage(picture.scaled(kThumbWidth, kThumbHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                               litDir.filePath(name));
    }
    // Thumbnails without a picture.
    for (const QString& name : thumbs)
        QFile::remove(litDir.filePath(name));
}
