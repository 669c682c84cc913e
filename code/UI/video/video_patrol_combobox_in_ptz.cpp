/*
 * Patrol drop-down that emits showPatrolList before its popup opens.
 */
#include "video_patrol_combobox_in_ptz.h"

PatrolComboBoxInPtz::PatrolComboBoxInPtz(QWidget* parent) : QComboBox(parent) {}

void PatrolComboBoxInPtz::showPopup()
{
    emit showPatrolList();
    QComboBox::showPopup();
}
