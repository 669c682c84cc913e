#pragma once
// "Screen Control" tab of the video-wall page: the KT walls in a wall menu.
#include <QMap>
#include <QWidget>
#include "svc_rec_wall.h"

class WallAddWallBtn;
class WallCustomMenu;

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
    QList<WALL_ID> WallIds() const { return m_buttons.keys(); }

private:
    void AddWall(const CVideoWallInfo& wall);
    void RemoveWall(WALL_ID wallId);
    void ClearWalls();

    WallCustomMenu* m_pMenu = nullptr;
    QMap<WALL_ID, WallAddWallBtn*> m_buttons;
};
