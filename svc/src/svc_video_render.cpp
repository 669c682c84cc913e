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
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMutex>
#include <QPainter>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>
#include <cmath>
#include <set>
#include <tuple>

namespace svc {
namespace {

constexpr int kFrameMs = 40;        // the synthetic cameras film 25 frames a second
constexpr int kIdlePollMs = 1000;   // while no pane is exposed: playback ends and exposure only
constexpr int kMaxLagFrames = 5;    // a late renderer shows every frame until it is this far behind
constexpr int kCatchUpMs = 10;      // and comes back this much sooner until it is on time again

// Which pane windows other windows cover completely. Qt does not tell (a covered window stays
// exposed), so on X11 a connection of our own asks the server for visibility changes.
class CoverWatch
{
public:
    CoverWatch()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c)) {
            xcb_disconnect(m_c);
            m_c = nullptr;
        }
    }
    ~CoverWatch()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }
    void watch(WId w)
    {
        if (!m_c || !m_watched.insert(w).second)
            return;
        const uint32_t mask = XCB_EVENT_MASK_VISIBILITY_CHANGE;
        xcb_change_window_attributes(m_c, xcb_window_t(w), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
    }
    void forget(WId w)
    {
        m_watched.erase(w);
        m_covered.erase(w);
    }
    // The connection's socket, readable when the server reports something; -1 without one.
    int fd() const { return m_c ? xcb_get_file_descriptor(m_c) : -1; }
    // Reads what the server reported since the last call; true when a window came out from
    // under others.
    bool poll()
    {
        if (!m_c)
            return false;
        bool uncovered = false;
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
            if ((e->response_type & 0x7f) == XCB_VISIBILITY_NOTIFY) {
                const auto* v = reinterpret_cast<xcb_visibility_notify_event_t*>(e);
                if (v->state == XCB_VISIBILITY_FULLY_OBSCURED)
                    m_covered.insert(WId(v->window));
                else
                    uncovered = m_covered.erase(WId(v->window)) != 0 || uncovered;
            }
            free(e);
        }
        return uncovered;
    }
    bool covered(WId w) const { return m_covered.count(w) != 0; }

private:
    xcb_connection_t* m_c = nullptr;
    std::set<WId> m_watched;
    std::set<WId> m_covered;
};

bool pulling(quintptr h);

// Display areas handed over by AvSetOSDAreaRect, per window; read on the GUI thread only.
QMutex g_osdMutex;
std::map<quintptr, COSDArea*> g_osdAreas;

COSDArea* osdAreasOf(quintptr h)
{
    QMutexLocker lock(&g_osdMutex);
    auto it = g_osdAreas.find(h);
    return it == g_osdAreas.end() ? nullptr : it->second;
}

// Draws the shown areas' texts and writes each drawn text's size back into its rectangle.
void paintOsdAreas(QPainter& p, COSDArea* areas, const QSize& size)
{
    QFont font = p.font();
    font.setPixelSize(std::clamp(size.height() / 16, 9, 24));
    p.setFont(font);
    const QFontMetrics fm(font);
    for (int i = 0; i < 8; ++i) {
        COSDArea& a = areas[i];
        if (!a.areaShown || a.areaText.isEmpty())
            continue;
        const QRect box = fm.boundingRect(QRect(0, 0, size.width(), size.height()), Qt::AlignLeft | Qt::AlignTop, a.areaText);
        a.areaRect.setSize(box.size());
        const QRect at(a.areaRect.topLeft(), box.size());
        p.setPen(QColor(0, 0, 0, 160));
        p.drawText(at.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, a.areaText);
        p.setPen(Qt::white);
        p.drawText(at, Qt::AlignLeft | Qt::AlignTop, a.areaText);
    }
}

