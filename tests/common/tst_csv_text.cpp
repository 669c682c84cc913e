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
    }
    void appendFieldSameBytes()
    {
        QFETCH(QByteArray, utf8);
        const std::string text = utf8.toStdString();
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
        struct Restore
        {
            QTextCodec* codec = QTextCodec::codecForLocale();
            ~Restore() { QTextCodec::setCodecForLocale(codec); }
        } restore;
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
