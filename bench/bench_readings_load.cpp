// Child process of the readings benchmark: loads the readings table (or text file) given as the
// argument as the client does at start-up and prints the number of readings.
#include "common_pinyin_table.h"
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    PinyinTable table;
    if (table.Load(QString::fromLocal8Bit(argv[1])) != PinyinTable::Loaded)
        return 1;
    std::printf("%d\n", table.ReadingCount());
    return 0;
}
