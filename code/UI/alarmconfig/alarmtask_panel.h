#pragma once
// Tree of the video walls with their alarm-to-wall tasks: at most one task picked per wall,
// tasks added and edited from the tree.
#include "CServiceManager.h"
#include "IObserver.h"
#include "tree_item.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>
#include <map>

class TreeModel;
class TreeViewEx;
class QVBoxLayout;

class AlarmTaskPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit AlarmTaskPanel(QWidget* parent = nullptr);
    ~AlarmTaskPanel() override;

    void Update(CEventBean* event) override;

    void SetCheckedTasks(const QList<qint64>& tasks);
    void RefreshTasks();
    void GetCheckedTasks(QList<qint64>& tasks) const;

    TreeViewEx* treeView = nullptr;
    TreeModel* Model() const { return m_pModel; }

signals:
    void update_signal();
    void link_wall_changed(qint32& lOtherActionCount);

public slots:
    void on_pushTreeItemButton(long buttonId, QModelIndex& index);
    void OnUpdate();

private:
    void AddWallNode(const CVideoWallInfo& wall);
    void AddTaskNode(const CVideoWallSceneInfo& task, TreeItem* wallItem);
    bool RunEditor(qint64 taskId, qint64 wallId);

    QVBoxLayout* verticalLayout = nullptr;
    TreeModel* m_pModel = nullptr;
    std::map<WALL_ID, COMMON_ID> m_selected;   // wall -> its picked task
};
