/*
 * Searches the access-control event log and shows the result a page at a time in a table, with
 * quick date ranges, page navigation and CSV export. Search builds conditions from the time range
 * and three text fields, asks the service manager for the first page and the total count, and
 * resets the page field to 1. Later page moves and page-size changes rerun the same conditions
 * with an offset taken from the page field. That field is the one place the current page is kept:
 * the navigation buttons only rewrite its text, and its textChanged handler loads the page. Export
 * fetches the whole result in blocks and writes CSV in the local 8-bit encoding.
 */
#include "accessctrl_rcdform.h"
#include "CCommonUtil.h"
#include "common_export_dir.h"
#include "accessctrl_rcdmodelex.h"
#include "accessctrl_rcdviewex.h"
#include "alarmrecord_form.h"
#include "common_csv_text.h"
#include "common_typed_time_filter.h"
#include "custom_edit.h"
#include "header_caption_width.h"
#include "nofocus_delegate.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <string>

namespace {

// Rows fetched per service request during export.
constexpr int kExportBlock = 200;
// Upper bound, in seconds since the epoch, for event times that the export formats through
// CCommonUtil; later or negative times take the QDateTime path.
constexpr qint64 kLastCivilSecond = 2145916799;
// Error code whose text is shown when any stage of writing the export file fails.
constexpr int kErrWriteFile = 8010;

} // namespace

