/*
 * Connects a draft in lines to an input and an output stream. runPlayCommand wraps the process's
 * standard input and calls runPlay, which parses the options, picks the text or JSON protocol and
 * hands both to runLineDraft with a PlayDesk. What the protocol writes goes through a ShownOutput,
 * which can hold it back while more input is waiting. Two hooks tie that output to the session's
 * journal, so that answers are flushed to the journal before their effects are shown.
 */
#include "cli/play/play_command.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "cli/base/command_args.h"
#include "cli/base/draft_json.h"
#include "cli/base/draft_options.h"
#include "cli/base/shown_text.h"
#include "cli/play/line_draft.h"
#include "cli/play/play_desk.h"
#include "cli/play/play_streams.h"
#include "engine/draft/draft_refused.h"
#include "engine/draft/draft_stopped.h"
#include "engine/journal/draft_journal.h"
#include "engine/journal/draft_lock.h"
#include "engine/journal/draft_resume.h"
#include "engine/outputs/picks_csv.h"
#include "engine/run/draft_session.h"
#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "league/league_file.h"
#include "league/league_siblings.h"
#include "league/player_file.h"
#include "protocol/play_json.h"
#include "protocol/play_text.h"
#include "text/cp437.h"

namespace zandrel {

namespace fs = std::filesystem;

namespace {

// Printed on out for help and on err after bad usage. The defaults and exit statuses in it are
// plain text, so they have to be changed by hand along with the code.
constexpr char kUsage[] =
    "Usage: zandrel play LEAGUE.LGE [--human T]... [options]\n"
    "Runs the whole draft in plain lines on standard input and output. Computer\n"
    "picks are printed one line each; at a human-owned team's turn its needs, the\n"
    "recommendation and the best available are shown, then a prompt ending in\n"
    "\"> \" takes a player's name, a number from the last list or a command (help\n"
    "lists them). The journal NAME.JRN keeps every answer: a draft quit, ended\n"
    "or killed is resumed by running the same command again, or by the windowed\n"
    "program, and the reverse. Exit status 0: the draft completed; 3: it was quit\n"
    "and can be resumed; 1: bad data or a failed write; 2: bad usage.\n"
    "\n"
    "Options:\n"
    "  --human T               team T is human-owned (repeatable)\n"
    "  --quiet                 count the computer picks instead of printing each\n"
    "  --protocol text|json    plain lines (default) or one JSON object per line\n"
    "  --order T,T,...         team numbers by draft position (default: league order)\n"
    "  --type TYPE  --snake  --table FILE  --swap R1:T1=R2:T2  --keep T=PLAYER@R\n"
    "                          who picks when, as for zandrel draft\n"
    "  --profile T=FILE        drafting profile of team T (repeatable)\n"
    "  --default-profile FILE  profile of the other teams (default: ./DEFAULT.DPR)\n"
    "  --weighting N           weighting factor, a decimal number (default 100)\n"
    "  --variance V            seeded noise on the computer teams' scores (default 0)\n"
    "  --seed S                the noise's seed, a whole number (default 1)\n"
    "  --output DIR            draft a copy of the league in DIR (resumed there when\n"
    "                          DIR holds an unfinished draft of it)\n"
    "  --csv FILE              also write the picks to FILE as CSV, once complete\n"
    "  --json FILE             also write the settings, teams and picks as JSON\n";

}  // namespace

int runPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Must outlive the istream, which only keeps a pointer to it. runPlay finds it again through
    // rdbuf().
    LineInput lines(STDIN_FILENO);
    std::istream in(&lines);
    return runPlay(args, in, out, err, ::isatty(STDIN_FILENO) == 0);
}

// Help and option errors are settled here, before any league is touched; everything later is
// reported by runLineDraft, whose status is returned unchanged.
int runPlay(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, bool promptEndsLine, FileOps& files) {
    if (wantsHelp(args)) {
        out << kUsage;
        return kExitOk;
    }
    DraftOptions options;
    try {
        options = parseDraftOptions(args, DraftCommandKind::Play);
    } catch (const UsageError& usage) {
        err << "zandrel play: " << cp437ToUtf8(usage.what()) << "\n" << kUsage;
        return kExitUsage;
    }
    // Whether another request is already there to be read, so that reading
    // it cannot wait: the journal's flush and the output wait with it.
    std::function<bool()> moreComing;
    // A LineInput can tell whether a whole line is waiting. Other streams are asked for buffered
    // characters instead: a string stream holding "4\\n5\\n" still has 2 after its first line is
    // read, so more is coming. A count of 0 or -1 means no.
    if (auto* lines = dynamic_cast<LineInput*>(in.rdbuf()))
        moreComing = [lines] { return lines->lineWaiting(); };
    else
        moreComing = [&in] { return in.rdbuf()->in_avail() > 0; };
    // From here on the order of declaration matters: the stream uses this buffer, the protocol
    // uses the stream and the desk uses the protocol, so they are destroyed in reverse.
    ShownOutput shown(out, moreComing);
    std::ostream shownOut(&shown);
    std::unique_ptr<PlayProtocol> protocol;
    if (options.protocol == "json")
        protocol = std::make_unique<PlayJson>(in, shownOut);
    else
        protocol = std::make_unique<PlayText>(in, shownOut, promptEndsLine);

    PlayDesk desk(*protocol, options.quiet);
    LineDraftHooks hooks;
    // Answers already waiting share one flush of the journal, which comes
    // before any of their effects is shown; what is held is shown (or, its
    // answers not on disk, never) before the session goes.
    hooks.sessionMade = [&shown, &moreComing](DraftSession& session) {
        // From now on the session leaves flushing to others while moreComing says yes, so the
        // output must ask for the flush itself before it shows anything, which the next line
        // arranges.
        session.flushJournalOnlyWhenAsked(moreComing);
        shown.beforeShown([&session] { session.flushJournal(); });
    };
    hooks.sessionEnding = [&shown] {
        // The held text goes first, while the flush set above can still reach the session. The
        // callback is then dropped, because it refers to a session about to be destroyed while the
        // output lives on.
        shown.showHeld();
        shown.beforeShown(nullptr);
    };
    // The hooks refer to locals of this function, which is sound because they are used only during
    // this call.
    return runLineDraft("play", options, *protocol, desk, err, files, hooks);
}

}  // namespace zandrel
