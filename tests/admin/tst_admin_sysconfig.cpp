// Client configuration dialog and its pages, driven as an operator does and checked by what
// they show, what they asked of the service (the journal) and what the service then holds.
#include "qv_test.h"
#include "common_export_dir.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "admin_sysconfigalarm.h"
#include "admin_sysconfigaudio.h"
#include "admin_sysconfigdlg.h"
#include "admin_sysconfigmail.h"
#include "admin_sysconfigmaintenance.h"
#include "admin_sysconfigpic.h"
#include "admin_sysconfigrec.h"
#include "admin_sysconfigserial.h"
#include "admin_sysconfigservice.h"
#include "admin_sysconfigstart.h"
#include "admin_sysconfigvideo.h"
#include "common_alarm_sound_player.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "pop_msg.h"
#include "qv_pop_catcher.h"
#include "svc_testing.h"
#include "svc_testing_config.h"
#include "svc_testing_org.h"
#include "uiseam.h"
#include "video_manager.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <zip.h>

using qvtest::PopCatcher;

namespace {

// Every test reads and writes settings through this one service manager instance, so whatever one
// test stores stays visible to the next until initFixture resets the service.
CServiceManager* svcm()
{
    return CServiceManager::GetInstance();
}

template <typename T>
T* child(QWidget* w, const char* name)
{
    // Searches all descendants by object name. When the name is absent it returns null with a
    // warning, and callers use the result directly, so the warning names the missing object just
    // before the test fails.
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

QPushButton* buttonByText(QWidget* w, const QString& text)
{
    // Shows the top-level window first so the click lands on a visible widget.
    w->window()->show();
    // Takes the first push button whose text matches exactly, in findChildren order. On pages with
    // several "Browse..." buttons this finds only the first, which is why browseKind and
    // unwritableDownloadFolderIsRefused pick their buttons by walking the list themselves.
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    qWarning("no button %s", qPrintable(text));
    return nullptr;
}

void clickText(QWidget* w, const QString& text)
{
    // When no button has the text, the click is given null after buttonByText's warning.
    QTest::mouseClick(buttonByText(w, text), Qt::LeftButton);
}

void click(QWidget* w, const char* name)
{
    w->window()->show();
    // Same as clickText, but the button is found by object name instead of by caption.
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}

void clickCheck(CustomCheck* c)
{
    c->window()->show();
    // A CustomCheck is clicked on the first QCheckBox inside it. The tick then goes through the
    // same signal path as an operator's click, not through setChecked.
    QTest::mouseClick(c->findChild<QCheckBox*>(), Qt::LeftButton);
}

// Sections passed to an operation, in call order.
QStringList sectionsOf(const QString& op)
{
    QStringList out;
    // The journal lists calls in the order the service got them. Each call's args string is cut at
    // the first ", ", so args beginning "2, ..." give "2". A list such as {"0", "2"} therefore
    // shows which sections were written and in what order.
    for (const SvcTesting::Call& c : SvcTesting::Journal())
        if (c.op == op)
            out << c.args.section(QStringLiteral(", "), 0, 0);
    return out;
}

// Picks the item with the given text (as the pop-up list would) and emits activated.
void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    // QVERIFY returns from this helper only. The calling test goes on, with the failure already
    // recorded.
    QVERIFY(i >= 0);
    box->setCurrentIndex(i);
    // setCurrentIndex alone never emits activated, which Qt sends only on user interaction. Pages
    // that react to activated need this explicit emit.
    emit box->activated(i);
}

void typeInto(QLineEdit* e, const QString& text)
{
    // Select-all plus Delete clears the field, so an empty text leaves it empty. Return then ends
    // editing, which lets the field apply its own limits (99999 comes back as 86400 in
    // alarmTimesAndRepeat).
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

// Answers questions with `yes` and file dialogs with `path`; records the requests.
struct Seam
{
    // Returned as the result of every Question request: 1 by default, and tests set 0 to answer
    // no.
    int yes = 1;
    // Returned to every request that is not a Question, that is the file and folder dialogs. It is
    // empty unless a test sets it.
    QString path;
    // Every request in arrival order; tests read first() or last() to check the dialog's title,
    // text, start folder or suffix.
    QList<UiSeam::Request> asked;
    // Declared last, so it is built after the fields the handler writes to and destroyed first.
    // The hook is removed before asked goes away.
    UiSeam::Scoped scoped{[this](const UiSeam::Request& r) {
        asked << r;
        UiSeam::Reply reply;
        if (r.kind == UiSeam::Question)
            reply.result = yes;
        else
            reply.path = path;
        return reply;
    }};
};

// A text as the pop-up window shows it (long texts are elided).
QString shown(const QString& text)
{
    // Builds a pop-up message of kind 1 only to read back its text. Expected strings are passed
    // through here where they may be long, so they match what the pop-up shows after eliding.
    return PopMsg(1, text).text;
}

template <class R> R stored(int section)
{
    // R starts default-constructed. The return value of GetSysConfig is not checked, so a failed
    // read gives R's defaults.
    R r;
    svcm()->GetSysConfig(section, &r);
    return r;
}

class RecordingPlayer : public AlarmSoundPlayer
{
public:
    // Installs itself as the current player and keeps the one it replaced. The destructor puts
    // that one back, so an instance must live on the stack of the test that uses it.
    RecordingPlayer() { m_previous = AlarmSoundPlayer::SetCurrent(this); }
    ~RecordingPlayer() override { AlarmSoundPlayer::SetCurrent(m_previous); }
    // Records each start request instead of playing a sound; tests then check the file and mode it
    // was asked for.
    void Start(const AlarmSoundStart& start) override { starts << start; }
    QList<AlarmSoundStart> starts;

private:
    AlarmSoundPlayer* m_previous = nullptr;
};

// The alarm page's per-kind rows (renamed to shared style names) in form order:
// 0 motion, 1 tampering, 2 alarm input, 3 device offline, 4 other.
QLineEdit* kindField(QWidget* page, int row)
{
    // Indexes every QLineEdit named "editPublic" in findChildren order. at() asserts on a row past
    // the end.
    return page->findChildren<QLineEdit*>(QStringLiteral("editPublic")).at(row);
}
void browseKind(QWidget* page, int row)
{
    // Collects every "Browse..." button in form order. The first belongs to the hidden group, so
    // kind row 0 (motion) is button 1 and row 4 (other) is button 5.
    QList<QPushButton*> browse;
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Browse..."))
            browse << b;
    page->window()->show();
    QTest::mouseClick(browse.at(row + 1), Qt::LeftButton);   // after the hidden group's
}

void initFixture()
{
    // Each test starts from a reset service with admin logged in. Clearing the journal last leaves
    // only the test's own calls in it, so counts such as CountCalls("SetSysConfig") == 0 mean the
    // test itself wrote nothing.
    SvcTesting::Reset();
    QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    SvcTesting::ClearJournal();
}

QString dataDir()
{
    // Tests append "sounds", "outbox" and "import" without a separator, so this path is taken to
    // end with one.
    return QString::fromStdString(CCommonUtil::GetDefaultDataPath());
}

} // namespace

// The dialog: its tree, page switching, OK/Apply/Cancel and the order of saving.
class TestSysConfigDlg : public QObject
{
    Q_OBJECT
private slots:
    // Pairs with cleanup: logging out after each test lets the next init log in afresh.
    void init() { initFixture(); }
    void cleanup() { svcm()->SessionLogout(); }

