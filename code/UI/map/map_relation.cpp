#include "map_relation.h"

MapRelation::MapRelation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mapRelation"));
}

void MapRelation::SetReviewMode(bool review)
{
    m_review = review;
}

void MapRelation::RefreshTreeLater()
{
}

void MapRelation::OnSetCurrentMap(CEmapBean& map)
{
    Q_UNUSED(map);
}
