#pragma once
// Saved views of the live and playback side panels: "Default View" and "Custom View" groups
// with hover buttons to play, rename, delete, add and start a sequence display of views;
// rebuilt whenever the service reports that the views changed.
#include <QList>
#include <QModelIndex>
#include "svc_rec_view.h"
#include "view_tree_panel.h"

class QAction;
class TreeItem;

class ViewPanel : public ViewTreePanel
{
    Q_OBJECT
public:
    explicit ViewPanel(QWidget* parent = nullptr);

    // Rebuilds the tree for the panel's mode.
    void LoadViews();
    // Shows or hides the list's tool bar (add, edit, delete); never shown in playback mode.
    void SetToolBarVisible(bool visible);
    // Value of the current node: a view id, -1 "Default View" or none, -2 "Custom View".
    COMMON_ID GetCurrentViewId();

    // Set (to 1) by the playback page before its first LoadViews.
    int m_bPlaybackMode = 0;

signals:
    void play_view(CViewBean& view);
    void seq_display_default_view(CViewBean& view, int interval);
    void seq_display_custom_views(QList<COMMON_ID>& views, int interval);
    void delete_view(int id);
    void selview_changed();

public slots:
    // Makes a copy of the view the current one and rebuilds the tree.
    void setCurView(CViewBean view);

private slots:
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void OnEdit();
    void OnDelete();
    void OnPlayView(QModelIndex& index);
    void on_treeView_clicked(QModelIndex index);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();

protected:
    void Reload() override;
    QString ButtonTip(int button) const override;

private:
    void BuildTree(bool playback);
    TreeItem* AddViewNode(const CViewBean& view, TreeItem* parent, bool buttons);
    bool MayChangeViews() const;
    TreeItem* CurrentOwnView() const;
    void PlayNode(TreeItem* item);

    QAction* m_actRename = nullptr;
    QAction* m_actDelete = nullptr;
    CViewBean m_curView;
};
