/*
 * Drives the playback side-panel widgets against the demo site reached through SvcTesting: the
 * recording-file tree, the right-hand panel with its sections and tag dialog, and the snapshot
 * list with its picture viewer. Each test class logs in afresh before every test, builds real
 * widgets and feeds them records, tags or snapshots made by the helpers below. It then checks tree
 * rows, visibility, emitted signals and captured pop-up texts. Rows are read back as TreeItem
 * pointers through childrenOf and turned into indexes with indexOf, so the assertions follow the
 * model rather than painted output. Times are local wall-clock seconds built by at.
 */
#include "qv_test.h"
#include "qv_pop_catcher.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "playback_custom_tag.h"
#include "playback_fileview.h"
#include "playback_lockfile.h"
#include "playback_picture_view.h"
#include "playback_right_panel.h"
#include "playback_show_picture_widget.h"
#include "playback_tagview.h"
#include "playback_video_chn_panel.h"
#include "searchline_edit.h"
#include "svc_testing.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "uiseam.h"
#include <QAbstractItemModelTester>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Resets the service layer and logs in as admin, so each test starts from the same session and
// data; a nonzero login result is recorded as a failure.
void login()
{
    SvcTesting::Reset();
    QCOMPARE(SvcTesting::LoginAs(QStringLiteral("admin")), 0);
}

// The first online video channels of the demo site, ascending.
QList<CHN_ID> demoChannels(int n)
{
    // A throwaway channel panel is built only to read its tree model. Only channel nodes whose
    // info lookup succeeds and whose status counts as online are kept. Sorting makes the choice
    // stable, and mid returns fewer than n ids when fewer qualify, so callers using value(0) then
    // get a default id.
    PlaybackVideoChnPanel tree;
    auto* model = static_cast<TreeModel*>(tree.findChild<TreeViewEx*>()->model());
    QList<TreeItem*> all;
    model->GetAllItems(nullptr, all);
    QList<CHN_ID> ids;
    for (TreeItem* i : all) {
        CChannelBean c;
        const CHN_ID id = TreeModel::ToId(i->bean.value);
        if (i->bean.nodeType == TREE_NODE_CHANNEL && CServiceManager::GetInstance()->GetChnInfo(id, c) == 0
            && IsOnlineStatus(c.status))
            ids << id;
    }
    std::sort(ids.begin(), ids.end());
    return ids.mid(0, n);
}

N_TIME_T at(const QDate& d, int h, int m, int s = 0)
{
    // Turns a local date and time into epoch seconds; for example at(day.addDays(-1), 23, 0) with
    // day 2019/04/18 is the local instant 2019/04/17 23:00:00.
    return static_cast<N_TIME_T>(QDateTime(d, QTime(h, m, s)).toSecsSinceEpoch());
}

CRecordBean rec(CHN_ID chn, int source, N_TIME_T b, N_TIME_T e)
{
    // Only channel, source and the two times are set; every other field keeps its default.
    CRecordBean r;
    r.chnId = chn;
    r.source = source;
    r.beginTime = b;
    r.endTime = e;
    return r;
}

QList<TreeItem*> childrenOf(TreeModel* model, TreeItem* parent)
{
    // A null parent means the invisible root, so the result is the top-level channel rows;
    // otherwise the parent's index is first found under the root.
    QList<TreeItem*> out;
    const QModelIndex pi = parent ? model->IndexOfItem(parent, QModelIndex()) : QModelIndex();
    for (int r = 0; r < model->rowCount(pi); ++r)
        out << TreeModel::ItemFromIndex(model->index(r, 0, pi));
    return out;
}

QModelIndex indexOf(TreeModel* model, TreeItem* item)
{
    // An item whose parent itself has a parent sits below a top-level row, so that parent's index
    // is looked up under the root; any other item is looked up directly under the root. Deeper
    // nesting is not handled.
    return model->IndexOfItem(item, item->Parent() && item->Parent()->Parent()
                                        ? model->IndexOfItem(item->Parent(), QModelIndex())
                                        : QModelIndex());
}

bool playing(const TreeItem* item)
{
    // The playing mark is carried as a status icon path, so a row counts as playing only while
    // that exact resource is in its icon list.
    return item->statusIcons.contains(QStringLiteral(":/pic/status/playback_playing_sign.png"));
}

} // namespace