AccessCtrlRcdForm::AccessCtrlRcdForm(QWidget* parent) : QWidget(parent), ui(new AccessCtrlRcdFormUi)
{
    BuildUi();

    // These renames come after connectSlotsByName in BuildUi, so the on_<name>_clicked slots stay
    // wired by the original names. If the renames ran earlier, btnQuery, now named btnFirst, would
    // be wired to on_btnFirst_clicked.
    ui->btnFirst->setObjectName(QStringLiteral("FirstPage"));
    ui->btnLast->setObjectName(QStringLiteral("LastPage"));
    ui->btnPrev->setObjectName(QStringLiteral("PrevPage"));
    ui->btnNext->setObjectName(QStringLiteral("NextPage"));
    ui->btnExport->setObjectName(QStringLiteral("btnIcon"));
    ui->btnQuery->setObjectName(QStringLiteral("btnFirst"));
    ui->btnReset->setObjectName(QStringLiteral("btnFour"));
    for (QPushButton* b : {ui->labelLast7Days, ui->labelLast1Months, ui->labelLast3Months})
        b->setObjectName(QStringLiteral("rcdformLabel1"));
    ui->dateTimeEditStart->setObjectName(QStringLiteral("NoPopupDateTimeEdit"));
    ui->dateTimeEditEnd->setObjectName(QStringLiteral("NoPopupDateTimeEdit"));
    ui->frame_7->setObjectName(QStringLiteral("FrameRcd"));

    // Checkable, so CheckQuickRange can mark the chosen range.
    for (QPushButton* b : {ui->labelLast7Days, ui->labelLast1Months, ui->labelLast3Months})
        b->setCheckable(true);
    // Stay off until a search gives page counts.
    for (QPushButton* b : {ui->btnFirst, ui->btnPrev, ui->btnNext, ui->btnLast})
        b->setEnabled(false);
    for (CustomEdit* e : {ui->lineEditDoorName, ui->lineEditPersonName, ui->lineEditCardNo})
        e->SetRule(EDIT_RULE_ANY, 20, 0);

    pageCount = 1;
    totalCount = 0;
    // The model reads records through a pointer, so records must outlive it; it has no parent,
    // which is why the destructor deletes it.
    model = new RcdModelEx(ui->tableViewRcd, &records, nullptr);
    // Column 5 is the event time column, sized for a date and time below.
    model->sort(5, Qt::AscendingOrder);
    ui->tableViewRcd->setModel(model);
    ui->tableViewRcd->setItemDelegate(new NoFocusDelegate(this, 100));
    // Default widths for the eleven columns, each used as a minimum against its caption width.
    const int widths[] = {20, 100, 100, 100, 100, 100, 100, 100, 150, 150, 200};
    // Each column at least as wide as its caption; the time column holds a whole date and time.
    QHeaderView* header = ui->tableViewRcd->horizontalHeader();
    header->ensurePolished();
    ui->tableViewRcd->ensurePolished();
    for (int c = 0; c < 11; ++c)
        ui->tableViewRcd->setColumnWidth(c, qMax(widths[c], HeaderCaptionWidth(header, c)));
    // The type column holds the access type's own name.
    const QFontMetrics cells = ui->tableViewRcd->fontMetrics();
    // A sample date and time in the cell format, measured to size column 5; the +8 leaves a
    // margin.
    const QString widestTime = QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ui->tableViewRcd->setColumnWidth(5, qMax(ui->tableViewRcd->columnWidth(5), cells.horizontalAdvance(widestTime) + 8));
    // Column 4 is widened to fit the text returned for this group type.
    const QString accessType = AlarmRecordForm::GetAlarmGroupTypeText(5006);
    ui->tableViewRcd->setColumnWidth(4, qMax(ui->tableViewRcd->columnWidth(4), cells.horizontalAdvance(accessType) + 8));

    for (QDateTimeEdit* e : {ui->dateTimeEditStart, ui->dateTimeEditEnd})
        e->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // Default range is the whole of today, 00:00:00 to 23:59:59.
    const QDate today = QDateTime::currentDateTime().date();
    ui->dateTimeEditStart->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    ui->dateTimeEditEnd->setDateTime(QDateTime(today, QTime(23, 59, 59)));

    ui->labelTotalRecord->setText(tr("%1 Record(s)").arg(0));
    ui->comboBoxRecordNoPerPage->setView(new QListView(ui->comboBoxRecordNoPerPage));
    ui->comboBoxRecordNoPerPage->clear();
    // PerPage parses the current text, so every entry must be a number.
    ui->comboBoxRecordNoPerPage->addItems({QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("50")});
    ui->comboBoxRecordNoPerPage->setCurrentIndex(0);

    ui->customEditPage->setText(QStringLiteral("1"));
    // The validator still accepts 0 and negative numbers; currentPageChangedSlot clamps anything
    // below 1 or above pageCount.
    ui->customEditPage->setValidator(new QIntValidator(this));
    ui->customEditPage->setMinimumWidth(40);
    ui->labelTotalPage->setText(QStringLiteral("/ 1"));

    // The filter sets the times on press. The resulting dateTimeChanged unchecks all three buttons
    // through setTimeOption, and the clicked slot on release then checks the pressed one.
    for (QPushButton* b : {ui->labelLast7Days, ui->labelLast1Months, ui->labelLast3Months})
        b->installEventFilter(this);

    connect(ui->comboBoxRecordNoPerPage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AccessCtrlRcdForm::currentIndexChangedSlot);
    // Every change of the page text, typed or set by a navigation button, goes through
    // currentPageChangedSlot.
    connect(ui->customEditPage, &QLineEdit::textChanged, this, &AccessCtrlRcdForm::currentPageChangedSlot);
    connect(ui->tableViewRcd->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AccessCtrlRcdForm::onRcdViewHeaderClicked);
    // Any change of either time, including one made by a quick-range press, unchecks all
    // quick-range buttons.
    connect(ui->dateTimeEditStart, &QDateTimeEdit::dateTimeChanged, this, &AccessCtrlRcdForm::setTimeOption);
    connect(ui->dateTimeEditEnd, &QDateTimeEdit::dateTimeChanged, this, &AccessCtrlRcdForm::setTimeOption);
}

AccessCtrlRcdForm::~AccessCtrlRcdForm()
{
    // The widgets are children of this form and are deleted by Qt; ui itself is a plain struct and
    // the model has no parent.
    delete ui;
    delete model;
}

