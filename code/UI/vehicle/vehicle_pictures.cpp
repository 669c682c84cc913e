#include "vehicle_pictures.h"
#include <QPainter>

QImage VehiclePictures::ScaleToWidth(const QImage& image, int width)
{
    if (image.isNull() || image.width() <= 0)
        return QImage();
    const int height = int(qint64(image.height()) * width / image.width());
    if (height <= 0)
        return QImage();
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void VehiclePictures::DrawFrame(QImage& image)
{
    if (image.isNull())
        return;
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB)
        image = image.convertToFormat(QImage::Format_ARGB32);
    QPainter p(&image);
    p.setPen(QPen(QColor(210, 210, 210, 255), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawRect(QRect(QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)));
}

QImage VehiclePictures::DecodeOr(const QByteArray& bytes, const QString& fallback)
{
    QImage image;
    if (!bytes.isEmpty() && image.loadFromData(bytes) && image.width() > 0)
        return image;
    return QImage(fallback);
}

QImage VehiclePictures::Framed(const QByteArray& bytes, const QString& fallback, int width)
{
    QImage image = ScaleToWidth(DecodeOr(bytes, fallback), width);
    DrawFrame(image);
    return image;
}
