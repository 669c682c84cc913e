/*
 * Tests PopInfoList, the history window, as it listens to the PopInfo singleton. Every message the
 * pop-up passes on through already_show_msg becomes a row at the top of the table, whether it was
 * displayed or flushed on close. The singleton is registered once for the whole class with a shown
 * 800 by 600 window. Each test builds its own list and feeds it through the pop-up's buttons, by
 * emitting the signal, or by calling OnShowMsg directly. Rows are read back by column: 0 the kind
 * text, 1 the time, 2 the message.
 */
#include "qv_test.h"
#include "alarmhistory_viewex.h"
#include "msg_model.h"
#include "pop_info.h"
#include "pop_infohistory.h"
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QPushButton>

namespace {
// Collects the display text of column c from the top row to the bottom.
QStringList column(QTableView* view, int c)
{
    QStringList out;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        out << view->model()->index(r, c).data().toString();
    return out;
}
// Finds a button of the pop-up singleton by object name.
QPushButton* popButton(const char* name)
{
    return PopInfo::GetInstance()->findChild<QPushButton*>(QLatin1String(name));
}
} // namespace

class TestPopHistory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_main.resize(800, 600);
        m_main.show();
        PopInfo::GetInstance()->SetMainFrame(&m_main, 800);
    }
    void cleanupTestCase() { PopInfo::DelInstance(); }

    void listsEveryMessageNewestFirst()
    {
        PopInfoList list;
        auto* view = list.findChild<AlarmHistoryViewEx*>("tableView");
        QVERIFY(view);
        // For the rest of the test, the tester checks the model's consistency on every change and
        // reports failures through QtTest.
        QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(list.findChild<QFrame*>("FramePop"), view->parentWidget());
        QCOMPARE(view->columnWidth(0), 100);
        QCOMPARE(view->columnWidth(1), 100);

        PopInfo* pop = PopInfo::GetInstance();
        pop->ShowMsg(PopMsg(1, "A"));
        pop->ShowMsg(PopMsg(1, "B"));
        pop->ShowMsg(PopMsg(1, "C"));
        // A is displayed when shown; the two Step clicks display B and C, and each displayed
        // message gets a row on top, so the newest comes first.
        QTest::mouseClick(popButton("btnStep"), Qt::LeftButton);
        QTest::mouseClick(popButton("btnStep"), Qt::LeftButton);
        QCOMPARE(column(view, 2), (QStringList{"C", "B", "A"}));

        // Closing passes the queued messages on too, each on top as it arrives.
        pop->ShowMsg(PopMsg(1, "M"));
        pop->ShowMsg(PopMsg(1, "Q1"));
        pop->ShowMsg(PopMsg(1, "Q2"));
        QTest::mouseClick(popButton("PopFrameClosed"), Qt::LeftButton);
        QCOMPARE(column(view, 2).mid(0, 3), (QStringList{"Q2", "Q1", "M"}));
        // Three rows from the first batch plus three from the second.
        QCOMPARE(view->model()->rowCount(), 6);
        // The newest row's time column uses the same two-digit hh:mm:ss form as the pop-up.
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(column(view, 1).first()).hasMatch());
    }

    void historyKeepsTheNewest()
    {
        PopInfoList list;
        auto* view = list.findChild<AlarmHistoryViewEx*>("tableView");
        // Feeds kMaxHistory + 3 messages numbered from 0 to kMaxHistory + 2; the three oldest, 0
        // to 2, are dropped, leaving kMaxHistory + 2 at the top and 3 at the bottom.
        for (int i = 0; i < PopInfoList::kMaxHistory + 3; ++i) {
            PopMsg msg(1, QString::number(i));
            list.OnShowMsg(msg);
        }
        QCOMPARE(view->model()->rowCount(), PopInfoList::kMaxHistory);
        QCOMPARE(view->model()->index(0, 2).data().toString(), QString::number(PopInfoList::kMaxHistory + 2));
        QCOMPARE(view->model()->index(PopInfoList::kMaxHistory - 1, 2).data().toString(), QStringLiteral("3"));
    }

    void kindTexts()
    {
        PopInfoList list;
        auto* view = list.findChild<AlarmHistoryViewEx*>("tableView");
        // Kind 0 gives an empty kind text, kinds 1 to 3 give Message, and the unknown 7 gives
        // Alarm.
        for (int kind : {0, 1, 2, 3, 7}) {
            PopMsg msg(kind, "k");
            emit PopInfo::GetInstance()->already_show_msg(msg);
        }
        QCOMPARE(column(view, 0), (QStringList{"", "Message", "Message", "Message", "Alarm"}));
        QCOMPARE(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Msg"));
        // Rows have no check box, and setData reports success while the message text stays as it
        // was.
        QCOMPARE(view->model()->flags(view->model()->index(0, 0)) & Qt::ItemIsUserCheckable, Qt::ItemFlags());
        QVERIFY(view->model()->setData(view->model()->index(0, 2), "changed"));
        QCOMPARE(column(view, 2).first(), QStringLiteral("k"));
    }

    void headerClicksNeitherReorderNorShowIndicator()
    {
        PopInfoList list;
        list.resize(700, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        auto* view = list.findChild<AlarmHistoryViewEx*>("tableView");
        for (const char* t : {"b", "c", "a"}) {
            PopMsg msg(1, t);
            emit PopInfo::GetInstance()->already_show_msg(msg);
        }
        QHeaderView* header = view->horizontalHeader();
        // Clicking the message header twice and then the kind header leaves the rows in arrival
        // order, newest first, with no sort indicator shown.
        for (int section : {2, 2, 0}) {
            const QPoint at(header->sectionViewportPosition(section) + 10, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(column(view, 2), (QStringList{"a", "c", "b"}));
            QVERIFY(!header->isSortIndicatorShown());
        }
        // A later message keeps the order newest first.
        PopMsg msg(1, "z");
        emit PopInfo::GetInstance()->already_show_msg(msg);
        QCOMPARE(column(view, 2), (QStringList{"z", "a", "c", "b"}));
    }

private:
    QWidget m_main;
};

QV_TEST_CLASS(TestPopHistory)
#include "tst_pophistory.moc"
