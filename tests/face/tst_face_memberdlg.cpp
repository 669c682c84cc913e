// The member dialog: what it shows of a stored member, what OK stores, and its refusals.
#include "face_libmemberdlg.h"
#include "face_test_util.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace facetest;

class TestFaceMemberDlg : public QObject
{
    Q_OBJECT

    // Imports a member into the staff library and returns it as the page would read it.
    static CFaceInfo addMember(const std::string& birthday, int gender, const std::map<long long, std::string>& props = {})
    {
        // FaceImport fills m.lFaceId, which is used to read the member back as the service keeps
        // it; on a failed import a default CFaceInfo comes back, which callers reject by checking
        // lFaceId.
        CFaceInfo m;
        m.strName = "Rosa Keller";
        m.nGender = gender;
        m.strBirthday = birthday;
        m.nIdType = 1;
        m.strIdNo = "P-4471";
        m.strPicName = "rosa.jpg";
        m.baPicData = SvcTesting::FacePortrait(7);
        m.mapProperty = props;
        if (svcm()->FaceImport(kStaff, m) != 0)
            return CFaceInfo();
        return stored(m.lFaceId);
    }

    static CFaceInfo stored(long long id)
    {
        // Reads up to 1000 members of the staff library in one page and scans them for the id; the
        // query's return code is not checked, and an unknown id yields a default CFaceInfo.
        CFaceMemberQueryCond cond;
        cond.nPageSize = 1000;
        int total = 0;
        std::list<CFaceInfo> members;
        svcm()->FaceQueryLib(kStaff, cond, total, members);
        for (const CFaceInfo& m : members)
            if (m.lFaceId == id)
                return m;
        return CFaceInfo();
    }

    static void ok(FaceLibMemberDlg& dlg)
    {
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    }

private slots:
    void init() { resetAndLogin(); }
    void cleanup() { settle(); }

