#include "cli/draft_command.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "cli/base/command_args.h"
#include "cli/base/command_files.h"
#include "cli/base/draft_json.h"
#include "cli/base/draft_options.h"
#include "cli/base/shown_text.h"
#include "engine/draft/draft_observer.h"
#include "engine/draft/draft_refused.h"
#include "engine/draft/draft_stopped.h"
#include "engine/journal/draft_journal.h"
#include "engine/journal/draft_lock.h"
#include "engine/journal/draft_resume.h"
#include "engine/outputs/picks_csv.h"
#include "engine/run/draft_run.h"
#include "engine/run/draft_temporaries.h"
#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "league/league_file.h"
#include "league/league_siblings.h"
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
    "  --type TYPE             standard (the default), snake, or third-round-reversal\n"
    "                          (rounds 2 and 3 reversed, then alternating)\n"
    "  --snake                 short for --type snake\n"
    "  --table FILE            the whole pick table as CSV: the header row\n"
    "                          round,pick,team, then every pick of the 45 rounds\n"
    "  --swap R1:T1=R2:T2      team T1's pick of round R1 and team T2's of round R2\n"
    "                          change holders (repeatable, applied in order)\n"
    "  --keep T=PLAYER@R       team T keeps PLAYER (record number, on its roster)\n"
    "                          with its pick of round R (repeatable)\n"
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
    "                          JSON\n"
    "  --force                 with --output: replace the files of a draft already\n"
    "                          in DIR\n"
    "\n"
    "FILE may be - for standard output (the summary then goes to standard error),\n"
    "a device or a pipe; every file named must differ from the draft's others.\n";

// The league and player files of a draft, open, and what opening found.
struct OpenedDraft {
    LeagueFile league;
    PlayerFile players;
    int teamCount = 0;
    // Drafted in place, a league that can be read but not opened for
    // writing: told after the checks that come first.
    std::optional<FileError> cannotOpen;
};

// Opening: the league is read once. In place it is opened for reading and
// writing, and a league that can only be read is counted read only, the
// open's error kept; with --output it is opened read only, as its player
// file is later.
void openLeague(const DraftOptions& options, OpenedDraft& opened) {
    NullProgress progress;
    if (!options.output.empty()) {
        opened.league.openReadOnly(options.league, progress, 0);
        opened.teamCount = opened.league.teamCount();
        return;
    }
    try {
        opened.league.openForDraft(options.league, progress, 0);
        opened.teamCount = opened.league.teamCount();
    } catch (const FileError& error) {
        opened.teamCount = leagueTeamCount(options.league);
        opened.cannotOpen = error;
    }
}

// Folders made for --output DIR, removed again unless the draft is written.
class MadeFolders {
  public:
    // Makes `folder` and those above it that are missing.
    void make(const fs::path& folder) {
        std::vector<fs::path> missing;
        for (fs::path at = fs::absolute(folder); !at.empty() && !fs::exists(at);
             at = at.parent_path()) {
            missing.push_back(at);
            if (at == at.parent_path()) break;
        }
        fs::create_directories(folder);
        made_.assign(missing.begin(), missing.end());  // the deepest first
    }
    void keep() { made_.clear(); }
    ~MadeFolders() {
        std::error_code ignored;
        for (const fs::path& folder : made_) fs::remove(folder, ignored);  // only when empty
    }

  private:
    std::vector<fs::path> made_;
};

// Where a mock draft (--output DIR) puts its copy.
struct MockCopy {
    std::string folder;   // DIR, as a full path
    std::string league;   // DIR/NAME.LGE
    std::string players;  // DIR/NAME.PYR
};

// The mock copy: DIR is made when missing and must be another folder than
// the league's. A DIR that already holds a file the draft writes is refused
// unless --force is given.
MockCopy prepareMockCopy(const DraftOptions& options, MadeFolders& made) {
    const fs::path dir = fs::absolute(options.output);
    if (fs::exists(dir) && fs::equivalent(dir, fs::absolute(options.league).parent_path()))
        throw UsageError("--output must be another directory than the league's own");
    MockCopy copy;
    copy.folder = dir.string();
    copy.league = (dir / fs::path(options.league).filename()).string();
    copy.players = (dir / fs::path(playerFilePathFor(options.league)).filename()).string();
    if (!options.force) {
        for (const std::string& path :
             {copy.league, copy.players, pickReportPath(copy.folder), picksCsvPath(copy.folder)}) {
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0)
                throw UsageError("--output " + options.output + " already holds " + path +
                                 "; --force replaces it");
        }
    }
    made.make(dir);
    return copy;
}

