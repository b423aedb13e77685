#include "cli/draft_command.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "cli/command_args.h"
#include "cli/draft_json.h"
#include "cli/shown_text.h"
#include "engine/draft_journal.h"
#include "engine/draft_observer.h"
#include "engine/draft_refused.h"
#include "engine/draft_run.h"
#include "engine/draft_stopped.h"
#include "engine/picks_csv.h"
#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "league/league_file.h"
#include "league/player_file.h"
#include "text/cp437.h"
#include "text/number_parse.h"

namespace fs = std::filesystem;

namespace {

constexpr char kUsage[] =
    "Usage: zandrel draft LEAGUE.LGE [options]\n"
    "Drafts the league without a screen, every team computer-owned. The league\n"
    "is first copied to its .BAK, then drafted in place, and PICKS.TXT is\n"
    "written to the working directory.\n"
    "\n"
    "Options:\n"
    "  --order T,T,...         team numbers by draft position (default: league order)\n"
    "  --snake                 snake draft (default: standard)\n"
    "  --profile T=FILE        drafting profile of team T (repeatable)\n"
    "  --default-profile FILE  profile of the other teams (default: ./DEFAULT.DPR)\n"
    "  --weighting N           weighting factor, a decimal number (default 100)\n"
    "  --output DIR            mock draft: copy the league and its player file into DIR\n"
    "                          and draft the copy there; the original is left untouched\n"
    "  --csv FILE              also write the picks to FILE as CSV (the columns of PICKS.CSV)\n"
    "  --json FILE             also write the settings, teams and picks to FILE as JSON\n";

struct Options {
    std::string league;
    std::vector<int> order;
    bool snake = false;
    std::map<int, std::string> profiles;
    std::string defaultProfile;
    float weighting = 100.0f;
    std::string output;
    std::string csv;
    std::string json;
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

bool parseInt(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = std::atoi(text.c_str());
    return true;
}

std::vector<int> parseOrder(const std::string& text) {
    std::vector<int> order;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        int team = 0;
        if (!parseInt(text.substr(start, comma - start), team))
            throw UsageError("--order wants team numbers separated by commas: " + text);
        order.push_back(team);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return order;
}

Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string word = args[i];
        std::string value;
        bool inlineValue = false;
        if (word.rfind("--", 0) == 0) {
            const std::size_t eq = word.find('=');
            if (eq != std::string::npos) {
                value = word.substr(eq + 1);
                word = word.substr(0, eq);
                inlineValue = true;
            }
        }
        auto takeValue = [&]() -> std::string {
            if (inlineValue) return value;
            if (i + 1 >= args.size()) throw UsageError(word + " needs a value");
            return args[++i];
        };
        if (word == "--snake" && !inlineValue) {
            options.snake = true;
        } else if (word == "--order") {
            options.order = parseOrder(takeValue());
        } else if (word == "--profile") {
            const std::string assignment = takeValue();
            const std::size_t eq = assignment.find('=');
            int team = 0;
            if (eq == std::string::npos || !parseInt(assignment.substr(0, eq), team) ||
                eq + 1 == assignment.size()) {
                throw UsageError("--profile wants TEAM=FILE: " + assignment);
            }
            options.profiles[team] = assignment.substr(eq + 1);
        } else if (word == "--default-profile") {
            options.defaultProfile = takeValue();
        } else if (word == "--weighting") {
            const std::string text = takeValue();
            const std::optional<float> weighting = parseDecimalNumber(text);
            if (!weighting) throw UsageError("--weighting wants a decimal number: " + text);
            options.weighting = *weighting;
        } else if (word == "--output") {
            options.output = takeValue();
            if (options.output.empty()) throw UsageError("--output needs a directory");
        } else if (word == "--csv" || word == "--json") {
            std::string& path = word == "--csv" ? options.csv : options.json;
            path = takeValue();
            if (path.empty()) throw UsageError(word + " needs a file name");
        } else if (!word.empty() && word[0] == '-') {
            throw UsageError("unknown option " + args[i]);
        } else if (options.league.empty()) {
            options.league = word;
        } else {
            throw UsageError("only one league file: " + word);
        }
    }
    if (options.league.empty()) throw UsageError("no league file given");
    return options;
}

// DraftInfo for every team, checked against the league's team count.
std::vector<TeamDraftInfo> teamSettings(const Options& options, int teamCount) {
    std::vector<TeamDraftInfo> info(static_cast<std::size_t>(teamCount) + 1);
    const std::string fallback = options.defaultProfile.empty()
                                     ? (fs::current_path() / "DEFAULT.DPR").string()
                                     : options.defaultProfile;
    for (int t = 1; t <= teamCount; ++t) {
        info[static_cast<std::size_t>(t)].profilePath = fallback;
        info[static_cast<std::size_t>(t)].draftPosition = t;
    }
    for (const auto& [team, path] : options.profiles) {
        if (team < 1 || team > teamCount)
            throw UsageError("--profile names team " + std::to_string(team) +
                             "; the league has teams 1 to " + std::to_string(teamCount));
        info[static_cast<std::size_t>(team)].profilePath = path;
    }
    if (!options.order.empty()) {
        std::vector<bool> seen(static_cast<std::size_t>(teamCount) + 1, false);
        bool valid = static_cast<int>(options.order.size()) == teamCount;
        for (int team : options.order) {
            if (team < 1 || team > teamCount || seen[static_cast<std::size_t>(team)]) {
                valid = false;
                break;
            }
            seen[static_cast<std::size_t>(team)] = true;
        }
        if (!valid)
            throw UsageError("--order must name every team 1 to " + std::to_string(teamCount) +
                             " once");
        for (int p = 1; p <= teamCount; ++p)
            info[static_cast<std::size_t>(options.order[static_cast<std::size_t>(p - 1)])]
                .draftPosition = p;
    }
    return info;
}

