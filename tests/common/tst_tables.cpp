/*
 * Checks the extended table model and view. The areas are the sort order for text and IPv4
 * columns, sort stability and swap count, the layout signals that keep the selection in place,
 * filters across Refresh, flags and headers, row colours, and the delegate. RowsModel keeps its
 * rows in a plain list. It follows ModelEx's sort either through a changePos slot that swaps rows
 * one pair at a time or, in MovingRowsModel, by overriding ReorderRows and passing the pairs from
 * Swaps to that same slot. Each expected order is built separately with bubble sort or
 * std::stable_sort over tableorder::CompareText or CCommonUtil::ToULongIp, then compared with the
 * model's rows.
 */
#include "qv_test.h"
#include "modelex.h"
#include "nofocus_delegate.h"
#include "table_textorder.h"
#include "tableviewex.h"
#include "CCommonUtil.h"
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QScopedPointer>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// A sortable table of texts with a check state per row, as the list pages build them.
class RowsModel : public ModelEx
{
    Q_OBJECT
public:
    RowsModel(QTableView* view, int columns, bool sortable = true)
        : ModelEx(view, nullptr)
        , m_columns(columns)
    {
        // Header names H0 to Hn-1 are appended to m_listHeader; flagsAndHeader reads "H1" back
        // through headerData.
        for (int c = 0; c < columns; ++c)
            m_listHeader.append(QStringLiteral("H%1").arg(c));
        // Without this connection nothing applies the swaps a sort emits, so the rows keep their
        // order; modelWithoutSlotNeverReorders relies on this.
        if (sortable)
            connect(this, &ModelEx::changePos, this, &RowsModel::OnChangePos);
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The table is flat: a valid parent has no children, which QAbstractItemModelTester
        // checks.
        return parent.isValid() ? 0 : rows.size();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows.size())
            return QVariant();
        if (role == Qt::DisplayRole)
            return rows.at(index.row()).value(index.column());
        if (role == Qt::CheckStateRole && index.column() == 0)
            return checked.contains(rows.at(index.row()).value(0)) ? 2 : 0;
        // All other roles, colours among them, come from ModelEx.
        return ModelEx::data(index, role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Only check-state edits are accepted; any other role, or a row past the end, returns
        // false and emits nothing.
        if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rows.size())
            return false;
        const QString key = rows.at(index.row()).value(0);
        if (value.toInt() == 2)
            checked.insert(key);
        else
            checked.remove(key);
        emit dataChanged(index, index);
        return true;
    }
    QList<QStringList> rows;
    QSet<QString> checked;
    // Counts the swaps applied through OnChangePos, so a test can bound how many swaps one sort
    // took.
    int swaps = 0;

public slots:
    void OnChangePos(int a, int b)
    {
        // a and b are current row positions; each call applies one step of the model's sort in
        // place.
        rows.swapItemsAt(a, b);
        ++swaps;
    }

private:
    int m_columns;
};

// The same table moving its rows itself, without a changePos signal per swap.
class MovingRowsModel : public RowsModel
{
    Q_OBJECT
public:
    MovingRowsModel(QTableView* view, int columns)
        : RowsModel(view, columns, false)
    {
    }

protected:
    void ReorderRows(const std::vector<int>& order) override
    {
        // Swaps calls the lambda with pairs of row positions, and each pair goes through
        // OnChangePos, so rows and swaps end as they do in the signal-driven model.
        Swaps(order, [this](int a, int b) { OnChangePos(a, b); });
    }
    // The constructor passes sortable as false, so no changePos slot applies the same swaps a
    // second time.
    bool MovesRows() const override { return true; }
};

QStringList column(const RowsModel& m, int c)
{
    // Column c of every row, in current order; missing cells read as empty strings.
    QStringList out;
    for (const QStringList& r : m.rows)
        out << r.value(c);
    return out;
}

// The neighbour-swapping sort the table order must equal.
QStringList bubbleSorted(QStringList v, bool ascending)
{
    // Neighbours swap only when strictly out of order, so equal texts never pass each other and
    // the result is stable. Only the text before '#' is compared, so a tag never decides the
    // order. For example, ascending "b#0","A#1" swaps because CompareText("b","A") is positive.
    for (int i = 0; i + 1 < v.size(); ++i)
        for (int j = 0; j + 1 < v.size() - i; ++j) {
            const int c = tableorder::CompareText(v[j].section('#', 0, 0), v[j + 1].section('#', 0, 0));
            if (ascending ? c > 0 : c < 0)
                v.swapItemsAt(j, j + 1);
        }
    return v;
}

} // namespace

