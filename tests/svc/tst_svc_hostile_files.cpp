#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_file_decoder.h"
#include "svc_testing_video.h"
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <malloc.h>
#include <memory>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace {

constexpr CHN_ID kLobby = 110;
constexpr CHN_ID kEntrance = 102;
constexpr int kFileCorrupted = 8011;
constexpr int kNoVideoLibraries = 8014;

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

N_HWND fakeWnd(int n)
{
    return reinterpret_cast<N_HWND>(quintptr(0x7200000 + n));
}

QString seededFile(const QString& camera)
{
    const QStringList files = SvcTesting::SeededLocalFiles(camera);
    return files.isEmpty() ? QString() : files.last();
}

// Plays a channel's first local recording of the last hours from the index (the playback
// page's "Local" source); 8 when there is none.
int playFirstLocalRecording(CHN_ID chn, N_HWND wnd)
{
    RECORD_LIST found;
    const N_TIME_T now = N_TIME_T(QDateTime::currentSecsSinceEpoch());
    if (svcm()->AvSearchRecord(chn, 8, 18, now - 4 * 3600, now, found) != 0 || found.empty())
        return SVC_ERR_NOT_FOUND;
    CVideoRecordParam param;
    param.chnId = chn;
    param.rangeBegin = found.front().beginTime;
    param.rangeEnd = found.front().endTime;
    param.startTime = param.rangeBegin;
    param.source = 8;
    param.recordType = 18;
    return svcm()->AvRecordPlay(wnd, param);
}

// Panes (fake windows from firstWnd on) each playing a file `replays` times, all at once, on
// threads of their own; how many plays were refused as corrupted.
int refusedOnPanes(const QString& path, int panes, int replays, int firstWnd)
{
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int pane = 0; pane < panes; ++pane)
        threads.emplace_back([&refused, &path, replays, wnd = fakeWnd(firstWnd + pane)]() {
            for (int replay = 0; replay < replays; ++replay)
                if (svcm()->AvFilePlay(wnd, path.toLocal8Bit().constData()) == kFileCorrupted)
                    ++refused;
        });
    for (std::thread& t : threads)
        t.join();
    return refused.load();
}

