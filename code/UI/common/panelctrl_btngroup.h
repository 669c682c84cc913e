#pragma once
// One collapsible section of a side panel: its tabs and its point (open/close) button.
#include <QFrame>
#include <QList>
#include <QFrame>
#include <QWidget>

class PanelCtrlBtn;

class PanelCtrlBtnGroup : public QFrame
{
    Q_OBJECT
public:
    explicit PanelCtrlBtnGroup(QWidget* parent = nullptr);

    void AddCtrlButton(PanelCtrlBtn* tab);
    void RemoveCtrlButton(PanelCtrlBtn* tab);
    void InitPointButton();
    void OpenOrCloseAsOther(bool otherClosed);
    // Ticks the first tab and shows its page and the stack; other tabs keep their state.
    void ShowFirstTab();

    PanelCtrlBtn* pointButton = nullptr; // set by the form

signals:
    void OpenCloseMutexPanel(bool, PanelCtrlBtnGroup*);
    void ShowHideMutexPanelPoint(PanelCtrlBtnGroup*, bool);

private slots:
    void OnClickCtrlButton();
    void OnClickPoint();

private:
    void SetPointStyle(bool open);
    void CheckOnly(PanelCtrlBtn* tab);

    QList<PanelCtrlBtn*> m_listTabs;
    PanelCtrlBtn* m_pCurrentTab = nullptr;
};
