// A start of the program as far as its instance lock, in a process of its own, for the tests of copies started
// together. Usage: dorvane_lock_child DATA_FOLDER. The first time the start reaches the step "take over" of the lock,
// it writes the step's name on its standard output and waits there for a line on its standard input, so that the test
// can let several starts go at one instant. It then writes how it starts, a line: "writable" (it holds the lock),
// "read-only" (nothing can be written there) or the message the program shows before it ends; and holds the lock
// until its standard input ends.
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

#include "app/InstanceLock.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 64;
    }
    bool held = false;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    InstanceLock lock(folder, folder, [&held](const char* step) {
        if (std::exchange(held, true))
            return;
        std::cout << step << std::endl;
        std::string go;
        std::getline(std::cin, go);
    });
    const bool taken = lock.acquire();
    std::cout << (taken                        ? std::string("writable")
                  : lock.nothingCanBeWritten() ? std::string("read-only")
                                               : lock.error().toStdString())
              << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    return 0;
}
