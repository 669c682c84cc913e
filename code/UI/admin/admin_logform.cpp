/*
 * Operation log page. The checked filter rows become an SQL condition text, and QueryLog adds a
 * rule on whose records may be seen before asking the service to search. The service stores the
 * hits and reports only their count into recordCount. Hits are then read a page at a time by
 * offset into records, and the table model is refreshed after each change. Paging state is
 * recordCount, pageSize, pageCount and currentPage; every paging slot that moves calls
 * on_refeshBtn_clicked. The search reruns from scratch on reset, on RefreshPage and on each
 * log-changed service event. Export writes all hits of the last search to CSV in slices.
 */
#include "admin_logform.h"
#include "common_export_dir.h"
#include "CServiceManager.h"
#include "admin_logdetailinfodlg.h"
#include "admin_logmodel.h"
#include "common_csv_text.h"
#include "common_txt_rc.h"
#include "common_typed_time_filter.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "pop_info.h"
#include "tableviewex.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <list>

namespace {
// The service event type on which OnLogEvent reruns the search.
constexpr int kEventLogChanged = 32;
// The error code whose text is shown when writing the export file fails.
constexpr int kErrWriteFile = 8010;
// The number of records read per service call during export.
constexpr unsigned int kExportSlice = 5000;

void showMsg(int kind, const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(kind, text));
}

// Each list starts disabled. Its check box enables it through the connection made in SetupUi.
QComboBox* makeList(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEnabled(false);
    return c;
}

QCheckBox* makeCheck(QWidget* parent, const char* name)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QPushButton* makePageButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A name as a quoted SQL literal, quotes doubled.
QString quoted(const QString& name)
{
    // Example: O'Brien becomes 'O''Brien', so a quote inside a name cannot end the literal.
    QString s = name;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}
} // namespace

LogForm::LogForm(QWidget* parent) : PageForm(parent)
{
    SetupUi();
    startTimeEdit->setDisplayFormat(QStringLiteral("yyyy/MM/ dd hh:mm"));
    endTimeEdit->setDisplayFormat(QStringLiteral("yyyy/MM/dd hh:mm"));
    TypedTimeFilter::Install(startTimeEdit);
    TypedTimeFilter::Install(endTimeEdit);
    // Names the style sheet addresses.
    setObjectName(QStringLiteral("PanelBackgroud1"));
    logTopFrame->setObjectName(QStringLiteral("PanelBackgroud"));
    line->setObjectName(QStringLiteral("HorLine"));
    queryBtn->setObjectName(QStringLiteral("btnFirst"));
    resetBtn->setObjectName(QStringLiteral("btnFour"));
    firstPageBtn->setObjectName(QStringLiteral("FirstPage"));
    prevBtn->setObjectName(QStringLiteral("PrevPage"));
    nextBtn->setObjectName(QStringLiteral("NextPage"));
    lastBtn->setObjectName(QStringLiteral("LastPage"));
    refeshBtn->setObjectName(QStringLiteral("IconToolBtn_Refresh"));
    detailInfoBtn->SetIcons(QStringLiteral(":/pic/button/detail_normal.png"), QString(), QString());
    exportBtn->SetIcons(QStringLiteral(":/pic/button/export.png"), QString(), QString());
    for (QComboBox* c : {cbxOper, cbxResult, cbxSubject, cbxPage})
        c->setView(new QListView(c));
    editUser->SetRule(EDIT_RULE_ANY, 32, 0);
    editDevName->SetRule(EDIT_RULE_ANY, 32, 0);
    // The paging state starts at zero until InitControls and the first query set it.
    recordCount = 0;
    pageSize = 0;
    pageCount = 0;
    currentPage = 0;

    // The model gets the address of records. Every change made to records in this file is followed
    // by model->Refresh().
    model = new LogModel(logTableView, &records, this);
    logTableView->setModel(model);
    logTableView->setColumnWidth(0, 200);

    // Fills the lists, selects page size 10 and sets the default time range.
    InitControls();
    connect(logTableView, &QAbstractItemView::doubleClicked, this, &LogForm::readTableData_slot);
    connect(logTableView, &QAbstractItemView::entered, this, &LogForm::mouseEnterLogView);
    connect(pageEdit, &QLineEdit::editingFinished, this, &LogForm::setCurrentPage);
    // currentIndexChanged gives an index, while the handler takes the current text.
    connect(cbxPage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this]() { on_cbxPage_currentIndexChanged(cbxPage->currentText()); });

    // The first search runs with page size 10. Selecting 20 on the next line fires
    // currentIndexChanged, which recounts the pages and reads page 1 again.
    QueryLog(QString());
    cbxPage->setCurrentIndex(cbxPage->findData(20));
    logTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    // The validator accepts only integers. setCurrentPage still clamps the value into range.
    pageEdit->setValidator(new QIntValidator(pageEdit));

    // Queued, so the reset runs later from the event loop of the form's thread, not inside
    // Update's call.
    connect(this, &LogForm::log_event, this, &LogForm::OnLogEvent, Qt::QueuedConnection);
    // Paired with DetachServiceEvent in the destructor.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_OPLOG);
}

