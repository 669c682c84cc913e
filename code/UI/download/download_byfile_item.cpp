/*
 * Keeps the raw value beside the cell; type 0 is the plain item type.
 */
#include "download_byfile_item.h"

ByFileItem::ByFileItem(qint64 value) : QTableWidgetItem(0), m_value(value) {}

ByFileItem::~ByFileItem() = default;
