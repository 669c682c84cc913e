/*
 * Checks the alarm output control dialog against the testing service: what it lists, what it sends
 * and how it reports results. Each test builds the dialog for a site id and shows it. The table is
 * read back through rows(), which joins each row's name, status and visible action buttons, so one
 * comparison covers order, state text and which buttons are enabled. init resets the site, logs in
 * as admin and installs a fresh PopCatcher to collect the dialog's messages; cleanup deletes it.
 * Commands are read from the service journal with calls() and CountCalls, after the journal is
 * cleared once the dialog is up.
 */
#include "qv_test.h"
#include "alarm_testutil.h"
#include "alarmout_ctrldlg.h"
#include "custom_iconbtn.h"
#include "qv_pop_catcher.h"
#include "svc_testing_alarm_host.h"
#include "svc_testing_org.h"
#include "txt_errcode.h"
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

using namespace alarmtest;

namespace {

const CHN_ID kOut1 = SvcTesting::FurtherChannel(101, 4);   // cleared
const CHN_ID kOut2 = SvcTesting::FurtherChannel(101, 6);   // triggered
const CHN_ID kOut3 = SvcTesting::FurtherChannel(101, 7);   // state 7
const CHN_ID kBarrier = SvcTesting::FurtherChannel(171, 1); // offline

// Joins channel ids with single spaces, giving the id part of a journal entry; for example {5, 9}
// gives "5 9". The tests prefix it with the command argument, as in "0, " + ids(...).
QString ids(std::initializer_list<CHN_ID> list)
{
    QStringList out;
    for (CHN_ID id : list)
        out << QString::number(id);
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestAlarmOutCtrl : public QObject
{
    Q_OBJECT
    qvtest::PopCatcher* m_pop = nullptr;

    static QTableWidget* table(AlarmOutCtrlDlg& d) { return d.Form()->tableWidget; }
    // Looks up a named button inside the widget placed in column 2 of a row. It returns null when
    // the row has no cell widget or no button of that name, so rows() leaves that action out
    // instead of crashing.
    static QPushButton* action(AlarmOutCtrlDlg& d, int row, const char* name)
    {
        QWidget* cell = table(d)->cellWidget(row, 2);
        return cell ? cell->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    }
    // Name | status | visible actions (a disabled one in brackets).
    static QStringList rows(AlarmOutCtrlDlg& d)
    {
        QStringList out;
        for (int r = 0; r < table(d)->rowCount(); ++r) {
            QStringList actions;
            for (const char* name : {"Action_Trigger", "Action_Clear"}) {
                QPushButton* b = action(d, r, name);
                // isVisibleTo the cell judges the button's visibility within its own cell,
                // whatever the state of the window around it.
                if (b && b->isVisibleTo(table(d)->cellWidget(r, 2)))
                    actions << (b->isEnabled() ? QString::fromLatin1(name) : QStringLiteral("[%1]").arg(QLatin1String(name)));
            }
            // A row reads, for example, "NVR Alarm Out 1 | Cleared | Action_Trigger"; a row whose
            // two actions are both disabled ends "[Action_Trigger]+[Action_Clear]".
            out << QStringList{table(d)->item(r, 0)->text(), table(d)->item(r, 1)->text(), actions.join(QLatin1Char('+'))}
                       .join(QLatin1String(" | "));
        }
        return out;
    }
    static void show(AlarmOutCtrlDlg& d)
    {
        d.show();
        // Geometry checks and mouse clicks then run against a window that has been laid out and
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
    }

private slots:
    void init()
    {
        resetSite();
        QCOMPARE(login("admin"), 0);
        // A new catcher for each test, so texts() and kinds() hold only the messages raised during
        // that test.
        m_pop = new qvtest::PopCatcher;
    }
    void cleanup() { delete m_pop; }

    void formAndRows()
    {
        AlarmOutCtrlDlg d(102, nullptr);
        show(d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Alarm Output Control"));
        QCOMPARE(d.size(), QSize(398, 435));
        QCOMPARE(d.Form()->btnClose->objectName(), QStringLiteral("btnFirst"));
        QCOMPARE(d.Form()->btnTriggerAll->text(), QStringLiteral("Trigger All"));
        QCOMPARE(table(d)->horizontalHeaderItem(1)->text(), QStringLiteral("Status"));
        // The name and status columns share exactly 280 pixels, and the status column keeps at
        // least 80 of them.
        QCOMPARE(table(d)->columnWidth(0) + table(d)->columnWidth(1), 280);
        QVERIFY(table(d)->columnWidth(1) >= 80);
        // The triggered output comes first, then the cleared one, then the output in an unknown
        // state, which offers both actions. The offline barrier comes last, with both of its
        // actions shown but disabled.
        QCOMPARE(rows(d), (QStringList{"NVR Alarm Out 2 | Triggered | Action_Clear",
                                       "NVR Alarm Out 1 | Cleared | Action_Trigger",
                                       "NVR Alarm Out 3 | Unknown | Action_Trigger+Action_Clear",
                                       "Barrier | Unknown | [Action_Trigger]+[Action_Clear]"}));
        // Column 0 carries the channel id under Qt::UserRole; row 1 maps back to kOut1.
        QCOMPARE(table(d)->item(1, 0)->data(Qt::UserRole).toLongLong(), kOut1);
        QCOMPARE(action(d, 0, "Action_Clear")->toolTip(), QStringLiteral("Clear"));
        QVERIFY(d.Form()->btnTriggerAll->isEnabled() && d.Form()->btnClearAll->isEnabled());
        // Close rejects.
        QTest::mouseClick(d.Form()->btnClose, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // In the program's font (12 pt) the state texts fit their column at the dialog's width;
    // the name column gives up what the status column needs.
    void statesFitAtProgramFont()
    {
        const QFont before = QApplication::font();
        // The font is changed before the dialog is built so the table lays out with 12 pt metrics.
        // The old font is restored at the end.
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 12));
        {
            AlarmOutCtrlDlg d(102, nullptr);
            show(d);
            QTableWidget* t = table(d);
            const QFontMetrics metrics(t->font());
            // Every status text plus an 8 pixel margin must fit the status column; a failure names
            // the text that did not fit.
            for (int r = 0; r < t->rowCount(); ++r)
                QVERIFY2(metrics.horizontalAdvance(t->item(r, 1)->text()) + 8 <= t->columnWidth(1),
                         qPrintable(t->item(r, 1)->text()));
            QCOMPARE(t->columnWidth(0) + t->columnWidth(1), 280);
            QVERIFY(t->columnWidth(2) >= 60);
            // The header's total length equals the viewport width, so the columns fill the visible
            // area exactly.
            QCOMPARE(t->horizontalHeader()->length(), t->viewport()->width());
        }
        // With QV_SHOT_DIR set: a picture in the program's style, set before the dialog is built.
        if (qEnvironmentVariableIsSet("QV_SHOT_DIR")) {
            QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
            QVERIFY(qss.open(QIODevice::ReadOnly));
            // The style sheet applies to the whole application and is cleared afterwards, so later
            // tests run unstyled.
            qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
            {
                AlarmOutCtrlDlg d(102, nullptr);
                show(d);
                QVERIFY(d.grab().save(qEnvironmentVariable("QV_SHOT_DIR") + QStringLiteral("/alarm_outputs.png")));
            }
            qApp->setStyleSheet(QString());
        }
        QApplication::setFont(before);
    }

    void noOutputs()
    {
        AlarmOutCtrlDlg d(110, nullptr);
        show(d);
        QCOMPARE(table(d)->rowCount(), 0);
        // With an empty table both bulk buttons are disabled.
        QVERIFY(!d.Form()->btnTriggerAll->isEnabled() && !d.Form()->btnClearAll->isEnabled());
    }

    // "All" sends the online outputs only; the table then shows what the service reports.
    void allButtons()
    {
        AlarmOutCtrlDlg d(102, nullptr);
        show(d);
        // Cleared after the dialog is shown, so the calls made while loading are not counted.
        SvcTesting::ClearJournal();
        QTest::mouseClick(d.Form()->btnTriggerAll, Qt::LeftButton);
        // Trigger All sends a single call with argument 0 and the three online outputs in table
        // order; the offline barrier is left out.
        QCOMPARE(calls("AlarmOutTrigger"), QStringList{"0, " + ids({kOut2, kOut1, kOut3})});
        QCOMPARE(m_pop->texts(), QStringList{"Operation succeeded."});
        QCOMPARE(rows(d).mid(0, 3), (QStringList{"NVR Alarm Out 2 | Triggered | Action_Clear",
                                                 "NVR Alarm Out 1 | Triggered | Action_Clear",
                                                 "NVR Alarm Out 3 | Triggered | Action_Clear"}));
        m_pop->messages.clear();
        // Only kOut1's row of the next command fails, with 5002. The dialog reports the tally as
        // one message of kind 0, and kOut1 keeps Triggered because the table is read back from the
        // service.
        SvcTesting::FailNextAlarmCommandRows({{kOut1, 5002}});
        QTest::mouseClick(d.Form()->btnClearAll, Qt::LeftButton);
        QCOMPARE(calls("AlarmOutTrigger").last(), "1, " + ids({kOut2, kOut1, kOut3}));
        QCOMPARE(m_pop->texts(), QStringList{"Result: 2 succeeded, 1 failed."});
        QCOMPARE(m_pop->kinds(), QList<int>{0});
        QCOMPARE(rows(d).mid(0, 3), (QStringList{"NVR Alarm Out 2 | Cleared | Action_Trigger",
                                                 "NVR Alarm Out 1 | Triggered | Action_Clear",
                                                 "NVR Alarm Out 3 | Cleared | Action_Trigger"}));
    }

    void rowButtons()
    {
        AlarmOutCtrlDlg d(102, nullptr);
        show(d);
        SvcTesting::ClearJournal();
        // Row 1 holds kOut1, which is Cleared, so its Trigger button is the one shown.
        QTest::mouseClick(action(d, 1, "Action_Trigger"), Qt::LeftButton);
        QCOMPARE(calls("AlarmOutTrigger"), QStringList{"0, " + ids({kOut1})});
        QCOMPARE(rows(d).at(1), QStringLiteral("NVR Alarm Out 1 | Triggered | Action_Clear"));
        QTest::mouseClick(action(d, 2, "Action_Clear"), Qt::LeftButton);
        QCOMPARE(calls("AlarmOutTrigger").last(), "1, " + ids({kOut3}));
        QCOMPARE(rows(d).at(2), QStringLiteral("NVR Alarm Out 3 | Cleared | Action_Trigger"));
        // A disabled offline row sends nothing.
        QTest::mouseClick(action(d, 3, "Action_Trigger"), Qt::LeftButton);
        // The count stays at 2 from the two clicks above.
        QCOMPARE(SvcTesting::CountCalls("AlarmOutTrigger"), 2);
    }

    // A refused call shows its code's text, a refused row the summary; the table is read again.
    void failures()
    {
        AlarmOutCtrlDlg d(102, nullptr);
        show(d);
        // The whole next call is refused with 2001. The message shows TxtErrCode's text for that
        // code, and GetRelatedChnList runs once as the table is read again.
        SvcTesting::FailNext("AlarmOutTrigger", 2001);
        SvcTesting::ClearJournal();
        QTest::mouseClick(action(d, 1, "Action_Trigger"), Qt::LeftButton);
        QCOMPARE(m_pop->texts(), QStringList{TxtErrCode::GetInstance()->GetText(2001)});
        QCOMPARE(SvcTesting::CountCalls("GetRelatedChnList"), 1);
        m_pop->messages.clear();
        // With kOut1's rights set to 0x1, the row is refused rather than the call. The summary
        // then reports 0 succeeded, 1 failed and the row stays Cleared.
        SvcTesting::SetChannelRights(kOut1, 0x1);
        QTest::mouseClick(action(d, 1, "Action_Trigger"), Qt::LeftButton);
        QCOMPARE(m_pop->texts(), QStringList{"Result: 0 succeeded, 1 failed."});
        QCOMPARE(rows(d).at(1), QStringLiteral("NVR Alarm Out 1 | Cleared | Action_Trigger"));
    }
};

QV_TEST_CLASS(TestAlarmOutCtrl)
#include "tst_alarm_outctrl.moc"
