/*
 * Runs a paged picture view of alarm records for one alarm type, and leaves the extra filters,
 * tiles, detail form and export task to a subclass. BuildForm lays out the shared widgets in the
 * constructor; FinishConstruction must follow once the subclass has added its own widgets, since
 * it binds the slots and sets up paging. A search builds a condition from the filters, asks the
 * service for the match count, clamps the page number and fetches one page into recordList, which
 * ShowRecords lays out as tiles m_columns wide. Paging slots step through FaceRecordPager and
 * reload, restoring the page box when a fetch fails. Export counts the matches again and hands
 * that count to a background task.
 */
#include "face_alarmrecordpage.h"
#include "common_export_dir.h"
#include "common_num_to_string.h"
#include "custom_datetimeedit.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "face_showpictruewdt.h"
#include "my_messagbox.h"
#include "pic_tablewidget.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <list>

namespace {
// Error code whose text is shown for every failed export, whatever nonzero value the task
// returned.
constexpr int kWriteFailed = 8010;

// Looks up the display text for a service result code through the shared TxtErrCode instance.
QString errorText(int code)
{
    return TxtErrCode::GetInstance()->GetText(code);
}
} // namespace

// Appends the item as given with no check or merge, so two calls with the same key add two items.
void FaceAlarmRecordPage::AddItem(CAlarmQueryCond& cond, int key, int op, const std::string& value)
{
    CAlarmQueryCondItem i;
    i.key = key;
    i.op = op;
    i.value = value;
    cond.items.push_back(i);
}

void FaceAlarmRecordPage::AppendSourceItem(CAlarmQueryCond& cond) const
{
    // The item is added only when the box is checked and the edit is not empty; text made only of
    // spaces still counts and is sent as typed.
    if (oAlarmSrcChk->isChecked() && !oAlarmSrcEdit->text().isEmpty())
        AddItem(cond, 3, 5, oAlarmSrcEdit->text().toStdString());
}

// Builds the widgets but connects nothing, so a subclass that skips FinishConstruction gets a page
// whose buttons do nothing.
FaceAlarmRecordPage::FaceAlarmRecordPage(QWidget* parent, const char* alarmType, int columns)
    : WaitTaskWidget(parent, true, false)
    , m_alarmType(alarmType)
    , m_columns(columns)
{
    BuildForm();
}

FaceAlarmRecordPage::~FaceAlarmRecordPage()
{
    // Deleting the children below takes the focus from the page box, whose editing-finished
    // would otherwise reach this half-destroyed page.
    disconnect(pageEdit, nullptr, this, nullptr);
}

