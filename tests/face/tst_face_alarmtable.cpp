// The live alarm tables: the two models over the page's lists and the views that report the
// row selected.
#include "face_blackalarmrecordex.h"
#include "face_blackalarmrecordmodel.h"
#include "face_test_util.h"
#include "face_whitealarmrecordex.h"
#include "face_whitealarmrecordmodel.h"
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>

using namespace facetest;

namespace {

// Builds one blacklist alarm row whose channel, time, ID number and source are fixed, so each test
// changes only the id, similarity and name; the model test reads the fixed strings back in columns
// 0, 2 and 4.
CFaceBalckAlarmInfo blackRow(long long id, uint32_t similarity, const char* name)
{
    CFaceBalckAlarmInfo r;
    r.alarmId = id;
    r.channelId = 102;
    r.similarity = similarity;
    r.memberName = name;
    r.alarmTimeText = "2026-12-14 08:15:00";
    r.idNo = "W100037";
    r.alarmSource = "Entrance Camera";
    return r;
}

} // namespace

class TestFaceAlarmTable : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts from a reset, logged-in service, so rows and calls from earlier tests do
    // not carry over.
    void init() { resetAndLogin(); }

    // The similarity is shown in column 3 as the number with a percent sign, for example 87 gives
    // "87%"; the rows cover both ends, 0 and 100, and one value between them.
    void blacklistModel_data()
    {
        QTest::addColumn<uint>("similarity");
        QTest::addColumn<QString>("text");
        QTest::newRow("87") << 87u << "87%";
        QTest::newRow("0") << 0u << "0%";
        QTest::newRow("100") << 100u << "100%";
    }
    void blacklistModel()
    {
        QFETCH(uint, similarity);
        QFETCH(QString, text);
        QList<CFaceBalckAlarmInfo> rows;
        FaceBlackAlarmRecordEx view;
        // The model holds a pointer to the page's list, not a copy of it, so what it shows is
        // whatever the list contains when Refresh runs.
        FaceBlackAlarmRecordModel model(&view, &rows);
        // The tester checks the model's rows, indexes and signals after every change and reports
        // any broken rule as a QtTest failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setModel(&model);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 5);
        QStringList headers;
        for (int c = 0; c < 5; ++c)
            headers << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{QStringLiteral("Alarm Time"), QStringLiteral("Name"), QStringLiteral("ID No."),
                                       QStringLiteral("Similarity"), QStringLiteral("Alarm Source")}));

        // The page prepends and refreshes; the model reads the list as it is.
        rows.prepend(blackRow(5000000000LL, similarity, "<i>Ann</i>"));
        // The model sees the prepended row only after Refresh, so the row count is checked after
        // this call.
        model.Refresh();
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 3).data().toString(), text);
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("<i>Ann</i>"));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("2026-12-14 08:15:00"));
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("W100037"));
        QCOMPARE(model.index(0, 4).data().toString(), QStringLiteral("Entrance Camera"));
        QCOMPARE(model.index(0, 4).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        // The id 5000000000 needs more than 32 bits, so the type check shows that UserRole returns
        // it as a 64-bit value.
        const QVariant id = model.index(0, 2).data(Qt::UserRole);
        QCOMPARE(id.userType(), int(QMetaType::LongLong));
        QCOMPARE(id.toLongLong(), 5000000000LL);
        // The rows have no check box, and their cells cannot be edited.
        QVERIFY(!model.index(0, 0).data(Qt::CheckStateRole).isValid());
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
        // Out of range.
        const QModelIndex stale = model.index(0, 0);
        // The list is emptied without a Refresh, which leaves an index to a row that is gone; data
        // must then return an invalid value for both roles.
        rows.clear();
        QVERIFY(!model.data(stale, Qt::DisplayRole).isValid());
        QVERIFY(!model.data(stale, Qt::UserRole).isValid());
        // Refresh brings the model's row count back in line with the empty list before the model
        // and the tester are destroyed.
        model.Refresh();
    }

    void whitelistModel()
    {
        QList<CFaceWhiteAlarmInfo> rows;
        FaceWhiteAlarmRecordEx view;
        FaceWhiteAlarmRecordModel model(&view, &rows);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setModel(&model);
        CFaceWhiteAlarmInfo w;
        w.alarmId = 7;
        w.alarmTimeText = "2026-12-14 09:00:00";
        w.alarmSource = "Lobby Camera";
        rows << w;
        model.Refresh();
        // The whitelist model has only the time and source columns, so column 2 gives an invalid
        // index.
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Alarm Source"));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("2026-12-14 09:00:00"));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Lobby Camera"));
        // As in the blacklist model, the alarm id is returned in UserRole, here from the source
        // column.
        QCOMPARE(model.index(0, 1).data(Qt::UserRole).toLongLong(), 7LL);
        QVERIFY(!model.index(0, 2).isValid());
    }

    void selectionReportsOnce()
    {
        QList<CFaceBalckAlarmInfo> rows;
        for (int i = 0; i < 4; ++i)
            rows << blackRow(i + 1, 80 + i, "Member");
        FaceBlackAlarmRecordEx view;
        FaceBlackAlarmRecordModel model(&view, &rows);
        view.setModel(&model);
        // The view is sized and shown so that visualRect returns real coordinates for the click.
        view.resize(800, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(view.hasMouseTracking());
        // The first argument of rowSelectChanged is the number of the selected row.
        QSignalSpy spy(&view, &FaceBlackAlarmRecordEx::rowSelectChanged);

        // A click in the middle of row 2's name cell selects that row and emits the signal once,
        // with 2.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(2, 1)).center());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toInt(), 2);
        QCOMPARE(view.selectionModel()->selectedRows().size(), 1);

        // Down moves the selection to row 3 and reports it once; deselecting row 2 does not emit a
        // second signal.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toInt(), 3);

        // A change that leaves no current row reports nothing.
        view.selectionModel()->clearCurrentIndex();
        view.selectionModel()->clearSelection();
        QCOMPARE(spy.count(), 0);

        FaceWhiteAlarmRecordEx white;
        QList<CFaceWhiteAlarmInfo> none;
        FaceWhiteAlarmRecordModel whiteModel(&white, &none);
        white.setModel(&whiteModel);
        QSignalSpy whiteSpy(&white, &FaceWhiteAlarmRecordEx::rowSelectChanged);
        // selectAll on an empty whitelist selects nothing, so the signal is not emitted.
        white.selectAll();
        QCOMPARE(whiteSpy.count(), 0);
    }
};

QV_TEST_CLASS(TestFaceAlarmTable)
#include "tst_face_alarmtable.moc"
