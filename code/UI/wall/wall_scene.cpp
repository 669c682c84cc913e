#include "wall_scene.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "wall_custom_screen.h"
#include "wall_custom_wall.h"
#include "wall_led_info.h"
#include "wall_led_pane.h"
#include "tree_item.h"
#include "wall_batch_play_thread.h"
#include "wall_pane.h"
#include "wall_screen_sort_by_pos_thread.h"
#include "wall_screen_stop_all_thread.h"
#include "wall_screen.h"
#include "wall_screen_info.h"
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

// Size of one screen in wall units on each axis. The wall spans columns*kUnit by rows*kUnit, so a
// 3x2 wall has m_lMaxXPos 30240 and m_lMaxYPos 20160.
constexpr int kUnit = 10080;

// Temporary window ids of alarm-task editing, shared by every canvas.
int g_tempWndId = 0;

bool isOnline(int status)
{
    // Status values treated as online; any other value paints as offline.
    return status == 0 || status == 2014 || status == 5095;
}

qint32 mulDiv(qint64 a, qint64 b, qint64 c)
{
    // Multiplies in 64 bits before dividing and truncates toward zero; a zero divisor gives 0.
    // Example: mulDiv(10080, 3840, 20160) is 1920.
    return c == 0 ? 0 : static_cast<qint32>(a * b / c);
}

QRect rectOf(int l, int t, int r, int b)
{
    // Built from two corners, so right and bottom are inclusive: rectOf(0, 0, 10080, 10080) is
    // 10081 units wide, and neighbouring cells share their edge row and column.
    return QRect(QPoint(l, t), QPoint(r, b));
}

} // namespace

WallScene::WallScene(bool followService, QWidget* parent)
    : WaitTaskWidget(parent, true, false), m_bFollowService(followService)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WallScene"));
    resize(492, 361);
    setWindowTitle(QString());
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(0x1b, 0x27, 0x38)));
    setPalette(pal);
    // Coordinate preview, shown only while the window and LED coordinate dialogs run.
    m_pPreview = new WallCustomScreen(this);
    m_pPreview->hide();
    // Registered so these types can travel over the queued connections the worker tasks use.
    qRegisterMetaType<CVideoWallSceneSubWndInfo>();
    qRegisterMetaType<CVideoWallSceneWndInfo>();
}

WallScene::~WallScene()
{
    RemoveAllWidgets();
    delete m_pPreview;
    m_pPreview = nullptr;
}

// ---- model ------------------------------------------------------------------------------

bool WallScene::RealPixel(int& w, int& h) const
{
    w = 1;
    h = 1;
    return CCommonUtil::GetRealPixel(m_oWall.videoFormat, w, h) != 0;
}

void WallScene::SetWallInfo(const CVideoWallInfo& wall, const CPMRCapability& cap)
{
    // Bounds come first, because every conversion divides by them.
    m_lMaxXPos = wall.columns * kUnit;
    m_lMaxYPos = wall.rows * kUnit;
    m_oWall = wall;
    m_oCap = cap;
    // With custom sizes, all columns but the last share screenPixelWidth. Example: three columns
    // of 1920 with a last one of 1280 give 5120 pixels.
    if (m_oWall.customScreenSize) {
        m_nPixelWidth = m_oWall.screenPixelWidth * (m_oWall.columns - 1) + m_oWall.lastColumnPixelWidth;
        m_nPixelHeight = m_oWall.screenPixelHeight * (m_oWall.rows - 1) + m_oWall.lastRowPixelHeight;
    } else {
        int w = 1, h = 1;
        // If the format gives no size, the previous pixel size stays.
        if (RealPixel(w, h)) {
            m_nPixelWidth = w * m_oWall.columns;
            m_nPixelHeight = h * m_oWall.rows;
        }
    }
    // On this wall type the window limit is scaled by the share of decode outputs the wall binds.
    // Example: 64 windows, 4 bound screens and 8 outputs give 32; no outputs give 0.
    if (m_oWall.wallType == VIDEO_WALL_KT) {
        std::list<CChannelBean> outputs;
        CServiceManager::GetInstance()->DevGetChannelList(m_oWall.decoderId, CHANNEL_TYPE_DECODE_OUT, 0, outputs);
        const qint64 n = static_cast<qint64>(outputs.size());
        m_oCap.maxDecodeWnds = n > 0 ? static_cast<int>(qint64(m_oCap.maxDecodeWnds)
                                                        * qint64(m_oWall.screenBindings.size()) / n)
                                     : 0;
    } else {
        // Other wall types always start in window mode.
        m_nShowType = 0;
    }
    // Cells are row-major and bindings are keyed from 1, so on a 3-column wall, row 1 column 2 is
    // key 6. An unbound cell gets channel 0.
    m_cells.clear();
    for (int i = 0; i < m_oWall.rows; ++i)
        for (int j = 0; j < m_oWall.columns; ++j) {
            ScreenCell cell;
            auto it = m_oWall.screenBindings.find(i * m_oWall.columns + j + 1);
            cell.channel = it == m_oWall.screenBindings.end() ? 0 : it->second.outputId;
            cell.area = rectOf(j * kUnit, i * kUnit, (j + 1) * kUnit, (i + 1) * kUnit);
            m_cells.append(cell);
        }
    update();
}

void WallScene::ReloadCurScene()
{
    // The alarm-task canvas shows the task's scene, never the wall's current one.
    if (!m_bFollowService || m_nCanvasMode == 2)
        return;
    CVideoWallScene scene;
    const int ret = CServiceManager::GetInstance()->VideoWallGetCurScene(
        m_oWall.wallId, static_cast<tagVideoWallType>(m_oWall.wallType), scene);
    // On failure the previous scene stays on the canvas.
    if (ret != 0) {
        ShowError(ret);
        return;
    }
    LoadScene(scene);
}

void WallScene::SetShowType(int type)
{
    // Type 3 keeps the current mode and only re-applies visibility; LoadScene and the change
    // handlers use it that way.
    if (type != 3)
        m_nShowType = type;
    bool wnds = false, leds = false;
    // Mode 0 shows windows and mode 1 shows LED strips; any other value is logged and hides both.
    if (m_nShowType == 0)
        wnds = true;
    else if (m_nShowType == 1)
        leds = true;
    else
        QV_LOG(3, QStringLiteral("Invalid show type [%1]").arg(m_nShowType));
    for (WallScreen* s : m_screens)
        s->setVisible(wnds);
    for (WallLedPane* l : m_leds)
        l->setVisible(leds);
    // Re-applied so the crosshair cursor follows the new mode.
    SetRightDrag(m_bRightDrag);
    update();
}

void WallScene::SetRightDrag(bool on)
{
    m_bRightDrag = on;
    // Each screen gets the flag, and CreateScreen gives new screens the current value.
    for (WallScreen* s : m_screens)
        s->SetEventShield(on);
    // Crosshair only for a right-drag in window mode.
    setCursor(m_nShowType == 0 && on ? Qt::CrossCursor : Qt::ArrowCursor);
}

void WallScene::ClearSelection()
{
    if (m_pSelected)
        m_pSelected->SetSelected(false);
    m_pSelected = nullptr;
    m_nSelectedWord = 0;
    emit select_changed();
}

WallPane* WallScene::GetCurPane() const
{
    return m_pSelected ? m_pSelected->GetSelectedPane() : nullptr;
}

int WallScene::GetDrawWidth() const
{
    // Fits the wall's pixel aspect into the widget. When the widget is relatively narrower, its
    // width is used whole; otherwise the width follows the height, first rounded down to a
    // multiple of rows. Example, two columns in one row, W 3840 and H 1080: an 800x400 widget
    // gives 800, and an 800x200 widget gives 711.
    const int C = m_oWall.columns, R = m_oWall.rows;
    const qint64 W = m_nPixelWidth, H = m_nPixelHeight;
    // An unset wall draws nothing, so the result is 0.
    if (C <= 0 || R <= 0 || W <= 0 || H <= 0)
        return 0;
    const qint64 w = width(), h = height();
    if (w * H < h * W)
        return static_cast<int>(w);
    return static_cast<int>(W * (h - h % R) / H);
}

int WallScene::GetDrawHeight() const
{
    // Mirror of GetDrawWidth: for the 800x400 widget there, the height is 1080*800/3840 = 225.
    const int C = m_oWall.columns, R = m_oWall.rows;
    const qint64 W = m_nPixelWidth, H = m_nPixelHeight;
    if (C <= 0 || R <= 0 || W <= 0 || H <= 0)
        return 0;
    const qint64 w = width(), h = height();
    if (w * H < h * W)
        return static_cast<int>(H * (w - w % C) / W);
    return static_cast<int>(h);
}

// ---- conversions ----------------------------------------------------------------------------

void WallScene::OnPos2Pixel(const QRect& area, QRect& pixels)
{
    // Scales linearly unless PerScreen() holds. In that case positions left of the last column
    // scale by screenPixelWidth per kUnit, and those in it by lastColumnPixelWidth. Example, 3
    // columns of 1920 with a last of 1280: 15120 gives 2880, and 25200 gives 3840 +
    // 5040*1280/10080 = 4480.
    const qint64 X = m_lMaxXPos, Y = m_lMaxYPos;
    const qint64 C = m_oWall.columns, R = m_oWall.rows;
    if (!PerScreen()) {
        // Zero bounds pass the area through unchanged.
        if (X == 0 || Y == 0) {
            QV_LOG(4, QStringLiteral("Invalid param"));
            pixels = area;
            return;
        }
        pixels = rectOf(mulDiv(area.left(), m_nPixelWidth, X), mulDiv(area.top(), m_nPixelHeight, Y),
                        mulDiv(area.right(), m_nPixelWidth, X), mulDiv(area.bottom(), m_nPixelHeight, Y));
        return;
    }
    const qint64 SW = m_oWall.screenPixelWidth, SH = m_oWall.screenPixelHeight;
    const qint64 LW = m_oWall.lastColumnPixelWidth, LH = m_oWall.lastRowPixelHeight;
    const qint64 tx = (C - 1) * kUnit, ty = (R - 1) * kUnit;
    auto fx = [&](qint64 x) {
        return static_cast<int>(x < tx ? x * SW / kUnit : (x - tx) * LW / kUnit + SW * (C - 1));
    };
    auto fy = [&](qint64 y) {
        return static_cast<int>(y < ty ? y * SH / kUnit : (y - ty) * LH / kUnit + SH * (R - 1));
    };
    pixels = rectOf(fx(area.left()), fy(area.top()), fx(area.right()), fy(area.bottom()));
}

void WallScene::OnPixel2Pos(const QRect& pixels, QRect& area)
{
    // Inverse of OnPos2Pixel: with the example there, 4480 gives (4480-3840)*10080/1280 + 20160 =
    // 25200. Integer division can lose up to a unit on the way back.
    const qint64 X = m_lMaxXPos, Y = m_lMaxYPos;
    const qint64 C = m_oWall.columns, R = m_oWall.rows;
    if (!PerScreen()) {
        if (m_nPixelWidth == 0 || m_nPixelHeight == 0) {
            QV_LOG(4, QStringLiteral("Invalid param"));
            area = pixels;
            return;
        }
        area = rectOf(mulDiv(pixels.left(), X, m_nPixelWidth), mulDiv(pixels.top(), Y, m_nPixelHeight),
                      mulDiv(pixels.right(), X, m_nPixelWidth), mulDiv(pixels.bottom(), Y, m_nPixelHeight));
        return;
    }
    const qint64 SW = m_oWall.screenPixelWidth, SH = m_oWall.screenPixelHeight;
    const qint64 LW = m_oWall.lastColumnPixelWidth, LH = m_oWall.lastRowPixelHeight;
    // Every divisor of the per-screen formula is checked; any zero passes the rectangle through.
    if (m_nPixelWidth == 0 || m_nPixelHeight == 0 || SW == 0 || SH == 0 || LW == 0 || LH == 0) {
        QV_LOG(4, QStringLiteral("Invalid param"));
        area = pixels;
        return;
    }
    const qint64 px = SW * (C - 1), py = SH * (R - 1);
    auto fx = [&](qint64 x) {
        return static_cast<int>(x < px ? x * kUnit / SW : (x - px) * kUnit / LW + C * kUnit - kUnit);
    };
    auto fy = [&](qint64 y) {
        return static_cast<int>(y < py ? y * kUnit / SH : (y - py) * kUnit / LH + R * kUnit - kUnit);
    };
    area = rectOf(fx(pixels.left()), fy(pixels.top()), fx(pixels.right()), fy(pixels.bottom()));
}

