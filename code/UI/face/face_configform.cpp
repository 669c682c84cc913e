/*
 * Shows the monitoring tasks of one library type in a table, where the user can add, edit, delete
 * and switch them on or off. Service events reach Update, possibly on another thread, and a copy
 * of each crosses a queued signal to OnReportEvent, which rebuilds the table only for task events.
 * Each row keeps the task id in its Name cell and the enabled flag in its Status cell, both under
 * Qt::UserRole. The row buttons find their row from where their cell widget sits.
 */
#include "face_configform.h"
#include "CCommonUtil.h"
#include "custom_iconbtn.h"
#include "face_configdlg.h"
#include "face_libform.h"
#include "face_liblist.h"
#include "face_tasktable.h"
#include "my_messagbox.h"
#include "nofocus_delegate.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace {
// Event type that OnReportEvent answers by rebuilding the table; every other type is dropped.
constexpr int kEventTasks = 82;
constexpr int kColCheck = 0;
constexpr int kColName = 1;
constexpr int kColStatus = 5;
constexpr int kColOperation = 6;

void Log(int level, int line, const QString& text)
{
    CServiceManager::GetInstance()->SysLog(QCoreApplication::applicationPid(),
                                           reinterpret_cast<unsigned long long>(QThread::currentThreadId()), level,
                                           "code/UI/face_configform", line, text);
}

// Stylesheet for the 24x24 enable/disable button: %1 is the icon at rest and %2 the icon shown on
// hover.
QString StateButtonStyle(const QString& normal, const QString& hover)
{
    return QStringLiteral("QPushButton{min-width:24px;max-width:24px;min-height:24px;max-height:24px;border:none;"
                          "background-image:url(%1);background-position:center;background-repeat:no-repeat;}"
                          "QPushButton:hover{background-color:#5498e6;background-image:url(%2);}"
                          "QPushButton:pressed{background-color:#3c7dc7;}")
        .arg(normal, hover);
}
} // namespace

FaceConfigForm::FaceConfigForm(QWidget* parent) : QWidget(parent)
{
    // Needed because report_event carries a CEventBean* over a queued connection, which Qt can
    // only do for registered types.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    setObjectName(QStringLiteral("FaceConfigForm"));
    resize(743, 461);
    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setSpacing(5);
    oLeftPanel = new QFrame(this);
    oLeftPanel->setMinimumWidth(250);
    oLeftPanel->setMaximumWidth(250);
    auto* verticalLayout = new QVBoxLayout(oLeftPanel);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    oTabList = new QTabWidget(oLeftPanel);
    oTabList->setObjectName(QStringLiteral("oTabList"));
    oTabList->setTabPosition(QTabWidget::North);
    verticalLayout->addWidget(oTabList);
    horizontalLayout->addWidget(oLeftPanel);

    auto* verticalLayout_2 = new QVBoxLayout;
    auto* horizontalLayout_3 = new QHBoxLayout;
    auto* horizontalLayout_2 = new QHBoxLayout;
    btnAdd = new CustomIconBtn(this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setText(tr("Add"));
    btnAdd->setIconSize(QSize(24, 24));
    btnDel = new CustomIconBtn(this);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnDel->setText(tr("Delete"));
    btnDel->setIconSize(QSize(24, 24));
    horizontalLayout_2->addWidget(btnAdd);
    horizontalLayout_2->addWidget(btnDel);
    horizontalLayout_3->addLayout(horizontalLayout_2);
    horizontalLayout_3->addStretch(1);
    verticalLayout_2->addLayout(horizontalLayout_3);
    tableWidget = new QTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    verticalLayout_2->addWidget(tableWidget);
    horizontalLayout->addLayout(verticalLayout_2);
    connect(btnAdd, &QPushButton::clicked, this, &FaceConfigForm::on_btnAdd_clicked);
    connect(btnDel, &QPushButton::clicked, this, &FaceConfigForm::on_btnDel_clicked);

    oLeftPanel->setObjectName(QStringLiteral("PanelBackgroud2_1"));
    btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"), QString());
    btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"), QString());

    // Tab index equals library type: tab 0 holds type 0 and tab 1 holds type 1, which
    // OnCurrentChanged relies on.
    for (int type = 0; type < 2; ++type) {
        m_pLibList[type] = new FaceLibList(oTabList);
        m_pLibList[type]->SetLibType(type);
        m_pLibList[type]->HideButtons();
        oTabList->addTab(m_pLibList[type], FaceLibForm::LibTypeText(type));
    }
    oTabList->setCurrentIndex(0);
    // tabBarClicked also fires on the tab already shown, and it passes -1 when the click misses
    // every tab, hence the range check in OnCurrentChanged.
    connect(oTabList, &QTabWidget::tabBarClicked, this, &FaceConfigForm::OnCurrentChanged);

    // Matches tab 0 being current; the constructor fills no rows, so the table stays empty until a
    // task event arrives or a tab is clicked.
    m_nLibType = 0;

    tableWidget->setColumnCount(7);
    tableWidget->setHorizontalHeaderLabels({QStringLiteral("\u221A"), tr("Task Name"), tr("Start time"), tr("End time"),
                                            tr("Remarks"), tr("Status"), tr("Operation")});
    const int widths[] = {30, 150, 200, 200, 200, 100, 200};
    for (int c = 0; c < 7; ++c)
        tableWidget->setColumnWidth(c, widths[c]);
    tableWidget->setMouseTracking(true);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    tableWidget->setItemDelegate(new NoFocusDelegate(tableWidget, 100));
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    tableWidget->horizontalHeader()->setHighlightSections(false);
    tableWidget->verticalHeader()->hide();
    connect(tableWidget->horizontalHeader(), &QHeaderView::sectionClicked, this, &FaceConfigForm::checkAll);
    // Queued, so OnReportEvent and the table rebuild run on this widget's thread whatever thread
    // called Update.
    connect(this, &FaceConfigForm::report_event, this, &FaceConfigForm::OnReportEvent, Qt::QueuedConnection);

    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_FACE_TASK);
}

