#pragma once
// "Alarm to Video Wall Task" tab of the alarm plan page: the alarm-to-wall tasks with their
// walls; add, edit, delete and filter.
#include "CServiceManager.h"
#include "alarmconfig_listpage.h"
#include <QList>

class AlarmConfigWallModel;

class AlarmConfigWall : public AlarmConfigListPage
{
    Q_OBJECT
public:
    explicit AlarmConfigWall(QWidget* parent = nullptr);
    ~AlarmConfigWall() override;

    // Reloads the tasks.
    void RefreshTaskList();

    int ReloadCount() const { return m_nReloads; }

    AlarmConfigWallModel* Model() const { return m_pModel; }
    const QList<CVideoWallSceneInfo>& Tasks() const { return m_listTasks; }

private slots:
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();

private:
    void RunEditor(qint64 taskId);

    int m_nReloads = 0;
    QList<CVideoWallSceneInfo> m_listTasks;
    AlarmConfigWallModel* m_pModel = nullptr;
};