class TestPlaybackFileView : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function, giving each one a fresh login.
    void init() { login(); }

    void dayClipsRecordsToTheDay()
    {
        PlaybackFileView view;
        // QAbstractItemModelTester watches every change the view makes to its model during the
        // test and reports inconsistent signals or indexes.
        QAbstractItemModelTester tester(view.Model());
        const CHN_ID chn = demoChannels(1).value(0);
        const QDate day(2019, 4, 18);
        QMap<RECORD_SRC_E, RECORD_LIST> map;
        // The 23:00 to 01:00 device record crosses into the day and is expected to show from
        // 00:00:00, its end unchanged.
        map[RECORD_SRC_E(2)] = {rec(chn, 2, at(day.addDays(-1), 23, 0), at(day, 1, 0)),
                                rec(chn, 2, at(day.addDays(-1), 22, 0), at(day, 0, 0))};
        map[RECORD_SRC_E(1)] = {rec(chn, 1, at(day, 9, 0), at(day, 9, 59, 59))};
        // All three records belong to one channel, so the tree holds exactly one top-level row.
        view.SetDayRecords(chn, day, map);
        const QList<TreeItem*> top = childrenOf(view.Model(), nullptr);
        QCOMPARE(top.size(), 1);
        QStringList texts;
        for (TreeItem* i : childrenOf(view.Model(), top[0]))
            texts << i->bean.text + QLatin1Char('|') + i->icon;
        // Centre before device; the record that ends at the day's first second is dropped.
        QCOMPARE(texts, (QStringList{"2019/04/18  09:00:00~2019/04/18  09:59:59|:/pic/button/center_record.png",
                                     "2019/04/18  00:00:00~2019/04/18  01:00:00|:/pic/button/device_record.png"}));
    }

    void channelsInOrderAndActivation()
    {
        PlaybackFileView view;
        QAbstractItemModelTester tester(view.Model());
        const QList<CHN_ID> chans = demoChannels(2);
        const QDate day = QDate::currentDate().addDays(-1);
        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> all;
        // Channels are inserted out of order and -7 is not a known channel; the view is expected
        // to drop it and list the other two in ascending id order.
        all[chans[1]][RECORD_SRC_E(2)] = {rec(chans[1], 2, at(day, 1, 0), at(day, 2, 0))};
        all[chans[0]][RECORD_SRC_E(4)] = {rec(chans[0], 4, at(day, 5, 0), at(day, 6, 0))};
        all[chans[0]][RECORD_SRC_E(1)] = {rec(chans[0], 1, at(day, 3, 0), at(day, 4, 0))};
        all[-7][RECORD_SRC_E(1)] = {rec(-7, 1, at(day, 3, 0), at(day, 4, 0))};
        view.SetRecords(all);
        QList<TreeItem*> top = childrenOf(view.Model(), nullptr);
        QCOMPARE(top.size(), 2);
        QCOMPARE(TreeModel::ToId(top[0]->bean.value), qlonglong(chans[0]));
        QList<TreeItem*> rows = childrenOf(view.Model(), top[0]);
        // Within a channel, source 1 (centre icon, 03:00) precedes source 4 (backup icon, 05:00).
        QCOMPARE(rows[0]->icon, QStringLiteral(":/pic/button/center_record.png"));
        QCOMPARE(rows[1]->icon, QStringLiteral(":/pic/button/backup_record.png"));
        for (TreeItem* i : rows)
            QVERIFY(!playing(i));   // nothing marked after SetRecords

        // Double-click on a channel row plays nothing; on a recording row it plays and marks it.
        QSignalSpy play(&view, &PlaybackFileView::playRecord);
        QModelIndex chnIndex = indexOf(view.Model(), top[0]);
        emit view.Tree()->mouse_double_click(chnIndex);
        QCOMPARE(play.count(), 0);
        QModelIndex recIndex = indexOf(view.Model(), rows[1]);
        emit view.Tree()->mouse_double_click(recIndex);
        QCOMPARE(play.count(), 1);
        // The signal carries a pointer to the record; its begin time of 05:00 identifies the
        // backup record that was double-clicked.
        const CRecordBean* played = play.at(0).at(0).value<CRecordBean*>();
        QCOMPARE(played->beginTime, at(day, 5, 0));
        // Items are fetched again from the model after playing, so the mark is checked on the rows
        // as they stand now rather than on the pointers taken earlier.
        rows = childrenOf(view.Model(), childrenOf(view.Model(), nullptr)[0]);
        QVERIFY(!playing(rows[0]));
        QVERIFY(playing(rows[1]));

        // Play button (id 0) plays; a click beside it (id -1) does not.
        QModelIndex first = indexOf(view.Model(), rows[0]);
        emit view.Tree()->click_left_button(-1, first);
        QCOMPARE(play.count(), 1);
        // The index is looked up afresh from the current top-level row before the play-button
        // click.
        first = indexOf(view.Model(), childrenOf(view.Model(), childrenOf(view.Model(), nullptr)[0])[0]);
        emit view.Tree()->click_left_button(0, first);
        QCOMPARE(play.count(), 2);
    }

    void playTimeMarksWithoutRebuildsInside()
    {
        PlaybackFileView view;
        const CHN_ID chn = demoChannels(1).value(0);
        const QDate day = QDate::currentDate().addDays(-1);
        QMap<RECORD_SRC_E, RECORD_LIST> map;
        map[RECORD_SRC_E(1)] = {rec(chn, 1, at(day, 1, 0), at(day, 2, 0))};
        map[RECORD_SRC_E(2)] = {rec(chn, 2, at(day, 1, 0), at(day, 2, 0)), rec(chn, 2, at(day, 3, 0), at(day, 4, 0))};
        view.SetDayRecords(chn, day, map);
        // Source 2 is selected, so only a device record containing the play time can be marked;
        // 01:30 falls in the 01:00 to 02:00 device row.
        view.SetPlaySource(2);
        view.SetPlayTime(int(at(day, 1, 30)));
        QList<TreeItem*> rows = childrenOf(view.Model(), childrenOf(view.Model(), nullptr)[0]);
        // Row order is the centre record first, then the two device records.
        QCOMPARE(rows.size(), 3);
        QVERIFY(!playing(rows[0]));   // centre holds the time but plays nothing
        QVERIFY(playing(rows[1]));
        // Stepping the time through the next 59 seconds stays inside the same record and must not
        // rebuild the list; 03:10 lies in the second device record and costs exactly one rebuild,
        // which moves the mark.
        const int builds = view.RebuildCount();
        for (int t = 1; t < 60; ++t)
            view.SetPlayTime(int(at(day, 1, 30) + t));
        QCOMPARE(view.RebuildCount(), builds);
        view.SetPlayTime(int(at(day, 3, 10)));
        QCOMPARE(view.RebuildCount(), builds + 1);
        rows = childrenOf(view.Model(), childrenOf(view.Model(), nullptr)[0]);
        QVERIFY(!playing(rows[1]));
        QVERIFY(playing(rows[2]));
    }
};
QV_TEST_CLASS(TestPlaybackFileView)

