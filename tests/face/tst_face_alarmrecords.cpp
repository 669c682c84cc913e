// The blacklist and whitelist alarm record pages, their details, exports and the record tabs,
// driven as the operator does and checked by what they show and ask of the service.
#include "CCommonUtil.h"
#include "custom_edit.h"
#include "face_recordblack.h"
#include "face_recordblackdetail.h"
#include "face_recordform.h"
#include "face_recordpicture.h"
#include "face_recordwhite.h"
#include "face_recordwhitedetail.h"
#include "face_showpictruewdt.h"
#include "face_test_util.h"
#include "pic_tablewidget.h"
#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace facetest;

namespace {

// Every record the tests add starts at this alarm time, and detail and export checks format it
// through CCommonUtil::GetLocalTimeString, so their expectations follow the local time zone.
constexpr N_TIME_T kBase = 1577869200;   // 2020-01-01

// Shows one record page at a fixed size and lets tests find its children by object name and act on
// them with real mouse and key events. The page is a member, so it is built before the constructor
// body runs and destroyed with the host.
template <typename Page>
class Host
{
public:
    // The page is shown and waited on until exposed, so later mouse clicks land on mapped widgets.
    // A failure only warns, and the test then fails at its own checks.
    Host()
    {
        page.resize(1500, 900);
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            qWarning("page not exposed");
    }
    // Looks a child up by object name, as QWidget unless another type is given. A missing child
    // gives a warning naming it, and null is returned.
    template <typename T = QWidget>
    T* child(const char* name)
    {
        T* w = page.template findChild<T*>(QLatin1String(name));
        if (!w)
            qWarning("no child %s", name);
        return w;
    }
    // QTest clicks at the centre of the button when no position is given.
    void click(const char* name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    // Each character goes in as a key event at the cursor, so the editor's own text handling runs
    // as it does for an operator.
    void type(const char* name, const QString& text) { QTest::keyClicks(child<QLineEdit>(name), text); }
    // Searching is done with the button named btnFirst; the fetch it triggers uses the page held
    // in the page box (see pagingTilesAndDetails).
    void search() { click("btnFirst"); }
    // Holds the one-based page number, e.g. "3" after LastPage on a three-page result.
    QString pageText() { return child<QLineEdit>("pageEdit")->text(); }
    PicTableWidget* table() { return child<PicTableWidget>("tableWidget"); }
    // Counts the filled cells of each table row so tests can check the tile layout. A full page of
    // 16 tiles at four per row gives {4, 4, 4, 4}, and a last page of five gives {4, 1}.
    QList<int> rowLengths()
    {
        QList<int> out;
        PicTableWidget* t = table();
        for (int r = 0; r < t->rowCount(); ++r) {
            int n = 0;
            for (int c = 0; c < t->columnCount(); ++c)
                n += t->cellWidget(r, c) ? 1 : 0;
            out << n;
        }
        return out;
    }
    // Gives null for an empty cell or for a cell holding another widget type.
    FaceShowPictrueWdt* tile(int row, int column) { return qobject_cast<FaceShowPictrueWdt*>(table()->cellWidget(row, column)); }
    // Clicks five pixels in from the left edge and five above the bottom, e.g. at (5, 195) for a
    // tile 200 pixels high.
    void clickTile(FaceShowPictrueWdt* t) { QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(5, t->height() - 5)); }

    Page page;
};

// Gives seconds since the epoch as decimal text, the form in which time items appear in the
// journal's query calls.
QString secs(const QDateTime& dt)
{
    return QString::number(dt.toTime_t());
}

// The buffer writes into out and must be open before QImage::save; the result is the PNG bytes of
// img.
QByteArray png(const QImage& img)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

// A w x h picture whose pixel (x, y) has red x / 2 and green y / 2.
QByteArray ramp(int w, int h)
{
    // Blue is fixed at 200. For the 400x300 ramp used by tileFace, red stays within 0..199 and
    // green within 0..149, so a pixel's source position can be read back from its colour. Pixel
    // (100, 75), for example, has red 50 and green 37.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x / 2, y / 2, 200));
    return png(img);
}

// Takes the index-th label with that object name and gives a null image when there is none. The
// conversion to RGB32 lets pixel comparisons ignore the pixmap's own format.
QImage labelImage(QWidget* root, const char* name, int index = 0)
{
    const QList<QLabel*> labels = root->findChildren<QLabel*>(QLatin1String(name));
    return labels.value(index) ? labels.at(index)->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32)
                               : QImage();
}

// FaceRecordPicture shows this picture when no bytes decode. It is converted the same way as
// labelImage so the two can be compared directly.
QImage fallback()
{
    return FaceRecordPicture::Fallback().toImage().convertToFormat(QImage::Format_RGB32);
}

// Loose thresholds accept a red box edge whose colour was shifted a little in drawing: (230, 40,
// 30) counts, (190, 0, 0) does not.
bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

