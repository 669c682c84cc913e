// The live plate alarm table: the model's columns and roles over demo records, the plate
// picture drawn by the delegate, and the view's row signal.
#include "CCommonUtil.h"
#include "nofocus_delegate.h"
#include "vehicle_alarmrecorddelegate.h"
#include "vehicle_alarmrecordex.h"
#include "vehicle_alarmrecordmodel.h"
#include "vehicle_test_util.h"
#include <QAbstractItemModelTester>
#include <QPainter>
#include <QSignalSpy>

using namespace vehicletest;

namespace {
// Indexes the view never asks for.
struct OpenModel : VehicleAlarmRecordModel
{
    using VehicleAlarmRecordModel::VehicleAlarmRecordModel;
    using VehicleAlarmRecordModel::createIndex;
};
} // namespace

class TestVehicleAlarmTable : public QObject
{
    Q_OBJECT

    static CVehicleRecordLogInfo record(unsigned speed, int unit, int cause, int plateColor)
    {
        CVehicleRecordLogInfo r;
        // 0x7fffffff is the largest signed 32-bit value, so the UserRole check in columns sees a
        // high id come back unchanged.
        r.recordId = 0x7fffffffu;
        r.speed = speed;
        r.speedUnit = unit;
        r.alarmCause = cause;
        r.plateColor = plateColor;
        r.plateNumber = "粤B12345";
        r.cameraName = "Plate Reader, Gate 2";
        r.snapshotTime = 1704067200;
        return r;
    }

private slots:
    // Runs once for the whole class, unlike the dialog and page tests, which reset the service
    // before every test.
    void initTestCase() { resetAndLogin(); }

