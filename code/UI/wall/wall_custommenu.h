#pragma once
// The strip of wall entries at the top of the video-wall page, with the add button; entries
// that do not fit are hidden and offered in a drop-down list behind the overflow button.
#include <QList>
#include <QWidget>
#include "svc_rec_wall.h"

class QAction;
class QActionGroup;
class QHBoxLayout;
class QMenu;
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
    QPushButton* OverflowButton() const { return m_pOverflow; }
    QMenu* DropDown() const { return m_pDropDown; }
    QList<QAction*> AddActions() const;
    // Every managed button; the shown ones (the one most recently brought into view first) and
    // the hidden ones (the one most recently sent out first).
    QList<WallAddWallBtn*> Buttons() const { return m_inView + m_overflow; }
    const QList<WallAddWallBtn*>& InViewButtons() const { return m_inView; }
    const QList<WallAddWallBtn*>& OverflowButtons() const { return m_overflow; }
    WALL_ID CurrentWall() const { return m_lCurWallId; }

public slots:
    void OnTriggeredAction(QAction* action);

signals:
    void add_wall_dc();
    void add_wall_kt();
    void add_wall_card();
    void sig_swichwall(CVideoWallInfo info);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kMenuSlots = 20;

    void ArrangeButtons();
    void UpdateMenuActions();

    QHBoxLayout* m_pButtonLayout = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pOverflow = nullptr;
    QAction* m_pAddDc = nullptr;
    QAction* m_pAddKt = nullptr;
    QAction* m_pAddCard = nullptr;
    QList<WallAddWallBtn*> m_inView;
    QList<WallAddWallBtn*> m_overflow;
    QMenu* m_pDropDown = nullptr;
    QAction* m_slots[kMenuSlots] = {};
    QActionGroup* m_pGroup = nullptr;
    WALL_ID m_lCurWallId = -1;
    int m_nWidth = 753;
};
