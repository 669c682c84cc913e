/*
 * Formats a number through a string stream and echoes it to standard output; only int, unsigned
 * int and long long are instantiated.
 */
#include "common_num_to_string.h"
#include <iostream>
#include <sstream>

template <typename T>
std::string NumToString(const T& value)
{
    std::ostringstream out;
    out << value;
    const std::string text = out.str();
    std::cout << text << std::endl;
    return text;
}

template std::string NumToString<int>(const int&);
template std::string NumToString<unsigned int>(const unsigned int&);
template std::string NumToString<long long>(const long long&);
