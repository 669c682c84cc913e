#pragma once
// A video widget that pulls decoded frames from the service every 40 ms and paints them
// itself, with digital zoom by rubber band and wheel, a rubber band for 3-D positioning and
// a motion-area editor of 22 x 18 cells.
#include <QPixmap>
#include <QPoint>
#include <QReadWriteLock>
#include <QRect>
#include <QWidget>
#include "svc_rec_video.h"

class QTimer;

class VideoPlayWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 18;
    static constexpr int kCols = 22;
    static constexpr int kBufferBytes = 37748736;   // 4096 x 3072 pixels of 3 bytes

    explicit VideoPlayWidget(QWidget* parent = nullptr);
    ~VideoPlayWidget() override;

    void StartVideo();
    void StopVideo();
    bool IsStopped() const { return m_bStopped; }
    void ResetView();
    void SetDisplayMode(int mode) { m_nDisplayMode = mode; }
    int GetDisplayMode() const { return m_nDisplayMode; }
    void SetOsdText(const QString& text) { m_strOsd = text; }
    QString GetOsdText() const { return m_strOsd; }
    void SetZoomRectColor(const QColor& color);
    void SetMotionAreaMode(bool on);
    void SetMotionArea(const int cells[kRows][kCols]);
    // Copies a frame record (the planes are copied).
    void SetVideoData(const CVideoData& data);
    // Converts the received frame into the RGB buffer; false (nothing converted) for a frame
    // that is not delivered, has non-positive or odd sizes, short planes or more pixels than
    // the buffer holds.
    bool ConvertFrame();
    // The RGB picture of the last converted frame (null before one).
    QImage FrameImage() const;
    QRect CellRect(int row, int col) const { return m_rcCells[row][col]; }
    double ZoomFactor() const { return m_fZoom; }
    bool IsZoomed() const { return m_bZoomed; }
    QPoint PanOffset() const { return m_ptPan; }

signals:
    void showVideo();
    void setMotionDetectMacro();
    void mouse_move_in_pane();
    void do3DZoomSignal(QPoint startPos, QPoint stopPos);

public slots:
    void updateVideo();
    void OnSetDigitalZoom(bool on);
    void OnSet3DZoom(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildTables();
    void BuildMotionGrid();
    void LimitPan();
    QPoint Clamped(QPoint pt) const;

    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    CVideoData m_oFrame;
    QTimer* m_pTimer = nullptr;
    unsigned char* m_pRgb = nullptr;
    bool m_bStopped = true;
    int m_nDisplayMode = 0;
    QString m_strOsd;
    QReadWriteLock m_oLock;
    QPixmap m_oPicture;
    bool m_bNewFrame = false;
    bool m_bDigitalZoom = false;
    bool m_b3DZoom = false;
    bool m_bMotionArea = false;
    double m_fZoom = 1.0;
    bool m_bZoomed = false;
    QRect m_rcSource;
    QPoint m_ptTarget;
    QPoint m_ptPan;
    QPoint m_ptStart;
    QPoint m_ptLast;
    QPoint m_ptCurrent;
    QRect m_rcBand;
    QColor m_oBandColor = QColor(248, 248, 248, 255);
    QColor m_oRedColor = QColor(255, 0, 0, 100);
    int m_nCells[kRows][kCols] = {};
    QRect m_rcCells[kRows][kCols];
    int m_tabY[256] = {};
    int m_tabVr[256] = {};
    int m_tabVg[256] = {};
    int m_tabUg[256] = {};
    int m_tabUb[256] = {};
    unsigned char m_clip[1024] = {};
};
