/*
 * Exercises the PopInfo pop-up singleton through its public calls, through its child widgets found
 * by object name, and through its OnTimeout slot, which is invoked by name. init deletes any
 * earlier instance, clears the service log and journal, and shows a fresh main window that most
 * tests register through SetMainFrame. Most tests record every text the pop-up emits through
 * already_show_msg, so they can compare the order in which messages are passed on. The cases cover
 * one message shown per timer beat, the step, close and history buttons, per-kind icons and open
 * actions, elision, placement, growth for long texts, the queue cap and batch results.
 */
#include "qv_test.h"
#include "pop_info.h"
#include "svc_testing.h"
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Of the pop-up's QLabel children named Infolabel, the second in findChildren order holds the
// message text; QList::value returns nullptr if there are fewer than two.
QLabel* textLabel(PopInfo* p)
{
    return p->findChildren<QLabel*>("Infolabel").value(1);
}
// The first Infolabel child shows when the message was displayed, checked below against a
// two-digit hh:mm:ss pattern.
QLabel* timeLabel(PopInfo* p)
{
    return p->findChildren<QLabel*>("Infolabel").value(0);
}
QPushButton* button(PopInfo* p, const char* name)
{
    return p->findChild<QPushButton*>(name);
}
// Runs one timer period at once by invoking OnTimeout by name instead of waiting 3000 ms; a failed
// QVERIFY here records the failure but returns only from this helper.
void beat(PopInfo* p)
{
    QVERIFY(QMetaObject::invokeMethod(p, "OnTimeout"));
}

} // namespace

class TestPopInfo : public QObject
{
    Q_OBJECT
    QWidget* m_main = nullptr;
    QStringList m_passed; // texts passed on to the history, in order

private slots:
    // Deleting the singleton first gives each test a new PopInfo with an empty queue, and clearing
    // the log and journal keeps earlier calls out of HasLog, CountCalls and JournalOps.
    void init()
    {
        PopInfo::DelInstance();
        SvcTesting::ClearLog();
        SvcTesting::ClearJournal();
        m_passed.clear();
        m_main = new QWidget;
        m_main->show();
        // Parks the cursor near the top-left, so tests that do not move it start from the same
        // cursor position.
        QCursor::setPos(10, 10);
    }
    // Deletes the pop-up before the main window it was registered with.
    void cleanup()
    {
        PopInfo::DelInstance();
        delete m_main;
    }

    // Before SetMainFrame, ShowMsg logs that pMainFrame is null, stays hidden and emits nothing,
    // so the text is lost rather than queued.
    void droppedBeforeMainFrame()
    {
        PopInfo* pop = PopInfo::GetInstance();
        connect(pop, &PopInfo::already_show_msg, this, [this](PopMsg& m) { m_passed << m.text; });
        pop->ShowMsg(PopMsg(0, "lost"));
        QVERIFY(SvcTesting::HasLog("pMainFrame is null", 4));
        QVERIFY(pop->isHidden());
        QVERIFY(m_passed.isEmpty());
        // Registered afterwards: the dropped message does not come back.
        pop->SetMainFrame(m_main, m_main->screen()->availableGeometry().width());
        pop->ShowMsg(PopMsg(1, "kept"));
        QCOMPARE(m_passed, QStringList({"kept"}));
    }

    // Three messages arrive at once: A is shown and B and C wait, each taking the place of the
    // previous one on a beat; the beat after C, with nothing waiting, hides the pop-up and stops
    // the timer.
    void queuedMessagesOnePerBeat()
    {
        PopInfo* pop = PopInfo::GetInstance();
        connect(pop, &PopInfo::already_show_msg, this, [this](PopMsg& m) { m_passed << m.text; });
        const QRect a = m_main->screen()->availableGeometry();
        pop->SetMainFrame(m_main, a.width());
        auto* timer = pop->findChild<QTimer*>();
        // A repeating 3000 ms timer, so each period advances the pop-up by one message.
        QCOMPARE(timer->interval(), 3000);
        QVERIFY(!timer->isSingleShot());

        pop->ShowMsg(PopMsg(1, "A"));
        pop->ShowMsg(PopMsg(1, "B"));
        pop->ShowMsg(PopMsg(1, "C"));
        QVERIFY(pop->isVisible());
        QVERIFY(timer->isActive());
        // The frame, border included, sits in the bottom-right corner of the available area of the
        // main window's screen.
        QCOMPARE(pop->frameGeometry().bottomRight(), a.bottomRight());
        QCOMPARE(textLabel(pop)->text(), QStringLiteral("A"));
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(timeLabel(pop)->text()).hasMatch());
        // Step is enabled while messages wait: B and C at first, then only C; after the second
        // beat nothing waits and it turns off although C is still visible.
        QVERIFY(button(pop, "btnStep")->isEnabled());