FaceConfigForm::~FaceConfigForm()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_FACE_TASK);
    delete m_pLibList[0];
    delete m_pLibList[1];
}

void FaceConfigForm::Update(CEventBean* event)
{
    if (!event)
        return;
    // The service's event is copied, and the copy is what travels through the queued signal;
    // m_parcels.Hold registers it and returns the pointer that is emitted.
    emit report_event(m_parcels.Hold(new CEventBean(*event)));
}

void FaceConfigForm::OnReportEvent(CEventBean* pEvent)
{
    // The copy is taken back from m_parcels and deleted here whatever its type; a null pointer
    // skips the refresh.
    m_parcels.Take(pEvent);
    const bool tasks = pEvent && pEvent->type == kEventTasks;
    delete pEvent;
    if (tasks)
        RefreshTaskList();
}

void FaceConfigForm::RefreshTaskList()
{
    std::list<CFaceTaskInfo> tasks;
    // Fetches the tasks for the current tab's library type, then rebuilds the table from scratch,
    // so every check box is cleared and each row gets fresh widgets.
    CServiceManager::GetInstance()->FaceGetTaskList(static_cast<tagFaceLibType>(m_nLibType), tasks);
    tableWidget->clearContents();
    tableWidget->setRowCount(0);
    for (const CFaceTaskInfo& task : tasks) {
        const int row = tableWidget->rowCount();
        tableWidget->setRowCount(row + 1);
        SetTaskRow(row, task);
    }
}

void FaceConfigForm::SetTaskRow(int row, const CFaceTaskInfo& task)
{
    tableWidget->setCellWidget(row, kColCheck, new QCheckBox(tableWidget));

    QTableWidgetItem* name = FaceTaskTable::CentredItem(QString::fromStdString(task.strTaskName));
    // The task id rides on the Name cell; Edit, Delete and Enable read it back from here, and the
    // batch delete passes this column to CheckedRows.
    name->setData(Qt::UserRole, QVariant(qlonglong(task.lTaskId)));
    tableWidget->setItem(row, kColName, name);
    tableWidget->setItem(row, 2, FaceTaskTable::CentredItem(QString::fromStdString(CCommonUtil::GetLocalTimeString(task.startTime))));
    tableWidget->setItem(row, 3, FaceTaskTable::CentredItem(QString::fromStdString(CCommonUtil::GetLocalTimeString(task.endTime))));
    tableWidget->setItem(row, 4, FaceTaskTable::CentredItem(QString::fromStdString(task.strRemarks)));
    // Only nEnable == 1 reads Enable; any other value shows Disable, while the raw value is kept
    // for OnClickEnable.
    QTableWidgetItem* status = FaceTaskTable::CentredItem(task.nEnable == 1 ? tr("Enable") : tr("Disable"));
    status->setData(Qt::UserRole, task.nEnable);
    tableWidget->setItem(row, kColStatus, status);

    auto* cell = new QWidget(tableWidget);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    auto* edit = new QPushButton(cell);
    edit->setObjectName(QStringLiteral("ScenebtnEdit"));
    edit->setToolTip(tr("Edit"));
    auto* del = new QPushButton(cell);
    del->setObjectName(QStringLiteral("ScenebtnDel"));
    del->setToolTip(tr("Delete"));
    auto* state = new QPushButton(cell);
    state->setObjectName(QStringLiteral("ScenebtnState"));
    // The state button offers the opposite action: an enabled task shows the Disable icon and
    // tooltip, a disabled one shows Enable.
    if (task.nEnable == 1) {
        state->setStyleSheet(StateButtonStyle(QStringLiteral(":/pic/button/disable_normal.png"),
                                              QStringLiteral(":/pic/button/disable_active.png")));
        state->setToolTip(tr("Disable"));
    } else {
        state->setStyleSheet(StateButtonStyle(QStringLiteral(":/pic/button/enable_normal.png"),
                                              QStringLiteral(":/pic/button/enable_active.png")));
        state->setToolTip(tr("Enable"));
    }
    layout->addWidget(edit);
    layout->addWidget(del);
    layout->addWidget(state);
    connect(edit, &QPushButton::clicked, this, &FaceConfigForm::OnClickEdit);
    connect(del, &QPushButton::clicked, this, &FaceConfigForm::OnClickDelete);
    connect(state, &QPushButton::clicked, this, &FaceConfigForm::OnClickEnable);
    // No row is bound at connect time; the buttons must stay direct children of this cell widget,
    // because SenderRow finds the row from the clicked button's parent.
    tableWidget->setCellWidget(row, kColOperation, cell);
}