// Lives on the GUI thread; one shared timer drives every pane. The frame shown follows the
// elapsed time: a tick a little late (a busy or preempted GUI thread) shows the next frame and
// the next ticks come sooner until they are on time again; one further behind than
// kMaxLagFrames skips to the frame due, so the pictures never slow down.
class Renderer : public QObject
{
public:
    Renderer()
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this]() { tick(); });
        m_clock.start();
        // A pane that comes out from under another window plays on at once, not at the next
        // idle tick.
        if (m_cover.fd() >= 0) {
            auto* n = new QSocketNotifier(m_cover.fd(), QSocketNotifier::Read, this);
            connect(n, &QSocketNotifier::activated, this, [this]() {
                if (m_cover.poll() && m_idle)
                    start();
            });
        }
    }

    void start()
    {
        if (m_timer.isActive() && !m_idle)
            return;
        m_idle = false;
        m_timer.start(0);
    }

    void repaint(quintptr h)
    {
        if (pulling(h)) {
            start();
            return;
        }
        if (QWidget* w = QWidget::find(static_cast<WId>(h))) {
            hook(w, h);
            w->update();
        }
        start();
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
        auto* w = static_cast<QWidget*>(o);
        if (!paneFrame(it->second.hwnd, f)) {
            // Nothing plays any more: the widget paints itself again. This paint was prepared as
            // opaque, so the backgrounds beneath are not drawn and the last picture would stay
            // wherever the pane's overlays do not cover it; a second, full paint clears it.
            w->setAttribute(Qt::WA_OpaquePaintEvent, it->second.wasOpaque);
            m_cover.forget(WId(it->second.hwnd));
            o->removeEventFilter(this);
            m_hooked.erase(it);
            QTimer::singleShot(0, w, [w]() { w->update(); });
            return false;
        }
        if (m_idle) {
            // Shown again: the frames that passed first, so that the picture is not a stale one,
            // then back to the full frame rate.
            catchUp();
            start();
            paneFrame(it->second.hwnd, f);
        }
        if (f.frameNo != it->second.painted || it->second.shown == 0)
            ++it->second.shown;
        it->second.painted = f.frameNo;
        ++m_paints;
        QPainter p(w);
        paintFrame(p, f, w->size());
        if (COSDArea* areas = osdAreasOf(it->second.hwnd))
            paintOsdAreas(p, areas, w->size());
        return true;
    }

private:
    struct Hooked
    {
        quintptr hwnd = 0;
        bool wasOpaque = false;
        quint64 painted = 0;   // frame number last painted
        quint64 shown = 0;     // paints that showed a new frame
    };

    void hook(QWidget* w, quintptr h)
    {
        if (m_hooked.count(w))
            return;
        w->installEventFilter(this);
        // Every frame covers the whole area: no background fill before it.
        m_hooked[w] = Hooked{h, w->testAttribute(Qt::WA_OpaquePaintEvent)};
        w->setAttribute(Qt::WA_OpaquePaintEvent);
        m_cover.watch(WId(h));
        connect(w, &QObject::destroyed, this, [this, h](QObject* o) {
            m_hooked.erase(o);
            m_cover.forget(WId(h));
            forgetOsdAreas(h);
        });
    }

    // Whether any part of the widget can be seen: shown, its window not minimised, exposed and
    // not covered by other windows.
    bool exposed(QWidget* w, quintptr h) const
    {
        if (!w->isVisible() || m_cover.covered(WId(h)))
            return false;
        QWidget* top = w->window();
        if (top->isMinimized())
            return false;
        if (QWindow* wh = w->windowHandle())
            if (!wh->isExposed())
                return false;
        if (QWindow* th = top->windowHandle())
            return th->isExposed();
        return false;
    }

    // Frames to advance for the frame due now (1 on the first tick): the next one while every
    // frame is shown and the lag is small, else all that passed.
    quint64 takeSteps(qint64 due, bool everyFrame)
    {
        if (m_lastFrame < 0) {
            m_lastFrame = due;
            return 1;
        }
        const qint64 behind = due - m_lastFrame;
        if (behind <= 0)
            return 0;
        const qint64 steps = everyFrame && behind <= kMaxLagFrames ? 1 : behind;
        m_lastFrame += steps;
        return quint64(steps);
    }

    void catchUp()
    {
        if (const quint64 steps = takeSteps(m_clock.elapsed() / kFrameMs, false))
            for (quintptr h : playingPanes())
                advancePane(h, steps);
    }