        beat(pop);
        QCOMPARE(textLabel(pop)->text(), QStringLiteral("B"));
        QVERIFY(button(pop, "btnStep")->isEnabled());
        beat(pop);
        QCOMPARE(textLabel(pop)->text(), QStringLiteral("C"));
        QVERIFY(!button(pop, "btnStep")->isEnabled());
        QVERIFY(pop->isVisible());
        beat(pop);
        QVERIFY(pop->isHidden());
        QVERIFY(!timer->isActive());
        // Each message is emitted once, in arrival order, as it is displayed.
        QCOMPARE(m_passed, QStringList({"A", "B", "C"}));
    }

    // M is shown and Q1 to Q3 wait; the timer is stopped first to show that Step restarts it, and
    // Close then passes Q2 and Q3 on before hiding, after which a new message shows at once.
    void nextCloseAndHistoryButtons()
    {
        PopInfo* pop = PopInfo::GetInstance();
        connect(pop, &PopInfo::already_show_msg, this, [this](PopMsg& m) { m_passed << m.text; });
        QSignalSpy history(pop, &PopInfo::show_history);
        pop->SetMainFrame(m_main, m_main->screen()->availableGeometry().width());
        auto* timer = pop->findChild<QTimer*>();

        pop->ShowMsg(PopMsg(1, "M"));
        pop->ShowMsg(PopMsg(0, "Q1"));
        pop->ShowMsg(PopMsg(1, "Q2"));
        pop->ShowMsg(PopMsg(1, "Q3"));
        timer->stop();
        QTest::mouseClick(button(pop, "btnStep"), Qt::LeftButton);
        QCOMPARE(textLabel(pop)->text(), QStringLiteral("Q1"));
        QVERIFY(timer->isActive()); // a new full period
        // With a 3000 ms interval, more than 1000 ms remaining shows that the click started a
        // fresh period.
        QVERIFY(timer->remainingTime() > 1000);

        QTest::mouseClick(button(pop, "btnOk"), Qt::LeftButton);
        // Each click on btnOk emits show_history once.
        QCOMPARE(history.count(), 1);

        QTest::mouseClick(button(pop, "PopFrameClosed"), Qt::LeftButton);
        QVERIFY(pop->isHidden());
        QVERIFY(!timer->isActive());
        QCOMPARE(m_passed, QStringList({"M", "Q1", "Q2", "Q3"}));

        pop->ShowMsg(PopMsg(1, "again"));
        QVERIFY(pop->isVisible());
        QCOMPARE(textLabel(pop)->text(), QStringLiteral("again"));
    }

    // Kind 0 gets the alarm icon; every other kind, including the unknown 9, gets the info icon;
    // only kinds 2 and 3 show the open button, each with its own caption.
    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("openText"); // empty: hidden
        QTest::newRow("0 failure") << 0 << "msg_alarm" << QString();
        QTest::newRow("1 info") << 1 << "msg_info" << QString();
        QTest::newRow("2 file written") << 2 << "msg_info" << "Open Folder";
        QTest::newRow("3 task started") << 3 << "msg_info" << "View Task";
        QTest::newRow("other kind like 1") << 9 << "msg_info" << QString();
    }
    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, icon);
        QFETCH(QString, openText);
        PopInfo* pop = PopInfo::GetInstance();
        pop->SetMainFrame(m_main, m_main->screen()->availableGeometry().width());
        QSignalSpy task(pop, &PopInfo::show_task);
        const QString folder = QDir::tempPath();
        const QByteArray file = (folder + "/snap 1.jpg").toUtf8();
        // Kind 2 carries a folder and a file whose name contains a space; kind 3 carries 1 as its
        // fourth argument, the number show_task reports later; the other kinds carry only the
        // text.
        if (kind == 2)
            pop->ShowMsg(PopMsg(2, "Saved <i>x</i>", folder.toUtf8(), -1, file));
        else if (kind == 3)
            pop->ShowMsg(PopMsg(3, "Saved <i>x</i>", QByteArray(), 1, QByteArray()));
        else
            pop->ShowMsg(PopMsg(kind, "Saved <i>x</i>"));

        QCOMPARE(textLabel(pop)->text(), QStringLiteral("Saved <i>x</i>"));
        // The label uses plain text, so the tags appear literally instead of as italics.
        QCOMPARE(textLabel(pop)->textFormat(), Qt::PlainText);
        QCOMPARE(button(pop, "icon")->styleSheet(),
                 QString("QPushButton{background-image: url(:/pic/status/%1.png);border: 0px;}").arg(icon));
        auto* open = button(pop, "CommandLinkBtn");
        // The open button is visible exactly when the row gives a caption.
        QCOMPARE(!open->isHidden(), !openText.isEmpty());
        if (openText.isEmpty())
            return;
        QCOMPARE(open->text(), openText);
        QTest::mouseClick(open, Qt::LeftButton);
        // Kind 3 asks for the task through show_task and never selects a file; kind 2 makes one
        // SelectAssignedFile call through the service, with the file name in its recorded
        // arguments.
        if (kind == 3) {
            QCOMPARE(task.count(), 1);
            QCOMPARE(task[0][0].toInt(), 1);
            QCOMPARE(SvcTesting::CountCalls("SelectAssignedFile"), 0);
        } else {
            QCOMPARE(task.count(), 0);
            QCOMPARE(SvcTesting::JournalOps(), QStringList({"SelectAssignedFile"}));
            QVERIFY(SvcTesting::Journal()[0].args.contains("snap 1.jpg"));
        }
    }

    // PopMsg shortens an overlong text when it is constructed, ending it with an ellipsis; in the
    // application font the result is wider than 720 but at most 2160 pixels; a short text stays as
    // it is, and taskType defaults to -1.
    void textElidedToTheLimit()
    {
        const QString longText = QString("Device offline ").repeated(300);
        PopMsg msg(0, longText);
        const QFontMetrics fm(QApplication::font());
        QVERIFY(msg.text.endsWith(QChar(0x2026)));
        QVERIFY(fm.horizontalAdvance(msg.text) <= 2160);
        QVERIFY(fm.horizontalAdvance(msg.text) > 720);
        QCOMPARE(PopMsg(0, "short").text, QStringLiteral("short"));
        QCOMPARE(msg.taskType, -1);
    }

    // With the stored width set to half the screen and the cursor just past it, the pop-up lands
    // the stored width to the right of its usual bottom-right spot; on a 1920-wide area starting
    // at 0, stored is 960 and x is 1919 - width + 1 + 960.
    void placedOnTheScreenToTheRight()
    {
        PopInfo* pop = PopInfo::GetInstance();
        const QRect a = m_main->screen()->availableGeometry();
        const int stored = a.width() / 2;
        pop->SetMainFrame(m_main, stored);
        QCursor::setPos(stored + 5, 10);
        pop->ShowMsg(PopMsg(1, "right"));
        // The +1 terms are needed because QRect's right and bottom lie one pixel inside its edges.
        QCOMPARE(pop->pos(), QPoint(a.right() - pop->width() + 1 + stored, a.bottom() - pop->height() + 1));
    }

    // A text that needs more lines than the usual window holds is shown whole: the window grows
    // upward and keeps its lower edge; the next short text gives it its usual size back.
    void longTextShownWhole()
    {
        PopInfo* pop = PopInfo::GetInstance();
        const QRect a = m_main->screen()->availableGeometry();
        pop->SetMainFrame(m_main, a.width());
        const QString imported = QStringLiteral("Configuration files imported successfully. The new configuration will take "
                                                "effect after your next login.");
        const QString folder = QStringLiteral("The folder \"/srv/recordings/site-a/building-4/floor-2/downloads/\" cannot be "
                                              "written: \"/srv/recordings/site-a/building-4\" is not a folder.");
        // The third text doubles the second, so it needs still more lines; short is queued last.
        const QStringList texts{imported, folder, folder + QLatin1Char(' ') + folder};
        for (const QString& text : texts)
            pop->ShowMsg(PopMsg(1, text));
        pop->ShowMsg(PopMsg(1, "short"));
        for (const QString& text : texts) {
            QLabel* label = textLabel(pop);
            QCOMPARE(label->text(), text);
            // heightForWidth at the label's current width fitting within its height means every
            // line of the text is visible.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(text));
            // The width stays at 324 while the height only grows from the usual 171, and the lower
            // edge stays on the bottom of the available area.
            QCOMPARE(pop->width(), 324);
            QVERIFY(pop->height() >= 171);
            QCOMPARE(pop->geometry().bottom(), a.bottom());
            // Each beat brings up the next queued text, ending with short.
            beat(pop);
        }
        QCOMPARE(textLabel(pop)->text(), QStringLiteral("short"));
        // The short text returns the window to its usual 324 by 171.
        QCOMPARE(pop->size(), QSize(324, 171));
        QCOMPARE(pop->geometry().bottom(), a.bottom());
    }

    // With one message shown, kMaxQueued + 5 more arrive; only kMaxQueued can wait, so the five
    // oldest, 0 to 4, are emitted without being displayed.
    void queueIsCapped()
    {
        PopInfo* pop = PopInfo::GetInstance();
        connect(pop, &PopInfo::already_show_msg, this, [this](PopMsg& m) { m_passed << m.text; });
        pop->SetMainFrame(m_main, m_main->screen()->availableGeometry().width());
        pop->ShowMsg(PopMsg(1, "shown"));
        const int extra = 5;
        for (int i = 0; i < PopInfo::kMaxQueued + extra; ++i)
            pop->ShowMsg(PopMsg(1, QString::number(i)));
        // The oldest waiting ones went on to the history unshown; the newest wait.
        QCOMPARE(m_passed, QStringList({"shown", "0", "1", "2", "3", "4"}));
        beat(pop);
        // The next beat shows 5, the oldest message still waiting.
        QCOMPARE(textLabel(pop)->text(), QString::number(extra));
        QTest::mouseClick(button(pop, "PopFrameClosed"), Qt::LeftButton);
        // Close emits everything still waiting, so the total is the shown message plus all
        // kMaxQueued + 5, and the last is kMaxQueued + 4.
        QCOMPARE(m_passed.size(), PopInfo::kMaxQueued + extra + 1);
        QCOMPARE(m_passed.last(), QString::number(PopInfo::kMaxQueued + extra - 1));
    }

    // Code 0 counts as a success and anything else as a failure; any failure yields one kind-0
    // summary with both counts, while all successes show nothing unless showSuccess is set, which
    // gives one kind-1 message.
    void batchResults_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<bool>("showSuccess");
        QTest::addColumn<int>("kind"); // -1: nothing shown
        QTest::addColumn<QString>("text");
        QTest::newRow("one failure") << QList<int>{0, 5, 0} << false << 0 << "Result: 2 succeeded, 1 failed.";
        QTest::newRow("all good") << QList<int>{0, 0} << false << -1 << QString();
        QTest::newRow("all good, told") << QList<int>{0, 0} << true << 1 << "Operation succeeded.";
    }
    void batchResults()
    {
        QFETCH(QList<int>, codes);
        QFETCH(bool, showSuccess);
        QFETCH(int, kind);
        QFETCH(QString, text);
        PopInfo* pop = PopInfo::GetInstance();
        QList<int> kinds;
        // Records each emitted message's type beside its text.
        connect(pop, &PopInfo::already_show_msg, this, [&](PopMsg& m) {
            kinds << m.type;
            m_passed << m.text;
        });
        pop->SetMainFrame(m_main, m_main->screen()->availableGeometry().width());
        std::list<CBatchTaskResult> results;
        long long id = 1;
        // Each result gets a rising id starting at 1, together with its code.
        for (int c : codes)
            results.emplace_back(id++, c);
        pop->ShowBatchResult(results, showSuccess);
        if (kind < 0) {
            QVERIFY(pop->isHidden());
            QVERIFY(m_passed.isEmpty());
        } else {
            QCOMPARE(kinds, QList<int>({kind}));
            QCOMPARE(m_passed, QStringList({text}));
        }
    }
};

QV_TEST_CLASS(TestPopInfo)
#include "tst_pop_info.moc"