    void treeAndPages()
    {
        // The constructor's argument picks the page shown first, as the check on currentIndex
        // below shows: 8 opens on the e-mail page.
        SysConfigDlg dlg(8);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Client Configuration"));
        auto* tree = child<QTreeWidget>(&dlg, "oTreeWidget");
        auto* stack = child<QStackedWidget>(&dlg, "oStackedWidget");
        // One stack page per tree leaf, nine in all.
        QCOMPARE(stack->count(), 9);
        // Opened from the alarm linkage editor: the e-mail page, nothing selected.
        QCOMPARE(stack->currentIndex(), 8);
        QVERIFY(tree->selectedItems().isEmpty());
        // Each group becomes "Group:child,child". Every group must also start expanded.
        QStringList shape;
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = tree->topLevelItem(g);
            QVERIFY(group->isExpanded());
            QStringList kids;
            for (int c = 0; c < group->childCount(); ++c)
                kids << group->child(c)->text(0);
            shape << group->text(0) + QLatin1Char(':') + kids.join(QLatin1Char(','));
        }
        QCOMPARE(shape, (QStringList{"Audio & Video:Video,Snapshot,Recording", "System:Startup,Log,Maintenance",
                                     "Operation:Alarm,Service,Email"}));
        // Rows are expected to be 24 pixels high.
        QCOMPARE(tree->visualItemRect(tree->topLevelItem(0)->child(0)).height(), 24);

