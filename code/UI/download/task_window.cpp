/*
 * Runs the task-management dialog: a download table backed by m_rows and DownloadInfoModel, and a
 * schedule-configuration tree backed by TaskTreeModel, switched by two exclusive tab buttons.
 * Service events arrive in Update on the service's thread, are deep-copied with their payload and
 * parked in m_parcels, then cross to the GUI thread through the queued report_event signal into
 * onEventReport. That handler dispatches on the event's C code to OnTaskReported, OnJobStarted or
 * OnJobResult and frees the copy. Row buttons reach OnBtnOpeartor and OnBtnOpenFolderAndDel with
 * the clicked column, which selects the action; rows are owned by m_rows and freed on removal.
 */
#include "task_window.h"
#include "download_info_model.h"
#include "download_recdownload_tableview.h"
#include "download_task_tree_model.h"
#include "download_task_treeview_ex.h"
#include "download_rows.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Update copies only events of this type; every other type returns before any allocation.
constexpr int kEventTask = 69;
// Waiting counts as running, so queued tasks are stopped by StopAllTasks, kept by the
// finished-task cleanup and reported by HasRunningTask.
bool isRunning(int state)
{
    return state == DOWNLOAD_STATE_DOWNLOADING || state == DOWNLOAD_STATE_WAITING;
}
} // namespace

TaskWindow::TaskWindow(QWidget* parent) : DialogEx(parent), ui(new Form)
{
    BuildForm();
    // Both tab buttons share one style name and are made checkable so the exclusive group below
    // can hold exactly one of them checked.
    ui->btn_Config->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->btn_Download->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->btn_Config->setCheckable(true);
    ui->btn_Download->setCheckable(true);
    // Exclusivity is what CurrentTab relies on: checking one button unchecks the other.
    m_pTabGroup = new QButtonGroup(this);
    m_pTabGroup->setExclusive(true);
    m_pTabGroup->addButton(ui->btn_Config);
    m_pTabGroup->addButton(ui->btn_Download);
    ui->btn_Download->setChecked(true);

    // The model is given the address of m_rows itself, so row inserts and removals made here show
    // once Refresh or dataChanged is emitted.
    m_pModel = new DownloadInfoModel(ui->tableView_RecDownload, &m_rows);
    ui->tableView_RecDownload->setModel(m_pModel);
    // Created without a parent, so the destructor deletes it explicitly.
    m_pTreeModel = new TaskTreeModel(ui->treeView_device, nullptr);
    ui->treeView_device->setModel(m_pTreeModel);
    // Starts on the download tab, matching the checked btn_Download.
    ui->tab_devmaintenance->hide();

    // The first four widths equal the fixed widths of the header buttons built in BuildForm, which
    // stand in for the hidden horizontal header; columns 4 and 5 are handled by OnBtnOpeartor, 6
    // and 7 by OnBtnOpenFolderAndDel.
    const int widths[] = {20, 350, 200, 150, 60, 50, 50, 40};
    for (int c = 0; c < 8; ++c)
        ui->tableView_RecDownload->setColumnWidth(c, widths[c]);
    ui->tableView_RecDownload->verticalHeader()->setDefaultSectionSize(46);
    ui->tableView_RecDownload->horizontalHeader()->hide();
    ui->tableView_RecDownload->setAlternatingRowColors(false);
    ui->tableView_RecDownload->setSelectionMode(QAbstractItemView::NoSelection);

    // Queued, so onEventReport runs in this object's thread even though Update emits from the
    // service thread.
    connect(this, &TaskWindow::report_event, this, &TaskWindow::onEventReport, Qt::QueuedConnection);
    connect(ui->tableView_RecDownload, &RecDownloadTableView::btn_operator, this, &TaskWindow::OnBtnOpeartor);
    connect(ui->tableView_RecDownload, &RecDownloadTableView::btn_openfolder_del, this,
            &TaskWindow::OnBtnOpenFolderAndDel);
    connect(ui->tableView_RecDownload, &RecDownloadTableView::mouse_over_reset, this, &TaskWindow::OnMouseLeaveView);
    connect(ui->btn_Config, &QPushButton::clicked, this, &TaskWindow::OnShowConfigTab);
    connect(ui->btn_Download, &QPushButton::clicked, this, &TaskWindow::OnShowDownloadTab);
    connect(ui->btn_Check, &QPushButton::clicked, this, &TaskWindow::OnSelectAll);
    // The header's check button selects all rows through the model's CheckAll.
    connect(this, &TaskWindow::check_event, m_pModel, &DownloadInfoModel::CheckAll);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DOWNLOAD);

    // These style names are set after BuildForm, whose connectSlotsByName call has already bound
    // the on_..._clicked slots through the original object names; renaming before that call would
    // leave those slots unconnected.
    ui->pushButtonStopAll->setObjectName(QStringLiteral("IconToolBtn"));
    ui->pushButton_CleanFinishedTask->setObjectName(QStringLiteral("IconToolBtn_Del"));
    for (QPushButton* b : {ui->btn_Check, ui->btn_ProjectName, ui->btn_StartEndTime, ui->btn_DownStatus,
                           ui->btn_Operator})
        b->setObjectName(QStringLiteral("HeaderBtn"));
    ui->pushButtonClose->setObjectName(QStringLiteral("btnOk"));
    ui->pushButtonStopAll->setIcon(QIcon(QStringLiteral(":/pic/minibtn/stop_normal.png")));
}

