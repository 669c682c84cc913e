/*
 * Runs the alarm history tab: each search turns the enabled filters into a CAlarmQueryCond, has
 * the service count the matches, then fetches one page at a time into m_records, which the model
 * and delegate read through a pointer. The page field drives fetching: its textChanged runs
 * setCurrentPage, which clamps the number and calls refreshBtnData, and the pager buttons go
 * through that field. Details and acknowledge act on the ids the model reports as checked. Export
 * replays the last successful condition through RequestExport, ticked by a zero-interval timer
 * under a modal progress dialog, and IsExportSucceed tears it down once.
 */
#include "alarm_record_history.h"
#include "common_export_dir.h"
#include "CServiceManager.h"
#include "alarm_history_delegate.h"
#include "alarm_history_detaildlg.h"
#include "alarm_history_modelex.h"
#include "alarm_history_viewex.h"
#include "alarm_level_check.h"
#include "alarm_record_confirmdlg.h"
#include "alarm_record_history_form.h"
#include "alarm_request_export.h"
#include "alarm_record_linkaction.h"
#include "alarm_sub_type.h"
#include "alarm_type_combobox.h"
#include "alarm_user_combobox.h"
#include "alarmrecord_form.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "custom_iconbtn.h"
#include "CCommonUtil.h"
#include "pop_info.h"
#include "progressbar_dialog.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {
// Shows the service's text for a nonzero error code, as each failed service call below does.
void popFailure(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}
void popInfo(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, text));
}
// Appends one key/operator/value item; all items of the condition go to the service together as
// one query.
void addItem(CAlarmQueryCond& cond, int key, int op, const std::string& value)
{
    CAlarmQueryCondItem item;
    item.key = key;
    item.op = op;
    item.value = value;
    cond.items.push_back(item);
}
} // namespace

