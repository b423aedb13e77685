/*
 * Carries one draft from the command's options to its written files and exit status. runLineDraft
 * settles which league file to work on, takes its lock, looks for an earlier draft to complete or
 * resume, and builds a DraftSession that asks the LineDesk for picks. The PlayProtocol is told the
 * start once the session is prepared and the end once the draft is quit or its files are written.
 * Errors thrown on the way are caught in the same function, printed on err and turned into an exit
 * status.
 */
#include "cli/play/line_draft.h"

#include <filesystem>
#include <memory>

#include "cli/base/command_args.h"
#include "cli/base/draft_json.h"
#include "cli/base/exit_codes.h"
#include "cli/base/shown_text.h"
#include "cli/play/play_command.h"
#include "engine/draft/draft_refused.h"
#include "engine/draft/draft_stopped.h"
#include "engine/journal/draft_lock.h"
#include "engine/journal/draft_resume.h"
#include "engine/outputs/picks_csv.h"
#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "league/league_file.h"
#include "league/league_siblings.h"
#include "league/player_file.h"
#include "text/cp437.h"

namespace zandrel {

namespace fs = std::filesystem;

namespace {

// Options that set up a new draft: a resumed one keeps its own settings.
bool setsUpADraft(const DraftOptions& o) {
    // Compared with a default-made DraftOptions, so an option written out with its default value
    // counts as not given. The answer only decides whether a resumed draft prints a notice.
    const DraftOptions plain;
    return !o.humans.empty() || !o.order.empty() || o.snake || o.type || !o.table.empty() ||
           !o.swaps.empty() || !o.keepers.empty() || !o.profiles.empty() ||
           !o.defaultProfile.empty() || o.weighting != plain.weighting ||
           o.variance != plain.variance || o.seed != plain.seed;
}

// The three belong together: with --output they all point into that directory, otherwise the
// league and its player file are used where they are.
struct Paths {
    std::string league;
    std::string players;
    std::string workingDirectory;
};

// Where the draft runs: the league itself, or its copy in --output DIR,
// made unless DIR already holds an unfinished draft of it.
Paths draftPaths(const DraftOptions& options, FileOps& files) {
    Paths paths;
    if (options.output.empty()) {
        paths.league = options.league;
        paths.players = playerFilePathFor(options.league);
        paths.workingDirectory = fs::current_path().string();
        return paths;
    }
    const std::string original = playerFilePathFor(options.league);
    // Made before the comparison below, since fs::equivalent needs paths that exist.
    fs::create_directories(options.output);
    const fs::path dir = fs::absolute(options.output);
    // Compares what the paths refer to, not their spelling, so a link or a relative path to the
    // league's own folder is caught as well. fs::absolute comes first because a bare file name has
    // an empty parent path.
    if (fs::equivalent(dir, fs::absolute(options.league).parent_path()))
        throw UsageError("--output must be another directory than the league's own");
    paths.league = (dir / fs::path(options.league).filename()).string();
    paths.players = (dir / fs::path(original).filename()).string();
    paths.workingDirectory = dir.string();
    // A journal belongs to the copy beside it, so that copy is kept as the draft left it. With no
    // journal there, both files are copied afresh and replace whatever an earlier draft left under
    // those names.
    if (!fileExists(journalPathFor(paths.league))) {
        writeFileAtomically(paths.league, readLeagueReadOnly(options.league), LinkPolicy::Replace,
                            files);
        copyFile(original, paths.players);
    }
    return paths;
}

}  // namespace

// Teams are numbered from 1, entry 0 of draftInfo being unused. humanTeams and humanNames grow
// together, so the same index in both means the same team.
PlayStart playStartOf(const DraftRun& run, const std::string& league) {
    PlayStart start;
    start.league = league;
    start.teams = run.teamCount();
    start.draftType = draftTypeWord(run.settings().draftType);
    for (int t = 1; t <= run.teamCount(); ++t) {
        if (!run.settings().draftInfo[static_cast<std::size_t>(t)].isHuman()) continue;
        start.humanTeams.push_back(t);
        start.humanNames.push_back(run.teamName(t));
    }
    return start;
}

// Returns kExitOk for a completed draft, kExitQuit for one that can be resumed, kExitUsage for bad
// usage, and otherwise what the handlers at the end report. The protocol hears nothing of a draft
// that fails before prepare() has returned.
int runLineDraft(const std::string& command, const DraftOptions& options, PlayProtocol& protocol,
                 LineDesk& desk, std::ostream& err, FileOps& files, const LineDraftHooks& hooks) {
    try {
        // Comes before draftPaths, which reads the original league to copy it.
        if (!options.output.empty())
            finishLeagueCommit(options.league, false, err, command.c_str());
        const Paths paths = draftPaths(options, files);
        NullProgress progress;
        // Held from the first read of the league to the last file written.
        DraftLock lock;
        // Declared ahead of the files and the session, so it is destroyed after them on every way
        // out of the block.
        lock.take(paths.league);
        finishLeagueCommit(paths.league, true, err, command.c_str());
        LeagueFile league;
        league.open(paths.league, progress, 0);
        PlayerFile players;
        players.open(paths.players);

        // A draft whose last commit is in place, stopped before its journal
        // was removed: it is complete, and nothing is drafted again.
        if (finishCompletedDraft(paths.league, files)) {
            // The notice goes to err alone: no session is made, and neither the protocol nor the
            // desk is called.
            err << "zandrel " + command + ": the draft of " << cp437ToUtf8(paths.league)
                << " had completed; its files are in place and its journal is removed\n";
            return kExitOk;
        }

        const UnfinishedDraft unfinished = findUnfinishedDraft(paths.league, paths.players);
        const bool resumed = unfinished.status == UnfinishedDraft::Status::Resumable;
        // These two end the command instead of starting over. Resumable goes on from the journal,
        // and any other status leads to a new draft.
        if (unfinished.status == UnfinishedDraft::Status::Changed ||
            unfinished.status == UnfinishedDraft::Status::Unreadable)
            throw DraftRefused(DraftRefused::Reason::Unfinished,
                               "This League Has An Unfinished Draft That Cannot Be Resumed : " +
                                   unfinished.journalPath + "\r" + unfinished.problem +
                                   "\rStart It Over In The Windowed Program");
        // Filled in only for a new draft; a resumed one takes its settings from the journal and
        // leaves this unused.
        DraftSettings settings;
        if (resumed) {
            // One entry per team plus the unused entry 0, so a league of 12 teams needs a journal
            // with 13.
            if (static_cast<int>(unfinished.journal.settings.draftInfo.size()) !=
                league.teamCount() + 1)
                throw DraftRefused(DraftRefused::Reason::Unfinished,
                                   "The Journal Of This Draft Does Not Match This League : " +
                                       unfinished.journalPath);
            // Only a notice, and the draft goes on. --csv, --json and --output are not among the
            // options it speaks of, because they still apply to a resumed draft.
            if (setsUpADraft(options))
                err << "zandrel " + command + ": resuming the unfinished draft of "
                    << cp437ToUtf8(paths.league)
                    << " with the settings it began with; the options that set up a new "
                       "draft are not used\n";
        } else {
            settings.draftInfo = teamSettings(options, league.teamCount());
            applyPickOptions(options, settings);
            settings.weightingFactor = options.weighting;
            settings.variance = options.variance;
            settings.seed = options.seed;
            settings.workingDirectory = paths.workingDirectory;
        }
        // Refused before anything is written, like every other output.
        for (const std::string* table : {&options.csv, &options.json})
            if (!table->empty()) checkReplaceable(*table, LinkPolicy::Replace);

        // The desk is passed twice because it has two roles, answering the human turns and
        // observing the picks.
        std::unique_ptr<DraftSession> session;
        if (resumed)
            session = std::make_unique<DraftSession>(
                league, players, unfinished.journal, unfinished.leagueBefore,
                paths.workingDirectory, desk, progress, &desk, files);
        else
            session = std::make_unique<DraftSession>(league, players, settings, desk, progress,
                                                     &desk, files);
        desk.serve(*session, resumed ? &unfinished.journal : nullptr);
        if (hooks.sessionMade) hooks.sessionMade(*session);
        // Before the session goes, however the draft ends.
        struct Ending {
            // Declared after the session and so destroyed before it, also when an exception
            // unwinds the block. Destructors are noexcept, so the hook must not let an exception
            // out.
            const std::function<void()>& ending;
            ~Ending() {
                if (ending) ending();
            }
        } ending{hooks.sessionEnding};
        // Only the names are known at this point. The contents are made from the finished picks
        // further down, where the same two options are tested again; a new kind of export has to
        // be added in both places.
        std::vector<std::string> exports;
        for (const std::string* table : {&options.csv, &options.json})
            if (!table->empty()) exports.push_back(*table);
        session->alsoWrites(std::move(exports));
        session->prepare();

        DraftRun& run = session->run();
        PlayStart start = playStartOf(run, paths.league);
        start.resumed = resumed;
        start.answersGiven = static_cast<int>(session->answers().size());
        protocol.started(start);

        const DraftOutcome outcome = session->runRounds();
        // Comes before either ending is told, so that computer picks still uncounted on the output
        // are not reported after it.
        desk.flushCount();
        PlayEnd end;
        end.command = command;
        end.league = paths.league;
        end.journal = session->journalPath();
        end.report = run.reportPath();
        end.csv = run.csvPath();
        end.backup = run.backupPath();
        end.picksMade = run.picksMade();
        // A quit draft returns without reaching orderRosters() or finish(), and end.completed is
        // left unset.
        if (outcome == DraftOutcome::Quit) {
            end.round = desk.lastRound();
            protocol.ended(end);
            desk.finished(end);
            // A quit caused by lost output counts as a failure, not as the user's choice, and can
            // only be told on err.
            if (desk.outputLost()) {
                err << "zandrel " + command +
                           ": standard output cannot be written; the draft is kept in "
                    << cp437ToUtf8(session->journalPath()) << "\n";
                return kExitBadData;
            }
            return kExitQuit;
        }
        // The exports land with the draft's other files, in its one commit,
        // and the journal goes only after them.
        run.alsoWrite([&] {
            std::vector<DraftOutput> exports;
            if (!options.csv.empty())
                exports.push_back({options.csv, picksCsv(run.picks()), std::nullopt, true});
            // Given the league as the user named it, which under --output is not the copy that was
            // drafted.
            if (!options.json.empty())
                exports.push_back(
                    {options.json, draftJson(run, options.league), std::nullopt, true});
            return exports;
        });
        session->orderRosters();
        session->finish();
        // Set only once finish() has returned; a write that throws skips this and the protocol is
        // never told of a completed draft.
        end.completed = true;
        protocol.ended(end);
        desk.finished(end);
        return kExitOk;
    } catch (const UsageError& usage) {
        err << "zandrel " + command + ": " << cp437ToUtf8(usage.what()) << "\n";
        return kExitUsage;
    } catch (const DraftRefused& refused) {
        err << "zandrel " + command + ": " << shownMessage(refused.what()) << "\n";
    } catch (const LeagueRefused& refused) {
        return reportRefusedLeague(err, command.c_str(), options.league, refused);
    } catch (const DraftStopped& stopped) {
        reportFileError(err, command.c_str(), stopped);
        err << "zandrel " + command + ": " << shownMessage(stopped.filesState()) << "\n";
    } catch (const FileError& error) {
        reportFileError(err, command.c_str(), error);
    } catch (const fs::filesystem_error& error) {
        // filesystem_error is itself a runtime_error, so this handler has to stand before the last
        // one.
        err << "zandrel " + command + ": " << cp437ToUtf8(error.what()) << "\n";
    } catch (const std::runtime_error& error) {
        // A journal that does not fit the draft it is replayed on.
        err << "zandrel " + command + ": " << cp437ToUtf8(error.what()) << "\n";
    }
    // Reached from the handlers that print without returning, such as a refused draft or a failed
    // write. An exception that is not caught above, such as std::bad_alloc, goes on to the caller.
    return kExitBadData;
}

}  // namespace zandrel
