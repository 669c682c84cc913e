/*
 * Shows one pane's video by pulling decoded frames itself. Every 40 ms the timer fetches a YUV
 * 4:2:0 frame from the service for this widget's window id. ConvertFrame turns it into an RGB888
 * buffer using fixed-point lookup tables, and paintEvent turns that buffer into a pixmap. Paint
 * scales the pixmap by the zoom factor and crops it at the pan offset. The mouse draws a rubber
 * band that is used for digital zoom, for 3-D positioning and for motion-area editing. Once
 * zoomed, dragging and the wheel pan and zoom the picture. paintEvent recomputes m_rcSource and
 * m_ptTarget, which panning, band zoom and the motion grid then reuse.
 */
#include "video_play_widget.h"
#include "CServiceManager.h"
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>

namespace {
// A 40 ms poll converts at most 25 frames a second.
constexpr int kFrameMs = 40;
// Upper bound for both band zoom and wheel zoom; 1.0 is the lower bound.
constexpr double kMaxZoom = 20.0;
// Each wheel event moves the zoom by this step, whatever the size of its angle delta.
constexpr double kWheelStep = 0.07;
// Pixel cap derived from the RGB buffer at 3 bytes a pixel: 37748736 / 3 = 12582912 pixels, for
// example 4096 x 3072.
constexpr qint64 kMaxPixels = VideoPlayWidget::kBufferBytes / 3;
} // namespace

VideoPlayWidget::VideoPlayWidget(QWidget* parent) : QWidget(parent)
{
    // The colour tables must exist before the first frame is converted.
    BuildTables();
    ResetView();
    // The timer only runs between StartVideo and StopVideo.
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &VideoPlayWidget::updateVideo);
    setMouseTracking(true);
}

VideoPlayWidget::~VideoPlayWidget()
{
    // The timer is stopped before it is deleted, so no timeout reaches a half-destroyed widget.
    m_pTimer->stop();
    delete m_pTimer;
    delete[] m_pRgb;
}

// BT.601 limited range in 16.16 fixed point.
void VideoPlayWidget::BuildTables()
{
    // Each entry is coefficient * (k - offset), with Y offset by 16 and U and V by 128. For
    // example, Y = 16 and U = V = 128 give 0 in every table, which yields black.
    for (int k = 0; k < 256; ++k) {
        m_tabY[k] = 76309 * k - 16 * 76309;
        m_tabVr[k] = 104597 * k - 128 * 104597;
        m_tabVg[k] = 53279 * k - 128 * 53279;
        m_tabUg[k] = 25675 * k - 128 * 25675;
        m_tabUb[k] = 132201 * k - 128 * 132201;
    }
    // m_clip is read at 384 + value. Indexes 0..383 give 0, 384..639 give the value itself, and
    // 640..1023 give 255. The sums in ConvertFrame stay within -384..639: red and blue reach at
    // most 534 and at least -277, and green reaches at most 432.
    std::memset(m_clip, 0, 384);
    for (int k = 0; k < 256; ++k)
        m_clip[384 + k] = static_cast<unsigned char>(k);
    std::memset(m_clip + 640, 255, 384);
}

void VideoPlayWidget::ResetView()
{
    // At least 1 x 1, so a widget that has not been sized yet still gets a valid black pixmap.
    QPixmap black(std::max(width(), 1), std::max(height(), 1));
    black.fill(Qt::black);
    m_oPicture = black;
    m_fZoom = 1.0;
    m_bZoomed = false;
    m_bDigitalZoom = false;
    m_b3DZoom = false;
    m_bMotionArea = false;
    m_bStopped = true;
    m_nDisplayMode = 0;
    // Covers the whole widget until the next paint recomputes it for the display mode.
    m_rcSource = QRect(0, 0, width(), height());
    m_ptTarget = QPoint();
    m_ptPan = QPoint();
    m_rcBand = QRect();
    m_oBandColor = QColor(248, 248, 248, 255);
    m_oRedColor = QColor(255, 0, 0, 100);
}

void VideoPlayWidget::SetZoomRectColor(const QColor& color)
{
    m_oBandColor = color;
}

void VideoPlayWidget::StartVideo()
{
    // Calling it again while running changes nothing. Starting clears the zoomed flag and the pan,
    // so the next band starts a new zoom.
    if (!m_bStopped)
        return;
    m_bStopped = false;
    m_bZoomed = false;
    m_ptPan = QPoint();
    if (!m_pTimer->isActive())
        m_pTimer->start(kFrameMs);
}

