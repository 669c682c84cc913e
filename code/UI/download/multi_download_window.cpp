/*
 * Dialog that searches device or center recordings over up to 16 channels and at most one week,
 * then starts downloads from the results. A search checks the channels and the time, clears
 * earlier results and runs a SearchRecordThread. OnTaskResult copies the record, tag and lock maps
 * from the thread and fills three tables and their filter combos. The Download button picks a mode
 * from the current tab's title and calls StartOne for each qualifying row or channel. Once any
 * download starts, the chosen speed is saved and the dialog is accepted. Switching source after a
 * confirmation drops all results.
 */
#include "multi_download_window.h"
#include "common_log.h"
#include "common_txt_rc.h"
#include "custom_datetimeedit.h"
#include "custom_edit.h"
#include "custom_tablewdt.h"
#include "download_byfile_item.h"
#include "download_rows.h"
#include "download_multi_chn_panel.h"
#include "download_search_record_thread.h"
#include "my_messagbox.h"
#include "panelctrl_btn.h"
#include "panelctrl_btngroup.h"
#include "pop_info.h"
#include "tree_channel_collect_dialog.h"
#include "tree_collect_panel.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "widget_title.h"
#include "CCommonUtil.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Upper bound on the channels used in one search. Both the selection handler and the search
// enforce it.
constexpr int kMaxChannels = 16;
// 604800 = 7 × 24 × 3600 seconds, the longest search span CheckSearchTime allows.
constexpr qint64 kOneWeek = 604800;

// Widths are applied by position. A list shorter than the headers leaves the remaining columns at
// their default width.
void setupTable(CustomTableWdt* t, const QStringList& headers, const QList<int>& widths)
{
    t->setColumnCount(headers.size());
    t->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < widths.size(); ++i)
        t->setColumnWidth(i, widths[i]);
    t->verticalHeader()->hide();
}

// Matches on item data, not text, so combos get one entry per value.
bool comboHas(QComboBox* c, qint64 value)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toLongLong() == value)
            return true;
    return false;
}
} // namespace

MultiDownloadWindow::MultiDownloadWindow(QWidget* parent) : WaitTaskDialog(parent), ui(new Form)
{
    // The form must exist before the setup below, because every ui member is created in BuildForm.
    BuildForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    resize(1144, 697);
    ui->title->SetTitle(tr("Recording Download"));
    ui->title->HideMaxButton();
    // The title bar's close button goes through btnCancel, so closing behaves as Cancel and calls
    // reject().
    connect(ui->title, &WidgetTitle::closeWdtSig, ui->btnCancel, &QPushButton::click);

    m_pSrcGroup = new QButtonGroup(this);
    // The exclusive group keeps exactly one source button checked. SwitchSource relies on this
    // when it re-checks the current one.
    m_pSrcGroup->setExclusive(true);
    m_pSrcGroup->addButton(ui->btnCenterRecord);
    m_pSrcGroup->addButton(ui->btnDeviceRecord);
    ui->btnDeviceRecord->setChecked(true);
    ui->SearchType->hide();

    // The tag and lock tabs are taken out, leaving the tabs By Time and By File. Their tables and
    // combos still exist and are still filled and cleared.
    ui->tabWidget->removeTab(ui->tabWidget->indexOf(ui->tab_lock));
    ui->tabWidget->removeTab(ui->tabWidget->indexOf(ui->tab_tag));
    ui->tab_lock->hide();
    ui->tab_tag->hide();
    ui->tabWidget->setCurrentWidget(ui->tab_time);
    // The search-range fields stay hidden until a search finds something. DownloadByTime uses
    // their visibility as proof that a search has run.
    ui->lab_startTime->hide();
    ui->lineEdit_start->hide();
    ui->lab_endTime->hide();
    ui->lineEdit_end->hide();
    ui->radio_instant->hide();
    ui->label_diskSpaceCaption->hide();
    ui->label_diskSpace->hide();

    // Each combo gets a QListView as its popup view.
    for (QComboBox* c : {ui->cbxChnName, ui->cbxVideoType, ui->cbxTagChnName, ui->cbxLockChnName})
        c->setView(new QListView(c));
    ui->oCollect->SetUseType(4);
    ui->oCollect->SetCheckable(true);
    ui->oCollect->InitTree(false, false, false);
    ui->oStartTime->SetCalendarMode(2);
    ui->oStartTime->SetTimeFormat(0);
    ui->oEndTime->SetCalendarMode(2);
    ui->oEndTime->SetTimeFormat(0);
    const QDate today = QDate::currentDate();
    // The default window is today from 00:00:00 to 23:59:59, well within the one-week limit.
    ui->oStartTime->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    ui->oEndTime->setDateTime(QDateTime(today, QTime(23, 59, 59)));

    connect(ui->oGroupPanel, &DevicePanel::check_changed, this, &MultiDownloadWindow::OnChnSelChanged);
    connect(ui->cbxChnName, QOverload<int>::of(&QComboBox::activated), this,
            &MultiDownloadWindow::OnNameAndTypeFilter);
    connect(ui->cbxVideoType, QOverload<int>::of(&QComboBox::activated), this,
            &MultiDownloadWindow::OnNameAndTypeFilter);
    connect(ui->cbxTagChnName, QOverload<int>::of(&QComboBox::activated), this,
            &MultiDownloadWindow::OnTagChnNameFilter);
    connect(ui->cbxLockChnName, QOverload<int>::of(&QComboBox::activated), this,
            &MultiDownloadWindow::OnLockChnNameFilter);
    connect(ui->oGroupPanel, &DevicePanel::open_collect_dialog, this, &MultiDownloadWindow::OnOpenCollectDialog);
    connect(ui->oGroupPanel, &DevicePanel::del_collect_chn, ui->oCollect, &CollectPanel::OnDeleteOneChn);
    // This runs last, once the radio buttons exist, because it checks one of them.
    RestoreDownloadSpeed();
}

