#include "qv_test.h"
#include "CCommonUtil.h"
#include "frame.h"
#include "live_form.h"
#include "login_dlg.h"
#include "shell_auxiliary_monitor_form.h"
#include "shell_custom_tab_widget.h"
#include "shell_frame_title.h"
#include "shell_pic_transfer_thread.h"
#include "shell_state_token.h"
#include "shell_testutil.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSemaphore>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <memory>

using namespace shelltest;


namespace {

QString dataDir()
{
    // Callers append file names straight to this path, as in dataDir() + "config.ini", so it must
    // already end with a separator.
    return QString::fromStdString(CCommonUtil::GetDefaultDataPath());
}

CViewRes channelRes(CHN_ID id, int stream)
{
    CViewRes r;
    // Kind 0 is the channel form; ReadScreen in screenKeys hands such a pane back with kind 0, its
    // channelId and its stream.
    r.kind = 0;
    r.channelId = id;
    r.stream = stream;
    return r;
}

CViewRes sequenceRes(int id)
{
    CViewRes r;
    // Kind 1 is the sequence form, where only seqId is set.
    r.kind = 1;
    r.seqId = id;
    return r;
}

void writeImage(const QString& path, int w, int h)
{
    // A solid RGB32 image can be saved as either JPEG or PNG, and save picks the format from the
    // file suffix.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    // QVERIFY returns only from this helper on failure; the calling test goes on running.
    QVERIFY(img.save(path));
}

} // namespace

class TestFrameState : public QObject
{
    Q_OBJECT

    Frame* m_frame = nullptr;
    CCustomTabWidget* tabs() { return m_frame->Title()->GetTabWidget(); }
    // Yields null when the page at that index is not a LiveForm; the tests use indices 1 to 4 as
    // the live pages.
    LiveForm* live(int page) { return qobject_cast<LiveForm*>(m_frame->Page(page)); }

