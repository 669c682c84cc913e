#pragma once
// The strip of wall entries at the top of the video-wall page, with the add button.
#include <QList>
#include <QWidget>
#include "svc_rec_wall.h"

class QAction;
class QHBoxLayout;
class QPushButton;
class WallAddWallBtn;

class WallCustomMenu : public QWidget
{
    Q_OBJECT
public:
    explicit WallCustomMenu(QWidget* parent = nullptr);
    ~WallCustomMenu() override;

    void AddWallButton(WallAddWallBtn* button);
    void RemoveWallButton(WallAddWallBtn* button);
    // Takes the button out of the layout only.
    void RemoveWidget(WallAddWallBtn* button);
    void Clear();
    void Refresh();
    void SetCurrentWall(WALL_ID wallId);
    void SetCurrentAction(WALL_ID wallId) { SetCurrentWall(wallId); }
    void HideAddButton();
    void UpdateByPermission();

    QPushButton* AddButton() const { return m_pAdd; }
    QList<QAction*> AddActions() const;
    const QList<WallAddWallBtn*>& Buttons() const { return m_buttons; }
    WALL_ID CurrentWall() const { return m_lCurWallId; }

signals:
    void add_wall_dc();
    void add_wall_kt();
    void add_wall_card();
    void sig_swichwall(CVideoWallInfo info);

private:
    QHBoxLayout* m_pButtonLayout = nullptr;
    QPushButton* m_pAdd = nullptr;
    QAction* m_pAddDc = nullptr;
    QAction* m_pAddKt = nullptr;
    QAction* m_pAddCard = nullptr;
    QList<WallAddWallBtn*> m_buttons;
    WALL_ID m_lCurWallId = -1;
};
