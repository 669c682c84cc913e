#pragma once
// Read-only constants shared by the whole client: speed labels, the colour palette and the
// characters a file name may not hold. Built before main, never written.
#include <QColor>
#include <QString>
#include <QColor>

// Playback speed labels, slowest reverse to fastest forward; label 7 is normal speed.
extern const QString g_strPlaySpeedList[12];
// Forward speeds of the fast playback type and of a pane's speed pop-up.
extern const QString g_strFastSpeedList[5];
// The same twelve labels for synchronous playback.
extern const QString g_strPlaySpeedList2[12];
// The same twelve labels for video-wall playback.
extern const QString g_strWallSpeedList[12];

// Characters a file name may not hold: \ / : * ? " < > |
extern const QString g_strInvalidFileChars;

// Colours used by painting code throughout, read by entry number 0 to 108.
extern const QColor g_colorPalette[109];
