// The display-area page, reached through its loader (the dialog does not offer it).
#include <QCheckBox>
#include <QTableWidget>
#include "encode_customcombobox.h"
#include "encode_test_util.h"
#include "encode_videowidget.h"
#include "qv_test.h"
#include <QLineEdit>

using namespace enctest;

namespace {

// Builds a capability record with the given area and overlay-line counts and fixed lists of six
// content kinds, three date formats and three time formats. The tests below check how the page
// turns these lists into its selectors.
tagOsdCapabilities capability(uint32_t areas, uint32_t lines)
{
    tagOsdCapabilities c;
    c.supportLevel = 1;
    c.fontSizeSupported = 1;
    c.areaCount = areas;
    c.overlayLineCount = lines;
    c.contentSupported = 1;
    const uint32_t kinds[] = {1, 2, 12, 0, 25, 16};
    c.kindCount = 6;
    std::copy(std::begin(kinds), std::end(kinds), c.contentKinds);
    const uint32_t dates[] = {0, 2, 101};
    c.dateFormatCount = 3;
    std::copy(std::begin(dates), std::end(dates), c.dateFormats);
    const uint32_t times[] = {0, 4, 5};
    c.timeFormatCount = 3;
    std::copy(std::begin(times), std::end(times), c.timeFormats);
    return c;
}

// Column 1 of each row holds the area selector and column 2 holds the content selector.
// qobject_cast gives null if the cell holds no combo box.
QComboBox* areaOf(QTableWidget* t, int row) { return qobject_cast<QComboBox*>(t->cellWidget(row, 1)); }
QComboBox* contentOf(QTableWidget* t, int row) { return qobject_cast<QComboBox*>(t->cellWidget(row, 2)); }

} // namespace