MultiDownloadWindow::~MultiDownloadWindow()
{
    delete ui;
}

void MultiDownloadWindow::ConnectLoginSignals(QObject* loginDlg)
{
    if (!loginDlg)
        return;
    // These are string-based connections, so the signals are matched by name at runtime and not
    // checked at compile time.
    connect(loginDlg, SIGNAL(hide_collect(bool)), this, SLOT(OnHideShowCollectPanel(bool)));
    connect(loginDlg, SIGNAL(hide_chn_col_btn(bool)), ui->oGroupPanel, SLOT(OnShowColFlag(bool)));
}

// Builds the widgets by hand into the ui struct. Object names set here decide which
// on_<name>_clicked slots connectSlotsByName binds.
void MultiDownloadWindow::BuildForm()
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    ui->title = new WidgetTitle(this);
    ui->title->setFixedHeight(30);
    outer->addWidget(ui->title);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(10, 10, 10, 10);
    body->setSpacing(10);
    outer->addLayout(body);

    // left column
    ui->oLeftPanel = new QFrame(this);
    // Both side panels share this object name, which appears to be used for styling.
    ui->oLeftPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oLeftPanel->setFixedWidth(270);
    auto* left = new QVBoxLayout(ui->oLeftPanel);
    left->setContentsMargins(6, 6, 6, 6);
    ui->SearchType = new QFrame(ui->oLeftPanel);
    ui->SearchType->setObjectName(QStringLiteral("SearchType"));
    auto* st = new QHBoxLayout(ui->SearchType);
    ui->btnCenterRecord = new QPushButton(tr("Center"), ui->SearchType);
    ui->btnDeviceRecord = new QPushButton(tr("Device"), ui->SearchType);
    ui->btnCenterRecord->setObjectName(QStringLiteral("btnCenterRecord"));
    ui->btnDeviceRecord->setObjectName(QStringLiteral("btnDeviceRecord"));
    for (QPushButton* b : {ui->btnCenterRecord, ui->btnDeviceRecord}) {
        b->setCheckable(true);
        st->addWidget(b);
    }
    left->addWidget(ui->SearchType);
    ui->channel_collect = new PanelCtrlBtnGroup(ui->oLeftPanel);
    ui->channel_collect->setMinimumHeight(30);
    auto* cc = new QHBoxLayout(ui->channel_collect);
    cc->setContentsMargins(0, 0, 0, 0);
    cc->setSpacing(0);
    ui->btnGroup = new PanelCtrlBtn(ui->channel_collect);
    ui->btnGroup->setToolTip(tr("Video Channel"));
    ui->btnCollect = new PanelCtrlBtn(ui->channel_collect);
    ui->btnCollect->setToolTip(tr("Favorites"));
    cc->addWidget(ui->btnGroup);
    cc->addWidget(ui->btnCollect);
    cc->addStretch();
    left->addWidget(ui->channel_collect);
    ui->stackedWidget = new QStackedWidget(ui->oLeftPanel);
    ui->stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    ui->oGroupPanel = new MultiDownloadChnPanel(ui->stackedWidget);
    ui->oGroupPanel->setObjectName(QStringLiteral("oGroupPanel"));
    ui->oCollect = new CollectPanel(ui->stackedWidget);
    ui->oCollect->setObjectName(QStringLiteral("oCollect"));
    ui->stackedWidget->addWidget(ui->oGroupPanel);
    ui->stackedWidget->addWidget(ui->oCollect);
    left->addWidget(ui->stackedWidget, 1);
    // Creates a caption and a date-time edit with a calendar popup, adds both to the left column,
    // and returns the edit.
    auto addTime = [&](const QString& caption, const char* name) {
        left->addWidget(new QLabel(caption, ui->oLeftPanel));
        auto* e = new CustomDateTimeEdit(ui->oLeftPanel);
        e->setProperty("formName", QLatin1String(name));
        e->setObjectName(QStringLiteral("CustomPopDateTimeEdit"));
        e->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
        e->setCalendarPopup(true);
        left->addWidget(e);
        return e;
    };
    ui->oStartTime = addTime(tr("Start Time"), "oStartTime");
    ui->oEndTime = addTime(tr("End Time"), "oEndTime");
    ui->btnSearch = new QPushButton(tr("Search"), ui->oLeftPanel);
    ui->btnSearch->setObjectName(QStringLiteral("btnSearch"));
    left->addWidget(ui->btnSearch);
    body->addWidget(ui->oLeftPanel);

    // right column
    ui->oRightPanel = new QFrame(this);
    ui->oRightPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oRightPanel->setMinimumSize(840, 580);
    auto* right = new QVBoxLayout(ui->oRightPanel);
    right->setContentsMargins(6, 6, 6, 6);
    ui->tabWidget = new QTabWidget(ui->oRightPanel);
    ui->tabWidget->setObjectName(QStringLiteral("tabWidget"));
    ui->tabWidget->setTabShape(QTabWidget::Triangular);

    ui->tab_time = new QWidget;
    auto* tt = new QHBoxLayout(ui->tab_time);
    ui->lab_startTime = new QLabel(tr("Start Time:"), ui->tab_time);
    ui->lineEdit_start = new QLineEdit(ui->tab_time);
    ui->lab_endTime = new QLabel(tr("End Time:"), ui->tab_time);
    ui->lineEdit_end = new QLineEdit(ui->tab_time);
    ui->lineEdit_start->setObjectName(QStringLiteral("lineEdit_start"));
    ui->lineEdit_end->setObjectName(QStringLiteral("lineEdit_end"));
    for (QLineEdit* e : {ui->lineEdit_start, ui->lineEdit_end}) {
        e->setFixedWidth(150);
        e->setReadOnly(true);
    }
    tt->addWidget(ui->lab_startTime);
    tt->addWidget(ui->lineEdit_start);
    tt->addWidget(ui->lab_endTime);
    tt->addWidget(ui->lineEdit_end);
    tt->addStretch();
    tt->setAlignment(Qt::AlignTop);

    // Builds one result page: a channel combo, an optional recording-type combo when type is
    // non-null, and a table. The widgets are written through the reference parameters into ui.
    auto tablePage = [&](QWidget*& page, QComboBox*& chn, QComboBox** type, CustomTableWdt*& table,
                         const char* tableName) {
        page = new QWidget;
        auto* v = new QVBoxLayout(page);
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel(tr("Channel Name:"), page));
        chn = new QComboBox(page);
        chn->setFixedWidth(150);
        h->addWidget(chn);
        if (type) {
            h->addWidget(new QLabel(tr("Recording Type:"), page));
            *type = new QComboBox(page);
            (*type)->setFixedWidth(100);
            h->addWidget(*type);
        }
        h->addStretch();
        v->addLayout(h);
        table = new CustomTableWdt(page);
        table->setObjectName(QLatin1String(tableName));
        v->addWidget(table);
    };
    // Only the file page gets a recording-type combo. OnNameAndTypeFilter reads it together with
    // cbxChnName.
    tablePage(ui->tab_file, ui->cbxChnName, &ui->cbxVideoType, ui->FileTableWdt, "FileTableWdt");
    tablePage(ui->tab_tag, ui->cbxTagChnName, nullptr, ui->TagTableWdt, "TagTableWdt");
    tablePage(ui->tab_lock, ui->cbxLockChnName, nullptr, ui->LockTableWdt, "LockTableWdt");
    ui->tabWidget->addTab(ui->tab_time, tr("By Time"));
    ui->tabWidget->addTab(ui->tab_file, tr("By File"));
    ui->tabWidget->addTab(ui->tab_tag, tr("By Tag"));
    ui->tabWidget->addTab(ui->tab_lock, tr("By Lock"));
    right->addWidget(ui->tabWidget, 1);

    // Column 0 is the check column. The filters compare column 1 text and column 5 text, and the
    // download loops read columns 1 to 5.
    setupTable(ui->FileTableWdt,
               {QStringLiteral("√"), tr("Channel Name"), tr("Start Time"), tr("End Time"), tr("Total Length"),
                tr("Recording Type")},
               {20, 180, 140, 140, 100, 100});
    setupTable(ui->TagTableWdt,
               {QStringLiteral("√"), tr("Channel Name"), tr("Tag Name"), tr("Tag Time"), tr("Start Before(s)"),
                tr("Stop After(s)")},
               {20, 180, 180, 150, 100});
    setupTable(ui->LockTableWdt,
               {QStringLiteral("√"), tr("Channel Name"), tr("Start Time"), tr("End Time"), tr("Total Length"),
                tr("Description")},
               {20, 180, 140, 140, 100, 100});

    auto* speed = new QHBoxLayout;
    speed->addWidget(new QLabel(tr("Download Speed:"), ui->oRightPanel));
    ui->radio_instant = new QRadioButton(tr("Top Speed"), ui->oRightPanel);
    ui->radio_high = new QRadioButton(tr("High Speed"), ui->oRightPanel);
    ui->radio_low = new QRadioButton(tr("Normal Speed"), ui->oRightPanel);
    ui->radio_instant->setObjectName(QStringLiteral("radio_instant"));
    ui->radio_high->setObjectName(QStringLiteral("radio_high"));
    ui->radio_low->setObjectName(QStringLiteral("radio_low"));
    speed->addWidget(ui->radio_instant);
    speed->addWidget(ui->radio_high);
    speed->addWidget(ui->radio_low);
    ui->label_diskSpaceCaption = new QLabel(tr("Remaining disk space:"), ui->oRightPanel);
    ui->label_diskSpace = new QLabel(ui->oRightPanel);
    ui->label_diskSpace->setObjectName(QStringLiteral("label_diskSpace"));
    speed->addWidget(ui->label_diskSpaceCaption);
    speed->addWidget(ui->label_diskSpace);
    speed->addStretch();
    ui->btnDownLoad = new QPushButton(tr("Download"), ui->oRightPanel);
    ui->btnDownLoad->setObjectName(QStringLiteral("btnDownLoad"));
    ui->btnCancel = new QPushButton(tr("Cancel"), ui->oRightPanel);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    speed->addWidget(ui->btnDownLoad);
    speed->addWidget(ui->btnCancel);
    right->addLayout(speed);
    body->addWidget(ui->oRightPanel, 1);

    // Must run while the original names are set: btnSearch, btnDownLoad, btnCancel,
    // btnCenterRecord and btnDeviceRecord bind to the on_..._clicked slots by these names.
    // Renaming first would leave those slots unconnected.
    QMetaObject::connectSlotsByName(this);

    // style names after the by-name connections
    ui->btnCenterRecord->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->btnDeviceRecord->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->channel_collect->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnGroup->setObjectName(QStringLiteral("btnChannel"));
    ui->btnCollect->setObjectName(QStringLiteral("btnCollect"));
    ui->btnSearch->setObjectName(QStringLiteral("btnPublic"));
    ui->btnDownLoad->setObjectName(QStringLiteral("btnOk"));
    for (PanelCtrlBtn* b : {ui->btnGroup, ui->btnCollect})
        b->setCheckable(true);
    // Each control button is told which page it shows and which stacked widget holds that page.
    ui->btnGroup->panel = ui->oGroupPanel;
    ui->btnGroup->parentPanel = ui->stackedWidget;
    ui->btnCollect->panel = ui->oCollect;
    ui->btnCollect->parentPanel = ui->stackedWidget;
    ui->channel_collect->AddCtrlButton(ui->btnGroup);
    ui->channel_collect->AddCtrlButton(ui->btnCollect);
    ui->channel_collect->InitPointButton();
    ui->btnGroup->setChecked(true);
    // The favourites button stays hidden until OnHideShowCollectPanel(true), so the channel page
    // is the one shown at first.
    ui->btnCollect->hide();
    ui->stackedWidget->setCurrentIndex(0);
}

