/*
 * Emits showPresetList before the popup opens, so a directly connected slot can refill it first.
 */
#include "video_preset_cmb_in_tab_wgt.h"

PresetCmbInTabWgt::PresetCmbInTabWgt(QWidget* parent) : QComboBox(parent) {}

void PresetCmbInTabWgt::showPopup()
{
    emit showPresetList();
    QComboBox::showPopup();
}