void FaceAlarmRecordPage::BuildForm()
{
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    auto* filterFrame = new QFrame(this);
    filterFrame->setObjectName(QStringLiteral("frame"));
    filterFrame->setFrameShape(QFrame::StyledPanel);
    filterGrid = new QGridLayout(filterFrame);
    filterGrid->setObjectName(QStringLiteral("gridLayout"));
    filterGrid->setHorizontalSpacing(10);
    oTimeChk = new QCheckBox(tr("Start Time"), filterFrame);
    oTimeChk->setObjectName(QStringLiteral("oTimeChk"));
    oStartTimeEdit = new CustomDateTimeEdit(filterFrame);
    oStartTimeEdit->setObjectName(QStringLiteral("oStartTimeEdit"));
    oEndTimelabel = new QLabel(tr("End Time"), filterFrame);
    oEndTimelabel->setObjectName(QStringLiteral("oEndTimelabel"));
    oEndTimeEdit = new CustomDateTimeEdit(filterFrame);
    oEndTimeEdit->setObjectName(QStringLiteral("oEndTimeEdit"));
    for (CustomDateTimeEdit* e : {oStartTimeEdit, oEndTimeEdit}) {
        e->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        e->setFixedWidth(180);
        e->SetCalendarMode(2);
        e->SetPopupAbove(false);
    }
    btnToday = new QPushButton(tr("Today"), filterFrame);
    btnToday->setObjectName(QStringLiteral("btnToday"));
    btnLast7Days = new QPushButton(tr("Last 7 days"), filterFrame);
    btnLast7Days->setObjectName(QStringLiteral("btnLast7Days"));
    btnLast1Month = new QPushButton(tr("Last 30 days"), filterFrame);
    btnLast1Month->setObjectName(QStringLiteral("btnLast1Month"));
    auto* quick = new QHBoxLayout;
    quick->setSpacing(12);
    for (QPushButton* b : {btnToday, btnLast7Days, btnLast1Month})
        quick->addWidget(b);
    quick->addStretch(1);
    filterGrid->addWidget(oTimeChk, 0, 0);
    filterGrid->addWidget(oStartTimeEdit, 0, 1);
    filterGrid->addWidget(oEndTimelabel, 0, 2);
    filterGrid->addWidget(oEndTimeEdit, 0, 3);
    filterGrid->addLayout(quick, 0, 4, 1, 2);
    // Column 6 is the only stretched column, so spare width goes to the right of the filter
    // widgets.
    filterGrid->setColumnStretch(6, 1);
    oAlarmSrcChk = new QCheckBox(tr("Alarm Source"), filterFrame);
    oAlarmSrcChk->setObjectName(QStringLiteral("oAlarmSrcChk"));
    oAlarmSrcEdit = new QLineEdit(filterFrame);
    oAlarmSrcEdit->setObjectName(QStringLiteral("oAlarmSrcEdit"));
    oAlarmSrcEdit->setFixedWidth(160);
    queryBtn = new QPushButton(tr("Search"), filterFrame);
    queryBtn->setObjectName(QStringLiteral("queryBtn"));
    resetBtn = new QPushButton(tr("Reset"), filterFrame);
    resetBtn->setObjectName(QStringLiteral("resetBtn"));
    // searchRow, the alarm-source pair, queryBtn and resetBtn are not put into any layout here;
    // they stay reachable through protected members so they can be placed with the page's own
    // filters.
    searchRow = new QHBoxLayout;
    searchRow->addWidget(queryBtn);
    searchRow->addWidget(resetBtn);
    searchRow->addStretch(1);
    // These start disabled because their boxes start unchecked; the stateChanged slots switch them
    // afterwards.
    for (QWidget* w : std::initializer_list<QWidget*>{oStartTimeEdit, oEndTimeEdit, btnToday, btnLast7Days, btnLast1Month,
                                                      oAlarmSrcEdit})
        w->setEnabled(false);
    top->addWidget(filterFrame);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    top->addWidget(line);

    auto* body = new QHBoxLayout;
    body->setObjectName(QStringLiteral("horizontalLayout"));
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    auto* exportRow = new QHBoxLayout;
    exportRow->setContentsMargins(0, 4, 0, 4);
    exportBtn = new CustomIconBtn(this);
    exportBtn->setObjectName(QStringLiteral("exportBtn"));
    exportBtn->setText(tr("Export"));
    exportBtn->setIconSize(QSize(24, 24));
    exportRow->addWidget(exportBtn);
    exportRow->addStretch(1);
    left->addLayout(exportRow);
    tableWidget = new PicTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->horizontalHeader()->hide();
    tableWidget->verticalHeader()->hide();
    tableWidget->setShowGrid(false);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(tableWidget, 1);

    downframe = new QFrame(this);
    downframe->setObjectName(QStringLiteral("downframe"));
    auto* bar = new QHBoxLayout(downframe);
    bar->addStretch(1);
    perPageNumberCombo = new QComboBox(downframe);
    perPageNumberCombo->setObjectName(QStringLiteral("perPageNumberCombo"));
    bar->addWidget(perPageNumberCombo);
    auto* perPage = new QLabel(tr("Per Page"), downframe);
    perPage->setObjectName(QStringLiteral("label_10"));
    bar->addWidget(perPage);
    bar->addSpacing(20);
    auto* pages = new QHBoxLayout;
    pages->setSpacing(2);
    homeBtn = new QPushButton(downframe);
    homeBtn->setObjectName(QStringLiteral("homeBtn"));
    prevBtn = new QPushButton(downframe);
    prevBtn->setObjectName(QStringLiteral("prevBtn"));
    nextBtn = new QPushButton(downframe);
    nextBtn->setObjectName(QStringLiteral("nextBtn"));
    lastBtn = new QPushButton(downframe);
    lastBtn->setObjectName(QStringLiteral("lastBtn"));
    pageEdit = new CustomEdit(downframe);
    pageEdit->setObjectName(QStringLiteral("pageEdit"));
    totalNumberLable = new QLabel(downframe);
    totalNumberLable->setObjectName(QStringLiteral("totalNumberLable"));
    for (QWidget* w : std::initializer_list<QWidget*>{homeBtn, prevBtn, nextBtn, lastBtn, pageEdit, totalNumberLable})
        pages->addWidget(w);
    bar->addLayout(pages);
    bar->addStretch(1);
    left->addWidget(downframe);
    body->addLayout(left, 1);

    frameDetail = new QFrame(this);
    frameDetail->setObjectName(QStringLiteral("frameDetail"));
    frameDetail->setFrameShape(QFrame::StyledPanel);
    detailLayout = new QVBoxLayout(frameDetail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    body->addWidget(frameDetail);
    top->addLayout(body, 1);
}

void FaceAlarmRecordPage::FinishConstruction()
{
    // Slots named on_<object>_<signal> are bound by the current object names, so this must run
    // before the renames below; the connections survive the renames, which then only select the
    // style.
    QMetaObject::connectSlotsByName(this);
    frameDetail->hide();
    queryBtn->setObjectName(QStringLiteral("btnFirst"));
    resetBtn->setObjectName(QStringLiteral("btnFour"));
    for (QPushButton* b : {btnToday, btnLast7Days, btnLast1Month})
        b->setObjectName(QStringLiteral("QuickSearchBtn"));
    exportBtn->SetIcons(QStringLiteral(":/pic/button/export.png"), QString(), QString());
    totalCount = 0;
    pageCount = 1;
    // ResetFilters makes the same call, so Reset returns to this range.
    ResetTimeRange(oStartTimeEdit, oEndTimeEdit, QDate::currentDate());
    InitPaging(this, perPageNumberCombo, pageEdit, totalNumberLable, homeBtn, prevBtn, nextBtn, lastBtn);
    connect(oTimeChk, &QCheckBox::stateChanged, this, &FaceAlarmRecordPage::setTimeEnabled_slot);
    connect(oAlarmSrcChk, &QCheckBox::stateChanged, this, &FaceAlarmRecordPage::setDevNameEnabled_slot);
    connect(tableWidget, &PicTableWidget::picClicked, this, &FaceAlarmRecordPage::OnCellClicked);
    connect(pageEdit, &QLineEdit::editingFinished, this, &FaceAlarmRecordPage::setCurrentPage);
    // Connected after InitPaging, so any index change InitPaging makes to the box starts no load.
    connect(perPageNumberCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FaceAlarmRecordPage::OnPerPageChanged);
}

void FaceAlarmRecordPage::BuildQueryCond(CAlarmQueryCond& cond) const
{
    if (oTimeChk->isChecked()) {
        // Times go as decimal seconds since the epoch; the start item and the end item share key 1
        // and differ only in op.
        AddItem(cond, 1, 3, NumToString<unsigned int>(oStartTimeEdit->dateTime().toTime_t()));
        AddItem(cond, 1, 4, NumToString<unsigned int>(oEndTimeEdit->dateTime().toTime_t()));
    }
    // Items keep a fixed order: the time pair, the page's own items, the alarm type, then a last
    // key-1 item with an empty value.
    AppendFilterItems(cond);
    AddItem(cond, 2, 0, m_alarmType);
    AddItem(cond, 1, 7, std::string());
    // Always the first index and the box's page size; LoadPage passes its own start and size, and
    // export overrides both.
    cond.pageStart = 0;
    cond.pageSize = PageSize();
}

void FaceAlarmRecordPage::QueryRecords()
{
    // With the time box unchecked the range is not checked, since the times are then left out of
    // the condition.
    if (oTimeChk->isChecked()
        && !CheckTimeRange(oStartTimeEdit, oEndTimeEdit, tr("The start time should be earlier than the end time.")))
        return;
    CAlarmQueryCond cond;
    BuildQueryCond(cond);
    const tagFaceRecordType kind = FACE_RECORD_ALARM;
    const int r = CServiceManager::GetInstance()->FaceAlarmQueryElement(cond, kind, totalCount);
    // A failed count shows the error and returns before clamping or loading, so the table keeps
    // its previous records.
    if (r != 0) {
        PopInfo::Fail(errorText(r));
        return;
    }
    // A page kept from an earlier, longer result is brought into the new one.
    ClampPageNumber();
    LoadPage();
}

bool FaceAlarmRecordPage::LoadPage()
{
    std::list<CFaceAlarmLogInfo> list;
    const tagFaceRecordType kind = FACE_RECORD_ALARM;
    // The fetch takes only a start and a size, not a condition, so it pages through the result of
    // the last FaceAlarmQueryElement call; QueryRecords makes that call first.
    const int r = CServiceManager::GetInstance()->FaceAlarmGetElement(PageStart(), PageSize(), kind, list);
    if (r != 0) {
        PopInfo::Fail(errorText(r));
        return false;
    }
    // recordList is replaced only after a successful fetch, which leaves the previous page intact
    // on failure.
    recordList.clear();
    for (const CFaceAlarmLogInfo& rec : list)
        recordList.append(rec);
    // The detail is hidden because the record it showed may not be on the new page.
    frameDetail->hide();
    UpdatePageState();
    ShowRecords();
    return true;
}

void FaceAlarmRecordPage::LoadAfterStep(const QString& previousPage)
{
    if (!LoadPage())
        pageEdit->setText(previousPage);
}

void FaceAlarmRecordPage::FitTile(FaceShowPictrueWdt* tile)
{
    tile->setMinimumSize(0, 0);
    tile->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Minimum and maximum both become the size hint, so the cell can neither stretch nor squeeze
    // the tile.
    tile->setFixedSize(tile->sizeHint());
}

void FaceAlarmRecordPage::ShowRecords()
{
    tableWidget->clear();
    tableWidget->setRowCount(0);
    tableWidget->setColumnCount(m_columns);
    int rows = 0;
    // Records fill rows left to right, m_columns per row, which must be positive; with 4 columns
    // and 10 records, rows 0 and 1 are full and row 2 holds records 8 and 9 in its first two
    // cells.
    for (int i = 0; i < recordList.size(); ++i) {
        if (i % m_columns == 0)
            tableWidget->insertRow(rows++);
        tableWidget->setCellWidget(rows - 1, i % m_columns, MakeTile(recordList.at(i)));
    }
    tableWidget->setRowCount(rows);
    tableWidget->resizeRowsToContents();
    tableWidget->resizeColumnsToContents();
}

void FaceAlarmRecordPage::OnCellClicked(qint64 id)
{
    // Hidden first, so an id not found in recordList leaves no stale detail showing; the search is
    // linear and the first record with the id wins.
    frameDetail->hide();
    for (const CFaceAlarmLogInfo& rec : recordList) {
        if (rec.alarmId == id) {
            ShowDetail(rec);
            frameDetail->show();
            return;
        }
    }
}

void FaceAlarmRecordPage::setTimeEnabled_slot()
{
    const bool on = oTimeChk->isChecked();
    // The quick-range buttons are switched together with the two time edits they act on.
    for (QWidget* w : std::initializer_list<QWidget*>{oStartTimeEdit, oEndTimeEdit, btnToday, btnLast7Days, btnLast1Month})
        w->setEnabled(on);
}

void FaceAlarmRecordPage::setDevNameEnabled_slot()
{
    oAlarmSrcEdit->setEnabled(oAlarmSrcChk->isChecked());
}

void FaceAlarmRecordPage::on_btnToday_clicked()
{
    ApplyQuickRange(oStartTimeEdit, oEndTimeEdit, RangeToday, QDate::currentDate());
}

void FaceAlarmRecordPage::on_btnLast7Days_clicked()
{
    ApplyQuickRange(oStartTimeEdit, oEndTimeEdit, RangeLast7Days, QDate::currentDate());
}

void FaceAlarmRecordPage::on_btnLast1Month_clicked()
{
    ApplyQuickRange(oStartTimeEdit, oEndTimeEdit, RangeLast30Days, QDate::currentDate());
}

void FaceAlarmRecordPage::setCurrentPage()
{
    // editingFinished arrives after the user has already typed into the box, so the old page is
    // taken from currentPage rather than from the box text.
    const QString previous = QString::number(currentPage);
    if (StepEdited())
        LoadAfterStep(previous);
}

void FaceAlarmRecordPage::OnPerPageChanged(int)
{
    // The box text is saved before the step because the step may change it; LoadAfterStep restores
    // it only when the fetch fails, and a step that returns false loads nothing.
    const QString previous = pageEdit->text();
    if (StepPerPage())
        LoadAfterStep(previous);
}

void FaceAlarmRecordPage::on_homeBtn_clicked()
{
    const QString previous = pageEdit->text();
    if (StepFirst())
        LoadAfterStep(previous);
}

void FaceAlarmRecordPage::on_prevBtn_clicked()
{
    const QString previous = pageEdit->text();
    if (StepPrev())
        LoadAfterStep(previous);
}

void FaceAlarmRecordPage::on_nextBtn_clicked()
{
    const QString previous = pageEdit->text();
    if (StepNext())
        LoadAfterStep(previous);
}

void FaceAlarmRecordPage::on_lastBtn_clicked()
{
    const QString previous = pageEdit->text();
    if (StepLast())
        LoadAfterStep(previous);
}

void FaceAlarmRecordPage::on_queryBtn_clicked()
{
    QueryRecords();
}

void FaceAlarmRecordPage::ResetFilters()
{
    // Unchecking fires stateChanged, which disables the time and source widgets again.
    oTimeChk->setChecked(false);
    oAlarmSrcChk->setChecked(false);
    ResetTimeRange(oStartTimeEdit, oEndTimeEdit, QDate::currentDate());
    oAlarmSrcEdit->clear();
    ResetPageBar();
}

void FaceAlarmRecordPage::on_resetBtn_clicked()
{
    ResetFilters();
    QueryRecords();
}

void FaceAlarmRecordPage::ResetPage()
{
    ResetFilters();
    // Records and tiles are dropped without a fetch, so the table stays empty until the next
    // search.
    recordList.clear();
    tableWidget->clear();
    tableWidget->setRowCount(0);
    frameDetail->hide();
}

void FaceAlarmRecordPage::on_exportBtn_clicked()
{
    const QString path = UiSeam::GetSaveFileName(this, ExportCaption(), ExportDir::StartPath(ExportName()),
                                                 ExportFilter(), QStringLiteral("csv"));
    // An empty path means the save dialog was cancelled, and nothing is queried.
    if (path.isEmpty())
        return;
    CAlarmQueryCond cond;
    BuildQueryCond(cond);
    // Page size 1 from index 0: this query is made for its match count, which NewExport receives.
    cond.pageSize = 1;
    cond.pageStart = 0;
    int count = 0;
    const tagFaceRecordType kind = FACE_RECORD_ALARM;
    const int r = CServiceManager::GetInstance()->FaceAlarmQueryElement(cond, kind, count);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, errorText(r), QByteArray(), -1));
        return;
    }
    StartTask(NewExport(path, count));
}

void FaceAlarmRecordPage::OnTaskResult(int result, TaskThread* thread)
{
    if (!IsExport(thread))
        return;
    // Any nonzero result shows the same write-failure text, not the text for that result.
    MyMessagBox::ShowMessage(MSG_BOX_OK, result == 0 ? tr("Export finished.") : errorText(kWriteFailed));
}