public:
    RendererCounts counts(quintptr h) const
    {
        RendererCounts c;
        c.ticks = m_ticks;
        c.paints = m_paints;
        c.atFrameRate = m_timer.isActive() && !m_idle;
        for (const auto& kv : m_hooked)
            if (kv.second.hwnd == h) {
                c.paintedFrame = kv.second.painted;
                c.framesShown = kv.second.shown;
            }
        return c;
    }

private:
    void tick()
    {
        ++m_ticks;
        const quint64 steps = takeSteps(m_clock.elapsed() / kFrameMs, !m_idle);
        const std::vector<quintptr> panes = playingPanes();
        if (panes.empty()) {
            m_lastFrame = -1;
            return;   // stopped until the next play asks again
        }
        m_cover.poll();
        bool any = false;
        for (quintptr h : panes) {
            QWidget* w = pulling(h) ? nullptr : QWidget::find(static_cast<WId>(h));
            if (!w) {
                if (steps)
                    advancePane(h, steps);
                continue;
            }
            hook(w, h);
            setPaneSize(h, w->size());
            if (steps)
                advancePane(h, steps);
            if (!exposed(w, h))
                continue;   // nothing of it can be seen: not painted
            any = true;
            if (steps)
                w->update();
        }
        m_idle = !any;
        if (m_idle) {
            m_timer.start(kIdlePollMs);
            return;
        }
        const qint64 now = m_clock.elapsed();
        const qint64 next = now / kFrameMs > m_lastFrame ? kCatchUpMs : (m_lastFrame + 1) * kFrameMs - now;
        m_timer.start(int(std::max<qint64>(next, 1)));
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastFrame = -1;
    bool m_idle = false;
    quint64 m_ticks = 0;
    quint64 m_paints = 0;
    std::map<QObject*, Hooked> m_hooked;
    CoverWatch m_cover;
};

QMutex g_rendererMutex;
QPointer<Renderer> g_renderer;

// Windows whose owner pulls their frames (AvGetVideoData): the renderer leaves them alone.
QMutex g_pullMutex;
std::set<quintptr> g_pulling;

bool pulling(quintptr h)
{
    QMutexLocker lock(&g_pullMutex);
    return g_pulling.count(h) != 0;
}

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