qint32 WallScene::PosToScreenX(qint32 x) const
{
    // With a differing last column, g is the canvas width the first C-1 columns get, in proportion
    // to their pixels, and the rest goes to the last column. Example, DW 800 with three columns of
    // 1920 and a last of 1280: g = 3840*800/5120 = 600, so 10080 maps to 300 and 25200 maps to 600
    // + 5040*200/10080 = 700.
    const qint64 X = m_lMaxXPos;
    if (X == 0) {
        QV_LOG(3, QStringLiteral("0 == m_lMaxXPos"));
        return 0;
    }
    const qint64 DW = GetDrawWidth(), C = m_oWall.columns;
    const qint64 SW = m_oWall.screenPixelWidth, LW = m_oWall.lastColumnPixelWidth;
    if (PerScreen() && SW != LW && C != 1) {
        const qint64 den = LW + SW * (C - 1);
        const qint64 g = den == 0 ? 0 : SW * (C - 1) * DW / den;
        const qint64 tx = (C - 1) * kUnit;
        if (x <= tx)
            return static_cast<qint32>(g * x / (C - 1) / kUnit);
        return static_cast<qint32>(g + (x - tx) * (DW - g) / kUnit);
    }
    // Equal columns or a single column use a plain proportion of the draw width.
    return static_cast<qint32>(DW * x / X);
}

qint32 WallScene::PosToScreenY(qint32 y) const
{
    // Same scheme as PosToScreenX on the vertical axis.
    const qint64 Y = m_lMaxYPos;
    if (Y == 0) {
        QV_LOG(3, QStringLiteral("0 == m_lMaxYPos"));
        return 0;
    }
    const qint64 DH = GetDrawHeight(), R = m_oWall.rows;
    const qint64 SH = m_oWall.screenPixelHeight, LH = m_oWall.lastRowPixelHeight;
    if (PerScreen() && SH != LH && R != 1) {
        const qint64 den = LH + SH * (R - 1);
        const qint64 g = den == 0 ? 0 : SH * (R - 1) * DH / den;
        const qint64 ty = (R - 1) * kUnit;
        if (y <= ty)
            return static_cast<qint32>(g * y / (R - 1) / kUnit);
        return static_cast<qint32>(g + (y - ty) * (DH - g) / kUnit);
    }
    return static_cast<qint32>(DH * y / Y);
}

qint32 WallScene::ScreenToPosX(qint32 x) const
{
    // Inverse of PosToScreenX with the same g: in its example, 300 gives 2*300*10080/600 = 10080,
    // and 700 gives 100*10080/200 + 20160 = 25200.
    const qint64 DW = GetDrawWidth();
    if (DW == 0) {
        QV_LOG(3, QStringLiteral("0 == lWidth"));
        return 0;
    }
    const qint64 C = m_oWall.columns;
    const qint64 SW = m_oWall.screenPixelWidth, LW = m_oWall.lastColumnPixelWidth;
    if (PerScreen() && SW != LW && C != 1) {
        const qint64 den = LW + SW * (C - 1);
        const qint64 g = den == 0 ? 0 : SW * (C - 1) * DW / den;
        // g > 0 keeps the first branch from dividing by zero.
        if (g > 0 && x <= g)
            return static_cast<qint32>((C - 1) * x * kUnit / g);
        // When the last column got no canvas width (DW equals g), every point past g lands on that
        // column's left edge.
        return DW == g ? static_cast<qint32>(C * kUnit - kUnit)
                       : static_cast<qint32>((x - g) * kUnit / (DW - g) + C * kUnit - kUnit);
    }
    return static_cast<qint32>(qint64(m_lMaxXPos) * x / DW);
}

qint32 WallScene::ScreenToPosY(qint32 y) const
{
    // Vertical mirror of ScreenToPosX.
    const qint64 DH = GetDrawHeight();
    if (DH == 0) {
        QV_LOG(3, QStringLiteral("0 == lHeight"));
        return 0;
    }
    const qint64 R = m_oWall.rows;
    const qint64 SH = m_oWall.screenPixelHeight, LH = m_oWall.lastRowPixelHeight;
    if (PerScreen() && SH != LH && R != 1) {
        const qint64 den = LH + SH * (R - 1);
        const qint64 g = den == 0 ? 0 : SH * (R - 1) * DH / den;
        if (g > 0 && y <= g)
            return static_cast<qint32>((R - 1) * y * kUnit / g);
        return DH == g ? static_cast<qint32>(R * kUnit - kUnit)
                       : static_cast<qint32>((y - g) * kUnit / (DH - g) + R * kUnit - kUnit);
    }
    return static_cast<qint32>(qint64(m_lMaxYPos) * y / DH);
}

QPoint WallScene::PosToScreen(const QPoint& p) const
{
    return QPoint(PosToScreenX(p.x()), PosToScreenY(p.y()));
}

QRect WallScene::ScreenToPos(const QRect& r) const
{
    // Converts corners, so the result keeps the input's orientation.
    return rectOf(ScreenToPosX(r.left()), ScreenToPosY(r.top()), ScreenToPosX(r.right()), ScreenToPosY(r.bottom()));
}

void WallScene::OnPos2Screen(const QRect& area, QRect& rect)
{
    // Answers a pane's convert_pos_2_screen by writing into the reference it sent.
    rect = rectOf(PosToScreenX(area.left()), PosToScreenY(area.top()), PosToScreenX(area.right()),
                  PosToScreenY(area.bottom()));
}

void WallScene::OnScreen2PosX(const int& x, qint32& pos)
{
    pos = ScreenToPosX(x);
}

void WallScene::OnScreen2PosY(const int& y, qint32& pos)
{
    pos = ScreenToPosY(y);
}

void WallScene::ClampToWall(QRect& area) const
{
    // Each edge is clamped on its own into 0..max; the rectangle is not otherwise normalised.
    if (area.left() < 0)
        area.setLeft(0);
    if (area.top() < 0)
        area.setTop(0);
    if (area.right() > m_lMaxXPos)
        area.setRight(m_lMaxXPos);
    if (area.bottom() > m_lMaxYPos)
        area.setBottom(m_lMaxYPos);
}

// ---- painting -------------------------------------------------------------------------------

QString WallScene::GetCellText(CHN_ID channel) const
{
    // -1 reads as unbound, and a failed lookup gives an empty string.
    if (channel == -1)
        return tr("Not Bound");
    CChannelBean chn;
    chn.channelType = CHANNEL_TYPE_DECODE_OUT;
    if (CServiceManager::GetInstance()->GetChnInfo(channel, chn) != 0)
        return QString();
    if (isOnline(chn.status)) {
        CDeviceBean dev;
        CServiceManager::GetInstance()->DevGetElement(chn.deviceId, dev);
        // Online outputs show as device name:channel name.
        return QStringLiteral("%1:%2").arg(QString::fromStdString(dev.name), QString::fromStdString(chn.name));
    }
    return tr("Channel Offline");
}

void WallScene::paintEvent(QPaintEvent* event)
{
    // Counts channel lookups for this paint: one per cell, plus two when GetCellText runs.
    m_nPaintLookups = 0;
    const int DW = GetDrawWidth(), DH = GetDrawHeight();
    // Nothing is drawn for an unset wall or an empty drawing area.
    if (m_oWall.columns <= 0 || m_oWall.rows <= 0 || DW <= 0 || DH <= 0) {
        QWidget::paintEvent(event);
        return;
    }
    {
        // Each layer has its own QPainter in its own scope, so only one painter is active on the
        // widget at a time.
        QPainter p(this);
        for (const ScreenCell& cell : m_cells) {
            const QRect r = rectOf(PosToScreenX(cell.area.left()), PosToScreenY(cell.area.top()),
                                   PosToScreenX(cell.area.right()), PosToScreenY(cell.area.bottom()));
            CChannelBean chn;
            chn.channelType = CHANNEL_TYPE_DECODE_OUT;
            const int ret = CServiceManager::GetInstance()->GetChnInfo(cell.channel, chn);
            ++m_nPaintLookups;
            // An online bound output gets only its name, over the widget's background; other cells
            // get a filled rectangle with a status text.
            if (cell.channel > 0 && ret == 0 && isOnline(chn.status)) {
                p.setPen(QColor(0xff, 0xff, 0xff));
                p.setBrush(Qt::NoBrush);
                m_nPaintLookups += 2;
                p.drawText(r, Qt::AlignCenter, GetCellText(cell.channel));
            } else {
                p.setPen(QColor(0, 0, 0));
                p.setBrush(QColor(0x37, 0x44, 0x57));
                p.drawRect(r);
                p.setPen(QColor(0x6f, 0x7b, 0x8c));
                p.drawText(r, Qt::AlignCenter, cell.channel <= 0 ? tr("Not Bound") : tr("Channel Offline"));
            }
        }
    }
    {
        QPainter p(this);
        p.setPen(QColor(0, 0, 0));
        for (int i = 0; i < m_oWall.rows; ++i) {
            // A line below each row and right of each column, including the outer edge of the
            // drawing area.
            const int y = PosToScreenY((i + 1) * kUnit);
            p.drawLine(0, y, DW, y);
        }
        for (int j = 0; j < m_oWall.columns; ++j) {
            const int x = PosToScreenX((j + 1) * kUnit);
            p.drawLine(x, 0, x, DH);
        }
    }
    {
        QPainter p(this);
        p.setBrush(QColor(0, 0, 0));
        // Blacks out the widget area right of and below the drawing area.
        p.drawRect(QRect(QPoint(DW, 0), QPoint(width(), height())));
        p.drawRect(QRect(QPoint(0, DH), QPoint(width(), height())));
    }
    // In LED mode the screens are hidden, so the scene's windows are drawn as outlines.
    // m_bShowWndCoord, set while an LED dialog runs, adds their corners in wall pixels.
    if (m_nShowType == 1) {
        QPainter p(this);
        for (const CVideoWallSceneWndBean& w : m_oScene.wnds) {
            QRect r;
            OnPos2Screen(w.area, r);
            p.setPen(QColor(0x6f, 0x7b, 0x8c));
            p.setBrush(QColor(0, 0, 0));
            p.drawRect(r);
            if (m_bShowWndCoord) {
                QRect px;
                OnPos2Pixel(w.area, px);
                // +1 because the rectangle's right and bottom are inclusive.
                p.drawText(QRect(r.left(), r.top(), r.right() - r.left() + 1, r.bottom() - r.top() + 1),
                           Qt::AlignLeft | Qt::AlignTop,
                           QStringLiteral("(X1:%1,Y1:%2),(X2:%3,Y2:%4)")
                               .arg(px.left())
                               .arg(px.top())
                               .arg(px.right())
                               .arg(px.bottom()));
            }
        }
    }
    // The right-drag hint shows only when m_nCanvasMode is nonzero and roaming is supported.
    if (m_nCanvasMode != 0 && m_oCap.roamingSupported) {
        QPainter p(this);
        const QPixmap icon(QStringLiteral(":/pic/status/right-click-icon.png"));
        const QString text = tr("Right-click and drag to open a window.");
        const int iw = icon.width(), ih = icon.height();
        const int tw = p.fontMetrics().boundingRect(text).width();
        // Centres the icon, the text and 40 pixels of padding on the draw width. Example: DW 800,
        // a 20-pixel icon and 200-pixel text give left 270.
        const int left = (DW - (iw + tw + 40)) / 2;
        p.setBrush(QColor(0x23, 0x3f, 0x62));
        p.drawRoundedRect(QRect(left, 0, iw + tw + 41, ih + 1), 3, 3, Qt::AbsoluteSize);
        p.drawPixmap(left + 16, 0, icon);
        p.setPen(QColor(0xff, 0xff, 0xff));
        p.drawText(QRect(QPoint(left + 16 + iw, 0), QPoint(left + 16 + iw + tw + 8, ih)), Qt::AlignCenter, text);
        if (m_bRubberVisible) {
            p.setBrush(QColor(0, 0, 0));
            p.setPen(QPen(QColor(0x64, 0x64, 0x64), 1, Qt::DotLine));
            // Rubber band from the press point to the clamped current point.
            p.drawRect(QRect(m_oPressPoint, m_oCurPoint));
        }
    }
    QWidget::paintEvent(event);
}