        // Group headings switch pages too (Audio & Video to 0, System to 3, Operation to 4). The
        // stack order differs from the tree order: Log is 5 and Maintenance 6, while Operation's
        // page is 4.
        const QList<QPair<QString, int>> clicks{{"Audio & Video", 0}, {"Snapshot", 1}, {"Recording", 2},
                                                {"System", 3},        {"Log", 5},      {"Maintenance", 6},
                                                {"Operation", 4},     {"Service", 7},  {"Email", 8}};
        for (const auto& c : clicks) {
            const QList<QTreeWidgetItem*> items = tree->findItems(c.first, Qt::MatchExactly | Qt::MatchRecursive);
            QCOMPARE(items.size(), 1);
            // Scrolling first keeps the item's centre inside the viewport, so the click hits the
            // item and not empty space.
            tree->scrollToItem(items.first());
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items.first()).center());
            QCOMPARE(stack->currentIndex(), c.second);
        }
        // The start-up page names this build.
        QVERIFY(dlg.findChild<CustomCheck*>(QStringLiteral("EnableAutoLogin"))
                    ->findChild<QLabel*>()
                    ->text()
                    .contains(QStringLiteral("Enable Auto Login to Quorvex")));
    }

    void okWithoutChangeStoresNothing()
    {
        // Catches pop-ups so their texts can be compared instead of blocking the test.
        PopCatcher pops;
        SysConfigDlg dlg(0);
        dlg.show();
        // OK with nothing edited still reports success and closes the dialog. The journal shows no
        // SetSysConfig, so pages that did not change are not written.
        clickText(&dlg, QStringLiteral("OK"));
        QCOMPARE(pops.texts(), QStringList{"Client configurations saved successfully."});
        QVERIFY(!dlg.isVisible());
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("SetSysConfig")), 0);
    }

    void applyStoresOnceAndKeepsHiddenFields()
    {
        CVideoParam before = stored<CVideoParam>(0);
        // nStreamPolicy and nVcaRule are not changed by the page. Seeding them with 1 shows that a
        // save merges the page's fields into the stored record rather than writing defaults over
        // them.
        before.nStreamPolicy = 1;
        before.nVcaRule = 1;
        QCOMPARE(svcm()->SetSysConfig(0, &before), 0);
        // Clears the seeding write, so sectionsOf below sees only the dialog's writes.
        SvcTesting::ClearJournal();
        PopCatcher pops;
        {
            SysConfigDlg dlg(0);
            dlg.show();
            choose(child<QComboBox>(&dlg, "cbxDisplay"), QStringLiteral("Auto"));
            // Apply writes section 0 once and leaves the dialog open.
            clickText(&dlg, QStringLiteral("Apply"));
            QVERIFY(dlg.isVisible());
            QCOMPARE(sectionsOf(QStringLiteral("SetSysConfig")), QStringList{"0"});
            // A second Apply with nothing newly edited adds no write. The Cancel after it leaves
            // the applied value in place.
            clickText(&dlg, QStringLiteral("Apply"));
            QCOMPARE(sectionsOf(QStringLiteral("SetSysConfig")), QStringList{"0"});
            clickText(&dlg, QStringLiteral("Cancel"));
        }
        const CVideoParam after = stored<CVideoParam>(0);
        // "Auto" is stored as display mode 2.
        QCOMPARE(after.nDisplayMode, 2);
        QCOMPARE(after.nStreamPolicy, 1);
        QCOMPARE(after.nVcaRule, 1);
        // Each of the two Apply clicks shows the success text, the second one too, although it
        // wrote nothing.
        QCOMPARE(pops.texts(), (QStringList{"Client configurations saved successfully.",
                                            "Client configurations saved successfully."}));
        SysConfigDlg again(0);
        // A new dialog reads the applied value back from the service.
        QCOMPARE(child<QComboBox>(&again, "cbxDisplay")->currentText(), QStringLiteral("Auto"));
    }

    void failureStopsTheChain()
    {
        PopCatcher pops;
        SysConfigDlg dlg(0);
        dlg.show();
        // Edits three pages: the video protocol, the snapshot format and the mail server.
        choose(child<QComboBox>(&dlg, "cbxProto"), QStringLiteral("UDP"));
        child<QRadioButton>(&dlg, "rbtnFormatBMP")->click();
        typeInto(child<CustomEdit>(&dlg, "SMTPSvr"), QStringLiteral("smtp.example.com"));
        // Makes SetSysConfig for section "2" fail.
        SvcTesting::FailFor(QStringLiteral("SetSysConfig"), QStringLiteral("2"), 1);
        // Pages are saved in order. Section 0 is tried, section 2 fails, and the chain stops
        // before the mail section 202 is tried. The dialog stays open with a single failure
        // pop-up.
        clickText(&dlg, QStringLiteral("OK"));
        QVERIFY(dlg.isVisible());
        QCOMPARE(pops.texts(), QStringList{"Failed to save client configurations."});
        QCOMPARE(stored<CVideoParam>(0).nStreamProtocol, 0);
        QCOMPARE(stored<CSnapshotParam>(2).nSnapFormat, 1);
        QCOMPARE(stored<CEmailParam>(202).strSmtpServer, std::string());
        QCOMPARE(sectionsOf(QStringLiteral("SetSysConfig")), (QStringList{"0", "2"}));
    }

    void startupCheckGuardsEverySave()
    {
        CStartupParam p = stored<CStartupParam>(100);
        // Auto-login on with an empty user name is stored directly, bypassing the page's own
        // check.
        p.nSystemAutoLogin = 1;
        p.strSystemUserName.clear();
        QCOMPARE(svcm()->SetSysConfig(100, &p), 0);
        SvcTesting::ClearJournal();
        PopCatcher pops;
        SysConfigDlg dlg(0);
        dlg.show();
        choose(child<QComboBox>(&dlg, "cbxDisplay"), QStringLiteral("Auto"));
        // Only the video page was edited, but OK is still refused by the startup page's check
        // before any page is written. The dialog stays open on page 0 and shows the username
        // prompt.
        clickText(&dlg, QStringLiteral("OK"));
        QVERIFY(dlg.isVisible());
        QCOMPARE(child<QStackedWidget>(&dlg, "oStackedWidget")->currentIndex(), 0);
        QCOMPARE(pops.texts(), QStringList{"Please enter the username."});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("SetSysConfig")), 0);
    }

    // With QV_SYSCONFIG_SHOTS set to a folder, the Video, Alarm and Email pages are saved there.
    void pagesAsShown()
    {
        const QString dir = qEnvironmentVariable("QV_SYSCONFIG_SHOTS");
        // Skipped unless a folder is given, so ordinary runs produce no pictures.
        if (dir.isEmpty())
            QSKIP("no folder for the pictures");
        QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
        QVERIFY(qss.open(QIODevice::ReadOnly));
        // Applies the application style sheet so the pictures show styled pages. It is cleared at
        // the end so later tests run unstyled.
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        SysConfigDlg dlg(0);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* tree = child<QTreeWidget>(&dlg, "oTreeWidget");
        for (const QString& entry : {QStringLiteral("Video"), QStringLiteral("Alarm"), QStringLiteral("Email")}) {
            QTreeWidgetItem* item = tree->findItems(entry, Qt::MatchExactly | Qt::MatchRecursive).first();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
            // Lets the newly selected page paint before grab() copies the dialog.
            QCoreApplication::processEvents();
            QVERIFY(dlg.grab().save(QDir(dir).filePath(QStringLiteral("sysconfig_%1.png").arg(entry.toLower()))));
        }
        qApp->setStyleSheet(QString());
    }

    void openingNeedsThePermission_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("opens");
        // admin may open the dialog and operator1 may not; each row logs in as its user first.
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("operator") << "operator1" << false;
    }
    void openingNeedsThePermission()
    {
        QFETCH(QString, user);
        QFETCH(bool, opens);
        svcm()->SessionLogout();
        QCOMPARE(SvcTesting::LoginAs(user), 0);
        // Makes OpenSysConfig build a real SysConfigDlg. The factory is reset to null right after
        // the call, so later tests start without it.
        VideoManager::SetSysConfigFactory([](int page, QWidget* parent) -> QDialog* { return new SysConfigDlg(page, parent); });
        QStringList asked;
        // Records one entry per request. A request carrying the dialog records the page it is on;
        // any other request records its message text. The empty reply answers each request without
        // showing anything.
        UiSeam::Scoped seam([&asked](const UiSeam::Request& r) {
            if (auto* dlg = qobject_cast<SysConfigDlg*>(r.dialog))
                asked << QStringLiteral("dialog on page %1")
                             .arg(dlg->findChild<QStackedWidget*>(QStringLiteral("oStackedWidget"))->currentIndex());
            else
                asked << r.text;
            return UiSeam::Reply();
        });
        VideoManager::OpenSysConfig(8, nullptr);
        VideoManager::SetSysConfigFactory(nullptr);
        // Exactly one request is expected: the dialog opened on page 8, or the permission message.
        QCOMPARE(asked, QStringList{opens ? QStringLiteral("dialog on page 8")
                                          : QStringLiteral("You do not have permission for this operation.")});
    }
};
QV_TEST_CLASS(TestSysConfigDlg)