TaskWindow::~TaskWindow()
{
    // Detached first so that no further service events are delivered while the models and rows are
    // freed.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DOWNLOAD);
    delete m_pModel;
    m_pModel = nullptr;
    delete ui;
    // Each DownloadTaskRow is owned by this window; qDeleteAll frees them after the model that
    // points at the list is gone.
    qDeleteAll(m_rows);
    m_rows.clear();
    delete m_pTreeModel;
}

// Stacks, top to bottom: a spacer, the tab buttons, the download tab (toolbar, header frame,
// table), the configuration tab with its tree, an empty frame and the close row. Both tabs are
// added; the constructor hides the configuration one.
void TaskWindow::BuildForm()
{
    setObjectName(QStringLiteral("TaskWindow"));
    resize(1020, 713);
    setWindowTitle(tr("Task Management"));
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(10);
    outer->setContentsMargins(14, 14, 14, 20);
    outer->addItem(new QSpacerItem(989, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto* tabs = new QHBoxLayout;
    ui->btn_Config = new QPushButton(tr("Batch Configuration"), this);
    ui->btn_Config->setObjectName(QStringLiteral("btn_Config"));
    ui->btn_Download = new QPushButton(tr("Recording Download"), this);
    ui->btn_Download->setObjectName(QStringLiteral("btn_Download"));
    for (QPushButton* b : {ui->btn_Config, ui->btn_Download}) {
        b->setMinimumWidth(200);
        tabs->addWidget(b);
    }
    tabs->addItem(new QSpacerItem(578, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(tabs);

    ui->tab_download = new QWidget(this);
    ui->tab_download->setObjectName(QStringLiteral("tab_download"));
    auto* dl = new QVBoxLayout(ui->tab_download);
    dl->setSpacing(10);
    dl->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    tools->setSpacing(4);
    ui->pushButtonStopAll = new QPushButton(tr("Stop Download"), ui->tab_download);
    ui->pushButtonStopAll->setObjectName(QStringLiteral("pushButtonStopAll"));
    tools->addWidget(ui->pushButtonStopAll);
    tools->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->pushButton_CleanFinishedTask = new QPushButton(ui->tab_download);
    ui->pushButton_CleanFinishedTask->setObjectName(QStringLiteral("pushButton_CleanFinishedTask"));
    ui->pushButton_CleanFinishedTask->setToolTip(tr("Clear Finished Tasks"));
    tools->addWidget(ui->pushButton_CleanFinishedTask);
    ui->label = new QLabel(tr("Clear Finished Tasks"), ui->tab_download);
    ui->label->setObjectName(QStringLiteral("label"));
    tools->addWidget(ui->label);
    dl->addLayout(tools);

    ui->frame_table = new QFrame(ui->tab_download);
    ui->frame_table->setObjectName(QStringLiteral("frame_table"));
    auto* ft = new QVBoxLayout(ui->frame_table);
    ft->setSpacing(0);
    ft->setContentsMargins(0, 0, 0, 0);
    ui->frame_Title = new QFrame(ui->frame_table);
    ui->frame_Title->setObjectName(QStringLiteral("frame_Title"));
    auto* title = new QHBoxLayout(ui->frame_Title);
    title->setSpacing(0);
    title->setContentsMargins(0, 0, 0, 0);
    // Header buttons are appended left to right and take no focus, so clicking one does not pull
    // focus from the table.
    auto header = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, ui->frame_Title);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        title->addWidget(b);
        return b;
    };
    ui->btn_Check = header(QStringLiteral("√"), "btn_Check");
    ui->btn_Check->setFixedSize(20, 30);
    ui->btn_ProjectName = header(tr("File Name"), "btn_ProjectName");
    ui->btn_ProjectName->setFixedWidth(350);
    ui->btn_StartEndTime = header(tr("Start and End Time"), "btn_StartEndTime");
    ui->btn_StartEndTime->setFixedWidth(200);
    ui->btn_DownStatus = header(tr("Download Progress"), "btn_DownStatus");
    ui->btn_DownStatus->setFixedWidth(150);
    ui->btn_Operator = header(tr("Operation"), "btn_Operator");
    ft->addWidget(ui->frame_Title);
    ui->tableView_RecDownload = new RecDownloadTableView(ui->frame_table);
    ui->tableView_RecDownload->setObjectName(QStringLiteral("tableView_RecDownload"));
    ui->tableView_RecDownload->setFrameShape(QFrame::NoFrame);
    ui->tableView_RecDownload->setLineWidth(0);
    ft->addWidget(ui->tableView_RecDownload);
    dl->addWidget(ui->frame_table);
    outer->addWidget(ui->tab_download);

    ui->tab_devmaintenance = new QWidget(this);
    ui->tab_devmaintenance->setObjectName(QStringLiteral("tab_devmaintenance"));
    auto* dm = new QVBoxLayout(ui->tab_devmaintenance);
    dm->setContentsMargins(0, 0, 0, 0);
    ui->treeView_device = new TaskTreeViewEx(ui->tab_devmaintenance);
    ui->treeView_device->setObjectName(QStringLiteral("treeView_device"));
    ui->treeView_device->setFrameShape(QFrame::StyledPanel);
    ui->treeView_device->setFrameShadow(QFrame::Plain);
    dm->addWidget(ui->treeView_device);
    outer->addWidget(ui->tab_devmaintenance);

    ui->frame = new QFrame(this);
    ui->frame->setObjectName(QStringLiteral("frame"));
    ui->frame->setFrameShape(QFrame::StyledPanel);
    ui->frame->setFrameShadow(QFrame::Raised);
    auto* fl = new QVBoxLayout(ui->frame);
    fl->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(ui->frame);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(14);
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->pushButtonClose = new QPushButton(tr("Close"), this);
    ui->pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    bottom->addWidget(ui->pushButtonClose);
    outer->addLayout(bottom);
    // Must stay last: it binds on_<objectName>_<signal> slots by the names given above.
    QMetaObject::connectSlotsByName(this);
}

// Checking the matching button keeps CurrentTab right when the tab is switched from code rather
// than by a click.
void TaskWindow::ShowTab(int tab)
{
    if (tab == 1) {
        ui->tab_devmaintenance->hide();
        ui->tab_download->show();
        ui->btn_Download->setChecked(true);
    } else if (tab == 2) {
        ui->tab_devmaintenance->show();
        ui->tab_download->hide();
        ui->btn_Config->setChecked(true);
    }
}

// Read from the button state, not from tab visibility; with the exclusive group it is 2 only while
// btn_Config is checked.
int TaskWindow::CurrentTab() const
{
    return ui->btn_Config->isChecked() ? 2 : 1;
}

void TaskWindow::OnShowDownloadTab()
{
    ShowTab(1);
}

void TaskWindow::OnShowConfigTab()
{
    ShowTab(2);
}

bool TaskWindow::HasRunningTask() const
{
    for (const DownloadTaskRow* r : m_rows)
        if (isRunning(r->task.state))
            return true;
    return false;
}

// Only asks the service to stop; row states change later, when OnTaskReported receives the new
// state.
void TaskWindow::StopAllTasks()
{
    for (const DownloadTaskRow* r : m_rows)
        if (isRunning(r->task.state))
            CServiceManager::GetInstance()->BatchTaskStop(r->task.taskId);
}

void TaskWindow::Update(CEventBean* event)
{
    if (!event || event->type != kEventTask)
        return;
    // The copy gets its own payload, so the queued handler never reads memory that belongs to the
    // caller's event.
    auto* copy = new CEventBean(*event);
    // B carries a pointer as an integer and C names its type: 1 a download task record, 2 a
    // channel list, 3 a schedule result.
    void* payload = reinterpret_cast<void*>(static_cast<quintptr>(event->B));
    switch (event->C) {
    case 1: {
        auto* t = new CDownloadTaskBean;
        // A null payload still yields a default-constructed record, so onEventReport can
        // dereference B without a check.
        if (payload)
            *t = *static_cast<CDownloadTaskBean*>(payload);
        copy->B = static_cast<long long>(reinterpret_cast<quintptr>(t));
        break;
    }
    case 2: {
        auto* l = payload ? new std::list<CHN_ID>(*static_cast<std::list<CHN_ID>*>(payload))
                          : new std::list<CHN_ID>;
        copy->B = static_cast<long long>(reinterpret_cast<quintptr>(l));
        break;
    }
    case 3: {
        auto* r = new CNewSubRecplanBean;
        if (payload)
            *r = *static_cast<CNewSubRecplanBean*>(payload);
        copy->B = static_cast<long long>(reinterpret_cast<quintptr>(r));
        break;
    }
    default:
        // Other C codes are dropped here, so every queued copy carries a payload that FreeEvent
        // and onEventReport know how to delete.
        delete copy;
        return;
    }
    // The copy is handed to m_parcels together with FreeEvent, which frees it and its payload;
    // onEventReport calls Take on the same pointer before using it.
    emit report_event(m_parcels.Hold(copy, &TaskWindow::FreeEvent));
}

// Must switch on the same C codes as Update, since the payload's type is known only from C.
void TaskWindow::FreeEvent(CEventBean* event)
{
    void* payload = reinterpret_cast<void*>(static_cast<quintptr>(event->B));
    switch (event->C) {
    case 1:
        delete static_cast<CDownloadTaskBean*>(payload);
        break;
    case 2:
        delete static_cast<std::list<CHN_ID>*>(payload);
        break;
    case 3:
        delete static_cast<CNewSubRecplanBean*>(payload);
        break;
    default:
        break;
    }
    delete event;
}

// Runs on the GUI thread; after dispatch it deletes the payload and the copy itself and then emits
// update_status.
void TaskWindow::onEventReport(CEventBean* event)
{
    // The parcel is taken back from m_parcels first, before this handler deletes the copy itself.
    m_parcels.Take(event);
    if (!event)
        return;
    void* payload = reinterpret_cast<void*>(static_cast<quintptr>(event->B));
    switch (event->C) {
    case 1: {
        auto* t = static_cast<CDownloadTaskBean*>(payload);
        OnTaskReported(*t);
        delete t;
        break;
    }
    case 2: {
        auto* l = static_cast<std::list<CHN_ID>*>(payload);
        // The task id travels in the low 32 bits of A.
        OnJobStarted(int(event->A & 0xFFFFFFFF), *l);
        delete l;
        break;
    }
    case 3: {
        auto* r = static_cast<CNewSubRecplanBean*>(payload);
        OnJobResult(*r);
        delete r;
        break;
    }
    default:
        break;
    }
    delete event;
    emit update_status();
}

// taskKind goes to the popup unchanged; callers here pass 1 for download messages, 2 for schedule
// configuration and -1 for warnings and failures.
void TaskWindow::ShowMsg(int kind, const QString& text, int taskKind)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(kind, text, QByteArray(), taskKind, QByteArray()));
}

