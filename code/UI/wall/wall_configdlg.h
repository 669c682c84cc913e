#pragma once
// "Video Wall  Info": adds a wall or changes one; OK saves m_oWallInfo through the service.
#include "dialog_ex.h"
#include "svc_rec_wall.h"

class QPushButton;
class WallScene;

class WallConfigDlg : public DialogEx
{
    Q_OBJECT
public:
    // wallId -1 adds a wall of wallKind; else the wall is read from the service for editing.
    WallConfigDlg(int wallKind, WallScene* canvas, WALL_ID wallId, QWidget* parent = nullptr);
    ~WallConfigDlg() override;

    // The working record; after an accepted add it carries the new wall's id.
    CVideoWallInfo m_oWallInfo;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    int m_nWallKind = 0;
    WALL_ID m_lWallId = -1;
    bool m_bAddMode = true;
    WallScene* m_pCanvas = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
};
