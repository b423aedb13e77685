#include "cli/cli_main.h"

#include <unistd.h>

#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/fd_output_buffer.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

void printUsage(std::ostream& out) {
    out << "Usage: zandrel [/W<number>] [/D]    run the draft program\n"
           "       zandrel COMMAND [ARGS...]     run a command\n"
           "       zandrel --help | --version\n"
           "\n"
           "Commands:\n";
    for (const auto& command : cliCommands())
        out << "  " << std::left << std::setw(9) << command.name << command.summary << "\n";
    out << "\nRun \"zandrel COMMAND --help\" for the arguments of a command.\n";
}

}  // namespace

std::optional<int> runCliCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
    if (argc < 2 || argv[1] == nullptr) return std::nullopt;
    std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        printUsage(out);
        return kExitOk;
    }
    if (first == "--version") {
        out << "zandrel " << ZANDREL_VERSION << "\n";
        return kExitOk;
    }
    const CliCommand* command = findCliCommand(first);
    if (!command) return std::nullopt;
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        return command->run(args, out, err);
    } catch (const std::exception& error) {
        // Commands report their own errors; this is the last line of defence.
        err << "zandrel " << command->name << ": " << cp437ToUtf8(error.what()) << "\n";
        return kExitBadData;
    }
}

std::optional<int> runCliOnStandardStreams(int argc, char** argv) {
    FdOutputBuffer buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
    const std::optional<int> status = runCliCommand(argc, argv, out, std::cerr);
    if (!status) return status;
    out.flush();
    if (const int error = buffer.close()) {
        const CliCommand* command = findCliCommand(argv[1]);
        std::cerr << "zandrel" << (command ? std::string(" ") + command->name : "")
                  << ": standard output: " << std::strerror(error) << "\n";
        return kExitBadData;
    }
    return status;
}

}  // namespace zandrel
