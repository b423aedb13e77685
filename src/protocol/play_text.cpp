/*
 * Reads typed lines into requests and words the draft's events as plain sentences on a stream.
 * Input runs from next() through prompt() and getline to parsePlayLine(), which tries a line as a
 * number, then as a command, then as a player's name; the caller resolves what comes back. Output
 * goes straight to the stream, with names turned from code page 437 into UTF-8 on the way. The
 * numbers that players() and queue() print are what a typed number refers to. Picks and lists are
 * not flushed here, so they count on a later prompt(), started() or ended() to push them out.
 */
#include "protocol/play_text.h"

#include <array>
#include <string_view>

#include "engine/decisions/pick_reason.h"
#include "engine/forecast/availability_forecast.h"
#include "text/cp437.h"
#include "text/number_format.h"

namespace zandrel {

// The extern declaration in the header gives this const pointer external linkage; without that
// include it would be local to this file and other users would not link.
const char* const kPlayHelpFirstLine =
    "Commands: NAME NUMBER follow best find needs roster board queue undo redo quit";

namespace {

// Printed by help() below the shared first line. The wording is kept apart from kCommands and the
// parser, so a changed command has to be changed here by hand too.
constexpr const char* kHelpRest[] = {
    "  NAME           a player's name or part of it: one match asks to take him,",
    "                 several are listed and numbered",
    "  NUMBER         the player of that line of the last list (asks first)",
    "  follow         take the recommended player",
    "  best [POS] [N] the N best available (10) by your score, at one position",
    "                 (QB RB R C G/T DL LB DB K P, or FB HB TE WR CC GG TT DE ...)",
    "  find TEXT      the available players whose name holds TEXT",
    "  needs          the positions your team still needs, and how many",
    "  roster [TEAM]  a team's picks so far (yours, or by number or name)",
    "  board [ROUND]  the picks of a round (this one)",
    "  queue [add|drop NAME]  your queue of players",
    "  auto pick|draft on|off  Auto-Pick From Queue, Auto-Draft The Rest: from",
    "                 your next turn on, the queue's first available player taken",
    "                 without asking; with draft, else the profile's",
    "  undo, redo     take back your last pick, or give it again",
    "  help           this list",
    "  quit           stop; the draft is kept and resumes where it stopped",
    "The first letters of a command are enough where no other starts so.",
};

// One command word in lower case, since parsePlayLine() lowers the typed word before comparing,
// and the request it starts.
struct CommandWord {
    const char* word;
    PlayRequest::Kind kind;
};

// The order decides only how an ambiguous abbreviation lists its matches. The size must equal the
// number of rows: a missing row would leave a null word that the parser then reads. "auto" stands
// here as AutoPick, and the parser changes it to AutoDraft when the next word asks for that.
constexpr std::array<CommandWord, 13> kCommands = {{
    {"follow", PlayRequest::Kind::Follow},
    {"best", PlayRequest::Kind::Best},
    {"find", PlayRequest::Kind::Find},
    {"needs", PlayRequest::Kind::Needs},
    {"roster", PlayRequest::Kind::Roster},
    {"board", PlayRequest::Kind::Board},
    {"queue", PlayRequest::Kind::Queue},
    {"auto", PlayRequest::Kind::AutoPick},
    {"undo", PlayRequest::Kind::Undo},
    {"redo", PlayRequest::Kind::Redo},
    {"help", PlayRequest::Kind::Help},
    {"quit", PlayRequest::Kind::Quit},
    {"?", PlayRequest::Kind::Help},
}};

// Touches A to Z only, so the bytes of multi-byte UTF-8 characters pass through unchanged and the
// locale plays no part.
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The carriage return counts as blank, so a line ending in CR LF parses like one ending in LF.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    // The second search cannot fail, because a non-blank character was found above. For "  ab "
    // first is 2 and last is 3, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A whole number of at most six digits, else -1.
int smallNumber(const std::string& word) {
    // Six digits cap the value at 999999, so the sum below cannot overflow an int. A sign is no
    // digit, so "-5" gives -1 like any other word.
    if (word.empty() || word.size() > 6) return -1;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return -1;
        // For "41" the value goes 0, 4, 41.
        value = value * 10 + (c - '0');
    }
    return value;
}

// The text is the answer to show the user; an empty one marks a blank line, which next() skips
// without a word.
PlayRequest invalid(std::string why) {
    PlayRequest r;
    r.kind = PlayRequest::Kind::Invalid;
    r.text = std::move(why);
    return r;
}

// The lines of a list fit a terminal of this width.
constexpr std::size_t kLineColumns = 80;

// Screen columns of UTF-8 text: one per character.
std::size_t columnsOf(const std::string& text) {
    std::size_t columns = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte letter
    // adds one column.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
    return columns;
}

// The name is converted first because columnsOf() counts UTF-8 characters; raw code page 437 bytes
// would be miscounted.
std::string playerText(const PlayPlayer& p) {
    return cp437ToUtf8(p.name) + ", " + p.position + ", " + std::to_string(p.years) +
           (p.years == 1 ? " year" : " years") + ", score " + shortestText(p.score);
}

// Returns a phrase without a full stop, which the callers add. Categories run from 1 to 10 while
// the array starts at 0, so counts of 2 at index 0 and 1 at index 2 name categories 1 and 3 and
// pass over the second.
std::string needsText(const PlayNeeds& needs) {
    if (needs.filled) return "all filled; any position may be taken";
    std::string text;
    for (int c = 1; c <= 10; ++c) {
        const int open = needs.open[static_cast<std::size_t>(c - 1)];
        if (open <= 0) continue;
        if (!text.empty()) text += ", ";
        text += std::string(categoryName(c)) + " " + std::to_string(open);
    }
    return text;
}

}  // namespace