// Every file the draft reads or writes, which must be distinct files.
std::vector<CommandFile> filesOfTheDraft(const DraftOptions& options,
                                         const std::vector<TeamDraftInfo>& info,
                                         const std::string& workingDirectory,
                                         const std::optional<MockCopy>& copy) {
    const bool inPlace = !copy;
    std::vector<CommandFile> files = {
        {"the league", options.league, true, inPlace},
        {"the player file", playerFilePathFor(options.league), true, false},
    };
    // Each profile once, however many teams share it.
    std::set<std::string> profiles;
    for (std::size_t t = 1; t < info.size(); ++t)
        if (profiles.insert(info[t].profilePath).second)
            files.push_back(
                {"the profile of team " + std::to_string(t), info[t].profilePath, true, false});
    const std::string& drafted = inPlace ? options.league : copy->league;
    if (inPlace) {
        files.push_back({"the backup", backupPathFor(options.league), false, true});
    } else {
        files.push_back({"the league's copy", copy->league, false, true});
        files.push_back({"the player file's copy", copy->players, false, true});
    }
    files.push_back({"the evaluation file", evaluationPathFor(drafted), false, true});
    files.push_back({"the report", pickReportPath(workingDirectory), false, true});
    files.push_back({"the pick table", picksCsvPath(workingDirectory), false, true});
    if (!options.csv.empty()) files.push_back({"--csv", options.csv, false, true});
    if (!options.json.empty()) files.push_back({"--json", options.json, false, true});
    return files;
}

// The settings of the pick options (`picks`, with DraftInfo) and the rest.
DraftSettings settingsOf(const DraftOptions& options, DraftSettings picks,
                         std::string workingDirectory) {
    DraftSettings settings = std::move(picks);
    settings.weightingFactor = options.weighting;
    settings.variance = options.variance;
    settings.seed = options.seed;
    settings.workingDirectory = std::move(workingDirectory);
    return settings;
}

// An export (--csv, --json): where it goes and how its bytes are made.
struct Export {
    std::string path;
    std::string (*make)(const DraftRun& run, const std::string& league);
};

std::vector<Export> exportsOf(const DraftOptions& options) {
    std::vector<Export> exports;
    if (!options.csv.empty())
        exports.push_back({options.csv, [](const DraftRun& run, const std::string&) {
                               return picksCsv(run.picks());
                           }});
    if (!options.json.empty())
        exports.push_back({options.json, [](const DraftRun& run, const std::string& league) {
                               return draftJson(run, league);
                           }});
    return exports;
}

// The checks before anything is written: no unfinished windowed draft of a
// league drafted in place (its journal would describe another league), every
// file distinct, every export that is a file replaceable.
void checkBeforeWriting(const DraftOptions& options, const std::vector<TeamDraftInfo>& info,
                        const std::string& workingDirectory, const std::optional<MockCopy>& copy,
                        const std::vector<Export>& exports) {
    // A windowed draft of this league is unfinished: drafting it here would
    // leave its journal describing another league. The journal is found by
    // the file the league's name leads to, so no other name of the league
    // (a symlink) passes by it, and a journal that is itself a symlink counts.
    struct stat st {};
    if (!copy && ::lstat(journalPathFor(options.league).c_str(), &st) == 0)
        throw DraftRefused(
            DraftRefused::Reason::Unfinished,
            "This League Has An Unfinished Draft : " + journalPathFor(options.league) +
                "\rResume It Or Start Over In The Windowed Program");
    checkDistinctFiles(filesOfTheDraft(options, info, workingDirectory, copy));
    for (const Export& file : exports)
        if (!isStreamExport(file.path)) checkReplaceable(file.path, LinkPolicy::Replace);
}

// Running: the draft writes its files, the mock copy's player file and the
// exports that are files in one commit; the exports to streams follow.
// Returns whether one went to standard output.
bool runTheDraft(DraftRun& run, const DraftOptions& options, const std::optional<MockCopy>& copy,
                 const std::vector<Export>& exports, std::ostream& out) {
    if (copy) run.writeLeagueTo(copy->league);
    run.alsoWrite([&] {
        std::vector<DraftOutput> outputs;
        if (copy) {
            const std::string original = playerFilePathFor(options.league);
            outputs.push_back(
                {copy->players, {}, permissionBitsOf(original), false, copyOfFile(original)});
        }
        for (const Export& file : exports)
            if (!isStreamExport(file.path))
                outputs.push_back({file.path, file.make(run, options.league), std::nullopt, true});
        return outputs;
    });
    run.run();
    bool toStandardOutput = false;
    try {
        for (const Export& file : exports) {
            if (!isStreamExport(file.path)) continue;
            writeStreamExport(file.path, file.make(run, options.league), out);
            toStandardOutput |= file.path == "-";
        }
    } catch (const FileError& error) {
        // Written after the draft's own commit: the league has the draft.
        throw DraftStopped(error, copy ? "The Drafted League " + copy->league + " Holds The Draft"
                                       : leagueHoldsTheDraft(run.backupPath()));
    }
    return toStandardOutput;
}