void MultiDownloadWindow::ShowMsg(int kind, const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(kind, text));
}

// Keeps m_selChannels as the accepted selection of at most 16 channels. When a tick goes over the
// limit, the panel is reset to that list.
void MultiDownloadWindow::OnChnSelChanged()
{
    QList<qint64> ticked;
    ui->oGroupPanel->GetCheckedChannels(ticked, false);
    if (ticked.size() <= kMaxChannels) {
        if (ticked != m_selChannels)
            m_selChannels = ticked;
        return;
    }
    // Example: with 16 channels accepted, ticking a 17th shows the warning. The loop then stops at
    // once, because the list is already full, and the panel goes back to the same 16.
    ShowMsg(1, tr("Up to %1 video channels are allowed at a time.").arg(kMaxChannels));
    for (qint64 id : ticked) {
        if (m_selChannels.size() >= kMaxChannels)
            break;
        if (!m_selChannels.contains(id))
            m_selChannels.append(id);
    }
    ui->oGroupPanel->SetCheckedChannels(m_selChannels, 8, false);
}

void MultiDownloadWindow::GetSearchChannels(QList<qint64>& channels)
{
    // The group panel is used when it is visible or is the current page. Otherwise the favourites
    // panel supplies the ticked channels.
    if (ui->oGroupPanel->isVisible() || ui->stackedWidget->currentWidget() == ui->oGroupPanel)
        ui->oGroupPanel->GetCheckedChannels(channels, false);
    else
        ui->oCollect->GetCheckedChannels(channels, false);
    if (channels.size() > kMaxChannels) {
        ShowMsg(1, tr("Up to %1 video channels are allowed at a time.").arg(kMaxChannels));
        // A selection that is too large is cut to its first 16 entries rather than refused.
        channels = channels.mid(0, kMaxChannels);
    }
}

