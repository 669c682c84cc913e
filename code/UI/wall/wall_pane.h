#pragma once
// One sub-window of a wall window: channel name, result text, selection and events-blocked flag.
#include <QWidget>
#include "svc_rec_wall.h"

class QLabel;
class WallGrid;

class WallPane : public QWidget
{
    Q_OBJECT
public:
    WallPane(WALL_ID wall, int windowId, int canvasMode, QWidget* parent);

    void SetSubWndInfo(const CVideoWallSceneSubWndInfo& info);
    const CVideoWallSceneSubWndInfo& GetSubWndInfo() const { return m_oInfo; }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    void SetResult(int result);
    void RefreshResult();
    void RefreshPlayError() { RefreshResult(); }
    void SetEventsBlocked(bool blocked) { m_bEventsBlocked = blocked; }
    bool IsEventsBlocked() const { return m_bEventsBlocked; }
    QString GetText() const;

signals:
    void pane_selected(WallPane* pane, bool multi);
    void pane_double_click();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    WALL_ID m_lWallId = 0;
    int m_nWndId = 0;
    int m_nCanvasMode = 1;
    CVideoWallSceneSubWndInfo m_oInfo;
    bool m_bSelected = false;
    bool m_bEventsBlocked = false;
    int m_nResult = 0;
    WallGrid* m_pFrame = nullptr;
    QLabel* m_pLabel = nullptr;
};
