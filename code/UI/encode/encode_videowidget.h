#pragma once
// Preview pane into which the service plays a channel, with up to eight display areas drawn
// over the video that can be dragged; positions are reported in device units (0 to 9999).
#include <QPoint>
#include <QRect>
#include <QWidget>
#include "svc_rec_devcfg.h"
#include "svc_types.h"

class QAction;
class QMenu;

class CVideoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CVideoWidget(QWidget* parent = nullptr);
    ~CVideoWidget() override;

    int PlayLive(CHN_ID channel, N_HWND hWnd);
    void StopPlay(N_HWND hWnd);
    // Indices beyond the eighth area are ignored.
    void SetArea(unsigned index, const QPoint& pos, const QString& text, int shown);
    void SetAreaPos(unsigned index, const QPoint& pos);

    // Unit and pixel conversions on an axis of `size` pixels.
    static int UnitToPixel(int unit, int size);
    static int PixelToUnit(int pixel, int size);

    // Index 0 to 7.
    const COSDArea& Area(unsigned index) const { return m_areas[index]; }
    QPoint AreaPos(unsigned index) const { return m_areaPos[index]; }

signals:
    void sigAreaPosChanged(ulong index, QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void m_FullScreen_slot();
    void m_RestoreScreen_slot();

private:
    void PlaceRect(unsigned index);

    bool m_bNormal = true;
    QAction* m_pFull = nullptr;
    QAction* m_pRestore = nullptr;
    QMenu* m_pMenu = nullptr;
    QRect m_geometry;
    QPoint m_lastPoint;
    long long m_dragged = -1;
    QPoint m_areaPos[8];
    COSDArea m_areas[8];
    N_HWND m_playWnd = nullptr;
};