// A report for a known task id updates that row in place and repaints only model columns 3 to 5; a
// report for an unknown id creates a row only in the waiting state, so other reports for rows
// already removed do not bring them back.
void TaskWindow::OnTaskReported(const CDownloadTaskBean& task)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        DownloadTaskRow* row = m_rows[i];
        if (row->task.taskId != task.taskId)
            continue;
        row->task = task;
        emit m_pModel->dataChanged(m_pModel->index(i, 3), m_pModel->index(i, 5));
        const QString name = QString::fromStdString(row->strChnName);
        if (task.state == DOWNLOAD_STATE_FINISHED)
            ShowMsg(3, tr("Recording download(%1) completed.").arg(name), 1);
        else if (task.state == DOWNLOAD_STATE_STOPPED)
            ShowMsg(3, tr("Recording download(%1) stopped.").arg(name), 1);
        else if (task.state == DOWNLOAD_STATE_FAILED)
            ShowMsg(0, tr("Recording download(%1) failed: %2").arg(name, TxtErrCode::GetInstance()->GetText(task.nErrorCode)),
                    -1);
        return;
    }
    if (task.state != DOWNLOAD_STATE_WAITING)
        return;
    auto* row = new DownloadTaskRow;
    row->task = task;
    CChannelBean chn;
    // On lookup failure the name stays empty, and the messages show an empty name.
    if (CServiceManager::GetInstance()->GetChnInfo(task.chnId, chn) == 0)
        row->strChnName = chn.name;
    // Inserting at the front shifts every existing row index by one, which Refresh hands on to the
    // view.
    m_rows.insert(0, row);
    m_pModel->Refresh();
    ShowMsg(3, tr("A recording download task is created(%1).").arg(QString::fromStdString(row->strChnName)), 1);
}