// The order of the tests matters: a command word or its beginning wins over a name, and only a
// line whose first word begins no command is taken as a name.
PlayRequest parsePlayLine(const std::string& raw) {
    const std::string line = trimmed(raw);
    if (line.empty()) return invalid("");
    // The whole line must be digits. "12 x" fails here, and as "12" begins no command it ends up
    // as a name. Zero passes, so whoever resolves the number must check its range.
    const int number = smallNumber(line);
    if (number >= 0) {
        PlayRequest r;
        r.kind = PlayRequest::Kind::TakeNumber;
        r.number = number;
        return r;
    }
    // With no blank, space is npos and the substr below takes the whole line as the word.
    const std::size_t space = line.find_first_of(" \t");
    const std::string word = lowered(line.substr(0, space));
    const std::string rest = space == std::string::npos ? "" : trimmed(line.substr(space));

    std::vector<const CommandWord*> candidates;
    for (const CommandWord& command : kCommands) {
        // A full match drops the candidates gathered so far, so a command that is also the
        // beginning of a longer one can still be typed.
        if (word == command.word) {
            candidates = {&command};
            break;
        }
        // When the typed word is longer than the command, substr stops at the command's end and
        // the two differ, so "bests" does not match "best".
        if (std::string_view(command.word).substr(0, word.size()) == word)
            candidates.push_back(&command);
    }
    if (candidates.empty()) {
        // The line is passed on as typed, not lowered, and with all its words, because the first
        // one is part of the name.
        PlayRequest r;
        r.kind = PlayRequest::Kind::TakeName;
        r.text = line;
        return r;
    }
    // "q" fits queue and quit and is answered with: "q" could be queue or quit. Commas come in
    // only from three matches on.
    if (candidates.size() > 1) {
        std::string names;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            names += std::string(i == 0                       ? ""
                                 : i + 1 == candidates.size() ? " or "
                                                              : ", ") +
                     candidates[i]->word;
        return invalid("\"" + printableText(word) + "\" could be " + names + ".");
    }
    const CommandWord& command = *candidates[0];
    PlayRequest r;
    r.kind = command.kind;
    using Kind = PlayRequest::Kind;
    switch (command.kind) {
        case Kind::Best: {
            // best [POS] [N], in either order.
            std::string words = rest;
            // Each pass takes one word off the front. "best 5 QB" sets the number to 5 and then
            // the text to QB. A number of 0 means no count seen yet, so a typed 0 meets neither
            // test and is refused, as is a second count or a second position.
            while (!words.empty()) {
                const std::size_t gap = words.find_first_of(" \t");
                const std::string w = words.substr(0, gap);
                words = gap == std::string::npos ? "" : trimmed(words.substr(gap));
                const int n = smallNumber(w);
                if (n > 0 && r.number == 0) {
                    r.number = n;
                } else if (n < 0 && r.text.empty()) {
                    r.text = w;
                } else {
                    return invalid("best takes a position and a count: best [POS] [N].");
                }
            }
            return r;
        }
        case Kind::Find:
            if (rest.empty()) return invalid("find needs a name or part of one: find TEXT.");
            r.text = rest;
            return r;
        case Kind::Roster:
            // In the request 0 means that no team number was given, so a typed 0 becomes -1 to
            // stay distinct from a bare "roster". Empty text fails the number test and leaves both
            // fields unset.
            if (smallNumber(rest) >= 0)
                r.number = smallNumber(rest) == 0 ? -1 : smallNumber(rest);
            else
                r.text = rest;
            return r;
        case Kind::Board:
            // A bare "board" keeps number 0, which stands for no round given; a typed 0 is
            // therefore refused below along with words that are not numbers.
            if (rest.empty()) return r;
            r.number = smallNumber(rest);
            if (r.number <= 0) return invalid("board takes a round number: board [ROUND].");
            return r;
        case Kind::Queue: {
            if (rest.empty()) return r;
            const std::size_t gap = rest.find_first_of(" \t");
            const std::string sub = lowered(rest.substr(0, gap));
            const std::string name = gap == std::string::npos ? "" : trimmed(rest.substr(gap));
            // The second word must be add or drop in full, as abbreviations work for the command
            // itself only. "queue add" with nothing after it is refused too.
            if ((sub != "add" && sub != "drop") || name.empty())
                return invalid("queue takes add or drop and a name: queue [add|drop NAME].");
            r.kind = sub == "add" ? Kind::QueueAdd : Kind::QueueDrop;
            if (smallNumber(name) >= 0)
                r.number = smallNumber(name);
            else
                r.text = name;
            return r;
        }
        case Kind::AutoPick: {
            // auto pick|draft on|off
            const std::size_t gap = rest.find_first_of(" \t");
            const std::string which = lowered(rest.substr(0, gap));
            const std::string state =
                gap == std::string::npos ? "" : lowered(trimmed(rest.substr(gap)));
            // Both words are required, so a bare "auto" is refused. "auto draft on" comes out as
            // AutoDraft with number 1.
            if ((which != "pick" && which != "draft") || (state != "on" && state != "off"))
                return invalid("auto takes pick or draft and on or off: auto pick|draft on|off.");
            r.kind = which == "pick" ? Kind::AutoPick : Kind::AutoDraft;
            r.number = state == "on" ? 1 : 0;
            return r;
        }
        default:
            // Commands without arguments refuse extra words instead of ignoring them, so "undo 3"
            // does not quietly take back a pick. The answer names the full command even if it was
            // abbreviated.
            if (!rest.empty())
                return invalid(std::string(command.word) + " takes nothing after it.");
            return r;
    }
}