class TestPlaybackRightPanel : public QObject
{
    Q_OBJECT
private slots:
    void init() { login(); }

    void newPanelAndTypes()
    {
        PlaybackRightPanel panel;
        panel.show();
        // Form exposes the generated widgets so visibility and texts can be checked directly; show
        // is needed because isVisible is false for widgets of a hidden window.
        const PlaybackRightPanelUi* f = panel.Form();
        QVERIFY(f->frameFileView->isVisible());
        QVERIFY(!f->frameTagView->isVisible());
        QVERIFY(!f->frameLockView->isVisible());
        QVERIFY(!f->framePicView->isVisible());
        QVERIFY(f->btnRecordFile->isChecked());
        // Both offset fields start at 30 and the keyword box holds its prompt as real text.
        QCOMPARE(f->lineEdit_Advance->text(), QStringLiteral("30"));
        QCOMPARE(f->lineEdit_Delay->text(), QStringLiteral("30"));
        QCOMPARE(f->lineSearchEdit->text(), QStringLiteral("Enter Keywords"));

        // Type 2001 switches to the picture section and checks its button.
        panel.SetPlaybackType(2001);
        QVERIFY(f->framePicView->isVisible());
        QVERIFY(!f->frameFileView->isVisible());
        QVERIFY(f->btnRecordPic->isChecked());

        // Motion search keeps the section, still resets the fields and the keyword box.
        f->lineEdit_Advance->setText(QStringLiteral("45"));
        f->lineEdit_Delay->setText(QStringLiteral("90"));
        f->lineSearchEdit->setFocus();
        QTest::keyClicks(f->lineSearchEdit, QStringLiteral("door"));
        panel.SetPlaybackType(300);
        QVERIFY(f->framePicView->isVisible());
        QVERIFY(f->btnRecordPic->isChecked());
        QCOMPARE(f->lineEdit_Advance->text(), QStringLiteral("30"));
        QCOMPARE(f->lineEdit_Delay->text(), QStringLiteral("30"));
        QCOMPARE(f->lineSearchEdit->text(), QStringLiteral("Enter Keywords"));
    }

