/*
 * Shared page for vehicle alarm and passing records. BuildForm lays out the condition grid, the
 * export row, the record table with its paging bar, and a collapsible detail pane; FinishSetup
 * then styles the widgets, fills the condition boxes and paging, and makes the explicit
 * connections. A search checks the time order, resets to page 1, builds conditions and asks the
 * service for the match count; LoadPage then fetches the current page into recordList, and
 * FillTable turns each record into a row. Clicking a row finds its record by the id stored in
 * column 1 and shows it in the detail pane. Export counts the matches again and hands that count
 * to a background thread, and OnTaskResult reports the outcome.
 */
#include "vehicle_recordquery.h"
#include "common_export_dir.h"
#include "CCommonUtil.h"
#include "common_num_to_string.h"
#include "common_typed_time_filter.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "vehicle_exportalarmrecordthread.h"
#include "vehicle_exportpassingrecordthread.h"
#include "vehicle_form.h"
#include "vehicle_pictures.h"
#include "vehicle_recorddetail.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegExpValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Image that DecodeOr falls back to when a record's plate picture cannot be decoded.
const char* const kNoPlate = ":/pic/status/vehicle_unidentified_list.png";
// Error code whose text is shown when an export thread reports a nonzero result.
constexpr int kWriteFailed = 8010;
// Height in pixels of every table row.
constexpr int kRowHeight = 46;
// Width the plate picture is scaled to, and the table's square icon size.
constexpr int kIconWidth = 100;

QString errorText(int code)
{
    // Turns a nonzero service result into display text through the TxtErrCode singleton.
    return TxtErrCode::GetInstance()->GetText(code);
}

// Sets the object name and returns the same pointer, so creation, naming and assignment fit in one
// expression; names matter both for by-name slot connection and for the style sheet.
template <typename W>
W* Named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

VehicleRecordQuery::VehicleRecordQuery(QWidget* parent, tagVehicleRecordType type, const char* context,
                                       VehicleRecordDetail* detail)
    : WaitTaskWidget(parent, true, false)
    , ui(new Widgets)
    , m_type(type)
    , m_context(context)
{
    // Stored before BuildForm, which reparents the pane into frameDetail and reads its width.
    ui->oDetailForm = detail;
    BuildForm();
}

VehicleRecordQuery::~VehicleRecordQuery()
{
    // Deletes only the struct of pointers; the widgets it points to are Qt children of this page
    // and are destroyed with it.
    delete ui;
}