class TestTables : public QObject
{
    Q_OBJECT
private slots:
    void sortOrder_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("ip");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        const QStringList bac{"b", "A", "c"};
        QTest::newRow("text ascending") << bac << false << int(Qt::AscendingOrder) << QStringList{"A", "b", "c"};
        QTest::newRow("text descending") << bac << false << int(Qt::DescendingOrder) << QStringList{"c", "b", "A"};
        // A text that is a prefix of another sorts first, so "cam1" precedes "cam10".
        QTest::newRow("prefix first") << QStringList{"cam10", "cam1", "Cam"} << false << int(Qt::AscendingOrder)
                                      << QStringList{"Cam", "cam1", "cam10"};
        // Latin text comes before Chinese, and the Chinese texts follow their pinyin order.
        QTest::newRow("pinyin") << QStringList{"上海", "北京", "广州", "Zoo", "北门"} << false << int(Qt::AscendingOrder)
                                << QStringList{"Zoo", "北京", "北门", "广州", "上海"};
        const QStringList ips{"10.0.0.2", "9.0.0.1", "192.168.1.1"};
        QTest::newRow("ip ascending") << ips << true << int(Qt::AscendingOrder)
                                      << QStringList{"9.0.0.1", "10.0.0.2", "192.168.1.1"};
        QTest::newRow("ip descending") << ips << true << int(Qt::DescendingOrder)
                                       << QStringList{"192.168.1.1", "10.0.0.2", "9.0.0.1"};
        QTest::newRow("ip column as text") << ips << false << int(Qt::AscendingOrder)
                                           << QStringList{"10.0.0.2", "192.168.1.1", "9.0.0.1"};
    }
    void sortOrder()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, ip);
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        TableViewEx view;
        RowsModel m(&view, 2);
        // The tester checks the model's invariants on every signal the sort emits, and it fails
        // the test on a breach.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const QString& t : texts)
            m.rows << QStringList{QString(), t};
        view.setModel(&m);
        if (ip)
            m.SetIpColumn(1);
        m.sort(1, Qt::SortOrder(order));
        QCOMPARE(column(m, 1), expected);
    }

    // Equal texts keep their order in both directions; the order equals the bubble sort's and
    // is reached in at most n - 1 swaps.
    void sortIsStableAndMatchesBubble_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("order");
        for (int n : {2, 3, 17, 200})
            for (int o : {0, 1})
                QTest::addRow("%d rows %s", n, o ? "descending" : "ascending") << n << o;
    }
    void sortIsStableAndMatchesBubble()
    {
        QFETCH(int, rows);
        QFETCH(int, order);
        // The seed is derived from the row count and the order, so each data row is reproducible;
        // 17 rows descending gives seed 120.
        QRandomGenerator rng(quint32(rows * 7 + order));
        const QStringList words{"alpha", "Alpha", "beta", "b", "", "Gamma", "gam", "中文", "钟文", "北京", "z1", "Z1"};
        RowsModel m(nullptr, 2);
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList tagged;
        for (int i = 0; i < rows; ++i) {
            const QString t = words.at(int(rng.bounded(words.size())));
            // The "#i" tag makes every text in column 1 unique, and tagged keeps the same texts
            // for building the expected order.
            m.rows << QStringList{QString::number(i), t + '#' + QString::number(i)};
            tagged << t + '#' + QString::number(i);
        }
        // Sort on a column holding only the word: rows differ by their tag in column 0.
        for (QStringList& r : m.rows)
            r[1] = r[1].section('#', 0, 0) + '#' + r[0];
        // plain holds only the bare words, so its sort meets real ties. Each swap it emits is
        // replayed on m, so m's tagged column shows where every original row ended.
        RowsModel plain(nullptr, 2);
        for (const QStringList& r : m.rows)
            plain.rows << QStringList{r[0], r[1].section('#', 0, 0)};
        connect(&plain, &ModelEx::changePos, &m, [&](int a, int b) { m.rows.swapItemsAt(a, b); });
        plain.sort(1, Qt::SortOrder(order));
        // Because each text carries a tag, the check pins down the exact placement of equal words,
        // which bare words could not show.
        QCOMPARE(column(m, 1), bubbleSorted(tagged, order == 0));
        // The bound is n - 1 swaps, so at most 199 for 200 rows.
        QVERIFY(plain.swaps <= rows - 1);
    }

    // The sort keys order texts exactly as the pinyin text comparison does.
    void textKeysMatchCompareText()
    {
        // The list mixes an empty text, case pairs, digits, Chinese texts that start with the same
        // characters, accented Latin letters and a surrogate pair, and the keys must order all of
        // them.
        const QStringList words{"", "a", "A", "ab", "b", "Z", "1", "中", "钟", "中文", "钟文", "北京", "北", "zhong",
                                "Ä", "ä", "b中", "B钟", QString(QChar(0xd83d)) + QChar(0xde00)};
        const std::vector<QString> texts(words.begin(), words.end());
        // One key per text, in input order.
        const std::vector<std::u32string> keys = tableorder::TextKeys(texts);
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = 0; j < texts.size(); ++j) {
                // Builds a three-way result from the keys and compares it for equality, so
                // CompareText must return exactly -1, 0 or 1 for these pairs.
                const int byKeys = keys[i] < keys[j] ? -1 : (keys[j] < keys[i] ? 1 : 0);
                QVERIFY2(byKeys == tableorder::CompareText(texts[i], texts[j]),
                         qPrintable(texts[i] + " vs " + texts[j]));
            }
    }

    void equalTextsKeepOrderBothWays()
    {
        RowsModel m(nullptr, 2);
        m.rows = {{"1", "same"}, {"2", "a"}, {"3", "Same"}, {"4", "same"}};
        m.sort(1, Qt::AscendingOrder);
        // "a" sorts first, and "same", "Same", "same" compare equal, so rows 1, 3 and 4 keep their
        // order.
        QCOMPARE(column(m, 0), (QStringList{"2", "1", "3", "4"}));
        m.sort(1, Qt::DescendingOrder);
        // Descending keeps the tied rows as 1, 3, 4 rather than reversing them.
        QCOMPARE(column(m, 0), (QStringList{"1", "3", "4", "2"}));
    }

    // A sort announces its layout change: the current row, the selection and persistent indexes
    // stay on their rows, both ways and when sorted again.
    void selectionFollowsSortedRows_data()
    {
        QTest::addColumn<bool>("moving");
        QTest::newRow("rows swapped by signal") << false;
        QTest::newRow("rows moved by the model") << true;
    }
    void selectionFollowsSortedRows()
    {
        QFETCH(bool, moving);
        TableViewEx view;
        // Declared before the tester, so the tester is destroyed while the model still exists.
        QScopedPointer<RowsModel> owner(moving ? new MovingRowsModel(&view, 2) : new RowsModel(&view, 2));
        RowsModel& m = *owner;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setModel(&m);
        m.rows = {{"1", "d"}, {"2", "b"}, {"3", "e"}, {"4", "a"}, {"5", "c"}};
        m.Refresh();
        view.setSelectionMode(QAbstractItemView::MultiSelection);
        // The current cell is row 1, column 1 (key "2"); NoUpdate leaves it unselected.
        view.selectionModel()->setCurrentIndex(m.index(1, 1), QItemSelectionModel::NoUpdate);
        view.selectionModel()->select(m.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Rows 1 and 4 are selected, so their keys are "2" and "5".
        view.selectionModel()->select(m.index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Row 2, column 1 holds "e"; after each sort the persistent index must still point at that
        // cell.
        const QPersistentModelIndex third(m.index(2, 1));
        QSignalSpy about(&m, &QAbstractItemModel::layoutAboutToBeChanged);
        QSignalSpy changed(&m, &QAbstractItemModel::layoutChanged);
        auto selectedKeys = [&] {
            QStringList keys;
            for (const QModelIndex& i : view.selectionModel()->selectedRows())
                keys << m.rows.at(i.row()).value(0);
            keys.sort();
            return keys;
        };
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}) {
            m.sort(1, order);
            QCOMPARE(column(m, 1), order == Qt::AscendingOrder ? (QStringList{"a", "b", "c", "d", "e"})
                                                               : (QStringList{"e", "d", "c", "b", "a"}));
            // After each sort the current index must sit on the row keyed "2", wherever that row
            // moved, and it must keep column 1.
            QCOMPARE(m.rows.at(view.currentIndex().row()).value(0), QStringLiteral("2"));
            QCOMPARE(view.currentIndex().column(), 1);
            QCOMPARE(selectedKeys(), (QStringList{"2", "5"}));
            QVERIFY(third.isValid());
            QCOMPARE(third.data().toString(), QStringLiteral("e"));
            QCOMPARE(third.column(), 1);
        }
        // Each sort sends one pair of layout signals, so three sorts give three of each.
        QCOMPARE(about.size(), 3);
        QCOMPARE(changed.size(), 3);
    }

    // Sorting any column, either way, gives the stable order of the table's comparison: the
    // pinyin text comparison, or the IPv4 value as the service reads it. Column 0 tags the rows.
    void sortEqualsStableSortOfComparison_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("ip");
        QTest::newRow("accents and case") << QStringList{"école", "Ecole", "ecole", "École", "eclair", "Éclair", "zèbre",
                                                         "Zebra", "über", "Uber", "ü", "u", "", "ÉCOLE", "ecole"}
                                          << false;
        QTest::newRow("numbers") << QStringList{"cam10", "cam9", "cam1", "Cam 2", "cam02", "10", "9", "1.5", "-1",
                                                "+1", "", "cam1", "CAM10"}
                                 << false;
        QTest::newRow("chinese") << QStringList{"北京", "北门", "背景", "南京", "中文", "钟文", "中", "钟", "zhong",
                                                "Zhong", "停车场", "大门", "A北", "a背", "北京 1", "北京1", "北京"}
                                 << false;
        // Empty texts, runs of spaces, leading and trailing spaces, and a tab, so blanks must
        // order consistently.
        QTest::newRow("empty and spaces") << QStringList{"", " ", "  ", "a", " a", "a ", "", "A", "\t", " "} << false;
        const QString face = QString(QChar(0xd83d)) + QChar(0xde00);
        const QString extB = QString(QChar(0xd840)) + QChar(0xdc00);
        // Also holds a lone high surrogate with no low half, which the comparison must order like
        // any other text.
        QTest::newRow("surrogates") << QStringList{face, extB, "a" + face, "a" + extB, QString(QChar(0xd83d)), "a",
                                                   "中", face + "中", face}
                                    << false;
        // Long texts equal far beyond their first characters, and prefixes of each other.
        const QString stem = QStringLiteral("Front door camera of the north gate, building ");
        QStringList longOnes{stem, stem + "7", stem + "7 east", stem + "7", stem + "10", stem.toUpper() + "7",
                             stem + "北", stem + "B", stem + "b", stem.left(30), stem + "7 east", stem + "7 East"};
        QTest::newRow("long shared prefixes") << longOnes << false;
        // A fixed seed keeps the generated rows the same on every run.
        QRandomGenerator rng(77);
        QStringList dupes;
        const QStringList words{"alpha", "Alpha", "", "Gamma", "gam", "中文", "钟文", "z1", "Z1", "é", "E"};
        for (int i = 0; i < 300; ++i)
            dupes << words.at(int(rng.bounded(words.size())));
        QTest::newRow("many equal texts") << dupes << false;
        // Many distinct characters, so that few fit in one sort key.
        QStringList wide;
        for (int i = 0; i < 200; ++i) {
            QString t;
            const int len = int(rng.bounded(1, 8));
            for (int j = 0; j < len; ++j)
                t += QChar(ushort(rng.bounded(2) ? rng.bounded(0x4e00, 0x9fa5) : rng.bounded(0x20, 0x3000)));
            // Adding each text's first half creates prefix pairs; a one-character text adds an
            // empty string.
            wide << t << t.left(len / 2);
        }
        QTest::newRow("wide alphabet") << wide << false;
        // Valid addresses sit among malformed ones, IPv6, padding, leading zeros, fullwidth digits
        // and overflowing parts, so the order must follow ToULongIp exactly for each.
        const QStringList ips{"10.0.0.2", "9.0.0.1", "192.168.1.1", "", "fe80::1", "::ffff:10.0.0.1", "1.2.3",
                              "1.2.3.4.5", "256.1.1.1", " 10.0.0.1 ", "010.000.000.001", "1.2.3.+4", "1..2.3",
                              "a.b.c.d", "10.0.0.1", "4294967296.1.1.1", "1.2.3.4\t", "１.２.３.４", "0.0.0.0",
                              "255.255.255.255", "10.0.0.1", "1.2.3.-0", "1.2.3. 4", "00000000000000000009.0.0.1"};
        QTest::newRow("addresses") << ips << true;
        // Without SetIpColumn the same list must follow the text comparison instead.
        QTest::newRow("addresses as text") << ips << false;
    }
    void sortEqualsStableSortOfComparison()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, ip);
        // Every case runs with both models and in each order, on a fresh model each time, so one
        // run cannot affect another.
        for (const bool moving : {false, true})
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}) {
                QScopedPointer<RowsModel> m(moving ? new MovingRowsModel(nullptr, 2) : new RowsModel(nullptr, 2));
                for (int i = 0; i < texts.size(); ++i)
                    m->rows << QStringList{QString::number(i), texts.at(i)};
                if (ip)
                    m->SetIpColumn(1);
                m->sort(1, order);

                std::vector<int> rows(size_t(texts.size()));
                std::iota(rows.begin(), rows.end(), 0);
                const bool asc = order == Qt::AscendingOrder;
                auto ipOf = [&](int r) { return CCommonUtil::ToULongIp(texts.at(r).toUtf8().toStdString()); };
                // Descending swaps the arguments rather than negating the result, so ties still
                // keep their original order.
                std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
                    if (ip)
                        return asc ? ipOf(a) < ipOf(b) : ipOf(b) < ipOf(a);
                    return asc ? tableorder::CompareText(texts.at(a), texts.at(b)) < 0
                               : tableorder::CompareText(texts.at(b), texts.at(a)) < 0;
                });
                QStringList expected;
                for (const int r : rows)
                    expected << QString::number(r);
                // Column 0 holds the original row numbers, so the check fixes the place of every
                // tied row.
                QCOMPARE(column(*m, 0), expected);
            }
    }

    void ipValueAsTheServiceReadsIt_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* t : {"192.168.1.10", "0.0.0.0", "255.255.255.255", "256.1.1.1", "1.2.3", "1.2.3.4.5", "",
                              "a.b.c.d", " 10.0.0.1 ", "10.0.0.1\n", "010.000.000.001", "1.2.3.+4", "1.2.3.-0",
                              "1..2.3", ".1.2.3", "1.2.3.", "99999999999.1.1.1", "0000000000000000000255.1.1.1",
                              "fe80::1", "::ffff:1.2.3.4", "1.2.3.4:80", "1.2.3. 4", "1 .2.3.4", "１.２.３.４",
                              "1.2.3.4x", "0x1.2.3.4", "1e2.1.1.1"})
            QTest::newRow(t) << QString::fromUtf8(t);
        // The explicit length 8 keeps the trailing NUL; without it fromUtf8 would stop at the NUL.
        QTest::newRow("nul inside") << QString::fromUtf8("1.2.3.4\0", 8);
    }
    void ipValueAsTheServiceReadsIt()
    {
        QFETCH(QString, text);
        // Both results are widened to qulonglong, so the values compare even if the two functions
        // return different types.
        QCOMPARE(qulonglong(tableorder::IpValue(text)),
                 qulonglong(CCommonUtil::ToULongIp(text.toUtf8().toStdString())));
    }

    void modelWithoutSlotNeverReorders()
    {
        RowsModel m(nullptr, 2, false);
        m.rows = {{"1", "c"}, {"2", "a"}, {"3", "b"}};
        m.sort(1, Qt::AscendingOrder);
        QCOMPARE(column(m, 0), (QStringList{"1", "2", "3"}));
    }

    void filterSurvivesRefreshAndSortIsReapplied()
    {
        TableViewEx view;
        RowsModel m(&view, 3);
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setModel(&m);
        m.rows = {{"1", "front camera", "x"}, {"2", "door", "y"}, {"3", "hall", "Cam-3"}};
        m.Refresh();
        QVERIFY(!view.isRowHidden(0) && !view.isRowHidden(1)); // never sorted, never filtered
        QCOMPARE(column(m, 0), (QStringList{"1", "2", "3"}));

        // The filter ignores case and matches any column: "front camera" and "Cam-3" stay shown,
        // while "door" is hidden.
        m.FilterRows("CAM");
        QCOMPARE(QList<bool>({view.isRowHidden(0), view.isRowHidden(1), view.isRowHidden(2)}),
                 QList<bool>({false, true, false}));

        m.sort(1, Qt::DescendingOrder);
        // These rows have two entries in a three-column model, so column 2 is empty.
        m.rows = {{"4", "b gate"}, {"5", "a camera"}, {"6", "c yard"}, {"7", "d camp"}};
        m.Refresh();
        // Refresh reapplies the last sort, column 1 descending: "d camp", "c yard", "b gate", "a
        // camera" give keys 7, 6, 4, 5.
        QCOMPARE(column(m, 0), (QStringList{"7", "6", "4", "5"}));
        // The "CAM" filter survives the refresh: only "d camp" and "a camera" stay shown.
        QCOMPARE(QList<bool>({view.isRowHidden(0), view.isRowHidden(1), view.isRowHidden(2), view.isRowHidden(3)}),
                 QList<bool>({false, true, true, false}));

        m.FilterRows(QString());
        for (int r = 0; r < 4; ++r)
            QVERIFY(!view.isRowHidden(r));
    }

    void flagsAndHeader()
    {
        RowsModel m(nullptr, 2);
        m.rows = {{"1", "a"}};
        // Column 0 is user-checkable by default; SetFirstColumnCheckable(false) removes only that
        // flag.
        QCOMPARE(m.flags(m.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        QCOMPARE(m.flags(m.index(0, 1)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QCOMPARE(m.flags(QModelIndex()), Qt::NoItemFlags);
        m.SetFirstColumnCheckable(false);
        QCOMPARE(m.flags(m.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("H1"));
        QVERIFY(!m.data(m.index(0, 1), Qt::ToolTipRole).isValid());
    }

    void clicksMirrorSelectionInCheckColumn()
    {
        TableViewEx view;
        RowsModel m(&view, 3);
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.rows = {{"1", "a", "x"}, {"2", "b", "y"}, {"3", "c", "z"}};
        view.setModel(&m);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The check set is replaced directly, so no signal announces it.
        m.checked = {"1", "3"};

        const QPoint cell = view.visualRect(m.index(1, 2)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell);
        // Clicking a plain cell in row 1 replaces the checks with that row's key, so {"1","3"}
        // becomes {"2"}.
        QCOMPARE(m.checked, QSet<QString>{"2"});
        QCOMPARE(m.data(m.index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(0x4f6381));
        QCOMPARE(m.data(m.index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(0x404d61));
        QCOMPARE(m.data(m.index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(0xffffff));

        // Below the last row: current row colour gone, selection kept.
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(50, 150));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(50, 150));
        // Clicking empty space clears the current index but keeps the one selected row, and row 1
        // goes back to the non-current colour.
        QVERIFY(!view.currentIndex().isValid());
        QCOMPARE(view.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(m.data(m.index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(0x404d61));
        QCOMPARE(m.checked, QSet<QString>{"2"});
    }

    void hoverRowFollowsMouse()
    {
        TableViewEx view;
        RowsModel m(&view, 2);
        m.rows = {{"1", "a"}, {"2", "b"}};
        view.setModel(&m);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        m.SetHoverRow(1);
        QCOMPARE(m.data(m.index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(0x5a7091));
        QSignalSpy reset(&view, &TableViewEx::mouse_over_reset);
        // Sent straight to the viewport as a move with no buttons; the hovered row is not under
        // the point.
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 150), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        // Leaving the hovered row emits mouse_over_reset once and gives row 1 its normal colour
        // back.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(m.data(m.index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(0x404d61));
    }

    void headerClickSortsAndShowsIndicator()
    {
        TableViewEx view;
        RowsModel m(&view, 2);
        m.rows = {{"1", "b"}, {"2", "A"}, {"3", "c"}};
        view.setModel(&m);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QHeaderView* header = view.horizontalHeader();
        const auto headerPoint = [&](int section) {
            return QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
        };
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, headerPoint(0));
        // Clicking column 0 neither sorts nor shows the indicator.
        QVERIFY(!header->isSortIndicatorShown());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, headerPoint(1));
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(column(m, 1), (QStringList{"A", "b", "c"}));
        // A second click on the same header reverses the order.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, headerPoint(1));
        QCOMPARE(column(m, 1), (QStringList{"c", "b", "A"}));
    }

    void delegateSizeAndSeparator()
    {
        NoFocusDelegate d(nullptr, 42);
        QStyleOptionViewItem opt;
        opt.rect = QRect(0, 0, 80, 20);
        // The width comes from the option's rect and the height from the constructor's second
        // argument; a default-constructed delegate gives 100.
        QCOMPARE(d.sizeHint(opt, QModelIndex()), QSize(80, 42));
        QCOMPARE(NoFocusDelegate().sizeHint(opt, QModelIndex()), QSize(80, 100));

        RowsModel m(nullptr, 2);
        m.rows = {{"1", "a"}};
        QImage img(80, 20, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        // With focus and selection set, the bottom pixel row (y = 19) must be painted in this
        // separator colour.
        opt.state |= QStyle::State_HasFocus | QStyle::State_Selected;
        d.paint(&p, opt, m.index(0, 1));
        p.end();
        QCOMPARE(QColor(img.pixel(40, 19)), QColor(0x263040));
    }
};

QV_TEST_CLASS(TestTables)
#include "tst_tables.moc"
