#pragma once
// Helpers of the wall tests: demo site and login, journal arguments, a canvas of a wall.
#include <QApplication>
#include <QtTest>
#include <memory>
#include "CServiceManager.h"
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "svc_testing_wall.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "wall_area.h"
#include "wall_form.h"
#include "wall_operateform.h"
#include "wall_scene.h"
#include "wall_videowall.h"

namespace walltest {

using qvtest::PopCatcher;

constexpr const char* kAdminPassword = "Wall-Test-Adm1n";
constexpr const char* kDemoPassword = "Wall-Test-Dem0";

inline CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

inline int login(const char* user)
{
    svcm()->SessionLogout();
    return svcm()->SessionLogin(user, QByteArray(user) == "admin" ? kAdminPassword : kDemoPassword, 0);
}

inline void resetAndLogin()
{
    qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPassword);
    qputenv("QUORVEX_DEMO_PASSWORD", kDemoPassword);
    SvcTesting::Reset();
    QCOMPARE(login("admin"), 0);
}

inline QString errorText(int code)
{
    return TxtErrCode::GetInstance()->GetText(code);
}

inline QStringList calls(const QString& op)
{
    QStringList out;
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args;
    return out;
}

inline QRect area(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r, b));
}

inline CVideoWallInfo wallOf(WALL_ID id)
{
    CVideoWallInfo w;
    svcm()->VideoWallGetWall(id, w);
    return w;
}

inline CPMRCapability capOf(WALL_ID id)
{
    CVideoWallInfo w = wallOf(id);
    CPMRCapability cap;
    svcm()->VideoWallGetCap(w, cap);
    return cap;
}

// A canvas of a stored wall with its current scene, shown at the given size.
inline std::unique_ptr<WallScene> canvasOf(WALL_ID id, QSize size = QSize(1000, 600), int mode = 1)
{
    auto scene = std::make_unique<WallScene>(true);
    scene->SetCanvasMode(mode);
    scene->resize(size);
    scene->SetWallInfo(wallOf(id), capOf(id));
    if (mode == 2) {
        // The alarm-task canvas is given its scene, as the task dialog does.
        CVideoWallScene cur;
        const CVideoWallInfo wall = wallOf(id);
        CServiceManager::GetInstance()->VideoWallGetCurScene(id, static_cast<tagVideoWallType>(wall.wallType), cur);
        scene->LoadScene(cur);
    } else {
        scene->ReloadCurScene();
    }
    scene->show();
    return scene;
}

// The canvas of a wall on the page, made the current wall; null when the page has no such tab.
inline WallScene* pageWall(WallForm& form, WALL_ID id)
{
    WallArea* area = form.GetOperateForm()->GetWallArea();
    area->SetCurrentWall(id);
    WallVideoWall* wall = area->GetCurWall();
    return wall && wall->GetWallId() == id ? wall->m_pScene : nullptr;
}

} // namespace walltest
