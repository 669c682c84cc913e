/*
 * Runs the download dialog that opens from playback. It receives per-channel recordings grouped by
 * source, a context recording, tag and lock maps and a playback type, which decides which of four
 * tab buttons appear and which tables get filled. An exclusive button group keeps one tab checked,
 * and OnChangeType shows the matching page of the stacked widget. OnDownBtnClicked reads the
 * checked rows of the checked tab's table and calls StartOne for each row. If any start succeeds,
 * the speed is saved and the dialog accepts.
 */
#include "record_download.h"
#include "common_log.h"
#include "common_txt_rc.h"
#include "common_typed_time_filter.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "custom_tablewdt.h"
#include "download_byfile_item.h"
#include "download_rows.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "CCommonUtil.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Widths may be fewer than headers; the columns left over keep their default width. The time
// table, for example, gets 4 headers and 3 widths, so Operation is not sized.
void setHeader(CustomTableWdt* t, const QStringList& headers, const QList<int>& widths)
{
    t->setColumnCount(headers.size());
    t->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < widths.size(); ++i)
        t->setColumnWidth(i, widths[i]);
}
} // namespace

RecordDownload::RecordDownload(const QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& records,
                               const CRecordBean& context, const std::map<CHN_ID, RECORDTAG_LIST>& tags,
                               const std::map<CHN_ID, RECORDLOCK_LIST>& locks, int playbackType, QWidget* parent)
    : DialogEx(parent)
    , ui(new Form)
{
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Exclusive, so once one tab is checked, checking another unchecks it; OnChangeType and
    // OnDownBtnClicked both test which one is checked.
    m_pTabGroup = new QButtonGroup(this);
    m_pTabGroup->setExclusive(true);
    for (QPushButton* b : {ui->btnByFile, ui->btnByTime, ui->btnByTag, ui->btnByLock}) {
        b->setCheckable(true);
        m_pTabGroup->addButton(b);
    }
    ui->label_diskSpaceCaption->hide();
    ui->label_diskSpace->hide();
    // The inputs must be stored before SetupTabs runs, because the fill methods read m_records,
    // m_tags and m_locks, and OnAddTimeRow reads m_begin and m_end.
    m_records = records;
    m_chnId = context.chnId;
    m_recordType = context.recordType;
    m_begin = context.beginTime;
    m_end = context.endTime;
    m_tags = tags;
    m_locks = locks;
    m_playbackType = playbackType;
    SetupTabs();

    ui->btnDownload->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {ui->btnByFile, ui->btnByTime, ui->btnByTag, ui->btnByLock})
        b->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"),
                         QString());
    connect(ui->btnAdd, &QPushButton::clicked, this, &RecordDownload::OnAddTimeRow);
    connect(ui->btnDownload, &QPushButton::clicked, this, &RecordDownload::OnDownBtnClicked);
    // Each tab button's click goes to OnChangeType, which reads the checked state rather than the
    // sender.
    for (QPushButton* b : {ui->btnByFile, ui->btnByTime, ui->btnByTag, ui->btnByLock})
        connect(b, &QPushButton::clicked, this, &RecordDownload::OnChangeType);

    // Uses the same speed mapping as the Clip dialog: 0 is Normal, 2 is Top, and anything else is
    // High.
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, &m_recordParam);
    ui->radio_instant->hide();
    const int code = m_recordParam.nDownloadSpeed;
    (code == 0 ? ui->radio_low : code == 2 ? ui->radio_instant : ui->radio_high)->setChecked(true);
}

RecordDownload::~RecordDownload()
{
    delete ui;
}

