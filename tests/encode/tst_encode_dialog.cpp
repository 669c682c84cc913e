// The encoding configuration dialog: form, Image tab, recorder channels, streams and Save.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include "custom_edit.h"
#include "encode_test_util.h"
#include "qv_test.h"
#include "widget_title.h"

using namespace enctest;

namespace {

// Builds, loads and shows a dialog for one device, returning it owned by a unique_ptr so a test
// can destroy it at a chosen point and then check the journal for what teardown sent. The bean
// comes from device(), which ignores DevGetElement's result, so an unknown id loads a
// default-constructed bean.
std::unique_ptr<CDevEncodeCfg> openFor(DEV_ID id)
{
    auto dlg = std::make_unique<CDevEncodeCfg>();
    dlg->LoadDevice(device(id));
    // Showing is needed before tests check isVisible() or take the preview frame's winId().
    dlg->show();
    return dlg;
}

// Looked up by object name on every call; child() warns and returns null when the name is absent,
// so a renamed tab widget crashes the caller instead of failing a compare.
QTabWidget* tabs(CDevEncodeCfg* d) { return child<QTabWidget>(d, "tabWidget"); }

// Index 1 is "Encoding" in every tab list these tests check; selecting it is what triggers the
// capability and encoding reads, as cameraOpensOnImage counts.
void showEncoding(CDevEncodeCfg* d) { tabs(d)->setCurrentIndex(1); }

// Builds one stored stream record for SvcTesting::StoreStreams with the arguments in order type,
// enabled, format, width, height, fps, bit rate. For example, streamRec(1, 0, 1, 704, 288, 15,
// 512) is a switched-off sub stream of 704x288 at 15 fps. The remaining fields get the same fixed
// values in every record.
tagVideoStreamInfo streamRec(uint32_t type, uint32_t enabled, uint32_t format, uint32_t w, uint32_t h, uint32_t fps,
                             uint32_t bitRate)
{
    tagVideoStreamInfo s;
    s.streamType = type;
    s.enabled = enabled;
    s.encodeFormat = format;
    s.width = w;
    s.height = h;
    s.frameRate = fps;
    s.bitRate = bitRate;
    s.bitRateType = 1;
    s.iFrameInterval = 50;
    s.quality = 4;
    s.smoothing = 5;
    return s;
}

} // namespace

