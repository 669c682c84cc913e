// A new operator's road through the face module: the module page with both tabs, the tasks
// page with the demo tasks, the Add dialog's camera tree, and a blacklist alarm's detail. With
// QV_FACE_SHOTS set to a folder, each stop is saved there.
#include "face_configchnpanel.h"
#include "face_configdlg.h"
#include "face_configform.h"
#include "face_form.h"
#include "face_test_util.h"
#include "facelive_recorddetail.h"
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace facetest;

class TestFaceTaskTour : public QObject
{
    Q_OBJECT

    static void shot(QWidget* w, const QString& name)
    {
        // Pictures are taken only when QV_FACE_SHOTS names a folder; with it unset, shot returns
        // before touching the widget, so the checks run without writing files.
        const QString dir = qEnvironmentVariable("QV_FACE_SHOTS");
        if (dir.isEmpty())
            return;
        // Pending events are handled before the grab so the picture shows the widget after its
        // latest layout and paint requests.
        QCoreApplication::processEvents();
        w->grab().save(QDir(dir).filePath(name));
    }

private slots:
    void init()
    {
        // init runs before every test slot, so each tour starts from resetAndLogin and the counts
        // checked below come from the same starting data.
        resetAndLogin();
        // The application style sheet is loaded only when pictures are saved, so the shots look
        // styled; a missing file is skipped and the checks then run against unstyled widgets.
        if (!qEnvironmentVariableIsEmpty("QV_FACE_SHOTS")) {
            QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
            if (qss.open(QIODevice::ReadOnly))
                qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        }
    }
    void cleanup() { settle(); }

    void modulePageTasksAndAlarm()
    {
        FaceForm page;
        page.resize(1400, 800);
        page.show();
        // Waiting for exposure makes sure the page is on screen before RefreshPage fills it and
        // before it is grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.RefreshPage();
        auto* tw = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        QCOMPARE(tw->count(), 2);
        shot(&page, QStringLiteral("face_module_tabs.png"));

        FaceConfigForm tasks;
        tasks.resize(1400, 600);
        tasks.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tasks));
        QTabBar* bar = tasks.findChild<QTabWidget*>(QStringLiteral("oTabList"))->tabBar();
        // Clicking the first tab of oTabList selects the list whose table must then hold one demo
        // task, with Entrance Watch in its second column.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        auto* table = tasks.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Entrance Watch"));
        shot(&tasks, QStringLiteral("face_tasks_blacklist.png"));

        Seam seam;
        int cameras = 0;
        // run is given the dialog the Add button asks Seam for, and asked is checked afterwards to
        // hold only FaceConfigDlg; the lambda counts that dialog's cameras through the captured
        // counter.
        seam.run = [&cameras](QDialog* dlg) {
            dlg->show();
            // If the dialog is never exposed, run returns with cameras still zero, so the count
            // check below fails instead of reading an unshown tree.
            if (!QTest::qWaitForWindowExposed(dlg))
                return 0;
            TreeModel* model = dlg->findChild<FaceConfigChnPanel*>()->Model();
            QList<TreeItem*> all;
            // The whole tree is collected starting from nullptr, and only nodes of type
            // TREE_NODE_CHANNEL add one, so group and device nodes leave the total unchanged.
            model->GetAllItems(nullptr, all);
            for (TreeItem* t : all)
                cameras += t->bean.nodeType == TREE_NODE_CHANNEL ? 1 : 0;
            shot(dlg, QStringLiteral("face_task_add_dialog.png"));
            dlg->hide();
            return 0;
        };
        QTest::mouseClick(tasks.findChild<QPushButton*>(QStringLiteral("btnAdd")), Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList{QStringLiteral("FaceConfigDlg")});
        QCOMPARE(cameras, 7);   // the recorder's four, the lobby camera and both dual lenses

        CFaceAlarmLogInfo alarm;
        // The alarm record is fetched from the service first and must come back with 0, so the
        // detail widget is built from data the service actually returned.
        QCOMPARE(svcm()->FaceGetAlarmDetial(1, FACE_LIB_BLACKLIST, alarm), 0);
        FaceLiveRecordDetail detail;
        detail.SetAlarmInfo(alarm);
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail));
        shot(&detail, QStringLiteral("face_alarm_detail.png"));
    }
};

QV_TEST_CLASS(TestFaceTaskTour)
#include "tst_face_tasktour.moc"