// Gives a minimal alarm with the fixed time, similarity 87 and one member's name and ID number.
// Tests copy it and change only the fields they check.
CFaceAlarmLogInfo alarm(int libType, const char* source, const char* name = "Li Wei")
{
    CFaceAlarmLogInfo a;
    a.alarmTime = kBase;
    a.libType = libType;
    a.alarmSource = source;
    a.similarity = 87;
    a.member.strName = name;
    a.member.strIdNo = "ID-77";
    return a;
}

} // namespace

// Drives the two record pages through their filter boxes, search, reset, paging and tile clicks.
// Each check is made against the widgets and against the calls recorded in the service journal.
class TestFaceAlarmRecordPages : public QObject
{
    Q_OBJECT

private slots:
    // Each test function starts from resetAndLogin, so records and journal do not carry over
    // between functions.
    void init() { resetAndLogin(); }
    void cleanup() { settle(); }

    // Each row gives filter actions as a ';'-separated list and the query items expected. %S and
    // %E stand for today's first and last second, filled in by conditions. The items follow the
    // page's own order, not the click order: "every blacklist filter" clicks time, id, male,
    // birth, source, name but expects time, name, source, birth, gender, id.
    void conditions_data()
    {
        QTest::addColumn<bool>("white");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("items");
        QTest::newRow("blacklist, every box cleared") << false << "" << "(2,0,909)(1,7,)";
        QTest::newRow("name and female") << false << "name=Li;female" << "(11,5,Li)(13,0,0)(2,0,909)(1,7,)";
        QTest::newRow("checked empty boxes") << false << "name=;src=;id=" << "(2,0,909)(1,7,)";
        QTest::newRow("every blacklist filter")
            << false << "time;id=77;male;birth;src=Gate;name=A"
            << "(1,3,%S)(1,4,%E)(11,5,A)(3,5,Gate)(14,5,1990/5/6)(13,0,1)(12,5,77)(2,0,909)(1,7,)";
        QTest::newRow("whitelist, every box cleared") << true << "" << "(2,0,911)(1,7,)";
        QTest::newRow("whitelist time and source") << true << "src=Lobby;time" << "(1,3,%S)(1,4,%E)(3,5,Lobby)(2,0,911)(1,7,)";
    }
    // Both pages are built for every row, but only the one the row names is driven.
    void conditions()
    {
        QFETCH(bool, white);
        QFETCH(QString, actions);
        QFETCH(QString, items);
        Host<FaceRecordBlack> black;
        Host<FaceRecordWhite> whitePage;
        // The generic lambda serves both Host types; `template` is needed before child because h
        // has a dependent type.
        const auto run = [&](auto& h) {
            for (const QString& a : actions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                // The text after the first '=' is the value to type; it is empty for bare actions
                // such as "time".
                const QString value = a.section(QLatin1Char('='), 1);
                if (a == QLatin1String("time"))
                    h.click("oTimeChk");
                else if (a == QLatin1String("female") || a == QLatin1String("male")) {
                    // The gender box has to be checked first, because
                    // filterBoxesEnableTheirEditors shows its radio buttons stay disabled until
                    // then.
                    h.click("oGenderChk");
                    h.click(a == QLatin1String("male") ? "oRadioMale" : "oRadioFemale");
                } else if (a == QLatin1String("birth")) {
                    h.click("oBirthChk");
                    h.template child<QDateEdit>("oBrithEdit")->setDate(QDate(1990, 5, 6));
                } else {
                    // Any box name other than name or src falls through to the ID box, e.g.
                    // "id=77".
                    const QString box = a.section(QLatin1Char('='), 0, 0);
                    const QByteArray chk = box == QLatin1String("name") ? "oNameChk" : box == QLatin1String("src") ? "oAlarmSrcChk" : "oIdChk";
                    const QByteArray edit = box == QLatin1String("name") ? "oNameEdit" : box == QLatin1String("src") ? "oAlarmSrcEdit" : "oIdEdit";
                    h.click(chk.constData());
                    h.type(edit.constData(), value);
                }
            }
            // Edits of a cleared time box are not compared or sent.
            if (!actions.contains(QLatin1String("time")))
                h.template child<QDateTimeEdit>("oStartTimeEdit")->setDateTime(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
            // The journal is cleared just before the search, so only that search's calls are
            // compared.
            SvcTesting::ClearJournal();
            h.search();
        };
        if (white)
            run(whitePage);
        else
            run(black);
        const QDate today = QDate::currentDate();
        // The query call is logged as this fixed prefix followed by the items. %S becomes today's
        // midnight in seconds and %E today at 23:59:59.
        const QString expected = QStringLiteral("1, 16, 0, ")
            + QString(items).replace(QLatin1String("%S"), secs(QDateTime(today, QTime(0, 0))))
                  .replace(QLatin1String("%E"), secs(QDateTime(today, QTime(23, 59, 59))));
        // Exactly one query and one fetch are expected per search, and the fetch starts at offset
        // 0 because the page box holds 1.
        QCOMPARE(calls(QStringLiteral("FaceAlarmQueryElement")), QStringList{expected});
        QCOMPARE(calls(QStringLiteral("FaceAlarmGetElement")), QStringList{QStringLiteral("0, 16, 1")});
    }

    // Every filter box starts cleared with its editors disabled, and checking it enables them. The
    // boxes stay checked as the loop goes on, so each step tests only its own box.
    void filterBoxesEnableTheirEditors()
    {
        Host<FaceRecordBlack> h;
        const QList<QPair<const char*, QList<const char*>>> boxes{
            {"oTimeChk", {"oStartTimeEdit", "oEndTimeEdit", "btnToday", "btnLast7Days", "btnLast1Month"}},
            {"oNameChk", {"oNameEdit"}},
            {"oAlarmSrcChk", {"oAlarmSrcEdit"}},
            {"oBirthChk", {"oBrithEdit"}},
            {"oGenderChk", {"oRadioMale", "oRadioFemale"}},
            {"oIdChk", {"oIdEdit"}}};
        // The quick-range buttons are found by their labels once renamed.
        const auto editor = [&](const char* name) -> QWidget* {
            const QString n = QLatin1String(name);
            if (n == QLatin1String("btnToday"))
                return buttonWithText(&h.page, QStringLiteral("Today"));
            if (n == QLatin1String("btnLast7Days"))
                return buttonWithText(&h.page, QStringLiteral("Last 7 days"));
            if (n == QLatin1String("btnLast1Month"))
                return buttonWithText(&h.page, QStringLiteral("Last 30 days"));
            return h.child(name);
        };
        for (const auto& box : boxes) {
            for (const char* e : box.second)
                QVERIFY2(!editor(e)->isEnabled(), e);
            h.click(box.first);
            for (const char* e : box.second)
                QVERIFY2(editor(e)->isEnabled(), e);
        }
        // Male is preselected once the gender box is checked.
        QVERIFY(h.template child<QRadioButton>("oRadioMale")->isChecked());
        // "Last 7 days" counts today, so the start lands six days back.
        QTest::mouseClick(buttonWithText(&h.page, QStringLiteral("Last 7 days")), Qt::LeftButton);
        QCOMPARE(h.template child<QDateTimeEdit>("oStartTimeEdit")->date(), QDate::currentDate().addDays(-6));
        // Reset clears the boxes and searches at once with the alarm-type and closing items only.
        h.type("oNameEdit", QStringLiteral("x"));
        SvcTesting::ClearJournal();
        // btnFour is the reset button. It searches at once, so the journal must already be
        // cleared.
        h.click("btnFour");
        // The expected query is the same as an all-cleared search, even though the name box held
        // "x".
        QCOMPARE(calls(QStringLiteral("FaceAlarmQueryElement")), QStringList{QStringLiteral("1, 16, 0, (2,0,909)(1,7,)")});
        QVERIFY(!h.template child<QLineEdit>("oNameEdit")->isEnabled());
        QVERIFY(h.template child<QLineEdit>("oNameEdit")->text().isEmpty());
        QCOMPARE(h.pageText(), QStringLiteral("1"));
    }

    // A start equal to the end is refused, not only a start after the end. The refusal is shown as
    // a pop-up and no query is sent.
    void refusedRangeOnlyWithTheTimeBox()
    {
        Host<FaceRecordWhite> h;
        h.click("oTimeChk");
        auto* start = h.template child<QDateTimeEdit>("oStartTimeEdit");
        start->setDateTime(h.template child<QDateTimeEdit>("oEndTimeEdit")->dateTime());
        PopCatcher pops;
        SvcTesting::ClearJournal();
        h.search();
        QCOMPARE(pops.texts(), QStringList{QStringLiteral("The start time should be earlier than the end time.")});
        QCOMPARE(SvcTesting::CountCalls(QStringLiteral("FaceAlarmQueryElement")), 0);
    }

    // After reset the service holds 37 blacklist records matching an empty filter: pages of 16
    // give "/3", and the last page shows 4 + 1 tiles.
    void pagingTilesAndDetails()
    {
        Host<FaceRecordBlack> h;
        // The tester watches the table's model through the whole test and fails on inconsistent
        // model signals or data.
        QAbstractItemModelTester tester(h.table()->model());
        // Building the page sends no FaceAlarm calls, and the total label shows "/1" until the
        // first search.
        QCOMPARE(h.template child<QLabel>("totalNumberLable")->text(), QStringLiteral("/1"));
        QVERIFY(SvcTesting::JournalOps().filter(QStringLiteral("FaceAlarm")).isEmpty());
        h.search();
        QCOMPARE(h.template child<QLabel>("totalNumberLable")->text(), QStringLiteral("/3"));
        QCOMPARE(h.rowLengths(), (QList<int>{4, 4, 4, 4}));
        h.click("LastPage");
        QCOMPARE(h.pageText(), QStringLiteral("3"));
        QCOMPARE(h.rowLengths(), (QList<int>{4, 1}));
        // Searching again loads the page the box holds, brought into the new page count.
        SvcTesting::ClearJournal();
        h.search();
        // Page 3 at 16 per page gives the offset (3 - 1) * 16 = 32.
        QCOMPARE(calls(QStringLiteral("FaceAlarmGetElement")), QStringList{QStringLiteral("32, 16, 1")});
        // Narrowing to "Entrance" leaves one page, so the "3" in the page box is brought down to 1
        // and the fetch starts again at offset 0.
        h.click("oAlarmSrcChk");
        h.type("oAlarmSrcEdit", QStringLiteral("Entrance"));
        SvcTesting::ClearJournal();
        h.search();
        QCOMPARE(h.pageText(), QStringLiteral("1"));
        QCOMPARE(h.template child<QLabel>("totalNumberLable")->text(), QStringLiteral("/1"));
        QCOMPARE(calls(QStringLiteral("FaceAlarmGetElement")), QStringList{QStringLiteral("0, 16, 1")});

        // A failed fetch leaves page, tiles and buttons as they were.
        h.template child<QComboBox>("perPageNumberCombo")->setCurrentIndex(0);
        // Clearing the source box widens the result again before the failure check.
        h.click("oAlarmSrcChk");
        h.search();
        const QList<int> before = h.rowLengths();
        PopCatcher pops;
        // Only the next fetch fails. The code 2026 is checked only against errorText(2026) in the
        // pop-up.
        SvcTesting::FailNext(QStringLiteral("FaceAlarmGetElement"), 2026);
        h.click("NextPage");
        QCOMPARE(pops.texts(), QStringList{errorText(2026)});
        // The page box, the tiles and NextPage keep their pre-failure state, so another attempt is
        // possible from the same place.
        QCOMPARE(h.pageText(), QStringLiteral("1"));
        QCOMPARE(h.rowLengths(), before);
        QVERIFY(h.template child<QPushButton>("NextPage")->isEnabled());

        // A tile opens its details; any page load hides them again.
        auto* frame = h.template child<QFrame>("frameDetail");
        // The detail frame stays hidden until a tile is clicked.
        QVERIFY(!frame->isVisible());
        FaceShowPictrueWdt* first = h.tile(0, 0);
        h.clickTile(first);
        QVERIFY(frame->isVisible());
        // The detail's oId label matches the tile's first text label, which tilesAndIdentifiers
        // shows is the member's ID number.
        QCOMPARE(h.template child<QLabel>("oId")->text(), first->findChildren<QLabel*>(QStringLiteral("picText")).value(0)->text());
        h.click("NextPage");
        QVERIFY(!frame->isVisible());
    }

    void tilesAndIdentifiers()
    {
        // Five records of one source: a row of four and a row of one; one id above 2^31.
        CFaceAlarmLogInfo a = alarm(0, "Dock 5");
        // Gender 0 shows as "Female" in the details (see the end of this test).
        a.member.nGender = 0;
        for (int i = 0; i < 4; ++i)
            QVERIFY(SvcTesting::AddFaceAlarm(a, kWatchList));
        // 2^32 + 5 = 4294967301 does not fit in 32 bits, so the tile must keep the full 64-bit id
        // for the comparison below to pass. AddFaceAlarm is expected to return this same id.
        a.alarmId = (1LL << 32) + 5;
        a.alarmTime = kBase + 100;   // newest: the first tile
        a.member.lFaceId = 0;   // another member
        a.member.strName = "Li";
        a.member.strIdNo = "ID-78";
        QCOMPARE(SvcTesting::AddFaceAlarm(a, kWatchList), a.alarmId);
        // Filtering on "Dock 5" keeps only the five records added here.
        Host<FaceRecordBlack> h;
        h.click("oAlarmSrcChk");
        h.type("oAlarmSrcEdit", QStringLiteral("Dock 5"));
        h.search();
        QCOMPARE(h.rowLengths(), (QList<int>{4, 1}));
        // The newest record comes first, so tile (0, 0) holds the record added last.
        FaceShowPictrueWdt* big = h.tile(0, 0);
        QCOMPARE(big->id, a.alarmId);
        // Face, then the library photo with its band; the ID number and the time below.
        const QList<QLabel*> pics = big->findChildren<QLabel*>(QStringLiteral("picLabel"));
        // Two picture labels are expected: the face and the library photo.
        QCOMPARE(pics.size(), 2);
        const QImage photo = pics.at(1)->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(photo.size(), QSize(154, 186));
        // The record has no library photo, so the photo label shows the fallback scaled to 154x186
        // without smoothing, and that is what it is compared against.
        const QImage plain = fallback().scaled(154, 186, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QCOMPARE(photo.pixel(2, 150), plain.pixel(2, 150));   // above the band
        const QRgb under = plain.pixel(2, 183);
        const QRgb banded = photo.pixel(2, 183);
        // The band darkens red to about 105/255 of the plain value, within 2. A plain red of 200
        // gives about 82.
        QVERIFY(qAbs(qRed(banded) - qRed(under) * 105 / 255) <= 2);
        // Rows 156 to 175 differ from the plain fallback because text is drawn into the band.
        QVERIFY(photo.copy(0, 156, 154, 20) != plain.copy(0, 156, 154, 20));   // the text
        QStringList texts;
        for (QLabel* l : big->findChildren<QLabel*>(QStringLiteral("picText")))
            texts << l->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("ID-78"), QString::fromStdString(CCommonUtil::GetLocalTimeString(kBase + 100))}));
        // The whole tile is visible: both pictures side by side and the texts below them.
        QVERIFY(big->width() >= 2 * 154 && big->height() > 186 + 20);
        h.clickTile(big);
        QVERIFY(h.template child<QFrame>("frameDetail")->isVisible());
        // The detail shows the clicked record's member, not the four earlier records of the other
        // member.
        QCOMPARE(h.template child<QLabel>("oName")->text(), QStringLiteral("Li"));
        QCOMPARE(h.template child<QLabel>("oGender")->text(), QStringLiteral("Female"));
    }

    // After reset, 23 whitelist records fit on one page at the second per-page choice and are laid
    // out eight to a row as {8, 8, 7}.
    void whitelistRowsOfEight()
    {
        Host<FaceRecordWhite> h;
        h.template child<QComboBox>("perPageNumberCombo")->setCurrentIndex(1);
        h.search();
        QCOMPARE(h.template child<QLabel>("totalNumberLable")->text(), QStringLiteral("/1"));
        QCOMPARE(h.rowLengths(), (QList<int>{8, 8, 7}));
        FaceShowPictrueWdt* t = h.tile(0, 0);
        // A whitelist tile has one picture label and one text label, where a blacklist tile has
        // two of each.
        QCOMPARE(t->findChildren<QLabel*>(QStringLiteral("picLabel")).size(), 1);
        QCOMPARE(t->findChildren<QLabel*>(QStringLiteral("picText")).size(), 1);
        h.clickTile(t);
        QVERIFY(h.template child<QFrame>("frameDetail")->isVisible());
        QVERIFY(!h.template child<QLabel>("oAlarmSrc")->text().isEmpty());
    }

    // The Blacklist tab is current first, and building the form sends no FaceAlarm calls.
    // ResetPage keeps the whitelist tab current, empties its table and sends no Face call of any
    // kind.
    void recordTabs()
    {
        FaceRecordForm form;
        form.resize(1500, 900);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Blacklist"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Whitelist"));
        QVERIFY(SvcTesting::JournalOps().filter(QStringLiteral("FaceAlarm")).isEmpty());
        auto* white = form.findChild<FaceRecordWhite*>();
        // The search runs on the whitelist page while the Blacklist tab is still current; the tab
        // is switched only afterwards.
        QTest::mouseClick(white->findChild<QPushButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
        tabs->setCurrentIndex(1);
        QVERIFY(white->findChild<PicTableWidget*>()->rowCount() > 0);
        SvcTesting::ClearJournal();
        form.ResetPage();
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(white->findChild<PicTableWidget*>()->rowCount(), 0);
        QVERIFY(SvcTesting::JournalOps().filter(QStringLiteral("Face")).isEmpty());
    }
};