void AccessCtrlRcdForm::BuildUi()
{
    setObjectName(QStringLiteral("AccessCtrlRcdForm"));
    resize(1170, 518);
    auto* outer = new QVBoxLayout(this);

    // Small factories that create a child and set the object name that connectSlotsByName matches
    // against.
    auto label = [](const QString& text, const char* name, QWidget* parent) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [](const char* name, QWidget* parent) {
        auto* e = new CustomEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setFixedWidth(220);
        return e;
    };
    auto button = [](const QString& text, const char* name, QWidget* parent) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto frame = [](const char* name, QWidget* parent) {
        auto* f = new QFrame(parent);
        f->setObjectName(QLatin1String(name));
        return f;
    };

    ui->frame_7 = frame("frame_7", this);
    auto* grid = new QGridLayout(ui->frame_7);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(25);
    ui->labelStartTime = label(tr("Start Time"), "labelStartTime", ui->frame_7);
    ui->dateTimeEditStart = new QDateTimeEdit(ui->frame_7);
    ui->dateTimeEditStart->setObjectName(QStringLiteral("dateTimeEditStart"));
    TypedTimeFilter::Install(ui->dateTimeEditStart);
    ui->dateTimeEditStart->setFixedWidth(220);
    ui->dateTimeEditStart->setCalendarPopup(false);
    ui->labelEndTime = label(tr("End Time"), "labelEndTime", ui->frame_7);
    ui->dateTimeEditEnd = new QDateTimeEdit(ui->frame_7);
    ui->dateTimeEditEnd->setObjectName(QStringLiteral("dateTimeEditEnd"));
    TypedTimeFilter::Install(ui->dateTimeEditEnd);
    ui->dateTimeEditEnd->setFixedWidth(220);
    ui->dateTimeEditEnd->setCalendarPopup(false);
    ui->labelLast7Days = button(tr("Last 7 days"), "labelLast7Days", ui->frame_7);
    ui->labelLast1Months = button(tr("Last 30 days"), "labelLast1Months", ui->frame_7);
    ui->labelLast3Months = button(tr("Last 3 months"), "labelLast3Months", ui->frame_7);
    auto* quick = new QHBoxLayout;
    quick->addWidget(ui->labelLast7Days);
    quick->addWidget(ui->labelLast1Months);
    quick->addWidget(ui->labelLast3Months);
    quick->addStretch(1);
    grid->addWidget(ui->labelStartTime, 0, 0);
    grid->addWidget(ui->dateTimeEditStart, 0, 1);
    grid->addWidget(ui->labelEndTime, 0, 3);
    grid->addWidget(ui->dateTimeEditEnd, 0, 4);
    grid->addLayout(quick, 0, 6, 1, 2);
    ui->labelDoorName = label(tr("Channel Name"), "labelDoorName", ui->frame_7);
    ui->lineEditDoorName = edit("lineEditDoorName", ui->frame_7);
    ui->labelPeopleName = label(tr("Name"), "labelPeopleName", ui->frame_7);
    ui->lineEditPersonName = edit("lineEditPersonName", ui->frame_7);
    ui->labelCardNo = label(tr("Card Number"), "labelCardNo", ui->frame_7);
    ui->lineEditCardNo = edit("lineEditCardNo", ui->frame_7);
    auto* card = new QHBoxLayout;
    card->addWidget(ui->labelCardNo);
    card->addWidget(ui->lineEditCardNo);
    grid->addWidget(ui->labelDoorName, 1, 0);
    grid->addWidget(ui->lineEditDoorName, 1, 1);
    grid->addWidget(ui->labelPeopleName, 1, 3);
    grid->addWidget(ui->lineEditPersonName, 1, 4);
    grid->addLayout(card, 1, 6);
    // Columns 2 and 5 are empty gaps between the label and field pairs; column 7 takes most of the
    // spare width.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(5, 1);
    grid->setColumnStretch(7, 6);
    outer->addWidget(ui->frame_7);

    ui->frame_2 = frame("frame_2", this);
    auto* bar = new QHBoxLayout(ui->frame_2);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addStretch(1);
    ui->btnQuery = button(tr("Search"), "btnQuery", ui->frame_2);
    ui->btnReset = button(tr("Reset"), "btnReset", ui->frame_2);
    bar->addWidget(ui->btnQuery);
    bar->addWidget(ui->btnReset);
    outer->addWidget(ui->frame_2);

    ui->line = frame("line", this);
    ui->line->setFrameShape(QFrame::HLine);
    ui->line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(ui->line);

    ui->frame_3 = frame("frame_3", this);
    auto* exportBar = new QHBoxLayout(ui->frame_3);
    exportBar->setContentsMargins(0, 0, 0, 0);
    ui->btnExport = button(tr("Export"), "btnExport", ui->frame_3);
    exportBar->addWidget(ui->btnExport);
    exportBar->addStretch(1);
    outer->addWidget(ui->frame_3);

    ui->frame_6 = frame("frame_6", this);
    auto* tableBox = new QVBoxLayout(ui->frame_6);
    tableBox->setContentsMargins(0, 0, 0, 0);
    ui->tableViewRcd = new RcdViewEx(ui->frame_6);
    ui->tableViewRcd->setObjectName(QStringLiteral("tableViewRcd"));
    ui->tableViewRcd->setFocusPolicy(Qt::StrongFocus);
    tableBox->addWidget(ui->tableViewRcd);
    outer->addWidget(ui->frame_6, 1);

    ui->frame_4 = frame("frame_4", this);
    auto* paging = new QHBoxLayout(ui->frame_4);
    paging->setContentsMargins(0, 0, 0, 0);
    paging->addStretch(1);
    ui->labelTotalRecord = label(QString(), "labelTotalRecord", ui->frame_4);
    ui->comboBoxRecordNoPerPage = new QComboBox(ui->frame_4);
    ui->comboBoxRecordNoPerPage->setObjectName(QStringLiteral("comboBoxRecordNoPerPage"));
    ui->label_13 = label(tr("Per Page"), "label_13", ui->frame_4);
    ui->btnFirst = button(QString(), "btnFirst", ui->frame_4);
    ui->btnPrev = button(QString(), "btnPrev", ui->frame_4);
    ui->btnNext = button(QString(), "btnNext", ui->frame_4);
    ui->btnLast = button(QString(), "btnLast", ui->frame_4);
    ui->customEditPage = edit("customEditPage", ui->frame_4);
    ui->customEditPage->setMinimumWidth(20);
    ui->customEditPage->setMaximumWidth(QWIDGETSIZE_MAX);
    // The fixed width of 20 overrides the factory's 220 and the two calls above; the constructor
    // later raises the minimum again.
    ui->customEditPage->setFixedWidth(20);
    ui->customEditPage->setAlignment(Qt::AlignCenter);
    ui->labelTotalPage = label(QStringLiteral("/"), "labelTotalPage", ui->frame_4);
    ui->labelTotalPage->setMinimumWidth(30);
    paging->addWidget(ui->labelTotalRecord);
    paging->addWidget(ui->comboBoxRecordNoPerPage);
    paging->addWidget(ui->label_13);
    paging->addWidget(ui->btnFirst);
    paging->addWidget(ui->btnPrev);
    paging->addWidget(ui->btnNext);
    paging->addWidget(ui->btnLast);
    paging->addWidget(ui->customEditPage);
    paging->addWidget(ui->labelTotalPage);
    paging->addStretch(1);
    outer->addWidget(ui->frame_4);

    setTabOrder(ui->btnExport, ui->comboBoxRecordNoPerPage);
    setTabOrder(ui->comboBoxRecordNoPerPage, ui->btnFirst);
    setTabOrder(ui->btnFirst, ui->btnPrev);
    setTabOrder(ui->btnPrev, ui->btnNext);
    setTabOrder(ui->btnNext, ui->btnLast);
    setTabOrder(ui->btnLast, ui->customEditPage);
    setTabOrder(ui->customEditPage, ui->tableViewRcd);
    // Must run after every widget exists and carries its BuildUi name, and before the constructor
    // renames them.
    QMetaObject::connectSlotsByName(this);
}

