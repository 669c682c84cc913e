/*
 * Keeps the availability test in a function-local static. SetTest replaces it, and IsEnabled asks
 * it only for ids 0 to 15.
 */
#include "shell_module_access.h"

namespace {
ShellModules::Test& test()
{
    static ShellModules::Test t;
    return t;
}
} // namespace

void ShellModules::SetTest(Test t)
{
    test() = std::move(t);
}

bool ShellModules::IsEnabled(int id)
{
    if (id < 0 || id >= PAGE_BTN_COUNT)
        return false;
    return test() ? test()(static_cast<PAGE_BTN_E>(id)) : true;
}
