#pragma once
// Picture helpers of the vehicle pages: scaling to a fixed width with the height in proportion,
// and the light grey 2-pixel frame along a picture's edge.
#include <QImage>
#include <QString>

class VehiclePictures
{
public:
    // The image scaled to width (height * width / its width, fast transformation); a null image
    // when it has no width or the height comes out 0, so nothing divides by 0.
    static QImage ScaleToWidth(const QImage& image, int width);
    // The frame from (0, 0) to (width - 1, height - 1), RGB 210, 210, 210.
    static void DrawFrame(QImage& image);
    // Decoded from bytes, else loaded from the fallback resource.
    static QImage DecodeOr(const QByteArray& bytes, const QString& fallback);
    // Decoded, scaled to width and framed; the fallback stands in when the bytes do not decode.
    static QImage Framed(const QByteArray& bytes, const QString& fallback, int width);
};
