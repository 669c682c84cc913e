/*
 * Lists the vehicle monitoring tasks in a nine-column table and turns the Add and Delete buttons
 * and each row's buttons into service calls. The constructor builds the table and subscribes to
 * the vehicle task event group. Update copies each event of type kEventTasks, parks the copy in
 * m_parcels and emits report_event, which is queued to OnReportEvent. OnReportEvent then reloads
 * the whole table. RefreshTaskList rebuilds every row through SetTaskRow, which stores the task id
 * on the name cell and the raw status on the status cell so that the row slots can read them back.
 * Adding, editing, deleting and toggling only call the service or the dialog; the table changes
 * when a later task event or ResetPage reloads it.
 */
#include "vehicle_configform.h"
#include "CCommonUtil.h"
#include "face_tasktable.h"
#include "my_messagbox.h"
#include "nofocus_delegate.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include "vehicle_configdlg.h"
#include "vehicle_form.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Only events of this type reload the table; Update drops every other type.
constexpr int kEventTasks = 86;
// The name column also carries the task id in Qt::UserRole, and the status column the raw nStatus,
// for the row slots.
constexpr int kColCheck = 0;
constexpr int kColName = 1;
constexpr int kColStatus = 7;
constexpr int kColOperation = 8;
constexpr int kRowHeight = 36;

// Builds a 24 px square icon button style: %1 is the icon at rest, %2 the icon on hover, with a
// blue fill on hover and a darker one while pressed.
QString StateButtonStyle(const QString& normal, const QString& active)
{
    return QStringLiteral("QPushButton {max-height:24px;min-height:24px;max-width:24px;min-width:24px;"
                          "background-image:url(%1);background-repeat:no-repeat;background-position:center;border:0px;} "
                          "QPushButton:hover {background-color: #5498e6;background-image:url(%2);} "
                          "QPushButton:pressed {background-color: #3c7dc7;}")
        .arg(normal, active);
}

// Shows the text for a service result code as a pop message of kind 0.
void FailConfigform(int code)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
}
} // namespace

VehicleConfigForm::VehicleConfigForm(QWidget* parent) : QWidget(parent)
{
    // Registered so that report_event can carry the pointer through the queued connection below.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    setObjectName(QStringLiteral("VehicleConfigForm"));
    resize(1000, 600);
    auto* vbox = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    btnAdd = new QPushButton(tr("Add"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnDel = new QPushButton(tr("Delete"), this);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDel);
    buttons->addStretch(1);
    vbox->addLayout(buttons);
    tableWidget = new QTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    vbox->addWidget(tableWidget);
    connect(btnAdd, &QPushButton::clicked, this, &VehicleConfigForm::on_btnAdd_clicked);
    connect(btnDel, &QPushButton::clicked, this, &VehicleConfigForm::on_btnDel_clicked);
    // The connects above are made by pointer, so giving both buttons the same name afterwards does
    // not unhook them.
    btnAdd->setObjectName(QStringLiteral("btnIcon"));
    btnDel->setObjectName(QStringLiteral("btnIcon"));

    // Nine columns, matching the nine header labels and the nine widths below.
    tableWidget->setColumnCount(9);
    tableWidget->setHorizontalHeaderLabels({QStringLiteral("\u221A"), QWidget::tr("Task Name"), QWidget::tr("Plate No."),
                                            QWidget::tr("Monitoring Start Time"), QWidget::tr("Monitoring End Time"), QWidget::tr("Cause"),
                                            QWidget::tr("Description"), QWidget::tr("Status"), QWidget::tr("Operation")});
    const int widths[] = {30, 150, 100, 200, 200, 200, 200, 100, 200};
    for (int c = 0; c < 9; ++c)
        tableWidget->setColumnWidth(c, widths[c]);
    tableWidget->setShowGrid(false);
    tableWidget->setMouseTracking(true);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    tableWidget->setItemDelegate(new NoFocusDelegate(tableWidget, 100));
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    tableWidget->horizontalHeader()->setHighlightSections(false);
    tableWidget->verticalHeader()->setDefaultSectionSize(kRowHeight);
    tableWidget->verticalHeader()->hide();
    // Any header click arrives here, but checkAll acts only on the tick column.
    connect(tableWidget->horizontalHeader(), &QHeaderView::sectionClicked, this, &VehicleConfigForm::checkAll);
    // Queued: OnReportEvent runs from the event loop of this object's thread, whichever thread
    // emitted report_event.
    connect(this, &VehicleConfigForm::report_event, this, &VehicleConfigForm::OnReportEvent, Qt::QueuedConnection);

    // Paired with the detach in the destructor, so the service stops calling Update before the
    // form is destroyed.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_VEHICLE_TASK);
}

VehicleConfigForm::~VehicleConfigForm()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_VEHICLE_TASK);
}

