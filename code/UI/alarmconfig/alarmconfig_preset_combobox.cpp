/*
 * Each time the list opens it is cleared and filled again from the device's PTZ presets. The first
 * item is a blank with data -1, and each preset shows as FormatIdName of its number and name, with
 * no item data.
 */
#include "alarmconfig_preset_combobox.h"
#include "CServiceManager.h"
#include "alarmconfig_linkcfg.h"

AlarmPresetComboBox::AlarmPresetComboBox(long long deviceId, QWidget* parent) : QComboBox(parent), m_deviceId(deviceId)
{
}

void AlarmPresetComboBox::showPopup()
{
    clear();
    std::list<CResourceBean> presets;
    CServiceManager::GetInstance()->PtzGetPresetList(m_deviceId, presets);
    addItem(QStringLiteral(" "), -1);
    for (const CResourceBean& p : presets)
        addItem(AlarmConfigLinkCfg::FormatIdName(p.number, QString::fromStdString(p.name)));
    QComboBox::showPopup();
}
