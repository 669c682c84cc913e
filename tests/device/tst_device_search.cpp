/*
 * Tests the device search panel and its search settings dialog against a simulated discovery
 * service. Every test starts from a fresh login and a deleted config file. Discovery answers come
 * from `SvcTesting`, which also keeps a journal of service calls that the tests inspect. Dialogs
 * and menus are intercepted through `UiSeam` with an `Answers` or custom handler, and popup
 * messages are collected by `PopCatcher`. The helpers in the anonymous namespace find widgets by
 * object name, so renaming a child widget breaks them.
 */
#include "qv_test.h"
#include "custom_edit.h"
#include "device_add_encodeinfo.h"
#include "device_config_ini.h"
#include "device_encode.h"
#include "device_group_info.h"
#include "device_group_showdev.h"
#include "device_modify_ip_dlg.h"
#include "device_online_dev_modelex.h"
#include "device_search_config.h"
#include "device_search_form.h"
#include "device_select_group_dlg.h"
#include "device_test_util.h"
#include "ip_address.h"
#include "svc_testing_discovery.h"
#include "tableviewex.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QThreadPool>

using namespace devtest;

namespace {

// Receives the pages the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Registering this object for the http scheme sends every `QDesktopServices::openUrl` on an
    // http URL to the `open` slot, so no browser starts during a test.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open"); }
    // Unregistering is required because the desktop services keep the handler pointer after this
    // object is gone.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    // URLs in the order they were opened; `webPage` expects either none or exactly one entry.
    QStringList urls;

public slots:
    void open(const QUrl& url) { urls << url.toString(); }
};

// Assumes the form has a child label named lblOnlineInfo, whose text reads "Online Device (N)"
// with N the current row count.
QString label(const DevSearchForm& form)
{
    return form.findChild<QLabel*>(QStringLiteral("lblOnlineInfo"))->text();
}

// Returns the model behind the online device table; the other helpers read rows, columns and check
// states through it.
QAbstractItemModel* model(const DevSearchForm& form)
{
    return form.findChild<TableViewEx*>(QStringLiteral("oOnlineEnctableView"))->model();
}

// Scans column 1, which holds the device address, and returns the first matching row. -1 means the
// address is not listed, and tests compare against it to prove a device is absent.
int rowOf(const DevSearchForm& form, const QString& ip)
{
    QAbstractItemModel* m = model(form);
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 1).data().toString() == ip)
            return r;
    return -1;
}

// Column 6 is the "Added" column. A missing row yields an empty string, so a comparison with "Yes"
// or "No" fails instead of reading a wrong row.
QString addedText(const DevSearchForm& form, const QString& ip)
{
    const int r = rowOf(form, ip);
    return r < 0 ? QString() : model(form)->index(r, 6).data().toString();
}

// `QVERIFY` here returns only from this helper; the failure is still recorded for the test.
void tick(DevSearchForm& form, const QString& ip)
{
    const int r = rowOf(form, ip);
    QVERIFY2(r >= 0, qPrintable(ip));
    // Ticks the row by writing `Qt::Checked` to the check-state role of column 0, and requires the
    // model to accept the write.
    QVERIFY(model(form)->setData(model(form)->index(r, 0), Qt::Checked, Qt::CheckStateRole));
}

// Makes the device's row current, because `doBrowseWebPage`, `doEditNetworkAddress` and the
// context menu act on the current row.
void makeCurrent(DevSearchForm& form, const QString& ip)
{
    auto* view = form.findChild<TableViewEx*>(QStringLiteral("oOnlineEnctableView"));
    const int r = rowOf(form, ip);
    QVERIFY2(r >= 0, qPrintable(ip));
    view->setCurrentIndex(view->model()->index(r, 1));
}