AlarmRecordHistory::AlarmRecordHistory(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::AlarmRecordHistory)
{
    ui->setupUi(this);
    ui->timeCheckBox->setText(tr("Start Time"));
    ui->devNameCheckBox->setText(tr("Alarm Source"));
    ui->alarmTypeCheckBox->setText(tr("Alarm Type"));
    ui->alarmStatusCheckBox->setText(tr("Alarm Status"));
    ui->subTypeCheck->setText(tr("Alarm Sub Type"));
    ui->configUserCheckBox->setText(tr("Acknowledged By"));
    ui->homeBtn->setObjectName(QStringLiteral("FirstPage"));
    ui->prevBtn->setObjectName(QStringLiteral("PrevPage"));
    ui->nextBtn->setObjectName(QStringLiteral("NextPage"));
    ui->lastBtn->setObjectName(QStringLiteral("LastPage"));
    ui->queryBtn->setObjectName(QStringLiteral("btnFirst"));
    ui->resetBtn->setObjectName(QStringLiteral("btnFour"));
    ui->startDateTimeEdit->setObjectName(QStringLiteral("NoPopupDateTimeEdit"));
    ui->endDateTimeEdit->setObjectName(QStringLiteral("NoPopupDateTimeEdit"));
    ui->btnSubType->setObjectName(QStringLiteral("btnIcon"));
    ui->btnDivider->setObjectName(QStringLiteral("btnRightPanelCtrlLight"));
    ui->btnDivider->setCheckable(true);
    ui->historyDetailInfoBtn->SetIcons(QStringLiteral(":/pic/button/detail_normal.png"), QString(), QString());
    ui->historyConfirmBtn->SetIcons(QStringLiteral(":/pic/button/acknowledge_normal.png"), QString(), QString());
    ui->exportBtn->SetIcons(QStringLiteral(":/pic/button/export.png"), QString(), QString());

    ui->devNameEdit->SetRule(EDIT_RULE_ANY, 64, 0);

    // The model and delegate both hold a pointer to m_records, so replacing its contents and
    // calling Refresh is how each page reaches the view.
    AlarmRecordHistoryViewEx* view = ui->hitoryTableView;
    // The model gets no parent, so the destructor detaches it from the view and deletes it.
    m_pModel = new ALarmHistoryModelEx(view, &m_records, nullptr);
    view->setModel(m_pModel);
    m_pDelegate = new AlarmHistoryDelegate(100, view, &m_records, this);
    view->setItemDelegate(m_pDelegate);
    // Entries are indexed by column; the loop below skips any value not above zero, which leaves
    // that column at its default width.
    int widths[] = {20, 150, 150, 150, 100, 100, 100, 120, 120, -1, 20};
    // Wider where the table's font needs it: a whole time, and a level text beside its badge.
    const QFontMetrics fm(view->font());
    // If the font needs 170 pixels for the sample time the column gets 186; anything under 134
    // pixels keeps the 150 floor.
    widths[ALarmHistoryModelEx::ColTime] = qMax(150, fm.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16);
    // Room for the level 4 text plus 13 pixels, doubled, with 100 as the floor.
    widths[ALarmHistoryModelEx::ColLevel] = qMax(100, 2 * (fm.horizontalAdvance(AlarmRecordForm::GetAlarmLevelText(4)) + 13));
    QHeaderView* header = view->horizontalHeader();
    for (int c = 0; c < ALarmHistoryModelEx::ColCount; ++c)
        if (widths[c] > 0)
            view->setColumnWidth(c, widths[c]);
    // These four columns share whatever width the fixed columns leave.
    for (int c : {ALarmHistoryModelEx::ColStatus, ALarmHistoryModelEx::ColAckUser, ALarmHistoryModelEx::ColAckTime,
                  ALarmHistoryModelEx::ColPreview})
        header->setSectionResizeMode(c, QHeaderView::Stretch);
    view->setColumnHidden(ALarmHistoryModelEx::ColRemarksHidden, true);
    view->verticalHeader()->setDefaultSectionSize(30);

    ui->pageEdit->setText(QStringLiteral("1"));
    ui->pageEdit->setValidator(new QIntValidator(ui->pageEdit));
    ui->pageEdit->setMinimumWidth(40);
    ui->pageEdit->setMaximumWidth(60);
    // Each combo gets a QListView popup owned by the combo itself.
    for (QComboBox* box : {ui->alarmStatusCombo, ui->perPageNumberCombo, static_cast<QComboBox*>(ui->configUserCombo)})
        box->setView(new QListView(box));
    ui->alarmStatusCombo->setCurrentIndex(-1);
    ui->configUserCombo->setCurrentIndex(-1);

    // InitCtrl fills the status and per-page lists and sets both time edits to today; it runs
    // before the level checks exist.
    InitCtrl();
    // The type combo is enabled here regardless of its box; setALarmType_slot ties it to the box
    // once that is clicked or the filters are reset.
    ui->alarmTypeCombo->SelectCode(5000, true);
    ui->alarmTypeCombo->setEnabled(true);

    m_pSelectAll = new CustomCheck(this);
    m_pSelectAll->setText(tr("Select All"));
    ui->oAlarmLevelLayout->addWidget(m_pSelectAll);
    // One check per level 0 to 4, so a level's position in m_levelChecks equals the level, which
    // LevelCheck(level) relies on.
    for (int level = 0; level <= 4; ++level) {
        auto* check = new AlarmLevelCheck(level, this);
        m_levelChecks.append(check);
        ui->oAlarmLevelLayout->addWidget(check);
    }
    // Starts with all levels checked, which BuildQueryCond treats as no level filter.
    m_pSelectAll->setChecked(true);
    OnSelectLevelAll();

    // Each filter box enables its own editor when clicked; ResetFilters calls the same slots after
    // unchecking the boxes.
    connect(ui->timeCheckBox, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::setTimeEnableed_slot);
    connect(ui->devNameCheckBox, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::setDevName_slot);
    connect(ui->alarmTypeCheckBox, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::setALarmType_slot);
    connect(ui->alarmStatusCheckBox, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::setAlarmStatus_slot);
    connect(ui->configUserCheckBox, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::setConfigUser_slot);
    connect(ui->subTypeCheck, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::setAlarmSubType_slot);
    connect(m_pSelectAll, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::OnSelectLevelAll);
    for (AlarmLevelCheck* check : m_levelChecks)
        connect(check, &AlarmLevelCheck::clicked, this, &AlarmRecordHistory::OnSelectLevel);
    connect(ui->historyDetailInfoBtn, &QPushButton::clicked, this, &AlarmRecordHistory::historyDetailBtn_slot);
    connect(ui->historyConfirmBtn, &QPushButton::clicked, this, &AlarmRecordHistory::historyConfirmBtn_slot);
    connect(ui->exportBtn, &QPushButton::clicked, this, &AlarmRecordHistory::exportFileBtn_slot);
    connect(ui->queryBtn, &QPushButton::clicked, this, &AlarmRecordHistory::queryBtn_slot);
    connect(ui->resetBtn, &QPushButton::clicked, this, &AlarmRecordHistory::resetBtn_slot);
    connect(ui->btnSubType, &QPushButton::clicked, this, &AlarmRecordHistory::subTypeBtn_slot);
    connect(view, &QAbstractItemView::doubleClicked, this, &AlarmRecordHistory::doubleClickedHistory_slot);
    connect(view, &QAbstractItemView::entered, this, &AlarmRecordHistory::mouseEnterHitoryTableView);
    connect(header, &QHeaderView::sectionPressed, this, &AlarmRecordHistory::onHistoryViewHeaderClicked);
    // A new page size always goes back to page 1.
    connect(ui->perPageNumberCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AlarmRecordHistory::perPageChangedResetBtn_slot);
    // Every write to the page field, by the user or by GoToPage, arrives here and may fetch a
    // page.
    connect(ui->pageEdit, &QLineEdit::textChanged, this, &AlarmRecordHistory::setCurrentPage);
    connect(ui->homeBtn, &QPushButton::clicked, this, &AlarmRecordHistory::homBtnClicked);
    connect(ui->prevBtn, &QPushButton::clicked, this, &AlarmRecordHistory::prevBtnClicked);
    connect(ui->nextBtn, &QPushButton::clicked, this, &AlarmRecordHistory::nextBtnClicked);
    connect(ui->lastBtn, &QPushButton::clicked, this, &AlarmRecordHistory::lastBtnClicked);
    // Picture requests go from the model through the link action, and its result comes back to the
    // model.
    connect(view, &AlarmRecordHistoryViewEx::getAlarmInfoSignal, m_pModel, &ALarmHistoryModelEx::getAlarmInfoSlot);
    connect(m_pModel, &ALarmHistoryModelEx::openPictureSignal, ui->oLinkAction, &AlarmRecordLinkAction::openPictureSignal);
    connect(ui->oLinkAction, &AlarmRecordLinkAction::openPictureResultSignal, m_pModel,
            &ALarmHistoryModelEx::openPictureResultSlot);
    connect(this, &AlarmRecordHistory::ResetCtrlSignal, ui->oLinkAction, &AlarmRecordLinkAction::ResetCtrlSignal);

    // The link panel, the sub-type filter and the preview column start hidden, and the
    // acknowledging-user controls move into row 1, columns 4 and 5, of the grid.
    ui->frmDivider->hide();
    ui->frmLink->hide();
    ui->oLinkAction->hide();
    ui->subTypeCheck->hide();
    ui->btnSubType->hide();
    view->setColumnHidden(ALarmHistoryModelEx::ColPreview, true);
    ui->gridLayout->addWidget(ui->configUserCheckBox, 1, 4);
    ui->gridLayout->addWidget(ui->configUserCombo, 1, 5);

    // The exporter has no parent; the destructor stops and deletes it.
    m_pExport = new RequestExport(nullptr);
}

