#pragma once
// Tree of the device groups on the Group tab, with add, edit and delete; the default group
// (1) is kept apart.
#include "CServiceManager.h"
#include <QModelIndex>
#include <QWidget>

class QFrame;
class QPushButton;
class TreeModel;
class TreeViewEx;

namespace Ui {
struct DevManageGroup
{
    QFrame* frame = nullptr;
    QFrame* ToolPanel = nullptr;
    QPushButton* oAddGroupBtn = nullptr;
    QPushButton* oModifyGroupBtn = nullptr;
    QPushButton* oDelGroupBtn = nullptr;
    ::TreeViewEx* treeView = nullptr;

    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);
};
} // namespace Ui

class DevManageGroup : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit DevManageGroup(QWidget* parent = nullptr);
    ~DevManageGroup() override;

    void Update(CEventBean* event) override;
    void RefreshRights();
    void UpdateByPermission() { RefreshRights(); }
    void ModifyGroup(ORG_ID id);
    void DeleteGroup(ORG_ID id);

    const Ui::DevManageGroup* Form() const { return ui; }
    TreeModel* Model() const { return m_pTreeModel; }

signals:
    void sendGroupId(ORG_ID id);

public slots:
    void refreshGroupList();
    void groupEventReport(const CEventBean& event);

private slots:
    void on_oAddGroupBtn_clicked();
    void on_oModifyGroupBtn_clicked();
    void on_oDelGroupBtn_clicked();
    void on_pushTreeItemButton(long button, QModelIndex& index);

private:
    bool CanManage() const;
    // Edit and Delete: the device right and a group other than the default one.
    void UpdateItemButtons(ORG_ID current);

    Ui::DevManageGroup* ui = nullptr;
    TreeModel* m_pTreeModel = nullptr;
    ORG_ID m_lCurrent = -1;
};