void VehicleRecordQuery::BuildForm()
{
    // Alarm pages get the extra cause box, a shorter window, and a three-row grid instead of the
    // passing page's four rows.
    const bool alarm = m_type == VEHICLE_RECORD_ALARM;
    setObjectName(QLatin1String(m_context));
    resize(1092, alarm ? 625 : 662);
    auto* top = new QVBoxLayout(this);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(15);
    grid->setContentsMargins(10, 0, 0, 0);
    // Each caption label is a child of the page and gets the given object name.
    auto caption = [this](const char* name, const QString& text) { return Named(new QLabel(text, this), name); };
    auto fixedWidth = [](QWidget* w, int width) {
        w->setFixedWidth(width);
        return w;
    };
    ui->oStartTimeEdit = Named(new QDateTimeEdit(this), "oStartTimeEdit");
    ui->oEndTimeEdit = Named(new QDateTimeEdit(this), "oEndTimeEdit");
    // Both time edits get the same typed-time filter installed.
    TypedTimeFilter::Install(ui->oStartTimeEdit);
    TypedTimeFilter::Install(ui->oEndTimeEdit);
    auto* oBtnGroup = Named(new QWidget(this), "oBtnGroup");
    auto* quick = new QHBoxLayout(oBtnGroup);
    quick->setContentsMargins(0, 0, 0, 0);
    ui->btnToday = Named(new QPushButton(tr("Today"), oBtnGroup), "btnToday");
    ui->btnLast7Days = Named(new QPushButton(tr("Last 7 days"), oBtnGroup), "btnLast7Days");
    ui->btnLast1Month = Named(new QPushButton(tr("Last 30 days"), oBtnGroup), "btnLast1Month");
    for (QPushButton* b : {ui->btnToday, ui->btnLast7Days, ui->btnLast1Month})
        quick->addWidget(b);
    ui->oNameEdit = Named(new QLineEdit(this), "oNameEdit");
    ui->oplateBox = Named(new QComboBox(this), "oplateBox");
    ui->oPlatelineEdit = Named(new QLineEdit(this), "oPlatelineEdit");
    ui->oVehicleTypeBox = Named(new QComboBox(this), "oVehicleTypeBox");
    ui->oPlateCorBox = Named(new QComboBox(this), "oPlateCorBox");
    ui->oVehicleCorBox = Named(new QComboBox(this), "oVehicleCorBox");
    ui->queryBtn = Named(new QPushButton(tr("Search"), this), "queryBtn");
    ui->resetBtn = Named(new QPushButton(tr("Reset"), this), "resetBtn");
    auto* plate = new QHBoxLayout;
    plate->setSpacing(3);
    // The province box and the typed plate text sit side by side in one cell; BuildQueryCond joins
    // them into a single plate condition.
    plate->addWidget(fixedWidth(ui->oplateBox, 60));
    plate->addWidget(fixedWidth(ui->oPlatelineEdit, 97));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(ui->queryBtn);
    searchRow->addWidget(ui->resetBtn);

    grid->addWidget(caption("label", tr("Start Time")), 0, 0);
    // The dates at least 160 pixels wide, wider where the font needs it.
    ui->oStartTimeEdit->setMinimumWidth(160);
    ui->oEndTimeEdit->setMinimumWidth(160);
    grid->addWidget(ui->oStartTimeEdit, 0, 1);
    grid->addWidget(caption("label_2", tr("End Time")), 0, 2);
    grid->addWidget(ui->oEndTimeEdit, 0, 3);
    grid->addWidget(oBtnGroup, 0, 4, 1, 2);
    // For passing pages, camera name and plate span rows 1 and 2, and the colors move to row 3;
    // alarm pages use rows 1 and 2 only.
    const int rowSpan = alarm ? 1 : 2;
    grid->addWidget(caption("label_3", tr("Camera Name")), 1, 0, rowSpan, 1);
    grid->addWidget(fixedWidth(ui->oNameEdit, 160), 1, 1, rowSpan, 1);
    grid->addWidget(caption("label_4", tr("Plate No.")), 1, 2, rowSpan, 1);
    grid->addLayout(plate, 1, 3, rowSpan, 1);
    grid->addWidget(caption("label_5", tr("Vehicle Type")), 1, 4);
    grid->addWidget(fixedWidth(ui->oVehicleTypeBox, 160), 1, 5);
    const int lastRow = alarm ? 2 : 3;
    grid->addWidget(caption("label_6", tr("Plate Color")), lastRow, 0);
    grid->addWidget(fixedWidth(ui->oPlateCorBox, 160), lastRow, 1);
    grid->addWidget(caption("label_7", tr("Vehicle Color")), lastRow, 2);
    grid->addWidget(fixedWidth(ui->oVehicleCorBox, 160), lastRow, 3);
    if (alarm) {
        ui->oConReasonBox = Named(new QComboBox(this), "oConReasonBox");
        grid->addWidget(caption("label_8", tr("Cause")), lastRow, 4);
        grid->addWidget(fixedWidth(ui->oConReasonBox, 160), lastRow, 5);
    }
    // The stretch in column 6 pushes the search and reset buttons in column 7 to the right edge.
    grid->setColumnStretch(6, 1);
    grid->addLayout(searchRow, lastRow, 7);
    top->addLayout(grid);

    auto* line = Named(new QFrame(this), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    top->addWidget(line);
    auto* exportRow = new QHBoxLayout;
    exportRow->setContentsMargins(0, 0, 0, 6);
    ui->exportBtn = Named(new CustomIconBtn(this), "exportBtn");
    ui->exportBtn->setText(tr("Export"));
    ui->exportBtn->setIconSize(QSize(24, 24));
    exportRow->addWidget(ui->exportBtn);
    exportRow->addStretch(1);
    top->addLayout(exportRow);

    auto* work = new QHBoxLayout;
    work->setSpacing(0);
    auto* tableColumn = new QVBoxLayout;
    tableColumn->setSpacing(0);
    ui->tableWidget = Named(new QTableWidget(this), "tableWidget");
    ui->tableWidget->setShowGrid(false);
    ui->tableWidget->setFrameShadow(QFrame::Raised);
    tableColumn->addWidget(ui->tableWidget, 1);
    ui->downframe = Named(new QFrame(this), "downframe");
    auto* bar = new QHBoxLayout(ui->downframe);
    ui->labelTotal = Named(new QLabel(ui->downframe), "labelTotal");
    bar->addWidget(ui->labelTotal);
    bar->addStretch(1);
    ui->perPageNumberCombo = Named(new QComboBox(ui->downframe), "perPageNumberCombo");
    bar->addWidget(ui->perPageNumberCombo);
    bar->addWidget(Named(new QLabel(tr("Per Page"), ui->downframe), "label_10"));
    ui->homeBtn = Named(new QPushButton(ui->downframe), "homeBtn");
    ui->prevBtn = Named(new QPushButton(ui->downframe), "prevBtn");
    ui->nextBtn = Named(new QPushButton(ui->downframe), "nextBtn");
    ui->lastBtn = Named(new QPushButton(ui->downframe), "lastBtn");
    for (QPushButton* b : {ui->homeBtn, ui->prevBtn, ui->nextBtn, ui->lastBtn})
        bar->addWidget(b);
    ui->pageEdit = Named(new CustomEdit(ui->downframe), "pageEdit");
    ui->pageEdit->setFixedWidth(40);
    bar->addWidget(ui->pageEdit);
    // Placeholder total-page text until the paging code updates it.
    ui->totalNumberLable = Named(new QLabel(QStringLiteral("/1"), ui->downframe), "totalNumberLable");
    bar->addWidget(ui->totalNumberLable);
    // With a second stretch the paging controls sit between two stretches on passing pages; alarm
    // pages keep them at the right.
    if (!alarm)
        bar->addStretch(1);
    tableColumn->addWidget(ui->downframe);
    work->addLayout(tableColumn, 1);

    ui->frame = Named(new QFrame(this), "frame");
    ui->frame->setFrameShape(QFrame::StyledPanel);
    auto* frameBox = new QVBoxLayout(ui->frame);
    frameBox->setContentsMargins(0, 0, 0, 0);
    // btnShow sits in its own narrow frame beside the table and toggles the detail frame.
    ui->btnShow = Named(new QPushButton(ui->frame), "btnShow");
    frameBox->addWidget(ui->btnShow);
    work->addWidget(ui->frame);
    ui->frameDetail = Named(new QFrame(this), "frameDetail");
    ui->frameDetail->setFrameShape(QFrame::StyledPanel);
    auto* detailBox = new QVBoxLayout(ui->frameDetail);
    detailBox->setContentsMargins(0, 0, 0, 0);
    // Reparenting makes frameDetail own the pane; its current width, for example 401 pixels for
    // the passing pane, becomes its minimum so the layout cannot squeeze it.
    ui->oDetailForm->setParent(ui->frameDetail);
    ui->oDetailForm->setMinimumWidth(ui->oDetailForm->width());
    ui->oDetailForm->setObjectName(QStringLiteral("oDetailForm"));
    detailBox->addWidget(ui->oDetailForm);
    work->addWidget(ui->frameDetail);
    top->addLayout(work, 1);
}

void VehicleRecordQuery::FinishSetup()
{
    // The pane stays hidden until a row is clicked or btnShow is toggled.
    ui->frameDetail->hide();
    // These style names replace the names used for by-name connection, which is why the page must
    // connect its slots before calling this.
    ui->queryBtn->setObjectName(QStringLiteral("btnFirst"));
    ui->resetBtn->setObjectName(QStringLiteral("btnFour"));
    ui->downframe->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    ui->btnShow->setObjectName(QStringLiteral("btnHideVertical"));
    ui->frameDetail->setObjectName(QStringLiteral("PanelFrame5_1"));
    ui->frame->setObjectName(QStringLiteral("PanelFrame5_1"));
    ui->exportBtn->SetIcons(QStringLiteral(":/pic/button/export.png"), QString(), QString());
    for (QPushButton* b : {ui->btnToday, ui->btnLast7Days, ui->btnLast1Month}) {
        b->setObjectName(QStringLiteral("rcdformLabel1"));
        b->setCheckable(true);
        // The page filters the quick buttons' mouse presses so eventFilter can apply the time
        // range before the button emits clicked.
        b->installEventFilter(this);
    }
    ui->btnShow->setCheckable(true);
    ui->btnShow->setChecked(false);
    // The null check is needed because oConReasonBox exists only on alarm pages.
    for (QComboBox* box : {ui->oConReasonBox, ui->oplateBox, ui->oVehicleCorBox, ui->oPlateCorBox, ui->oVehicleTypeBox})
        if (box)
            box->setView(new QListView(box));
    ui->oPlatelineEdit->setMaxLength(7);
    // Accepts an uppercase letter followed by up to six digits or uppercase letters, for example
    // "A12345"; "1A" is rejected because the first character must be a letter.
    ui->oPlatelineEdit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^[A-Z][0-9A-Z]{0,6}$")), ui->oPlatelineEdit));
    ui->labelTotal->setText(tr("Total 0"));
    for (QDateTimeEdit* e : {ui->oStartTimeEdit, ui->oEndTimeEdit})
        e->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // Sets the initial range from today's date, the same call ResetConditions uses.
    ResetTimeRange(ui->oStartTimeEdit, ui->oEndTimeEdit, QDate::currentDate());

    QTableWidget* t = ui->tableWidget;
    const bool alarm = m_type == VEHICLE_RECORD_ALARM;
    QStringList headers{tr("Plate Image"),   tr("Plate No."),    tr("Plate Color"),
                        tr("Plate Type"),    tr("Vehicle Type"), tr("Vehicle Color"),
                        tr("Camera Name"),   tr("Snapshot Time")};
    // Header order must match the text order in FillRow: passing pages have 9 columns, and alarm
    // pages have 10, with Cause before Speed.
    if (alarm)
        headers << tr("Cause");
    headers << tr("Speed");
    t->setColumnCount(headers.size());
    t->setHorizontalHeaderLabels(headers);
    // Column 0 holds the plate icon, which is 100 pixels wide, so it is made a little wider than
    // the other columns.
    t->setColumnWidth(0, 110);
    for (int c = 1; c < headers.size(); ++c)
        t->setColumnWidth(c, 150);
    t->horizontalHeader()->setStretchLastSection(true);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setVisible(true);
    t->verticalHeader()->hide();
    t->setMouseTracking(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setIconSize(QSize(kIconWidth, kIconWidth));

    InitConditionBoxes();
    // The page sizes offered are 20, 30 and 50 records.
    InitPaging(this, ui->perPageNumberCombo, ui->pageEdit, ui->totalNumberLable, ui->homeBtn, ui->prevBtn,
               ui->nextBtn, ui->lastBtn, {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("50")});

    // These slot names do not follow the on_<object>_<signal> pattern, so they are connected
    // explicitly.
    connect(t, SIGNAL(cellClicked(int, int)), this, SLOT(OnCellClicked(int, int)));
    connect(ui->pageEdit, SIGNAL(editingFinished()), this, SLOT(setCurrentPage()));
    connect(ui->perPageNumberCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(OnPerPageChanged(int)));
}

void VehicleRecordQuery::InitProvinceBox()
{
    std::list<std::string> provinces;
    // On failure the error is shown, but "All" and whatever provinces were returned are still
    // added; "All" always stays at index 0, which BuildQueryCond relies on.
    if (const int r = CServiceManager::GetInstance()->VehicleGetPlateProvince(provinces))
        PopInfo::Fail(errorText(r));
    ui->oplateBox->addItem(tr("All"));
    for (const std::string& p : provinces)
        ui->oplateBox->addItem(QString::fromStdString(p));
}

void VehicleRecordQuery::InitConditionBoxes()
{
    InitProvinceBox();
    // Each filled box starts with "All", carrying data -1, which BuildQueryCond skips; every other
    // item carries its code as data and the text that VehicleForm gives for it.
    auto fill = [this](QComboBox* box, std::initializer_list<int> codes, QString (*text)(int)) {
        box->addItem(tr("All"), -1);
        for (int code : codes)
            box->addItem(text(code), code);
    };
    // The same code list feeds both the plate color box and the vehicle color box.
    const std::initializer_list<int> colors{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99};
    fill(ui->oVehicleTypeBox, {0, 1, 999}, &VehicleForm::GetVehicleTypeText);
    fill(ui->oPlateCorBox, colors, &VehicleForm::GetPlateColorText);
    fill(ui->oVehicleCorBox, colors, &VehicleForm::GetVehicleColorText);
    if (ui->oConReasonBox)
        for (int code : {5, 0, 1, 2, 3, 4})
            ui->oConReasonBox->addItem(VehicleForm::GetAlarmCauseText(code), code);
}

bool VehicleRecordQuery::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the press, before clicked fires, and still passes the event on, so the click then
    // reaches the page's slot and CheckQuickButton.
    if (event->type() == QEvent::MouseButtonPress) {
        const QDate today = QDate::currentDate();
        if (watched == ui->btnToday)
            ApplyQuickRange(ui->oStartTimeEdit, ui->oEndTimeEdit, RangeToday, today);
        else if (watched == ui->btnLast7Days)
            ApplyQuickRange(ui->oStartTimeEdit, ui->oEndTimeEdit, RangeLast7Days, today);
        else if (watched == ui->btnLast1Month)
            ApplyQuickRange(ui->oStartTimeEdit, ui->oEndTimeEdit, RangeLast30Days, today);
    }
    return WaitTaskWidget::eventFilter(watched, event);
}

void VehicleRecordQuery::CheckQuickButton(QPushButton* chosen)
{
    // Makes the three buttons behave as exclusive choices; a null argument unchecks all three.
    for (QPushButton* b : {ui->btnToday, ui->btnLast7Days, ui->btnLast1Month})
        b->setChecked(b == chosen);
}

void VehicleRecordQuery::BuildQueryCond(CAlarmQueryCond& cond) const
{
    // Appends one key/operator/value item; the numeric keys and operators are passed to the
    // service as given.
    auto add = [&cond](int key, int op, const std::string& value) {
        CAlarmQueryCondItem item;
        item.key = key;
        item.op = op;
        item.value = value;
        cond.items.push_back(item);
    };
    // Both bounds are sent as decimal seconds since the epoch, taken from toTime_t.
    add(1, 3, NumToString<unsigned int>(ui->oStartTimeEdit->dateTime().toTime_t()));
    add(1, 4, NumToString<unsigned int>(ui->oEndTimeEdit->dateTime().toTime_t()));
    // The camera name filter is added only when the field is not empty.
    if (!ui->oNameEdit->text().isEmpty())
        add(0, 5, ui->oNameEdit->text().toUtf8().toStdString());
    // The province text is used only when it is not "All" at index 0; with "All" and an empty
    // edit, no plate filter is added, while typed text alone still adds one.
    const QString province = ui->oplateBox->currentIndex() > 0 ? ui->oplateBox->currentText() : QString();
    const QString plate = province + ui->oPlatelineEdit->text();
    if (!plate.isEmpty())
        add(15, 5, plate.toUtf8().toStdString());
    const std::pair<int, QComboBox*> codes[] = {{16, ui->oVehicleTypeBox}, {17, ui->oPlateCorBox}, {18, ui->oVehicleCorBox}};
    for (const auto& c : codes)
        if (c.second->currentIndex() >= 0 && c.second->currentData().toInt() != -1)
            add(c.first, 0, NumToString<int>(c.second->currentData().toInt()));
    // The cause filter is added whenever the box exists and has a selection, since it has no "All"
    // to skip.
    if (ui->oConReasonBox && ui->oConReasonBox->currentIndex() >= 0)
        add(19, 0, NumToString<int>(ui->oConReasonBox->currentData().toInt()));
    add(1, 7, std::string());
    // Starts at the first record and uses the pager's page size; ExportRecords overrides both
    // after this call.
    cond.pageStart = 0;
    cond.pageSize = PageSize();
}

void VehicleRecordQuery::QueryRecords()
{
    const QString order = tr("The start time should be earlier than the end time.");
    // CheckTimeRange receives the message to show if it rejects the range; nothing is queried in
    // that case.
    if (!CheckTimeRange(ui->oStartTimeEdit, ui->oEndTimeEdit, order))
        return;
    // Every new search starts again at page 1.
    SetPageNumber(1);
    CAlarmQueryCond cond;
    BuildQueryCond(cond);
    // The service writes the match count into totalCount, and a nonzero return is an error code.
    // On error the table keeps its old rows. LoadPage's fetch passes only a start, a size and the
    // type, without these conditions.
    if (const int r = CServiceManager::GetInstance()->VehicleRecordQueryElement(cond, m_type, totalCount)) {
        PopInfo::Fail(errorText(r));
        return;
    }
    LoadPage();
}

void VehicleRecordQuery::LoadPage()
{
    const int size = PageSize();
    const int start = PageStart();
    std::list<CVehicleRecordLogInfo> records;
    // On failure, recordList and the table stay as they were.
    if (const int r = CServiceManager::GetInstance()->VehicleRecordGetElement(start, size, m_type, records)) {
        PopInfo::Fail(errorText(r));
        return;
    }
    recordList = std::move(records);
    const int n = int(recordList.size());
    // For example, start 20, 20 rows and 45 matches give "21 - 40 Total 45"; an empty page shows
    // "Total 0".
    ui->labelTotal->setText(n > 0 ? tr("%1 - %2 Total %3").arg(start + 1).arg(start + n).arg(totalCount)
                                  : tr("Total 0"));
    // The pane is hidden because the record it shows may not be on the new page.
    SetDetailShown(false);
    UpdatePageState();
    FillTable();
}

void VehicleRecordQuery::FillTable()
{
    QTableWidget* t = ui->tableWidget;
    // Rows are added one per record in list order, so row index i matches the i-th element of
    // recordList.
    t->clearContents();
    t->setRowCount(0);
    int row = 0;
    for (const CVehicleRecordLogInfo& r : recordList) {
        t->setRowCount(row + 1);
        t->setRowHeight(row, kRowHeight);
        FillRow(row, r);
        ++row;
    }
}

void VehicleRecordQuery::FillRow(int row, const CVehicleRecordLogInfo& r)
{
    QTableWidget* t = ui->tableWidget;
    // An undecodable plate picture falls back to kNoPlate, and either image is then scaled to 100
    // pixels wide.
    QImage plate = VehiclePictures::ScaleToWidth(VehiclePictures::DecodeOr(r.platePicData, QLatin1String(kNoPlate)), kIconWidth);
    QStringList texts{QString(),
                      QString::fromUtf8(r.plateNumber.c_str()),
                      VehicleForm::GetPlateColorText(r.plateColor),
                      VehicleForm::GetPlateTypeText(r.plateType),
                      VehicleForm::GetVehicleTypeText(r.vehicleType),
                      VehicleForm::GetVehicleColorText(r.vehicleColor),
                      QString::fromUtf8(r.cameraName.c_str()),
                      QString::fromUtf8(CCommonUtil::GetLocalTimeString(r.snapshotTime).c_str())};
    // The cause text is added only on alarm pages, matching the extra header from FinishSetup.
    if (ui->oConReasonBox)
        texts << VehicleForm::GetAlarmCauseText(r.alarmCause);
    texts << VehicleForm::GetSpeedText(r.speed, r.speedUnit);
    for (int c = 0; c < texts.size(); ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        item->setTextAlignment(Qt::AlignCenter);
        if (c == 0 && !plate.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(plate)));
        // The record id is stored under UserRole in column 1; ShowCellRecord reads it back from
        // there.
        if (c == 1)
            item->setData(Qt::UserRole, r.recordId);
        t->setItem(row, c, item);
    }
    t->setIconSize(QSize(kIconWidth, kIconWidth));
}