    // Each row pairs raw speed, unit, cause and colour codes with the text the model shows. Unit 0
    // appends km/h, unit 1 appends mph and unit 2 leaves the bare number; 4294967295 is the
    // largest unsigned 32-bit value and must print whole. Cause 6 shows nothing, while colour 99
    // falls back to Other.
    void columns_data()
    {
        QTest::addColumn<unsigned>("speed");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("cause");
        QTest::addColumn<int>("plateColor");
        QTest::addColumn<QString>("speedText");
        QTest::addColumn<QString>("causeText");
        QTest::addColumn<QString>("colorText");
        QTest::newRow("km/h") << 60u << 0 << 0 << 3 << "60km/h" << "Robbed Vehicle" << "Red";
        QTest::newRow("zero km/h") << 0u << 0 << 5 << 12 << "0km/h" << "ALL" << "Transparent";
        QTest::newRow("mph") << 4294967295u << 1 << 4 << 0 << "4294967295mph" << "Emergency Control" << "Black";
        QTest::newRow("unknown unit") << 60u << 2 << 6 << 99 << "60" << "" << "Other";
    }
    void columns()
    {
        QFETCH(unsigned, speed);
        QFETCH(int, unit);
        QFETCH(int, cause);
        QFETCH(int, plateColor);
        QList<CVehicleRecordLogInfo> list{record(speed, unit, cause, plateColor)};
        VehicleAlarmRecordModel model(nullptr, &list);
        // The tester checks the model's row, column and index rules on each access and turns any
        // breach into a QtTest failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Reads one cell of the single row; the role defaults to display text.
        const auto cell = [&](int c, int role = Qt::DisplayRole) { return model.data(model.index(0, c), role); };
        QFETCH(QString, speedText);
        QFETCH(QString, causeText);
        QFETCH(QString, colorText);
        // Columns checked here: 9 speed, 8 cause, 2 plate colour, 1 plate number, 6 camera, 7
        // snapshot time.
        QCOMPARE(cell(9).toString(), speedText);
        QCOMPARE(cell(8).toString(), causeText);
        QCOMPARE(cell(2).toString(), colorText);
        QCOMPARE(cell(1).toString(), QStringLiteral("粤B12345"));
        QCOMPARE(cell(6).toString(), QStringLiteral("Plate Reader, Gate 2"));
        // The expected text comes from the same local time formatter, so the check holds whatever
        // the machine's time zone.
        QCOMPARE(cell(7).toString(), QString::fromStdString(CCommonUtil::GetLocalTimeString(1704067200)));
        // UserRole carries the record id on column 3, as it does on column 0 in demoRecords.
        QCOMPARE(cell(3, Qt::UserRole).toUInt(), 0x7fffffffu);
        QCOMPARE(cell(5, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }

    void demoRecords()
    {
        QList<CVehicleRecordLogInfo> list;
        // Keeps only demo records whose flags have the 2 bit set.
        for (const CVehicleRecordLogInfo& r : SvcTesting::VehicleRecords())
            if (r.recordFlags & 2)
                list << r;
        VehicleAlarmRecordEX view;
        // Declared after the view so it is destroyed first and leaves its parent's child list; the
        // view then does not delete it a second time.
        OpenModel model(&view, &list);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setModel(&model);
        QCOMPARE(model.columnCount(), 10);
        QCOMPARE(model.rowCount(), list.size());
        QStringList headers;
        for (int c = 0; c < 10; ++c)
            headers << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, QStringList({"Plate Image", "Plate No.", "Plate Color", "Plate Type", "Vehicle Type",
                                       "Vehicle Color", "Camera Name", "Snapshot Time", "Cause", "Speed"}));
        for (int row = 0; row < list.size(); ++row) {
            // Column 0 hands the raw plate picture bytes to the delegate rather than a decoded
            // image.
            QCOMPARE(model.data(model.index(row, 0)).toByteArray(), list[row].platePicData);
            QCOMPARE(model.data(model.index(row, 0), Qt::UserRole).toUInt(), list[row].recordId);
        }
        // Past the list: nothing, whatever the role; column 10 has no value.
        QVERIFY(!model.data(model.createIndex(list.size(), 1), Qt::DisplayRole).isValid());
        QVERIFY(!model.data(model.createIndex(list.size(), 1), Qt::UserRole).isValid());
        // Column 10 is one past the last of the ten columns.
        QVERIFY(!model.data(model.createIndex(0, 10), Qt::DisplayRole).isValid());
        // The page changes its list, then refreshes.
        list.removeLast();
        // The model was given a pointer to the list, and Refresh is what makes the view's row
        // count follow the shortened list.
        model.Refresh();
        QCOMPARE(view.model()->rowCount(), list.size());
        list.clear();
        // An emptied list refreshes to zero rows.
        model.Refresh();
        QCOMPARE(model.rowCount(), 0);
    }

    // Without decodable bytes, the delegate draws a fallback picture from the resources, so none
    // and junk expect the same size. The narrow cell is 60 wide, less than the 100 drawn, so the
    // picture starts left of the cell: 10 + (60 - 100) / 2 = -10.
    void platePicture_data()
    {
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QSize>("drawn");
        QTest::newRow("none") << "none" << QSize(150, 60) << QSize(100, 30);
        QTest::newRow("undecodable") << "junk" << QSize(150, 60) << QSize(100, 30);
        QTest::newRow("plate") << "plate" << QSize(150, 100) << QSize(100, 29);
        QTest::newRow("narrow cell") << "none" << QSize(60, 30) << QSize(100, 30);
    }
    // The expected image is rebuilt by hand: first the base delegate's painting, then the picture
    // scaled and centred in the cell. Comparing whole images pins placement, size and scaling mode
    // to the pixel.
    void platePicture()
    {
        QFETCH(QString, bytes);
        QFETCH(QSize, cell);
        QFETCH(QSize, drawn);
        CVehicleRecordLogInfo r = record(1, 0, 0, 0);
        const QImage plate = QImage::fromData(SvcTesting::VehiclePlatePng(QStringLiteral("A1"), 4));
        if (bytes == "junk")
            r.platePicData = "junk";
        else if (bytes == "plate")
            r.platePicData = SvcTesting::VehiclePlatePng(QStringLiteral("A1"), 4);
        QList<CVehicleRecordLogInfo> list{r};
        VehicleAlarmRecordModel model(nullptr, &list);
        VehicleAlarmRecordDelegate delegate(static_cast<QObject*>(nullptr));
        NoFocusDelegate base;
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(10, 10), cell);
        option.state = QStyle::State_Enabled;

        QImage got(200, 140, QImage::Format_ARGB32);
        got.fill(Qt::black);
        {
            QPainter p(&got);
            delegate.paint(&p, option, model.index(0, 0));
        }
        QImage expected(200, 140, QImage::Format_ARGB32);
        expected.fill(Qt::black);
        {
            QPainter p(&expected);
            base.paint(&p, option, model.index(0, 0));
            const QImage picture = bytes == "plate" ? plate : QImage(QStringLiteral(":/pic/status/vehicle_unidentified_list.png"));
            // Height follows by integer division, height * 100 / width; the data table states the
            // result, so a change in the source picture fails here before the pixel compare.
            QCOMPARE(picture.scaled(100, picture.height() * 100 / picture.width()).size(), drawn);
            // For the plate row, a 150x100 cell at (10,10) with a 100x29 picture gives x = 10 + 50
            // / 2 = 35 and y = 10 + 71 / 2 = 45.
            p.drawImage(QPoint(10 + (cell.width() - 100) / 2, 10 + (cell.height() - drawn.height()) / 2),
                        picture.scaled(drawn, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
        QCOMPARE(got, expected);
        // Other columns get the base painting only.
        QImage other(200, 140, QImage::Format_ARGB32);
        other.fill(Qt::black);
        {
            QPainter p(&other);
            delegate.paint(&p, option, model.index(0, 1));
        }
        QImage otherBase(200, 140, QImage::Format_ARGB32);
        otherBase.fill(Qt::black);
        {
            QPainter p(&otherBase);
            base.paint(&p, option, model.index(0, 1));
        }
        QCOMPARE(other, otherBase);
        // The picture column asks for 100-pixel-high rows.
        QCOMPARE(delegate.sizeHint(option, model.index(0, 0)).height(), 100);
    }

    // Clicking a cell in row 1 emits rowSelectChanged once with 1; clearing the selection emits it
    // again, still carrying 1.
    void rowSignal()
    {
        QList<CVehicleRecordLogInfo> list{record(1, 0, 0, 0), record(2, 0, 0, 0), record(3, 0, 0, 0)};
        VehicleAlarmRecordEX view;
        VehicleAlarmRecordModel model(&view, &list);
        view.setModel(&model);
        view.resize(800, 300);
        view.show();
        // Waits until the view is on screen so visualRect and the click land on laid-out rows.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
        QSignalSpy spy(&view, &VehicleAlarmRecordEX::rowSelectChanged);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(1, 2)).center());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.last().at(0).toInt(), 1);
        view.clearSelection();
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().at(0).toInt(), 1);
    }
};

QV_TEST_CLASS(TestVehicleAlarmTable)
#include "tst_vehicle_alarmtable.moc"
