// Texts of the face module and the member table: hit tests of the row icons, model columns,
// check marks and sorting.
#include "face_libmembermodel.h"
#include "face_libmemberviewex.h"
#include "face_test_util.h"
#include <QAbstractItemModelTester>
#include <QHeaderView>

using namespace facetest;

class TestFaceTable : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void texts()
    {
        // Clears the log so the HasLog checks see only messages from these calls.
        SvcTesting::ClearLog();
        // An unknown ID type falls back to "Other" and is logged, whereas an unknown library type
        // or template column gives an empty text.
        QCOMPARE(FaceLibForm::IdTypeText(7), QStringLiteral("Other"));
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid ID type [7]"), 3));
        QCOMPARE(FaceLibForm::IdTypeText(2), QStringLiteral("Driver's License"));
        QCOMPARE(FaceLibForm::LibTypeText(2), QString());
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid face type [2]"), 3));
        QCOMPARE(FaceLibForm::LibTypeText(1), QStringLiteral("Whitelist"));
        QCOMPARE(FaceLibForm::TemplateColText(9), QString());
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid template col [9]"), 3));
        QCOMPARE(FaceLibForm::TemplateColText(8), QStringLiteral("Image Path"));
        QCOMPARE(FaceLibForm::GenderText(true), QStringLiteral("Male"));
        QCOMPARE(FaceLibForm::GenderText(false), QStringLiteral("Female"));
    }

    void iconHits_data()
    {
        // The cell is 150 by 30; the rows probe each side of the edit rect (x 49..72) and the
        // delete rect (x 76..99); hit 1 means edit, 2 delete and 0 none.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("hit");
        // The left edge x 49 and the edges y 3 and y 26 count as misses, while the right edges x
        // 72 and x 99 count as hits.
        QTest::newRow("x 49") << 49 << 15 << 0;
        QTest::newRow("x 50 edit") << 50 << 15 << 1;
        QTest::newRow("x 72 edit") << 72 << 15 << 1;
        QTest::newRow("x 73") << 73 << 15 << 0;
        QTest::newRow("x 76") << 76 << 15 << 0;
        QTest::newRow("x 77 delete") << 77 << 15 << 2;
        QTest::newRow("x 99 delete") << 99 << 15 << 2;
        QTest::newRow("x 100") << 100 << 15 << 0;
        QTest::newRow("y 3 edge") << 60 << 3 << 0;
        QTest::newRow("y 4") << 60 << 4 << 1;
        QTest::newRow("y 26 edge") << 60 << 26 << 0;
    }
    void iconHits()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, hit);
        const QRect cell(QPoint(0, 0), QPoint(149, 29));
        QCOMPARE(FaceLibMemberViewEx::EditIconRect(cell), QRect(QPoint(49, 3), QPoint(72, 26)));
        QCOMPARE(FaceLibMemberViewEx::DelIconRect(cell), QRect(QPoint(76, 3), QPoint(99, 26)));
        QCOMPARE(FaceLibMemberViewEx::HitIcon(cell, QPoint(x, y)), hit);
        // An empty cell rect never reports a hit.
        QCOMPARE(FaceLibMemberViewEx::HitIcon(QRect(), QPoint(x, y)), 0); // never painted
    }

    // Presses on a shown table: the icons of the painted operation cell emit their signals.
    void pressesOnIcons()
    {
        QList<CFaceInfo> members;
        CFaceInfo a;
        // An id above 32 bits checks that the model keeps all 64 bits in UserRole and in the
        // checked ids.
        a.lFaceId = (qint64(1) << 33) + 5; // beyond 32 bits
        a.strName = "Ann";
        // Any nonzero nGender shows "Male", as the column 2 check confirms.
        a.nGender = 5;
        a.strCountry = "A";
        a.strCity = "C";
        a.mapProperty[2] = "two";
        members << a;
        FaceLibMemberViewEx view;
        FaceLibMemeberModel model(&view, &members);
        // The tester checks the model's consistency on every change and reports failures through
        // QtTest.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setModel(&model);
        view.resize(900, 200);
        // Eleven columns of 60 place column 11, the operation cell, at x 660 inside the 900-wide
        // view, so its visual rect is valid.
        for (int c = 0; c < 11; ++c)
            view.setColumnWidth(c, 60);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("Male"));
        // Column 4 joins country and city with two spaces.
        QCOMPARE(model.data(model.index(0, 4)).toString(), QStringLiteral("A  C"));
        QCOMPARE(model.data(model.index(0, 7)).toString(), QStringLiteral("two"));
        QVERIFY(!model.data(model.index(0, 6)).isValid());
        QCOMPARE(model.data(model.index(0, 0), Qt::UserRole).toLongLong(), a.lFaceId);

        // The delegate of the page paints the icons and stores the cell.
        QSignalSpy edit(&view, &FaceLibMemberViewEx::signalEdit);
        QSignalSpy del(&view, &FaceLibMemberViewEx::signalDel);
        const QRect cell = view.visualRect(model.index(0, 11));
        QVERIFY(cell.isValid());
        // Stores the cell as the page's delegate does when it paints; presses are tested against
        // this stored rect.
        view.SetOperationRect(model.index(0, 11), cell);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, FaceLibMemberViewEx::EditIconRect(cell).center());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, FaceLibMemberViewEx::DelIconRect(cell).center());
        // A press near the cell's left edge is outside both icons, so each signal fires only once.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 2, cell.center().y()));
        QCOMPARE(edit.count(), 1);
        QCOMPARE(del.count(), 1);
        // signalDel carries the row of the pressed icon, which is 0 here.
        QCOMPARE(del.at(0).at(0).toInt(), 0);

        // Check marks keep the whole id; the header toggle checks all, then none.
        model.m_checkedIds.clear();
        QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model.m_checkedIds, QList<qint64>{a.lFaceId});
        QVERIFY(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(model.m_checkedIds.isEmpty());
        // The first toggle checks all members, the single one here, and the second clears them.
        model.ToggleAllChecked();
        QCOMPARE(model.m_checkedIds.size(), 1);
        model.ToggleAllChecked();
        QVERIFY(model.m_checkedIds.isEmpty());
    }

    // Sorting moves the members in the page's list, so the row icons act on the member shown.
    void sortingMovesMembers()
    {
        QList<CFaceInfo> members;
        for (const char* n : {"Cleo", "Abe", "Bo"}) {
            CFaceInfo m;
            m.strName = n;
            // Ids 1, 2 and 3 come from the list size taken before each append.
            m.lFaceId = members.size() + 1;
            members << m;
        }
        FaceLibMemberViewEx view;
        FaceLibMemeberModel model(&view, &members);
        view.setModel(&model);
        // Sorting on column 1 reorders the QList passed to the model, not just the view.
        model.sort(1, Qt::AscendingOrder);
        QCOMPARE(QString::fromStdString(members.at(0).strName), QStringLiteral("Abe"));
        QCOMPARE(QString::fromStdString(members.at(2).strName), QStringLiteral("Cleo"));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Abe"));
    }
};

QV_TEST_CLASS(TestFaceTable)
#include "tst_face_table.moc"
