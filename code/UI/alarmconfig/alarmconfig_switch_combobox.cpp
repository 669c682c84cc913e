/*
 * Lists a device's alarm outputs in a combo box, rebuilding the entries each time the popup opens
 * so they match the service's current list. The first entry is a blank with data -1; output
 * entries carry only their formatted number and name.
 */
#include "alarmconfig_switch_combobox.h"
#include "CServiceManager.h"
#include "alarmconfig_linkcfg.h"

SwitchComboBox::SwitchComboBox(long long deviceId, QWidget* parent) : QComboBox(parent), m_deviceId(deviceId)
{
}

void SwitchComboBox::showPopup()
{
    clear();
    std::list<CResourceBean> outputs;
    CServiceManager::GetInstance()->DevGetSwitchOutList(m_deviceId, outputs);
    addItem(QStringLiteral(" "), -1);
    for (const CResourceBean& o : outputs)
        addItem(AlarmConfigLinkCfg::FormatIdName(o.number, QString::fromStdString(o.name)));
    QComboBox::showPopup();
}
