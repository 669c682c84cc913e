/*
 * Checks the video files the service writes, decoding each one with FFmpeg's libraries. useFormat
 * points both the download and the local recording folder into a fresh temporary folder and picks
 * MP4 or MPEG-TS for both. The file is then opened by probe, which records its container, stream
 * count, length, MP4 creation time, frame count and first and last pictures. showsMoment checks
 * those pictures against SvcTesting::RecordedPicture: first the whole scene at low size, then only
 * the clock digits found by clockBox. init resets the service and empties the folder before each
 * test.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_task_log.h"
#include "svc_testing.h"
#include "svc_testing_download.h"
#include "svc_testing_video.h"
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr CHN_ID kLobby = 110;

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

N_HWND fakeWnd(int n)
{
    return reinterpret_cast<N_HWND>(quintptr(0x7300000 + n));
}

// Local midnight daysBack days ago, in epoch seconds, plus secOfDay. For example, at(1, 3600) is
// 01:00 yesterday.
int at(int daysBack, int secOfDay)
{
    return int(QDateTime(QDate::currentDate().addDays(-daysBack), QTime(0, 0)).toSecsSinceEpoch()) + secOfDay;
}

// What FFmpeg's libraries find in a file: its streams, length, start and decoded frames.
struct Probe
{
    QString format;
    int streams = 0;
    bool h264 = false;
    double seconds = 0;
    QString creationTime;
    int frames = 0;
    QImage first;
    QImage last;
};

// Converts one decoded frame, whatever its pixel format, to an RGB32 image of the same size. It
// builds and frees a scaler context for every call.
QImage toImage(const AVFrame* f)
{
    QImage img(f->width, f->height, QImage::Format_RGB32);
    SwsContext* sws = sws_getContext(f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                                     AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    uint8_t* dst[1] = {img.bits()};
    const int stride[1] = {int(img.bytesPerLine())};
    sws_scale(sws, f->data, f->linesize, 0, f->height, dst, stride);
    sws_freeContext(sws);
    return img;
}

// Decodes every packet of stream 0 and fills out. It returns false if the file cannot be opened,
// has no streams, or its first stream has no decoder that opens. out.frames counts every decoded
// frame and is never reset, so out must start fresh.
bool probe(const QString& path, Probe& out)
{
    AVFormatContext* fmt = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (avformat_open_input(&fmt, name.constData(), nullptr, nullptr) < 0)
        return false;
    bool ok = avformat_find_stream_info(fmt, nullptr) >= 0 && fmt->nb_streams > 0;
    AVCodecContext* dec = nullptr;
    if (ok) {
        out.format = QString::fromLatin1(fmt->iformat->name);
        out.streams = int(fmt->nb_streams);
        // The container's duration is in AV_TIME_BASE units (microseconds), so 60000000 becomes
        // 60.0 seconds.
        out.seconds = double(fmt->duration) / AV_TIME_BASE;
        if (const AVDictionaryEntry* e = av_dict_get(fmt->metadata, "creation_time", nullptr, 0))
            out.creationTime = QString::fromLatin1(e->value);
        const AVCodecParameters* par = fmt->streams[0]->codecpar;
        out.h264 = par->codec_type == AVMEDIA_TYPE_VIDEO && par->codec_id == AV_CODEC_ID_H264;
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        dec = codec ? avcodec_alloc_context3(codec) : nullptr;
        ok = dec && avcodec_parameters_to_context(dec, par) >= 0 && avcodec_open2(dec, codec, nullptr) >= 0;
    }
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Collects every frame the decoder has ready: the first one ever decoded goes to first, and
    // each one overwrites last.
    auto drain = [&]() {
        while (avcodec_receive_frame(dec, frame) >= 0) {
            if (out.frames++ == 0)
                out.first = toImage(frame);
            out.last = toImage(frame);
        }
    };
    while (ok && av_read_frame(fmt, pkt) >= 0) {
        // Packets of other streams are skipped, so only stream 0 counts towards frames and
        // pictures.
        if (pkt->stream_index == 0 && avcodec_send_packet(dec, pkt) >= 0)
            drain();
        av_packet_unref(pkt);
    }
    // A null packet puts the decoder into draining mode. The frames it still holds are returned by
    // the last drain; without it, the final frames would be missing from frames and last.
    if (ok) {
        avcodec_send_packet(dec, nullptr);
        drain();
    }
    av_frame_free(&frame);
    av_packet_free(&pkt);
    // dec may be allocated but unopened, or null, when the codec checks failed. The free calls run
    // on every path that got past avformat_open_input.
    avcodec_free_context(&dec);
    avformat_close_input(&fmt);
    return ok;
}

// Mean absolute grey difference of two pictures inside a box.
double difference(const QImage& a, const QImage& b, const QRect& box)
{
    // b is scaled to a's size so that both are indexed with the same box. The box must lie inside
    // a, and rows and columns run inclusively. The max(1, …) divisor keeps an empty box from
    // dividing by zero.
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.scaled(a.size()).convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            sum += std::abs(int(ga.constScanLine(y)[x]) - int(gb.constScanLine(y)[x]));
    return sum / std::max(1, box.width() * box.height());
}

// The part of the top line where the clock of ms and the clocks of the next seconds differ
// (the last digits).
QRect clockBox(qint64 ms)
{
    // Only the top eighth of rows and the right half of columns are scanned. For a 1920x1080
    // picture, that is rows 0–134 and columns 960–1919.
    const QImage a = SvcTesting::RecordedPicture(kLobby, ms).convertToFormat(QImage::Format_Grayscale8);
    QRect box;
    for (int k = 1; k <= 10; ++k) {
        const QImage b = SvcTesting::RecordedPicture(kLobby, ms + k * 1000).convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < a.height() / 8; ++y)
            for (int x = a.width() / 2; x < a.width(); ++x)
                if (std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x])) > 60)
                    box |= QRect(x, y, 1, 1);
    }
    return box;
}

// A decoded frame is the channel's scene at ms and its clock shows the second of ms, not the
// seconds around it.
void showsMoment(const QImage& decoded, qint64 ms)
{
    QVERIFY(!decoded.isNull());
    const QImage expected = SvcTesting::RecordedPicture(kLobby, ms);
    QCOMPARE(decoded.size(), expected.size());
    // The scene is compared at 128x72 with a mean grey difference below 4. This step ignores the
    // finer detail such as the clock.
    const QImage small = decoded.scaled(128, 72, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY2(difference(small, expected.scaled(128, 72, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                        small.rect()) < 4,
             "not the channel's scene");
    const QRect box = clockBox(ms);
    QVERIFY(box.width() > 4);
    const double own = difference(decoded, expected, box);
    // The decoded clock must differ from the expected second by less than half as much as it
    // differs from the seconds one before and one after.
    for (qint64 other : {ms - 1000, ms + 1000})
        QVERIFY2(own * 2 < difference(decoded, SvcTesting::RecordedPicture(kLobby, other), box),
                 qPrintable(QStringLiteral("clock differs from %1").arg(QDateTime::fromMSecsSinceEpoch(ms).toString())));
}

QString isoUtc(qint64 sec)
{
    // Produces the same text form as the creation_time entry that probe reads from an MP4 header:
    // UTC with six zero fractional digits.
    return QDateTime::fromSecsSinceEpoch(sec, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.000000Z"));
}

using svctest::pathOf;
using svctest::TaskLog;

} // namespace

class TestSvcVideoFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir m_folder;

    QString downloads() const { return m_folder.path() + QStringLiteral("/dl/"); }

    // Reads the record configuration, changes only the paths and formats, and writes it back, so
    // other settings keep their values.
    void useFormat(int format)
    {
        CRecordParam cfg;
        QCOMPARE(svcm()->GetSysConfig(SYS_CFG_RECORD, &cfg), 0);
        cfg.strDownloadPath = downloads().toStdString();
        cfg.nDownloadFormat = format;
        cfg.strLocalPath = (m_folder.path() + QStringLiteral("/rec/")).toStdString();
        cfg.nLocalFormat = format;
        QCOMPARE(svcm()->SetSysConfig(SYS_CFG_RECORD, &cfg), 0);
    }

    // Rows shared by two tests. Format 0 expects FFmpeg's MP4-family demuxer name; format 1
    // expects mpegts.
    static void formats()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("container");
        QTest::newRow("mp4") << 0 << ".mp4" << "mov,mp4,m4a,3gp,3g2,mj2";
        QTest::newRow("ts") << 1 << ".ts" << "mpegts";
    }

private slots:
    void init()
    {
        svcm()->AvStopPlay(fakeWnd(1));
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
        // removeRecursively deletes the folder itself, so mkpath is needed to recreate it.
        QDir(m_folder.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder.path()));
        // Downloads start held. unfinishedDownload's "stop running" row releases them, while the
        // other cases advance tasks through RunDownload.
        SvcTesting::HoldDownloads(true);
    }
    void cleanup()
    {
        svcm()->AvStopPlay(fakeWnd(1));
        svcm()->SessionLogout();
        SvcTesting::Reset();
    }

    // A minute downloaded by time is an H.264 video of that minute in the container its name
    // says: one stream, 60 s long, its first and last frames the scene at their own times.
    void downloadByTimeIsVideo_data() { formats(); }
    void downloadByTimeIsVideo()
    {
        QFETCH(int, format);
        QFETCH(QString, ext);
        QFETCH(QString, container);
        useFormat(format);
        TaskLog log;
        // A 60-second range starting at 01:00 yesterday.
        const int begin = at(1, 3600);
        QCOMPARE(svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, begin, begin + 60,
                                               DOWNLOAD_SPEED_NORMAL),
                 0);
        // Starting a download logs exactly one task bean, whose taskId drives RunDownload.
        const QList<CDownloadTaskBean> started = log.take();
        QCOMPARE(started.size(), 1);
        QVERIFY(SvcTesting::RunDownload(started[0].taskId, 100));
        const CDownloadTaskBean done = log.take().last();
        QCOMPARE(done.state, 1);
        const QString file = pathOf(done);
        QVERIFY(file.endsWith(ext));
        // The reported size must equal the size on disk, and the download folder must hold only
        // this one file.
        QCOMPARE(done.llDownloadedSize, QFileInfo(file).size());
        QCOMPARE(QDir(downloads()).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});

        Probe p;
        QVERIFY(probe(file, p));
        QCOMPARE(p.format, container);
        QCOMPARE(p.streams, 1);
        QVERIFY(p.h264);
        QVERIFY2(std::abs(p.seconds - 60) <= 1, qPrintable(QString::number(p.seconds)));
        // About five frames a second: 300 frames for 60 s, with 5 frames of slack.
        QVERIFY(std::abs(p.frames - 60 * 5) <= 5);
        if (format == 0)
            QCOMPARE(p.creationTime, isoUtc(begin));
        showsMoment(p.first, qint64(begin) * 1000);
        // Frames are 200 ms apart. With 300 frames, the last one should show begin + 59.8 s.
        showsMoment(p.last, qint64(begin) * 1000 + qint64(p.frames - 1) * 200);
    }

    // A stopped download keeps the part written as a complete video of that part under its
    // final name; a cleared or failed one (its folder gone) leaves no file, not even the one
    // without a suffix.
    void unfinishedDownload_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("kept");
        QTest::newRow("stopped") << "stop" << 120 << true;
        // A one-hour range, so the worker is still writing when the stop arrives.
        QTest::newRow("stopped while the worker writes") << "stop running" << 3600 << true;
        QTest::newRow("cleared while running") << "clear" << 120 << false;
        QTest::newRow("folder gone before the end") << "folder gone" << 120 << false;
    }
    void unfinishedDownload()
    {
        QFETCH(QString, how);
        QFETCH(int, seconds);
        QFETCH(bool, kept);
        useFormat(0);
        TaskLog log;
        const int begin = at(1, 3600);
        QCOMPARE(svcm()->AvRecordStartDownload(kLobby, RECORD_SRC_CENTER, RECORD_TYPE_ALL, begin, begin + seconds,
                                               DOWNLOAD_SPEED_TOP),
                 0);
        const CDownloadTaskBean first = log.take().first();
        const QString part = pathOf(first);
        // Right after starting, the task already writes to a file under a name with no suffix.
        QVERIFY(QFileInfo(part).isFile());
        if (how == QLatin1String("stop running")) {
            SvcTesting::HoldDownloads(false);
            // Releases the held worker and waits up to 30 s until some progress is logged, so the
            // stop lands while it is writing.
            QTRY_VERIFY_WITH_TIMEOUT(log.lastProgress() >= 1, 30000);
        } else {
            QVERIFY(SvcTesting::RunDownload(first.taskId, 40));
            QVERIFY(QFileInfo(part).size() > 0);
        }
        if (how == QLatin1String("clear")) {
            QCOMPARE(svcm()->AvRecordDownloadTaskClear(first.taskId), 0);
            QVERIFY(SvcTesting::DownloadTasks().empty());
        } else if (how == QLatin1String("folder gone")) {
            QVERIFY(QDir(downloads()).removeRecursively());
            QVERIFY(SvcTesting::RunDownload(first.taskId, 100));
        } else {
            QCOMPARE(svcm()->BatchTaskStop(first.taskId), 0);
        }
        // In every case the suffixless file is gone, and no logged bean ever reached state 1.
        QVERIFY(!QFileInfo::exists(part));
        const QList<CDownloadTaskBean> seen = log.take();
        for (const CDownloadTaskBean& b : seen)
            QVERIFY(b.state != 1);
        if (!kept) {
            QVERIFY(QDir(downloads()).entryList(QDir::Files).isEmpty());
            if (how == QLatin1String("folder gone")) {
                QCOMPARE(seen.last().state, int(DOWNLOAD_STATE_FAILED));
                QCOMPARE(seen.last().nErrorCode, int(SVC_ERR_IO));
            }
            return;
        }
        const CDownloadTaskBean stopped = seen.last();
        QCOMPARE(stopped.state, 2);
        // A stopped task's file is renamed to the suffixless name plus ".mp4".
        QCOMPARE(pathOf(stopped), part + QStringLiteral(".mp4"));
        QCOMPARE(QDir(downloads()).entryList(QDir::Files), QStringList{QFileInfo(part).fileName() + ".mp4"});
        Probe p;
        QVERIFY(probe(pathOf(stopped), p));
        QCOMPARE(p.streams, 1);
        QVERIFY(p.h264);
        // At least 36 s must be written, and the probed length must match the reported seconds
        // within 1 s.
        QVERIFY2(stopped.nDownloadedSec >= 36 && std::abs(p.seconds - stopped.nDownloadedSec) <= 1,
                 qPrintable(QStringLiteral("%1 s written, %2 s reported").arg(p.seconds).arg(stopped.nDownloadedSec)));
        showsMoment(p.first, qint64(begin) * 1000);
    }

    // A local recording is a video of the channel from its start, under the name that tells
    // the start, with the start in an MP4's header.
    void localRecordingIsVideo_data() { formats(); }
    void localRecordingIsVideo()
    {
        QFETCH(int, format);
        QFETCH(QString, ext);
        QFETCH(QString, container);
        useFormat(format);
        // Recording is stopped as soon as it starts, so the file is at most 2 s long but must hold
        // at least one frame.
        QCOMPARE(svcm()->AvPlayLive(kLobby, fakeWnd(1), 0), 0);
        QCOMPARE(svcm()->AvStartRecord(fakeWnd(1)), 0);
        QCOMPARE(svcm()->AvStopRecord(fakeWnd(1)), 0);
        QDirIterator it(m_folder.path() + QStringLiteral("/rec/Lobby Camera"), QDir::Files);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        QCOMPARE(files.size(), 1);
        QVERIFY(files[0].endsWith(ext));
        // The start is the last '_'-separated part of the name without its extension, parsed as
        // local time in yyyyMMddhhmmss form.
        const QString stamp = QFileInfo(files[0]).completeBaseName().section(QLatin1Char('_'), -1);
        const QDateTime start = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddhhmmss"));
        QVERIFY(start.isValid());

        Probe p;
        QVERIFY(probe(files[0], p));
        QCOMPARE(p.format, container);
        QCOMPARE(p.streams, 1);
        QVERIFY(p.h264);
        QVERIFY(p.frames >= 1);
        QVERIFY(p.seconds <= 2);
        if (format == 0)
            QCOMPARE(p.creationTime, isoUtc(start.toSecsSinceEpoch()));
        showsMoment(p.first, start.toMSecsSinceEpoch());
    }
};

QV_TEST_CLASS(TestSvcVideoFiles)
#include "tst_svc_video_files.moc"
