#include "cli/draft_command.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "cli/command_args.h"
#include "cli/draft_json.h"
#include "cli/draft_options.h"
#include "cli/shown_text.h"
#include "engine/journal/draft_journal.h"
#include "engine/outputs/picks_csv.h"
#include "engine/run/draft_observer.h"
#include "engine/run/draft_refused.h"
#include "engine/run/draft_run.h"
#include "engine/run/draft_stopped.h"
#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "league/league_file.h"
#include "league/player_file.h"
#include "text/cp437.h"
#include "text/number_format.h"
#include "text/number_parse.h"

namespace zandrel {

namespace fs = std::filesystem;

namespace {

constexpr char kUsage[] =
    "Usage: zandrel draft LEAGUE.LGE [options]\n"
    "Drafts the league without a screen, every team computer-owned. The league\n"
    "is first copied to its .BAK, then drafted in place, and PICKS.TXT and\n"
    "PICKS.CSV are written to the working directory.\n"
    "\n"
    "Options:\n"
    "  --order T,T,...         team numbers by draft position (default: league order)\n"
    "  --snake                 snake draft (default: standard)\n"
    "  --profile T=FILE        drafting profile of team T (repeatable)\n"
    "  --default-profile FILE  profile of the other teams (default: ./DEFAULT.DPR)\n"
    "  --weighting N           weighting factor, a decimal number (default 100)\n"
    "  --variance V            move the computer teams' scores by V standard\n"
    "                          deviations of seeded noise before they rank the pool\n"
    "                          (default 0: none)\n"
    "  --seed S                the noise's seed, a whole number (default 1)\n"
    "  --output DIR            mock draft: copy the league and its player file into\n"
    "                          DIR and draft the copy there; the original is left\n"
    "                          untouched\n"
    "  --csv FILE              also write the picks to FILE as CSV (the columns of\n"
    "                          PICKS.CSV)\n"
    "  --json FILE             also write the settings, teams and picks to FILE as\n"
    "                          JSON\n";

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
    DraftOptions options;
    std::vector<TeamDraftInfo> info;
    try {
        options = parseDraftOptions(args, false);
    } catch (const UsageError& usage) {
        err << "zandrel draft: " << cp437ToUtf8(usage.what()) << "\n" << kUsage;
        return kExitUsage;
    }
    try {
        const bool inPlace = options.output.empty();
        NullProgress progress;
        // Drafted in place, the league is opened once, for reading and
        // writing, and its teams counted from that read. A league that can
        // be read but not opened so is counted read only, and the open's
        // error told where the draft opens it, after the checks that come
        // first.
        LeagueFile league;
        std::optional<FileError> cannotOpen;
        std::string leagueBytes;  // with --output, the original's bytes for the copy
        int teamCount = 0;
        if (inPlace) {
            try {
                league.openForDraft(options.league, progress, 0);
                teamCount = league.teamCount();
            } catch (const FileError& error) {
                teamCount = leagueTeamCount(options.league);
                cannotOpen = error;
            }
        } else {
            leagueBytes = readLeagueReadOnly(options.league);
            teamCount = static_cast<int>(scanLeagueImage(leagueBytes, progress, 0).size());
        }
        info = teamSettings(options, teamCount);

        // A windowed draft of this league is unfinished: drafting it here
        // would leave its journal describing another league.
        if (inPlace && fileExists(journalPathFor(options.league)))
            throw DraftRefused(
                DraftRefused::Reason::Unfinished,
                "This League Has An Unfinished Draft : " + journalPathFor(options.league) +
                    "\rResume It Or Start Over In The Windowed Program");

        std::string leaguePath = options.league;
        std::string playerPath;
        std::string workingDirectory = fs::current_path().string();
        if (!inPlace) {
            playerPath = playerFilePathFor(options.league);
            fs::create_directories(options.output);
            const fs::path dir = fs::absolute(options.output);
            if (fs::equivalent(dir, fs::absolute(leaguePath).parent_path()))
                throw UsageError("--output must be another directory than the league's own");
            const std::string copyLeague = (dir / fs::path(leaguePath).filename()).string();
            const std::string copyPlayers = (dir / fs::path(playerPath).filename()).string();
            writeFileAtomically(copyLeague, leagueBytes);
            copyFile(playerPath, copyPlayers);
            leaguePath = copyLeague;
            playerPath = copyPlayers;
            workingDirectory = dir.string();
        }

        // Refused before anything is written, like every other output.
        for (const std::string* table : {&options.csv, &options.json})
            if (!table->empty()) checkReplaceable(*table, LinkPolicy::Replace);

        PlayerFile players;
        if (inPlace) {
            if (cannotOpen) throw *cannotOpen;
            players.openForLeague(leaguePath);
        } else {
            league.openForDraft(leaguePath, progress, 0);
            players.open(playerPath);
        }
        DraftSettings settings;
        settings.draftInfo = info;
        settings.draftType = options.snake ? DraftType::Snake : DraftType::Standard;
        settings.weightingFactor = options.weighting;
        settings.variance = options.variance;
        settings.seed = options.seed;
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
            throw DraftStopped(error, leagueHoldsTheDraft(run.backupPath()));
        }
        const int possible = DraftRun::kRounds * teamCount;
        out << "Drafted " << run.picksMade();
        // Teams pass a turn when nobody they accept is left.
        if (run.picksMade() != possible) out << " of " << possible;
        out << " picks for " << teamCount << " teams (" << draftTypeText(settings.draftType)
            << ", variance " << shortestText(settings.variance) << ", seed " << settings.seed
            << ") into " << cp437ToUtf8(leaguePath) << "; report " << cp437ToUtf8(run.reportPath())
            << " and " << cp437ToUtf8(run.csvPath()) << "; backup "
            << cp437ToUtf8(run.backupPath());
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
        reportFileError(err, "draft", stopped);
        err << "zandrel draft: " << shownMessage(stopped.filesState()) << "\n";
    } catch (const FileError& error) {
        reportFileError(err, "draft", error);
    } catch (const fs::filesystem_error& error) {
        err << "zandrel draft: " << cp437ToUtf8(error.what()) << "\n";
    }
    return kExitBadData;
}

}  // namespace zandrel
