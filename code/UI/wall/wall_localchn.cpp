#include "wall_localchn.h"

WallLocalChn::WallLocalChn(QWidget* parent) : QWidget(parent) {}

WallLocalChn::~WallLocalChn() = default;

void WallLocalChn::SetWall(WALL_ID wallId)
{
    m_lWallId = wallId;
}