QString AccessCtrlRcdForm::GetAuthorizationText(const std::string& period, const std::string& locks)
{
    // Both parts empty gives the placeholder. Otherwise both labels appear even if one part is
    // empty, e.g. period 08-18 with no locks gives "Period:08-18  Locks:".
    if (period.empty() && locks.empty())
        return QStringLiteral("--");
    return tr("Period:") + QString::fromStdString(period) + QStringLiteral("  ") + tr("Locks:")
        + QString::fromStdString(locks);
}

void AccessCtrlRcdForm::ShowFailure(const QString& text)
{
    // Level 0 is used in this form for failures, and level 1 for the informational messages.
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}

unsigned int AccessCtrlRcdForm::PerPage() const
{
    // Gives 0 if the combo text is not a number.
    return ui->comboBoxRecordNoPerPage->currentText().toUInt();
}

int AccessCtrlRcdForm::PageNumber() const
{
    // Gives 0 when the field is empty or not a number.
    return ui->customEditPage->text().toInt();
}

int AccessCtrlRcdForm::PageCountFor(unsigned int perPage) const
{
    // With no page size there is one page.
    if (perPage == 0)
        return 1;
    // A negative count is treated as 0, so an empty result still has one page.
    const unsigned int total = totalCount > 0 ? static_cast<unsigned int>(totalCount) : 0u;
    unsigned int q = total / perPage;
    if (q == 0)
        q = 1;
    // Rounds up: 45 records at 20 per page gives q 2, then 40 < 45 makes it 3; exactly 40 stays at
    // 2.
    if (perPage * q < total)
        ++q;
    return static_cast<int>(q);
}

