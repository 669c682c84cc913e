// Search box: the hint, focus changes, reset, ClearInput and what it reports.
#include "qv_test.h"
#include "common_search_edit.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {
// Style the inner edit must carry while the hint text is displayed. It is compared as an exact
// string, so any change in spacing or order inside the widget's sheet breaks these checks.
const char* const kHintStyle = "QLineEdit{color: #4d5766; font: italic;border-style:outset;border-width:0;}";
// Style expected while the user enters text, and also after leaving with a keyword. The same
// exact-string comparison applies.
const char* const kEntryStyle = "QLineEdit{border-style:outset;border-width:0;}";

// Reads the first argument of each recorded emission as text, in emission order, so a test can
// compare the whole sequence of reported texts at once.
QStringList reports(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).toString();
    return out;
}
} // namespace

class TestSearchEdit : public QObject
{
    Q_OBJECT

    QWidget* m_host = nullptr;
    SearchEdit* m_search = nullptr;
    QLineEdit* m_other = nullptr;

    // Looks the button up by object name on each call, so it returns null if the name differs;
    // formAndFreshState checks this first.
    QPushButton* resetButton() const { return m_search->findChild<QPushButton*>(QStringLiteral("ResetBtn")); }
    void clickInto() { QTest::mouseClick(m_search->Edit(), Qt::LeftButton); }
    // Clicking the other line edit takes focus away from the search box, which runs its focus-out
    // handling.
    void leave() { QTest::mouseClick(m_other, Qt::LeftButton); }

private slots:
    void init()
    {
        m_host = new QWidget;
        auto* layout = new QVBoxLayout(m_host);
        m_search = new SearchEdit(m_host);
        m_other = new QLineEdit(m_host);
        layout->addWidget(m_search);
        layout->addWidget(m_other);
        m_other->setFocus(); // the box starts without focus, as under a panel's title
        m_host->show();
        // Clicks only move keyboard focus in an active window; the wait fails the test if
        // activation never happens.
        QApplication::setActiveWindow(m_host);
        QVERIFY(QTest::qWaitForWindowActive(m_host));
    }
    void cleanup()
    {
        // Deleting the host deletes both children too; their pointers are reassigned by the next
        // init.
        delete m_host;
        m_host = nullptr;
    }

    void formAndFreshState()
    {
        QCOMPARE(m_search->height(), 25);
        QVERIFY(resetButton());
        // Only one name for the button is accepted: no child may be called btnReset.
        QVERIFY(!m_search->findChild<QPushButton*>(QStringLiteral("btnReset")));
        QCOMPARE(resetButton()->toolTip(), QStringLiteral("Reset"));
        QCOMPARE(resetButton()->focusPolicy(), Qt::StrongFocus);
        QVERIFY(m_search->findChild<QFrame*>(QStringLiteral("SearchFrame")));
        QCOMPARE(m_search->Edit()->objectName(), QStringLiteral("lineEdit"));
        QCOMPARE(m_search->Edit()->text(), QStringLiteral("Enter Keywords"));
        QCOMPARE(m_search->Edit()->styleSheet(), QString::fromLatin1(kHintStyle));
        QVERIFY(m_search->Edit()->IsHintShown());
    }

    void typingReportsEveryChange()
    {
        QSignalSpy spy(m_search, &SearchEdit::input_changed);
        clickInto();
        // Clicking in while the hint shows clears it and reports one empty text before any key is
        // typed.
        QCOMPARE(reports(spy), QStringList{QString()});
        QCOMPARE(m_search->Edit()->text(), QString());
        QCOMPARE(m_search->Edit()->styleSheet(), QString::fromLatin1(kEntryStyle));
        QTest::keyClicks(m_search->Edit(), QStringLiteral("cam"));
        // Each key reports the whole text so far, so three keys add three reports after the empty
        // one.
        QCOMPARE(reports(spy), (QStringList{QString(), QStringLiteral("c"), QStringLiteral("ca"), QStringLiteral("cam")}));

        // Leaving with a keyword keeps it and reports nothing new.
        leave();
        QCOMPARE(spy.count(), 4);
        QCOMPARE(m_search->Edit()->text(), QStringLiteral("cam"));
        QCOMPARE(m_search->Edit()->styleSheet(), QString::fromLatin1(kEntryStyle));
        QVERIFY(!m_search->Edit()->IsHintShown());
    }

    void leavingEmptyBringsHintBack()
    {
        clickInto();
        // Created after clickInto, so only the report caused by leaving is recorded.
        QSignalSpy spy(m_search, &SearchEdit::input_changed);
        leave();
        QCOMPARE(reports(spy), QStringList{QString()});
        QVERIFY(m_search->Edit()->IsHintShown());
        QCOMPARE(m_search->Edit()->text(), QStringLiteral("Enter Keywords"));
        QCOMPARE(m_search->Edit()->styleSheet(), QString::fromLatin1(kHintStyle));
    }

    void resetButtonShowsHint()
    {
        clickInto();
        QTest::keyClicks(m_search->Edit(), QStringLiteral("door"));
        // Created after typing, so only the reset's report is counted.
        QSignalSpy spy(m_search, &SearchEdit::input_changed);
        QTest::mouseClick(resetButton(), Qt::LeftButton);
        QCOMPARE(reports(spy), QStringList{QString()});
        QVERIFY(m_search->Edit()->IsHintShown());
        QCOMPARE(m_search->Edit()->text(), QStringLiteral("Enter Keywords"));
        // The click leaves focus on the button, so the edit is unfocused and can show its hint.
        QCOMPARE(QApplication::focusWidget(), resetButton());
    }

    void clearInputWhileTyping()
    {
        clickInto();
        QTest::keyClicks(m_search->Edit(), QStringLiteral("x"));
        QVERIFY(m_search->Edit()->hasFocus());
        QSignalSpy spy(m_search, &SearchEdit::input_changed);
        // ClearInput also takes focus from the edit, and it reports a single empty text.
        m_search->ClearInput();
        QCOMPARE(reports(spy), QStringList{QString()});
        QVERIFY(m_search->Edit()->IsHintShown());
        QVERIFY(!m_search->Edit()->hasFocus());
        QCOMPARE(m_search->Edit()->text(), QStringLiteral("Enter Keywords"));
        // Clicking back in clears the hint again, which shows the box really returned to its hint
        // state rather than just holding the hint as text.
        clickInto();
        QCOMPARE(m_search->Edit()->text(), QString());
        QVERIFY(!m_search->Edit()->IsHintShown());
    }
};

QV_TEST_CLASS(TestSearchEdit)
#include "tst_search_edit.moc"
