/*
 * Reads one drafting profile, checks its values and prints it as a table with a line per position
 * group. Failing to read and failing the check end in the same handler, before the heading is
 * printed, so a refused file shows no part of a table.
 */
#include "cli/profile_command.h"

#include <cstdio>

#include "cli/base/command_args.h"
#include "cli/base/shown_text.h"
#include "league/player_record.h"
#include "league/positions.h"
#include "profiles/draft_profile.h"

namespace zandrel {

namespace {

constexpr char kUsage[] =
    "Usage: zandrel profile FILE.DPR\n"
    "Shows a drafting profile: per position group its weight, its eight keys and its\n"
    "youth/experience setting. A file whose values are not those of a profile (a\n"
    "league, a player file) is refused.\n";

// A code with an empty text shows as its number, so the cell is not left blank.
std::string keyText(int code) {
    const char* text = attributeCodeText(code);
    return *text ? text : std::to_string(code);
}

}  // namespace

int runProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (auto answered = answerHelpOrWrongWords(args, 1, kUsage, out, err)) return *answered;
    DraftProfile profile;
    try {
        profile = readProfile(args[0]);
        // Any file of 480 bytes or more reads as a profile: a league's or
        // a player file's bytes would print as a table of nonsense.
        const std::string problem = profileProblem(profile);
        if (!problem.empty()) throw FileError(args[0], "not a drafting profile (" + problem + ")");
    } catch (const FileError& error) {
        return reportFileError(err, "profile", error);
    }
    printLine(out, "Group   Wt.  Key 1 to 8                 Youth/Exper");
    for (int g = 1; g <= kGroupCount; ++g) {
        char line[128];
        int used =
            std::snprintf(line, sizeof line, "%-5s %5d ", profileGroupLabel(g), profile.weight(g));
        // Copied out of `line` because the loop below writes each key cell into that same buffer.
        // With a label of up to five characters the weight ends in column 11, under the end of
        // "Wt.".
        std::string text(line, static_cast<std::size_t>(used));
        for (int k = 1; k <= ProfileLayout::kKeyCount; ++k) {
            std::snprintf(line, sizeof line, " %-2s", keyText(profile.key(g, k)).c_str());
            text += line;
        }
        std::snprintf(line, sizeof line, "  %11d", profile.youthExperience(g));
        printLine(out, text + line);
    }
    return kExitOk;
}

}  // namespace zandrel
