// Users page, user editor, permission table and permission trees, driven as an administrator
// does and checked by what they show and what the service stored.
#include "qv_test.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "admin_permissioncamerapanel.h"
#include "admin_permissiondevicepanel.h"
#include "admin_privilegemodel.h"
#include "admin_privilegeview.h"
#include "admin_userform.h"
#include "admin_userinfo.h"
#include "admin_usermodel.h"
#include "common_search_edit.h"
#include "custom_edit.h"
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "tableviewex.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

using qvtest::PopCatcher;

namespace {
// Passwords for the seeded accounts. initFixture puts them into the environment before each reset,
// and login falls back to them when it is given no password.
const char* const kAdminPw = "Users-Adm1n";
const char* const kDemoPw = "Users-Dem0";

// Short accessor for the singleton service manager that every helper and test talks to.
CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

// Logs out first, so each call starts a new session for the named user. With no password, "admin"
// gets kAdminPw and every other name gets kDemoPw. It returns SessionLogin's result, and the tests
// treat 0 as success.
int login(const QString& user, const char* password = nullptr)
{
    svcm()->SessionLogout();
    // The service receives raw pointers, so the UTF-8 bytes are held in u until SessionLogin
    // returns.
    const QByteArray u = user.toUtf8();
    if (!password)
        password = user == QLatin1String("admin") ? kAdminPw : kDemoPw;
    return svcm()->SessionLogin(u.constData(), password, 0);
}

// Reads the user record straight from the test service, not through the UI. For a name the store
// no longer holds, deleteSkipsOwnAccount expects an empty userName.
CUserBean stored(const QString& name)
{
    CUserBean u;
    SvcTesting::StoredUser(name, u);
    return u;
}

// Collects one column's text from top to bottom. When a view is given, rows it hides (as the
// search filter does) are skipped, so the list matches what is on screen.
QStringList column(QAbstractItemModel* m, int col, QTableView* view = nullptr)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        if (!view || !view->isRowHidden(r))
            out << m->data(m->index(r, col)).toString();
    return out;
}

// Returns the column-2 texts of rows whose column-0 check state is exactly Qt::Checked, so
// partially checked rows are left out.
QStringList tickedTexts(PrivilegeModel* m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->data(m->index(r, 0), Qt::CheckStateRole).toInt() == Qt::Checked)
            out << m->data(m->index(r, 2)).toString();
    return out;
}

// Finds the first row whose text in col matches exactly, or returns -1. Callers verify row >= 0
// before they use it.
int rowOf(QAbstractItemModel* m, int col, const QString& text)
{
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->data(m->index(r, col)).toString() == text)
            return r;
    return -1;
}

// The editor's permission table, found by its object name. It is null if no child has that name.
PrivilegeView* table(UserInfo* d)
{
    return d->findChild<PrivilegeView*>(QStringLiteral("oPrivilege"));
}

// A click on a row's text (switches to the row) or into its check box (ticks it).
void clickRow(UserInfo* d, const QString& text, bool onCheck = false)
{
    PrivilegeView* v = table(d);
    // QVERIFY2 only returns from this helper. The failure is recorded, but the calling test keeps
    // running.
    const int row = rowOf(v->model(), 2, text);
    QVERIFY2(row >= 0, qPrintable(text));
    // By default the click lands in the centre of the text cell, which selects the row without
    // changing its tick.
    QPoint at = v->visualRect(v->model()->index(row, 2)).center();
    if (onCheck) {
        // For a tick, the point is found the way the style draws the box. It builds an item option
        // for the column-0 cell and adds HasCheckIndicator, without which the style would place no
        // indicator. The centre of its SE_ItemViewItemCheckIndicator rectangle is the click point.
        QStyleOptionViewItem opt;
        opt.initFrom(v);
        opt.rect = v->visualRect(v->model()->index(row, 0));
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        opt.widget = v;
        at = v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, v).center();
    }
    // Item views take mouse input on their viewport, so the click goes there and not to the view
    // itself.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Returns an empty list while the resource tabs are hidden inside the dialog. An empty list