void VehicleConfigForm::Update(CEventBean* event)
{
    // Null events and every other event type are ignored.
    if (!event || event->type != kEventTasks)
        return;
    // The event is copied because only the copy is delivered later; m_parcels holds it until
    // OnReportEvent takes it back.
    emit report_event(m_parcels.Hold(new CEventBean(*event)));
}

void VehicleConfigForm::OnReportEvent(CEventBean* pEvent)
{
    // Taken back from m_parcels first; after that this slot owns the copy and deletes it once the
    // table is rebuilt.
    m_parcels.Take(pEvent);
    if (!pEvent)
        return;
    // The event's contents are not read: any task event reloads the full list.
    RefreshTaskList();
    delete pEvent;
}

void VehicleConfigForm::ResetPage()
{
    RefreshTaskList();
}

void VehicleConfigForm::RefreshTaskList()
{
    std::list<CVehicleTaskInfo> tasks;
    // A failed query shows its error, but the table is still cleared and rebuilt from whatever the
    // list holds.
    if (const int r = CServiceManager::GetInstance()->VehicleGetTaskList(tasks))
        FailConfigform(r);
    // Dropping to zero rows also discards the old cell widgets, so each reload starts from an
    // empty table.
    tableWidget->clearContents();
    tableWidget->setRowCount(0);
    // Rows are appended one at a time, so each task's row index equals its position in the list.
    for (const CVehicleTaskInfo& task : tasks) {
        const int row = tableWidget->rowCount();
        tableWidget->setRowCount(row + 1);
        tableWidget->setRowHeight(row, kRowHeight);
        SetTaskRow(row, task);
    }
}

void VehicleConfigForm::SetTaskRow(int row, const CVehicleTaskInfo& task)
{
    // Every reload creates new, unticked boxes, so earlier ticks are lost.
    tableWidget->setCellWidget(row, kColCheck, new QCheckBox(tableWidget));
    QTableWidgetItem* name = FaceTaskTable::CentredItem(QString::fromStdString(task.strTaskName));
    name->setData(Qt::UserRole, task.nTaskId);
    tableWidget->setItem(row, kColName, name);
    tableWidget->setItem(row, 2, FaceTaskTable::CentredItem(QString::fromStdString(task.strPlateNo)));
    tableWidget->setItem(row, 3, FaceTaskTable::CentredItem(QString::fromStdString(CCommonUtil::GetLocalTimeString(task.nStartTime))));
    tableWidget->setItem(row, 4, FaceTaskTable::CentredItem(QString::fromStdString(CCommonUtil::GetLocalTimeString(task.nEndTime))));
    tableWidget->setItem(row, 5, FaceTaskTable::CentredItem(VehicleForm::GetCauseText(task.nCause)));
    tableWidget->setItem(row, 6, FaceTaskTable::CentredItem(QString::fromStdString(task.strRemarks)));
    // Status 1 reads Enable and any other value reads Disable. The raw value is kept for
    // OnClickEnable.
    QTableWidgetItem* status = FaceTaskTable::CentredItem(task.nStatus == 1 ? QWidget::tr("Enable") : QWidget::tr("Disable"));
    status->setData(Qt::UserRole, task.nStatus);
    tableWidget->setItem(row, kColStatus, status);

    auto* cell = new QWidget(tableWidget);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    auto* edit = new QPushButton(cell);
    edit->setObjectName(QStringLiteral("ScenebtnEdit"));
    edit->setToolTip(QWidget::tr("Edit"));
    auto* del = new QPushButton(cell);
    del->setObjectName(QStringLiteral("ScenebtnDel"));
    del->setToolTip(QWidget::tr("Delete"));
    auto* state = new QPushButton(cell);
    // The button offers the opposite action. A task with status 1 gets the disable icon and
    // tooltip, and any other status gets the enable one.
    if (task.nStatus == 1) {
        state->setStyleSheet(StateButtonStyle(QStringLiteral(":/pic/button/disable_normal.png"),
                                              QStringLiteral(":/pic/button/disable_active.png")));
        state->setToolTip(QWidget::tr("Disable"));
    } else {
        state->setStyleSheet(StateButtonStyle(QStringLiteral(":/pic/button/enable_normal.png"),
                                              QStringLiteral(":/pic/button/enable_active.png")));
        state->setToolTip(QWidget::tr("Enable"));
    }
    layout->addWidget(edit);
    layout->addWidget(del);
    layout->addWidget(state);
    // All rows share these three slots; each slot finds its row through SenderRow.
    connect(edit, &QPushButton::clicked, this, &VehicleConfigForm::OnClickEdit);
    connect(del, &QPushButton::clicked, this, &VehicleConfigForm::OnClickDelete);
    connect(state, &QPushButton::clicked, this, &VehicleConfigForm::OnClickEnable);
    tableWidget->setCellWidget(row, kColOperation, cell);
}