    QVariant stateValue(const QString& group, const char* key)
    {
        QSettings s(dataDir() + "config.ini", QSettings::IniFormat);
        return s.value(group + "/" + key);
    }
    void writeState(const QString& group, const QString& open, const QString& current)
    {
        QSettings s(dataDir() + "config.ini", QSettings::IniFormat);
        // Raw strings are written so that restoreRules can feed malformed or disallowed values to
        // RestoreState.
        s.setValue(group + "/LastOpenPage", open);
        s.setValue(group + "/CurrentPage", current);
    }
    // Renames a demo user in the store (a separate connection of the test).
    void renameUser(const QString& from, const QString& to)
    {
        {
            // A named connection keeps this one apart from the default connection. The inner block
            // ends db and the query before removeDatabase, which Qt needs in order to release the
            // connection.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rename");
            db.setDatabaseName(SvcTesting::StorePath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare("UPDATE users SET name = ? WHERE name = ?");
            q.addBindValue(to);
            q.addBindValue(from);
            QVERIFY(q.exec());
            // Exactly one row must change; this fails if the user is missing or the name occurs
            // twice.
            QCOMPARE(q.numRowsAffected(), 1);
        }
        QSqlDatabase::removeDatabase("rename");
    }

private slots:
    void initTestCase()
    {
        // Registers quintptr under that name so it can travel in queued signals and QVariant.
        qRegisterMetaType<quintptr>("quintptr");
    }
    void init()
    {
        resetSite();
        // Only *.ini files are removed, so every test starts without saved state, while other data
        // in the folder stays.
        QDir data(dataDir());
        for (const QString& f : data.entryList({"*.ini"}, QDir::Files))
            data.remove(f);
        LoginDlg::GetInstance()->hide();
        m_frame = new Frame(nullptr);
    }
    void cleanup()
    {
        delete m_frame;
        m_frame = nullptr;
        // Processes deleteLater calls made while the frame was being destroyed, so those objects
        // are gone before the next init.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Home and live view 1 (current) in the main window, playback in an auxiliary window: saved
    // at logout, back at the next login.
    void windowsSavedAndRestored()
    {
        login("admin");
        m_frame->InitAfterLogin();
        m_frame->show();
        m_frame->showTab_slot(PAGE_BTN_LIVE);
        // Moving playback into an auxiliary window leaves home (0) and live view (1) in the main
        // tabs, with 1 current.
        m_frame->OnDragTabOut(static_cast<TAB_PAGE_E>(FRAME_PAGE_PLAYBACK));
        QCOMPARE(tabs()->GetTabIds(), (QList<int>{0, 1}));
        QCOMPARE(int(tabs()->GetCurrentTab()), 1);

        // Hiding the frame saves the state. In LastOpenPage the page ids of one window are joined
        // by _ and the windows by %, main window first. CurrentPage holds each window's current
        // tab in the same order, here "1%5".
        m_frame->ShowFrame(false);
        QCOMPARE(stateValue("127.0.0.1_admin", "LastOpenPage").toString(), QStringLiteral("0_1%5"));
        QCOMPARE(stateValue("127.0.0.1_admin", "CurrentPage").toString(), QStringLiteral("1%5"));
        // After the save the main window is back to the home tab alone and every auxiliary window
        // is closed.
        QCOMPARE(tabs()->GetTabIds(), QList<int>{0});
        QVERIFY(m_frame->AuxWindows().isEmpty());

        CServiceManager::GetInstance()->SessionLogout();
        login("admin");
        // Showing the frame after a new login restores both windows and their current tabs from
        // the saved group.
        m_frame->ShowFrame(true);
        QVERIFY(m_frame->isVisible());
        QCOMPARE(tabs()->GetTabIds(), (QList<int>{0, 1}));
        QCOMPARE(int(tabs()->GetCurrentTab()), 1);
        QCOMPARE(m_frame->AuxWindows().size(), 1);
        AuxiliaryMonitorForm* aux = m_frame->AuxWindows().first();
        QVERIFY(aux->isVisible());
        QCOMPARE(aux->GetTabIds(), QList<int>{5});
        QCOMPARE(int(aux->GetCurrentTab()), 5);
        QVERIFY(m_frame->Page(FRAME_PAGE_PLAYBACK)->isVisible());
    }

    // What a stored state restores, read back by saving again.
    void restoreRules_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("openAfter");
        QTest::addColumn<QString>("currentAfter");
        // With nothing stored, only home is open and current.
        QTest::newRow("first login") << "admin" << "" << "" << "0" << "0";
        QTest::newRow("as saved") << "admin" << "0_1_6%5_10%8" << "6%10%8" << "0_1_6%5_10%8" << "6%10%8";
        // operator3 may not open page 1, so 1 is dropped from the main window and its current
        // falls back to home (0). The auxiliary window's current id 1 is not among its tabs, so
        // its current falls back to 10.
        QTest::newRow("current not allowed") << "operator3" << "0_5_1%10" << "1%1" << "0_5%10" << "0%10";
        // A window with no entry in CurrentPage is dropped: the third window, 10, has none here.
        QTest::newRow("fewer current ids") << "admin" << "0_1%5%10" << "1%5" << "0_1%5" << "1%5";
        // An empty window part is dropped together with its current entry, 0.
        QTest::newRow("window without tabs") << "admin" << "0_1%%10" << "1%0%10" << "0_1%10" << "1%10";
        // Home is removed from an auxiliary window, and that window's current falls to its
        // remaining tab, 5.
        QTest::newRow("home stays in the main window") << "admin" << "0%0_5" << "0%0" << "0%5" << "0%5";
        // A page stays only in the first window that lists it. The auxiliary window loses 5, and
        // its current moves to 10.
        QTest::newRow("page in two windows") << "admin" << "0_5%5_10" << "5%5" << "0_5%10" << "5%10";
        // Ids that are unknown (99, -3) or not numbers (x) are skipped; 2 is kept.
        QTest::newRow("unknown ids") << "admin" << "0_99_x_-3_2" << "2" << "0_2" << "2";
    }
    void restoreRules()
    {
        QFETCH(QString, user);
        QFETCH(QString, open);
        QFETCH(QString, current);
        QFETCH(QString, openAfter);
        QFETCH(QString, currentAfter);
        login(user.toUtf8().constData());
        writeState("127.0.0.1_" + user, open, current);
        m_frame->RestoreState();
        // Saving right after restoring turns the restored state back into strings that can be
        // compared.
        m_frame->SaveState();
        QCOMPARE(stateValue("127.0.0.1_" + user, "LastOpenPage").toString(), openAfter);
        QCOMPARE(stateValue("127.0.0.1_" + user, "CurrentPage").toString(), currentAfter);
    }

    // The history goes to the first live page of the main window's page stack, up to the
    // first empty part.
    void historyRestored_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("history");
        QTest::addColumn<int>("page");          // live page that gets it, 0 none
        QTest::addColumn<QList<long long>>("channels");
        // History ids are joined by _. In "12_34__56" the empty part stops the list after 12 and
        // 34. Page 2 gets them because it comes before page 1 in the main window's open list
        // "0_2_1".
        QTest::newRow("stops at the empty part") << "0_2_1" << "12_34__56" << 2 << QList<long long>{12, 34};
        // Ids above 32 bits, such as 4294967297, are parsed without truncation.
        QTest::newRow("64-bit ids") << "0_3" << "4294967297_5" << 3 << QList<long long>{4294967297LL, 5};
        QTest::newRow("leading empty part") << "0_1" << "_12" << 1 << QList<long long>{};
        QTest::newRow("nothing saved") << "0_1" << "" << 1 << QList<long long>{};
        // Page 5 is not a live page, so no recover_history is emitted at all.
        QTest::newRow("no live page open") << "0_5" << "12" << 0 << QList<long long>{};
    }
    void historyRestored()
    {
        QFETCH(QString, open);
        QFETCH(QString, history);
        QFETCH(int, page);
        QFETCH(QList<long long>, channels);
        login("admin");
        writeState("127.0.0.1_admin", open, "0");
        {
            QSettings s(dataDir() + "config.ini", QSettings::IniFormat);
            s.setValue("127.0.0.1_admin/HistoryId", history);
        }
        QList<QPair<int, QList<long long>>> got;
        // Records which live page emitted recover_history and with which ids; page 0 in the data
        // means no emission is expected.
        for (int p = 1; p <= 4; ++p)
            connect(live(p), &LiveForm::recover_history, this,
                    [&got, p](std::list<CHN_ID>& l) { got.append({p, QList<long long>(l.begin(), l.end())}); });
        m_frame->RestoreState();
        if (page == 0)
            QVERIFY(got.isEmpty());
        else
            QCOMPARE(got, (QList<QPair<int, QList<long long>>>{{page, channels}}));
        // The service's own list was emptied first.
        std::list<CHN_ID> left;
        // RestoreState clears the service's history even when nothing is handed to a page.
        CServiceManager::GetInstance()->HisGetHistoryList(left);
        QVERIFY(left.empty());
    }

