/*
 * Shows pass-through alarm records as picture tiles, filtered by a time range and an alarm source,
 * with a detail panel beside the table. A search first counts matching records into totalCount,
 * then LoadPage fetches one page into recordList and ShowRecords lays it out. The number of
 * columns in that layout follows the table's current width. The paging slots move the page box
 * through the pager's Step methods and reload; a failed load puts the previous page number back.
 * selectedId is the record shown in the detail panel, or -1 when none is selected. Export counts
 * the matching records and hands the count to a background task, whose result comes back through
 * OnTaskResult.
 */
#include "face_recordpassing.h"
#include "common_export_dir.h"
#include "CCommonUtil.h"
#include "common_num_to_string.h"
#include "custom_datetimeedit.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "face_exportrecordpassingthread.h"
#include "face_recordpassingdetial.h"
#include "face_showpictruewdt.h"
#include "my_messagbox.h"
#include "pic_tablewidget.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <list>
#include <QResizeEvent>

namespace {
// Width per column used to work out how many tile columns fit. For example, a 1000 px wide table
// gives 1000 / 246 = 4 columns.
constexpr int kCellStep = 246;
constexpr int kTileW = 220;
constexpr int kTileH = 270;
// Picture area a 222 x 272 tile shows inside its frame's border and margins, above two captions.
constexpr int kPicVisibleW = 198;
constexpr int kPicVisibleH = 180;
// Its error text is what a failed export reports, whatever result the thread returned.
constexpr int kWriteFailed = 8010;

QString errorText(int code)
{
    return TxtErrCode::GetInstance()->GetText(code);
}

// An empty label at least 16 x 16 px that keeps a gap between grid columns.
QLabel* spacerLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumSize(16, 16);
    return l;
}
} // namespace

FaceRecordPassing::FaceRecordPassing(QWidget* parent) : WaitTaskWidget(parent, true, false)
{
    setObjectName(QStringLiteral("FaceRecordPassing"));
    // The form must exist before connectSlotsByName, which connects the on_<object name>_<signal>
    // slots by the children's object names. The renames below happen afterwards and leave those
    // connections in place.
    BuildForm();
    QMetaObject::connectSlotsByName(this);

    queryBtn->setObjectName(QStringLiteral("btnFirst"));
    resetBtn->setObjectName(QStringLiteral("btnFour"));
    downframe->setObjectName(QStringLiteral("PanelBackgroud"));
    // The quick buttons are checkable. Their press sets the range through eventFilter, and their
    // click sets the check state through the on_*_clicked slots.
    for (QPushButton* b : {btnToday, btnLast7Days, btnLast1Month}) {
        b->setObjectName(QStringLiteral("QuickSearchBtn"));
        b->setObjectName(QStringLiteral("rcdformLabel1"));
        b->setCheckable(true);
        b->installEventFilter(this);
    }
    exportBtn->SetIcons(QStringLiteral(":/pic/button/export.png"), QString(), QString());

    tableWidget->setColumnCount(0);
    tableWidget->setRowCount(0);
    labelTotal->setText(tr("Total 0"));
    ResetTimeRange(oStartTimeEdit, oEndTimeEdit, QDate::currentDate());
    // BuildForm creates these widgets disabled; they are enabled here once the range has been set.
    for (QWidget* w : std::initializer_list<QWidget*>{oStartTimeEdit, oEndTimeEdit, oAlarmSrcEdit, btnToday, btnLast7Days,
                                                      btnLast1Month})
        w->setEnabled(true);
    // The page sizes are filled in before currentIndexChanged is connected, so filling the combo
    // does not start a load. With totalCount 0, the bar starts at 1 of 1 with all four buttons
    // disabled.
    InitPaging(this, perPageNumberCombo, pageEdit, totalNumberLable, homeBtn, prevBtn, nextBtn, lastBtn);

    connect(tableWidget, &PicTableWidget::picClicked, this, &FaceRecordPassing::OnCellClicked);
    // These two have no on_ slot names, so they are connected by hand; QOverload selects the int
    // form of currentIndexChanged.
    connect(pageEdit, &QLineEdit::editingFinished, this, &FaceRecordPassing::setCurrentPage);
    connect(perPageNumberCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FaceRecordPassing::OnPerPageChanged);
}

FaceRecordPassing::~FaceRecordPassing()
{
    // Deleting the children below takes the focus from the page box, whose editing-finished
    // would otherwise reach this half-destroyed page.
    disconnect(pageEdit, nullptr, this, nullptr);
}