int MultiDownloadWindow::CheckSearchTime(N_TIME_T start, N_TIME_T end, qint64 longest)
{
    // The difference is taken in qint64 so the unsigned-or-narrow time type cannot wrap. An equal
    // or reversed range is refused.
    if (qint64(end) - qint64(start) <= 0) {
        ShowMsg(1, tr("The start time should be earlier than the end time."));
        return 0;
    }
    // Exactly one week (604800 seconds) passes, and one second more is refused.
    if (qint64(end) - qint64(start) > longest) {
        ShowMsg(1, tr("The search time should not exceed one week."));
        return 0;
    }
    return 1;
}

void MultiDownloadWindow::on_btnSearch_clicked()
{
    QList<qint64> channels;
    GetSearchChannels(channels);
    if (channels.isEmpty()) {
        ShowMsg(1, tr("Please select video channels."));
        return;
    }
    // Both times are read from the left-column editors as seconds since the epoch.
    const N_TIME_T start = N_TIME_T(ui->oStartTime->dateTime().toTime_t());
    const N_TIME_T end = N_TIME_T(ui->oEndTime->dateTime().toTime_t());
    if (!CheckSearchTime(start, end, kOneWeek))
        return;
    // Results are cleared before the new search, so a search that finds nothing leaves empty
    // tables.
    m_records.clear();
    m_tags.clear();
    m_locks.clear();
    ResetResultView();
    QList<CRecordBean> requests;
    for (qint64 id : channels) {
        CRecordBean r;
        r.chnId = id;
        r.beginTime = start;
        r.endTime = end;
        // Every request carries the source currently chosen with the Center/Device buttons.
        r.source = m_nRecordSrc;
        r.recordType = RECORD_TYPE_ALL;
        requests.append(r);
    }
    StartTask(new SearchRecordThread(requests));
}

