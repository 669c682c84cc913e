#pragma once
// Invisible coordinator that keeps the sections of one side panel mutually exclusive.
#include <QList>
#include <QWidget>
#include <QWidget>

class PanelCtrlBtnGroup;

class PanelCtrlBtnGroupPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PanelCtrlBtnGroupPanel(QWidget* parent = nullptr);

    void AddGroup(PanelCtrlBtnGroup* section);

public slots:
    void OnOpenCloseMutexPanel(bool closed, PanelCtrlBtnGroup* sender);
    void OnShowHideMutexPanelPoint(PanelCtrlBtnGroup* sender, bool shown);

private:
    QList<PanelCtrlBtnGroup*> m_listGroups; // not owned
};