// The settings pages one by one.
class TestSysConfigPages : public QObject
{
    Q_OBJECT
private slots:
    void init() { initFixture(); }
    void cleanup() { svcm()->SessionLogout(); }

    void snapshotCountWithoutItem()
    {
        CSnapshotParam p = stored<CSnapshotParam>(2);
        // A count of 1 matches no item in the list, so the combo box starts with no selection
        // (-1).
        p.nSnapCount = 1;
        QCOMPARE(svcm()->SetSysConfig(2, &p), 0);
        SysConfigPic page;
        QCOMPARE(child<QComboBox>(&page, "SnapNumber")->currentIndex(), -1);
        // Saving with no selection stores a count of 0.
        QCOMPARE(page.SaveConfig(), 0);
        QCOMPARE(stored<CSnapshotParam>(2).nSnapCount, 0);
    }

    void folderLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("taken");
        // 128 characters are taken and 129 are refused, the boundary on either side.
        QTest::newRow("128") << 128 << true;
        QTest::newRow("129") << 129 << false;
    }
    void folderLength()
    {
        QFETCH(int, length);
        QFETCH(bool, taken);
        QString folder = QStringLiteral("/tmp/");
        // "/tmp/" is 5 characters, so a length of 128 appends 123 'f's and the path is exactly
        // `length` characters long.
        folder += QString(length - folder.size(), QLatin1Char('f'));
        PopCatcher pops;
        Seam seam;
        seam.path = folder;
        // The same folder check runs on the snapshot page and the recording page. Each page is
        // deleted before the next is built.
        for (int page = 0; page < 2; ++page) {
            std::unique_ptr<QWidget> w(page == 0 ? static_cast<QWidget*>(new SysConfigPic)
                                                 : static_cast<QWidget*>(new SysConfigRec));
            auto* box = child<CustomEdit>(w.get(), page == 0 ? "oImgPath" : "oLocalPath");
            const QString before = box->text();
            clickText(w.get(), QStringLiteral("Browse..."));
            // A taken folder is shown with a '/' added, so a 128-character answer becomes 129
            // characters in the field. The limit therefore applies to the chosen path before the
            // slash is added.
            QCOMPARE(box->text(), taken ? folder + QLatin1Char('/') : before);
        }
        const QString tooLong = QStringLiteral("The path is too long. Please select a valid one.");
        // On refusal each page shows the message once, which gives two pop-ups.
        const QStringList expected = taken ? QStringList() : QStringList{tooLong, tooLong};
        QCOMPARE(pops.texts(), expected);
    }

    void recordingKeepsDownloadSpeed()
    {
        CRecordParam p = stored<CRecordParam>(3);
        // Download speed is not touched by browsing. Seeding 2 shows that saving the page keeps
        // it.
        p.nDownloadSpeed = 2;
        QCOMPARE(svcm()->SetSysConfig(3, &p), 0);
        QTemporaryDir dir;
        Seam seam;
        seam.path = dir.path();
        SysConfigRec page;
        clickText(&page, QStringLiteral("Browse..."));
        // The first request is the local folder dialog, which proves the first "Browse..." button
        // belongs to the local path.
        QCOMPARE(seam.asked.first().text, QStringLiteral("Local Recording Path"));
        QCOMPARE(page.SaveConfig(), 0);
        const CRecordParam after = stored<CRecordParam>(3);
        QCOMPARE(after.nDownloadSpeed, 2);
        // The stored path carries the same trailing '/' the field shows.
        QCOMPARE(QString::fromStdString(after.strLocalPath), dir.path() + QLatin1Char('/'));
    }

    // A chosen download folder that cannot be written is refused with its name and the reason;
    // one still to be made inside a writable folder is taken.
    void unwritableDownloadFolderIsRefused()
    {
        QTemporaryDir dir;
        // "blocker" is an ordinary file, so any folder chosen beneath it has a file where its
        // parent folder should be.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        PopCatcher pops;
        Seam seam;
        SysConfigRec page;
        auto* box = child<CustomEdit>(&page, "oDownPath");
        const QString before = box->text();
        QPushButton* browse = nullptr;
        for (QPushButton* b : page.findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Browse..."))
                browse = b;   // the last one: "Downloaded Recording Path"
        // A folder under the file: it cannot be created, and the field keeps its old text.
        seam.path = dir.filePath(QStringLiteral("blocker/downloads"));
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(seam.asked.last().text, QStringLiteral("Downloaded Recording Path"));
        QCOMPARE(box->text(), before);
        // The message names both the chosen folder and the file in the way. It is compared through
        // shown() because it is long enough to be elided.
        QCOMPARE(pops.texts(), QStringList{shown(QStringLiteral("The folder \"%1\" cannot be written: \"%2\" is not a folder.")
                                                     .arg(seam.path, blocker.fileName()))});
        QCOMPARE(pops.kinds(), QList<int>{0});

        // A folder whose parents do not exist yet, under a writable folder, is accepted and shown
        // with a trailing '/'.
        seam.path = dir.filePath(QStringLiteral("new/downloads"));
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(box->text(), seam.path + QLatin1Char('/'));
        // The second pick adds no pop-up to the one from the refusal.
        QCOMPARE(pops.texts().size(), 1);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("new"))));   // the check makes nothing
        // The check leaves nothing behind: the folder still holds only the blocker file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("blocker")});
    }

    void alarmBrowseCopiesBesideThePreviousFile()
    {
        QTemporaryDir src;
        const QString chosen = src.filePath(QStringLiteral("motion.wav"));
        QFile f(chosen);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("RIFF-new");
        f.close();
        PopCatcher pops;
        RecordingPlayer player;
        Seam seam;
        seam.path = chosen;
        SysConfigAlarm page;
        auto* field = kindField(&page, 0);
        const QString previous = field->text();
        // The motion field starts with a sound under the data folder's "sounds" directory.
        QVERIFY(previous.startsWith(dataDir() + QStringLiteral("sounds")));
        // The previous file's bytes are kept so the test can prove the browse did not overwrite
        // it.
        QByteArray original;
        {
            QFile old(previous);
            QVERIFY(old.open(QIODevice::ReadOnly));
            original = old.readAll();
        }
        browseKind(&page, 0);
        // A file of that name is already beside the previous one: kept, not overwritten.
        QCOMPARE(field->text(), previous);
        QFile kept(previous);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), original);

        // Renamed so that no file of that name sits beside the previous one. This time the chosen
        // file is copied there and the field changes to the copy.
        QFile::rename(chosen, src.filePath(QStringLiteral("fresh.wav")));
        seam.path = src.filePath(QStringLiteral("fresh.wav"));
        browseKind(&page, 0);
        const QString copy = QFileInfo(previous).absolutePath() + QStringLiteral("/fresh.wav");
        QCOMPARE(field->text(), copy);
        QVERIFY(QFile::exists(copy));
        // The source stays where it was, so browsing copies the file and does not move it.
        QVERIFY(QFile::exists(src.filePath(QStringLiteral("fresh.wav"))));

        // The test buttons in form order: the hidden group's, then motion detection's.
        QTest::mouseClick(page.findChildren<QPushButton*>(QStringLiteral("btnTest")).at(1), Qt::LeftButton);
        // Exactly one start request, for the copied file, with mode 0, and no pop-up.
        QCOMPARE(player.starts.size(), 1);
        QCOMPARE(player.starts.first().file, copy);
        QCOMPARE(player.starts.first().mode, 0);
        QVERIFY(pops.texts().isEmpty());
        // Saving writes the field's path into strMotionSound of section 200.
        QCOMPARE(page.SaveConfig(), 0);
        QCOMPARE(QString::fromStdString(stored<CAlarmParam>(200).strMotionSound), copy);
    }

    void alarmEmptyFieldCopiesIntoSounds()
    {
        CAlarmParam p = stored<CAlarmParam>(200);
        // With the "other" sound field empty there is no previous file to copy beside.
        p.strOtherAlarmSound.clear();
        QCOMPARE(svcm()->SetSysConfig(200, &p), 0);
        QTemporaryDir src;
        QFile f(src.filePath(QStringLiteral("ding.wav")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
        f.close();
        Seam seam;
        seam.path = f.fileName();
        SysConfigAlarm page;
        browseKind(&page, 4);
        // With no previous file, the copy goes into the data folder's "sounds" directory. The file
        // dialog also opens there, as the first request's dir shows.
        QCOMPARE(kindField(&page, 4)->text(), dataDir() + QStringLiteral("sounds/ding.wav"));
        QCOMPARE(seam.asked.first().dir, dataDir() + QStringLiteral("sounds"));
    }

    void alarmFailedCopyKeepsTheField()
    {
        // The previous file's folder is a file: nothing can be copied there.
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        CAlarmParam p = stored<CAlarmParam>(200);
        // The tampering sound's folder is the blocker file, so a copy beside it cannot be written.
        p.strTamperingSound = (dir.filePath(QStringLiteral("blocker")) + QStringLiteral("/old.wav")).toStdString();
        QCOMPARE(svcm()->SetSysConfig(200, &p), 0);
        QFile f(dir.filePath(QStringLiteral("new.wav")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        PopCatcher pops;
        Seam seam;
        seam.path = f.fileName();
        SysConfigAlarm page;
        auto* field = kindField(&page, 1);
        const QString before = field->text();
        browseKind(&page, 1);
        // A failed copy leaves the field unchanged and shows a single "Failed to write file."
        // pop-up.
        QCOMPARE(field->text(), before);
        QCOMPARE(pops.texts(), QStringList{"Failed to write file."});
    }

    void alarmTimesAndRepeat()
    {
        SysConfigAlarm page;
        auto* after = child<CustomEdit>(&page, "oAlarmDnT");
        // Values above 86400 are cut to 86400 when Return ends editing.
        typeInto(after, QStringLiteral("99999"));
        QCOMPARE(after->text(), QStringLiteral("86400"));
        // An empty "before" time is saved as 0.
        typeInto(child<CustomEdit>(&page, "oAlarmUpT"), QString());
        // The repeat radio button named for 10 stores a repeat count of 10.
        child<QRadioButton>(&page, "rbtnTimes_10")->click();
        QCOMPARE(page.SaveConfig(), 0);
        const CAlarmParam p = stored<CAlarmParam>(200);
        QCOMPARE(p.nPlayAfterSec, 86400);
        QCOMPARE(p.nPlayBeforeSec, 0);
        QCOMPARE(p.nRepeatTimes, 10);
    }

    void serviceAsksBeforeTicking_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ticked");
        // Answering no leaves the box unticked and the interval list disabled; yes ticks it and
        // enables the list.
        QTest::newRow("no") << 0 << false;
        QTest::newRow("yes") << 1 << true;
    }
    void serviceAsksBeforeTicking()
    {
        QFETCH(int, answer);
        QFETCH(bool, ticked);
        Seam seam;
        seam.yes = answer;
        SysConfigService page;
        auto* sync = child<CustomCheck>(&page, "EnableSync");
        auto* interval = child<QComboBox>(&page, "oInterval");
        QVERIFY(!interval->isEnabled());
        clickCheck(sync);
        QCOMPARE(seam.asked.size(), 1);
        QCOMPARE(seam.asked.first().text, QStringLiteral("The device time will sync with your PC. Continue?"));
        QCOMPARE(sync->isChecked(), ticked);
        QCOMPARE(interval->isEnabled(), ticked);
        // Unticking asks nothing (the request count stays 1) and disables the list again.
        if (ticked) {
            clickCheck(sync);
            QCOMPARE(seam.asked.size(), 1);
            QVERIFY(!interval->isEnabled());
        }
    }

    void audioListsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Chs") << "Chs" << QStringList{"G.711U", "G.711A", "AAC-LC"};
        QTest::newRow("Eng") << "Eng" << QStringList{"G.711U", "G.711A"};
    }
    void audioListsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, items);
        std::string code = language.toStdString();
        // The language code is stored as a std::string in section 901 before the page is built,
        // since the page reads it when it is made.
        QCOMPARE(svcm()->SetSysConfig(901, &code), 0);
        SysConfigAudio page;
        auto* encode = child<QComboBox>(&page, "oEncode");
        auto* sample = child<QComboBox>(&page, "oSample");
        QStringList shown;
        for (int i = 0; i < encode->count(); ++i)
            shown << encode->itemText(i);
        QCOMPARE(shown, items);
        // The sample rate list is disabled for both languages' first codec. It is enabled only
        // while AAC-LC is selected.
        QVERIFY(!sample->isEnabled());
        if (language == QLatin1String("Chs")) {
            choose(encode, QStringLiteral("AAC-LC"));
            QVERIFY(sample->isEnabled());
            choose(sample, QStringLiteral("16"));
            // Going back to a G.711 codec resets the sample rate to "8" and disables its list
            // again.
            choose(encode, QStringLiteral("G.711A"));
            QCOMPARE(sample->currentText(), QStringLiteral("8"));
            QVERIFY(!sample->isEnabled());
        }
    }

    void serialPortEnablesItsLists()
    {
        SysConfigSerial page;
        auto* port = child<QComboBox>(&page, "oPort");
        auto* baud = child<QComboBox>(&page, "oBaud");
        // Port "None" keeps the baud list disabled; choosing a port enables it.
        QCOMPARE(port->currentText(), QStringLiteral("None"));
        QVERIFY(!baud->isEnabled());
        choose(port, QStringLiteral("COM2"));
        QVERIFY(baud->isEnabled());
        QCOMPARE(page.SaveConfig(), 0);
        // "COM2" is stored as comNum 1.
        QCOMPARE(stored<CCommParam>(101).comNum, 1);
    }

    void videoGpuNotice_data()
    {
        QTest::addColumn<int>("able");
        QTest::addColumn<int>("storedGpu");
        QTest::addColumn<QString>("text");
        // When the computer can use the GPU, the H264 label shows, mode 1 is stored and the
        // restart notice appears. When it cannot, mode 0 is stored and the not-supported notice
        // appears.
        QTest::newRow("able") << 1 << 1 << "GPU mode will take effect after software restart.";
        QTest::newRow("unable") << 0 << 0 << "GPU mode is not supported by the computer.";
    }
    void videoGpuNotice()
    {
        QFETCH(int, able);
        QFETCH(int, storedGpu);
        QFETCH(QString, text);
        SvcTesting::SetGpuAbility(able, able);
        PopCatcher pops;
        SysConfigVideo page;
        auto* gpu = child<CustomCheck>(&page, "cbxGPU");
        page.show();
        gpu->show();   // the form hides it; a form that shows it takes this branch
        clickCheck(gpu);
        // The H264 label's visibility follows the reported ability.
        QCOMPARE(child<QLabel>(&page, "label_H264")->isVisibleTo(&page), able == 1);
        QCOMPARE(page.SaveConfig(), 0);
        QCOMPARE(stored<CVideoParam>(0).nGpuMode, storedGpu);
        QCOMPARE(pops.texts(), QStringList{text});
    }

    void defaultRestoresAtOnce()
    {
        CLogParam p;
        // Non-default log periods, so the restore has something to change.
        p.opLogPeriod = 3;
        p.alarmLogPeriod = 0;
        QCOMPARE(svcm()->SetSysConfig(102, &p), 0);
        PopCatcher pops;
        // The seam answers yes (its default) to any confirmation the Default button asks.
        Seam seam;
        {
            SysConfigDlg dlg(0);
            // Default on the log page restores the values at once: the combo box shows "30 Days",
            // the defaults are already stored, and the Cancel that follows leaves them stored.
            click(child<QWidget>(&dlg, "SysConfigLog"), "btnPublic");
            QCOMPARE(child<QComboBox>(&dlg, "oOpLog")->currentText(), QStringLiteral("30 Days"));
            clickText(&dlg, QStringLiteral("Cancel"));
        }
        QVERIFY(stored<CLogParam>(102) == CLogParam());
        // A restore reports "System configurations", while the dialog's OK reports "Client
        // configurations".
        QCOMPARE(pops.texts(), QStringList{"System configurations saved successfully."});
    }
};
QV_TEST_CLASS(TestSysConfigPages)