// Checks the form as built, with no device loaded: widget sizes, slider ranges, the tab set, range
// labels, window flags and label wording.
class TestEncodeForm : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init before every test function and every data row, so each starts from
    // SvcTesting::Reset and a fresh admin session.
    void init() { resetAndLogin(); }

    // One row per widget. min, max, single and page are only fetched when min is 0 or more; -1
    // marks a widget that is not a slider, and the zeros after it are never read.
    void sizesAndRanges_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("minSize");
        QTest::addColumn<QSize>("maxSize");
        QTest::addColumn<int>("min");        // sliders: range and steps; -1 not a slider
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("single");
        QTest::addColumn<int>("page");
        const QSize any(-1, -1);
        // 16777215 is Qt's QWIDGETSIZE_MAX, so the dialog's width is fixed at 965 while its height
        // may grow from 580.
        QTest::newRow("dialog") << "DialogBK" << QSize(965, 580) << QSize(965, 16777215) << -1 << 0 << 0 << 0;
        QTest::newRow("preview") << "frame_image" << QSize(366, 206) << QSize(366, 206) << -1 << 0 << 0 << 0;
        QTest::newRow("channels") << "oNvrChanlistcombo" << QSize(260, 0) << QSize(260, 16777215) << -1 << 0 << 0 << 0;
        // The six image sliders share range 0..255 with single step 0 and page step 1, which is
        // why arrow keys move nothing in grooveClicksAndKeys.
        for (const char* s : {"oBrightnessSlider", "oSaturationSlider", "oContrastSlider", "oSharpnessSlider",
                              "oReduction2DSlider", "oReduction3DSlider"})
            QTest::newRow(s) << s << QSize(200, 25) << QSize(200, 25) << 0 << 255 << 0 << 1;
        QTest::newRow("rotation") << "oMirrorCombox" << QSize(200, 25) << QSize(200, 25) << -1 << 0 << 0 << 0;
        // Three passes give the per-stream names; for n = 2, "oResolutionCombo_%1" becomes
        // "oResolutionCombo_2". Quality and smoothing sliders run 1..9 in steps of 1.
        for (int n = 1; n <= 3; ++n) {
            for (const char* c : {"oEncodeFormCombo_%1", "oResolutionCombo_%1", "oFrameRateCombo_%1",
                                  "oEncodeModeCombo_%1", "oGopCombo_%1"}) {
                const QString name = QString::fromLatin1(c).arg(n);
                QTest::newRow(qPrintable(name)) << name << QSize(160, 25) << QSize(160, 25) << -1 << 0 << 0 << 0;
            }
            for (const char* c : {"oPicQualitySlider_%1", "oSmoothingSlider_%1"}) {
                const QString name = QString::fromLatin1(c).arg(n);
                QTest::newRow(qPrintable(name)) << name << QSize(160, 25) << QSize(160, 25) << 1 << 9 << 1 << 1;
            }
            for (const char* c : {"oBitRatioEdit_%1", "oIFrameGapEdit_%1"}) {
                const QString name = QString::fromLatin1(c).arg(n);
                QTest::newRow(qPrintable(name)) << name << QSize(60, 25) << QSize(60, 25) << -1 << 0 << 0 << 0;
            }
        }
        QTest::newRow("save") << "oEncodeCfgBtn" << QSize(75, 23) << QSize(75, 23) << -1 << 0 << 0 << 0;
        QTest::newRow("osd preview") << "oLivePlayWidget" << QSize(366, 206) << QSize(366, 206) << -1 << 0 << 0 << 0;
        QTest::newRow("osd name group") << "oNvrChanelgroup" << QSize(250, 118) << QSize(259, 110) << -1 << 0 << 0 << 0;
        Q_UNUSED(any);
    }
    void sizesAndRanges()
    {
        QFETCH(QString, name);
        QFETCH(QSize, minSize);
        QFETCH(QSize, maxSize);
        QFETCH(int, min);
        CDevEncodeCfg dlg;
        // "DialogBK" stands for the dialog itself, so its own objectName must match; every other
        // name is searched among its children.
        QWidget* w = name == QLatin1String("DialogBK") ? &dlg : dlg.findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->minimumSize(), minSize);
        QCOMPARE(w->maximumSize(), maxSize);
        if (min >= 0) {
            QFETCH(int, max);
            QFETCH(int, single);
            QFETCH(int, page);
            auto* s = qobject_cast<QSlider*>(w);
            QVERIFY(s);
            QCOMPARE(s->minimum(), min);
            QCOMPARE(s->maximum(), max);
            QCOMPARE(s->singleStep(), single);
            QCOMPARE(s->pageStep(), page);
        }
    }

    // A dialog that never gets a device: two tabs with Encoding current, no encoding read, an OSD
    // page that exists as a child without being a tab, and every combo except the six-item
    // rotation one left empty.
    void beforeLoading()
    {
        CDevEncodeCfg dlg;
        QCOMPARE(tabTexts(tabs(&dlg)), QStringList({"Image", "Encoding"}));
        QCOMPARE(tabs(&dlg)->currentIndex(), 1);   // removing the display page leaves Encoding current
        // Passes if nothing was journaled at all, or if no journaled call is DevGetEncodeInfo.
        QVERIFY(SvcTesting::Journal().isEmpty() || calls("DevGetEncodeInfo").isEmpty());
        QVERIFY(dlg.findChild<QWidget*>("oOsdTab"));   // built, never offered
        // These labels carry the accepted ranges that badFieldsAreNotSent breaks: bit rate
        // 128..16384 and I-frame interval 5..250.
        QCOMPARE(child<QLabel>(&dlg, "label_105")->text(), QString("[128 ~ 16384]"));
        QCOMPARE(child<QLabel>(&dlg, "label_132")->text(), QString("[5 ~ 250]"));
        // Masking with both flags requires both to be set, whatever other flags the window has.
        QCOMPARE(dlg.windowFlags() & (Qt::Tool | Qt::FramelessWindowHint), Qt::Tool | Qt::FramelessWindowHint);
        QCOMPARE(dlg.findChild<QComboBox*>("oMirrorCombox")->count(), 6);
        for (QComboBox* c : dlg.findChildren<QComboBox*>())
            if (c->objectName() != QLatin1String("oMirrorCombox"))
                QVERIFY2(c->count() == 0, qPrintable(c->objectName()));
    }

    // The rows expect the labels to read "Smart Encoding" only when the customized name is exactly
    // that; "Q-Smart" and the empty name both give "R-Flux".
    void smartEncodingWording_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("smart") << "Smart Encoding" << "Smart Encoding";
        QTest::newRow("other") << "Q-Smart" << "R-Flux";
        QTest::newRow("empty") << "" << "R-Flux";
    }
    // The customized info is read, only its smart encoding name is changed, and it is installed
    // before the dialog is constructed, because the labels are checked without any device being
    // loaded.
    void smartEncodingWording()
    {
        QFETCH(QString, name);
        QFETCH(QString, label);
        CCustomizedInfo info;
        CServiceManager::GetInstance()->GetSysConfig(900, info);
        info.smartEncodeName = name.toStdString();
        SvcTesting::SetCustomizedInfo(&info);
        CDevEncodeCfg dlg;
        for (const char* l : {"labelRflux", "labelRflux2", "labelRflux3"})
            QCOMPARE(child<QLabel>(&dlg, l)->text(), label);
        // If a compare above fails, this line is skipped; the next init clears the customized info
        // anyway.
        SvcTesting::SetCustomizedInfo(nullptr);
    }
};
QV_TEST_CLASS(TestEncodeForm)

