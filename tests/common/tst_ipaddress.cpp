/*
 * Tests the four-part IP address editor: what each part accepts, how dot and backspace move focus
 * between parts, the signals and text it reports, parsing in setText, the host and netmask checks,
 * and the integer conversions. parts() finds the four part editors by object name, and the tests
 * index them 0 to 3 from left to right. Empty parts show as empty in the signals but read as 0 in
 * text() and GetIpULong().
 */
#include "qv_test.h"
#include "ip_address.h"
#include "ip_partlineedit.h"
#include <QLabel>

namespace {
QList<IpPartLineEdit*> parts(IpAddress& ip)
{
    return ip.findChildren<IpPartLineEdit*>("CustomEdit");
}
QStringList texts(IpAddress& ip)
{
    QStringList out;
    for (IpPartLineEdit* p : parts(ip))
        out << p->text();
    return out;
}
} // namespace

class TestIpAddress : public QObject
{
    Q_OBJECT
private slots:
    void formNames()
    {
        IpAddress ip;
        QCOMPARE(parts(ip).size(), 4);
        QVERIFY(ip.findChild<QFrame*>("IPEdit"));
        for (IpPartLineEdit* p : parts(ip)) {
            QCOMPARE(p->placeholderText(), QStringLiteral("0"));
            QCOMPARE(p->maxLength(), 3);
        }
    }

