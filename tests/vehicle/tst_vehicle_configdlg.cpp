// The monitoring task dialog: defaults, the checks of OK in their order, the plate edit, the
// photo chooser (size limit, files that are no image, special files) and editing stored tasks.
#include "custom_datetimeedit.h"
#include "custom_edit.h"
#include "map_picadd.h"
#include "vehicle_clickedlabel.h"
#include "vehicle_configdlg.h"
#include "vehicle_test_util.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace vehicletest;

// Each test resets the service first, so the stored tasks start from the same seeded values;
// picture files go into a temporary folder that is removed with the test object.
class TestVehicleConfigDlg : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // keyClicks types through the edits' own input rules, so a plate is filtered the way plateEdit
    // shows.
    static void fill(VehicleConfigDlg& dlg, const QString& name, const QString& plate)
    {
        QTest::keyClicks(dlg.oNameEdit, name);
        QTest::keyClicks(dlg.PlateNumEdit, plate);
    }
    static void ok(VehicleConfigDlg& dlg) { QTest::mouseClick(dlg.btnOK, Qt::LeftButton); }
    // The seam hands back the given path in place of a file chooser and records the chooser's
    // title. A shown preview is clicked to change the photo; otherwise the add widget gets a
    // press. Exactly one chooser must have been asked for.
    static void choosePhoto(VehicleConfigDlg& dlg, const QString& path)
    {
        Seam seam;
        seam.path = path;
        if (dlg.photoLabel->isVisible())
            QTest::mouseClick(dlg.photoLabel, Qt::LeftButton);
        else
            QTest::mousePress(dlg.picAdd, Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList({QStringLiteral("Choose Vehicle Photo")}));
    }
    // The read's result is not checked, so a failed read yields a default task.
    static CVehicleTaskInfo stored(int id)
    {
        CVehicleTaskInfo t;
        svcm()->VehicleGetTaskInfo(id, t);
        return t;
    }
    QString file(const QString& name, const QByteArray& data)
    {
        const QString path = m_dir.filePath(name);
        writeFile(path, data);
        return path;
    }