void VideoPlayWidget::StopVideo()
{
    if (m_bStopped)
        return;
    m_bStopped = true;
    m_oPicture.fill(Qt::black);
    if (m_pTimer->isActive())
        m_pTimer->stop();
    {
        // The RGB buffer is freed under the write lock. ConvertFrame allocates a new one for the
        // next frame.
        QWriteLocker lock(&m_oLock);
        delete[] m_pRgb;
        m_pRgb = nullptr;
    }
    // Dropping the pending flag makes the next paint show the black picture instead of building
    // one from the freed buffer.
    m_bNewFrame = false;
    update();
}

void VideoPlayWidget::OnSetDigitalZoom(bool on)
{
    m_bDigitalZoom = on;
    // Switching off returns to the unzoomed view at once. Switching on only arms the band, and the
    // zoom happens on mouse release.
    if (!on) {
        m_fZoom = 1.0;
        m_bZoomed = false;
        m_ptPan = QPoint();
        update();
    }
}

void VideoPlayWidget::OnSet3DZoom(bool on)
{
    m_b3DZoom = on;
}

void VideoPlayWidget::SetMotionAreaMode(bool on)
{
    m_bMotionArea = on;
    // The grid is built from the current m_rcSource, so it follows the last paint's picture area.
    if (on)
        BuildMotionGrid();
}

void VideoPlayWidget::SetMotionArea(const int cells[kRows][kCols])
{
    // Copies all kRows x kCols values. Only cells equal to 1 are outlined in paintEvent.
    std::memcpy(m_nCells, cells, sizeof(m_nCells));
}

void VideoPlayWidget::SetVideoData(const CVideoData& data)
{
    m_oFrame = data;
}

void VideoPlayWidget::updateVideo()
{
    // While stopped no frame is pulled, and the picture is kept black.
    if (m_bStopped) {
        m_oPicture.fill(Qt::black);
        return;
    }
    CVideoData frame;
    // The frame is fetched by this widget's native window id, which ties the service's stream to
    // this pane.
    CServiceManager::GetInstance()->AvGetVideoData(reinterpret_cast<void*>(winId()), frame);
    if (frame.delivered) {
        SetVideoData(frame);
        if (ConvertFrame()) {
            m_bNewFrame = true;
            update();
            return;
        }
    }
    // Without a new frame, a repaint happens only in digital zoom mode, so a zoomed view keeps
    // being redrawn.
    if (m_bDigitalZoom)
        update();
}

bool VideoPlayWidget::ConvertFrame()
{
    const int w = m_oFrame.width;
    const int h = m_oFrame.height;
    // Frames the buffer cannot hold or whose planes are short are dropped.
    if (!m_oFrame.delivered || w <= 0 || h <= 0 || (w % 2) || (h % 2) || qint64(w) * h > kMaxPixels)
        return false;
    // For 4:2:0 data each chroma plane is a quarter of the luma plane. For example, 640 x 480
    // needs 307200 Y bytes and 76800 U and V bytes each.
    const size_t luma = size_t(w) * size_t(h);
    const size_t chroma = luma / 4;
    if (m_oFrame.y.size() < luma || m_oFrame.u.size() < chroma || m_oFrame.v.size() < chroma)
        return false;
    // The buffer is allocated once at full size and reused for every frame size up to kMaxPixels.
    if (!m_pRgb)
        m_pRgb = new unsigned char[kBufferBytes];
    m_nFrameWidth = w;
    m_nFrameHeight = h;
    QReadLocker lock(&m_oLock);
    const uint8_t* py = m_oFrame.y.data();
    const uint8_t* pu = m_oFrame.u.data();
    const uint8_t* pv = m_oFrame.v.data();
    const int cw = w / 2;
    for (int row = 0; row < h; row += 2) {
        for (int col = 0; col < w; col += 2) {
            // Each chroma sample serves a 2 x 2 block of pixels. For w = 4, pixel (2, 2) reads
            // chroma index 1 * 2 + 1 = 3.
            const int u = pu[(row / 2) * cw + col / 2];
            const int v = pv[(row / 2) * cw + col / 2];
            const int vr = m_tabVr[v];
            const int g = m_tabVg[v] + m_tabUg[u];
            const int ub = m_tabUb[u];
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // The same index addresses the Y plane and, times 3, the RGB triple.
                    const int at = (row + dy) * w + col + dx;
                    const int y = m_tabY[py[at]];
                    unsigned char* out = m_pRgb + size_t(at) * 3;
                    // The shift by 16 drops the 16.16 fraction, and m_clip then limits the result
                    // to 0..255.
                    out[0] = m_clip[384 + ((y + vr) >> 16)];
                    out[1] = m_clip[384 + ((y - g) >> 16)];
                    out[2] = m_clip[384 + ((y + ub) >> 16)];
                }
            }
        }
    }
    return true;
}

