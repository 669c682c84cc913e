/*
 * Tests for the device status window and the disk distribution table. Each status test first
 * shapes the service's answers through SvcTesting (disks, recording states, failures, delays). It
 * then builds a CStatusWindow, calls RefreshStatus, waits for the window's worker thread and reads
 * the model through small helpers that find rows by their column 0 text. Qt runs init before every
 * test slot, so each test starts again from resetAndLogin. The disk table tests paint
 * DiskDistributeDelegate cells into images and check pixel colours. They also drive
 * DevDiskTableView with synthetic mouse moves and check the assigned amount and the data_changed
 * signal.
 */
#include "qv_test.h"
#include "custom_check.h"
#include "device_status_modelex.h"
#include "device_status_tableview.h"
#include "device_status_window.h"
#include "device_test_util.h"
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QSet>
#include <QToolTip>
#include <QPainter>
#include <QHeaderView>

using namespace devtest;

// The device status window: rows of NVRs and IPCs, unfolding, recording, disks, refresh.
class TestDevStatusWindow : public QObject
{
    Q_OBJECT

    static int rowOf(const CStatusWindow& w, const QString& name)
    {
        // Linear scan over the current model rows: returns the first row whose column 0 text
        // matches, or -1 when no row does, so a duplicate name always resolves to its upper row.
        for (int r = 0; r < w.Model()->rowCount(); ++r)
            if (w.Model()->index(r, 0).data().toString() == name)
                return r;
        return -1;
    }
    static QString cell(const CStatusWindow& w, int row, int column)
    {
        // An invalid index or an empty role converts to an empty QString, so a missing row or cell
        // reads as "" rather than failing.
        return w.Model()->index(row, column).data().toString();
    }
    static QStringList names(const CStatusWindow& w)
    {
        // Column 0 texts in display order; the tests slice this with mid() to check that camera
        // rows sit right under their device.
        QStringList out;
        for (int r = 0; r < w.Model()->rowCount(); ++r)
            out << cell(w, r, 0);
        return out;
    }
    static void press(CStatusWindow& w, int row, int x, int column = 0)
    {
        // x is measured from the cell's own left edge, so a test can probe the fold area of column
        // 0 one pixel at a time.
        DevStatusTableView* view = w.Form()->tableView;
        const QRect r = view->visualRect(w.Model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(r.left() + x, r.center().y()));
    }
    static void waitWorker(CStatusWindow& w)
    {
        // QTRY_VERIFY keeps processing events while it polls, up to its timeout; the extra
        // processEvents gives pending events one more pass before the model is read.
        QTRY_VERIFY(w.Worker().isFinished());
        QCoreApplication::processEvents();
    }

private slots:
    // Runs before every test slot, so state left by one test does not leak into the next.
    void init() { resetAndLogin(); }

