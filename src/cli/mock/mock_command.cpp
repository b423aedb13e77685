/*
 * Runs the mock subcommand: it turns the arguments into a MockSetup, has runMockDrafts play the
 * drafts in memory, and renders the tallies as a text table, CSV, JSON or an HTML page. Control
 * runs one way through runMockCommand: its own --left-at and --pick are taken out first, the rest
 * goes to the shared draft options, then the league is read and every setting and export path is
 * checked before the first draft starts. The rows and the per-pick tallies share one row order
 * until selectRows sorts and cuts the rows, so whatever pairs the two has to work from the order
 * the drafts gave. Team lists are indexed by team number, with entry 0 standing for no team.
 */
#include "cli/mock/mock_command.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "cli/base/command_args.h"
#include "cli/base/command_files.h"
#include "cli/base/draft_options.h"
#include "cli/base/exit_codes.h"
#include "cli/base/shown_text.h"
#include "cli/mock/mock_drafts.h"
#include "cli/mock/mock_page.h"
#include "engine/draft/draft_refused.h"
#include "engine/picks/pick_table.h"
#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "league/league_file.h"
#include "league/league_siblings.h"
#include "league/player_file.h"
#include "league/positions.h"
#include "text/cp437.h"
#include "text/csv_row.h"

namespace zandrel {

namespace {

// Goes to standard output for a help request, and to the error stream after a mistake in the
// arguments themselves. Usage errors found later, once the league is read, print only their
// message.
constexpr char kUsage[] =
    "Usage: zandrel mock LEAGUE.LGE --runs N [options]\n"
    "Runs N drafts of the league in memory, every team computer-owned, with "
    "the\n"
    "seeds S, S+1, ...; writes no league and no report. Prints one row per "
    "pool\n"
    "player: how many runs drafted him, his mean, lowest and highest pick "
    "number\n"
    "(1 = the first pick of the draft), and the team that took him most often\n"
    "(its number, its share of the runs and its name).\n"
    "\n"
    "Options:\n"
    "  --runs N                the number of drafts (required)\n"
    "  --variance V            move the computer teams' scores by V standard\n"
    "                          deviations of seeded noise before they rank the "
    "pool\n"
    "                          (default 0: none)\n"
    "  --seed S                the first run's seed, a whole number (default 1)\n"
    "  --order T,T,...  --type TYPE  --snake  --table FILE  --swap R1:T1=R2:T2\n"
    "  --keep T=PLAYER@R  --profile T=FILE  --default-profile FILE\n"
    "  --weighting N           as for zandrel draft\n"
    "  --position POS          only the players of one position (QB, HB, C, KK "
    "...)\n"
    "  --top N                 only the first N rows\n"
    "  --jobs N                drafts at once (default: one per processor, fewer "
    "when\n"
    "                          memory is short)\n"
    "  --csv FILE              also write the rows to FILE as CSV\n"
    "  --json FILE             also write the settings and the rows to FILE as "
    "JSON\n"
    "  --html FILE             also write a page of charts: where the top players go\n"
    "                          and who takes them, what is left at a team's picks\n"
    "  --team T                the team whose picks the page follows (default: the\n"
    "                          team at draft position 1)\n"
    "                          (FILE - : to standard output, in place of the "
    "rows)\n"
    "  --pick T=PLAYER@R       team T takes player number PLAYER in round R in every\n"
    "                          run while he is there (your plan; repeatable)\n"
    "  --left-at R:T           instead of the rows: the players most often still\n"
    "                          there at team T's pick of round R, with their chance\n"
    "\n"
    "Rows are in the order of the mean pick (then of the player's number); "
    "players\n"
    "no run drafted come last.\n";

// The CSV header. The order is that of fieldsOf, whose callers pick fields by index (f[5] the
// mean, f[9] the share), so a column added or moved here must change there and in those callers
// too.
const std::vector<std::string> kColumns = {"player",   "first_name",    "last_name", "position",
                                           "drafted",  "mean_pick",     "min_pick",  "max_pick",
                                           "top_team", "top_team_share"};

// A number of up to three decimals, without trailing zeros ("12", "12.5").
std::string decimal(double value) {
    // Printed with three decimals, then stripped: 12.500 becomes 12.5, and 12.000 becomes "12."
    // and then 12. The point stops the stripping, so the zeros of 100.000 before it stay.
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The table's figures: always two decimals, so the columns line up and a
// mean of 12 does not look more exact than one of 12.25.
std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The fields in the order of kColumns, in UTF-8. A player no run drafted has blanks for the mean,
// lowest, highest and top team, since 0 would read as a pick number. The share is of all runs, not
// of those that drafted him: 5 times to his top team in 10 runs is 0.5, even if only 8 runs
// drafted him.
std::vector<std::string> fieldsOf(const MockPlayer& p, int runs) {
    const bool drafted = p.drafted > 0;
    return {std::to_string(p.player),
            cp437ToUtf8(shownFirstName(p.record)),
            cp437ToUtf8(shownLastName(p.record)),
            positionShortLabel(p.record.positionCode()),
            std::to_string(p.drafted),
            drafted ? decimal(p.meanPick()) : "",
            drafted ? std::to_string(p.minPick) : "",
            drafted ? std::to_string(p.maxPick) : "",
            drafted ? std::to_string(p.topTeam) : "",
            decimal(static_cast<double>(p.topTeamRuns) / runs)};
}

// The names as the player file holds them, so that they are written as
// PICKS.CSV writes them; the other fields as fieldsOf has them.
std::string csvOf(const MockResult& result) {
    std::string text;
    appendCsvRow(text, kColumns);
    for (const MockPlayer& p : result.players) {
        const std::vector<std::string> f = fieldsOf(p, result.runs);
        CsvRow row(text);
        row.number(f[0])
            .cp437Text(shownFirstNameView(p.record))
            .cp437Text(shownLastNameView(p.record))
            .text(f[3]);
        // From f[4] on the fields are figures; those blank for an undrafted player are still
        // written, so each row has as many columns as the header.
        for (std::size_t i = 4; i < f.size(); ++i) row.number(f[i]);
        row.end();
    }
    return text;
}

// ordered_json keeps the keys in the order they are set here. Text is converted from code page 437
// first, because dump throws on a string that is not valid UTF-8.
std::string jsonOf(const MockResult& result, const MockSetup& setup,
                   const std::vector<std::string>& teamNames) {
    using Json = nlohmann::ordered_json;
    Json document = Json::object();
    document["league"] = cp437ToUtf8(setup.leaguePath);
    document["runs"] = result.runs;
    document["draft_type"] = draftTypeWord(setup.settings.draftType);
    document["weighting_factor"] = setup.settings.weightingFactor;
    document["variance"] = setup.settings.variance;
    document["seed"] = setup.settings.seed;
    Json players = Json::array();
    for (const MockPlayer& p : result.players) {
        const std::vector<std::string> f = fieldsOf(p, result.runs);
        Json row = Json::object();
        row["player"] = p.player;
        row["first_name"] = f[1];
        row["last_name"] = f[2];
        row["position"] = f[3];
        row["drafted"] = p.drafted;
        if (p.drafted > 0) {
            // The JSON figures are the unrounded numbers, while the CSV has them cut to three
            // decimals by decimal().
            row["mean_pick"] = p.meanPick();
            row["min_pick"] = p.minPick;
            row["max_pick"] = p.maxPick;
            row["top_team"] = p.topTeam;
            row["top_team_name"] = cp437ToUtf8(teamNames.at(static_cast<std::size_t>(p.topTeam)));
        } else {
            // Null rather than absent keys, so each row has the same shape whether or not the
            // player was drafted.
            row["mean_pick"] = row["min_pick"] = row["max_pick"] = row["top_team"] =
                row["top_team_name"] = nullptr;
        }
        row["top_team_share"] = static_cast<double>(p.topTeamRuns) / result.runs;
        players.push_back(row);
    }
    document["players"] = players;
    return document.dump(2) + "\n";
}

// Right-aligns by adding spaces on the left; a text already as wide or wider comes back whole and
// pushes its row out. It counts bytes, which suits the digits it is given here.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// By mean pick, then player number; players never drafted last. Means are
// compared as fractions, so equal means are equal whatever the runs.
bool comesBefore(const MockPlayer& a, const MockPlayer& b) {
    if ((a.drafted > 0) != (b.drafted > 0)) return a.drafted > 0;
    if (a.drafted > 0) {
        // Cross-multiplied instead of divided. Picks summing to 7 over 2 runs against 10 over 3:
        // 7*3 = 21 and 10*2 = 20, so the second player (3.33) comes before the first (3.5), with
        // no rounding. Both counts are above 0 here, so the direction of the comparison holds.
        const long long left = a.pickSum * b.drafted, right = b.pickSum * a.drafted;
        if (left != right) return left < right;
    }
    return a.player < b.player;
}

// The rows asked for: sorted, of the one position when --position names it,
// the first --top of them.
void selectRows(std::vector<MockPlayer>& rows, const DraftOptions& options) {
    // The position filter comes before the cut, so --top 10 with a position gives ten players of
    // that position, not those of them among the first ten of the pool.
    if (options.position)
        std::erase_if(rows, [&](const MockPlayer& p) {
            return p.record.positionCode() != *options.position;
        });
    std::stable_sort(rows.begin(), rows.end(), comesBefore);
    // A top of 0 means no limit.
    if (options.top > 0 && rows.size() > static_cast<std::size_t>(options.top))
        rows.resize(static_cast<std::size_t>(options.top));
}

// TeamName(1..N) of the league, entry 0 empty.
std::vector<std::string> teamNamesOf(const std::string& leaguePath) {
    const std::string image = readLeagueReadOnly(leaguePath);
    NullProgress progress;
    // Starts with one empty name so that a team's number is its index; the number of teams is
    // therefore the size less one.
    std::vector<std::string> names(1);
    for (int offset : scanLeagueImage(image, progress, 0))
        names.push_back(teamRecordAt(image, offset).name());
    return names;
}

// Every file the mock reads or writes: the exports must be other files.
std::vector<CommandFile> filesOfTheMock(const DraftOptions& options, const MockSetup& setup) {
    std::vector<CommandFile> files = {{"the league", options.league, true, false},
                                      {"the player file", setup.playerPath, true, false}};
    // Teams may share a profile file. It is listed once, under the first team that uses it, so
    // that the check for distinct files does not meet the same input twice.
    std::set<std::string> profiles;
    const auto& info = setup.settings.draftInfo;
    for (std::size_t t = 1; t < info.size(); ++t)
        if (profiles.insert(info[t].profilePath).second)
            files.push_back(
                {"the profile of team " + std::to_string(t), info[t].profilePath, true, false});
    if (!options.csv.empty()) files.push_back({"--csv", options.csv, false, true});
    if (!options.json.empty()) files.push_back({"--json", options.json, false, true});
    if (!options.html.empty()) files.push_back({"--html", options.html, false, true});
    return files;
}

}  // namespace

// Returns the exit code. The first try block covers the arguments alone and touches no file; the
// second covers all that needs the league. Output to files comes last, after the drafts have
// succeeded.
int runMockCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (wantsHelp(args)) {
        out << kUsage;
        return kExitOk;
    }
    DraftOptions options;
    // --left-at R:T is the mock's own: taken out before the draft options.
    int leftRound = 0, leftTeam = 0;
    std::vector<PlannedPick> plan_;
    std::vector<std::string> draftArgs;
    try {
        // Takes --left-at and --pick, each with its value as the next argument or after an equals
        // sign, and passes the rest on untouched in draftArgs. The --pick and pass-on branches end
        // with continue, so only a --left-at value reaches the R:T parsing at the bottom of the
        // loop.
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string value;
            if (args[i] == "--left-at") {
                if (i + 1 >= args.size()) throw UsageError("--left-at wants R:T");
                value = args[++i];
            } else if (args[i].rfind("--left-at=", 0) == 0) {
                value = args[i].substr(10);
            } else if (args[i] == "--pick" || args[i].rfind("--pick=", 0) == 0) {
                std::string plan = args[i] == "--pick" ? "" : args[i].substr(7);
                if (args[i] == "--pick") {
                    if (i + 1 >= args.size()) throw UsageError("--pick wants T=PLAYER@R");
                    plan = args[++i];
                }
                const std::size_t eq = plan.find('='), at = plan.find('@');
                PlannedPick p;
                // The whole text must be a number that fits an int: "12x", " 12" and an empty text
                // fail. A minus sign does parse, which is why the ranges are tested separately.
                auto number = [](const std::string& text, int& n) {
                    const auto [end, error] =
                        std::from_chars(text.data(), text.data() + text.size(), n);
                    return !text.empty() && error == std::errc() &&
                           end == text.data() + text.size();
                };
                // The separators are tested before any substr relies on them. For 3=120@5, eq is 1
                // and at is 5, which gives team 3, player 120, round 5.
                if (eq == std::string::npos || at == std::string::npos || at < eq ||
                    !number(plan.substr(0, eq), p.team) ||
                    !number(plan.substr(eq + 1, at - eq - 1), p.player) ||
                    !number(plan.substr(at + 1), p.round) || p.team < 1 || p.player < 1 ||
                    p.round < 1 || p.round > 45)
                    throw UsageError(
                        "--pick wants T=PLAYER@R (team, player record, round 1 to 45): " + plan);
                // The order given is kept and matters: at a planned turn the first listed player
                // still there is taken. With 3=120@5 and then 3=98@5, team 3 takes 120 in round 5,
                // or 98 when 120 is gone.
                plan_.push_back(p);
                continue;
            } else {
                draftArgs.push_back(args[i]);
                continue;
            }
            const std::size_t colon = value.find(':');
            auto whole = [](const std::string& text, int& number) {
                const auto [end, error] =
                    std::from_chars(text.data(), text.data() + text.size(), number);
                return !text.empty() && error == std::errc() && end == text.data() + text.size();
            };
            // The team's upper bound has to wait until the league has been read. Since both
            // numbers must be at least 1, a leftTeam of 0 later means that --left-at was not
            // given.
            if (colon == std::string::npos || !whole(value.substr(0, colon), leftRound) ||
                !whole(value.substr(colon + 1), leftTeam) || leftRound < 1 || leftRound > 45 ||
                leftTeam < 1)
                throw UsageError("--left-at wants R:T, a round 1 to 45 and a team number: " +
                                 value);
        }
        options = parseDraftOptions(draftArgs, true);
        bool runsGiven = false;
        // Searches the original arguments for the option itself, in both spellings, so a value
        // already in options.runs cannot pass for one the user gave.
        for (const std::string& a : args) runsGiven |= a == "--runs" || a.rfind("--runs=", 0) == 0;
        if (!runsGiven) throw UsageError("--runs N is required");
    } catch (const UsageError& usage) {
        err << "zandrel mock: " << cp437ToUtf8(usage.what()) << "\n" << kUsage;
        return kExitUsage;
    }
    try {
        finishLeagueCommit(options.league, false, err, "mock");
        const std::vector<std::string> teamNames = teamNamesOf(options.league);
        const int teamCount = static_cast<int>(teamNames.size()) - 1;
        MockSetup setup;
        setup.leaguePath = options.league;
        setup.playerPath = playerFilePathFor(options.league);
        setup.settings.draftInfo = teamSettings(options, teamCount);
        applyPickOptions(options, setup.settings);
        setup.settings.weightingFactor = options.weighting;
        setup.settings.variance = options.variance;
        setup.settings.seed = options.seed;
        setup.runs = options.runs;
        // Checked before the drafts because the drafter indexes draftInfo by this number with
        // at(), which would throw an std::out_of_range that no handler below names.
        for (const PlannedPick& p : plan_)
            if (p.team > teamCount)
                throw UsageError("--pick wants a team number of the league, 1 to " +
                                 std::to_string(teamCount) + ": " + std::to_string(p.team));
        setup.plan = plan_;
        // The detail tallies are kept only when something reads them, for they are large: each
        // thread counts every player number against 45 picks per team. Twelve teams and player
        // numbers up to 1000 make 1001 * 540 = 540,540 counters.
        if (!options.html.empty()) {
            setup.detail = true;
            setup.focusTeam = options.team;
            if (setup.focusTeam > teamCount)
                throw UsageError("--team wants a team number of the league, 1 to " +
                                 std::to_string(teamCount) + ": " + std::to_string(options.team));
            // A focusTeam of 0 means --team named none; the loop then stops at the first team in
            // draft position 1, and does nothing when a team was named.
            for (int t = 1; t <= teamCount && setup.focusTeam == 0; ++t)
                if (setup.settings.draftInfo[static_cast<std::size_t>(t)].draftPosition == 1)
                    setup.focusTeam = t;
        } else if (options.team != 0) {
            throw UsageError("--team is for the page of --html");
        }
        // The team's k-th pick of the pick table that falls in the round.
        int leftPick = 0, leftNumber = 0;
        if (leftTeam != 0) {
            if (leftTeam > teamCount)
                throw UsageError("--left-at wants a team number of the league, 1 to " +
                                 std::to_string(teamCount) + ": " + std::to_string(leftTeam));
            // The tallies follow a single focus team. Without --team the page has already settled
            // on the team at position 1, so --left-at for another team needs --team to name that
            // same team.
            if (setup.detail && setup.focusTeam != leftTeam)
                throw UsageError("--left-at and the page of --html follow one team");
            setup.detail = true;
            setup.focusTeam = leftTeam;
            int made = 0;
            // Made from the finished settings, so it must come after the pick options are applied:
            // order, swaps and keepers decide which entries are the team's.
            const PickTable table = PickTable::make(setup.settings);
            // Finds the pick under two numbers: leftPick counts the team's own entries, kept ones
            // included, and leftNumber counts the whole draft. If the team's entries are at i = 3
            // and i = 16 and the second is in the round asked for, leftPick is 2 and leftNumber
            // 17. Where the team has several picks in the round, the first that is not a keeper is
            // taken.
            for (std::size_t i = 0; i < table.picks().size() && leftPick == 0; ++i) {
                if (table.picks()[i].team != leftTeam) continue;
                ++made;
                if (table.picks()[i].round == leftRound && table.picks()[i].keeper == 0) {
                    leftPick = made;
                    leftNumber = static_cast<int>(i) + 1;
                }
            }
            // Happens when the team's picks of that round are swapped away or all spent on
            // keepers.
            if (leftPick == 0)
                throw UsageError("team " + std::to_string(leftTeam) +
                                 " has no pick of its own in round " + std::to_string(leftRound));
        }
        // This check and the one on each export path come before the drafts, so that a bad path is
        // reported at once and not after a long run.
        checkDistinctFiles(filesOfTheMock(options, setup));
        bool toStandardOutput = false;
        for (const std::string* table : {&options.csv, &options.json, &options.html}) {
            if (table->empty()) continue;
            // Only "-" takes the place of the table. Another stream export skips the check for a
            // replaceable file but leaves the table on.
            if (isStreamExport(*table))
                toStandardOutput |= *table == "-";
            else
                checkReplaceable(*table, LinkPolicy::Replace);
        }

        // The bar only on a terminal: not into a file, a pipe or a test's string.
        const bool bar = isatty(STDERR_FILENO) && !dynamic_cast<std::stringbuf*>(err.rdbuf());
        // Left empty without a bar; runMockDrafts tests for that and then reports nothing. It
        // calls the function from the calling thread alone, so writing to err here needs no lock.
        std::function<void(int)> showProgress;
        if (bar)
            showProgress = [&](int done) {
                // The carriage return goes back to the start of the line, so each count overwrites
                // the last; the newline after the drafts ends that line.
                err << "\rzandrel mock: " << done << " of " << setup.runs << " drafts"
                    << std::flush;
            };
        // The first draft runs on this thread, so a league or setting that cannot be drafted
        // throws before any worker starts. An exception in a worker is thrown again here once all
        // threads have ended.
        MockResult result = runMockDrafts(setup, options.jobs, showProgress);
        if (bar) err << "\n";
        // The page reads the rows as the drafts gave them, and charts the
        // first of the rows asked for (thirty unless --top says).
        std::optional<MockResult> whole;
        // A full copy, because selectRows reorders and cuts result.players while the left and
        // taken counts of teamPicks are indexed by the original rows.
        if (setup.detail) whole = result;
        // teamPicks has an entry only for picks the team made in at least one run, so the table's
        // pick may lie beyond its end. The count starts at 1: leftPick 2 reads teamPicks[1].
        if (leftPick != 0 && static_cast<std::size_t>(leftPick) <= result.teamPicks.size()) {
            const MockTeamPick& at = result.teamPicks[static_cast<std::size_t>(leftPick - 1)];
            std::vector<std::size_t> rows;
            // Row r of left belongs to row r of result.players, which is why this runs before
            // selectRows. Players there in no run are left out.
            for (std::size_t r = 0; r < result.players.size() && r < at.left.size(); ++r)
                if (at.left[r] > 0) rows.push_back(r);
            // Most often there first; among as often, the one drafted
            // earliest on average (the one a team would want), then the
            // player's number.
            auto mean = [&](std::size_t r) {
                const MockPlayer& p = result.players[r];
                // A player no run drafted has no mean; the huge value sorts him after the drafted
                // ones who were there as often.
                return p.drafted ? p.meanPick() : 1.0e9;
            };
            std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
                if (at.left[a] != at.left[b]) return at.left[a] > at.left[b];
                if (mean(a) != mean(b)) return mean(a) < mean(b);
                return result.players[a].player < result.players[b].player;
            });
            const std::size_t shown = options.top > 0 ? static_cast<std::size_t>(options.top) : 20;
            if (rows.size() > shown) rows.resize(shown);
            printLine(out, "Still there at pick " + std::to_string(leftNumber) + " (round " +
                               std::to_string(leftRound) + ", " +
                               cp437ToUtf8(teamNames.at(static_cast<std::size_t>(leftTeam))) +
                               "), over " + std::to_string(at.runs) + " runs:");
            printLine(out, "player  first name       last name      pos  chance");
            for (std::size_t r : rows) {
                const MockPlayer& p = result.players[r];
                // The names are padded while still in code page 437, one byte to a character, and
                // converted afterwards. Padding the UTF-8 text would count an accented letter as
                // two bytes and shift the columns. The max keeps a name longer than its column
                // whole.
                std::string first = shownFirstName(p.record), last = shownLastName(p.record);
                first.resize(std::max<std::size_t>(first.size(), 15), ' ');
                last.resize(std::max<std::size_t>(last.size(), 14), ' ');
                char chance[16];
                // The chance is over the runs in which the team made this pick, not over all runs:
                // there in 7 of 10 such runs prints 0.70.
                std::snprintf(chance, sizeof chance, "%6.2f",
                              at.runs ? static_cast<double>(at.left[r]) / at.runs : 0.0);
                printLine(out, padded(std::to_string(p.player), 6) + "  " + cp437ToUtf8(first) +
                                   "  " + cp437ToUtf8(last) + "  " +
                                   positionShortLabel(p.record.positionCode()) + "  " + chance);
            }
            return kExitOk;
        }
        // Sorts and cuts the rows for all the outputs below, so the CSV, the JSON and the table
        // hold the same players in the same order.
        selectRows(result.players, options);
        std::string page;
        if (whole) {
            MockPageInput input;
            input.league = options.league;
            input.result = &*whole;
            const std::size_t charted =
                options.top > 0 ? static_cast<std::size_t>(options.top) : 30;
            // These pointers reach into result.players, so that vector must not be sorted or
            // resized between here and the end of mockPage. The page thus gets its charted players
            // from the selected rows and its tallies from the whole result.
            for (std::size_t i = 0; i < result.players.size() && i < charted; ++i)
                input.top.push_back(&result.players[i]);
            input.teamNames = teamNames;
            input.focusTeam = setup.focusTeam;
            page = mockPage(input);
        }
        // Files made from the league take its permission bits.
        const std::optional<mode_t> bits = permissionBitsOf(options.league);
        // Streams get the bytes directly; a file is replaced in one step by writeFileAtomically,
        // with the league's permission bits.
        auto write = [&](const std::string& path, const std::string& bytes) {
            if (isStreamExport(path))
                writeStreamExport(path, bytes, out);
            else
                writeFileAtomically(path, bytes, LinkPolicy::Replace, systemFileOps(), bits);
        };
        // Every export asked for is still written, in the order CSV, JSON, HTML; only the table is
        // dropped, so that it does not mix with the export's bytes.
        if (toStandardOutput) {
            // The export on standard output takes the table's place.
            if (!options.csv.empty()) write(options.csv, csvOf(result));
            if (!options.json.empty()) write(options.json, jsonOf(result, setup, teamNames));
            if (!options.html.empty()) write(options.html, page);
            return kExitOk;
        }

        printLine(out,
                  "player  first name       last name      pos  drafted  mean "
                  "pick   min   max  "
                  "top team  share  top team's name");
        for (const MockPlayer& p : result.players) {
            std::vector<std::string> f = fieldsOf(p, result.runs);
            // The table reuses the export's fields but swaps the mean and the share for fixed
            // two-decimal forms: 12 becomes 12.00. An undrafted player keeps his blank mean and
            // shows a share of 0.00.
            if (p.drafted > 0) f[5] = twoDecimals(p.meanPick());
            f[9] = twoDecimals(static_cast<double>(p.topTeamRuns) / result.runs);
            std::string first = shownFirstName(p.record), last = shownLastName(p.record);
            first.resize(std::max<std::size_t>(first.size(), 15), ' ');
            last.resize(std::max<std::size_t>(last.size(), 14), ' ');
            printLine(out, padded(f[0], 6) + "  " + first + "  " + last + "  " + f[3] + "  " +
                               padded(f[4], 7) + "  " + padded(f[5], 9) + "  " + padded(f[6], 4) +
                               "  " + padded(f[7], 4) + "  " + padded(f[8], 8) + "  " +
                               padded(f[9], 5) + "  " +
                               teamNames.at(static_cast<std::size_t>(p.topTeam)));
        }
        if (!options.csv.empty()) write(options.csv, csvOf(result));
        if (!options.json.empty()) write(options.json, jsonOf(result, setup, teamNames));
        if (!options.html.empty()) write(options.html, page);
        return kExitOk;
    } catch (const UsageError& usage) {
        // These mistakes depend on the league, such as a team number it does not have, so the
        // message stands alone without the usage text.
        err << "zandrel mock: " << cp437ToUtf8(usage.what()) << "\n";
        return kExitUsage;
    } catch (const DraftRefused& refused) {
        // Does not return here: a refused draft falls through to the bad-data code at the end,
        // while the two handlers after it return the code their report function gives.
        err << "zandrel mock: " << shownMessage(refused.what()) << "\n";
    } catch (const LeagueRefused& refused) {
        return reportRefusedLeague(err, "mock", options.league, refused);
    } catch (const FileError& error) {
        return reportFileError(err, "mock", error);
    }
    return kExitBadData;
}

}  // namespace zandrel
