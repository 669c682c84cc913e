// Video files of the service: frames painted by the pane renderer, converted to YUV 4:2:0,
// encoded with libx264 and muxed by libavformat.
#include "svc_media_writer.h"
#include "svc_av_loader.h"
#include "svc_core.h"
#include "svc_errors.h"
#include "svc_paths.h"
#include "svc_video.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace svc {

// Holds the FFmpeg objects of one open file. The destructor frees each of them, and these free
// functions accept null, so a partly built Av from a failed open is released too.
struct MediaWriter::Av
{
    AVFormatContext* fmt = nullptr;
    AVCodecContext* enc = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    bool headerWritten = false;

    ~Av()
    {
        sws_freeContext(sws);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&enc);
        // The output's IO is closed only when it was opened; freeing the format context does not
        // close it.
        if (fmt) {
            if (fmt->pb)
                avio_closep(&fmt->pb);
            avformat_free_context(fmt);
        }
    }
};

namespace {

// The frame of a recording at a moment: the live scene at the camera's own pace (25 frames a
// second counted from the epoch, so that every file of a moment shows the same picture).
PaneFrame recordedFrame(CHN_ID chn, const QString& name, qint64 ms)
{
    PaneFrame f;
    f.status.playType = VIDEO_PLAY_RECORD;
    f.status.playing = 1;
    f.status.chnId = chn;
    f.status.speed = PLAYBACK_SPEED_1;
    f.chnName = name;
    f.playTimeMs = ms;
    // Counts 25 frames a second from the epoch: ms 1000 gives frame 25. Negative times are clamped
    // to frame 0.
    f.frameNo = quint64(std::max<qint64>(ms, 0) / 40);
    f.recorded = true;
    return f;
}

QString isoUtc(qint64 ms)
{
    // The three zeros after the milliseconds make microseconds: 1500 ms gives
    // "1970-01-01T00:00:01.500000Z".
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz000Z"));
}

} // namespace

MediaWriter::MediaWriter(CHN_ID chn, const QString& chnName, qint64 startMs, int kind)
    : m_chn(chn), m_name(chnName), m_startMs(startMs), m_kind(kind == Ts ? Ts : Mp4)
{
}

MediaWriter::~MediaWriter()
{
    discard();
}

QImage MediaWriter::picture(CHN_ID chn, const QString& chnName, qint64 ms, const QSize& size)
{
    return paintFrame(recordedFrame(chn, chnName, ms), size);
}