LogForm::~LogForm()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_OPLOG);
}

void LogForm::SetupUi()
{
    setObjectName(QStringLiteral("LogForm"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 6);
    outer->setSpacing(6);

    logTopFrame = new QFrame(this);
    logTopFrame->setObjectName(QStringLiteral("logTopFrame"));
    auto* grid = new QGridLayout(logTopFrame);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    userCheckBox = makeCheck(logTopFrame, "userCheckBox");
    subjectCheckBox = makeCheck(logTopFrame, "subjectCheckBox");
    devNameCheckBox = makeCheck(logTopFrame, "devNameCheckBox");
    OpCheckBox = makeCheck(logTopFrame, "OpCheckBox");
    ResultCheckBox = makeCheck(logTopFrame, "ResultCheckBox");
    timeCheckBox = makeCheck(logTopFrame, "timeCheckBox");
    editUser = new CustomEdit(logTopFrame);
    editUser->setObjectName(QStringLiteral("editUser"));
    editUser->setEnabled(false);
    editDevName = new CustomEdit(logTopFrame);
    editDevName->setObjectName(QStringLiteral("editDevName"));
    editDevName->setEnabled(false);
    cbxSubject = makeList(logTopFrame, "cbxSubject");
    cbxOper = makeList(logTopFrame, "cbxOper");
    cbxResult = makeList(logTopFrame, "cbxResult");
    startTimeEdit = new QDateTimeEdit(logTopFrame);
    startTimeEdit->setObjectName(QStringLiteral("startTimeEdit"));
    startTimeEdit->setEnabled(false);
    endTimeEdit = new QDateTimeEdit(logTopFrame);
    endTimeEdit->setObjectName(QStringLiteral("endTimeEdit"));
    endTimeEdit->setEnabled(false);
    queryBtn = new QPushButton(tr("Query"), logTopFrame);
    queryBtn->setObjectName(QStringLiteral("queryBtn"));
    resetBtn = new QPushButton(tr("Reset"), logTopFrame);
    resetBtn->setObjectName(QStringLiteral("resetBtn"));

    // Each filter row is a check box, a label and a control. Toggling the box enables or disables
    // the control, and on_queryBtn_clicked uses a row only when its box is checked.
    auto place = [grid, this](int row, int col, QCheckBox* box, const QString& label, QWidget* control) {
        grid->addWidget(box, row, col);
        grid->addWidget(new QLabel(label, logTopFrame), row, col + 1);
        grid->addWidget(control, row, col + 2);
        connect(box, &QCheckBox::toggled, control, &QWidget::setEnabled);
    };
    place(0, 0, userCheckBox, tr("Username"), editUser);
    place(0, 3, subjectCheckBox, tr("Object"), cbxSubject);
    place(0, 6, devNameCheckBox, tr("Device Name"), editDevName);
    place(1, 0, OpCheckBox, tr("Operation"), cbxOper);
    place(1, 3, ResultCheckBox, tr("Result"), cbxResult);
    place(2, 0, timeCheckBox, tr("Start Time"), startTimeEdit);
    grid->addWidget(new QLabel(tr("End Time"), logTopFrame), 2, 4);
    grid->addWidget(endTimeEdit, 2, 5);
    // The end time has no box of its own and follows the time check box.
    connect(timeCheckBox, &QCheckBox::toggled, endTimeEdit, &QWidget::setEnabled);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(queryBtn);
    buttons->addWidget(resetBtn);
    grid->addLayout(buttons, 2, 6, 1, 3);
    // Columns 2, 5 and 8 hold the controls.
    for (int c : {2, 5, 8})
        grid->setColumnMinimumWidth(c, 180);
    // Column 9 takes any extra width, which keeps the filter rows packed to the left.
    grid->setColumnStretch(9, 1);
    outer->addWidget(logTopFrame);

    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);

    auto* tools = new QHBoxLayout;
    detailInfoBtn = new CustomIconBtn(this);
    detailInfoBtn->setObjectName(QStringLiteral("detailInfoBtn"));
    detailInfoBtn->setText(tr("Details"));
    detailInfoBtn->setIconSize(QSize(24, 24));
    exportBtn = new CustomIconBtn(this);
    exportBtn->setObjectName(QStringLiteral("exportBtn"));
    exportBtn->setText(tr("Export"));
    exportBtn->setIconSize(QSize(24, 24));
    tools->addWidget(detailInfoBtn);
    tools->addWidget(exportBtn);
    tools->addStretch(1);
    outer->addLayout(tools);

    logTableView = new TableViewEx(this);
    logTableView->setObjectName(QStringLiteral("logTableView"));
    logTableView->setSortingEnabled(true);
    logTableView->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(logTableView, 1);

    auto* paging = new QHBoxLayout;
    cbxPage = new QComboBox(this);
    cbxPage->setObjectName(QStringLiteral("cbxPage"));
    cbxPage->setFixedSize(50, 20);
    paging->addWidget(cbxPage);
    paging->addWidget(new QLabel(tr("Per Page"), this));
    paging->addStretch(1);
    firstPageBtn = makePageButton(this, "firstPageBtn");
    prevBtn = makePageButton(this, "prevBtn");
    nextBtn = makePageButton(this, "nextBtn");
    lastBtn = makePageButton(this, "lastBtn");
    refeshBtn = makePageButton(this, "refeshBtn");
    for (QPushButton* b : {firstPageBtn, prevBtn, nextBtn, lastBtn, refeshBtn})
        paging->addWidget(b);
    paging->addStretch(1);
    pageEdit = new CustomEdit(this);
    pageEdit->setObjectName(QStringLiteral("pageEdit"));
    pageEdit->setFixedWidth(50);
    paging->addWidget(pageEdit);
    pageLabel = new QLabel(QStringLiteral("/"), this);
    pageLabel->setObjectName(QStringLiteral("pageLabel"));
    paging->addWidget(pageLabel);
    paging->addStretch(1);
    outer->addLayout(paging);

    connect(queryBtn, &QPushButton::clicked, this, &LogForm::on_queryBtn_clicked);
    connect(resetBtn, &QPushButton::clicked, this, &LogForm::on_resetBtn_clicked);
    connect(detailInfoBtn, &QPushButton::clicked, this, &LogForm::on_detailInfoBtn_clicked);
    connect(exportBtn, &QPushButton::clicked, this, &LogForm::on_exportBtn_clicked);
    connect(firstPageBtn, &QPushButton::clicked, this, &LogForm::on_firstPageBtn_clicked);
    connect(prevBtn, &QPushButton::clicked, this, &LogForm::on_prevBtn_clicked);
    connect(nextBtn, &QPushButton::clicked, this, &LogForm::on_nextBtn_clicked);
    connect(lastBtn, &QPushButton::clicked, this, &LogForm::on_lastBtn_clicked);
    connect(refeshBtn, &QPushButton::clicked, this, &LogForm::on_refeshBtn_clicked);
}

