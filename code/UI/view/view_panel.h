#pragma once
// Saved-view list of the live page's side panel (minimal until the view subsystem fills it in).
#include <QList>
#include <QWidget>
#include "svc_rec_view.h"

class QFrame;

class ViewPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ViewPanel(QWidget* parent = nullptr);
    // Shows or hides the list's tool bar (add, edit, delete).
    void SetToolBarVisible(bool visible);
    // Clears the search box and shows the whole list.
    void ClearFilter();

signals:
    void play_view(CViewBean& view);
    void seq_display_default_view(CViewBean& view, int interval);
    void seq_display_custom_views(QList<COMMON_ID>& views, int interval);
    void delete_view(int id);

public slots:
    // Marks the view as the current one.
    void setCurView(CViewBean view);

private:
    QFrame* m_toolBar = nullptr;
    COMMON_ID m_curView = -1;
};
