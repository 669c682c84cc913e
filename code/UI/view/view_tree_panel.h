#pragma once
// Side panel of the view area: a tool bar (Add, Edit, Delete and the subclass's own buttons), a
// search box and a tree with hover buttons; rebuilt whenever the service reports a change of the
// listed resources.
#include <QModelIndex>
#include <QWidget>
#include "IObserver.h"
#include "svc_enums.h"
#include "svc_rec_common.h"

class QFrame;
class QPushButton;
class SearchEdit;
class TreeModel;
class TreeViewEx;

class ViewTreePanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    ViewTreePanel(tagEventGroup eventGroup, int eventType, QWidget* parent = nullptr);
    ~ViewTreePanel() override;
    void Update(CEventBean* event) override;

    // Clears the search box and shows the whole list.
    void ClearFilter();
    TreeViewEx* TreeView() const { return m_treeView; }

protected:
    // A tool bar button placed after the ones before it.
    QPushButton* AddToolButton(const char* name);
    // Starts following the service's events; called once the tree is first built.
    void Listen();
    // Rebuilds the tree after a reported change.
    virtual void Reload() = 0;
    // Tool tip of a hover button of the tree's nodes; empty for none.
    virtual QString ButtonTip(int button) const = 0;

    QFrame* m_toolBar = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnDel = nullptr;
    SearchEdit* m_searchEdit = nullptr;
    TreeViewEx* m_treeView = nullptr;
    TreeModel* m_pModel = nullptr;
    QString m_strFilter;

private slots:
    void on_Filter(QString str);
    void OnEventReport();
    void OnMouseOverTreeButton(int button);

private:
    const tagEventGroup m_nEventGroup;
    const int m_nEventType;
    bool m_bListening = false;
};