class TestEncodeImage : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    // A camera opens on the Image tab with the channel selector hidden. It reads its image record
    // once and starts one live play, whose journal line is the device id, the preview frame's
    // handle in hex with a 0x prefix, and 0. Its current channel is the device id itself.
    void cameraOpensOnImage()
    {
        auto dlg = openFor(kLobby);
        QCOMPARE(child<WidgetTitle>(dlg.get(), "widget")->GetTitle(), QString("Configuration"));
        QCOMPARE(tabTexts(tabs(dlg.get())), QStringList({"Image", "Encoding"}));
        QVERIFY(child<QComboBox>(dlg.get(), "oNvrChanlistcombo")->isHidden());
        QCOMPARE(tabs(dlg.get())->currentIndex(), 0);
        QCOMPARE(calls("DevGetImageInfo").size(), 1);
        const QStringList plays = calls("AvPlayLive");
        QCOMPARE(plays.size(), 1);
        // Builds the handle text the way the journal records it, "0x" followed by the lowercase
        // hex of the frame's winId().
        const QString hwnd = "0x" + QString::number(child<QFrame>(dlg.get(), "frame_image")->winId(), 16);
        QCOMPARE(plays.first(), QString("%1, %2, 0").arg(kLobby).arg(hwnd));
        QCOMPARE(dlg->CurrentChannel(), CHN_ID(kLobby));
        // The stored record shows.
        QCOMPARE(child<QSlider>(dlg.get(), "oBrightnessSlider")->value(), 128);
        // With no record stored, the loaded values are 128 for brightness, 64 for 2D reduction and
        // rotation item 0, and loading sends no set.
        QCOMPARE(child<QSlider>(dlg.get(), "oReduction2DSlider")->value(), 64);
        QCOMPARE(child<QComboBox>(dlg.get(), "oMirrorCombox")->currentIndex(), 0);
        QVERIFY(calls("DevSetImageInfo").isEmpty());

        // Encoding, twice: the records are read once.
        showEncoding(dlg.get());
        tabs(dlg.get())->setCurrentIndex(0);
        showEncoding(dlg.get());
        // Going Encoding, Image, Encoding reads the capability and the encoding info once each,
        // and coming back to the loaded Image tab does not read the image record again.
        QCOMPARE(calls("DecGetEncodeCapability").size(), 1);
        QCOMPARE(calls("DevGetEncodeInfo").size(), 1);
        QCOMPARE(calls("DevGetImageInfo").size(), 1);
        // Destroying the dialog here, while the journal can still be queried, is why openFor
        // returns a unique_ptr.
        dlg.reset();
        QCOMPARE(calls("AvStopPlay").size(), 2);   // Image preview and the display-area preview
    }

    // Each stored image field gets a distinct value, so the single record sent at release shows
    // which fields came from the dragged slider and which kept their loaded values. The journal
    // names the 3D reduction value "nr3d".
    void dragSendsOnceAtRelease()
    {
        CImageBean image;
        image.brightness = 10;
        image.saturation = 20;
        image.contrast = 30;
        image.sharpness = 40;
        image.noiseReduction2D = 50;
        image.noiseReduction3D = 60;
        image.rotation = 1;
        SvcTesting::StoreImage(kLobby, image);
        auto dlg = openFor(kLobby);
        QSlider* bright = child<QSlider>(dlg.get(), "oBrightnessSlider");
        QCOMPARE(bright->value(), 10);
        // Cleared after opening, so only the drag's calls are counted.
        SvcTesting::ClearJournal();
        dragSlider(bright, 200);
        // dragSlider stops within one position of the target, so the record is compared with the
        // value actually reached, not with 200.
        QVERIFY(std::abs(bright->value() - 200) <= 1);
        const QStringList sets = calls("DevSetImageInfo");
        QCOMPARE(sets.size(), 1);
        QCOMPARE(field(sets.first(), "brightness").toInt(), bright->value());
        QCOMPARE(field(sets.first(), "saturation"), QString("20"));
        QCOMPARE(field(sets.first(), "nr3d"), QString("60"));
        QCOMPARE(field(sets.first(), "rotation"), QString("1"));
        // The device keeps it.
        CImageBean back;
        // Reads back through the service manager, so the compare shows the value was stored, not
        // just sent.
        QCOMPARE(CServiceManager::GetInstance()->DevGetImageInfo(kLobby, back), 0);
        QCOMPARE(back.brightness, bright->value());
    }

    // Each groove click is a press and a release and gives one record; the last one carries
    // whatever value the style's click handling left on the slider.
    void grooveClicksAndKeys()
    {
        auto dlg = openFor(kLobby);
        QSlider* s = child<QSlider>(dlg.get(), "oContrastSlider");
        SvcTesting::ClearJournal();
        // Two clicks on the groove beyond the handle: two records.
        const QRect handle = handleRect(s);
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(s->width() - 4, s->height() / 2));
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(s->width() - 2, s->height() / 2));
        Q_UNUSED(handle);
        const QStringList sets = calls("DevSetImageInfo");
        QCOMPARE(sets.size(), 2);
        QCOMPARE(field(sets.last(), "contrast").toInt(), s->value());
        // Arrow keys: single step 0, nothing moves, nothing is sent.
        SvcTesting::ClearJournal();
        s->setFocus();
        const int before = s->value();
        QTest::keyClick(s, Qt::Key_Right);
        QTest::keyClick(s, Qt::Key_Left);
        QTest::keyClick(s, Qt::Key_Up);
        QCOMPARE(s->value(), before);
        QVERIFY(calls("DevSetImageInfo").isEmpty());
    }

    void rotation()
    {
        auto dlg = openFor(kLobby);
        QComboBox* c = child<QComboBox>(dlg.get(), "oMirrorCombox");
        QCOMPARE(itemTexts(c), QStringList({"Normal", "Flip Vertical", "Flip Horizontal", QString::fromUtf8("180°"),
                                            QString::fromUtf8("90° Clockwise"), QString::fromUtf8("90° Anti-clockwise")}));
        SvcTesting::ClearJournal();
        // "Flip Horizontal" is the third item, index 2, and is sent as rotation=2.
        c->setCurrentIndex(c->findText("Flip Horizontal"));
        const QStringList sets = calls("DevSetImageInfo");
        QCOMPARE(sets.size(), 1);
        QCOMPARE(field(sets.first(), "rotation"), QString("2"));
    }

    void unknownRotationKeepsLoadedValue()
    {
        // A device value without an item: nothing current, and the next record keeps it.
        CImageBean image;
        image.brightness = 100;
        image.rotation = 9;
        SvcTesting::StoreImage(kLobby, image);
        auto dlg = openFor(kLobby);
        QCOMPARE(child<QComboBox>(dlg.get(), "oMirrorCombox")->currentIndex(), -1);
        SvcTesting::ClearJournal();
        // A page-step action moves sharpness by its page step of 1, as a user's page step would,
        // so exactly one record is sent; it still carries the loaded rotation of 9.
        child<QSlider>(dlg.get(), "oSharpnessSlider")->triggerAction(QAbstractSlider::SliderPageStepAdd);
        const QStringList sets = calls("DevSetImageInfo");
        QCOMPARE(sets.size(), 1);
        QCOMPARE(field(sets.first(), "rotation"), QString("9"));
    }

    // A failed image read shows one pop of kind 0, the kind every failure pop in these tests has.
    // While nothing is loaded, page steps, drags and rotation changes all send nothing.
    void failedReadSendsNothing()
    {
        PopCatcher pops;
        SvcTesting::FailNext("DevGetImageInfo", 1);
        auto dlg = openFor(kLobby);
        QCOMPARE(pops.texts(), QStringList({"Failed to obtain configurations."}));
        QCOMPARE(pops.kinds(), QList<int>({0}));
        SvcTesting::ClearJournal();
        QSlider* s = child<QSlider>(dlg.get(), "oBrightnessSlider");
        s->triggerAction(QAbstractSlider::SliderPageStepAdd);
        dragSlider(s, 120);
        child<QComboBox>(dlg.get(), "oMirrorCombox")->setCurrentIndex(2);
        QVERIFY(calls("DevSetImageInfo").isEmpty());
        // The next selection of the tab loads it.
        showEncoding(dlg.get());
        tabs(dlg.get())->setCurrentIndex(0);
        QCOMPARE(calls("DevGetImageInfo").size(), 1);
        s->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(calls("DevSetImageInfo").size(), 1);
    }

    // A refused set reports "Configuration Failed." and leaves the slider where the operator put
    // it: 129 is one page step of 1 above the loaded 128.
    void refusedSetIsReported()
    {
        PopCatcher pops;
        auto dlg = openFor(kLobby);
        SvcTesting::FailNext("DevSetImageInfo", 2026);
        QSlider* s = child<QSlider>(dlg.get(), "oSaturationSlider");
        s->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(pops.texts(), QStringList({"Configuration Failed."}));
        QCOMPARE(s->value(), 129);   // the operator's value stays
    }
};
QV_TEST_CLASS(TestEncodeImage)