class TestFaceAlarmRecordDetails : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetAndLogin(); }

    // The four numbers are left, top, right and bottom in units of 1/10000 of the 400x300
    // snapshot. For "inside", 2500 maps to x 100 and y 75, and 5000 maps to x 200 and y 150. A
    // right edge left of the left edge takes the whole picture. All zeros keep the single pixel
    // (0, 0). Values beyond 10000 are clipped to (399, 299).
    void tileFace_data()
    {
        QTest::addColumn<QList<int>>("rect");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QPoint>("bottomRight");
        QTest::newRow("inside") << QList<int>{2500, 2500, 5000, 5000} << QPoint(100, 75) << QPoint(200, 150);
        QTest::newRow("right left of left: whole") << QList<int>{5000, 0, 0, 10000} << QPoint(0, 0) << QPoint(399, 299);
        QTest::newRow("all zero: one pixel") << QList<int>{0, 0, 0, 0} << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("beyond: clipped") << QList<int>{7500, 5000, 20000, 20000} << QPoint(300, 150) << QPoint(399, 299);
    }
    void tileFace()
    {
        QFETCH(QList<int>, rect);
        QFETCH(QPoint, topLeft);
        QFETCH(QPoint, bottomRight);
        CFaceAlarmLogInfo a;
        a.snapPic = ramp(400, 300);
        for (int i = 0; i < 4; ++i)
            a.faceRect[i] = rect.at(i);
        // The crop is scaled to 154x186. Its corner colours show which source pixels the crop
        // began and ended at, because near() reads x and y back from red = x / 2 and green = y / 2
        // within 1.
        const QImage img = FaceRecordPicture::TileFace(a).toImage();
        QCOMPARE(img.size(), QSize(154, 186));
        const auto near = [](QRgb c, QPoint p) { return qAbs(qRed(c) - p.x() / 2) <= 1 && qAbs(qGreen(c) - p.y() / 2) <= 1; };
        QVERIFY(near(img.pixel(0, 0), topLeft));
        QVERIFY(near(img.pixel(153, 185), bottomRight));
        // A face picture of its own wins; nothing decodable gives the fallback.
        a.facePic = ramp(10, 10);
        // The tile's bottom-right pixel equals the 10x10 face's pixel (9, 9), so the face picture
        // is used whole and faceRect does not crop it.
        QCOMPARE(FaceRecordPicture::TileFace(a).toImage().pixel(153, 185), QImage::fromData(ramp(10, 10)).pixel(9, 9));
        // With both byte arrays undecodable, the result equals the fallback scaled to 154x186.
        a.facePic = a.snapPic = QByteArray("broken");
        QCOMPARE(FaceRecordPicture::TileFace(a).toImage().convertToFormat(QImage::Format_RGB32),
                 fallback().scaled(154, 186, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    // Checks the blacklist detail view on one record. Corner values 0 and 10000 give a face box
    // over the whole snapshot, so the red box runs along the picture's edges. Similarity 0 shows
    // "0%". Gender 5 shows "Male". With province and city empty, the origin label is the country
    // followed by two spaces. The markup in the source is shown literally because the label uses
    // plain text.
    void blacklistDetails()
    {
        CFaceAlarmLogInfo a = alarm(0, "Gate <b>1</b>");
        QImage scene(1920, 1080, QImage::Format_RGB32);
        scene.fill(Qt::darkGray);
        a.snapPic = png(scene);
        a.faceRect[2] = a.faceRect[3] = 10000;
        a.similarity = 0;
        a.member.nGender = 5;
        a.member.strCountry = "Norway";
        // Property 1 has a value and is shown. Property 2 is enabled but has no value, and
        // property 3 has a value but is disabled; both are hidden. Property 1's label text comes
        // from the service's settings, not from this test.
        a.member.mapProperty = {{1, "Security"}, {3, "+47 22"}};
        QVERIFY(SvcTesting::SetFaceProperty(2, 1, "Badge"));   // enabled, no value
        QVERIFY(SvcTesting::SetFaceProperty(3, 0, "Phone"));   // a value, disabled
        // Property 6 is enabled but has no matching field in the view, and it is expected to be
        // logged as invalid exactly once.
        QVERIFY(SvcTesting::SetFaceProperty(6, 1, "Sixth"));
        // The log is cleared so only lines written by this display are counted.
        SvcTesting::ClearLog();
        FaceRecordBlackDetail d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.ShowRecord(a);
        const QImage pic = labelImage(&d, "labelPic");
        QCOMPARE(pic.size(), QSize(380, 250));
        // The box runs from (0, 0) to (380, 250): its left and top edges lie on the picture.
        QVERIFY(isRed(pic.pixel(0, 125)) && isRed(pic.pixel(190, 0)));
        QVERIFY(!isRed(pic.pixel(190, 125)));
        const auto text = [&d](const char* name) { return d.findChild<QLabel*>(QLatin1String(name))->text(); };
        const auto shown = [&d](const char* name) { return d.findChild<QLabel*>(QLatin1String(name))->isVisible(); };
        QCOMPARE(text("oGender"), QStringLiteral("Male"));
        QCOMPARE(text("oOrigo"), QStringLiteral("Norway  "));
        QCOMPARE(text("oSimilar"), QStringLiteral("0%"));
        QCOMPARE(text("oAlarmSrc"), QStringLiteral("Gate <b>1</b>"));
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("oAlarmSrc"))->textFormat(), Qt::PlainText);
        QCOMPARE(text("labelProperty1"), QStringLiteral("Department"));
        QCOMPARE(text("oProperty1"), QStringLiteral("Security"));
        QVERIFY(shown("oProperty1") && shown("labelProperty1"));
        QVERIFY(!shown("oProperty2") && !shown("labelProperty2"));
        QVERIFY(!shown("oProperty3") && !shown("labelProperty3"));
        // Counting the lines, beyond HasLog, makes a repeated warning fail the test.
        int invalid = 0;
        for (const SvcTesting::LogEntry& e : SvcTesting::LogLines())
            invalid += e.text.contains(QLatin1String("Invalid face custom attribute [6]")) ? 1 : 0;
        QCOMPARE(invalid, 1);
        QVERIFY(SvcTesting::HasLog(QStringLiteral("Invalid face custom attribute [6]"), 3));
    }

    void undecodableSnapshot_data()
    {
        QTest::addColumn<bool>("white");
        QTest::addColumn<int>("left");
        QTest::newRow("blacklist: at the left") << false << 0;
        // The whitelist view centres the fallback horizontally in the 380-pixel label; a
        // 100-pixel-wide fallback, for example, would start at 140.
        QTest::newRow("whitelist: centred") << true << (380 - fallback().width()) / 2;
    }
    void undecodableSnapshot()
    {
        QFETCH(bool, white);
        QFETCH(int, left);
        CFaceAlarmLogInfo a = alarm(white ? 1 : 0, "Lobby");
        a.snapPic = QByteArray("not a picture");
        FaceRecordBlackDetail black;
        FaceRecordWhiteDetail whiteDetail;
        // Both detail views are built, and d points to the one the row uses.
        QWidget* d = white ? static_cast<QWidget*>(&whiteDetail) : &black;
        if (white)
            whiteDetail.ShowRecord(a);
        else
            black.ShowRecord(a);
        // ShowRecord runs before the view is shown, so the result must not depend on the view
        // already being visible.
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCOMPARE(labelImage(d, "labelPic"), fallback());   // unscaled
        // Where the label draws it: the fallback's first column of pixels at `left`.
        auto* label = d->findChild<QLabel*>(QStringLiteral("labelPic"));
        // grab() renders the label as drawn, alignment included, while the pixmap above holds only
        // the image.
        const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Both views centre the picture vertically in the 250-pixel-high label.
        const int top = (250 - fallback().height()) / 2;
        QCOMPARE(drawn.copy(left, top, fallback().width(), fallback().height()), fallback());
    }
};

