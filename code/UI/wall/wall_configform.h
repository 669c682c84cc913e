#pragma once
// "Screen Control" tab of the video-wall page: the KT walls in a wall menu, each with its screen
// grid and its screen power panel.
#include <QMap>
#include <QWidget>
#include "svc_rec_wall.h"

class QTabWidget;
class WallAddWallBtn;
class WallContral;
class WallCustomMenu;
class WallWnd;

class WallConfigForm : public QWidget
{
    Q_OBJECT
public:
    explicit WallConfigForm(QWidget* parent = nullptr);
    ~WallConfigForm() override;

    void RefreshWallList();
    void LoadWalls();
    void OnWallChanged(WALL_ID wallId, int op);

    WallCustomMenu* Menu() const { return m_pMenu; }
    QTabWidget* WallTabs() const { return m_pWallTabs; }
    QTabWidget* CfgTabs() const { return m_pCfgTabs; }
    QList<WALL_ID> WallIds() const { return m_buttons.keys(); }
    WallAddWallBtn* Button(WALL_ID wallId) const { return m_buttons.value(wallId); }

public slots:
    void OnSwitchWall(CVideoWallInfo wall);

private:
    void ClearWalls();
    void AddWall(const CVideoWallInfo& wall);
    void SyncCurrentWall();
    void UpdateWall(const CVideoWallInfo& wall);
    void RemoveWall(WALL_ID wallId);
    void ShowParts(bool show);

    WallCustomMenu* m_pMenu = nullptr;
    QTabWidget* m_pWallTabs = nullptr;
    QTabWidget* m_pCfgTabs = nullptr;
    QMap<WALL_ID, WallAddWallBtn*> m_buttons;
};