// The summary line.
void printSummary(std::ostream& out, const DraftRun& run, const DraftOptions& options,
                  nlink_t otherLinks) {
    const int possible = DraftRun::kRounds * run.teamCount();
    out << "Drafted " << run.picksMade();
    // Teams pass a turn when nobody they accept is left.
    if (run.picksMade() != possible) out << " of " << possible;
    out << " picks for " << run.teamCount() << " teams (" << draftTypeText(run.settings().draftType)
        << ", variance " << shortestText(run.settings().variance) << ", seed "
        << run.settings().seed << ") into " << cp437ToUtf8(run.leaguePath()) << "; report "
        << cp437ToUtf8(run.reportPath()) << " and " << cp437ToUtf8(run.csvPath());
    if (options.output.empty()) {
        out << "; backup " << cp437ToUtf8(run.backupPath());
        if (!run.keptBackupPath().empty())
            out << " (the earlier backup kept as " << cp437ToUtf8(run.keptBackupPath()) << ")";
    } else {
        out << "; " << cp437ToUtf8(options.league) << " is untouched";
    }
    if (otherLinks > 0)
        out << "; the league's " << otherLinks << " other hard link" << (otherLinks == 1 ? "" : "s")
            << " no longer share the drafted file";
    out << "\n";
}

// The other names the league file has (hard links), which a draft that
// replaces it leaves with the league before the draft.
nlink_t otherHardLinks(const std::string& league) {
    struct stat st {};
    if (::stat(league.c_str(), &st) != 0 || st.st_nlink < 1) return 0;
    return st.st_nlink - 1;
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
    DraftOptions options;
    try {
        options = parseDraftOptions(args, false);
    } catch (const UsageError& usage) {
        err << "zandrel draft: " << cp437ToUtf8(usage.what()) << "\n" << kUsage;
        return kExitUsage;
    }
    MadeFolders made;
    try {
        const bool inPlace = options.output.empty();
        OpenedDraft opened;
        // Held from the first read of the league to the last file written.
        DraftLock lock;
        if (inPlace) lock.take(options.league);
        finishLeagueCommit(options.league, inPlace, err, "draft");
        if (inPlace && finishCompletedDraft(options.league, files))
            err << "zandrel draft: the earlier draft of " << cp437ToUtf8(options.league)
                << " had completed; its journal is removed\n";
        openLeague(options, opened);
        std::vector<TeamDraftInfo> info = teamSettings(options, opened.teamCount);
        // Who picks when, refused here before anything is made or written.
        DraftSettings picks;
        picks.draftInfo = info;
        applyPickOptions(options, picks);

        std::optional<MockCopy> copy;
        if (!inPlace) copy = prepareMockCopy(options, made);
        // A mock draft's lock is its copy's: two drafts into one DIR never meet.
        if (copy) {
            lock.take(copy->league);
            finishLeagueCommit(copy->league, true, err, "draft");
        }
        std::string workingDirectory = copy ? copy->folder : fs::current_path().string();
        const std::vector<Export> exports = exportsOf(options);
        checkBeforeWriting(options, info, workingDirectory, copy, exports);

        if (opened.cannotOpen) throw *opened.cannotOpen;
        if (inPlace)
            opened.players.openForLeague(options.league);
        else
            opened.players.open(playerFilePathFor(options.league));
        const nlink_t otherLinks = inPlace ? otherHardLinks(options.league) : 0;
        DraftObserver quiet;
        NullProgress progress;
        DraftRun run(opened.league, opened.players,
                     settingsOf(options, std::move(picks), std::move(workingDirectory)), quiet,
                     progress, nullptr, files);
        std::vector<std::string> others;
        if (copy) others = {copy->league, copy->players};
        for (const Export& file : exports)
            if (!isStreamExport(file.path)) others.push_back(file.path);
        removeDraftTemporaries(run, others, files);
        // Nothing but the draft's files reads its picks unless an export does.
        if (exports.empty()) run.keepPicksOnlyForFiles();
        const bool toStandardOutput = runTheDraft(run, options, copy, exports, out);
        made.keep();
        printSummary(toStandardOutput ? err : out, run, options, otherLinks);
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