void MultiDownloadWindow::OnTaskResult(int, TaskThread* thread)
{
    // Only a SearchRecordThread result is handled; other task threads are ignored.
    auto* worker = qobject_cast<SearchRecordThread*>(thread);
    if (!worker)
        return;
    // The range fields are shown only when something was found. Without a hit, By Time download
    // later asks for a search first.
    if (worker->m_nFound)
        ShowSearchRange();
    else
        ShowMsg(1, tr("No recording."));
    m_records = worker->m_records;
    m_tags = worker->m_tags;
    m_locks = worker->m_locks;
    FillFileTable();
    FillTagTable();
    FillLockTable();
    // Channel ticks are cleared once results arrive.
    ui->oGroupPanel->UncheckAll();
    ui->oCollect->UncheckAll();
}

void MultiDownloadWindow::ResetResultView()
{
    ui->lab_startTime->hide();
    ui->lineEdit_start->hide();
    ui->lab_endTime->hide();
    ui->lineEdit_end->hide();
    for (CustomTableWdt* t : {ui->FileTableWdt, ui->TagTableWdt, ui->LockTableWdt})
        t->setRowCount(0);
    for (QComboBox* c : {ui->cbxChnName, ui->cbxVideoType, ui->cbxTagChnName, ui->cbxLockChnName})
        c->clear();
}

