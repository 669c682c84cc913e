#pragma once
// Tab or point button of a side-panel section, bound to one page and the stack that holds it.
#include <QPushButton>
#include <QPushButton>
#include <QWidget>

class QStackedWidget;

class PanelCtrlBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit PanelCtrlBtn(QWidget* parent = nullptr);

    void ShowPanel();
    void SetPanelVisible(bool visible);
    bool IsPanelShown() const;

    QWidget* panel = nullptr;              // not owned
    QStackedWidget* parentPanel = nullptr; // not owned

private:
    bool IsBound() const;
};
