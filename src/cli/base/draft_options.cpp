/*
 * Turns the words of a draft command into a DraftOptions and then carries those options into the
 * draft's settings. The small parsers check only the form of a word. teamSettings comes next,
 * because it needs the league's team count to check team numbers and the order. applyPickOptions
 * runs last, on settings that already hold those teams, and tries out the pick table. Malformed
 * words and wrong team numbers here end in UsageError, while a pick table that cannot be made ends
 * in DraftRefused.
 */
#include "cli/base/draft_options.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cli/base/pick_table_csv.h"
#include "engine/draft/draft_refused.h"
#include "engine/picks/pick_table.h"
#include "league/positions.h"
#include "text/number_parse.h"

namespace zandrel {

namespace fs = std::filesystem;

namespace {

// Digits alone pass, so a sign, a blank or an empty text is refused. Nine digits at most keep the
// value at 999999999 or below, which fits a 32-bit int, so atoi cannot overflow. On failure value
// keeps what it held, so a default survives.
bool parseInt(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = std::atoi(text.c_str());
    return true;
}

// Only the form is checked here; range, repeats and the number of teams wait for teamSettings,
// which knows the league. "3,1,2" gives {3, 1, 2}, while "3,,2" and "3,1," are refused because an
// empty piece is no number.
std::vector<int> parseOrder(const std::string& text) {
    std::vector<int> order;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        int team = 0;
        // At the last number comma is npos, so the length is huge and substr stops at the end of
        // the text.
        if (!parseInt(text.substr(start, comma - start), team))
            throw UsageError("--order wants team numbers separated by commas: " + text);
        order.push_back(team);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return order;
}

// The short label ("CC") or the roster label ("C") of a position, in either
// case.
std::optional<std::int16_t> positionOfLabel(std::string text) {
    // text is a copy, so raising it to upper case leaves the caller's word as typed for the error
    // message.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Each position is tried by both labels in table order, and the first that matches either one
    // wins.
    for (const auto& position : positions_detail::kPositions)
        if (text == position.shortLabel || text == position.rosterLabel) return position.code;
    return std::nullopt;
}

// "ROUND:TEAM", each a whole number.
bool parsePickRef(const std::string& text, PickRef& ref) {
    // The split is at the first colon, so in "2:5:1" the team part is "5:1", which parseInt
    // refuses. The round may already be stored when the team fails, so ref is usable only after
    // true.
    const std::size_t colon = text.find(':');
    return colon != std::string::npos && parseInt(text.substr(0, colon), ref.round) &&
           parseInt(text.substr(colon + 1), ref.team);
}

// "1:3=2:5" swaps round 1 of team 3 with round 2 of team 5. Whether such picks exist is not
// checked here but when applyPickOptions makes the table.
PickSwap parseSwap(const std::string& text) {
    const std::size_t eq = text.find('=');
    PickSwap swap;
    if (eq == std::string::npos || !parsePickRef(text.substr(0, eq), swap.first) ||
        !parsePickRef(text.substr(eq + 1), swap.second))
        throw UsageError("--swap wants ROUND:TEAM=ROUND:TEAM, whole numbers: " + text);
    return swap;
}

// "4=112@3" has eq at 1 and at at 5: team 4, then three characters from index 2 for player 112,
// then round 3.
Keeper parseKeeper(const std::string& text) {
    const std::size_t eq = text.find('=');
    // The search starts at the equals sign, so at never lies before eq and the length at - eq - 1
    // below cannot wrap round.
    const std::size_t at = text.find('@', eq == std::string::npos ? 0 : eq);
    Keeper keeper;
    if (eq == std::string::npos || at == std::string::npos ||
        !parseInt(text.substr(0, eq), keeper.team) ||
        !parseInt(text.substr(eq + 1, at - eq - 1), keeper.player) ||
        !parseInt(text.substr(at + 1), keeper.round))
        throw UsageError("--keep wants TEAM=PLAYER@ROUND, whole numbers: " + text);
    return keeper;
}

// The word must equal draftTypeWord's spelling exactly, case included; there is no folding as for
// positions.
DraftType parseType(const std::string& text) {
    for (DraftType type : {DraftType::Standard, DraftType::Snake, DraftType::ThirdRoundReversal})
        if (text == draftTypeWord(type)) return type;
    throw UsageError("--type wants standard, snake or third-round-reversal: " + text);
}

}  // namespace

// Goes through the words once, left to right. Options of a single command carry its kind in their
// condition, so in another command they match nothing and reach the unknown-option branch. Apart
// from the lists, the profiles and the draft type, a repeated option replaces its earlier value.
DraftOptions parseDraftOptions(const std::vector<std::string>& args, DraftCommandKind kind) {
    const bool mock = kind == DraftCommandKind::Mock;
    const bool play = kind == DraftCommandKind::Play;
    DraftOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string word = args[i];
        std::string value;
        bool inlineValue = false;
        if (word.rfind("--", 0) == 0) {
            // Only the first equals sign separates option and value, so "--swap=1:3=2:5" becomes
            // "--swap" with the value "1:3=2:5". Words without the two dashes are left whole, so a
            // league's path may contain one.
            const std::size_t eq = word.find('=');
            if (eq != std::string::npos) {
                value = word.substr(eq + 1);
                word = word.substr(0, eq);
                inlineValue = true;
            }
        }
        // Advances i when the value is a separate word, so it must be called just once per option.
        // The next word is taken whatever it looks like, even if it starts with a dash.
        auto takeValue = [&]() -> std::string {
            if (inlineValue) return value;
            if (i + 1 >= args.size()) throw UsageError(word + " needs a value");
            return args[++i];
        };
        // A flag matches only without an inline value; "--snake=yes" falls through to the
        // unknown-option branch.
        if (word == "--snake" && !inlineValue) {
            // Naming the same type again is accepted, so "--type snake --snake" passes while
            // "--type standard --snake" is refused.
            if (options.type && *options.type != DraftType::Snake)
                throw UsageError("--snake and --type " + std::string(draftTypeWord(*options.type)) +
                                 " name different draft types");
            options.snake = true;
            options.type = DraftType::Snake;
        } else if (word == "--type") {
            const DraftType type = parseType(takeValue());
            // Also catches an earlier --snake, since that sets options.type as well.
            if (options.type && *options.type != type)
                throw UsageError(std::string("--type is given twice: ") +
                                 draftTypeWord(*options.type) + " and " + draftTypeWord(type));
            options.type = type;
            // Keeps the flag in step with the type, so both spellings leave identical options.
            options.snake = type == DraftType::Snake;
        } else if (word == "--swap") {
            options.swaps.push_back(parseSwap(takeValue()));
        } else if (word == "--keep") {
            options.keepers.push_back(parseKeeper(takeValue()));
        } else if (word == "--table") {
            options.table = takeValue();
            if (options.table.empty()) throw UsageError("--table needs a file name");
        } else if (word == "--order") {
            options.order = parseOrder(takeValue());
        } else if (word == "--profile") {
            const std::string assignment = takeValue();
            const std::size_t eq = assignment.find('=');
            int team = 0;
            // The last test refuses "3=", which would otherwise store an empty path for team 3.
            if (eq == std::string::npos || !parseInt(assignment.substr(0, eq), team) ||
                eq + 1 == assignment.size()) {
                throw UsageError("--profile wants TEAM=FILE: " + assignment);
            }
            // A second --profile for the same team replaces the first. The team number is checked
            // later, in teamSettings.
            options.profiles[team] = assignment.substr(eq + 1);
        } else if (word == "--default-profile") {
            // An empty value is not refused; teamSettings treats it as if the option were absent.
            options.defaultProfile = takeValue();
        } else if (word == "--weighting") {
            const std::string text = takeValue();
            const std::optional<float> weighting = parseDecimalNumber(text);
            if (!weighting) throw UsageError("--weighting wants a decimal number: " + text);
            options.weighting = *weighting;
        } else if (word == "--variance") {
            const std::string text = takeValue();
            const std::optional<float> level = parseDecimalNumber(text);
            if (!level || *level < 0.0f)
                throw UsageError("--variance wants a decimal number 0 or more: " + text);
            options.variance = *level;
        } else if (word == "--seed") {
            const std::string text = takeValue();
            const std::optional<std::uint64_t> seed = parseWholeNumber(text);
            if (!seed)
                throw UsageError("--seed wants a whole number from 0 to 18446744073709551615: " +
                                 text);
            options.seed = *seed;
        } else if (mock && word == "--jobs") {
            const std::string text = takeValue();
            // The default of 0 means one per core and cannot be typed: it is reached only by
            // leaving the option out. --top and --team keep their 0 in the same way.
            if (!parseInt(text, options.jobs) || options.jobs < 1)
                throw UsageError("--jobs wants a whole number from 1 up: " + text);
        } else if (mock && word == "--runs") {
            const std::string text = takeValue();
            if (!parseInt(text, options.runs) || options.runs < 1)
                throw UsageError("--runs wants a whole number from 1 up: " + text);
        } else if (mock && word == "--position") {
            const std::string text = takeValue();
            options.position = positionOfLabel(text);
            if (!options.position)
                throw UsageError(
                    "--position wants QB, FB, HB, TE, WR, C, G, T, DE, DT, LB, CB, "
                    "SS, K or P: " +
                    text);
        } else if (mock && word == "--top") {
            const std::string text = takeValue();
            if (!parseInt(text, options.top) || options.top < 1)
                throw UsageError("--top wants a whole number from 1 up: " + text);
        } else if (mock && word == "--html") {
            options.html = takeValue();
            if (options.html.empty()) throw UsageError("--html needs a file name");
        } else if (mock && word == "--team") {
            const std::string text = takeValue();
            if (!parseInt(text, options.team) || options.team < 1)
                throw UsageError("--team wants a team number: " + text);
        } else if (!mock && word == "--output") {
            options.output = takeValue();
            if (options.output.empty()) throw UsageError("--output needs a directory");
        } else if (play && word == "--human") {
            const std::string text = takeValue();
            int team = 0;
            if (!parseInt(text, team) || team < 1)
                throw UsageError("--human wants a team number: " + text);
            options.humans.push_back(team);
        } else if (play && word == "--quiet" && !inlineValue) {
            options.quiet = true;
        } else if (play && word == "--protocol") {
            options.protocol = takeValue();
            if (options.protocol != "text" && options.protocol != "json")
                throw UsageError("--protocol wants text or json: " + options.protocol);
        } else if (kind == DraftCommandKind::Draft && word == "--force" && !inlineValue) {
            options.force = true;
        } else if (word == "--csv" || word == "--json") {
            // The reference picks the field, so both export options share one path of reading and
            // checking.
            std::string& path = word == "--csv" ? options.csv : options.json;
            path = takeValue();
            if (path.empty()) throw UsageError(word + " needs a file name");
        } else if (!word.empty() && word[0] == '-') {
            // args[i] is still the word as typed, inline value included, because takeValue has not
            // run for it.
            throw UsageError("unknown option " + args[i]);
        } else if (options.league.empty()) {
            // The first word that is not an option is the league, wherever it stands among the
            // options.
            options.league = word;
        } else {
            throw UsageError("only one league file: " + word);
        }
    }
    if (options.league.empty()) throw UsageError("no league file given");
    // Checked after the loop so that --force may come before --output.
    if (options.force && options.output.empty()) throw UsageError("--force needs --output DIR");
    return options;
}