AlarmRecordHistory::~AlarmRecordHistory()
{
    // The timer goes first so no further OnRequest tick reaches the exporter being stopped and
    // deleted; the export file is deleted only after the exporter is gone.
    delete m_exportTimer;
    m_pExport->Stop();
    delete m_pExport;
    delete m_exportFile;
    // The model has no parent, so the view lets go of it before it is deleted.
    ui->hitoryTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void AlarmRecordHistory::InitCtrl()
{
    // The status entries carry data 0 and 1, which BuildQueryCond sends as the status value.
    ui->alarmStatusCombo->clear();
    ui->alarmStatusCombo->addItem(AlarmRecordForm::GetAlarmStatusText(false), 0);
    ui->alarmStatusCombo->addItem(AlarmRecordForm::GetAlarmStatusText(true), 1);
    ui->alarmStatusCombo->setCurrentIndex(-1);
    m_nPageCount = 1;
    m_nTotal = 0;
    const QString format = QStringLiteral("yyyy/MM/dd HH:mm:ss");
    ui->startDateTimeEdit->setDisplayFormat(format);
    ui->endDateTimeEdit->setDisplayFormat(format);
    // The default range covers all of today, from 00:00:00 to 23:59:59.
    const QDate today = QDate::currentDate();
    ui->startDateTimeEdit->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    ui->endDateTimeEdit->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    // Blocks the per-page combo while it is refilled, so clear and setCurrentIndex do not reach
    // perPageChangedResetBtn_slot and fetch a page.
    const QSignalBlocker block(ui->perPageNumberCombo);
    ui->perPageNumberCombo->clear();
    ui->perPageNumberCombo->addItems({QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("50")});
    ui->perPageNumberCombo->setCurrentIndex(0);
}

void AlarmRecordHistory::Reset()
{
    ResetFilters();
    m_records.clear();
    m_pModel->Refresh();
    // Acknowledge is enabled only when the session permission query returns exactly 1.
    ui->historyConfirmBtn->setEnabled(CServiceManager::GetInstance()->SessionQueryUserPermission(31) == 1);
    emit ResetCtrlSignal();
}

void AlarmRecordHistory::ResetFilters()
{
    for (CustomCheck* check : {ui->devNameCheckBox, ui->alarmTypeCheckBox, ui->alarmStatusCheckBox, ui->timeCheckBox,
                               ui->subTypeCheck, ui->configUserCheckBox})
        check->setChecked(false);
    // Syncs each editor's enabled state with its now unchecked box.
    setTimeEnableed_slot();
    setDevName_slot();
    setALarmType_slot();
    setAlarmStatus_slot();
    setConfigUser_slot();
    setAlarmSubType_slot();
    m_pSelectAll->setChecked(true);
    OnSelectLevelAll();
}

// ---- filters -------------------------------------------------------------------------------

void AlarmRecordHistory::setTimeEnableed_slot()
{
    const bool on = ui->timeCheckBox->isChecked();
    ui->startDateTimeEdit->setEnabled(on);
    ui->endDateTimeEdit->setEnabled(on);
}

void AlarmRecordHistory::setDevName_slot()
{
    ui->devNameEdit->setEnabled(ui->devNameCheckBox->isChecked());
}

void AlarmRecordHistory::setALarmType_slot()
{
    ui->alarmTypeCombo->setEnabled(ui->alarmTypeCheckBox->isChecked());
}

void AlarmRecordHistory::setAlarmStatus_slot()
{
    ui->alarmStatusCombo->setEnabled(ui->alarmStatusCheckBox->isChecked());
}

void AlarmRecordHistory::setConfigUser_slot()
{
    ui->configUserCombo->setEnabled(ui->configUserCheckBox->isChecked());
}

void AlarmRecordHistory::setAlarmSubType_slot()
{
    ui->btnSubType->setEnabled(ui->subTypeCheck->isChecked());
}

void AlarmRecordHistory::OnSelectLevelAll()
{
    const bool on = m_pSelectAll->isChecked();
    for (AlarmLevelCheck* check : m_levelChecks)
        check->setChecked(on);
    // OnSelectLevel then recomputes Select All from the level checks.
    OnSelectLevel();
}

void AlarmRecordHistory::OnSelectLevel()
{
    // Select All ends checked only when every level check is; unchecking level 2 alone clears it.
    bool all = true;
    for (AlarmLevelCheck* check : m_levelChecks)
        all = all && check->isChecked();
    m_pSelectAll->setChecked(all);
}

void AlarmRecordHistory::subTypeBtn_slot()
{
    AlarmSubType dlg(nullptr);
    dlg.SetSubTypes(m_subTypes);
    // Only a result of 1 copies the choice back; any other result keeps the earlier m_subTypes.
    if (UiSeam::Exec(&dlg) == 1)
        dlg.GetSubTypes(m_subTypes);
}

void AlarmRecordHistory::on_btnDivider_clicked()
{
    const bool shown = ui->frmLink->isVisible();
    ui->frmLink->setVisible(!shown);
    // The button ends checked when frmLink has just been hidden and unchecked when it has just
    // been shown.
    ui->btnDivider->setChecked(shown);
}

// ---- query ---------------------------------------------------------------------------------

void AlarmRecordHistory::BuildQueryCond(int count, CAlarmQueryCond& cond)
{
    // A checked source box with empty text adds nothing.
    if (ui->devNameCheckBox->isChecked() && !ui->devNameEdit->text().isEmpty())
        addItem(cond, 3, 5, ui->devNameEdit->text().toStdString());
    // The type filter needs its box checked, a current index and valid UserRole data.
    const QVariant type = ui->alarmTypeCombo->currentData(Qt::UserRole);
    if (ui->alarmTypeCheckBox->isChecked() && ui->alarmTypeCombo->currentIndex() >= 0 && type.isValid()) {
        const long long code = type.toLongLong();
        // A group expands into its member types from the service, joined with commas: types 7 and
        // 9 give "7,9", and an empty group gives an empty value.
        if (ui->alarmTypeCombo->IsGroupSelected()) {
            std::list<long long> types;
            CServiceManager::GetInstance()->GetAlarmType(static_cast<tagAlarmGroupType>(code), types);
            QStringList parts;
            for (long long t : types)
                parts << QString::number(t);
            addItem(cond, 2, 9, parts.join(QLatin1Char(',')).toStdString());
        } else {
            // A single type, or a sub-type of the panel and door groups.
            addItem(cond, 2, 9, std::to_string(code));
        }
    }
    // Sub-types count only when some were picked in the sub-type dialog.
    if (ui->subTypeCheck->isChecked() && !m_subTypes.isEmpty()) {
        QStringList parts;
        for (qint64 s : m_subTypes)
            parts << QString::number(s);
        addItem(cond, 10, 9, parts.join(QLatin1Char(',')).toStdString());
    }
    if (ui->alarmStatusCheckBox->isChecked() && ui->alarmStatusCombo->currentIndex() >= 0)
        addItem(cond, 5, 0, std::to_string(ui->alarmStatusCombo->currentData().toInt()));
    // Levels are sent only when not all are checked: levels 0 and 3 give "0,3", and no checked
    // level gives an empty value.
    if (!m_pSelectAll->isChecked()) {
        QStringList levels;
        for (AlarmLevelCheck* check : m_levelChecks)
            if (check->isChecked())
                levels << QString::number(check->Level());
        addItem(cond, 4, 9, levels.join(QLatin1Char(',')).toStdString());
    }
    // Both bounds go as seconds since the epoch, cast to unsigned before printing.
    if (ui->timeCheckBox->isChecked()) {
        addItem(cond, 1, 3, std::to_string(static_cast<qulonglong>(ui->startDateTimeEdit->dateTime().toSecsSinceEpoch())));
        addItem(cond, 1, 4, std::to_string(static_cast<qulonglong>(ui->endDateTimeEdit->dateTime().toSecsSinceEpoch())));
    }
    // The user filter sends the combo's text, not its item data.
    if (ui->configUserCheckBox->isChecked() && ui->configUserCombo->currentIndex() >= 0)
        addItem(cond, 6, 0, ui->configUserCombo->currentText().toStdString());
    // This item is added to every query, whatever the filters.
    addItem(cond, 1, 7, std::string());
    cond.pageSize = count;
    cond.pageStart = 0;
}

void AlarmRecordHistory::QueryHistory(bool resetPage)
{
    // Equal times fail too; nothing is cleared and the page stays as it was.
    if (ui->timeCheckBox->isChecked() && ui->startDateTimeEdit->dateTime() >= ui->endDateTimeEdit->dateTime()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The start time should be earlier than the end time.")));
        return;
    }
    if (resetPage) {
        // Page 1 of the new result is fetched below, not of the old one now.
        const QSignalBlocker block(ui->pageEdit);
        ui->pageEdit->setText(QStringLiteral("1"));
        emit ResetCtrlSignal();
    }
    // Checked ids and rows are cleared before the query, so after a failed query the table is
    // empty while m_nTotal and m_lastCond still hold the previous search.
    m_pModel->ClearChecked();
    m_records.clear();
    m_pModel->Refresh();
    CAlarmQueryCond cond;
    BuildQueryCond(PageSize(), cond);
    int total = 0;
    // The service counts the matches into total; the page fetches in refreshBtnData pass no
    // condition, so they read from the result of this call.
    const int code = CServiceManager::GetInstance()->AlarmQueryElement(cond, total);
    if (code != 0) {
        popFailure(code);
        return;
    }
    m_nTotal = total;
    // m_lastCond changes only here, after a successful count, so export replays a search whose
    // total is m_nTotal.
    m_lastCond = cond;
    // Fetches the page the field shows: page 1 for a new search, the same page for a requery, or
    // the last page when the result shrank.
    refreshBtnData();
}

void AlarmRecordHistory::queryBtn_slot()
{
    QueryHistory(true);
}

void AlarmRecordHistory::resetBtn_slot()
{
    ResetFilters();
    QueryHistory(true);
}

// ---- paging --------------------------------------------------------------------------------

int AlarmRecordHistory::PageSize() const
{
    // Falls back to 20 when the combo text is not a positive number.
    const int size = ui->perPageNumberCombo->currentText().toInt();
    return size > 0 ? size : 20;
}

int AlarmRecordHistory::CurrentPage() const
{
    // Text that is not a number gives 0, which the callers treat as below page 1.
    return ui->pageEdit->text().toInt();
}

int AlarmRecordHistory::ComputePageCount() const
{
    // Rounds up with at least one page: 45 records at 20 per page give 2, then 3 since 40 < 45; 40
    // records give 2; none give 1.
    const int size = PageSize();
    int pages = m_nTotal / size;
    if (pages == 0)
        pages = 1;
    if (size * pages < m_nTotal)
        ++pages;
    return pages;
}

void AlarmRecordHistory::GoToPage(int page)
{
    const QString text = QString::number(page);
    // When the field already shows this page, the page is fetched directly instead of through the
    // field.
    if (ui->pageEdit->text() != text)
        ui->pageEdit->setText(text);   // setCurrentPage fetches
    else
        refreshBtnData();
}

void AlarmRecordHistory::refreshBtnData()
{
    const int size = PageSize();
    int page = CurrentPage();
    // Recomputed on each call, so a new page size reaches the "/n" label and the button states.
    m_nPageCount = ComputePageCount();
    ui->totalNumberLable->setText(QStringLiteral("/%1").arg(m_nPageCount));
    if (page < 1 || page > m_nPageCount) {
        // The result shrank below the page shown: go to its last page.
        ui->pageEdit->setText(QString::number(page < 1 ? 1 : m_nPageCount));
        return;
    }
    ui->homeBtn->setEnabled(page != 1);
    ui->prevBtn->setEnabled(page != 1);
    ui->nextBtn->setEnabled(page != m_nPageCount);
    ui->lastBtn->setEnabled(page != m_nPageCount);
    const int offset = size * (page - 1);
    // Only the last page takes fewer than size: 45 records at 20 per page give page 3 offset 40
    // and count 5; with no records page 1 has count 0.
    const int count = page == m_nPageCount ? m_nTotal - offset : size;
    std::list<CAlarmBean> alarms;
    const int code = CServiceManager::GetInstance()->AlarmGetElement(offset, static_cast<unsigned>(qMax(count, 0)), alarms);
    // On failure the previous rows stay in m_records.
    if (code != 0) {
        popFailure(code);
        return;
    }
    m_records = QList<CAlarmBean>(alarms.begin(), alarms.end());
    m_pModel->Refresh();
}

void AlarmRecordHistory::setCurrentPage(QString text)
{
    bool ok = false;
    const int page = text.toInt(&ok);
    // Empty text, "abc" or "0" is rewritten to "1"; that write fires textChanged again and
    // re-enters with a valid page, which then fetches.
    if (!ok || page < 1) {
        ui->pageEdit->setText(QStringLiteral("1"));
        return;
    }
    const int pages = ComputePageCount();
    // "9" with 3 pages becomes "3", and the re-entry fetches that page.
    if (page > pages) {
        ui->pageEdit->setText(QString::number(pages));
        return;
    }
    refreshBtnData();
}

void AlarmRecordHistory::homBtnClicked()
{
    GoToPage(1);
}

void AlarmRecordHistory::prevBtnClicked()
{
    const int page = CurrentPage();
    // Nothing happens on page 1 or below.
    if (page < 2)
        return;
    GoToPage(page - 1);
}

void AlarmRecordHistory::nextBtnClicked()
{
    const int page = CurrentPage();
    // Uses the page count from the last refresh.
    if (page >= m_nPageCount)
        return;
    GoToPage(page + 1);
}

void AlarmRecordHistory::lastBtnClicked()
{
    GoToPage(m_nPageCount);
}

void AlarmRecordHistory::perPageChangedResetBtn_slot(int)
{
    // When page 1 is already shown, GoToPage refreshes directly, so the page count and rows still
    // follow the new size.
    GoToPage(1);
}

// ---- records -------------------------------------------------------------------------------

void AlarmRecordHistory::ShowDetails(const CAlarmBean& record)
{
    ALarmRecordHistoryDetailInfoDlg dlg(record, this);
    UiSeam::Exec(&dlg);
}

void AlarmRecordHistory::historyDetailBtn_slot()
{
    // Only the first checked id is shown, and only when its record is on the current page.
    const QList<long long>& checked = m_pModel->CheckedIds();
    if (!checked.isEmpty()) {
        const long long id = checked.first();
        for (const CAlarmBean& a : m_records) {
            if (a.alarmId == id) {
                ShowDetails(CAlarmBean(a));
                return;
            }
        }
    }
    // Reached when nothing is checked or the first checked id is not among this page's rows.
    popInfo(tr("Please select one record."));
}

void AlarmRecordHistory::doubleClickedHistory_slot(QModelIndex index)
{
    // Ignores invalid indexes and rows past the loaded records.
    if (!index.isValid() || index.row() >= m_records.size())
        return;
    const CAlarmBean record = m_records.at(index.row());
    // A double-click makes this row the only checked one before its details open.
    m_pModel->SetCheckedIds({record.alarmId});
    m_pModel->Refresh();
    ShowDetails(record);
}

void AlarmRecordHistory::historyConfirmBtn_slot()
{
    const QList<long long> checked = m_pModel->CheckedIds();
    if (checked.isEmpty()) {
        popInfo(tr("Please select at least one record."));
        return;
    }
    // Row order of the page; a record counts as acknowledged by its flag (remarks are optional).
    QList<bool> alreadyAcked;
    std::list<long long> ids;
    // Walks the page in row order, so alreadyAcked gets one entry per checked record on this page:
    // checked rows 2, 5 and 7 with row 5 acknowledged give ids for rows 2 and 7 and false, true,
    // false.
    for (const CAlarmBean& a : m_records) {
        for (long long id : checked) {
            if (id != a.alarmId)
                continue;
            const bool acked = a.acknowledged != 0;
            alreadyAcked.append(acked);
            if (!acked)
                ids.push_back(a.alarmId);
        }
    }
    // When every checked record is already acknowledged, the dialog is not opened.
    if (ids.empty()) {
        popInfo(tr("The selected alarm record(s) have been acknowledged."));
        return;
    }
    AlarmRecordConfirmDlg dlg(nullptr);
    dlg.SetAlarms(ids);
    // Only a result of 1 counts; otherwise there is no requery and no message.
    if (UiSeam::Exec(&dlg) != 1)
        return;
    // Requeries with the same filters and page so the rows show their new state.
    QueryHistory(false);
    // Each already acknowledged record gets a message with its 1-based position in alreadyAcked,
    // "No. 2" in the example above.
    for (int k = 0; k < alreadyAcked.size(); ++k)
        if (alreadyAcked.at(k))
            popInfo(tr("Failed to acknowledge alarm (the No. %1 alarm record has been acknowledged).").arg(k + 1));
}

void AlarmRecordHistory::onHistoryViewHeaderClicked(int column)
{
    // Presses on other columns are ignored.
    if (column == 0)
        m_pModel->CheckAll();
}

void AlarmRecordHistory::mouseEnterHitoryTableView(QModelIndex index)
{
    // An invalid index passes row -1.
    m_pModel->SetHoverRow(index.row());
}

// ---- export --------------------------------------------------------------------------------

void AlarmRecordHistory::exportFileBtn_slot()
{
    // No export without counted records, and never a second one while the first one's timer
    // exists.
    if (m_nTotal == 0 || m_exportTimer)
        return;
    // The dialog adds the suffix to a bare name: the file it asked about is the file written.
    const QString path = UiSeam::GetSaveFileName(this, tr("Export Alarm"), ExportDir::StartPath(tr("Alarm File")),
                                                 tr("Alarm(*.csv)"), QStringLiteral("csv"));
    // A cancelled save dialog returns an empty path and nothing is written.
    if (path.isEmpty())
        return;
    auto* file = new QFile(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        delete file;
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Failed to open file.")));
        return;
    }
    const QByteArray header = RequestExport::HeaderLine().toUtf8();
    // After a short header write the file is closed and deleted, and m_exportFile stays null.
    if (file->write(header) != header.size()) {
        file->close();
        delete file;
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Failed to export alarm record(s).")));
        return;
    }
    // From here this widget owns the file until IsExportSucceed closes and deletes it, or the
    // destructor deletes it.
    m_exportFile = file;

    // The records the last search counted, by its own condition.
    m_pExport->Start(m_nTotal, m_lastCond, m_exportFile);
    // A direct connection on the exporter itself, so OnExport runs at once in the emitting thread;
    // IsExportSucceed removes it so the next export does not connect it twice.
    connect(m_pExport, &RequestExport::records, m_pExport, &RequestExport::OnExport, Qt::DirectConnection);

    auto* dlg = new ProgressBarDialog(this, m_nTotal);
    // Progress and results are queued, so they arrive through the event loop that Exec runs below.
    connect(m_pExport, &RequestExport::update_progress, dlg, &ProgressBarDialog::OnAddProgress, Qt::QueuedConnection);
    connect(this, &AlarmRecordHistory::export_finished, dlg, &ProgressBarDialog::OnFinished);
    connect(m_pExport, qOverload<bool, QString>(&RequestExport::isSucceed), this, &AlarmRecordHistory::IsExportSucceed,
            Qt::QueuedConnection);
    // The bool-only isSucceed overload takes the failure path whatever its value.
    connect(m_pExport, qOverload<bool>(&RequestExport::isSucceed), this,
            [this](bool) { IsExportSucceed(false, QString()); }, Qt::QueuedConnection);
    // Closing the progress dialog ends the export as failed; after a finished export the guard in
    // IsExportSucceed turns this away.
    connect(dlg, &ProgressBarDialog::close_dialog, this, [this](bool) { IsExportSucceed(false, QString()); });

    // m_exportTimer also marks a running export for IsExporting and the guard above.
    m_exportTimer = new QTimer(this);
    connect(m_exportTimer, &QTimer::timeout, m_pExport, &RequestExport::OnRequest);
    m_exportTimer->start(0);   // whenever the event loop is free; each tick works a few milliseconds

    // Exec blocks until the dialog closes, and the dialog is deleted right after, taking its
    // connections with it.
    UiSeam::Exec(dlg);
    delete dlg;
}

void AlarmRecordHistory::IsExportSucceed(bool ok, QString path)
{
    // Once per export: a later close of the progress dialog finds nothing running.
    if (!m_exportTimer)
        return;
    if (ok) {
        // Lets the progress dialog fill and close; the message shows the converted path and also
        // passes the file's folder.
        emit export_finished();
        QString shown;
        CCommonUtil::ConvertFolderPath(path, shown);
        PopInfo::GetInstance()->ShowMsg(PopMsg(2, tr("Alarm record(s) exported successfully.") + QLatin1Char('\n') + shown,
                                               QFileInfo(path).path().toUtf8(), -1, shown.toUtf8()));
    } else {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Failed to export alarm record(s).")));
    }
    // Undoes the connections exportFileBtn_slot made, including the lambdas, which use this widget
    // as their context.
    disconnect(m_pExport, &RequestExport::records, m_pExport, &RequestExport::OnExport);
    disconnect(m_pExport, nullptr, this, nullptr);
    // The exporter stops before the timer and the file it writes to are deleted.
    m_pExport->Stop();
    m_exportTimer->stop();
    delete m_exportTimer;
    m_exportTimer = nullptr;
    m_exportFile->close();
    delete m_exportFile;
    m_exportFile = nullptr;
}