void MultiDownloadWindow::ShowSearchRange()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->lab_startTime, ui->lineEdit_start, ui->lab_endTime,
                                                      ui->lineEdit_end})
        w->setVisible(true);
    ui->lineEdit_start->setText(ui->oStartTime->dateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    ui->lineEdit_end->setText(ui->oEndTime->dateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    ui->lineEdit_start->setFocusPolicy(Qt::NoFocus);
    ui->lineEdit_end->setFocusPolicy(Qt::NoFocus);
}

void MultiDownloadWindow::FillFileTable()
{
    if (m_records.empty())
        return;
    // Data 0 means all channels, and 18 means all types. OnNameAndTypeFilter tests for these two
    // values.
    ui->cbxChnName->addItem(tr("All"), 0);
    ui->cbxVideoType->addItem(tr("All"), 18);
    for (const auto& [chn, list] : m_records) {
        const QString name = DownloadRows::ChannelName(chn);
        for (const CRecordBean& r : list) {
            DownloadRows::AddFileRow(ui->FileTableWdt, chn, name, r);
            // Types 1 and 0 keep their own combo entry. Any other type maps to 18, which the All
            // entry already holds. Example: recordType 5 gives offer 18, comboHas finds All, and
            // nothing is added.
            const int offer = r.recordType == 1 ? 1 : r.recordType == 0 ? 0 : 18;
            if (!comboHas(ui->cbxVideoType, offer))
                ui->cbxVideoType->addItem(TxtRc::RecordTypeText(offer), offer);
        }
        // One entry per channel key, labelled with the name that is also written into the rows.
        if (!comboHas(ui->cbxChnName, chn))
            ui->cbxChnName->addItem(name, qint64(chn));
    }
    ui->cbxChnName->setCurrentIndex(0);
    ui->cbxVideoType->setCurrentIndex(0);
}

void MultiDownloadWindow::FillTagTable()
{
    if (m_tags.empty())
        return;
    ui->cbxTagChnName->addItem(tr("All"), 0);
    for (const auto& [chn, list] : m_tags) {
        const QString name = DownloadRows::ChannelName(chn);
        for (const CPlaybackTagInfo& t : list) {
            DownloadRows::AddTagRow(ui->TagTableWdt, name, t);
        }
        if (!comboHas(ui->cbxTagChnName, chn))
            ui->cbxTagChnName->addItem(name, qint64(chn));
    }
    ui->cbxTagChnName->setCurrentIndex(0);
}

void MultiDownloadWindow::FillLockTable()
{
    if (m_locks.empty())
        return;
    ui->cbxLockChnName->addItem(tr("All"), 0);
    for (const auto& [chn, list] : m_locks) {
        const QString name = DownloadRows::ChannelName(chn);
        for (const CPlaybackLockInfo& l : list) {
            DownloadRows::AddLockRow(ui->LockTableWdt, name, l);
        }
        if (!comboHas(ui->cbxLockChnName, chn))
            ui->cbxLockChnName->addItem(name, qint64(chn));
    }
    ui->cbxLockChnName->setCurrentIndex(0);
}

void MultiDownloadWindow::OnNameAndTypeFilter(int)
{
    // Rows are matched by text: column 1 against the chosen channel's name and column 5 against
    // the text for the chosen type. A row is shown only when both tests pass.
    const int type = ui->cbxVideoType->currentData().toInt();
    const qint64 chn = ui->cbxChnName->currentData().toLongLong();
    const QString typeText = TxtRc::RecordTypeText(type);
    const QString name = ui->cbxChnName->currentText();
    QTableWidget* t = ui->FileTableWdt;
    for (int r = 0; r < t->rowCount(); ++r) {
        const bool nameOk = chn == 0 || (t->item(r, 1) && t->item(r, 1)->text() == name);
        const bool typeOk = type == 18 || (t->item(r, 5) && t->item(r, 5)->text() == typeText);
        t->setRowHidden(r, !(nameOk && typeOk));
    }
}

namespace {
void filterByName(QComboBox* combo, QTableWidget* t, int index)
{
    // A negative index has no item data, so the table is left as it is.
    if (index < 0) {
        QV_LOG(3, "Invalid index");
        return;
    }
    const qint64 chn = combo->itemData(index).toLongLong();
    const QString name = combo->itemText(index);
    for (int r = 0; r < t->rowCount(); ++r)
        t->setRowHidden(r, chn != 0 && !(t->item(r, 1) && t->item(r, 1)->text() == name));
}
} // namespace

void MultiDownloadWindow::OnTagChnNameFilter(int index)
{
    filterByName(ui->cbxTagChnName, ui->TagTableWdt, index);
}

void MultiDownloadWindow::OnLockChnNameFilter(int index)
{
    filterByName(ui->cbxLockChnName, ui->LockTableWdt, index);
}

int MultiDownloadWindow::GetDownloadMode()
{
    // The mode comes from comparing the translated tab title, so it does not depend on tab
    // positions, which changed when tabs were removed. Unknown titles log and fall back to the raw
    // tab index.
    const QString text = ui->tabWidget->tabText(ui->tabWidget->currentIndex());
    if (text == tr("By File"))
        return 0;
    if (text == tr("By Time"))
        return 1;
    if (text == tr("By Tag"))
        return 2;
    if (text == tr("By Lock"))
        return 3;
    QV_LOG(3, QStringLiteral("Invalid download model string [%1]").arg(text));
    return ui->tabWidget->currentIndex();
}

// One start; a refusal shows its code's text and counts as no download.
bool MultiDownloadWindow::StartOne(CHN_ID chn, int type, N_TIME_T begin, N_TIME_T end, int speed)
{
    // The begin and end times are narrowed to int for the service call, and the speed code is cast
    // to tagDownloadSpeed.
    const int r = CServiceManager::GetInstance()->AvRecordStartDownload(
        chn, tagRecordSrc(m_nRecordSrc), tagRecordType(type), int(begin), int(end), tagDownloadSpeed(speed));
    // A non-zero code is shown with its text. The caller counts only the zero results.
    if (r != 0)
        ShowMsg(0, DownloadRows::StartFailureText(r));
    return r == 0;
}

int MultiDownloadWindow::DownloadByFile(int speed, int& tried)
{
    int started = 0;
    QTableWidget* t = ui->FileTableWdt;
    for (int r = 0; r < t->rowCount(); ++r) {
        // Rows hidden by the filters are skipped even when ticked, so the filter combos limit what
        // gets downloaded.
        if (t->isRowHidden(r) || !ui->FileTableWdt->IsRowChecked(r))
            continue;
        ++tried;
        // The channel, type, begin and end values are read from columns 1, 5, 2 and 3 of the row.
        started += StartOne(DownloadRows::ValueAt(t, r, 1), int(DownloadRows::ValueAt(t, r, 5)), DownloadRows::ValueAt(t, r, 2), DownloadRows::ValueAt(t, r, 3), speed);
    }
    return started;
}

int MultiDownloadWindow::DownloadByTime(int speed, int& tried)
{
    // Setting tried to -1 marks this method as having already shown a message, so
    // on_btnDownLoad_clicked does not add "select at least one item".
    if (!ui->lineEdit_start->isVisible() || !ui->lineEdit_end->isVisible()) {
        ShowMsg(0, tr("Please search first."));
        tried = -1;
        return 0;
    }
    const QString fmt = QStringLiteral("yyyy/MM/dd hh:mm:ss");
    // The range is read back from the fields that ShowSearchRange filled with this exact format.
    const qint64 start = QDateTime::fromString(ui->lineEdit_start->text(), fmt).toSecsSinceEpoch();
    const qint64 end = QDateTime::fromString(ui->lineEdit_end->text(), fmt).toSecsSinceEpoch();
    if (start >= end) {
        ShowMsg(1, tr("The start time should be earlier than the end time."));
        tried = -1;
        return 0;
    }
    int started = 0;
    // One download per channel key in the search results covers the whole searched range. Table
    // ticks play no part in this mode.
    for (const auto& entry : m_records) {
        ++tried;
        started += StartOne(entry.first, RECORD_TYPE_ALL, N_TIME_T(start), N_TIME_T(end), speed);
    }
    return started;
}

int MultiDownloadWindow::DownloadByTag(int speed, int& tried)
{
    int started = 0;
    QTableWidget* t = ui->TagTableWdt;
    for (int r = 0; r < t->rowCount(); ++r) {
        if (t->isRowHidden(r) || !ui->TagTableWdt->IsRowChecked(r))
            continue;
        ++tried;
        // The window runs from the tag time minus the before seconds to the tag time plus the
        // after seconds. Example: at=1000, before 10, after 20 gives 990 to 1020. A missing cell
        // editor counts as 0.
        const qint64 at = DownloadRows::ValueAt(t, r, 3);
        auto* before = qobject_cast<QLineEdit*>(t->cellWidget(r, 4));
        auto* after = qobject_cast<QLineEdit*>(t->cellWidget(r, 5));
        const qint64 b = before ? before->text().toLongLong() : 0;
        const qint64 a = after ? after->text().toLongLong() : 0;
        started += StartOne(DownloadRows::ValueAt(t, r, 1), RECORD_TYPE_ALL, N_TIME_T(at - b), N_TIME_T(at + a), speed);
    }
    return started;
}

int MultiDownloadWindow::DownloadByLock(int speed, int& tried)
{
    int started = 0;
    QTableWidget* t = ui->LockTableWdt;
    for (int r = 0; r < t->rowCount(); ++r) {
        if (t->isRowHidden(r) || !ui->LockTableWdt->IsRowChecked(r))
            continue;
        ++tried;
        // Lock rows give their channel and range from columns 1, 2 and 3, and the recording type
        // is always all.
        started += StartOne(DownloadRows::ValueAt(t, r, 1), RECORD_TYPE_ALL, DownloadRows::ValueAt(t, r, 2), DownloadRows::ValueAt(t, r, 3), speed);
    }
    return started;
}

void MultiDownloadWindow::on_btnDownLoad_clicked()
{
    // Speed codes are 0 for normal, 2 for top and 1 for high. RestoreDownloadSpeed maps them back
    // the same way.
    const int speed = ui->radio_low->isChecked() ? 0 : ui->radio_instant->isChecked() ? 2 : 1;
    int tried = 0;
    int started = 0;
    switch (GetDownloadMode()) {
    case 0: started = DownloadByFile(speed, tried); break;
    case 1: started = DownloadByTime(speed, tried); break;
    case 2: started = DownloadByTag(speed, tried); break;
    case 3: started = DownloadByLock(speed, tried); break;
    default: break;
    }
    // A single started download is enough to save the speed, clear the ticks and close the dialog,
    // even when other rows failed.
    if (started > 0) {
        SaveDownloadSpeed(speed);
        UncheckAllRows();
        accept();
        return;
    }
    // When rows were tried but none started, StartOne has already shown each failure and the
    // dialog stays open.
    if (tried == 0)
        ShowMsg(0, tr("Please select at least one item."));
}

void MultiDownloadWindow::UncheckAllRows()
{
    for (CustomTableWdt* t : {ui->FileTableWdt, ui->TagTableWdt, ui->LockTableWdt})
        for (int r = t->rowCount() - 1; r >= 0; --r)
            if (t->IsRowChecked(r))
                t->SetRowChecked(r, false);
}

void MultiDownloadWindow::RestoreDownloadSpeed()
{
    // Loads the record configuration into m_recordParam. SaveDownloadSpeed later passes the same
    // struct back.
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, &m_recordParam);
    const int code = m_recordParam.nDownloadSpeed;
    if (code == 0)
        ui->radio_low->setChecked(true);
    else if (code == 2)
        ui->radio_instant->setChecked(true);
    else
        ui->radio_high->setChecked(true);
}

