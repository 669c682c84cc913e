// The library list: libraries of one kind with their in-use mark, deleting one, and what a
// library event tells the owner.
#include "face_liblist.h"
#include "face_test_util.h"
#include <QPushButton>
#include <QToolTip>

using namespace facetest;

// Each case logs in afresh and settles queued events when it ends.
class TestFaceLibList : public QObject
{
    Q_OBJECT

    struct Row
    {
        // One tree row: shown name, library id and the icon of its first button, or empty when it
        // has none.
        QString name;
        qint64 id = 0;
        QString icon;
    };

    static QList<Row> rows(FaceLibList& list)
    {
        QList<Row> out;
        QList<TreeItem*> all;
        // A null parent collects every item from the root in tree order.
        list.Model()->GetAllItems(nullptr, all);
        for (TreeItem* t : all)
            out.append({t->bean.text, t->bean.value.toLongLong(),
                        t->buttons.isEmpty() ? QString() : t->buttons.first().icon});
        return out;
    }

    static void click(FaceLibList& list, const QString& name)
    {
        TreeItem* item = findItem(list.Model(), name);
        QVERIFY(item);
        const QModelIndex index = list.Model()->IndexOfItem(item, QModelIndex());
        // The click lands at the centre of the item's row, as an operator's click would.
        QTest::mouseClick(list.View()->viewport(), Qt::LeftButton, {}, list.View()->visualRect(index).center());
    }

    static QPushButton* button(FaceLibList& list, const char* name)
    {
        return list.findChild<QPushButton*>(QLatin1String(name));
    }

private slots:
    void init() { resetAndLogin(); }
    void cleanup() { settle(); }

    void librariesOfOneKind()
    {
        FaceLibList list;
        // Kind 0 lists Watch List and Banned. kind 1 lists Staff first.
        list.SetLibType(0);
        list.show();
        const QList<Row> shown = rows(list);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].name, QStringLiteral("Watch List"));
        QCOMPARE(shown[0].id, kWatchList);
        QCOMPARE(shown[0].icon, QStringLiteral(":/pic/button/dismonitor.png"));
        QCOMPARE(shown[1].name, QStringLiteral("Banned"));
        QCOMPARE(shown[1].icon, QStringLiteral(":/pic/button/monitor.png"));
        // Hovering the first and second hover buttons shows the in-use tooltips.
        emit list.View()->mouse_over_button(0);
        QCOMPARE(QToolTip::text(), QStringLiteral("In Use"));
        emit list.View()->mouse_over_button(1);
        QCOMPARE(QToolTip::text(), QStringLiteral("Not In Use"));

        // A task taking up a library shows at the next task event.
        SvcTesting::SetFaceLibInUse(kWatchList, true);
        // Marking a library in use changes its icon only once the next task event (82) is handled.
        SvcTesting::Raise(EVENT_GROUP_FACE_TASK, CEventBean(82));
        settle();
        QCOMPARE(rows(list)[0].icon, QStringLiteral(":/pic/button/monitor.png"));

        list.SetLibType(1);
        QCOMPARE(rows(list).size(), 2);
        QCOMPARE(rows(list)[0].name, QStringLiteral("Staff"));
    }

    void nothingSelected_data()
    {
        QTest::addColumn<QString>("buttonName");
        // Edit and delete with no library selected show a kind-1 popup, ask nothing and send no
        // change.
        QTest::newRow("edit") << "ScenebtnEdit";
        QTest::newRow("delete") << "ScenebtnDel";
    }
    void nothingSelected()
    {
        QFETCH(QString, buttonName);
        PopCatcher pops;
        Seam seam;
        FaceLibList list;
        list.SetLibType(0);
        list.show();
        SvcTesting::ClearJournal();
        QTest::mouseClick(button(list, buttonName.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Please select a library.")});
        QCOMPARE(pops.kinds(), QList<int>{1});
        QVERIFY(seam.asked.isEmpty());
        QCOMPARE(changeOps(), QStringList());
    }

    void deleteLibrary_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("deleted");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("left");
        // "yes" deletes id 1 and leaves Banned. "no" asks but never calls the service. "in use"
        // calls with id 2, the service refuses with error 2106, and both libraries stay.
        QTest::newRow("yes") << "Watch List" << 1 << QStringList{QStringLiteral("1")} << QStringList()
                             << QStringList{QStringLiteral("Banned")};
        QTest::newRow("no") << "Watch List" << 0 << QStringList() << QStringList()
                            << QStringList{QStringLiteral("Watch List"), QStringLiteral("Banned")};
        QTest::newRow("in use") << "Banned" << 1 << QStringList{QStringLiteral("2")} << QStringList{errorText(2106)}
                                << QStringList{QStringLiteral("Watch List"), QStringLiteral("Banned")};
    }
    void deleteLibrary()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QStringList, deleted);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, left);
        PopCatcher pops;
        Seam seam;
        seam.yes = answer;
        FaceLibList list;
        list.SetLibType(0);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        click(list, name);
        SvcTesting::ClearJournal();
        QTest::mouseClick(button(list, "ScenebtnDel"), Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList{QStringLiteral("Do you want to delete it?")});
        QCOMPARE(calls(QStringLiteral("FaceDeleteLib")), deleted);
        // The list changes only when the service's event is handled, so settle() comes before the
        // popups and rows are checked.
        settle();
        QCOMPARE(pops.texts(), messages);
        QStringList names;
        for (const Row& r : rows(list))
            names << r.name;
        QCOMPARE(names, left);
    }

    // Deleting the library last clicked tells the owner before the tree loses it; another
    // library's deletion tells nothing.
    void deletionTellsOwner()
    {
        FaceLibList list;
        list.SetLibType(0);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QList<qint64> told;
        QList<bool> stillListed;
        // For each notice, this records the id passed and whether Watch List was still in the tree
        // at that moment.
        connect(&list, &FaceLibList::query_lib, this, [&](qint64 id) {
            told << id;
            stillListed << (findItem(list.Model(), QStringLiteral("Watch List")) != nullptr);
        });
        // Clicking a library tells the owner its id.
        click(list, QStringLiteral("Watch List"));
        QCOMPARE(told, QList<qint64>{kWatchList});

        CFaceLibInfo lib;
        lib.nLibType = 0;
        lib.strLibName = "Night Shift";
        QCOMPARE(svcm()->FaceAddLib(lib), 0);
        settle();
        QVERIFY(findItem(list.Model(), QStringLiteral("Night Shift")));
        std::list<CFaceLibInfo> libs;
        svcm()->FaceGetLib(FACE_LIB_BLACKLIST, libs);
        // The last kind-0 library is the one just added; deleting it removes it but sends no
        // notice, because it was not the library clicked.
        QCOMPARE(svcm()->FaceDeleteLib(libs.back().lLibId), 0);
        settle();
        QVERIFY(!findItem(list.Model(), QStringLiteral("Night Shift")));
        QCOMPARE(told.size(), 1);

        QCOMPARE(svcm()->FaceDeleteLib(kWatchList), 0);
        settle();
        // Deleting the clicked library sends -1, while Watch List is still listed, before it
        // leaves the tree.
        QCOMPARE(told, (QList<qint64>{kWatchList, -1}));
        QCOMPARE(stillListed.last(), true);
        QVERIFY(!findItem(list.Model(), QStringLiteral("Watch List")));
    }
};

QV_TEST_CLASS(TestFaceLibList)
#include "tst_face_liblist.moc"