    // Which devices become rows, and the texts, roles and painting of their cells.
    void rowsAndTexts()
    {
        // Device 101 gets one disk; the expected "Normal(3GB/4GB)" matches (4096-1024)/1024 = 3 GB
        // before the slash and 4096/1024 = 4 GB after it.
        CDiskListInfo disks;
        disks.nState = 2;
        disks.nTotalMB = 4096;
        disks.nUsedMB = 1024;
        CDiskInfo d;
        d.nDiskNo = 1;
        d.nState = 3;
        disks.listDisk.push_back(d);
        SvcTesting::SetDeviceDisks(101, &disks);
        SvcTesting::SetRecordingState("QVD000110", 1);
        SvcTesting::SetRecordingState("QVD000111", 0);
        CStatusWindow w;
        // The tester checks the model's consistency on every change for the life of the window.
        QAbstractItemModelTester tester(w.Model());
        QCOMPARE(w.windowTitle(), QStringLiteral("Status"));
        QVERIFY(w.findChild<QPushButton*>("btnPublic"));
        // The pass runs on the worker thread, so rows only exist after waitWorker.
        w.RefreshStatus();
        waitWorker(w);
        const QStringList shown = names(w);
        QVERIFY(shown.contains("NVR Main"));
        QVERIFY(shown.contains("NVR Backup"));
        QVERIFY(shown.contains("Lobby Camera"));
        QVERIFY(shown.contains("Cloud Recorder"));
        QVERIFY(shown.contains("Cloud Camera"));
        // Not NVR or IPC kinds, cameras of recorders, decoders.
        for (const char* other : {"Dual Lens Camera", "Fisheye Hall", "Decoder 1", "Entrance Camera", "Alarm Host",
                                  "Shared Cloud Camera"})
            QVERIFY2(!shown.contains(other), other);
        // Before any unfolding, every row is a device row of one of the two kinds.
        for (int r = 0; r < w.Model()->rowCount(); ++r)
            QVERIFY(cell(w, r, 1) == "NVR" || cell(w, r, 1) == "IPC");

        const int nvr = rowOf(w, "NVR Main");
        QCOMPARE(cell(w, nvr, 1), QStringLiteral("NVR"));
        // A recorder row has an empty column 4; only IPC rows show a recording text.
        QCOMPARE(cell(w, nvr, 4), QString());
        QCOMPARE(cell(w, nvr, 5), QStringLiteral("Normal(3GB/4GB)"));
        QCOMPARE(cell(w, rowOf(w, "NVR Backup"), 5), QStringLiteral("Abnormal(488GB/3726GB)"));
        // The cloud recorder's disk query fails.
        QCOMPARE(cell(w, rowOf(w, "Cloud Recorder"), 5), QStringLiteral("--"));
        const int lobby = rowOf(w, "Lobby Camera");
        QCOMPARE(cell(w, lobby, 1), QStringLiteral("IPC"));
        // Column 3 holds a bool; Archive Camera below pairs false there with "NA" in column 4.
        QCOMPARE(w.Model()->index(lobby, 3).data().toBool(), true);
        QCOMPARE(cell(w, lobby, 4), QStringLiteral("true"));
        QCOMPARE(cell(w, rowOf(w, "Corridor Camera"), 4), QStringLiteral("false"));
        QCOMPARE(cell(w, rowOf(w, "Archive Camera"), 4), QStringLiteral("NA"));
        QCOMPARE(w.Model()->index(rowOf(w, "Archive Camera"), 3).data().toBool(), false);
        // An IPC row carries no disk value at all in column 5, unlike the "--" of a recorder whose
        // disk query failed.
        QVERIFY(!w.Model()->index(lobby, 5).data().isValid());
        // kFoldRole is 1 on a folded device, 2 once unfolded (see unfoldAndRefresh) and 0 on
        // camera rows.
        QCOMPARE(w.Model()->index(nvr, 0).data(EncodeDevStatusModelEx::kFoldRole).toInt(), 1);
        QCOMPARE(w.Model()->index(lobby, 0).data(EncodeDevStatusModelEx::kDeviceRole).toBool(), true);

        // The painted cell: "Yes" beside the recording icon.
        w.resize(900, 546);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QImage img = w.Form()->tableView->viewport()->grab().toImage();
        QVERIFY(!img.isNull());
        // Unfolded recorder, for a look at the window ($QV_SHOT_DIR).
        w.OnExpandRow(nvr);
        // The screenshot is written only when the variable is set, so normal runs leave no files.
        if (qEnvironmentVariableIsSet("QV_SHOT_DIR"))
            w.grab().save(qEnvironmentVariable("QV_SHOT_DIR") + "/status_window.png");
    }