    void addedTagOrLockOpensItsSection_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::newRow("tag") << false;
        QTest::newRow("lock") << true;
    }

    void addedTagOrLockOpensItsSection()
    {
        QFETCH(bool, lock);
        PlaybackRightPanel panel;
        panel.show();
        const PlaybackRightPanelUi* f = panel.Form();
        // Each data row picks the matching section, list widget and button, so one body covers
        // both tag and lock.
        QFrame* section = lock ? f->frameLockView : f->frameTagView;
        QWidget* list = lock ? static_cast<QWidget*>(f->oPlaybackLockFile) : f->tag_listView;
        QPushButton* button = lock ? f->btnLockFile : f->btnTagList;
        lock ? panel.SetLockChecked(true) : panel.SetTagChecked(true);
        QVERIFY(section->isVisible());
        QVERIFY(list->isVisible());
        QVERIFY(button->isChecked());
        if (!lock)
            QVERIFY(f->frame_tag->isVisible() && f->frameTagPlay->isVisible());
        // The recordings fold under their button, which opens them again.
        QVERIFY(f->btnRecordFile->isVisible());
        QVERIFY(!f->oPlayback_FileView->isVisible());
        // Clicking the record-file button unfolds the file view and folds the opened list, while
        // that list's button stays visible for reopening it.
        QTest::mouseClick(f->btnRecordFile, Qt::LeftButton);
        QVERIFY(f->oPlayback_FileView->isVisible());
        QVERIFY(!list->isVisible());
        QVERIFY(button->isVisible());
        // A new playback type shows its one section again.
        panel.SetPlaybackType(0);
        QVERIFY(!section->isVisible());
        QVERIFY(f->frameFileView->isVisible());
    }

    void tagActions()
    {
        PlaybackRightPanel panel;
        const CHN_ID chn = demoChannels(1).value(0);
        CPlaybackTagInfo tag;
        tag.chnId = chn;
        tag.tagId = "T1";
        tag.tagTime = at(QDate::currentDate(), 12, 0);   // inside the day shown
        tag.tagName = "Door";
        panel.m_pTagView->SetDayTags(chn, QDate::currentDate(), {tag}, 1);
        QList<QPair<CPlaybackTagInfo, bool>> changed;
        // The lambda records every modify or delete request as the tag and its delete flag.
        connect(&panel, &PlaybackRightPanel::modify_del_tag, this,
                [&changed](CPlaybackTagInfo& t, bool del) { changed << qMakePair(t, del); });
        {
            // No current tag: the list's message, nothing emitted.
            qvtest::PopCatcher pops;
            // PopCatcher collects the texts of message boxes raised while it lives.
            QTest::mouseClick(panel.Form()->btn_tagDel, Qt::LeftButton);
            QCOMPARE(pops.texts(), QStringList{"Please select a tag."});
            QCOMPARE(changed.count(), 0);
        }
        TreeModel* model = panel.m_pTagView->Model();
        const QModelIndex chnRow = model->index(0, 0);
        // The first tag under the first channel row becomes current, giving Modify something to
        // act on.
        panel.m_pTagView->Tree()->setCurrentIndex(model->index(0, 0, chnRow));
        QString asked;
        {
            // UiSeam::Scoped intercepts the dialog while in scope; the handler reads the name the
            // dialog was prefilled with and replies with result 0, which the panel treats as
            // cancel.
            UiSeam::Scoped seam([&asked](const UiSeam::Request& r) {
                auto* d = qobject_cast<PlaybackCustomTag*>(r.dialog);
                asked = d ? d->Form()->lineEdit_tagName->text() : QString();
                return UiSeam::Reply{0, {}, {}, {}, nullptr};
            });
            QTest::mouseClick(panel.Form()->btn_tagModify, Qt::LeftButton);
        }
        QCOMPARE(asked, QStringLiteral("Door"));
        QCOMPARE(changed.count(), 0);   // cancelled
        {
            // This time the handler types a new name and replies 1; the panel then emits the tag
            // with the new name, its time unchanged, and false for the delete flag.
            UiSeam::Scoped seam([](const UiSeam::Request& r) {
                auto* d = qobject_cast<PlaybackCustomTag*>(r.dialog);
                d->Form()->lineEdit_tagName->setText(QStringLiteral("Gate"));
                return UiSeam::Reply{1, {}, {}, {}, nullptr};
            });
            QTest::mouseClick(panel.Form()->btn_tagModify, Qt::LeftButton);
        }
        QCOMPARE(changed.count(), 1);
        const CPlaybackTagInfo got = changed.at(0).first;
        QCOMPARE(QString::fromStdString(got.tagName), QStringLiteral("Gate"));
        QCOMPARE(got.tagTime, at(QDate::currentDate(), 12, 0));
        QCOMPARE(changed.at(0).second, false);
    }

    void tagDialogNeedsAName()
    {
        PlaybackCustomTag dialog;
        // An empty name leaves the window title empty, and the time field is disabled so only the
        // name can be edited.
        dialog.SetTagInfo(QString(), 1000000);
        QCOMPARE(dialog.windowTitle(), QString());
        QVERIFY(!dialog.Form()->lineEdit_tagTime->isEnabled());
        dialog.show();
        qvtest::PopCatcher pops;
        // OK with an empty name shows the prompt and keeps the dialog open with result 0.
        QTest::mouseClick(dialog.Form()->btnOK, Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList{"Please enter the tag name."});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        dialog.Form()->lineEdit_tagName->setFocus();
        // Sixteen letters are typed but only twelve are kept, so the name field is limited to
        // twelve characters.
        QTest::keyClicks(dialog.Form()->lineEdit_tagName, QStringLiteral("abcdefghijklmnop"));
        QCOMPARE(dialog.Form()->lineEdit_tagName->text(), QStringLiteral("abcdefghijkl"));
        QTest::mouseClick(dialog.Form()->btnOK, Qt::LeftButton);
        QCOMPARE(dialog.result(), 1);
    }
};
QV_TEST_CLASS(TestPlaybackRightPanel)