// The e-mail page: test letters and Default.
class TestSysConfigMail : public QObject
{
    Q_OBJECT

    QStringList outbox()
    {
        // Letters are read as .eml files in name order.
        QDir dir(dataDir() + QStringLiteral("outbox"));
        QStringList texts;
        for (const QString& n : dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(n));
            // The result of open is not checked, so a file that cannot be read adds an empty text.
            f.open(QIODevice::ReadOnly);
            texts << QString::fromUtf8(f.readAll());
        }
        return texts;
    }

private slots:
    void init()
    {
        initFixture();
        // Empties the outbox so each test counts only its own letters.
        QDir(dataDir() + QStringLiteral("outbox")).removeRecursively();
    }
    void cleanup() { svcm()->SessionLogout(); }

    void testLetterToTheFilledRecipient()
    {
        PopCatcher pops;
        SysConfigMail page;
        typeInto(child<CustomEdit>(&page, "SMTPSvr"), QStringLiteral("smtp.example.com"));
        typeInto(child<CustomEdit>(&page, "Sender"), QStringLiteral("vms@example.com"));
        // Only the second recipient field is filled, and the letter goes to that address.
        typeInto(child<CustomEdit>(&page, "Receiver2"), QStringLiteral("guard@example.com"));
        QCOMPARE(child<CustomEdit>(&page, "Receiver2")->text(), QStringLiteral("guard@example.com"));
        clickText(&page, QStringLiteral("Send Test Email"));
        const QStringList letters = outbox();
        QCOMPARE(letters.size(), 1);
        QVERIFY(letters.first().contains(QStringLiteral("To: guard@example.com\r\n")));
        QVERIFY(letters.first().contains(QStringLiteral("From: vms@example.com\r\n")));
        QCOMPARE(pops.texts(), QStringList{"Successfully sent mail to [guard@example.com]."});
        // Sending a test letter does not save the page: the stored SMTP server stays empty.
        QCOMPARE(stored<CEmailParam>(202).strSmtpServer, std::string());
    }

    void testLetterChecks_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("auth");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("text");
        // The rows follow the order of the checks: server, then user name (only when
        // authentication is ticked), then recipient. An address without '@' passes these checks
        // and fails only at sending.
        QTest::newRow("no server") << "" << false << "a@b.c" << "Please enter the SMTP server address.";
        QTest::newRow("no user") << "smtp" << true << "a@b.c" << "Please enter the username.";
        QTest::newRow("no recipient") << "smtp" << false << "" << "Please enter the recipient's address.";
        QTest::newRow("no at sign") << "smtp" << false << "guard"
                                    << "Failed to send mail to [guard].(Failed to send the email. Please check the "
                                       "recipient's address.)";
    }
    void testLetterChecks()
    {
        QFETCH(QString, server);
        QFETCH(bool, auth);
        QFETCH(QString, recipient);
        QFETCH(QString, text);
        PopCatcher pops;
        SysConfigMail page;
        typeInto(child<CustomEdit>(&page, "SMTPSvr"), server);
        if (auth)
            clickCheck(child<CustomCheck>(&page, "UseAuth"));
        typeInto(child<CustomEdit>(&page, "Receiver1"), recipient);
        clickText(&page, QStringLiteral("Send Test Email"));
        QCOMPARE(pops.texts(), QStringList{shown(text)});
        // None of the failing cases leaves a letter in the outbox.
        QVERIFY(outbox().isEmpty());
    }

    void defaultEmptiesThePassword()
    {
        CEmailParam p;
        p.strSmtpServer = "smtp.example.com";
        p.strPassword = "Secret-1";
        p.nUseAuth = 1;
        QCOMPARE(svcm()->SetSysConfig(202, &p), 0);
        PopCatcher pops;
        Seam seam;
        SysConfigMail page;
        // The stored password is shown in the field.
        QCOMPARE(child<CustomEdit>(&page, "Password")->text(), QStringLiteral("Secret-1"));
        clickText(&page, QStringLiteral("Default"));
        // Default asks for confirmation, then clears the password and the server and stores the
        // result at once, with a single success pop-up.
        QCOMPARE(seam.asked.first().text, QStringLiteral("Restore values to the defaults?"));
        QCOMPARE(child<CustomEdit>(&page, "Password")->text(), QString());
        QCOMPARE(child<CustomEdit>(&page, "SMTPSvr")->text(), QString());
        QCOMPARE(pops.texts(), QStringList{"System configurations saved successfully."});
    }
};
QV_TEST_CLASS(TestSysConfigMail)