void FaceRecordPassing::BuildForm()
{
    resize(1006, 477);
    auto* top = new QVBoxLayout(this);
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);

    // Filters.
    auto* filterFrame = new QFrame(this);
    filterFrame->setObjectName(QStringLiteral("filterFrame"));
    auto* filterColumn = new QVBoxLayout(filterFrame);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* startLabel = new QLabel(tr("Start Time"), filterFrame);
    startLabel->setObjectName(QStringLiteral("label_5"));
    oStartTimeEdit = new CustomDateTimeEdit(filterFrame);
    oStartTimeEdit->setObjectName(QStringLiteral("oStartTimeEdit"));
    auto* endLabel = new QLabel(tr("End Time"), filterFrame);
    endLabel->setObjectName(QStringLiteral("label_6"));
    oEndTimeEdit = new CustomDateTimeEdit(filterFrame);
    oEndTimeEdit->setObjectName(QStringLiteral("oEndTimeEdit"));
    // Both time edits start disabled; the constructor enables them after setting today's range.
    for (CustomDateTimeEdit* e : {oStartTimeEdit, oEndTimeEdit}) {
        e->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        e->setFixedWidth(180);
        e->SetCalendarMode(2);
        e->SetPopupAbove(false);
        e->setEnabled(false);
    }
    btnToday = new QPushButton(tr("Today"), filterFrame);
    btnToday->setObjectName(QStringLiteral("btnToday"));
    btnLast7Days = new QPushButton(tr("Last 7 days"), filterFrame);
    btnLast7Days->setObjectName(QStringLiteral("btnLast7Days"));
    btnLast1Month = new QPushButton(tr("Last 30 days"), filterFrame);
    btnLast1Month->setObjectName(QStringLiteral("btnLast1Month"));
    auto* quick = new QHBoxLayout;
    quick->setSpacing(12);
    for (QPushButton* b : {btnToday, btnLast7Days, btnLast1Month}) {
        b->setEnabled(false);
        quick->addWidget(b);
    }
    auto* srcLabel = new QLabel(tr("Alarm Source"), filterFrame);
    srcLabel->setObjectName(QStringLiteral("label_7"));
    oAlarmSrcEdit = new QLineEdit(filterFrame);
    oAlarmSrcEdit->setObjectName(QStringLiteral("oAlarmSrcEdit"));
    oAlarmSrcEdit->setFixedWidth(160);
    oAlarmSrcEdit->setEnabled(false);
    queryBtn = new QPushButton(tr("Search"), filterFrame);
    queryBtn->setObjectName(QStringLiteral("queryBtn"));
    resetBtn = new QPushButton(tr("Reset"), filterFrame);
    resetBtn->setObjectName(QStringLiteral("resetBtn"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addStretch(1);
    searchRow->addWidget(queryBtn);
    searchRow->addWidget(resetBtn);
    grid->addWidget(startLabel, 0, 0);
    grid->addWidget(oStartTimeEdit, 0, 1);
    grid->addWidget(spacerLabel(filterFrame, "label"), 0, 2);
    grid->addWidget(endLabel, 0, 3);
    grid->addWidget(oEndTimeEdit, 0, 4);
    grid->addWidget(spacerLabel(filterFrame, "label_2"), 0, 5);
    grid->addLayout(quick, 0, 6);
    grid->addWidget(srcLabel, 1, 0);
    grid->addWidget(oAlarmSrcEdit, 1, 1);
    grid->addWidget(spacerLabel(filterFrame, "label_3"), 1, 2);
    grid->addWidget(spacerLabel(filterFrame, "label_4"), 1, 5);
    grid->addLayout(searchRow, 1, 6);
    // The stretch on column 7 keeps the filters packed to the left.
    grid->setColumnStretch(7, 1);
    filterColumn->addLayout(grid);
    auto* line = new QFrame(filterFrame);
    line->setObjectName(QStringLiteral("line_2"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    filterColumn->addWidget(line);
    top->addWidget(filterFrame);

    // Tiles and details side by side.
    auto* body = new QHBoxLayout;
    body->setSpacing(10);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    auto* exportRow = new QHBoxLayout;
    exportRow->setContentsMargins(12, 6, 0, 6);
    exportBtn = new CustomIconBtn(this);
    exportBtn->setObjectName(QStringLiteral("exportBtn"));
    exportBtn->setText(tr("Export"));
    exportBtn->setIconSize(QSize(24, 24));
    exportRow->addWidget(exportBtn);
    exportRow->addStretch(1);
    left->addLayout(exportRow);
    tableWidget = new PicTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setAutoScrollMargin(60);
    tableWidget->horizontalHeader()->hide();
    tableWidget->verticalHeader()->hide();
    tableWidget->setShowGrid(false);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table takes all spare height in the left column, above the paging bar.
    left->addWidget(tableWidget, 1);

    // Paging bar.
    downframe = new QFrame(this);
    downframe->setObjectName(QStringLiteral("downframe"));
    auto* bar = new QHBoxLayout(downframe);
    bar->addStretch(1);
    labelTotal = new QLabel(downframe);
    labelTotal->setObjectName(QStringLiteral("labelTotal"));
    bar->addWidget(labelTotal);
    bar->addSpacing(40);
    perPageNumberCombo = new QComboBox(downframe);
    perPageNumberCombo->setObjectName(QStringLiteral("perPageNumberCombo"));
    bar->addWidget(perPageNumberCombo);
    auto* perPageLabel = new QLabel(tr("Per Page"), downframe);
    perPageLabel->setObjectName(QStringLiteral("label_10"));
    bar->addWidget(perPageLabel);
    bar->addSpacing(40);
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

    // The detail panel sits to the right of the table. Showing or hiding it changes the table's
    // width, and with it the column count.
    frameDetail = new QFrame(this);
    frameDetail->setObjectName(QStringLiteral("frameDetail"));
    auto* detailLayout = new QVBoxLayout(frameDetail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    oDetailForm = new FaceRecordPassingDetial(frameDetail);
    oDetailForm->setObjectName(QStringLiteral("oDetailForm"));
    detailLayout->addWidget(oDetailForm);
    body->addWidget(frameDetail);
    top->addLayout(body, 1);
}

void FaceRecordPassing::BuildQueryCond(CAlarmQueryCond& cond) const
{
    const auto item = [&cond](int key, int op, const std::string& value) {
        CAlarmQueryCondItem i;
        i.key = key;
        i.op = op;
        i.value = value;
        cond.items.push_back(i);
    };
    // Both bounds go out as Unix seconds in unsigned int. The source item is added only when the
    // source text is non-empty.
    item(1, 3, NumToString<unsigned int>(oStartTimeEdit->dateTime().toTime_t()));
    item(1, 4, NumToString<unsigned int>(oEndTimeEdit->dateTime().toTime_t()));
    if (!oAlarmSrcEdit->text().isEmpty())
        item(3, 5, oAlarmSrcEdit->text().toStdString());
    item(1, 7, std::string());
    // A search always uses page start 0 with the current page size; export overrides the size.
    cond.pageStart = 0;
    cond.pageSize = PageSize();
}

void FaceRecordPassing::QueryRecords()
{
    // A range whose start is not before its end gets the notice and no query.
    if (!CheckTimeRange(oStartTimeEdit, oEndTimeEdit, tr("The start time should be earlier than the end time.")))
        return;
    // A new search always begins at page 1.
    SetPageNumber(1);
    CAlarmQueryCond cond;
    BuildQueryCond(cond);
    const tagFaceRecordType kind = FACE_RECORD_PASSING;
    const int r = CServiceManager::GetInstance()->FaceAlarmQueryElement(cond, kind, totalCount);
    // On a failed count the page keeps the records it already showed.
    if (r != 0) {
        PopInfo::Fail(errorText(r));
        return;
    }
    // The count may have changed, so the page box is clamped before the load.
    ClampPageNumber();
    LoadPage();
}

bool FaceRecordPassing::LoadPage()
{
    const int size = PageSize();
    const int start = PageStart();
    std::list<CFaceAlarmLogInfo> list;
    const tagFaceRecordType kind = FACE_RECORD_PASSING;
    // On failure recordList, the table and the labels keep their previous content, and the caller
    // sees false.
    const int r = CServiceManager::GetInstance()->FaceAlarmGetElement(start, size, kind, list);
    if (r != 0) {
        PopInfo::Fail(errorText(r));
        return false;
    }
    recordList.clear();
    for (const CFaceAlarmLogInfo& rec : list)
        recordList.append(rec);
    if (recordList.isEmpty())
        labelTotal->setText(tr("Total 0"));
    else
        labelTotal->setText(tr("%1 - %2 Total %3").arg(start + 1).arg(start + recordList.size()).arg(totalCount));
    // A new page clears the selection, so the detail panel is hidden. Activating the layout gives
    // the table its new width before ShowRecords counts columns.
    selectedId = -1;
    if (frameDetail->isVisible()) {
        frameDetail->hide();
        if (layout())
            layout()->activate();
    }
    // Runs before the tiles are built, so the page count, count label and buttons reflect this
    // load.
    UpdatePageState();
    ShowRecords();
    return true;
}

void FaceRecordPassing::LoadAfterStep(const QString& previousPage)
{
    // Putting the old text back keeps the page box in line with the page still shown.
    if (!LoadPage())
        pageEdit->setText(previousPage);
}

void FaceRecordPassing::ShowRecords()
{
    tableWidget->clear();
    tableWidget->setRowCount(0);
    // A table narrower than one tile still lays the tiles out, in one column.
    const int columns = qMax(1, tableWidget->width() / kCellStep);
    tableWidget->setColumnCount(columns);
    int rows = 0;
    for (int i = 0; i < recordList.size(); ++i) {
        const CFaceAlarmLogInfo& rec = recordList.at(i);
        if (i % columns == 0)
            tableWidget->insertRow(rows++);
        auto* tile = new FaceShowPictrueWdt(rec.alarmId, false, tableWidget);
        tile->SetPicSize(kTileW, kTileH);
        QImage img;
        // Records whose face bytes do not decode get the load-failure picture.
        if (!img.loadFromData(rec.facePic) || img.isNull() || img.width() <= 0)
            img.load(QStringLiteral(":/pic/status/load_pic_fail_2.png"));
        // The whole face, centred on a light card with a grey edge, in the part of the tile its
        // frame leaves visible above the captions.
        const QImage fitted = img.scaled(kPicVisibleW, kPicVisibleH, Qt::KeepAspectRatio, Qt::FastTransformation);
        QPixmap pic(kPicVisibleW, kPicVisibleH);
        pic.fill(QColor(240, 242, 245));
        {
            QPainter p(&pic);
            p.drawImage((kPicVisibleW - fitted.width()) / 2, (kPicVisibleH - fitted.height()) / 2, fitted);
            p.setPen(QPen(QColor(210, 210, 210), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            // The 2 px pen on the rectangle from (1, 1) to (197, 179) keeps the edge inside the
            // card.
            p.drawRect(QRect(QPoint(1, 1), QPoint(kPicVisibleW - 1, kPicVisibleH - 1)));
        }
        tile->SetAlarmSource(QString::fromStdString(rec.alarmSource));
        tile->SetTime(QString::fromStdString(CCommonUtil::GetLocalTimeString(rec.alarmTime)));
        tile->SetContent({pic}, {});
        const int column = i % columns;
        tableWidget->setCellWidget(rows - 1, column, tile);
        tableWidget->setColumnWidth(column, 244);
        tableWidget->setRowHeight(rows - 1, 294);
    }
    // Trims the table to exactly the rows that received tiles.
    tableWidget->setRowCount(rows);
}

void FaceRecordPassing::OnCellClicked(qint64 id)
{
    CFaceAlarmLogInfo* found = nullptr;
    // Points into recordList, which is not changed before ShowRecord uses it below.
    for (CFaceAlarmLogInfo& rec : recordList) {
        if (rec.alarmId == id) {
            found = &rec;
            break;
        }
    }
    // An id not on the current page closes any open detail panel and relays the tiles for the
    // wider table.
    if (!found) {
        if (frameDetail->isVisible()) {
            frameDetail->hide();
            if (layout())
                layout()->activate();
            ShowRecords();
        }
        return;
    }
    selectedId = id;
    oDetailForm->ShowRecord(*found);
    // Opening the panel narrows the table, so the tiles are rebuilt for the new width and the
    // clicked tile is selected again. The rebuild replaces every cell.
    if (!frameDetail->isVisible()) {
        frameDetail->show();
        if (layout())
            layout()->activate();
        ShowRecords();
        tableWidget->SelectById(selectedId);
    }
}

bool FaceRecordPassing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const QDate today = QDate::currentDate();
        // The range is applied on mouse press, whatever the filter's answer; the event then goes
        // to the base filter for its verdict.
        if (watched == btnToday)
            ApplyQuickRange(oStartTimeEdit, oEndTimeEdit, RangeToday, today);
        else if (watched == btnLast7Days)
            ApplyQuickRange(oStartTimeEdit, oEndTimeEdit, RangeLast7Days, today);
        else if (watched == btnLast1Month)
            ApplyQuickRange(oStartTimeEdit, oEndTimeEdit, RangeLast30Days, today);
    }
    return WaitTaskWidget::eventFilter(watched, event);
}

void FaceRecordPassing::resizeEvent(QResizeEvent* event)
{
    // Every resize rebuilds the tiles for the new width, then selects the shown record again if
    // there is one.
    ShowRecords();
    if (selectedId != -1)
        tableWidget->SelectById(selectedId);
    WaitTaskWidget::resizeEvent(event);
}

// Keeps at most one quick button checked: the chosen one is checked and the other two are
// unchecked.
void FaceRecordPassing::CheckQuickButton(QPushButton* chosen)
{
    for (QPushButton* b : {btnToday, btnLast7Days, btnLast1Month})
        b->setChecked(b == chosen);
}

void FaceRecordPassing::on_btnToday_clicked()
{
    CheckQuickButton(btnToday);
}

void FaceRecordPassing::on_btnLast7Days_clicked()
{
    CheckQuickButton(btnLast7Days);
}

void FaceRecordPassing::on_btnLast1Month_clicked()
{
    CheckQuickButton(btnLast1Month);
}

void FaceRecordPassing::setCurrentPage()
{
    // The box already holds the edited text, so the page to restore on failure is the last one
    // shown, currentPage.
    const QString previous = QString::number(currentPage);
    if (StepEdited())
        LoadAfterStep(previous);
}

void FaceRecordPassing::OnPerPageChanged(int)
{
    // A new page size jumps to page 1 and reloads.
    const QString previous = pageEdit->text();
    if (StepPerPage())
        LoadAfterStep(previous);
}

void FaceRecordPassing::on_homeBtn_clicked()
{
    const QString previous = pageEdit->text();
    if (StepFirst())
        LoadAfterStep(previous);
}

void FaceRecordPassing::on_prevBtn_clicked()
{
    const QString previous = pageEdit->text();
    if (StepPrev())
        LoadAfterStep(previous);
}

void FaceRecordPassing::on_nextBtn_clicked()
{
    const QString previous = pageEdit->text();
    if (StepNext())
        LoadAfterStep(previous);
}

void FaceRecordPassing::on_lastBtn_clicked()
{
    const QString previous = pageEdit->text();
    if (StepLast())
        LoadAfterStep(previous);
}

void FaceRecordPassing::on_queryBtn_clicked()
{
    QueryRecords();
}

// Resets the time range to today, clears the source and resets the page bar; the quick buttons
// keep their check state.
void FaceRecordPassing::ResetFilters()
{
    ResetTimeRange(oStartTimeEdit, oEndTimeEdit, QDate::currentDate());
    oAlarmSrcEdit->clear();
    ResetPageBar();
    labelTotal->setText(tr("Total 0"));
}

// Reset is followed at once by a fresh search on the default filters.
void FaceRecordPassing::on_resetBtn_clicked()
{
    ResetFilters();
    QueryRecords();
}

// Reset without a query: the filters are reset, the records dropped, the tiles removed and the
// details hidden.
void FaceRecordPassing::ResetPage()
{
    ResetFilters();
    recordList.clear();
    for (int r = 0; r < tableWidget->rowCount(); ++r)
        for (int c = 0; c < tableWidget->columnCount(); ++c)
            tableWidget->removeCellWidget(r, c);
    tableWidget->clearContents();
    frameDetail->hide();
}

void FaceRecordPassing::on_exportBtn_clicked()
{
    // An empty path means the save dialog was cancelled.
    const QString path = UiSeam::GetSaveFileName(this, tr("Export Pass-Thru Records"),
                                                 ExportDir::StartPath(tr("Pass-Thru Records")),
                                                 tr("Pass-Thru Records(*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    CAlarmQueryCond cond;
    BuildQueryCond(cond);
    // Page size 1 with start 0 is enough here, because only the matching count is wanted; it is
    // passed to the export thread.
    cond.pageSize = 1;
    cond.pageStart = 0;
    int count = 0;
    const tagFaceRecordType kind = FACE_RECORD_PASSING;
    const int r = CServiceManager::GetInstance()->FaceAlarmQueryElement(cond, kind, count);
    if (r != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, errorText(r), QByteArray(), -1));
        return;
    }
    StartTask(new ExportRecordPassingThread(path, count));
}

void FaceRecordPassing::OnTaskResult(int result, TaskThread* thread)
{
    // Results of any other task thread are ignored.
    if (!qobject_cast<ExportRecordPassingThread*>(thread))
        return;
    // Result 0 reports success; any other value shows the write-failure text.
    MyMessagBox::ShowMessage(MSG_BOX_OK, result == 0 ? tr("Export finished.") : errorText(kWriteFailed));
}
