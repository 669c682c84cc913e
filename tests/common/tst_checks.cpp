/*
 * Tests the check widgets and the preset combo box by driving them with real mouse and key events.
 * The record helper logs each click and toggle signal a widget emits, so every test can compare
 * the exact signal sequence. initTestCase logs in as admin before any slot runs and
 * cleanupTestCase logs out, because the preset list that the combo box reads on opening belongs to
 * that session. The preset tests clear the SvcTesting journal and can inject a fault, then check
 * the items shown and which service call was made.
 */
#include "qv_test.h"
#include "custom_centercheck.h"
#include "custom_check.h"
#include "preset_combobox.h"
#include "svc_testing.h"
#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>

namespace {
// Records a check widget's signals in order, as "name:value".
template <typename W>
QStringList* record(W* w, QObject* owner)
{
    // The list is on the heap so every lambda can share it by pointer. It is deleted when owner is
    // destroyed, so the caller keeps owner alive while reading the log and never deletes the list
    // itself.
    auto* log = new QStringList;
    // Both clicked overloads are connected, so one click adds two entries, "clicked" and
    // "clicked:1", which the expected logs below rely on.
    QObject::connect(w, QOverload<>::of(&W::clicked), owner, [log]() { *log << "clicked"; });
    QObject::connect(w, QOverload<bool>::of(&W::clicked), owner, [log](bool b) { *log << QStringLiteral("clicked:%1").arg(b); });
    QObject::connect(w, &W::toggled, owner, [log](bool b) { *log << QStringLiteral("toggled:%1").arg(b); });
    QObject::connect(owner, &QObject::destroyed, [log]() { delete log; });
    return log;
}
} // namespace

class TestChecks : public QObject
{
    Q_OBJECT
private slots:
    // The preset lists are the logged-in user's reads.
    void initTestCase() { QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0); }
    void cleanupTestCase() { CServiceManager::GetInstance()->SessionLogout(); }

    void customCheckTogglesOnlyByItsBox()
    {
        CustomCheck check;
        check.setText("Auto Login");
        check.resize(200, 31);
        check.show();
        QVERIFY(QTest::qWaitForWindowExposed(&check));
        // The test finds the inner widgets by their object names, "checkBox" and "label", so
        // renaming them in the widget makes these lookups return null.
        auto* box = check.findChild<QCheckBox*>("checkBox");
        auto* label = check.findChild<QLabel*>("label");
        QCOMPARE(label->text(), QStringLiteral("Auto Login"));
        QCOMPARE(box->text(), QString());
        // The inner box carries no text and stays 16x16; the caption lives only on the separate
        // label.
        QCOMPARE(box->size(), QSize(16, 16));
        QObject owner;
        QStringList* log = record(&check, &owner);

        // Clicking the label must not change the state: only the box toggles the check.
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(!check.isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(check.isChecked());
        // One box click logs toggled first, then both clicked forms.
        QCOMPARE(*log, (QStringList{"toggled:1", "clicked", "clicked:1"}));
        check.setChecked(false);
        // setChecked emits toggled but not clicked, so the last entry is "toggled:0".
        QCOMPARE(log->last(), QStringLiteral("toggled:0"));
    }

    void centerCheckForwardsAndStaysCentred()
    {
        // Inside a table cell the widget must follow the column width and keep its box centred
        // horizontally.
        QTableWidget table(1, 2);
        auto* check = new CustomCenterCheck;
        table.setCellWidget(0, 1, check);
        table.resize(400, 100);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        auto* box = check->findChild<QCheckBox*>();
        QObject owner;
        QStringList* log = record(check, &owner);
        // The widths 60 and 200 test both a narrow and a wide column. The one-pixel tolerance
        // allows for rounding when a centre falls on a half pixel, and QTRY waits for the layout
        // to settle.
        for (int width : {60, 200}) {
            table.setColumnWidth(1, width);
            QTRY_VERIFY(qAbs(check->width() - width) <= 1);
            QTRY_VERIFY(qAbs(box->geometry().center().x() - check->rect().center().x()) <= 1);
        }
        // The box is at least 20x20 here, and the outer widget reports the box's size hint as its
        // own.
        QVERIFY(box->width() >= 20 && box->height() >= 20);
        QCOMPARE(check->sizeHint(), box->sizeHint());
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(check->isChecked());
        QCOMPARE(*log, (QStringList{"toggled:1", "clicked", "clicked:1"}));
        // The tristate setting and the partial state set on the outer widget must reach the inner
        // box.
        check->setTristate(true);
        check->setCheckState(Qt::PartiallyChecked);
        QVERIFY(check->isTristate());
        QCOMPARE(box->checkState(), Qt::PartiallyChecked);
    }

    void presetListIsReadWhenOpened_data()
    {
        // Columns: the channel id, a fault code for PtzGetPresetList (0 injects none), and the
        // item texts expected after the popup opens. Item 0 is always a blank " " entry, and
        // presets read as "number[name]".
        QTest::addColumn<qlonglong>("channel");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("PTZ dome") << 113ll << 0 << QStringList{" ", "1[Gate]", "2[Parking Lot]", "3[Lobby Door]"};
        QTest::newRow("service fails") << 113ll << 2001 << QStringList{" "};
        QTest::newRow("camera without presets") << 110ll << 0 << QStringList{" "};
        // The low half is the PTZ dome's device: the full id must reach the service.
        QTest::newRow("64-bit id") << ((5ll << 32) | 113) << 0 << QStringList{" "};
    }
    void presetListIsReadWhenOpened()
    {
        QFETCH(qlonglong, channel);
        QFETCH(int, fault);
        QFETCH(QStringList, items);
        SvcTesting::ClearJournal();
        if (fault)
            SvcTesting::FailNext("PtzGetPresetList", fault);
        PresetComboBox box(channel);
        // A stale item is added first; opening the popup must rebuild the list, not append to it,
        // or "5[Old]" would still be shown.
        box.addItem("5[Old]", 5);
        box.show();
        box.showPopup();
        QStringList shown;
        for (int i = 0; i < box.count(); ++i)
            shown << box.itemText(i);
        QCOMPARE(shown, items);
        // After the rebuild the blank entry is selected and its data is 0.
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(box.currentData().toInt(), 0);
        box.hidePopup();
        QCOMPARE(box.currentText(), QStringLiteral(" "));
        const QVector<SvcTesting::Call> calls = SvcTesting::Journal();
        // Each opening makes exactly one service call.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).op, QStringLiteral("PtzGetPresetList"));
        // The argument text must hold the decimal channel id, for example "21474836593" for the
        // 64-bit row. The failure message prints the arguments.
        QVERIFY2(calls.at(0).args.contains(QString::number(channel)), qPrintable(calls.at(0).args));
        // Clearing faults keeps an unused injected fault from reaching later tests.
        SvcTesting::ClearFaults();
    }

    void pickingAPresetGivesItsNumber()
    {
        PresetComboBox box(113);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.showPopup();
        // Three Down presses move from the blank entry at index 0 to index 3, "3[Lobby Door]",
        // whose data is preset number 3.
        QTest::keyClick(box.view(), Qt::Key_Down);
        QTest::keyClick(box.view(), Qt::Key_Down);
        QTest::keyClick(box.view(), Qt::Key_Down);
        QTest::keyClick(box.view(), Qt::Key_Return);
        QCOMPARE(box.currentText(), QStringLiteral("3[Lobby Door]"));
        QCOMPARE(box.currentData().toInt(), 3);
    }
};

QV_TEST_CLASS(TestChecks)
#include "tst_checks.moc"