    // At logout the history moves from the service into the file, also after a lost login.
    void historySaved()
    {
        login("admin");
        std::list<CHN_ID> seeded;
        CServiceManager::GetInstance()->HisGetHistoryList(seeded);
        // The demo site seeds four history ids at login.
        QCOMPARE(int(seeded.size()), 4);
        // The logout comes before SaveState, yet the history is still taken from the service.
        CServiceManager::GetInstance()->SessionLogout();
        m_frame->SaveState();
        QStringList ids;
        for (CHN_ID id : seeded)
            ids << QString::number(id);
        // Ids are stored in the service's order, joined by _.
        QCOMPARE(stateValue("127.0.0.1_admin", "HistoryId").toString(), ids.join('_'));
        std::list<CHN_ID> left;
        CServiceManager::GetInstance()->HisGetHistoryList(left);
        QVERIFY(left.empty());
    }

    // Detector and access-control alarm filters are saved as ids joined by % in list order, so {3,
    // 1} becomes "3%1", not sorted. Restoring passes the parsed lists back to the service.
    void alarmFilters()
    {
        login("admin");
        CServiceManager* svc = CServiceManager::GetInstance();
        std::list<long long> panel{3, 1};
        std::list<long long> door{100450};
        svc->InitAlarmSubType(panel, door);
        m_frame->SaveState();
        QCOMPARE(stateValue("127.0.0.1_admin", "DetectorAlarm").toString(), QStringLiteral("3%1"));
        QCOMPARE(stateValue("127.0.0.1_admin", "AccessCtrlAlarm").toString(), QStringLiteral("100450"));

        {
            QSettings s(dataDir() + "config.ini", QSettings::IniFormat);
            // A 64-bit id must survive parsing, and an empty string restores an empty list.
            s.setValue("127.0.0.1_admin/DetectorAlarm", "9%4294967299");
            s.setValue("127.0.0.1_admin/AccessCtrlAlarm", "");
        }
        m_frame->RestoreState();
        svc->GetAlarmType(ALARM_GROUP_ALARM_PANEL, panel);
        svc->GetAlarmType(ALARM_GROUP_ACCESS_CTRL, door);
        QCOMPARE(panel, (std::list<long long>{9, 4294967299LL}));
        QVERIFY(door.empty());

        // Both empty: the call is made all the same.
        {
            QSettings s(dataDir() + "config.ini", QSettings::IniFormat);
            s.setValue("127.0.0.1_admin/DetectorAlarm", "");
        }
        // Clearing the journal limits the call count to this RestoreState alone.
        SvcTesting::ClearJournal();
        m_frame->RestoreState();
        // InitAlarmSubType is called once even though both stored strings are empty.
        QCOMPARE(SvcTesting::CountCalls("InitAlarmSubType"), 1);
        svc->GetAlarmType(ALARM_GROUP_ALARM_PANEL, panel);
        QVERIFY(panel.empty());
    }