void WallScene::resizeEvent(QResizeEvent* event)
{
    // Minimum sizes follow the draw size (see ApplyMinWndSize), so they are redone along with each
    // screen's geometry.
    for (WallScreen* s : m_screens) {
        s->RefreshGeometry();
        ApplyMinWndSize(s);
    }
    for (WallLedPane* l : m_leds)
        l->RefreshLayout();
    QWidget::resizeEvent(event);
}

// ---- messages ---------------------------------------------------------------------------------

void WallScene::ShowError(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}

bool WallScene::Succeeded(int code)
{
    if (code != 0)
        ShowError(code);
    return code == 0;
}

void WallScene::ShowInfo(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, text));
}

void WallScene::ShowFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}

// ---- right-drag -------------------------------------------------------------------------------

void WallScene::mousePressEvent(QMouseEvent* event)
{
    // Any button records the start and forgets the previous drag's acceptance; only a right press
    // on a nonzero canvas mode arms the right-drag.
    m_oStartPoint = event->pos();
    m_oPressPoint = event->pos();
    m_bDragAccepted = false;
    if (m_nCanvasMode != 0 && event->button() == Qt::RightButton)
        SetRightDrag(true);
    QWidget::mousePressEvent(event);
}

void WallScene::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->pos();
    m_oLastMovePoint = p;
    // Once past the drag distance (Manhattan) in either mode, each move asks CanDragOpen again and
    // keeps its latest answer.
    if ((p - m_oStartPoint).manhattanLength() >= QApplication::startDragDistance()
        && (m_nShowType == 0 || m_nShowType == 1) && m_bRightDrag)
        m_bDragAccepted = CanDragOpen();
    if (m_bDragAccepted) {
        m_bRubberVisible = true;
        // The rubber band's end is clamped into the drawing area.
        m_oCurPoint = QPoint(qBound(0, p.x(), std::max(0, GetDrawWidth() - 1)),
                             qBound(0, p.y(), std::max(0, GetDrawHeight() - 1)));
    }
    update();
    QWidget::mouseMoveEvent(event);
}

void WallScene::mouseReleaseEvent(QMouseEvent* event)
{
    // rect is the same normalised rectangle built from inclusive corners; r is unused.
    const QRect r = QRect(m_oStartPoint, m_oCurPoint).normalized();
    const QRect rect = rectOf(std::min(m_oStartPoint.x(), m_oCurPoint.x()), std::min(m_oStartPoint.y(), m_oCurPoint.y()),
                              std::max(m_oStartPoint.x(), m_oCurPoint.x()), std::max(m_oStartPoint.y(), m_oCurPoint.y()));
    Q_UNUSED(r);
    m_oLastMovePoint = m_oCurPoint;
    m_bRubberVisible = false;
    m_oPressPoint = QPoint();
    m_oCurPoint = QPoint();
    // A drag opens a window in window mode and places an LED strip in LED mode; any release ends
    // the right-drag.
    if (m_bDragAccepted && m_nShowType == 0)
        OpenByDrag(rect);
    else if (m_bDragAccepted && m_nShowType == 1)
        PlaceLedByDrag(rect);
    update();
    m_bDragAccepted = false;
    SetRightDrag(false);
    QWidget::mouseReleaseEvent(event);
}

bool WallScene::CanDragOpen()
{
    // openWndMode 0 forbids opening at all.
    if (m_oCap.openWndMode == 0) {
        ShowFailure(tr("Window opening is not supported."));
        return false;
    }
    // A start outside the drawing area is refused without a message.
    if (m_oStartPoint.x() < 0 || m_oStartPoint.y() < 0 || m_oStartPoint.x() > GetDrawWidth() - 1
        || m_oStartPoint.y() > GetDrawHeight() - 1)
        return false;
    if (m_oCap.overlapSupported)
        return true;
    // Without overlap support, a drag that starts or ends on an existing screen is refused; only
    // those two points are tested.
    for (WallScreen* s : m_screens)
        if (s->geometry().contains(m_oStartPoint) || s->geometry().contains(m_oLastMovePoint)) {
            ShowFailure(tr("Overlapping windows is not supported."));
            return false;
        }
    return true;
}

void WallScene::OpenByDrag(const QRect& canvasRect)
{
    // Converts canvas pixels to wall units, then clamps to the wall before the mode checks.
    QRect area = ScreenToPos(canvasRect);
    ClampToWall(area);
    long long bound = 0;
    if (CheckOpenArea(area, bound))
        OpenWnd(area, bound, false);
}

bool WallScene::TouchesUnboundScreen(const QRect& area) const
{
    // Only the four corners are tested, and a corner on an edge shared with an unbound cell counts
    // as touching it.
    const QPoint corners[] = {area.topLeft(), area.bottomRight(), area.bottomLeft(), area.topRight()};
    for (const ScreenCell& cell : m_cells)
        if (cell.channel <= 0)
            for (const QPoint& c : corners)
                if (cell.area.contains(c))
                    return true;
    return false;
}

bool WallScene::CheckOpenArea(QRect& area, long long& boundId)
{
    if (TouchesUnboundScreen(area)) {
        ShowFailure(tr("Window opening is not allowed on areas that are not bound to any decoding channel."));
        return false;
    }
    // openWndMode decides the final area. Mode 1 replaces it with the first cell containing its
    // top-left corner and binds that cell's output. Mode 2 grows it to the cells under its two
    // corners and binds the decoder. Mode 3 keeps it as drawn and binds the decoder.
    switch (m_oCap.openWndMode) {
    case 1:
        for (const ScreenCell& cell : m_cells)
            if (cell.area.contains(area.topLeft())) {
                boundId = cell.channel;
                area = cell.area;
                return true;
            }
        return false;
    case 2: {
        if (m_oWall.wallType != VIDEO_WALL_KT) {
            QV_LOG(4, QStringLiteral("Open window multi monitor, but is not pmr."));
            return false;
        }
        boundId = m_oWall.decoderId;
        QPoint tl = area.topLeft(), br = area.bottomRight();
        const QPoint tl0 = tl, br0 = br;
        // Corners on a shared edge match two cells, and the later one in m_cells wins. Example:
        // corners in cells (0,0) and (1,1) give 0,0 to 20160,20160.
        for (const ScreenCell& cell : m_cells) {
            if (cell.area.contains(tl0))
                tl = cell.area.topLeft();
            if (cell.area.contains(br0))
                br = cell.area.bottomRight();
        }
        area = QRect(tl, br);
        return true;
    }
    case 3:
        if (m_oWall.wallType != VIDEO_WALL_KT) {
            QV_LOG(4, QStringLiteral("Open window anywhere, but is not pmr."));
            return false;
        }
        boundId = m_oWall.decoderId;
        return true;
    default:
        return false;
    }
}

// Each corner lying inside a cell is pulled to that cell's edge when within 500 units of it, so x
// 10500 in a cell starting at 10080 becomes 10080. Left and top edges are checked before right and
// bottom.
void WallScene::SnapToScreens(QRect& area) const
{
    QPoint tl = area.topLeft();
    QPoint br = area.bottomRight();
    auto snap = [](QPoint& c, const QRect& cell) {
        if (!cell.contains(c))
            return;
        if (c.x() - cell.left() < 500)
            c.setX(cell.left());
        else if (cell.right() - c.x() < 500)
            c.setX(cell.right());
        if (c.y() - cell.top() < 500)
            c.setY(cell.top());
        else if (cell.bottom() - c.y() < 500)
            c.setY(cell.bottom());
    };
    for (const ScreenCell& cell : m_cells) {
        snap(tl, cell.area);
        snap(br, cell.area);
    }
    area = QRect(tl, br);
}

void WallScene::ApplyMinWndArea(QRect& area)
{
    const qint64 mw = m_oCap.minWndWidth, mh = m_oCap.minWndHeight;
    int sw = 1, sh = 1;
    // No minimum, or no known pixel size, leaves the area as it is.
    if (mw * mh == 0 || !RealPixel(sw, sh))
        return;
    // Per-screen walls grow the window in wall pixels. When a grown edge passes the wall, it is
    // pinned at the last pixel and the opposite edge moves back by the minimum.
    if (PerScreen()) {
        QRect px;
        OnPos2Pixel(area, px);
        const int PW = m_nPixelWidth, PH = m_nPixelHeight;
        if (px.right() - px.left() + 1 < mw) {
            px.setRight(px.left() + int(mw));
            if (px.right() > PW) {
                px.setRight(PW - 1);
                px.setLeft(PW - int(mw) - 1);
            }
        }
        if (px.bottom() - px.top() + 1 < mh) {
            px.setBottom(px.top() + int(mh));
            if (px.bottom() > PH) {
                px.setBottom(PH - 1);
                px.setTop(PH - int(mh) - 1);
            }
        }
        OnPixel2Pos(px, area);
        return;
    }
    // Otherwise the minimum converts to units through one screen's pixels: 480 of 1920 pixels is
    // 2520 units.
    const int mwu = static_cast<int>(mw * kUnit / sw);
    const int mhu = static_cast<int>(mh * kUnit / sh);
    if (area.right() - area.left() + 1 < mwu) {
        area.setRight(area.left() + mwu);
        if (area.right() > m_lMaxXPos) {
            area.setRight(m_lMaxXPos);
            area.setLeft(m_lMaxXPos - mwu);
        }
    }
    if (area.bottom() - area.top() + 1 < mhu) {
        area.setBottom(area.top() + mhu);
        if (area.bottom() > m_lMaxYPos) {
            area.setBottom(m_lMaxYPos);
            area.setTop(m_lMaxYPos - mhu);
        }
    }
}

int WallScene::CountDecodeWnds() const
{
    int n = 0;
    // Sums the windows each screen's layout holds, for the decode-window limit.
    for (WallScreen* s : m_screens)
        n += CCommonUtil::GetWndCountByViewLayout(static_cast<tagVideoLayout>(s->GetWndInfo().layout));
    return n;
}

int WallScene::NextWndNumber() const
{
    // Smallest positive number no scene window uses: with 1, 2 and 4 taken, the result is 3. Each
    // candidate scans the list again.
    int n = 1;
    for (;; ++n) {
        bool used = false;
        for (const CVideoWallSceneWndBean& w : m_oScene.wnds)
            if (w.windowNumber == n) {
                used = true;
                break;
            }
        if (!used)
            return n;
    }
}

void WallScene::SelectScreen(WallScreen* screen)
{
    // Deselects the previous screen; a screen in a patrol also announces its patrol id.
    if (m_pSelected && m_pSelected != screen)
        m_pSelected->SetSelected(false);
    m_pSelected = screen;
    if (screen) {
        screen->SetSelected(true);
        if (screen->GetWndInfo().patrolId > 0)
            emit sel_patrol(static_cast<int>(screen->GetWndInfo().patrolId));
    }
    emit select_changed();
}

bool WallScene::OpenWnd(QRect area, long long boundId, bool typed)
{
    // Typed coordinates are used exactly; drawn ones snap to screen edges first.
    if (!typed)
        SnapToScreens(area);
    ApplyMinWndArea(area);
    // Only this wall type counts decode windows against the limit.
    if (m_oWall.wallType == VIDEO_WALL_KT && CountDecodeWnds() >= m_oCap.maxDecodeWnds) {
        ShowInfo(tr("No more windows allowed."));
        return false;
    }
    CVideoWallSceneWndBean wnd;
    wnd.area = area;
    wnd.boundId = boundId;
    wnd.windowNumber = NextWndNumber();
    // Each new window gets a layer above the ones opened before it.
    wnd.layer = m_nNextLayer++;
    if (m_nCanvasMode == 2) {
        // Mode 2 keeps windows local under a temporary id; other modes create them on the wall
        // first and stop on error.
        wnd.windowId = --g_tempWndId;
    } else {
        const int ret = CServiceManager::GetInstance()->VideoWallAddSceneWnd(m_oWall.wallId, wnd);
        if (ret != 0) {
            ShowError(ret);
            return false;
        }
    }
    WallScreen* screen = CreateScreen(wnd);
    // The scene list, stacking and selection are brought up to date with the new screen.
    UpdateSceneWndList();
    RestackWnds();
    SelectScreen(screen);
    return true;
}

