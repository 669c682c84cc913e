/*
 * Tests the picture store screens and the map-adding dialog, registering two test classes from one
 * file. TestMapPictures drives MapPicManage, whose list ends with the MapPicAdd tile (id -1).
 * Clicking the tile asks for files through SeamAnswer, adds each file through the service until
 * one fails, and stores a thumbnail. MapPicDlg deletes the selected pictures in one batch.
 * TestMapZoneEdit drives MapZoneEdit for new and existing hot zones, its input checks, and
 * MapWidget's limit on nested maps; resetAndLogin gives every test the same seeded pictures and
 * maps.
 */
#include "custom_edit.h"
#include "map_picadd.h"
#include "map_picdlg.h"
#include "map_piclistitem.h"
#include "map_picmanage.h"
#include "map_test_util.h"
#include "map_widget.h"
#include "map_zoneedit.h"
#include "qv_test.h"
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

using namespace maptest;

namespace {
void deleteAllPictures()
{
    // Collects every stored picture id into batch rows with a 0 result and deletes them in one
    // call, which must return 0.
    std::list<CEmapPic> pics;
    svcm()->PicQueryElement(pics);
    std::list<CBatchTaskResult> rows;
    for (const CEmapPic& p : pics)
        rows.emplace_back(p.id, 0);
    QCOMPARE(svcm()->PicDelElements(rows), 0);
}

int picId(QListWidget* list, int row)
{
    auto* item = dynamic_cast<PicListItem*>(list->item(row));
    // Returns -2 for a row that isn't a PicListItem; the add tile is a PicListItem and reports -1
    // itself.
    return item ? item->PicId() : -2;
}

void clickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    // Clicks the centre of the row's on-screen rect, so the list must be shown and laid out.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}
} // namespace

