/*
 * Checks two tables: CustomTableWdt, with a check box per row in column 0, and PicTableWidget, a
 * grid of FaceShowPictrueWdt tiles. addRow puts either a bare check box or a container holding one
 * into column 0, checks reads IsRowChecked for every row, and clickHeader clicks a header section
 * with the mouse. makeGrid builds a grid from identifiers, and tile fetches the tile in a cell.
 * The tests cover check-all from the header, odd or empty cells, checking tiles by identifier,
 * selection styling and its order, and click signals.
 */
#include "qv_test.h"
#include "custom_tablewdt.h"
#include "face_showpictruewdt.h"
#include "pic_tablewidget.h"
#include <QCheckBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// A download-style table: bare check boxes or containers holding one, per row.
void addRow(CustomTableWdt& t, bool container, bool checked)
{
    // New rows are appended after the last one.
    const int r = t.rowCount();
    t.insertRow(r);
    if (container) {
        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell); // first child: the layout
        auto* box = new QCheckBox(cell);      // second child: the box
        layout->addWidget(box);
        box->setChecked(checked);
        t.setCellWidget(r, 0, cell);
    } else {
        auto* box = new QCheckBox;
        box->setChecked(checked);
        t.setCellWidget(r, 0, box);
    }
    // Column 1 gets text so the row is not just the check cell.
    t.setItem(r, 1, new QTableWidgetItem(QStringLiteral("row %1").arg(r)));
}
QList<bool> checks(const CustomTableWdt& t)
{
    QList<bool> out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.IsRowChecked(r);
    return out;
}
void clickHeader(QTableWidget& t, int section)
{
    QHeaderView* h = t.horizontalHeader();
    // Clicks 5 pixels into the section, at half the header's height.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(section) + 5, h->height() / 2));
}

// A grid of tiles; ids given per cell, 0 for an empty cell, negative for a tile without box.
PicTableWidget* makeGrid(QWidget* host, const QList<QList<int>>& ids)
{
    auto* grid = new PicTableWidget(host);
    grid->setRowCount(ids.size());
    // value(0) returns an empty list when there are no rows, which gives zero columns.
    grid->setColumnCount(ids.value(0).size());
    for (int r = 0; r < ids.size(); ++r)
        for (int c = 0; c < ids[r].size(); ++c)
            if (ids[r][c] != 0)
                grid->setCellWidget(r, c, new FaceShowPictrueWdt(qAbs(ids[r][c]), ids[r][c] > 0));
    return grid;
}
FaceShowPictrueWdt* tile(PicTableWidget* g, int r, int c)
{
    // Empty cells give null, since there is no widget to cast.
    return qobject_cast<FaceShowPictrueWdt*>(g->cellWidget(r, c));
}
// Both style sheets are compared as exact strings; they differ only in the border colour.
const QString kNormal = "#picFrame{border:2px solid rgb(224, 227, 230); background-color: #ffffff;}";
const QString kSelected = "#picFrame{border:2px solid rgb(255, 153, 51); background-color: #ffffff;}";
} // namespace

class TestWidgetTables : public QObject
{
    Q_OBJECT
private slots:
    void headerOfColumn0TicksOrClearsAll()
    {
        CustomTableWdt t;
        t.setColumnCount(2);
        addRow(t, false, true);
        addRow(t, true, false);
        addRow(t, false, true);
        t.resize(400, 200);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // The container row is unticked, so the table is not all checked.
        QVERIFY(!t.IsAllChecked());
        // The first click ticks every row, the container row included; the second clears them all.
        clickHeader(t, 0);
        QCOMPARE(checks(t), (QList<bool>{true, true, true}));
        QVERIFY(t.IsAllChecked());
        clickHeader(t, 0);
        QCOMPARE(checks(t), (QList<bool>{false, false, false}));
        // Only column 0's header acts on the check boxes.
        clickHeader(t, 1);
        QCOMPARE(checks(t), (QList<bool>{false, false, false}));
        // With check-all disabled, the column 0 header no longer changes anything.
        t.SetCheckAllEnabled(false);
        clickHeader(t, 0);
        QCOMPARE(checks(t), (QList<bool>{false, false, false}));
    }

    void containerCellsAndEmptyTable()
    {
        CustomTableWdt t;
        t.setColumnCount(2);
        // An empty table counts as all checked, and CheckAllTableRow adds no rows to it.
        QVERIFY(t.IsAllChecked());
        t.CheckAllTableRow(0);
        QCOMPARE(t.rowCount(), 0);
        addRow(t, true, false);
        t.SetRowChecked(0, true);
        QVERIFY(t.IsRowChecked(0));
        QVERIFY(t.cellWidget(0, 0)->findChild<QCheckBox*>()->isChecked());
        // A container whose second child is no check box reads as not ticked and ignores sets.
        t.insertRow(1);
        auto* odd = new QWidget;
        new QHBoxLayout(odd);
        new QLabel(odd);
        t.setCellWidget(1, 0, odd);
        t.SetRowChecked(1, true);
        QVERIFY(!t.IsRowChecked(1));
        // A row without any cell widget takes no part in check-all.
        t.insertRow(2);
        // With row 0 ticked, the first call leaves every row unticked and the second ticks row 0
        // again; the label cell and the row without a widget read unticked both times.
        t.CheckAllTableRow(0);
        QCOMPARE(checks(t), (QList<bool>{false, false, false}));
        t.CheckAllTableRow(0);
        QCOMPARE(checks(t).first(), true);
    }