void RecordDownload::BuildForm()
{
    setWindowTitle(tr("Download Recording"));
    setFixedSize(928, 670);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(20);
    outer->setContentsMargins(14, 50, 14, 20);

    auto* tabs = new QHBoxLayout;
    // The formName property records each button's name, separate from the object name the
    // constructor later gives all four.
    auto tabButton = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setProperty("formName", QLatin1String(name));
        tabs->addWidget(b);
        return b;
    };
    ui->btnByFile = tabButton(tr("By File"), "btnByFile");
    ui->btnByTime = tabButton(tr("By Time"), "btnByTime");
    ui->btnByTag = tabButton(tr("By Tag"), "btnByTag");
    ui->btnByLock = tabButton(tr("By Lock"), "btnByLock");
    tabs->addStretch();
    outer->addLayout(tabs);

    ui->stackedWidget = new QStackedWidget(this);
    // Pages are added in call order, so stack indexes are 0 file, 1 time, 2 tag and 3 lock, which
    // is the numbering OnChangeType uses. Only the page built with withAdd creates btnAdd.
    auto page = [&](CustomTableWdt*& table, const char* name, bool withAdd) {
        auto* frame = new QFrame(ui->stackedWidget);
        frame->setFrameShape(withAdd ? QFrame::NoFrame : QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Raised);
        auto* v = new QVBoxLayout(frame);
        v->setSpacing(10);
        v->setContentsMargins(0, withAdd ? 6 : 0, 0, 0);
        if (withAdd) {
            ui->btnAdd = new CustomIconBtn(frame);
            ui->btnAdd->setObjectName(QStringLiteral("btnAdd"));
            ui->btnAdd->setToolTip(tr("Add"));
            v->addWidget(ui->btnAdd, 0, Qt::AlignLeft);
        }
        table = new CustomTableWdt(frame);
        table->setObjectName(QLatin1String(name));
        table->verticalHeader()->hide();
        v->addWidget(table);
        ui->stackedWidget->addWidget(frame);
    };
    page(ui->FileTableWdt, "FileTableWdt", false);
    page(ui->TimeTableWdt, "TimeTableWdt", true);
    page(ui->TagTableWdt, "TagTableWdt", false);
    page(ui->LockTableWdt, "LockTableWdt", false);
    // The file page was built with StyledPanel because withAdd was false; this sets it to NoFrame,
    // so only the tag and lock pages keep a panel frame.
    static_cast<QFrame*>(ui->stackedWidget->widget(0))->setFrameShape(QFrame::NoFrame);
    outer->addWidget(ui->stackedWidget, 1);

    auto* speed = new QHBoxLayout;
    speed->setSpacing(10);
    speed->setContentsMargins(10, 0, 10, 0);
    speed->addWidget(new QLabel(tr("Download Speed"), this));
    ui->radio_instant = new QRadioButton(tr("Top Speed"), this);
    ui->radio_high = new QRadioButton(tr("High Speed"), this);
    ui->radio_low = new QRadioButton(tr("Normal Speed"), this);
    speed->addWidget(ui->radio_instant);
    speed->addWidget(ui->radio_high);
    speed->addWidget(ui->radio_low);
    ui->label_diskSpaceCaption = new QLabel(tr("Remaining disk space"), this);
    ui->label_diskSpace = new QLabel(this);
    speed->addWidget(ui->label_diskSpaceCaption);
    speed->addWidget(ui->label_diskSpace);
    speed->addStretch();
    outer->addLayout(speed);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ui->btnDownload = new QPushButton(tr("Download"), this);
    ui->btnCancel = new QPushButton(tr("Cancel"), this);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ui->btnDownload);
    buttons->addWidget(ui->btnCancel);
    outer->addLayout(buttons);
    // Connects on_btnCancel_clicked by object name, which only works because btnCancel is named
    // just above; the download button has no name-matching slot and is connected in the
    // constructor.
    QMetaObject::connectSlotsByName(this);
}

