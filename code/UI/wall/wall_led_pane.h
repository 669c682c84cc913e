/*
 * Declares the LED strip pane: setters fed from a CVideoWallLEDBean, id accessors, led_* signals
 * keyed by the strip's id, and slots for the status strip's buttons.
 */
#pragma once
// LED text strip on the wall canvas: its text in its colours and font, scaled to the canvas.
#include "svc_rec_wall.h"
#include "wall_panebase.h"

class QLabel;
class WallPaneLedStatus;

class WallLedPane : public WallPaneBase
{
    Q_OBJECT
public:
    WallLedPane(int* maxX, int* maxY, QWidget* canvas);

    void SetLedInfo(const CVideoWallLEDBean& led);
    void SetTransparency(const CVideoWallLEDBean& led);
    void SetAlignment(const CVideoWallLEDBean& led);
    void SetEnable(bool enabled);
    void UpdateFont();
    void RefreshLayout();
    void UpdateStatusStrip();
    void SetLedId(COMMON_ID id) { m_lLedId = id; }
    COMMON_ID GetLedId() const { return m_lLedId; }
    bool IsEnabled() const { return m_bEnabled; }
    QLabel* GetLabel() const { return m_pLabel; }
    WallPaneLedStatus* GetStatus() const { return m_pStatus; }

signals:
    // area here, and size in cal_RealPointSize, are references the receiver may write, so these
    // signals need a connection that runs before emit returns.
    void led_moved(COMMON_ID id, QRect& area);
    void led_closed(COMMON_ID id);
    void led_edited(COMMON_ID id);
    void led_enabled(COMMON_ID id, bool enable);
    void cal_RealPointSize(int step, double& size);

public slots:
    void OnClose();
    void OnEdit();
    void OnDisable();
    void OnShowCoord(bool show);

protected slots:
    void OnLedMoved(QRect& area);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_pLabel = nullptr;
    // Stays -1 until SetLedId; every led_* signal carries this value.
    COMMON_ID m_lLedId = -1;
    bool m_bEnabled = true;
    bool m_bShowCoord = false;
    bool m_bHovered = false;
    // Font record kept by SetLedInfo for UpdateFont to reuse.
    CVideoWallFontInfo m_oFont;
    WallPaneLedStatus* m_pStatus = nullptr;
};