void WallScene::OpenWnds(const QList<QRect>& areas, long long boundId)
{
    std::list<CVideoWallSceneWndInfo> infos;
    // Numbers start at 1, because SplitScene calls this after closing every window.
    int number = 1;
    for (const QRect& a : areas) {
        CVideoWallSceneWndInfo w;
        w.windowNumber = number++;
        w.savedMark = 1;
        w.area = a;
        w.boundId = boundId;
        w.layer = m_nNextLayer++;
        if (m_nCanvasMode == 2)
            w.windowId = --g_tempWndId;
        infos.push_back(w);
    }
    // One service call creates the whole batch; on error no screen is made.
    if (m_nCanvasMode != 2) {
        const int ret = CServiceManager::GetInstance()->VideoWallAddSceneWnds(m_oWall.wallId, infos);
        if (ret != 0) {
            ShowError(ret);
            return;
        }
    }
    for (const CVideoWallSceneWndInfo& info : infos) {
        CVideoWallSceneWndBean bean;
        static_cast<CVideoWallSceneWndInfo&>(bean) = info;
        CreateScreen(bean);
        // Restacked after each screen so each lands at its layer.
        RestackWnds();
    }
    UpdateSceneWndList();
}

void WallScene::ApplyWndArea(CVideoWallSceneWndInfo& wnd, bool typed)
{
    if (!typed)
        SnapToScreens(wnd.area);
    ApplyMinWndArea(wnd.area);
    int ret = 0;
    // Mode 2 never asks the wall, so ret stays 0 and the change is kept.
    if (m_nCanvasMode != 2)
        ret = CServiceManager::GetInstance()->VideoWallEditSceneWnd(m_oWall.wallId, wnd);
    // On failure the screen goes back to the area the scene stored; on success the scene takes the
    // new one.
    QRect show = wnd.area;
    for (CVideoWallSceneWndBean& w : m_oScene.wnds)
        if (w.windowId == wnd.windowId) {
            if (ret == 0)
                w.area = wnd.area;
            else
                show = w.area;
        }
    if (ret != 0)
        ShowError(ret);
    for (WallScreen* s : m_screens)
        if (s->GetWndInfo().windowId == wnd.windowId) {
            s->SetArea(show, true);
            break;
        }
}

void WallScene::OnScreenMoved(CVideoWallSceneWndInfo& wnd)
{
    // Works on a copy, so snapping does not alter the emitting screen's record.
    CVideoWallSceneWndInfo copy = wnd;
    ApplyWndArea(copy, false);
}

void WallScene::OnScreenClosed(WallScreen* screen)
{
    if (!screen)
        return;
    std::list<CBatchTaskResult> rows;
    // One row for the service to report on; in mode 2 its result stays 0 and the window goes.
    rows.emplace_back(static_cast<long long>(screen->GetWndInfo().windowId), 0);
    if (m_nCanvasMode != 2) {
        const int ret = CServiceManager::GetInstance()->VideoWallDelSceneWnd(m_oWall.wallId, rows);
        if (ret != 0) {
            ShowError(ret);
            return;
        }
    }
    if (screen == m_pSelected)
        m_pSelected = nullptr;
    for (const CBatchTaskResult& row : rows) {
        if (row.result != 0) {
            QV_LOG(3, QStringLiteral("Del wall screen [%1] failed (ret: %2)").arg(row.id).arg(row.result));
            continue;
        }
        // Walks backward so takeAt does not skip entries.
        for (int i = m_screens.size() - 1; i >= 0; --i)
            if (m_screens[i]->GetWndInfo().windowId == row.id) {
                WallScreen* s = m_screens.takeAt(i);
                if (s == m_pSelected)
                    m_pSelected = nullptr;
                // The close comes from the window's own button: delete it once that returns.
                s->hide();
                s->SetEventShield(true);
                s->deleteLater();
            }
    }
    UpdateSceneWndList();
    emit select_changed();
}

bool WallScene::CloseAllWnd()
{
    std::list<CBatchTaskResult> rows;
    if (m_nCanvasMode != 2) {
        // Nothing to close on the wall, so this succeeds without a call.
        if (m_screens.isEmpty())
            return true;
        for (WallScreen* s : m_screens)
            rows.emplace_back(static_cast<long long>(s->GetWndInfo().windowId), 0);
        const int ret = CServiceManager::GetInstance()->VideoWallDelSceneWnd(m_oWall.wallId, rows);
        if (ret != 0) {
            ShowError(ret);
            return false;
        }
    } else {
        for (WallScreen* s : m_screens)
            rows.emplace_back(static_cast<long long>(s->GetWndInfo().windowId), 0);
    }
    // Only windows whose row succeeded go; the others stay and are logged.
    bool all = true;
    for (const CBatchTaskResult& row : rows) {
        if (row.result != 0) {
            QV_LOG(3, QStringLiteral("Del wall screen [%1] failed (ret: %2)").arg(row.id).arg(row.result));
            all = false;
            continue;
        }
        for (int i = m_screens.size() - 1; i >= 0; --i)
            if (m_screens[i]->GetWndInfo().windowId == row.id) {
                WallScreen* s = m_screens.takeAt(i);
                if (s == m_pSelected)
                    m_pSelected = nullptr;
                // Deleted at once, unlike the single close, which defers.
                delete s;
            }
    }
    // An empty canvas restarts layers at 1024.
    if (m_screens.isEmpty())
        m_nNextLayer = 1024;
    if (m_pSelected == nullptr)
        m_nSelectedWord = 0;
    UpdateSceneWndList();
    emit select_changed();
    return all;
}

void WallScene::OpenWndByCoord()
{
    WallScreenInfo dlg(&m_oCap.minWndWidth, &m_oCap.minWndHeight, &m_nPixelWidth, &m_nPixelHeight, nullptr);
    const auto conn = connect(&dlg, &WallScreenInfo::sig_AreaChanged, this, &WallScene::OnWndAreaChanged);
    // The preview starts empty and follows the dialog's area through OnWndAreaChanged;
    // show_screen_coord brackets the modal run.
    m_pPreview->resize(0, 0);
    m_pPreview->show();
    m_pPreview->ShowOnTop();
    emit show_screen_coord(true);
    const int result = UiSeam::Exec(&dlg);
    emit show_screen_coord(false);
    m_pPreview->hide();
    disconnect(conn);
    if (result != QDialog::Accepted)
        return;
    QRect px, area;
    dlg.GetArea(px);
    // The dialog works in wall pixels; the window opens with them exactly and with bound id 0.
    OnPixel2Pos(px, area);
    OpenWnd(area, 0, true);
}

void WallScene::OnEditScreen(CVideoWallSceneWndInfo& wnd)
{
    // The dialog is modal and an event may delete the window meanwhile: keep a copy and find
    // the window again afterwards by its id.
    CVideoWallSceneWndInfo copy = wnd;
    WallScreenInfo dlg(&m_oCap.minWndWidth, &m_oCap.minWndHeight, &m_nPixelWidth, &m_nPixelHeight, nullptr);
    const auto conn = connect(&dlg, &WallScreenInfo::sig_AreaChanged, this, &WallScene::OnWndAreaChanged);
    m_pPreview->resize(0, 0);
    m_pPreview->show();
    m_pPreview->ShowOnTop();
    emit show_screen_coord(true);
    QRect px;
    OnPos2Pixel(copy.area, px);
    dlg.SetArea(px);
    const int result = UiSeam::Exec(&dlg);
    emit show_screen_coord(false);
    m_pPreview->hide();
    disconnect(conn);
    if (result != QDialog::Accepted)
        return;
    bool present = false;
    for (WallScreen* s : m_screens)
        if (s->GetWndInfo().windowId == copy.windowId) {
            // Takes the window's current record, then replaces only its area.
            copy = s->GetWndInfo();
            present = true;
            break;
        }
    if (!present)
        return;
    dlg.GetArea(px);
    OnPixel2Pos(px, copy.area);
    ApplyWndArea(copy, true);
}

QRect WallScene::GridRect(int rows, int cols, int row, int col, int rowSpan, int colSpan) const
{
    // Splits the drawing area in canvas pixels and converts back, so the grid follows the
    // on-screen scale of a wider or narrower last column. Example: with DW 800 and two columns,
    // column 1 spans 400 to 800.
    const qint64 DW = GetDrawWidth(), DH = GetDrawHeight();
    const int left = static_cast<int>(col * DW / cols);
    const int right = static_cast<int>(DW * (col + colSpan) / cols);
    const int top = static_cast<int>(row * DH / rows);
    const int bottom = static_cast<int>(DH * (row + rowSpan) / rows);
    return rectOf(ScreenToPosX(left), ScreenToPosY(top), ScreenToPosX(right), ScreenToPosY(bottom));
}

