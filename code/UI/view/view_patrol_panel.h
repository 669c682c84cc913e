#pragma once
// Side panel of the enabled sequence resources: a sorted, filterable list to play, add, edit
// and delete them; rebuilt whenever the service reports a change of the sequences.
#include <QList>
#include <QModelIndex>
#include "svc_types.h"
#include "view_tree_panel.h"
#include <QPushButton>

class PatrolPanel : public ViewTreePanel
{
    Q_OBJECT
public:
    explicit PatrolPanel(QWidget* parent = nullptr);

    // Shows or hides the list's tool bar (add, edit, delete, play).
    void SetToolBarVisible(bool visible);
    void ShowPatrolToSelButton();
    bool GetCurrentPatrolId(qint64& id, bool warn);
    void SelectPatrol(COMMON_ID id);
    void ResetModelLater();
    void AddBindPatrol(COMMON_ID id);
    void DelBindPatrol(COMMON_ID id);
    bool IsBound(COMMON_ID id) const { return m_bindPatrols.contains(id); }

signals:
    void play_Patrol(COMMON_ID id);
    void delete_Patrol(COMMON_ID id);
    void PatrolToSel();
    void PatrolToAll();

public slots:
    // Rebuilds, then selects the sequence resource of that id.
    void OnSetSelectPatrol(COMMON_ID id);
    void ResetModel();

private slots:
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDoubleClickItem(QModelIndex& index);

protected:
    void Reload() override;
    QString ButtonTip(int button) const override;

private:
    QList<COMMON_ID> m_bindPatrols;
    QPushButton* m_btnPatrolToSel = nullptr;
    QPushButton* m_btnPatrolToAll = nullptr;
};