void AccessCtrlRcdForm::getQueryCondition(CAcsLogQueryInfo& info)
{
    // Always a first-page query; refreshRecords and export change the offset and size afterwards.
    info.pageSize = static_cast<int>(PerPage());
    info.pageStart = 0;
    info.conds.clear();
    auto add = [&info](int key, int op, const std::string& value) {
        CAcsLogQueryCond c;
        c.key = key;
        c.op = op;
        c.value = value;
        info.conds.push_back(c);
    };
    const QDateTime start = ui->dateTimeEditStart->dateTime();
    const QDateTime end = ui->dateTimeEditEnd->dateTime();
    // An invalid time adds no bound, and each empty text field adds no condition, so neither
    // restricts the search.
    if (start.isValid())
        add(2, 3, QString::number(start.toMSecsSinceEpoch() / 1000).toStdString());
    if (end.isValid())
        add(2, 4, QString::number(end.toMSecsSinceEpoch() / 1000).toStdString());
    if (!ui->lineEditDoorName->text().isEmpty())
        add(1, 5, ui->lineEditDoorName->text().toStdString());
    if (!ui->lineEditPersonName->text().isEmpty())
        add(0, 5, ui->lineEditPersonName->text().toStdString());
    if (!ui->lineEditCardNo->text().isEmpty())
        add(3, 5, ui->lineEditCardNo->text().toStdString());
    // Must follow the last add so the count matches conds.
    info.condCount = static_cast<int>(info.conds.size());
}

void AccessCtrlRcdForm::on_btnQuery_clicked()
{
    // Equal times are refused too, e.g. a start and end that are both 10:00:00.
    if (ui->dateTimeEditStart->dateTime() >= ui->dateTimeEditEnd->dateTime()) {
        ShowFailure(tr("The start time should be earlier than the end time."));
        return;
    }
    // queryRecords sets pageCount and the page field before UpdatePageControls reads them.
    queryRecords();
    UpdatePageControls();
}