namespace {

// Deterministic numbers of one channel's scene (splitmix64).
class SceneRandom
{
public:
    explicit SceneRandom(quint64 seed) : m_s(seed * 0x9e3779b97f4a7c15ULL + 0x632be59bd9b4e019ULL) {}
    quint64 next()
    {
        quint64 z = (m_s += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double unit() { return double(next() >> 11) / 9007199254740992.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int pick(int n) { return int(next() % quint64(n)); }

private:
    quint64 m_s;
};

// One camera's view, derived from its channel id: sky, ground, road, buildings, trees and
// the objects that move through it. Positions are fractions of the picture.
struct Scene
{
    struct Block { double x, w, h; QColor color; int cols, rows; quint64 lights; };
    struct Tree { double x, size; };
    struct Mover { int kind; double y, size, speed, phase; QColor color; bool leftward; };
    int skyHue = 210;
    QColor ground;
    double horizon = 0.45;
    double roadTop = 0.72, roadBottom = 0.86;
    double celestialX = 0.8;
    std::vector<Block> blocks;
    std::vector<Tree> trees;
    std::vector<Mover> movers;
};

enum MoverKind { kCar, kWalker, kBird };

Scene makeScene(CHN_ID id)
{
    SceneRandom r(static_cast<quint64>(id));
    Scene s;
    s.skyHue = 185 + r.pick(45);
    static const QColor grounds[] = {QColor(70, 96, 52), QColor(92, 86, 70), QColor(84, 88, 92),
                                     QColor(104, 92, 62), QColor(58, 82, 70), QColor(96, 72, 58)};
    s.ground = grounds[r.pick(6)];
    s.horizon = r.range(0.34, 0.56);
    s.roadTop = r.range(s.horizon + 0.14, 0.78);
    s.roadBottom = s.roadTop + r.range(0.09, 0.15);
    s.celestialX = r.range(0.08, 0.92);
    const int blocks = 2 + r.pick(5);
    double x = r.range(-0.05, 0.15);
    for (int i = 0; i < blocks && x < 1.0; ++i) {
        Scene::Block b;
        b.x = x;
        b.w = r.range(0.08, 0.24);
        b.h = r.range(0.12, std::min(0.42, s.horizon - 0.04));
        b.color = QColor::fromHsv(r.pick(360), 20 + r.pick(70), 90 + r.pick(90));
        b.cols = 2 + r.pick(4);
        b.rows = 2 + r.pick(5);
        b.lights = r.next();
        s.blocks.push_back(b);
        x += b.w + r.range(0.0, 0.12);
    }
    const int trees = r.pick(5);
    for (int i = 0; i < trees; ++i)
        s.trees.push_back(Scene::Tree{r.range(0.0, 1.0), r.range(0.05, 0.11)});
    const int movers = 1 + r.pick(3);
    for (int i = 0; i < movers; ++i) {
        Scene::Mover m;
        m.kind = i == 0 ? kCar : r.pick(3);
        m.leftward = r.pick(2) == 1;
        m.phase = r.unit();
        m.color = QColor::fromHsv(r.pick(360), 120 + r.pick(120), 150 + r.pick(100));
        switch (m.kind) {
        case kCar:
            m.size = r.range(0.12, 0.2);
            m.y = s.roadTop + (m.leftward ? 0.0 : 0.5) * (s.roadBottom - s.roadTop);
            m.speed = r.range(0.004, 0.012);    // picture widths per frame
            break;
        case kWalker:
            m.size = r.range(0.05, 0.08);
            m.y = r.range(s.roadBottom + 0.01, 0.9);
            m.speed = r.range(0.0008, 0.002);
            break;
        default:
            m.size = r.range(0.02, 0.035);
            m.y = r.range(0.08, std::max(0.1, s.horizon - 0.2));
            m.speed = r.range(0.002, 0.006);
            break;
        }
        s.movers.push_back(m);
    }
    return s;
}

// Daylight of a time of day in steps of 0 (night) to kLightSteps (day); dawn 5-7, dusk 17-19.
constexpr int kLightSteps = 8;
int lightStep(const QTime& t)
{
    const double h = t.msecsSinceStartOfDay() / 3600000.0;
    double d = 0;
    if (h >= 7 && h <= 17)
        d = 1;
    else if (h > 5 && h < 7)
        d = (h - 5) / 2;
    else if (h > 17 && h < 19)
        d = (19 - h) / 2;
    return int(std::lround(d * kLightSteps));
}

QColor blend(const QColor& night, const QColor& day, double d)
{
    return QColor(int(night.red() + (day.red() - night.red()) * d), int(night.green() + (day.green() - night.green()) * d),
                  int(night.blue() + (day.blue() - night.blue()) * d));
}

// The still part of a scene at one size and daylight.
QImage paintBackdrop(const Scene& s, CHN_ID id, int w, int h, int step, bool fisheye)
{
    const double d = double(step) / kLightSteps;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    const int horizon = int(h * s.horizon);
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, blend(QColor(8, 12, 30), QColor::fromHsv(s.skyHue, 150, 210), d));
    sky.setColorAt(1, blend(QColor(28, 34, 58), QColor::fromHsv(s.skyHue, 60, 245), d));
    p.fillRect(0, 0, w, horizon, sky);
    p.fillRect(0, horizon, w, h - horizon, blend(s.ground.darker(420), s.ground, d));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Sun by day, moon and stars by night.
    const double cr = std::max(3.0, h * 0.05);
    const QPointF c(w * s.celestialX, horizon * (d >= 0.5 ? 0.95 - 0.65 * d : 0.35));
    if (d >= 0.5) {
        p.setBrush(QColor(255, 236, 150));
        p.drawEllipse(c, cr, cr);
    } else {
        SceneRandom stars(static_cast<quint64>(id) ^ 0x5a5a5a5aULL);
        p.setBrush(QColor(220, 220, 240, int(200 * (1 - 2 * d))));
        for (int i = 0; i < 40; ++i)
            p.drawEllipse(QPointF(stars.unit() * w, stars.unit() * horizon * 0.9), 0.8, 0.8);
        p.setBrush(QColor(230, 232, 215));
        p.drawEllipse(c, cr * 0.8, cr * 0.8);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // Buildings with their windows; at night some are lit.
    for (const Scene::Block& b : s.blocks) {
        const QRectF r(b.x * w, horizon - b.h * h, b.w * w, b.h * h + 1);
        p.fillRect(r, blend(b.color.darker(330), b.color, d));
        const double cw = r.width() / (b.cols * 2 + 1), ch = r.height() / (b.rows * 2 + 1);
        if (cw < 1.5 || ch < 1.5)
            continue;
        for (int row = 0; row < b.rows; ++row)
            for (int col = 0; col < b.cols; ++col) {
                const bool lit = (b.lights >> ((row * b.cols + col) % 64)) & 1;
                const QColor glass = lit && d < 0.6 ? QColor(250, 214, 120) : blend(QColor(20, 24, 34), QColor(150, 180, 205), d);
                p.fillRect(QRectF(r.x() + cw * (col * 2 + 1), r.y() + ch * (row * 2 + 1), cw, ch), glass);
            }
    }
    // Road with its lane marks.
    const int rt = int(h * s.roadTop), rb = int(h * s.roadBottom);
    p.fillRect(0, rt, w, rb - rt, blend(QColor(22, 22, 26), QColor(78, 80, 86), d));
    const int lane = (rt + rb) / 2;
    const int dash = std::max(4, w / 24);
    for (int x = dash / 2; x < w; x += dash * 2)
        p.fillRect(x, lane, dash, std::max(1, h / 180), blend(QColor(110, 110, 90), QColor(235, 230, 200), d));
    // Trees.
    p.setRenderHint(QPainter::Antialiasing);
    for (const Scene::Tree& t : s.trees) {
        const double size = t.size * h;
        const QPointF base(t.x * w, horizon + size * 0.4);
        p.fillRect(QRectF(base.x() - size * 0.08, base.y() - size, size * 0.16, size), blend(QColor(20, 14, 10), QColor(96, 70, 44), d));
        p.setBrush(blend(QColor(10, 24, 14), QColor(52, 120, 60), d));
        p.drawEllipse(QPointF(base.x(), base.y() - size), size * 0.45, size * 0.45);
    }
    if (fisheye) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 90), 2));
        const int rr = std::min(w, h) / 2 - 4;
        p.drawEllipse(QPoint(w / 2, h / 2), rr, rr);
    }
    return img;
}

