/*
 * Builds the pixmaps of alarm record pages from a record's encoded pictures, decoding afresh on
 * each call. Every path returns a picture, with Fallback standing in for bytes that do not decode.
 */
#include "face_recordpicture.h"
#include <QImage>
#include <QPainter>

namespace {
int edgeRecordpicture(int32_t value, int size)
{
    return int(quint32(value) * quint32(size) / 10000u);
}
} // namespace

QRect FaceRecordPicture::FaceRect(const int32_t rect[4], int w, int h)
{
    return QRect(QPoint(edgeRecordpicture(rect[0], w), edgeRecordpicture(rect[1], h)), QPoint(edgeRecordpicture(rect[2], w), edgeRecordpicture(rect[3], h)));
}

QPixmap FaceRecordPicture::Fallback()
{
    return QPixmap(QStringLiteral(":/pic/status/load_pic_fail_2.png"));
}

QPixmap FaceRecordPicture::TileFace(const CFaceAlarmLogInfo& record)
{
    QImage img;
    // The face is cut from the snapshot only when the face picture fails to decode and a snapshot
    // exists.
    if (!img.loadFromData(record.facePic) && !record.snapPic.isNull()) {
        QImage scene;
        if (scene.loadFromData(record.snapPic) && !scene.isNull()) {
            QRect cut = FaceRect(record.faceRect, scene.width(), scene.height());
            // Clamps the cut to the picture. A right edge of 10000 on a 640-wide snapshot gives
            // pixel 640, one past the last column, and the intersection trims it to 639.
            if (cut.isValid())
                cut = cut.intersected(scene.rect());
            img = cut.isValid() && !cut.isEmpty() ? scene.copy(cut) : scene;
        }
    }
    if (img.isNull())
        return Fallback().scaled(kTileW, kTileH, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return QPixmap::fromImage(img.scaled(kTileW, kTileH, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QPixmap FaceRecordPicture::TilePicture(const QByteArray& bytes)
{
    QPixmap pic;
    if (!pic.loadFromData(bytes) || pic.isNull())
        pic = Fallback();
    return pic.scaled(kTileW, kTileH, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QPixmap FaceRecordPicture::DetailSnapshot(const CFaceAlarmLogInfo& record, bool* decoded)
{
    QPixmap snap;
    const bool ok = snap.loadFromData(record.snapPic) && !snap.isNull();
    if (decoded)
        *decoded = ok;
    if (!ok)
        return Fallback();
    // Stretched to 380 x 250 ignoring aspect. The face rectangle is computed on that same size, so
    // the box matches the stretched picture.
    QPixmap shown = snap.scaled(kDetailW, kDetailH, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter p(&shown);
    p.setPen(QPen(QColor(255, 0, 0), 2, Qt::SolidLine));
    p.drawRect(FaceRect(record.faceRect, kDetailW, kDetailH));
    return shown;
}
