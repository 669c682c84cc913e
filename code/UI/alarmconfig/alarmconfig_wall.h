#pragma once
// "Alarm to Video Wall Task" tab of the alarm plan page: the alarm-to-wall tasks with their
// walls; add, edit, delete and filter.
#include "CServiceManager.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>

class AlarmConfigWallModel;
class CustomIconBtn;
class QFrame;
class SearchEdit;
class TableViewEx;

class AlarmConfigWall : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmConfigWall(QWidget* parent = nullptr);
    ~AlarmConfigWall() override;

    // Reloads the tasks.
    void RefreshTaskList();
    // Hook of the page's refresh; does nothing.
    void RefreshPage();

    int ReloadCount() const { return m_nReloads; }

    QFrame* ToolPanel = nullptr;
    CustomIconBtn* btnAdd = nullptr;
    CustomIconBtn* btnEdit = nullptr;
    CustomIconBtn* btnDel = nullptr;
    SearchEdit* oSearchEdit = nullptr;
    TableViewEx* oTableView = nullptr;
    AlarmConfigWallModel* Model() const { return m_pModel; }
    const QList<CVideoWallSceneInfo>& Tasks() const { return m_listTasks; }

private slots:
    void onAlarmTableViewHeaderClicked(int column);
    void mouseEnterEncView(QModelIndex index);
    void onFilter(QString str);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();

private:
    void RunEditor(qint64 taskId);
    void SetColumnWidths();

    int m_nReloads = 0;
    QList<CVideoWallSceneInfo> m_listTasks;
    AlarmConfigWallModel* m_pModel = nullptr;
};