QImage VideoPlayWidget::FrameImage() const
{
    if (!m_pRgb || m_nFrameWidth <= 0 || m_nFrameHeight <= 0)
        return QImage();
    // QImage only wraps m_pRgb, so the copy detaches the picture from the buffer that the next
    // frame overwrites.
    return QImage(m_pRgb, m_nFrameWidth, m_nFrameHeight, m_nFrameWidth * 3, QImage::Format_RGB888).copy();
}

void VideoPlayWidget::paintEvent(QPaintEvent*)
{
    // The conversion to a pixmap happens here, on the GUI thread, and only once for each converted
    // frame.
    if (m_bNewFrame) {
        m_oPicture = QPixmap::fromImage(FrameImage());
        m_bNewFrame = false;
    }
    const int W = width();
    const int H = height();
    m_ptTarget = QPoint();
    QSize source(W, H);
    // Mode 1 keeps the frame's aspect ratio. For example, with a 1000 x 500 widget and a 1280 x
    // 720 frame, pw = 500 * 1280 / 720 = 888, and the picture starts at x = (1000 - 888) / 2 = 56.
    if (m_nDisplayMode == 1 && m_nFrameWidth > 0 && m_nFrameHeight > 0) {
        if (H < W) {
            const int pw = H * m_nFrameWidth / m_nFrameHeight;
            source = QSize(pw, H);
            m_ptTarget = QPoint((W - pw) / 2, 0);
        } else {
            const int ph = W * m_nFrameHeight / m_nFrameWidth;
            source = QSize(W, ph);
            m_ptTarget = QPoint(0, (H - ph) / 2);
        }
    }
    m_rcSource = QRect(m_ptTarget, source);
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!m_oPicture.isNull() && source.width() > 0 && source.height() > 0) {
        // Zoom works by scaling the whole picture by m_fZoom and then drawing the source-sized
        // window that starts at m_ptPan.
        const QPixmap scaled = m_oPicture.scaled(source * m_fZoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        p.drawPixmap(QRect(m_ptTarget, source), scaled, QRect(m_ptPan, source));
    }
    // The band uses the configurable colour while selecting a zoom area or editing motion areas,
    // and the red colour for 3-D positioning.
    if ((m_bDigitalZoom && !m_bZoomed) || m_bMotionArea) {
        p.setPen(QPen(m_oBandColor));
        p.drawRect(m_rcBand);
    } else if (m_b3DZoom) {
        p.setPen(QPen(m_oRedColor));
        p.drawRect(m_rcBand);
    }
    if (m_bMotionArea) {
        p.setPen(QPen(m_oRedColor));
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                if (m_nCells[r][c] == 1)
                    p.drawRect(m_rcCells[r][c]);
    }
}

QPoint VideoPlayWidget::Clamped(QPoint pt) const
{
    // Clamps to the widget's pixels. The max with 0 keeps the upper bound at or above the lower
    // one for a widget of zero size.
    return QPoint(std::clamp(pt.x(), 0, std::max(width() - 1, 0)), std::clamp(pt.y(), 0, std::max(height() - 1, 0)));
}

void VideoPlayWidget::LimitPan()
{
    // The pan can reach the scaled size minus the visible size. For example, a width of 800 at
    // zoom 2 allows x from 0 to 800.
    const int maxX = std::max(0, int(m_rcSource.width() * m_fZoom) - m_rcSource.width());
    const int maxY = std::max(0, int(m_rcSource.height() * m_fZoom) - m_rcSource.height());
    m_ptPan = QPoint(std::clamp(m_ptPan.x(), 0, maxX), std::clamp(m_ptPan.y(), 0, maxY));
}

void VideoPlayWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Start, last and current positions all begin at the press point. The band and the pan deltas
    // are measured from them.
    m_ptStart = m_ptLast = m_ptCurrent = event->pos();
    if (m_bDigitalZoom && m_bZoomed)
        setCursor(Qt::ClosedHandCursor);
}

void VideoPlayWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_ptCurrent = event->pos();
    // Before a zoom, and in 3-D or motion mode, dragging draws the band. After a zoom, dragging
    // pans.
    if ((m_bDigitalZoom && !m_bZoomed) || m_b3DZoom || m_bMotionArea) {
        m_ptStart = Clamped(m_ptStart);
        m_ptCurrent = Clamped(m_ptCurrent);
        m_rcBand = QRect(m_ptStart, m_ptCurrent).normalized();
        update();
    } else if (m_bDigitalZoom && m_bZoomed) {
        // Moving the mouse right lowers the pan offset, so the picture follows the cursor.
        m_ptPan -= event->pos() - m_ptLast;
        LimitPan();
        update();
    }
    m_ptLast = event->pos();
}

void VideoPlayWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_bDigitalZoom && !m_bZoomed) {
        if (m_rcBand.width() == 0 || m_rcBand.height() == 0) {
            m_fZoom = 1.0;
        } else {
            // The zoom fills the widget with the band, bounded by the smaller ratio and by
            // kMaxZoom. For example, an 800 x 600 widget and a 200 x 100 band give min(4, 6, 20) =
            // 4.
            m_fZoom = std::min({double(width()) / m_rcBand.width(), double(height()) / m_rcBand.height(), kMaxZoom});
            // The band's top-left corner, relative to the picture origin and scaled by the zoom,
            // becomes the window's origin.
            m_ptPan = (m_rcBand.topLeft() - m_ptTarget) * m_fZoom;
            LimitPan();
            m_bZoomed = true;
        }
    }
    // The 3-D zoom receives the raw press and release points, without clamping.
    if (m_b3DZoom)
        emit do3DZoomSignal(m_ptStart, event->pos());
    // The band disappears after every release, whatever the mode.
    m_rcBand = QRect();
    if (m_bZoomed)
        setCursor(Qt::OpenHandCursor);
    update();
}

void VideoPlayWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_bDigitalZoom)
        return;
    const double old = m_fZoom;
    // A positive delta (wheel turned away) zooms out, and a negative one zooms in.
    const double next = event->angleDelta().y() > 0 ? old - kWheelStep : old + kWheelStep;
    m_fZoom = std::clamp(next, 1.0, kMaxZoom);
    // The point under the cursor stays put.
    const QPointF at = event->position() - QPointF(m_ptTarget);
    // The picture point under the cursor is kept fixed. For example, with old = 1.0, new = 1.07,
    // the cursor at x = 100 and pan 0, the picture point is 100 and the new pan is 107 - 100 = 7.
    const QPointF picture = (QPointF(m_ptPan) + at) / old;
    m_ptPan = (picture * m_fZoom - at).toPoint();
    LimitPan();
    m_bZoomed = true;
    update();
}

void VideoPlayWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize drops the zoom and pan, because both were measured against the old size.
    m_fZoom = 1.0;
    m_ptPan = QPoint();
    m_rcSource = QRect(m_ptTarget, size());
    if (m_bMotionArea)
        BuildMotionGrid();
}

void VideoPlayWidget::BuildMotionGrid()
{
    const QRect& s = m_rcSource;
    // Cell sizes are rounded, and the last column and row stretch to the edge. For example, a
    // width of 800 gives cells of 36, and the last column ends at 799 rather than at 22 * 36 =
    // 792. Neighbouring cells share their border line.
    const int cw = qRound(double(s.width()) / kCols);
    const int ch = qRound(double(s.height()) / kRows);
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kCols; ++j) {
            const int left = s.x() + j * cw;
            const int top = s.y() + i * ch;
            const int right = j == kCols - 1 ? s.x() + s.width() - 1 : s.x() + (j + 1) * cw;
            const int bottom = i == kRows - 1 ? s.y() + s.height() - 1 : s.y() + (i + 1) * ch;
            m_rcCells[i][j] = QRect(QPoint(left, top), QPoint(right, bottom));
        }
    }
}
