/*
 * Checks how the alarm snapshot widgets fetch, save, page and show pictures through the testing
 * alarm service. alarmOf picks a stored alarm of a type and can set how many snapshots it has.
 * openPictureSlot, or the link-action panel's openPictureSignal, then looks up the URLs and saves
 * each picture into a folder owned by the widget, named channel_time_type_index.jpg. The pictures
 * are spread over three panels per page. The tests read the outcome back through shown(), the page
 * and total labels and the journal of AlarmSaveSnapshotFile calls, and separately drive one
 * panel's viewer and its Save button into the configured snapshot folder.
 */
#include "qv_test.h"
#include "alarm_record_linkaction.h"
#include "alarm_record_linkpicture.h"
#include "alarm_record_linkpicture_ctrl.h"
#include "alarm_record_linkpicture_panel.h"
#include "alarm_testutil.h"
#include "qv_pop_catcher.h"
#include "svc_testing_alarm.h"
#include "txt_errcode.h"
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QImage>

using namespace alarmtest;

// Snapshot pictures of an alarm: fetching, paging three at a time, the viewer and saving.
class TestAlarmPictures : public QObject
{
    Q_OBJECT
    qvtest::PopCatcher* m_pop = nullptr;

    // Identifies an alarm the way the picture widgets take it: id sets up its snapshots, and chn,
    // time and type go to openPictureSlot. An id of 0 means no alarm was found.
    struct Key
    {
        long long id = 0;
        int chn = 0;
        N_TIME_T time = 0;
        ALARM_TYPE_E type = ALARM_TYPE_MOTION_START;
    };

    // A stored alarm of a type (newest first), with `pictures` snapshots when >= 0.
    static Key alarmOf(int type, int pictures)
    {
        // The query's single condition item is built from the requested type, and pageSize 1 keeps
        // just the first matching row.
        CAlarmQueryCond c;
        CAlarmQueryCondItem i;
        i.key = 2;
        i.op = 9;
        i.value = std::to_string(type);
        c.items.push_back(i);
        c.pageSize = 1;
        std::list<CAlarmBean> rows;
        CServiceManager::GetInstance()->AlarmQueryElement(c, rows);
        Key k;
        if (rows.empty())
            return k;
        const CAlarmBean& a = rows.front();
        k.id = a.alarmId;
        k.chn = int(a.sourceId);
        // The stored time text is parsed as local time into epoch seconds. This is the value the
        // widget builds file names from, so the expected names below use k.time too.
        k.time = N_TIME_T(QDateTime::fromString(QString::fromStdString(a.alarmTime), "yyyy-MM-dd HH:mm:ss").toSecsSinceEpoch());
        k.type = ALARM_TYPE_E(a.alarmType);
        // With a negative count the alarm's snapshots are left as the service has them;
        // pictureCounts then sets them itself, because it needs the returned URLs.
        if (pictures >= 0)
            SvcTesting::SetAlarmSnapshots(a.alarmId, pictures);
        return k;
    }
    // List index each panel shows (-1 for none).
    static QList<int> shown(const AlarmRecordLinkPicture& w)
    {
        QList<int> out;
        for (int i = 0; i < 3; ++i)
            out << (w.Panel(i)->HasPicture() ? w.Panel(i)->CurrentIndex() : -1);
        return out;
    }
    static QString pageText(const AlarmRecordLinkPicture& w) { return w.Form()->lblPage->text(); }
    static QString totalText(const AlarmRecordLinkPicture& w) { return w.Form()->lblPic->text(); }
    static void clickNext(AlarmRecordLinkPicture& w)
    {
        QTest::mouseClick(w.findChild<QPushButton*>("NextPage"), Qt::LeftButton);
    }
    static void clickPrev(AlarmRecordLinkPicture& w)
    {
        QTest::mouseClick(w.findChild<QPushButton*>("PrevPage"), Qt::LeftButton);
    }
    static void setSnapFolder(const QString& folder)
    {
        CSnapshotParam p;
        // Reads config group 2, changes only the snapshot path and writes it back, so the other
        // fields keep their values.
        CServiceManager::GetInstance()->GetSysConfig(2, &p);
        p.strSnapPath = folder.toStdString();
        QCOMPARE(CServiceManager::GetInstance()->SetSysConfig(2, &p), 0);
    }

private slots:
    void init()
    {
        resetSite();
        QCOMPARE(login("admin"), 0);
        m_pop = new qvtest::PopCatcher;
    }
    void cleanup() { delete m_pop; }