QList<QRect> WallScene::ArrangementAreas(int layout) const
{
    // Each Cell is a row, column, row span and column span on an n-by-n grid.
    struct Cell { int r, c, rs, cs; };
    auto all = [this](int n) {
        QList<QRect> out;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                out << GridRect(n, n, r, c, 1, 1);
        return out;
    };
    auto cells = [this](int n, std::initializer_list<Cell> list) {
        QList<QRect> out;
        for (const Cell& c : list)
            out << GridRect(n, n, c.r, c.c, c.rs, c.cs);
        return out;
    };
    // Maps a layout code to window areas; a code without a case, such as 5, gives an empty list.
    switch (layout) {
    case 0: return {GridRect(1, 1, 0, 0, 1, 1)};
    case 1: return {GridRect(1, 2, 0, 0, 1, 1), GridRect(1, 2, 0, 1, 1, 1)};
    case 2: return {GridRect(1, 3, 0, 0, 1, 1), GridRect(1, 3, 0, 1, 1, 1), GridRect(1, 3, 0, 2, 1, 1)};
    case 3: return all(2);
    // A left column three rows high, a 2x2 block, and two single cells under that block.
    case 4: return cells(3, {{0, 0, 3, 1}, {0, 1, 2, 2}, {2, 1, 1, 1}, {2, 2, 1, 1}});
    case 6: return cells(3, {{0, 0, 3, 1}, {0, 1, 1, 1}, {0, 2, 3, 1}, {1, 1, 1, 1}, {2, 1, 1, 1}});
    case 7: return cells(3, {{0, 0, 3, 1}, {0, 1, 3, 1}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 2, 1, 1}});
    case 8: return cells(3, {{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}});
    case 9:
        return cells(3, {{0, 0, 3, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {1, 1, 1, 1}, {1, 2, 1, 1}, {2, 1, 1, 1},
                         {2, 2, 1, 1}});
    case 10:
        return cells(4, {{0, 0, 3, 3}, {0, 3, 1, 1}, {1, 3, 1, 1}, {2, 3, 1, 1}, {3, 0, 1, 1}, {3, 1, 1, 1},
                         {3, 2, 1, 1}, {3, 3, 1, 1}});
    case 11: return all(3);
    case 12:
        return cells(5, {{0, 0, 4, 4}, {0, 4, 1, 1}, {1, 4, 1, 1}, {2, 4, 1, 1}, {3, 4, 1, 1}, {4, 0, 1, 1},
                         {4, 1, 1, 1}, {4, 2, 1, 1}, {4, 3, 1, 1}, {4, 4, 1, 1}});
    case 13:
        return cells(4, {{0, 0, 2, 2}, {0, 2, 2, 2}, {2, 0, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}, {2, 3, 1, 1},
                         {3, 0, 1, 1}, {3, 1, 1, 1}, {3, 2, 1, 1}, {3, 3, 1, 1}});
    case 14:
        return cells(4, {{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {0, 3, 1, 1}, {1, 0, 1, 1}, {1, 1, 2, 2},
                         {1, 3, 1, 1}, {2, 0, 1, 1}, {2, 3, 1, 1}, {3, 0, 1, 1}, {3, 1, 1, 1}, {3, 2, 1, 1},
                         {3, 3, 1, 1}});
    case 15: return all(4);
    case 16:
        return cells(5, {{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {0, 3, 1, 1}, {0, 4, 1, 1}, {1, 0, 1, 1},
                         {1, 1, 3, 3}, {1, 4, 1, 1}, {2, 0, 1, 1}, {2, 4, 1, 1}, {3, 0, 1, 1}, {3, 4, 1, 1},
                         {4, 0, 1, 1}, {4, 1, 1, 1}, {4, 2, 1, 1}, {4, 3, 1, 1}, {4, 4, 1, 1}});
    case 17: return all(5);
    case 18: {
        // Eighteen listed cells, then the two bottom rows of seven single cells, for 32 windows.
        QList<QRect> out = cells(7, {{0, 0, 2, 2}, {0, 2, 2, 2}, {0, 4, 1, 1}, {0, 5, 1, 1}, {0, 6, 1, 1},
                                     {1, 4, 1, 1}, {1, 5, 1, 1}, {1, 6, 1, 1}, {2, 0, 2, 2}, {2, 2, 3, 3},
                                     {2, 5, 1, 1}, {2, 6, 1, 1}, {3, 5, 1, 1}, {3, 6, 1, 1}, {4, 0, 1, 1},
                                     {4, 1, 1, 1}, {4, 5, 1, 1}, {4, 6, 1, 1}});
        for (int r = 5; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                out << GridRect(7, 7, r, c, 1, 1);
        return out;
    }
    case 19: return all(6);
    case 20: return all(8);
    default: return {};
    }
}

void WallScene::SplitScene(VIDEO_LAYOUT_E layout)
{
    // The whole layout must fit the decode limit before anything closes.
    const int count = CCommonUtil::GetWndCountByViewLayout(layout);
    if (count > m_oCap.maxDecodeWnds) {
        ShowInfo(tr("No more windows allowed."));
        return;
    }
    QList<QRect> areas;
    if (layout == VIDEO_LAYOUT_CUSTOM) {
        int sw = 1, sh = 1;
        // Custom grids need a minimum window size and a known screen pixel size.
        if (m_oCap.minWndWidth == 0 || m_oCap.minWndHeight == 0 || !RealPixel(sw, sh))
            return;
        const int mwu = static_cast<int>(qint64(m_oCap.minWndWidth) * kUnit / sw);
        const int mhu = static_cast<int>(qint64(m_oCap.minWndHeight) * kUnit / sh);
        // Rows and columns are capped by how many minimum-size windows fit the wall and by the
        // limit. Example: a 2-row wall with a 270-of-1080-pixel minimum allows 8 rows, fewer if
        // maxDecodeWnds is lower.
        const int maxRows = std::min(m_oCap.maxDecodeWnds, mhu > 0 ? m_lMaxYPos / mhu : 0);
        const int maxCols = std::min(m_oCap.maxDecodeWnds, mwu > 0 ? m_lMaxXPos / mwu : 0);
        CustomWall dlg(m_oWall.rows, m_oWall.columns, maxRows, maxCols, this);
        if (UiSeam::Exec(&dlg) != QDialog::Accepted)
            return;
        int rows = 0, cols = 0;
        dlg.GetRowCol(rows, cols);
        if (rows * cols > m_oCap.maxDecodeWnds) {
            ShowInfo(tr("The number of windows exceeds the upper limit."));
            return;
        }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                areas << GridRect(rows, cols, r, c, 1, 1);
    } else {
        areas = ArrangementAreas(layout);
        if (areas.isEmpty())
            return;
    }
    // A refused close leaves the old windows, and new ones over them would break the wall's
    // rules: stop there.
    if (!CloseAllWnd())
        return;
    // All new windows bind the decoder.
    OpenWnds(areas, m_oWall.decoderId);
}

// ---- scene widgets ------------------------------------------------------------------------------

void WallScene::RemoveAllScreens()
{
    // Deleted at once, unlike in OnScreenClosed, which defers; layers restart at 1024.
    qDeleteAll(m_screens);
    m_screens.clear();
    m_pSelected = nullptr;
    m_nSelectedWord = 0;
    m_nNextLayer = 1024;
}

void WallScene::RemoveAllWidgets()
{
    RemoveAllScreens();
    qDeleteAll(m_leds);
    m_leds.clear();
}

void WallScene::LoadScene(const CVideoWallScene& scene)
{
    RemoveAllWidgets();
    emit select_changed();
    // Guards against self-assignment when reloading m_oScene itself.
    if (&scene != &m_oScene)
        m_oScene = scene;
    BuildSceneWidgets();
    // 3 re-applies the current mode's visibility to the new widgets.
    SetShowType(3);
}

void WallScene::BuildSceneWidgets()
{
    // Only windows of kind 0 get screens, except on DC walls, where all do. m_nNextLayer ends one
    // above the highest layer, and at least at 11.
    m_nNextLayer = 10;
    for (CVideoWallSceneWndBean& w : m_oScene.wnds) {
        if (m_oWall.wallType == VIDEO_WALL_DC || w.windowKind == 0) {
            CreateScreen(w);
            if (w.layer > m_nNextLayer)
                m_nNextLayer = w.layer;
        }
    }
    m_nNextLayer = std::max(m_nNextLayer, 10) + 1;
    RestackWnds();
    for (const CVideoWallLEDBean& l : m_oScene.leds)
        CreateLedPane(l);
}

WallScreen* WallScene::CreateScreen(CVideoWallSceneWndBean& wnd)
{
    // While the scene's patrol runs, each new window carries its patrol id.
    if (m_oScene.wallPatrolState == 1)
        wnd.patrolId = m_oScene.wallPatrolId;
    auto* s = new WallScreen(&m_lMaxXPos, &m_lMaxYPos, m_oWall.wallId, wnd, &m_oCap, m_oWall.wallType, m_nCanvasMode,
                             this);
    connect(s, &WallScreen::screen_moved, this, &WallScene::OnScreenMoved);
    connect(s, &WallScreen::ScreenSelected, this, &WallScene::OnScreenSelected);
    connect(s, &WallScreen::sel_chn, this, &WallScene::sel_chn);
    connect(s, &WallScreen::start_preview, this, &WallScene::OnStartPreview);
    connect(s, &WallScreen::show_ptz, this, &WallScene::OnShowPtz);
    connect(s, &WallScreen::pane_double_click, this, &WallScene::OnPaneDoubleClicked);
    connect(s, &WallScreen::close_screen, this, &WallScene::OnScreenClosed);
    connect(s, &WallScreen::maximize_wnd, this, &WallScene::OnMaxWnd);
    connect(s, &WallScreen::edit_screen, this, &WallScene::OnEditScreen);
    connect(s, &WallScreen::wnd_to_top, this, &WallScene::OnScreenToTop);
    connect(s, &WallScreen::wnd_to_bottom, this, &WallScene::OnScreenToBottom);
    connect(s, &WallScreen::batch_play, this, &WallScene::OnBatchPlay);
    connect(s, &WallScreen::finish_playback, this, &WallScene::finish_playback);
    connect(s, &WallScreen::refresh_play_time, this, &WallScene::refresh_play_time);
    connect(s, &WallScreen::convert_screen_2_pos_x, this, &WallScene::OnScreen2PosX);
    connect(s, &WallScreen::convert_screen_2_pos_y, this, &WallScene::OnScreen2PosY);
    connect(s, &WallScreen::convert_pos_2_screen, this, &WallScene::OnPos2Screen);
    connect(s, &WallScreen::convert_pos_2_pixel, this, &WallScene::OnPos2Pixel);
    connect(this, &WallScene::show_screen_coord, s, &WallScreen::OnShowCoord);
    connect(s, &WallScreen::alarm_screen_changed, this, &WallScene::alarm_screen_changed);
    ApplyMinWndSize(s);
    m_screens.append(s);
    s->SetArea(wnd.area, true);
    s->UpdateTitle();
    s->show();
    // New screens match the current right-drag state.
    s->SetEventShield(m_bRightDrag);
    return s;
}

void WallScene::ApplyMinWndSize(QWidget* widget)
{
    const qint64 mw = m_oCap.minWndWidth, mh = m_oCap.minWndHeight;
    int sw = 1, sh = 1;
    if (mw * mh == 0 || !RealPixel(sw, sh) || m_nPixelWidth == 0 || m_nPixelHeight == 0)
        return;
    // Minimum in canvas pixels: DW 800 on a 3840-pixel wall with a 480-pixel minimum gives 100.
    widget->setMinimumSize(static_cast<int>(GetDrawWidth() * mw / m_nPixelWidth),
                           static_cast<int>(GetDrawHeight() * mh / m_nPixelHeight));
}

void WallScene::CreateLedPane(const CVideoWallLEDBean& led)
{
    auto* l = new WallLedPane(&m_lMaxXPos, &m_lMaxYPos, this);
    connect(l, &WallLedPane::led_moved, this, &WallScene::onLedPaneMoved);
    connect(l, &WallLedPane::convert_screen_2_pos_x, this, &WallScene::OnScreen2PosX);
    connect(l, &WallLedPane::convert_screen_2_pos_y, this, &WallScene::OnScreen2PosY);
    connect(l, &WallLedPane::convert_pos_2_screen, this, &WallScene::OnPos2Screen);
    connect(l, &WallLedPane::convert_pos_2_pixel, this, &WallScene::OnPos2Pixel);
    connect(l, &WallLedPane::cal_RealPointSize, this, &WallScene::OnCalRealPointSize);
    connect(this, &WallScene::show_led_coord, l, &WallLedPane::OnShowCoord);
    connect(l, &WallLedPane::led_closed, this, &WallScene::OnDellLed);
    connect(l, &WallLedPane::led_edited, this, &WallScene::OnEditlLed);
    connect(l, &WallLedPane::led_enabled, this, &WallScene::OnEnablelLed);
    m_leds.append(l);
    l->SetLedInfo(led);
    l->SetTransparency(led);
    l->SetAlignment(led);
    l->SetArea(led.area);
    l->SetEnable(led.enable != 0);
    l->SetLedId(led.ledId);
}

bool WallScene::RemoveLed(COMMON_ID id)
{
    // Returns true if the pane or the scene record existed; both are removed.
    bool deleted = false;
    for (int i = 0; i < m_leds.size(); ++i)
        if (m_leds[i]->GetLedId() == id) {
            delete m_leds.takeAt(i);
            deleted = true;
            break;
        }
    for (auto it = m_oScene.leds.begin(); it != m_oScene.leds.end(); ++it)
        if (it->ledId == id) {
            m_oScene.leds.erase(it);
            return true;
        }
    return deleted;
}

void WallScene::UpdateLed(const CVideoWallLEDBean& led)
{
    // Known strips are updated in place, both pane and record; unknown ones get a pane and are
    // appended.
    for (WallLedPane* l : m_leds)
        if (l->GetLedId() == led.ledId) {
            l->SetLedInfo(led);
            l->SetTransparency(led);
            l->SetAlignment(led);
            l->SetArea(led.area);
            l->SetEnable(led.enable != 0);
            for (CVideoWallLEDBean& r : m_oScene.leds)
                if (r.ledId == led.ledId) {
                    r = led;
                    break;
                }
            return;
        }
    CreateLedPane(led);
    m_oScene.leds.push_back(led);
}

void WallScene::UpdateSceneWndList()
{
    // Rebuilt from the screens in m_screens order, which RestackWnds keeps by ascending layer.
    m_oScene.wnds.clear();
    for (WallScreen* s : m_screens)
        m_oScene.wnds.push_back(s->GetWndInfo());
}

void WallScene::RestackWnds()
{
    // Selection sort by ascending layer, with the earlier screen first on ties. Bringing each to
    // front in that order leaves the highest layer on top.
    QList<WallScreen*> rest = m_screens;
    QList<WallScreen*> sorted;
    bool outOfRange = false;
    while (!rest.isEmpty()) {
        int best = 0;
        for (int i = 1; i < rest.size(); ++i)
            if (rest[i]->GetWndInfo().layer < rest[best]->GetWndInfo().layer)
                best = i;
        const int layer = rest[best]->GetWndInfo().layer;
        // A layer outside 10..2048 renumbers every window from 1024 upward in stacking order,
        // through SetWndLayer.
        if (layer < 10 || layer > 2048)
            outOfRange = true;
        sorted.append(rest.takeAt(best));
    }
    m_screens = sorted;
    for (WallScreen* s : m_screens)
        s->BringToFront();
    if (outOfRange) {
        m_nNextLayer = 1024;
        for (WallScreen* s : m_screens)
            SetWndLayer(s, m_nNextLayer++);
    }
}

void WallScene::SetWndLayer(WallScreen* screen, int layer)
{
    // Without roaming support, layers are never changed, either on the wall or on the screen.
    if (!m_oCap.roamingSupported)
        return;
    // Mode 2 sets only the local layer.
    if (m_nCanvasMode != 2) {
        const int ret = CServiceManager::GetInstance()->VideoWallSetLayer(m_oWall.wallId,
                                                                          screen->GetWndInfo().windowId, layer);
        if (ret != 0) {
            ShowError(ret);
            return;
        }
    }
    screen->SetLayer(layer);
}

void WallScene::OnScreenToTop(WallScreen* screen)
{
    if (!m_oCap.roamingSupported || !m_oCap.overlapSupported || !screen)
        return;
    bool touches = false;
    for (WallScreen* s : m_screens)
        if (s != screen && s->geometry().intersects(screen->geometry()))
            touches = true;
    // Only a screen that overlaps another and is not already at the top layer moves; it takes
    // m_nNextLayer and the counter advances.
    if (touches && screen->GetWndInfo().layer < m_nNextLayer - 1) {
        SetWndLayer(screen, m_nNextLayer);
        ++m_nNextLayer;
        RestackWnds();
    }
}

void WallScene::OnScreenToBottom(WallScreen* screen)
{
    if (!m_oCap.roamingSupported || !screen)
        return;
    // One below the lowest layer of all screens, this one included; going below 10 makes
    // RestackWnds renumber everything from 1024.
    int lowest = 2048;
    for (WallScreen* s : m_screens)
        lowest = std::min(lowest, s->GetWndInfo().layer);
    SetWndLayer(screen, lowest - 1);
    RestackWnds();
}

void WallScene::OnScreenSelected(WallScreen* screen, bool)
{
    // Unlike SelectScreen, this does not tell the newly selected screen to mark itself.
    if (screen != m_pSelected) {
        if (m_pSelected)
            m_pSelected->SetSelected(false);
        m_pSelected = screen;
    }
    if (screen && screen->GetWndInfo().patrolId > 0)
        emit sel_patrol(static_cast<int>(screen->GetWndInfo().patrolId));
    emit select_changed();
}

// Play, patrol and maximise operations belong to the operation page's canvas.
void WallScene::OnPaneDoubleClicked(WallScreen* screen)
{
    MaxWnd(screen);
}

void WallScene::OnStartPreview()
{
    RestackWnds();
}

void WallScene::OnMaxWnd(WallScreen* screen)
{
    MaxWnd(screen);
}

void WallScene::OnShowPtz(WallScreen* screen, bool show)
{
    // Only the selected window's panes drive the PTZ panel.
    if (screen && screen == GetCurScreen())
        emit show_ptz(screen, show);
}

void WallScene::OnWndAreaChanged(QRect& area)
{
    // Converts wall pixels to canvas pixels for the preview: 960..1919 on a 3840-pixel wall drawn
    // 800 wide gives left 200 and width 200.
    const qint64 W = m_nPixelWidth, H = m_nPixelHeight;
    if (W == 0 || H == 0) {
        QV_LOG(4, QStringLiteral("Invalid param"));
        return;
    }
    const qint64 w = GetDrawWidth(), h = GetDrawHeight();
    m_pPreview->resize(static_cast<int>((area.right() - area.left() + 1) * w / W),
                       static_cast<int>((area.bottom() - area.top() + 1) * h / H));
    m_pPreview->move(static_cast<int>(area.left() * w / W), static_cast<int>(area.top() * h / H));
}

int WallScene::GetLedFontHeight(LED_FONT_SIZE_E step) const
{
    // Font height in wall pixels for each size step; out-of-range steps are logged and give 96.
    static const int kHeights[] = {48, 64, 96, 128, 192, 256, 512};
    if (step < 0 || step > 6) {
        QV_LOG(3, QStringLiteral("Invalid led font size [%1]").arg(step));
        return 96;
    }
    return kHeights[step];
}

void WallScene::OnCalRealPointSize(LED_FONT_SIZE_E step, double& size)
{
    if (m_nPixelHeight == 0) {
        size = 0;
        return;
    }
    // Scales the font height to the canvas: DH 225 on a 1080-pixel wall at step 0 gives 10.0.
    size = static_cast<double>(qint64(GetDrawHeight()) * GetLedFontHeight(step)) / m_nPixelHeight;
}

// ---- following the service ----------------------------------------------------------------------

bool WallScene::OnWndChanged(const std::list<EventIdItem>& items, int operation)
{
    bool changed = false;
    // Items with owner 0 or this wall apply. UpdateWnd runs before the ||, so every item is
    // processed.
    for (const EventIdItem& item : items)
        if (item.ownerId == 0 || item.ownerId == m_oWall.wallId)
            changed = UpdateWnd(item.objectId, operation) || changed;
    return changed;
}

bool WallScene::UpdateWnd(long long windowId, int operation)
{
    for (int i = 0; i < m_screens.size(); ++i) {
        WallScreen* s = m_screens[i];
        if (static_cast<long long>(s->GetWndInfo().windowId) != windowId)
            continue;
        // Operation 0 adds, 1 deletes and 2 refetches; adding an id already on the canvas does
        // nothing.
        if (operation == 0)
            return false;
        if (operation == 1) {
            // The selection is cleared before deletion, so nothing points at the deleted screen.
            const bool wasSelected = s == m_pSelected;
            if (wasSelected)
                m_pSelected = nullptr;
            // Removed from the list and the scene record before the widget is deleted.
            m_screens.removeAt(i);
            UpdateSceneWndList();
            delete s;
            if (wasSelected)
                emit select_changed();
            return true;
        }
        if (operation == 2) {
            CVideoWallSceneWndBean bean;
            if (CServiceManager::GetInstance()->VideoWallGetSceneWnd(m_oWall.wallId, static_cast<int>(windowId), bean)
                != 0) {
                QV_LOG(4, QStringLiteral("Failed to get wnd %1").arg(windowId));
                return false;
            }
            // The screen takes the wall's record, then its title and placement are updated.
            s->SetWndInfo(bean);
            s->UpdateTitle();
            PlaceScreen(s);
            UpdateSceneWndList();
            return true;
        }
    }
    // An unknown window with a delete or edit is ignored.
    if (operation != 0)
        return false;
    CVideoWallSceneWndBean bean;
    if (CServiceManager::GetInstance()->VideoWallGetSceneWnd(m_oWall.wallId, static_cast<int>(windowId), bean) != 0) {
        QV_LOG(4, QStringLiteral("Failed to add wnd %1").arg(windowId));
        return false;
    }
    CreateScreen(bean);
    // A layer above the counter moves the counter past it and restacks.
    if (bean.layer > m_nNextLayer) {
        m_nNextLayer = bean.layer + 1;
        RestackWnds();
    }
    // 3 makes the new screen follow the current mode's visibility.
    SetShowType(3);
    UpdateSceneWndList();
    return true;
}

bool WallScene::OnLedChanged(const std::list<EventIdItem>& items, int operation)
{
    bool changed = false;
    for (const EventIdItem& item : items)
        if (item.ownerId == 0 || item.ownerId == m_oWall.wallId)
            changed = ApplyLedChange(item.objectId, operation) || changed;
    return changed;
}

bool WallScene::ApplyLedChange(long long ledId, int operation)
{
    // Reads the wall's whole LED list and picks this id; returns false on error or when the id is
    // absent.
    auto readLed = [this, ledId](CVideoWallLEDBean& out) {
        std::list<CVideoWallLEDBean> list;
        if (CServiceManager::GetInstance()->VideoWallGetLEDList(m_oWall.wallId, list) != 0) {
            QV_LOG(4, QStringLiteral("Failed to get wall %1 led").arg(m_oWall.wallId));
            return false;
        }
        for (const CVideoWallLEDBean& l : list)
            if (l.ledId == ledId) {
                out = l;
                return true;
            }
        return false;
    };
    bool found = false;
    for (WallLedPane* l : m_leds)
        if (l->GetLedId() == ledId) {
            found = true;
            break;
        }
    // Same operation codes as UpdateWnd: 2 refetches, 1 removes, and 0 adds only unknown strips.
    if (found) {
        if (operation == 2) {
            CVideoWallLEDBean led;
            if (!readLed(led))
                return false;
            UpdateLed(led);
            SetShowType(3);
            return true;
        }
        if (operation == 1)
            return RemoveLed(ledId);
        return false;
    }
    if (operation != 0)
        return false;
    CVideoWallLEDBean led;
    if (!readLed(led))
        return false;
    UpdateLed(led);
    SetShowType(3);
    return true;
}

void WallScene::PlaceScreen(WallScreen* screen)
{
    const CVideoWallSceneWndBean& w = screen->GetWndInfo();
    QRect area = w.area;
    // Maximised windows with layout 0 or a patrol are shown over the whole screens they reach.
    if (w.maximised && (w.layout == 0 || w.patrolId > 0))
        area = GetScreenAlignedArea(w.area);
    screen->SetArea(area, false);
    screen->GetWndInfo();
    screen->RefreshLayout();
}

QRect WallScene::GetScreenAlignedArea(QRect area) const
{
    // Probes one unit inside each corner, so a corner on a shared edge picks the cell the window
    // covers. Example: 10080..20160 probes 10081 and 20159, both in the second column, giving that
    // column.
    const QPoint a(area.left() + 1, area.top() + 1);
    const QPoint b(area.right() - 1, area.bottom() - 1);
    QPoint tl = area.topLeft(), br = area.bottomRight();
    for (const ScreenCell& cell : m_cells) {
        if (cell.area.contains(a))
            tl = cell.area.topLeft();
        if (cell.area.contains(b))
            br = cell.area.bottomRight();
    }
    return QRect(tl, br);
}

// ---- scene operations ---------------------------------------------------------------------

WallScreen* WallScene::FindScreen(int windowId) const
{
    for (WallScreen* s : m_screens)
        if (s->WndRecord().windowId == windowId)
            return s;
    return nullptr;
}

CVideoWallScene& WallScene::GetCurScene()
{
    // Refreshed from the screens before the reference is returned.
    UpdateSceneWndList();
    return m_oScene;
}

void WallScene::ClearAlarmWnds()
{
    for (WallScreen* s : m_screens)
        s->SetAlarmWnd(false);
}

void WallScene::RefreshPaneStatus()
{
    for (WallScreen* s : m_screens)
        s->RefreshPaneStatus();
}

void WallScene::LockAllWnd()
{
    for (WallScreen* s : m_screens) {
        bool checked = false, enabled = false;
        s->GetLockState(checked, enabled);
        // Toggles only screens whose lock is enabled and not yet on; UnlockAllWnd does the
        // reverse.
        if (enabled && !checked)
            s->SwitchLock();
    }
    emit select_changed();
}

void WallScene::UnlockAllWnd()
{
    for (WallScreen* s : m_screens) {
        bool checked = false, enabled = false;
        s->GetLockState(checked, enabled);
        if (enabled && checked)
            s->SwitchLock();
    }
    emit select_changed();
}

void WallScene::MaxWnd(WallScreen* screen)
{
    if (!screen) {
        QV_LOG(3, QStringLiteral("pScreen == NULL"));
        return;
    }
    bool checked = false, enabled = false;
    screen->GetMaxState(checked, enabled);
    if (!enabled)
        return;
    // Mode 2 only snaps the window to the screens it covers, without toggling or asking the wall.
    if (m_nCanvasMode == 2) {
        screen->SetWndArea(GetScreenAlignedArea(screen->WndRecord().area), true);
        return;
    }
    const CVideoWallSceneWndBean& wnd = screen->WndRecord();
    // Toggles, so a maximised window is restored.
    const int on = wnd.maximised ? 0 : 1;
    int ret = 0;
    // Multi-pane windows without a patrol maximise the selected pane; others maximise the whole
    // window.
    if (wnd.layout != 0 && wnd.patrolId <= 0) {
        WallPane* pane = screen->GetSelectedPane();
        if (!pane) {
            ShowFailure(tr("Please select a window."));
            return;
        }
        ret = CServiceManager::GetInstance()->VideoWallMaxSubWnd(m_oWall.wallId, wnd.windowId,
                                                                 pane->GetSubWndInfo().subWndIndex, on);
    } else {
        ret = CServiceManager::GetInstance()->VideoWallMaxWnd(m_oWall.wallId, wnd.windowId, on);
    }
    if (ret != 0) {
        ShowError(ret);
        return;
    }
    // Local state changes only after the wall has accepted.
    screen->SwitchMaxState();
    PlaceScreen(screen);
}

bool WallScene::CheckLayoutWndCount(WallScreen* screen, int layout)
{
    if (m_oWall.wallType != VIDEO_WALL_KT)
        return true;
    if (!screen) {
        QV_LOG(4, QStringLiteral("pCurScreen is null"));
        return false;
    }
    // Total after replacing this screen's layout. Example: 16 windows now, 4 in this screen and 9
    // in the new layout give 21, compared against maxDecodeWnds.
    const int needed = CountDecodeWnds()
                       - CCommonUtil::GetWndCountByViewLayout(static_cast<tagVideoLayout>(screen->WndRecord().layout))
                       + CCommonUtil::GetWndCountByViewLayout(static_cast<tagVideoLayout>(layout));
    if (needed <= m_oCap.maxDecodeWnds)
        return true;
    ShowInfo(tr("No more windows allowed."));
    return false;
}

bool WallScene::PatrolToWall(COMMON_ID patrol)
{
    // Patrol calls act on the scene's group, and failures show through Succeeded.
    const int r = CServiceManager::GetInstance()->VideoWallStartSeqDisplay(m_oWall.wallId, m_oScene.groupId, patrol,
                                                                           RESOURCE_TYPE_WALL);
    return Succeeded(r);
}

void WallScene::PauseWallPatrol(bool pause)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    Succeeded(pause ? svc->VideoWallPauseSeqDisplay(m_oWall.wallId, m_oScene.groupId, RESOURCE_TYPE_WALL)
                    : svc->VideoWallResumeSeqDisplay(m_oWall.wallId, m_oScene.groupId, RESOURCE_TYPE_WALL));
}

bool WallScene::StopWallPatrol()
{
    const int r = CServiceManager::GetInstance()->VideoWallStopSeqDisplay(m_oWall.wallId, m_oScene.groupId,
                                                                          RESOURCE_TYPE_WALL);
    return Succeeded(r);
}

bool WallScene::SetGroupPatrolStatus(bool on)
{
    const int r = CServiceManager::GetInstance()->VideoWallSetGroupPatrolStatus(
        m_oWall.wallId, static_cast<int>(m_oScene.groupId), on ? 1 : 0);
    return Succeeded(r);
}

void WallScene::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* mime = event->mimeData();
    const int node = mime->property("lNodeType").toInt();
    // Accepts only tree drags of the checked type carrying a channel, sequence or local input, and
    // only on a nonzero canvas mode.
    if (m_nCanvasMode != 0 && mime->property("type").toInt() == 1002
        && (node == TREE_NODE_CHANNEL || node == TREE_NODE_SEQUENCE || node == TREE_NODE_LOCAL_INPUT)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    event->ignore();
}

void WallScene::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    const int node = mime->property("lNodeType").toInt();
    // Same filter again; the canvas mode check is left to dragEnterEvent.
    if (mime->property("type").toInt() != 1002
        || (node != TREE_NODE_CHANNEL && node != TREE_NODE_SEQUENCE && node != TREE_NODE_LOCAL_INPUT))
        return;
    const QPoint pt = event->posF().toPoint();
    const ScreenCell* hit = nullptr;
    for (const ScreenCell& cell : m_cells) {
        const QRect px(QPoint(PosToScreenX(cell.area.left()), PosToScreenY(cell.area.top())),
                       QPoint(PosToScreenX(cell.area.right()), PosToScreenY(cell.area.bottom())));
        // Inclusive hit test in canvas pixels; on a shared edge the first cell in m_cells wins.
        if (pt.x() >= px.left() && pt.x() <= px.right() && pt.y() >= px.top() && pt.y() <= px.bottom()) {
            hit = &cell;
            break;
        }
    }
    if (!hit)
        return;   // outside every screen: nothing to open
    if (hit->channel < 1) {
        ShowFailure(tr("Window opening is not allowed on areas that are not bound to any decoding channel."));
        return;
    }
    // The window covers the whole cell and binds its output.
    const QRect area = hit->area;
    if (!OpenWnd(area, hit->channel, true))
        return;
    event->acceptProposedAction();
    bool ok = false;
    // A missing or unreadable id becomes 0.
    const qlonglong id = mime->property("id").toLongLong(&ok);
    // OpenWnd has just selected the new screen.
    WallScreen* screen = GetCurScreen();
    if (!screen)
        return;
    if (node == TREE_NODE_SEQUENCE) {
        screen->StartPatrol(ok ? id : 0);
        return;
    }
    WallPane* pane = screen->GetSelectedPane();
    if (!pane)
        return;
    if (node == TREE_NODE_CHANNEL)
        pane->PlayChn(ok ? id : 0, 255, 0);
    else
        pane->PlayLocalInput(ok ? id : 0);
}

// ---- batch operations ---------------------------------------------------------------------

QList<CVideoWallSceneSubWndInfo> WallScene::TakeSubWnds(WallScreen* screen, int editState,
                                                        const std::function<bool(const CVideoWallSceneSubWndInfo&)>& want)
{
    QList<CVideoWallSceneSubWndInfo> taken;
    // Works on a copy of the record. In mode 2, matching sub-windows take editState locally and
    // nothing is returned; otherwise they are returned unchanged for the worker.
    CVideoWallSceneWndBean wnd = screen->GetWndInfo();
    bool changed = false;
    for (auto& kv : wnd.subWnds) {
        CVideoWallSceneSubWndInfo& sub = kv.second;
        if (!want(sub))
            continue;
        if (m_nCanvasMode == 2) {
            sub.playState = editState;
            changed = true;
            continue;
        }
        taken.append(sub);
    }
    if (changed)
        screen->SetWndInfo(wnd);
    return taken;
}

void WallScene::StartLiveWorker(const QList<CVideoWallLiveParam>& requests)
{
    if (requests.isEmpty())
        return;
    auto* worker = new WallBatchPlayThread(requests);
    // Queued, so results are handled on this object's thread.
    connect(worker, &WallBatchPlayThread::play_finished, this,
            qOverload<const CVideoWallSceneSubWndInfo&, int, int>(&WallScene::OnOperateFinished), Qt::QueuedConnection);
    StartTask(worker);
}

void WallScene::StartAllPlay()
{
    QList<CVideoWallLiveParam> requests;
    for (WallScreen* s : m_screens) {
        const int windowId = s->WndRecord().windowId;
        // Sub-windows that have a channel and are not in state 2.
        const auto idle = [](const CVideoWallSceneSubWndInfo& sub) { return sub.channelId > 0 && sub.playState != 2; };
        for (const CVideoWallSceneSubWndInfo& sub : TakeSubWnds(s, 2, idle)) {
            CVideoWallLiveParam p;
            p.wallId = m_oWall.wallId;
            p.windowId = windowId;
            p.subWndIndex = sub.subWndIndex;
            p.channelId = sub.channelId;
            p.stream = sub.stream;
            p.channelType = sub.channelType;
            if (sub.channelType == CHANNEL_TYPE_LOCAL_INPUT)
                p.playKind = 11;
            requests.append(p);
        }
    }
    StartLiveWorker(requests);
}

void WallScene::StopAllPlay()
{
    QList<CVideoWallStopParam> requests;
    for (WallScreen* s : m_screens) {
        const int windowId = s->WndRecord().windowId;
        // A patrol window is stopped as a whole: the patrol goes, and its sub-windows are not
        // listed.
        if (s->WndRecord().patrolId > 0) {
            if (m_nCanvasMode == 2) {
                // A task being edited: the patrol is taken off the window, the wall is not asked.
                CVideoWallSceneWndBean wnd = s->GetWndInfo();
                wnd.patrolId = 0;
                s->SetWndInfo(wnd);
                continue;
            }
            CVideoWallStopParam p;
            p.wallId = m_oWall.wallId;
            p.windowId = windowId;
            p.stopPatrol = 1;
            requests.append(p);
            continue;
        }
        // Any sub-window whose state is not 0.
        const auto playing = [](const CVideoWallSceneSubWndInfo& sub) { return sub.playState != 0; };
        for (const CVideoWallSceneSubWndInfo& sub : TakeSubWnds(s, 0, playing)) {
            CVideoWallStopParam p;
            p.wallId = m_oWall.wallId;
            p.windowId = windowId;
            p.subWndIndex = sub.subWndIndex;
            p.stopPatrol = 0;
            requests.append(p);
        }
    }
    if (requests.isEmpty())
        return;
    auto* worker = new WallScreenStopAllThread(requests);
    connect(worker, &WallScreenStopAllThread::stop_play_finished, this, &WallScene::OnStopPlayFinished,
            Qt::QueuedConnection);
    StartTask(worker);
}

void WallScene::OnBatchPlay(WallScreen* screen, COMMON_ID subWnd, QList<CHN_ID>& channels, qint32 stream, bool whole)
{
    if (!screen)
        return;
    QList<WallScreen*> targets;
    // With whole set, only this screen is played into. Otherwise the targets are all screens
    // numbered from this one upward, insertion-sorted by number.
    if (whole) {
        targets.append(screen);
    } else {
        const int from = screen->WndRecord().windowNumber;
        for (WallScreen* s : m_screens) {
            const int number = s->WndRecord().windowNumber;
            if (number < from)
                continue;
            int at = 0;
            while (at < targets.size() && targets.at(at)->WndRecord().windowNumber < number)
                ++at;
            targets.insert(at, s);
        }
    }
    QList<CVideoWallLiveParam> requests;
    int next = 0;
    bool first = true;
    for (WallScreen* s : targets) {
        if (next >= channels.size())
            break;
        CVideoWallSceneWndBean wnd = s->GetWndInfo();
        bool changed = false;
        const QList<WallPane*>& panes = s->GetPanes();
        // Channels fill panes in order, from subWnd in the first screen and from 0 in later ones.
        // Example: 3 channels, subWnd 2 and four panes fill panes 2 and 3, then pane 0 of the next
        // screen.
        for (int idx = first ? static_cast<int>(subWnd) : 0; idx < panes.size() && next < channels.size(); ++idx) {
            const CHN_ID channel = channels.at(next++);
            CChannelBean chn;
            CServiceManager::GetInstance()->GetChnInfo(channel, chn);
            int st = stream;
            // 255 picks a stream from the window layout; the result is capped at the channel's
            // last stream.
            if (st == 255)
                CCommonUtil::SwitchStreamId(static_cast<tagVideoLayout>(wnd.layout), st);
            if (st >= chn.streamCount)
                st = std::max(chn.streamCount - 1, 0);
            // Mode 2 records the assignment locally as state 2 instead of asking the wall.
            if (m_nCanvasMode == 2) {
                CVideoWallSceneSubWndInfo& sub = wnd.subWnds[idx];
                sub.subWndIndex = idx;
                sub.channelId = channel;
                sub.stream = st;
                sub.playState = 2;
                changed = true;
                continue;
            }
            CVideoWallLiveParam p;
            p.wallId = m_oWall.wallId;
            p.windowId = wnd.windowId;
            p.subWndIndex = idx;
            p.channelId = channel;
            p.stream = st;
            requests.append(p);
        }
        first = false;
        if (changed)
            s->SetWndInfo(wnd);
    }
    StartLiveWorker(requests);
}

void WallScene::SortByPos()
{
    // DC walls keep their numbering.
    if (m_oWall.wallType == VIDEO_WALL_DC)
        return;
    UpdateSceneWndList();
    std::vector<CVideoWallSceneWndBean> sorted(m_oScene.wnds.begin(), m_oScene.wnds.end());
    // Sorts by top first, then by left; the sort is stable, so equal corners keep their list
    // order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const CVideoWallSceneWndBean& a, const CVideoWallSceneWndBean& b) {
        if (a.area.top() != b.area.top())
            return a.area.top() < b.area.top();
        return a.area.left() < b.area.left();
    });
    std::list<CVideoWallSceneWndBean> changed;
    int number = 1;
    // Numbers become 1..n in that order, and only windows whose number changes are sent.
    for (CVideoWallSceneWndBean& w : sorted) {
        if (w.windowNumber != number) {
            w.windowNumber = number;
            changed.push_back(w);
        }
        ++number;
    }
    if (changed.empty())
        return;
    if (m_nCanvasMode == 2) {
        for (const CVideoWallSceneWndBean& w : changed) {
            if (WallScreen* s = FindScreen(w.windowId)) {
                CVideoWallSceneWndBean cur = s->GetWndInfo();
                cur.windowNumber = w.windowNumber;
                s->SetWndInfo(cur);
                s->UpdateWndNo();
            }
        }
        UpdateSceneWndList();
        return;
    }
    // The worker's per-window results come back through OnOperateFinished.
    auto* worker = new WallScreenSortByPosThread(m_oWall.wallId, changed);
    connect(worker, &WallScreenSortByPosThread::edit_finished, this,
            qOverload<const CVideoWallSceneWndInfo&>(&WallScene::OnOperateFinished), Qt::QueuedConnection);
    StartTask(worker);
}