// Adds one tree task with a waiting child per channel, then resets the model and re-expands the
// tasks that were open plus the new one.
void TaskWindow::OnJobStarted(int taskId, const std::list<CHN_ID>& channels)
{
    ShowMsg(3, tr("Started to configure recording schedules."), 2);
    QList<TaskTreeItem> values;
    for (CHN_ID chn : channels) {
        CDeviceBean dev;
        // The device id is the channel id's low 32 bits read as signed and widened: a low half of
        // 0xFFFFFFFF gives -1.
        CServiceManager::GetInstance()->DevGetElement(static_cast<long long>(static_cast<int32_t>(chn & 0xFFFFFFFF)), dev);
        TaskTreeItem v;
        v.kind = 2;
        v.taskId = taskId;
        v.devType = QString::fromStdString(dev.model);
        v.address = QString::fromStdString(dev.address);
        v.label = v.devType + v.address;
        v.progress = 0;
        v.statusText = tr("Waiting");
        v.status = 1;
        v.chnId = chn;
        values.append(v);
    }
    TaskTreeItem* task = m_pTreeModel->AddTask(taskId, values, 2);
    QList<TaskTreeItem*> expanded;
    for (TaskTreeItem* t : m_pTreeModel->Root()->children)
        if (t->expanded && t != task)
            expanded.append(t);
    // The reset drops the view's expansion state, which is why the expanded tasks were collected
    // just before it.
    m_pTreeModel->BeginReset();
    m_pTreeModel->EndReset();
    m_pTreeModel->HideEmptyTaskNodes();
    // The new task is expanded as well, so its channels are visible at once.
    expanded.append(task);
    for (TaskTreeItem* t : expanded)
        ui->treeView_device->expand(m_pTreeModel->index(t->Row(), 0));
    ui->treeView_device->viewport()->update();
}