    // Unfolding puts the cameras below their device; x 19 unfolds, x 20 does not; Refresh
    // folds everything.
    void unfoldAndRefresh()
    {
        CStatusWindow w;
        QAbstractItemModelTester tester(w.Model());
        w.resize(900, 1000);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.RefreshStatus();
        waitWorker(w);
        const int before = w.Model()->rowCount();
        int nvr = rowOf(w, "NVR Main");
        // A press at x 20 lies outside the fold area, and one in column 1 is ignored, so neither
        // changes the row count.
        press(w, nvr, 20);
        QCOMPARE(w.Model()->rowCount(), before);
        press(w, nvr, 5, 1);
        QCOMPARE(w.Model()->rowCount(), before);
        press(w, nvr, 19);
        // NVR Main has four cameras (the service test expects map[101].size() == 4), so unfolding
        // adds exactly four rows.
        QCOMPARE(w.Model()->rowCount(), before + 4);
        QCOMPARE(names(w).mid(nvr, 5),
                 (QStringList{"NVR Main", "Entrance Camera", "Reception Camera", "Stairs Camera", "Roof Camera"}));
        // Camera rows show "Camera" as their kind and leave column 2 empty.
        QCOMPARE(cell(w, nvr + 1, 1), QStringLiteral("Camera"));
        QCOMPARE(cell(w, nvr + 1, 2), QString());
        QCOMPARE(w.Model()->index(nvr, 0).data(EncodeDevStatusModelEx::kFoldRole).toInt(), 2);
        QCOMPARE(w.Model()->index(nvr + 1, 0).data(EncodeDevStatusModelEx::kFoldRole).toInt(), 0);
        // The offline roof camera shows NA.
        QCOMPARE(cell(w, nvr + 4, 4), QStringLiteral("NA"));
        // ShownRows lines up with the model rows; each camera row keeps its recorder's id as
        // m_nParentDevId.
        QCOMPARE(w.ShownRows().at(nvr + 1).m_nParentDevId, 101LL);

        // A second device unfolded: its camera right below it.
        const int backup = rowOf(w, "NVR Backup");
        press(w, backup, 3);
        QCOMPARE(names(w).mid(backup, 2), (QStringList{"NVR Backup", "Backup Camera"}));
        QCOMPARE(names(w).mid(nvr, 2), (QStringList{"NVR Main", "Entrance Camera"}));

        // Folding removes only this device's cameras.
        press(w, nvr, 10);
        QCOMPARE(w.Model()->rowCount(), before + 1);
        QVERIFY(!names(w).contains("Entrance Camera"));
        QVERIFY(names(w).contains("Backup Camera"));

        // The refresh button rebuilds from the service, and every device comes back folded
        // (kFoldRole 1).
        QTest::mouseClick(w.findChild<QPushButton*>("btnPublic"), Qt::LeftButton);
        waitWorker(w);
        QCOMPARE(w.Model()->rowCount(), before);
        QVERIFY(!names(w).contains("Backup Camera"));
        QCOMPARE(w.Model()->index(rowOf(w, "NVR Backup"), 0).data(EncodeDevStatusModelEx::kFoldRole).toInt(), 1);

        // A press below the last row only drops the current index.
        w.Form()->tableView->setCurrentIndex(w.Model()->index(0, 1));
        QTest::mouseClick(w.Form()->tableView->viewport(), Qt::LeftButton, {},
                          QPoint(5, w.Form()->tableView->viewport()->height() - 2));
        QVERIFY(!w.Form()->tableView->currentIndex().isValid());
    }