bool MediaWriter::open(const QString& path)
{
    // Any earlier unfinished file is dropped and removed before a new one starts.
    discard();
    if (videoLibraries() != 0)
        return false;
    // The libraries report errors only (not every encoder's summary).
    static std::once_flag quiet;
    std::call_once(quiet, []() {
        if (av_log_get_level() > AV_LOG_ERROR)
            av_log_set_level(AV_LOG_ERROR);
    });
    // Texts are painted with the application's fonts.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    m_path = path;
    m_frames = 0;
    m_failed = false;
    m_error = 0;
    // Until the move into m_av, a return frees av through ~Av. No output file is open at those
    // returns, so there is nothing to remove.
    auto av = std::make_unique<Av>();
    const char* muxer = m_kind == Ts ? "mpegts" : "mp4";
    const QByteArray file = QFile::encodeName(path);
    if (avformat_alloc_output_context2(&av->fmt, nullptr, muxer, file.constData()) < 0 || !av->fmt)
        return false;
    // libx264 is chosen by name first; otherwise any registered H.264 encoder is used.
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!codec)
        return false;
    av->stream = avformat_new_stream(av->fmt, nullptr);
    av->enc = avcodec_alloc_context3(codec);
    if (!av->stream || !av->enc)
        return false;
    AVCodecContext* c = av->enc;
    c->width = kWidth;
    c->height = kHeight;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // With a time base of one frame, a frame's pts is simply its index (see writeTo).
    c->time_base = AVRational{1, kFps};
    c->framerate = AVRational{kFps, 1};
    c->gop_size = kGopFrames;
    // Without B-frames, decode order equals presentation order.
    c->max_b_frames = 0;
    c->thread_count = 1;   // one worker thread per file; the caller chooses its priority
    c->color_range = AVCOL_RANGE_MPEG;
    c->colorspace = AVCOL_SPC_SMPTE170M;
    c->color_primaries = AVCOL_PRI_SMPTE170M;
    c->color_trc = AVCOL_TRC_SMPTE170M;
    // Muxers that ask for global headers get the parameter sets in the codec's extradata instead
    // of in the stream.
    if (av->fmt->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(c->priv_data, "preset", "ultrafast", 0);
    av_opt_set(c->priv_data, "crf", "26", 0);
    // The stream's parameters are copied after opening, so they carry what the encoder set up.
    if (avcodec_open2(c, codec, nullptr) < 0 || avcodec_parameters_from_context(av->stream->codecpar, c) < 0)
        return false;
    av->stream->time_base = c->time_base;
    av->stream->avg_frame_rate = c->framerate;
    // The recording's start: an MP4 keeps it in its headers; every file shows it in its frames.
    av_dict_set(&av->fmt->metadata, "creation_time", isoUtc(m_startMs).toLatin1().constData(), 0);
    if (const int r = avio_open(&av->fmt->pb, file.constData(), AVIO_FLAG_WRITE); r < 0)
        return fail(r);
    keepPrivate(path);   // before the first byte reaches it
    m_av = std::move(av);
    // From here on m_av and m_path are set, so discard() removes the partly written file.
    if (const int r = avformat_write_header(m_av->fmt, nullptr); r < 0) {
        discard();
        return fail(r);
    }
    m_av->headerWritten = true;
    m_av->frame = av_frame_alloc();
    m_av->packet = av_packet_alloc();
    // Input and output sizes are equal and only the pixel format changes, so point sampling is
    // enough.
    m_av->sws = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB32, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                               SWS_POINT, nullptr, nullptr, nullptr);
    if (!m_av->frame || !m_av->packet || !m_av->sws) {
        discard();
        return false;
    }
    m_av->frame->format = AV_PIX_FMT_YUV420P;
    m_av->frame->width = kWidth;
    m_av->frame->height = kHeight;
    m_av->frame->color_range = AVCOL_RANGE_MPEG;
    m_av->frame->colorspace = AVCOL_SPC_SMPTE170M;
    if (av_frame_get_buffer(m_av->frame, 0) < 0) {
        discard();
        return false;
    }
    return true;
}

// Sends the prepared frame (or the end of the stream) and writes what the encoder gives back.
bool MediaWriter::encode(bool flush)
{
    Av& av = *m_av;
    // A null frame puts the encoder into draining, after which it hands out every frame it still
    // holds.
    if (const int r = avcodec_send_frame(av.enc, flush ? nullptr : av.frame); r < 0)
        return fail(r);
    for (;;) {
        int r = avcodec_receive_packet(av.enc, av.packet);
        // EAGAIN means the encoder needs more input; EOF means it is fully drained. Both end this
        // round without error.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return true;
        if (r < 0)
            return fail(r);
        // Packets are rescaled from the encoder's 1/kFps to the stream's time base, which the
        // muxer may have changed when the header was written.
        av_packet_rescale_ts(av.packet, av.enc->time_base, av.stream->time_base);
        av.packet->stream_index = av.stream->index;
        r = av_interleaved_write_frame(av.fmt, av.packet);
        if (r < 0)
            return fail(r);
    }
}

