#pragma once
// "Task Management": follows every recording download and recording-schedule configuration
// job that the service reports (event 69 on group 15).
#include "common_queued_parcels.h"
#include "dialog_ex.h"
#include "IObserver.h"
#include "svc_rec_common.h"
#include "download_task_row.h"
#include <QList>
#include <QModelIndex>

class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class DownloadInfoModel;
class RecDownloadTableView;
class TaskTreeModel;
class TaskTreeViewEx;

class TaskWindow : public DialogEx, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit TaskWindow(QWidget* parent = nullptr);
    ~TaskWindow() override;

    // 1 download tab, 2 batch-configuration tab; other values change nothing.
    void ShowTab(int tab);
    int CurrentTab() const;
    // True while a row is downloading (0) or waiting (3).
    bool HasRunningTask() const;
    // BatchTaskStop for every running row.
    void StopAllTasks();

    // Service thread: copies the event and its payload and hands them to the GUI thread.
    void Update(CEventBean* event) override;

    const QList<DownloadTaskRow*>& Rows() const { return m_rows; }
    DownloadInfoModel* DownloadModel() const { return m_pModel; }
    TaskTreeModel* TreeModel() const { return m_pTreeModel; }

signals:
    void report_event(CEventBean* event);
    void check_event();
    void update_status();

public slots:
    void onEventReport(CEventBean* event);
    void on_pushButtonStopAll_clicked();
    void on_pushButton_CleanFinishedTask_clicked();
    void OnBtnOpeartor(int row, int column);
    void OnBtnOpenFolderAndDel(int row, int column);
    void on_tableView_RecDownload_entered(const QModelIndex& index);
    void OnMouseLeaveView();
    void on_pushButtonClose_clicked();
    void OnShowConfigTab();
    void OnShowDownloadTab();
    void OnSelectAll();

private:
    // Frees a copy made by Update together with the record it carries.
    static void FreeEvent(CEventBean* event);
    QueuedParcels m_parcels;
    void BuildForm();
    void OnTaskReported(const CDownloadTaskBean& task);
    void OnJobStarted(int taskId, const std::list<CHN_ID>& channels);
    void OnJobResult(const CNewSubRecplanBean& result);
    void RemoveRow(int row);
    QString FullPath(const DownloadTaskRow& row) const;
    void PlayFile(const DownloadTaskRow& row);
    void OpenFolder(const QString& folder);
    void ShowMsg(int kind, const QString& text, int taskKind);

    struct Form
    {
        QPushButton* btn_Config = nullptr;
        QPushButton* btn_Download = nullptr;
        QWidget* tab_download = nullptr;
        QPushButton* pushButtonStopAll = nullptr;
        QPushButton* pushButton_CleanFinishedTask = nullptr;
        QLabel* label = nullptr;
        QFrame* frame_table = nullptr;
        QFrame* frame_Title = nullptr;
        QPushButton* btn_Check = nullptr;
        QPushButton* btn_ProjectName = nullptr;
        QPushButton* btn_StartEndTime = nullptr;
        QPushButton* btn_DownStatus = nullptr;
        QPushButton* btn_Operator = nullptr;
        RecDownloadTableView* tableView_RecDownload = nullptr;
        QWidget* tab_devmaintenance = nullptr;
        TaskTreeViewEx* treeView_device = nullptr;
        QFrame* frame = nullptr;
        QPushButton* pushButtonClose = nullptr;
    };
    Form* ui = nullptr;
    QList<DownloadTaskRow*> m_rows;   // index 0 newest
    DownloadInfoModel* m_pModel = nullptr;
    TaskTreeModel* m_pTreeModel = nullptr;
    QButtonGroup* m_pTabGroup = nullptr;
};
