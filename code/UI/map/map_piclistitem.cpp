/*
 * Each item carries its picture id; a null list leaves the item unattached.
 */
#include "map_piclistitem.h"

PicListItem::PicListItem(int picId, QListWidget* list) : QListWidgetItem(list, 0), m_picId(picId)
{
}

PicListItem::~PicListItem() = default;