void VehicleRecordQuery::ShowCellRecord(int row)
{
    // An empty row or a missing item does nothing.
    const QTableWidgetItem* item = ui->tableWidget->item(row, 1);
    if (!item)
        return;
    const uint id = item->data(Qt::UserRole).toUInt();
    // Linear search by id; the first match is shown, and if no id matches, the pane stays as it
    // was.
    for (CVehicleRecordLogInfo& r : recordList) {
        if (r.recordId == id) {
            ui->oDetailForm->ShowRecord(r);
            SetDetailShown(true);
            return;
        }
    }
}

void VehicleRecordQuery::SetDetailShown(bool shown)
{
    ui->frameDetail->setVisible(shown);
    // Keeps btnShow's checked state in step with the pane's visibility.
    ui->btnShow->setChecked(shown);
}

void VehicleRecordQuery::ToggleDetail()
{
    SetDetailShown(!ui->frameDetail->isVisible());
}

void VehicleRecordQuery::PageEdited()
{
    // Each Step call here and below reports whether the page actually changed; only then is the
    // page fetched again.
    if (StepEdited())
        LoadPage();
}

void VehicleRecordQuery::PerPageChanged()
{
    if (StepPerPage())
        LoadPage();
}

void VehicleRecordQuery::FirstPage()
{
    if (StepFirst())
        LoadPage();
}

