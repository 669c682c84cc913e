// Child process of the readings benchmark: maps and checks the readings table given as the argument
// through the client's own table mapper, in a process without Qt, and prints the number of readings.
#include "common_pinyin_table_map.h"
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    PinyinTableMap map;
    if (map.Map(argv[1]) != PinyinTableMap::Mapped)
        return 1;
    std::printf("%u\n", map.ReadingCount());
    return 0;
}
