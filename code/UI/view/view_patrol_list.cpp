#include "view_patrol_list.h"

QString PatrolList::GetStreamTypeName(int stream)
{
    switch (stream) {
    case 0: return tr("Main");
    case 1: return tr("Sub");
    case 2: return tr("Third");
    case 255: return tr("Auto");
    default: return QString();
    }
}
