// zandrel: the windowed draft program, or one of its shell commands when the
// first word names one.
#include <iostream>

#include "app/program.h"
#include "cli/cli_main.h"

int main(int argc, char** argv) {
    if (auto status = runCliCommand(argc, argv, std::cout, std::cerr)) return *status;
    return runProgram(argc, argv);
}