void MultiDownloadWindow::SaveDownloadSpeed(int speed)
{
    // A non-zero return is shown as its error-code text.
    if (const int r = DownloadRows::SaveDownloadSpeed(speed, m_recordParam))
        ShowMsg(0, TxtErrCode::GetInstance()->GetText(r));
}

void MultiDownloadWindow::on_btnCancel_clicked()
{
    reject();
}

void MultiDownloadWindow::SwitchSource(int source)
{
    // Choosing the active source again does nothing and asks nothing.
    if (source == m_nRecordSrc)
        return;
    // Any answer other than 1 keeps the current source and re-checks its button, undoing the click
    // in the exclusive group.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO,
                                 tr("Switching the source will clear current search results. Continue?"))
        != 1) {
        (m_nRecordSrc == RECORD_SRC_CENTER ? ui->btnCenterRecord : ui->btnDeviceRecord)->setChecked(true);
        return;
    }
    // Results from the old source are dropped so they cannot be downloaded with the new source.
    m_nRecordSrc = source;
    m_records.clear();
    m_tags.clear();
    m_locks.clear();
    ResetResultView();
}

void MultiDownloadWindow::on_btnCenterRecord_clicked()
{
    SwitchSource(RECORD_SRC_CENTER);
}

void MultiDownloadWindow::on_btnDeviceRecord_clicked()
{
    SwitchSource(RECORD_SRC_DEVICE);
}

void MultiDownloadWindow::OnOpenCollectDialog(CHN_ID lChnId)
{
    // The dialog is built on the stack, so it must be run modally through UiSeam::Exec before this
    // method returns.
    ChannelCollectDialog dlg(lChnId, 4, this);
    UiSeam::Exec(&dlg);
}

void MultiDownloadWindow::OnHideShowCollectPanel(bool show)
{
    // Called through the string connection set up in ConnectLoginSignals.
    ui->btnCollect->setVisible(show);
}
