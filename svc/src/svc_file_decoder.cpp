// Video family: decoding of video files (FFmpeg's libraries) for panes that play them.
#include "svc_file_decoder.h"
#include "svc_av_loader.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace svc {
namespace {

constexpr qint64 kSeekAheadMs = 2000;   // a wish further ahead than this seeks instead of decoding on
constexpr qint64 kOpenBudgetMs = 5000;  // opening a file and reading its stream facts

void quietLibraries()
{
    static std::once_flag once;
    std::call_once(once, []() { av_log_set_level(AV_LOG_FATAL); });
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct FormatCloser
{
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecCloser
{
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser
{
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser
{
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleCloser
{
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct ParserCloser
{
    void operator()(AVCodecParserContext* p) const { av_parser_close(p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;
using ParserPtr = std::unique_ptr<AVCodecParserContext, ParserCloser>;

// Reads of the file end when its reader is stopped or its time is up.
struct Interrupt
{
    const std::atomic<bool>* stop = nullptr;
    std::atomic<qint64> deadlineMs{0};   // steady clock; 0 none

    static int check(void* opaque)
    {
        const auto* i = static_cast<const Interrupt*>(opaque);
        const qint64 deadline = i->deadlineMs.load();
        return (i->stop && i->stop->load()) || (deadline > 0 && steadyMs() > deadline) ? 1 : 0;
    }
};

// The codecs of video recordings. Still-picture codecs (PNG, TIFF, BMP and the like) in a video
// container are no recording: each of their pictures may be as large as a file allows.
bool recordingCodec(AVCodecID id)
{
    switch (id) {
    case AV_CODEC_ID_H264:
    case AV_CODEC_ID_HEVC:
    case AV_CODEC_ID_MJPEG:
    case AV_CODEC_ID_MPEG4:
    case AV_CODEC_ID_MPEG2VIDEO:
    case AV_CODEC_ID_MPEG1VIDEO:
    case AV_CODEC_ID_H263:
        return true;
    default:
        return false;
    }
}

bool recordingVideo(const AVStream* st)
{
    return st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && recordingCodec(st->codecpar->codec_id)
        && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// A video stream of another codec (still pictures and the like): never decoded.
bool otherVideo(const AVStream* st)
{
    return st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && st->codecpar->codec_id != AV_CODEC_ID_NONE
        && !recordingVideo(st);
}

// The bytes of a decoded picture; beyond the bound when its format has no size.
qint64 frameBytes(int format, int width, int height)
{
    const int bytes = av_image_get_buffer_size(AVPixelFormat(format), width, height, 1);
    return bytes < 0 ? std::numeric_limits<qint64>::max() : bytes;
}

// Every picture the decoder allocates is refused beyond the byte bound, before it is allocated.
int boundedBuffer(AVCodecContext* codec, AVFrame* frame, int flags)
{
    if (frameBytes(frame->format, frame->width, frame->height) > FileDecoder::kMaxFrameBytes)
        return AVERROR(ENOMEM);
    return avcodec_default_get_buffer2(codec, frame, flags);
}

// Opens a file as a local MP4 or transport stream only (no playlist or other demuxer may make
// the libraries open further files or addresses the file names), its still-picture streams
// skipped.
int openContainer(const QByteArray& name, Interrupt& interrupt, FormatPtr& out)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2,mpegts", 0);
    AVFormatContext* fmt = avformat_alloc_context();
    if (!fmt) {
        av_dict_free(&options);
        return FileDecoder::kErrFileCorrupted;
    }
    fmt->interrupt_callback.callback = &Interrupt::check;
    fmt->interrupt_callback.opaque = &interrupt;
    const int opened = avformat_open_input(&fmt, name.constData(), nullptr, &options);   // frees fmt on failure
    av_dict_free(&options);
    if (opened < 0)
        return FileDecoder::kErrFileCorrupted;
    out.reset(fmt);
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
        if (otherVideo(fmt->streams[i]))
            fmt->streams[i]->discard = AVDISCARD_ALL;
    return 0;
}

// The deepest pixel format these decoders give takes 8 bytes a pixel (16-bit RGBA from JPEG): a
// picture of at most this many pixels stays within the byte bound in any format.
constexpr qint64 kAnyFormatPixels = FileDecoder::kMaxFrameBytes / 8;

// A picture as a packet's headers declare it, read without decoding: its pixels (0 when the
// packet declares none) and its bytes once decoded (-1 when its pixel format is not told).
struct Declared
{
    qint64 pixels = 0;
    qint64 bytes = -1;
};

// The largest picture the frame headers (SOF) of a JPEG packet declare, in bytes as FFmpeg
// decodes it: baseline, extended and progressive YCbCr (components numbered as JFIF does) with
// its chroma planes subsampled as 4:4:4, 4:2:2, 4:4:0, 4:2:0 or 4:1:1; anything else (RGB,
// Adobe's transforms, lossless, other sampling) with every component whole. Two fields of a
// picture of the container's height make one frame.
Declared jpegDeclared(const uint8_t* d, int size, int containerHeight)
{
    Declared most;
    qint64 subsampledBytes = -1;
    qint64 wholeBytes = -1;
    bool adobe = false;
    int i = 0;
    while (i + 3 < size) {
        const int marker = d[i + 1];
        // Entropy-coded data, fill bytes and markers without a segment.
        if (d[i] != 0xff || marker == 0xff || marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd9)) {
            ++i;
            continue;
        }
        const int length = d[i + 2] << 8 | d[i + 3];
        const uint8_t* f = d + i + 4;
        const bool inside = i + 2 + length <= size;
        adobe = adobe || (marker == 0xee && inside && length >= 7 && memcmp(f, "Adobe", 5) == 0);
        const bool frame = (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            || marker == 0xf7;
        const int count = frame && inside && length >= 8 ? f[5] : 0;
        if (count > 0 && length >= 8 + 3 * count) {
            const int bytesPerSample = f[0] > 8 ? 2 : 1;
            const qint64 width = f[3] << 8 | f[4];
            qint64 height = f[1] << 8 | f[2];
            if (containerHeight > 0 && height < qint64(containerHeight) * 3 / 4)
                height *= 2;
            int hMax = 1, vMax = 1;
            for (int c = 0; c < count; ++c) {
                hMax = std::max(hMax, f[7 + 3 * c] >> 4);
                vMax = std::max(vMax, f[7 + 3 * c] & 15);
            }
            const int h = f[10] >> 4, v = f[10] & 15;   // of the chroma components
            const bool ycbcr = count == 3 && marker <= 0xc2
                && ((f[6] == 1 && f[9] == 2 && f[12] == 3) || (f[6] == 0 && f[9] == 1 && f[12] == 2));
            const bool subsampled = ycbcr && f[7] == (hMax << 4 | vMax) && f[13] == f[10] && h > 0 && v > 0
                && (vMax == v || vMax == 2 * v) && (hMax == h || hMax == 2 * h || (hMax == 4 * h && vMax == v));
            const qint64 chroma = subsampled ? (width * h + hMax - 1) / hMax * ((height * v + vMax - 1) / vMax)
                                             : width * height;
            most.pixels = std::max(most.pixels, width * height);
            subsampledBytes = std::max(subsampledBytes, bytesPerSample * (width * height + (count - 1) * chroma));
            wholeBytes = std::max(wholeBytes, bytesPerSample * width * height * count);
        }
        i += 2 + std::max(length, 2);
    }
    most.bytes = adobe ? wholeBytes : subsampledBytes;
    return most;
}

// What the first packets of one recording video stream declare.
struct Scout
{
    bool started = false;
    CodecPtr codec;       // the stream's parameters (its extradata) for its parser
    ParserPtr parser;
    bool told = false;    // a picture's size and format were read
    bool untold = false;  // a picture's size was read, not its format
};

Declared declared(Scout& s, const AVStream* st, const AVPacket* pkt)
{
    const AVCodecID id = st->codecpar->codec_id;
    if (id == AV_CODEC_ID_MJPEG)
        return jpegDeclared(pkt->data, pkt->size, st->codecpar->height);
    if (!s.started) {
        s.started = true;
        s.codec.reset(avcodec_alloc_context3(nullptr));
        s.parser.reset(av_parser_init(id));
        if (!s.codec || !s.parser || avcodec_parameters_to_context(s.codec.get(), st->codecpar) < 0)
            s.parser.reset();
        else {
            s.codec->profile = FF_PROFILE_UNKNOWN;   // as the stream, not its container, declares it
            s.parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
        }
    }
    if (!s.parser)
        return Declared();
    // The H.264, H.265 and MPEG-1/2 parsers tell the size and pixel format. MPEG-4's sets the
    // size in the codec context, where none is given; it decodes in 4:2:0 but in its studio
    // profile, whose deepest format is 10-bit 4:4:4.
    AVCodecContext* c = s.codec.get();
    c->width = c->height = c->coded_width = c->coded_height = 0;
    uint8_t* out = nullptr;
    int outSize = 0;
    av_parser_parse2(s.parser.get(), c, &out, &outSize, pkt->data, pkt->size, pkt->pts, pkt->dts, pkt->pos);
    const AVCodecParserContext* p = s.parser.get();
    const int width = id == AV_CODEC_ID_MPEG4 ? c->width : p->width;
    const int height = id == AV_CODEC_ID_MPEG4 ? c->height : p->height;
    if (width <= 0 || height <= 0)
        return Declared();
    Declared d;
    d.pixels = qint64(width) * height;
    int format = p->format;
    if (id == AV_CODEC_ID_MPEG4)
        format = c->profile == FF_PROFILE_MPEG4_SIMPLE_STUDIO ? AV_PIX_FMT_YUV444P10 : AV_PIX_FMT_YUV420P;
    if (format != AV_PIX_FMT_NONE)
        d.bytes = frameBytes(format, width, height);
    return d;
}

// The stream-info pass decodes pictures, and its decoders take no byte bound. So the packets it
// may read (the first `probesize` bytes, counted as it counts them) are read before it in an
// opening of their own and their headers parsed: a picture declared beyond kMaxPixels or
// kMaxFrameBytes refuses the file. pixels[i] is then what stream i's stream-info decoder may
// take: kMaxPixels where every picture's format was read, else kAnyFormatPixels. A video stream
// the pass gives no bound (its codec known only from its packets, or the stream found only
// while reading) must be a recording whose every picture was read. H.263 needs none of this:
// its syntax allows 2048x1152 in 4:2:0 at most.
int scoutFile(const QByteArray& name, Interrupt& interrupt, std::vector<qint64>& pixels)
{
    FormatPtr fmt;
    if (openContainer(name, interrupt, fmt) != 0)
        return FileDecoder::kErrFileCorrupted;
    // Still pictures are refused before any of them is decoded: their streams are skipped, and
    // a file of nothing else holds no video.
    bool unknown = false;
    bool video = false;
    std::vector<bool> bounded(fmt->nb_streams);   // recordings the pass bounds
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        unknown = unknown || st->codecpar->codec_id == AV_CODEC_ID_NONE;
        video = video || recordingVideo(st);
        bounded[i] = recordingVideo(st);
    }
    if (!video && !unknown)
        return FileDecoder::kErrFileCorrupted;
    std::vector<Scout> scouts;
    const PacketPtr packet(av_packet_alloc());
    if (!packet)
        return FileDecoder::kErrFileCorrupted;
    for (int64_t read = 0; read < fmt->probesize;) {
        if (Interrupt::check(&interrupt))
            return FileDecoder::kErrFileCorrupted;
        if (av_read_frame(fmt.get(), packet.get()) < 0)
            break;   // the end, or damage: the pass stops there too
        const AVStream* st = fmt->streams[packet->stream_index];
        if (!(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
            read += packet->size;
        if (otherVideo(st) && st->discard < AVDISCARD_ALL) {
            av_packet_unref(packet.get());
            return FileDecoder::kErrFileCorrupted;   // still pictures not skipped at opening
        }
        if (recordingVideo(st) && st->codecpar->codec_id != AV_CODEC_ID_H263 && packet->size > 0) {
            scouts.resize(fmt->nb_streams);
            Scout& s = scouts[packet->stream_index];
            const Declared d = declared(s, st, packet.get());
            if (d.pixels > FileDecoder::kMaxPixels || d.bytes > FileDecoder::kMaxFrameBytes) {
                av_packet_unref(packet.get());
                return FileDecoder::kErrFileCorrupted;
            }
            if (d.pixels > 0)
                (d.bytes >= 0 ? s.told : s.untold) = true;
        }
        av_packet_unref(packet.get());
    }
    scouts.resize(fmt->nb_streams);
    pixels.assign(fmt->nb_streams, FileDecoder::kMaxPixels);
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream* st = fmt->streams[i];
        if (!recordingVideo(st))
            continue;
        const bool known = st->codecpar->codec_id == AV_CODEC_ID_H263 || (scouts[i].told && !scouts[i].untold);
        if (!known && !(i < bounded.size() && bounded[i]))
            return FileDecoder::kErrFileCorrupted;
        if (!known)
            pixels[i] = kAnyFormatPixels;
    }
    return 0;
}

// An opened file: its container, its first video stream and a decoder for it. Not moved: its
// container points to its interrupt.
struct Opened
{
    Interrupt interrupt;
    FormatPtr fmt;
    CodecPtr codec;
    int stream = -1;
};

int openFile(const QString& path, Opened& out, const std::atomic<bool>* stop = nullptr)
{
    if (const int missing = videoLibraries())
        return missing;
    quietLibraries();
    const QFileInfo info(path);
    if (!info.isFile())
        return FileDecoder::kErrFileCorrupted;
    out.interrupt.stop = stop;
    out.interrupt.deadlineMs = steadyMs() + kOpenBudgetMs;
    const QByteArray name = QByteArray("file:") + QFile::encodeName(info.absoluteFilePath());
    std::vector<qint64> pixels;
    if (const int refused = scoutFile(name, out.interrupt, pixels))
        return refused;
    if (openContainer(name, out.interrupt, out.fmt) != 0)
        return FileDecoder::kErrFileCorrupted;
    AVFormatContext* fmt = out.fmt.get();
    // The decoders that read the stream facts refuse pictures beyond their bound before they
    // allocate them; those of skipped streams any picture.
    std::vector<AVDictionary*> streamOptions(fmt->nb_streams, nullptr);
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const qint64 most = otherVideo(fmt->streams[i]) ? 1 : i < pixels.size() ? pixels[i] : kAnyFormatPixels;
        av_dict_set(&streamOptions[i], "max_pixels", QByteArray::number(most).constData(), 0);
    }
    const int found = avformat_find_stream_info(fmt, streamOptions.empty() ? nullptr : streamOptions.data());
    for (AVDictionary*& o : streamOptions)
        av_dict_free(&o);
    if (found < 0)
        return FileDecoder::kErrFileCorrupted;
    int stream = -1;
    for (unsigned i = 0; i < fmt->nb_streams && stream < 0; ++i)
        if (recordingVideo(fmt->streams[i]))
            stream = int(i);
    if (stream < 0)
        return FileDecoder::kErrFileCorrupted;
    // The best of the recording's video streams (there is one as a rule).
    const AVCodec* decoder = nullptr;
    const int best = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (best >= 0 && recordingVideo(fmt->streams[best]))
        stream = best;
    if (av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, stream, -1, &decoder, 0) != stream || !decoder)
        return FileDecoder::kErrFileCorrupted;
    const AVCodecParameters* par = fmt->streams[stream]->codecpar;
    if (par->width <= 0 || par->height <= 0 || qint64(par->width) * par->height > FileDecoder::kMaxPixels)
        return FileDecoder::kErrFileCorrupted;
    if (par->format != AV_PIX_FMT_NONE
        && frameBytes(par->format, par->width, par->height) > FileDecoder::kMaxFrameBytes)
        return FileDecoder::kErrFileCorrupted;
    out.codec.reset(avcodec_alloc_context3(decoder));
    if (!out.codec || avcodec_parameters_to_context(out.codec.get(), par) < 0)
        return FileDecoder::kErrFileCorrupted;
    // A later frame may declare a larger or deeper picture.
    out.codec->max_pixels = FileDecoder::kMaxPixels;
    out.codec->get_buffer2 = &boundedBuffer;
    if (avcodec_open2(out.codec.get(), decoder, nullptr) < 0)
        return FileDecoder::kErrFileCorrupted;
    out.stream = stream;
    out.interrupt.deadlineMs = 0;
    return 0;
}

QString metadataTime(const AVFormatContext* fmt, int stream)
{
    const AVDictionaryEntry* e = av_dict_get(fmt->metadata, "creation_time", nullptr, 0);
    if (!e && stream >= 0)
        e = av_dict_get(fmt->streams[stream]->metadata, "creation_time", nullptr, 0);
    return e ? QString::fromUtf8(e->value) : QString();
}

// What an opened file tells of itself.
VideoFileInfo factsOf(const QString& path, const Opened& f)
{
    VideoFileInfo info;
    const AVStream* st = f.fmt->streams[f.stream];
    qint64 ms = 0;
    if (f.fmt->duration > 0)
        ms = av_rescale(f.fmt->duration, 1000, AV_TIME_BASE);
    else if (st->duration > 0)
        ms = av_rescale_q(st->duration, st->time_base, AVRational{1, 1000});
    info.durationMs = ms;
    info.width = st->codecpar->width;
    info.height = st->codecpar->height;
    info.startMs = FileDecoder::startOf(path, metadataTime(f.fmt.get(), f.stream), ms);
    // The rate the file was written at: its bytes over its length.
    const qint64 bits = ms > 0 ? QFileInfo(path).size() * 8000 / ms : f.fmt->bit_rate;
    info.bitRate = int(std::clamp<qint64>(bits, 0, std::numeric_limits<int>::max()));
    const AVRational rate = st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 ? st->avg_frame_rate
                                                                                      : st->r_frame_rate;
    info.frameRate = rate.num > 0 && rate.den > 0 ? int(std::lround(double(rate.num) / rate.den)) : 0;
    switch (st->codecpar->codec_id) {
    case AV_CODEC_ID_MJPEG: info.encode = 0; break;
    case AV_CODEC_ID_H264: info.encode = 1; break;
    case AV_CODEC_ID_HEVC: info.encode = 2; break;
    default: break;
    }
    info.ts = qstrcmp(f.fmt->iformat->name, "mpegts") == 0;
    return info;
}

} // namespace

int FileDecoder::probe(const QString& path, VideoFileInfo& info)
{
    Opened f;
    if (const int r = openFile(path, f))
        return r;
    info = factsOf(path, f);
    return 0;
}

qint64 FileDecoder::startOf(const QString& path, const QString& creationTime, qint64 durationMs)
{
    if (!creationTime.isEmpty()) {
        // ISO 8601 in UTC, e.g. 2026-12-01T08:00:00.000000Z; fractions beyond milliseconds are dropped.
        QDateTime t = QDateTime::fromString(creationTime, Qt::ISODateWithMs);
        if (!t.isValid() && creationTime.size() >= 19)
            t = QDateTime::fromString(creationTime.left(19), Qt::ISODate);
        if (t.isValid() && t.timeSpec() == Qt::LocalTime)
            t.setTimeSpec(Qt::UTC);
        if (t.isValid() && t.toMSecsSinceEpoch() > 0)
            return t.toMSecsSinceEpoch();
    }
    static const QRegularExpression stamp(QStringLiteral("_(\\d{14})(\\(\\d+\\))?$"));
    const QFileInfo info(path);
    const QRegularExpressionMatch m = stamp.match(info.completeBaseName());
    if (m.hasMatch()) {
        const QDateTime t = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMddhhmmss"));
        if (t.isValid())
            return t.toMSecsSinceEpoch();
    }
    // Written at its end: to the nearest second, as the other two are.
    const qint64 start = info.lastModified().toMSecsSinceEpoch() - durationMs;
    return std::max<qint64>((start + 500) / 1000 * 1000, 0);
}

// The decoders of one pane: the number of the newest, and whether one has its file open.
struct FileDecoder::Turns
{
    std::mutex mutex;
    std::condition_variable cv;
    quint64 latest = 0;
    bool busy = false;
    std::function<void()> stopBusy;   // stops the one with its file open

    // Never destroyed: decoder threads may still end while the program ends.
    static std::shared_ptr<Turns> of(quintptr pane)
    {
        static std::mutex* const mutex = new std::mutex;
        static auto* const panes = new std::map<quintptr, std::weak_ptr<Turns>>;
        std::lock_guard<std::mutex> lock(*mutex);
        for (auto it = panes->begin(); it != panes->end();)
            it = it->second.expired() ? panes->erase(it) : std::next(it);
        std::weak_ptr<Turns>& slot = (*panes)[pane];
        std::shared_ptr<Turns> turns = slot.lock();
        if (!turns) {
            turns = std::make_shared<Turns>();
            slot = turns;
        }
        return turns;
    }
};

// What the caller and the decoding thread share; the thread keeps it after the caller let go.
struct FileDecoder::Shared
{
    Shared(const QString& p, std::shared_ptr<Turns> t) : path(p), turns(std::move(t)) {}

    // Ends reading at once and decoding after the frame in hand.
    void halt()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        cv.notify_all();
    }

    const QString path;
    const std::shared_ptr<Turns> turns;
    quint64 number = 0;   // among the pane's decoders
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable cv;
    qint64 want = 0;
    quint64 wantSerial = 1;   // changes with every new wish
    bool failed = false;
    bool opened = false;
    VideoFileInfo info;
    QImage image;
    qint64 imageMs = -1;
};

FileDecoder::FileDecoder(const QString& path, quintptr pane)
    : m_path(path), m_shared(std::make_shared<Shared>(path, Turns::of(pane)))
{
    Turns& turns = *m_shared->turns;
    {
        std::lock_guard<std::mutex> lock(turns.mutex);
        m_shared->number = ++turns.latest;
        if (turns.stopBusy)
            turns.stopBusy();
    }
    turns.cv.notify_all();
    std::thread([s = m_shared]() { run(s); }).detach();
}

FileDecoder::~FileDecoder()
{
    m_shared->halt();
    Turns& turns = *m_shared->turns;
    {
        std::lock_guard<std::mutex> lock(turns.mutex);
    }
    turns.cv.notify_all();
}

void FileDecoder::want(qint64 ms)
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        if (ms == m_shared->want)
            return;
        m_shared->want = ms;
        ++m_shared->wantSerial;
    }
    m_shared->cv.notify_all();
}

bool FileDecoder::picture(QImage& image, qint64& ms) const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (m_shared->image.isNull())
        return false;
    image = m_shared->image;
    ms = m_shared->imageMs;
    return true;
}

bool FileDecoder::failed() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->failed;
}

bool FileDecoder::info(VideoFileInfo& out) const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (!m_shared->opened)
        return false;
    out = m_shared->info;
    return true;
}

// A pane's newest decoder opens its file once the former one has ended; a decoder replaced
// before its turn ends without opening it.
void FileDecoder::run(const std::shared_ptr<Shared>& sh)
{
    Turns& turns = *sh->turns;
    {
        std::unique_lock<std::mutex> lock(turns.mutex);
        turns.cv.wait(lock, [&]() { return !turns.busy || sh->number != turns.latest || sh->stop; });
        if (sh->number != turns.latest || sh->stop)
            return;
        turns.busy = true;
        turns.stopBusy = [w = std::weak_ptr<Shared>(sh)]() {
            if (const std::shared_ptr<Shared> s = w.lock())
                s->halt();
        };
    }
    decode(sh);
    {
        std::lock_guard<std::mutex> lock(turns.mutex);
        turns.busy = false;
        turns.stopBusy = nullptr;
    }
    turns.cv.notify_all();
}

// The worker decodes ahead of the wished position by at most one frame: frames at or before it
// replace each other undrawn, and the last of them is converted and handed over once the next
// frame lies beyond the wish (or the file ends). A wish behind the picture, or far ahead of the
// frames decoded, seeks. A stop ends reading at once and decoding after the frame in hand.
void FileDecoder::decode(const std::shared_ptr<Shared>& sh)
{
    Opened f;
    const int opened = openFile(sh->path, f, &sh->stop);
    {
        std::lock_guard<std::mutex> lock(sh->mutex);
        sh->failed = opened != 0;
        sh->opened = opened == 0;
        if (opened == 0)
            sh->info = factsOf(sh->path, f);
    }
    if (opened != 0)
        return;
    AVFormatContext* fmt = f.fmt.get();
    AVCodecContext* codec = f.codec.get();
    const AVStream* st = fmt->streams[f.stream];
    const qint64 firstPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    const std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    std::unique_ptr<SwsContext, ScaleCloser> scale;

    auto msOf = [&](const AVFrame* fr) {
        const int64_t pts = fr->best_effort_timestamp != AV_NOPTS_VALUE ? fr->best_effort_timestamp : fr->pts;
        return pts == AV_NOPTS_VALUE ? qint64(0) : qint64(av_rescale_q(pts - firstPts, st->time_base, AVRational{1, 1000}));
    };
    bool draining = false;
    // The next decoded frame; false at the end of the file.
    auto decodeNext = [&](AVFrame* out) {
        for (;;) {
            const int r = avcodec_receive_frame(codec, out);
            if (r == 0)
                return true;
            if (r != AVERROR(EAGAIN))
                return false;
            if (draining)
                return false;
            if (av_read_frame(fmt, packet.get()) < 0) {
                avcodec_send_packet(codec, nullptr);
                draining = true;
                continue;
            }
            if (packet->stream_index == f.stream)
                avcodec_send_packet(codec, packet.get());   // a damaged packet is skipped
            av_packet_unref(packet.get());
        }
    };
    auto publish = [&](const AVFrame* fr, qint64 ms) {
        scale.reset(sws_getCachedContext(scale.release(), fr->width, fr->height, AVPixelFormat(fr->format),
                                         fr->width, fr->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr,
                                         nullptr));
        if (!scale)
            return;
        QImage img(fr->width, fr->height, QImage::Format_RGB32);
        uint8_t* dst[4] = {img.bits(), nullptr, nullptr, nullptr};
        const int dstStride[4] = {int(img.bytesPerLine()), 0, 0, 0};
        sws_scale(scale.get(), fr->data, fr->linesize, 0, fr->height, dst, dstStride);
        std::lock_guard<std::mutex> lock(sh->mutex);
        sh->image = img;
        sh->imageMs = ms;
    };

    FramePtr cand;              // decoded, at or before the wish, not yet handed over
    FramePtr pend;              // decoded, beyond the wish when it was decoded
    qint64 candMs = -1, pendMs = -1;
    qint64 shownMs = -1;        // handed over since the last seek
    qint64 seekMs = -1;         // the last seek's target
    qint64 seekBackMs = 0;      // and how far before it the seek went
    bool ended = false;
    bool everShown = false;
    quint64 seen = 0;
    qint64 wish = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(sh->mutex);
            const bool idle = ended || (pend && pendMs > sh->want);
            const bool retry = seekMs >= 0 && shownMs < 0 && pend && pendMs > sh->want && seekBackMs <= sh->want;
            if (idle && !cand && !retry)
                sh->cv.wait(lock, [&]() { return sh->stop || sh->wantSerial != seen; });
            if (sh->stop)
                return;
            seen = sh->wantSerial;
            wish = sh->want;
        }
        const qint64 front = cand ? candMs : shownMs;
        const qint64 decoded = pend ? pendMs : front;
        const bool back = front >= 0 && wish < front;
        const bool ahead = wish > decoded + kSeekAheadMs && wish > seekMs + kSeekAheadMs;
        // A seek in a stream without an index (transport streams) may land after the wish:
        // it is tried again from further back.
        const bool late = seekMs >= 0 && !cand && shownMs < 0 && pend && pendMs > wish && seekBackMs <= wish;
        if (back || ahead || late) {
            seekBackMs = late ? std::max<qint64>(seekBackMs * 2, 1000) : 0;
            const int64_t ts = firstPts + av_rescale_q(std::max<qint64>(wish - seekBackMs, 0), AVRational{1, 1000},
                                                       st->time_base);
            av_seek_frame(fmt, f.stream, ts, AVSEEK_FLAG_BACKWARD);
            avcodec_flush_buffers(codec);
            draining = false;
            ended = false;
            cand.reset();
            pend.reset();
            candMs = pendMs = shownMs = -1;
            seekMs = wish;
        }
        if (pend && pendMs <= wish) {
            cand = std::move(pend);
            candMs = pendMs;
            pendMs = -1;
        }
        if (ended || pend) {
            if (cand) {
                publish(cand.get(), candMs);
                shownMs = candMs;
                everShown = true;
                cand.reset();
                candMs = -1;
            }
            if (ended && !everShown) {
                std::lock_guard<std::mutex> lock(sh->mutex);
                sh->failed = true;
            }
            continue;
        }
        FramePtr next(av_frame_alloc());
        if (!next || !decodeNext(next.get())) {
            ended = true;
            continue;
        }
        const qint64 ms = msOf(next.get());
        if (ms <= wish) {
            cand = std::move(next);
            candMs = ms;
        } else {
            pend = std::move(next);
            pendMs = ms;
        }
    }
}

} // namespace svc