// The values match the item data of cbxSubject (0 to 2). Any other value gives an empty string.
QString LogForm::GetLogTypeText(int value)
{
    switch (value) {
    case 0: return tr("Login/Logout");
    case 1: return tr("Configuration");
    case 2: return tr("Operation");
    default: return QString();
    }
}

// The values match the item data of cbxOper (0 to 10). Any other value gives an empty string.
QString LogForm::GetLogModuleText(int value)
{
    switch (value) {
    case 0: return tr("Video Playing");
    case 1: return tr("Device Management");
    case 2: return tr("Storage");
    case 3: return tr("Alarm");
    case 4: return tr("User Management");
    case 5: return tr("System Configuration");
    case 6: return tr("Log Management");
    case 7: return tr("Login/Logout");
    case 8: return tr("PTZ");
    case 9: return tr("Video Wall");
    case 10: return tr("E-map");
    default: return QString();
    }
}

void LogForm::InitControls()
{
    for (int v = 0; v <= 2; ++v)
        cbxSubject->addItem(GetLogTypeText(v), v);
    for (int v = 0; v <= 10; ++v)
        cbxOper->addItem(GetLogModuleText(v), v);
    // The query tests this item data for 1 to tell Succeeded from Failed.
    cbxResult->addItem(tr("Succeeded"), 1);
    cbxResult->addItem(tr("Failed"), 0);
    // Filling the page sizes selects the first before any hit exists: page 1 of 1.
    cbxPage->addItem(QStringLiteral("10"), 10);
    on_cbxPage_currentIndexChanged(cbxPage->currentText());
    cbxPage->addItem(QStringLiteral("20"), 20);
    cbxPage->addItem(QStringLiteral("30"), 30);
    // The index is already 0, so this call fires no change signal.
    cbxPage->setCurrentIndex(0);
    ResetTimes();
}