private slots:
    // Resets before every test because these tests add and edit stored tasks.
    void init() { resetAndLogin(); }

    // Id -1 opens the dialog for adding. Start defaults to midnight today and end to 23:59:59 the
    // same day; there are 31 province prefixes with 京 first, and five causes with the first one
    // chosen.
    void addDefaults()
    {
        VehicleConfigDlg dlg(-1);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Monitoring Task"));
        const QDate today = QDate::currentDate();
        QCOMPARE(dlg.dateTimeEdit_start->dateTime(), QDateTime(today, QTime(0, 0, 0)));
        QCOMPARE(dlg.dateTimeEdit_end->dateTime(), QDateTime(today, QTime(23, 59, 59)));
        QCOMPARE(dlg.PlateNumBox->count(), 31);
        QCOMPARE(dlg.PlateNumBox->currentText(), QStringLiteral("京"));
        QCOMPARE(dlg.reasonBox->currentText(), QStringLiteral("Robbed Vehicle"));
        QCOMPARE(dlg.reasonBox->count(), 5);
        QVERIFY(dlg.oNameEdit->text().isEmpty() && dlg.PlateNumEdit->text().isEmpty());
        QVERIFY(dlg.picAdd->isVisible());
        QVERIFY(!dlg.photoLabel->isVisible());
        QCOMPARE(dlg.oNameEdit->maxLength(), 20);
    }

    // The rows follow OK's checks in order: name, plate, cause, times. Each row passes every check
    // before the one it fails, so its message shows which check comes next. Cause -1 leaves no
    // cause selected. Three blanks count as a name, and with the default times that task is added.
    void okChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<int>("cause");
        QTest::addColumn<bool>("sameTimes");
        QTest::addColumn<QString>("message");
        QTest::newRow("all empty") << "" << "" << -1 << true << "Please enter the task name.";
        QTest::newRow("no plate") << "Gate" << "" << -1 << true << "Please enter the plate number.";
        QTest::newRow("no cause") << "Gate" << "AB1" << -1 << true << "Please select a cause.";
        QTest::newRow("start equals end") << "Gate" << "AB1" << 2 << true
                                          << "The start time should be earlier than the end time.";
        QTest::newRow("blanks are a name") << "   " << "AB1" << 2 << false << "";
    }
    // A refused OK shows one message of kind 0, adds nothing and leaves the dialog open. Rows that
    // chose a cause are then retried with the end one second after the start, which OK accepts.
    void okChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, plate);
        QFETCH(int, cause);
        QFETCH(bool, sameTimes);
        QFETCH(QString, message);
        PopCatcher pops;
        VehicleConfigDlg dlg(-1);
        dlg.show();
        fill(dlg, name, plate);
        dlg.reasonBox->setCurrentIndex(cause);
        // Equal start and end fail the time check, which only the last refusing row reaches.
        if (sameTimes)
            dlg.dateTimeEdit_end->setDateTime(dlg.dateTimeEdit_start->dateTime());
        ok(dlg);
        if (message.isEmpty()) {
            QCOMPARE(calls("VehicleAddTaskInfo").size(), 1);
            QVERIFY(pops.isEmpty());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            return;
        }
        QCOMPARE(pops.texts(), QStringList({message}));
        QCOMPARE(pops.kinds(), QList<int>({0}));
        QVERIFY(calls("VehicleAddTaskInfo").isEmpty());
        QVERIFY(dlg.isVisible());
        // One second apart is enough.
        if (cause >= 0) {
            dlg.dateTimeEdit_end->setDateTime(dlg.dateTimeEdit_start->dateTime().addSecs(1));
            ok(dlg);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
    }

    void addWithPhoto()
    {
        PopCatcher pops;
        const QByteArray bytes = png(320, 240);
        VehicleConfigDlg dlg(-1);
        dlg.show();
        fill(dlg, QStringLiteral("Blue van"), QStringLiteral("AB12345"));
        choosePhoto(dlg, file(QStringLiteral("van.png"), bytes));
        QVERIFY(dlg.photoLabel->isVisible());
        QVERIFY(!dlg.picAdd->isVisible());
        const QImage preview = dlg.photoLabel->pixmap()->toImage();
        // The preview is scaled to width 160, so 320x240 becomes 160x120.
        QCOMPARE(preview.size(), QSize(160, 120));
        QCOMPARE(QColor(preview.pixel(0, 60)), QColor(210, 210, 210));
        QCOMPARE(QColor(preview.pixel(159, 119)), QColor(210, 210, 210));
        QCOMPARE(QColor(preview.pixel(80, 60)), QColor(40, 90, 160));
        // The preview frames itself under the mouse.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(dlg.photoLabel, &enter);
        // Entering draws a 2-pixel grey border; leaving sets the border width back to 0.
        QCOMPARE(dlg.photoLabel->styleSheet(), QStringLiteral("border-width: 2px;border-style: solid;border-color: #b0b0b0;"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(dlg.photoLabel, &leave);
        QCOMPARE(dlg.photoLabel->styleSheet(), QStringLiteral("border-width: 0px;"));

        ok(dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(pops.isEmpty());
        const QStringList adds = calls("VehicleAddTaskInfo");
        QCOMPARE(adds.size(), 1);
        // The journal shows id -1, status 1 and the default prefix 京 joined to the typed plate.
        QVERIFY2(adds[0].startsWith(QStringLiteral("-1, 1, Blue van, 京AB12345, ")), qPrintable(adds[0]));
        std::list<CVehicleTaskInfo> tasks;
        svcm()->VehicleGetTaskList(tasks);
        // The stored bytes equal the file's bytes exactly, the cause is index 0 and the start is
        // midnight today.
        QCOMPARE(tasks.back().baPicData, bytes);
        QCOMPARE(tasks.back().nCause, 0);
        QCOMPARE(tasks.back().nStartTime, int(QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch()));

        // A tall picture keeps its proportions.
        choosePhoto(dlg, file(QStringLiteral("tall.png"), png(100, 301)));
        // A new choice replaces the preview even after saving; at width 160, 301 * 160 / 100 =
        // 481.6 shows as 481.
        QCOMPARE(dlg.photoLabel->pixmap()->size(), QSize(160, 481));
    }

    // The edit takes at most seven characters, upper case letters and digits only, and its first
    // character must be a letter. So a1 loses the a as lower case and then the 1 as a leading
    // digit, while Ab1 drops only the b.
    void plateEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one letter") << "A" << "A";
        QTest::newRow("seven") << "AB12345" << "AB12345";
        QTest::newRow("eighth refused") << "AB123456" << "AB12345";
        QTest::newRow("lower case") << "a1" << "";
        QTest::newRow("leading digit dropped") << "1AB" << "AB";
        QTest::newRow("lower inside") << "Ab1" << "A1";
    }
    void plateEdit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        VehicleConfigDlg dlg(-1);
        dlg.show();
        QTest::keyClicks(dlg.PlateNumEdit, typed);
        QCOMPARE(dlg.PlateNumEdit->text(), shown);
    }

    // 2097152 bytes is 2 * 1024 * 1024, the largest file taken; one more byte is refused with a
    // message. A text file named .jpg is refused as undecodable. A named pipe, a missing path or a
    // folder is refused without a message, and the row passes only if choosing it returns. A link
    // is followed to its picture.
    void photoFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("taken");
        QTest::newRow("2097152 bytes") << "max" << "" << true;
        QTest::newRow("2097153 bytes") << "over" << "Oversize file. Please use image under 2 M." << false;
        QTest::newRow("text named jpg") << "text" << "Error occurred when opening image file." << false;
        QTest::newRow("fifo") << "fifo" << "" << false;
        QTest::newRow("missing") << "missing" << "" << false;
        QTest::newRow("link to a picture") << "link" << "" << true;
        QTest::newRow("folder") << "folder" << "" << false;
    }
    // Works on the stored task that already has a photo, so a refused choice can be seen to keep
    // it.
    void photoFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(bool, taken);
        const QByteArray before = stored(kTaskPhoto).baPicData;
        QVERIFY(!before.isEmpty());
        QByteArray expected;
        QString path = m_dir.filePath(kind);
        // The folder lives across rows, so leftovers are removed first; mkfifo fails on an
        // existing path.
        QFile::remove(path);
        // The link row points at the same 2097152-byte picture and expects those bytes to be
        // stored.
        if (kind == "max" || kind == "link")
            path = file(QStringLiteral("max.png"), expected = paddedPng(2097152));
        else if (kind == "over")
            path = file(QStringLiteral("over.png"), paddedPng(2097153));
        else if (kind == "text")
            path = file(QStringLiteral("x.jpg"), "not a picture at all\n");
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "folder")
            path = m_dir.path();
        if (kind == "link") {
            const QString link = m_dir.filePath(QStringLiteral("link.png"));
            QFile::remove(link);
            QVERIFY(QFile::link(path, link));
            path = link;
        }

        PopCatcher pops;
        VehicleConfigDlg dlg(kTaskPhoto);
        dlg.show();
        QVERIFY(dlg.photoLabel->isVisible());
        const QImage previewBefore = dlg.photoLabel->pixmap()->toImage();
        choosePhoto(dlg, path);
        // Only the oversize and text rows show a message.
        QCOMPARE(pops.texts(), message.isEmpty() ? QStringList() : QStringList({message}));
        // A refused choice leaves the old preview in place.
        if (!taken)
            QCOMPARE(dlg.photoLabel->pixmap()->toImage(), previewBefore);
        ok(dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // OK saves either the new bytes or the earlier ones unchanged.
        QCOMPARE(stored(kTaskPhoto).baPicData, taken ? expected : before);
    }

    // Edit mode loads the stored task and splits its plate into the province prefix in the combo
    // and the rest in the edit. Saving keeps the status, end time and empty photo as stored.
    void editStoredTasks()
    {
        PopCatcher pops;
        // Disabled, no photo: the state is kept.
        {
            VehicleConfigDlg dlg(kTaskOff);
            dlg.show();
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Edit Monitoring Task"));
            QCOMPARE(dlg.oNameEdit->text(), QStringLiteral("Parking Violator"));
            QCOMPARE(dlg.PlateNumBox->currentText(), QStringLiteral("沪"));
            QCOMPARE(dlg.PlateNumEdit->text(), QStringLiteral("B7Q2K9"));
            QCOMPARE(dlg.reasonBox->currentText(), QStringLiteral("Traffic Violation"));
            QCOMPARE(dlg.dateTimeEdit_start->dateTime().toSecsSinceEpoch(), qint64(1704067200));
            QVERIFY(dlg.picAdd->isVisible());
            ok(dlg);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            const CVehicleTaskInfo t = stored(kTaskOff);
            QCOMPARE(t.nStatus, 0);
            QCOMPARE(t.nEndTime, 2051222400);
            QVERIFY(t.baPicData.isEmpty());
        }
        // No cause: OK refuses until one is chosen.
        {
            // A stored task without a cause opens with none selected; index 4 is saved as cause 4.
            VehicleConfigDlg dlg(kTaskNoCause);
            dlg.show();
            QCOMPARE(dlg.reasonBox->currentIndex(), -1);
            ok(dlg);
            QCOMPARE(pops.texts(), QStringList({QStringLiteral("Please select a cause.")}));
            dlg.reasonBox->setCurrentIndex(4);
            ok(dlg);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(stored(kTaskNoCause).nCause, 4);
        }
        // An unlisted prefix gives way to the first province.
        {
            // The stored plate is XAB123. X is not in the list, so the combo falls back to 京, the
            // edit shows AB123 and saving stores 京AB123.
            VehicleConfigDlg dlg(kTaskForeign);
            dlg.show();
            QCOMPARE(dlg.PlateNumBox->currentText(), QStringLiteral("京"));
            QCOMPARE(dlg.PlateNumEdit->text(), QStringLiteral("AB123"));
            ok(dlg);
            QCOMPARE(QString::fromStdString(stored(kTaskForeign).strPlateNo), QStringLiteral("京AB123"));
        }
        // A stored photo that does not decode is kept as it is.
        {
            CVehicleTaskInfo t = stored(kTaskOff);
            t.baPicData = "broken";
            QVERIFY(SvcTesting::SetVehicleTask(t));
            VehicleConfigDlg dlg(kTaskOff);
            dlg.show();
            QVERIFY(dlg.picAdd->isVisible());
            // Changing the name gives OK something to save.
            QTest::keyClicks(dlg.oNameEdit, QStringLiteral("2"));
            ok(dlg);
            // The service refuses bytes that are no image; nothing is lost.
            QCOMPARE(pops.texts().last(), errorText(5028));
            QCOMPARE(stored(kTaskOff).baPicData, QByteArray("broken"));
        }
    }

    // The next task read fails with 1001, so the dialog shows that error, disables OK and leaves
    // the fields empty. Cancel still rejects, nothing is modified and the stored photo stays.
    void failedRead()
    {
        PopCatcher pops;
        SvcTesting::FailNext(QStringLiteral("VehicleGetTaskInfo"), 1001);
        VehicleConfigDlg dlg(kTaskPhoto);
        dlg.show();
        QCOMPARE(pops.texts(), QStringList({errorText(1001)}));
        QVERIFY(!dlg.btnOK->isEnabled());
        QVERIFY(dlg.oNameEdit->text().isEmpty());
        QTest::mouseClick(dlg.btnCancel, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(calls("VehicleModifyTaskInfo").isEmpty());
        QVERIFY(!stored(kTaskPhoto).baPicData.isEmpty());
    }
};

QV_TEST_CLASS(TestVehicleConfigDlg)
#include "tst_vehicle_configdlg.moc"
