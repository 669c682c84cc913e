/*
 * Wraps one wall's WallScene canvas and runs scene commands against the service for the wall held
 * in m_oWallInfo. SetWallInfo runs from the constructor, before any command, because each command
 * uses the stored wall id and AddScene also uses the stored capability. Save, add, rename and
 * delete each show a dialog where one is needed, call one service method, and show any nonzero
 * result as error text. None of them reloads the canvas here.
 */
#include "wall_videowall.h"
#include "CServiceManager.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "view_save_dlg.h"
#include "wall_scene.h"
#include "wall_sceneedit.h"
#include <QVBoxLayout>

namespace {

// Turns a service result code into its text. Callers use it only for nonzero codes.
void showFailure(int code)
{
    PopInfo::Fail(TxtErrCode::GetInstance()->GetText(code));
}

} // namespace

WallVideoWall::WallVideoWall(int mode, const CVideoWallInfo& wall, bool bFollowService, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; adding it to the layout below reparents it. The destructor deletes
    // it explicitly.
    m_pScene = new WallScene(bFollowService, nullptr);
    // Without the right to operate walls the canvas only shows: no drops, drags or pane menus.
    if (!bFollowService && mode == 1) {
        mode = 0;
        m_pScene->setAcceptDrops(false);
    }
    m_pScene->SetCanvasMode(mode);
    SetWallInfo(wall);
    layout->addWidget(m_pScene);
}

WallVideoWall::~WallVideoWall()
{
    delete m_pScene;
    m_pScene = nullptr;
}

void WallVideoWall::SetWallInfo(const CVideoWallInfo& wall)
{
    // m_oWallInfo is taken from wall itself, not from the copy passed to the capability read.
    CVideoWallInfo request = wall;
    CPMRCapability cap;
    CServiceManager::GetInstance()->VideoWallGetCap(request, cap);
    m_oWallInfo = wall;
    m_oCapability = cap;
    m_pScene->SetWallInfo(m_oWallInfo, m_oCapability);
    m_pScene->ReloadCurScene();
}

void WallVideoWall::SaveScene()
{
    CServiceManager* svc = CServiceManager::GetInstance();
    ViewSaveDlg dlg(this);
    dlg.setWindowTitle(tr("Save Scene"));
    CVideoWallSceneInfo cur;
    // The dialog is seeded with the current scene, and a plain save overwrites that scene.
    svc->VideoWallGetCurSceneInfo(m_oWallInfo.wallId, cur);
    dlg.SetViewInfo(cur.sceneId, QString::fromStdString(cur.name));
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    COMMON_ID target = cur.sceneId;
    QString name;
    // Save As path: an existing scene whose name matches exactly as UTF-8 bytes is overwritten
    // only after the user confirms. A new name first adds a scene and then saves into it.
    if (dlg.GetSaveAsName(name)) {
        const std::string wanted = name.toUtf8().toStdString();
        std::list<CVideoWallSceneInfo> scenes;
        svc->VideoWallGetSceneList(m_oWallInfo.wallId, scenes);
        auto same = std::find_if(scenes.begin(), scenes.end(),
                                 [&](const CVideoWallSceneInfo& s) { return s.name == wanted; });
        if (same != scenes.end()) {
            // Any answer other than 1 cancels the whole save.
            if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("This scene name is already in use. Overwrite the scene?"))
                != 1)
                return;
            target = same->sceneId;
        } else {
            CVideoWallSceneInfo added;
            added.wallId = m_oWallInfo.wallId;
            added.name = wanted;
            if (const int code = svc->VideoWallAddScene(m_oWallInfo.wallId, added)) {
                showFailure(code);
                return;
            }
            // The save goes to the sceneId left in added by VideoWallAddScene.
            target = added.sceneId;
        }
    }
    // Saves into target: the current scene, a same-named scene being overwritten, or the newly
    // added one.
    if (const int code = svc->VideoWallSaveScene(m_oWallInfo.wallId, target))
        showFailure(code);
}

void WallVideoWall::AddScene(int count)
{
    // count is the caller's scene count. With maxScenes 8, a count of 8 is refused and a count of
    // 7 allows one more.
    if (m_oCapability.maxScenes <= count) {
        PopInfo::Info(tr("No more scenes allowed."));
        return;
    }
    WallSceneEdit dlg(this);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    CVideoWallSceneInfo scene;
    scene.wallId = m_oWallInfo.wallId;
    scene.name = dlg.GetName().toUtf8().toStdString();
    if (const int code = CServiceManager::GetInstance()->VideoWallAddScene(m_oWallInfo.wallId, scene))
        showFailure(code);
}

void WallVideoWall::EditScene(COMMON_ID sceneId)
{
    CVideoWallSceneInfo scene;
    CServiceManager::GetInstance()->VideoWallGetSceneInfo(m_oWallInfo.wallId, sceneId, scene);
    WallSceneEdit dlg(this);
    dlg.SetName(QString::fromStdString(scene.name));
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    scene.name = dlg.GetName().toUtf8().toStdString();
    if (const int code = CServiceManager::GetInstance()->VideoWallEditSceneName(m_oWallInfo.wallId, scene))
        showFailure(code);
}

void WallVideoWall::DelScene(COMMON_ID sceneId)
{
    // The delete call takes a batch, here a single row carrying this scene id.
    std::list<CBatchTaskResult> rows{CBatchTaskResult(sceneId, 0)};
    if (const int code = CServiceManager::GetInstance()->VideoWallDelScene(m_oWallInfo.wallId, rows))
        showFailure(code);
}

void WallVideoWall::RefreshPaneStatus()
{
    m_pScene->RefreshPaneStatus();
}
