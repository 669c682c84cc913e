/*
 * Adds itself to the given list with the default item type and keeps its own copy of the face
 * record.
 */
#include "custom_listwidgetitem.h"

CustomListWidgetItem::CustomListWidgetItem(QListWidget* list, const CFaceSnapLogInfo& info)
    : QListWidgetItem(list, 0)
    , m_info(info)
{
}