// Still parts of the scenes, per channel, size and daylight (shared by panes of one channel).
class BackdropCache
{
public:
    QImage get(const Scene& s, CHN_ID id, int w, int h, int step, bool fisheye)
    {
        const Key key{id, w, h, step * 2 + (fisheye ? 1 : 0)};
        QMutexLocker lock(&m_mutex);
        ++m_use;
        auto it = m_items.find(key);
        if (it != m_items.end()) {
            it->second.use = m_use;
            return it->second.image;
        }
        lock.unlock();
        QImage img = paintBackdrop(s, id, w, h, step, fisheye);
        lock.relock();
        if (m_items.size() >= kMaxItems) {
            // Drop the older half.
            std::vector<quint64> uses;
            for (const auto& kv : m_items)
                uses.push_back(kv.second.use);
            std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
            const quint64 cut = uses[uses.size() / 2];
            for (auto i = m_items.begin(); i != m_items.end();)
                i = i->second.use <= cut ? m_items.erase(i) : std::next(i);
        }
        m_items[key] = Item{img, m_use};
        return img;
    }

private:
    struct Key
    {
        CHN_ID id;
        int w, h, kind;
        bool operator<(const Key& o) const { return std::tie(id, w, h, kind) < std::tie(o.id, o.w, o.h, o.kind); }
    };
    struct Item
    {
        QImage image;
        quint64 use = 0;
    };
    static constexpr size_t kMaxItems = 160;
    QMutex m_mutex;
    std::map<Key, Item> m_items;
    quint64 m_use = 0;
};