// Runs the export from each page into a temporary folder, then checks the CSV lines, the Image
// folder beside the file and the messages shown to the operator.
class TestFaceAlarmRecordExport : public QObject
{
    Q_OBJECT

    QStringList m_suffixes;   // what the last export's file dialog would add to a bare name

    // Runs a page's export into csv; returns what the operator was asked and told.
    template <typename Page>
    QStringList exportTo(const QString& csv, const QString& source)
    {
        // Only the source box is checked and filled before export, so the export uses that filter
        // alone.
        Host<Page> h;
        h.click("oAlarmSrcChk");
        h.type("oAlarmSrcEdit", source);
        // The seam hands csv to the export as its target path and records what the operator is
        // asked and told.
        Seam seam;
        seam.path = csv;
        QTest::mouseClick(h.template child<QPushButton>("exportBtn"), Qt::LeftButton);
        m_suffixes = seam.suffixes;
        // Waits up to 60 s for both the question and the final message. On timeout a single
        // placeholder is returned, so the comparison fails and shows it.
        if (!QTest::qWaitFor([&] { return seam.asked.size() >= 2; }, 60000))
            return {QStringLiteral("<no message>")};
        return seam.asked;
    }

    // A trailing newline would leave an empty last piece, which is dropped. A file that cannot be
    // opened gives one "<missing>" line, so comparisons fail with a visible value.
    static QList<QByteArray> lines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {"<missing>"};
        QList<QByteArray> out = f.readAll().split('\n');
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

private slots:
    void init() { resetAndLogin(); }
    void cleanup() { settle(); }