std::string playPromptOf(const PlayTurn& turn) {
    return cp437ToUtf8(turn.teamName) + ", round " + std::to_string(turn.round) + ", pick " +
           std::to_string(turn.pick) + "> ";
}

// The flush is needed because a prompt may have no line end and the program then waits for input;
// it also pushes out the event lines written before it.
void PlayText::prompt(const std::string& text) {
    out_ << text;
    if (promptEndsLine_) out_ << '\n';
    out_.flush();
}

void PlayText::started(const PlayStart& start) {
    out_ << (start.resumed ? "Resuming the unfinished draft of " : "Draft of ")
         << cp437ToUtf8(start.league) << ": " << start.teams << " teams, " << start.draftType
         << ", 45 rounds.\n";
    if (start.resumed)
        out_ << start.answersGiven << (start.answersGiven == 1 ? " answer" : " answers")
             << " given so far; the draft goes on from there.\n";
    if (start.humanTeams.empty()) {
        out_ << "Every team is computer-owned.\n";
    } else {
        out_ << "Human-owned:";
        // The two vectors run in parallel, so humanNames must hold a name for each entry of
        // humanTeams.
        for (std::size_t i = 0; i < start.humanTeams.size(); ++i)
            out_ << (i == 0 ? " " : ", ") << start.humanTeams[i] << " "
                 << cp437ToUtf8(start.humanNames[i]);
        out_ << ".\nAt each turn, type a name or a command; help lists them.\n";
    }
    out_.flush();
}

