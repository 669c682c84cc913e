#pragma once
// Records of a video channel's device configuration: image, encoding streams and on-screen display.
#include <QRect>
#include <QString>
#include <cstdint>

// Picture settings of one channel.
class CImageBean
{
public:
    int32_t brightness = 0;
    int32_t saturation = 0;
    int32_t contrast = 0;
    int32_t sharpness = 0;
    int32_t noiseReduction2D = 0;
    int32_t noiseReduction3D = 0;
    int32_t rotation = 0;   // 0 normal, 1 flip vertical, 2 flip horizontal, 3 180°, 4 90° cw, 5 90° acw
};

// One stream's encoding settings.
struct tagVideoStreamInfo
{
    uint32_t enabled = 0;
    uint32_t streamType = 0;     // 0 main, 1 sub, 2 third
    uint32_t subIndex = 0;
    uint32_t reserved1 = 0;
    uint32_t encodeFormat = 0;   // 0 MJPEG, 1 H.264, 2 H.265
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitRate = 0;        // Kbps
    uint32_t bitRateType = 0;    // 0 CBR, 1 VBR
    uint32_t frameRate = 0;
    uint32_t gop = 0;            // 0 IP, 1 IBP, 2 IBBP, 3 I
    uint32_t iFrameInterval = 0;
    uint32_t quality = 0;
    uint32_t smoothing = 0;
    uint32_t smartMode = 0;      // 0 off, 1 basic, 2 advanced
};

struct tagVideoStreamInfoList
{
    uint32_t streamCount = 0;
    tagVideoStreamInfo streams[16];
};

struct tagVideoResolution
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t reserved[3] = {};
};

// What one stream of a channel's encoder offers.
struct tagVideoStreamCap
{
    uint32_t streamType = 0;
    uint32_t resolutionCount = 0;   // 0 to 32
    uint32_t reserved1 = 0;
    uint32_t maxFrameRate = 0;      // H.264 and H.265; 0 not given
    uint32_t maxFrameRateMjpeg = 0; // 0 not given
    uint32_t reserved2[16] = {};
    tagVideoResolution resolutions[32];
    uint32_t smartEncode = 0;       // 0 none, 1 only off, other: off, basic, advanced
    uint32_t reserved3[7] = {};
};

struct tagVideoCapabilityInfo
{
    uint32_t reserved[3] = {};
    uint32_t formatCount = 0;
    uint32_t formats[5] = {};
    uint32_t gopCount = 0;          // 0: only IP
    uint32_t gops[53] = {};
    uint32_t streamCount = 0;
    tagVideoStreamCap streams[16];
};

// What a channel's on-screen display offers.
struct tagOsdCapabilities
{
    uint32_t supportLevel = 0;
    uint32_t fontSizeSupported = 0;
    uint32_t reserved1 = 0;
    uint32_t areaCount = 0;
    uint32_t overlayLineCount = 0;
    uint32_t contentSupported = 0;
    uint32_t kindCount = 0;
    uint32_t timeFormatCount = 0;
    uint32_t dateFormatCount = 0;
    uint32_t dateFormats[15] = {};
    uint32_t timeFormats[7] = {};
    uint32_t contentKinds[26] = {};
};

struct tagOsdLine
{
    uint32_t lineKind = 0;      // 1 to 24; 0 ends the list
    char lineText[68] = {};     // UTF-8, NUL-terminated
};

struct tagOsdItem
{
    uint32_t shown = 0;
    uint32_t reserved2 = 0;
    uint32_t lineSlots = 0;     // 0 to 8
    uint32_t posX = 0;          // 0 to 9999 across the picture
    uint32_t posY = 0;          // 0 to 9999 down the picture
    tagOsdLine lines[8];
};

struct tagOsdContent
{
    uint32_t itemCount = 0;
    tagOsdItem items[32];
};

struct tagOsdContentStyle
{
    uint32_t reserved1 = 0;
    uint32_t fontSize = 0;      // 0 X-large, 1 Large, 2 Medium, 3 Small
    uint32_t reserved2 = 0;
    uint32_t dateFormat = 0;
    uint32_t timeFormat = 0;
    uint32_t alignments[8] = {};  // 0 left, 1 right
    uint32_t reserved3 = 0;
};

// One display area drawn over a preview (AvSetOSDAreaRect).
class COSDArea
{
public:
    QRect areaRect;             // pane pixels; null at construction
    QString areaText;
    int32_t areaShown = 0;
    int64_t areaTextBytes = 0;
};
