// Makes one deliberate fault in a worker thread of a process whose signals are set up as the
// client sets them up; the start-up tests check that the sanitizers report it.
#include "shell_startup.h"
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char* argv[])
{
    ShellStartup::BlockSignals();
    const char* what = argc > 1 ? argv[1] : "";
    std::thread worker([what]() {
        if (std::strcmp(what, "null-write") == 0) {
            // Just past a null pointer, as a member of a null object: a fault, not a check.
            volatile std::uintptr_t address = 16;
            *reinterpret_cast<volatile int*>(address) = 1;
        } else if (std::strcmp(what, "use-after-free") == 0) {
            int* values = new int[4]();
            delete[] values;
            volatile int read = values[1];
            (void)read;
        } else if (std::strcmp(what, "signed-overflow") == 0) {
            volatile int big = INT_MAX;
            const int sum = big + 1;
            std::printf("%d\n", sum);
        }
    });
    worker.join();
    std::fprintf(stderr, "no fault\n");
    return 0;
}
