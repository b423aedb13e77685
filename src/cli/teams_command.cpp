/*
 * Lists a league's teams with their numbers of filled roster slots, then adds a note when the
 * league has a draft journal. The table is made from one image in memory, read after
 * finishLeagueCommit has run. The journal comes last, and trouble reading it becomes part of the
 * note instead of failing the command.
 */
#include "cli/teams_command.h"

#include <algorithm>
#include <string>

#include "cli/base/command_args.h"
#include "cli/base/shown_text.h"
#include "engine/journal/draft_journal.h"
#include "files/binary_file.h"
#include "files/fingerprint.h"
#include "league/league_file.h"
#include "league/league_siblings.h"

namespace zandrel {

namespace {

constexpr char kUsage[] =
    "Usage: zandrel teams LEAGUE.LGE\n"
    "Lists the teams of a league file under a header row: number, name and count of\n"
    "rostered players.\n";

// Names take up to 16 bytes, and every byte shows as one glyph.
constexpr std::size_t kNameColumns = 16;

// With width 4, 7 becomes three blanks and "7"; a number wider than the column is printed whole
// and pushes the line out.
std::string rightAligned(std::size_t number, std::size_t width) {
    std::string text = std::to_string(number);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// A windowed draft of this league that has not completed leaves its
// journal: say how far it went.
void printUnfinishedDraft(std::ostream& out, const std::string& leaguePath) {
    const std::string journalPath = journalPathFor(leaguePath);
    if (!fileExists(journalPath)) return;
    std::string where;
    try {
        const DraftJournal journal = readJournal(journalPath);
        // A completed draft's journal, left by a program stopped after its
        // last commit: the draft is not unfinished.
        const std::vector<std::uint64_t>& ends = journal.endFingerprints;
        // The league is fingerprinted as it is on disk now; equality with any one of the recorded
        // ends counts as completed.
        if (std::find(ends.begin(), ends.end(), fingerprintOf(readWholeFile(leaguePath))) !=
            ends.end()) {
            printLine(out, "A completed draft of this league left its journal: " + journalPath +
                               " (the next draft or play of the league removes it)");
            return;
        }
        // Reached only when the league matches none of the journal's ends.
        const JournalReach reach = reachOf(journal);
        where = ": round " + std::to_string(reach.round) + ", " + std::to_string(reach.picks) +
                (reach.picks == 1 ? " pick" : " picks") + " made";
    } catch (const std::exception&) {
        where = " (its journal cannot be read)";
    }
    // Printed for an unreadable journal too, with that remark in place of the round and picks.
    printLine(out, "An unfinished draft of this league: " + journalPath + where);
}

}  // namespace

int runTeamsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (auto answered = answerHelpOrWrongWords(args, 1, kUsage, out, err)) return *answered;
    const std::string& path = args[0];
    return runReportingLeagueErrors(err, "teams", path, [&] {
        finishLeagueCommit(path, false, err, "teams");
        const std::string image = readLeagueReadOnly(path);
        NullProgress progress;
        std::vector<int> offsets = scanLeagueImage(image, progress, 0);
        // "name" and 12 blanks fill the 16 name columns, so "players" stands over the counts.
        printLine(out, "team  " + std::string("name").append(kNameColumns - 4, ' ') + "  players");
        for (std::size_t t = 0; t < offsets.size(); ++t) {
            TeamRecord record = teamRecordAt(image, offsets[t]);
            // Counts slots holding a player number above 0; each comparison adds 1 or 0.
            std::size_t rostered = 0;
            for (int c = 1; c <= TeamLayout::kSlotCount; ++c)
                rostered += playerOfSlot(record.slot(c)) > 0;
            std::string name = record.name();
            // Taking the larger size means the name is only ever padded, never cut.
            name.resize(std::max<std::size_t>(name.size(), kNameColumns), ' ');
            printLine(out, rightAligned(t + 1, 4) + "  " + name + "  " + rightAligned(rostered, 7));
        }
        printUnfinishedDraft(out, path);
        return kExitOk;
    });
}

}  // namespace zandrel