// The matching channel under the matching task gets the result text, 100 percent and status 0 on
// success or 2 on failure; then the view is reset and each task's open state restored.
void TaskWindow::OnJobResult(const CNewSubRecplanBean& result)
{
    const QString text = result.result == 0 ? tr("Succeeded.") : TxtErrCode::GetInstance()->GetText(result.result);
    QList<bool> shown;
    TaskTreeItem* root = m_pTreeModel->Root();
    for (int r = 0; r < root->ChildCount(); ++r) {
        TaskTreeItem* task = root->Child(r);
        if (task->taskId == int(result.taskId))
            for (TaskTreeItem* c : task->children)
                if (c->chnId == result.chnId) {
                    c->statusText = text;
                    c->status = result.result == 0 ? 0 : 2;
                    c->progress = 100;
                    break;
                }
        // Every task item is marked expanded, but what is recorded is the view's own state, which
        // the second loop writes back to both item and view.
        task->SetExpanded(true);
        shown.append(ui->treeView_device->isExpanded(m_pTreeModel->index(r, 0)));
    }
    // reset collapses every row, so the recorded states are reapplied below.
    ui->treeView_device->reset();
    for (int r = 0; r < root->ChildCount(); ++r) {
        const bool on = r < shown.size() && shown[r];
        root->Child(r)->SetExpanded(on);
        ui->treeView_device->setExpanded(m_pTreeModel->index(r, 0), on);
    }
}

