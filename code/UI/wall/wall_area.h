/*
 * Declares the container of wall pages for the operation tab. Pages are found by wall id, most
 * signals re-emit those of each page's scene, and refreshctrlpanel and switch_wall are raised by
 * the area itself.
 */
#pragma once
// The wall tabs of the operation tab: one WallVideoWall per wall, the tab bar hidden.
#include <QWidget>
#include <list>
#include "svc_rec_common.h"
#include "svc_rec_wall.h"

class QTabWidget;
class WallPane;
class WallScreen;
class WallVideoWall;

class WallArea : public QWidget
{
    Q_OBJECT
public:
    explicit WallArea(QWidget* parent = nullptr);
    ~WallArea() override;

    void AddWall(const CVideoWallInfo& wall, bool bFollowService);
    void RemoveWall(WALL_ID wallId);
    void ClearWalls();
    int GetWallCount() const;
    void SetCurrentWall(WALL_ID wallId);
    WallVideoWall* GetCurWall() const;
    WallVideoWall* FindWall(WALL_ID wallId) const;
    void UpdateWall(const CVideoWallInfo& wall);

    void ReloadWallScene(WALL_ID wallId);
    void OnWndChanged(const std::list<EventIdItem>& items, int operation);
    void OnLedChanged(const std::list<EventIdItem>& items, int operation);
    void RefreshScreens();
    void RefreshPaneStatus();
    void ClearAlarmWnds();
    void PlayAlarmChn(CHN_ID channel);
    WallPane* GetSelPane() const;

    QTabWidget* TabWidget() const { return m_pTabs; }

    // This mode is handed to each WallVideoWall when AddWall builds it; changing it later does not
    // reach pages already added.
    int m_nMode = 0;

signals:
    void select_changed();
    void finish_playback(WallPane* pane);
    void refresh_play_time(N_TIME_T time, WallPane* pane);
    void switch_wall();
    void refreshctrlpanel(WALL_ID wallId);
    void sel_chn(CHN_ID channel);
    void show_ptz(WallScreen* screen, bool show);
    void sel_patrol(int patrol);

private slots:
    void OnCurrentChanged(int index);
    void OnAlarmScreenChanged();

private:
    // Returns the page at a tab index, or null when the index is out of range or that tab holds no
    // WallVideoWall.
    WallVideoWall* WallAt(int index) const;

    QTabWidget* m_pTabs = nullptr;
};