void RecordDownload::SetupTabs()
{
    // The file table always gets its seven columns, whatever the playback type; FillFiles writes
    // the Source column at index 6.
    setHeader(ui->FileTableWdt,
              {QStringLiteral("√"), tr("Video Channel"), tr("Start Time"), tr("End Time"), tr("Total Length"),
               tr("Recording Type"), tr("Source")},
              {20, 180, 140, 140, 120, 120, 100});
    QList<QPushButton*> offered;
    // Example: type 0 fills files, adds one time row and offers By File and By Time with By File
    // checked, so page 0 shows. Type 100 offers only By Tag and type 200 only By Lock; types 1000
    // and 3000 offer only By File.
    switch (m_playbackType) {
    case 0:
        FillFiles();
        // The header must come first, because OnAddTimeRow adds no editors to a table with fewer
        // than 4 columns.
        setHeader(ui->TimeTableWdt, {QStringLiteral("√"), tr("Start Time"), tr("End Time"), tr("Operation")},
                  {20, 200, 200});
        OnAddTimeRow();
        offered = {ui->btnByFile, ui->btnByTime};
        break;
    case 100:
        FillTags();
        offered = {ui->btnByTag};
        break;
    case 200:
        FillLocks();
        offered = {ui->btnByLock};
        break;
    case 1000:
    case 3000:
        FillFiles();
        offered = {ui->btnByFile};
        break;
    default:
        // OnChangeType is skipped, so the stack stays on its first page, and a Download click
        // falls through to the lock branch.
        return;   // every tab shown, none checked
    }
    for (QPushButton* b : {ui->btnByFile, ui->btnByTime, ui->btnByTag, ui->btnByLock})
        b->setVisible(offered.contains(b));
    // Every case that reaches here sets at least one button, so first() always has an element.
    offered.first()->setChecked(true);
    OnChangeType();
}

void RecordDownload::FillFiles()
{
    // Channels come in QMap key order; within each channel the sources go center, device, backup,
    // and any other source key in the inner map is skipped.
    for (auto c = m_records.constBegin(); c != m_records.constEnd(); ++c) {
        const QString name = DownloadRows::ChannelName(c.key());
        for (RECORD_SRC_E src : {RECORD_SRC_CENTER, RECORD_SRC_DEVICE, RECORD_SRC_BACKUP}) {
            if (!c.value().contains(src))
                continue;
            for (const CRecordBean& r : c.value().value(src)) {
                const int row = DownloadRows::AddFileRow(ui->FileTableWdt, c.key(), name, r);
                // The Source cell stores r.source as its value; OnDownBtnClicked reads it back
                // from column 6 as the download source.
                ui->FileTableWdt->setItem(row, 6, DownloadRows::Cell(r.source, TxtRc::StorageLocationText(r.source)));
            }
        }
    }
}

void RecordDownload::FillTags()
{
    setHeader(ui->TagTableWdt,
              {QStringLiteral("√"), tr("Channel Name"), tr("Tag Name"), tr("Tag Time"), tr("Start Before(s)"),
               tr("Stop After(s)")},
              {20, 180, 180, 150, 150});
    // std::map order, so tag rows are grouped by ascending channel id; FillLocks below does the
    // same for locks.
    for (const auto& [chn, list] : m_tags) {
        const QString name = DownloadRows::ChannelName(chn);
        for (const CPlaybackTagInfo& t : list) {
            DownloadRows::AddTagRow(ui->TagTableWdt, name, t);
        }
    }
}

void RecordDownload::FillLocks()
{
    setHeader(ui->LockTableWdt,
              {QStringLiteral("√"), tr("Channel Name"), tr("Start Time"), tr("End Time"), tr("Total Length"),
               tr("Description")},
              {20, 180, 140, 140, 150, 100});
    for (const auto& [chn, list] : m_locks) {
        const QString name = DownloadRows::ChannelName(chn);
        for (const CPlaybackLockInfo& l : list) {
            DownloadRows::AddLockRow(ui->LockTableWdt, name, l);
        }
    }
}

