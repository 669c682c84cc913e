/*
 * Shows a live channel in a pane and keeps up to eight display areas over it. PlayLive starts
 * playback and gives the service the area array, so the areas the service reads are the ones this
 * widget moves. Each area has a position in device units (0 to 9999 per axis), which is turned
 * into a pixel rectangle whenever it is set or the pane is resized. A press picks a shown area, a
 * drag moves it inside the pane, and the release reports its new position in units. A double click
 * or the context menu switches the pane between full screen and normal.
 */
#include "encode_videowidget.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "pop_msg.h"
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTextCodec>
#include <cmath>

CVideoWidget::CVideoWidget(QWidget* parent) : QWidget(parent)
{
    m_geometry = frameGeometry();
}

CVideoWidget::~CVideoWidget()
{
    // The service must not keep reading the areas of a pane that is gone.
    if (m_playWnd)
        CServiceManager::GetInstance()->AvSetOSDAreaRect(m_playWnd, nullptr);
}

// The product is taken in 64 bits and rounded: unit 5000 on a 1920-pixel axis gives 5000*1920/9999
// = 960.1, so 960.
int CVideoWidget::UnitToPixel(int unit, int size)
{
    return int(std::lround(qint64(unit) * size / 9999.0));
}

int CVideoWidget::PixelToUnit(int pixel, int size)
{
    // A size of zero or less gives 0 rather than dividing by zero; pixel 960 on 1920 gives 4999.5,
    // which rounds to 5000.
    return size <= 0 ? 0 : int(std::lround(qint64(pixel) * 9999 / double(size)));
}

int CVideoWidget::PlayLive(CHN_ID channel, N_HWND hWnd)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // A failed start only shows a message: the areas are still handed over, the window recorded
    // and 0 returned.
    if (svc->AvPlayLive(channel, hWnd, 0) != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Media stream not ready.")));
    svc->AvSetOSDAreaRect(hWnd, m_areas);
    m_playWnd = hWnd;
    return 0;
}

void CVideoWidget::StopPlay(N_HWND hWnd)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    CVideoParam param;
    svc->GetSysConfig(0, param);
    // GPU drawing is turned off before playback stops, and only when the system setting's GPU mode
    // is 1.
    if (param.nGpuMode == 1)
        svc->AvSetGpuDraw(hWnd, 0);
    svc->AvStopPlay(hWnd);
    // Clearing the handle only for the window in use keeps the destructor from detaching another
    // pane's areas.
    if (hWnd == m_playWnd)
        m_playWnd = nullptr;
}

void CVideoWidget::PlaceRect(unsigned index)
{
    COSDArea& a = m_areas[index];
    a.areaRect.moveTopLeft(QPoint(UnitToPixel(m_areaPos[index].x(), width()), UnitToPixel(m_areaPos[index].y(), height())));
}

void CVideoWidget::SetArea(unsigned index, const QPoint& pos, const QString& text, int shown)
{
    if (index >= 8)
        return;   // the pane has eight areas
    m_areaPos[index] = pos;
    PlaceRect(index);
    COSDArea& a = m_areas[index];
    a.areaText = text;
    // Stores the text's length in bytes of the local 8-bit encoding, not its count of characters.
    a.areaTextBytes = text.toLocal8Bit().size();
    a.areaShown = shown;
    update();
}

void CVideoWidget::SetAreaPos(unsigned index, const QPoint& pos)
{
    if (index >= 8)
        return;
    m_areaPos[index] = pos;
    PlaceRect(index);
    update();
}

void CVideoWidget::mousePressEvent(QMouseEvent* event)
{
    m_lastPoint = event->localPos().toPoint();
    for (int i = 0; i < 8; ++i) {
        const COSDArea& a = m_areas[i];
        // The lowest-numbered shown area with text under the point wins; a press on nothing leaves
        // m_dragged at -1, so no drag follows.
        if (a.areaShown && !a.areaText.isEmpty() && a.areaRect.contains(m_lastPoint)) {
            m_dragged = i;
            break;
        }
    }
}

void CVideoWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Moves only while the left button alone is held and an area was picked.
    if (event->buttons() != Qt::LeftButton || m_dragged < 0 || m_dragged > 7)
        return;
    const QPoint now = event->localPos().toPoint();
    const QPoint step = now - m_lastPoint;
    m_lastPoint = now;
    setCursor(Qt::SizeAllCursor);
    const int paneW = m_geometry.width();
    const int paneH = m_geometry.height();
    COSDArea& a = m_areas[m_dragged];
    int left = a.areaRect.left() + step.x();
    // Keeps a 30 by 16 pixel corner of the area inside the pane: in a 640-pixel-wide pane a left
    // of -5 becomes 0 and 700 becomes 610.
    left = left < 0 ? 0 : std::min(left, paneW - 30);
    int top = a.areaRect.top() + step.y();
    top = top < 0 ? 0 : std::min(top, paneH - 16);
    a.areaRect.moveTopLeft(QPoint(left, top));
    // The unit position is worked out from the clamped pixels, so what gets reported is always
    // inside the pane.
    m_areaPos[m_dragged] = QPoint(PixelToUnit(left, paneW), PixelToUnit(top, paneH));
    update();
}

void CVideoWidget::mouseReleaseEvent(QMouseEvent*)
{
    setCursor(Qt::ArrowCursor);
    if (m_dragged >= 0 && m_dragged <= 7) {
        const long long index = m_dragged;
        // The drag is ended before the signal, so receivers run with no drag in progress.
        m_dragged = -1;
        emit sigAreaPosChanged(ulong(index), m_areaPos[index]);
    }
    m_dragged = -1;
}

void CVideoWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_bNormal)
        m_FullScreen_slot();
    else
        m_RestoreScreen_slot();
}

void CVideoWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (unsigned i = 0; i < 8; ++i)
        PlaceRect(i);
    m_geometry = frameGeometry();
}

void CVideoWidget::contextMenuEvent(QContextMenuEvent* event)
{
    m_pFull = new QAction(tr("Full Screen"), this);
    m_pRestore = new QAction(tr("Exit Full Screen"), this);
    m_pMenu = new QMenu(this);
    connect(m_pFull, &QAction::triggered, this, &CVideoWidget::m_FullScreen_slot);
    connect(m_pRestore, &QAction::triggered, this, &CVideoWidget::m_RestoreScreen_slot);
    // Only the action that applies is shown; the menu blocks in exec, and the menu and both
    // actions are then deleted.
    m_pMenu->addAction(m_bNormal ? m_pFull : m_pRestore);
    m_pMenu->exec(event->globalPos());
    delete m_pMenu;
    delete m_pFull;
    delete m_pRestore;
    m_pMenu = nullptr;
    m_pFull = m_pRestore = nullptr;
}

void CVideoWidget::m_FullScreen_slot()
{
    setWindowFlags(Qt::Window);
    showFullScreen();
    // The pane fills the screen that holds its parent's top-left corner, or the primary screen
    // when none is found.
    QScreen* screen = parentWidget() ? QGuiApplication::screenAt(parentWidget()->mapToGlobal(QPoint(0, 0))) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    showFullScreen();
    m_bNormal = false;
}

void CVideoWidget::m_RestoreScreen_slot()
{
    setWindowFlags(Qt::SubWindow);
    showNormal();
    m_bNormal = true;
}
