#pragma once
// Whether a module may be opened: the main window installs its availability test
// (build capabilities and the user's permissions); the home page and the system menu ask it.
#include "shell_module_btn.h"
#include <functional>

namespace ShellModules {
using Test = std::function<bool(PAGE_BTN_E)>;
// An empty test allows every module 0 to 15.
void SetTest(Test test);
// False for values outside 0 to 15.
bool IsEnabled(int id);
} // namespace ShellModules
