// Peak memory of panes replaying large local video files: 8 panes play a file, each replaying it
// 10 times 50 ms apart from a thread of its own (as pane workers do) while a renderer asks every
// pane for its picture every 40 ms. Files are made with the ffmpeg program at run time: an 8K
// MOV of 16-bit PNG pictures, and 8K recordings in 8-bit 4:2:0 (H.264, MPEG-4), the largest
// picture a file may hold. Prints the peak resident size (VmHWM) over the run.
#include "CServiceManager.h"
#include "svc_testing_video.h"
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <thread>
#include <vector>

namespace {

constexpr int kPanes = 8;

N_HWND pane(int n)
{
    return reinterpret_cast<N_HWND>(quintptr(0x7400000 + n));
}

qint64 statusMb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

// The peak is set back to the present size.
void resetPeak()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

bool ffmpeg(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Asks every pane for its picture; true when all show one.
bool render()
{
    bool all = true;
    for (int i = 0; i < kPanes; ++i) {
        QImage picture;
        qint64 at = 0;
        all = SvcTesting::PanePicture(pane(i), picture, at) && all;
    }
    return all;
}

void run(const char* name, const QString& file, int replays)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    for (int i = 0; i < kPanes; ++i)
        svc->AvStopPlay(pane(i));
    QThread::msleep(2000);   // decoders of the former run end
    resetPeak();
    const qint64 base = statusMb("VmRSS:");
    std::atomic<int> refused{0};
    std::atomic<int> working{kPanes};
    const QByteArray path = file.toLocal8Bit();
    QElapsedTimer took;
    took.start();
    std::vector<std::thread> workers;
    for (int i = 0; i < kPanes; ++i)
        workers.emplace_back([&, i]() {
            for (int r = 0; r < replays; ++r) {
                if (r > 0)
                    QThread::msleep(50);
                if (svc->AvFilePlay(pane(i), path.constData()) != 0)
                    ++refused;
            }
            --working;
        });
    bool shown = false;
    while (working > 0 || (!shown && refused == 0 && took.elapsed() < 120000)) {
        shown = render() && working == 0;
        QThread::msleep(40);
    }
    for (std::thread& t : workers)
        t.join();
    std::printf("%-34s %2d panes x %2d plays: refused %3d, picture on every pane %s after %5lld ms, "
                "peak %5lld MB (base %lld MB, grew %lld MB)\n",
                name, kPanes, replays, refused.load(), refused ? "-  " : (shown ? "yes" : "NO "),
                took.elapsed(), statusMb("VmHWM:"), base, statusMb("VmHWM:") - base);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("QUORVEX_DATA_DIR", data.path().toUtf8());
    qputenv("QUORVEX_ADMIN_PASSWORD", "bench-Adm1n");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->StartupService() != 0 || svc->SessionLogin("admin", "bench-Adm1n", 0) != 0) {
        std::fprintf(stderr, "service start failed\n");
        return 1;
    }
    const QString eightK = QStringLiteral("7680x4320");
    struct Case
    {
        const char* name;
        QString file;
        QStringList args;
    };
    const QString dir = data.path() + QLatin1Char('/');
    const Case cases[] = {
        {"8K PNG-in-MOV, 16-bit", dir + QStringLiteral("png16.mov"),
         {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("color=c=gray:s=%1:r=25").arg(eightK),
          QStringLiteral("-frames:v"), QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("png"),
          QStringLiteral("-pix_fmt"), QStringLiteral("rgb48be")}},
        {"8K H.264, 8-bit 4:2:0, 1 s", dir + QStringLiteral("h264.mp4"),
         {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc2=s=%1:r=25").arg(eightK),
          QStringLiteral("-frames:v"), QStringLiteral("25"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
          QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")}},
        {"8K MPEG-4, 8-bit 4:2:0, 1 s", dir + QStringLiteral("mpeg4.mp4"),
         {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc2=s=%1:r=25").arg(eightK),
          QStringLiteral("-frames:v"), QStringLiteral("25"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
          QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")}},
    };
    for (const Case& c : cases) {
        if (!ffmpeg(c.args + QStringList{c.file})) {
            std::fprintf(stderr, "ffmpeg could not make %s\n", c.name);
            return 1;
        }
        run(c.name, c.file, 1);
        run(c.name, c.file, 10);
    }
    for (int i = 0; i < kPanes; ++i)
        svc->AvStopPlay(pane(i));
    svc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