BackdropCache& backdrops()
{
    static BackdropCache cache;
    return cache;
}

const Scene& sceneOf(CHN_ID id)
{
    static QMutex mutex;
    static std::map<CHN_ID, Scene> scenes;
    QMutexLocker lock(&mutex);
    auto it = scenes.find(id);
    if (it == scenes.end())
        it = scenes.emplace(id, makeScene(id)).first;
    return it->second;   // never erased: references stay valid
}

void paintMovers(QPainter& p, const Scene& s, quint64 frameNo, int w, int h, double d)
{
    for (const Scene::Mover& m : s.movers) {
        const double size = m.size * w;
        const double span = w + size;
        double x = std::fmod(m.phase * span + double(frameNo) * m.speed * w, span);
        if (m.leftward)
            x = span - x;
        x -= size;
        const double y = m.y * h;
        switch (m.kind) {
        case kCar: {
            const double ch = std::max(3.0, (s.roadBottom - s.roadTop) * h * 0.42);
            p.fillRect(QRectF(x, y + ch * 0.1, size, ch * 0.8), m.color);
            p.fillRect(QRectF(x + size * 0.22, y - ch * 0.25, size * 0.5, ch * 0.4), m.color.darker(130));
            if (d < 0.6) {
                const double lx = m.leftward ? x - size * 0.05 : x + size * 0.95;
                p.fillRect(QRectF(lx, y + ch * 0.25, size * 0.1, ch * 0.25), QColor(255, 240, 170));
            }
            break;
        }
        case kWalker: {
            const double bh = size * 1.6;
            const double step = std::fmod(double(frameNo) * 0.25, 2.0) < 1 ? 0.0 : size * 0.1;
            p.fillRect(QRectF(x + size * 0.3, y - bh, size * 0.4, bh * 0.6), m.color);
            p.fillRect(QRectF(x + size * 0.3 - step, y - bh * 0.4, size * 0.15, bh * 0.4), m.color.darker(150));
            p.fillRect(QRectF(x + size * 0.55 + step, y - bh * 0.4, size * 0.15, bh * 0.4), m.color.darker(150));
            p.fillRect(QRectF(x + size * 0.33, y - bh - size * 0.35, size * 0.34, size * 0.34), QColor(230, 200, 170));
            break;
        }
        default: {
            const double bob = std::sin(double(frameNo) * 0.3 + m.phase * 6.28) * size * 0.3;
            const QColor c = d < 0.5 ? QColor(40, 40, 50) : QColor(30, 30, 36);
            p.fillRect(QRectF(x, y + bob, size, size * 0.25), c);
            p.fillRect(QRectF(x + size * 0.35, y + bob - size * 0.2, size * 0.3, size * 0.45), c);
            break;
        }
        }
    }
}

} // namespace

namespace {
// Flips or turns the camera's picture as its image setting asks (turns fill the frame).
void turnPicture(QPainter& p, int rotation, int w, int h)
{
    const double sx = double(h) / w;
    const double sy = double(w) / h;
    switch (rotation) {
    case 1: p.translate(0, h); p.scale(1, -1); break;
    case 2: p.translate(w, 0); p.scale(-1, 1); break;
    case 3: p.translate(w, h); p.rotate(180); break;
    case 4: p.translate(w, 0); p.rotate(90); p.scale(sx, sy); break;
    case 5: p.translate(0, h); p.rotate(-90); p.scale(sx, sy); break;
    default: break;
    }
}
} // namespace