    void headerAlone_data()
    {
        QTest::addColumn<bool>("white");
        QTest::addColumn<QString>("header");
        QTest::newRow("blacklist") << false
                                   << "Alarm Time,Alarm Source,Name,Gender,Date of Birth,ID No.,Country,Province,City,Snapshot "
                                      "Image,Face Image,Library Photo";
        QTest::newRow("whitelist") << true << "Alarm Time,Alarm Source,Snapshot Image,Face Image";
    }
    // No record matches "no such camera", so the file holds only the header line, yet the Image
    // folder is still created beside it.
    void headerAlone()
    {
        QFETCH(bool, white);
        QFETCH(QString, header);
        QTemporaryDir tmp;
        const QString csv = tmp.filePath(QStringLiteral("a.csv"));
        const QStringList asked = white ? exportTo<FaceRecordWhite>(csv, QStringLiteral("no such camera"))
                                        : exportTo<FaceRecordBlack>(csv, QStringLiteral("no such camera"));
        QCOMPARE(asked, (QStringList{QStringLiteral("Export Alarm Records"), QStringLiteral("Export finished.")}));
        QCOMPARE(m_suffixes, QStringList{QStringLiteral("csv")});
        QCOMPARE(lines(csv), QList<QByteArray>{header.toUtf8()});
        QVERIFY(QDir(tmp.filePath(QStringLiteral("Image"))).exists());
        // A file that cannot be written is reported as such.
        const QStringList failed = white ? exportTo<FaceRecordWhite>(tmp.path(), QString())
                                         : exportTo<FaceRecordBlack>(tmp.path(), QString());
        QCOMPARE(failed.value(1), errorText(8010));
    }