quint32 crc32Of(const char* data, int size)
{
    quint32 crc = 0xffffffffu;
    for (int i = 0; i < size; ++i) {
        crc ^= uchar(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG-in-MOV of a small test picture whose PNG headers then declare 16000x16000 pixels (with
// their checksums fixed, so the decoder believes them): a file of a few kilobytes that asks
// for a 1 GB picture.
QByteArray hugePictureMov(const QString& folder)
{
    const QString small = folder + QStringLiteral("/small.mov");
    QProcess ff;
    ff.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                                         QStringLiteral("lavfi"), QStringLiteral("-i"),
                                         QStringLiteral("testsrc=size=64x48:rate=1"), QStringLiteral("-frames:v"),
                                         QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("png"),
                                         QStringLiteral("-y"), small});
    if (!ff.waitForFinished(60000) || ff.exitCode() != 0)
        return QByteArray();
    QFile f(small);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = f.readAll();
    int patched = 0;
    for (int at = bytes.indexOf("IHDR"); at >= 0 && at + 4 + 13 + 4 <= bytes.size(); at = bytes.indexOf("IHDR", at + 4)) {
        uchar* d = reinterpret_cast<uchar*>(bytes.data()) + at + 4;
        qToBigEndian<quint32>(16000, d);
        qToBigEndian<quint32>(16000, d + 4);
        const quint32 crc = crc32Of(bytes.constData() + at, 4 + 13);
        qToBigEndian<quint32>(crc, d + 13);
        ++patched;
    }
    return patched > 0 ? bytes : QByteArray();
}

// Writes `frames` pictures of `size` with FFmpeg's encoder of that name in that pixel format
// into a container chosen by the file's suffix; false when the libraries cannot.
bool writeVideo(const QString& path, const char* encoder, const char* pixelFormat, const QSize& size, int frames)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
    const AVPixelFormat format = av_get_pix_fmt(pixelFormat);
    const QByteArray file = QFile::encodeName(path);
    AVFormatContext* fmt = nullptr;
    if (!codec || format == AV_PIX_FMT_NONE || avformat_alloc_output_context2(&fmt, nullptr, nullptr, file.constData()) < 0)
        return false;
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    AVStream* st = avformat_new_stream(fmt, nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    bool ok = enc && st && frame && packet;
    if (ok) {
        enc->width = size.width();
        enc->height = size.height();
        enc->pix_fmt = format;
        enc->time_base = AVRational{1, 25};
        enc->framerate = AVRational{25, 1};
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER)
            enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "preset", "ultrafast", 0);
        av_dict_set(&options, "x265-params", "log-level=none", 0);
        ok = avcodec_open2(enc, codec, &options) >= 0 && avcodec_parameters_from_context(st->codecpar, enc) >= 0;
        av_dict_free(&options);
        st->time_base = enc->time_base;
    }
    ok = ok && avio_open(&fmt->pb, file.constData(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(fmt, nullptr) >= 0;
    frame->format = format;
    frame->width = size.width();
    frame->height = size.height();
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    auto drain = [&]() {
        while (ok && avcodec_receive_packet(enc, packet) >= 0) {
            av_packet_rescale_ts(packet, enc->time_base, st->time_base);
            packet->stream_index = st->index;
            ok = av_interleaved_write_frame(fmt, packet) >= 0;
        }
    };
    for (int i = 0; ok && i <= frames; ++i) {
        if (i < frames) {
            // A plain picture that brightens from frame to frame.
            ok = av_frame_make_writable(frame) >= 0;
            const int depth = av_pix_fmt_desc_get(format)->comp[0].depth;
            const int level = 40 + 20 * i;
            for (int plane = 0; ok && plane < AV_NUM_DATA_POINTERS && frame->buf[plane]; ++plane) {
                AVBufferRef* b = frame->buf[plane];
                if (depth <= 8)
                    memset(b->data, level, b->size);
                else
                    std::fill_n(reinterpret_cast<quint16*>(b->data), b->size / 2, quint16(level << (depth - 8)));
            }
            frame->pts = i;
        }
        ok = ok && avcodec_send_frame(enc, i < frames ? frame : nullptr) >= 0;
        drain();
    }
    ok = ok && av_write_trailer(fmt) >= 0;
    if (fmt->pb)
        avio_closep(&fmt->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    avformat_free_context(fmt);
    return ok;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

qint64 statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Peak resident memory from now on: the peak is reset to the present size, once freed memory
// has gone back, so that the growth is memory taken anew.
qint64 resetPeakKb()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
    return statusKb("VmRSS:");
}

} // namespace

class TestSvcHostileFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_huge = hugePictureMov(m_dir.path());
        QVERIFY2(!m_huge.isEmpty(), "ffmpeg made no test file");
    }
    void init()
    {
        for (int i = 0; i < 3; ++i)
            svcm()->AvStopPlay(fakeWnd(i));
        SvcTesting::SetVideoLibraryFile(QStringLiteral("avcodec"), QString());
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }
    void cleanup() { SvcTesting::SetVideoLibraryFile(QStringLiteral("avcodec"), QString()); }

    // A file whose pictures declare 16000x16000 pixels is refused as corrupted at once, however
    // it is named, without the memory such a picture takes; played from the index of local
    // recordings, its pane shows nothing and stops at once.
    void oversizedPicturesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("indexed");
        QTest::newRow("mov") << QStringLiteral("huge.mov") << false;
        QTest::newRow("ts") << QStringLiteral("huge.ts") << false;
        QTest::newRow("indexed recording") << QString() << true;
    }
    void oversizedPicturesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, indexed);
        const QString path = indexed ? seededFile(QStringLiteral("Entrance Camera")) : m_dir.filePath(name);
        QVERIFY(!path.isEmpty());
        QVERIFY(writeBytes(path, m_huge));
        const qint64 before = resetPeakKb();
        QElapsedTimer took;
        took.start();
        if (indexed) {
            QCOMPARE(playFirstLocalRecording(kEntrance, fakeWnd(0)), 0);
            QImage picture;
            qint64 at = 0;
            QTRY_VERIFY((SvcTesting::PanePicture(fakeWnd(0), picture, at), SvcTesting::PaneFileFailed(fakeWnd(0))));
            QVERIFY(!SvcTesting::PanePicture(fakeWnd(0), picture, at));
        } else {
            QCOMPARE(svcm()->AvFilePlay(fakeWnd(0), path.toLocal8Bit().constData()), kFileCorrupted);
            CPlayStatusBean st;
            svcm()->AvPlayGetStatus(fakeWnd(0), st);
            QCOMPARE(st.playType, 0);
        }
        QCOMPARE(svcm()->AvStopPlay(fakeWnd(0)), 0);
        QVERIFY2(took.elapsed() < 3000, qPrintable(QStringLiteral("%1 ms").arg(took.elapsed())));
        const qint64 grewKb = statusKb("VmHWM:") - before;
        QVERIFY2(grewKb < 600 * 1024, qPrintable(QStringLiteral("peak grew by %1 MB").arg(grewKb / 1024)));
    }

    // Pictures of still-picture codecs in a video container are no recording: the file is
    // refused as corrupted before one of them is decoded; played from the index of local
    // recordings, its pane shows nothing.
    void stillPicturesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("pixels");
        QTest::addColumn<bool>("indexed");
        QTest::newRow("PNG in MOV") << "png.mov" << "png" << "rgb48be" << false;
        QTest::newRow("PNG in MP4") << "png.mp4" << "png" << "rgb24" << false;
        QTest::newRow("TIFF in MOV") << "tiff.mov" << "tiff" << "rgb24" << false;
        QTest::newRow("GIF in MOV") << "gif.mov" << "gif" << "rgb8" << false;
        QTest::newRow("JPEG 2000 in MP4") << "jpeg2000.mp4" << "jpeg2000" << "rgb24" << false;
        QTest::newRow("PNG in MOV, indexed recording") << "indexed.mov" << "png" << "rgb24" << true;
    }
    void stillPicturesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, encoder);
        QFETCH(QString, pixels);
        QFETCH(bool, indexed);
        QString path = m_dir.filePath(name);
        QVERIFY(writeVideo(path, encoder.toLatin1().constData(), pixels.toLatin1().constData(), QSize(64, 48), 2));
        if (indexed) {
            const QString recording = seededFile(QStringLiteral("Entrance Camera"));
            QVERIFY(!recording.isEmpty());
            QFile written(path);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QVERIFY(writeBytes(recording, written.readAll()));
            QCOMPARE(playFirstLocalRecording(kEntrance, fakeWnd(0)), 0);
            QImage picture;
            qint64 at = 0;
            QTRY_VERIFY((SvcTesting::PanePicture(fakeWnd(0), picture, at), SvcTesting::PaneFileFailed(fakeWnd(0))));
            QVERIFY(!SvcTesting::PanePicture(fakeWnd(0), picture, at));
        } else {
            QCOMPARE(svcm()->AvFilePlay(fakeWnd(0), path.toLocal8Bit().constData()), kFileCorrupted);
            CPlayStatusBean st;
            svcm()->AvPlayGetStatus(fakeWnd(0), st);
            QCOMPARE(st.playType, 0);
        }
    }

    // Eight panes replaying an 8K MOV of 16-bit PNG pictures ten times each at once: every
    // replay is refused, and memory stays far below what one such picture takes (300 MB with its
    // conversion for the screen).
    void panesReplayingStillPicturesStayLean()
    {
        const QString path = m_dir.filePath(QStringLiteral("png16-8k.mov"));
        QVERIFY(writeVideo(path, "png", "rgb48be", QSize(7680, 4320), 1));
        const qint64 before = resetPeakKb();
        QCOMPARE(refusedOnPanes(path, 8, 10, 10), 80);
        const qint64 grewKb = statusKb("VmHWM:") - before;
        QVERIFY2(grewKb < 600 * 1024, qPrintable(QStringLiteral("peak grew by %1 MB").arg(grewKb / 1024)));
    }

    // A decoded picture is bounded by its bytes: 8K plays in 8-bit 4:2:0, a deeper or fuller
    // pixel format only at a size whose picture takes no more bytes. A file beyond the bound is
    // refused from its headers, before one of its pictures is decoded.
    void pictureBytesAreBounded_data()
    {
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("pixels");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("code");
        const QSize eightK(7680, 4320);
        QTest::newRow("8K, 8-bit 4:2:0") << "libx264" << eightK << "yuv420p" << "mp4" << 0;
        QTest::newRow("8K, 8-bit 4:2:0, TS") << "libx264" << eightK << "yuv420p" << "ts" << 0;
        QTest::newRow("4K, 10-bit 4:4:4, as many bytes") << "libx264" << QSize(3840, 2160) << "yuv444p10le" << "mp4" << 0;
        QTest::newRow("8K, 8-bit 4:4:4") << "libx264" << eightK << "yuv444p" << "mp4" << kFileCorrupted;
        QTest::newRow("8K, 10-bit 4:2:0") << "libx264" << eightK << "yuv420p10le" << "mp4" << kFileCorrupted;
        QTest::newRow("8K, 10-bit 4:4:4") << "libx264" << eightK << "yuv444p10le" << "mp4" << kFileCorrupted;
        QTest::newRow("8K, 10-bit 4:4:4, TS") << "libx264" << eightK << "yuv444p10le" << "ts" << kFileCorrupted;
        QTest::newRow("H.265, 10-bit 4:4:4") << "libx265" << QSize(3840, 2880) << "yuv444p10le" << "mp4" << kFileCorrupted;
        QTest::newRow("H.265, 10-bit 4:4:4, TS") << "libx265" << QSize(3840, 2880) << "yuv444p10le" << "ts" << kFileCorrupted;
        QTest::newRow("MPEG-4, 8K") << "mpeg4" << eightK << "yuv420p" << "mp4" << 0;
        QTest::newRow("MPEG-2, 8K 4:2:2, TS") << "mpeg2video" << eightK << "yuv422p" << "ts" << kFileCorrupted;
        QTest::newRow("MJPEG, 8K 4:2:0") << "mjpeg" << eightK << "yuvj420p" << "mov" << 0;
        QTest::newRow("MJPEG, 8K 4:4:4") << "mjpeg" << eightK << "yuvj444p" << "mov" << kFileCorrupted;
    }
    void pictureBytesAreBounded()
    {
        QFETCH(QString, encoder);
        QFETCH(QSize, size);
        QFETCH(QString, pixels);
        QFETCH(QString, suffix);
        QFETCH(int, code);
        const QString path = madeVideo(encoder, pixels, size, suffix);
        QVERIFY(!path.isEmpty());
        const qint64 before = resetPeakKb();
        QCOMPARE(svcm()->AvFilePlay(fakeWnd(1), path.toLocal8Bit().constData()), code);
        if (code != 0) {
            const qint64 grewKb = statusKb("VmHWM:") - before;
            QVERIFY2(grewKb < 100 * 1024, qPrintable(QStringLiteral("peak grew by %1 MB").arg(grewKb / 1024)));
            return;
        }
        QImage picture;
        qint64 at = 0;
        QTRY_VERIFY_WITH_TIMEOUT(SvcTesting::PanePicture(fakeWnd(1), picture, at), 30000);
        QCOMPARE(picture.size(), size);
        QVERIFY(!SvcTesting::PaneFileFailed(fakeWnd(1)));
        // Its decoder ends before the next row measures memory.
        QCOMPARE(svcm()->AvStopPlay(fakeWnd(1)), 0);
        svc::FileDecoder next(QString(), quintptr(fakeWnd(1)));
        QTRY_VERIFY(next.failed());
    }

    // Eight panes refusing an 8K 10-bit 4:4:4 H.264 at once (a picture of 200 MB each): memory
    // stays far below one such picture.
    void panesRefusingDeepPicturesStayLean_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("MP4") << "mp4";
        QTest::newRow("TS") << "ts";
    }
    void panesRefusingDeepPicturesStayLean()
    {
        QFETCH(QString, suffix);
        const QString path =
            madeVideo(QStringLiteral("libx264"), QStringLiteral("yuv444p10le"), QSize(7680, 4320), suffix);
        QVERIFY(!path.isEmpty());
        const qint64 before = resetPeakKb();
        QCOMPARE(refusedOnPanes(path, 8, 1, 30), 8);
        const qint64 grewKb = statusKb("VmHWM:") - before;
        QVERIFY2(grewKb < 100 * 1024, qPrintable(QStringLiteral("peak grew by %1 MB").arg(grewKb / 1024)));
    }

    // Files of every recording codec play, in the containers they come in.
    void recordingCodecsPlay_data()
    {
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("pixels");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("H.264, TS") << "libx264" << "yuv420p" << "ts";
        QTest::newRow("H.265, MP4") << "libx265" << "yuv420p" << "mp4";
        QTest::newRow("H.265, TS") << "libx265" << "yuv420p" << "ts";
        QTest::newRow("MJPEG 4:2:0, MOV") << "mjpeg" << "yuvj420p" << "mov";
        QTest::newRow("MJPEG 4:2:2, MP4") << "mjpeg" << "yuvj422p" << "mp4";
        QTest::newRow("MPEG-4, MP4") << "mpeg4" << "yuv420p" << "mp4";
        QTest::newRow("MPEG-4, TS") << "mpeg4" << "yuv420p" << "ts";
        QTest::newRow("MPEG-2 4:2:2, TS") << "mpeg2video" << "yuv422p" << "ts";
        QTest::newRow("MPEG-1, TS") << "mpeg1video" << "yuv420p" << "ts";
        QTest::newRow("H.263, 3GP") << "h263" << "yuv420p" << "3gp";
    }
    void recordingCodecsPlay()
    {
        QFETCH(QString, encoder);
        QFETCH(QString, pixels);
        QFETCH(QString, suffix);
        const QString path = madeVideo(encoder, pixels, QSize(352, 288), suffix);
        QVERIFY(!path.isEmpty());
        QCOMPARE(svcm()->AvFilePlay(fakeWnd(2), path.toLocal8Bit().constData()), 0);
        QImage picture;
        qint64 at = 0;
        QTRY_VERIFY(SvcTesting::PanePicture(fakeWnd(2), picture, at));
        QCOMPARE(picture.size(), QSize(352, 288));
    }

    // Decoders of one pane take turns: each replay stops the former decoder, which ends before
    // the new one opens the file, so the pane never has the file open twice; the last shows
    // its picture.
    void replaysOfAPaneTakeTurns()
    {
        const QString path = m_dir.filePath(QStringLiteral("turns.mp4"));
        QVERIFY(writeVideo(path, "libx264", "yuv420p", QSize(1920, 1080), 25));
        const QString target = QFileInfo(path).canonicalFilePath();
        auto openedTimes = [&target]() {
            int n = 0;
            for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
                n += fd.symLinkTarget() == target ? 1 : 0;
            return n;
        };
        const quintptr pane = quintptr(fakeWnd(20));
        std::shared_ptr<svc::FileDecoder> decoder;
        int most = 0;
        for (int replay = 0; replay < 10; ++replay) {
            decoder = std::make_shared<svc::FileDecoder>(path, pane);
            decoder->want(replay * 40);
            most = std::max(most, openedTimes());
        }
        QImage picture;
        qint64 at = 0;
        QElapsedTimer waited;
        waited.start();
        while (!decoder->picture(picture, at) && !decoder->failed() && waited.elapsed() < 30000)
            most = std::max(most, openedTimes());
        QVERIFY(decoder->picture(picture, at));
        QCOMPARE(picture.size(), QSize(1920, 1080));
        QCOMPARE(most, 1);
    }

    // A downloaded file's pane reports the file's own picture size and rate, not a camera's
    // stream; so does a local recording played from the index once its file is open.
    void filePaneReportsItsOwnFigures()
    {
        const QString file = seededFile(QStringLiteral("Lobby Camera"));
        QVERIFY(!file.isEmpty());
        QCOMPARE(svcm()->AvFilePlay(fakeWnd(1), file.toLocal8Bit().constData()), 0);
        int w = 0, h = 0;
        QCOMPARE(svcm()->AvVideoGetPictureSize(fakeWnd(1), w, h), 0);
        QCOMPARE(QSize(w, h), QSize(512, 288));
        CStreamStatBean stat;
        QCOMPARE(svcm()->AvVideoGetStatistics(fakeWnd(1), stat), 0);
        QCOMPARE(QSize(stat.width, stat.height), QSize(512, 288));
        QCOMPARE(stat.frameRate, 5);
        int seconds = 0;
        QCOMPARE(svcm()->AvGetFileTime(fakeWnd(1), &seconds), 0);
        QVERIFY(seconds > 0);
        const qint64 rate = QFileInfo(file).size() * 8 / seconds;
        QVERIFY2(stat.bitRate > rate * 8 / 10 && stat.bitRate < rate * 12 / 10,
                 qPrintable(QStringLiteral("%1 bit/s, file %2 bit/s").arg(stat.bitRate).arg(rate)));
        tagVideoEnc enc = VIDEO_ENC_MJPEG;
        QCOMPARE(svcm()->AvVideoGetEncodeType(fakeWnd(1), enc), 0);
        QCOMPARE(enc, VIDEO_ENC_H264);

        QCOMPARE(playFirstLocalRecording(kLobby, fakeWnd(2)), 0);
        QImage picture;
        qint64 at = 0;
        QTRY_VERIFY(SvcTesting::PanePicture(fakeWnd(2), picture, at));
        QCOMPARE(svcm()->AvVideoGetPictureSize(fakeWnd(2), w, h), 0);
        QCOMPARE(QSize(w, h), QSize(512, 288));
        // A live pane keeps its camera's stream figures.
        QCOMPARE(svcm()->AvPlayLive(kLobby, fakeWnd(2), 0), 0);
        QCOMPARE(svcm()->AvVideoGetPictureSize(fakeWnd(2), w, h), 0);
        QCOMPARE(QSize(w, h), QSize(1920, 1080));
    }

    // Without one of FFmpeg's libraries every call that reads or writes a video file answers
    // that the video libraries are missing, the log says which library and why, and the session
    // goes on; a new store is seeded without its local recordings. With the library back, files
    // play again.
    void missingVideoLibraryIsAnswered()
    {
        const QString file = seededFile(QStringLiteral("Lobby Camera"));
        QVERIFY(!file.isEmpty());
        const QString missing = QStringLiteral("libavcodec-missing.so.0");
        SvcTesting::SetVideoLibraryFile(QStringLiteral("avcodec"), missing);
        SvcTesting::ClearLog();
        QCOMPARE(svcm()->AvFilePlay(fakeWnd(0), file.toLocal8Bit().constData()), kNoVideoLibraries);
        bool logged = false;
        for (const SvcTesting::LogEntry& e : SvcTesting::LogLines())
            logged = logged || (e.text.contains(missing) && e.text.contains(QStringLiteral("cannot open")));
        QVERIFY(logged);
        QCOMPARE(svcm()->AvPlayLive(kLobby, fakeWnd(1), 0), 0);
        QCOMPARE(svcm()->AvStartRecord(fakeWnd(1)), kNoVideoLibraries);
        const N_TIME_T now = N_TIME_T(QDateTime::currentSecsSinceEpoch());
        QCOMPARE(svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_DEVICE, RECORD_TYPE_ALL, int(now - 300),
                                               int(now - 60), DOWNLOAD_SPEED_NORMAL),
                 kNoVideoLibraries);
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
        RECORD_LIST found;
        QCOMPARE(svcm()->AvSearchRecord(kLobby, 8, 18, now - 4 * 3600, now, found), 0);
        QVERIFY(found.empty());

        SvcTesting::SetVideoLibraryFile(QStringLiteral("avcodec"), QString());
        QCOMPARE(svcm()->AvFilePlay(fakeWnd(0), file.toLocal8Bit().constData()), 0);
    }

private:
    // Two frames of FFmpeg's encoder of that name in that pixel format and size, in a container
    // of that suffix: made once for the class.
    QString madeVideo(const QString& encoder, const QString& pixels, const QSize& size, const QString& suffix)
    {
        const QString path = m_dir.filePath(
            QStringLiteral("%1-%2-%3x%4.%5").arg(encoder, pixels).arg(size.width()).arg(size.height()).arg(suffix));
        if (QFile::exists(path))
            return path;
        if (writeVideo(path, encoder.toLatin1().constData(), pixels.toLatin1().constData(), size, 2))
            return path;
        QFile::remove(path);
        return QString();
    }

    QTemporaryDir m_dir;
    QByteArray m_huge;
};

QV_TEST_CLASS(TestSvcHostileFiles)
#include "tst_svc_hostile_files.moc"
