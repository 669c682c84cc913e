#include "map_treewdt.h"

MapTreeWdt::MapTreeWdt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mapTreeWdt"));
}

void MapTreeWdt::SetDragEnable(bool enable)
{
    m_dragEnabled = enable;
}