    // Covers CSV quoting and image files. The source contains a comma and is quoted, and the
    // country starting with '=' gets a leading apostrophe. The snapshot name "../../s1.jpg" ends
    // up as s1.jpg inside Image. A photo with an empty name leaves its column empty and writes no
    // file.
    void blacklistLines()
    {
        CFaceAlarmLogInfo a = alarm(0, "Dock 5, North");
        a.snapPic = SvcTesting::FacePortrait(3, 320, 240);
        a.snapPicName = "../../s1.jpg";
        a.facePic = QByteArray("face bytes");
        a.facePicName = "f1.jpg";
        a.member.nGender = 1;
        a.member.strBirthday = "1990/5/6";
        a.member.strCountry = "=Norway";
        a.member.strCity = "Oslo";
        a.member.baPicData = QByteArray("photo bytes");
        a.member.strPicName = "p1.jpg";
        QVERIFY(SvcTesting::AddFaceAlarm(a, kWatchList));
        // The second record is ten seconds older, so it comes second in the file.
        a.alarmTime = kBase - 10;
        a.member.lFaceId = 0;   // another member
        a.member.strName = "Ana";
        a.member.strIdNo = "ID-78";
        a.member.strPicName = "";   // a photo without a name: no file
        QVERIFY(SvcTesting::AddFaceAlarm(a, kWatchList));
        QTemporaryDir tmp;
        QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("out"))));
        const QString csv = tmp.filePath(QStringLiteral("out/a.csv"));
        SvcTesting::ClearJournal();
        QCOMPARE(exportTo<FaceRecordBlack>(csv, QStringLiteral("Dock 5")).value(1), QStringLiteral("Export finished."));
        // The export's query has a prefix of its own, different from the page search's "1, 16, 0".
        QCOMPARE(calls(QStringLiteral("FaceAlarmQueryElement")), QStringList{QStringLiteral("1, 1, 0, (3,5,Dock 5)(2,0,909)(1,7,)")});
        // The image folder path, with its trailing slash, prefixes each picture column in the CSV.
        const QString img = tmp.filePath(QStringLiteral("out/Image/"));
        const QString time = QString::fromStdString(CCommonUtil::GetLocalTimeString(kBase));
        const QString time2 = QString::fromStdString(CCommonUtil::GetLocalTimeString(kBase - 10));
        // mid(1) skips the header. The province column stays empty because the records set no
        // province.
        QCOMPARE(lines(csv).mid(1),
                 (QList<QByteArray>{
                     QStringLiteral("%1,\"Dock 5, North\",Li Wei,Male,1990/5/6,ID-77,'=Norway,,Oslo,%2s1.jpg,%2f1.jpg,%2p1.jpg")
                         .arg(time, img).toUtf8(),
                     QStringLiteral("%1,\"Dock 5, North\",Ana,Male,1990/5/6,ID-78,'=Norway,,Oslo,%2s1.jpg,%2f1.jpg,")
                         .arg(time2, img).toUtf8()}));
        QFile photo(img + QStringLiteral("p1.jpg"));
        QVERIFY(photo.open(QIODevice::ReadOnly));
        QCOMPARE(photo.readAll(), QByteArray("photo bytes"));
        // Both records name s1.jpg and f1.jpg, so the folder holds three files: s1, f1 and p1.
        QCOMPARE(QDir(img).entryList(QDir::Files).size(), 3);
    }
};

