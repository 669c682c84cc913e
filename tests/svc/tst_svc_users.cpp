// Users family: the permission table, reading users back, adding, changing and deleting them
// with the service's own checks, and the rights that follow.
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include <QSqlDatabase>
#include <QSqlQuery>
#include <set>

Q_DECLARE_METATYPE(CUserBean)

namespace {
// initTestCase puts these into the environment, and login() uses them when no password is given.
const char* const kAdminPw = "Adm1n-secret";
const char* const kDemoPw = "Dem0-secret";

CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Logs out before every login so each call starts a new session; with no password given, "admin"
// uses kAdminPw and every other name kDemoPw.
int login(const QString& user, const char* password = nullptr)
{
    svcm()->SessionLogout();
    const QByteArray u = user.toUtf8();
    if (!password)
        password = user == QLatin1String("admin") ? kAdminPw : kDemoPw;
    return svcm()->SessionLogin(u.constData(), password, 0);
}

// The editor sends passwords in CCommonUtil::Encrypt form; addRefusals shows a plain password is
// refused, so new users go through this.
std::string encrypt(const std::string& plain)
{
    std::string out;
    CCommonUtil::Encrypt(plain, out);
    return out;
}

// The return of StoredUser is ignored; a missing user comes back as a default bean, and the tests
// read its empty name as "not stored".
CUserBean stored(const QString& name)
{
    CUserBean u;
    SvcTesting::StoredUser(name, u);
    return u;
}

// A new user as the editor sends it.
CUserBean newUser(const std::string& name, int level, const std::string& password = "Pa55-word")
{
    CUserBean u;
    u.userName = name;
    u.userLevel = level;
    u.password = encrypt(password);
    return u;
}

void grantRes(CUserBean& u, int code, std::list<long long> ids)
{
    CUserPermissionParam p;
    p.permissionCode = code;
    p.resourceIds = std::move(ids);
    // Assigning by code replaces any list already held for that code.
    u.resourcePermissions[code] = p;
}

// Video channels of a device.
QList<long long> cameras(long long device)
{
    std::list<CChannelBean> l;
    svcm()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, 0, l);
    QList<long long> out;
    for (const CChannelBean& c : l)
        out << c.channelId;
    return out;
}

N_HWND wnd()
{
    // A fixed handle value is enough for play() to start and stop a live view on.
    return reinterpret_cast<N_HWND>(quintptr(0x7300001));
}

int play(long long channel)
{
    // The view is stopped again straight away so the next play on the same handle starts fresh;
    // only the start result is returned.
    const int r = svcm()->AvPlayLive(channel, wnd(), 0);
    svcm()->AvStopPlay(wnd());
    return r;
}

// The converted codes the tests treat as menu permissions; every other converted code counts as a
// resource code.
const std::set<int> kMenuCodes{3, 7, 13, 28, 29, 31, 32, 33};
} // namespace

