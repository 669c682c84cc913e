#pragma once
// Minimal GIF89a writer for short looping animations with one transparent colour.
#include <QByteArray>
#include <QImage>
#include <QList>

namespace picgen {
// All frames the same size; delay in hundredths of a second; pixels less than half
// opaque become transparent.
QByteArray encodeGif(const QList<QImage>& frames, int delayCs);
} // namespace picgen
