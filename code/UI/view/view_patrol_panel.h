#pragma once
// Side panel of the enabled sequence resources: a sorted, filterable list to play, add, edit
// and delete them; rebuilt whenever the service reports a change of the sequences.
#include <QList>
#include <QModelIndex>
#include <QWidget>
#include "IObserver.h"
#include "svc_rec_common.h"
#include "svc_types.h"

class QFrame;
class QPushButton;
class SearchEdit;
class TreeModel;
class TreeViewEx;

class PatrolPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit PatrolPanel(QWidget* parent = nullptr);
    ~PatrolPanel() override;
    void Update(CEventBean* event) override;

    // Shows or hides the list's tool bar (add, edit, delete, play).
    void SetToolBarVisible(bool visible);
    void ShowPatrolToSelButton();
    bool GetCurrentPatrolId(qint64& id, bool warn);
    void SelectPatrol(COMMON_ID id);
    void ResetModelLater();
    void AddBindPatrol(COMMON_ID id);
    void DelBindPatrol(COMMON_ID id);
    bool IsBound(COMMON_ID id) const { return m_bindPatrols.contains(id); }
    void ClearFilter();
    TreeViewEx* TreeView() const { return m_treeView; }

signals:
    void play_Patrol(COMMON_ID id);
    void delete_Patrol(COMMON_ID id);
    void PatrolToSel();
    void PatrolToAll();
    void report_event(CEventBean* event);

public slots:
    // Rebuilds, then selects the sequence resource of that id.
    void OnSetSelectPatrol(COMMON_ID id);
    void ResetModel();

private slots:
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void on_Filter(QString str);
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnEventReport(CEventBean* event);
    void OnMouseOverTreeButton(int button);
    void OnDoubleClickItem(QModelIndex& index);

private:
    QList<COMMON_ID> m_bindPatrols;
    QFrame* m_toolBar = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnDel = nullptr;
    QPushButton* m_btnPatrolToSel = nullptr;
    QPushButton* m_btnPatrolToAll = nullptr;
    SearchEdit* m_searchEdit = nullptr;
    TreeViewEx* m_treeView = nullptr;
    TreeModel* m_pModel = nullptr;
    QString m_strFilter;
};
