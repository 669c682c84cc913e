#pragma once
// Member devices of one device group, beside the group tree of the Group tab: import cameras,
// rename, remove, remote configuration, kept current from the service's events.
#include "common_queued_parcels.h"
#include "IObserver.h"
#include "device_group_dev_bean.h"
#include "svc_rec_common.h"
#include "svc_types.h"
#include <QModelIndex>
#include <QWidget>

class CustomIconBtn;
class GroupDevModelEx;
class QAction;
class QFrame;
class SearchEdit;
class TableViewEx;

class GroupShowDev : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit GroupShowDev(QWidget* parent = nullptr);
    ~GroupShowDev() override;

    // Applies the device-management right (28) to the tool bar.
    void RefreshPage();
    void RefreshRights() { RefreshPage(); }
    ORG_ID GetGroupId() const { return m_lGroupId; }
    ORG_ID CurrentGroup() const { return m_lGroupId; }
    TableViewEx* Table() const { return oGroupTableView; }
    GroupDevModelEx* Model() const { return m_pModel; }

    void Update(CEventBean* event) override;

    // The shown group; the default group 1 until another is chosen.
    ORG_ID m_lGroupId = 1;

public slots:
    void showCamera(ORG_ID groupId);

signals:
    void report_event(CEventBean* event);

private slots:
    void on_oGroupAddBtn_clicked();
    void on_oGroupModifyBtn_clicked();
    void on_oGroupDelBtn_clicked();
    void on_oGroupConfigBtn_clicked();
    void on_oGroupTableView_doubleClicked(QModelIndex index);
    void on_remoteCfg();
    void on_restart();
    void showGroupViewContextMenu();
    void mouseEnterGroupDevView(QModelIndex index);
    void onGroupTableViewHeaderClicked(int column);
    void onFilter(QString text);
    void OnEventReport(CEventBean* event);

private:
    // The first row, in row order, whose device is ticked; -1 when none.
    int FirstCheckedRow() const;

    QList<CGroupDevBean> m_listRows;
    QueuedParcels m_parcels;
    GroupDevModelEx* m_pModel = nullptr;
    QAction* m_pCfgAction = nullptr;
    QAction* m_pRestartAction = nullptr;

    QFrame* verticalFrame = nullptr;
    QFrame* ToolPanel = nullptr;
    CustomIconBtn* oGroupAddBtn = nullptr;
    CustomIconBtn* oGroupModifyBtn = nullptr;
    CustomIconBtn* oGroupDelBtn = nullptr;
    CustomIconBtn* oGroupConfigBtn = nullptr;
    SearchEdit* oSearchWidget = nullptr;
    TableViewEx* oGroupTableView = nullptr;
};
