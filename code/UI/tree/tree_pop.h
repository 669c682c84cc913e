#pragma once
// Messages of the tree panels through the pop-up message window.
#include <QString>

namespace TreePop {
// A message of kind 0 (failure) or 1 (information).
void Show(int kind, const QString& text);
// The failure message of a service result code.
void ShowError(int code);
} // namespace TreePop
