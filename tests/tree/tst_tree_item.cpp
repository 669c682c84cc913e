// Tree node and its record.
#include "qv_test.h"
#include "tree_item.h"

namespace {
// Incremented once by each CountedItem destructor; deletingDeletesSubtreeOnce resets it first, so
// only the deletions in that test are counted.
int g_deleted = 0;
// Subclass used only to count deletions; the override compiles only because TreeItem's destructor
// is virtual.
struct CountedItem : TreeItem
{
    using TreeItem::TreeItem;
    ~CountedItem() override { ++g_deleted; }
};
} // namespace

class TestTreeItem : public QObject
{
    Q_OBJECT
private slots:
    // A default record holds an int 0 rather than an invalid QVariant. A parentless node reports
    // row 0, no hovered button (-1), a null rect, a collapsed state, and null for out-of-range
    // child lookups.
    void freshRecordAndNode()
    {
        const CTreeItemBean b;
        QCOMPARE(b.value, QVariant(int(0)));
        QCOMPARE(b.value.type(), QVariant::Int);
        QVERIFY(b.text.isEmpty());
        QCOMPARE(b.nodeType, int(TREE_NODE_ANY));
        QCOMPARE(b.status, 0);

        TreeItem item(nullptr);
        QCOMPARE(item.Row(), 0);
        QCOMPARE(item.hoveredButton, -1);
        // A default-constructed QRect spans (0,0) to (-1,-1), so this checks that nothing has been
        // painted yet.
        QCOMPARE(item.paintedRect, QRect(QPoint(0, 0), QPoint(-1, -1)));
        QVERIFY(!item.expanded);
        QVERIFY(!item.Child(-1));
        QVERIFY(!item.Child(0));
    }

    void childrenAndRows()
    {
        TreeItem root(nullptr);
        auto* a = new TreeItem(&root);
        auto* b = new TreeItem(&root);
        root.AppendChild(a);
        root.AppendChild(b);
        QCOMPARE(root.ChildCount(), 2);
        QVERIFY(root.HasChildren());
        QCOMPARE(root.Child(1), b);
        // An index equal to ChildCount is one past the end, so Child returns null instead of
        // reading past the list.
        QVERIFY(!root.Child(root.ChildCount()));
        QCOMPARE(b->Row(), 1);
        QCOMPARE(b->Parent(), &root);
        root.RemoveChild(a);
        QCOMPARE(b->Row(), 0);
        // Row searches the named parent's children, so a node that the parent does not hold gets
        // -1 rather than a wrong index.
        TreeItem stranger(&root); // names a parent that does not hold it
        QCOMPARE(stranger.Row(), -1);
    }

    // Data ignores the column and returns the record text for column 0 and column 3 alike.
    void dataIsTextForAnyColumn()
    {
        TreeItem item(nullptr);
        item.bean.text = QStringLiteral("Lobby");
        QCOMPARE(item.Data(0), QVariant(QStringLiteral("Lobby")));
        QCOMPARE(item.Data(3), QVariant(QStringLiteral("Lobby")));
    }

    // SetBean copies every field except pinyin, which it recomputes from the new text; the stale
    // pinyin made from "Other" must not survive.
    void setBeanRecomputesPinyin()
    {
        CTreeItemBean b;
        b.value = QVariant(qlonglong(7));
        b.text = QStringLiteral("Yard");
        b.nodeType = TREE_NODE_CHANNEL;
        b.sortValue = 4;
        b.textList = {QStringLiteral("x")};
        PinyinManager::GetInstance()->GetPinyin(QStringLiteral("Other"), b.pinyin);
        TreeItem item(nullptr);
        item.SetBean(b);
        PinyinList own;
        PinyinManager::GetInstance()->GetPinyin(QStringLiteral("Yard"), own);
        QCOMPARE(item.bean.pinyin, own);
        QCOMPARE(item.bean.value, b.value);
        QCOMPARE(item.bean.sortValue, 4);
        QCOMPARE(item.bean.nodeType, int(TREE_NODE_CHANNEL));
        QCOMPARE(item.bean.textList, b.textList);
    }

    void deletingDeletesSubtreeOnce()
    {
        g_deleted = 0;
        auto* top = new CountedItem(nullptr);
        for (int i = 0; i < 2; ++i) {
            auto* mid = new CountedItem(top);
            top->AppendChild(mid);
            for (int j = 0; j < 3; ++j)
                mid->AppendChild(new CountedItem(mid));
        }
        delete top;
        // One top node, 2 middle nodes and 2×3 leaves make 9 destructor calls, so each node is
        // deleted exactly once by its parent chain.
        QCOMPARE(g_deleted, 1 + 2 + 6);
    }
};

QV_TEST_CLASS(TestTreeItem)
#include "tst_tree_item.moc"
