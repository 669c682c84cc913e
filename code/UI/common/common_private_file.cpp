/*
 * Creates files readable and writable by the owner alone and writes encoded images into them.
 */
#include "common_private_file.h"
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

void PrivateFile::Prepare(const QString& path)
{
    constexpr QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile f(path);
    if (!f.exists()) {
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.close();
    }
    if (f.permissions() != owner)
        f.setPermissions(owner);
}

bool PrivateFile::SaveImage(const QImage& image, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    // Encoding into memory first leaves the file untouched when the image is null or cannot be
    // encoded; an empty suffix passes no format name.
    if (image.isNull() || !image.save(&buffer, format.isEmpty() ? nullptr : format.constData()))
        return false;
    // Narrowed before the truncating open, so the new bytes never sit in a file with wider rights.
    Prepare(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    return written && f.error() == QFileDevice::NoError;
}