    // A recording change reported for a folded camera reaches it when unfolded; the state of
    // the last refresh is carried into the next.
    void recordingChanges()
    {
        // The test expects this code to belong to Entrance Camera, the first camera under NVR
        // Main.
        const QString cam = SvcTesting::CameraCode(102);
        SvcTesting::SetRecordingState(cam, 1);
        CStatusWindow w;
        w.RefreshStatus();
        waitWorker(w);
        int nvr = rowOf(w, "NVR Main");
        w.OnExpandRow(nvr);
        QCOMPARE(cell(w, nvr + 1, 0), QStringLiteral("Entrance Camera"));
        QCOMPARE(cell(w, nvr + 1, 4), QStringLiteral("true"));
        // Fold, report the change while the camera has no row, then unfold: the new state must
        // come from stored data, not from a visible row.
        w.OnExpandRow(nvr);
        w.OnRecStatusChanged(cam, false);
        w.OnExpandRow(nvr);
        QCOMPARE(cell(w, nvr + 1, 4), QStringLiteral("false"));

        // Only changes are reported: after a refresh the carried state matches, no signal.
        SvcTesting::SetRecordingState(cam, 0);
        // Created before the refresh, the spy sees only signals from this one pass.
        QSignalSpy changes(&w.Worker(), &RefreshStatusThread::rec_status_changed);
        w.RefreshStatus();
        waitWorker(w);
        for (const QList<QVariant>& c : changes)
            QVERIFY(c.at(0).toString() != cam);
    }

