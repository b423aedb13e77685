/*
 * Decides from the first word whether the shell runs a command or the draft program starts.
 * runCliCommand answers help and version itself, hands a known command its arguments, and
 * otherwise checks the words meant for the draft program. An empty result means that program
 * should go on; a number is the exit status. The windowed functions read the same words again
 * through windowedWords, so the checks and the values used agree. runCliOnStandardStreams wraps
 * this with a buffer that notices lost output.
 */
#include "cli/cli_main.h"

#include <unistd.h>

#include <cctype>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "cli/base/fd_output_buffer.h"
#include "cli/commands.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

void printUsage(std::ostream& out) {
    out << "Usage: zandrel [/W<number>] [/D] [--seat TEAM=USER ...] [--timer SECONDS]\n"
           "               [LEAGUE.LGE]          run the draft program (on that league;\n"
           "                                     a seat: the user who plays that team\n"
           "                                     from his own terminal, with zandrel\n"
           "                                     join; the timer: their pick clock)\n"
           "       zandrel COMMAND [ARGS...]     run a command\n"
           "       zandrel --help | --version\n"
           "\n"
           "Commands:\n";
    for (const auto& command : cliCommands())
        out << "  " << std::left << std::setw(9) << command.name << command.summary << "\n";
    out << "\nRun \"zandrel COMMAND --help\" for the arguments of a command.\n";
}

bool endsWithLeagueExtension(const std::string& word) {
    // A bare ".LGE" has no name before the extension and is not taken as a league.
    if (word.size() <= 4) return false;
    std::string tail = word.substr(word.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tail == ".LGE";
}

// The windowed program's words: the league named, or the first word that is
// neither a switch nor a league (`unknown`).
struct WindowedWords {
    std::string league;
    std::string unknown;
    std::string secondLeague;
    std::vector<WindowedSeat> seats;
    std::string badSeat;  // the first --seat that is not TEAM=USER, or "--seat" with none
    int timer = 0;
    std::string badTimer;  // a --timer that is not whole seconds, or "--timer" with none
};

// Six digits at most keep stoi from throwing on a number too large. On failure seconds is
// unchanged.
bool wholeSeconds(const std::string& text, int& seconds) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    seconds = std::stoi(text);
    return true;
}

// "TEAM=USER": a team number, a user's name or uid of printable characters.
bool parseSeat(const std::string& text, WindowedSeat& seat) {
    const std::size_t eq = text.find('=');
    // Refuses "=ann" and "3=", and allows at most nine digits so that stoi below stays in range.
    if (eq == std::string::npos || eq == 0 || eq > 9 || eq + 1 == text.size()) return false;
    for (std::size_t i = 0; i < eq; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    for (std::size_t i = eq + 1; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Refuses blanks and control bytes; bytes above 0x7F pass.
        if (c <= ' ' || c == 0x7F) return false;
    }
    seat.team = std::stoi(text.substr(0, eq));
    seat.user = text.substr(eq + 1);
    return true;
}

// Collects faults instead of reporting them, keeping only the first of each kind, so runCliCommand
// can choose which to name.
WindowedWords windowedWords(int argc, char** argv) {
    WindowedWords words;
    std::string previous;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string word = argv[i];
        // The weighting's number may stand apart: "/W 150" is "/W150".
        const bool afterBareW =
            previous.size() >= 2 && (previous.ends_with("/W") || previous.ends_with("/w"));
        previous = word;
        if (word == "--seat" || word.starts_with("--seat=")) {
            std::string value;
            // 7 is the length of "--seat=". An empty value fails parseSeat and is recorded as
            // "--seat" itself.
            if (word != "--seat")
                value = word.substr(7);
            else if (i + 1 < argc && argv[i + 1] != nullptr)
                value = argv[++i];
            WindowedSeat seat;
            if (parseSeat(value, seat))
                words.seats.push_back(seat);
            else if (words.badSeat.empty())
                words.badSeat = value.empty() ? "--seat" : value;
            // The option and its value are used up, so a number after them is not taken for the
            // weighting of an earlier "/W".
            previous.clear();
            continue;
        }
        if (word == "--timer" || word.starts_with("--timer=")) {
            std::string value;
            if (word != "--timer")
                value = word.substr(8);
            else if (i + 1 < argc && argv[i + 1] != nullptr)
                value = argv[++i];
            // A later valid --timer replaces an earlier one, but a bad one stays recorded and
            // still stops the start.
            if (!wholeSeconds(value, words.timer) && words.badTimer.empty())
                words.badTimer = value.empty() ? "--timer" : value;
            previous.clear();
            continue;
        }
        if (word.empty() || word[0] == '/') continue;
        // strchr would also match the terminating zero of its list, but empty words have already
        // been skipped, so word[0] is a real character.
        if (afterBareW && (std::isdigit(static_cast<unsigned char>(word[0])) ||
                           std::strchr("+-.", word[0]) != nullptr))
            continue;
        if (endsWithLeagueExtension(word)) {
            if (words.league.empty())
                words.league = word;
            else if (words.secondLeague.empty())
                words.secondLeague = word;
            continue;
        }
        // Whatever is left, mistyped options included, counts as unknown.
        if (words.unknown.empty()) words.unknown = word;
    }
    return words;
}

}  // namespace

// This and the two functions below leave out malformed words without a message; runCliCommand is
// where those are refused.
std::string windowedLeagueWord(int argc, char** argv) { return windowedWords(argc, argv).league; }

std::vector<WindowedSeat> windowedSeats(int argc, char** argv) {
    return windowedWords(argc, argv).seats;
}

int windowedTimer(int argc, char** argv) { return windowedWords(argc, argv).timer; }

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
    if (!command) {
        // Only the first word can name a command, so "league.lge check" is no command and "check"
        // is reported as unknown. An unknown word is reported ahead of a bad seat, a bad timer or
        // a second league.
        const WindowedWords words = windowedWords(argc, argv);
        if (!words.unknown.empty()) {
            err << "zandrel: unknown command \"" << cp437ToUtf8(words.unknown) << "\"";
            if (const CliCommand* near = nearestCliCommand(words.unknown))
                err << "; did you mean " << near->name << "?";
            err << " (\"zandrel --help\" lists the commands)\n";
            return kExitUsage;
        }
        if (!words.badSeat.empty()) {
            err << "zandrel: --seat wants TEAM=USER (a team number, a user's name or uid): "
                << cp437ToUtf8(words.badSeat) << "\n";
            return kExitUsage;
        }
        if (!words.badTimer.empty()) {
            err << "zandrel: --timer wants whole seconds: " << cp437ToUtf8(words.badTimer) << "\n";
            return kExitUsage;
        }
        if (!words.secondLeague.empty()) {
            err << "zandrel: one league at a time: " << cp437ToUtf8(words.league) << " and "
                << cp437ToUtf8(words.secondLeague) << "\n";
            return kExitUsage;
        }
        return std::nullopt;
    }
    // argc is at least 2 here, so the range is valid and may be empty.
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
    // Returns without closing, so standard output stays open for the program that goes on.
    if (!status) return status;
    out.flush();
    // Lost output replaces whatever status the command gave, even success.
    if (const int error = buffer.close()) {
        // argv[1] exists here, because runCliCommand gives no status without it.
        const CliCommand* command = findCliCommand(argv[1]);
        std::cerr << "zandrel" << (command ? std::string(" ") + command->name : "")
                  << ": standard output: " << std::strerror(error) << "\n";
        return kExitBadData;
    }
    return status;
}

}  // namespace zandrel