void WallScene::OnOperateFinished(const CVideoWallSceneSubWndInfo& info, int windowId, int result)
{
    if (WallScreen* s = FindScreen(windowId))
        s->SetSubWndState(info, result);
}

void WallScene::OnStopPlayFinished(int windowId, int subWnd)
{
    WallScreen* s = FindScreen(windowId);
    if (!s)
        return;
    const CVideoWallSceneWndBean& wnd = s->GetWndInfo();
    // Marks a stopped sub-window as state 0; an unknown window or index is ignored.
    auto it = wnd.subWnds.find(subWnd);
    if (it == wnd.subWnds.end())
        return;
    CVideoWallSceneSubWndInfo sub = it->second;
    sub.playState = 0;
    s->SetSubWndState(sub, 0);
}

void WallScene::OnOperateFinished(const CVideoWallSceneWndInfo& info)
{
    for (WallScreen* s : m_screens) {
        if (s->WndRecord().windowId != info.windowId)
            continue;
        CVideoWallSceneWndBean cur = s->GetWndInfo();
        // Only the base record part is replaced; the rest of the screen's record stays.
        static_cast<CVideoWallSceneWndInfo&>(cur) = info;
        s->SetWndInfo(cur);
        s->UpdateWndNo();
    }
}

void WallScene::OnTaskResult(int, TaskThread* thread)
{
    // Only stop-all tasks report an error here, but every finished task refreshes the scene list.
    if (auto* stop = dynamic_cast<WallScreenStopAllThread*>(thread)) {
        if (stop->GetLastError() != 0)
            ShowError(stop->GetLastError());
    }
    UpdateSceneWndList();
}

