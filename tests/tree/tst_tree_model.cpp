// Tree model: checks passing down and up, the filter, rebuilds that keep state, queries and sorting.
#include "qv_test.h"
#include "tree_fixture.h"
#include "tree_file_item_delegate.h"
#include "tree_item_delegate.h"
#include "tree_record_tag_delegate.h"
#include <QScrollBar>
#include <QSignalSpy>
#include <functional>

using namespace treefx;
// Registers QList<long long> as a metatype so checkedIds_data can store it in a test column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(QList<long long>)

namespace {
// Scans every recorded dataChanged emission and returns true if one has the same parent as idx and
// its top-left to bottom-right rows include idx's row; columns are not compared. For example, rows
// 0..2 under the same parent cover row 1.
bool changedCovers(const QSignalSpy& spy, const QModelIndex& idx)
{
    for (const QList<QVariant>& a : spy) {
        const QModelIndex tl = a.at(0).value<QModelIndex>();
        const QModelIndex br = a.at(1).value<QModelIndex>();
        if (tl.parent() == idx.parent() && tl.row() <= idx.row() && idx.row() <= br.row())
            return true;
    }
    return false;
}

// Wraps the output-parameter form of GetCheckedIds; by default it asks for tree order with
// duplicates removed.
QList<long long> idsOf(const TreeModel& m, int mask, bool treeOrder = true, bool unique = true)
{
    QList<long long> ids;
    m.GetCheckedIds(ids, mask, treeOrder, unique);
    return ids;
}
} // namespace