// therefore means no tree is shown, which rowsShowTheirTrees compares with {}.
QStringList tabTexts(UserInfo* d)
{
    QStringList out;
    QTabWidget* tabs = d->ResourceTabs();
    if (!tabs->isVisibleTo(d))
        return out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// Uses the first TreeViewEx under the panel. qobject_cast gives null if its model is not a
// TreeModel.
TreeModel* treeModel(QWidget* panel)
{
    return qobject_cast<TreeModel*>(panel->findChild<TreeViewEx*>()->model());
}

// Walks every item from the root (nullptr) and keeps those whose nodeType equals the given type
// exactly. An item whose type combines this flag with another is not kept.
QList<TreeItem*> itemsOf(QWidget* panel, int nodeType)
{
    QList<TreeItem*> all, out;
    treeModel(panel)->GetAllItems(nullptr, all);
    for (TreeItem* t : all)
        if (t->bean.nodeType == nodeType)
            out << t;
    return out;
}

// Maps each Checked item of the type to its id through TreeModel::ToId. The index comes from
// IndexOfItem relative to the invisible root.
QList<long long> tickedIds(QWidget* panel, int nodeType)
{
    QList<long long> out;
    TreeModel* m = treeModel(panel);
    for (TreeItem* t : itemsOf(panel, nodeType))
        if (m->data(m->IndexOfItem(t, QModelIndex()), Qt::CheckStateRole).toInt() == Qt::Checked)
            out << TreeModel::ToId(t->bean.value);
    return out;
}

// Ticks or unticks one item as the user's click does.
void tick(QWidget* panel, long long id, int nodeType, bool on)
{
    TreeModel* m = treeModel(panel);
    for (TreeItem* t : itemsOf(panel, nodeType))
        if (TreeModel::ToId(t->bean.value) == id) {
            // Setting CheckStateRole through the model takes the same path as a click, so the
            // panel sees the change. Only the first item with the id is changed.
            m->setData(m->IndexOfItem(t, QModelIndex()), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            return;
        }
    // QFAIL marks the test failed but only returns from this helper.
    QFAIL("no such item");
}

// Clears the edit, then types key by key, so the edit's own key handling runs on each character.
void typeInto(UserInfo* d, const char* edit, const QString& text)
{
    auto* e = d->findChild<CustomEdit*>(QLatin1String(edit));
    e->clear();
    QTest::keyClicks(e, text);
}

// btnPublic is the editor's OK button.
void pressOk(UserInfo* d)
{
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnPublic")), Qt::LeftButton);
}

// Answers the editor with fill and message boxes with Yes.
UiSeam::Handler editorAnswer(std::function<void(UserInfo*)> fill)
{
    // Handler for UiSeam requests. A Question gets result 1. A request carrying a UserInfo is
    // shown, filled, and answered with the dialog's result() after fill has run, so fill should
    // accept or reject it. Any other request gets a default-constructed Reply.
    return [fill](const UiSeam::Request& r) {
        UiSeam::Reply reply;
        if (r.kind == UiSeam::Question) {
            reply.result = 1;
        } else if (auto* d = qobject_cast<UserInfo*>(r.dialog)) {
            // The dialog is shown first so that fill can click its children and check isVisible
            // after OK is refused.
            d->show();
            fill(d);
            reply.result = d->result();
        }
        return reply;
    };
}

// Returns the ids of the device's video channels in the order the service lists them. The tests
// use device 101 and need at least two or three cameras.
QList<long long> cameraIds(long long device)
{
    std::list<CChannelBean> l;
    svcm()->DevGetChannelList(device, CHANNEL_TYPE_VIDEO, 0, l);
    QList<long long> out;
    for (const CChannelBean& c : l)
        out << c.channelId;
    return out;
}

// Starts live play of the channel into a fixed handle value and stops it at once. Only the start
// result is returned, so the call checks whether the user may play, not the playback itself.
int play(long long channel)
{
    const N_HWND wnd = reinterpret_cast<N_HWND>(quintptr(0x7400001));
    const int r = svcm()->AvPlayLive(channel, wnd, 0);
    svcm()->AvStopPlay(wnd);
    return r;
}

// Ticks the named user's row through the model. The tests then press Edit or Delete, which act on
// the ticked users.
void checkUser(UserForm& page, const QString& name)
{
    UserModel* m = page.Model();
    const int row = rowOf(m, 1, name);
    QVERIFY2(row >= 0, qPrintable(name));
    m->setData(m->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

// Runs before every test in both classes, so each one starts from the same reset service and known
// account passwords.
void initFixture()
{
    qputenv("QUORVEX_ADMIN_PASSWORD", kAdminPw);
    qputenv("QUORVEX_DEMO_PASSWORD", kDemoPw);
    SvcTesting::Reset();
}
} // namespace

// The users page: who is listed, checks, filter, delete and the rights of its buttons.
class TestUserForm : public QObject
{
    Q_OBJECT
private slots:
    void init() { initFixture(); }
    // Logging out here keeps a session from one test out of the next.
    void cleanup() { svcm()->SessionLogout(); }

    void listsOwnAccountAndLowerRanks_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("rows");
        // admin sees all six accounts, admin1 sees itself and the operators but no other admin,
        // and operator3 sees only itself.
        QTest::newRow("admin") << "admin" << QStringList{"admin", "admin1", "admin2", "operator1", "operator2", "operator3"};
        QTest::newRow("admin1") << "admin1" << QStringList{"admin1", "operator1", "operator2", "operator3"};
        QTest::newRow("operator3") << "operator3" << QStringList{"operator3"};
    }
    void listsOwnAccountAndLowerRanks()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, rows);
        PopCatcher pops;
        UserForm page;   // built before login: an empty list, no message
        QCOMPARE(page.Model()->rowCount(), 0);
        // The tester watches the model's signals and structure for the rest of the test, reporting
        // through QtTest. The refresh after login is therefore checked as well.
        QAbstractItemModelTester tester(page.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(login(user), 0);
        // Column 1 holds the user names.
        page.RefreshPage();
        QCOMPARE(column(page.Model(), 1), rows);
        QStringList headers;
        for (int c = 0; c < 3; ++c)
            headers << page.Model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"√", "Username", "User Level"}));
        // Neither building the page before login nor refreshing it may pop up a message.
        QVERIFY(pops.isEmpty());
    }

    void filterSortAndCheckAll()
    {
        QCOMPARE(login("admin"), 0);
        UserForm page;
        // The page is sized and shown so that the header has real geometry for the clicks at
        // section 0.
        page.resize(700, 500);
        page.show();
        QAbstractItemModelTester tester(page.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto* view = page.findChild<TableViewEx*>(QStringLiteral("tableView"));
        // admin2 is ticked before filtering. After the header click, the checked ids are exactly
        // the three the test expects for the shown operators, so admin2's tick does not remain
        // among them.
        checkUser(page, QStringLiteral("admin2"));
        auto* search = page.findChild<SearchEdit*>(QStringLiteral("oSearchWidget"));
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        // An explicit FocusIn is sent before typing, as when a user clicks into the search edit.
        QApplication::sendEvent(search->Edit(), &in);
        QTest::keyClicks(search->Edit(), QStringLiteral("operat"));
        QCOMPARE(column(page.Model(), 1, view), (QStringList{"operator1", "operator2", "operator3"}));
        // The check header checks the shown rows only, then unchecks all.
        QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(view->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        QCOMPARE(page.Model()->CheckedIds(), (QList<qint64>{103, 104, 105}));
        // The same point, 5 pixels into section 0 of the header, is clicked a second time, and
        // this unchecks everything.
        QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(view->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        QVERIFY(page.Model()->CheckedIds().isEmpty());
        // Resetting the search clears the filter, so every row is listed again for the sort check.
        search->on_btnReset_clicked();
        checkUser(page, QStringLiteral("operator1"));
        // Sorting by name in descending order puts operator3 first.
        page.Model()->sort(1, Qt::DescendingOrder);
        QCOMPARE(column(page.Model(), 1).first(), QStringLiteral("operator3"));
        // The tick follows the user rather than the row position. After sorting, operator1's row
        // is still checked, and Users() is indexed in the same sorted order.
        const int row = rowOf(page.Model(), 1, QStringLiteral("operator1"));
        QCOMPARE(page.Model()->data(page.Model()->index(row, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(page.Users().at(row).userName, std::string("operator1"));
    }

    void deleteSkipsOwnAccount()
    {
        QCOMPARE(login("admin"), 0);
        PopCatcher pops;
        UserForm page;
        page.RefreshPage();
        checkUser(page, QStringLiteral("admin"));
        checkUser(page, QStringLiteral("operator2"));
        QStringList asked;
        // Records every prompt text and answers each with 1, meaning yes.
        UiSeam::Scoped seam([&asked](const UiSeam::Request& r) {
            asked << r.text;
            UiSeam::Reply reply;
            reply.result = 1;
            return reply;
        });
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnDel")), Qt::LeftButton);
        // Only one confirmation is asked for the whole batch, even though two users were ticked.
        QCOMPARE(asked, QStringList{"Do you want to delete it?"});
        QCOMPARE(column(page.Model(), 1), (QStringList{"admin", "admin1", "admin2", "operator1", "operator3"}));
        QVERIFY(stored(QStringLiteral("operator2")).userName.empty());
        // admin is left in place with one message naming it, while operator2 is removed from both
        // the list and the store.
        QCOMPARE(pops.texts(), QStringList{"Skip deleting user(admin), cause: users cannot delete themselves."});
    }

    void deleteRefusedKeepsList()
    {
        QCOMPARE(login("admin"), 0);
        PopCatcher pops;
        UserForm page;
        page.RefreshPage();
        checkUser(page, QStringLiteral("operator1"));
        // The next UserDelElements call fails with this code.
        SvcTesting::FailNext(QStringLiteral("UserDelElements"), 2026);
        UiSeam::Scoped seam([](const UiSeam::Request&) {
            UiSeam::Reply reply;
            reply.result = 1;
            return reply;
        });
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnDel")), Qt::LeftButton);
        // The failure shows a single popup of kind 0. The tick on operator1 and all six rows
        // remain.
        QCOMPARE(pops.kinds(), QList<int>{0});
        QCOMPARE(page.Model()->CheckedIds(), QList<qint64>{103});
        QCOMPARE(page.Model()->rowCount(), 6);
    }

    // Without permission 29: Add and Delete refused with "No Rights", the own password still
    // changes through Edit.
    void operatorWithoutRightsChangesOwnPassword()
    {
        QCOMPARE(login("operator3"), 0);
        PopCatcher pops;
        UserForm page;
        page.RefreshPage();
        for (const char* name : {"btnAdd", "btnDel"}) {
            auto* b = page.findChild<QPushButton*>(QLatin1String(name));
            // Add and Delete are disabled and carry a tooltip, while Edit stays available.
            QVERIFY(!b->isEnabled());
            QCOMPARE(b->toolTip(), QStringLiteral("No Rights"));
        }
        QVERIFY(page.findChild<QPushButton*>(QStringLiteral("btnEdit"))->isEnabled());
        checkUser(page, QStringLiteral("operator3"));
        UiSeam::Scoped seam(editorAnswer([](UserInfo* d) {
            // When operators edit themselves, their level and name are locked and the permission
            // table is empty.
            QVERIFY(!d->findChild<QComboBox*>(QStringLiteral("cbUserLevel"))->isEnabled());
            QVERIFY(!d->findChild<CustomEdit*>(QStringLiteral("editUsername"))->isEnabled());
            QCOMPARE(d->Model()->rowCount(), 0);
            typeInto(d, "editPassword", QStringLiteral("Mine-Pa55"));
            typeInto(d, "editConfirm", QStringLiteral("Mine-Pa55"));
            pressOk(d);
        }));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
        QVERIFY(pops.isEmpty());
        // The new password works right after the editor closes.
        QCOMPARE(login("operator3", "Mine-Pa55"), 0);
        // The direct call skips the UI. It returns the same code that refused playback elsewhere,
        // so the rights are enforced by the service too, not only by the disabled buttons.
        CUserBean u = newUserForDirectAdd();
        QCOMPARE(svcm()->UserAddElement(u), 2026);
    }

private:
    // Builds an Operator-level (2) bean whose password is passed through CCommonUtil::Encrypt
    // before it goes to the service.
    static CUserBean newUserForDirectAdd()
    {
        CUserBean u;
        u.userName = "sneaky";
        u.userLevel = 2;
        CCommonUtil::Encrypt("Pa55", u.password);
        return u;
    }
};

// The user editor with its permission table and trees.
class TestUserInfo : public QObject
{
    Q_OBJECT
private slots:
    void init() { initFixture(); }
    void cleanup() { svcm()->SessionLogout(); }

    void addOffersLowerLevelsWithDefaults()
    {
        QCOMPARE(login("admin"), 0);
        UserInfo d(nullptr);
        QAbstractItemModelTester tester(d.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto* level = d.findChild<QComboBox*>(QStringLiteral("cbUserLevel"));
        // The admin is offered the two lower levels, Administrator first and selected, with 26
        // rows ticked by default.
        QCOMPARE(level->count(), 2);
        QCOMPARE(level->currentText(), QStringLiteral("Administrator"));
        const QStringList adminRows = tickedTexts(d.Model());
        QCOMPARE(adminRows.size(), 26);
        for (const char* row : {"Edit E-map", "Device Management", "Recording Schedule", "User Management",
                                "Client Configuration"})
            QVERIFY2(adminRows.contains(QLatin1String(row)), row);
        // The lambda runs at once. The exit row's text ends with the product name read from
        // GetSysConfig(900, ...).
        QVERIFY(adminRows.contains(QStringLiteral("Exit ") + QString::fromStdString([] {
                    CCustomizedInfo i;
                    svcm()->GetSysConfig(900, &i);
                    return i.strProductName;
                }())));
        // Switching to the second level rebuilds the table with 21 rows. Without the admin-only
        // rows and with nothing ticked, the edited user holds no permissions at all.
        level->setCurrentIndex(1);
        QCOMPARE(d.Model()->rowCount(), 21);
        for (const char* row : {"Edit E-map", "Device Management", "Recording Schedule", "User Management",
                                "Client Configuration"})
            QCOMPARE(rowOf(d.Model(), 2, QLatin1String(row)), -1);
        QVERIFY(tickedTexts(d.Model()).isEmpty());
        QVERIFY(d.EditedUser().menuPermissions.empty() && d.EditedUser().resourcePermissions.empty());

        // admin1 is offered only Operator.
        QCOMPARE(login("admin1"), 0);
        UserInfo d1(nullptr);
        auto* level1 = d1.findChild<QComboBox*>(QStringLiteral("cbUserLevel"));
        QCOMPARE(level1->count(), 1);
        QCOMPARE(level1->itemText(0), QStringLiteral("Operator"));
    }

    // Nobody ranks below an operator: OK refuses with the rights text and sends nothing.
    void emptyLevelListSendsNothing()
    {
        QCOMPARE(login("operator1"), 0);
        PopCatcher pops;
        UserInfo d(nullptr);
        // An operator is offered no level at all.
        QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("cbUserLevel"))->count(), 0);
        typeInto(&d, "editUsername", QStringLiteral("ghost"));
        typeInto(&d, "editPassword", QStringLiteral("Ghost-Pa55"));
        typeInto(&d, "editConfirm", QStringLiteral("Ghost-Pa55"));
        // The journal is cleared so that the count covers only what OK does.
        SvcTesting::ClearJournal();
        pressOk(&d);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("UserAddElement")), 0);
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("You do not have permission.")});
        // UserLevelText maps level 1 to Administrator and level 2 to Operator.
        QCOMPARE(UserInfo::UserLevelText(1) + UserInfo::UserLevelText(2), QStringLiteral("AdministratorOperator"));
    }

    void okChecksInOrderThenStores_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<int>("levelIndex");
        QTest::addColumn<QString>("message");
        // The rows fix the order of the checks: an empty name is reported although the passwords
        // also differ, and a mismatch is reported before an empty admin password. A taken name is
        // tested at level index 1.
        QTest::newRow("name first") << "" << "a" << "b" << 0 << "Please enter a username.";
        QTest::newRow("passwords differ") << "newbie" << "a" << "b" << 0
                                          << "The passwords entered are not the same. Please try again.";
        QTest::newRow("admin without password") << "newbie" << "" << "" << 0 << "The admin password must be set.";
        QTest::newRow("name taken") << "operator1" << "Pa55" << "Pa55" << 1 << "Username already exists.";
        QTest::newRow("stored") << "newbie" << "Newbie-Pa55" << "Newbie-Pa55" << 0 << "";
    }
    void okChecksInOrderThenStores()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(int, levelIndex);
        QFETCH(QString, message);
        QCOMPARE(login("admin"), 0);
        PopCatcher pops;
        UserForm page;
        page.RefreshPage();
        UiSeam::Scoped seam(editorAnswer([&](UserInfo* d) {
            d->findChild<QComboBox*>(QStringLiteral("cbUserLevel"))->setCurrentIndex(levelIndex);
            typeInto(d, "editUsername", name);
            typeInto(d, "editPassword", password);
            typeInto(d, "editConfirm", confirm);
            pressOk(d);
            // A refused OK leaves the dialog open. Rejecting it lets the handler return.
            if (!message.isEmpty()) {
                QVERIFY(d->isVisible());
                d->reject();
            }
        }));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnAdd")), Qt::LeftButton);
        if (!message.isEmpty()) {
            QCOMPARE(pops.texts(), QStringList{message});
            // After any refusal the list still holds its six users.
            QCOMPARE(page.Model()->rowCount(), 6);
            return;
        }
        QVERIFY(pops.isEmpty());
        QVERIFY(column(page.Model(), 1).contains(QStringLiteral("newbie")));
        const QByteArray hash = SvcTesting::UserHash(QStringLiteral("newbie"));
        // A hash is stored, and it does not contain the typed text.
        QVERIFY(!hash.isEmpty() && !hash.contains("Newbie-Pa55"));
        // Level index 0 is stored as userLevel 1.
        QCOMPARE(stored(QStringLiteral("newbie")).userLevel, 1);
        QCOMPARE(login("newbie", "Newbie-Pa55"), 0);
    }

    void editKeepsOrChangesPassword()
    {
        QCOMPARE(login("admin"), 0);
        UserForm page;
        page.RefreshPage();
        const QByteArray hash = SvcTesting::UserHash(QStringLiteral("operator1"));
        const CUserBean before = stored(QStringLiteral("operator1"));
        checkUser(page, QStringLiteral("operator1"));
        {
            // OK with blank password fields keeps the stored hash and the permissions.
            UiSeam::Scoped seam(editorAnswer([](UserInfo* d) { pressOk(d); }));
            QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
        }
        QCOMPARE(SvcTesting::UserHash(QStringLiteral("operator1")), hash);
        const CUserBean after = stored(QStringLiteral("operator1"));
        QCOMPARE(after.menuPermissions, before.menuPermissions);
        QCOMPARE(after.resourcePermissions.size(), before.resourcePermissions.size());
        checkUser(page, QStringLiteral("operator1"));
        {
            UiSeam::Scoped seam(editorAnswer([](UserInfo* d) {
                typeInto(d, "editPassword", QStringLiteral("Op1-New"));
                typeInto(d, "editConfirm", QStringLiteral("Op1-New"));
                pressOk(d);
            }));
            QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
        }
        QCOMPARE(login("operator1", "Op1-New"), 0);
        // The old password now gets result 5013 instead of 0.
        QCOMPARE(login("operator1", kDemoPw), 5013);
    }

    void rowsShowTheirTrees_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("two-way audio") << "Two-way Audio" << QStringList{"Camera", "Device"};
        QTest::newRow("alarm configuration") << "Alarm Configuration" << QStringList{"Camera", "Device"};
        QTest::newRow("device configuration") << "Device Configuration" << QStringList{"Device"};
        QTest::newRow("live view") << "Live View" << QStringList{"Camera"};
        // User Management has no resource tree, so no tabs are shown for it.
        QTest::newRow("user management") << "User Management" << QStringList{};
    }
    void rowsShowTheirTrees()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, tabs);
        QCOMPARE(login("admin"), 0);
        UserInfo d(nullptr);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // No tab is shown until a row is selected. Clicking a row's text then shows that row's
        // trees.
        QCOMPARE(tabTexts(&d), QStringList());
        clickRow(&d, row);
        QCOMPARE(tabTexts(&d), tabs);
    }

    // Camera tree without cloud channels, device tree with devices only and no registered ones.
    void treeContents()
    {
        QCOMPARE(login("admin"), 0);
        UserInfo d(nullptr);
        auto* cams = d.findChild<PermissionCameraPanel*>(QStringLiteral("oCamera"));
        auto* devs = d.findChild<PermissionDevicePanel*>(QStringLiteral("oDevice"));
        QVERIFY(cams && devs);
        QList<TreeItem*> all;
        treeModel(devs)->GetAllItems(nullptr, all);
        QVERIFY(!itemsOf(devs, TREE_NODE_DEVICE).isEmpty());
        for (TreeItem* t : all) {
            // A bitwise test catches any node whose type carries even one of these flags.
            const int channelTypes = TREE_NODE_CHANNEL | TREE_NODE_DEC_OUTPUT | TREE_NODE_ALARM_IN | TREE_NODE_ALARM_OUT
                                     | TREE_NODE_ALARM_POINT | TREE_NODE_DOOR | TREE_NODE_AUDIO | TREE_NODE_AUDIO_EX;
            QVERIFY2(!(t->bean.nodeType & channelTypes), qPrintable(t->bean.text));
            if (t->bean.nodeType == TREE_NODE_DEVICE) {
                CDeviceBean dev;
                // Each device node's value converts, through ToId, to the device id that is looked
                // up.
                svcm()->DevGetElement(TreeModel::ToId(t->bean.value), dev);
                QVERIFY(dev.deviceKind != 36867 && dev.deviceCategory == 0);
                QVERIFY(!t->bean.text.contains(QLatin1Char('/')));
            }
        }
        QVERIFY(!itemsOf(cams, TREE_NODE_CHANNEL).isEmpty());
        for (TreeItem* t : itemsOf(cams, TREE_NODE_CHANNEL)) {
            CDeviceBean dev;
            svcm()->DevGetElement(TreeModel::ToId(t->bean.value), dev);
            // Every camera node must resolve to an element whose kind is neither of these two
            // values.
            QVERIFY(dev.deviceKind != 36870 && dev.deviceKind != 36871);
        }
    }

    // An operator given live view on two cameras holds exactly them, sees them ticked again and
    // plays only them.
    void operatorLiveViewOnTwoCameras()
    {
        QCOMPARE(login("admin"), 0);
        // Cameras on device 101. At least three are needed so that one is left unticked.
        const QList<long long> cams = cameraIds(101);
        QVERIFY(cams.size() >= 3);
        UserForm page;
        page.RefreshPage();
        {
            UiSeam::Scoped seam(editorAnswer([&](UserInfo* d) {
                d->findChild<QComboBox*>(QStringLiteral("cbUserLevel"))->setCurrentIndex(1);
                typeInto(d, "editUsername", QStringLiteral("watcher"));
                typeInto(d, "editPassword", QStringLiteral("Watch-Pa55"));
                typeInto(d, "editConfirm", QStringLiteral("Watch-Pa55"));
                // Selecting Live View brings up the camera tree the ticks go to.
                clickRow(d, QStringLiteral("Live View"));
                auto* tree = d->findChild<PermissionCameraPanel*>(QStringLiteral("oCamera"));
                tick(tree, cams[0], TREE_NODE_CHANNEL, true);
                tick(tree, cams[1], TREE_NODE_CHANNEL, true);
                // Ticking the cameras ticks the Live View row and no other.
                QCOMPARE(tickedTexts(d->Model()), QStringList{"Live View"});
                pressOk(d);
            }));
            QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnAdd")), Qt::LeftButton);
        }
        const CUserBean u = stored(QStringLiteral("watcher"));
        QVERIFY(u.menuPermissions.empty());
        QCOMPARE(int(u.resourcePermissions.size()), 1);
        // The stored order is not fixed, so the ids are sorted before they are compared.
        QList<long long> held(u.resourcePermissions.at(0).resourceIds.begin(), u.resourcePermissions.at(0).resourceIds.end());
        std::sort(held.begin(), held.end());
        QCOMPARE(held, (QList<long long>{std::min(cams[0], cams[1]), std::max(cams[0], cams[1])}));
        checkUser(page, QStringLiteral("watcher"));
        {
            UiSeam::Scoped seam(editorAnswer([&](UserInfo* d) {
                clickRow(d, QStringLiteral("Live View"));
                // Reopening the editor shows the same two ticks. Rejecting it saves nothing.
                QList<long long> ticked = tickedIds(d->findChild<PermissionCameraPanel*>(QStringLiteral("oCamera")), TREE_NODE_CHANNEL);
                std::sort(ticked.begin(), ticked.end());
                QCOMPARE(ticked, (QList<long long>{std::min(cams[0], cams[1]), std::max(cams[0], cams[1])}));
                d->reject();
            }));
            QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
        }
        QCOMPARE(login("watcher", "Watch-Pa55"), 0);
        QCOMPARE(play(cams[0]), 0);
        QCOMPARE(play(cams[1]), 0);
        // The camera that was left unticked is refused.
        QCOMPARE(play(cams[2]), 2026);
    }

    void administratorExcludesOneCamera()
    {
        QCOMPARE(login("admin"), 0);
        const QList<long long> cams = cameraIds(101);
        QVERIFY(cams.size() >= 2);
        UserForm page;
        page.RefreshPage();
        checkUser(page, QStringLiteral("admin1"));
        UiSeam::Scoped seam(editorAnswer([&](UserInfo* d) {
            clickRow(d, QStringLiteral("Live View"));
            auto* tree = d->findChild<PermissionCameraPanel*>(QStringLiteral("oCamera"));
            // The administrator starts with every channel ticked.
            QCOMPARE(tickedIds(tree, TREE_NODE_CHANNEL).size(), itemsOf(tree, TREE_NODE_CHANNEL).size());
            tick(tree, cams[1], TREE_NODE_CHANNEL, false);
            pressOk(d);
        }));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnEdit")), Qt::LeftButton);
        // For this administrator, the stored list holds the unticked camera and not the ticked
        // ones. That camera is the one admin1 cannot play.
        QCOMPARE(stored(QStringLiteral("admin1")).resourcePermissions.at(0).resourceIds, std::list<long long>{cams[1]});
        QCOMPARE(login("admin1"), 0);
        QCOMPARE(play(cams[1]), 2026);
        QCOMPARE(play(cams[0]), 0);
    }

    // Ticks are a set: one untick clears a two-part row, the header unticks a full table first,
    // and unticking Broadcast revokes both parts its default granted.
    void ticksAreASet()
    {
        QCOMPARE(login("admin"), 0);
        UserInfo d(nullptr);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The check box itself is clicked, not the text.
        clickRow(&d, QStringLiteral("Two-way Audio"), true);
        QVERIFY(!tickedTexts(d.Model()).contains(QStringLiteral("Two-way Audio")));
        // resourcePermissions is looked up by permission number. A single untick of Two-way Audio
        // removes both 5 and 6.
        QVERIFY(!d.EditedUser().resourcePermissions.count(5) && !d.EditedUser().resourcePermissions.count(6));
        clickRow(&d, QStringLiteral("Broadcast"), true);
        // Unticking Broadcast removes both 39 and 40.
        QVERIFY(!d.EditedUser().resourcePermissions.count(39) && !d.EditedUser().resourcePermissions.count(40));
        clickRow(&d, QStringLiteral("Two-way Audio"), true);
        clickRow(&d, QStringLiteral("Broadcast"), true);
        // Ticking both rows again restores the full 26.
        QCOMPARE(tickedTexts(d.Model()).size(), 26);
        auto* header = table(&d)->horizontalHeader();
        // With every row ticked, the header click unticks all, and the edited user is left with no
        // permissions.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(header->sectionViewportPosition(0) + 5, 5));
        QVERIFY(tickedTexts(d.Model()).isEmpty());
        QVERIFY(d.EditedUser().menuPermissions.empty() && d.EditedUser().resourcePermissions.empty());
        // A second header click ticks all 26 again. Key 6 returns, and no -1 key is added.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(header->sectionViewportPosition(0) + 5, 5));
        QCOMPARE(tickedTexts(d.Model()).size(), 26);
        QVERIFY(d.EditedUser().resourcePermissions.count(6));
        QVERIFY(!d.EditedUser().resourcePermissions.count(-1));
    }
};

// The moc include below is needed because both Q_OBJECT classes are declared in this .cpp.
QV_TEST_CLASS(TestUserForm)
QV_TEST_CLASS(TestUserInfo)
#include "tst_admin_users.moc"