void PlayText::picked(const DraftPick& pick) {
    out_ << "Round " << pick.round << ", pick " << pick.number << ": " << cp437ToUtf8(pick.teamName)
         << " takes " << cp437ToUtf8(pick.fullName) << ", " << pick.shortLabel << ", ranked "
         << ordinal(pick.rank) << ", score " << shortestText(pick.score) << "\n";
}

void PlayText::counted(int count, int lastPick) {
    out_ << count << (count == 1 ? " computer pick" : " computer picks") << ", through pick "
         << lastPick << ".\n";
}

void PlayText::turn(const PlayTurn& turn) {
    out_ << cp437ToUtf8(turn.teamName) << " to pick: round " << turn.round << ", pick " << turn.pick
         << " of " << turn.picksTotal << ".\n";
    // Only a negative count means the last turn. Zero is a real value, for two turns in a row, and
    // reads "Next turn after 0 other picks."
    if (turn.picksUntilNext < 0)
        out_ << "The last turn of " << cp437ToUtf8(turn.teamName) << ".\n";
    else
        out_ << "Next turn after " << turn.picksUntilNext
             << (turn.picksUntilNext == 1 ? " other pick.\n" : " other picks.\n");
    out_ << "Needs: " << needsText(turn.needs) << ".\n";
    out_ << "Recommended: " << playerText(turn.recommended) << ".\n";
    if (!turn.reason.empty()) out_ << "Why: " << cp437ToUtf8(turn.reason) << "\n";
    // Ends the block with the numbered list, right above the prompt, so a typed number has its
    // lines in view.
    players("Best available by " + possessiveOf(turn.teamName) + " score", turn.best);
}

void PlayText::players(const std::string& what, const std::vector<PlayPlayer>& list) {
    if (list.empty()) {
        out_ << what << ": none.\n";
        return;
    }
    out_ << what << ":\n";
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Built as a string before it is written so that its width can be measured for the chance
        // that may follow.
        const std::string line = std::to_string(i + 1) + ". " + playerText(list[i]);
        out_ << line;
        if (list[i].stillAvailable) {
            // On the line where it fits in 80 columns, else under it.
            const std::string chance =
                chanceText(*list[i].stillAvailable) + " still there at your next turn";
            // The 2 is for the comma and blank between the parts. A chance of 34 characters fits
            // after a line of up to 44 columns, as 44 + 2 + 34 is 80; at 45 it moves to an
            // indented line of its own.
            if (columnsOf(line) + 2 + chance.size() <= kLineColumns)
                out_ << ", " << chance;
            else
                out_ << "\n   " << chance;
        }
        out_ << "\n";
    }
}

void PlayText::needs(int /*team*/, const std::string& teamName, const PlayNeeds& needs) {
    out_ << cp437ToUtf8(teamName) << " needs: " << needsText(needs) << ".\n";
}

void PlayText::queue(int /*team*/, const std::string& teamName, const std::vector<PlayPlayer>& list,
                     const std::vector<bool>& available, const PlayQueueSwitches& switches) {
    if (list.empty()) {
        out_ << possessiveOf(teamName) << " queue is empty.\n";
    } else {
        out_ << possessiveOf(teamName) << " queue, in the order marked:\n";
        // Reads available at each index of the list, so it must be at least as long. Taken players
        // stay in the listing, which keeps the line numbers in step with the queue.
        for (std::size_t i = 0; i < list.size(); ++i)
            out_ << i + 1 << ". " << playerText(list[i]) << (available[i] ? "" : " (taken)")
                 << "\n";
    }
    // Stands outside the branches above, so the switches are told for an empty queue too.
    if (switches.shown)
        out_ << "Auto-Pick From Queue is " << (switches.autoPick ? "on" : "off")
             << "; Auto-Draft The Rest is " << (switches.autoDraft ? "on" : "off") << ".\n";
}

void PlayText::roster(int team, const std::string& teamName,
                      const std::vector<const DraftPick*>& picks) {
    if (picks.empty()) {
        out_ << cp437ToUtf8(teamName) << " (team " << team << ") has no picks yet.\n";
        return;
    }
    out_ << cp437ToUtf8(teamName) << " (team " << team << "), " << picks.size()
         << (picks.size() == 1 ? " pick:\n" : " picks:\n");
    // The pointers are followed unchecked and must be valid during the call; the picks are printed
    // in the order given.
    for (const DraftPick* pick : picks)
        out_ << "Round " << pick->round << ", pick " << pick->number << ": "
             << cp437ToUtf8(pick->fullName) << ", " << pick->shortLabel << ", " << pick->years
             << (pick->years == 1 ? " year\n" : " years\n");
}

