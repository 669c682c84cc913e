#pragma once
// One wall tab: the wall's canvas and its scene commands (save, add, rename, delete).
#include <QWidget>
#include "svc_rec_wall.h"

class WallScene;

class WallVideoWall : public QWidget
{
    Q_OBJECT
public:
    WallVideoWall(int mode, const CVideoWallInfo& wall, bool bFollowService, QWidget* parent = nullptr);
    ~WallVideoWall() override;

    // Reads the wall's capability, hands both to the canvas and shows the current scene.
    void SetWallInfo(const CVideoWallInfo& wall);
    void SaveScene();
    void AddScene(int count);
    void EditScene(COMMON_ID sceneId);
    void DelScene(COMMON_ID sceneId);
    void RefreshPaneStatus();

    WALL_ID GetWallId() const { return m_oWallInfo.wallId; }

    CVideoWallInfo m_oWallInfo;
    CPMRCapability m_oCapability;
    WallScene* m_pScene = nullptr;
};
