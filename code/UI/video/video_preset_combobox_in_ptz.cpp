/*
 * Emits showPresetList before the popup opens, so a directly connected slot can refill it first.
 */
#include "video_preset_combobox_in_ptz.h"

PresetComboBoxInPtz::PresetComboBoxInPtz(QWidget* parent) : QComboBox(parent) {}

void PresetComboBoxInPtz::showPopup()
{
    emit showPresetList();
    QComboBox::showPopup();
}