// Export and import of the configuration archive.
class TestSysConfigArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Reads one named entry in full. An archive that cannot be opened, or a missing name, gives an
    // empty array. zip_discard closes the archive without writing to it.
    static QByteArray entry(const QString& zipPath, const char* name)
    {
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
        if (!z)
            return QByteArray();
        QByteArray out;
        zip_stat_t st;
        if (zip_stat(z, name, 0, &st) == 0) {
            zip_file_t* f = zip_fopen(z, name, 0);
            out.resize(static_cast<int>(st.size));
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
        zip_discard(z);
        return out;
    }

    // Entry names in index order; an archive that cannot be opened gives an empty list.
    static QStringList entries(const QString& zipPath)
    {
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
        QStringList out;
        if (!z)
            return out;
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
            out << QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
        zip_discard(z);
        return out;
    }

    // A copy of a good archive with one more entry.
    static bool addEntry(const QString& zipPath, const char* name, const QByteArray& data)
    {
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), 0, &err);
        if (!z)
            return false;
        // The buffer is not freed by libzip (freep is 0) and is read only when zip_close writes
        // the archive, so `data` must stay alive until then, which the caller's reference ensures.
        zip_source_t* s = zip_source_buffer(z, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        // ZIP_FL_OVERWRITE replaces an entry of the same name, which is how the range and large
        // flaws swap an existing section file.
        const bool ok = s && zip_file_add(z, name, s, ZIP_FL_OVERWRITE) >= 0;
        // Returns true only if both the add and the write on close succeed.
        return zip_close(z) == 0 && ok;
    }

    static void restart()
    {
        svcm()->SessionLogout();
        QCOMPARE(svcm()->CleanupService(), 0);
        // Called between shutting the service down and starting it again. The round-trip test
        // shows an import takes effect only after this sequence.
        svcm()->TakeImportCfgEffect();
        QCOMPARE(SvcTesting::Start(), 0);
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
    }