    // Five pictures through the linked-actions panel: total, pages, panels, result signal.
    void fivePicturesPaging()
    {
        const Key k = alarmOf(ALARM_TYPE_MOTION_START, 5);
        QVERIFY(k.id > 0);
        AlarmRecordLinkAction action;
        QCOMPARE(action.Form()->tabWidget->tabText(0), QStringLiteral("Image"));
        AlarmRecordLinkPicture& w = *action.Picture();
        QSignalSpy result(&action, &AlarmRecordLinkAction::openPictureResultSignal);
        SvcTesting::ClearJournal();
        // Sends the request through the link-action panel rather than calling the picture widget
        // directly; the result is re-emitted on the action's own signal.
        emit action.openPictureSignal(k.chn, k.time, k.type);
        QCOMPARE(result.count(), 1);
        // Argument 3 is true when pictures were found; argument 0 echoes the channel.
        QCOMPARE(result.at(0).at(3).toBool(), true);
        QCOMPARE(result.at(0).at(0).toInt(), k.chn);
        QCOMPARE(totalText(w), QStringLiteral("Total 5 image(s)"));
        QCOMPARE(pageText(w), QStringLiteral("Page 1"));
        QCOMPARE(shown(w), (QList<int>{0, 1, 2}));
        // One save call per picture. Each call's destination is the temporary file path without
        // ".jpg", which the service appends.
        const QStringList saves = calls("AlarmSaveSnapshotFile");
        QCOMPARE(saves.size(), 5);
        // For example, channel 7, time 100 and type 501 give "7_100_501_", followed by the index
        // and ".jpg".
        const QString base = QStringLiteral("%1_%2_%3_").arg(k.chn).arg(k.time).arg(int(k.type));
        for (int n = 0; n < 5; ++n) {
            const QString file = QDir(w.TempDir()).filePath(base + QString::number(n) + ".jpg");
            QCOMPARE(w.Pictures().value(n), file);
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
            QVERIFY(saves[n].endsWith(", " + file.chopped(4)));
        }
        // The widget's folder lies under the application's cache location.
        QVERIFY(w.TempDir().startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));

        if (qEnvironmentVariableIsSet("QV_SHOT_DIR")) {
            action.resize(350, 572);
            action.show();
            action.grab().save(qEnvironmentVariable("QV_SHOT_DIR") + "/alarm_pictures.png");
        }
        clickNext(w);
        QCOMPARE(pageText(w), QStringLiteral("Page 2"));
        QCOMPARE(shown(w), (QList<int>{3, 4, -1}));
        // Next on the last page and Prev on the first change nothing.
        clickNext(w);
        QCOMPARE(pageText(w), QStringLiteral("Page 2"));
        QCOMPARE(shown(w), (QList<int>{3, 4, -1}));
        clickPrev(w);
        QCOMPARE(pageText(w), QStringLiteral("Page 1"));
        QCOMPARE(shown(w), (QList<int>{0, 1, 2}));
        clickPrev(w);
        QCOMPARE(shown(w), (QList<int>{0, 1, 2}));
        QVERIFY(m_pop->isEmpty());

