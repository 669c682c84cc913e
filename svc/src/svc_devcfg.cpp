// Device configuration of video channels: image, encoding streams and on-screen display, stored
// per channel; channels without a stored record answer with defaults fit for their stream count.
#include "svc_devcfg.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_org_store.h"
#include "svc_session.h"
#include "svc_store.h"
#include "svc_video.h"
#include <QMutex>
#include <QSqlQuery>
#include <cstring>
#include <map>
#include <type_traits>

namespace svc {
namespace devcfg {
namespace {

// Value of the kind column in res_devcfg; each kind holds one raw struct per channel.
enum Kind
{
    kImage = 1,
    kCapability = 2,
    kStreams = 3,
    kOsdCapability = 4,
    kOsdContent = 5,
    kOsdStyle = 6
};

// Image records and main streams read by the renderer on every frame.
QMutex g_mutex;
// Looks per channel built by frameLook; forget and reset drop entries after stored image or
// streams change.
std::map<CHN_ID, FrameLook> g_looks;

template <typename T>
bool readStored(CHN_ID chn, Kind kind, T& out)
{
    static_assert(std::is_trivially_copyable_v<T>, "stored as raw bytes");
    QSqlQuery q(Store::db());
    // Returns false when the query fails or no row exists for this channel and kind; the caller
    // then uses its default.
    if (!Store::exec(q, QStringLiteral("SELECT data FROM res_devcfg WHERE chn = ? AND kind = ?"), {chn, int(kind)}) || !q.next())
        return false;
    const QByteArray data = q.value(0).toByteArray();
    if (data.size() != int(sizeof(T)))
        return false;   // written by another layout: the default stands
    std::memcpy(&out, data.constData(), sizeof(T));
    return true;
}

template <typename T>
bool writeStored(CHN_ID chn, Kind kind, const T& rec)
{
    static_assert(std::is_trivially_copyable_v<T>, "stored as raw bytes");
    // The struct's bytes are stored as they lie in memory, so readStored accepts them back only at
    // the same size.
    const QByteArray data(reinterpret_cast<const char*>(&rec), int(sizeof(T)));
    return Store::exec(QStringLiteral("INSERT OR REPLACE INTO res_devcfg (chn, kind, data) VALUES (?, ?, ?)"),
                       {chn, int(kind), data});
}

// Must follow each write of image or streams, or frameLook keeps serving the old look.
void forget(CHN_ID chn)
{
    QMutexLocker lock(&g_mutex);
    g_looks.erase(chn);
}

// Stream count of the channel, clamped to 1..3: 5 gives 3 and 0 gives 1; an unknown channel counts
// as one stream.
int streamsOf(CHN_ID chn)
{
    VideoChannel c;
    if (!videoChannel(chn, c))
        return 1;
    return std::max(1, std::min(c.streams, 3));
}

// Defaults that frameLook compares a stored image against to set adjusted.
CImageBean defaultImage()
{
    CImageBean i;
    i.brightness = i.saturation = i.contrast = i.sharpness = 128;
    i.noiseReduction2D = i.noiseReduction3D = 64;
    return i;
}

void setResolutions(tagVideoStreamCap& s, std::initializer_list<std::pair<uint32_t, uint32_t>> list)
{
    // Replaces any earlier list; the count ends equal to the list length, at most four here.
    s.resolutionCount = 0;
    for (const auto& r : list) {
        s.resolutions[s.resolutionCount].width = r.first;
        s.resolutions[s.resolutionCount].height = r.second;
        ++s.resolutionCount;
    }
}

// Formats, GOP values and per-stream resolutions used when a channel has no stored capability;
// streams comes from streamsOf and lies in 1..3.
tagVideoCapabilityInfo defaultCapability(int streams)
{
    tagVideoCapabilityInfo c;
    c.formatCount = 3;
    c.formats[0] = 1;   // H.264
    c.formats[1] = 2;   // H.265
    c.formats[2] = 0;   // MJPEG
    c.gopCount = 2;
    c.gops[0] = 0;
    c.gops[1] = 1;
    c.streamCount = uint32_t(streams);
    for (int i = 0; i < streams; ++i) {
        tagVideoStreamCap& s = c.streams[i];
        s.streamType = uint32_t(i);
        // smartEncode is 1 for a single-stream channel and 2 otherwise.
        s.smartEncode = streams == 1 ? 1 : 2;
        // Stream 0 offers four resolutions up to 30 fps; stream 1 offers three up to 25 fps (15
        // for MJPEG); any later stream offers two up to 15 fps (5 for MJPEG).
        if (i == 0) {
            setResolutions(s, {{1920, 1080}, {1280, 720}, {2048, 1560}, {2048, 1536}});
            s.maxFrameRate = 30;
        } else if (i == 1) {
            setResolutions(s, {{704, 288}, {720, 576}, {352, 288}});
            s.maxFrameRate = 25;
            s.maxFrameRateMjpeg = 15;
        } else {
            setResolutions(s, {{352, 288}, {704, 288}});
            s.maxFrameRate = 15;
            s.maxFrameRateMjpeg = 5;
        }
    }
    return c;
}

// Each default stream passes offered against defaultCapability with the same count, so sending
// unchanged defaults back through DevSetEncodeInfo is accepted.
tagVideoStreamInfoList defaultStreams(int streams)
{
    tagVideoStreamInfoList l;
    l.streamCount = uint32_t(streams);
    for (int i = 0; i < streams; ++i) {
        tagVideoStreamInfo& s = l.streams[i];
        s.streamType = uint32_t(i);
        // Streams 0 and 1 are enabled; a third stream is off.
        s.enabled = i < 2 ? 1 : 0;
        s.encodeFormat = 1;
        s.bitRateType = 1;
        s.gop = 0;
        s.iFrameInterval = 50;
        s.quality = 4;
        s.smoothing = 5;
        if (i == 0) {
            s.width = 1920;
            s.height = 1080;
            s.frameRate = 25;
            s.bitRate = 4096;
        } else if (i == 1) {
            s.width = 704;
            s.height = 288;
            s.frameRate = 15;
            s.bitRate = 512;
            if (streams == 3) {
                s.encodeFormat = 0;   // three-stream cameras send MJPEG on the sub stream
                s.frameRate = 15;
                s.bitRate = 1024;
            }
        } else {
            s.width = 352;
            s.height = 288;
            s.frameRate = 10;
            s.bitRate = 256;
            s.encodeFormat = 2;
        }
    }
    return l;
}

tagOsdCapabilities defaultOsdCapability()
{
    tagOsdCapabilities c;
    c.supportLevel = 1;
    c.fontSizeSupported = 1;
    c.areaCount = 4;
    c.overlayLineCount = 8;
    c.contentSupported = 1;
    // Lists are copied into fixed arrays, and each count is set to its list's length.
    const uint32_t kinds[] = {1, 2, 12, 16, 17, 9};
    c.kindCount = 6;
    std::copy(std::begin(kinds), std::end(kinds), c.contentKinds);
    const uint32_t dates[] = {0, 1, 100, 101, 106};
    c.dateFormatCount = 5;
    std::copy(std::begin(dates), std::end(dates), c.dateFormats);
    const uint32_t times[] = {0, 2, 5};
    c.timeFormatCount = 3;
    std::copy(std::begin(times), std::end(times), c.timeFormats);
    return c;
}

void putText(tagOsdLine& line, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // At most 67 bytes, cut before a character that would not fit whole.
    int n = std::min(bytes.size(), int(sizeof(line.lineText)) - 1);
    // Steps back while the byte at n is a UTF-8 continuation byte: with 70 bytes where bytes 67
    // and 66 are continuations, n goes 67, 66, 65 and 65 bytes stay. Nothing moves when no cut is
    // needed.
    while (n < bytes.size() && n > 0 && (uchar(bytes.at(n)) & 0xC0) == 0x80)
        --n;
    bytes.truncate(n);
    // Zeroing first clears any earlier text and leaves the rest of the field zero, so the text
    // stays terminated.
    std::memset(line.lineText, 0, sizeof(line.lineText));
    std::memcpy(line.lineText, bytes.constData(), size_t(bytes.size()));
}

// Four areas, only the first two shown; an unknown channel leaves the name line empty.
tagOsdContent defaultOsdContent(CHN_ID chn)
{
    tagOsdContent c;
    c.itemCount = 4;
    VideoChannel v;
    const QString name = videoChannel(chn, v) ? v.name : QString();
    // Area 1: the name at the bottom left; area 2: date and time at the top left.
    c.items[0].shown = 1;
    c.items[0].lineSlots = 8;
    c.items[0].posX = 200;
    c.items[0].posY = 8800;
    c.items[0].lines[0].lineKind = 12;
    putText(c.items[0].lines[0], name);
    c.items[1].shown = 1;
    c.items[1].lineSlots = 8;
    c.items[1].posX = 200;
    c.items[1].posY = 300;
    c.items[1].lines[0].lineKind = 2;
    // The hidden third and fourth areas still get eight line slots.
    for (uint32_t i = 2; i < c.itemCount; ++i)
        c.items[i].lineSlots = 8;
    return c;
}

tagOsdContentStyle defaultOsdStyle()
{
    tagOsdContentStyle s;
    s.fontSize = 2;
    s.dateFormat = 0;
    s.timeFormat = 0;
    return s;
}

// Text of an image record for the journal arguments of DevSetImageInfo.
QString imageText(const CImageBean& i)
{
    return QStringLiteral("brightness=%1 saturation=%2 contrast=%3 sharpness=%4 nr2d=%5 nr3d=%6 rotation=%7")
        .arg(i.brightness).arg(i.saturation).arg(i.contrast).arg(i.sharpness)
        .arg(i.noiseReduction2D).arg(i.noiseReduction3D).arg(i.rotation);
}

QString streamsText(const tagVideoStreamInfoList& l)
{
    QStringList parts;
    // At most 16 streams are written, the same bound the checks use elsewhere.
    const uint32_t n = std::min<uint32_t>(l.streamCount, 16);
    for (uint32_t i = 0; i < n; ++i) {
        const tagVideoStreamInfo& s = l.streams[i];
        parts << QStringLiteral("type=%1 enabled=%2 format=%3 %4x%5 fps=%6 bitrate=%7 quality=%8")
                     .arg(s.streamType).arg(s.enabled).arg(s.encodeFormat).arg(s.width).arg(s.height)
                     .arg(s.frameRate).arg(s.bitRate).arg(s.quality);
    }
    return parts.join(QStringLiteral("; "));
}

// Reads of a channel: before login they answer with nothing; an unknown channel is 8.
int readCheck(CHN_ID chn, bool& empty)
{
    // Without a login the result is SVC_OK with empty set, so callers leave their output untouched
    // instead of failing.
    empty = !sessionLoggedIn();
    if (empty)
        return SVC_OK;
    VideoChannel c;
    return videoChannel(chn, c) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

// Changes of a channel's configuration: a user allowed to change devices (permission 28) with
// the channel's configuration right 0x8000, and an online channel.
int setCheck(CHN_ID chn)
{
    // Checks run in order: device right, channel found, rights bit, online; an offline channel
    // returns its status as the code.
    if (const int refused = org::requireDeviceRight())
        return refused;
    VideoChannel c;
    if (!videoChannel(chn, c))
        return SVC_ERR_NOT_FOUND;
    if (!(c.rights & 0x8000))
        return SVC_ERR_NO_PERMISSION;
    if (!c.online())
        return c.status;
    return SVC_OK;
}

bool offered(const tagVideoCapabilityInfo& cap, const tagVideoStreamInfo& s)
{
    bool format = false;
    // Four tests in turn, each stopping at the first failure: format listed, a capability entry
    // with the same streamType, exact width and height, frame rate within the ceiling.
    for (uint32_t i = 0; i < std::min<uint32_t>(cap.formatCount, 5); ++i)
        format = format || cap.formats[i] == s.encodeFormat;
    if (!format)
        return false;
    const tagVideoStreamCap* sc = nullptr;
    for (uint32_t i = 0; i < std::min<uint32_t>(cap.streamCount, 16) && !sc; ++i)
        if (cap.streams[i].streamType == s.streamType)
            sc = &cap.streams[i];
    if (!sc)
        return false;
    bool res = false;
    for (uint32_t i = 0; i < std::min<uint32_t>(sc->resolutionCount, 32); ++i)
        res = res || (sc->resolutions[i].width == s.width && sc->resolutions[i].height == s.height);
    if (!res)
        return false;
    // A zero limit falls back to 5 fps for MJPEG (format 0) and 30 otherwise. Example: the MJPEG
    // sub stream of a default three-stream capability at 20 fps exceeds 15 and is refused.
    const uint32_t ceiling = s.encodeFormat == 0 ? (sc->maxFrameRateMjpeg ? sc->maxFrameRateMjpeg : 5)
                                                 : (sc->maxFrameRate ? sc->maxFrameRate : 30);
    return s.frameRate >= 1 && s.frameRate <= ceiling;
}

template <typename T>
T loadOr(CHN_ID chn, Kind kind, const std::function<T()>& fallback)
{
    // The stored record when one of the right size exists, otherwise the fallback built anew on
    // each call.
    T rec;
    if (!readStored(chn, kind, rec))
        rec = fallback();
    return rec;
}

CImageBean imageOf(CHN_ID chn) { return loadOr<CImageBean>(chn, kImage, defaultImage); }
tagVideoCapabilityInfo capabilityOf(CHN_ID chn)
{
    return loadOr<tagVideoCapabilityInfo>(chn, kCapability, [chn]() { return defaultCapability(streamsOf(chn)); });
}
tagVideoStreamInfoList streamsOfChannel(CHN_ID chn)
{
    return loadOr<tagVideoStreamInfoList>(chn, kStreams, [chn]() { return defaultStreams(streamsOf(chn)); });
}

} // namespace

FrameLook frameLook(CHN_ID channel)
{
    {
        // The lookup and the store take the lock separately; the database reads between them run
        // unlocked, so the renderer is not held up by reads for other channels.
        QMutexLocker lock(&g_mutex);
        auto it = g_looks.find(channel);
        if (it != g_looks.end())
            return it->second;
    }
    FrameLook look;
    look.image = imageOf(channel);
    const CImageBean def = defaultImage();
    // adjusted is true when any byte of the image differs from defaultImage.
    look.adjusted = std::memcmp(&look.image, &def, sizeof(def)) != 0;
    const tagVideoStreamInfoList l = streamsOfChannel(channel);
    // Main size and rate come from the first stream of type 0; without one they keep FrameLook's
    // own initial values.
    for (uint32_t i = 0; i < std::min<uint32_t>(l.streamCount, 16); ++i)
        if (l.streams[i].streamType == 0) {
            look.mainSize = QSize(int(l.streams[i].width), int(l.streams[i].height));
            look.mainFps = int(l.streams[i].frameRate);
            break;
        }
    QMutexLocker lock(&g_mutex);
    g_looks[channel] = look;
    return look;
}

// Writes sample records, then reset drops every cached look so frameLook reads them fresh.
void seed()
{
    // Corridor Camera keeps a portrait main stream its capability does not list.
    tagVideoStreamInfoList corridor = defaultStreams(2);
    corridor.streams[0].width = 1080;
    corridor.streams[0].height = 1920;
    // 1080x1920 is in no default resolution list of stream 0, so sending this record back
    // unchanged through DevSetEncodeInfo gives SVC_ERR_NOT_SUPPORTED.
    writeStored(111, kStreams, corridor);
    // Lobby Camera offers three streams with smart encoding; One Stream Camera only "off".
    writeStored(110, kCapability, defaultCapability(3));
    writeStored(110, kStreams, defaultStreams(3));
    writeStored(116, kCapability, defaultCapability(1));
    reset();
}

void reset()
{
    QMutexLocker lock(&g_mutex);
    g_looks.clear();
}

void storeImage(CHN_ID channel, const CImageBean& image)
{
    writeStored(channel, kImage, image);
    forget(channel);
}
// Capability and OSD records are not part of FrameLook, so these writers leave the cache alone.
void storeCapability(CHN_ID channel, const tagVideoCapabilityInfo& cap) { writeStored(channel, kCapability, cap); }
void storeStreams(CHN_ID channel, const tagVideoStreamInfoList& streams)
{
    writeStored(channel, kStreams, streams);
    forget(channel);
}
void storeOsdCapability(CHN_ID channel, const tagOsdCapabilities& cap) { writeStored(channel, kOsdCapability, cap); }
void storeOsdContent(CHN_ID channel, const tagOsdContent& content) { writeStored(channel, kOsdContent, content); }
void storeOsdStyle(CHN_ID channel, const tagOsdContentStyle& style) { writeStored(channel, kOsdStyle, style); }

} // namespace devcfg
} // namespace svc

using namespace svc;
using namespace svc::devcfg;

int CServiceManager::DevGetImageInfo(CHN_ID chnId, CImageBean& image)
{
    SVC_ENTER("DevGetImageInfo", chnId);
    bool empty = false;
    if (const int bad = readCheck(chnId, empty))
        return bad;
    // With no session the output keeps whatever the caller passed in.
    if (!empty)
        image = imageOf(chnId);
    return SVC_OK;
}

int CServiceManager::DevSetImageInfo(CHN_ID chnId, CImageBean& image)
{
    SVC_ENTER("DevSetImageInfo", chnId, imageText(image));
    if (const int refused = setCheck(chnId))
        return refused;
    CImageBean rec = image;
    // All six levels must be 0..255 and rotation 0..5; the first value outside its range rejects
    // the whole record and nothing is written.
    for (int32_t* v : {&rec.brightness, &rec.saturation, &rec.contrast, &rec.sharpness, &rec.noiseReduction2D,
                       &rec.noiseReduction3D})
        if (*v < 0 || *v > 255)
            return SVC_ERR_RANGE;
    if (rec.rotation < 0 || rec.rotation > 5)
        return SVC_ERR_RANGE;
    if (!writeStored(chnId, kImage, rec))
        return SVC_ERR_DB_OPERATE;
    // Drops the cached look so the renderer picks up the new image.
    forget(chnId);
    return SVC_OK;
}

int CServiceManager::DecGetEncodeCapability(CHN_ID chnId, tagVideoCapabilityInfo& cap)
{
    SVC_ENTER("DecGetEncodeCapability", chnId);
    bool empty = false;
    if (const int bad = readCheck(chnId, empty))
        return bad;
    if (!empty)
        cap = capabilityOf(chnId);
    return SVC_OK;
}

int CServiceManager::DevGetEncodeInfo(CHN_ID chnId, tagVideoStreamInfoList& streams)
{
    SVC_ENTER("DevGetEncodeInfo", chnId);
    bool empty = false;
    if (const int bad = readCheck(chnId, empty))
        return bad;
    if (!empty)
        streams = streamsOfChannel(chnId);
    return SVC_OK;
}

int CServiceManager::DevSetEncodeInfo(CHN_ID chnId, tagVideoStreamInfoList& streams)
{
    SVC_ENTER("DevSetEncodeInfo", chnId, streamsText(streams));
    if (const int refused = setCheck(chnId))
        return refused;
    // Counts above 16 are refused before any stream is read.
    if (streams.streamCount > 16)
        return SVC_ERR_INVALID_PARAM;
    // Stored capability, or the default for the channel's stream count.
    const tagVideoCapabilityInfo cap = capabilityOf(chnId);
    for (uint32_t i = 0; i < streams.streamCount; ++i) {
        const tagVideoStreamInfo& s = streams.streams[i];
        if (s.streamType > 2)
            continue;   // not a stream of the encoder's three
        if (!offered(cap, s))
            return SVC_ERR_NOT_SUPPORTED;
        // Bit rate 128..16384 and I-frame interval 5..250; the first stream out of range refuses
        // the whole list.
        if ((s.bitRate < 128 || s.bitRate > 16384))
            return SVC_ERR_RANGE;
        if ((s.iFrameInterval < 5 || s.iFrameInterval > 250))
            return SVC_ERR_RANGE;
    }
    // Written only after every stream of type 0..2 has passed; streams of other types are stored
    // unchecked with the rest.
    if (!writeStored(chnId, kStreams, streams))
        return SVC_ERR_DB_OPERATE;
    forget(chnId);
    return SVC_OK;
}

int CServiceManager::DecGetOsdCapability(CHN_ID chnId, tagOsdCapabilities& cap)
{
    SVC_ENTER("DecGetOsdCapability", chnId);
    bool empty = false;
    if (const int bad = readCheck(chnId, empty))
        return bad;
    if (!empty)
        cap = loadOr<tagOsdCapabilities>(chnId, kOsdCapability, defaultOsdCapability);
    return SVC_OK;
}

int CServiceManager::DevGetOsdContentInfo(CHN_ID chnId, tagOsdContent& content)
{
    SVC_ENTER("DevGetOsdContentInfo", chnId);
    bool empty = false;
    if (const int bad = readCheck(chnId, empty))
        return bad;
    if (!empty)
        content = loadOr<tagOsdContent>(chnId, kOsdContent, [chnId]() { return defaultOsdContent(chnId); });
    return SVC_OK;
}

int CServiceManager::DevSetOsdContentInfo(CHN_ID chnId, tagOsdContent& content)
{
    SVC_ENTER("DevSetOsdContentInfo", chnId, content.itemCount);
    if (const int refused = setCheck(chnId))
        return refused;
    // More than 32 items is refused; items past itemCount are still stored as given.
    if (content.itemCount > 32)
        return SVC_ERR_INVALID_PARAM;
    tagOsdContent rec = content;
    // Terminates every line of every item in the copy, so text read back is always a terminated
    // string; the caller's struct is unchanged.
    for (tagOsdItem& item : rec.items)
        for (tagOsdLine& line : item.lines)
            line.lineText[sizeof(line.lineText) - 1] = '\0';
    return writeStored(chnId, kOsdContent, rec) ? SVC_OK : SVC_ERR_DB_OPERATE;
}

int CServiceManager::DevGetOsdContentStyleInfo(CHN_ID chnId, tagOsdContentStyle& style)
{
    SVC_ENTER("DevGetOsdContentStyleInfo", chnId);
    bool empty = false;
    if (const int bad = readCheck(chnId, empty))
        return bad;
    if (!empty)
        style = loadOr<tagOsdContentStyle>(chnId, kOsdStyle, defaultOsdStyle);
    return SVC_OK;
}

int CServiceManager::DevSetOsdContentStyleInfo(CHN_ID chnId, tagOsdContentStyle& style)
{
    SVC_ENTER("DevSetOsdContentStyleInfo", chnId, style.fontSize, style.dateFormat, style.timeFormat);
    if (const int refused = setCheck(chnId))
        return refused;
    // The style is stored without range checks on its size or formats, and no cached look depends
    // on it.
    return writeStored(chnId, kOsdStyle, style) ? SVC_OK : SVC_ERR_DB_OPERATE;
}