void RecordDownload::OnAddTimeRow()
{
    CustomTableWdt* t = ui->TimeTableWdt;
    const int row = DownloadRows::AppendRow(t);
    // When the table has fewer than four columns, the row from AppendRow is left without editors
    // or a delete button.
    if (t->columnCount() < 4)
        return;   // a table without columns holds no time cells
    for (int col : {1, 2}) {
        auto* e = new QDateTimeEdit(t);
        e->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        e->setCalendarPopup(true);
        e->setObjectName(QStringLiteral("PopupDateTimeEdit"));
        TypedTimeFilter::Install(e);
        // Every new row starts with the playing recording's range: column 1 gets m_begin and
        // column 2 gets m_end.
        e->setDateTime(QDateTime::fromSecsSinceEpoch(col == 1 ? m_begin : m_end));
        t->setCellWidget(row, col, e);
    }
    auto* box = new QWidget(t);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    auto* del = new QPushButton(box);
    del->setObjectName(QStringLiteral("IconOperatorBtn_Del"));
    del->setToolTip(tr("Delete"));
    h->addWidget(del, 0, Qt::AlignCenter);
    // The button carries no row index; the row is found from its position at click time, because
    // stored indexes would go stale once earlier rows are removed.
    connect(del, &QPushButton::clicked, this, &RecordDownload::OnBtnTimeloadItemDel);
    t->setCellWidget(row, 3, box);
}

void RecordDownload::OnBtnTimeloadItemDel()
{
    // The sender is the delete button, and its parent is the box placed as column 3's cell widget.
    auto* button = qobject_cast<QWidget*>(sender());
    if (!button || !button->parentWidget())
        return;
    QWidget* box = button->parentWidget();
    // Maps the box's top-left corner into viewport coordinates so rowAt can find the row under it;
    // rowAt gives -1 when no row is there, and nothing is removed.
    const QPoint at = box->mapTo(ui->TimeTableWdt->viewport(), QPoint(0, 0));
    const int row = ui->TimeTableWdt->rowAt(at.y());
    if (row >= 0)
        ui->TimeTableWdt->removeRow(row);
}

void RecordDownload::OnChangeType()
{
    // Defaults to the lock page, which also covers the case where no tab is checked.
    int page = 3;
    if (ui->btnByFile->isChecked())
        page = 0;
    else if (ui->btnByTime->isChecked())
        page = 1;
    else if (ui->btnByTag->isChecked())
        page = 2;
    ui->stackedWidget->setCurrentIndex(page);
}

void RecordDownload::ShowMsg(int kind, const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(kind, text));
}

// Returns true only when the service returns 0. Every failed row shows its own popup, so three
// failing rows give three messages. begin and end are narrowed to int.
bool RecordDownload::StartOne(CHN_ID chn, int source, int type, qint64 begin, qint64 end, int speed)
{
    const int r = CServiceManager::GetInstance()->AvRecordStartDownload(
        chn, tagRecordSrc(source), tagRecordType(type), int(begin), int(end), tagDownloadSpeed(speed));
    if (r != 0)
        ShowMsg(0, DownloadRows::StartFailureText(r));
    return r == 0;
}

