#pragma once
// Decimal text of a number for query conditions and exports; the text is also echoed to
// standard output.
#include <string>

template <typename T>
std::string NumToString(const T& value);

extern template std::string NumToString<int>(const int&);
extern template std::string NumToString<unsigned int>(const unsigned int&);
extern template std::string NumToString<long long>(const long long&);
