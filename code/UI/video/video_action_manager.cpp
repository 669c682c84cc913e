/*
 * Creates the pane's context-menu actions once, each owned by the manager through its parent.
 * Scale and Stretch form one exclusive group and the four stream choices form another. Display
 * Ratio opens a submenu holding Scale and Stretch.
 */
#include "video_action_manager.h"
#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {
// Parents each action to the manager so it is freed with it. The checkable flag marks the actions
// shown as on or off.
QAction* make(ActionManager* m, const QString& text, bool checkable)
{
    auto* a = new QAction(text, m);
    a->setCheckable(checkable);
    return a;
}
} // namespace

ActionManager::ActionManager(QObject* parent) : QObject(parent)
{
    actStretch = make(this, tr("Stretch"), true);
    actScale = make(this, tr("Scale"), true);
    actDisplayRatio = make(this, tr("Display Ratio"), false);
    actMaximize = make(this, tr("Maximize"), true);
    actFullScreen = make(this, tr("Full Screen"), true);
    actSnap = make(this, tr("Snapshot"), false);
    actContinuousSnap = make(this, tr("Continuous Snapshot"), false);
    actSnapAll = make(this, tr("Snapshot All"), false);
    actLocalRec = make(this, tr("Local Recording"), true);
    actCentralRec = make(this, tr("Central Recording"), true);
    actAlarmOut = make(this, tr("Alarm Output Control"), false);
    actVideoSettings = make(this, tr("Video Settings"), false);
    actPtz = make(this, tr("PTZ Control"), false);
    actFisheye = make(this, tr("Fisheye Control"), false);
    actZoom = make(this, tr("Digital Zoom"), true);
    actInstant = make(this, tr("Instant Playback"), true);
    actIntercom = make(this, tr("Two-way Audio"), true);
    actSysConfig = make(this, tr("Client Configuration"), false);
    actClose = make(this, tr("Close"), false);
    actCloseAll = make(this, tr("Close All"), false);
    actStartCut = make(this, tr("Start Clipping"), false);
    actStopCut = make(this, tr("Stop Clipping"), false);
    actDownload = make(this, tr("Download"), false);
    actCameraInfo = make(this, tr("Camera Info"), false);
    actPlayLocal = make(this, tr("Play Local Recording"), false);
    actManualAlarm = make(this, tr("Manual Alarm"), false);
    actStreamType = make(this, tr("Stream Type"), false);
    actAutoStream = make(this, tr("Auto"), true);
    actMainStream = make(this, tr("Main"), true);
    actSubStream = make(this, tr("Sub"), true);
    actThirdStream = make(this, tr("Third"), true);
    actPlayToWall = make(this, tr("Play To Video Wall"), false);
    actVcaRule = make(this, tr("VCA Rule"), true);
    actWndInfo = make(this, tr("Window Info"), false);

    // The exclusive groups keep only one ratio choice and one stream choice checked at a time.
    ratioGroup = new QActionGroup(this);
    ratioGroup->setExclusive(true);
    ratioGroup->addAction(actScale);
    ratioGroup->addAction(actStretch);
    streamGroup = new QActionGroup(this);
    streamGroup->setExclusive(true);
    for (QAction* a : {actAutoStream, actMainStream, actSubStream, actThirdStream})
        streamGroup->addAction(a);

    ratioMenu = new QMenu;
    ratioMenu->addAction(actScale);
    ratioMenu->addAction(actStretch);
    // QAction::setMenu does not take ownership of the menu, and the menu has no parent, which is
    // why the destructor deletes it.
    actDisplayRatio->setMenu(ratioMenu);
}

ActionManager::~ActionManager()
{
    delete ratioMenu;
}