    void pictureChecks_data()
    {
        QTest::addColumn<QList<QList<int>>>("ids");
        QTest::addColumn<QList<int>>("setIds");
        QTest::addColumn<QList<int>>("checkedAfter");
        QTest::addColumn<bool>("allAfterSetAll");
        // The empty cell at (1,2) has no tile.
        const QList<QList<int>> full{{1, 3, 5}, {7, 9, 0}};
        QTest::newRow("3 and 7") << full << QList<int>{3, 7} << QList<int>{3, 7} << true;
        QTest::newRow("empty list") << full << QList<int>{} << QList<int>{} << true;
        // Tile 2 has no box, so only 3 can be ticked, and SetAllChecked(true) cannot make the grid
        // read as all checked.
        QTest::newRow("tile without box") << QList<QList<int>>{{1, -2}, {3, 0}} << QList<int>{2, 3}
                                          << QList<int>{3} << false;
        // With no tiles, nothing can be ticked, and IsAllChecked still returns true.
        QTest::newRow("no tiles") << QList<QList<int>>{{0, 0}} << QList<int>{1} << QList<int>{} << true;
    }
    void pictureChecks()
    {
        QFETCH(QList<QList<int>>, ids);
        QFETCH(QList<int>, setIds);
        QFETCH(QList<int>, checkedAfter);
        QFETCH(bool, allAfterSetAll);
        QWidget host;
        PicTableWidget* g = makeGrid(&host, ids);
        // The int lists from the data are converted to the qint64 lists the grid takes.
        g->SetCheckedIds(QList<qint64>(setIds.begin(), setIds.end()));
        QList<qint64> checked;
        g->GetCheckedIds(checked);
        const QList<qint64> after(checkedAfter.begin(), checkedAfter.end());
        QCOMPARE(checked, after);
        // An empty set leaves the earlier ticks in place, so the second read returns them again
        // after the first read's copy.
        g->SetCheckedIds({});
        g->GetCheckedIds(checked);
        QCOMPARE(checked, after + after); // appends, never clears
        g->SetAllChecked(true);
        QCOMPARE(g->IsAllChecked(), allAfterSetAll);
        g->SetAllChecked(false);
        QList<qint64> none;
        // SetAllChecked(false) clears every tile's box.
        g->GetCheckedIds(none);
        QVERIFY(none.isEmpty());
    }

    void clicksAndCurrentTile()
    {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        PicTableWidget* g = makeGrid(&host, {{11, 12}, {13, 0}});
        layout->addWidget(g);
        host.resize(400, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy clicked(g, &PicTableWidget::picClicked);
        QCOMPARE(tile(g, 0, 1)->styleSheet(), kNormal);

        // The old tile is restored before the new one is marked.
        QStringList order;
        // While m_order is set, the filter records each StyleChange of these three tiles.
        for (FaceShowPictrueWdt* t : {tile(g, 0, 0), tile(g, 0, 1), tile(g, 1, 0)})
            t->installEventFilter(this);
        m_order = &order;
        // SelectById makes the tile's cell current and gives it the selected style.
        g->SelectById(12);
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(g->currentColumn(), 1);
        QCOMPARE(tile(g, 0, 1)->styleSheet(), kSelected);
        order.clear();
        g->SelectById(13);
        // The old tile gets its normal style back before the new tile is marked.
        QCOMPARE(order, (QStringList{"12:normal", "13:selected"}));
        QCOMPARE(tile(g, 0, 1)->styleSheet(), kNormal);
        // An unknown id leaves the current cell where it was, on row 1.
        g->SelectById(99);
        QCOMPARE(g->currentRow(), 1);
        m_order = nullptr;

        // Clicks report tiles by identifier; an empty cell reports nothing.
        g->OnCellClicked(0, 0);
        g->OnCellClicked(1, 1);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 11);
        // A real mouse click at the centre of cell (1,0) reports tile 13.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 0)).center());
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(1).at(0).toInt(), 13);

        // A tile's check box click is reported by the tile.
        QSignalSpy state(tile(g, 0, 0), &FaceShowPictrueWdt::checkStateChanged);
        QCheckBox* box = tile(g, 0, 0)->checkBox;
        // The box sits at (15,15) inside the tile; (6,6) in the box's own coordinates lands on its
        // indicator.
        QCOMPARE(box->pos(), QPoint(15, 15));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 6)); // on the indicator
        QCOMPARE(state.count(), 1);
        QVERIFY(box->isChecked());
    }

protected:
    // Writes "id:normal" or "id:selected" from the style sheet as it is when the event arrives,
    // and always returns false, so events pass on unchanged.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (m_order && e->type() == QEvent::StyleChange) {
            auto* t = qobject_cast<FaceShowPictrueWdt*>(o);
            if (t)
                *m_order << QStringLiteral("%1:%2").arg(t->id).arg(t->styleSheet() == kSelected ? "selected" : "normal");
        }
        return false;
    }

private:
    // Null outside the selection checks, so other style changes are not recorded.
    QStringList* m_order = nullptr;
};

QV_TEST_CLASS(TestWidgetTables)
#include "tst_widgettables.moc"
