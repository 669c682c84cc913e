/*
 * Maps palette entry numbers to fixed colours with a switch; any entry not listed returns a
 * default-constructed, invalid QColor.
 */
#include "widget_colors.h"

namespace widgetcolors {

QColor Entry(int entry)
{
    switch (entry) {
    case 1: return QColor(0x4f6381);
    case 2: return QColor(0x5a7091);
    case 3: return QColor(0x404d61);
    case 7: return QColor(0xffffff);
    case 9: return QColor(0xc8c8c8);
    case 10: return QColor(0xffffff);
    case 11: return QColor(0xffb94b);
    case 12: return QColor(0x192433);
    case 13: return QColor(0xc33333);
    case 14: return QColor(0x339cff);
    case 106: return QColor(0x263040);
    default: return QColor();
    }
}

} // namespace widgetcolors