// DraftInfo for every team, checked against the league's team count.
std::vector<TeamDraftInfo> teamSettings(const DraftOptions& options, int teamCount) {
    // Slot 0 is a filler so that a team's number is its index. applyPickOptions relies on this
    // when it takes the team count as the size less one.
    std::vector<TeamDraftInfo> info(static_cast<std::size_t>(teamCount) + 1);
    // Without --default-profile the path is built from the directory current at this call.
    const std::string fallback = options.defaultProfile.empty()
                                     ? (fs::current_path() / "DEFAULT.DPR").string()
                                     : options.defaultProfile;
    for (int t = 1; t <= teamCount; ++t) {
        info[static_cast<std::size_t>(t)].profilePath = fallback;
        info[static_cast<std::size_t>(t)].draftPosition = t;
    }
    // Runs after the loop that gives every team the fallback, so a named profile overrides it.
    for (const auto& [team, path] : options.profiles) {
        if (team < 1 || team > teamCount)
            throw UsageError("--profile names team " + std::to_string(team) +
                             "; the league has teams 1 to " + std::to_string(teamCount));
        info[static_cast<std::size_t>(team)].profilePath = path;
    }
    for (int team : options.humans) {
        if (team < 1 || team > teamCount)
            throw UsageError("--human names team " + std::to_string(team) +
                             "; the league has teams 1 to " + std::to_string(teamCount));
        info[static_cast<std::size_t>(team)].owner = Owner::Human;
    }
    if (!options.order.empty()) {
        // The right count, numbers in range and no repeats together prove that each team appears
        // exactly once. With three teams, "2,2,3" has the right count but fails at the second 2.
        std::vector<bool> seen(static_cast<std::size_t>(teamCount) + 1, false);
        bool valid = static_cast<int>(options.order.size()) == teamCount;
        for (int team : options.order) {
            // The range tests come first because they keep the index into seen within bounds.
            if (team < 1 || team > teamCount || seen[static_cast<std::size_t>(team)]) {
                valid = false;
                break;
            }
            seen[static_cast<std::size_t>(team)] = true;
        }
        if (!valid)
            throw UsageError("--order must name every team 1 to " + std::to_string(teamCount) +
                             " once");
        // Inverts the list, which gives the team for each position, into a position for each team.
        // The order 3,1,2 gives team 3 position 1, team 1 position 2 and team 2 position 3.
        for (int p = 1; p <= teamCount; ++p)
            info[static_cast<std::size_t>(options.order[static_cast<std::size_t>(p - 1)])]
                .draftPosition = p;
    }
    return info;
}

// Only the table file's reader gets the team count from here, so draftInfo must come from
// teamSettings first; an empty one would make the count -1.
void applyPickOptions(const DraftOptions& options, DraftSettings& settings) {
    settings.draftType = options.type.value_or(DraftType::Standard);
    settings.swaps = options.swaps;
    settings.keepers = options.keepers;
    const int teamCount = static_cast<int>(settings.draftInfo.size()) - 1;
    if (!options.table.empty())
        settings.pickTable = readPickTableCsv(options.table, teamCount, PickTable::kRounds);
    try {
        // The table is made only for its checks and then dropped; the settings keep the raw swaps
        // and keepers.
        PickTable::make(settings);
    } catch (const PickTableError& error) {
        // Gives a bad swap or keeper the same type and reason as a bad table file, so a caller
        // handles one kind of refusal.
        throw DraftRefused(DraftRefused::Reason::PickTableInvalid, error.what());
    }
}

}  // namespace zandrel