    // Live screens: the keys per pane, read back to the same view.
    void screenKeys()
    {
        QFile::remove(dataDir() + "keys_screen.ini");
        QSettings ini(dataDir() + "keys_screen.ini", QSettings::IniFormat);
        CViewBean first;
        first.layout = 8;
        first.panes[0] = sequenceRes(9);
        first.panes[1] = channelRes(7, 1);
        // A default CViewRes is a pane that plays nothing.
        first.panes[5] = CViewRes();   // a resource that plays nothing
        first.panes[63] = channelRes(4294967297LL, 0);
        ini.beginGroup("screen0");
        Frame::WriteScreen(first, &ini);
        // Only the assigned panes are written: four panes with three keys each, plus layout, make
        // 13 keys.
        QCOMPARE(ini.childKeys().size(), 13);
        // A sequence pane is written with its seqId as ResId, PlayType 6 and Stream 0; a channel
        // pane gets PlayType 2. The empty pane is written as ResId -1, PlayType 0 and Stream 255.
        const QList<QPair<QString, long long>> expected = {
            {"live0ResId", 9}, {"live0PlayType", 6}, {"live0Stream", 0},
            {"live1ResId", 7}, {"live1PlayType", 2}, {"live1Stream", 1},
            {"live5ResId", -1}, {"live5PlayType", 0}, {"live5Stream", 255},
            {"live63ResId", 4294967297LL}, {"live63PlayType", 2}, {"live63Stream", 0}, {"layout", 8}};
        for (const auto& kv : expected)
            QCOMPARE(ini.value(kv.first).toLongLong(), kv.second);
        ini.endGroup();

        CViewBean back;
        // Index 0 reads the group screen0 written above.
        Frame::ReadScreen(0, back, &ini);
        QCOMPARE(back.layout, 8);
        // Only three panes come back: the pane that plays nothing (5) is not restored.
        QCOMPARE(int(back.panes.size()), 3);
        QCOMPARE(back.panes[0].kind, 1);
        QCOMPARE(back.panes[0].seqId, 9);
        QCOMPARE(back.panes[1].kind, 0);
        QCOMPARE(back.panes[1].channelId, 7LL);
        QCOMPARE(back.panes[1].stream, 1);
        QCOMPARE(back.panes[63].channelId, 4294967297LL);
        QCOMPARE(back.panes[63].stream, 0);
    }