// A new operator's road through the alarm records: the record tabs with the demo site, Today and
// Search on each tab, a tile's details. With QV_FACE_SHOTS set to a folder, both tabs are saved
// there with an open detail frame.
class TestFaceAlarmRecordTour : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetAndLogin(); }
    void cleanup() { settle(); }

    // The stylesheet is read from the source tree only when shots are wanted; if it cannot be
    // opened, the run goes on unstyled.
    void bothTabs()
    {
        const QString shots = qEnvironmentVariable("QV_FACE_SHOTS");
        if (!shots.isEmpty()) {
            QFile qss(qvtest::sourceDir() + QStringLiteral("/res/style_quorvex.qss"));
            if (qss.open(QIODevice::ReadOnly))
                qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
        }
        FaceRecordForm form;
        form.resize(1700, 950);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        // Each page is paired with its expected column count: four tiles per row on the blacklist
        // and eight on the whitelist.
        const QList<QPair<FaceAlarmRecordPage*, int>> pages{{form.findChild<FaceRecordBlack*>(), 4},
                                                            {form.findChild<FaceRecordWhite*>(), 8}};
        for (int i = 0; i < pages.size(); ++i) {
            tabs->setCurrentIndex(i);
            FaceAlarmRecordPage* page = pages.at(i).first;
            // Time box, then Today, then Search, in that order, so the search uses today's range.
            QTest::mouseClick(page->findChild<QCheckBox*>(QStringLiteral("oTimeChk")), Qt::LeftButton);
            QTest::mouseClick(buttonWithText(page, QStringLiteral("Today")), Qt::LeftButton);
            QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
            auto* grid = page->findChild<PicTableWidget*>();
            QCOMPARE(grid->columnCount(), pages.at(i).second);
            // A tile in the last column of the second row shows that the first two rows filled up.
            QVERIFY(grid->cellWidget(1, pages.at(i).second - 1));
            auto* tile = qobject_cast<FaceShowPictrueWdt*>(grid->cellWidget(0, 1));
            QCoreApplication::processEvents();   // the view lays its new rows out
            // Clicks tile (0, 1) at the same point Host::clickTile uses, to open its details.
            QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(5, tile->height() - 5));
            QVERIFY(page->findChild<QFrame*>(QStringLiteral("frameDetail"))->isVisible());
            if (!shots.isEmpty()) {
                // Lets the detail frame paint before the form is grabbed into the shots folder.
                QCoreApplication::processEvents();
                form.grab().save(QDir(shots).filePath(i == 0 ? QStringLiteral("face_alarm_black.png")
                                                             : QStringLiteral("face_alarm_white.png")));
            }
        }
    }
};

QV_TEST_CLASS(TestFaceAlarmRecordPages)
QV_TEST_CLASS(TestFaceAlarmRecordDetails)
QV_TEST_CLASS(TestFaceAlarmRecordExport)
QV_TEST_CLASS(TestFaceAlarmRecordTour)
#include "tst_face_alarmrecords.moc"
