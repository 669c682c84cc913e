// Shows the face module page on the service's site, logged in as "admin" with the password in
// $QUORVEX_ADMIN_PASSWORD. With --tour <folder> it walks through "Realtime Monitoring" as an
// operator would (plays the face capture recorder, waits for snapshots, opens one, one pane,
// Close All) and saves screenshots of the screen into the folder, then quits.
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "qv_page_host.h"
#include "face_form.h"
#include "face_livechnpanel.h"
#include "face_liveform.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {

QString g_out;

void shoot(const QString& name)
{
    QApplication::processEvents();
    QTest::qWait(400);
    QScreen* screen = QGuiApplication::primaryScreen();
    screen->grabWindow(0).save(QDir(g_out).filePath(name + QStringLiteral(".png")));
    std::printf("screenshot %s\n", qPrintable(name));
}

void click(QWidget* w, QPoint at = QPoint())
{
    if (!w)
        return;
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    QTest::qWait(200);
}

void doubleClickDevice(DevicePanel* tree, long long id)
{
    auto* view = tree->findChild<TreeViewEx*>();
    auto* model = static_cast<TreeModel*>(view->model());
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    for (TreeItem* i : all) {
        if (TreeModel::ToId(i->bean.value) == id && i->bean.nodeType == TREE_NODE_DEVICE) {
            const QModelIndex index = model->IndexOfItem(i, QModelIndex());
            for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
                view->expand(p);
            view->scrollTo(index);
            const QRect r = view->visualRect(index);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 40, r.center().y()));
            QTest::qWait(1200);
            // Open, so that the playing marks of its cameras show (the tree was rebuilt since).
            all.clear();
            model->GetAllItems(nullptr, all);
            for (TreeItem* j : all)
                if (TreeModel::ToId(j->bean.value) == id && j->bean.nodeType == TREE_NODE_DEVICE)
                    view->expand(model->IndexOfItem(j, QModelIndex()));
            return;
        }
    }
}

void tour(FaceForm* module)
{
    auto* page = module->findChild<FaceLiveForm*>();
    QTest::qWait(800);
    doubleClickDevice(page->Form()->oGroup, 175);
    QTest::qWait(1500);
    shoot(QStringLiteral("1_playing"));
    QTest::qWait(7000);
    shoot(QStringLiteral("2_snapshots"));

    // A snapshot's details, shot while the dialog is up.
    QTimer::singleShot(1200, []() {
        shoot(QStringLiteral("3_snapshot_details"));
        if (QWidget* dlg = QApplication::activeModalWidget())
            click(dlg->findChild<QPushButton*>(QStringLiteral("btnCancel")));
    });
    QListWidget* list = page->Form()->listWidget;
    if (list->count() > 0)
        click(list->viewport(), list->visualItemRect(list->item(0)).center());

    click(page->Form()->btnLayout01);
    shoot(QStringLiteral("4_one_pane"));
    click(page->Form()->btnCloseAll);
    QTest::qWait(1000);
    shoot(QStringLiteral("5_closed"));
}

} // namespace

int main(int argc, char** argv)
{
    return RunPageHost<FaceForm>(
        argc, argv, QStringLiteral("Face Recognition"), [](FaceForm* page) { page->RefreshPage(); },
        [](FaceForm* page, const QString& out) {
            g_out = out;
            tour(page);
        },
        [](FaceForm* page) { page->ClosePage(); });
}