    // The live pages' screens: ascending groups, stale ones removed, restored into every page.
    void liveScreens()
    {
        login("admin");
        {
            QSettings stale(dataDir() + "admin_screen.ini", QSettings::IniFormat);
            // A group left from before; SaveState must remove it.
            stale.setValue("screen9/layout", 1);
        }
        const CHN_ID lobby = 110, corridor = 111;
        CViewBean first;
        first.layout = VIDEO_LAYOUT_4;
        first.panes[0] = channelRes(lobby, 1);
        first.panes[2] = channelRes(corridor, 0);
        live(1)->OnPlayView(first);
        CViewBean third;
        third.layout = VIDEO_LAYOUT_1;
        third.panes[0] = channelRes(corridor, 0);
        live(3)->OnPlayView(third);
        auto playing = [](LiveForm* page, int pane) {
            CViewBean v;
            page->GetCurrentView(v);
            return v.panes[pane].channelId;
        };
        // Playing starts asynchronously, so QTRY_COMPARE polls until the pane reports the channel.
        QTRY_COMPARE(playing(live(1), 0), lobby);
        QTRY_COMPARE(playing(live(1), 2), corridor);
        QTRY_COMPARE(playing(live(3), 0), corridor);

        m_frame->SaveState();
        {
            QSettings ini(dataDir() + "admin_screen.ini", QSettings::IniFormat);
            // The stale screen9 group is gone and exactly these four groups are written.
            QCOMPARE(ini.childGroups(), (QStringList{"screen0", "screen2", "screen3", "screen4"}));
            QCOMPARE(ini.value("screen0/layout").toInt(), int(VIDEO_LAYOUT_4));
            QCOMPARE(ini.value("screen0/live0ResId").toLongLong(), lobby);
            QCOMPARE(ini.value("screen0/live0PlayType").toInt(), 2);
            QCOMPARE(ini.value("screen0/live2ResId").toLongLong(), corridor);
            // Pane 1, unused in the four-pane layout, is written as a pane that plays nothing,
            // with ResId -1.
            QCOMPARE(ini.value("screen0/live1ResId").toLongLong(), -1LL);
            QCOMPARE(ini.value("screen3/layout").toInt(), int(VIDEO_LAYOUT_1));
            QCOMPARE(ini.value("screen3/live0ResId").toLongLong(), corridor);
        }
        QFile file(dataDir() + "admin_screen.ini");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Groups must be written to the file in ascending order.
        QVERIFY(text.indexOf("[screen0]") < text.indexOf("[screen2]"));
        QVERIFY(text.indexOf("[screen3]") < text.indexOf("[screen4]"));

        CViewBean empty;
        empty.layout = VIDEO_LAYOUT_4;
        // Every live page is cleared first, so the checks below can only pass through
        // RestoreLiveScreens.
        for (int p = 1; p <= 4; ++p)
            live(p)->OnPlayView(empty);
        QTRY_COMPARE(playing(live(1), 0), 0LL);
        m_frame->RestoreLiveScreens();   // also the pages without a tab
        QTRY_COMPARE(playing(live(1), 0), lobby);
        QTRY_COMPARE(playing(live(1), 2), corridor);
        QTRY_COMPARE(playing(live(3), 0), corridor);
        CViewBean back;
        live(3)->GetCurrentView(back);
        QCOMPARE(back.layout, int(VIDEO_LAYOUT_1));
    }

    // A screen group without keys reads nothing, not even the layout.
    void emptyScreenGroup()
    {
        QSettings ini(dataDir() + "x_screen.ini", QSettings::IniFormat);
        CViewBean view;
        view.layout = 12;
        view.panes[3] = channelRes(5, 0);
        // The file has no screen2 group, so the panes are cleared while the layout keeps its old
        // value.
        Frame::ReadScreen(2, view, &ini);
        QVERIFY(view.panes.empty());
        QCOMPARE(view.layout, 12);
    }

