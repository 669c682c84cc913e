#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "svc_video.h"
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

svc::PaneFrame frameOf(CHN_ID chn, int playType, quint64 frameNo, qint64 playTimeMs = 0)
{
    svc::PaneFrame f;
    f.status.playType = playType;
    f.status.playing = 1;
    f.status.chnId = chn;
    f.chnName = QStringLiteral("Camera");
    f.frameNo = frameNo;
    f.playTimeMs = playTimeMs;
    return f;
}

// Mean difference per colour channel of two pictures of one size, over the rows [top, bottom).
double difference(const QImage& a, const QImage& b, int top, int bottom)
{
    double sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * (bottom - top));
}

double brightness(const QImage& img, int top, int bottom)
{
    double sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < img.width(); ++x)
            sum += qGray(img.pixel(x, y));
    return sum / (img.width() * (bottom - top));
}

qint64 at(int hour)
{
    return QDateTime(QDate(2026, 6, 15), QTime(hour, 0)).toMSecsSinceEpoch();
}

// Counts paint events of a widget.
class Paints : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

class TestSvcRender : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        SvcTesting::Reset();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

    // Every camera shows its own picture, and always the same one for the same moment; the
    // texts are left out by comparing the rows between them.
    void eachCameraHasItsOwnScene()
    {
        const QSize size(320, 180);
        const CHN_ID chns[] = {102, 103, 110, 111, 112, 113};
        std::vector<QImage> pics;
        for (CHN_ID c : chns)
            pics.push_back(svc::paintFrame(frameOf(c, 3, 0, at(12)), size));
        for (size_t i = 0; i < pics.size(); ++i) {
            QCOMPARE(svc::paintFrame(frameOf(chns[i], 3, 0, at(12)), size), pics[i]);
            for (size_t j = i + 1; j < pics.size(); ++j)
                QVERIFY2(difference(pics[i], pics[j], 30, 150) > 8,
                         qPrintable(QStringLiteral("%1 and %2 look alike").arg(chns[i]).arg(chns[j])));
        }
    }

    // Objects move with the frame number, each camera at its own pace.
    void objectsMove()
    {
        const QSize size(320, 180);
        const QImage a = svc::paintFrame(frameOf(110, 3, 0, at(12)), size);
        const QImage b = svc::paintFrame(frameOf(110, 3, 25, at(12)), size);
        QVERIFY(difference(a, b, 30, 150) > 0.3);
    }

    // Day and night follow the clock shown: the playback position here.
    void daylightFollowsTheClock_data()
    {
        QTest::addColumn<qlonglong>("chn");
        for (CHN_ID c : {102, 111, 153})
            QTest::newRow(qPrintable(QString::number(c))) << qlonglong(c);
    }
    void daylightFollowsTheClock()
    {
        QFETCH(qlonglong, chn);
        const QSize size(320, 180);
        const QImage noon = svc::paintFrame(frameOf(chn, 3, 0, at(12)), size);
        const QImage dusk = svc::paintFrame(frameOf(chn, 3, 0, at(18)), size);
        const QImage night = svc::paintFrame(frameOf(chn, 3, 0, at(23)), size);
        const double n = brightness(noon, 30, 150), d = brightness(dusk, 30, 150), m = brightness(night, 30, 150);
        QVERIFY2(n > d && d > m && n > 2 * m, qPrintable(QStringLiteral("%1 %2 %3").arg(n).arg(d).arg(m)));
    }

    // A playing area paints itself opaquely while it plays and gets its own painting back after.
    void playingAreaIsOpaqueAndPaintedWhileShown()
    {
        QWidget area;
        area.resize(320, 180);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        const N_HWND h = reinterpret_cast<N_HWND>(area.winId());
        QCOMPARE(svcm()->AvPlayLive(111, h, 0), 0);
        QTRY_VERIFY(area.testAttribute(Qt::WA_OpaquePaintEvent));
        Paints paints;
        area.installEventFilter(&paints);   // after the renderer's own, so that it sees the paints first
        QTRY_VERIFY(paints.count > 3);
        QTRY_VERIFY(area.grab().toImage().pixelColor(2, 90) != area.palette().window().color());

        // Hidden: no more paints.
        area.hide();
        QCoreApplication::processEvents();
        const int hiddenAt = paints.count;
        QTest::qWait(300);
        QCOMPARE(paints.count, hiddenAt);
        area.show();
        QTRY_VERIFY(paints.count > hiddenAt + 3);

        QCOMPARE(svcm()->AvStopPlay(h), 0);
        area.update();
        QTRY_VERIFY(!area.testAttribute(Qt::WA_OpaquePaintEvent));
    }
};

QV_TEST_CLASS(TestSvcRender)
#include "tst_svc_render.moc"
