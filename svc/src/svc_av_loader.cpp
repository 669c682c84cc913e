// FFmpeg's libraries are opened when a recording file is first written or read, not when the
// program starts: with their own dependencies they are over a hundred libraries, whose loading
// and relocation would otherwise take most of the time to the login dialog.
// Each function the service calls is defined here, hidden inside the service library, and
// forwards to the library's own function, looked up once.
#include "svc_av_loader.h"
#include "svc_core.h"
#include <QtGlobal>
#include <dlfcn.h>
#include <mutex>

#pragma GCC visibility push(hidden)
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/macros.h>
#include <libavutil/opt.h>
#include <libavutil/version.h>
#include <libswscale/swscale.h>
}

namespace {

// One entry per FFmpeg library. `name` is the key that setVideoLibraryFile matches. `soname`
// carries the major version of the headers compiled against, so the loaded library matches the
// declarations used here.
struct Library
{
    const char* name;
    const char* soname;
    QString file;           // opened in its place (tests)
    // Null until dlopen succeeds. setVideoLibraryFile sets it back to null so the entry is opened
    // again.
    void* handle = nullptr;
};

// All fields are read and written only under `mutex`. `open` becomes true only after all four
// handles are set, and it is reset whenever a test file changes.
struct Loader
{
    std::mutex mutex;
    bool open = false;
    // Array order is both the opening order (avutil, which the others link against, comes first)
    // and the order in which avSymbol searches for a function.
    Library libs[4] = {
        {"avutil", "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), QString(), nullptr},
        {"avcodec", "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), QString(), nullptr},
        {"avformat", "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), QString(), nullptr},
        {"swscale", "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), QString(), nullptr},
    };
};

// Never destroyed: a decoder thread may still open a file while the program ends.
Loader& loader()
{
    static Loader* const l = new Loader;
    return *l;
}

// Opens every library not yet open (the caller holds the lock). Handles are never closed: the
// forwarders below keep the functions they looked up.
bool openLibraries(Loader& l)
{
    // Fast path once every library is open; the caller already holds the lock.
    if (l.open)
        return true;
    for (Library& lib : l.libs) {
        // Libraries opened on an earlier, partly failed attempt are kept. If avformat failed last
        // time, the next call skips avutil and avcodec and starts again at avformat.
        if (lib.handle)
            continue;
        // With no test file, the bare soname lets the dynamic loader search its usual paths. A
        // test file is passed as a path in the local 8-bit encoding.
        const QByteArray name = lib.file.isEmpty() ? QByteArray(lib.soname) : lib.file.toLocal8Bit();
        // RTLD_NOW resolves every symbol at load time, so an incomplete library fails here rather
        // than at a later call. RTLD_LOCAL keeps its symbols out of the global scope, so they are
        // reached only through dlsym on this handle.
        lib.handle = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!lib.handle) {
            // dlerror is read straight after the failure because a later dl call would replace its
            // message. A null message is logged as "unknown error".
            const char* why = dlerror();
            svc::log(4, QStringLiteral("Video library %1 not loaded: %2")
                            .arg(QString::fromLocal8Bit(name), QString::fromLocal8Bit(why ? why : "unknown error")));
            // `open` stays false and the failed handle stays null, so the next call tries that
            // library again.
            return false;
        }
    }
    l.open = true;
    return true;
}

// Resolves one function name under the lock. The libraries are opened if needed, then searched in
// array order, and the first library exporting the name wins. Each failure path ends in qFatal,
// which aborts the program, so callers only ever receive a usable pointer.
void* avSymbol(const char* name)
{
    Loader& l = loader();
    std::lock_guard<std::mutex> lock(l.mutex);
    // Every caller asked videoLibraries() first; a function called without it is a fault.
    if (!openLibraries(l))
        qFatal("FFmpeg function %s called without its libraries", name);
    for (const Library& lib : l.libs)
        if (void* f = dlsym(lib.handle, name))
            return f;
    qFatal("FFmpeg has no function %s", name);
    return nullptr;
}

} // namespace

#pragma GCC visibility pop

namespace svc {

// Entry gate for code about to use FFmpeg. It returns 0 once all libraries are open, and
// kErrVideoLibraries after a failure, which the next call retries.
int videoLibraries()
{
    Loader& l = loader();
    std::lock_guard<std::mutex> lock(l.mutex);
    return openLibraries(l) ? 0 : kErrVideoLibraries;
}

// An unknown library name, or the same file again, changes nothing. Otherwise the entry forgets
// its handle and the loader its `open` flag, so the next openLibraries opens the new file.
// Forwarders that already looked up a function keep the pointer they found.
void setVideoLibraryFile(const QString& library, const QString& file)
{
    Loader& l = loader();
    std::lock_guard<std::mutex> lock(l.mutex);
    for (Library& lib : l.libs)
        if (library == QLatin1String(lib.name) && lib.file != file) {
            lib.file = file;
            lib.handle = nullptr;   // the library's own handle stays valid, opened again on need
            l.open = false;
        }
}

} // namespace svc

#pragma GCC visibility push(hidden)

// Each expansion is a separate lambda type with its own function-local static. That static is
// initialised once, thread-safely, on the first call through avSymbol; later calls skip both the
// lock and the lookup. decltype of the FFmpeg declaration gives the pointer the library function's
// exact signature, so the argument types are still checked by the compiler.
#define QV_AV_CALL(name) \
    ([]() { \
        static const auto f = reinterpret_cast<decltype(&::name)>(avSymbol(#name)); \
        return f; \
    }())

extern "C" {

// Each forwarder has the FFmpeg name and signature, so service code calls it as if it were linked
// to FFmpeg. The first call of each one looks up the library function; if the libraries cannot be
// opened at that point, the program aborts.
void av_dict_free(AVDictionary **m)
{
    QV_AV_CALL(av_dict_free)(m);
}

AVDictionaryEntry* av_dict_get(const AVDictionary *m, const char *key, const AVDictionaryEntry *prev, int flags)
{
    return QV_AV_CALL(av_dict_get)(m, key, prev, flags);
}

int av_dict_set(AVDictionary **pm, const char *key, const char *value, int flags)
{
    return QV_AV_CALL(av_dict_set)(pm, key, value, flags);
}

int av_find_best_stream(AVFormatContext *ic, enum AVMediaType type, int wanted_stream_nb, int related_stream, const AVCodec **decoder_ret, int flags)
{
    return QV_AV_CALL(av_find_best_stream)(ic, type, wanted_stream_nb, related_stream, decoder_ret, flags);
}

AVFrame* av_frame_alloc()
{
    return QV_AV_CALL(av_frame_alloc)();
}

void av_frame_free(AVFrame **frame)
{
    QV_AV_CALL(av_frame_free)(frame);
}

int av_frame_get_buffer(AVFrame *frame, int align)
{
    return QV_AV_CALL(av_frame_get_buffer)(frame, align);
}

int av_frame_make_writable(AVFrame *frame)
{
    return QV_AV_CALL(av_frame_make_writable)(frame);
}

int av_image_get_buffer_size(enum AVPixelFormat pix_fmt, int width, int height, int align)
{
    return QV_AV_CALL(av_image_get_buffer_size)(pix_fmt, width, height, align);
}

int av_interleaved_write_frame(AVFormatContext *s, AVPacket *pkt)
{
    return QV_AV_CALL(av_interleaved_write_frame)(s, pkt);
}

int av_log_get_level()
{
    return QV_AV_CALL(av_log_get_level)();
}

void av_log_set_level(int level)
{
    QV_AV_CALL(av_log_set_level)(level);
}

int av_opt_set(void *obj, const char *name, const char *val, int search_flags)
{
    return QV_AV_CALL(av_opt_set)(obj, name, val, search_flags);
}

AVPacket* av_packet_alloc()
{
    return QV_AV_CALL(av_packet_alloc)();
}

void av_packet_free(AVPacket **pkt)
{
    QV_AV_CALL(av_packet_free)(pkt);
}

void av_packet_rescale_ts(AVPacket *pkt, AVRational tb_src, AVRational tb_dst)
{
    QV_AV_CALL(av_packet_rescale_ts)(pkt, tb_src, tb_dst);
}

void av_packet_unref(AVPacket *pkt)
{
    QV_AV_CALL(av_packet_unref)(pkt);
}

AVCodecParserContext* av_parser_init(int codec_id)
{
    return QV_AV_CALL(av_parser_init)(codec_id);
}

int av_parser_parse2(AVCodecParserContext *s, AVCodecContext *avctx, uint8_t **poutbuf, int *poutbuf_size, const uint8_t *buf, int buf_size, int64_t pts, int64_t dts, int64_t pos)
{
    return QV_AV_CALL(av_parser_parse2)(s, avctx, poutbuf, poutbuf_size, buf, buf_size, pts, dts, pos);
}

void av_parser_close(AVCodecParserContext *s)
{
    QV_AV_CALL(av_parser_close)(s);
}

int av_read_frame(AVFormatContext *s, AVPacket *pkt)
{
    return QV_AV_CALL(av_read_frame)(s, pkt);
}

int64_t av_rescale(int64_t a, int64_t b, int64_t c)
{
    return QV_AV_CALL(av_rescale)(a, b, c);
}

int64_t av_rescale_q(int64_t a, AVRational bq, AVRational cq)
{
    return QV_AV_CALL(av_rescale_q)(a, bq, cq);
}

int av_seek_frame(AVFormatContext *s, int stream_index, int64_t timestamp, int flags)
{
    return QV_AV_CALL(av_seek_frame)(s, stream_index, timestamp, flags);
}

int av_write_trailer(AVFormatContext *s)
{
    return QV_AV_CALL(av_write_trailer)(s);
}

AVCodecContext* avcodec_alloc_context3(const AVCodec *codec)
{
    return QV_AV_CALL(avcodec_alloc_context3)(codec);
}

const AVCodec* avcodec_find_encoder(enum AVCodecID id)
{
    return QV_AV_CALL(avcodec_find_encoder)(id);
}

const AVCodec* avcodec_find_encoder_by_name(const char *name)
{
    return QV_AV_CALL(avcodec_find_encoder_by_name)(name);
}

// Code that takes this function's address, for example as a buffer callback, gets the forwarder,
// which then calls the library's function.
int avcodec_default_get_buffer2(AVCodecContext *s, AVFrame *frame, int flags)
{
    return QV_AV_CALL(avcodec_default_get_buffer2)(s, frame, flags);
}

void avcodec_flush_buffers(AVCodecContext *avctx)
{
    QV_AV_CALL(avcodec_flush_buffers)(avctx);
}

void avcodec_free_context(AVCodecContext **avctx)
{
    QV_AV_CALL(avcodec_free_context)(avctx);
}

int avcodec_open2(AVCodecContext *avctx, const AVCodec *codec, AVDictionary **options)
{
    return QV_AV_CALL(avcodec_open2)(avctx, codec, options);
}

int avcodec_parameters_from_context(AVCodecParameters *par, const AVCodecContext *codec)
{
    return QV_AV_CALL(avcodec_parameters_from_context)(par, codec);
}

int avcodec_parameters_to_context(AVCodecContext *codec, const AVCodecParameters *par)
{
    return QV_AV_CALL(avcodec_parameters_to_context)(codec, par);
}

int avcodec_receive_frame(AVCodecContext *avctx, AVFrame *frame)
{
    return QV_AV_CALL(avcodec_receive_frame)(avctx, frame);
}

int avcodec_receive_packet(AVCodecContext *avctx, AVPacket *avpkt)
{
    return QV_AV_CALL(avcodec_receive_packet)(avctx, avpkt);
}

int avcodec_send_frame(AVCodecContext *avctx, const AVFrame *frame)
{
    return QV_AV_CALL(avcodec_send_frame)(avctx, frame);
}

int avcodec_send_packet(AVCodecContext *avctx, const AVPacket *avpkt)
{
    return QV_AV_CALL(avcodec_send_packet)(avctx, avpkt);
}

AVFormatContext* avformat_alloc_context()
{
    return QV_AV_CALL(avformat_alloc_context)();
}

int avformat_alloc_output_context2(AVFormatContext **ctx, const AVOutputFormat *oformat, const char *format_name, const char *filename)
{
    return QV_AV_CALL(avformat_alloc_output_context2)(ctx, oformat, format_name, filename);
}

void avformat_close_input(AVFormatContext **s)
{
    QV_AV_CALL(avformat_close_input)(s);
}

int avformat_find_stream_info(AVFormatContext *ic, AVDictionary **options)
{
    return QV_AV_CALL(avformat_find_stream_info)(ic, options);
}

void avformat_free_context(AVFormatContext *s)
{
    QV_AV_CALL(avformat_free_context)(s);
}

AVStream* avformat_new_stream(AVFormatContext *s, const AVCodec *c)
{
    return QV_AV_CALL(avformat_new_stream)(s, c);
}

int avformat_open_input(AVFormatContext **ps, const char *url, const AVInputFormat *fmt, AVDictionary **options)
{
    return QV_AV_CALL(avformat_open_input)(ps, url, fmt, options);
}

int avformat_write_header(AVFormatContext *s, AVDictionary **options)
{
    return QV_AV_CALL(avformat_write_header)(s, options);
}

int avio_closep(AVIOContext **s)
{
    return QV_AV_CALL(avio_closep)(s);
}

int avio_open(AVIOContext **s, const char *url, int flags)
{
    return QV_AV_CALL(avio_open)(s, url, flags);
}

int64_t avio_seek(AVIOContext *s, int64_t offset, int whence)
{
    return QV_AV_CALL(avio_seek)(s, offset, whence);
}

void sws_freeContext(struct SwsContext *swsContext)
{
    QV_AV_CALL(sws_freeContext)(swsContext);
}

// The library's function is called directly, so the context it returns is the library's own and is
// released through sws_freeContext above.
struct SwsContext * sws_getCachedContext(struct SwsContext *context, int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH, enum AVPixelFormat dstFormat, int flags, SwsFilter *srcFilter, SwsFilter *dstFilter, const double *param)
{
    return QV_AV_CALL(sws_getCachedContext)(context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param);
}

struct SwsContext * sws_getContext(int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH, enum AVPixelFormat dstFormat, int flags, SwsFilter *srcFilter, SwsFilter *dstFilter, const double *param)
{
    return QV_AV_CALL(sws_getContext)(srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param);
}

int sws_scale(struct SwsContext *c, const uint8_t *const srcSlice[], const int srcStride[], int srcSliceY, int srcSliceH, uint8_t *const dst[], const int dstStride[])
{
    return QV_AV_CALL(sws_scale)(c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride);
}

} // extern "C"

#pragma GCC visibility pop