int teamCountOf(const std::string& leaguePath) {
    NullProgress none;
    return static_cast<int>(scanLeagueImage(readLeagueReadOnly(leaguePath), none, 0).size());
}

}  // namespace

int runDraftCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return runDraftCommand(args, out, err, systemFileOps());
}

int runDraftCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    FileOps& files) {
    if (wantsHelp(args)) {
        out << kUsage;
        return kExitOk;
    }
    Options options;
    std::vector<TeamDraftInfo> info;
    try {
        options = parseOptions(args);
    } catch (const UsageError& usage) {
        err << "zandrel draft: " << cp437ToUtf8(usage.what()) << "\n" << kUsage;
        return kExitUsage;
    }
    try {
        const int teamCount = teamCountOf(options.league);
        info = teamSettings(options, teamCount);

        // A windowed draft of this league is unfinished: drafting it here
        // would leave its journal describing another league.
        if (options.output.empty() && fileExists(journalPathFor(options.league)))
            throw DraftRefused(
                DraftRefused::Reason::Unfinished,
                "This League Has An Unfinished Draft : " + journalPathFor(options.league) +
                    "\rResume It Or Start Over In The Windowed Program");

        std::string leaguePath = options.league;
        std::string playerPath = playerFilePathFor(options.league);
        std::string workingDirectory = fs::current_path().string();
        if (!options.output.empty()) {
            fs::create_directories(options.output);
            const fs::path dir = fs::absolute(options.output);
            if (fs::equivalent(dir, fs::absolute(leaguePath).parent_path()))
                throw UsageError("--output must be another directory than the league's own");
            const std::string copyLeague = (dir / fs::path(leaguePath).filename()).string();
            const std::string copyPlayers = (dir / fs::path(playerPath).filename()).string();
            copyFile(leaguePath, copyLeague);
            copyFile(playerPath, copyPlayers);
            leaguePath = copyLeague;
            playerPath = copyPlayers;
            workingDirectory = dir.string();
        }

        // Refused before anything is written, like every other output.
        for (const std::string* table : {&options.csv, &options.json})
            if (!table->empty()) checkReplaceable(*table, LinkPolicy::Replace);

        NullProgress progress;
        LeagueFile league;
        league.open(leaguePath, progress, 0);
        PlayerFile players;
        players.open(playerPath);
        DraftSettings settings;
        settings.draftInfo = info;
        settings.draftType = options.snake ? DraftType::Snake : DraftType::Standard;
        settings.weightingFactor = options.weighting;
        settings.workingDirectory = workingDirectory;
        DraftObserver quiet;
        DraftRun run(league, players, settings, quiet, progress, nullptr, files);
        run.run();
        try {
            if (!options.csv.empty())
                writeFileAtomically(options.csv, picksCsv(run.picks()), LinkPolicy::Replace, files);
            if (!options.json.empty())
                writeFileAtomically(options.json, draftJson(run, options.league),
                                    LinkPolicy::Replace, files);
        } catch (const FileError& error) {
            // Written after the draft's own commit: the league has the draft.
            throw DraftStopped(error,
                               "The League File Holds The Draft\rThe League Before The Draft Is "
                               "Saved As : " +
                                   run.backupPath());
        }
        const int possible = DraftRun::kRounds * teamCount;
        out << "Drafted " << run.picksMade();
        // Teams pass a turn when nobody they accept is left.
        if (run.picksMade() != possible) out << " of " << possible;
        out << " picks for " << teamCount << " teams (" << draftTypeText(settings.draftType)
            << ") into " << cp437ToUtf8(leaguePath) << "; report " << cp437ToUtf8(run.reportPath())
            << "; backup " << cp437ToUtf8(run.backupPath());
        if (!run.keptBackupPath().empty())
            out << " (the earlier backup kept as " << cp437ToUtf8(run.keptBackupPath()) << ")";
        out << "\n";
        return kExitOk;
    } catch (const UsageError& usage) {
        err << "zandrel draft: " << cp437ToUtf8(usage.what()) << "\n";
        return kExitUsage;
    } catch (const DraftRefused& refused) {
        err << "zandrel draft: " << shownMessage(refused.what()) << "\n";
    } catch (const LeagueRefused& refused) {
        return reportRefusedLeague(err, "draft", options.league, refused);
    } catch (const DraftStopped& stopped) {
        err << "zandrel draft: " << cp437ToUtf8(stopped.path()) << ": "
            << cp437ToUtf8(stopped.reason()) << "\n"
            << "zandrel draft: " << shownMessage(stopped.filesState()) << "\n";
    } catch (const FileError& error) {
        err << "zandrel draft: " << cp437ToUtf8(error.path()) << ": " << cp437ToUtf8(error.reason())
            << "\n";
    } catch (const fs::filesystem_error& error) {
        err << "zandrel draft: " << cp437ToUtf8(error.what()) << "\n";
    }
    return kExitBadData;
}
