#include "preset_combobox.h"
#include "CServiceManager.h"
#include "svc_rec_ptz.h"

PresetComboBox::PresetComboBox(CHN_ID channelId, QWidget* parent)
    : QComboBox(parent)
    , m_chnId(channelId)
{
}

// The list is rebuilt at every opening, so presets changed in the service since the last opening
// show up. The first item is a blank with data 0 for no preset, and each preset reads like
// "3[name]" with its number as data.
void PresetComboBox::showPopup()
{
    clear();
    std::list<CResourceBean> presets;
    CServiceManager::GetInstance()->PtzGetPresetList(m_chnId, presets); // a failure leaves the list empty
    addItem(QStringLiteral(" "), 0);
    for (const CResourceBean& p : presets)
        addItem(QStringLiteral("%1[%2]").arg(p.number).arg(QString::fromStdString(p.name)), int(p.number));
    QComboBox::showPopup();
}
