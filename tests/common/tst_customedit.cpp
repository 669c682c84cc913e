/*
 * Tests CustomEdit: SetRule chooses a character rule and a maximum length, which set the validator
 * and tooltip. SetNumRange limits input to digits and pulls the value into range when editing
 * ends. The tests also cover how a password rule handles input methods while focused, selecting
 * all text on focus, and the device address edit. Text is entered as key events, so the validator
 * and maximum length act as they would for a user.
 */
#include "qv_test.h"
#include "custom_edit.h"
#include "dev_addredit.h"
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Types text key by key, also characters that have no key of their own.
void typeText(QWidget* w, const QString& text)
{
    // keyClick only takes a Latin-1 key, so non-ASCII characters are sent as Key_unknown events
    // that carry the character as text.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
} // namespace

class TestCustomEdit : public QObject
{
    Q_OBJECT
private slots:
    // Typing refuses what the rule forbids.
    void typing_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("maxLen");
        QTest::addColumn<int>("minLen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Rows name the rule and the limits given to SetRule. The password row is cut at its
        // maximum of 5, while the none row and the unknown rule 9 keep all four characters despite
        // a maximum of 2. The minimum length never blocks typing.
        QTest::newRow("word accepts its set") << int(EDIT_RULE_WORD) << 32 << 1 << "aZ9_-+." << "aZ9_-+.";
        QTest::newRow("word refuses space @ , /") << int(EDIT_RULE_WORD) << 32 << 1 << "a b@c,d/e" << "abcde";
        QTest::newRow("word space accepts space") << int(EDIT_RULE_WORD_SPACE) << 32 << 1 << "a b@c" << "a bc";
        QTest::newRow("no special refuses % &") << int(EDIT_RULE_NO_SPECIAL) << 20 << 1 << "a%b&c" << "abc";
        QTest::newRow("no special refuses all twelve") << int(EDIT_RULE_NO_SPECIAL) << 20 << 1
                                                        << "x/\\:*?'\"<>|%&y" << "xy";
        QTest::newRow("no special accepts space and Chinese") << int(EDIT_RULE_NO_SPECIAL) << 20 << 1
                                                               << QString::fromUtf8("门 口") << QString::fromUtf8("门 口");
        QTest::newRow("no special 21st refused") << int(EDIT_RULE_NO_SPECIAL) << 20 << 1 << QString(21, 'k')
                                                 << QString(20, 'k');
        QTest::newRow("any 65th refused") << int(EDIT_RULE_ANY) << 64 << 1 << QString(65, '%') << QString(64, '%');
        QTest::newRow("password keeps any") << int(EDIT_RULE_PASSWORD) << 5 << 0 << "a b%&x" << "a b%&";
        QTest::newRow("none") << int(EDIT_RULE_NONE) << 2 << 1 << "abc/" << "abc/";
        QTest::newRow("unknown acts as none") << 9 << 2 << 1 << "abc/" << "abc/";
    }
    void typing()
    {
        QFETCH(int, rule);
        QFETCH(int, maxLen);
        QFETCH(int, minLen);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        CustomEdit edit;
        edit.SetRule(EDIT_RULE_E(rule), maxLen, minLen);
        edit.show();
        typeText(&edit, typed);
        QCOMPARE(edit.text(), shown);
    }

