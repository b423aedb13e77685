#pragma once
// A whole draft run in lines, whoever answers its human turns: `zandrel
// play` (one person or program on standard input and output) and `zandrel
// host` (a room of coaches over a socket) both run it. It takes the
// league's lock, resumes an unfinished draft from its journal or starts a
// new one with the options, runs the rounds with the desk answering the
// human turns, and writes the files; its exit status is the command's.
#include <functional>
#include <ostream>
#include <string>

#include "cli/base/draft_options.h"
#include "engine/draft/draft_observer.h"
#include "engine/journal/draft_journal.h"
#include "engine/room/pick_source.h"
#include "engine/run/draft_session.h"
#include "files/file_ops.h"
#include "protocol/play_protocol.h"

namespace zandrel {

// Who answers the human turns of a line draft and hears every pick.
class LineDesk : public PickSource, public DraftObserver {
  public:
    // The session this desk serves, once made (it takes the desk first),
    // and the journal it resumes (null for a new draft), before any pick.
    virtual void serve(DraftSession& session, const DraftJournal* resumed) = 0;
    // Tells how many computer picks went by unshown since the last line.
    virtual void flushCount() = 0;
    // The output stopped reaching anyone: the draft was quit for that reason.
    virtual bool outputLost() const = 0;
    // The round of the last turn asked for.
    virtual int lastRound() const = 0;
    // The draft is over (completed or quit), its files written.
    virtual void finished(const PlayEnd& /*end*/) {}
};

// What the caller does with the session: once it is made, before anything
// of the draft is shown (play: answers already waiting share one flush of
// the journal), and as it goes, whatever ends it (play: what is held is
// shown, its answers on disk, or never).
struct LineDraftHooks {
    std::function<void(DraftSession&)> sessionMade;
    std::function<void()> sessionEnding;
};

// The start of the draft as the protocols tell it: the league as `league`
// names it, its teams, its type and its human-owned teams (the caller says
// whether it was resumed and how many answers it had).
PlayStart playStartOf(const DraftRun& run, const std::string& league);

// `command` names the command in messages ("play"); `protocol` says the
// start and the end.
int runLineDraft(const std::string& command, const DraftOptions& options, PlayProtocol& protocol,
                 LineDesk& desk, std::ostream& err, FileOps& files,
                 const LineDraftHooks& hooks = {});

}  // namespace zandrel
