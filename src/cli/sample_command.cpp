/*
 * Makes the target directory, builds the sample league in memory and writes its three files in
 * turn, naming each once it is written. A failed write ends the command, and the files written
 * before it stay.
 */
#include "cli/sample_command.h"

#include <filesystem>

#include "cli/base/command_args.h"
#include "cli/sample_league.h"
#include "files/binary_file.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

constexpr char kUsage[] =
    "Usage: zandrel sample DIR\n"
    "Writes a sample league of 28 teams (SAMPLE.LGE with its player file SAMPLE.PYR)\n"
    "and a default drafting profile (DEFAULT.DPR) into DIR, which is created when\n"
    "missing. Files of those names in DIR are replaced.\n";

}  // namespace

int runSampleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (auto answered = answerHelpOrWrongWords(args, 1, kUsage, out, err)) return *answered;
    const std::string& dir = args[0];
    std::error_code error;
    // A directory that already exists is no error here. The second test covers a path that is
    // still not a directory though no error was set.
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) {
        err << "zandrel sample: " << cp437ToUtf8(dir) << ": "
            << (error ? error.message() : std::string("Not a directory")) << "\n";
        return kExitBadData;
    }
    SampleLeague sample = makeSampleLeague();
    // The player file goes before the league, so a run that stops early does not leave a new
    // league without its new players. The pointers lead into `sample`, which must outlive this
    // array.
    const std::pair<const char*, const std::string*> files[] = {
        {"SAMPLE.PYR", &sample.players},
        {"SAMPLE.LGE", &sample.league},
        {"DEFAULT.DPR", &sample.profile},
    };
    try {
        for (const auto& [name, bytes] : files) {
            std::string path = (std::filesystem::path(dir) / name).string();
            writeFileAtomically(path, *bytes);
            out << "wrote " << cp437ToUtf8(path) << "\n";
        }
    } catch (const FileError& failure) {
        return reportFileError(err, "sample", failure);
    }
    return kExitOk;
}

}  // namespace zandrel
