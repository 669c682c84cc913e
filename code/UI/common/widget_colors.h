#pragma once
// Colours of the shared palette that the widgets of this folder paint with.
#include <QColor>

namespace widgetcolors {
// Entry `entry` of the shared palette (only the entries these widgets use).
QColor Entry(int entry);
} // namespace widgetcolors
