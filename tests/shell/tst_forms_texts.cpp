// Forms of the modules at their own sizes with the dark style: no text is cut that the form
// does not elide on purpose.
#include "qv_test.h"
#include "CCommonUtil.h"
#include "accessctrl_rcdform.h"
#include "alarm_viewwidget.h"
#include "custom_datetimeedit.h"
#include "device_cloud_detail.h"
#include "device_cloud_info.h"
#include "device_cloud_share_info.h"
#include "device_cloud_share_list.h"
#include "device_decoder_info.h"
#include "device_encode.h"
#include "device_status_window.h"
#include "download_info_model.h"
#include "encode_devencodecfg.h"
#include "login_dlg.h"
#include "map_picdlg.h"
#include "multi_download_window.h"
#include "record_download.h"
#include "shell_forms_fit.h"
#include "shell_startup.h"
#include "shell_testutil.h"
#include "svc_testing.h"
#include "svc_testing_download.h"
#include "task_window.h"
#include "tree_model.h"
#include "tree_view_ex.h"
#include "download_multi_chn_panel.h"
#include "view_config_dlg.h"
#include "view_patrol_dlg.h"
#include <QDir>
#include <QGroupBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>
#include <memory>

using namespace shelltest;

namespace {

// Two channel ids of the reset site, used below as the download and search sources.
constexpr CHN_ID kLobby = 110;
constexpr CHN_ID kPtzCam = 113;

// Texts of the task table's painted cells that must show whole: the channel name and the
// two time lines (the file name is elided on purpose).
QStringList taskRowTexts(TaskWindow* w)
{
    // Each row's text is rebuilt from the label and the local time string, then measured with the
    // view's font against column 2's width; for example, a line needing 180 px in a 160 px column
    // is reported as "needs 180, has 160".
    QStringList out;
    auto* view = w->findChild<QTableView*>(QStringLiteral("tableView_RecDownload"));
    const QFontMetrics fm(view->font());
    for (const DownloadTaskRow* r : w->Rows()) {
        const QString start = QObject::tr("Start Time:")
                              + QString::fromStdString(CCommonUtil::GetLocalTimeString(int(r->task.beginTime)));
        const QString end = QObject::tr("End Time:")
                            + QString::fromStdString(CCommonUtil::GetLocalTimeString(int(r->task.endTime)));
        // Both time lines of the row are measured against the same column, index 2.
        for (const QString& t : {start, end})
            if (fm.horizontalAdvance(t) > view->columnWidth(2))
                out << QStringLiteral("task row \"%1\": needs %2, has %3")
                           .arg(t).arg(fm.horizontalAdvance(t)).arg(view->columnWidth(2));
    }
    return out;
}

// Group box titles inside the box.
QStringList groupTitles(QWidget* form)
{
    QStringList out;
    // The option is filled in the way the box fills it for painting, so the style returns the same
    // label rectangle the box draws its title in.
    for (QGroupBox* g : form->findChildren<QGroupBox*>()) {
        // Hidden boxes and boxes without a title cannot cut any text, so they are skipped.
        if (!g->isVisibleTo(form) || g->title().isEmpty())
            continue;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        opt.textAlignment = g->alignment();
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        const int need = QFontMetrics(g->font()).horizontalAdvance(g->title());
        // The room is the label's width, capped by the space from the label's left edge to the
        // box's right edge; for example, a label at x 10 and 200 wide in a 150-wide box has 140.
        const int have = qMin(label.width(), g->width() - label.left());
        if (need > have)
            out << QStringLiteral("%1 \"%2\": needs %3, has %4").arg(g->objectName(), g->title()).arg(need).arg(have);
        // The title's glyphs, centred in the label's rectangle, inside the box (a collapsed box
        // keeps only its title line).
        const QFontMetrics fm(g->font());
        // The font height is centred in the label rectangle, with the +1 rounding the offset up,
        // and the ascent is added to reach the baseline; for example, y 0, height 20, font height
        // 15 and ascent 12 give 0 + 3 + 12 = 15.
        const int baseline = label.y() + (label.height() - fm.height() + 1) / 2 + fm.ascent();
        // tightBoundingRect is relative to the baseline origin, so shifting it by the label's x
        // and the baseline puts the glyphs in the box's coordinates.
        const QRect ink = fm.tightBoundingRect(g->title()).translated(label.x(), baseline);
        if (ink.bottom() > g->height())   // a pixel of anti-aliasing
            out << QStringLiteral("%1 \"%2\" (height): needs %3, has %4").arg(g->objectName(), g->title()).arg(ink.bottom() + 1).arg(g->height());
    }
    return out;
}

// Filled by build for one form: the widget it owns, the size to show it at, the texts allowed to
// elide, and an optional extra check that stays empty when a form needs none.
struct Shown
{
    std::unique_ptr<QWidget> form;
    QSize size;
    formsfit::Elided elided;
    std::function<QStringList(QWidget*)> extra;
};

// Collects the id of every channel node once and checks that node in the model as it goes; a
// channel listed under several nodes is checked only at its first node.
QList<CHN_ID> treeChannels(DevicePanel* tree)
{
    auto* m = static_cast<TreeModel*>(tree->findChild<TreeViewEx*>()->model());
    QList<TreeItem*> all;
    m->GetAllItems(nullptr, all);
    QList<CHN_ID> ids;
    for (TreeItem* i : all)
        if (i->bean.nodeType == TREE_NODE_CHANNEL && !ids.contains(TreeModel::ToId(i->bean.value))) {
            ids << TreeModel::ToId(i->bean.value);
            m->setData(m->IndexOfItem(i, QModelIndex()), Qt::Checked, Qt::CheckStateRole);
        }
    return ids;
}

// Builds one form as the program shows it, with the data that shows its longest texts.
void build(const QString& name, Shown& s)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    // Midnight at the start of yesterday in local time, in seconds since the epoch; adding 13 *
    // 3600 gives 13:00 of that day.
    const int dayStart = int(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)).toSecsSinceEpoch());
    if (name == "task window") {
        auto* w = new TaskWindow;
        s.form.reset(w);
        s.size = QSize(1020, 713);
        // Two downloads of yesterday from 13:00 to 23:00; init has already called
        // HoldDownloads(true) before these start.
        for (CHN_ID c : {kLobby, kPtzCam})
            svc->AvRecordStartDownload(c, RECORD_SRC_CENTER, RECORD_TYPE_ALL, dayStart + 13 * 3600, dayStart + 23 * 3600,
                                       DOWNLOAD_SPEED_HIGH);
        SvcTesting::WaitEvents();
        // Delivers the queued slot calls that WaitEvents left posted, so the window holds its rows
        // before it is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        // The lambda keeps a raw pointer to the window; s.form owns the window and is destroyed
        // only with s, after the check has run.
        s.extra = [w](QWidget*) { return taskRowTexts(w); };
    } else if (name == "recording download by time" || name == "recording download by file") {
        auto* w = new MultiDownloadWindow;
        s.form.reset(w);
        s.size = QSize(1144, 697);
        s.elided.cells = true;
        // The window is shown while the tree is checked and the search runs, then hidden so that
        // textsWhole shows it again at s.size.
        w->show();
        // Only the checking that treeChannels does matters here; the returned list is not used.
        const QList<CHN_ID> all = treeChannels(w->ui->oGroupPanel);
        Q_UNUSED(all);
        w->ui->oStartTime->setDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
        w->ui->oEndTime->setDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59, 59)));
        QTest::mouseClick(w->ui->btnSearch, Qt::LeftButton);
        // The start field appears only once the search has results, so the check polls for up to
        // 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(w->ui->lineEdit_start->isVisible(), 20000);
        if (name.endsWith("file"))
            w->ui->tabWidget->setCurrentWidget(w->ui->tab_file);
        w->hide();
    } else if (name == "download recording") {
        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> records;
        for (CHN_ID c : {kLobby, kPtzCam}) {
            RECORD_LIST list;
            // 86399 is the day's last second (24 * 3600 - 1), so each search covers the whole of
            // yesterday.
            svc->AvSearchRecord(c, RECORD_SRC_CENTER, RECORD_TYPE_ALL, dayStart, dayStart + 86399, list);
            records[c][RECORD_SRC_CENTER] = list;
        }
        CRecordBean ctx;
        ctx.chnId = kLobby;
        ctx.beginTime = dayStart;
        ctx.endTime = dayStart + 86399;
        s.form.reset(new RecordDownload(records, ctx, {}, {}, 0, nullptr));
        s.size = QSize(928, 670);
        s.elided.cells = true;
    } else if (name == "view editor") {
        s.form.reset(new ViewConfigDlg(nullptr));
        s.size = QSize(970, 750);
    } else if (name == "sequence editor") {
        s.form.reset(new PatrolDlg(nullptr));
        // The sequence editor is shown at the size it gives itself.
        s.size = s.form->size();
    } else if (name == "cloud device details") {
        // Logs in with the same password that initTestCase puts into QUORVEX_CLOUD_PASSWORD.
        svc->MyCloudLogin("demo@quorvex.cloud", "Clip-Test-Cl0ud");
        auto* w = new DevCloudDetail;
        s.form.reset(w);
        s.size = QSize(1023, 586);
        std::list<CDeviceBean> own, shared;
        svc->DevGetCloudDeviceList(DEV_CLOUD_MINE_ALL, own);
        svc->DevGetCloudDeviceList(DEV_CLOUD_SHARE_ALL, shared);
        w->UpdateDevList(own, shared, 0);
    } else if (name == "decoder device info") {
        auto* w = new DevDecoderInfo;
        w->SetDevice(nullptr);
        s.form.reset(w);
        s.size = QSize(350, 269);
    } else if (name == "cloud device add") {
        auto* w = new DevCloudInfo;
        w->SetDevice(nullptr);
        s.form.reset(w);
        s.size = w->size();
    } else if (name == "share my cloud device") {
        svc->MyCloudLogin("demo@quorvex.cloud", "Clip-Test-Cl0ud");
        std::list<CDeviceBean> own;
        svc->DevGetCloudDeviceList(DEV_CLOUD_MINE_ALL, own);
        auto* w = new DevCloudShareInfo;
        // The device is set only when the account owns one; otherwise the form is shown without
        // one.
        if (!own.empty())
            w->SetDevice(&own.front());
        s.form.reset(w);
        s.size = QSize(360, 300);
    } else if (name == "sharing records") {
        svc->MyCloudLogin("demo@quorvex.cloud", "Clip-Test-Cl0ud");
        s.form.reset(new DevCloudShareList);
        s.size = QSize(713, 318);
    } else if (name == "encoding configuration") {
        auto* w = new CDevEncodeCfg;
        CDeviceBean d;
        svc->DevGetElement(DEV_ID(kLobby), d);
        w->LoadDevice(d);
        // Switches to the second tab so that its group boxes are visible to the form; groupTitles
        // skips boxes that are not.
        w->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
        s.form.reset(w);
        s.size = QSize(965, 606);
        s.extra = groupTitles;
    } else if (name == "map pictures") {
        s.form.reset(new MapPicDlg);
        s.size = QSize(835, 500);
    } else if (name == "device list") {
        s.form.reset(new DevEncode);
        // The size of the home page area: 768 less the title bar (62) and the status bar (30).
        s.size = QSize(1078, 768 - 62 - 30);
    } else if (name == "status window") {
        auto* w = new CStatusWindow;
        w->RefreshStatus();
        // QTRY_VERIFY polls until the worker thread ends; processEvents then delivers the results
        // it posted.
        QTRY_VERIFY(w->Worker().isFinished());
        QCoreApplication::processEvents();
        s.form.reset(w);
        s.size = w->size();
    } else if (name == "alarm view") {
        s.form.reset(new AlarmViewWidget(5, nullptr));
        s.size = QSize(1160, 680);
    } else if (name == "entry and exit records") {
        auto* w = new AccessCtrlRcdForm;
        s.form.reset(w);
        s.size = QSize(1170, 518);
        // Times and types whole; free texts (door, person, company, department, authorization)
        // end in "…" when longer than their column, whichever records the first page holds.
        s.elided.cells = true;
        // Each entry names a table and a column index as "object:column".
        s.elided.names = QStringList{"tableViewRcd:1", "tableViewRcd:3", "tableViewRcd:8", "tableViewRcd:9",
                                     "tableViewRcd:10"};
        // Clicking First loads the first page of records before the form is shown.
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
    }
}

} // namespace