class TestSvcUsers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
    }
    void init() { SvcTesting::Reset(); }
    void cleanup() { svcm()->SessionLogout(); }

    // One table: the offered codes in row order, their parts and kinds, and every converted
    // code of it held by a level's defaults at run time.
    void permissionTable()
    {
        // The table holds 26 codes, and the two names reach the same array, checked by comparing
        // the address of its first element.
        QCOMPARE(_PERMISSION_CAPABILITY_COUNT, 26);
        QCOMPARE(&PERMISSION_CAPABILITY_SET[0], &_PERMISSION_CAPABILITY_SET[0]);
        const QList<int> expected{100, 101, 102, 103, 200, 201, 202, 300, 400, 500, 501, 600, 601,
                                  602, 603, 604, 605, 700, 701, 800, 801, 900, 1000, 1100, 1101, 1200};
        QList<int> codes;
        for (int i = 0; i < _PERMISSION_CAPABILITY_COUNT; ++i)
            codes << _PERMISSION_CAPABILITY_SET[i];
        QCOMPARE(codes, expected);
        QCOMPARE(login("admin1"), 0);
        // Each offered code converts with argument 0, is a menu type exactly when its converted
        // code is in kMenuCodes, and is held by admin1.
        for (int code : codes) {
            const int k0 = CCommonUtil::ConvertPermToNormal(code, 0);
            QVERIFY2(k0 != -1, qPrintable(QString::number(code)));
            QCOMPARE(CCommonUtil::IsMenuPermissionType(code) != 0, kMenuCodes.count(k0) == 1);
            QCOMPARE(svcm()->SessionQueryUserPermission(k0), 1);
        }
        // Worked conversions: 100 gives 0 and 1000 gives 29 with argument 0; 500 gives 6 with
        // argument 1; 700 and 701 convert the same either way; 100 with 1 and the unknown 999 give
        // -1.
        QCOMPARE(CCommonUtil::ConvertPermToNormal(100, 0), 0);
        QCOMPARE(CCommonUtil::ConvertPermToNormal(1000, 0), 29);
        QCOMPARE(CCommonUtil::ConvertPermToNormal(500, 1), 6);
        QCOMPARE(CCommonUtil::ConvertPermToNormal(700, 1), CCommonUtil::ConvertPermToNormal(700, 0));
        QCOMPARE(CCommonUtil::ConvertPermToNormal(701, 1), CCommonUtil::ConvertPermToNormal(701, 0));
        QCOMPARE(CCommonUtil::ConvertPermToNormal(100, 1), -1);
        QCOMPARE(CCommonUtil::ConvertPermToNormal(999, 0), -1);
    }

    void callsBeforeLogin()
    {
        // The list starts with one element, so an empty list after the call shows the query
        // cleared it rather than leaving it untouched.
        std::list<CUserBean> users{CUserBean()};
        QCOMPARE(svcm()->UserQueryElement(users), 0);
        QVERIFY(users.empty());
        CUserBean u = newUser("someone", 2);
        // Every other users call returns 2001 before a login.
        QCOMPARE(svcm()->UserGetElement(1, u), 2001);
        QCOMPARE(svcm()->UserAddElement(u), 2001);
        u.userId = 105;
        QCOMPARE(svcm()->UserModifyElement(u), 2001);
        std::list<long long> ids{105};
        QCOMPARE(svcm()->UserDelElements(ids), 2001);
        // operator3 (id 105) still exists, so the refused delete removed nothing.
        QVERIFY(!stored("operator3").userName.empty());
    }

    // Menu codes only in menuPermissions, resource codes only as keys; no hash leaves.
    void usersReadBackAsApplied()
    {
        QCOMPARE(login("admin"), 0);
        std::list<CUserBean> users;
        QCOMPARE(svcm()->UserQueryElement(users), 0);
        // Seven users are present after Reset.
        QCOMPARE(int(users.size()), 7);
        for (const CUserBean& u : users) {
            for (int c : u.menuPermissions)
                QVERIFY(kMenuCodes.count(c));
            for (const auto& kv : u.resourcePermissions) {
                QVERIFY(!kMenuCodes.count(kv.first));
                QCOMPARE(kv.second.permissionCode, kv.first);
            }
            // Every user reports the same password value, so it is a marker rather than anything
            // derived from each user's own password.
            QCOMPARE(u.password, users.front().password);
            QVERIFY(!u.password.empty() && u.password.size() <= 32);
            const QByteArray hash = SvcTesting::UserHash(QString::fromStdString(u.userName));
            QVERIFY(!hash.isEmpty());
            // The stored hash must not contain the returned value either.
            QVERIFY(!hash.contains(QByteArray::fromStdString(u.password)));
        }
        CUserBean admin1;
        QCOMPARE(svcm()->UserGetElement(101, admin1), 0);
        QCOMPARE(admin1.userName, std::string("admin1"));
        QCOMPARE(std::set<int>(admin1.menuPermissions.begin(), admin1.menuPermissions.end()), kMenuCodes);
        // admin1's menu codes are exactly kMenuCodes, and it holds 21 resource codes.
        QCOMPARE(int(admin1.resourcePermissions.size()), 21);
        // admin2 kept its old form (live view and playback among its menu codes).
        CUserBean admin2;
        QCOMPARE(svcm()->UserGetElement(102, admin2), 0);
        // admin2's live view list (key 0) holds only channel 117.
        QCOMPARE(admin2.resourcePermissions.at(0).resourceIds, std::list<long long>{117});
        QVERIFY(admin2.resourcePermissions.count(1));
        // An unknown user id is answered with 8.
        QCOMPARE(svcm()->UserGetElement(999, admin2), 8);
    }

    void addStoresHashAndLogsIn()
    {
        QCOMPARE(login("admin"), 0);
        CUserBean u = newUser("night-shift", 2, "Fresh-Pa55");
        u.menuPermissions = {31};
        grantRes(u, 0, {cameras(101).value(0)});
        QCOMPARE(svcm()->UserAddElement(u), 0);
        // A new id is handed back in u, above 105, the id operator3 has in ownPassword.
        QVERIFY(u.userId > 105);
        const QByteArray hash = SvcTesting::UserHash(QStringLiteral("night-shift"));
        QVERIFY(!hash.isEmpty());
        QVERIFY(!hash.contains("Fresh-Pa55"));
        const CUserBean back = stored(QStringLiteral("night-shift"));
        QCOMPARE(back.userId, u.userId);
        QCOMPARE(back.menuPermissions, std::list<int>{31});
        QCOMPARE(back.resourcePermissions.at(0).resourceIds, std::list<long long>{cameras(101).value(0)});
        QCOMPARE(login("night-shift", "Fresh-Pa55"), 0);
        // A wrong password is answered with 5013.
        QCOMPARE(login("night-shift", "wrong"), 5013);
    }

    void addRefusals_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<CUserBean>("user");
        QTest::addColumn<int>("code");
        QTest::newRow("empty name") << "admin" << newUser("", 2) << 2;
        // 32 characters are accepted and 33 refused, so 32 is the longest allowed name.
        QTest::newRow("33 characters") << "admin" << newUser(std::string(33, 'a'), 2) << 2;
        QTest::newRow("32 characters") << "admin" << newUser(std::string(32, 'a'), 2) << 0;
        QTest::newRow("control character") << "admin" << newUser("bad\nname", 2) << 2;
        QTest::newRow("bidi override") << "admin" << newUser("user\u202Egpj", 2) << 2;
        QTest::newRow("name taken") << "admin" << newUser("operator1", 2) << 5072;
        QTest::newRow("same level") << "admin1" << newUser("peer", 1) << 5070;
        // Level 0 cannot be created, even by admin, and a level such as 7 is refused as invalid.
        QTest::newRow("super administrator") << "admin" << newUser("boss", 0) << 5070;
        QTest::newRow("unknown level") << "admin" << newUser("odd", 7) << 2;
        CUserBean plain = newUser("plain", 2);
        plain.password = "Pa55-word";
        QTest::newRow("password not encrypted") << "admin" << plain << 2;
        CUserBean marker = newUser("marker", 2);
        // The marker that keeps a stored password on a change is refused for a new user, who has
        // no stored password to keep.
        marker.password = "<stored password>";
        QTest::newRow("stored-password marker") << "admin" << marker << 2;
        QTest::newRow("no permission 29") << "operator3" << newUser("helper", 2) << 2026;
        QTest::newRow("operator's own operator") << "operator1" << newUser("helper", 2) << 2026;
    }
    void addRefusals()
    {
        QFETCH(QString, caller);
        QFETCH(CUserBean, user);
        QFETCH(int, code);
        QCOMPARE(login(caller), 0);
        std::list<CUserBean> before;
        svcm()->UserQueryElement(before);
        // The user count grows by one only when the add succeeds; a refusal stores nothing.
        QCOMPARE(svcm()->UserAddElement(user), code);
        std::list<CUserBean> after;
        svcm()->UserQueryElement(after);
        QCOMPARE(after.size(), before.size() + (code == 0 ? 1 : 0));
    }

    // A change grants nothing the caller lacks; what the target had may stay.
    void noRightBeyondTheCallers()
    {
        QCOMPARE(login("admin"), 0);
        const QList<long long> cams = cameras(101);
        QVERIFY(cams.size() >= 2);
        CUserBean admin1 = stored(QStringLiteral("admin1"));
        admin1.password = "<stored password>";
        // admin1's live view list is cut down to cams[0] and alarm acknowledgement (31) removed,
        // so admin1 lacks cams[1] and code 31.
        admin1.resourcePermissions[0].resourceIds = {cams[0]};   // excluded from live view
        admin1.menuPermissions.remove(31);                       // no alarm acknowledgement
        QCOMPARE(svcm()->UserModifyElement(admin1), 0);

        QCOMPARE(login("admin1"), 0);
        CUserBean op = newUser("op-a", 2);
        grantRes(op, 0, {cams[0]});
        // The new user's channel lies outside admin1's own list, so the add is refused with 5070.
        QCOMPARE(svcm()->UserAddElement(op), 5070);
        op.resourcePermissions[0].resourceIds = {cams[1]};
        op.menuPermissions = {31};
        // The channel is now one admin1 holds, but menu code 31 is still one it lacks.
        QCOMPARE(svcm()->UserAddElement(op), 5070);
        op.menuPermissions.clear();
        QCOMPARE(svcm()->UserAddElement(op), 0);
        // operator1 holds 31 and may keep it; its live-view list may keep what it had.
        CUserBean op1 = stored(QStringLiteral("operator1"));
        op1.password = "<stored password>";
        QVERIFY(std::find(op1.menuPermissions.begin(), op1.menuPermissions.end(), 31) != op1.menuPermissions.end());
        // operator1 already holds 31, so writing it back unchanged passes although admin1 lacks
        // it.
        QCOMPARE(svcm()->UserModifyElement(op1), 0);
        op1.resourcePermissions[0].resourceIds.push_back(cams[0]);
        // Adding cams[0], which admin1 does not hold, to operator1's list is refused.
        QCOMPARE(svcm()->UserModifyElement(op1), 5070);
    }

    void modifyKeepsOrReplacesThePassword()
    {
        QCOMPARE(login("admin"), 0);
        std::list<CUserBean> users;
        svcm()->UserQueryElement(users);
        CUserBean op2;
        for (const CUserBean& u : users)
            if (u.userName == "operator2")
                op2 = u;
        // The users read back carry the shared password marker, so a rename with it keeps the
        // stored hash.
        const QByteArray hash = SvcTesting::UserHash(QStringLiteral("operator2"));
        op2.userName = "operator2b";
        QCOMPARE(svcm()->UserModifyElement(op2), 0);
        QCOMPARE(SvcTesting::UserHash(QStringLiteral("operator2b")), hash);
        op2.password = encrypt("New-Pa55");
        // A newly encrypted password replaces the hash, after which only the new password logs in.
        QCOMPARE(svcm()->UserModifyElement(op2), 0);
        QVERIFY(SvcTesting::UserHash(QStringLiteral("operator2b")) != hash);
        QCOMPARE(login("operator2b", "New-Pa55"), 0);
        QCOMPARE(login("operator2b", kDemoPw), 5013);
    }

    // The own account: the password changes without permission 29 and is in force at once;
    // name, level and permissions stay.
    void ownPassword()
    {
        QCOMPARE(login("operator3"), 0);
        // operator3 lacks permission 29, yet may still change its own password below.
        QCOMPARE(svcm()->SessionQueryUserPermission(29), 0);
        CUserBean me;
        QCOMPARE(svcm()->UserGetElement(105, me), 0);
        CUserBean renamed = me;
        renamed.userName = "op3";
        // A rename, a higher level or an extra menu code on its own account is refused with 5070.
        QCOMPARE(svcm()->UserModifyElement(renamed), 5070);
        CUserBean raised = me;
        raised.userLevel = 1;
        QCOMPARE(svcm()->UserModifyElement(raised), 5070);
        CUserBean more = me;
        more.menuPermissions.push_back(29);
        QCOMPARE(svcm()->UserModifyElement(more), 5070);
        me.password = encrypt("Own-Pa55");
        QCOMPARE(svcm()->UserModifyElement(me), 0);
        // Unlocking checks the new password at once: the old one gives 5013, the new one 0.
        QCOMPARE(svcm()->SessionUnlock(kDemoPw), 5013);
        QCOMPARE(svcm()->SessionUnlock("Own-Pa55"), 0);
        QCOMPARE(login("operator3", "Own-Pa55"), 0);
        QCOMPARE(stored(QStringLiteral("operator3")).userName, std::string("operator3"));
    }

    void deleteIsAllOrNothing()
    {
        QCOMPARE(login("admin1"), 0);
        std::list<long long> none;
        // An empty list succeeds and deletes nothing.
        QCOMPARE(svcm()->UserDelElements(none), 0);
        std::list<long long> withSelf{104, 101};
        // A list naming the caller itself, a peer at the same level or an unknown id fails as a
        // whole: 104 is kept in each case.
        QCOMPARE(svcm()->UserDelElements(withSelf), 5070);
        std::list<long long> withPeer{104, 102};
        QCOMPARE(svcm()->UserDelElements(withPeer), 5070);
        std::list<long long> withUnknown{104, 999};
        QCOMPARE(svcm()->UserDelElements(withUnknown), 8);
        QVERIFY(!stored(QStringLiteral("operator2")).userName.empty());
        std::list<long long> ops{104, 105};
        // Once every id may be deleted, both go.
        QCOMPARE(svcm()->UserDelElements(ops), 0);
        QVERIFY(stored(QStringLiteral("operator2")).userName.empty());
        QVERIFY(stored(QStringLiteral("operator3")).userName.empty());
        QCOMPARE(login("operator1"), 0);
        std::list<long long> other{103};
        // operator1 is refused the delete with 2026.
        QCOMPARE(svcm()->UserDelElements(other), 2026);
    }

    // Stored resource lists are the rights: an operator plays only its cameras, an
    // administrator not the one excluded.
    void storedListsAreTheRights()
    {
        QCOMPARE(login("admin"), 0);
        const QList<long long> cams = cameras(101);
        QVERIFY(cams.size() >= 3);
        CUserBean op = newUser("viewer", 2);
        // viewer gets cams[0] and cams[1] only; admin1's live view list is set to cams[2] alone.
        grantRes(op, 0, {cams[0], cams[1]});
        QCOMPARE(svcm()->UserAddElement(op), 0);
        CUserBean admin1 = stored(QStringLiteral("admin1"));
        admin1.password = "<stored password>";
        admin1.resourcePermissions[0].resourceIds = {cams[2]};
        QCOMPARE(svcm()->UserModifyElement(admin1), 0);

        QCOMPARE(login("viewer", "Pa55-word"), 0);
        QCOMPARE(play(cams[0]), 0);
        QCOMPARE(play(cams[1]), 0);
        QCOMPARE(play(cams[2]), 2026);
        QCOMPARE(login("admin1"), 0);
        // admin1 is refused cams[2] yet plays cams[0], which is not on its list, so for admin1 a
        // listed channel is the one excluded.
        QCOMPARE(play(cams[2]), 2026);
        QCOMPARE(play(cams[0]), 0);
    }
};