class TestEncodeRecorder : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    void noUsableChannel()
    {
        for (CHN_ID c : {102, 103})
            SvcTesting::SetChannelStatus(c, 2014);   // online variants do not count here
        PopCatcher pops;
        // With neither channel usable, the recorder dialog disables its tabs, reports one pop,
        // leaves the selector empty and never reads an image record.
        auto dlg = openFor(kNvrMain);
        QVERIFY(!tabs(dlg.get())->isEnabled());
        QCOMPARE(pops.texts(), QStringList({"Failed to obtain channel info."}));
        QCOMPARE(child<QComboBox>(dlg.get(), "oNvrChanlistcombo")->count(), 0);
        QVERIFY(calls("DevGetImageInfo").isEmpty());
    }

    // A recorder shows a channel selector holding its channel names and hides the 3D reduction
    // row. It starts on the first channel, 102, and its sub group has no check box.
    void channelsAndSwitch()
    {
        auto dlg = openFor(kNvrMain);
        QComboBox* sel = child<QComboBox>(dlg.get(), "oNvrChanlistcombo");
        QVERIFY(sel->isVisible());
        QCOMPARE(itemTexts(sel), QStringList({"Entrance Camera", "Reception Camera"}));
        QVERIFY(child<QSlider>(dlg.get(), "oReduction3DSlider")->isHidden());
        QVERIFY(child<QLabel>(dlg.get(), "oReduction3Dlabel")->isHidden());
        QCOMPARE(child<QGroupBox>(dlg.get(), "oSubGroup")->title(), QString("Sub Stream"));
        QCOMPARE(child<QGroupBox>(dlg.get(), "oThirdGroup")->title(), QString("Third Stream"));
        QCOMPARE(dlg->CurrentChannel(), CHN_ID(102));

        showEncoding(dlg.get());
        // A DevGetEncodeInfo journal line is just the channel id.
        QCOMPARE(calls("DevGetEncodeInfo"), QStringList({"102"}));
        QVERIFY(!child<QGroupBox>(dlg.get(), "oSubGroup")->isCheckable());
        SvcTesting::ClearJournal();
        // Choosing the second channel returns to the Image tab, reads image info for 103 and
        // starts one new live play. Encoding info is not read until the Encoding tab is chosen
        // again.
        sel->setCurrentIndex(1);
        QCOMPARE(dlg->CurrentChannel(), CHN_ID(103));
        QCOMPARE(tabs(dlg.get())->currentIndex(), 0);
        QCOMPARE(calls("DevGetImageInfo"), QStringList({"103"}));
        QCOMPARE(calls("AvPlayLive").size(), 1);
        QVERIFY(calls("AvStopPlay").isEmpty());   // the new play replaces the old one
        QVERIFY(calls("DevGetEncodeInfo").isEmpty());
        // Each image control is connected once again: one change, one record.
        child<QSlider>(dlg.get(), "oBrightnessSlider")->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // Exactly one record per change proves that switching channels did not leave the image
        // controls connected twice.
        QCOMPARE(calls("DevSetImageInfo").size(), 1);
        QVERIFY(calls("DevSetImageInfo").first().startsWith("103, "));
        showEncoding(dlg.get());
        QCOMPARE(calls("DevGetEncodeInfo"), QStringList({"103"}));
    }

    void saveKeepsSubStreamState()
    {
        // A recorder's sub group has no check box: Save writes the sub stream's loaded state.
        tagVideoStreamInfoList l;
        l.streamCount = 2;
        l.streams[0] = streamRec(0, 1, 1, 1920, 1080, 25, 4096);
        l.streams[1] = streamRec(1, 0, 1, 704, 288, 15, 512);
        SvcTesting::StoreStreams(102, l);
        auto dlg = openFor(kNvrMain);
        showEncoding(dlg.get());
        // An empty result means the switched-off sub group is collapsed to its title line even
        // though it has no check box.
        QCOMPARE(collapsedToTitle(child<QGroupBox>(dlg.get(), "oSubGroup")), QString());
        PopCatcher pops;
        QTest::mouseClick(child<QPushButton>(dlg.get(), "oEncodeCfgBtn"), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList({"Configuration succeeded"}));
        const QStringList sets = calls("DevSetEncodeInfo");
        QCOMPARE(sets.size(), 1);
        // stream() picks the "; "-separated part that contains "type=1 ". If no part matches, it
        // returns an empty string, field() finds nothing, and the compare fails.
        QCOMPARE(field(stream(sets.first(), 1), "enabled"), QString("0"));
        QCOMPARE(field(stream(sets.first(), 0), "enabled"), QString("1"));
    }
};
QV_TEST_CLASS(TestEncodeRecorder)