// ---- LED strips ---------------------------------------------------------------------------

void WallScene::PlaceLedByDrag(const QRect& canvasRect)
{
    if (m_leds.size() >= m_oCap.maxLeds) {
        ShowInfo(tr("No more LEDs allowed."));
        return;
    }
    // Corners convert separately; the release rectangle is already normalised.
    QRect area(QPoint(ScreenToPosX(canvasRect.left()), ScreenToPosY(canvasRect.top())),
               QPoint(ScreenToPosX(canvasRect.right()), ScreenToPosY(canvasRect.bottom())));
    OnAddLed(area);
}

void WallScene::OnAddLed(QRect& area)
{
    if (m_leds.size() >= m_oCap.maxLeds) {
        ShowInfo(tr("No more LEDs allowed."));
        return;
    }
    CVideoWallLEDBean led;
    led.area = area;
    // An all-zero area means a default strip over the top half of the wall: on a 2x2 wall, 0,0 to
    // 20160,10080.
    if (area.left() == 0 && area.top() == 0 && area.right() == 0 && area.bottom() == 0)
        led.area = QRect(QPoint(0, 0), QPoint(m_lMaxXPos, m_lMaxYPos / 2));
    WallLedInfo dlg(this);
    RunLedDialog(dlg, led);
}

void WallScene::RunLedDialog(WallLedInfo& dlg, const CVideoWallLEDBean& led)
{
    // Direct connections, so the dialog's reference arguments are filled before its emit returns.
    const QList<QMetaObject::Connection> links{
        connect(&dlg, &WallLedInfo::sig_AreaChanged, this, &WallScene::OnWndAreaChanged, Qt::DirectConnection),
        connect(&dlg, &WallLedInfo::convert_pos_2_pixel, this, &WallScene::OnPos2Pixel, Qt::DirectConnection),
        connect(&dlg, &WallLedInfo::convert_pixel_2_pos, this, &WallScene::OnPixel2Pos, Qt::DirectConnection),
        connect(&dlg, &WallLedInfo::sign_CalcAutoSize, this, &WallScene::OnCalcAutoSize, Qt::DirectConnection),
        connect(&dlg, &WallLedInfo::sign_CheckLedArea, this, &WallScene::OnCheckLedArea, Qt::DirectConnection)};
    m_pPreview->resize(0, 0);
    m_pPreview->ShowOnTop();
    emit show_led_coord(true);
    // Makes paintEvent label window corners in wall pixels while the dialog runs.
    m_bShowWndCoord = true;
    update();
    dlg.SetLedInfo(m_oWall.wallId, led, m_oCap, m_nPixelWidth, m_nPixelHeight);
    UiSeam::Exec(&dlg);
    m_bShowWndCoord = false;
    emit show_led_coord(false);
    update();
    m_pPreview->hide();
    // All five links are removed once the modal dialog returns.
    for (const QMetaObject::Connection& c : links)
        disconnect(c);
}