class TestEncodeOsd : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so each test starts from the state that
    // resetAndLogin leaves.
    void init() { resetAndLogin(); }

    void rowsAndSelectors()
    {
        // Twelve lines are offered, but the table still shows only eight rows, numbered 1 to 8 in
        // column 0.
        SvcTesting::SetOsdCapability(kLobby, capability(4, 12));
        CDevEncodeCfg dlg;
        dlg.LoadDevice(device(kLobby));
        QCOMPARE(dlg.LoadOsdTab(), 0);
        QTableWidget* t = child<QTableWidget>(&dlg, "tableWidget");
        QCOMPARE(t->rowCount(), 8);
        for (int r = 0; r < 8; ++r)
            QCOMPARE(t->item(r, 0)->text(), QString::number(r + 1));
        // The area selector starts with an empty entry and then has one entry per area: with four
        // areas that is five entries.
        QCOMPARE(itemTexts(areaOf(t, 0)), QStringList({"", "Area1", "Area2", "Area3", "Area4"}));
        // The six capability kinds produce only these four content entries.
        QCOMPARE(itemTexts(contentOf(t, 3)), QStringList({"<Custom>", "<Date & Time>", "<Name>", "<Time>"}));
        // Three date formats are offered but only two entries show. The test below expects the
        // second entry to store format 101.
        QCOMPARE(itemTexts(child<QComboBox>(&dlg, "oDateFmtCombo")), QStringList({"yyyy-MM-dd", "MM/dd/yyyy"}));
        QCOMPARE(itemTexts(child<QComboBox>(&dlg, "oTimeFmtCombo")), QStringList({"HH:mm:ss", "HH:mm:ss.xxx"}));
        // The seeded content: the name in area 1, date and time in area 2.
        QCOMPARE(areaOf(t, 0)->currentText(), QString("Area1"));
        QCOMPARE(contentOf(t, 0)->currentText(), QString("<Name>"));
        QCOMPARE(areaOf(t, 1)->currentText(), QString("Area2"));
        QCOMPARE(contentOf(t, 1)->currentText(), QString("<Date & Time>"));
        // Loading the tab and filling the selectors must not write anything back. Only a change by
        // the operator sends a record.
        QVERIFY(calls("DevSetOsdContentInfo").isEmpty());
        QVERIFY(calls("DevSetOsdContentStyleInfo").isEmpty());
        // A style change sends the style record.
        child<QComboBox>(&dlg, "oDateFmtCombo")->setCurrentIndex(1);
        // Picking another date format sends exactly one style record. Reading it back from the
        // service proves the page stored the value and not just the combo index.
        QCOMPARE(calls("DevSetOsdContentStyleInfo").size(), 1);
        tagOsdContentStyle style;
        CServiceManager::GetInstance()->DevGetOsdContentStyleInfo(kLobby, style);
        QCOMPARE(style.dateFormat, 101u);
    }

    void contentSaveOnACamera()
    {
        CDevEncodeCfg dlg;
        dlg.LoadDevice(device(kLobby));
        QCOMPARE(dlg.LoadOsdTab(), 0);
        QTableWidget* t = child<QTableWidget>(&dlg, "tableWidget");
        // Row 3 on area 1 as a second line: <Time>.
        areaOf(t, 2)->setCurrentIndex(1);
        contentOf(t, 2)->setCurrentIndex(contentOf(t, 2)->findText("<Time>"));
        tagOsdContent back;
        CServiceManager::GetInstance()->DevGetOsdContentInfo(kLobby, back);
        // Items are indexed by area: item 0 is Area1 and item 2 is Area3. The test expects the new
        // line to be stored with kind 16 after the seeded kind 12. Item 2 stays hidden until
        // something is placed on it.
        QCOMPARE(back.items[0].shown, 1u);
        QCOMPARE(back.items[0].lines[0].lineKind, 12u);
        QCOMPARE(back.items[0].lines[1].lineKind, 16u);
        QCOMPARE(back.items[1].lines[0].lineKind, 2u);
        QCOMPARE(back.items[2].shown, 0u);
        // Free text longer than 67 bytes, with a two-byte character across the cut.
        const QString text = QString(66, QLatin1Char('a')) + QString::fromUtf8("é") + "bcd";
        QComboBox* c = contentOf(t, 3);
        areaOf(t, 3)->setCurrentIndex(3);
        c->setEditText(text);
        // Setting the edit text alone does not save anything. Emitting editingFinished on the line
        // edit is what makes the page store the custom text.
        QMetaObject::invokeMethod(c->lineEdit(), "editingFinished");
        CServiceManager::GetInstance()->DevGetOsdContentInfo(kLobby, back);
        QCOMPARE(back.items[2].shown, 1u);
        QCOMPARE(back.items[2].lines[0].lineKind, 1u);
        // The stored text is 66 'a' and nothing more. The half character is dropped rather than
        // kept, so the stored bytes remain valid UTF-8.
        QCOMPARE(QByteArray(back.items[2].lines[0].lineText), QByteArray(66, 'a'));
    }

    void manyItemsStayInBounds()
    {
        // Counts beyond the page's tables: 32 items, 12 areas, lists longer than their slots.
        tagOsdCapabilities cap = capability(12, 12);
        cap.kindCount = 40;
        cap.dateFormatCount = 30;
        cap.timeFormatCount = 30;
        SvcTesting::SetOsdCapability(kLobby, cap);
        tagOsdContent content;
        content.itemCount = 32;
        // The loop fills every slot of the items array, not only the 32 counted, so any index the
        // page reads holds the same out-of-range positions and kinds.
        for (tagOsdItem& item : content.items) {
            item.shown = 1;
            item.lineSlots = 8;
            item.posX = 9000;
            item.posY = 9000;
            for (tagOsdLine& line : item.lines)
                line.lineKind = 2;
        }
        SvcTesting::StoreOsdContent(kLobby, content);
        tagOsdContentStyle style;
        for (uint32_t& a : style.alignments)
            a = 1;
        SvcTesting::StoreOsdStyle(kLobby, style);
        CDevEncodeCfg dlg;
        dlg.LoadDevice(device(kLobby));
        QCOMPARE(dlg.LoadOsdTab(), 0);
        QTableWidget* t = child<QTableWidget>(&dlg, "tableWidget");
        // Even with twelve areas and 32 items, the table keeps its eight rows.
        QCOMPARE(t->rowCount(), 8);
        // An area beyond the eighth: no editor, nothing indexed past the tables.
        t->setCurrentCell(0, 0);
        // Row 0 is current when it moves to "Area11", past the eighth area, so the position editor
        // group must be hidden.
        areaOf(t, 0)->setCurrentIndex(areaOf(t, 0)->findText("Area11"));
        QVERIFY(child<QWidget>(&dlg, "areaGroup")->isHidden());
        areaOf(t, 1)->setCurrentIndex(areaOf(t, 1)->findText("Area8"));
        // Making row 1 current after placing it on "Area8" shows the editor, filled with item 7's
        // stored X of 9000.
        t->setCurrentCell(1, 0);
        QVERIFY(!child<QWidget>(&dlg, "areaGroup")->isHidden());
        QCOMPARE(child<QLineEdit>(&dlg, "XAxisEdit")->text(), QString("9000"));
        // Changing an area sends the content record at least once.
        QVERIFY(calls("DevSetOsdContentInfo").size() >= 1);
        auto* pane = child<CVideoWidget>(&dlg, "oLivePlayWidget");
        // The preview pane also knows area index 7 by its text.
        QCOMPARE(pane->Area(7).areaText, QString("Area8"));
    }
};
QV_TEST_CLASS(TestEncodeOsd)

#include "tst_encode_osd.moc"