void VehicleRecordQuery::PrevPage()
{
    if (StepPrev())
        LoadPage();
}

void VehicleRecordQuery::NextPage()
{
    if (StepNext())
        LoadPage();
}

void VehicleRecordQuery::LastPage()
{
    if (StepLast())
        LoadPage();
}

void VehicleRecordQuery::ResetConditions()
{
    // Times go back to today's range, and every box goes to index 0: "All", or the first cause on
    // alarm pages. The table and records are left untouched.
    ResetTimeRange(ui->oStartTimeEdit, ui->oEndTimeEdit, QDate::currentDate());
    ui->oNameEdit->clear();
    ui->oPlatelineEdit->clear();
    for (QComboBox* box : {ui->oplateBox, ui->oVehicleTypeBox, ui->oPlateCorBox, ui->oVehicleCorBox, ui->oConReasonBox})
        if (box)
            box->setCurrentIndex(0);
    ResetPageBar();
    ui->labelTotal->setText(tr("Total 0"));
}

void VehicleRecordQuery::ResetAndQuery()
{
    ResetConditions();
    // Searching right after the reset fills the table with today's matches.
    QueryRecords();
}

void VehicleRecordQuery::ResetForm()
{
    ResetConditions();
    recordList.clear();
    ui->tableWidget->clearContents();
    ui->tableWidget->setRowCount(0);
    // totalCount is zeroed before UpdatePageState, so the paging bar reflects no results.
    totalCount = 0;
    UpdatePageState();
    SetDetailShown(false);
    ui->oDetailForm->ClearRecord();
}