// The picture list, its "Add Picture" tile and "Picture Management".
class TestMapPictures : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void emptyStoreThenAdd()
    {
        deleteAllPictures();
        MapPicManage list;
        list.resize(800, 400);
        list.show();
        // With -1 nothing is current, and with the store empty the list holds only the add tile.
        list.InitPicList(-1);
        QListWidget* w = list.List();
        QCOMPARE(w->objectName(), QStringLiteral("PicList"));
        QCOMPARE(w->count(), 1);
        QCOMPARE(picId(w, 0), -1);
        QVERIFY(qobject_cast<MapPicAdd*>(w->itemWidget(w->item(0))));
        QCOMPARE(list.GetCurPicId(), -1);

        SeamAnswer seam;
        // SeamAnswer hands this file to the open-file prompt the tile raises.
        seam.files << writePicture(QStringLiteral("site.north.png"));
        PopCatcher pops;
        clickRow(w, 0);
        // The prompt's title and filter are recorded joined by a vertical bar.
        QCOMPARE(seam.fileAsks, QStringList{QStringLiteral("Choose Map|map file(*.jpg *.png *.bmp)")});
        // The new picture goes in at row 0, before the tile, and becomes current. Its name drops
        // only the last suffix, so "site.north.png" becomes "site.north".
        QCOMPARE(w->count(), 2);
        QCOMPARE(w->currentRow(), 0);
        QCOMPARE(w->item(0)->text(), QStringLiteral("site.north"));
        const int id = list.GetCurPicId();
        QVERIFY(id > 0);
        QCOMPARE(picId(w, 1), -1);
        CEmapPic stored;
        QCOMPARE(svcm()->PicGetElement(id, stored), 0);
        QCOMPARE(stored.name, QStringLiteral("site.north"));
        // The thumbnail lies under the stored name, 174 x 120.
        const QImage thumb(CCommonUtil::GetLitPicTempDir() + stored.fileName);
        QCOMPARE(thumb.size(), QSize(174, 120));
        // The thumbnail file is readable and writable by its owner only.
        QCOMPARE(modeOf(CCommonUtil::GetLitPicTempDir() + stored.fileName), 0600);
        QVERIFY(pops.isEmpty());

        // A second list reads the thumbnail back.
        MapPicManage again;
        // Passing the stored id makes that picture current in a fresh list.
        again.InitPicList(id);
        QCOMPARE(again.List()->count(), 2);
        QCOMPARE(again.GetCurPicId(), id);
        QCOMPARE(again.GetLitPicPath(stored.fileName), CCommonUtil::GetLitPicTempDir() + stored.fileName);
    }

    void addRunStopsAtFirstFailure_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("message");
        // 20 * 1024 * 1024 + 1 = 20,971,521 bytes is one byte over the bound and is refused.
        QTest::newRow("oversize") << "oversize" << "Oversize file. Please use image under 20 M.";
        QTest::newRow("not a picture") << "garbage" << "Failed to load the image (insufficient memory).";
        // A path that was never written produces no message at all.
        QTest::newRow("missing") << "missing" << "";
    }
    void addRunStopsAtFirstFailure()
    {
        QFETCH(QString, bad);
        QFETCH(QString, message);
        const QString dir = QString::fromStdString(CCommonUtil::GetDefaultDataPath());
        QString badPath = dir + bad + QStringLiteral(".png");
        if (bad == QLatin1String("oversize")) {
            QFile f(badPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(20LL * 1024 * 1024 + 1));
        } else if (bad == QLatin1String("garbage")) {
            QFile f(badPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        MapPicManage list;
        list.show();
        list.InitPicList(-1);
        const int before = list.List()->count();
        SeamAnswer seam;
        // The bad file sits between two good ones, so only "first" is added: one PicAddElement
        // call and one new row.
        seam.files << writePicture(QStringLiteral("first.png")) << badPath << writePicture(QStringLiteral("third.png"));
        PopCatcher pops;
        // The last row is the add tile; the new picture takes its row and the tile moves down one.
        clickRow(list.List(), before - 1);
        QCOMPARE(list.List()->count(), before + 1);
        QCOMPARE(list.List()->item(before - 1)->text(), QStringLiteral("first"));
        QCOMPARE(pops.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("PicAddElement")), 1);
    }

    void exactLimitIsAccepted()
    {
        // A picture padded to exactly 20,971,520 bytes still decodes (PNG ignores trailing bytes).
        const QString path = writePicture(QStringLiteral("exact.png"), 64, 64);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The size sits exactly on the bound that addRunStopsAtFirstFailure passes by one byte,
        // and is accepted.
        QVERIFY(f.resize(20LL * 1024 * 1024));
        f.close();
        MapPicManage list;
        list.show();
        list.InitPicList(-1);
        SeamAnswer seam;
        seam.files << path;
        PopCatcher pops;
        clickRow(list.List(), list.List()->count() - 1);
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("PicAddElement")), 1);
    }

    void thumbnailNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("usable");
        QTest::newRow("plain") << "7.png" << true;
        // Only a plain file name is usable. Empty, "." and "..", and names that climb to a parent
        // through a slash or backslash, all give an empty ThumbName.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("up") << "../7.png" << false;
        QTest::newRow("backslash") << "..\\7.png" << false;
    }
    void thumbnailNames()
    {
        QFETCH(QString, stored);
        QFETCH(bool, usable);
        QCOMPARE(MapPicManage::ThumbName(stored).isEmpty(), !usable);
    }

    void deleteSeveral()
    {
        MapPicDlg dlg;
        dlg.show();
        QListWidget* w = dlg.PicList()->List();
        // Three pictures plus the add tile; multi-selection lets clicks pick several rows.
        QCOMPARE(w->count(), 4);
        QCOMPARE(w->selectionMode(), QAbstractItemView::MultiSelection);
        SeamAnswer seam;
        PopCatcher pops;
        // Nothing selected (the add entry is current).
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnDel"), Qt::LeftButton);
        // With no picture selected, this prompt appears and no question is asked.
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("Please select at least one picture.")});
        QVERIFY(seam.questions.isEmpty());

        for (int row = 0; row < 3; ++row)
            clickRow(w, row);
        QCOMPARE(w->selectedItems().size(), 3);
        // The service will refuse picture 2 and delete the others.
        SvcTesting::RefusePicDeletes({2});
        // No keeps everything.
        seam.questionAnswer = 0;
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnDel"), Qt::LeftButton);
        QCOMPARE(seam.questions, QStringList{QStringLiteral("Deleting the picture will remove all related maps. Continue?")});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("PicDelElements")), 0);
        // Answering 1 deletes. The result counts two done and one refused, and picture 2 stays as
        // the only picture, at row 0 above the tile.
        seam.questionAnswer = 1;
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnDel"), Qt::LeftButton);
        QCOMPARE(pops.texts().last(), QStringLiteral("Result: 2 succeeded, 1 failed."));
        QCOMPARE(w->count(), 2);
        QCOMPARE(picId(w, 0), 2);
        std::list<CEmapPic> left;
        svcm()->PicQueryElement(left);
        QCOMPARE(int(left.size()), 1);
        // Maps on the deleted pictures went with them.
        CEmapPointBean hq;
        QVERIFY(svcm()->EmapGetElement(1, hq) != 0);
    }

    void deleteRefusedAsWhole()
    {
        MapPicDlg dlg;
        dlg.show();
        QListWidget* w = dlg.PicList()->List();
        clickRow(w, 0);
        SeamAnswer seam;
        PopCatcher pops;
        // When the whole batch call fails, one popup of kind 0 appears and all four rows remain.
        SvcTesting::FailNext(QStringLiteral("PicDelElements"), 2026);
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnDel"), Qt::LeftButton);
        QCOMPARE(pops.kinds(), QList<int>{0});
        QCOMPARE(w->count(), 4);
    }

    void tile()
    {
        MapPicAdd tile;
        tile.show();
        QLabel* label = tile.findChild<QLabel*>("label");
        QCOMPARE(label->text(), QStringLiteral("Add Picture"));
        // The label colour changes on hover and returns to the first one on leave.
        QCOMPARE(label->styleSheet(), QStringLiteral("color: #93a0b1;"));
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&tile, &enter);
        QCOMPARE(label->styleSheet(), QStringLiteral("color:#62a8f6;"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&tile, &leave);
        QCOMPARE(label->styleSheet(), QStringLiteral("color: #93a0b1;"));
        QSignalSpy pressed(&tile, &MapPicAdd::pressAddPic);
        // Any mouse press, even with the right button, emits pressAddPic.
        QTest::mousePress(&tile, Qt::RightButton);
        QCOMPARE(pressed.count(), 1);
        tile.SetText(QStringLiteral("Add Task Picture"));
        QCOMPARE(label->text(), QStringLiteral("Add Task Picture"));
    }
};

