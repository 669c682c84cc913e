// Video family: the GUI-thread renderer that paints synthetic frames into the panes' video
// areas, and snapshots of a pane's frame.
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_core.h"
#include "svc_paths.h"
#include "svc_session.h"
#include "svc_video.h"
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QMutex>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <set>

namespace svc {
namespace {

constexpr int kTickMs = 40;

// Lives on the GUI thread; one shared timer drives every pane.
class Renderer : public QObject
{
public:
    Renderer()
    {
        m_timer.setInterval(kTickMs);
        connect(&m_timer, &QTimer::timeout, this, [this]() { tick(); });
    }

    void start()
    {
        if (!m_timer.isActive())
            m_timer.start();
    }

    void repaint(quintptr h)
    {
        if (QWidget* w = QWidget::find(static_cast<WId>(h))) {
            hook(w, h);
            w->update();
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint)
            return false;
        auto it = m_hooked.find(o);
        if (it == m_hooked.end())
            return false;
        PaneFrame f;
        if (!paneFrame(it->second, f)) {
            // Nothing plays any more: the widget paints itself again.
            o->removeEventFilter(this);
            m_hooked.erase(it);
            return false;
        }
        auto* w = static_cast<QWidget*>(o);
        QPainter p(w);
        paintFrame(p, f, w->size());
        return true;
    }

private:
    void hook(QWidget* w, quintptr h)
    {
        if (m_hooked.count(w))
            return;
        w->installEventFilter(this);
        m_hooked[w] = h;
        connect(w, &QObject::destroyed, this, [this](QObject* o) { m_hooked.erase(o); });
    }

    void tick()
    {
        ++m_tick;
        const std::vector<quintptr> panes = playingPanes();
        if (panes.empty()) {
            m_timer.stop();
            return;
        }
        for (quintptr h : panes) {
            QWidget* w = QWidget::find(static_cast<WId>(h));
            if (!w)
                continue;
            hook(w, h);
            setPaneSize(h, w->size());
            if (!w->isVisible())
                continue;   // hidden panes are not painted
            // Frame rate follows the pane size: 25, 12.5 or 6.25 frames per second.
            const int area = w->width() * w->height();
            const int every = area >= 640 * 360 ? 1 : (area >= 320 * 180 ? 2 : 4);
            if (m_tick % every != 0)
                continue;
            advancePane(h);
            w->update();
        }
    }

    QTimer m_timer;
    quint64 m_tick = 0;
    std::map<QObject*, quintptr> m_hooked;
};

QMutex g_rendererMutex;
QPointer<Renderer> g_renderer;

// Runs fn on the GUI thread with the renderer (created there on first use).
template <class F> void onRenderer(F fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app))
        return;   // no widgets to paint into
    auto run = [fn]() {
        {
            QMutexLocker lock(&g_rendererMutex);
            if (!g_renderer)
                g_renderer = new Renderer;   // the application deletes it at exit
            g_renderer->setParent(QCoreApplication::instance());
        }
        fn(g_renderer.data());
    };
    if (QThread::currentThread() == app->thread())
        run();
    else
        QMetaObject::invokeMethod(app, run, Qt::QueuedConnection);
}

QString speedText(int speed)
{
    const double f = CCommonUtil::GetPlaybackSpeedMagnification(speed);
    if (f == 0)
        return QString();
    if (std::fabs(f) < 1)
        return QStringLiteral("x1/%1").arg(int(std::lround(1 / std::fabs(f))));
    return QStringLiteral("x%1").arg(int(f));
}

QString fisheyeText(int ptz)
{
    switch (ptz) {
    case 0: return QStringLiteral("Fisheye");
    case 1: return QStringLiteral("180 Panoramic");
    case 2: return QStringLiteral("360 Panoramic + 1PTZ");
    case 3: return QStringLiteral("360 Panoramic + 6PTZ");
    case 4: return QStringLiteral("Fisheye + 3PTZ");
    case 7: return QStringLiteral("Fisheye + 4PTZ");
    case 8: return QStringLiteral("Fisheye + 8PTZ");
    case 9: return QStringLiteral("Panoramic");
    case 10: return QStringLiteral("Panoramic + 3PTZ");
    case 11: return QStringLiteral("Panoramic + 4PTZ");
    case 12: return QStringLiteral("Panoramic + 8PTZ");
    default: return QString();
    }
}

QString safeName(const QString& name)
{
    QString out;
    for (QChar c : name)
        out += QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32 ? QChar('_') : c;
    out.replace(QStringLiteral(".."), QStringLiteral("_"));
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("channel") : out;
}

} // namespace

