#pragma once
// Saved views of the live and playback side panels: "Default View" and "Custom View" groups
// with hover buttons to play, rename, delete, add and start a sequence display of views;
// rebuilt whenever the service reports that the views changed.
#include <QList>
#include <QModelIndex>
#include <QWidget>
#include "IObserver.h"
#include "svc_rec_common.h"
#include "svc_rec_view.h"

class QAction;
class QFrame;
class QPushButton;
class SearchEdit;
class TreeItem;
class TreeModel;
class TreeViewEx;

class ViewPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit ViewPanel(QWidget* parent = nullptr);
    ~ViewPanel() override;
    void Update(CEventBean* event) override;

    // Rebuilds the tree for the panel's mode.
    void LoadViews();
    // Shows or hides the list's tool bar (add, edit, delete); never shown in playback mode.
    void SetToolBarVisible(bool visible);
    // Value of the current node: a view id, -1 "Default View" or none, -2 "Custom View".
    COMMON_ID GetCurrentViewId();
    // Clears the search box and shows the whole list.
    void ClearFilter();
    TreeViewEx* TreeView() const { return m_treeView; }

    // Set (to 1) by the playback page before its first LoadViews.
    int m_bPlaybackMode = 0;

signals:
    void play_view(CViewBean& view);
    void seq_display_default_view(CViewBean& view, int interval);
    void seq_display_custom_views(QList<COMMON_ID>& views, int interval);
    void delete_view(int id);
    void selview_changed();
    void report_event(CEventBean* event);

public slots:
    // Makes a copy of the view the current one and rebuilds the tree.
    void setCurView(CViewBean view);

private slots:
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void on_Filter(QString str);
    void OnEdit();
    void OnDelete();
    void OnPlayView(QModelIndex& index);
    void OnEventReport(CEventBean* event);
    void OnMouseOverTreeButton(int button);
    void on_treeView_clicked(QModelIndex index);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();

private:
    void BuildTree(bool playback);
    TreeItem* AddViewNode(const CViewBean& view, TreeItem* parent, bool buttons);
    bool MayChangeViews() const;
    void PlayNode(TreeItem* item);

    QFrame* m_toolBar = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnDel = nullptr;
    SearchEdit* m_searchEdit = nullptr;
    TreeViewEx* m_treeView = nullptr;
    TreeModel* m_pModel = nullptr;
    QAction* m_actRename = nullptr;
    QAction* m_actDelete = nullptr;
    QString m_strFilter;
    CViewBean m_curView;
};