    void toolTips_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("tip");
        QTest::newRow("any") << int(EDIT_RULE_ANY) << "1 to 64 characters";
        QTest::newRow("no special") << int(EDIT_RULE_NO_SPECIAL) << "1 to 64 characters, excluding /\\:*?'\"<>|%&";
        QTest::newRow("word") << int(EDIT_RULE_WORD)
                              << "1 to 64 characters, including letters (a-z, A-Z), digits (0-9), underscores (_), "
                                 "hyphens (-), plus signs (+) and dots (.).";
        QTest::newRow("word space") << int(EDIT_RULE_WORD_SPACE)
                                    << "1 to 64 characters, including letters (a-z, A-Z), digits (0-9), underscores "
                                       "(_), hyphens (-), plus signs (+), dots (.) and spaces.";
        QTest::newRow("password") << int(EDIT_RULE_PASSWORD) << "";
        QTest::newRow("none") << int(EDIT_RULE_NONE) << "";
    }
    void toolTips()
    {
        QFETCH(int, rule);
        QFETCH(QString, tip);
        CustomEdit edit;
        QCOMPARE(edit.toolTip(), QString());
        QVERIFY(!edit.validator());
        // Setting WORD first installs a validator; the second SetRule must replace it, or remove
        // it for ANY, PASSWORD and NONE. The tooltip reflects only the second call's limits.
        edit.SetRule(EDIT_RULE_WORD, 3, 1);
        edit.SetRule(EDIT_RULE_E(rule), 64, 1);
        QCOMPARE(edit.toolTip(), tip);
        if (rule == EDIT_RULE_ANY || rule == EDIT_RULE_PASSWORD || rule == EDIT_RULE_NONE)
            QVERIFY(!edit.validator()); // the earlier validator is gone
    }

    // Number ranges: digits only, as many as max has; pulled into the range when editing ends.
    void numberRange_data()
    {
        // Input is limited to as many digits as max has, 3 for 255. Return pulls the value into
        // range: 999 gives 255, 0 gives 1, and 010 gives 10. Twenty nines overflow 64 bits, read
        // as 0, and rise to the minimum 5. Empty input stays empty.
        QTest::addColumn<qulonglong>("max");
        QTest::addColumn<qulonglong>("min");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("999 -> 255") << 255ull << 1ull << "999" << "255";
        QTest::newRow("0 -> 1") << 255ull << 1ull << "0" << "1";
        QTest::newRow("010 -> 10") << 255ull << 1ull << "010" << "10";
        QTest::newRow("four digits refused") << 255ull << 1ull << "1234" << "123";
        QTest::newRow("letters refused") << 255ull << 1ull << "1a-2" << "12";
        QTest::newRow("empty stays empty") << 255ull << 1ull << "" << "";
        QTest::newRow("port five digits") << 65535ull << 1ull << "999999" << "65535";
        QTest::newRow("one digit") << 9ull << 0ull << "78" << "7";
        QTest::newRow("too long for 64 bits reads as 0") << 18446744073709551615ull << 5ull
                                                         << "99999999999999999999" << "5";
    }
    void numberRange()
    {
        QFETCH(qulonglong, max);
        QFETCH(qulonglong, min);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QWidget host;
        CustomEdit edit(&host);
        QLabel hint(&host);
        edit.SetNumRange(max, min, &hint);
        // The hint label shows "[min-max]", such as "[1-255]", and the tooltip shows "min to max".
        QCOMPARE(hint.text(), QStringLiteral("[%1-%2]").arg(min).arg(max));
        QCOMPARE(edit.toolTip(), QStringLiteral("%1 to %2").arg(min).arg(max));
        host.show();
        QTest::keyClicks(&edit, typed);
        // Return ends editing, which applies the range.
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(edit.text(), result);
    }

    void passwordTurnsInputMethodsOffWhileFocused()
    {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* pwd = new CustomEdit(&host);
        auto* other = new CustomEdit(&host);
        layout->addWidget(pwd);
        layout->addWidget(other);
        pwd->SetRule(EDIT_RULE_PASSWORD, 32, 0);
        QCOMPARE(pwd->echoMode(), QLineEdit::Password);
        // The password rule switches to password echo and adds the hidden-text input hint.
        QVERIFY(pwd->inputMethodHints() & Qt::ImhHiddenText);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        other->setFocus();
        // This holds whether or not the password edit had focus first.
        QVERIFY(pwd->testAttribute(Qt::WA_InputMethodEnabled) || !pwd->hasFocus());
        pwd->setFocus();
        QTRY_VERIFY(pwd->hasFocus());
        // Input methods are off only while the password edit has focus, and come back once focus
        // moves away.
        QVERIFY(!pwd->testAttribute(Qt::WA_InputMethodEnabled));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QVERIFY(pwd->testAttribute(Qt::WA_InputMethodEnabled));
        pwd->SetRule(EDIT_RULE_ANY, 10, 1);
        // A later rule does not switch the echo mode back.
        QCOMPARE(pwd->echoMode(), QLineEdit::Password); // not restored
    }

    void focusSelectsAllText()
    {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* a = new CustomEdit(&host);
        auto* b = new CustomEdit(&host);
        layout->addWidget(a);
        layout->addWidget(b);
        // The text is set before SetRule, and moving in by Tab must select all of it.
        b->setText("hello");
        b->SetRule(EDIT_RULE_WORD, 10, 1);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        a->setFocus();
        QTRY_VERIFY(a->hasFocus());
        QTest::keyClick(a, Qt::Key_Tab);
        QTRY_VERIFY(b->hasFocus());
        QCOMPARE(b->selectedText(), QStringLiteral("hello"));
    }

    void deviceAddressTakesIpOrHostName()
    {
        DevAddrEdit edit;
        // The address edit allows up to 128 characters and accepts both dotted IPv4 addresses and
        // host names with hyphens and dots.
        QCOMPARE(edit.toolTip(), QStringLiteral("1 to 128 characters"));
        QCOMPARE(edit.maxLength(), 128);
        edit.show();
        QTest::keyClicks(&edit, "192.168.1.10");
        QCOMPARE(edit.text(), QStringLiteral("192.168.1.10"));
        edit.clear();
        QTest::keyClicks(&edit, "nvr-01.site.example");
        QCOMPARE(edit.text(), QStringLiteral("nvr-01.site.example"));
    }
};

QV_TEST_CLASS(TestCustomEdit)
#include "tst_customedit.moc"