    // The disk tip: one line per disk, red while shown; the palette comes back when it hides
    // and when the window hides.
    void diskTip()
    {
        CDiskListInfo disks;
        disks.nState = 1;
        disks.nTotalMB = 2048;
        disks.nUsedMB = 1024;
        // The expected tip maps states 3, 5, 0 and 9 to "Running", "Abnormal", "No disk" and "--".
        const int states[] = {3, 5, 0, 9};
        for (int i = 0; i < 4; ++i) {
            CDiskInfo d;
            d.nDiskNo = i + 1;
            d.nState = states[i];
            disks.listDisk.push_back(d);
        }
        SvcTesting::SetDeviceDisks(101, &disks);
        // Saved before the window exists, so restoring can be compared with the untouched
        // application palette.
        const QPalette original = QToolTip::palette();
        CStatusWindow w;
        w.resize(900, 546);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.RefreshStatus();
        waitWorker(w);
        const int nvr = rowOf(w, "NVR Main");
        w.mouseEnterDevView(w.Model()->index(nvr, 5));
        // QTRY_COMPARE waits because the tip text is only checked after events run.
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Disk1 : Running\nDisk2 : Abnormal\nDisk3 : No disk\nDisk4 : --"));
        QCOMPARE(QToolTip::palette().color(QPalette::Button), QColor(255, 0, 0));
        // Moving to another column hides the tip, and both Window and ToolTipBase colours must
        // match the saved palette again.
        w.mouseEnterDevView(w.Model()->index(nvr, 4));
        QTRY_VERIFY(QToolTip::text().isEmpty());
        QCOMPARE(QToolTip::palette().color(QPalette::Window), original.color(QPalette::Window));
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), original.color(QPalette::ToolTipBase));

        // No tip over a device whose disks are unknown.
        w.mouseEnterDevView(w.Model()->index(rowOf(w, "Cloud Recorder"), 5));
        QVERIFY(QToolTip::text().isEmpty());

        w.mouseEnterDevView(w.Model()->index(nvr, 5));
        QTRY_VERIFY(!QToolTip::text().isEmpty());
        // Hiding the window through its cancel button must also restore the palette while a tip is
        // up.
        QTest::mouseClick(w.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
        QVERIFY(w.isHidden());
        QCOMPARE(QToolTip::palette().color(QPalette::Window), original.color(QPalette::Window));
        QCOMPARE(w.Model()->index(nvr, 0).data(Qt::BackgroundRole).value<QColor>(), QColor("#5a7091"));
    }

    // The auto refresh check box, the spin box's range and the timer it drives.
    void autoRefresh()
    {
        CStatusWindow w;
        w.show();
        QTimer* timer = w.Timer();
        QVERIFY(!timer->isActive());
        // The spin box clamps to 10..99; the timer interval is its value in seconds, e.g. 30 gives
        // 30000 ms.
        w.Form()->spinBox->setValue(5);
        QCOMPARE(w.Form()->spinBox->value(), 10);
        w.Form()->spinBox->setValue(150);
        QCOMPARE(w.Form()->spinBox->value(), 99);
        w.Form()->spinBox->setValue(30);
        // Form()->checkBox holds an inner QCheckBox, and the click has to reach that inner widget.
        QTest::mouseClick(w.Form()->checkBox->findChild<QCheckBox*>(), Qt::LeftButton);
        QVERIFY(w.Form()->checkBox->isChecked());
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 30000);
        // Changing the value while the timer runs updates its interval at once.
        w.Form()->spinBox->setValue(12);
        QCOMPARE(timer->interval(), 12000);
        // Hiding does not stop it; a timeout refreshes.
        w.hide();
        QVERIFY(timer->isActive());
        // Emitting timeout directly avoids waiting for the real interval; the journal is expected
        // to hold the list call right after the emit, before waiting for the worker.
        SvcTesting::ClearJournal();
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(calls("DevGetAllDevAndCameraMap").size(), 1);
        waitWorker(w);
        QTest::mouseClick(w.Form()->checkBox->findChild<QCheckBox*>(), Qt::LeftButton);
        QVERIFY(!timer->isActive());
    }

    // A failed list keeps the rows; a device whose record fails is left out with its cameras.
    void failures()
    {
        CStatusWindow w;
        w.RefreshStatus();
        waitWorker(w);
        const QStringList before = names(w);
        QVERIFY(before.contains("NVR Main"));
        // With the list call failing once, the rows are compared straight away, without waiting
        // for a worker.
        SvcTesting::FailNext("DevGetAllDevAndCameraMap", SVC_ERR_SYSTEM, 1);
        w.RefreshStatus();
        QCOMPARE(names(w), before);
        // Every record fetch for device 101 fails from here on; AllRows also holds folded cameras,
        // so the check covers the cameras too.
        SvcTesting::FailFor("DevGetElement", "101", SVC_ERR_SYSTEM);
        w.RefreshStatus();
        waitWorker(w);
        QVERIFY(!names(w).contains("NVR Main"));
        for (const CDevStatusBean& b : w.AllRows())
            QVERIFY(b.m_nParentDevId != 101);
        // Only one row drops because the cameras of 101 were folded and never shown.
        QCOMPARE(names(w).size(), before.size() - 1);
    }

    // Destroying the window during a pass waits for the worker; no dangling record.
    void destroyDuringPass()
    {
        auto* w = new CStatusWindow;
        // The 150 ms delay keeps the pass running when the window is deleted.
        SvcTesting::DelayNext("AvIsRecording", 150, 1);
        w->RefreshStatus();
        QVERIFY(w->Worker().isRunning());
        delete w;
        // A second refresh while a pass runs stops it first.
        CStatusWindow v;
        SvcTesting::DelayNext("AvIsRecording", 150, 1);
        v.RefreshStatus();
        // The second call must stop the first pass; a populated model shows that the later pass
        // completed.
        v.RefreshStatus();
        waitWorker(v);
        QVERIFY(v.Model()->rowCount() > 0);
    }

    // The service side: every device with its cameras, recorders' disks, recording index.
    void serviceStatus()
    {
        // These calls go straight to the service, without any window.
        CServiceManager* svc = CServiceManager::GetInstance();
        std::map<long long, std::list<CCameraInfo>> map;
        QCOMPARE(svc->DevGetAllDevAndCameraMap(map), 0);
        // Device ids are keys, cameras are list values; 102 is not a device key.
        QVERIFY(map.count(101) && map.count(110) && map.count(130));
        QVERIFY(!map.count(102));
        QCOMPARE(int(map[101].size()), 4);
        QCOMPARE(QString::fromStdString(map[101].front().strName), QStringLiteral("Entrance Camera"));
        QSet<QString> codes;
        int total = 0;
        for (const auto& e : map)
            for (const CCameraInfo& c : e.second) {
                codes.insert(QString::fromStdString(c.strCode));
                ++total;
            }
        // A set as large as the total count means no two cameras share a code across all devices.
        QCOMPARE(codes.size(), total);
        CDiskListInfo disks;
        QCOMPARE(svc->DevGetDiskStatus(101, disks), 0);
        QCOMPARE(disks.nState, 2);
        QCOMPARE(int(disks.listDisk.size()), 4);
        QSet<int> states;
        for (const CDiskInfo& d : disks.listDisk)
            states.insert(d.nState);
        QVERIFY(states.size() >= 3);
        // Device 120 answers with state 1, device 151's query fails, and device 110 reports
        // SVC_ERR_NOT_SUPPORTED.
        QCOMPARE(svc->DevGetDiskStatus(120, disks), 0);
        QCOMPARE(disks.nState, 1);
        QVERIFY(svc->DevGetDiskStatus(151, disks) != 0);
        QCOMPARE(svc->DevGetDiskStatus(110, disks), int(SVC_ERR_NOT_SUPPORTED));
        int rec = -1;
        QCOMPARE(svc->AvIsRecording("QVD000101", 0, rec), 0);
        QCOMPARE(rec, 0);   // nothing recorded in 1970
        // An unknown camera code makes the call fail rather than report 0.
        QVERIFY(svc->AvIsRecording("no such code", 0, rec) != 0);

        // A copy compares equal, and a change to shareExpiry alone makes the beans differ.
        CDeviceBean a;
        QCOMPARE(svc->DevGetElement(101, a), 0);
        CDeviceBean b = a;
        QVERIFY(a == b);
        b.shareExpiry = 1;
        QVERIFY(!(a == b));
    }
};