// Rows of the old "every code of the level" form are written out as the level's defaults when
// the store is opened.
class TestSvcUsersSchema : public QObject
{
    Q_OBJECT
private slots:
    void levelDefaultsWrittenOut()
    {
        qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
        qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
        SvcTesting::Reset();
        const QString file = SvcTesting::StorePath();
        // The service is cleaned up so the store file can be edited directly through a separate
        // connection.
        QCOMPARE(svcm()->CleanupService(), 0);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Setting the users version to 2 makes the next start treat the rows as the old form
            // and write them out again.
            QVERIFY(q.exec(QStringLiteral("UPDATE schema_versions SET version = 2 WHERE domain = 'users'")));
            // admin1 keeps a live view list with 117 and no menu codes; operator2 gets empty menu
            // and resource data.
            QVERIFY(q.exec(QStringLiteral("UPDATE users SET menu_perms = NULL, res_perms = '{\"0\":[117]}' WHERE name = 'admin1'")));
            QVERIFY(q.exec(QStringLiteral("UPDATE users SET menu_perms = NULL, res_perms = '{}' WHERE name = 'operator2'")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));
        // The service starts again and opens the edited store.
        QCOMPARE(SvcTesting::Start(), 0);
        QString menu, res, opMenu;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("new"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT menu_perms, res_perms FROM users WHERE name = 'admin1'")) && q.next());
            menu = q.value(0).toString();
            res = q.value(1).toString();
            QVERIFY(q.exec(QStringLiteral("SELECT menu_perms FROM users WHERE name = 'operator2'")) && q.next());
            QVERIFY(!q.value(0).isNull());
            opMenu = q.value(0).toString();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("new"));
        // admin1's menu codes are written out as kMenuCodes in order, joined by commas.
        QCOMPARE(menu, QStringLiteral("3,7,13,28,29,31,32,33"));
        // admin1's own list for 0 survives, and a code missing before (48) is added with an empty
        // list.
        QVERIFY(res.contains(QStringLiteral("\"0\":[117]")));
        QVERIFY(res.contains(QStringLiteral("\"48\":[]")));
        // operator2's menu column is no longer NULL but an empty string, so an operator gets no
        // menu codes by default.
        QCOMPARE(opMenu, QString());
        CUserBean admin1;
        QVERIFY(SvcTesting::StoredUser(QStringLiteral("admin1"), admin1));
        // Read through the service, admin1 again holds 21 resource codes, with its own list for 0
        // kept.
        QCOMPARE(int(admin1.resourcePermissions.size()), 21);
        QCOMPARE(admin1.resourcePermissions.at(0).resourceIds, std::list<long long>{117});
    }
};

QV_TEST_CLASS(TestSvcUsers)
QV_TEST_CLASS(TestSvcUsersSchema)
#include "tst_svc_users.moc"