void RecordDownload::OnDownBtnClicked()
{
    // Same mapping as the Clip dialog: Normal gives 0, Top gives 2, and anything else gives 1.
    const int speed = ui->radio_low->isChecked() ? 0 : ui->radio_instant->isChecked() ? 2 : 1;
    int checked = 0;
    int started = 0;
    bool orderStop = false;
    if (ui->btnByFile->isChecked()) {
        QTableWidget* t = ui->FileTableWdt;
        for (int r = 0; r < t->rowCount(); ++r) {
            if (!ui->FileTableWdt->IsRowChecked(r))
                continue;
            ++checked;
            // A checked row without a channel item stops the loop; downloads already started for
            // earlier rows stay started.
            if (!t->item(r, 1)) {
                QV_LOG(4, "pItem is null");
                break;
            }
            // Reads the channel from column 1, the source from 6, the record type from 5, and
            // start and end from 2 and 3.
            started += StartOne(DownloadRows::ValueAt(t, r, 1), int(DownloadRows::ValueAt(t, r, 6)), int(DownloadRows::ValueAt(t, r, 5)), DownloadRows::ValueAt(t, r, 2),
                                DownloadRows::ValueAt(t, r, 3), speed);
        }
    } else if (ui->btnByTime->isChecked()) {
        QTableWidget* t = ui->TimeTableWdt;
        for (int r = 0; r < t->rowCount(); ++r) {
            if (!ui->TimeTableWdt->IsRowChecked(r))
                continue;
            ++checked;
            auto* from = qobject_cast<QDateTimeEdit*>(t->cellWidget(r, 1));
            auto* to = qobject_cast<QDateTimeEdit*>(t->cellWidget(r, 2));
            if (!from || !to) {
                QV_LOG(4, "pDateTime is null");
                break;
            }
            const qint64 b = from->dateTime().toSecsSinceEpoch();
            const qint64 e = to->dateTime().toSecsSinceEpoch();
            // The first row with start not before end stops the loop after the warning, and rows
            // after it are never tried.
            if (b >= e) {
                ShowMsg(1, tr("The start time should be earlier than the end time."));
                orderStop = true;
                break;
            }
            // Time rows always use the context recording's channel and type, with the device
            // source.
            started += StartOne(m_chnId, RECORD_SRC_DEVICE, m_recordType, b, e, speed);
        }
    } else if (ui->btnByTag->isChecked()) {
        QTableWidget* t = ui->TagTableWdt;
        for (int r = 0; r < t->rowCount(); ++r) {
            if (!ui->TagTableWdt->IsRowChecked(r))
                continue;
            ++checked;
            const qint64 at = DownloadRows::ValueAt(t, r, 3);
            auto* before = qobject_cast<QLineEdit*>(t->cellWidget(r, 4));
            auto* after = qobject_cast<QLineEdit*>(t->cellWidget(r, 5));
            // A missing or non-numeric field counts as 0. Example: a tag at 1000 with before 5 and
            // after 10 downloads 995 to 1010.
            const qint64 b = before ? before->text().toLongLong() : 0;
            const qint64 a = after ? after->text().toLongLong() : 0;
            started += StartOne(DownloadRows::ValueAt(t, r, 1), RECORD_SRC_CENTER, RECORD_TYPE_ALL, at - b, at + a, speed);
        }
    } else {
        QTableWidget* t = ui->LockTableWdt;
        for (int r = 0; r < t->rowCount(); ++r) {
            if (!ui->LockTableWdt->IsRowChecked(r))
                continue;
            ++checked;
            started += StartOne(DownloadRows::ValueAt(t, r, 1), RECORD_SRC_CENTER, RECORD_TYPE_ALL, DownloadRows::ValueAt(t, r, 2),
                                DownloadRows::ValueAt(t, r, 3), speed);
        }
    }
    // One success is enough to save the speed and close, even if other checked rows failed.
    if (started > 0) {
        SaveSpeed(speed);
        accept();
        return;
    }
    // When rows were checked but none started, StartOne or the time check has already shown why,
    // and the dialog stays open.
    if (checked == 0 && !orderStop)
        ShowMsg(0, tr("Please select at least one item."));
}

void RecordDownload::SaveSpeed(int speed)
{
    // A nonzero result from SaveDownloadSpeed is shown as an error text; the caller has already
    // decided to accept.
    if (const int r = DownloadRows::SaveDownloadSpeed(speed, m_recordParam))
        ShowMsg(0, TxtErrCode::GetInstance()->GetText(r));
}

// Connected by name through connectSlotsByName in BuildForm, not by an explicit connect.
void RecordDownload::on_btnCancel_clicked()
{
    reject();
}