void TaskWindow::on_pushButtonStopAll_clicked()
{
    // The checked list holds task ids and is shared with the model by reference; clearing it below
    // unchecks every row.
    QList<int>& checked = m_pModel->CheckedList();
    if (checked.isEmpty()) {
        ShowMsg(1, tr("Please select at least one record."), -1);
        return;
    }
    for (const DownloadTaskRow* r : m_rows)
        if (isRunning(r->task.state) && checked.contains(int(r->task.taskId)))
            CServiceManager::GetInstance()->BatchTaskStop(r->task.taskId);
    checked.clear();
    m_pModel->Refresh();
}

void TaskWindow::RemoveRow(int row)
{
    delete m_rows.takeAt(row);
    m_pModel->Refresh();
}

void TaskWindow::on_pushButton_CleanFinishedTask_clicked()
{
    // Walks backwards because RemoveRow shifts later rows down; walking forwards would skip the
    // row after each removal.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        if (isRunning(m_rows[i]->task.state))
            continue;
        CServiceManager::GetInstance()->AvRecordDownloadTaskClear(m_rows[i]->task.taskId);
        RemoveRow(i);
    }
}

// Folder and file name are joined as stored, and the joined string is passed through
// ConvertFolderPath.
QString TaskWindow::FullPath(const DownloadTaskRow& row) const
{
    QString path;
    CCommonUtil::ConvertFolderPath(QString::fromLocal8Bit(row.task.strFolder.c_str())
                                       + QString::fromLocal8Bit(row.task.strFileName.c_str()),
                                   path);
    return path;
}

// Column 4 plays a stopped task's file; column 5 stops a running task, plays a finished one, or
// restarts a stopped one.
void TaskWindow::OnBtnOpeartor(int row, int column)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const DownloadTaskRow& r = *m_rows[row];
    const int state = r.task.state;
    if (column == 4) {
        if (state == DOWNLOAD_STATE_STOPPED)
            PlayFile(r);
    } else if (column == 5) {
        if (isRunning(state)) {
            CServiceManager::GetInstance()->BatchTaskStop(r.task.taskId);
        } else if (state == DOWNLOAD_STATE_FINISHED) {
            PlayFile(r);
        } else if (state == DOWNLOAD_STATE_STOPPED) {
            // The restart copy resets progress, sizes and times to zero and goes in as waiting, so
            // the task shows from the start.
            CDownloadTaskBean again = r.task;
            again.progress = 0;
            again.state = DOWNLOAD_STATE_WAITING;
            again.llDownloadedSize = 0;
            again.nDownloadedSec = 0;
            again.nRemainSec = 0;
            // The file name sent is the one GetRecordFileChnName derives from the stored name.
            again.strFileName = CCommonUtil::GetRecordFileChnName(again.strFileName);
            // A refused resume is told, as a refused start is.
            if (const int r = CServiceManager::GetInstance()->AvRecordReDownload(again))
                ShowMsg(0, DownloadRows::StartFailureText(r), -1);
        }
    }
}