class TestEncodeStreams : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    // The lobby camera's capability fills the combos, and its stored record chooses the current
    // items.
    void itemsFromCapability()
    {
        auto dlg = openFor(kLobby);
        showEncoding(dlg.get());
        // "1080P" is current because it matches the stored main stream size.
        QCOMPARE(itemTexts(child<QComboBox>(dlg.get(), "oResolutionCombo_1")), QStringList({"1080P", "720P", "3MP", "2048*1536"}));
        QCOMPARE(child<QComboBox>(dlg.get(), "oResolutionCombo_1")->currentText(), QString("1080P"));
        QCOMPARE(itemTexts(child<QComboBox>(dlg.get(), "oEncodeFormCombo_1")), QStringList({"H.264", "H.265", "MJPEG"}));
        QCOMPARE(itemTexts(child<QComboBox>(dlg.get(), "oEncodeModeCombo_2")), QStringList({"CBR", "VBR"}));
        QCOMPARE(itemTexts(child<QComboBox>(dlg.get(), "oGopCombo_3")), QStringList({"IP", "IBP"}));
        QCOMPARE(itemTexts(child<QComboBox>(dlg.get(), "oRfluxCombo")), QStringList({"off", "Basic Mode", "Advanced Mode"}));
        // The frame rate list ends at 30 while the stored 25 is the current item.
        QCOMPARE(itemTexts(child<QComboBox>(dlg.get(), "oFrameRateCombo_1")).last(), QString("30"));
        QCOMPARE(child<QComboBox>(dlg.get(), "oFrameRateCombo_1")->currentText(), QString("25"));
        // The stored bit rate shows, not the recommendation.
        QCOMPARE(child<QLineEdit>(dlg.get(), "oBitRatioEdit_1")->text(), QString("4096"));
        QCOMPARE(child<QLineEdit>(dlg.get(), "oBitRatioEdit_2")->text(), QString("1024"));
        QCOMPARE(child<QSlider>(dlg.get(), "oPicQualitySlider_1")->value(), 6);
        // Three streams, third stored off: collapsed, unchecked.
        QGroupBox* third = child<QGroupBox>(dlg.get(), "oThirdGroup");
        QVERIFY(third->isVisible());
        QVERIFY(!third->isChecked());
        QCOMPARE(collapsedToTitle(third), QString());
    }

    void mainOnlyAndSmartOff()
    {
        // One Stream Camera: main stream only, smart encoding "off" alone.
        SvcTesting::SetChannelStatus(116, 0);
        SvcTesting::SetDeviceStatus(116, 0);
        auto dlg = openFor(116);
        showEncoding(dlg.get());
        // This device gets only the main stream group, and the smart encoding combo offers "off"
        // alone.
        QVERIFY(child<QGroupBox>(dlg.get(), "oSubGroup")->isHidden());
        QVERIFY(child<QGroupBox>(dlg.get(), "oThirdGroup")->isHidden());
        QCOMPARE(itemTexts(child<QComboBox>(dlg.get(), "oRfluxCombo")), QStringList({"off"}));
    }

    // The corridor camera's stored size is added to the resolution list, with "1080*1920" as both
    // its text and its data, so it can be current and be sent back on Save.
    void unlistedResolutionIsAdded()
    {
        auto dlg = openFor(kCorridor);
        showEncoding(dlg.get());
        QComboBox* r = child<QComboBox>(dlg.get(), "oResolutionCombo_1");
        QCOMPARE(r->count(), 5);
        QCOMPARE(r->currentText(), QString("1080*1920"));
        QCOMPARE(r->currentData().toString(), QString("1080*1920"));
    }

    void mjpegLocksControls()
    {
        auto dlg = openFor(kLobby);
        showEncoding(dlg.get());
        QComboBox* fmt = child<QComboBox>(dlg.get(), "oEncodeFormCombo_1");
        QComboBox* mode = child<QComboBox>(dlg.get(), "oEncodeModeCombo_1");
        QComboBox* fps = child<QComboBox>(dlg.get(), "oFrameRateCombo_1");
        QLineEdit* rate = child<QLineEdit>(dlg.get(), "oBitRatioEdit_1");
        // Choosing MJPEG disables the bit rate, I-frame and smoothing controls and forces VBR in a
        // disabled mode combo. It cuts the frame rates to 1, 3 and 5 with 5 selected and puts a
        // recommended rate in the edit.
        fmt->setCurrentIndex(fmt->findText("MJPEG"));
        QVERIFY(!rate->isEnabled());
        QCOMPARE(mode->currentText(), QString("VBR"));
        QVERIFY(!mode->isEnabled());
        QVERIFY(!child<QLineEdit>(dlg.get(), "oIFrameGapEdit_1")->isEnabled());
        QVERIFY(!child<QSlider>(dlg.get(), "oSmoothingSlider_1")->isEnabled());
        QCOMPARE(itemTexts(fps), QStringList({"1", "3", "5"}));
        QCOMPARE(fps->currentText(), QString("5"));
        // 1920*1080 at 5 fps: 4096 halved.
        QCOMPARE(rate->text(), QString("2048"));
        // Back to H.265: usable again, the list under 30 with 30 selected.
        fmt->setCurrentIndex(fmt->findText("H.265"));
        // After switching back, the edit is expected to still read 2048 while 30 fps is selected.
        QVERIFY(rate->isEnabled());
        QVERIFY(mode->isEnabled());
        QCOMPARE(fps->currentText(), QString("30"));
        QCOMPARE(rate->text(), QString("2048"));
    }

    void smartEncodingHidesRows()
    {
        auto dlg = openFor(kLobby);
        showEncoding(dlg.get());
        QComboBox* smart = child<QComboBox>(dlg.get(), "oRfluxCombo");
        // Advanced mode hides the GOP and I-frame interval rows, disables the mode combo and puts
        // a recommended rate in the edit; choosing index 0 ("off") brings them back.
        smart->setCurrentIndex(smart->findText("Advanced Mode"));
        QVERIFY(child<QWidget>(dlg.get(), "oGopCombo_1")->isHidden());
        QVERIFY(child<QWidget>(dlg.get(), "oIFrameGapEdit_1")->isHidden());
        QVERIFY(!child<QComboBox>(dlg.get(), "oEncodeModeCombo_1")->isEnabled());
        // 1920*1080, 25 fps, H.264, advanced: 2048.
        QCOMPARE(child<QLineEdit>(dlg.get(), "oBitRatioEdit_1")->text(), QString("2048"));
        smart->setCurrentIndex(0);
        QVERIFY(!child<QWidget>(dlg.get(), "oGopCombo_1")->isHidden());
        QVERIFY(child<QComboBox>(dlg.get(), "oEncodeModeCombo_1")->isEnabled());
    }

    // The answer is what the Answers handler returns as reply.result: 0 declines and 1 accepts.
    void subOffAsksAboutThird_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << 0;
        QTest::newRow("yes") << 1;
    }
    void subOffAsksAboutThird()
    {
        QFETCH(int, answer);
        // All three streams are stored enabled, so both groups start checked and the third is
        // enabled.
        tagVideoStreamInfoList l;
        l.streamCount = 3;
        l.streams[0] = streamRec(0, 1, 1, 1920, 1080, 25, 4096);
        l.streams[1] = streamRec(1, 1, 1, 704, 288, 15, 512);
        l.streams[2] = streamRec(2, 1, 1, 352, 288, 10, 256);
        SvcTesting::StoreStreams(kLobby, l);
        auto dlg = openFor(kLobby);
        showEncoding(dlg.get());
        QGroupBox* sub = child<QGroupBox>(dlg.get(), "oSubGroup");
        QGroupBox* third = child<QGroupBox>(dlg.get(), "oThirdGroup");
        QVERIFY(sub->isChecked() && third->isChecked() && third->isEnabled());
        // answers is declared before seam, so it is destroyed after it; in the other order the
        // installed handler would hold a `this` pointing to a destroyed Answers.
        Answers answers;
        answers.answer = answer;
        UiSeam::Scoped seam(answers.handler());
        // The click goes to the centre of the check box rect the style reports for this group.
        QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, groupCheckRect(sub).center());
        QCOMPARE(answers.questions, QStringList({"This operation will also disable the third stream. Continue?"}));
        if (answer == 1) {
            QVERIFY(!sub->isChecked());
            QVERIFY(!third->isChecked());
            QVERIFY(!third->isEnabled());
            QCOMPARE(collapsedToTitle(sub), QString());
            QCOMPARE(collapsedToTitle(third), QString());
        } else {
            QVERIFY(sub->isChecked());
            QVERIFY(third->isChecked());
            // A refused question leaves the third group uncollapsed, still at QWIDGETSIZE_MAX
            // height.
            QCOMPARE(third->maximumHeight(), 16777215);
        }
    }

    // Each row gives a size key, a shown rate, fps, smart mode and format, together with the
    // expected recommendation. As the row names pair them, format 2 halves format 1 at 1080p 25
    // fps (2048 against 4096), and fps 0 halves 4096 to 2048. Rows with a key that has no base
    // expect 5120 for a shown 5000 and 1024 for a shown 1000; an empty key gives 0.
    void recommendedBitRate_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<qulonglong>("shown");
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("smart");
        QTest::addColumn<int>("format");
        QTest::addColumn<uint>("expected");
        QTest::newRow("1080p 25 h264") << "1920*1080" << 0ull << 25 << 0 << 1 << 4096u;
        QTest::newRow("1080p 25 h265") << "1920*1080" << 0ull << 25 << 0 << 2 << 2048u;
        QTest::newRow("1080p 15 h265 basic") << "1920*1080" << 0ull << 15 << 1 << 2 << 768u;
        QTest::newRow("1080p 20 h264 advanced") << "1920*1080" << 0ull << 20 << 2 << 1 << 2048u;
        QTest::newRow("4k 60 h264 basic") << "3840*2160" << 0ull << 60 << 1 << 1 << 12288u;
        QTest::newRow("4k 60 h265 advanced") << "3840*2160" << 0ull << 60 << 2 << 2 << 3072u;
        QTest::newRow("uxga 60 h265 basic") << "1600*1200" << 0ull << 60 << 1 << 2 << 2304u;
        QTest::newRow("d1 50 h264") << "720*576" << 0ull << 50 << 0 << 1 << 1536u;
        QTest::newRow("2cif 12") << "704*288" << 0ull << 12 << 0 << 1 << 512u;
        QTest::newRow("cif any") << "352*288" << 0ull << 5 << 2 << 2 << 128u;
        QTest::newRow("no base 4000") << "4000*3000" << 5000ull << 25 << 1 << 1 << 5120u;
        QTest::newRow("3MP key has no base") << "2048*1560" << 1000ull << 25 << 0 << 1 << 1024u;
        QTest::newRow("2048*1536 has") << "2048*1536" << 0ull << 25 << 0 << 1 << 5120u;
        QTest::newRow("empty fps halves") << "1920*1080" << 0ull << 0 << 0 << 1 << 2048u;
        QTest::newRow("empty key") << "" << 0ull << 25 << 0 << 1 << 0u;
        QTest::newRow("beyond range") << "999*999" << 16384ull << 60 << 0 << 1 << 24576u;
    }
    void recommendedBitRate()
    {
        QFETCH(QString, key);
        QFETCH(qulonglong, shown);
        QFETCH(int, fps);
        QFETCH(int, smart);
        QFETCH(int, format);
        QFETCH(uint, expected);
        // RecommendedBitRate is static, so no dialog is built; init still resets the services and
        // logs in.
        QCOMPARE(CDevEncodeCfg::RecommendedBitRate(key, shown, fps, smart, format), expected);
    }
};
QV_TEST_CLASS(TestEncodeStreams)