void FaceConfigForm::checkAll(int col)
{
    // Only the check-box column header selects or clears all rows; clicks on other headers do
    // nothing.
    if (col == kColCheck)
        FaceTaskTable::ToggleAll(tableWidget, kColCheck);
}

void FaceConfigForm::OnCurrentChanged(int index)
{
    // Guards against -1 from a click outside any tab and against any index beyond the two library
    // lists.
    if (index != 0 && index != 1)
        return;
    // For example, clicking the second tab gives index 1, so list 1 is set to type 1, m_nLibType
    // becomes 1 and the table shows type-1 tasks.
    m_pLibList[index]->SetLibType(index);
    m_nLibType = index;
    RefreshTaskList();
}

int FaceConfigForm::SenderRow() const
{
    auto* button = qobject_cast<QPushButton*>(sender());
    // -2 means no usable button sender; callers treat any negative row as nothing to do.
    if (!button || !button->parentWidget())
        return -2;
    // The cell widget's top-left corner, in the table's viewport coordinates, falls inside its own
    // cell; a point outside every cell gives row -1.
    return tableWidget->indexAt(button->parentWidget()->frameGeometry().topLeft()).row();
}

void FaceConfigForm::RunDialog(qint64 taskId)
{
    // Parented to the page so that it opens over the page's window.
    FaceConfigDlg dlg(taskId, m_nLibType, this);
    // The dialog's result is not looked at, and the table is not refreshed here.
    UiSeam::Exec(&dlg);
}

void FaceConfigForm::on_btnAdd_clicked()
{
    RunDialog(-1);
}

void FaceConfigForm::OnClickEdit()
{
    const int row = SenderRow();
    if (row < 0 || !tableWidget->item(row, kColName))
        return;
    RunDialog(tableWidget->item(row, kColName)->data(Qt::UserRole).toLongLong());
}

void FaceConfigForm::on_btnDel_clicked()
{
    std::list<CBatchTaskResult> rows = FaceTaskTable::CheckedRows(tableWidget, kColCheck, kColName);
    // When no box is checked, nothing is asked or deleted; the user only gets a hint.
    if (rows.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select at least one monitoring task.")));
        return;
    }
    // Only a result of 1 from the yes/no box goes on to the delete.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    const int r = CServiceManager::GetInstance()->FaceDeleteTaskInfoList(rows);
    // A non-zero code is turned into its message text; on 0 the list goes to ShowBatchResult.
    if (r != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
}

void FaceConfigForm::OnClickDelete()
{
    const int row = SenderRow();
    if (row < 0 || !tableWidget->item(row, kColName))
        return;
    // The id is read before the question, so it belongs to the row that was clicked and not to
    // whatever that row holds afterwards.
    const qint64 id = tableWidget->item(row, kColName)->data(Qt::UserRole).toLongLong();
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, tr("Do you want to delete it?")) != 1)
        return;
    std::list<CBatchTaskResult> rows;
    rows.emplace_back(id, 0);
    CServiceManager::GetInstance()->FaceDeleteTaskInfoList(rows);
}

void FaceConfigForm::OnClickEnable()
{
    if (!qobject_cast<QPushButton*>(sender()))
        return;
    const int row = SenderRow();
    if (row < 0) {
        Log(3, __LINE__, QStringLiteral("Invalid row [%1]").arg(row));
        return;
    }
    QTableWidgetItem* name = tableWidget->item(row, kColName);
    QTableWidgetItem* status = tableWidget->item(row, kColStatus);
    if (!name || !status) {
        Log(3, __LINE__, QStringLiteral("pItem is null"));
        return;
    }
    const qint64 id = name->data(Qt::UserRole).toLongLong();
    const int enabled = status->data(Qt::UserRole).toInt();
    // The whole task is fetched so that every field goes back unchanged except nEnable; if the
    // fetch fails, nothing changes.
    CFaceTaskInfo task;
    CServiceManager* svc = CServiceManager::GetInstance();
    if (svc->FaceGetTaskInfo(id, task) == 0) {
        // The flag comes from the Status cell, not from the fetched task: 0 becomes 1, and any
        // other value becomes 0.
        task.nEnable = enabled == 0 ? 1 : 0;
        svc->FaceModifyTaskInfo(task);
    }
}