    void partRefusesAnythingButZeroTo255_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // '-' and 'a' are refused and 1, 2 and 5 kept; then 6 and 7 hit the three-character limit.
        QTest::newRow("minus, letters, fourth digit") << "-1a2567" << "125";
        // After 25, a 6 would make 256, which is over 255, so it is refused.
        QTest::newRow("256 refused") << "256" << "25";
        QTest::newRow("255 accepted") << "255" << "255";
        QTest::newRow("leading zeros") << "007" << "007";
    }
    void partRefusesAnythingButZeroTo255()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        IpPartLineEdit part;
        part.show();
        QTest::keyClicks(&part, typed);
        QCOMPARE(part.text(), shown);
    }

    void dotAndBackspaceMoveBetweenParts()
    {
        IpAddress ip;
        ip.show();
        // Focus moves only in an active window, so the test waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(&ip));
        const QList<IpPartLineEdit*> p = parts(ip);
        p[1]->setText("55");
        p[0]->setFocus();
        QTRY_VERIFY(p[0]->hasFocus());
        QTest::keyClicks(p[0], "192");
        QVERIFY(p[0]->hasFocus()); // a third digit does not move on
        QTest::keyClick(p[0], Qt::Key_Period);
        // The dot moves focus to the next part and selects that part's text.
        QTRY_VERIFY(p[1]->hasFocus());
        QCOMPARE(p[0]->text(), QStringLiteral("192"));
        QCOMPARE(p[1]->selectedText(), QStringLiteral("55"));

        p[2]->setFocus();
        QTRY_VERIFY(p[2]->hasFocus());
        // Backspace in an empty part moves to the previous part without deleting there, leaving
        // the cursor at its end with no selection. A second backspace then deletes one character.
        QTest::keyClick(p[2], Qt::Key_Backspace);
        QTRY_VERIFY(p[1]->hasFocus());
        QCOMPARE(p[1]->text(), QStringLiteral("55"));
        QCOMPARE(p[1]->cursorPosition(), 2);
        QVERIFY(!p[1]->hasSelectedText());
        QTest::keyClick(p[1], Qt::Key_Backspace);
        QCOMPARE(p[1]->text(), QStringLiteral("5"));

        p[0]->clear();
        p[0]->setFocus();
        QTRY_VERIFY(p[0]->hasFocus());
        // The first part has no previous part, so focus stays.
        QTest::keyClick(p[0], Qt::Key_Backspace);
        QVERIFY(p[0]->hasFocus());

        p[3]->setFocus();
        QTRY_VERIFY(p[3]->hasFocus());
        // In the last part the dot neither moves focus nor is inserted.
        QTest::keyClicks(p[3], "7.");
        QVERIFY(p[3]->hasFocus());
        QCOMPARE(p[3]->text(), QStringLiteral("7"));
    }

    void typingReportsComposedText()
    {
        IpAddress ip;
        ip.show();
        QSignalSpy changed(&ip, &IpAddress::textchanged);
        QSignalSpy sections(&ip, &IpAddress::text_changed);
        QSignalSpy edited(&ip, &IpAddress::textedited);
        const QList<IpPartLineEdit*> p = parts(ip);
        QTest::keyClicks(p[0], "192");
        QTest::keyClicks(p[1], "168");
        // Empty parts are joined as empty strings between the dots.
        QCOMPARE(changed.last().at(0).toString(), QStringLiteral("192.168.."));
        QCOMPARE(sections.last(), (QVariantList{"192", "168", "", ""}));
        // textedited fires once per typed key, 3 + 3 = 6, and SetSectionText below does not add to
        // it.
        QCOMPARE(edited.count(), 6);
        // Section indices count from 0, so 3 is the last part; the text afterwards shows that the
        // call with 4 changed no part.
        ip.SetSectionText("9", 3);
        ip.SetSectionText("9", 4);
        QCOMPARE(changed.last().at(0).toString(), QStringLiteral("192.168..9"));
        QCOMPARE(edited.count(), 6);
        // text() fills the empty third part with 0.
        QCOMPARE(ip.text(), QStringLiteral("192.168.0.9"));
    }

    void setText_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("text");
        const QStringList empty{"", "", "", ""};
        QTest::newRow("300 in last part") << "192.168.1.300" << empty << "0.0.0.0";
        QTest::newRow("three parts") << "192.168.1" << empty << "0.0.0.0";
        QTest::newRow("letters") << "abc.def.1.2" << empty << "0.0.0.0";
        QTest::newRow("trailing dot") << "1.2.3.4." << empty << "0.0.0.0";
        // Valid input is split as written, and leading zeros stay in both the parts and text().
        QTest::newRow("leading zeros kept") << "010.001.000.001" << QStringList{"010", "001", "000", "001"}
                                            << "010.001.000.001";
        QTest::newRow("plain") << "10.0.0.1" << QStringList{"10", "0", "0", "1"} << "10.0.0.1";
    }
    void setText()
    {
        QFETCH(QString, in);
        QFETCH(QStringList, shown);
        QFETCH(QString, text);
        IpAddress ip;
        ip.setText("8.8.8.8");
        ip.setText(in);
        QCOMPARE(texts(ip), shown);
        QCOMPARE(ip.text(), text);
    }

    void emptyPartsReadAsZero()
    {
        IpAddress ip;
        ip.setText("10.9.9.1");
        ip.SetSectionText("", 1);
        ip.SetSectionText("", 2);
        QCOMPARE(ip.text(), QStringLiteral("10.0.0.1"));
        QCOMPARE(ip.GetIpULong(), quint32(0x0A000001));
        ip.clear();
        QCOMPARE(texts(ip), (QStringList{"", "", "", ""}));
    }

    void hostAndMaskTests_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("host");
        QTest::addColumn<bool>("mask");
        QTest::newRow("127.0.0.1") << "127.0.0.1" << false << false;
        QTest::newRow("224.0.0.1") << "224.0.0.1" << false << false;
        QTest::newRow("192.168.1.0") << "192.168.1.0" << false << false;
        QTest::newRow("192.168.1.255") << "192.168.1.255" << false << false;
        QTest::newRow("0.1.1.1") << "0.1.1.1" << false << false;
        QTest::newRow("10.0.0.1") << "10.0.0.1" << true << false;
        QTest::newRow("223.255.255.254") << "223.255.255.254" << true << false;
        QTest::newRow("255.255.255.0") << "255.255.255.0" << false << true;
        QTest::newRow("255.255.255.255") << "255.255.255.255" << false << true;
        QTest::newRow("0.0.0.0") << "0.0.0.0" << false << true;
        QTest::newRow("255.0.255.0") << "255.0.255.0" << false << false;
        QTest::newRow("0.255.255.255") << "0.255.255.255" << false << false;
        QTest::newRow("255.255.128.0") << "255.255.128.0" << false << true;
    }
    void hostAndMaskTests()
    {
        QFETCH(QString, address);
        QFETCH(bool, host);
        QFETCH(bool, mask);
        IpAddress ip;
        ip.setText(address);
        QCOMPARE(ip.IsValidHostIp(), host);
        QCOMPARE(ip.IsValidMask(), mask);
    }

    void conversions()
    {
        // 192 * 16777216 + 168 * 65536 + 256 + 1 = 3232235777.
        QCOMPARE(IpAddress::ULongIpToString(3232235777u), std::string("192.168.1.1"));
        QCOMPARE(IpAddress::ULongIpToString(0u), std::string("0.0.0.0"));
        IpAddress ip;
        ip.setText("192.168.1.1");
        QCOMPARE(ip.GetIpULong(), 3232235777u);
    }

    void disablingGreysEveryPart()
    {
        IpAddress ip;
        ip.setEnabled(false);
        for (IpPartLineEdit* p : parts(ip))
            QVERIFY(!p->isEnabled());
        // The label child is disabled along with the parts.
        QVERIFY(!ip.findChild<QLabel*>("label")->isEnabled());
        ip.setEnabled(true);
        QVERIFY(parts(ip).at(2)->isEnabled());
    }
};

QV_TEST_CLASS(TestIpAddress)
#include "tst_ipaddress.moc"
