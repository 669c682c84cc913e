#pragma once
// Registration of test classes: one executable per area, one CTest entry per class.
#include <QObject>
#include <QtTest>
#include <functional>

namespace qvtest {
using Factory = std::function<QObject*()>;
bool registerClass(const char* name, Factory f);
// Source folder of the project (for fixtures), from QV_SOURCE_DIR.
QString sourceDir();
} // namespace qvtest

// Place at the start of a line after the class definition: QV_TEST_CLASS(TestFoo)
#define QV_TEST_CLASS(Name) \
    static const bool qvTestRegistered_##Name = qvtest::registerClass(#Name, []() -> QObject* { return new Name; });