// Finds an entry of the Add button's menu by exact text. It returns null when the button, its menu
// or the entry is missing. `cancelledCredentialsKeepTicks` relies on null to show that the
// decoding page offers no "Add to Group...". Callers that call `trigger()` on the result assume
// the entry exists.
QAction* addAction(const DevSearchForm& form, const QString& text)
{
    auto* btn = form.findChild<QPushButton*>(QStringLiteral("btnAdd"));
    if (!btn || !btn->menu())
        return nullptr;
    for (QAction* a : btn->menu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Waits until a probe job has sent its answers and they have reached the panel.
void settleProbes()
{
    // The steps must run in this order: pool jobs finish first, then the simulated service
    // delivers its events, then events posted to the GUI thread are handed over. Without the last
    // step the rows would arrive only at the next event loop turn.
    QThreadPool::globalInstance()->waitForDone();
    SvcTesting::WaitEvents();
    QCoreApplication::sendPostedEvents();
}

// Wraps a search form set up the way the tests need before it is shown.
struct Panel
{
    // Type 0 is the encoding page and 1 the decoding page. The default cycle of 3600 × 1000 =
    // 3,600,000 ms keeps the timer quiet, so tests drive cycles by invoking `OnTimeOut`
    // themselves.
    explicit Panel(int type, int cycleMs = 3600 * 1000)
    {
        form.SetDeviceType(type);
        form.SetCycleInterval(cycleMs);
        // Applies the rights of the logged-in user before the form is shown.
        form.UpdateByPermission();
        form.resize(900, 400);
    }
    // The form is a plain member, so it is destroyed with the `Panel` at the end of each test.
    DevSearchForm form;
};

} // namespace

class TestDevSearchForm : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test. Deleting the config file makes each test start from defaults.
    // Immediate discovery makes answers arrive without the spread delay.
    void init()
    {
        resetAndLogin();
        QFile::remove(DevConfigIni::FilePath());
        SvcTesting::SetDiscoveryImmediate(true);
    }
    void cleanup()
    {
        // Waits for probe jobs still running on the pool, so that none outlives the form that
        // started it.
        QThreadPool::globalInstance()->waitForDone();
    }

    // The encoding page lists the answering devices but no decoding unit, the decoding page only
    // decoding units; added addresses read "Yes".
    void pagesListTheirDevices()
    {
        Panel enc(0);
        Panel dec(1);
        // Checks the model's consistency while rows are inserted and removed during the cycles.
        QAbstractItemModelTester tester(model(enc.form));
        enc.form.show();
        // Right after `show` no answer has arrived yet, so the count is 0; the first cycle then
        // brings it to 12.
        QCOMPARE(label(enc.form), QStringLiteral("Online Device (0)"));
        QTRY_COMPARE(label(enc.form), QStringLiteral("Online Device (12)"));
        settleProbes();
        // (The host answering every other probe answers the encoding page's; the decoding page
        // probes second.)
        dec.form.show();
        QTRY_COMPARE(label(dec.form), QStringLiteral("Online Device (2)"));
        // .220 is a decoding unit: it is listed only on the decoding page, as the "No" row checked
        // below.
        QCOMPARE(rowOf(enc.form, "192.168.1.220"), -1);
        QVERIFY(rowOf(dec.form, "192.168.1.201") < 0);
        QCOMPARE(addedText(enc.form, "192.168.1.110"), QStringLiteral("Yes"));
        QCOMPARE(addedText(enc.form, "192.168.1.170"), QStringLiteral("Yes"));
        QCOMPARE(addedText(enc.form, "192.168.1.201"), QStringLiteral("No"));
        QCOMPARE(addedText(dec.form, "192.168.1.132"), QStringLiteral("Yes"));
        QCOMPARE(addedText(dec.form, "192.168.1.220"), QStringLiteral("No"));
        QCOMPARE(model(enc.form)->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Added"));
        // Only the local segment answered: no range probe was asked for.
        QVERIFY(rowOf(enc.form, "10.1.1.11") < 0);
    }

    // Answers spread over about a second still fill the first cycle at once.
    void spreadAnswersShownDuringFirstCycle()
    {
        // Overrides `init` so answers arrive spread over time.
        SvcTesting::SetDiscoveryImmediate(false);
        Panel enc(0);
        enc.form.show();
        // Waits up to 5000 ms for all 12 answers of the first cycle.
        QTRY_COMPARE_WITH_TIMEOUT(label(enc.form), QStringLiteral("Online Device (12)"), 5000);
    }

    // At a tick the rows become the devices that answered during the cycle; the ones that stay
    // keep their ticks; a device that stops answering goes.
    void tickReplacesRows()
    {
        Panel enc(0);
        enc.form.show();
        QTRY_COMPARE(label(enc.form), QStringLiteral("Online Device (12)"));
        settleProbes();
        // Powered off after the first cycle's answers were settled, so it affects only the probe
        // started next.
        SvcTesting::SetDiscoveryHostPowered("192.168.1.201", false);
        tick(enc.form, "192.168.1.202");
        // `OnTimeOut` is invoked by name as a slot. The rows are replaced by the answers of the
        // cycle just closed, which began before .201 was switched off, so the count stays 12.
        QVERIFY(QMetaObject::invokeMethod(&enc.form, "OnTimeOut"));
        QCOMPARE(label(enc.form), QStringLiteral("Online Device (12)"));
        settleProbes();
        // The second probe: .201 is off, .209 answers only every other probe.
        QVERIFY(QMetaObject::invokeMethod(&enc.form, "OnTimeOut"));
        // After the second replacement 12 − 2 = 10: .201 and .209 are both gone.
        QCOMPARE(label(enc.form), QStringLiteral("Online Device (10)"));
        QCOMPARE(rowOf(enc.form, "192.168.1.201"), -1);
        QCOMPARE(rowOf(enc.form, "192.168.1.209"), -1);
        settleProbes();
        // The tick set on .202 before the two replacements is still on its row.
        QCOMPARE(model(enc.form)->index(rowOf(enc.form, "192.168.1.202"), 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Three probes: one when the form was shown plus one per invoked `OnTimeOut`.
        QCOMPARE(SvcTesting::CountCalls("DevOnvifDiscovery"), 3);
    }

    // The 15-second timer drives the cycles on its own.
    void timerStartsNextProbe()
    {
        // A 50 ms cycle, so the form's own timer must start at least three probes.
        Panel enc(0, 50);
        enc.form.show();
        QTRY_VERIFY(SvcTesting::CountCalls("DevOnvifDiscovery") >= 3);
        // Hiding before settling lets the last probe finish while no new cycle starts.
        enc.form.hide();
        settleProbes();
    }

    void addWithoutTicksAsksNothing()
    {
        // `PopCatcher` records the text and kind of each popup. `Answers` records each dialog that
        // is opened, and the scoped seam routes dialogs to it until the end of the test.
        PopCatcher pops;
        Answers answers;
        UiSeam::Scoped seam(answers.handler());
        Panel enc(0);
        enc.form.show();
        QTRY_COMPARE(label(enc.form), QStringLiteral("Online Device (12)"));
        int emitted = 0;
        // Counts emissions of `add_to_group`; Add with nothing ticked must emit none.
        connect(&enc.form, &DevSearchForm::add_to_group, this, [&emitted](ORG_ID, QList<CDeviceBean>&) { ++emitted; });
        addAction(enc.form, "Add")->trigger();
        QCOMPARE(emitted, 0);
        QVERIFY(answers.dialogs.isEmpty());
        QCOMPARE(pops.texts(), QStringList{"Please select the desired device to add."});
        // The warning is a single popup of kind 1.
        QCOMPARE(pops.kinds(), QList<int>{1});
    }

    // Empty "User": the credentials are asked for once; then "User" as typed and the password
    // only in its stored form; the next Add asks nothing and uses them.
    void credentialsAskedOnce()
    {
        Answers answers;
        // Fills the credential dialog and presses OK, so the dialog is accepted with these values.
        answers.onDialog = [](QDialog* d) {
            if (auto* info = qobject_cast<Dev_AddEncodeInfo*>(d)) {
                info->Form()->oUserEdit->setText("installer");
                info->Form()->oPasswordEdit->setText("S3cret-pass");
                info->Form()->btnOK->click();
            }
        };
        UiSeam::Scoped seam(answers.handler());
        Panel enc(0);
        enc.form.show();
        QTRY_COMPARE(label(enc.form), QStringLiteral("Online Device (12)"));
        QList<QList<CDeviceBean>> got;
        QList<ORG_ID> groups;
        connect(&enc.form, &DevSearchForm::add_to_group, this, [&](ORG_ID g, QList<CDeviceBean>& list) {
            groups << g;
            got << list;
        });
        // Two ticked devices still lead to a single credential dialog.
        tick(enc.form, "192.168.1.203");
        tick(enc.form, "192.168.1.202");
        addAction(enc.form, "Add")->trigger();
        QCOMPARE(answers.dialogs, QList<QString>{"Dev_AddEncodeInfo"});
        // Plain Add reports group -1; only "Add to Group..." supplies a chosen group.
        QCOMPARE(groups, QList<ORG_ID>{-1});
        // Both ticked devices arrive in one list with one emission.
        QCOMPARE(got.first().size(), 2);
        const CDeviceBean& d = got.first().first();
        QCOMPARE(QString::fromStdString(d.userName), QStringLiteral("installer"));
        QCOMPARE(QString::fromStdString(d.password), QStringLiteral("S3cret-pass"));
        // An encoding device: category 0, decoder model -1 and port 80.
        QCOMPARE(d.deviceCategory, 0);
        QCOMPARE(d.decoderModel, -1);
        QCOMPARE(d.port, 80);
        // The name is built by the service from 1, the device model and its address.
        QCOMPARE(QString::fromStdString(d.name),
                 QString::fromStdString(CServiceManager::GetInstance()->MakeupDevCamName(1, d.model.c_str(), d.address.c_str())));
        QCOMPARE(DevConfigIni::Read("EncoderUserInfo", "User"), QStringLiteral("installer"));
        // Only the user is stored as typed. The password is stored with the "enc1:" prefix, and
        // its plain text appears nowhere in the file.
        const QString stored = DevConfigIni::Read("EncoderUserInfo", "Password");
        QVERIFY(stored.startsWith("enc1:"));
        QVERIFY(!fileBytes().contains("S3cret-pass"));
        // The ticks are gone; the next Add asks nothing.
        QCOMPARE(model(enc.form)->index(rowOf(enc.form, "192.168.1.203"), 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // A third device: the dialog count stays 1 and the password comes back from the stored
        // form.
        tick(enc.form, "192.168.1.204");
        addAction(enc.form, "Add")->trigger();
        QCOMPARE(answers.dialogs.size(), 1);
        QCOMPARE(QString::fromStdString(got.last().first().password), QStringLiteral("S3cret-pass"));
        // No service call in the journal carries the plain password among its arguments.
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            QVERIFY(!c.args.contains("S3cret-pass"));
    }

    void cancelledCredentialsKeepTicks()
    {
        Answers answers;   // the dialog is left rejected
        UiSeam::Scoped seam(answers.handler());
        Panel dec(1);
        dec.form.show();
        QTRY_COMPARE(label(dec.form), QStringLiteral("Online Device (2)"));
        int emitted = 0;
        connect(&dec.form, &DevSearchForm::add_to_group, this, [&emitted](ORG_ID, QList<CDeviceBean>&) { ++emitted; });
        // The decoding page's Add menu has no "Add to Group..." entry.
        QVERIFY(!addAction(dec.form, "Add to Group..."));
        tick(dec.form, "192.168.1.220");
        addAction(dec.form, "Add")->trigger();
        QCOMPARE(emitted, 0);
        // A rejected credential dialog leaves the tick in place and writes no decoder user.
        QCOMPARE(model(dec.form)->index(rowOf(dec.form, "192.168.1.220"), 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(DevConfigIni::Read("DecoderUserInfo", "User").isEmpty());
    }

    // "Add to Group...": OK needs a group; the default group's name is refused; the devices go
    // into the chosen group through the page's worker.
    void addToChosenGroup()
    {
        PopCatcher pops;
        // Stored credentials mean no credential dialog opens, so the handler only meets group
        // dialogs.
        DevConfigIni::WriteCredentials("EncoderUserInfo", "User", "admin", "Password", kDemoPassword);
        int step = 0;
        Answers answers;
        // The same handler serves both dialogs. The group-name dialog opens from inside the group
        // selector when addBtn is clicked, so the lambda runs again while the selector is still
        // open.
        answers.onDialog = [&step](QDialog* d) {
            if (auto* info = qobject_cast<GroupInfo*>(d)) {
                info->findChild<CustomEdit*>("oGroupInfoAddEdit")->setText("default GROUP");
                info->findChild<QPushButton*>("btnOk")->click();
                return;
            }
            auto* dlg = qobject_cast<DevSelectGroupDlg*>(d);
            if (!dlg)
                return;
            // OK with no current group gives the "Please select a group." popup.
            dlg->findChild<QPushButton*>("btnPublic")->click();   // nothing current yet
            // The name typed into the new-group dialog is refused with "The name already exists."
            dlg->findChild<QPushButton*>("addBtn")->click();
            TreeViewEx* tree = dlg->GroupTree();
            // Selects row 1 of the group tree and confirms; `step` counts confirmed selections.
            tree->setCurrentIndex(tree->model()->index(1, 0));
            dlg->findChild<QPushButton*>("btnPublic")->click();
            ++step;
        };
        UiSeam::Scoped seam(answers.handler());
        // The encoding page hosts the search form as a child. Adding goes through the page's
        // worker, so the counts below are awaited with `QTRY`.
        DevEncode page;
        page.resize(1200, 800);
        page.show();
        auto* form = page.findChild<DevSearchForm*>();
        QVERIFY(form);
        QTRY_COMPARE(label(*form), QStringLiteral("Online Device (12)"));
        tick(*form, "192.168.1.205");
        addAction(*form, "Add to Group...")->trigger();
        QCOMPARE(step, 1);
        QVERIFY(pops.texts().contains("Please select a group."));
        QVERIFY(pops.texts().contains("The name already exists."));
        QTRY_VERIFY(SvcTesting::CountCalls("DevAddElement") == 1);
        CGroupBean group;
        // Waits until `GroupGetElement` returns 0 for group 2 and that group lists 4 members.
        QTRY_VERIFY(CServiceManager::GetInstance()->GroupGetElement(2, group) == 0 && group.members.size() == 4);
        // The rows are marked at the panel's next count.
        QCOMPARE(addedText(*form, "192.168.1.205"), QStringLiteral("No"));
        // Recomputes the "Added" column from the current groups; before this call the row still
        // reads "No".
        form->UpdateAddedFlags();
        QCOMPARE(addedText(*form, "192.168.1.205"), QStringLiteral("Yes"));
    }

    // An empty "opened" value means no URL may be opened for that row.
    void webPage_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("opened");
        QTest::newRow("host") << "192.168.1.77" << 8080 << "http://192.168.1.77:8080";
        QTest::newRow("port 0") << "192.168.1.78" << 0 << "";
        QTest::newRow("port too big") << "192.168.1.79" << 70000 << "";
        QTest::newRow("host name") << "evil.example/x?" << 80 << "";
        QTest::newRow("ipv6") << "::1" << 80 << "";
        QTest::newRow("injected") << "192.168.1.80@evil.example" << 80 << "";
    }

    // The web page is opened only for an IPv4 host and a valid port, as exactly that URL.
    void webPage()
    {
        QFETCH(QString, ip);
        QFETCH(int, port);
        QFETCH(QString, opened);
        UrlCatcher urls;
        Panel enc(0);
        enc.form.show();
        CDiscoveryBean bean;
        bean.strIp = ip.toStdString();
        bean.nPort = port;
        bean.strSerial = "X1";
        bean.strDevType = "IPC";
        // Emitting the form's signal with a hand-made bean inserts one row without any probe.
        emit enc.form.updateDate_sig(bean);
        makeCurrent(enc.form, ip);
        QVERIFY(QMetaObject::invokeMethod(&enc.form, "doBrowseWebPage"));
        // Expects the single exact URL, or nothing for the rejected rows.
        QCOMPARE(urls.urls, opened.isEmpty() ? QStringList() : QStringList{opened});
    }

    void contextMenuNeedsRights()
    {
        QList<QStringList> menus;
        // Records the action texts of each menu and returns a default reply, so no action runs.
        UiSeam::Scoped seam([&menus](const UiSeam::Request& r) {
            UiSeam::Reply reply;
            if (r.kind == UiSeam::Menu) {
                QStringList texts;
                for (QAction* a : r.menu->actions())
                    texts << a->text();
                menus << texts;
            }
            return reply;
        });
        Panel enc(0);
        enc.form.show();
        QTRY_COMPARE(label(enc.form), QStringLiteral("Online Device (12)"));
        makeCurrent(enc.form, "192.168.1.201");
        auto* view = enc.form.findChild<TableViewEx*>(QStringLiteral("oOnlineEnctableView"));
        emit view->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(menus, QList<QStringList>{QStringList({"Access Web Page", "Edit Network Address"})});
        // `login` returns 0 for operator1, whose rights the form applies on the next
        // `UpdateByPermission`.
        QCOMPARE(login("operator1"), 0);
        enc.form.UpdateByPermission();
        emit view->customContextMenuRequested(QPoint(5, 5));
        // Without rights no menu is shown at all, so only the first recorded menu remains.
        QCOMPARE(menus.size(), 1);
        QCOMPARE(enc.form.findChild<QPushButton*>("btnConfig")->toolTip(), QStringLiteral("No Rights"));
    }

    void suggestedMask_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mask");
        QTest::newRow("10") << "10.1.2.3" << "255.0.0.0";
        QTest::newRow("172") << "172.16.0.5" << "255.255.0.0";
        QTest::newRow("126") << "126.0.0.1" << "255.255.255.0";
        QTest::newRow("192") << "192.168.1.201" << "255.255.255.0";
        QTest::newRow("2") << "2.0.0.9" << "255.0.0.0";
        QTest::newRow("191") << "191.3.3.3" << "255.255.255.0";
    }

    void suggestedMask()
    {
        QFETCH(QString, ip);
        QFETCH(QString, mask);
        if (!ip.startsWith("192."))
            SvcTesting::AddDiscoveryHost(ip, "QV-IPC1", "IPC");
        QStringList seen;
        Answers answers;
        answers.onDialog = [&seen](QDialog* d) {
            if (auto* dlg = qobject_cast<DevModifyIpAddressDlg*>(d))
                seen << dlg->GetIp() << dlg->GetMask() << dlg->GetGateway();
        };
        UiSeam::Scoped seam(answers.handler());
        Panel enc(0);
        enc.form.show();
        QTRY_VERIFY(rowOf(enc.form, ip) >= 0);
        makeCurrent(enc.form, ip);
        // Clearing the journal makes the count below cover only the edit.
        SvcTesting::ClearJournal();
        QVERIFY(QMetaObject::invokeMethod(&enc.form, "doEditNetworkAddress"));
        QCOMPARE(seen, QStringList({ip, mask, "0.0.0.0"}));
        QCOMPARE(SvcTesting::CountCalls("DevOnvifModifyIpAddr"), 0);   // rejected: nothing sent
    }

    // Three outcomes of an address change: a wrong password, an address already taken by .110, and
    // success.
    void changeAddress_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("newIp");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("moved");
        QTest::newRow("wrong password") << "wrong" << "192.168.1.251" << "Incorrect device password." << false;
        QTest::newRow("address in use") << QString(kDemoPassword) << "192.168.1.110" << "IP address conflict." << false;
        QTest::newRow("success") << QString(kDemoPassword) << "192.168.1.251" << "Configuration succeeded" << true;
    }

    void changeAddress()
    {
        QFETCH(QString, password);
        QFETCH(QString, newIp);
        QFETCH(QString, message);
        QFETCH(bool, moved);
        PopCatcher pops;
        Answers answers;
        // Fills the new address, gateway, user and password, then presses OK.
        answers.onDialog = [&](QDialog* d) {
            auto* dlg = qobject_cast<DevModifyIpAddressDlg*>(d);
            if (!dlg)
                return;
            dlg->findChild<IpAddress*>("ipwidget")->setText(newIp);
            dlg->findChild<IpAddress*>("gatewaWidget")->setText("192.168.1.254");
            dlg->findChild<CustomEdit*>("UserNameEdit")->setText("admin");
            dlg->findChild<CustomEdit*>("passwordEdit")->setText(password);
            dlg->findChild<QPushButton*>("btnPublic")->click();
        };
        UiSeam::Scoped seam(answers.handler());
        Panel enc(0);
        enc.form.show();
        QTRY_COMPARE(label(enc.form), QStringLiteral("Online Device (12)"));
        // Probe count before the change; a success starts exactly one more.
        const int probes = SvcTesting::CountCalls("DevOnvifDiscovery");
        makeCurrent(enc.form, "192.168.1.206");
        QVERIFY(QMetaObject::invokeMethod(&enc.form, "doEditNetworkAddress"));
        QCOMPARE(pops.texts(), QStringList{message});
        // Success is a kind 1 popup and each failure a kind 0 popup.
        QCOMPARE(pops.kinds(), QList<int>{moved ? 1 : 0});
        // The host is looked up by serial. The result is "address mask gateway" separated by
        // spaces, and section 0 is the address.
        const QString where = SvcTesting::DiscoveryHostAddress("DS1921681206");
        QCOMPARE(where.section(' ', 0, 0), moved ? newIp : QStringLiteral("192.168.1.206"));
        if (moved) {
            QCOMPARE(where, QStringLiteral("192.168.1.251 255.255.255.0 192.168.1.254"));
            // A new cycle: the device answers at its new address.
            QTRY_COMPARE(SvcTesting::CountCalls("DevOnvifDiscovery"), probes + 1);
            QTRY_VERIFY(rowOf(enc.form, newIp) >= 0);
            QCOMPARE(rowOf(enc.form, "192.168.1.206"), -1);
        }
        // The device password never reaches the journal of service calls.
        for (const SvcTesting::Call& c : SvcTesting::Journal())
            QVERIFY(!c.args.contains(kDemoPassword));
    }

    // A segment read from config.ini is probed only when it is well formed, on a pool thread.
    void segmentProbe_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("rows");
        QTest::newRow("segment") << "10.1.1.1" << "10.1.1.255" << 4;
        QTest::newRow("one address") << "10.1.1.12" << "10.1.1.12" << 1;
        QTest::newRow("reversed") << "10.1.1.255" << "10.1.1.1" << 0;
        QTest::newRow("too wide") << "10.1.0.0" << "10.1.1.255" << 0;
        QTest::newRow("leading zero") << "10.1.1.01" << "10.1.1.20" << 0;
        QTest::newRow("text") << "10.1.1.1;rm" << "10.1.1.20" << 0;
    }

    void segmentProbe()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, rows);
        Panel enc(0);
        {
            // Writing in an inner scope ends the settings handle before the form reads the file on
            // `show`.
            auto s = DevConfigIni::Open();
            s->beginGroup("DevSearch");
            // "DevSearch" is the encoding page's group. Turning auto off removes the local probe,
            // so only the range probe can add rows.
            s->setValue("EnableAuto", false);
            s->setValue("EnableSection", true);
            s->setValue("StartAddress", start);
            s->setValue("EndAddress", end);
        }
        SvcTesting::ClearJournal();
        enc.form.show();
        settleProbes();
        QCOMPARE(label(enc.form), QStringLiteral("Online Device (%1)").arg(rows));
        int ranged = 0;
        // Each discovery call must run off the GUI thread with a non-empty argument list.
        for (const SvcTesting::Call& c : SvcTesting::Journal()) {
            if (c.op == "DevOnvifDiscovery") {
                QVERIFY(!c.guiThread);
                QVERIFY(!c.args.isEmpty());
                ++ranged;
            }
        }
        // Exactly one range probe for a valid segment and none otherwise.
        QCOMPARE(ranged, rows > 0 ? 1 : 0);
    }

    // The service refuses a range it cannot probe, and sends nothing.
    void serviceRefusesWideRange()
    {
        QCOMPARE(CServiceManager::GetInstance()->DevOnvifDiscovery(10u << 24, (10u << 24) + 256), 5045);
        QCOMPARE(CServiceManager::GetInstance()->DevOnvifDiscovery(10u << 24 | 5, 10u << 24 | 4), 5045);
        QCOMPARE(CServiceManager::GetInstance()->DevOnvifDiscovery(10u << 24, (10u << 24) + 255), 0);
    }

    // With QV_SHOT_DIR set: the encoding page with its filled search panel, and the group tab's
    // table with an offline member, in the program's style.
    void screenshots()
    {
        // Screenshots are taken only when the environment names an output directory.
        if (!qEnvironmentVariableIsSet("QV_SHOT_DIR"))
            QSKIP("QV_SHOT_DIR not set");
        QFile qss(qvtest::sourceDir() + "/res/style_quorvex.qss");
        QVERIFY(qss.open(QIODevice::ReadOnly));
        const QString style = QString::fromUtf8(qss.readAll());
        const QString dir = qEnvironmentVariable("QV_SHOT_DIR");
        // The application font is saved here and restored at the end of the test.
        const QFont before = QApplication::font();
        // The substitution maps the requested family to another one when the font is resolved.
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Noto Sans CJK SC"));
        QApplication::setFont(QFont(QStringLiteral("Arial"), 12));
        DevEncode page;
        page.setStyleSheet(style);
        page.resize(1400, 820);
        page.show();
        auto* form = page.findChild<DevSearchForm*>();
        QTRY_COMPARE(label(*form), QStringLiteral("Online Device (12)"));
        tick(*form, "192.168.1.203");
        QVERIFY(page.grab().save(dir + "/device_search.png"));
        bool addressShot = false;
        Answers answers;
        // The handler styles and shows the address dialog, then grabs it while the dialog is still
        // open.
        answers.onDialog = [&](QDialog* d) {
            if (!qobject_cast<DevModifyIpAddressDlg*>(d))
                return;
            d->setStyleSheet(style);
            d->show();
            addressShot = QTest::qWaitForWindowExposed(d) && d->grab().save(dir + "/device_address.png");
        };
        {
            // The seam is scoped to the edit only, so the group tab below opens no intercepted
            // dialog.
            UiSeam::Scoped seam(answers.handler());
            makeCurrent(*form, "192.168.1.201");
            QVERIFY(QMetaObject::invokeMethod(form, "doEditNetworkAddress"));
        }
        QVERIFY(addressShot);
        GroupShowDev group;
        group.setStyleSheet(style);
        group.resize(900, 420);
        // Shows the members of group 2.
        group.showCamera(2);
        group.show();
        QVERIFY(QTest::qWaitForWindowExposed(&group));
        QVERIFY(group.grab().save(dir + "/device_group.png"));
        QApplication::setFont(before);
    }

private:
    // Returns the raw config file, or an empty array when the file cannot be opened.
    static QByteArray fileBytes()
    {
        QFile f(DevConfigIni::FilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

class TestDevSearchConfig : public QObject
{
    Q_OBJECT
private slots:
    // Unlike the form tests, this `init` sets no discovery mode: these tests run no probe.
    void init()
    {
        resetAndLogin();
        QFile::remove(DevConfigIni::FilePath());
    }

    void defaultsWrittenOnce()
    {
        // Type 1 writes defaults into "DevDcSearch" only; "DevSearch" stays unwritten.
        DevSearchConfig::InitSearchConfig(1);
        QCOMPARE(DevConfigIni::Read("DevDcSearch", "EnableAuto"), QStringLiteral("true"));
        QCOMPARE(DevConfigIni::Read("DevDcSearch", "EnableSection"), QStringLiteral("false"));
        QCOMPARE(DevConfigIni::Read("DevDcSearch", "StartAddress"), QStringLiteral("192.168.0.1"));
        QCOMPARE(DevConfigIni::Read("DevDcSearch", "EndAddress"), QStringLiteral("192.168.0.255"));
        QVERIFY(DevConfigIni::Read("DevSearch", "EnableAuto").isEmpty());
    }

    // A start above the end and a first part of 0 are refused; equal addresses are accepted.
    void okChecks_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("end below start") << "10.1.1.20" << "10.1.1.5" << "Start IP should be less than end IP.";
        QTest::newRow("first part 0") << "0.1.1.5" << "0.1.1.20" << "Invalid IP.";
        QTest::newRow("equal") << "10.1.1.7" << "10.1.1.7" << "";
    }

    // "IP Segment" checks both addresses; only the page's own group is written, only on OK.
    void okChecks()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        PopCatcher pops;
        // Both groups get defaults, so the checks below can prove "DevSearch" was left alone.
        DevSearchConfig::InitSearchConfig(0);
        DevSearchConfig::InitSearchConfig(1);
        DevSearchConfig dlg;
        dlg.SetDeviceType(1);
        // Choosing "IP Segment" enables the address fields.
        dlg.findChild<QRadioButton*>("EnableSection")->click();
        auto* s = dlg.findChild<IpAddress*>("oStartAddress");
        auto* e = dlg.findChild<IpAddress*>("oEndAddress");
        QVERIFY(s->isEnabled());
        s->setText(start);
        e->setText(end);
        // btnPublic acts as OK: it accepts and writes, or shows one popup and stays rejected.
        dlg.findChild<QPushButton*>("btnPublic")->click();
        if (message.isEmpty()) {
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QVERIFY(pops.isEmpty());
            QCOMPARE(DevConfigIni::Read("DevDcSearch", "EnableSection"), QStringLiteral("true"));
            QCOMPARE(DevConfigIni::Read("DevDcSearch", "EnableAuto"), QStringLiteral("false"));
            QCOMPARE(DevConfigIni::Read("DevDcSearch", "StartAddress"), start);
        } else {
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            QCOMPARE(pops.texts(), QStringList{message});
            QCOMPARE(pops.kinds(), QList<int>{1});
            QCOMPARE(DevConfigIni::Read("DevDcSearch", "EnableSection"), QStringLiteral("false"));
        }
        QCOMPARE(DevConfigIni::Read("DevSearch", "EnableSection"), QStringLiteral("false"));
        QCOMPARE(DevConfigIni::Read("DevSearch", "StartAddress"), QStringLiteral("192.168.0.1"));
    }

    // The first three parts of either address follow the other; the last parts stay apart.
    void startPartsMirror()
    {
        DevSearchConfig dlg;
        dlg.findChild<QRadioButton*>("EnableSection")->click();
        auto* s = dlg.findChild<IpAddress*>("oStartAddress");
        auto* e = dlg.findChild<IpAddress*>("oEndAddress");
        // The address widget is made of four line edits, one per part.
        auto parts = s->findChildren<QLineEdit*>();
        QCOMPARE(parts.size(), 4);
        s->setText("10.1.1.5");
        // Setting the start copies its first three parts into the end and leaves the end's last
        // part at 0.
        QCOMPARE(e->text(), QStringLiteral("10.1.1.0"));
        e->SetSectionText("77", 3);
        e->SetSectionText("12", 2);
        QCOMPARE(s->text(), QStringLiteral("10.1.12.5"));
        QCOMPARE(e->text(), QStringLiteral("10.1.12.77"));
    }

    // With both keys true, the dialog opens with only "IP Segment" selected, and OK writes auto
    // back as false.
    void bothKeysTrueOpensSegmentOnly()
    {
        {
            auto s = DevConfigIni::Open();
            s->beginGroup("DevSearch");
            s->setValue("EnableAuto", true);
            s->setValue("EnableSection", true);
            s->setValue("StartAddress", "10.1.1.1");
            s->setValue("EndAddress", "10.1.1.9");
        }
        DevSearchConfig dlg;
        QVERIFY(!dlg.findChild<QRadioButton*>("EnableAuto")->isChecked());
        QVERIFY(dlg.findChild<QRadioButton*>("EnableSection")->isChecked());
        dlg.findChild<QPushButton*>("btnPublic")->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(DevConfigIni::Read("DevSearch", "EnableAuto"), QStringLiteral("false"));
    }
};

// Registers both test classes. The moc include is required because the `Q_OBJECT` classes are
// declared in this .cpp file.
QV_TEST_CLASS(TestDevSearchForm)
QV_TEST_CLASS(TestDevSearchConfig)
#include "tst_device_search.moc"