void paintFrame(QPainter& p, const PaneFrame& f, const QSize& size)
{
    const int w = std::max(size.width(), 1);
    const int h = std::max(size.height(), 1);
    const bool live = f.status.playType == VIDEO_PLAY_LIVE;
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, live ? QColor(22, 40, 58) : QColor(44, 30, 52));
    bg.setColorAt(1, QColor(8, 10, 14));
    p.fillRect(0, 0, w, h, bg);
    if (f.status.playType == VIDEO_PLAY_LIVE_WAIT)
        return;   // no picture while the channel cannot be played

    // Moving pattern: drifting diagonal bars and a bouncing block.
    const int shift = static_cast<int>(f.frameNo * 3 % 40);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    for (int x = -h + shift - 40; x < w; x += 40) {
        const QPointF bar[4] = {QPointF(x, h), QPointF(x + 16, h), QPointF(x + 16 + h, 0), QPointF(x + h, 0)};
        p.drawPolygon(bar, 4);
    }
    const int bw = std::max(w / 8, 8);
    const int spanX = std::max(w - bw, 1);
    const int spanY = std::max(h - bw, 1);
    const qint64 tx = static_cast<qint64>(f.frameNo * 5) % (2 * spanX);
    const qint64 ty = static_cast<qint64>(f.frameNo * 3) % (2 * spanY);
    const int bx = static_cast<int>(tx < spanX ? tx : 2 * spanX - tx);
    const int by = static_cast<int>(ty < spanY ? ty : 2 * spanY - ty);
    p.setBrush(live ? QColor(60, 170, 220, 200) : QColor(220, 140, 60, 200));
    p.drawRect(bx, by, bw, bw);
    if (f.fisheyePtz != 0 || f.fisheyeFix != 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 90), 2));
        const int r = std::min(w, h) / 2 - 4;
        p.drawEllipse(QPoint(w / 2, h / 2), r, r);
    }
    p.restore();

    // Texts: camera name, clock or play time, speed, frame number.
    QFont font = p.font();
    font.setPixelSize(std::clamp(h / 18, 9, 22));
    p.setFont(font);
    p.setPen(Qt::white);
    const int m = 6;
    const QRect area(m, m, w - 2 * m, h - 2 * m);
    const QDateTime shown = live ? QDateTime::currentDateTime()
                                 : QDateTime::fromMSecsSinceEpoch(f.playTimeMs);
    const QString clock = shown.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    p.drawText(area, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, clock);
    // A long name is elided before the clock instead of running over it.
    const QFontMetrics fm = p.fontMetrics();
    const int nameRoom = area.width() - fm.horizontalAdvance(clock) - 2 * m;
    if (nameRoom > 0)
        p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   fm.elidedText(f.chnName, Qt::ElideRight, nameRoom));
    QString bottom = live ? QStringLiteral("LIVE %1").arg(f.status.stream == 0 ? QStringLiteral("Main")
                                                          : f.status.stream == 1 ? QStringLiteral("Sub")
                                                                                  : QStringLiteral("Third"))
                          : QStringLiteral("PLAYBACK %1").arg(f.status.paused ? QStringLiteral("Paused")
                                                                                : speedText(f.status.speed));
    const QString fish = f.fisheyePtz != 0 ? fisheyeText(f.fisheyePtz) : QString();
    if (!fish.isEmpty())
        bottom += QStringLiteral("  ") + fish;
    p.drawText(area, Qt::AlignLeft | Qt::AlignBottom, bottom);
    p.drawText(area, Qt::AlignRight | Qt::AlignBottom, QString::number(f.frameNo));
}

QImage paintFrame(const PaneFrame& f, const QSize& size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    paintFrame(p, f, size);
    return img;
}

void ensureRenderer()
{
    onRenderer([](Renderer* r) { r->start(); });
}

void requestRepaint(quintptr hwnd)
{
    onRenderer([hwnd](Renderer* r) { r->repaint(hwnd); });
}

} // namespace svc

using namespace svc;

int CServiceManager::AvSnapshot(N_HWND hWnd, int forDialog, std::string& path)
{
    SVC_ENTER("AvSnapshot", hWnd, forDialog);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    if (const int refused = requireLogin())
        return refused;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    PaneFrame f;
    if (!paneFrame(h, f) || !f.status.playing)
        return SVC_ERR_FAILED;
    CSnapshotParam cfg;
    GetSysConfig(SYS_CFG_SNAPSHOT, &cfg);
    QString folder = QString::fromStdString(cfg.strSnapPath);
    if (folder.isEmpty())
        folder = dataDir() + QStringLiteral("snapshot/");
    const QString name = safeName(f.chnName);
    QDir dir(folder);
    if (!dir.mkpath(name))
        return SVC_ERR_IO;
    const bool bmp = cfg.nSnapFormat == 0;
    const QDateTime now = QDateTime::currentDateTime();
    const QString stem = dir.absoluteFilePath(name) + QLatin1Char('/') + name + QLatin1Char('_')
        + now.toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    const QString ext = bmp ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
    QString file = stem + ext;
    for (int n = 1; QFileInfo::exists(file); ++n)
        file = stem + QStringLiteral("_%1").arg(n) + ext;
    // The pane's size: from the widget on the GUI thread, else as the renderer last saw it.
    QSize size = paneSize(h);
    QCoreApplication* app = QCoreApplication::instance();
    if (qobject_cast<QApplication*>(app) && QThread::currentThread() == app->thread()) {
        if (QWidget* w = QWidget::find(static_cast<WId>(h))) {
            size = w->size();
            setPaneSize(h, size);
        }
    }
    if (size.width() <= 0 || size.height() <= 0)
        size = QSize(704, 576);
    const QImage img = paintFrame(f, size);
    QImageWriter writer(file, bmp ? QByteArray("BMP") : QByteArray("JPEG"));
    if (!bmp)
        writer.setQuality(90);
    if (!writer.write(img))
        return SVC_ERR_IO;
    path = file.toLocal8Bit().toStdString();
    if (!forDialog)
        addSnapshot(f.status.chnId, static_cast<N_TIME_T>(now.toSecsSinceEpoch()), file.toStdString());
    return SVC_OK;
}

int CServiceManager::SetImageMarks(const std::string& remarks, const std::string& path)
{
    SVC_ENTER("SetImageMarks", remarks, path);
    if (const int refused = requireLogin())
        return refused;
    const QString file = QString::fromLocal8Bit(path.c_str());
    QImage img;
    if (!img.load(file, "JPEG"))
        return SVC_ERR_IO;
    QImageWriter writer(file, "JPEG");
    writer.setQuality(100);
    writer.setText(QStringLiteral("Description"), QString::fromStdString(remarks));
    return writer.write(img) ? SVC_OK : SVC_ERR_IO;
}
