// The monitoring task dialog: a new task's defaults, the checks of OK in their order, the tip by
// library type, the camera tree of face-capable devices, saving new and edited tasks.
#include "custom_edit.h"
#include "face_configchnpanel.h"
#include "face_configdlg.h"
#include "face_test_util.h"
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QSlider>
#include <QTextEdit>

using namespace facetest;

namespace {

// Searches the items GetAllItems collects and returns the first channel node with this text, or
// null; a device node with the same text does not match because of the node type check.
TreeItem* channelItem(TreeModel* model, const QString& text)
{
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    for (TreeItem* t : all)
        if (t->bean.text == text && t->bean.nodeType == TREE_NODE_CHANNEL)
            return t;
    return nullptr;
}

} // namespace

class TestFaceConfigDlg : public QObject
{
    Q_OBJECT

    template <typename T>
    static T* child(QWidget* w, const char* name)
    {
        // findChild returns null when no child has this object name, and callers use the result
        // without checking it.
        return w->findChild<T*>(QLatin1String(name));
    }
    // The camera tree is the model of the first FaceConfigChnPanel found in the dialog.
    static TreeModel* tree(QWidget* dlg) { return dlg->findChild<FaceConfigChnPanel*>()->Model(); }
    static bool checkCamera(QWidget* dlg, const QString& name)
    {
        TreeItem* item = channelItem(tree(dlg), name);
        if (!item)
            return false;
        // Checks the camera by setting its check state through setData; this returns false if the
        // camera is not in the tree or the model rejects the change.
        return tree(dlg)->setData(tree(dlg)->IndexOfItem(item, QModelIndex()), Qt::Checked, Qt::CheckStateRole);
    }
    static void clickOk(QWidget* dlg) { QTest::mouseClick(child<QPushButton>(dlg, "btnOk"), Qt::LeftButton); }

private slots:
    void init() { resetAndLogin(); }
    void cleanup() { settle(); }

