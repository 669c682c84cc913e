#pragma once
// Control panel under the wall canvas: scene and whole-wall commands, and two pages, the window
// control bar of the selected window and the LED strip list.
#include <QPointer>
#include <QWidget>
#include <list>
#include "svc_rec_wall.h"
#include "video_defs.h"

class PlayCtrlLayout;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class WallCtrlLed;
class WallCtrlWindow;
class WallPane;
class WallScene;
class WallScreen;

class WallCtrlPanel : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QFrame* frame_1 = nullptr;
        QPushButton* btnSave = nullptr;
        QLabel* divider = nullptr;
        QPushButton* btnSplit = nullptr;
        QPushButton* btnOpen = nullptr;
        QPushButton* btnClose = nullptr;
        QPushButton* btnSplitJoint = nullptr;
        QPushButton* btnEnable = nullptr;
        QPushButton* btnDisable = nullptr;
        QPushButton* btnLock = nullptr;
        QPushButton* btnUnlock = nullptr;
        QPushButton* btnPlay = nullptr;
        QPushButton* btnStop = nullptr;
        QPushButton* btnSortByPos = nullptr;
        QStackedWidget* stackedWidget = nullptr;
        WallCtrlWindow* oWindow = nullptr;
        WallCtrlLed* oLED = nullptr;
        QFrame* frame_3 = nullptr;
        QPushButton* btnWindow = nullptr;
        QPushButton* btnLED = nullptr;
    };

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
    void SetCurTab(int tab);
    int GetCurTab() const { return m_nCurTab; }
    WallScene* GetScene() const;
    WallPane* GetCurPane() const;

    const Form* GetForm() const { return m_pForm; }
    // The layout chooser of "Open Window", made when first opened.
    PlayCtrlLayout* GetLayoutPopup();
    QPushButton* SaveButton() const { return m_pForm->btnSave; }
    QPushButton* SplitJointButton() const { return m_pForm->btnSplitJoint; }
    QPushButton* SortByPosButton() const { return m_pForm->btnSortByPos; }

signals:
    void play_record(N_TIME_T time, RECORD_SRC_E source);
    void get_play_time();

public slots:
    void OnFinishPlayback(WallPane* pane);
    void OnRefreshPlayTime(N_TIME_T time, WallPane* pane);
    void OnSetLayout(VIDEO_LAYOUT_E layout);

private slots:
    void OnMaximize();
    void OnCloseWnd();
    void OnSetBottom();
    void OnSetLock();
    void OnSplitScene();
    void OnLiveView();
    void OnPlayback();
    void OnPausePlay(bool pause);
    void OnStopPlay();
    void OnSpeedPlay(PLAYBACK_SPEED_E speed);
    void on_btnPlay_clicked();
    void on_btnStop_clicked();
    void on_btnLock_clicked();
    void on_btnUnlock_clicked();
    void on_btnEnable_clicked();
    void on_btnDisable_clicked();
    void on_btnLED_clicked();
    void on_btnWindow_clicked();
    void on_btnOpen_clicked();
    void on_btnClose_clicked();
    void OnSplitScene(VIDEO_LAYOUT_E layout);
    void OnAddLed();
    void OnEditlLed(COMMON_ID id);
    void OnDellLed(COMMON_ID id);
    void OnEnablelLed(COMMON_ID id, bool enable);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void BuildForm();
    void UpdateButtons();
    void SwitchTab(int tab);
    bool CheckWallBound();
    // The canvas, else the log line and null.
    WallScene* Scene();
    WallScreen* Screen();
    WallPane* Pane();
    void RefreshBar();

    Form* m_pForm = nullptr;
    PlayCtrlLayout* m_pLayout = nullptr;
    QPointer<WallPane> m_pCurPane;
    QPointer<WallScreen> m_pCurScreen;
    QPointer<WallScene> m_pCurScene;
    CVideoWallInfo m_oWall;
    CPMRCapability m_oCap;
    int m_nMode = 1;
    QButtonGroup* m_pTabGroup = nullptr;
    int m_nCurTab = 0;
};