    // Rows: a slash-form birthday is shown as its date, while any other form or an empty one shows
    // 2000-01-01 and is sent back unchanged; a date set by the operator is sent unpadded, e.g.
    // 1987/11/3. Gender 5 shows as male and is sent as 1; gender 0 shows as female.
    void birthAndGender_data()
    {
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<int>("gender");
        QTest::addColumn<QDate>("setByOperator");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<bool>("male");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("sentGender");
        QTest::newRow("date and odd gender") << "2019/4/18" << 5 << QDate() << QDate(2019, 4, 18) << true << "2019/4/18" << 1;
        QTest::newRow("other form kept") << "2019-4-18" << 0 << QDate() << QDate(2000, 1, 1) << false << "2019-4-18" << 0;
        QTest::newRow("empty kept") << "" << 1 << QDate() << QDate(2000, 1, 1) << true << "" << 1;
        QTest::newRow("changed by operator") << "2019-4-18" << 0 << QDate(1987, 11, 3) << QDate(2000, 1, 1) << false
                                             << "1987/11/3" << 0;
    }
    void birthAndGender()
    {
        QFETCH(QString, birthday);
        QFETCH(int, gender);
        QFETCH(QDate, setByOperator);
        QFETCH(QDate, shown);
        QFETCH(bool, male);
        QFETCH(QString, sent);
        QFETCH(int, sentGender);
        const CFaceInfo member = addMember(birthday.toStdString(), gender);
        QVERIFY(member.lFaceId > 0);
        FaceLibMemberDlg dlg(kStaff, member);
        dlg.show();
        auto* birth = dlg.findChild<QDateEdit*>(QStringLiteral("oBirth"));
        QCOMPARE(birth->date(), shown);
        QCOMPARE(dlg.findChild<QRadioButton*>(QStringLiteral("radioMale"))->isChecked(), male);
        QCOMPARE(dlg.findChild<QRadioButton*>(QStringLiteral("radioFemale"))->isChecked(), !male);
        // nIdType 1, set by addMember, must show as "Passport".
        QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("comboIdType"))->currentText(), QStringLiteral("Passport"));
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("labelPic"))->pixmap(Qt::ReturnByValue).size(), QSize(154, 186));
        // Only the "changed by operator" row edits the date before OK.
        if (setByOperator.isValid())
            birth->setDate(setByOperator);
        ok(dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const CFaceInfo after = stored(member.lFaceId);
        QCOMPARE(QString::fromStdString(after.strBirthday), sent);
        QCOMPARE(after.nGender, sentGender);
        // Editing a member must leave its picture bytes and picture name as stored.
        QCOMPARE(after.baPicData, member.baPicData);
        QCOMPARE(after.strPicName, std::string("rosa.jpg"));
    }

    // Slots show enabled attributes the member has a value for; OK sends exactly those.
    void attributes()
    {
        // Attributes 1, 2, 4 and 5 are enabled and 3 is disabled; the member has values for 1, 3,
        // 4 and 5. Only enabled attributes with a value get a slot: 1, 4 and 5.
        QVERIFY(SvcTesting::SetFaceProperty(1, 1, "Department"));
        QVERIFY(SvcTesting::SetFaceProperty(2, 1, "Badge"));
        QVERIFY(SvcTesting::SetFaceProperty(3, 0, "Vehicle"));
        QVERIFY(SvcTesting::SetFaceProperty(4, 1, "<b>Floor</b>"));
        QVERIFY(SvcTesting::SetFaceProperty(5, 1, "Shift"));
        const CFaceInfo member = addMember("1990/2/3", 0, {{1, "Sales"}, {3, "AB-123"}, {4, "7"}, {5, "Night"}});
        QVERIFY(member.lFaceId > 0);
        FaceLibMemberDlg dlg(kStaff, member);
        const QStringList shown{QStringLiteral("Department"), QStringLiteral("<b>Floor</b>"), QStringLiteral("Shift")};
        QStringList captions;
        for (int n = 1; n <= 5; ++n) {
            auto* caption = dlg.findChild<QLabel*>(QStringLiteral("labelProperty%1").arg(n));
            auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("oProperty%1").arg(n));
            // isVisibleTo is used because the dialog is never shown; each edit must be visible
            // exactly when its caption is.
            QCOMPARE(edit->isVisibleTo(&dlg), caption->isVisibleTo(&dlg));
            if (caption->isVisibleTo(&dlg))
                captions << caption->text();
        }
        QCOMPARE(captions, shown);
        // The caption is plain text, so "<b>Floor</b>" appears literally and not as bold markup.
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("labelProperty4"))->textFormat(), Qt::PlainText);
        QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("oProperty1"))->text(), QStringLiteral("Sales"));
        dlg.findChild<QLineEdit*>(QStringLiteral("oProperty1"))->setText(QStringLiteral("Support"));
        dlg.findChild<QLineEdit*>(QStringLiteral("oProperty5"))->clear();
        // The dialog is not on screen: OK still sends the slots the fill left shown.
        ok(dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const CFaceInfo after = stored(member.lFaceId);
        // The hidden disabled attribute 3 keeps its stored value, the cleared slot 5 is sent as an
        // empty string rather than dropped, and attribute 2 never appears.
        const std::map<long long, std::string> expected{{1, "Support"}, {3, "AB-123"}, {4, "7"}, {5, ""}};
        QVERIFY(after.mapProperty == expected);
        QCOMPARE(after.baPicData, member.baPicData);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("idNo");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // The name is checked before the id number, so both empty gives the name message; the last
        // row passes both checks and the service's failure code 2026 is shown as its error text.
        QTest::newRow("both empty") << "" << "" << 0 << "Please enter a name.";
        QTest::newRow("no id") << "Rosa" << "" << 0 << "Please enter an ID number.";
        QTest::newRow("service refuses") << "Rosa" << "P-1" << 2026 << errorText(2026);
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, idNo);
        QFETCH(int, code);
        QFETCH(QString, message);
        const CFaceInfo member = addMember("2001/1/1", 1);
        QVERIFY(member.lFaceId > 0);
        PopCatcher pops;
        FaceLibMemberDlg dlg(kStaff, member);
        dlg.show();
        dlg.findChild<QLineEdit*>(QStringLiteral("oName"))->setText(name);
        dlg.findChild<QLineEdit*>(QStringLiteral("oIdNo"))->setText(idNo);
        if (code != 0)
            SvcTesting::FailNext(QStringLiteral("FaceEditInfo"), code);
        SvcTesting::ClearJournal();
        ok(dlg);
        // Each refusal shows exactly one message box and leaves the dialog open.
        QCOMPARE(pops.texts(), QStringList{message});
        QCOMPARE(pops.kinds(), QList<int>{0});
        QVERIFY(dlg.isVisible());
        // FaceEditInfo is called only when both fields are filled, and even then the stored name
        // stays "Rosa Keller" because the call fails.
        QCOMPARE(calls(QStringLiteral("FaceEditInfo")).size(), code != 0 ? 1 : 0);
        QCOMPARE(stored(member.lFaceId).strName, std::string("Rosa Keller"));
    }
};

QV_TEST_CLASS(TestFaceMemberDlg)
#include "tst_face_memberdlg.moc"
