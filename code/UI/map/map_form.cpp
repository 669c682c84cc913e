#include "map_form.h"

MapForm::MapForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("MapForm"));
}

void MapForm::RefreshPage()
{
}