QV_TEST_CLASS(TestMapPictures)

// "Add Map": maps and hot zones, add and modify, checks and the layer limit.
class TestMapZoneEdit : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void addTopLevelMap()
    {
        CEmapPointBean e;
        // A bean with only type 1 set counts as new: the button reads Add, and the colour box is
        // empty and disabled.
        e.type = 1;
        MapZoneEdit dlg(e);
        dlg.show();
        auto* ok = dlg.findChild<QPushButton*>("btnOk");
        QCOMPARE(ok->text(), QStringLiteral("Add"));
        auto* color = dlg.findChild<QComboBox*>("cbxColor");
        QCOMPARE(color->count(), 0);
        QVERIFY(!color->isEnabled());
        dlg.findChild<CustomEdit*>("mapNameEdit")->setText(QStringLiteral("Annex"));
        // In the seeded data, row 1 holds picture id 2, which becomes the new zone's linkId.
        dlg.PicList()->List()->setCurrentRow(1);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("EmapAddElement")), 1);
        std::list<CEmapPointBean> top;
        // Parent 0 lists the top-level zones: the two seeded ones plus the new one last, with
        // colour 0.
        svcm()->EmapGetHotZone(0, top);
        QCOMPARE(int(top.size()), 3);
        QCOMPARE(QString::fromStdString(top.back().name), QStringLiteral("Annex"));
        QCOMPARE(top.back().color, 0);
        QCOMPARE(top.back().linkId, 2LL);
    }

    void editZoneKeepsPlace()
    {
        CEmapPointBean zone;
        QCOMPARE(svcm()->EmapGetElement(3, zone), 0);
        MapZoneEdit dlg(zone);
        dlg.show();
        // An existing zone keeps the title "Add Map", but the button reads OK; its picture and its
        // colour (Blue) are preselected.
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Map"));
        auto* ok = dlg.findChild<QPushButton*>("btnOk");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(dlg.PicList()->GetCurPicId(), 2);
        auto* color = dlg.findChild<QComboBox*>("cbxColor");
        QCOMPARE(color->count(), 7);
        QCOMPARE(color->currentText(), QStringLiteral("Blue"));
        // Colour index 2 and picture row 2 (id 3) are chosen. The modify keeps id, type, parent
        // and position, and writes colour 2 and linkId 3.
        color->setCurrentIndex(2);
        dlg.PicList()->List()->setCurrentRow(2);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("EmapModifyElement")), 1);
        CEmapPointBean back;
        QCOMPARE(svcm()->EmapGetElement(3, back), 0);
        QCOMPARE(back.id, zone.id);
        QCOMPARE(back.type, zone.type);
        QCOMPARE(back.parentId, zone.parentId);
        QCOMPARE(back.x, zone.x);
        QCOMPARE(back.y, zone.y);
        QCOMPARE(back.color, 2);
        QCOMPARE(back.linkId, 3LL);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("fail");
        QTest::addColumn<QString>("message");
        // A "*" in the message column means any non-empty text. Row 3 is the add entry, not a
        // picture.
        QTest::newRow("no name") << "" << 0 << "" << "Please enter the map name.";
        QTest::newRow("add entry") << "Annex" << 3 << "" << "Please select a picture.";
        // A single injected failure of PicGetElement or EmapAddElement must also refuse the add.
        QTest::newRow("picture unreadable") << "Annex" << 0 << "PicGetElement" << "*";
        QTest::newRow("store refused") << "Annex" << 0 << "EmapAddElement" << "*";
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(QString, fail);
        QFETCH(QString, message);
        CEmapPointBean e;
        e.type = 1;
        MapZoneEdit dlg(e);
        dlg.show();
        dlg.findChild<CustomEdit*>("mapNameEdit")->setText(name);
        dlg.PicList()->List()->setCurrentRow(row);
        if (!fail.isEmpty())
            SvcTesting::FailNext(fail, 2026);
        PopCatcher pops;
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        // Every row rejects with exactly one popup and leaves only the two seeded top-level zones.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        const QStringList texts = pops.texts();
        QCOMPARE(texts.size(), 1);
        if (message != QLatin1String("*"))
            QCOMPARE(texts.first(), message);
        else
            QVERIFY(!texts.first().isEmpty());
        std::list<CEmapPointBean> top;
        svcm()->EmapGetHotZone(0, top);
        QCOMPARE(int(top.size()), 2);
    }

    void layerLimit_data()
    {
        QTest::addColumn<int>("map");
        QTest::addColumn<bool>("allowed");
        // Map 7 lies at layer 5 and still takes a child. Map 8 lies at layer 6 and is refused
        // before any dialog opens.
        QTest::newRow("layer 5") << 7 << true;
        QTest::newRow("layer 6") << 8 << false;
    }
    void layerLimit()
    {
        QFETCH(int, map);
        QFETCH(bool, allowed);
        MapWidget view;
        view.resize(1000, 700);
        view.show();
        QVERIFY(view.LoadMap(map, true));
        SeamAnswer seam;
        CEmapPointBean asked;
        // When MapZoneEdit opens, it gets the name Deeper and picture row 0 and is confirmed.
        seam.onDialog = [&](QDialog* d) {
            if (auto* edit = qobject_cast<MapZoneEdit*>(d)) {
                edit->findChild<CustomEdit*>("mapNameEdit")->setText(QStringLiteral("Deeper"));
                edit->PicList()->List()->setCurrentRow(0);
                QTest::mouseClick(edit->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
            }
            return d->result();
        };
        PopCatcher pops;
        // onAddArea is called by name on the view loaded with LoadMap(map, true).
        QMetaObject::invokeMethod(&view, "onAddArea");
        if (allowed) {
            QCOMPARE(seam.dialogs, QStringList{QStringLiteral("MapZoneEdit")});
            std::list<CEmapPointBean> below;
            svcm()->EmapGetHotZone(map, below);
            bool found = false;
            // The new zone must be among the children of the loaded map.
            for (const CEmapPointBean& e : below)
                found = found || e.name == "Deeper";
            QVERIFY(found);
        } else {
            QVERIFY(seam.dialogs.isEmpty());
            QCOMPARE(pops.texts(), QStringList{QStringLiteral("Up to seven layers of maps are allowed.")});
        }
    }
};

QV_TEST_CLASS(TestMapZoneEdit)
#include "tst_map_pictures.moc"
