// The face library page shown directly: paging, refresh on member events, refusals for a
// library in use, deletion, the template, attributes and their columns, library dialog, tiles.
#include "face_customproperty.h"
#include "face_libdlg.h"
#include "face_libmembermodel.h"
#include "face_libmemberviewex.h"
#include "face_test_util.h"
#include "custom_edit.h"
#include "pic_tablewidget.h"
#include "face_showpictruewdt.h"
#include <QComboBox>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>

using namespace facetest;

// Each case gets a new library page shown at 1800x700, and the journal is cleared after its
// start-up queries.
class TestFaceLibForm : public QObject
{
    Q_OBJECT
    FaceLibForm* m_page = nullptr;

    // The object name is looked up with the spelling the form uses.
    QLabel* total() { return m_page->findChild<QLabel*>(QStringLiteral("totalNumberLable")); }
    CustomEdit* pageEdit() { return m_page->findChild<CustomEdit*>(QStringLiteral("pageEdit")); }
    QPushButton* named(const char* n) { return m_page->findChild<QPushButton*>(QLatin1String(n)); }
    FaceLibMemberViewEx* view() { return m_page->findChild<FaceLibMemberViewEx*>(); }

    void typePage(const QString& text)
    {
        // Selecting all first makes the typed text replace the current page number; Return commits
        // it.
        pageEdit()->setFocus();
        pageEdit()->selectAll();
        QTest::keyClicks(pageEdit(), text);
        QTest::keyClick(pageEdit(), Qt::Key_Return);
    }

private slots:
    void init()
    {
        resetAndLogin();
        m_page = new FaceLibForm;
        m_page->resize(1800, 700);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
        SvcTesting::ClearJournal();
    }
    void cleanup()
    {
        delete m_page;
        m_page = nullptr;
        // settle() lets events left by the deleted page run before the next case.
        settle();
    }