class TestEncodeSave : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetAndLogin(); }

    // Save sends the main stream with a quality slider of 9 recorded as quality=1, and with 720P
    // as " 1280x720 ". Success shows a pop of kind 1.
    void saveSendsTheControls()
    {
        auto dlg = openFor(kLobby);
        showEncoding(dlg.get());
        PopCatcher pops;
        child<QSlider>(dlg.get(), "oPicQualitySlider_1")->setValue(9);
        QComboBox* res = child<QComboBox>(dlg.get(), "oResolutionCombo_1");
        res->setCurrentIndex(res->findText("720P"));
        // Choosing 720P replaced the bit rate in the edit with 2048.
        QCOMPARE(child<QLineEdit>(dlg.get(), "oBitRatioEdit_1")->text(), QString("2048"));
        // Cleared after the edits, so only calls made by Save remain.
        SvcTesting::ClearJournal();
        QTest::mouseClick(child<QPushButton>(dlg.get(), "oEncodeCfgBtn"), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList({"Configuration succeeded"}));
        QCOMPARE(pops.kinds(), QList<int>({1}));
        const QStringList sets = calls("DevSetEncodeInfo");
        QCOMPARE(sets.size(), 1);
        const QString main = stream(sets.first(), 0);
        QCOMPARE(field(main, "quality"), QString("1"));
        // The size is not in "name=value" form, so field() cannot read it; the spaces on both
        // sides make the match the whole token.
        QVERIFY2(main.contains(" 1280x720 "), qPrintable(main));
        QCOMPARE(field(main, "bitrate"), QString("2048"));
        QCOMPARE(field(stream(sets.first(), 1), "format"), QString("0"));   // the sub stream's MJPEG
        // Stored: read again after a reopen.
        tagVideoStreamInfoList back;
        QCOMPARE(CServiceManager::GetInstance()->DevGetEncodeInfo(kLobby, back), 0);
        // The stored record holds the saved width 1280 and quality 1.
        QCOMPARE(back.streams[0].width, 1280u);
        QCOMPARE(back.streams[0].quality, 1u);
    }

    void refusedSaveIsReported()
    {
        auto dlg = openFor(kLobby);
        showEncoding(dlg.get());
        PopCatcher pops;
        SvcTesting::FailNext("DevSetEncodeInfo", 2026);
        QTest::mouseClick(child<QPushButton>(dlg.get(), "oEncodeCfgBtn"), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList({"Configuration Failed."}));
        // A refused save reports with a pop of kind 0.
        QCOMPARE(pops.kinds(), QList<int>({0}));
    }

    // Each row puts one edit out of range. Empty fails for both kinds, 100 is below the bit rate
    // minimum of 128, and 251 is above the interval maximum of 250.
    void badFieldsAreNotSent_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::newRow("bit rate empty") << "oBitRatioEdit_1" << "";
        QTest::newRow("bit rate low") << "oBitRatioEdit_2" << "100";
        QTest::newRow("interval empty") << "oIFrameGapEdit_1" << "";
        QTest::newRow("interval high") << "oIFrameGapEdit_3" << "251";
    }
    void badFieldsAreNotSent()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        auto dlg = openFor(kLobby);
        showEncoding(dlg.get());
        PopCatcher pops;
        // Set as typed text would stand before the edit corrects it.
        dlg->findChild<QLineEdit*>(edit)->setText(text);
        SvcTesting::ClearJournal();
        // With a bad field, Save reports a failure and journals no DevSetEncodeInfo.
        QTest::mouseClick(child<QPushButton>(dlg.get(), "oEncodeCfgBtn"), Qt::LeftButton);
        QCOMPARE(pops.texts(), QStringList({"Configuration Failed."}));
        QVERIFY(calls("DevSetEncodeInfo").isEmpty());
        // Mended, it goes.
        dlg->findChild<QLineEdit*>(edit)->setText(edit.startsWith("oBit") ? "1024" : "50");
        QTest::mouseClick(child<QPushButton>(dlg.get(), "oEncodeCfgBtn"), Qt::LeftButton);
        QCOMPARE(calls("DevSetEncodeInfo").size(), 1);
    }
};
QV_TEST_CLASS(TestEncodeSave)

#include "tst_encode_dialog.moc"
