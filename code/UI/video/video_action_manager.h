/*
 * Declares the manager whose public members are the pane's context-menu actions, their groups and
 * the ratio submenu, all created by its constructor.
 */
#pragma once
// The context-menu actions of a pane, made once; the pane connects them once.
#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

class ActionManager : public QObject
{
    Q_OBJECT
public:
    explicit ActionManager(QObject* parent = nullptr);
    ~ActionManager() override;

    // These are public so the pane can connect them and build menus from them directly. The
    // manager owns every action.
    QAction* actStretch = nullptr;
    QAction* actScale = nullptr;
    QAction* actDisplayRatio = nullptr;
    QAction* actMaximize = nullptr;
    QAction* actFullScreen = nullptr;
    QAction* actSnap = nullptr;
    QAction* actContinuousSnap = nullptr;
    QAction* actSnapAll = nullptr;
    QAction* actLocalRec = nullptr;
    QAction* actCentralRec = nullptr;
    QAction* actAlarmOut = nullptr;
    QAction* actVideoSettings = nullptr;
    QAction* actPtz = nullptr;
    QAction* actFisheye = nullptr;
    QAction* actZoom = nullptr;
    QAction* actInstant = nullptr;
    QAction* actIntercom = nullptr;
    QAction* actSysConfig = nullptr;
    QAction* actClose = nullptr;
    QAction* actCloseAll = nullptr;
    QAction* actStartCut = nullptr;
    QAction* actStopCut = nullptr;
    QAction* actDownload = nullptr;
    QAction* actCameraInfo = nullptr;
    QAction* actPlayLocal = nullptr;
    QAction* actManualAlarm = nullptr;
    QAction* actStreamType = nullptr;
    QAction* actAutoStream = nullptr;
    QAction* actMainStream = nullptr;
    QAction* actSubStream = nullptr;
    QAction* actThirdStream = nullptr;
    // Kept for the pane; the menu does not offer them.
    QAction* actPlayToWall = nullptr;
    QAction* actVcaRule = nullptr;
    QAction* actWndInfo = nullptr;

    // Exclusive groups over Scale and Stretch, and over the four stream actions.
    QActionGroup* ratioGroup = nullptr;
    QActionGroup* streamGroup = nullptr;
    // Has no parent; the destructor deletes it.
    QMenu* ratioMenu = nullptr;
};