void LogForm::ResetTimes()
{
    // The default range covers the whole current day: midnight today up to midnight tomorrow.
    const QDate today = QDate::currentDate();
    startTimeEdit->setDateTime(QDateTime(today, QTime(0, 0)));
    endTimeEdit->setDateTime(QDateTime(today.addDays(1), QTime(0, 0)));
}

// A login or a user switch shows the new user's records from page 1, never the previous
// user's hits nor the conditions the previous user typed or chose.
void LogForm::RefreshPage()
{
    editUser->clear();
    editDevName->clear();
    for (QComboBox* c : {cbxSubject, cbxOper, cbxResult})
        c->setCurrentIndex(0);
    ResetTimes();
    // Unchecks every box and then searches again without conditions.
    on_resetBtn_clicked();
}

void LogForm::Update(CEventBean* event)
{
    // A null event is ignored. Only its type is carried across the queued connection.
    if (event)
        emit log_event(event->type);
}

void LogForm::OnLogEvent(int type)
{
    // Other event types are ignored.
    if (type == kEventLogChanged)
        on_resetBtn_clicked();
}

void LogForm::on_queryBtn_clicked()
{
    // Only applies when the time box is checked. Equal start and end times are refused as well.
    if (timeCheckBox->isChecked() && !(startTimeEdit->dateTime() < endTimeEdit->dateTime())) {
        showMsg(0, tr("The start time should be earlier than the end time."));
        return;
    }
    // Starts empty. Each row adds a term only when its box is checked and it has a selection or
    // text.
    QString condition;
    if (subjectCheckBox->isChecked() && cbxSubject->currentIndex() >= 0)
        TxtRc::AppendSqlEqual(QStringLiteral("fl_log_type"), cbxSubject->currentData().toInt(), condition);
    if (OpCheckBox->isChecked() && cbxOper->currentIndex() >= 0)
        TxtRc::AppendSqlEqual(QStringLiteral("fl_log_module"), cbxOper->currentData().toInt(), condition);
    if (userCheckBox->isChecked() && !editUser->text().isEmpty())
        TxtRc::AppendSqlLike(QStringLiteral("fl_log_user"), editUser->text(), condition);
    if (ResultCheckBox->isChecked() && cbxResult->currentIndex() >= 0)
        TxtRc::AppendSqlCompare(cbxResult->currentData().toInt() == 1, QStringLiteral("fl_log_result"), 0, condition);
    if (devNameCheckBox->isChecked() && !editDevName->text().isEmpty())
        TxtRc::AppendSqlLike(QStringLiteral("fl_log_devname"), editDevName->text(), condition);
    if (timeCheckBox->isChecked())
        TxtRc::AppendSqlTimeBetween(QStringLiteral("fl_log_time"), startTimeEdit->dateTime(), endTimeEdit->dateTime(),
                                    condition);
    QueryLog(condition);
}