// Column 7 stops the task if it runs, clears it in the service and removes its row; column 6
// reveals the file or opens its folder.
void TaskWindow::OnBtnOpenFolderAndDel(int row, int column)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const DownloadTaskRow& r = *m_rows[row];
    if (column == 7) {
        if (isRunning(r.task.state))
            CServiceManager::GetInstance()->BatchTaskStop(r.task.taskId);
        CServiceManager::GetInstance()->AvRecordDownloadTaskClear(r.task.taskId);
        // After RemoveRow the reference r points at freed memory, so the branch returns at once.
        RemoveRow(row);
        return;
    }
    if (column != 6)
        return;
    QString folder;
    CCommonUtil::ConvertFolderPath(QString::fromLocal8Bit(r.task.strFolder.c_str()), folder);
    const QString file = folder + QString::fromLocal8Bit(r.task.strFileName.c_str());
    auto exists = [](const QString& p) { return CCommonUtil::FindFileExists(p.toUtf8().toStdString()) == 1; };
    const int state = r.task.state;
    // For states 1 and 2 an existing file is selected in the file manager.
    if ((state == 1 || state == 2) && exists(file)) {
        CCommonUtil::SelectAssignedFile(file);
        return;
    }
    // In state 0, which HasRunningTask counts as downloading, the full name is tried and then the
    // name without its extension.
    if (state == 0) {
        if (exists(file)) {
            CCommonUtil::SelectAssignedFile(file);
            return;
        }
        const int dot = file.lastIndexOf(QLatin1Char('.'));
        // Only a dot after the last slash counts as an extension: /d/a.mp4 gives /d/a, while
        // /d.x/a stays whole.
        const QString stem = dot > file.lastIndexOf(QLatin1Char('/')) ? file.left(dot) : file;
        if (exists(stem)) {
            CCommonUtil::SelectAssignedFile(stem);
            return;
        }
    }
    // Any other state, or a file not found, falls back to opening the folder.
    OpenFolder(folder);
}

// Only a regular recording file inside the download folder is handed to the desktop to play;
// anything else opens the row's folder.
void TaskWindow::PlayFile(const DownloadTaskRow& row)
{
    QString folder;
    CCommonUtil::ConvertFolderPath(QString::fromLocal8Bit(row.task.strFolder.c_str()), folder);
    const QFileInfo info(FullPath(row));
    CRecordParam cfg;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, &cfg);
    // canonicalPath is empty for a path that does not exist, and the isEmpty checks then send the
    // request to the folder instead.
    const QString root = QDir(QString::fromStdString(cfg.strDownloadPath)).canonicalPath();
    const QString real = info.canonicalFilePath();
    const QString suffix = QFileInfo(real).suffix().toLower();
    // Appending '/' to the root makes a sibling such as root2/f.mp4 fail the prefix test; links
    // and .. parts are already resolved by the canonical paths.
    if (!root.isEmpty() && !real.isEmpty() && QFileInfo(real).isFile()
        && (suffix == QLatin1String("mp4") || suffix == QLatin1String("ts"))
        && real.startsWith(root + QLatin1Char('/'))) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(real)))
            ShowMsg(1, tr("Failed to open."), -1);
        return;
    }
    OpenFolder(folder);
}

void TaskWindow::OpenFolder(const QString& folder)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        ShowMsg(1, tr("Failed to open."), -1);
}

void TaskWindow::on_tableView_RecDownload_entered(const QModelIndex& index)
{
    m_pModel->SetHoverRow(index.row());
}

void TaskWindow::OnMouseLeaveView()
{
    // -1 clears the model's hover row when the mouse leaves the table.
    m_pModel->SetHoverRow(-1);
}

void TaskWindow::on_pushButtonClose_clicked()
{
    close();
}

void TaskWindow::OnSelectAll()
{
    emit check_event();
}
