// Shows the vehicle module page on the service's site, logged in as "admin" with the password
// in $QUORVEX_ADMIN_PASSWORD. With --tour <folder> it walks through "Realtime Monitoring" as an
// operator would (plays the six-lane unit, waits for plates and a watch-list alarm, opens its
// details, one pane, Close All) and saves screenshots of the screen into the folder, then quits.
#include "qv_page_host.h"
#include "tree_item.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "vehicle_alarmrecordex.h"
#include "vehicle_form.h"
#include "vehicle_livechnpanel.h"
#include "vehicle_liveform.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

constexpr long long kUnit = 176;
QString g_out;

void shoot(const QString& name)
{
    QApplication::processEvents();
    QTest::qWait(400);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(g_out).filePath(name + QStringLiteral(".png")));
    std::printf("screenshot %s\n", qPrintable(name));
}

void click(QWidget* w)
{
    if (!w)
        return;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QTest::qWait(200);
}

void doubleClickDevice(DevicePanel* tree, long long id)
{
    auto* view = tree->findChild<TreeViewEx*>();
    auto* model = static_cast<TreeModel*>(view->model());
    view->expandAll();
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    for (TreeItem* i : all) {
        if (TreeModel::ToId(i->bean.value) == id && i->bean.nodeType == TREE_NODE_DEVICE) {
            const QModelIndex index = model->IndexOfItem(i, QModelIndex());
            view->scrollTo(index);
            const QRect r = view->visualRect(index);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 40, r.center().y()));
            QTest::qWait(1200);
            view->expandAll();
            return;
        }
    }
    std::printf("device %lld not in the tree\n", id);
}

void tour(VehicleForm* module)
{
    VehicleLiveForm* page = module->LiveForm();
    module->Form()->tabWidget->setCurrentWidget(page);
    QTest::qWait(800);
    doubleClickDevice(page->Form()->oGroup, kUnit);
    QTest::qWait(1500);
    shoot(QStringLiteral("1_playing"));
    QTest::qWait(6000);
    shoot(QStringLiteral("2_plates"));

    // Wait up to a minute for a watch-list alarm.
    QElapsedTimer waited;
    waited.start();
    while (page->ShownAlarms().isEmpty() && waited.elapsed() < 60000)
        QTest::qWait(500);
    std::printf("alarms after %lld ms: %d\n", static_cast<long long>(waited.elapsed()), int(page->ShownAlarms().size()));
    page->Form()->tableViewAlarm->selectRow(0);
    QTest::qWait(300);
    shoot(QStringLiteral("3_alarm"));

    // Its details, shot while the dialog is up.
    QTimer::singleShot(1500, []() {
        shoot(QStringLiteral("4_alarm_details"));
        if (QWidget* dlg = QApplication::activeModalWidget())
            click(dlg->findChild<QPushButton*>(QStringLiteral("btnCancel")));
    });
    click(page->Form()->btnviewdetails);

    // A thumbnail's details.
    QTimer::singleShot(1500, []() {
        shoot(QStringLiteral("5_plate_details"));
        if (QWidget* dlg = QApplication::activeModalWidget())
            click(dlg->findChild<QPushButton*>(QStringLiteral("btnCancel")));
    });
    QListWidget* list = page->Form()->listWidget;
    if (list->count() > 0)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::qWait(300);

    click(page->Form()->btnLayout01);
    shoot(QStringLiteral("6_one_pane"));
    click(page->Form()->btnCloseAll);
    QTest::qWait(1000);
    shoot(QStringLiteral("7_closed"));
}

} // namespace

int main(int argc, char** argv)
{
    return RunPageHost<VehicleForm>(
        argc, argv, QStringLiteral("Vehicle Recognition"), [](VehicleForm* page) { page->RefreshPage(); },
        [](VehicleForm* page, const QString& out) {
            g_out = out;
            tour(page);
        },
        [](VehicleForm* page) { page->ClosePage(); });
}
