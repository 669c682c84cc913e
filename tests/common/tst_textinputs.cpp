/*
 * Tests two text widgets through real key and focus events: MulitLineEdit, whose length limit
 * trims typed, pasted and code-set text, and SearchLineEdit, which shows a hint when empty and
 * unfocused and reports keywords through its input_changed signal. The limit tests set the range,
 * text and cursor before showing the widget, then compare GetText, the plain text and the cursor
 * position.
 */
#include "qv_test.h"
#include "multiline_edit.h"
#include "searchline_edit.h"
#include <QVBoxLayout>

class TestTextInputs : public QObject
{
    Q_OBJECT
private slots:
    void limitWithoutRangeHoldsNothing()
    {
        // Without a SetLengthRange call the editor accepts no characters, whether the keys reach
        // the viewport or the widget itself.
        MulitLineEdit edit;
        edit.show();
        QTest::keyClicks(edit.viewport(), "abc");
        QTest::keyClicks(&edit, "abc");
        QCOMPARE(edit.GetText(), QString());
    }

    // Text beyond the limit is removed just before the cursor; the rest stays.
    void limit_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        // Worked rows: typing X at 50 into 128 characters with max 128 leaves text and cursor
        // unchanged; pasting ten digits at 125 keeps only "012" and moves the cursor to 128; XYZ
        // at 3 into a full six-character text inserts nothing.
        QTest::newRow("129th typed in the middle") << 128 << QString(128, 'a') << 50 << "X" << QString(128, 'a') << 50;
        QTest::newRow("paste 10 into 125") << 128 << QString(125, 'a') << 125 << "0123456789"
                                           << QString(125, 'a') + "012" << 128;
        QTest::newRow("paste keeps text after cursor") << 6 << "abcdef" << 3 << "XYZ" << "abcdef" << 3;
        // These rows are typed one key at a time and every character counts, so with max 8 the
        // ninth key y is dropped, and with max 5 the sixth character is dropped.
        QTest::newRow("markup stays plain text") << 8 << "" << 0 << "<b>x</b>y" << "<b>x</b>" << 8;
        QTest::newRow("entity stays plain text") << 5 << "" << 0 << "&amp;;" << "&amp;" << 5;
    }
    void limit()
    {
        QFETCH(int, max);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, inserted);
        QFETCH(QString, after);
        QFETCH(int, cursorAfter);
        MulitLineEdit edit;
        edit.SetLengthRange(max, 0);
        edit.setPlainText(before);
        QTextCursor c = edit.textCursor();
        c.setPosition(cursor);
        edit.setTextCursor(c);
        edit.show();
        // Single characters and the markup or entity rows go through key events; other rows are
        // inserted in one call, which tests the trimming of a multi-character insert.
        if (inserted.size() == 1 || inserted.startsWith('<') || inserted.startsWith('&'))
            QTest::keyClicks(&edit, inserted); // typed
        else
            edit.insertPlainText(inserted); // pasted
        QCOMPARE(edit.GetText(), after);
        QCOMPARE(edit.toPlainText(), after);
        QCOMPARE(edit.textCursor().position(), cursorAfter);
    }

    void textSetByCodeIsCutFromTheEnd()
    {
        MulitLineEdit edit;
        edit.SetLengthRange(5, 1);
        QCOMPARE(edit.toolTip(), QStringLiteral("1 to 5 characters"));
        // With max 5, setPlainText keeps the first five characters; for setText the italic tags do
        // not count toward the limit, and five visible digits remain.
        edit.setPlainText("abcdefgh");
        QCOMPARE(edit.GetText(), QStringLiteral("abcde"));
        edit.setText("<i>12345678</i>");
        QCOMPARE(edit.GetText(), QStringLiteral("12345"));
    }

    void searchHintAndKeywords()
    {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* search = new SearchLineEdit(&host);
        auto* other = new QLineEdit(&host);
        layout->addWidget(search);
        layout->addWidget(other);
        QSignalSpy keywords(search, &SearchLineEdit::input_changed);
        QCOMPARE(search->text(), QString());
        QCOMPARE(search->styleSheet(), QStringLiteral("QLineEdit{font: italic;}"));
        host.show();
        // Focus is only delivered to an active window, so the test waits for activation, and
        // QTRY_VERIFY then waits for the asynchronous focus events.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());

        // Focus out while empty shows the hint and reports no keyword.
        search->setFocus();
        QTRY_VERIFY(search->hasFocus());
        QCOMPARE(search->styleSheet(), QString::fromUtf8("QLineEdit{font: 微软雅黑;}"));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(search->text(), QStringLiteral("Enter Keywords"));
        // The hint is display text only: the last input_changed emission carries an empty string,
        // not the hint.
        QCOMPARE(keywords.last().at(0).toString(), QString());

        // Focus in clears the hint; typed text is reported and kept on focus out.
        search->setFocus();
        QTRY_VERIFY(search->hasFocus());
        QCOMPARE(search->text(), QString());
        QTest::keyClicks(search, "cam");
        QCOMPARE(keywords.last().at(0).toString(), QStringLiteral("cam"));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(search->text(), QStringLiteral("cam"));
        search->setFocus();
        QTRY_VERIFY(search->hasFocus());
        QCOMPARE(search->text(), QStringLiteral("cam"));

        // ClearInput restores the hint, the italic style and an empty keyword even though the
        // field keeps focus.
        search->ClearInput();
        QCOMPARE(search->text(), QStringLiteral("Enter Keywords"));
        QCOMPARE(keywords.last().at(0).toString(), QString());
        QVERIFY(search->hasFocus());
        QCOMPARE(search->styleSheet(), QStringLiteral("QLineEdit{font: italic;}"));
    }
};

QV_TEST_CLASS(TestTextInputs)
#include "tst_textinputs.moc"