private slots:
    // The temporary folder is shared by all tests of this class, so files from earlier tests
    // remain in it.
    void init() { initFixture(); }
    void cleanup()
    {
        svcm()->SessionLogout();
        // Removes any staged import, so a test that fails halfway does not leave one for the next.
        QDir(dataDir() + QStringLiteral("import")).removeRecursively();
    }

    void exportImportRoundTrip()
    {
        CEmailParam mail = stored<CEmailParam>(202);
        // A password and display mode 1 are stored before export. The password is checked below to
        // stay out of the archive, and the display mode proves the import restores it.
        mail.strPassword = "Mail-Secret-9";
        QCOMPARE(svcm()->SetSysConfig(202, &mail), 0);
        CVideoParam video = stored<CVideoParam>(0);
        video.nDisplayMode = 1;
        QCOMPARE(svcm()->SetSysConfig(0, &video), 0);
        PopCatcher pops;
        sysConfig_Maintenance page;
        Seam seam;
        // The dialog adds the suffix to a bare name; the page writes the name it answers.
        const QString zipPath = m_dir.filePath(QStringLiteral("config_data.bak"));
        seam.path = zipPath;
        QTest::mouseClick(buttonByText(&page, QStringLiteral("Export Configuration")), Qt::LeftButton);
        // The save dialog starts at the export start path for "config_data" and offers the suffix
        // "zip".
        QCOMPARE(seam.asked.first().dir, ExportDir::StartPath(QStringLiteral("config_data")));
        QCOMPARE(seam.asked.first().defaultSuffix, QStringLiteral("zip"));
        QVERIFY(QFile::exists(zipPath));
        QVERIFY(!QFile::exists(zipPath + QStringLiteral(".zip")));
        // The archive holds 12 entries.
        QCOMPARE(entries(zipPath).size(), 12);
        QFile raw(zipPath);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // The password appears nowhere in the archive's bytes, and the mail section has no
        // Password key but keeps the server field.
        QVERIFY(!raw.readAll().contains("Mail-Secret-9"));
        QVERIFY(!entry(zipPath, "section_202.json").contains("Password"));
        QVERIFY(entry(zipPath, "section_202.json").contains("strSmtpServer"));

        // Changed after the export so the import has a visible effect to undo.
        video.nDisplayMode = 2;
        QCOMPARE(svcm()->SetSysConfig(0, &video), 0);
        seam.path = zipPath;
        QTest::mouseClick(buttonByText(&page, QStringLiteral("Import Configuration")), Qt::LeftButton);
        QCOMPARE(pops.texts(), (QStringList{"Configuration files exported successfully.",
                                            shown(QStringLiteral("Configuration files imported successfully. The new "
                                                                 "configuration will take effect after your next "
                                                                 "login."))}));
        // Right after the import the stored value is unchanged. After a restart it is the exported
        // 1, and the password is still the stored one although the archive left it out.
        QCOMPARE(stored<CVideoParam>(0).nDisplayMode, 2);
        restart();
        QCOMPARE(stored<CVideoParam>(0).nDisplayMode, 1);
        QCOMPARE(stored<CEmailParam>(202).strPassword, std::string("Mail-Secret-9"));
        // The staging folder is gone once the import has been applied.
        QVERIFY(!QFileInfo::exists(dataDir() + QStringLiteral("import")));
    }

    void flawedArchivesStageNothing_data()
    {
        QTest::addColumn<QString>("flaw");
        QTest::newRow("corrupt") << "corrupt";
        QTest::newRow("dot-dot entry") << "../x";
        QTest::newRow("absolute entry") << "/tmp/x";
        QTest::newRow("unknown entry") << "notes.txt";
        QTest::newRow("out of range") << "range";
        QTest::newRow("too large") << "large";
    }
    void flawedArchivesStageNothing()
    {
        QFETCH(QString, flaw);
        const QString zipPath = m_dir.filePath(QStringLiteral("flawed.zip"));
        // The temporary folder is shared across rows, so an archive left by an earlier row is
        // removed before a fresh export.
        QFile::remove(zipPath);
        QCOMPARE(svcm()->ExportSysConfig(zipPath.toStdString()), 0);
        if (flaw == QLatin1String("corrupt")) {
            QFile f(zipPath);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const QByteArray all = f.readAll();
            f.seek(0);
            // Keeps the first half of the bytes and then shrinks the file, so the archive really
            // ends halfway.
            f.write(all.left(all.size() / 2));
            f.resize(all.size() / 2);
        } else if (flaw == QLatin1String("range")) {
            // Changes nRepeatTimes from 1 to 7, written with and without a space after the colon
            // so either JSON layout matches.
            QVERIFY(addEntry(zipPath, "section_200.json", entry(zipPath, "section_200.json").replace("\"nRepeatTimes\":1", "\"nRepeatTimes\":7").replace("\"nRepeatTimes\": 1", "\"nRepeatTimes\": 7")));
        } else if (flaw == QLatin1String("large")) {
            // 71680 spaces followed by "{}" make a section that is valid JSON once whitespace is
            // skipped, so only its size is at fault.
            QVERIFY(addEntry(zipPath, "section_0.json", QByteArray(70 * 1024, ' ') + "{}"));
        } else {
            // Adds an entry with the row's name and the content "{}": a path with "..", an
            // absolute path, or an unknown name.
            QVERIFY(addEntry(zipPath, flaw.toUtf8().constData(), "{}"));
        }
        // Listed before the import so any file extracted into the archive's folder shows as a
        // difference.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        PopCatcher pops;
        Seam seam;
        seam.path = zipPath;
        sysConfig_Maintenance page;
        QTest::mouseClick(buttonByText(&page, QStringLiteral("Import Configuration")), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{"Failed to import configuration files."});
        // A flawed archive leaves no staging folder behind, and no file beside the archive or
        // where a "../x" entry would land.
        QVERIFY(!QFileInfo::exists(dataDir() + QStringLiteral("import")));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(!QFileInfo::exists(QFileInfo(dataDir()).absolutePath() + QStringLiteral("/x")));
        // Called directly, the import returns 5034 for every flaw in the table.
        QCOMPARE(svcm()->ImportSysConfig(zipPath.toStdString()), 5034);
    }

    void needsThePermission()
    {
        svcm()->SessionLogout();
        QCOMPARE(SvcTesting::LoginAs(QStringLiteral("operator1")), 0);
        const QString zipPath = m_dir.filePath(QStringLiteral("op.zip"));
        // operator1 is refused on both export and import, and the refused export creates no file.
        QVERIFY(svcm()->ExportSysConfig(zipPath.toStdString()) != 0);
        QVERIFY(!QFile::exists(zipPath));
        QVERIFY(svcm()->ImportSysConfig(zipPath.toStdString()) != 0);
    }
};
QV_TEST_CLASS(TestSysConfigArchive)

#include "tst_admin_sysconfig.moc"
