#pragma once
// Pictures of the alarm record pages: the face of a record for its tile and the snapshot with the
// face marked for its details. Face rectangles are in ten-thousandths of the picture's size.
#include <QPixmap>
#include <QRect>
#include "CServiceManager.h"

class FaceRecordPicture
{
public:
    static constexpr int kTileW = 154;
    static constexpr int kTileH = 186;
    static constexpr int kDetailW = 380;
    static constexpr int kDetailH = 250;

    // Pixels of a face rectangle on a w x h picture, both corners included (unsigned 32-bit
    // products, truncated); invalid when right < left or bottom < top.
    static QRect FaceRect(const int32_t rect[4], int w, int h);
    // The record's face picture; else the face cut from the snapshot (an empty cut takes the whole
    // snapshot); else the fallback picture. Scaled to 154 x 186.
    static QPixmap TileFace(const CFaceAlarmLogInfo& record);
    // Encoded picture scaled to 154 x 186, the fallback when it does not decode.
    static QPixmap TilePicture(const QByteArray& bytes);
    // The snapshot stretched to 380 x 250 with the face outlined in red; the fallback picture
    // unscaled (and *decoded false) when it does not decode.
    static QPixmap DetailSnapshot(const CFaceAlarmLogInfo& record, bool* decoded = nullptr);
    static QPixmap Fallback();
};