bool MediaWriter::writeTo(qint64 ms, int budgetMs)
{
    if (!m_av || m_failed)
        return false;
    QElapsedTimer spent;
    spent.start();
    // The time is exclusive. With ms 1000 and 200 ms frames, frames at 0, 200, ..., 800 are
    // written and m_frames ends at 5; ms 1001 adds a sixth at 1000.
    while (m_frames * kFrameMs < ms) {
        // The budget is checked before each frame, so a call may stop early and the next one
        // continues from m_frames.
        if (budgetMs > 0 && spent.elapsed() >= budgetMs)
            break;
        const QImage img = picture(m_chn, m_name, m_startMs + m_frames * kFrameMs);
        AVFrame* fr = m_av->frame;
        // The encoder may still reference the last buffer; in that case a fresh one is made before
        // it is overwritten.
        if (const int r = av_frame_make_writable(fr); r < 0)
            return fail(r);
        const uint8_t* src[1] = {img.constBits()};
        const int stride[1] = {int(img.bytesPerLine())};
        sws_scale(m_av->sws, src, stride, 0, kHeight, fr->data, fr->linesize);
        fr->pts = m_frames;
        if (!encode(false))
            return false;
        ++m_frames;
    }
    return true;
}

qint64 MediaWriter::writtenMs() const
{
    return m_frames * kFrameMs;
}

qint64 MediaWriter::bytes() const
{
    // The IO position counts bytes still in the write buffer, not only those on disk.
    return m_av && m_av->fmt->pb ? avio_tell(m_av->fmt->pb) : 0;
}

bool MediaWriter::finish()
{
    if (!m_av)
        return false;
    // The trailer flushes what is buffered and answers the file's first write error.
    bool ok = !m_failed && (m_frames > 0 || writeTo(1)) && encode(true);
    if (ok) {
        const int r = av_write_trailer(m_av->fmt);
        // fail() returns false, so any error makes ok false and leads to the discard below.
        ok = r >= 0 || fail(r);
    }
    if (ok) {
        const int r = avio_closep(&m_av->fmt->pb);
        ok = r >= 0 || fail(r);
    }
    if (!ok) {
        discard();
        return false;
    }
    // m_path is cleared so that a later discard() or the destructor leaves the finished file in
    // place.
    m_av.reset();
    m_path.clear();
    return true;
}

bool MediaWriter::fail(int averror)
{
    m_failed = true;
    // Non-negative codes are stored as EIO, so a nonzero m_error always marks a failure.
    m_error = averror < 0 ? averror : AVERROR(EIO);
    return false;
}

int MediaWriter::errorCode() const
{
    if (!m_error)
        return 0;
    // A full disk or an exhausted quota maps to SVC_ERR_DISK_FULL; every other failure maps to
    // SVC_ERR_IO.
    return m_error == AVERROR(ENOSPC) || m_error == AVERROR(EDQUOT) ? SVC_ERR_DISK_FULL : SVC_ERR_IO;
}

QString MediaWriter::errorText() const
{
    // FFmpeg's codes of system errors are the negated errno.
    if (!m_error)
        return QString();
    // Codes above -4096 are taken as negated errno values and get the system's text.
    return m_error > -4096 ? QString::fromLocal8Bit(std::strerror(-m_error))
                           : QStringLiteral("media library error %1").arg(m_error);
}

void MediaWriter::discard()
{
    // The file is removed only when this writer held it open, so a finished or never-opened path
    // is left alone.
    const bool had = bool(m_av);
    m_av.reset();
    if (had && !m_path.isEmpty())
        QFile::remove(m_path);
    m_path.clear();
}

void lowerThreadPriority()
{
    // On Linux the nice value belongs to the thread; threads it starts inherit it.
    const id_t tid = id_t(syscall(SYS_gettid));
    const int now = getpriority(PRIO_PROCESS, tid);
    // Raises the nice value by 10, capped at 19, the lowest priority.
    setpriority(PRIO_PROCESS, tid, std::min(now + 10, 19));
}

bool MediaWriter::writeFile(const QString& path, CHN_ID chn, const QString& chnName, qint64 startMs,
                            qint64 durationMs, int kind)
{
    MediaWriter w(chn, chnName, startMs, kind);
    // && stops at the first failure; w's destructor then discards the partial file.
    return w.open(path) && w.writeTo(durationMs) && w.finish();
}

} // namespace svc
