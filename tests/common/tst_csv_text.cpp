/*
 * Tests CsvText, where Field builds a CSV field from a QString, AppendField appends one from UTF-8
 * bytes, and AppendLocalField reads UTF-8 and writes the local 8-bit encoding. With the free-text
 * flag on, text a spreadsheet could run as a formula gets a leading apostrophe; with it off, the
 * text is only quoted where needed. The tests check these guard rules on Field and require both
 * byte writers to produce exactly the bytes of Field's result re-encoded.
 */
#include "qv_test.h"
#include "common_csv_text.h"
#include <QTextCodec>

// The byte writer of CSV fields gives exactly the bytes of the text writer, free text or not.
class TestCsvText : public QObject
{
    Q_OBJECT
private slots:
    void appendFieldSameBytes_data()
    {
        // The rows cover quoting triggers, formula leaders, signed numbers, leading control
        // characters and non-ASCII text. For the invalid UTF-8 row, the byte writers must match
        // what QString::fromUtf8 makes of the bad bytes.
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("plain") << QByteArray("Lobby Camera");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("comma") << QByteArray("Gate, east");
        QTest::newRow("quotes") << QByteArray("say \"hi\"");
        QTest::newRow("line breaks") << QByteArray("a\r\nb");
        QTest::newRow("formula") << QByteArray("=SUM(A1)");
        QTest::newRow("formula with comma") << QByteArray("=A1,B1");
        QTest::newRow("at") << QByteArray("@cam");
        QTest::newRow("signed number") << QByteArray("-12.5");
        QTest::newRow("exponent") << QByteArray("+1e5");
        QTest::newRow("minus text") << QByteArray("-5 dB");
        QTest::newRow("plus with comma") << QByteArray("+1,2 cam");
        QTest::newRow("lone minus") << QByteArray("-");
        QTest::newRow("space first") << QByteArray(" -3");
        QTest::newRow("not ascii") << QByteArray("Caméra, Süd");
        QTest::newRow("not ascii formula") << QByteArray("=Kamera \xe5\x8c\x97");
        QTest::newRow("invalid utf-8") << QByteArray("ab\xff\xfe,c");
        QTest::newRow("tab formula") << QByteArray("\t=1+1");
        QTest::newRow("line feed formula") << QByteArray("\n@cam");
        QTest::newRow("form feed minus") << QByteArray("\f-2+3");
        QTest::newRow("tab text") << QByteArray("\tLobby");
        QTest::newRow("vertical tab text") << QByteArray("\vLobby");
    }

    // What a spreadsheet could run as a formula gets a leading apostrophe (inside the quotes
    // where the field is quoted); numbers and other text stay as they are.
    void guardsLeadingCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("equals") << "=1+1" << "'=1+1";
        QTest::newRow("plus") << "+cmd" << "'+cmd";
        QTest::newRow("minus") << "-2+3" << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
        // A leading + or - is left alone when the whole text is a number, such as -12, +3.25 or
        // -1e5.
        QTest::newRow("signed integer") << "-12" << "-12";
        QTest::newRow("signed decimal") << "+3.25" << "+3.25";
        QTest::newRow("signed exponent") << "-1e5" << "-1e5";
        QTest::newRow("plain number") << "42" << "42";
        QTest::newRow("plain text") << "Lobby" << "Lobby";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("equals later") << "a=1" << "a=1";
        // A leading space turns off the guard.
        QTest::newRow("space first") << " =1" << " =1";
        // Tab or carriage return first is guarded even before plain text; line feed, vertical tab
        // and form feed first are guarded only when a formula character follows. Behind any of
        // them a signed number is guarded too, as "\t-12" shows.
        QTest::newRow("tab alone first") << "\tLobby" << "'\tLobby";
        // CR, LF and comma quote the field, and the apostrophe goes inside the quotes.
        QTest::newRow("carriage return alone first") << "\rLobby" << "\"'\rLobby\"";
        QTest::newRow("tab equals") << "\t=1+1" << "'\t=1+1";
        QTest::newRow("tab minus number") << "\t-12" << "'\t-12";
        QTest::newRow("carriage return plus") << "\r+1" << "\"'\r+1\"";
        QTest::newRow("line feed equals") << "\n=1" << "\"'\n=1\"";
        QTest::newRow("line feed minus number") << "\n-12" << "\"'\n-12\"";
        QTest::newRow("vertical tab at") << "\v@cam" << "'\v@cam";
        QTest::newRow("form feed minus") << "\f-2+3" << "'\f-2+3";
        QTest::newRow("run of controls") << "\n\v\f\t=cmd" << "\"'\n\v\f\t=cmd\"";
        QTest::newRow("line feed text") << "\nLobby" << "\"\nLobby\"";
        QTest::newRow("vertical tab text") << "\vLobby" << "\vLobby";
        QTest::newRow("form feed only") << "\f" << "\f";
        QTest::newRow("formula with comma") << "\f=A1,B1" << "\"'\f=A1,B1\"";
        QTest::newRow("not ascii after tab") << QString::fromUtf8("\t=Kamera \xe5\x8c\x97") << QString::fromUtf8("'\t=Kamera \xe5\x8c\x97");
    }
    void guardsLeadingCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        // Field and AppendField must agree on each row.
        QCOMPARE(CsvText::Field(text, true), field);
        QByteArray out;
        CsvText::AppendField(out, text.toStdString(), true);
        QCOMPARE(QString::fromUtf8(out), field);
        // Fields that are not free text (numbers, times the program wrote) are never changed.
        const QString quoted = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char(','))
            ? QLatin1Char('"') + text + QLatin1Char('"')
            : text;
        QCOMPARE(CsvText::Field(text, false), quoted);
    }
    void appendFieldSameBytes()
    {
        QFETCH(QByteArray, utf8);
        const std::string text = utf8.toStdString();
        // Both modes are tried. The "x," prefix checks that the writer appends without touching
        // the bytes already present.
        for (bool freeText : {false, true}) {
            QByteArray out("x,");
            CsvText::AppendField(out, text, freeText);
            QCOMPARE(out, "x," + CsvText::Field(QString::fromUtf8(utf8), freeText).toUtf8());
        }
    }

    // The same table in the local 8-bit encoding, also where that is not UTF-8.
    void appendLocalFieldSameBytes_data() { appendFieldSameBytes_data(); }
    void appendLocalFieldSameBytes()
    {
        QFETCH(QByteArray, utf8);
        // Restore saves the locale codec on construction and puts it back in its destructor, so a
        // failing QCOMPARE, which returns early, still leaves the codec unchanged for later tests.
        struct Restore
        {
            QTextCodec* codec = QTextCodec::codecForLocale();
            ~Restore() { QTextCodec::setCodecForLocale(codec); }
        } restore;
        // The Latin codecs cannot encode the CJK characters in some rows, so the writer must
        // produce the same substitution that toLocal8Bit does.
        for (const char* codec : {"UTF-8", "ISO-8859-1", "ISO-8859-15"}) {
            QTextCodec::setCodecForLocale(QTextCodec::codecForName(codec));
            for (bool freeText : {false, true}) {
                QByteArray out("x,");
                CsvText::AppendLocalField(out, utf8.constData(), freeText);
                QCOMPARE(out, "x," + CsvText::Field(QString::fromUtf8(utf8), freeText).toLocal8Bit());
            }
        }
    }
};

QV_TEST_CLASS(TestCsvText)
#include "tst_csv_text.moc"
