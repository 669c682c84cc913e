#pragma once
// Control panel under the wall canvas: scene buttons and the commands of the current canvas.
#include <QList>
#include <QPointer>
#include <QWidget>
#include "svc_types.h"

class QComboBox;
class QPushButton;
class WallPane;
class WallScene;

class WallCtrlPanel : public QWidget
{
    Q_OBJECT
public:
    explicit WallCtrlPanel(QWidget* parent = nullptr);
    ~WallCtrlPanel() override;

    // Follows that canvas (null: none); enabled only for a loaded wall.
    void SetWallInfo(WallScene* scene);
    void SetCurPane(WallPane* pane);
    // The same, under the names the alarm-to-wall task editor uses.
    void SetScene(WallPane* pane) { SetCurPane(pane); }
    void HideSceneButtons() { HideLedTab(); }
    // Hides the LED tab and page (the task editor has no LEDs).
    void HideLedTab();
    WallScene* GetScene() const;
    WallPane* GetCurPane() const;

    QPushButton* SaveButton() const { return m_pSave; }
    QPushButton* SplitJointButton() const { return m_pSplitJoint; }
    QPushButton* SortByPosButton() const { return m_pSortByPos; }

public slots:
    void OnFinishPlayback(WallPane* pane);
    void OnRefreshPlayTime(N_TIME_T time, WallPane* pane);

private slots:
    void OnSplit(int index);

private:
    QPointer<WallScene> m_pScene;
    QPointer<WallPane> m_pCurPane;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pSplitJoint = nullptr;
    QPushButton* m_pSortByPos = nullptr;
    QComboBox* m_pSplit = nullptr;
    QPushButton* m_pShowType = nullptr;
};
