/*
 * Checks the ManualSnap dialog, which takes snapshot files through OnGetSnapItem, lays each out as
 * a ManualSnapItem in a table three columns wide and writes a JPEG copy beside it. Helpers write
 * small solid pictures into one temporary folder, click checkboxes and read back the tick states.
 * Each test builds its own dialog and ends with reject, which also deletes the dialog's pictures.
 * The cases cover layout, the BMP/JPEG choice, the select-all box, saving through a
 * UiSeam-answered dialog, cleanup on close, and a live pane's snapshot reaching the dialog while
 * the snapshot section of the configuration is changed for a while. A logged-in session is opened
 * once for the class, and the service log is cleared before each test.
 */
#include "qv_test.h"
#include "CServiceManager.h"
#include "svc_testing.h"
#include "uiseam.h"
#include "video_manual_snap.h"
#include <QCheckBox>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Always writes BMP data, whatever suffix the path has, so a dot-less path still holds a readable
// picture; missing parent folders such as rows/A/B are created first. Returning the path lets a
// call sit inside Add.
QString MakePicture(const QString& path, QColor colour = Qt::darkCyan)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(colour);
    img.save(path, "BMP");
    return path;
}

void Tick(QCheckBox* box)
{
    // A real mouse click rather than setChecked, so the box reacts as it would to a user,
    // including clicked handlers that setChecked would not fire.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
}

QCheckBox* SelectAll(ManualSnap& w)
{
    // Looked up by object name on each call; a renamed form object makes this null, and the tests
    // that click it would then crash.
    return w.findChild<QCheckBox*>("SelectAllcheckBox");
}

QList<bool> Ticks(ManualSnap& w)
{
    // States come back in Items() order, so one list literal can check every item at once.
    QList<bool> out;
    for (ManualSnapItem* i : w.Items())
        out << i->CheckBox()->isChecked();
    return out;
}

} // namespace

class TestManualSnap : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Relative to m_dir, which lives as long as the test object, so pictures from earlier tests
    // stay on disk; each test uses its own subfolder to keep them apart.
    QString Pic(const QString& rel) { return MakePicture(m_dir.filePath(rel)); }
    void Add(ManualSnap& w, const QString& path)
    {
        // Passes a named local copy, so the slot gets an lvalue and the caller's string is left as
        // it was whatever the slot does with its argument.
        QString p = path;
        w.OnGetSnapItem(p);
    }

