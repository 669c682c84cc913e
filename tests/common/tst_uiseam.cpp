/*
 * Checks UiSeam, which sends file dialogs, questions and dialog execution through a handler
 * installed by UiSeam::Scoped. Each test installs a lambda that records every Request and returns
 * a canned Reply, then calls a UiSeam function and checks both the returned value and the fields
 * the request carried. Scoped handlers nest: the inner one answers while it lives and the outer
 * one takes over when it leaves scope. With no handler at all, the real dialog runs.
 */
#include "qv_test.h"
#include "uiseam.h"
#include <QDialog>
#include <QTimer>

class TestUiSeam : public QObject
{
    Q_OBJECT
private slots:
    void fileDialogs_data()
    {
        // The kind is stored as an int so one column can hold every UiSeam request kind; the test
        // compares it back to the request's kind.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("answer");
        QTest::newRow("save") << int(UiSeam::SaveFileName) << QStringLiteral("/tmp/a.csv");
        // An empty answer stands for a cancelled dialog; it is how the test checks that the
        // selected filter is left alone.
        QTest::newRow("save cancelled") << int(UiSeam::SaveFileName) << QString();
        QTest::newRow("open") << int(UiSeam::OpenFileName) << QStringLiteral("/tmp/b.ts");
        QTest::newRow("folder") << int(UiSeam::ExistingDirectory) << QStringLiteral("/tmp/pics");
    }
    void fileDialogs()
    {
        QFETCH(int, kind);
        QFETCH(QString, answer);
        QVector<UiSeam::Request> asked;
        // The handler always returns "CSV(*.csv)" as the selected filter, even on cancel, so
        // whether the caller's filter changes depends only on what the UiSeam function copies
        // back.
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            asked.append(r);
            UiSeam::Reply reply;
            reply.path = answer;
            reply.selectedFilter = QStringLiteral("CSV(*.csv)");
            return reply;
        });
        QWidget parent;
        // The start value "untouched" makes any write to the selected filter visible.
        QString filter = QStringLiteral("untouched");
        QString got;
        switch (kind) {
        case UiSeam::SaveFileName:
            got = UiSeam::GetSaveFileName(&parent, "Save", "/tmp/x.csv", "CSV(*.csv)", &filter);
            break;
        case UiSeam::OpenFileName:
            got = UiSeam::GetOpenFileName(&parent, "Save", "/tmp/x.csv", "CSV(*.csv)", &filter);
            break;
        // The default branch covers the directory row.
        default:
            got = UiSeam::GetExistingDirectory(&parent, "Save", "/tmp/x.csv");
            break;
        }
        QCOMPARE(got, answer);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(int(asked[0].kind), kind);
        QCOMPARE(asked[0].parent, &parent);
        QCOMPARE(asked[0].text, QStringLiteral("Save"));
        QCOMPARE(asked[0].dir, QStringLiteral("/tmp/x.csv"));
        // A directory request is checked for ShowDirsOnly instead of a filter.
        if (kind == UiSeam::ExistingDirectory) {
            QVERIFY(asked[0].options.testFlag(QFileDialog::ShowDirsOnly));
        } else {
            QCOMPARE(asked[0].filter, QStringLiteral("CSV(*.csv)"));
            // The selected filter is only written when a file was chosen.
            QCOMPARE(filter, answer.isEmpty() ? QStringLiteral("untouched") : QStringLiteral("CSV(*.csv)"));
        }
    }

    void dialogsAndQuestions()
    {
        QDialog dlg;
        dlg.setWindowTitle("Pick");
        QVector<UiSeam::Request> asked;
        {
            UiSeam::Scoped seam([&](const UiSeam::Request& r) {
                asked.append(r);
                UiSeam::Reply reply;
                // Questions get Accepted and every other request Rejected, so the two calls below
                // return different codes and each result can be traced to its own request.
                reply.result = r.kind == UiSeam::Question ? QDialog::Accepted : QDialog::Rejected;
                return reply;
            });
            QVERIFY(UiSeam::HasHandler());
            QCOMPARE(UiSeam::Ask(&dlg, 1, "Delete?"), int(QDialog::Accepted));
            QCOMPARE(UiSeam::Exec(&dlg), int(QDialog::Rejected));
        }
        // Leaving the block destroyed the Scoped object, which removed the handler again.
        QVERIFY(!UiSeam::HasHandler());
        QCOMPARE(asked.size(), 2);
        QCOMPARE(int(asked[0].kind), int(UiSeam::Question));
        QCOMPARE(asked[0].boxType, 1);
        QCOMPARE(asked[0].text, QStringLiteral("Delete?"));
        QCOMPARE(asked[0].dialog, &dlg);
        QCOMPARE(int(asked[1].kind), int(UiSeam::Dialog));
        // For a Dialog request the text field carries the dialog's window title.
        QCOMPARE(asked[1].text, QStringLiteral("Pick"));
        // The handler answered instead of the dialog, so the dialog was never shown.
        QVERIFY(!dlg.isVisible());
    }

    void scopedHandlersNest()
    {
        QStringList order;
        UiSeam::Scoped outer([&](const UiSeam::Request&) { order << "outer"; return UiSeam::Reply(); });
        {
            UiSeam::Scoped inner([&](const UiSeam::Request&) { order << "inner"; return UiSeam::Reply(); });
            // Only the parent is passed, so every other argument takes its default value.
            UiSeam::GetOpenFileName(nullptr);
        }
        UiSeam::GetOpenFileName(nullptr);
        // "inner" then "outer" shows the inner handler hid the outer one and that the outer one
        // was back once the inner one was gone.
        QCOMPARE(order, QStringList({"inner", "outer"}));
    }

    void withoutHandlerTheRealDialogRuns()
    {
        QDialog dlg;
        // The zero-time single shot fires only once the dialog's own event loop runs, so Accepted
        // can come only from the real dialog having been executed.
        QTimer::singleShot(0, &dlg, &QDialog::accept);
        QCOMPARE(UiSeam::Exec(&dlg), int(QDialog::Accepted));
    }
};

QV_TEST_CLASS(TestUiSeam)
#include "tst_uiseam.moc"