void paintFrame(QPainter& p, const PaneFrame& f, const QSize& size)
{
    const PaneToolsPainter tools(p, f, size);
    const int w = std::max(size.width(), 1);
    const int h = std::max(size.height(), 1);
    const bool live = f.status.playType == VIDEO_PLAY_LIVE;
    if (f.status.playType == VIDEO_PLAY_LIVE_WAIT) {
        p.fillRect(0, 0, w, h, QColor(14, 20, 28));
        return;   // no picture while the channel cannot be played
    }

    // A played file shows its decoded frame at that frame's own time. Otherwise the channel's own
    // scene: still parts from the cache, moving objects at the camera's pace, daylight by the
    // clock shown (the time of day, or the playback position).
    const bool decoded = !live && !f.picture.isNull();
    const QDateTime shown = live ? QDateTime::currentDateTime()
                                 : QDateTime::fromMSecsSinceEpoch(decoded ? f.pictureTimeMs : f.playTimeMs);
    p.save();
    if (decoded) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, w, h), f.picture);
    } else {
        const int step = lightStep(shown.time());
        const Scene& scene = sceneOf(f.status.chnId);
        if (f.imageAdjusted)
            turnPicture(p, f.image.rotation, w, h);
        p.drawImage(0, 0, backdrops().get(scene, f.status.chnId, w, h, step, f.fisheyePtz != 0 || f.fisheyeFix != 0));
        paintMovers(p, scene, f.frameNo, w, h, double(step) / kLightSteps);
    }
    p.restore();
    if (f.imageAdjusted) {
        CImageEnhanceInfo tone;
        tone.brightness = f.image.brightness;
        tone.saturation = f.image.saturation;
        tone.contrast = f.image.contrast;
        paintEnhance(p, tone, QRectF(0, 0, w, h));
    }

    // Texts: camera name, clock or play time, stream or speed, frame number. A recording's
    // picture carries its camera's name and time (recordings are written with them burnt in,
    // as cameras write theirs): over a decoded picture the pane draws neither a second time.
    const QString name = decoded ? QString() : f.chnName;
    const QString clock = decoded ? QString() : shown.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (f.recorded) {
        paintPaneTexts(p, f, QSize(w, h), name, clock, QString(), QString());
        return;
    }
    QString bottom = live ? QStringLiteral("LIVE %1").arg(f.status.stream == 0 ? QStringLiteral("Main")
                                                          : f.status.stream == 1 ? QStringLiteral("Sub")
                                                                                  : QStringLiteral("Third"))
                          : QStringLiteral("PLAYBACK %1").arg(f.status.paused ? QStringLiteral("Paused")
                                                                                : speedText(f.status.speed));
    if (live && !f.mainSize.isEmpty())
        bottom += QStringLiteral("  %1*%2 %3fps").arg(f.mainSize.width()).arg(f.mainSize.height()).arg(f.mainFps);
    const QString fish = f.fisheyePtz != 0 ? fisheyeText(f.fisheyePtz) : QString();
    if (!fish.isEmpty())
        bottom += QStringLiteral("  ") + fish;
    paintPaneTexts(p, f, QSize(w, h), name, clock, bottom, QString::number(f.frameNo));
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

RendererCounts rendererCounts(quintptr hwnd)
{
    QMutexLocker lock(&g_rendererMutex);
    return g_renderer ? g_renderer->counts(hwnd) : RendererCounts();
}

void requestRepaint(quintptr hwnd)
{
    onRenderer([hwnd](Renderer* r) { r->repaint(hwnd); });
}

void setOsdAreas(quintptr hwnd, COSDArea* areas)
{
    QMutexLocker lock(&g_osdMutex);
    if (areas)
        g_osdAreas[hwnd] = areas;
    else
        g_osdAreas.erase(hwnd);
}

void forgetOsdAreas(quintptr hwnd)
{
    setOsdAreas(hwnd, nullptr);
}

} // namespace svc

using namespace svc;