class TestPlaybackPictures : public QObject
{
    Q_OBJECT
private slots:
    void init() { login(); }

    void seededSnapshotsAreRealFiles()
    {
        std::list<CHN_ID> chans;
        // Up to forty online channels are searched for snapshots from seven days ago up to today's
        // midnight; the service returns 0 on success.
        for (CHN_ID id : demoChannels(40))
            chans.push_back(id);
        const QDate today = QDate::currentDate();
        std::map<CHN_ID, SNAP_LIST> found;
        QCOMPARE(CServiceManager::GetInstance()->AvSearchSnap(chans, at(today.addDays(-7), 0, 0), at(today, 0, 0),
                                                              found),
                 0);
        QVERIFY(found.size() >= 2);
        bool nonAscii = false;
        for (const auto& e : found) {
            for (const CSnapBean& s : e.second) {
                // filePath holds bytes in the local file-name encoding, so decodeName gives the
                // QString path. Each file must load as a pixmap, and at least one path must
                // contain a character above 127.
                const QString path = QFile::decodeName(QByteArray::fromStdString(s.filePath));
                QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
                for (QChar c : path)
                    nonAscii = nonAscii || c.unicode() > 127;
            }
        }
        QVERIFY(nonAscii);
    }

    void viewerWalksAndListFollows()
    {
        QTemporaryDir dir;
        const QList<CHN_ID> chans = demoChannels(2);
        std::map<CHN_ID, SNAP_LIST> pics;
        const QStringList names{"a.jpg", "b.jpg", QStringLiteral("Überblick_é.jpg")};
        // Three small JPEGs are written into a temporary directory: a and b for the first channel,
        // the non-ASCII name for the second, with snap times one second apart.
        for (int i = 0; i < 3; ++i) {
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(QColor(60 * i, 80, 120));
            const QString path = dir.filePath(names[i]);
            QVERIFY(img.save(path, "JPEG"));
            CSnapBean s;
            s.SetChnId(chans[i < 2 ? 0 : 1]);
            s.snapTime = 1000000 + i;
            // encodeName is the inverse of the decodeName used when reading paths back.
            s.filePath = QFile::encodeName(path).toStdString();
            pics[s.ChnId()].push_back(s);
        }
        PlaybackPictureView list;
        QAbstractItemModelTester tester(list.Model());
        CShowPictureWidget viewer;
        viewer.resize(400, 300);
        // The list asks the viewer to preview a picture and the viewer reports its own moves back
        // to the list; the spy only sees previews sent by the list.
        connect(&list, &PlaybackPictureView::picture_preview, &viewer, &CShowPictureWidget::PicturePreview);
        connect(&viewer, &CShowPictureWidget::picture_changed, &list, &PlaybackPictureView::PictureChanged);
        QSignalSpy previews(&list, &PlaybackPictureView::picture_preview);
        list.SetPictures(pics);
        viewer.SetPictures(pics);
        QCOMPARE(viewer.CurrentChannel(), chans[0]);
        QCOMPARE(viewer.CurrentIndex(), 0);

        // Next, Next: the third picture (other channel), with the non-ASCII name, shows.
        QTest::mouseClick(viewer.NextButton(), Qt::LeftButton);
        QTest::mouseClick(viewer.NextButton(), Qt::LeftButton);
        QCOMPARE(viewer.CurrentChannel(), chans[1]);
        QVERIFY(!viewer.SourcePixmap().isNull());
        // Next from the last wraps to the first; the list follows without a preview.
        QTest::mouseClick(viewer.NextButton(), Qt::LeftButton);
        QCOMPARE(viewer.CurrentChannel(), chans[0]);
        QCOMPARE(viewer.CurrentIndex(), 0);
        // After wrapping, the list's current item is the first picture row under chans[0], yet no
        // preview was emitted, so the follow-up does not loop back into the viewer.
        TreeItem* current = list.Model()->GetCurrentItem();
        QVERIFY(current);
        QCOMPARE(current->Row(), 0);
        QCOMPARE(TreeModel::ToId(current->Parent()->bean.value), qlonglong(chans[0]));
        QCOMPARE(previews.count(), 0);
        // Previous from the first wraps to the last.
        QTest::mouseClick(viewer.PrevButton(), Qt::LeftButton);
        QCOMPARE(viewer.CurrentChannel(), chans[1]);

        // A press on the second picture row of the first channel previews it.
        const QModelIndex chnRow = list.Model()->index(0, 0);
        QModelIndex second = list.Model()->index(1, 0, chnRow);
        emit list.Tree()->click_left_button(-1, second);
        QCOMPARE(previews.count(), 1);
        // The second argument of picture_preview is the picture's row within its channel, here 1.
        QCOMPARE(previews.at(0).at(1).toInt(), 1);
        QCOMPARE(viewer.CurrentIndex(), 1);

        // A wheel step at the centre zooms to 1.5 around it.
        QWheelEvent wheel(QPointF(200, 150), viewer.mapToGlobal(QPoint(200, 150)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The delta of 120 is one wheel notch. Keeping (200, 150) fixed at zoom 1.5 gives an
        // offset of 200 - 1.5 * 200 = -100 and 150 - 1.5 * 150 = -75.
        QApplication::sendEvent(&viewer, &wheel);
        QCOMPARE(viewer.Zoom(), 1.5);
        QCOMPARE(viewer.Offset(), QPoint(-100, -75));

        // After clearing, the viewer shows nothing and Next leaves the index at -1 instead of
        // stepping into an empty list.
        list.ClearPictures();
        QCOMPARE(list.Model()->rowCount(), 0);
        viewer.ClearPictures();
        QVERIFY(viewer.SourcePixmap().isNull());
        QTest::mouseClick(viewer.NextButton(), Qt::LeftButton);
        QCOMPARE(viewer.CurrentIndex(), -1);
    }
};
QV_TEST_CLASS(TestPlaybackPictures)

#include "tst_playback_lists.moc"