        // Selection is visual only and goes with a new request.
        QTest::mouseClick(w.Panel(1), Qt::LeftButton);
        QVERIFY(w.Panel(1)->styleSheet().contains("#ff9933"));
        QVERIFY(w.Panel(0)->styleSheet().contains("#666666"));
        w.SetSelWin(7);
        QVERIFY(w.Panel(1)->styleSheet().contains("#ff9933"));
        clickNext(w);
        // The reset clears the pictures, the total and the highlight, and returns to page 1 even
        // though Next had moved to page 2.
        emit action.ResetCtrlSignal();
        QCOMPARE(totalText(w), QStringLiteral("Total 0 image(s)"));
        QCOMPARE(pageText(w), QStringLiteral("Page 1"));
        QCOMPARE(shown(w), (QList<int>{-1, -1, -1}));
        QVERIFY(w.Panel(1)->styleSheet().contains("#666666"));
    }

    void pictureCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("failing");        // snapshot whose save fails, -1 none
        QTest::addColumn<QList<int>>("first");   // list indexes of page 1
        QTest::addColumn<QList<int>>("second");  // after Next
        QTest::addColumn<QString>("total");
        // Three pictures fill exactly one page, so Next leaves everything as it was.
        QTest::newRow("two") << 2 << -1 << QList<int>{0, 1, -1} << QList<int>{0, 1, -1} << "Total 2 image(s)";
        QTest::newRow("three") << 3 << -1 << QList<int>{0, 1, 2} << QList<int>{0, 1, 2} << "Total 3 image(s)";
        QTest::newRow("six") << 6 << -1 << QList<int>{0, 1, 2} << QList<int>{3, 4, 5} << "Total 6 image(s)";
        // A failed save drops that picture, so three pictures with index 1 failing give a total of
        // 2 and panels {0, 1, -1}.
        QTest::newRow("second of three fails") << 3 << 1 << QList<int>{0, 1, -1} << QList<int>{0, 1, -1}
                                               << "Total 2 image(s)";
    }
    void pictureCounts()
    {
        QFETCH(int, count);
        QFETCH(int, failing);
        QFETCH(QList<int>, first);
        QFETCH(QList<int>, second);
        QFETCH(QString, total);
        const Key k = alarmOf(ALARM_TYPE_CROSS_LINE, -1);
        // The returned URLs let one chosen snapshot be made to fail when saved.
        const QStringList urls = SvcTesting::SetAlarmSnapshots(k.id, count);
        if (failing >= 0)
            SvcTesting::FailSnapshotSave(urls[failing], SVC_ERR_IO);
        AlarmRecordLinkPicture w;
        QSignalSpy result(&w, &AlarmRecordLinkPicture::openPictureResultSignal);
        w.openPictureSlot(k.chn, k.time, k.type);
        QCOMPARE(result.count(), 1);
        QVERIFY(result.at(0).at(3).toBool());
        QCOMPARE(totalText(w), total);
        QCOMPARE(shown(w), first);
        clickNext(w);
        QCOMPARE(shown(w), second);
        // The page label advances only when Next actually changed the panels.
        QCOMPARE(pageText(w), second == first ? QStringLiteral("Page 1") : QStringLiteral("Page 2"));
        clickNext(w);
        QCOMPARE(shown(w), second);
        // The list keeps only saved files, and their names keep the original indexes 0 and 2, so
        // the numbering can have gaps.
        if (failing >= 0) {
            const QString base = QStringLiteral("%1_%2_%3_").arg(k.chn).arg(k.time).arg(int(k.type));
            QCOMPARE(w.Pictures(), (QStringList{QDir(w.TempDir()).filePath(base + "0.jpg"),
                                                QDir(w.TempDir()).filePath(base + "2.jpg")}));
        }
        QVERIFY(m_pop->isEmpty());
    }

    // No picture (2057 from the service or 20), a failed search, an empty list.
    void noPictureAndFailures_data()
    {
        QTest::addColumn<int>("injected");   // 0: the service's own answer
        QTest::addColumn<int>("results");    // result signals
        QTest::addColumn<int>("kind");       // message kind, -1 none
        // Injected 0 keeps the service's own empty answer for the tamper alarm. Codes 20 and 2057
        // both read as "no picture": one false result and a kind 1 "No image." message.
        QTest::newRow("alarm without pictures") << 0 << 1 << 1;
        QTest::newRow("code 20") << 20 << 1 << 1;
        QTest::newRow("code 2057") << 2057 << 1 << 1;
        // A failed search emits no result and shows a kind 0 message with that code's text.
        QTest::newRow("search fails") << int(SVC_ERR_SYSTEM) << 0 << 0;
    }
    void noPictureAndFailures()
    {
        QFETCH(int, injected);
        QFETCH(int, results);
        QFETCH(int, kind);
        const Key k = alarmOf(ALARM_TYPE_TAMPER_START, -1);   // other types keep no pictures
        QVERIFY(k.id > 0);
        AlarmRecordLinkPicture w;
        // Pictures of an earlier alarm are dropped first.
        const Key shownBefore = alarmOf(ALARM_TYPE_MOTION_START, 4);
        w.openPictureSlot(shownBefore.chn, shownBefore.time, shownBefore.type);
        QCOMPARE(shown(w), (QList<int>{0, 1, 2}));
        // The spy starts after the first load, so it sees only the signal of the request under
        // test.
        QSignalSpy result(&w, &AlarmRecordLinkPicture::openPictureResultSignal);
        if (injected)
            SvcTesting::FailNext("AlarmFindAlarmSnapShotURL", injected, 1);
        w.openPictureSlot(k.chn, k.time, k.type);
        QCOMPARE(result.count(), results);
        if (results)
            QCOMPARE(result.at(0).at(3).toBool(), false);
        QCOMPARE(shown(w), (QList<int>{-1, -1, -1}));
        QCOMPARE(totalText(w), QStringLiteral("Total 0 image(s)"));
        QCOMPARE(m_pop->kinds(), QList<int>{kind});
        QCOMPARE(m_pop->texts().value(0),
                 kind == 1 ? QStringLiteral("No image.") : TxtErrCode::GetInstance()->GetText(SVC_ERR_SYSTEM));
    }

    // Each widget keeps its own folder; only its own destruction removes it.
    void ownTemporaryFolders()
    {
        const Key k = alarmOf(ALARM_TYPE_MOTION_START, 2);
        auto* a = new AlarmRecordLinkPicture;
        AlarmRecordLinkPicture b;
        QVERIFY(!a->TempDir().isEmpty());
        // Each widget has its own folder from construction on, before any request is made.
        QVERIFY(a->TempDir() != b.TempDir());
        a->openPictureSlot(k.chn, k.time, k.type);
        b.openPictureSlot(k.chn, k.time, k.type);
        const QString folderA = a->TempDir();
        // Deleting a removes its folder, while b's second picture is still on disk, so the two
        // widgets share no files.
        delete a;
        QVERIFY(!QFileInfo::exists(folderA));
        QVERIFY(QFileInfo::exists(b.Pictures().value(1)));
    }

    // The service writes only what it handed out, and only to an absolute path.
    void saveRefusals()
    {
        QTemporaryDir dir;
        const Key k = alarmOf(ALARM_TYPE_MOTION_START, 1);
        std::list<CAlarmSnapshotPic> pics;
        CServiceManager* svc = CServiceManager::GetInstance();
        // This time calls the service directly, with the time narrowed to int.
        QCOMPARE(svc->AlarmFindAlarmSnapShotURL(k.chn, int(k.time), k.type, pics), 0);
        QCOMPARE(int(pics.size()), 1);
        const std::string url = pics.front().strUrl;
        // The destination is given without an extension; the service writes "ok.jpg", a readable
        // image.
        QCOMPARE(svc->AlarmSaveSnapshotFile(url, dir.filePath("ok").toStdString()), 0);
        QVERIFY(QImage(dir.filePath("ok.jpg")).width() > 0);
        // A relative path and a path containing ".." are both refused with SVC_ERR_INVALID_PARAM.
        QCOMPARE(svc->AlarmSaveSnapshotFile(url, "relative/pic"), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(svc->AlarmSaveSnapshotFile(url, dir.filePath("a/../b").toStdString()), int(SVC_ERR_INVALID_PARAM));
        // A URL the service never handed out gives SVC_ERR_NOT_FOUND, and no file is written.
        QCOMPARE(svc->AlarmSaveSnapshotFile("http://elsewhere/x.jpg", dir.filePath("x").toStdString()),
                 int(SVC_ERR_NOT_FOUND));
        QVERIFY(!QFileInfo::exists(dir.filePath("x.jpg")));
    }

    // Zoom steps, full screen with stepping, Escape.
    void viewer()
    {
        QTemporaryDir dir;
        QStringList files;
        // Five 64x48 images, each a different hue, named the way alarm pictures are named.
        for (int i = 0; i < 5; ++i) {
            QImage img(64, 48, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 60, 200, 200));
            files << dir.filePath(QStringLiteral("7_100_501_%1.jpg").arg(i));
            QVERIFY(img.save(files.last()));
        }
        // The panel sits in host's layout, so it can be checked leaving and rejoining host around
        // full screen.
        QWidget host;
        auto* panel = new AlarmRecordLinkPicturePanel;
        QVBoxLayout lay(&host);
        lay.addWidget(panel);
        host.resize(400, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        AlarmRecordLinkPictureCtrl* bar = panel->Ctrl();

        // Empty: nothing works, hovering shows no bar.
        QTest::mouseMove(panel);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(panel, &enter);
        QVERIFY(bar->isHidden());
        // Without pictures, zoom in keeps 1.0 and full screen is refused.
        panel->OnZoomInPicture();
        QCOMPARE(panel->Zoom(), 1.0);
        panel->OnFullScreen();
        QVERIFY(!panel->IsFullScreenMode());

        // Shows the five files starting at index 1.
        panel->SetPicture(files, 1);
        QApplication::sendEvent(panel, &enter);
        QVERIFY(bar->isVisible());
        QList<double> zooms;
        for (int i = 0; i < 10; ++i) {
            QTest::mouseClick(bar->ui->btnZoomin, Qt::LeftButton);
            zooms << panel->Zoom();
        }
        // Each click adds 0.5 from 1.0 up to a cap of 5.0; zooming out mirrors this down to a
        // floor of 1.0.
        QCOMPARE(zooms, (QList<double>{1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.0, 5.0}));
        host.grab();   // paints at 5x without trouble
        zooms.clear();
        for (int i = 0; i < 10; ++i) {
            QTest::mouseClick(bar->ui->btnZoomout, Qt::LeftButton);
            zooms << panel->Zoom();
        }
        QCOMPARE(zooms, (QList<double>{4.5, 4.0, 3.5, 3.0, 2.5, 2.0, 1.5, 1.0, 1.0, 1.0}));

        // Escape outside full screen does nothing.
        QTest::keyRelease(panel, Qt::Key_Escape);
        QVERIFY(!panel->IsFullScreenMode());
        QVERIFY(bar->ui->btnFullscreen->toolTip().isEmpty());

        QTest::mouseClick(bar->ui->btnZoomin, Qt::LeftButton);
        // Full screen makes the panel a window and resets the zoom to 1.0 after the zoom-in above.
        // Its label counts from 1, so index 1 shows "2/5", and the buttons switch to the 40 pixel
        // play_ctrl icons.
        QTest::mouseClick(bar->ui->btnFullscreen, Qt::LeftButton);
        QVERIFY(panel->IsFullScreenMode());
        QVERIFY(panel->isWindow());
        QCOMPARE(panel->Zoom(), 1.0);
        QCOMPARE(bar->ui->lblPage->text(), QStringLiteral("2/5"));
        QVERIFY(bar->ui->lblPage->isVisible());
        QCOMPARE(bar->ui->btnFullscreen->toolTip(), QStringLiteral("Exit Full Screen"));
        QVERIFY(bar->ui->btnZoomin->styleSheet().contains(":/pic/play_ctrl/zoom_in.png"));
        QVERIFY(bar->ui->btnZoomin->styleSheet().contains("min-height:40px"));
        // The panel's own previous button and the bar's btnPrev both step back; at index 0 a
        // further step stays at 0.
        QTest::mouseClick(panel->findChild<QPushButton*>("btnPrevPicture"), Qt::LeftButton);
        QCOMPARE(bar->ui->lblPage->text(), QStringLiteral("1/5"));
        QTest::mouseClick(bar->ui->btnPrev, Qt::LeftButton);
        QCOMPARE(panel->CurrentIndex(), 0);
        // Six steps from index 0 stop at the last picture, index 4, shown as "5/5".
        for (int i = 0; i < 6; ++i)
            QTest::mouseClick(panel->findChild<QPushButton*>("btnNextPicture"), Qt::LeftButton);
        QCOMPARE(bar->ui->lblPage->text(), QStringLiteral("5/5"));
        QCOMPARE(panel->CurrentFile(), files[4]);

        // Leaving full screen puts the panel back into host. It returns to index 1, where it
        // entered, rather than the index reached while stepping; the zoom is 1.0, the page label
        // and arrows are hidden and the normal icons are back.
        QTest::keyRelease(panel, Qt::Key_Escape);
        QVERIFY(!panel->IsFullScreenMode());
        QVERIFY(!panel->isWindow());
        QCOMPARE(panel->CurrentIndex(), 1);
        QCOMPARE(panel->Zoom(), 1.0);
        QVERIFY(bar->ui->lblPage->isHidden());
        QVERIFY(panel->findChild<QPushButton*>("btnPrevPicture")->isHidden());
        QCOMPARE(bar->ui->btnFullscreen->toolTip(), QStringLiteral("Full Screen"));
        QVERIFY(bar->ui->btnZoomin->styleSheet().contains(":/pic/button/zoom_in.png"));

        // The press signal carries the id set by SetWinId.
        QSignalSpy pressed(panel, &AlarmRecordLinkPicturePanel::mousePressSignal);
        panel->SetWinId(2);
        QTest::mouseClick(panel, Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(0).toInt(), 2);

        // An index outside the list shows nothing but keeps the list.
        panel->SetPicture(files, 9);
        QVERIFY(!panel->HasPicture());
        QEvent leave(QEvent::Leave);
        // Leaving hides the bar again.
        QApplication::sendEvent(panel, &leave);
        QVERIFY(bar->isHidden());
    }

    // Save into the snapshot folder, with or without a trailing separator; a second save of
    // the same picture fails (the file is there) with code 6's text.
    void save_data()
    {
        QTest::addColumn<bool>("trailing");
        QTest::newRow("with separator") << true;
        QTest::newRow("without separator") << false;
    }
    void save()
    {
        QFETCH(bool, trailing);
        QTemporaryDir snaps;
        // The path is stored either with or without a trailing "/"; both must save into the same
        // folder.
        setSnapFolder(snaps.path() + (trailing ? "/" : ""));
        const Key k = alarmOf(ALARM_TYPE_MOTION_START, 3);
        AlarmRecordLinkPicture w;
        w.openPictureSlot(k.chn, k.time, k.type);
        // Panel 2 shows index 2, so the expected name ends in "_2.jpg".
        AlarmRecordLinkPicturePanel* panel = w.Panel(2);
        const QString name = QStringLiteral("%1_%2_%3_2.jpg").arg(k.chn).arg(k.time).arg(int(k.type));
        QTest::mouseClick(panel->Ctrl()->ui->btnSave, Qt::LeftButton);
        const QString dest = QDir(snaps.path()).filePath(name);
        QVERIFY(QFileInfo::exists(dest));
        QList<PopMsg> msgs = m_pop->all();
        QCOMPARE(msgs.size(), 1);
        // The success message has type 2. Its text names the file, its file field gives the full
        // destination, and its path field equals the stored config string, trailing separator
        // included.
        QCOMPARE(msgs[0].type, 2);
        QCOMPARE(msgs[0].text, QStringLiteral("Image saved successfully (%1).").arg(name));
        QCOMPARE(QString::fromUtf8(msgs[0].file), dest);
        CSnapshotParam stored;
        CServiceManager::GetInstance()->GetSysConfig(2, &stored);
        QCOMPARE(msgs[0].path, QByteArray(stored.strSnapPath.c_str()));

        QTest::mouseClick(panel->Ctrl()->ui->btnSave, Qt::LeftButton);
        msgs = m_pop->all();
        QCOMPARE(msgs.size(), 2);
        // The failure arrives as a second message, of type 0.
        QCOMPARE(msgs[1].type, 0);
        QCOMPARE(msgs[1].text, TxtErrCode::GetInstance()->GetText(6));
    }
};

QV_TEST_CLASS(TestAlarmPictures)
#include "tst_alarm_pictures.moc"