int CServiceManager::AvSetOSDAreaRect(N_HWND hWnd, COSDArea* areas)
{
    SVC_ENTER("AvSetOSDAreaRect", hWnd);
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(hWnd);
    setOsdAreas(h, areas);
    // The pointer goes with the window.
    if (areas)
        if (QWidget* w = QWidget::find(WId(h)))
            QObject::connect(w, &QObject::destroyed, [h]() { forgetOsdAreas(h); });
    requestRepaint(h);
    return SVC_OK;
}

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
    if (const int refused = paneCameraRight(f.status.chnId, kRightSnapshot))
        return refused;
    CSnapshotParam cfg;
    GetSysConfig(SYS_CFG_SNAPSHOT, &cfg);
    QString folder = QString::fromStdString(cfg.strSnapPath);
    if (folder.isEmpty())
        folder = dataDir() + QStringLiteral("snapshot/");
    const QString name = safeName(f.chnName);
    QDir dir(folder);
    if (!makeFolder(dir.absoluteFilePath(name)))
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
    // The whole frame, without the pane's zoom, ratio and rubber band; a dewarped fisheye
    // view also writes the dewarped picture beside it.
    f.status.digitalZoom = 0;
    f.status.displayRatio = 0;
    f.tools.banding = false;
    const int ptzMode = f.fisheyePtz;
    f.fisheyePtz = 0;
    const auto write = [bmp](const QString& target, const QImage& img) {
        QImageWriter writer(target, bmp ? QByteArray("BMP") : QByteArray("JPEG"));
        if (!bmp)
            writer.setQuality(90);
        if (!writer.write(img))
            return false;
        keepPrivate(target);
        return true;
    };
    if (!write(file, paintFrame(f, size)))
        return SVC_ERR_IO;
    if (ptzMode != 0) {
        f.fisheyePtz = ptzMode;
        const int dot = file.lastIndexOf(QLatin1Char('.'));
        if (!write(file.left(dot) + QStringLiteral("_fisheye") + file.mid(dot), paintFrame(f, size)))
            return SVC_ERR_IO;
    }
    path = file.toLocal8Bit().toStdString();
    if (!forDialog)
        addSnapshot(f.status.chnId, static_cast<N_TIME_T>(now.toSecsSinceEpoch()), file.toStdString());
    logChannelOp(52, f.status.chnId, SVC_OK);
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

// ---- frames pulled by their window ---------------------------------------------------------

int CServiceManager::AvGetVideoData(void* window, CVideoData& data)
{
    SVC_ENTER("AvGetVideoData", window);
    if (!window)
        return SVC_ERR_INVALID_PARAM;
    const quintptr h = reinterpret_cast<quintptr>(window);
    {
        QMutexLocker lock(&g_pullMutex);
        g_pulling.insert(h);
    }
    PaneFrame f;
    if (!paneFrame(h, f) || !f.status.playing)
        return SVC_ERR_FAILED;
    constexpr int kW = 640;
    constexpr int kH = 360;
    const QImage img = paintFrame(f, QSize(kW, kH)).convertToFormat(QImage::Format_RGB32);
    data = CVideoData();
    data.width = kW;
    data.height = kH;
    data.y.resize(size_t(kW) * kH);
    data.u.resize(size_t(kW / 2) * (kH / 2));
    data.v.resize(size_t(kW / 2) * (kH / 2));
    const auto clampByte = [](int x) { return uint8_t(x < 0 ? 0 : (x > 255 ? 255 : x)); };
    for (int row = 0; row < kH; ++row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(row));
        for (int col = 0; col < kW; ++col) {
            const int r = qRed(line[col]), g = qGreen(line[col]), b = qBlue(line[col]);
            data.y[size_t(row) * kW + col] = clampByte(16 + ((66 * r + 129 * g + 25 * b + 128) >> 8));
        }
    }
    for (int row = 0; row < kH / 2; ++row) {
        const QRgb* a = reinterpret_cast<const QRgb*>(img.constScanLine(2 * row));
        const QRgb* b2 = reinterpret_cast<const QRgb*>(img.constScanLine(2 * row + 1));
        for (int col = 0; col < kW / 2; ++col) {
            int r = 0, g = 0, b = 0;
            for (QRgb px : {a[2 * col], a[2 * col + 1], b2[2 * col], b2[2 * col + 1]}) {
                r += qRed(px);
                g += qGreen(px);
                b += qBlue(px);
            }
            r /= 4;
            g /= 4;
            b /= 4;
            const size_t at = size_t(row) * (kW / 2) + col;
            data.u[at] = clampByte(128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8));
            data.v[at] = clampByte(128 + ((112 * r - 94 * g - 18 * b + 128) >> 8));
        }
    }
    data.delivered = 1;
    return SVC_OK;
}
