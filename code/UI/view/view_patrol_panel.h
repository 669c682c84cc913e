#pragma once
// Sequence-resource list of the live page's side panel (minimal until the view subsystem fills it in).
#include <QWidget>
#include "svc_types.h"

class QFrame;

class PatrolPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PatrolPanel(QWidget* parent = nullptr);
    // Shows or hides the list's tool bar (add, edit, delete, play).
    void SetToolBarVisible(bool visible);

signals:
    void play_Patrol(COMMON_ID id);

public slots:
    // Selects the sequence resource of that id.
    void OnSetSelectPatrol(COMMON_ID id);

private:
    QFrame* m_toolBar = nullptr;
    COMMON_ID m_selected = -1;
};
