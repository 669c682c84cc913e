// Shows the access-control page on the service's site, logged in as "admin" with the
// password in $QUORVEX_ADMIN_PASSWORD. With --tour <folder> it walks through the tabs as an
// operator would (opens a door, searches, pages and exports records, adds a person with a
// card) and saves screenshots of the screen into the folder, then quits.
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "qv_page_host.h"
#include "accessctrl_form.h"
#include "accessctrl_panel.h"
#include "accessctrl_peopleform.h"
#include "accessctrl_rcdform.h"
#include "accessctrl_chnform.h"
#include "custom_edit.h"
#include "custom_tablewdt.h"
#include "pop_info.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// The screenshot folder, set by main's tour callback before tour runs. shoot writes every file
// into it.
QString g_out;

// Processes events and waits 400 ms so repaints finish before the grab. grabWindow(0) captures the
// whole primary screen, not just the page. The file is saved as name.png in g_out.
void shoot(const QString& name)
{
    QApplication::processEvents();
    QTest::qWait(400);
    QScreen* screen = QGuiApplication::primaryScreen();
    screen->grabWindow(0).save(QDir(g_out).filePath(name + QStringLiteral(".png")));
    std::printf("screenshot %s\n", qPrintable(name));
}

// A null widget is ignored, so a control that isn't found skips its step instead of crashing the
// tour. Without a point the click goes to the widget's centre, and each click is followed by a 200
// ms wait.
void click(QWidget* w, QPoint at = QPoint())
{
    if (!w)
        return;
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    QTest::qWait(200);
}

// Like the test helper clickTreeRow, but it clicks only the first device node with this id and
// does nothing when none matches.
void clickTreeDevice(DevicePanel* tree, long long id)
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
            click(view->viewport(), QPoint(r.left() + 30, r.center().y()));
            return;
        }
    }
}

// Types into the running modal dialog's field and presses its button, once it is up.
void answerDialog(const char* field, const QString& text, const char* shot)
{
    // The timer must be armed before the click that opens the dialog, because a modal exec blocks
    // the caller until the dialog closes. If no modal widget is up after 800 ms, nothing is typed
    // or clicked.
    QTimer::singleShot(800, [field, text, shot]() {
        QWidget* dlg = QApplication::activeModalWidget();
        if (!dlg)
            return;
        // A missing field is skipped, but the screenshot and the OK click still happen.
        auto* edit = dlg->findChild<CustomEdit*>(QLatin1String(field));
        if (edit) {
            click(edit);
            QTest::keyClicks(edit, text);
        }
        shoot(QLatin1String(shot));
        click(dlg->findChild<QPushButton*>(QStringLiteral("btnOk")));
    });
}

void tour(AccessCtrlForm* page)
{
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    // Door control: open the closed back door of the access controller.
    tabs->setCurrentWidget(page->ChnForm());
    auto* tree = page->ChnForm()->findChild<AccessCtrlPanel*>();
    QTest::qWait(800);
    // Selecting controller 141 fills the door table that is searched next.
    clickTreeDevice(tree, 141);
    auto* table = page->ChnForm()->findChild<CustomTableWdt*>();
    // Finds the row whose column-1 text is "Back Door" and clicks the Open action in its column-5
    // cell widget.
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 1) && table->item(r, 1)->text() == QStringLiteral("Back Door")) {
            if (QWidget* cell = table->cellWidget(r, 5))
                click(cell->findChild<QPushButton*>(QStringLiteral("Action_Open")));
        }
    }
    // The device is selected again so the table reloads and the screenshot shows the door's new
    // state.
    clickTreeDevice(tree, 141);
    shoot(QStringLiteral("1_doors"));

    // Records: the last 30 days, page 2, then the export.
    tabs->setCurrentWidget(page->RcdForm());
    // Clicks the second of the buttons named rcdformLabel1. If there are fewer than two, value(1)
    // is null and click skips it.
    click(page->RcdForm()->findChildren<QPushButton*>(QStringLiteral("rcdformLabel1")).value(1));
    click(page->RcdForm()->findChild<QPushButton*>(QStringLiteral("btnFirst")));   // Search
    click(page->RcdForm()->findChild<QPushButton*>(QStringLiteral("NextPage")));
    shoot(QStringLiteral("2_records"));
    {
        const QString csv = QDir(g_out).filePath(QStringLiteral("records.csv"));
        // While this scoped seam lives, a save-file request is answered with records.csv in the
        // output folder, so the export runs without a file dialog. The seam ends at the closing
        // brace, so the export click has to happen inside it.
        UiSeam::Scoped seam([csv](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::SaveFileName)
                reply.path = csv;
            return reply;
        });
        click(page->RcdForm()->findChild<QPushButton*>(QStringLiteral("btnIcon")));
    }
    shoot(QStringLiteral("3_records_exported"));

    // Personnel: add a person, select it and assign a card.
    tabs->setCurrentWidget(page->PersonForm());
    QTest::qWait(300);
    // The dialog answer is armed before the btnAdd click that opens the modal dialog.
    answerDialog("lineEditPersonName", QStringLiteral("Ann Example"), "4_person_dialog");
    click(page->PersonForm()->findChild<QPushButton*>(QStringLiteral("btnAdd")));
    auto* view = page->PersonForm()->findChild<QTableView*>(QStringLiteral("tableViewPerson"));
    // The new person's row is found by its column-1 name and clicked to select it, so the card
    // binding that follows applies to that person.
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        if (view->model()->index(r, 1).data().toString() == QStringLiteral("Ann Example")) {
            view->scrollTo(view->model()->index(r, 1));
            click(view->viewport(), view->visualRect(view->model()->index(r, 1)).center());
        }
    }
    // This answer is armed before btnBind opens the card dialog.
    answerDialog("lineEditCardNo", QStringLiteral("55501234"), "5_card_dialog");
    click(page->PersonForm()->findChild<QPushButton*>(QStringLiteral("btnBind")));
    QTest::qWait(300);
    shoot(QStringLiteral("6_persons"));
}

} // namespace

int main(int argc, char** argv)
{
    // The first lambda opens the page; the second receives the screenshot folder and runs the
    // tour.
    return RunPageHost<AccessCtrlForm>(
        argc, argv, QStringLiteral("Access Control"), [](AccessCtrlForm* page) { page->OpenPage(); },
        [](AccessCtrlForm* page, const QString& out) {
            g_out = out;
            tour(page);
        });
}