void WallScene::OnEditlLed(COMMON_ID id)
{
    const CVideoWallLEDBean* found = nullptr;
    // The last record with this id is edited, and it is copied before the dialog runs.
    for (const CVideoWallLEDBean& led : m_oScene.leds)
        if (led.ledId == id)
            found = &led;
    if (!found)
        return;
    const CVideoWallLEDBean led = *found;
    WallLedInfo dlg(this);
    RunLedDialog(dlg, led);
}

void WallScene::OnDellLed(COMMON_ID id)
{
    std::list<CBatchTaskResult> rows(1);
    rows.front().id = id;
    DelLeds(rows);
}

bool WallScene::DelLeds(std::list<CBatchTaskResult>& rows)
{
    // Returns false only when the whole call fails; refusals of single strips are shown once, with
    // every row's result.
    if (!Succeeded(CServiceManager::GetInstance()->VideoWallDelLED(m_oWall.wallId, rows)))
        return false;
    // Strips the wall refused stay; say which and why.
    for (const CBatchTaskResult& row : rows)
        if (row.result != 0) {
            ShowFailure(TxtErrCode::GetInstance()->GetBatchResultText(rows));
            break;
        }
    return true;
}

void WallScene::OnEnablelLed(COMMON_ID id, bool enable)
{
    // Enabling rechecks the strip's area first; disabling is never checked.
    if (enable) {
        for (const CVideoWallLEDBean& led : m_oScene.leds)
            if (led.ledId == id && !CheckLedArea(id, led.area))
                return;
    }
    const int r = CServiceManager::GetInstance()->VideoWallLEDSetEnable(m_oWall.wallId, id, enable ? 1 : 0);
    if (r != 0)
        ShowError(r);
}

void WallScene::OnCheckLedArea(COMMON_ID id, QRect& area, bool& ok)
{
    ok = CheckLedArea(id, area);
}

bool WallScene::CheckLedArea(COMMON_ID id, const QRect& area)
{
    if (TouchesUnboundScreen(area)) {
        ShowFailure(tr("Cannot create LED on areas not bound to a decoding channel."));
        return false;
    }
    // Shrunk by one unit so strips sharing an edge do not count as overlapping. Example: a
    // candidate with top 5040 tests from 5041 and misses a strip whose bottom is 5040.
    const QRect inner(QPoint(area.left() + 1, area.top() + 1), QPoint(area.right() - 1, area.bottom() - 1));
    for (const CVideoWallLEDBean& led : m_oScene.leds) {
        if (led.ledId == id)
            continue;
        if (inner.intersects(led.area)) {
            ShowInfo(tr("Cannot overlap LEDs."));
            return false;
        }
    }
    return true;
}

void WallScene::onLedPaneMoved(COMMON_ID id, QRect& area)
{
    // Moves are not saved in mode 2.
    if (m_nCanvasMode == 2)
        return;
    for (const CVideoWallLEDBean& led : m_oScene.leds) {
        if (led.ledId != id)
            continue;
        if (CheckLedArea(id, area)) {
            CVideoWallLEDBean moved = led;
            moved.area = area;
            // Font size 7 recomputes the automatic size, which may first grow the area.
            if (moved.fontInfo.fontSize == 7)
                OnCalcAutoSize(moved);
            const int r = CServiceManager::GetInstance()->VideoWallEditLED(m_oWall.wallId, moved);
            if (r == 0)
                return;
            ShowError(r);
        }
        // A refused or failed move re-lays the pane.
        for (WallLedPane* l : m_leds)
            if (l->GetLedId() == id) {
                l->RefreshLayout();
                break;
            }
        return;
    }
}

void WallScene::OnCalcAutoSize(CVideoWallLEDBean& led)
{
    const QString text = QString::fromStdString(led.content);
    // Lines are split at carriage returns, and an 8-pixel margin is taken at top and bottom.
    const int n = std::max(1, text.split(QChar(13)).size());
    QRect px;
    OnPos2Pixel(led.area, px);
    const int h = px.bottom() - px.top() + 1;
    const int available = h - 2 * 8;
    const int perLine = available / n;
    static const int kLimits[] = {64, 96, 128, 192, 256, 512};
    int code = 6;
    // Picks the first limit above the per-line height. Code i's font height, GetLedFontHeight(i),
    // is one step below kLimits[i], so it fits unless the line is under 64. Example: 100 pixels
    // and 2 lines give 84 available and 42 per line, so code 0 (48) with a shortfall of 12.
    for (int i = 0; i < 6; ++i)
        if (perLine < kLimits[i]) {
            code = i;
            break;
        }
    led.fontInfo.autoFontSize = code;
    // The shortfall is the pixels the lines need beyond what the area has.
    const int shortfall = n * GetLedFontHeight(code) - available;
    if (shortfall <= 0)
        return;
    GrowLedArea(led.ledId, px, shortfall);
    QRect area;
    OnPixel2Pos(px, area);
    // The grown area is capped at the wall bottom.
    if (area.bottom() > m_lMaxYPos)
        area.setBottom(m_lMaxYPos);
    led.area = area;
}

void WallScene::GrowLedArea(COMMON_ID id, QRect& pixels, int shortfall)
{
    // Grows down by the shortfall, capped at the wall's pixel height.
    pixels.setBottom(std::min(pixels.bottom() + shortfall, m_nPixelHeight));
    for (const CVideoWallLEDBean& other : m_oScene.leds) {
        if (other.ledId == id)
            continue;
        QRect o;
        OnPos2Pixel(other.area, o);
        // Only strips below the grown one cut it; one that starts at or above its top is a
        // neighbour sharing an edge row and leaves it alone.
        if (o.intersects(pixels) && o.top() > pixels.top())
            pixels.setBottom(o.top());
    }
}

void WallScene::createLedPaneSlot(CVideoWallLEDBean& led)
{
    // Applies the window minimum, then adds a pane; the scene's LED list is not changed.
    ApplyMinWndArea(led.area);
    CreateLedPane(led);
}

void WallScene::SetSelLedEnable(bool enable)
{
    // Every strip in the scene is switched, not only a selected one, and each failure shows its
    // own error.
    const std::list<CVideoWallLEDBean> leds = m_oScene.leds;
    for (const CVideoWallLEDBean& led : leds) {
        const int r = CServiceManager::GetInstance()->VideoWallLEDSetEnable(m_oWall.wallId, led.ledId, enable ? 1 : 0);
        if (r != 0)
            ShowError(r);
    }
}

void WallScene::CloseAllLed()
{
    if (m_oScene.leds.empty())
        return;
    std::list<CBatchTaskResult> rows;
    for (const CVideoWallLEDBean& led : m_oScene.leds) {
        CBatchTaskResult row;
        row.id = led.ledId;
        rows.push_back(row);
    }
    if (!DelLeds(rows))
        return;
    // Strips the wall refused stay in the scene; the others go with the service's reports.
    for (auto it = m_oScene.leds.begin(); it != m_oScene.leds.end();) {
        bool keep = false;
        // A strip stays only if a row with its id reports a failure.
        for (const CBatchTaskResult& row : rows)
            keep = keep || (row.result != 0 && row.id == it->ledId);
        it = keep ? std::next(it) : m_oScene.leds.erase(it);
    }
}
