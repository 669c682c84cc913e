/*
 * Lets a checkable button make its page current in its stack and show or hide that stack; each
 * action first checks both pointers and logs their addresses if one is missing.
 */
#include "panelctrl_btn.h"
#include "common_log.h"
#include <QStackedWidget>

PanelCtrlBtn::PanelCtrlBtn(QWidget* parent)
    : QPushButton(parent)
{
    setCheckable(true);
}

bool PanelCtrlBtn::IsBound() const
{
    if (panel && parentPanel)
        return true;
    QV_LOG(4, QStringLiteral("Invalid param (panel: %1, parent panel: %2)")
                  .arg(QString::number(reinterpret_cast<quintptr>(panel), 16))
                  .arg(QString::number(reinterpret_cast<quintptr>(parentPanel), 16)));
    return false;
}

void PanelCtrlBtn::ShowPanel()
{
    if (IsBound())
        parentPanel->setCurrentWidget(panel);
}

void PanelCtrlBtn::SetPanelVisible(bool visible)
{
    if (IsBound())
        parentPanel->setVisible(visible);
}

bool PanelCtrlBtn::IsPanelShown() const
{
    if (!IsBound())
        return false;
    // isHidden, not isVisible, so a stack in a hidden window still counts as shown.
    return !parentPanel->isHidden() && parentPanel->currentWidget() == panel;
}