class TestFormsTexts : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Set before any cloud login, so the environment holds the password for the whole run.
        qputenv("QUORVEX_CLOUD_PASSWORD", "Clip-Test-Cl0ud");
        QApplication::setFont(ShellStartup::ChooseFont("Eng"));
        QVERIFY(ShellStartup::ApplyStyleSheet(QString::fromStdString(CCommonUtil::GetModulePath())));
    }
    void init()
    {
        resetSite();
        login("admin");
        CRecordParam cfg;
        CServiceManager::GetInstance()->GetSysConfig(3, &cfg);
        // Each test downloads into its own temporary folder, under "dl/" in the directory that the
        // member QTemporaryDir owns.
        cfg.strDownloadPath = (m_dir.path() + QStringLiteral("/dl/")).toStdString();
        CServiceManager::GetInstance()->SetSysConfig(3, &cfg);
        SvcTesting::HoldDownloads(true);
    }
    // SvcTesting::Reset clears the test service after each row, including the held downloads.
    void cleanup() { SvcTesting::Reset(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void textsWhole_data()
    {
        QTest::addColumn<QString>("form");
        for (const char* f : {"task window", "recording download by time", "recording download by file",
                              "download recording", "view editor", "sequence editor", "cloud device details",
                              "decoder device info", "cloud device add", "share my cloud device", "sharing records",
                              "encoding configuration", "map pictures", "device list", "status window", "alarm view",
                              "entry and exit records"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void textsWhole()
    {
        QFETCH(QString, form);
        Shown s;
        build(form, s);
        // A form name that build does not know leaves s.form empty, so the row fails with that
        // name.
        QVERIFY2(s.form, qPrintable(form));
        QWidget* w = s.form.get();
        w->resize(s.size);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Resized again after showing, in case showing changed the size, so the check runs at the
        // intended size.
        w->resize(s.size);
        QCoreApplication::processEvents();
        const QString dir = qEnvironmentVariable("QV_SHOTS");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(QString(form).replace(' ', '_') + QStringLiteral(".png")));
        // Texts that do not fit, less those that the form's Elided settings allow to end in an
        // ellipsis, plus whatever the form's extra check reports.
        QStringList clipped = formsfit::clippedTexts(w, s.elided);
        if (s.extra)
            clipped += s.extra(w);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n  "))));
    }
};

QV_TEST_CLASS(TestFormsTexts)
#include "tst_forms_texts.moc"
