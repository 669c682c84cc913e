// The sound text of an alarm plan: expressions as one unit, refused characters however they
// come, and the basic information step's conversion between shown and stored texts.
#include "qv_test.h"
#include "alarmconfig_linkinfo.h"
#include "alarmconfig_soundtextedit.h"
#include "alarmplan_testutil.h"
#include "custom_edit.h"
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QComboBox>
#include <QRadioButton>
#include <QTextEdit>

using namespace alarmplantest;

namespace {

// x of a cursor position inside the edit.
int xOf(QLineEdit* e, int pos)
{
    // Tries every pixel column along the vertical middle and returns the first x whose hit test
    // gives pos. Several columns can map to one position, so the leftmost one wins.
    for (int x = 0; x < e->width(); ++x)
        if (e->cursorPositionAt(QPoint(x, e->height() / 2)) == pos)
            return x;
    // -1 means no column inside the current width maps to pos, for example a position outside the
    // visible text.
    return -1;
}

void clickAt(QLineEdit* e, int pos)
{
    const int x = xOf(e, pos);
    // Records the failure and leaves this helper before any click, rather than clicking at x = -1
    // outside the edit.
    QVERIFY(x >= 0);
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(x, e->height() / 2));
}

} // namespace

class TestSoundTextEdit : public QObject
{
    Q_OBJECT

    SoundTextEdit* m_edit = nullptr;

private slots:
    void init()
    {
        // Each test function gets a fresh edit, so no cursor, selection or text carries over from
        // the previous test.
        m_edit = new SoundTextEdit();
        m_edit->resize(400, 30);
        // The fixed font and the 400-pixel width keep the whole 11-character text visible, so xOf
        // can find a column for each of its positions.
        m_edit->setFont(QFont(QStringLiteral("Monospace"), 12));
        m_edit->show();
        // Mouse and key events need a shown window; waiting for exposure keeps them from arriving
        // before the edit is mapped.
        QVERIFY(QTest::qWaitForWindowExposed(m_edit));
        // Every position in these tests counts from this text: 'a' is before 1, "${Device}" runs
        // from 1 to 10, and 'b' runs from 10 to 11.
        m_edit->setText(QStringLiteral("a${Device}b"));
        m_edit->setFocus();
    }
    void cleanup()
    {
        // cleanup runs after each test function, failed ones included, so every edit made in init
        // is freed.
        delete m_edit;
        m_edit = nullptr;
    }