void AccessCtrlRcdForm::queryRecords()
{
    // Labels are reset first, so a failed search shows 0 records on page 1.
    ui->labelTotalRecord->setText(tr("%1 Record(s)").arg(0));
    {
        // A new search loads its first page itself.
        const QSignalBlocker block(ui->customEditPage);
        // Blocked so the field's handler does not run a second query with the previous totalCount.
        ui->customEditPage->setText(QStringLiteral("1"));
    }
    ui->labelTotalPage->setText(QStringLiteral("/ 1"));

    CAcsLogQueryInfo info;
    getQueryCondition(info);
    std::list<CAcsLog> list;
    // The call writes the match count into totalCount through the pointer; that count then sets
    // the page count.
    const int r = CServiceManager::GetInstance()->FindACSLogs(info, list, &totalCount);
    if (r != 0) {
        // Counts that agree with the labels, so the paging buttons stay off.
        totalCount = 0;
        pageCount = 1;
        records.clear();
        model->checkedRows.clear();
        model->SetRecords(records);
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    pageCount = PageCountFor(PerPage());
    ui->labelTotalRecord->setText(tr("%1 Record(s)").arg(totalCount));
    ui->labelTotalPage->setText(QStringLiteral("/ %1").arg(pageCount));
    // Checks are dropped with every new record set, since the rows they marked are replaced.
    model->checkedRows.clear();
    records.clear();
    for (const CAcsLog& l : list)
        records.append(l);
    model->SetRecords(records);
}

void AccessCtrlRcdForm::UpdatePageControls()
{
    // Recomputes pageCount from totalCount and the page size. On page 1 of 3, only Next and Last
    // are enabled; on page 1 of 1, all four are off.
    pageCount = PageCountFor(PerPage());
    const int page = PageNumber();
    ui->btnFirst->setEnabled(page != 1);
    ui->btnPrev->setEnabled(page != 1);
    ui->btnNext->setEnabled(page != pageCount);
    ui->btnLast->setEnabled(page != pageCount);
}

void AccessCtrlRcdForm::refreshRecords()
{
    UpdatePageControls();
    CAcsLogQueryInfo info;
    getQueryCondition(info);
    const int page = PageNumber();
    const int perPage = static_cast<int>(PerPage());
    // Page 3 at 20 per page starts at 40; if it is the last page of 45 records, the size becomes
    // 45 - 40 = 5.
    info.pageStart = perPage * (page - 1);
    info.pageSize = page == pageCount ? totalCount - info.pageStart : perPage;
    std::list<CAcsLog> list;
    // The count from this call is discarded, so totalCount keeps the value from the search that
    // set pageCount.
    int scratch = 0;
    const int r = CServiceManager::GetInstance()->FindACSLogs(info, list, &scratch);
    if (r != 0) {
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    model->checkedRows.clear();
    records.clear();
    for (const CAcsLog& l : list)
        records.append(l);
    model->SetRecords(records);
}

void AccessCtrlRcdForm::on_btnFirst_clicked()
{
    // Only sets the field; its textChanged handler loads the page.
    if (totalCount != 0)
        ui->customEditPage->setText(QStringLiteral("1"));
}

void AccessCtrlRcdForm::on_btnLast_clicked()
{
    if (totalCount != 0)
        ui->customEditPage->setText(QString::number(pageCount));
}

void AccessCtrlRcdForm::on_btnPrev_clicked()
{
    const int page = PageNumber();
    // Page 1 has no previous page, and Next stops at pageCount, so these buttons never push the
    // field out of range.
    if (page >= 2)
        ui->customEditPage->setText(QString::number(page - 1));
}

void AccessCtrlRcdForm::on_btnNext_clicked()
{
    const int page = PageNumber();
    if (page < pageCount)
        ui->customEditPage->setText(QString::number(page + 1));
}

void AccessCtrlRcdForm::currentPageChangedSlot(const QString& text)
{
    bool ok = false;
    int n = text.toInt(&ok);
    // Empty or non-numeric text counts as 0 and is corrected to 1.
    if (!ok)
        n = 0;
    // A correction changes the field, whose own handling loads the corrected page.
    if (n < 1) {
        ui->customEditPage->setText(QStringLiteral("1"));
        return;
    }
    if (n > pageCount) {
        ui->customEditPage->setText(QString::number(pageCount));
        return;
    }
    if (totalCount != 0)
        refreshRecords();
}

void AccessCtrlRcdForm::currentIndexChangedSlot(int index)
{
    Q_UNUSED(index);
    // Without a search result nothing loads; the new size only applies to the next search.
    if (totalCount == 0)
        return;
    {
        // Blocked so the only load is the refreshRecords call below, made after pageCount matches
        // the new size.
        const QSignalBlocker block(ui->customEditPage);
        ui->customEditPage->setText(QStringLiteral("1"));
    }
    pageCount = PageCountFor(PerPage());
    ui->labelTotalPage->setText(QStringLiteral("/ %1").arg(pageCount));
    refreshRecords();
}

void AccessCtrlRcdForm::onRcdViewHeaderClicked(int column)
{
    // A press on the check-box column header checks or unchecks all records.
    if (column == 0)
        model->ToggleCheckAll();
}

bool AccessCtrlRcdForm::eventFilter(QObject* watched, QEvent* event)
{
    // Handles only presses on the three quick-range buttons, and still passes the event on, so
    // their clicked slots run afterwards.
    if (event->type() == QEvent::MouseButtonPress
        && (watched == ui->labelLast7Days || watched == ui->labelLast1Months || watched == ui->labelLast3Months)) {
        const QDateTime now = QDateTime::currentDateTime();
        QDate start;
        // Pressing Last 7 days at any time today sets 00:00:00 seven days back through 23:59:59
        // today; the three-month range counts calendar months through addMonths.
        if (watched == ui->labelLast7Days)
            start = now.addDays(-7).date();
        else if (watched == ui->labelLast1Months)
            start = now.addDays(-30).date();
        else
            start = now.addMonths(-3).date();
        ui->dateTimeEditStart->setDateTime(QDateTime(start, QTime(0, 0, 0)));
        ui->dateTimeEditEnd->setDateTime(QDateTime(now.date(), QTime(23, 59, 59)));
    }
    return QWidget::eventFilter(watched, event);
}

void AccessCtrlRcdForm::CheckQuickRange(QPushButton* checked)
{
    // Passing nullptr unchecks all three buttons.
    for (QPushButton* b : {ui->labelLast7Days, ui->labelLast1Months, ui->labelLast3Months})
        b->setChecked(b == checked);
}

void AccessCtrlRcdForm::on_labelLast7Days_clicked()
{
    CheckQuickRange(ui->labelLast7Days);
}

void AccessCtrlRcdForm::on_labelLast1Months_clicked()
{
    CheckQuickRange(ui->labelLast1Months);
}

void AccessCtrlRcdForm::on_labelLast3Months_clicked()
{
    CheckQuickRange(ui->labelLast3Months);
}

void AccessCtrlRcdForm::setTimeOption()
{
    CheckQuickRange(nullptr);
}

// Only the search conditions are reset; the table and page keep their content until the next
// search.
void AccessCtrlRcdForm::ResetConditions()
{
    const QDate today = QDateTime::currentDateTime().date();
    ui->dateTimeEditStart->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    ui->dateTimeEditEnd->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    ui->lineEditDoorName->clear();
    ui->lineEditPersonName->clear();
    ui->lineEditCardNo->clear();
}

void AccessCtrlRcdForm::on_btnReset_clicked()
{
    ResetConditions();
}

// Clears the conditions and the results as well.
void AccessCtrlRcdForm::ResetForm()
{
    ResetConditions();
    records.clear();
    model->checkedRows.clear();
    model->SetRecords(records);
    model->Refresh();
    pageCount = 1;
    totalCount = 0;
    ui->labelTotalRecord->setText(tr("%1 Record(s)").arg(0));
    // totalCount is already 0 here, so the size and page changes that follow load nothing.
    ui->comboBoxRecordNoPerPage->setCurrentIndex(0);
    ui->customEditPage->setText(QStringLiteral("1"));
    ui->labelTotalPage->setText(QStringLiteral("/ 1"));
    for (QPushButton* b : {ui->btnFirst, ui->btnPrev, ui->btnNext, ui->btnLast})
        b->setEnabled(false);
}

void AccessCtrlRcdForm::on_btnExport_clicked()
{
    // totalCount comes from the last search; without a result there is nothing to export.
    if (totalCount == 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("No record(s).")));
        return;
    }
    const QString path = UiSeam::GetSaveFileName(this, tr("Export Log"), ExportDir::StartPath(QStringLiteral("Log File")),
                                                 QStringLiteral("Log(*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    QFile file(path);
    // WriteOnly empties an existing file.
    if (!file.open(QIODevice::WriteOnly)) {
        ShowFailure(tr("Failed to open file."));
        return;
    }

    bool written = true;
    auto writeLine = [&file, &written](const QString& line) {
        const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
        if (file.write(bytes) != bytes.size())
            written = false;
    };
    // The header captions are joined with commas and are not quoted.
    writeLine(QStringList{tr("Door Name"), tr("Door No."), tr("Person Name"), tr("Alarm Type"), tr("Event Time"),
                          tr("Card Number"), tr("Telephone"), tr("Company"), tr("Department"), tr("Authorization")}
                  .join(QLatin1Char(',')));
    // One sub-type name look-up per sub-type, not per record; the lines as local bytes, written
    // in blocks.
    QHash<int, QByteArray> typeFields;
    // These UTF-8 labels join the raw period and lock bytes only when both parts are pure ASCII;
    // any non-ASCII part takes the QString path through GetAuthorizationText instead.
    const QByteArray periodText = tr("Period:").toUtf8();
    const QByteArray locksText = tr("Locks:").toUtf8();
    // True for an empty string, and for strings whose bytes are all below 0x80.
    auto ascii = [](const std::string& s) {
        for (const char c : s) {
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        }
        return true;
    };
    QByteArray bytes;
    bytes.reserve(256 * 1024);
    std::string authorization;
    auto appendLine = [&](const CAcsLog& l) {
        // 200 records of 3 alarm types cost 3 look-ups, and later records reuse the cached field
        // bytes.
        auto type = typeFields.find(l.alarmType);
        if (type == typeFields.end())
            type = typeFields.insert(
                l.alarmType, CsvText::Field(AlarmRecordForm::GetAlarmTypeText(801, l.alarmType), false).toLocal8Bit());
        CsvText::AppendLocalField(bytes, l.doorName, true);
        bytes += ',';
        CsvText::AppendLocalField(bytes, l.doorNo, true);
        bytes += ',';
        CsvText::AppendLocalField(bytes, l.personName, true);
        bytes += ',';
        bytes += *type;
        bytes += ',';
        // Qt converts these instants through the C library; the helper does without a look at the
        // zone file per record.
        const qint64 secs = static_cast<qint64>(l.eventTime);
        // Times from 0 to kLastCivilSecond go through CCommonUtil; all others, including negative
        // ones, go through QDateTime as yyyy-MM-dd HH:mm:ss.
        if (secs >= 0 && secs <= kLastCivilSecond)
            CsvText::AppendLocalField(bytes, CCommonUtil::GetLocalTimeString(N_TIME_T(secs)), false);
        else
            bytes += CsvText::Field(QDateTime::fromMSecsSinceEpoch(secs * 1000).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                    false)
                         .toLocal8Bit();
        bytes += ',';
        CsvText::AppendLocalField(bytes, l.cardNo, true);
        bytes += ',';
        CsvText::AppendLocalField(bytes, l.phone, true);
        bytes += ',';
        CsvText::AppendLocalField(bytes, l.company, true);
        bytes += ',';
        CsvText::AppendLocalField(bytes, l.department, true);
        bytes += ',';
        // Starts with "Period:" or is the "--" placeholder.
        if (!ascii(l.authPeriod) || !ascii(l.authLocks)) {
            bytes += CsvText::Field(GetAuthorizationText(l.authPeriod, l.authLocks), false).toLocal8Bit();
        } else if (l.authPeriod.empty() && l.authLocks.empty()) {
            // The same placeholder GetAuthorizationText gives, written directly.
            bytes += "--";
        } else {
            authorization.assign(periodText.constData(), size_t(periodText.size()));
            authorization += l.authPeriod;
            authorization += "  ";
            authorization.append(locksText.constData(), size_t(locksText.size()));
            authorization += l.authLocks;
            CsvText::AppendLocalField(bytes, authorization, false);
        }
        bytes += '\n';
    };
    // Each block written as it comes, so the records are never all held at once.
    int count = totalCount;
    CAcsLogQueryInfo info;
    getQueryCondition(info);
    info.pageSize = kExportBlock;
    bool failed = false;
    std::list<CAcsLog> block;
    for (info.pageStart = 0;; info.pageStart += kExportBlock) {
        const int r = CServiceManager::GetInstance()->FindACSLogs(info, block, &count);
        if (r != 0) {
            ShowFailure(TxtErrCode::GetInstance()->GetText(r));
            failed = true;
            break;
        }
        for (const CAcsLog& l : block)
            appendLine(l);
        // The buffer is written out once it reaches 192 KiB, checked after each block.
        if (bytes.size() >= 192 * 1024) {
            if (file.write(bytes) != bytes.size())
                written = false;
            bytes.resize(0);
        }
        // With 450 records the offsets are 0, 200 and 400; after the third block, 600 >= 450 ends
        // the loop.
        if (info.pageStart + kExportBlock >= count)
            break;
    }
    // Writes whatever is left after the last block.
    if (!bytes.isEmpty() && file.write(bytes) != bytes.size())
        written = false;
    // Flush, close and the device error are each checked, so a failure at any stage reports
    // kErrWriteFile.
    if (!file.flush())
        written = false;
    file.close();
    if (file.error() != QFileDevice::NoError)
        written = false;
    // Shown even after a query failure, whose own message has already appeared.
    if (!written) {
        ShowFailure(TxtErrCode::GetInstance()->GetText(kErrWriteFile));
        return;
    }
    // After a query failure, the lines of the blocks fetched before it stay in the file, but no
    // success message is shown.
    if (!failed)
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Entry/exit records exported successfully.")));
}