    void pagingWatchList()
    {
        // The tester checks the model's consistency through every reset the paging causes.
        QAbstractItemModelTester tester(m_page->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(chooseLib(m_page, QStringLiteral("Watch List")));
        QCOMPARE(m_page->CurrentLib(), kWatchList);
        // Watch List holds 17 members: 16 on page 1 and 1 on page 2, hence "/2".
        QCOMPARE(total()->text(), QStringLiteral("/2"));
        QCOMPARE(m_page->Members().size(), 16);
        QVERIFY(!named("PrevPage")->isEnabled());
        QVERIFY(named("NextPage")->isEnabled());

        SvcTesting::ClearJournal();
        QTest::mouseClick(named("NextPage"), Qt::LeftButton);
        // Library 1, 16 per page, offset 16 for page 2.
        QCOMPARE(calls(QStringLiteral("FaceQueryLib")), QStringList{QStringLiteral("1, 16, 16")});
        QCOMPARE(m_page->Members().size(), 1);
        QCOMPARE(pageEdit()->text(), QStringLiteral("2"));
        QVERIFY(!named("NextPage")->isEnabled());
        QVERIFY(named("FirstPage")->isEnabled());

        // Typed page numbers are held to 1 ... page count; the page shown queries nothing.
        SvcTesting::ClearJournal();
        // 0 is raised to 1 and queries offset 0. 99 is lowered to the last page, 2, and queries
        // again. Typing 2 while page 2 is shown adds nothing, so the count stays 2.
        typePage(QStringLiteral("0"));
        QCOMPARE(pageEdit()->text(), QStringLiteral("1"));
        QCOMPARE(calls(QStringLiteral("FaceQueryLib")), QStringList{QStringLiteral("1, 16, 0")});
        typePage(QStringLiteral("99"));
        QCOMPARE(pageEdit()->text(), QStringLiteral("2"));
        QCOMPARE(calls(QStringLiteral("FaceQueryLib")).size(), 2);
        typePage(QStringLiteral("2"));
        QCOMPARE(calls(QStringLiteral("FaceQueryLib")).size(), 2);
    }

    void memberEventsRequery()
    {
        QVERIFY(chooseLib(m_page, QStringLiteral("Watch List")));
        SvcTesting::ClearJournal();
        // Event 81 carries the address of a std::list<EventIdItem> as a long long. The list lives
        // until settle() returns, so handling done from the event loop still reads a live list.
        auto raise81 = [](qint64 lib, int op) {
            std::list<EventIdItem> items(1);
            items.front().objectId = lib;
            SvcTesting::Raise(EVENT_GROUP_FACE_LIB,
                              CEventBean(81, static_cast<long long>(reinterpret_cast<quintptr>(&items)), op));
            settle();
        };
        raise81(kStaff, 1);     // another library
        raise81(kWatchList, 0); // an import's report
        // Neither an event for another library nor an op-0 event for this one causes a query.
        QCOMPARE(calls(QStringLiteral("FaceQueryLib")).size(), 0);
        // Moving to page 2 first shows that the op-2 event queries from page 1 again and resets
        // the page edit.
        QTest::mouseClick(named("NextPage"), Qt::LeftButton);
        SvcTesting::ClearJournal();
        raise81(kWatchList, 2);
        QCOMPARE(calls(QStringLiteral("FaceQueryLib")), QStringList{QStringLiteral("1, 16, 0")});
        QCOMPARE(pageEdit()->text(), QStringLiteral("1"));
    }

    // Banned is a library in use. Delete, import, and a row's edit and delete icons are each
    // refused with the same message, and no change reaches the service.
    void libraryInUseRefusesEverything()
    {
        QVERIFY(chooseLib(m_page, QStringLiteral("Banned")));
        QCOMPARE(m_page->Members().size(), 3);
        Seam seam;
        view()->viewport()->repaint(); // the operation cells are known once painted
        SvcTesting::ClearJournal();
        QTest::mouseClick(named("btnDel"), Qt::LeftButton);
        QTest::mouseClick(named("btnIcon"), Qt::LeftButton);
        // Column 11 holds the operation icons of row 0.
        const QRect cell = view()->visualRect(m_page->Model()->index(0, 11));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, FaceLibMemberViewEx::EditIconRect(cell).center());
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, FaceLibMemberViewEx::DelIconRect(cell).center());
        const QString inUse = QStringLiteral("This face library is in use and cannot be edited.");
        QCOMPARE(seam.asked, (QStringList{inUse, inUse, inUse, inUse}));
        QCOMPARE(changeOps(), QStringList());
    }

    void deleteChecked()
    {
        PopCatcher pops;
        Seam seam;
        QVERIFY(chooseLib(m_page, QStringLiteral("Watch List")));
        QTest::mouseClick(named("btnDel"), Qt::LeftButton);
        // With nothing checked the page shows a popup and never asks for confirmation.
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Please select at least one image.")});
        QVERIFY(seam.asked.isEmpty());

        // Two rows checked through the header toggle; one of them fails in the service.
        QTest::mouseClick(named("NextPage"), Qt::LeftButton);
        // Checks are cleared after changing pages, so only the two rows checked below are deleted.
        m_page->Model()->m_checkedIds.clear();
        const qint64 last = m_page->Members().at(0).lFaceId;
        QTest::mouseClick(named("FirstPage"), Qt::LeftButton);
        const qint64 first = m_page->Members().at(0).lFaceId;
        m_page->Model()->setData(m_page->Model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        m_page->Model()->setData(m_page->Model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        // The service fails the second checked row with code 8, giving one success and one
        // failure.
        SvcTesting::FailFaceDeleteRow(m_page->Members().at(1).lFaceId, 8);
        pops.messages.clear();
        SvcTesting::ClearJournal();
        QTest::mouseClick(named("btnDel"), Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList{QStringLiteral("Do you want to delete it?")});
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Result: 1 succeeded, 1 failed.")});
        settle();
        // The service's event re-queries from page 1; the deleted member is gone.
        QCOMPARE(calls(QStringLiteral("FaceQueryLib")), QStringList{QStringLiteral("1, 16, 0")});
        // 17 members less the one deleted leave 16.
        QCOMPARE(m_page->Total(), 16);
        QVERIFY(m_page->Members().at(0).lFaceId != first);
        // FaceDelete's first argument is the library, 1 for Watch List.
        QVERIFY(calls(QStringLiteral("FaceDelete")).at(0).startsWith(QStringLiteral("1, ")));
        Q_UNUSED(last);
    }

    void templateFollowsAttributes_data()
    {
        QTest::addColumn<QList<int>>("disabled");
        QTest::addColumn<int>("titles");
        // With all five attributes enabled the template has 9 fixed titles plus 5 attribute
        // titles, 14 in all. Disabling two leaves 12, one title for each enabled attribute.
        QTest::newRow("five enabled") << QList<int>{} << 14;
        QTest::newRow("two disabled") << QList<int>{2, 4} << 12;
    }
    void templateFollowsAttributes()
    {
        QFETCH(QList<int>, disabled);
        QFETCH(int, titles);
        // Attributes are disabled through the service before the download, so the template is
        // built from the stored state.
        for (int id : disabled) {
            CCustomProperty p;
            QCOMPARE(svcm()->FaceGetPropertyInfo(id, p), 0);
            p.nEnable = 0;
            QCOMPARE(svcm()->FaceEditProperty(p), 0);
        }
        QTemporaryDir dir;
        PopCatcher pops;
        Seam seam;
        seam.path = dir.filePath(QStringLiteral("Template.csv"));
        QTest::mouseClick(named("btnDownload"), Qt::LeftButton);
        // The save dialog was offered only the csv suffix, and seam.path is the file it returns.
        QCOMPARE(seam.suffixes, QStringList{QStringLiteral("csv")});
        QFile f(seam.path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        QVERIFY(all.endsWith("\n"));
        // The template is one header line ending in a newline.
        QCOMPARE(all.count('\n'), 1);
        const QList<QByteArray> fields = all.chopped(1).split(',');
        QCOMPARE(fields.size(), titles);
        QCOMPARE(fields.first(), QByteArray("Name"));
        QCOMPARE(fields.at(7), QByteArray("ID No."));
        QCOMPARE(fields.last(), QByteArray("Image Path"));
        // When attribute 2 is disabled, the "Employee No." title must be absent.
        QVERIFY(!fields.contains("Employee No.") || !disabled.contains(2));
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Template downloaded successfully.")});
    }

    // A write that fails is reported as a failure, never as a success.
    void templateWriteFailure()
    {
        // /dev/full accepts the open but fails every write, which makes the write error reachable.
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full");
        PopCatcher pops;
        Seam seam;
        seam.path = QStringLiteral("/dev/full");
        QTest::mouseClick(named("btnDownload"), Qt::LeftButton);
        // The failure is shown as the text for error code 6, with kind 0, never the success
        // message.
        QCOMPARE(pops.texts(), QStringList{errorText(6)});
        QCOMPARE(pops.kinds(), QList<int>{0});
    }

    void attributeColumnsFollowEvent80()
    {
        // Column 8 shows attribute 3, "Phone", which is enabled at the start.
        QVERIFY(!view()->isColumnHidden(8));
        FaceCustomProperty* tree = m_page->findChild<FaceCustomProperty*>();
        TreeItem* item = findItem(tree->Model(), QStringLiteral("Phone"));
        QVERIFY(item);
        // Button id 2 on an enabled attribute is the disable action.
        QCOMPARE(item->buttons.at(1).id, 2); // disable
        // Press the item's second hover button as the operator does.
        const QModelIndex index = tree->Model()->IndexOfItem(item, QModelIndex());
        tree->View()->viewport()->repaint();
        // buttonsLeft + 24 + 12 is the middle of the second button when each button is 24 pixels
        // wide. ButtonIdAt confirms it is id 2 before the click is sent.
        QCOMPARE(tree->View()->ButtonIdAt(item, item->buttonsLeft + 24 + 12), 2L);
        const QPoint at(item->buttonsLeft + 24 + 12, tree->View()->visualRect(index).center().y());
        QTest::mouseClick(tree->View()->viewport(), Qt::LeftButton, {}, at);
        // Attribute 3 is sent with enable 0 and its name unchanged.
        QCOMPARE(calls(QStringLiteral("FaceEditProperty")), QStringList{QStringLiteral("3, 0, Phone")});
        // Nothing changes before the service's event is handled.
        QCOMPARE(findItem(tree->Model(), QStringLiteral("Phone"))->buttons.at(1).id, 2);
        QVERIFY(!view()->isColumnHidden(8));
        settle();
        // Once the event is handled the button becomes id 1 and column 8 is hidden. Its header
        // still reads Phone.
        QCOMPARE(findItem(tree->Model(), QStringLiteral("Phone"))->buttons.at(1).id, 1);
        QVERIFY(view()->isColumnHidden(8));
        QCOMPARE(m_page->Model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Phone"));
    }

    void duplicateLibraryName()
    {
        PopCatcher pops;
        Seam seam;
        // seam.asked records the dialog's class name. The run types a name that already exists and
        // returns the dialog's result.
        seam.run = [](QDialog* d) {
            auto* dlg = qobject_cast<FaceLibDlg*>(d);
            if (!dlg)
                return 0;
            QLineEdit* name = dlg->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
            name->setText(QStringLiteral("Staff"));
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
            return dlg->result();
        };
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("ScenebtnAdd")), Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList{QStringLiteral("FaceLibDlg")});
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("The name already exists.")});
        // The add request reaches the service, which refuses the duplicate, and the popup reports
        // it.
        QCOMPARE(calls(QStringLiteral("FaceAddLib")), QStringList{QStringLiteral("0, 0, Staff")});

        // A fresh name is stored and listed once the service reports it.
        seam.run = [](QDialog* d) {
            // This run expects the add button to open a FaceLibDlg again.
            auto* dlg = qobject_cast<FaceLibDlg*>(d);
            dlg->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("Contractors"));
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
            return dlg->result();
        };
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("ScenebtnAdd")), Qt::LeftButton);
        // The new library appears in the list only after settle() handles the service's event.
        settle();
        QVERIFY(findItem(m_page->findChild<FaceLibList*>()->Model(), QStringLiteral("Contractors")));
    }

    void tilesOfNineMembers()
    {
        // Nine members left in the library.
        CFaceMemberQueryCond cond;
        int count = 0;
        std::list<CFaceInfo> members;
        QCOMPARE(svcm()->FaceQueryLib(kWatchList, cond, count, members), 0);
        std::list<CBatchTaskResult> rows;
        // The first eight members are deleted, leaving 9 of the 17.
        for (const CFaceInfo& m : members)
            if (rows.size() < 8)
                rows.emplace_back(m.lFaceId, 0);
        QCOMPARE(svcm()->FaceDelete(kWatchList, rows), 0);
        settle();
        QVERIFY(chooseLib(m_page, QStringLiteral("Watch List")));
        QCOMPARE(m_page->Members().size(), 9);
        QTest::mouseClick(named("btnPic"), Qt::LeftButton);
        PicTableWidget* grid = m_page->findChild<PicTableWidget*>();
        QVERIFY(grid->isVisible());
        QVERIFY(!view()->isVisible());
        // Nine tiles need two grid rows: a full first row, and a second row with a tile only in
        // column 0.
        QCOMPARE(grid->rowCount(), 2);
        QVERIFY(grid->cellWidget(1, 0));
        QVERIFY(!grid->cellWidget(1, 1));
        // Checking every tile checks "Select All"; unchecking one unchecks it.
        QCheckBox* all = m_page->findChild<QCheckBox*>(QStringLiteral("AllChk"));
        QVERIFY(all->isVisible());
        QTest::mouseClick(all, Qt::LeftButton);
        QList<qint64> ids;
        grid->GetCheckedIds(ids);
        QCOMPARE(ids.size(), 9);
        // Checked ids follow member order.
        QCOMPARE(ids.first(), m_page->Members().first().lFaceId);
        auto* tile = qobject_cast<FaceShowPictrueWdt*>(grid->cellWidget(1, 0));
        // (6, 6) lands inside the tile's check box near its indicator.
        QTest::mouseClick(tile->checkBox, Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(!all->isChecked());
        QTest::mouseClick(tile->checkBox, Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(all->isChecked());
    }
};

QV_TEST_CLASS(TestFaceLibForm)
#include "tst_face_libform.moc"
