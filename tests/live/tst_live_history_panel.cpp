/*
 * Exercises HistoryPanel against the service's stored history. Each test seeds the list with
 * setHistory, builds a panel and reads the tree model it exposes, in which one "History" root row
 * holds a child per channel name. The helpers reach channels only through that root at row 0 of
 * the top level. SvcTesting counts service calls and makes them fail, and its journal is cleared
 * before each counted step so that earlier calls do not add to the counts.
 */
#include "qv_test.h"
#include "live_history_panel.h"
#include "live_test_util.h"
#include "tree_item.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

constexpr CHN_ID kLobby = 110;
constexpr CHN_ID kCorridor = 111;
constexpr CHN_ID kOffline = 117;   // "Archive Camera", status 2001

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Deletes every stored item, then adds the given ids in one call that must return 0; the add is
// skipped for an empty list.
void setHistory(std::list<CHN_ID> channels)
{
    svcm()->HisDelHistoryAllItems();
    if (!channels.empty())
        QCOMPARE(svcm()->HisAddHistoryItems(channels), 0);
}

// The panel's single top-level row, the History root. The model has no rows until the panel is
// first shown or given items, and until then this index is invalid.
QModelIndex rootIndex(TreeModel* m)
{
    return m->index(0, 0);
}

// Display texts of the root's children in row order, so comparisons check order as well as
// content.
QStringList shownNames(TreeModel* m)
{
    QStringList out;
    const QModelIndex root = rootIndex(m);
    for (int i = 0; i < m->rowCount(root); ++i)
        out << m->index(i, 0, root).data().toString();
    return out;
}

// First child of the root whose text equals name, or an invalid index when none does; callers
// check isValid before using it.
QModelIndex channelIndex(TreeModel* m, const QString& name)
{
    const QModelIndex root = rootIndex(m);
    for (int i = 0; i < m->rowCount(root); ++i)
        if (m->index(i, 0, root).data().toString() == name)
            return m->index(i, 0, root);
    return QModelIndex();
}

} // namespace

class TestHistoryPanel : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts from a reset service and a fresh login and logs out afterwards, so no
    // session carries into the next test.
    void init() { livetest::resetAndLogin(); }
    void cleanup() { svcm()->SessionLogout(); }

    void emptyHistoryShowsOnlyTheRoot()
    {
        setHistory({});
        HistoryPanel panel;
        QAbstractItemModelTester tester(panel.GetModel());
        QCOMPARE(panel.GetModel()->rowCount(), 0);   // empty until first shown
        panel.show();
        QCOMPARE(panel.GetModel()->rowCount(), 1);
        QCOMPARE(rootIndex(panel.GetModel()).data().toString(), QStringLiteral("History"));
        QCOMPARE(panel.GetModel()->rowCount(rootIndex(panel.GetModel())), 0);
        // The clear button is found by object name; if that name changes, findChild returns null
        // and this line dereferences it.
        QCOMPARE(panel.findChild<QWidget*>(QStringLiteral("ScenebtnDel"))->toolTip(), QStringLiteral("Clear History"));
        QVERIFY(panel.findChild<QWidget*>(QStringLiteral("ScenePanelFrame")));
    }

    // Channels the service does not know leave the history in one call; one that cannot be read
    // now stays for the next refresh.
    void unknownChannelsLeaveTransientFailuresStay()
    {
        setHistory({kLobby, 424242, kCorridor, 434343});
        HistoryPanel panel;
        QAbstractItemModelTester tester(panel.GetModel());
        SvcTesting::ClearJournal();
        SvcTesting::FailNext(QStringLiteral("GetChnInfo"), 3);   // the first lookup fails for now
        panel.show();
        // The failed lookup hides Lobby from this showing, yet both unknown ids are removed by a
        // single HisDelHistoryItem call.
        QCOMPARE(shownNames(panel.GetModel()), QStringList{QStringLiteral("Corridor Camera")});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("HisDelHistoryItem")), 1);
        std::list<CHN_ID> left;
        svcm()->HisGetHistoryList(left);
        QCOMPARE(left, (std::list<CHN_ID>{kLobby, kCorridor}));
        SvcTesting::ClearJournal();
        panel.hide();
        panel.show();   // every showing reads the list again
        QCOMPARE(shownNames(panel.GetModel()), (QStringList{"Lobby Camera", "Corridor Camera"}));
        // Nothing unknown is left, so this showing reads the list once and deletes nothing.
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("HisGetHistoryList")), 1);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("HisDelHistoryItem")), 0);
    }

    void addAndClear()
    {
        setHistory({});
        HistoryPanel panel;
        std::list<CHN_ID> played{kCorridor};
        panel.AddHistoryItems(played);   // shown even while hidden
        QCOMPARE(shownNames(panel.GetModel()), QStringList{QStringLiteral("Corridor Camera")});
        panel.show();
        // Clearing keeps the root and removes all its children, and it also empties the service's
        // stored list.
        QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("ScenebtnDel")), Qt::LeftButton);
        QCOMPARE(panel.GetModel()->rowCount(), 1);
        QCOMPARE(panel.GetModel()->rowCount(rootIndex(panel.GetModel())), 0);
        std::list<CHN_ID> left;
        svcm()->HisGetHistoryList(left);
        QVERIFY(left.empty());
    }

    // Online channels play (full id), offline ones are logged, the root does nothing.
    void doubleClicks()
    {
        setHistory({kLobby, kOffline});
        HistoryPanel panel;
        panel.show();
        QSignalSpy play(&panel, &HistoryPanel::play_live);
        QModelIndex root = rootIndex(panel.GetModel());
        // The root has no channel, so this double-click must emit no play_live; the spy is checked
        // only after both non-playing cases.
        panel.OnTreeItemDoubleClicked(root);
        QModelIndex offline = channelIndex(panel.GetModel(), QStringLiteral("Archive Camera"));
        QVERIFY(offline.isValid());
        panel.OnTreeItemDoubleClicked(offline);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Node [Archive Camera] status is offline "), 2));
        QCOMPARE(play.count(), 0);
        QModelIndex online = channelIndex(panel.GetModel(), QStringLiteral("Lobby Camera"));
        panel.OnTreeItemDoubleClicked(online);
        QCOMPARE(play.count(), 1);
        QCOMPARE(play.first().at(0).value<CHN_ID>(), kLobby);
        QModelIndex invalid;
        panel.OnTreeItemDoubleClicked(invalid);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid index"), 3));
        std::list<CHN_ID> left;
        svcm()->HisGetHistoryList(left);
        QCOMPARE(int(left.size()), 2);   // playing from the history adds nothing
    }

    void filterHidesOtherNames()
    {
        setHistory({kLobby, kCorridor});
        HistoryPanel panel;
        QAbstractItemModelTester tester(panel.GetModel());
        panel.show();
        // Matching is on part of the name and ignores case: "corr" keeps Corridor Camera only, and
        // an empty filter restores both rows.
        panel.OnFilter(QStringLiteral("corr"));
        QCOMPARE(shownNames(panel.GetModel()), QStringList{QStringLiteral("Corridor Camera")});
        panel.OnFilter(QString());
        QCOMPARE(shownNames(panel.GetModel()).size(), 2);
    }
};

QV_TEST_CLASS(TestHistoryPanel)
#include "tst_live_history_panel.moc"