    // Token percent-encodes, with upper-case hex, the slash, the backslash, control characters, %,
    // and the characters :*?"<>|. It also encodes the second dot of a pair of dots. Letters,
    // digits, spaces, other marks and non-ASCII text pass unchanged.
    void tokens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("token");
        QTest::newRow("ordinary") << "operator1" << "operator1";
        QTest::newRow("address") << "192.168.1.10" << "192.168.1.10";
        QTest::newRow("letters and marks") << QString::fromUtf8("张三 a-b_c.d") << QString::fromUtf8("张三 a-b_c.d");
        QTest::newRow("slash") << "a/b" << "a%2Fb";
        QTest::newRow("dot dot") << ".." << ".%2E";
        QTest::newRow("climbing") << "../../etc" << ".%2E%2F.%2E%2Fetc";
        // In "..." only the middle dot is encoded: it follows a kept dot, and the third dot then
        // follows an encoded character.
        QTest::newRow("three dots") << "a...b" << "a.%2E.b";
        QTest::newRow("backslash") << "a\\b" << "a%5Cb";
        QTest::newRow("control characters") << QString("x\ny\t\x7f") << "x%0Ay%09%7F";
        QTest::newRow("escape character") << "100%" << "100%25";
        QTest::newRow("file name characters") << "c:*?\"<>|" << "c%3A%2A%3F%22%3C%3E%7C";
        QTest::newRow("empty") << "" << "";
    }
    void tokens()
    {
        QFETCH(QString, name);
        QFETCH(QString, token);
        QCOMPARE(ShellState::Token(name), token);
    }

    // A user name from the server cannot leave the data folder or split the ini group.
    void unsafeUserName()
    {
        const QString name = QStringLiteral("../ev\\il/x\n");
        // The new name holds path climbing, both separators and a newline, as a server could send
        // it.
        renameUser("operator1", name);
        login(name.toUtf8().constData());
        m_frame->RestoreState();
        // Opens playback, page 5, so the saved open list becomes "0_5".
        m_frame->showTab_slot(PAGE_BTN_PLAYBACK);
        m_frame->SaveState();
        const QString token = QStringLiteral(".%2E%2Fev%5Cil%2Fx%0A");
        // The screen file name is built from the token, so it stays in the data folder.
        QCOMPARE(Frame::ScreenFile(), dataDir() + token + "_screen.ini");
        QVERIFY(QFile::exists(dataDir() + token + "_screen.ini"));
        QSettings s(dataDir() + "config.ini", QSettings::IniFormat);
        QVERIFY(s.childGroups().contains("127.0.0.1_" + token));
        QCOMPARE(s.value("127.0.0.1_" + token + "/LastOpenPage").toString(), QStringLiteral("0_5"));
        // No folder was created outside the data folder from the raw name.
        QVERIFY(!QFileInfo::exists(QDir(dataDir()).absoluteFilePath("../ev\\il")));
        // The home page's keys share the group.
        QVERIFY(s.contains("127.0.0.1_" + token + "/Common_btn"));

        m_frame->CloseWindows();
        // After every window is closed, restoring from the token's group brings back home and
        // playback.
        m_frame->RestoreState();
        QCOMPARE(tabs()->GetTabIds(), (QList<int>{0, 5}));
    }

    // Two pictures, three thumbnails of which one matches: one thumbnail made, two deleted.
    void thumbnails()
    {
        QDir pics(CCommonUtil::GetPicTempDir());
        QDir lit(CCommonUtil::GetLitPicTempDir());
        // Only this test's pictures (the demo site stores its map pictures here too).
        for (QDir* d : {&pics, &lit})
            for (const QString& f : d->entryList(QDir::Files))
                d->remove(f);
        writeImage(pics.filePath("a.jpg"), 640, 360);
        writeImage(pics.filePath("b.png"), 320, 240);
        writeImage(lit.filePath("b.png"), 10, 10);
        // Neither B.PNG nor c.jpg has a picture of the same name, so both must be deleted.
        writeImage(lit.filePath("B.PNG"), 10, 10);   // names match case-sensitively
        writeImage(lit.filePath("c.jpg"), 10, 10);
        // A .jpg that cannot be decoded gets no thumbnail.
        QFile broken(pics.filePath("d.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();

        QRecursiveMutex mutex;
        // One pass of the thread runs to its end; the test fails if it takes more than ten
        // seconds.
        PicTransferThread thread(nullptr, &mutex);
        thread.start();
        QVERIFY(thread.wait(10000));

        QStringList names;
        CCommonUtil::FindPicFilesInDir(lit.path(), names);
        // a.jpg was made, c.jpg and B.PNG were removed, and d.jpg got nothing.
        QCOMPARE(names, (QStringList{"a.jpg", "b.png"}));
        // The 640×360 picture is scaled to exactly 174×120.
        QCOMPARE(QImage(lit.filePath("a.jpg")).size(), QSize(174, 120));
        // The thumbnail is its owner's alone.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFileInfo(lit.filePath("a.jpg")).permissions() & others, QFile::Permissions());
        // The existing matching thumbnail is kept as it was, not made again.
        QCOMPARE(QImage(lit.filePath("b.png")).size(), QSize(10, 10));
    }

    // A login starts a pass; the finished thread is deleted even while another pass holds
    // the folders' lock.
    void pictureThreadOfALogin()
    {
        login("admin");
        QSemaphore locked;
        QSemaphore release;
        // Holds the frame's transfer mutex until the test releases it, so the pass that the login
        // starts must wait.
        std::unique_ptr<QThread> holder(QThread::create([&]() {
            QMutexLocker lock(&m_frame->TransferMutex());
            locked.release();
            release.acquire();
        }));
        holder->start();
        // Waits until the mutex is really held before RestoreState starts the pass.
        locked.acquire();
        m_frame->RestoreState();
        QCOMPARE(m_frame->TransferThreadCount(), 1);
        m_frame->OnTransferFinished();   // returns although the pass waits for the lock
        // The waiting thread is not deleted yet, since it has not finished.
        QCOMPARE(m_frame->TransferThreadCount(), 1);
        release.release();
        QVERIFY(holder->wait(10000));
        // Once the lock is free the pass ends and the frame deletes its thread; QTRY_COMPARE polls
        // for that.
        QTRY_COMPARE(m_frame->TransferThreadCount(), 0);
    }
};

QV_TEST_CLASS(TestFrameState)
#include "tst_frame_state.moc"
