#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_testing_video.h"
#include "uiseam.h"
#include "video_custom_slider.h"
#include "video_play.h"
#include "video_play_status_bean.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QProcess>
#include <QStandardPaths>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <atomic>

namespace {

const char* const kAdminPw = "Adm1n-secret";
constexpr CHN_ID kLobby = 110;   // local recordings seeded
// The fixtures film from 08:00:00 UTC for 10 s at 5 frames a second; a frame's luma is
// 40 + 16 per second of its time, so a picture tells which frame it is.
const QDateTime kStart(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// The fixtures' folder in this run's data folder.
QString fixtureDir()
{
    return QDir(QString::fromLocal8Bit(qgetenv("QUORVEX_DATA_DIR"))).filePath(QStringLiteral("fixtures"));
}

bool ffmpeg(const QStringList& args)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (exe.isEmpty())
        return false;
    QProcess p;
    p.start(exe, QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                             QStringLiteral("-y")} + args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The clip as ffmpeg writes it into file, with the creation time when given.
bool writeClip(const QString& file, bool creationTime)
{
    QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("nullsrc=s=160x96:r=5,geq=lum='40+16*T':cb=128:cr=128"),
                     QStringLiteral("-t"), QStringLiteral("10"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                     QStringLiteral("-crf"), QStringLiteral("4"), QStringLiteral("-g"), QStringLiteral("10"),
                     QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")};
    if (creationTime)
        args << QStringLiteral("-metadata") << QStringLiteral("creation_time=2026-12-01T08:00:00Z");
    return ffmpeg(args << file);
}

// Luma at the centre of a picture (studio range, as the frames were written).
int lumaAt(const QImage& img)
{
    const QRgb c = img.pixel(img.width() / 2, img.height() / 2);
    const double y = 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
    return int(16 + y * 219 / 255 + 0.5);
}

QString shownTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QString timeAfter(qint64 ms)
{
    return shownTime(kStart.toMSecsSinceEpoch() + ms);
}

// Answers the file question of the pane's "play a local file" with a chosen file.
struct FileChoice
{
    QString file;
    UiSeam::Scoped seam{[this](const UiSeam::Request&) {
        UiSeam::Reply out;
        out.path = file;
        return out;
    }};
};

// A pane playing a file through its menu's file choice, on a clock the test moves.
struct FilePane
{
    VideoPlay pane{true, 0, 0};
    N_HWND hWnd = nullptr;
    std::shared_ptr<std::atomic<qint64>> now = std::make_shared<std::atomic<qint64>>(1000000);

    FilePane()
    {
        auto clock = now;
        SvcTesting::SetPlaybackClock([clock]() { return clock->load(); });
        pane.resize(480, 300);
        pane.show();
        hWnd = reinterpret_cast<N_HWND>(pane.findChild<QWidget*>(QStringLiteral("oVideoPlayArea"))->winId());
    }
    ~FilePane()
    {
        svcm()->AvStopPlay(hWnd);
        SvcTesting::SetPlaybackClock({});
    }
    void play(const QString& file)
    {
        FileChoice choice{file};
        pane.OnPlayLocalVideo();
        QCoreApplication::processEvents();
    }
    // The time of the frame shown ("" while none), and the frame itself.
    QString frameTime(QImage* picture = nullptr)
    {
        QImage img;
        qint64 ms = 0;
        if (!SvcTesting::PanePicture(hWnd, img, ms))
            return QString();
        if (picture)
            *picture = img;
        return shownTime(ms);
    }
    // Waits for the frame of ms after the start and checks that its picture is that frame.
    void expectFrame(qint64 ms)
    {
        QTRY_COMPARE_WITH_TIMEOUT(frameTime(), timeAfter(ms), 10000);
        QImage img;
        frameTime(&img);
        QVERIFY2(qAbs(lumaAt(img) - int(40 + 16 * ms / 1000)) <= 4,
                 qPrintable(QStringLiteral("luma %1 at %2 ms").arg(lumaAt(img)).arg(ms)));
    }
};

} // namespace

class TestVideoFilePlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        QVERIFY(QDir().mkpath(fixtureDir()));
        const QDir dir(fixtureDir());
        QVERIFY2(writeClip(dir.filePath(QStringLiteral("clip.mp4")), true), "ffmpeg could not write the fixture");
        // A transport stream keeps no creation time: the start comes from its name (local time)
        // or from its modification time less its length.
        const QString named = dir.filePath(QStringLiteral("Gate_")
                                           + kStart.toLocalTime().toString(QStringLiteral("yyyyMMddhhmmss"))
                                           + QStringLiteral(".ts"));
        QVERIFY(writeClip(named, false));
        const QString plain = dir.filePath(QStringLiteral("plain.ts"));
        QVERIFY(writeClip(plain, false));
        QFile f(plain);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(kStart.addSecs(10), QFileDevice::FileModificationTime));
    }
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(svcm()->SessionLogin("admin", kAdminPw, 0), 0);
    }
    void cleanup() { svcm()->SessionLogout(); }

    // The first frame carries the file's start; a drag of the slider to the middle shows the
    // frame 5 s on; at 2x one second of the clock moves the picture on two seconds; at the
    // end of the file playback ends.
    void playsInItsOwnTime_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("mp4 creation time") << QStringLiteral("clip.mp4");
        QTest::newRow("ts time in name") << QStringLiteral("Gate_")
                + kStart.toLocalTime().toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".ts");
        QTest::newRow("ts modification time") << QStringLiteral("plain.ts");
    }
    void playsInItsOwnTime()
    {
        QFETCH(QString, file);
        FilePane fp;
        qvtest::PopCatcher pops;
        fp.play(QDir(fixtureDir()).filePath(file));
        QTRY_COMPARE(fp.pane.GetPlayStatus().playType, 3);
        fp.expectFrame(0);
        N_TIME_T t = 0;
        QCOMPARE(svcm()->AvGetPlayTime(fp.hWnd, t), 0);
        QCOMPARE(qint64(t), kStart.toSecsSinceEpoch());

        emit fp.pane.GetSlider()->moveToPos(500);
        fp.expectFrame(5000);
        // The pane paints that frame.
        const QImage shown = fp.pane.findChild<QWidget*>(QStringLiteral("oVideoPlayArea"))->grab().toImage();
        QVERIFY(qAbs(lumaAt(shown) - (40 + 16 * 5)) <= 6);

        fp.pane.OnSetPlaySpeed(PLAYBACK_SPEED_2);
        *fp.now += 1000;
        fp.expectFrame(7000);

        // At its end the file stops playing, as recordings do.
        *fp.now += 60000;
        QTRY_COMPARE_WITH_TIMEOUT(fp.pane.GetPlayStatus().playType, 0, 10000);
        QTRY_VERIFY(fp.pane.GetSlider()->isHidden());
        QVERIFY(pops.isEmpty());
    }

    // Every speed of the recordings' speed set moves the file's picture at its pace, from the
    // frame at 1 s, for 500 ms of the clock; a pause holds it.
    void speeds_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<qint64>("frameMs");
        QTest::newRow("1/4x") << int(PLAYBACK_SPEED_1_4) << false << qint64(1000);
        QTest::newRow("1/2x") << int(PLAYBACK_SPEED_1_2) << false << qint64(1200);
        QTest::newRow("1x") << int(PLAYBACK_SPEED_1) << false << qint64(1400);
        QTest::newRow("2x") << int(PLAYBACK_SPEED_2) << false << qint64(2000);
        QTest::newRow("4x") << int(PLAYBACK_SPEED_4) << false << qint64(3000);
        QTest::newRow("8x") << int(PLAYBACK_SPEED_8) << false << qint64(5000);
        QTest::newRow("16x") << int(PLAYBACK_SPEED_16) << false << qint64(9000);
        QTest::newRow("paused") << int(PLAYBACK_SPEED_4) << true << qint64(1000);
    }
    void speeds()
    {
        QFETCH(int, speed);
        QFETCH(bool, paused);
        QFETCH(qint64, frameMs);
        FilePane fp;
        fp.play(QDir(fixtureDir()).filePath(QStringLiteral("clip.mp4")));
        QTRY_COMPARE(fp.pane.GetPlayStatus().playType, 3);
        fp.pane.OnSetPlaySpeed(speed);
        if (paused)
            QCOMPARE(svcm()->AvPausePlay(fp.hWnd, 1), 0);
        emit fp.pane.GetSlider()->moveToPos(100);
        fp.expectFrame(1000);
        *fp.now += 500;
        fp.expectFrame(frameMs);
        // Back to the start: the first frame again.
        emit fp.pane.GetSlider()->moveToPos(0);
        fp.expectFrame(0);
    }

    // The playback page's local source plays an indexed local recording from its file, in the
    // recording's time; a seek inside it shows the frame of that time.
    void localSourcePlaysTheFile()
    {
        const N_TIME_T now = N_TIME_T(QDateTime::currentSecsSinceEpoch());
        RECORD_LIST found;
        QCOMPARE(svcm()->AvSearchRecord(kLobby, RECORD_SRC_LOCAL, RECORD_TYPE_ALL, now - 4 * 3600, now, found), 0);
        QVERIFY(!found.empty());
        const CRecordBean rec = found.back();
        const QString file = QString::fromStdString(CCommonUtil::GetDefaultDataPath())
            + QStringLiteral("record/Lobby Camera/Lobby Camera_")
            + QDateTime::fromSecsSinceEpoch(rec.beginTime).toString(QStringLiteral("yyyyMMddhhmmss"))
            + QStringLiteral(".ts");
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(QFile::remove(file));
        QVERIFY(writeClip(file, false));

        FilePane fp;
        CVideoRecordParam param;
        param.chnId = kLobby;
        param.source = RECORD_SRC_LOCAL;
        param.rangeBegin = rec.beginTime;
        param.rangeEnd = rec.endTime;
        param.startTime = rec.beginTime + 5;
        param.recordList = {rec};
        QCOMPARE(svcm()->AvRecordPlay(fp.hWnd, param), 0);
        const qint64 begin = qint64(rec.beginTime) * 1000;
        QTRY_COMPARE_WITH_TIMEOUT(fp.frameTime(), shownTime(begin + 5000), 10000);
        QCOMPARE(svcm()->AvSetPlayTime(fp.hWnd, rec.beginTime + 2), 0);
        QTRY_COMPARE_WITH_TIMEOUT(fp.frameTime(), shownTime(begin + 2000), 10000);
        QImage img;
        fp.frameTime(&img);
        QVERIFY(qAbs(lumaAt(img) - (40 + 16 * 2)) <= 4);
    }

    // A file that is no video is told and nothing plays.
    void notAVideoIsTold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QFile clip(QDir(fixtureDir()).filePath(QStringLiteral("clip.mp4")));
        QVERIFY(clip.open(QIODevice::ReadOnly));
        const QByteArray whole = clip.readAll();
        QTest::newRow("text as mp4") << QStringLiteral("notes.mp4") << QByteArray("meeting at nine\n");
        QTest::newRow("text as ts") << QStringLiteral("notes.ts") << QByteArray(4000, 'x');
        QTest::newRow("cut mp4") << QStringLiteral("cut.mp4") << whole.left(whole.size() * 2 / 3);
        QTest::newRow("empty") << QStringLiteral("empty.mp4") << QByteArray();
        // A playlist naming a good file is no video of its own: nothing else is opened.
        QTest::newRow("playlist as mp4") << QStringLiteral("list.mp4")
                                         << QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10.0,\n"
                                                       "clip.mp4\n#EXT-X-ENDLIST\n");
    }
    void notAVideoIsTold()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = QDir(fixtureDir()).filePath(name);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        }
        FilePane fp;
        qvtest::PopCatcher pops;
        fp.play(path);
        QTRY_COMPARE(pops.texts(), QStringList{QStringLiteral("File corrupted.")});
        QCOMPARE(pops.kinds(), QList<int>{0});
        CPlayStatusBean st;
        svcm()->AvPlayGetStatus(fp.hWnd, st);
        QCOMPARE(st.playType, 0);
        QVERIFY(fp.pane.GetSlider()->isHidden());
    }

    // When the file ends, the whole video area shows the idle pane again: no strip of the last
    // picture stays where the idle overlay does not reach (the window's own pixels are read).
    void endedFileLeavesNoStrip()
    {
        QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        FilePane fp;
        fp.pane.resize(640, 300);
        fp.play(QDir(fixtureDir()).filePath(QStringLiteral("clip.mp4")));
        QTRY_COMPARE(fp.pane.GetPlayStatus().playType, 3);
        fp.expectFrame(0);
        QWidget* area = fp.pane.findChild<QWidget*>(QStringLiteral("oVideoPlayArea"));
        const auto shown = [&]() {
            QCoreApplication::processEvents();
            const QPoint at = area->mapTo(&fp.pane, QPoint(0, 0));
            return QGuiApplication::primaryScreen()
                ->grabWindow(fp.pane.winId(), at.x(), at.y(), area->width(), area->height())
                .toImage();
        };
        // The window holds the picture, up to its edges.
        const QRgb playing = shown().pixel(area->width() / 2, 2);
        *fp.now += 60000;
        QTRY_COMPARE_WITH_TIMEOUT(fp.pane.GetPlayStatus().playType, 0, 10000);
        // Edges and corners against a spot of the idle background away from its icon.
        const QList<QPoint> edges{{2, area->height() / 2}, {area->width() - 3, area->height() / 2},
                                  {area->width() / 2, 2}, {area->width() / 2, area->height() - 3}, {2, 2}};
        QTRY_VERIFY2(std::all_of(edges.begin(), edges.end(),
                                 [&](const QPoint& p) {
                                     const QImage img = shown();
                                     return img.pixel(p) == img.pixel(area->width() / 4, area->height() / 4);
                                 }),
                     "a strip of the last picture stays at the area's edge");
        QVERIFY(shown().pixel(area->width() / 2, 2) != playing);
        qApp->setStyleSheet(QString());
    }

    // A file dropped on a pane is taken as a copy, never a move, so that its source keeps it. What
    // "Play Local Recording" offers plays, whatever the case of its suffix; any other file is
    // refused with a message; a source that offers only a move is refused at entry.
    void droppedFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offered");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<QStringList>("told");
        const int both = int(Qt::CopyAction | Qt::MoveAction);
        const QStringList refused{QStringLiteral("Please select a valid file.")};
        QTest::newRow("mp4") << QStringLiteral("clip.mp4") << both << true << QStringList();
        QTest::newRow("ts in capitals") << QStringLiteral("CLIP.TS") << both << true << QStringList();
        QTest::newRow("other suffix") << QStringLiteral("clip.avi") << both << false << refused;
        QTest::newRow("move only") << QStringLiteral("clip.mp4") << int(Qt::MoveAction) << false << QStringList();
    }
    void droppedFile()
    {
        QFETCH(QString, name);
        QFETCH(int, offered);
        QFETCH(bool, plays);
        QFETCH(QStringList, told);
        const QDir dir(fixtureDir());
        const QString path = dir.filePath(name);
        if (!QFileInfo::exists(path))
            QVERIFY(QFile::copy(dir.filePath(QStringLiteral("plain.ts")), path));
        FilePane fp;
        qvtest::PopCatcher pops;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        const Qt::DropActions actions(offered);
        const QPoint at(fp.pane.width() / 2, fp.pane.height() / 2);
        QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&fp.pane, &enter);
        QCOMPARE(enter.isAccepted(), actions.testFlag(Qt::CopyAction));
        if (enter.isAccepted()) {
            QCOMPARE(enter.dropAction(), Qt::CopyAction);
            QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&fp.pane, &drop);
            QCOMPARE(drop.dropAction(), Qt::CopyAction);
        }
        if (plays) {
            QTRY_COMPARE(fp.pane.GetPlayStatus().playType, 3);
            QTRY_VERIFY(!fp.frameTime().isEmpty());
        } else {
            QCoreApplication::processEvents();
            QCOMPARE(fp.pane.GetPlayStatus().playType, 0);
        }
        QCOMPARE(pops.texts(), told);
        if (!told.isEmpty())
            QCOMPARE(pops.kinds(), QList<int>{0});
        QVERIFY(QFileInfo::exists(path));
    }
};

QV_TEST_CLASS(TestVideoFilePlayback)
#include "tst_video_file_playback.moc"