void VehicleConfigForm::checkAll(int col)
{
    if (col == kColCheck)
        FaceTaskTable::ToggleAll(tableWidget, kColCheck);
}

// The sender's parent is the operation cell widget, whose top-left corner in the viewport maps to
// its row through indexAt. Returns -1 for other senders, or for a row with no name item.
int VehicleConfigForm::SenderRow() const
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button || !button->parentWidget())
        return -1;
    const int row = tableWidget->indexAt(button->parentWidget()->frameGeometry().topLeft()).row();
    // Callers dereference the name item, so a row without one is refused.
    if (row < 0 || !tableWidget->item(row, kColName))
        return -1;
    return row;
}

// A task id of -1 adds a new task, and any other id edits that task. The dialog is a stack object,
// so it is destroyed when this returns.
void VehicleConfigForm::RunDialog(int taskId)
{
    // Over the page's window, never behind it.
    VehicleConfigDlg dlg(taskId, this);
    UiSeam::Exec(&dlg);
}

void VehicleConfigForm::on_btnAdd_clicked()
{
    RunDialog(-1);
}

void VehicleConfigForm::OnClickEdit()
{
    const int row = SenderRow();
    if (row >= 0)
        RunDialog(tableWidget->item(row, kColName)->data(Qt::UserRole).toInt());
}

void VehicleConfigForm::on_btnDel_clicked()
{
    // An empty table returns with no message.
    if (tableWidget->rowCount() == 0)
        return;
    std::list<CBatchTaskResult> rows = FaceTaskTable::CheckedRows(tableWidget, kColCheck, kColName);
    if (rows.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, QWidget::tr("Please select at least one monitoring task.")));
        return;
    }
    // Only the answer 1 goes on to the delete.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, QWidget::tr("Do you want to delete it?")) != 1)
        return;
    // On failure only the code's text is shown; on success the per-task results in rows are shown.
    const int r = CServiceManager::GetInstance()->VehicleDeleteTaskInfoList(rows);
    if (r != 0)
        FailConfigform(r);
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
}

void VehicleConfigForm::OnClickDelete()
{
    const int row = SenderRow();
    if (row < 0)
        return;
    const long long id = tableWidget->item(row, kColName)->data(Qt::UserRole).toLongLong();
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, QWidget::tr("Do you want to delete it?")) != 1)
        return;
    // One task goes through the batch delete as a one-element list that carries only its id.
    std::list<CBatchTaskResult> rows(1);
    rows.front().id = id;
    CServiceManager::GetInstance()->VehicleDeleteTaskInfoList(rows);
}

void VehicleConfigForm::OnClickEnable()
{
    const int row = SenderRow();
    if (row < 0 || !tableWidget->item(row, kColStatus))
        return;
    const int id = tableWidget->item(row, kColName)->data(Qt::UserRole).toInt();
    // The status shown in the table decides the direction, not the stored one.
    const int shown = tableWidget->item(row, kColStatus)->data(Qt::UserRole).toInt();
    CVehicleTaskInfo task;
    CServiceManager* svc = CServiceManager::GetInstance();
    // The task is fetched again so that the modify call carries its stored values for every other
    // field; if the fetch fails, nothing is sent.
    if (svc->VehicleGetTaskInfo(id, task) == 0) {
        // For example, a row showing 1 (Enable) sends 0, and a row showing 0 sends 1.
        task.nStatus = shown == 0 ? 1 : 0;
        svc->VehicleModifyTaskInfo(task);
    }
}