private slots:
    // The pane plays and the snapshot section is written as a logged-in user.
    void initTestCase() { QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0); }
    // Ends the session opened in initTestCase, so later test classes start logged out.
    void cleanupTestCase() { CServiceManager::GetInstance()->SessionLogout(); }
    // Clears the log so HasLog in the save test only finds entries written during that test.
    void init() { SvcTesting::ClearLog(); }

    void picturesFillRowsOfThree()
    {
        // Format 0 is BMP, as the BMPbutton row of the format data shows.
        ManualSnap w(0);
        // An empty dialog already has one row, so rows are not simply the item count divided by
        // three.
        QCOMPARE(w.findChild<QTableWidget*>("tableWidget")->rowCount(), 1);
        // Seven items fill rows of three: items 0 to 2, then 3 to 5, then item 6 alone, giving
        // three rows.
        for (int i = 1; i <= 7; ++i)
            Add(w, Pic(QStringLiteral("rows/A/B/x%1.bmp").arg(i)));
        auto* table = w.findChild<QTableWidget*>("tableWidget");
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->cellWidget(0, 0), w.Items()[0]);
        QCOMPARE(table->cellWidget(1, 0), w.Items()[3]);
        QCOMPARE(table->cellWidget(2, 0), w.Items()[6]);
        // The last row holds only the seventh item, so its second cell has no widget.
        QVERIFY(!table->cellWidget(2, 1));
        ManualSnapItem* first = w.Items()[0];
        // The label shows the folder two levels above the file (A in rows/A/B/x1.bmp), and
        // labelpicname the base name without its suffix.
        QCOMPARE(first->findChild<QLabel*>("label")->text(), QString("A"));
        QCOMPARE(first->findChild<QLabel*>("labelpicname")->text(), QString("x1"));
        // The JPEG copy sits beside the source with only the suffix changed.
        QCOMPARE(first->JpegPath(), m_dir.filePath("rows/A/B/x1.jpg"));
        // The copy's format is read from its content, so a BMP that was only renamed to .jpg would
        // fail here.
        QCOMPARE(QImageReader(first->JpegPath()).format(), QByteArray("jpeg"));
        // New items arrive unticked.
        QVERIFY(!first->CheckBox()->isChecked());
        w.reject();
    }

    void formatChoosesTheFileUsed_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("extAfterSwitch");
        // Each row gives the constructor format, the radio button it must check, the suffix in use
        // at first and the suffix in use after the other radio is clicked.
        QTest::newRow("built with JPEG") << 1 << "JPEGbutton" << "jpg" << "bmp";
        QTest::newRow("built with BMP") << 0 << "BMPbutton" << "bmp" << "jpg";
    }
    void formatChoosesTheFileUsed()
    {
        QFETCH(int, format);
        QFETCH(QString, radio);
        QFETCH(QString, ext);
        QFETCH(QString, extAfterSwitch);
        ManualSnap w(format);
        QVERIFY(w.findChild<QRadioButton*>(radio)->isChecked());
        Add(w, Pic("fmt/C/D/one.bmp"));
        Add(w, Pic("fmt/C/D/two.bmp"));
        for (ManualSnapItem* i : w.Items())
            QCOMPARE(QFileInfo(i->CurrentFile()).suffix(), ext);
        // Clicks whichever radio is not checked, so every existing item must switch the file it
        // points at.
        QTest::mouseClick(w.findChild<QRadioButton*>(format == 1 ? "BMPbutton" : "JPEGbutton"), Qt::LeftButton);
        for (ManualSnapItem* i : w.Items())
            QCOMPARE(QFileInfo(i->CurrentFile()).suffix(), extAfterSwitch);
        w.reject();
    }

    void selectAllAndSingleTicks()
    {
        ManualSnap w(1);
        // Shown so the mouse clicks reach the checkboxes.
        w.show();
        for (int i = 0; i < 3; ++i)
            Add(w, Pic(QStringLiteral("sel/E/F/p%1.bmp").arg(i)));
        Tick(SelectAll(w));
        QCOMPARE(Ticks(w), (QList<bool>{true, true, true}));
        Add(w, Pic("sel/E/F/late.bmp"));   // arrives unticked, "Select All" stays
        QCOMPARE(Ticks(w), (QList<bool>{true, true, true, false}));
        QVERIFY(SelectAll(w)->isChecked());
        // Ticking the fourth item by hand makes all four ticked.
        Tick(w.Items()[3]->CheckBox());
        Tick(w.Items()[1]->CheckBox());   // clearing one clears "Select All" only
        QVERIFY(!SelectAll(w)->isChecked());
        QCOMPARE(Ticks(w), (QList<bool>{true, false, true, true}));
        // All four are ticked again, yet Select All is only set by clicking it.
        Tick(w.Items()[1]->CheckBox());   // ticking all by hand leaves "Select All" clear
        QVERIFY(!SelectAll(w)->isChecked());
        // The first click ticks Select All and every item; the second clears it and unticks every
        // item, including ones ticked by hand.
        Tick(SelectAll(w));
        Tick(SelectAll(w));
        QCOMPARE(Ticks(w), (QList<bool>{false, false, false, false}));
        w.reject();
    }

    void saveSelectedCopiesTickedPicturesOnce()
    {
        // The save dialog is answered with this folder, so copies land here.
        const QString target = m_dir.filePath("saved");
        QDir().mkpath(target);
        QString answer = target;
        QStringList asked;
        // The seam records each request's text and answers with answer, which the lambda holds by
        // reference, so clearing it later turns the next answer into an empty path, which copies
        // nothing.
        UiSeam::Scoped seam([&](const UiSeam::Request& r) {
            asked << r.text;
            UiSeam::Reply reply;
            reply.path = answer;
            return reply;
        });
        ManualSnap w(0);
        w.show();
        Add(w, Pic("save/G/H/a.bmp"));
        Add(w, Pic("save/G/H/b.bmp"));
        Add(w, Pic("save/G/H/c.bmp"));
        auto* saveSelected = w.findChild<QPushButton*>("btnFirst");
        // Even with nothing ticked the folder is asked for, which the final count of five requests
        // depends on.
        QTest::mouseClick(saveSelected, Qt::LeftButton);   // nothing ticked
        QCOMPARE(QDir(target).entryList(QDir::Files), QStringList());
        Tick(w.Items()[0]->CheckBox());
        Tick(w.Items()[2]->CheckBox());
        QTest::mouseClick(saveSelected, Qt::LeftButton);
        // Only the ticked pictures a and c are copied, under their own names.
        QCOMPARE(QDir(target).entryList(QDir::Files), (QStringList{"a.bmp", "c.bmp"}));
        // A second save leaves the first copy untouched.
        MakePicture(m_dir.filePath("save/G/H/a.bmp"), Qt::red);
        QTest::mouseClick(saveSelected, Qt::LeftButton);
        // The source was rewritten red, but the copy still has the first colour: an existing
        // target file is kept, not replaced.
        QCOMPARE(QImage(target + "/a.bmp").pixelColor(0, 0), QColor(Qt::darkCyan));
        // One picture's own save button, and a cancelled dialog.
        QTest::mouseClick(w.Items()[1]->findChild<QPushButton*>("SnapSave"), Qt::LeftButton);
        // An item's own SnapSave button saves that picture even though it is unticked.
        QVERIFY(QFile::exists(target + "/b.bmp"));
        answer.clear();
        QTest::mouseClick(saveSelected, Qt::LeftButton);
        // Five requests: the empty save, two more Save Selected clicks, the item's own button and
        // the save answered with an empty path.
        QCOMPARE(asked.size(), 5);
        QVERIFY(asked.constFirst() == "Save");
        // A folder that has gone missing is logged.
        QVERIFY(!w.Items()[0]->SavePic(m_dir.filePath("gone")));
        // The message names the missing folder and is logged at level 4.
        QVERIFY(SvcTesting::HasLog(QStringLiteral("File [%1] not exist").arg(m_dir.filePath("gone")), 4));
        w.reject();
    }

    void closingDeletesThePictures()
    {
        // The two pictures are in different folders, and keep.bmp is in a third, sibling folder.
        const QString first = Pic("close/I/J/one.bmp");
        const QString second = Pic("close/I/K/two.bmp");
        MakePicture(m_dir.filePath("close/I/J2/keep.bmp"));
        ManualSnap w(1);
        w.show();
        Add(w, first);
        Add(w, second);
        QVERIFY(QFile::exists(m_dir.filePath("close/I/J/one.jpg")));
        // Escape closes the dialog the way a user would, without reject being called.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        // Both sources and both JPEG copies are removed on close.
        for (const QString& f : {first, second, m_dir.filePath("close/I/J/one.jpg"), m_dir.filePath("close/I/K/two.jpg")})
            QVERIFY2(!QFile::exists(f), qPrintable(f));
        QVERIFY(!QFileInfo::exists(m_dir.filePath("close/I/J")));   // the first picture's folder
        QVERIFY(QFileInfo::exists(m_dir.filePath("close/I/K")));    // a later picture's folder stays
    }

    void aPathWithoutADotGetsAJpgCopyBesideIt()
    {
        // A dot-less path must not lead to a file named jpg in the working folder; it is checked
        // before and after.
        const QString cwdStray = QDir::current().filePath("jpg");
        QVERIFY(!QFile::exists(cwdStray));
        ManualSnap w(1);
        // The picture has no suffix, yet its copy is picture.jpg beside it.
        Add(w, Pic("nodot/L/M/picture"));
        QCOMPARE(w.Items()[0]->JpegPath(), m_dir.filePath("nodot/L/M/picture.jpg"));
        QVERIFY(QFile::exists(m_dir.filePath("nodot/L/M/picture.jpg")));
        QVERIFY(!QFile::exists(cwdStray));
        // With no suffix, the label still shows the folder two levels up.
        QCOMPARE(w.Items()[0]->findChild<QLabel*>("label")->text(), QString("L"));
        w.reject();
        // Closing removes the copy made from a dot-less path too.
        QVERIFY(!QFile::exists(m_dir.filePath("nodot/L/M/picture.jpg")));
    }

    // The pane command's road: section 2 is stored with BMP while the window runs, the
    // service writes the pane's frame, and the configured format comes back afterwards.
    void snapshotsOfAPaneWhileTheWindowRuns()
    {
        // The service keeps one snapshot section for the whole configuration; cfg holds the state
        // that must come back at the end.
        auto* svc = CServiceManager::GetInstance();
        CSnapshotParam cfg;
        svc->GetSysConfig(SYS_CFG_SNAPSHOT, &cfg);
        // Configures JPEG, mode 1 and a folder inside the temporary directory; the trailing slash
        // is added by hand.
        cfg.nSnapFormat = 1;
        cfg.nSnapMode = 1;
        cfg.strSnapPath = m_dir.filePath("svc").toStdString() + "/";
        // SetSysConfig returns 0 on success here.
        QCOMPARE(svc->SetSysConfig(SYS_CFG_SNAPSHOT, &cfg), 0);
        QWidget area;
        // The pane's size sets the frame size written, checked later as 352x288.
        area.resize(352, 288);
        area.show();
        N_HWND h = reinterpret_cast<N_HWND>(area.winId());
        // Plays channel 110 live into the real window handle so AvSnapshot has a frame to write.
        QCOMPARE(svc->AvPlayLive(110, h, 1), 0);

        CSnapshotParam run;
        svc->GetSysConfig(SYS_CFG_SNAPSHOT, &run);
        // The configured format (1, JPEG) is kept and passed to the dialog, while the service is
        // told to write BMP.
        const int remembered = run.nSnapFormat;
        run.nSnapFormat = 0;
        svc->SetSysConfig(SYS_CFG_SNAPSHOT, &run);
        {
            ManualSnap w(remembered);
            // Stands in for the pane: each start_Snap takes a service snapshot and hands its path
            // to the dialog.
            connect(&w, &ManualSnap::start_Snap, &w, [&]() {
                std::string path;
                if (svc->AvSnapshot(h, 1, path) == 0) {
                    QString p = QString::fromLocal8Bit(path.c_str());
                    w.OnGetSnapItem(p);
                }
            });
            // open emits start_Snap before returning, so one item exists at once.
            w.open();
            QCOMPARE(w.Items().size(), 1);
            ManualSnapItem* item = w.Items()[0];
            // The dialog shows its JPEG copy, because it was built with the remembered format 1.
            QCOMPARE(QFileInfo(item->CurrentFile()).suffix(), QString("jpg"));
            // The service wrote a BMP with the same base name; chopped(3) drops jpg so bmp can be
            // appended.
            const QString bmp = item->JpegPath().chopped(3) + "bmp";
            QImageReader reader(bmp);
            QCOMPARE(reader.format(), QByteArray("bmp"));
            QCOMPARE(reader.size(), QSize(352, 288));
            w.reject();
            // Closing deletes both the service's BMP and the dialog's copy.
            QVERIFY(!QFile::exists(bmp));
            QVERIFY(!QFile::exists(item->JpegPath()));
        }
        // Reads the section again before restoring only the format, so nothing else written
        // meanwhile is lost.
        svc->GetSysConfig(SYS_CFG_SNAPSHOT, &run);
        run.nSnapFormat = remembered;
        svc->SetSysConfig(SYS_CFG_SNAPSHOT, &run);
        CSnapshotParam after;
        svc->GetSysConfig(SYS_CFG_SNAPSHOT, &after);
        // The whole section equals what was set at the start.
        QVERIFY(after == cfg);
        std::map<CHN_ID, SNAP_LIST> listed;
        // Searches channel 110 over the widest time range and finds nothing.
        svc->AvSearchSnap({110}, 0, 0x7FFFFFFF, listed);
        QVERIFY(listed.empty());   // pictures for the window are not listed
        svc->AvStopPlay(h);
    }
};

QV_TEST_CLASS(TestManualSnap)
#include "tst_video_manual_snap.moc"