QV_TEST_CLASS(TestDevStatusWindow)

#include "device_disk_delegate.h"
#include "device_disk_tableview.h"
#include <QStandardItemModel>

// The disk table: the bar's parts, the sum, dragging along the bar.
class TestDevDiskTable : public QObject
{
    Q_OBJECT

    static QImage paintCell(DiskDistributeDelegate& d, QStandardItemModel& model, int column, int width)
    {
        // Black fill marks pixels the delegate left unpainted; the height of 60 puts y 30
        // mid-cell.
        QImage img(width, 60, QImage::Format_ARGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        QStyleOptionViewItem opt;
        opt.rect = QRect(0, 0, width, 60);
        opt.state = QStyle::State_Enabled;
        d.paint(&p, opt, model.index(0, column));
        p.end();
        return img;
    }

private slots:
    // The bar's colours and widths for one disk row.
    void bar()
    {
        // With S = 300 the expected pixels match 1000-400-100 = 500 units as 150 px red, 100 units
        // as 30 px blue and 400 units left grey.
        QList<DiskDistributeRow> rows{{"Disk 1", 1000, 400, 100}};
        QList<int> assigned{0};
        QStandardItemModel model(1, 3);
        DiskDistributeDelegate d;
        d.SetDiskData(&rows, &assigned);
        const QImage img = paintCell(d, model, 1, 301);
        const int y = 30;
        QCOMPARE(QColor(img.pixel(0, y)), QColor("#ff0000"));
        QCOMPARE(QColor(img.pixel(149, y)), QColor("#ff0000"));
        QCOMPARE(QColor(img.pixel(150, y)), QColor("#0000ff"));
        QCOMPARE(QColor(img.pixel(179, y)), QColor("#0000ff"));
        QCOMPARE(QColor(img.pixel(180, y)), QColor("#e1e1e1"));
        QCOMPARE(QColor(img.pixel(297, y)), QColor("#e1e1e1"));
        int first = 0, second = 0, third = 0;
        // PartWidths gives the same widths the painting uses; third is 0 while nothing is
        // assigned.
        DiskDistributeDelegate::PartWidths(rows[0], 0, 301, first, second, third);
        QCOMPARE(first, 150);
        QCOMPARE(first + second, 180);
        QCOMPARE(third, 0);
        // The sum is the row's last field plus the assigned amount: 100+0, then 100+200 = 300.
        QCOMPARE(DiskDistributeDelegate::SumText(rows[0], 0), QStringLiteral("100"));
        assigned[0] = 200;
        const QImage more = paintCell(d, model, 1, 301);
        // An assignment of 200 adds 200*300/1000 = 60 px of green, from 180 up to 240.
        QCOMPARE(QColor(more.pixel(180, y)), QColor("#00ff00"));
        QCOMPARE(QColor(more.pixel(239, y)), QColor("#00ff00"));
        QCOMPARE(QColor(more.pixel(241, y)), QColor("#e1e1e1"));
        QCOMPARE(DiskDistributeDelegate::SumText(rows[0], 200), QStringLiteral("300"));

        // An empty disk paints an empty bar.
        rows[0] = {"Empty", 0, 0, 0};
        const QImage empty = paintCell(d, model, 1, 301);
        QCOMPARE(QColor(empty.pixel(5, y)), QColor("#e1e1e1"));
        // Columns 0 and 2 are painted only to run those paths; their pixels are not checked.
        paintCell(d, model, 0, 100);
        paintCell(d, model, 2, 100);
    }

    // Rows for drag(): the disk capacity, the x inside column 1, the expected assigned value and
    // the number of data_changed signals.
    void drag_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("x");          // position in column 1
        QTest::addColumn<int>("expected");   // assigned afterwards (starts at 7)
        QTest::addColumn<int>("emitted");
        // Column 1 is 301 wide, S = 300; the third part starts at 180.
        QTest::newRow("left of the start") << 1000 << 170 << 7 << 0;
        QTest::newRow("at the start") << 1000 << 180 << 7 << 0;
        QTest::newRow("in proportion") << 1000 << 240 << 200 << 1;
        QTest::newRow("at the end of the bar") << 1000 << 300 << 400 << 1;
        QTest::newRow("empty disk") << 0 << 240 << 7 << 0;
    }
    void drag()
    {
        QFETCH(int, capacity);
        QFETCH(int, x);
        QFETCH(int, expected);
        QFETCH(int, emitted);
        // For the empty disk all three numbers are 0.
        QList<DiskDistributeRow> rows{{"Disk 1", capacity, capacity ? 400 : 0, capacity ? 100 : 0}};
        QList<int> assigned{7};
        QStandardItemModel model(1, 3);
        DevDiskTableView view;
        view.setModel(&model);
        view.SetDiskData(&rows, &assigned);
        // Fixed widths put column 1 at viewport x 100, 301 px wide, so an event at 100 + x lands x
        // pixels into the bar.
        view.setColumnWidth(0, 100);
        view.setColumnWidth(1, 301);
        view.setColumnWidth(2, 80);
        view.verticalHeader()->setDefaultSectionSize(60);
        view.resize(520, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy changed(&view, &DevDiskTableView::data_changed);
        const int y = view.rowViewportPosition(0) + 30;
        // Without a button held nothing changes.
        QMouseEvent hover(QEvent::MouseMove, QPointF(100 + x, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &hover);
        QCOMPARE(assigned[0], 7);
        // The held left button is passed only in the buttons argument, so a move alone acts as a
        // drag, without a press event.
        QMouseEvent move(QEvent::MouseMove, QPointF(100 + x, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QCOMPARE(assigned[0], expected);
        QCOMPARE(changed.count(), emitted);
        // The signal carries the index that was edited, which lies in column 1.
        if (emitted)
            QCOMPARE(changed.at(0).at(0).toModelIndex().column(), 1);
        // Over column 0 only a repaint.
        QMouseEvent other(QEvent::MouseMove, QPointF(50, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &other);
        QCOMPARE(assigned[0], expected);
    }
};

QV_TEST_CLASS(TestDevDiskTable)
#include "tst_device_status.moc"