    void newTaskChecks()
    {
        // Collects the text and kind of each message the dialog shows while the test runs.
        PopCatcher pops;
        // Task id -1 opens the dialog for a new task and type 0 selects the blacklist, so nothing
        // is fetched with FaceGetTaskInfo.
        FaceConfigDlg dlg(-1, 0);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(child<QLabel>(&dlg, "Percentage")->text(), QStringLiteral("90%"));
        auto* start = child<QDateTimeEdit>(&dlg, "dateTimeEdit_start");
        auto* end = child<QDateTimeEdit>(&dlg, "dateTimeEdit_end");
        // A new task covers today, from 00:00:00 to 23:59:59.
        QCOMPARE(start->dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0, 0)));
        QCOMPARE(end->dateTime(), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
        QCOMPARE(start->displayFormat(), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        auto* libs = child<QComboBox>(&dlg, "oLibCombo");
        // No library is selected at first, so OK must report it; the list holds two libraries, and
        // the second is Banned with id kBanned.
        QCOMPARE(libs->currentIndex(), -1);
        QCOMPARE(libs->count(), 2);
        QCOMPARE(libs->itemText(1), QStringLiteral("Banned"));
        QCOMPARE(libs->itemData(1).toLongLong(), kBanned);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceGetTaskInfo")), 0);

        // The slider stops at 1 and 100 and the label follows at once.
        auto* slider = child<QSlider>(&dlg, "sliderPublic");
        // The slider keeps its value between 1 and 100, so 0 becomes 1 and 150 becomes 100, and
        // the label changes without waiting for the event loop.
        slider->setValue(0);
        QCOMPARE(child<QLabel>(&dlg, "Percentage")->text(), QStringLiteral("1%"));
        slider->setValue(150);
        QCOMPARE(child<QLabel>(&dlg, "Percentage")->text(), QStringLiteral("100%"));
        // The saved task is later expected to have a threshold of 75.
        slider->setValue(75);

        auto* name = child<CustomEdit>(&dlg, "oNameEdit");
        QCOMPARE(name->maxLength(), 20);

        QStringList expected;
        // Each press of OK stops at the first check that fails, and fixing one field at a time
        // shows the order: name, library, time order, channel.
        clickOk(&dlg);
        expected << QStringLiteral("Please enter a task name.");
        QTest::keyClicks(name, QStringLiteral("Gate"));
        clickOk(&dlg);
        expected << QStringLiteral("Please select a library.");
        libs->setCurrentIndex(0);
        // A start equal to the end fails the time check; a gap of one second is enough to pass.
        end->setDateTime(start->dateTime());
        clickOk(&dlg);
        expected << QStringLiteral("The start time should be earlier than the end time.");
        end->setDateTime(start->dateTime().addSecs(1));
        clickOk(&dlg);
        expected << QStringLiteral("Please select at least one channel.");
        QCOMPARE(pops.texts(), expected);
        QCOMPARE(pops.kinds().mid(0, 3), (QList<int>{0, 0, 0}));
        // None of the rejected presses calls the service, and the dialog stays open.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceAddTaskInfo")), 0);
        QVERIFY(dlg.isVisible());

        // The description is saved exactly as typed, markup included.
        child<QTextEdit>(&dlg, "discript_textEdit")->setPlainText(QStringLiteral("<b>side door</b>"));
        QVERIFY(checkCamera(&dlg, QStringLiteral("Reception Camera")));
        clickOk(&dlg);
        const QStringList add = calls(QStringLiteral("FaceAddTaskInfo"));
        QCOMPARE(add.size(), 1);
        // The add call is made with the new-task id -1, the name, threshold 75, channel 103, and
        // the start and end as epoch seconds, where the end is one second after the start.
        QCOMPARE(add.first(), QStringLiteral("-1, 1, 1, 0, Gate, 75, 103, %1, %2")
                                  .arg(start->dateTime().toSecsSinceEpoch())
                                  .arg(start->dateTime().toSecsSinceEpoch() + 1));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        std::list<CFaceTaskInfo> tasks;
        // Reading the task list back shows the saved remarks and that a new task is enabled
        // (nEnable 1).
        svcm()->FaceGetTaskList(FACE_LIB_BLACKLIST, tasks);
        QCOMPARE(tasks.back().strRemarks, std::string("<b>side door</b>"));
        QCOMPARE(tasks.back().nEnable, 1);
    }

    void tip_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tip");
        // Types 0 and 1 each have their own tip, and any other type, such as 5, leaves the tip
        // empty.
        QTest::newRow("blacklist") << 0 << "Alarm reports when similarity exceeds the threshold";
        QTest::newRow("whitelist") << 1 << "Alarm reports when similarity is below the threshold";
        QTest::newRow("other") << 5 << "";
    }
    void tip()
    {
        QFETCH(int, type);
        QFETCH(QString, tip);
        FaceConfigDlg dlg(-1, type);
        QCOMPARE(dlg.findChildren<QLabel*>(QStringLiteral("TipText")).value(0)->text(), tip);
    }

    void cameraTree()
    {
        PopCatcher pops;
        FaceConfigDlg dlg(-1, 0);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        TreeModel* model = tree(&dlg);
        QVERIFY(channelItem(model, QStringLiteral("Reception Camera")));
        QVERIFY(channelItem(model, QStringLiteral("Dual Lens Right")));
        // Only cameras on devices with face support appear, and only video channels, so alarm
        // inputs are left out.
        QVERIFY(!channelItem(model, QStringLiteral("PTZ Dome")));     // device without the face flag
        QVERIFY(!channelItem(model, QStringLiteral("Corridor Camera")));
        QVERIFY(!findItem(model, QStringLiteral("NVR Alarm In 1")));  // video channels only
        TreeItem* used = channelItem(model, QStringLiteral("Entrance Camera"));
        QVERIFY(used);
        // A camera that another task already uses shows the monitor_sign icon but can still be
        // checked.
        QVERIFY(used->statusIcons.contains(QStringLiteral(":/pic/status/monitor_sign.png")));
        QVERIFY(!channelItem(model, QStringLiteral("Reception Camera"))
                     ->statusIcons.contains(QStringLiteral(":/pic/status/monitor_sign.png")));
        QVERIFY(model->flags(model->IndexOfItem(used, QModelIndex())) & Qt::ItemIsUserCheckable);

        // A camera of another task can be checked; the service refuses it and the dialog stays.
        QTest::keyClicks(child<CustomEdit>(&dlg, "oNameEdit"), QStringLiteral("Twice"));
        child<QComboBox>(&dlg, "oLibCombo")->setCurrentIndex(0);
        QVERIFY(checkCamera(&dlg, QStringLiteral("Entrance Camera")));
        clickOk(&dlg);
        // The service rejects the camera, so the dialog shows its message, stays open without
        // accepting, and keeps the name that was typed.
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("The camera is in use by a monitoring task.")});
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.result() != QDialog::Accepted);
        QCOMPARE(child<CustomEdit>(&dlg, "oNameEdit")->text(), QStringLiteral("Twice"));
    }

    void editKeepsEnabledValue()
    {
        // Task 2 is disabled first, so the saved call shows that an edit keeps nEnable at 0 and
        // does not set it to 1 as a new task does.
        QVERIFY(SvcTesting::SetFaceTaskEnabled(2, 0));
        FaceConfigDlg dlg(2, 1);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Opening the dialog for task 2 loads that task once, by its id.
        QCOMPARE(calls(QStringLiteral("FaceGetTaskInfo")), QStringList{QStringLiteral("2")});
        QCOMPARE(child<CustomEdit>(&dlg, "oNameEdit")->text(), QStringLiteral("Visitor Check"));
        QCOMPARE(child<QComboBox>(&dlg, "oLibCombo")->currentText(), QStringLiteral("Visitors"));
        QCOMPARE(child<QLabel>(&dlg, "Percentage")->text(), QStringLiteral("80%"));
        QCOMPARE(child<QDateTimeEdit>(&dlg, "dateTimeEdit_start")->dateTime().toSecsSinceEpoch(), 1704067200LL);
        QList<long long> checked;
        // Only channel 110, the camera of task 2, comes back checked.
        tree(&dlg)->GetCheckedIds(checked, TREE_NODE_CHANNEL, true, true);
        QCOMPARE(checked, QList<long long>{110});
        clickOk(&dlg);
        const QStringList modify = calls(QStringLiteral("FaceModifyTaskInfo"));
        QCOMPARE(modify.size(), 1);
        // Only the start of the call is compared, id 2 with enable 0 up to the start time, so the
        // end time is not checked.
        QVERIFY2(modify.first().startsWith(QStringLiteral("2, 0, 4, 1, Visitor Check, 80, 110, 1704067200, ")),
                 qPrintable(modify.first()));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    void editUnknownTask()
    {
        PopCatcher pops;
        // No task has id 42, so the constructor shows the not-found error at once and leaves the
        // library and name empty.
        FaceConfigDlg dlg(42, 0);
        QCOMPARE(pops.texts(), QStringList{errorText(SVC_ERR_NOT_FOUND)});
        QCOMPARE(child<QComboBox>(&dlg, "oLibCombo")->currentIndex(), -1);
        QCOMPARE(child<CustomEdit>(&dlg, "oNameEdit")->text(), QString());
    }
};

QV_TEST_CLASS(TestFaceConfigDlg)
#include "tst_face_configdlg.moc"