class TestTreeModel : public QObject
{
    Q_OBJECT
private slots:
    // A device's state follows its children. Checking 201 alone leaves device 20 unchecked, and
    // checking 202 as well makes it checked. The second user check emits check_changed exactly
    // once, and node 1 above is not checked.
    void deviceFollowsVisibleChildren()
    {
        Fixture f(true);
        BuildSite(*f.model, false);
        Check(*f.model, 201, true);
        QCOMPARE(State(*f.model, 20), int(Qt::Unchecked)); // Alarm in still unchecked
        QSignalSpy changed(f.model, &TreeModel::check_changed);
        Check(*f.model, 202, true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(State(*f.model, 20), int(Qt::Checked));
        QCOMPARE(idsOf(*f.model, TREE_NODE_DEVICE), QList<long long>{20});
        QCOMPARE(State(*f.model, 1), int(Qt::Unchecked)); // NVR is not checked
    }

    // With the "cam" filter, checking device 10 reaches only its shown channels 101 and 102. The
    // device then counts as checked because every shown child is checked.
    void checkingParentReachesOnlyShownChildren()
    {
        Fixture f(true);
        BuildSite(*f.model, false);
        f.model->SetFilter(QStringLiteral("cam")); // hides Door under NVR
        Check(*f.model, 10, true);
        QCOMPARE(State(*f.model, 101), int(Qt::Checked));
        QCOMPARE(State(*f.model, 102), int(Qt::Checked));
        QCOMPARE(State(*f.model, 103), int(Qt::Unchecked));
        QCOMPARE(State(*f.model, 10), int(Qt::Checked));

        // Clearing the filter brings back the unchecked 103, so device 10 drops to unchecked, and
        // only the two channels remain in the checked ids.
        f.model->SetFilter(QString());
        QCOMPARE(State(*f.model, 10), int(Qt::Unchecked));
        QCOMPARE(idsOf(*f.model, TREE_NODE_DEVICE), QList<long long>());
        QCOMPARE(idsOf(*f.model, TREE_NODE_CHANNEL), (QList<long long>{101, 102}));
    }

    // Unchecking one channel of a checked device must repaint both the channel row and the device
    // row. It emits a single check_changed and removes the device from the checked ids.
    void uncheckingChannelOfCheckedDevice()
    {
        Fixture f(true);
        BuildSite(*f.model, false);
        Check(*f.model, 10, true);
        QCOMPARE(idsOf(*f.model, TREE_NODE_DEVICE), QList<long long>{10});
        QSignalSpy data(f.model, &QAbstractItemModel::dataChanged);
        QSignalSpy changed(f.model, &TreeModel::check_changed);
        Check(*f.model, 102, false);
        QVERIFY(changedCovers(data, Find(*f.model, 102)));
        QVERIFY(changedCovers(data, Find(*f.model, 10)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(idsOf(*f.model, TREE_NODE_DEVICE), QList<long long>());
        QCOMPARE(idsOf(*f.model, TREE_NODE_CHANNEL), (QList<long long>{101, 103}));
    }

    // The value 1 is Qt::PartiallyChecked. setData accepts it and signals a change, but no node
    // ends up in the checked ids.
    void valueOneOnlySignals()
    {
        Fixture f(true);
        BuildSite(*f.model, false);
        QSignalSpy changed(f.model, &TreeModel::check_changed);
        QVERIFY(f.model->setData(Find(*f.model, 10), 1, Qt::CheckStateRole));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(idsOf(*f.model, TREE_NODE_ANY), QList<long long>());
    }

    // UncheckAll emits nothing when nothing is checked. When a checked node exists, even one
    // hidden by the filter, it emits once and clears every check.
    void uncheckAll()
    {
        Fixture f(true);
        BuildSite(*f.model, false);
        QSignalSpy changed(f.model, &TreeModel::check_changed);
        f.model->UncheckAll();
        QCOMPARE(changed.count(), 0);
        Check(*f.model, 1, true);
        f.model->SetFilter(QStringLiteral("Door")); // a checked node hidden by the filter is cleared too
        changed.clear();
        f.model->UncheckAll();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(idsOf(*f.model, TREE_NODE_ANY), QList<long long>());
    }

    // Each row gives a key and the texts expected to be shown, depth first. "DOOR" shows that
    // matching ignores case. "site" shows that a matching organisation brings its whole subtree.
    // The empty key shows every node.
    void filter_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("cam") << "cam"
                             << QStringList{"HQ", "NVR", "Camera 1", "CAMERA 2", "Gate", "Lobby cam", "Cam group", "Box", "Yard"};
        QTest::newRow("door") << "DOOR" << QStringList{"HQ", "NVR", "Door"};
        QTest::newRow("org match shows subtree") << "site" << QStringList{"Site B", "Store", "Till"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
        QTest::newRow("empty") << ""
                               << QStringList{"HQ", "NVR", "Camera 1", "CAMERA 2", "Door", "Gate", "Lobby cam",
                                              "Alarm in", "Cam group", "Box", "Yard", "Site B", "Store", "Till"};
    }
    // The first filter is set before the real key, so the result must come from the second key
    // alone and not from a narrowed earlier result.
    void filter()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, shown);
        Fixture f(false);
        BuildSite(*f.model, false);
        f.model->SetFilter(QStringLiteral("till")); // a previous filter is replaced
        f.model->SetFilter(key);
        QCOMPARE(f.model->Filter(), key);
        QCOMPARE(ShownTexts(*f.model, f.view), shown);
        // After a filter that shows something, the first shown top-level node is expanded: id 1
        // when "HQ" leads the list, otherwise id 3.
        if (!key.isEmpty() && !shown.isEmpty())
            QVERIFY(f.view.isExpanded(Find(*f.model, shown.at(0) == "HQ" ? 1 : 3)));
    }

    // Covers accented capitals, the Kelvin sign, sharp s against "SS", CJK text, a surrogate pair
    // ahead of the text, and a key longer than the text. Whichever way each case goes, the
    // expected answer is QString::contains with Qt::CaseInsensitive.
    void filterMatchesLikeCaseInsensitiveSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("latin") << "Lobby Camera" << "CAMERA";
        QTest::newRow("accented") << QString::fromUtf8("ÉCOLE 3") << QString::fromUtf8("école");
        QTest::newRow("kelvin sign") << QString::fromUtf8("\u212Aiosk") << "kiosk";
        QTest::newRow("sharp s") << QString::fromUtf8("Straße") << "STRASSE";
        QTest::newRow("chinese") << QString::fromUtf8("北京 大厅") << QString::fromUtf8("大厅");
        QTest::newRow("surrogates") << QString::fromUtf8("\U0001D400 Gate") << QString::fromUtf8("gate");
        QTest::newRow("key longer") << "Gate" << "Gates";
    }
    // The tree holds a single top-level node, so rowCount is 1 exactly when the filter keeps it.
    void filterMatchesLikeCaseInsensitiveSearch()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        Fixture f(false);
        f.model->BeginReset(false);
        Add(*f.model, nullptr, 1, text, TREE_NODE_ORG);
        f.model->EndReset(false, false);
        f.model->SetFilter(key);
        QCOMPARE(f.model->rowCount() == 1, text.contains(key, Qt::CaseInsensitive));
    }

    // Typing a key character by character and erasing it shows at every step what the same key
    // shows when applied at once; rows hidden on the way keep their expansion and the current row.
    void typedKeyShowsAsKeyAppliedAtOnce_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("latin") << "camera 2";
        QTest::newRow("chinese") << QString::fromUtf8("北京大厅");
        QTest::newRow("mixed case") << "NVR-0";
        QTest::newRow("surrogates") << QString::fromUtf8("𝐀 g");
        QTest::newRow("sharp s") << QString::fromUtf8("STRASSE");
    }
    // The same nine-node tree is built into two fixtures. Before typing, the typed view gets its
    // own expansion changes and current row. The other fixture applies each intermediate key from
    // scratch as the reference.
    void typedKeyShowsAsKeyAppliedAtOnce()
    {
        QFETCH(QString, key);
        auto build = [](TreeModel& m) {
            m.BeginReset(false);
            TreeItem* org = Add(m, nullptr, 1, QString::fromUtf8("北京 Region"), TREE_NODE_ORG);
            TreeItem* nvr = Add(m, org, 10, QStringLiteral("NVR-01"), TREE_NODE_DEVICE);
            Add(m, nvr, 101, QString::fromUtf8("北京大厅 Camera 1"), TREE_NODE_CHANNEL);
            Add(m, nvr, 102, QStringLiteral("Camera 2"), TREE_NODE_CHANNEL);
            Add(m, nvr, 103, QString::fromUtf8("𝐀 Gate"), TREE_NODE_CHANNEL);
            TreeItem* other = Add(m, nullptr, 2, QString::fromUtf8("Straße 5"), TREE_NODE_ORG);
            TreeItem* dvr = Add(m, other, 20, QStringLiteral("nvr-02"), TREE_NODE_DEVICE);
            Add(m, dvr, 201, QString::fromUtf8("北京 camera 20"), TREE_NODE_CHANNEL);
            Add(m, dvr, 202, QStringLiteral("Yard"), TREE_NODE_CHANNEL);
            m.EndReset(false, false);
        };
        Fixture typed(false);
        Fixture once(false);
        build(*typed.model);
        build(*once.model);
        typed.view.expand(Find(*typed.model, 10));
        typed.view.collapse(Find(*typed.model, 2));
        typed.model->SelectItem(QVariant(qlonglong(202)));
        QString k;
        // The reference is cleared before each key, so its result never depends on the key that
        // came before.
        auto compare = [&] {
            once.model->SetFilter(QString());
            once.model->SetFilter(k);
            QCOMPARE(ShownTexts(*typed.model, typed.view), ShownTexts(*once.model, once.view));
        };
        // Iterating QChar splits a surrogate pair, so the "surrogates" row also passes through a
        // key that ends in a lone high surrogate.
        for (const QChar c : key) {
            k += c;
            typed.model->SetFilter(k);
            compare();
        }
        while (!k.isEmpty()) {
            k.chop(1);
            typed.model->SetFilter(k);
            compare();
        }
        // With the key fully erased, all nine nodes of the built tree are shown again. The
        // expansion and the current row set before typing are still in place.
        QCOMPARE(ShownTexts(*typed.model, typed.view).size(), 9);
        QVERIFY(typed.view.isExpanded(Find(*typed.model, 10)));
        QCOMPARE(typed.model->GetCurrentItem()->bean.text, QStringLiteral("Yard"));
    }

    // After every step (a key typed, erased or replaced, rows removed while filtered, checks
    // cleared, a rebuild, idle index slices) the model shows exactly the nodes whose text holds
    // the key, with their subtrees and ancestors.
    void filterStepsShowMatchesSubtreesAndAncestors_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("typed and erased") << QStringList{"k:c", "k:ca", "k:cam", "k:came", "k:cam", "k:ca", "k:c", "k:"};
        QTest::newRow("replaced") << QStringList{"k:cam", "k:door", "k:o", "k:gate", "k:xyz", "k:", "k:till", "k:"};
        QTest::newRow("parents match") << QStringList{"k:nvr", "k:n", "k:hq", "k:h", "k:site", "k:s", "k:"};
        QTest::newRow("rows removed while filtered")
            << QStringList{"k:cam", "rm:101", "k:cam", "k:ca", "rm:20", "k:c", "k:", "k:a"};
        QTest::newRow("checks cleared while filtered") << QStringList{"k:cam", "clear", "k:came", "clear", "k:", "k:o"};
        QTest::newRow("rebuilt while filtered")
            << QStringList{"k:cam", "build", "k:cam", "k:came", "build", "idle", "k:c", "k:"};
        QTest::newRow("same key again") << QStringList{"k:cam", "k:cam", "k:", "k:", "k:door", "k:door"};
    }
    // Each step string is a command: "k:" sets the key, "rm:" removes the node with that id,
    // "clear" clears the channel checks, "build" rebuilds with state kept, and "idle" waits until
    // the filter index is finished. After every step the shown texts are compared with a recursive
    // reference.
    void filterStepsShowMatchesSubtreesAndAncestors()
    {
        QFETCH(QStringList, steps);
        Fixture f(true);
        BuildSite(*f.model, false);
        // The nodes the key shows, depth first.
        std::function<bool(const TreeItem*, const QString&, bool, QStringList&)> expect =
            [&](const TreeItem* item, const QString& key, bool underMatch, QStringList& out) {
                QStringList below;
                const bool match = underMatch || item->bean.text.contains(key, Qt::CaseInsensitive);
                bool any = match;
                for (int i = 0; i < item->ChildCount(); ++i)
                    any |= expect(item->Child(i), key, match, below);
                // Descendants are gathered into a separate list so each node's text comes before
                // its subtree in the output, matching the view's depth-first order.
                if (any)
                    out << item->bean.text << below;
                return any;
            };
        for (const QString& step : steps) {
            if (step.startsWith("k:")) {
                f.model->SetFilter(step.mid(2));
            } else if (step.startsWith("rm:")) {
                const QModelIndex i = Find(*f.model, step.mid(3).toLongLong());
                QVERIFY(i.isValid());
                QVERIFY(f.model->removeRows(i.row(), 1, i.parent()));
            } else if (step == "clear") {
                f.model->SetCheckedIds({}, TREE_NODE_CHANNEL, false);
            } else if (step == "build") {
                BuildSite(*f.model, true);
                // A rebuild leaves the filter empty (see rebuildKeepsChecksAndExpansion), so the
                // key from before the rebuild is read back and applied again.
                f.model->SetFilter(f.model->Filter());
            } else if (step == "idle") {
                QTRY_VERIFY(f.model->FilterIndexReady());
            }
            QStringList expected;
            const TreeItem* root = f.model->Root();
            for (int i = 0; i < root->ChildCount(); ++i)
                expect(root->Child(i), f.model->Filter(), false, expected);
            QVERIFY2(ShownTexts(*f.model, f.view) == expected,
                     qPrintable(step + ": " + ShownTexts(*f.model, f.view).join('|') + " vs " + expected.join('|')));
        }
    }

    // The tree has 3 organisations, each with 40 devices of 50 channels, and all 6000 channels
    // match "cam". Each channel id is its channel number shifted into the high 32 bits ORed with
    // the device id, so every id is distinct.
    void filterExpandsLargeTreeWithinBudget()
    {
        Fixture f(false);
        f.model->BeginReset(false);
        for (int o = 0; o < 3; ++o) {
            TreeItem* org = Add(*f.model, nullptr, o + 1, QStringLiteral("Org %1").arg(o), TREE_NODE_ORG);
            for (int d = 0; d < 40; ++d) {
                TreeItem* dev = Add(*f.model, org, 100 + o * 100 + d, QStringLiteral("Dev %1").arg(d), TREE_NODE_DEVICE);
                for (int c = 0; c < 50; ++c)
                    Add(*f.model, dev, (qlonglong(c) << 32) | (100 + o * 100 + d), QStringLiteral("cam %1").arg(c),
                        TREE_NODE_CHANNEL);
            }
        }
        f.model->EndReset(false, false);
        f.model->SetFilter(QStringLiteral("cam"));
        // Organisations open first, then devices while the shown rows stay within budget.
        const QModelIndex lastOrg = f.model->index(2, 0);
        // Every organisation is expanded, and so is the first device of the first organisation.
        // The last device of the last organisation stays closed.
        QVERIFY(f.view.isExpanded(lastOrg));
        QVERIFY(f.view.isExpanded(f.model->index(0, 0, f.model->index(0, 0))));
        QVERIFY(!f.view.isExpanded(f.model->index(39, 0, lastOrg)));
        int shownRows = 0;
        for (QModelIndex i = f.model->index(0, 0); i.isValid(); i = f.view.indexBelow(i))
            ++shownRows;
        // The shown rows must not exceed kExpandBudget but must come within 50 of it, which is
        // less than one device's worth of channels.
        QVERIFY(shownRows <= TreeModel::kExpandBudget);
        QVERIFY(shownRows > TreeModel::kExpandBudget - 50);
    }

    // The filter index is made in idle slices after a reset; a key in the middle of it, or a reset
    // that replaces the nodes it holds, gives the same rows as a finished index.
    void filterIndexMadeWhenIdleFollowsChanges()
    {
        Fixture f(false);
        auto build = [&](int devices, const QString& prefix) {
            f.model->BeginReset(false);
            for (int d = 0; d < devices; ++d) {
                TreeItem* dev = Add(*f.model, nullptr, 100 + d, QStringLiteral("Dev %1").arg(d), TREE_NODE_DEVICE);
                for (int c = 0; c < 50; ++c)
                    Add(*f.model, dev, (qlonglong(c) << 32) | (100 + d), prefix + QStringLiteral(" %1-%2").arg(d).arg(c),
                        TREE_NODE_CHANNEL);
            }
            f.model->EndReset(false, false);
        };
        // Devices are the top-level rows here, so rowCount counts the devices left shown.
        auto shownDevices = [&] { return f.model->rowCount(); };

        build(120, QStringLiteral("cam")); // more nodes than one slice
        QVERIFY(!f.model->FilterIndexReady());
        // Setting a key before any slice has run must finish the index on the spot. Only device
        // 119 matches, through channels 4 and 40 to 49.
        f.model->SetFilter(QStringLiteral("cam 119-4")); // before any slice ran
        QCOMPARE(shownDevices(), 1);
        QVERIFY(f.model->FilterIndexReady());
        f.model->SetFilter(QString());

        build(120, QStringLiteral("cam"));
        // Setting the key after a partial index must show the same twelve rows that a finished
        // index would.
        QCoreApplication::processEvents(); // some slices, maybe not all
        f.model->SetFilter(QStringLiteral("cam 119-4"));
        QCOMPARE(ShownTexts(*f.model, f.view), (QStringList{"Dev 119", "cam 119-4", "cam 119-40", "cam 119-41",
                                                             "cam 119-42", "cam 119-43", "cam 119-44", "cam 119-45",
                                                             "cam 119-46", "cam 119-47", "cam 119-48", "cam 119-49"}));
        f.model->SetFilter(QString());

        build(120, QStringLiteral("cam"));
        QCoreApplication::processEvents();
        // This rebuild replaces nodes that the partial index already covered. "cam" must then find
        // nothing, and "door 89-" must find only the last of the 90 new devices.
        build(90, QStringLiteral("door")); // the nodes indexed so far are gone
        f.model->SetFilter(QStringLiteral("cam"));
        QCOMPARE(shownDevices(), 0);
        f.model->SetFilter(QStringLiteral("door 89-"));
        QCOMPARE(shownDevices(), 1);
        f.model->SetFilter(QString());

        build(120, QStringLiteral("cam"));
        QTRY_VERIFY(f.model->FilterIndexReady());
        // Each device's channel 49 ends in "-49", so all 120 devices stay shown once the index is
        // complete.
        f.model->SetFilter(QStringLiteral("-49"));
        QCOMPARE(shownDevices(), 120);
    }

    // A keeping rebuild adds channel 203 under the checked device 20. The new channel comes in
    // checked, the old checks and expansion survive, and no check_changed is emitted.
    void rebuildKeepsChecksAndExpansion()
    {
        Fixture f(true);
        BuildSite(*f.model, false);
        Check(*f.model, 101, true);
        Check(*f.model, 20, true);
        f.model->SetFilter(QStringLiteral("cam"));
        f.view.collapse(Find(*f.model, 2));
        f.view.expand(Find(*f.model, 10));
        QSignalSpy changed(f.model, &TreeModel::check_changed);
        BuildSite(*f.model, true, /*withNewChannel*/ true);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(idsOf(*f.model, TREE_NODE_CHANNEL), (QList<long long>{101, 201, 203}));
        QCOMPARE(State(*f.model, 203), int(Qt::Checked));
        QCOMPARE(State(*f.model, 202), int(Qt::Checked));
        QCOMPARE(State(*f.model, 20), int(Qt::Checked));
        // The filter was "cam" before the rebuild and is empty after it.
        QCOMPARE(f.model->Filter(), QString()); // the owner applies its filter again
        QVERIFY(f.view.isExpanded(Find(*f.model, 10)));
        QVERIFY(f.view.isExpanded(Find(*f.model, 1)));
        QVERIFY(!f.view.isExpanded(Find(*f.model, 2)));
    }

    // The view is only 200×120, so the expanded rows overflow and the scroll value 7 is reachable.
    // Channel 305 is c=5 under d=2, device 12, which is expanded.
    void rebuildKeepsCurrentAndScroll()
    {
        Fixture f(false);
        f.view.resize(200, 120);
        auto build = [&f](bool keep) {
            f.model->BeginReset(keep);
            TreeItem* org = Add(*f.model, nullptr, 1, QStringLiteral("Org"), TREE_NODE_ORG);
            for (int d = 0; d < 5; ++d) {
                TreeItem* dev = Add(*f.model, org, 10 + d, QStringLiteral("Dev %1").arg(d), TREE_NODE_DEVICE);
                for (int c = 0; c < 10; ++c)
                    Add(*f.model, dev, 100 * (d + 1) + c, QStringLiteral("Ch %1").arg(c), TREE_NODE_CHANNEL);
            }
            f.model->EndReset(true, keep);
        };
        build(false);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.view.expand(Find(*f.model, 12));
        f.view.expand(Find(*f.model, 13));
        f.model->SelectItem(QVariant(qlonglong(305)), TREE_NODE_CHANNEL);
        f.view.verticalScrollBar()->setValue(7);
        QCOMPARE(f.view.verticalScrollBar()->value(), 7);
        // A rebuild with keep restores the current id, exactly the expanded devices, and the
        // scroll position.
        build(true);
        QCOMPARE(f.model->GetCurrentId(), QVariant(qlonglong(305)));
        QVERIFY(f.view.isExpanded(Find(*f.model, 12)));
        QVERIFY(f.view.isExpanded(Find(*f.model, 13)));
        QVERIFY(!f.view.isExpanded(Find(*f.model, 14)));
        QCOMPARE(f.view.verticalScrollBar()->value(), 7);

        // A rebuild without keep resets the current id to the int -1 and expands the top-level
        // organisation.
        build(false); // without restore: top level expanded, nothing selected
        QCOMPARE(f.model->GetCurrentId(), QVariant(int(-1)));
        QVERIFY(f.view.isExpanded(Find(*f.model, 1)));
    }

    // In "checking order", ids come in the order the checks were made (301, 102, 101), not tree
    // order. Channel 301 appears under both folders and is checked under both, so the duplicate
    // appears when unique is false. Folder A (5) is absent because unchecking its child Alarm left
    // it unchecked.
    void checkedIds_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("treeOrder");
        QTest::addColumn<bool>("unique");
        QTest::addColumn<QList<long long>>("expected");
        QTest::newRow("checking order") << int(TREE_NODE_CHANNEL) << false << true << QList<long long>{301, 102, 101};
        QTest::newRow("tree order") << int(TREE_NODE_CHANNEL) << true << true << QList<long long>{101, 102, 301};
        QTest::newRow("duplicates kept") << int(TREE_NODE_CHANNEL) << true << false << QList<long long>{101, 102, 301, 301};
        QTest::newRow("mask of two kinds") << int(TREE_NODE_CHANNEL | TREE_NODE_FOLDER) << true << true
                                           << QList<long long>{101, 102, 301, 6}; // unchecking Alarm unchecked Folder A
        QTest::newRow("kind not checked") << int(TREE_NODE_ALARM_IN) << true << true << QList<long long>{};
    }
    void checkedIds()
    {
        QFETCH(int, mask);
        QFETCH(bool, treeOrder);
        QFETCH(bool, unique);
        QFETCH(QList<long long>, expected);
        Fixture f(true);
        f.model->BeginReset(false);
        TreeItem* a = Add(*f.model, nullptr, 5, QStringLiteral("Folder A"), TREE_NODE_FOLDER);
        Add(*f.model, a, 101, QStringLiteral("One"), TREE_NODE_CHANNEL);
        Add(*f.model, a, 102, QStringLiteral("Two"), TREE_NODE_CHANNEL);
        Add(*f.model, a, 301, QStringLiteral("Yard"), TREE_NODE_CHANNEL);
        Add(*f.model, a, 202, QStringLiteral("Alarm"), TREE_NODE_ALARM_IN);
        TreeItem* b = Add(*f.model, nullptr, 6, QStringLiteral("Folder B"), TREE_NODE_FOLDER);
        Add(*f.model, b, 301, QStringLiteral("Yard"), TREE_NODE_CHANNEL);
        f.model->EndReset(false, false);
        Check(*f.model, 301, true, TREE_NODE_CHANNEL); // the one in Folder A
        Check(*f.model, 102, true);
        Check(*f.model, 101, true);
        Check(*f.model, 6, true);
        Check(*f.model, 5, true);
        Check(*f.model, 202, false);
        QCOMPARE(idsOf(*f.model, mask, treeOrder, unique), expected);
    }

    // SetCheckedIds with the channel mask ignores 20 and emits no check_changed. It derives the
    // parent states (10, 2, 30) and still sends dataChanged for the nodes it set.
    void setCheckedIdsAndRestore()
    {
        Fixture f(true);
        BuildSite(*f.model, false);
        QSignalSpy changed(f.model, &TreeModel::check_changed);
        QSignalSpy data(f.model, &QAbstractItemModel::dataChanged);
        f.model->SetCheckedIds({101, 102, 103, 301, 20}, TREE_NODE_CHANNEL, false);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(idsOf(*f.model, TREE_NODE_CHANNEL), (QList<long long>{101, 102, 103, 301}));
        QCOMPARE(idsOf(*f.model, TREE_NODE_DEVICE | TREE_NODE_ORG), (QList<long long>{10, 2, 30}));
        QVERIFY(changedCovers(data, Find(*f.model, 101))); // the view repaints the nodes themselves
        QVERIFY(changedCovers(data, Find(*f.model, 301)));

        // A user change that a panel refuses is undone, and shown undone.
        Check(*f.model, 201, true);
        data.clear();
        // RestoreLastChecked returns to the set made by SetCheckedIds, so the user check of 201 is
        // dropped and its row repainted.
        f.model->RestoreLastChecked();
        QCOMPARE(State(*f.model, 201), int(Qt::Unchecked));
        QCOMPARE(idsOf(*f.model, TREE_NODE_CHANNEL), (QList<long long>{101, 102, 103, 301}));
        QVERIFY(changedCovers(data, Find(*f.model, 201)));

        f.model->SetCheckedIds({}, TREE_NODE_CHANNEL, false);
        QCOMPARE(idsOf(*f.model, TREE_NODE_ANY), QList<long long>());
    }

    // Expected order under the organisation: sub-organisation, device, channels by
    // case-insensitive text, then the two nodes of other kinds. Under the device, z2 (last Add
    // argument 1) comes before a3 and b1 (2), which tie and fall back to text. The alarm, with 0,
    // still comes after the channels.
    void sortOrder()
    {
        Fixture f(false);
        f.model->BeginReset(false);
        TreeItem* org = Add(*f.model, nullptr, 1, QStringLiteral("Org"), TREE_NODE_ORG);
        Add(*f.model, org, 9, QStringLiteral("odd kind"), 3);
        Add(*f.model, org, 50, QStringLiteral("b channel"), TREE_NODE_CHANNEL);
        TreeItem* dev = Add(*f.model, org, 10, QStringLiteral("Dev"), TREE_NODE_DEVICE);
        Add(*f.model, dev, 103, QStringLiteral("a3"), TREE_NODE_CHANNEL, 0, 2);
        Add(*f.model, dev, 102, QStringLiteral("z2"), TREE_NODE_CHANNEL, 0, 1);
        Add(*f.model, dev, 101, QStringLiteral("b1"), TREE_NODE_CHANNEL, 0, 2);
        Add(*f.model, dev, 104, QStringLiteral("alarm"), TREE_NODE_ALARM_IN, 0, 0);
        Add(*f.model, org, 2, QStringLiteral("Sub org"), TREE_NODE_ORG);
        Add(*f.model, org, 8, QStringLiteral("another odd"), 0);
        Add(*f.model, org, 51, QStringLiteral("A channel"), TREE_NODE_CHANNEL);
        f.model->EndReset(true, false);
        const QModelIndex o = f.model->index(0, 0);
        QStringList top;
        for (int r = 0; r < f.model->rowCount(o); ++r)
            top << f.model->index(r, 0, o).data().toString();
        QCOMPARE(top, (QStringList{"Sub org", "Dev", "A channel", "b channel", "odd kind", "another odd"}));
        const QModelIndex d = Find(*f.model, 10);
        QStringList chans;
        for (int r = 0; r < f.model->rowCount(d); ++r)
            chans << f.model->index(r, 0, d).data().toString();
        QCOMPARE(chans, (QStringList{"z2", "a3", "b1", "alarm"}));
        // Find must return the node's new row after sorting: b1 sits at row 2.
        QCOMPARE(Find(*f.model, 101).row(), 2); // rows stay consistent after the sort
    }

    // With nothing selected, the current id is the int -1 and there is no current item. Selecting
    // an unknown id (99) leaves the current row unchanged.
    void selectAndCurrent()
    {
        Fixture f(false);
        BuildSite(*f.model, false);
        QCOMPARE(f.model->GetCurrentId(), QVariant(int(-1)));
        QVERIFY(!f.model->GetCurrentItem());
        f.model->SelectItem(QVariant(qlonglong(20)));
        QCOMPARE(f.model->GetCurrentItem()->bean.text, QStringLiteral("Gate"));
        f.model->SelectItem(QVariant(qlonglong(99)));
        QCOMPARE(f.model->GetCurrentItem()->bean.text, QStringLiteral("Gate"));

        f.model->BeginReset(false);
        TreeItem* a = Add(*f.model, nullptr, 5, QStringLiteral("A"), TREE_NODE_FOLDER);
        Add(*f.model, a, 7, QStringLiteral("first"), TREE_NODE_CHANNEL);
        Add(*f.model, nullptr, 7, QStringLiteral("second"), TREE_NODE_CHANNEL);
        Add(*f.model, nullptr, 7, QStringLiteral("device"), TREE_NODE_DEVICE);
        f.model->EndReset(false, false);
        // Id 7 occurs three times. Without a type, the first node in depth-first order wins
        // ("first", inside folder A). Passing the device type picks the device.
        f.model->SelectItem(QVariant(qlonglong(7)));
        QCOMPARE(f.model->GetCurrentItem()->bean.text, QStringLiteral("first"));
        f.model->SelectItem(QVariant(qlonglong(7)), TREE_NODE_DEVICE);
        QCOMPARE(f.model->GetCurrentItem()->bean.text, QStringLiteral("device"));
    }

    void visibleIds()
    {
        Fixture f(false);
        BuildSite(*f.model, false);
        f.model->SetFilter(QStringLiteral("cam"));
        QList<long long> ids{7};
        // Ids are appended, so the existing 7 stays first. Only channels shown under the "cam"
        // filter are added.
        f.model->GetVisibleIds(TREE_NODE_CHANNEL, ids, QModelIndex());
        QCOMPARE(ids, (QList<long long>{7, 101, 102, 201, 301}));
        ids.clear();
        f.model->GetVisibleIds(TREE_NODE_CHANNEL, ids, Find(*f.model, 10));
        QCOMPARE(ids, (QList<long long>{101, 102}));
        ids.clear();
        // With the root index, only the rows below the top level are examined, so the top-level
        // organisations are not reported.
        f.model->GetVisibleIds(TREE_NODE_ORG, ids, QModelIndex()); // top-level rows are not examined
        QCOMPARE(ids, QList<long long>());
    }

    void removedRowsLeaveNoChecks()
    {
        Fixture f(true);
        BuildSite(*f.model, false);
        Check(*f.model, 10, true);
        // Removing the first row under node 1 takes the checked device 10 and its channels. No
        // checked id may remain for the removed nodes.
        QVERIFY(f.model->removeRows(0, 1, Find(*f.model, 1)));
        QCOMPARE(idsOf(*f.model, TREE_NODE_ANY), QList<long long>());
        // Removing a top-level row is refused and returns false.
        QVERIFY(!f.model->removeRows(0, 1, QModelIndex()));
    }

    // Maps the tree type passed to Fixture to the expected delegate class. An empty name means the
    // type gets no delegate.
    void delegateByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("className");
        QTest::newRow("0") << 0 << "TreeItemDelegate";
        QTest::newRow("4") << 4 << "TreeItemDelegate";
        QTest::newRow("1") << 1 << "FileItemDelegate";
        QTest::newRow("2") << 2 << "RecordTagDelegate";
        QTest::newRow("3") << 3 << "";
    }
    // Every type gets the object name "TreeShowLine" and per-pixel horizontal scrolling. Uniform
    // row heights apply only to types 0 and 4.
    void delegateByType()
    {
        QFETCH(int, type);
        QFETCH(QString, className);
        Fixture f(false, type, true, true);
        QCOMPARE(f.view.objectName(), QStringLiteral("TreeShowLine"));
        QCOMPARE(f.view.horizontalScrollMode(), QAbstractItemView::ScrollPerPixel);
        QCOMPARE(f.view.uniformRowHeights(), type == 0 || type == 4);
        // Without a delegate, the view's delegate is not a ParentDelegate, and SetCheckable still
        // records the flag on the model.
        if (className.isEmpty()) {
            QVERIFY(!f.model->Delegate());
            QVERIFY(!qobject_cast<ParentDelegate*>(f.view.itemDelegate()));
            f.model->SetCheckable(true); // reaches no delegate
            QVERIFY(f.model->IsCheckable());
            return;
        }
        QVERIFY(f.model->Delegate());
        QCOMPARE(QString::fromLatin1(f.model->Delegate()->metaObject()->className()), className);
        QCOMPARE(f.view.itemDelegate(), f.model->Delegate());
        // The delegate is set on the view but has no QObject parent.
        QVERIFY(!f.model->Delegate()->parent());
        // SetCheckable is passed on to whichever delegate was made. The TreeItemDelegate must also
        // report its size flag as set.
        f.model->SetCheckable(true);
        if (auto* d = qobject_cast<TreeItemDelegate*>(f.model->Delegate())) {
            QVERIFY(d->IsCheckable());
            QVERIFY(d->SizeFlag());
        } else if (auto* d = qobject_cast<FileItemDelegate*>(f.model->Delegate())) {
            QVERIFY(d->IsCheckable());
        } else if (auto* d = qobject_cast<RecordTagDelegate*>(f.model->Delegate())) {
            QVERIFY(d->IsCheckable());
        }
    }
};

QV_TEST_CLASS(TestTreeModel)
#include "tst_tree_model.moc"