void VehicleRecordQuery::ExportRecords()
{
    const bool alarm = m_type == VEHICLE_RECORD_ALARM;
    // The user picks a .csv path, and an empty path, as from cancel, ends the export.
    const QString path =
        UiSeam::GetSaveFileName(this, alarm ? tr("Export Alarm Records") : tr("Export Passing Records"),
                                ExportDir::StartPath(alarm ? tr("Alarm Records") : tr("Passing Records")),
                                alarm ? tr("Alarm Records(*.csv)") : tr("Passing Records(*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    CAlarmQueryCond cond;
    BuildQueryCond(cond);
    // A page size of 1 is enough here because only the count matters. It goes into a local
    // variable, so the page's own totalCount is unchanged. The thread receives only the path and
    // this count, after this query has run with the current conditions.
    cond.pageSize = 1;
    cond.pageStart = 0;
    int count = 0;
    if (const int r = CServiceManager::GetInstance()->VehicleRecordQueryElement(cond, m_type, count)) {
        PopInfo::Fail(errorText(r));
        return;
    }
    if (alarm)
        StartTask(new ExportAlarmRecordThread(path, count));
    else
        StartTask(new ExportPassingRecordThread(path, count));
}

void VehicleRecordQuery::OnTaskResult(int result, TaskThread* thread)
{
    // Ignores results from any thread type that is not this page's export thread.
    const bool own = m_type == VEHICLE_RECORD_ALARM ? qobject_cast<ExportAlarmRecordThread*>(thread) != nullptr
                                                    : qobject_cast<ExportPassingRecordThread*>(thread) != nullptr;
    if (!own)
        return;
    // A result of 0 means finished; any other value shows the write-failure text.
    MyMessagBox::ShowMessage(MSG_BOX_OK, result == 0 ? tr("Export finished.") : errorText(kWriteFailed));
}