    void toolTipAndLimits()
    {
        QCOMPARE(m_edit->toolTip(), QStringLiteral("0 to 128 characters, excluding /\\*<>|&${}"));
        QCOMPARE(m_edit->maxLength(), 128);
        // With no context menu, the menu is not a way in for a paste; refusedCharacters covers the
        // other ways.
        QCOMPARE(m_edit->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void clickInsideSelectsExpression_data()
    {
        // pos is the cursor position clicked; selected is the text the edit should then select, or
        // empty.
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("selected");
        // Position 5 lies inside "${Device}" (1 to 10), so one click selects the whole expression.
        QTest::newRow("between letters") << 5 << QStringLiteral("${Device}");
        // Position 2 is just after the '$' and already counts as inside the expression.
        QTest::newRow("after the dollar") << 2 << QStringLiteral("${Device}");
        // Positions 1 and 10 are the expression's edges; a click there only places the cursor and
        // selects nothing.
        QTest::newRow("before the dollar") << 1 << QString();
        QTest::newRow("after the brace") << 10 << QString();
    }
    void clickInsideSelectsExpression()
    {
        QFETCH(int, pos);
        QFETCH(QString, selected);
        clickAt(m_edit, pos);
        QCOMPARE(m_edit->selectedText(), selected);
        if (!selected.isEmpty()) {
            // With the expression selected, the cursor sits at its end, 10. A typed "X" then
            // replaces the selection: "a" + "X" + "b".
            QCOMPARE(m_edit->cursorPosition(), 10);
            QTest::keyClicks(m_edit, QStringLiteral("X"));
            QCOMPARE(m_edit->text(), QStringLiteral("aXb"));
        }
    }

    void backspace_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        // Backspace at 10, right after the closing brace, removes the whole 9-character
        // expression. That leaves "ab" with the cursor at 1.
        QTest::newRow("after the brace") << 10 << QStringLiteral("ab") << 1;
        // At 11 only the letter 'b' goes, and the expression stays whole.
        QTest::newRow("after a letter") << 11 << QStringLiteral("a${Device}") << 10;
        // At 1, before the '$', only the 'a' goes, and the cursor moves to 0.
        QTest::newRow("before the dollar") << 1 << QStringLiteral("${Device}b") << 0;
    }
    void backspace()
    {
        QFETCH(int, pos);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        m_edit->setCursorPosition(pos);
        QTest::keyClick(m_edit, Qt::Key_Backspace);
        QCOMPARE(m_edit->text(), after);
        QCOMPARE(m_edit->cursorPosition(), cursor);
    }

    void arrowsJumpOverExpressions()
    {
        // Inside an expression the arrows skip all nine characters at once: Left from 10 gives 1,
        // and Right from 1 gives 10. Outside it they move one character, from 10 to 11 and from 1
        // to 0.
        m_edit->setCursorPosition(10);
        QTest::keyClick(m_edit, Qt::Key_Left);
        QCOMPARE(m_edit->cursorPosition(), 1);
        QTest::keyClick(m_edit, Qt::Key_Right);
        QCOMPARE(m_edit->cursorPosition(), 10);
        QTest::keyClick(m_edit, Qt::Key_Right);
        QCOMPARE(m_edit->cursorPosition(), 11);
        m_edit->setCursorPosition(1);
        QTest::keyClick(m_edit, Qt::Key_Left);
        QCOMPARE(m_edit->cursorPosition(), 0);
    }

    // Typed, pasted, dropped or composed: the reserved characters never get in.
    void refusedCharacters()
    {
        // With the cursor at the end (11), any accepted character would show up after the 'b'.
        m_edit->setCursorPosition(11);
        for (const QString& typed : {QStringLiteral("$"), QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("&"),
                                     QStringLiteral("/"), QStringLiteral("<")})
            QTest::keyClicks(m_edit, typed);
        QTest::keyClick(m_edit, Qt::Key_Delete);
        m_edit->setCursorPosition(0);
        QTest::keyClick(m_edit, Qt::Key_Delete);
        // Ctrl+V and Shift+Insert both try to paste "${3}"; the text comparison after them shows
        // neither changed anything.
        QGuiApplication::clipboard()->setText(QStringLiteral("${3}"));
        QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(m_edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(m_edit->text(), QStringLiteral("a${Device}b"));

        // An input method commits a forged expression, then a plain word.
        m_edit->setCursorPosition(11);
        // An empty preedit string and no attributes, so only the commit string takes effect.
        QInputMethodEvent forged(QString(), {});
        forged.setCommitString(QStringLiteral("${3}"));
        QCoreApplication::sendEvent(m_edit, &forged);
        // Of "${3}" only the '3' goes in at 11: '$', '{' and '}' are dropped, and the rest is kept
        // rather than the whole commit refused.
        QCOMPARE(m_edit->text(), QStringLiteral("a${Device}b3"));
        QInputMethodEvent word(QString(), {});
        word.setCommitString(QStringLiteral("cd"));
        QCoreApplication::sendEvent(m_edit, &word);
        // A commit without refused characters goes in whole, after the earlier '3'.
        QCOMPARE(m_edit->text(), QStringLiteral("a${Device}b3cd"));
        // Drops are turned off entirely instead of being filtered.
        QVERIFY(!m_edit->acceptDrops());

        // A middle click would paste the selection.
        if (QGuiApplication::clipboard()->supportsSelection()) {
            // Only clipboards with a selection mode paste on a middle click; elsewhere this check
            // is skipped.
            QGuiApplication::clipboard()->setText(QStringLiteral("${1}"), QClipboard::Selection);
            QTest::mouseClick(m_edit, Qt::MiddleButton, {}, QPoint(xOf(m_edit, 0), m_edit->height() / 2));
            QCOMPARE(m_edit->text(), QStringLiteral("a${Device}b3cd"));
        }
    }

    void ordinaryTyping()
    {
        m_edit->setCursorPosition(11);
        QTest::keyClicks(m_edit, QStringLiteral(" at gate"));
        // Spaces and letters go in unchanged at the cursor.
        QCOMPARE(m_edit->text(), QStringLiteral("a${Device}b at gate"));
    }
};

class TestAlarmPlanInfoText : public QObject
{
    Q_OBJECT
private slots:
    void init() { alarmcfgtest::resetSite(); }

    void storedAndShownForms()
    {
        // A fresh page has its own menu of expressions; the plan's stored text "${3}" and "${1}"
        // is shown as the names "${Alarm Time}" and "${Device}".
        AlarmConfigLinkInfo page;
        CAlarmPlanInfo plan;
        plan.soundText = "Alarm at ${3} on ${1}";
        plan.templateId = 2;
        page.SetPlanInfo(plan);
        QCOMPARE(page.oSoundTextEdit->text(), QStringLiteral("Alarm at ${Alarm Time} on ${Device}"));
        QStringList offered;
        // The menu offers only the expressions that are not already in the text, which is why
        // "${Alarm Time}" and "${Device}" are absent.
        for (QAction* a : page.ExpressionMenu()->actions())
            offered << a->text();
        QCOMPARE(offered, (QStringList{"${Organization}", "${Alarm Source}", "${Alarm Type}"}));
        QCOMPARE(page.cbxTemplate->currentText(), QStringLiteral("Work Day"));
        QVERIFY(!page.oTempDesc->toPlainText().isEmpty());

        // An expression from the menu goes in at the cursor; the cursor ends at the end.
        page.oSoundTextEdit->setCursorPosition(5);
        // Index 1 is "${Alarm Source}". It goes in at 5, right after "Alarm", and after the
        // insertion one fewer expression is offered.
        page.ExpressionMenu()->actions().at(1)->trigger();
        QCOMPARE(page.oSoundTextEdit->text(), QStringLiteral("Alarm${Alarm Source} at ${Alarm Time} on ${Device}"));
        QCOMPARE(page.oSoundTextEdit->cursorPosition(), page.oSoundTextEdit->text().size());
        QCOMPARE(page.ExpressionMenu()->actions().size(), 2);

        CAlarmPlanInfo out;
        // GetPlanInfo converts back: the shown "${Alarm Source}" is stored as "${2}", and the
        // other expressions as before.
        page.GetPlanInfo(out);
        QCOMPARE(out.soundText, std::string("Alarm${2} at ${3} on ${1}"));
        QCOMPARE(out.templateId, 2LL);
    }

    void newPlanTakesFirstTemplate()
    {
        AlarmConfigLinkInfo page;
        // A default plan selects the first template, "All Day", and has sound off.
        page.SetPlanInfo(CAlarmPlanInfo());
        QCOMPARE(page.cbxTemplate->currentText(), QStringLiteral("All Day"));
        QVERIFY(page.btnDisableSound->isChecked());
        QCOMPARE(page.oNameEdit->maxLength(), 64);
    }
};

QV_TEST_CLASS(TestSoundTextEdit)
QV_TEST_CLASS(TestAlarmPlanInfoText)
#include "tst_alarmplan_text.moc"