void LogForm::QueryLog(const QString& conditionText)
{
    CServiceManager* svc = CServiceManager::GetInstance();
    QString condition = conditionText;
    // The user logged in to this session decides which users' records the search may return.
    CUserBean me;
    svc->SessionQueryUserInfo(me);
    const QString own = QString::fromStdString(me.userName);
    // Level 2 sees only its own records, and level 0 gets no user rule. Any other level sees its
    // own records plus those of every level-2 user. Example: own user ann (level 1) with users ann
    // (1), bob (2) and cy (1) gives fl_log_user IN ('ann','bob').
    if (me.userLevel == 2) {
        TxtRc::AppendSqlStringCompare(true, QStringLiteral("fl_log_user"), own, condition);
    } else if (me.userLevel != 0) {
        // The own name always stands in the list, also when the user list cannot be read.
        std::list<CUserBean> users;
        svc->UserQueryElement(users);
        QStringList names;
        bool ownListed = false;
        for (const CUserBean& u : users) {
            const QString name = QString::fromStdString(u.userName);
            // ownListed keeps the own name from being added twice when it appears more than once.
            if (name == own && !ownListed) {
                ownListed = true;
                names << quoted(name);
            } else if (u.userLevel == 2 && name != own) {
                names << quoted(name);
            }
        }
        // When the user list comes back empty, or lacks the own name, the own name is put first.
        if (!ownListed)
            names.prepend(quoted(own));
        if (!condition.isEmpty())
            condition += QStringLiteral("AND ");
        condition += QStringLiteral("fl_log_user IN (") + names.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // Zeroed before the call, which writes the hit count into it.
    recordCount = 0;
    // The UTF-8 bytes stay alive for the whole service call.
    const QByteArray text = condition.toUtf8();
    const int r = svc->LogQueryElement(text.constData(), &recordCount);
    // On failure the message is shown and the method returns before re-paging, so records and the
    // table are left as they were.
    if (r != 0) {
        showMsg(0, TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    // Recounts the pages for the new hit count and shows page 1.
    on_cbxPage_currentIndexChanged(cbxPage->currentText());
}

void LogForm::on_resetBtn_clicked()
{
    // Each box that changes state sends toggled(false), which disables its control. The following
    // search is still limited by the user rule in QueryLog.
    for (QCheckBox* b : {userCheckBox, subjectCheckBox, devNameCheckBox, OpCheckBox, ResultCheckBox, timeCheckBox})
        b->setChecked(false);
    on_queryBtn_clicked();
}

void LogForm::on_cbxPage_currentIndexChanged(const QString&)
{
    // With no item selected, currentData is invalid, pageSize becomes 0, and nothing else changes.
    pageSize = cbxPage->currentData().toInt();
    if (pageSize <= 0)
        return;
    const unsigned int size = static_cast<unsigned int>(pageSize);
    // Rounds up. For example, 45 hits at 20 per page gives 2 + 1 = 3 pages, 40 hits gives 2, and 0
    // hits gives 0.
    pageCount = recordCount / size + (size * (recordCount / size) < recordCount ? 1 : 0);
    // Any change of page size or hit count goes back to the first page.
    currentPage = 0;
    on_refeshBtn_clicked();
}

void LogForm::on_refeshBtn_clicked()
{
    // Cleared first, so a failed read leaves the table empty.
    records.clear();
    // With no hits the service is not asked, and the page shows as 1 of 1 even though pageCount is
    // 0.
    if (recordCount == 0) {
        model->Refresh();
        pageEdit->setText(QStringLiteral("1"));
        pageLabel->setText(QStringLiteral("/1"));
        return;
    }
    std::list<CLogBean> page;
    // The offset counts records, not pages. For example, page 3 at 20 per page reads from offset
    // 40.
    const int r = CServiceManager::GetInstance()->LogGetElement(pageSize * currentPage, static_cast<unsigned int>(pageSize), page);
    if (r != 0) {
        showMsg(0, TxtErrCode::GetInstance()->GetText(r));
        model->Refresh();
        return;
    }
    for (const CLogBean& b : page)
        records.append(b);
    // The page field is rewritten only when it differs from the page now shown.
    if (pageEdit->text().toUInt() != static_cast<unsigned int>(currentPage + 1))
        pageEdit->setText(QString::number(currentPage + 1));
    pageLabel->setText(QStringLiteral("/") + QString::number(pageCount));
    model->Refresh();
}

void LogForm::on_firstPageBtn_clicked()
{
    currentPage = 0;
    on_refeshBtn_clicked();
}

void LogForm::on_prevBtn_clicked()
{
    // Already on the first page, so nothing is read.
    if (currentPage == 0)
        return;
    --currentPage;
    on_refeshBtn_clicked();
}

void LogForm::on_nextBtn_clicked()
{
    // Stops on the last page. For example, with pageCount 3 and currentPage 2, 3 >= 3.
    if (static_cast<unsigned int>(currentPage + 1) >= pageCount)
        return;
    ++currentPage;
    on_refeshBtn_clicked();
}

void LogForm::on_lastBtn_clicked()
{
    // With no pages there is nothing to jump to.
    if (pageCount == 0)
        return;
    currentPage = static_cast<int>(pageCount) - 1;
    on_refeshBtn_clicked();
}

void LogForm::setCurrentPage()
{
    // Empty or non-numeric text converts to 0 and is treated as page 1.
    int n = pageEdit->text().toInt();
    if (n <= 0) {
        pageEdit->setText(QStringLiteral("1"));
        n = 1;
    } else if (static_cast<unsigned int>(n) > pageCount) {
        pageEdit->setText(QString::number(pageCount));
        n = static_cast<int>(pageCount);
    }
    // With pageCount 0, n is 0 here, so qMax keeps currentPage at 0.
    currentPage = qMax(0, n - 1);
    on_refeshBtn_clicked();
}

void LogForm::readTableData_slot(const QModelIndex&)
{
    // A double click opens the details of the current row, the same as the Details button.
    on_detailInfoBtn_clicked();
}

void LogForm::mouseEnterLogView(const QModelIndex& index)
{
    model->SetHoverRow(index.row());
}

void LogForm::on_detailInfoBtn_clicked()
{
    // The row is -1 when nothing is current. Rows beyond records are refused as well.
    const int row = logTableView->currentIndex().row();
    if (row < 0 || row >= records.size()) {
        showMsg(1, tr("Please select a record."));
        return;
    }
    // The display texts of the first three columns are passed as time, user and description.
    const QString time = model->data(model->index(row, 0)).toString();
    const QString user = model->data(model->index(row, 1)).toString();
    const QString description = model->data(model->index(row, 2)).toString();
    // The dialog lives on the stack and is destroyed when this method returns.
    LogDetailInfoDlg dlg(this);
    dlg.SetLogInfo(time, user, description);
    UiSeam::Exec(&dlg);
}

void LogForm::on_exportBtn_clicked()
{
    const QString path = UiSeam::GetSaveFileName(this, tr("Export Log"), ExportDir::StartPath(QStringLiteral("Log File")),
                                                 QStringLiteral("log (*.csv)"), QStringLiteral("csv"));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    // The hits in slices, so the records of a large log are never all held at once; the first
    // slice is read before the file is touched.
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CLogBean> slice;
    // Reads from offset 0 of the service's hits for the last search, whatever page is on show.
    int r = svc->LogGetElement(0, kExportSlice, slice);
    if (r != 0) {
        showMsg(0, TxtErrCode::GetInstance()->GetText(r));
        return;
    }
    QFile file(path);
    // Truncate replaces the content of any existing file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        showMsg(0, tr("Failed to open file."));
        return;
    }
    // write returns -1 on failure, which sets ok false and skips the loop.
    bool ok = file.write(CsvText::Line({tr("Log Time"), tr("Username"), tr("Log Description")}).toUtf8() + '\n') >= 0;
    LogModel::TimeTexts texts;
    QByteArray bytes;
    bytes.reserve(1024 * 1024);   // emptied with its room kept
    int offset = 0;
    // An empty slice ends the hits (records dropped since the search are the oldest, at the end).
    while (ok && !slice.empty()) {
        // resize(0) keeps the reserved room for the next slice.
        bytes.resize(0);
        for (const CLogBean& rec : slice) {
            CsvText::AppendField(bytes, rec.logTime, false);
            bytes += ',';
            CsvText::AppendField(bytes, rec.logUser, true);
            bytes += ',';
            // texts is shared across every record and slice of this export.
            LogModel::AppendExportField(bytes, rec, &texts);
            bytes += '\n';
        }
        // A short write counts as a failure and ends the loop.
        ok = file.write(bytes) == bytes.size();
        // The offset always grows by a full slice. For example, 12000 hits are read at 0, 5000 and
        // 10000 (2000 rows), and the empty read at 15000 ends the loop.
        offset += int(kExportSlice);
        slice.clear();
        if (ok) {
            r = svc->LogGetElement(offset, kExportSlice, slice);
            // A read error part way through leaves the file holding only the rows written so far.
            if (r != 0) {
                file.close();
                showMsg(0, TxtErrCode::GetInstance()->GetText(r));
                return;
            }
        }
    }
    // Flush runs even after a failed write. A failed flush also fails the export.
    ok = file.flush() && ok;
    file.close();
    // Errors that show up when closing the file also count as failure.
    ok = ok && file.error() == QFileDevice::NoError;
    if (!ok) {
        showMsg(0, TxtErrCode::GetInstance()->GetText(kErrWriteFile));
        return;
    }
    showMsg(1, tr("Logs exported successfully."));
}