void PlayText::board(int round, const std::vector<const DraftPick*>& picks) {
    if (picks.empty()) {
        out_ << "Round " << round << " has no picks yet.\n";
        return;
    }
    out_ << "Round " << round << ", " << picks.size()
         << (picks.size() == 1 ? " pick:\n" : " picks:\n");
    for (const DraftPick* pick : picks)
        out_ << "Pick " << pick->number << ": " << cp437ToUtf8(pick->teamName) << " - "
             << cp437ToUtf8(pick->fullName) << ", " << pick->shortLabel << "\n";
}

void PlayText::undone(const DraftPick& pick) {
    out_ << "Undone: " << possessiveOf(pick.teamName) << " pick of " << cp437ToUtf8(pick.fullName)
         << ", " << pick.shortLabel << " (round " << pick.round << ", pick " << pick.number
         << ").\n";
}

void PlayText::redone(const PlayPlayer& player) {
    out_ << "Redone: " << cp437ToUtf8(player.name) << ", " << player.position << " again.\n";
}

// The two parts are independent: an empty reason prints no blank line, and the help line can
// follow a reason or stand alone.
void PlayText::refused(const std::string& why, bool help) {
    if (!why.empty()) out_ << why << "\n";
    if (help) out_ << kPlayHelpFirstLine << "\n";
}

void PlayText::help() {
    out_ << kPlayHelpFirstLine << "\n";
    for (const char* line : kHelpRest) out_ << line << "\n";
}

// A completed draft uses the report and csv paths, a quit uses the round, journal and command;
// both name the backup. A command other than "host" gets the wording for play.
void PlayText::ended(const PlayEnd& end) {
    if (end.completed) {
        out_ << "Draft complete: " << end.picksMade << " picks, written into "
             << cp437ToUtf8(end.league) << ".\n";
        out_ << "Report: " << cp437ToUtf8(end.report) << " and " << cp437ToUtf8(end.csv) << ".\n";
        out_ << "The league before the draft is saved as " << cp437ToUtf8(end.backup) << ".\n";
    } else {
        out_ << "Draft quit in round " << end.round << " after " << end.picksMade
             << " picks; the league holds them.\n";
        out_ << "The league before the draft is saved as " << cp437ToUtf8(end.backup) << ".\n";
        out_ << "The journal " << cp437ToUtf8(end.journal) << " keeps the draft. To resume it,\n";
        // A room's draft resumes as a room: its seats, clock and spectators
        // are the host's options, given again.
        if (end.command == "host")
            out_ << "run the same zandrel host command again (zandrel host "
                 << cp437ToUtf8(end.league)
                 << ",\nits seats and options); the coaches join it as before.\n";
        else
            out_ << "run zandrel play " << cp437ToUtf8(end.league)
                 << " again, or load the league in the windowed program.\n";
    }
    // No prompt follows the end of a draft, so the last lines are flushed here.
    out_.flush();
}

PlayRequest PlayText::next(const PlayTurn& turn) {
    while (true) {
        prompt(playPromptOf(turn));
        std::string line;
        // A last line without a line end is still returned, since getline fails only when it reads
        // nothing; the call after that gives End.
        if (!std::getline(in_, line)) {
            PlayRequest end;
            end.kind = PlayRequest::Kind::End;
            return end;
        }
        PlayRequest request = parsePlayLine(line);
        // An empty line asks again.
        if (request.kind == PlayRequest::Kind::Invalid && request.text.empty()) continue;
        // An Invalid request that carries a reason is returned as well, so the caller can answer
        // it before asking again.
        return request;
    }
}

// Anything but y or yes, an empty line included, counts as no and is not asked again. The flag is
// set to true at the end of input but never cleared, so the caller must start it at false.
bool PlayText::confirm(const PlayPlayer& player, bool& end) {
    prompt("Take " + cp437ToUtf8(player.name) + ", " + player.position + "? (y/n) ");
    std::string line;
    if (!std::getline(in_, line)) {
        end = true;
        return false;
    }
    const std::string answer = lowered(trimmed(line));
    return answer == "y" || answer == "yes";
}

}  // namespace zandrel
