/*
 * Writes a draft's settings and events as lines of text, reads them back, and works out from the
 * events what the draft stands at. The writers at the top (journalHeader, journalLine and the quit
 * and end lines) and JournalParser must agree word for word, since the parser refuses a line with
 * a word too few or too many. The parser moves through four stages, header, teams, pick lines up
 * to "start", then events, and each stage relies on values that the one before has checked. Events
 * are kept as a plain list in journal order; answers, queues, seats and trades each replay that
 * list from its beginning, so nothing derived is stored.
 */
#include "engine/journal/draft_journal.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/picks/pick_lines.h"
#include "engine/picks/pick_table.h"
#include "files/file_error.h"
#include "files/fingerprint.h"
#include "files/line_reader.h"
#include "files/path_join.h"

namespace zandrel {

namespace {

constexpr const char* kMagic = "zandrel-journal";

// Two lower-case digits a byte, high half first: the byte 31 gives "1f". bytesOf is the reverse.
std::string hexOf(const std::uint8_t* bytes, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Returns -1 for anything that is no digit, capitals included, because the writers only produce
// lower case. Callers must test for it before using the value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// An empty text gives empty bytes; a caller that needs a certain length has to check it on the
// result.
std::string bytesOf(const std::string& hex) {
    if (hex.size() % 2 != 0) throw JournalUnreadable("odd hexadecimal text");
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) throw JournalUnreadable("not hexadecimal: " + hex);
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// Exactly 16 digits are 64 bits, so the value can't overflow and a shortened fingerprint is
// refused rather than read as a smaller number.
std::uint64_t parseHex64(const std::string& text) {
    if (text.size() != 16) throw JournalUnreadable("a fingerprint is 16 digits");
    std::uint64_t value = 0;
    for (char c : text) {
        const int d = hexDigit(c);
        if (d < 0) throw JournalUnreadable("not hexadecimal: " + text);
        value = value * 16 + static_cast<std::uint64_t>(d);
    }
    return value;
}

// Reads the words of one line, failing on anything left over or missing.
class Words {
  public:
    // Keeps its own copy of the whole line beside the stream, because error messages and the pick
    // line reader need the full text after words have been taken from the stream.
    explicit Words(const std::string& line) : text_(line), in_(line) {}
    const std::string& text() const { return text_; }
    std::string word() {
        std::string w;
        if (!(in_ >> w)) throw JournalUnreadable("a line ends too soon");
        return w;
    }
    // Takes digits only, so a sign is refused and the result is never negative; callers therefore
    // test only the upper bound where 0 is allowed.
    int number() {
        const std::string w = word();
        int value = 0;
        for (char c : w) {
            // The size is tested before the next digit is added: 100000 may still take one more
            // digit, giving at most 1000009, well inside an int. A further digit after a value
            // above 100000 is refused.
            if (c < '0' || c > '9' || value > 100000) throw JournalUnreadable("not a number: " + w);
            value = value * 10 + (c - '0');
        }
        if (w.empty()) throw JournalUnreadable("not a number");
        return value;
    }
    // Skips blanks first, so that spaces at the end of a line don't pass for another word. It
    // takes no word itself, which lets event() ask whether the optional queue figures follow.
    bool more() {
        in_ >> std::ws;
        return !in_.eof();
    }
    void end() {
        std::string rest;
        if (in_ >> rest) throw JournalUnreadable("more on a line than it holds: " + rest);
    }

  private:
    std::string text_;
    std::istringstream in_;
};

void expectKey(Words& words, const char* key) {
    const std::string w = words.word();
    if (w != key) throw JournalUnreadable(std::string("expected ") + key + ", found " + w);
}

// "key <8 hex digits>": a single by its bits, so it reads back exactly.
float singleOf(Words& w, const char* key) {
    expectKey(w, key);
    const std::string bits = bytesOf(w.word());
    if (bits.size() != 4) throw JournalUnreadable(std::string("the ") + key + " is 8 digits");
    std::uint32_t value = 0;
    // The first byte is the highest, matching the "%08x" of singleText whatever the machine's byte
    // order: "3f800000" becomes 0x3f800000, which is 1.0.
    for (unsigned char c : bits) value = value << 8 | c;
    float single = 0.0f;
    std::memcpy(&single, &value, sizeof value);
    return single;
}

// The line of a single, as singleOf reads it.
std::string singleText(const char* key, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Eight digits and the closing zero. The leading zeros matter: 0.0 must be written "00000000",
    // since singleOf wants four full bytes.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(bits));
    return std::string(key) + " " + text + "\n";
}

// What is refused in a pick line, as the journal words it.
std::string refusalOf(const PickLineFault& fault) {
    // No default, so a compiler that warns about switches can point out a kind added later. None
    // falls through to the empty text; the parser only asks once it has a fault.
    switch (fault.kind) {
        case PickLineFault::Kind::NotANumber:
            return "not a number: " + fault.word;
        case PickLineFault::Kind::TooShort:
            return "a line ends too soon";
        case PickLineFault::Kind::TooLong:
            return "more on a line than it holds: " + fault.word;
        case PickLineFault::Kind::RoundOutOfOrder:
            return "table rounds out of order";
        case PickLineFault::Kind::None:
            break;
    }
    return "";
}

}  // namespace

JournalReach reachOf(const DraftJournal& journal) {
    // Only answers still in effect count, those taken back having been removed. The last one's
    // picksBefore is the table index of its own pick, so the search starts one further: with 4
    // picks before it, the answer fills index 4 and the search begins at 5.
    const std::vector<JournalAnswer> given = journal.answers().given;
    const std::size_t from =
        given.empty() ? 0 : static_cast<std::size_t>(given.back().picksBefore) + 1;
    // A resumed draft replays its answers and makes the computer's picks
    // after the last of them again: it stands where the next human-owned
    // team is asked, the pick table's first such turn from there (a keeper
    // asks nobody).
    try {
        const PickTable table = PickTable::make(journal.settings);
        const std::vector<TablePick>& picks = table.picks();
        const std::vector<TeamDraftInfo>& info = journal.settings.draftInfo;
        // The index of the turn found is also the number of picks made before it, keepers and
        // computer picks included, which is why i is returned as the count.
        for (std::size_t i = from; i < picks.size(); ++i) {
            const auto team = static_cast<std::size_t>(picks[i].team);
            if (picks[i].keeper == 0 && team < info.size() && info[team].isHuman())
                return {picks[i].round, static_cast<int>(i)};
        }
        // No human-owned turn is left, so the computer would finish the draft: the reach is the
        // whole table.
        if (!picks.empty()) return {picks.back().round, static_cast<int>(picks.size())};
    } catch (const std::exception&) {
        // Settings no table can be made of: the answers alone tell.
    }
    // Reached when the table is empty or can't be made. The count is then the last answer's own
    // pick added to those before it; without any answer the reach is the default one.
    if (given.empty()) return {};
    return {given.back().round, given.back().picksBefore + 1};
}

std::string reachText(const JournalReach& reach) {
    return "Round " + std::to_string(reach.round) + ", " + std::to_string(reach.picks) +
           (reach.picks == 1 ? " Pick Made" : " Picks Made");
}

std::string journalQuitLine(std::uint64_t leagueFingerprint) {
    return "quit " + fingerprintText(leagueFingerprint) + "\n";
}

std::string journalEndLine(std::uint64_t leagueFingerprint) {
    return "end " + fingerprintText(leagueFingerprint) + "\n";
}

std::string journalHeader(const DraftJournal& journal) {
    const DraftSettings& s = journal.settings;
    std::string text = std::string(kMagic) + " " + std::to_string(DraftJournal::kVersion) + "\n";
    text += "league " + fingerprintText(journal.leagueFingerprint) + "\n";
    text += "players " + fingerprintText(journal.playersFingerprint) + "\n";
    text += std::string("type ") + draftTypeWord(s.draftType) + "\n";
    text += "display " + std::to_string(static_cast<int>(s.displayMode)) + "\n";
    text += singleText("weighting", s.weightingFactor);
    text += singleText("variance", s.variance);
    // The seed in 16 hexadecimal digits, written as a fingerprint is.
    text += "seed " + fingerprintText(s.seed) + "\n";
    // Entry 0 of draftInfo is unused, as teams are numbered from 1, so the size is one more than
    // the count. The same holds for profiles, where at() throws if a team has none.
    const int teams = static_cast<int>(s.draftInfo.size()) - 1;
    text += "teams " + std::to_string(teams) + "\n";
    for (int t = 1; t <= teams; ++t) {
        const TeamDraftInfo& info = s.draftInfo[static_cast<std::size_t>(t)];
        const DraftProfile& profile = journal.profiles.at(static_cast<std::size_t>(t));
        // The path in hex: it may hold blanks or any other byte.
        const std::string path =
            info.profilePath.empty()
                ? "-"
                : hexOf(reinterpret_cast<const std::uint8_t*>(info.profilePath.data()),
                        info.profilePath.size());
        // The order of the words is the one JournalParser::team reads them in. An empty path is
        // written "-", which can't be mistaken for hexadecimal; writing nothing would leave the
        // line a word short.
        text += "team " + std::to_string(t) + " " + std::string(1, static_cast<char>(info.owner)) +
                " " + std::to_string(info.draftPosition) + " " +
                hexOf(profile.bytes.data(), profile.bytes.size()) + " " + path + "\n";
    }
    // Who picks when, only where the draft order and type do not say it all.
    text += pickLinesText(s, "\n");
    text += "start\n";
    return text;
}

std::string journalLine(const JournalEvent& event) {
    // Answer is the one kind that leaves the switch; its line is put together below, the others
    // return at once.
    switch (event.kind) {
        case JournalEvent::Kind::Undo:
            return "undo\n";
        case JournalEvent::Kind::Redo:
            return "redo\n";
        case JournalEvent::Kind::Queue:
            return "queue " + std::to_string(event.team) + " " + std::to_string(event.value) + "\n";
        case JournalEvent::Kind::AutoPick:
            return "autopick " + std::to_string(event.team) + " " +
                   std::to_string(event.value != 0 ? 1 : 0) + "\n";
        case JournalEvent::Kind::AutoDraft:
            // Any value but 0 is written as 1, because the parser refuses a larger one for
            // autopick and autodraft.
            return "autodraft " + std::to_string(event.team) + " " +
                   std::to_string(event.value != 0 ? 1 : 0) + "\n";
        case JournalEvent::Kind::Seat:
            return "seat " + std::to_string(event.team) + " " + std::to_string(event.value) + "\n";
        case JournalEvent::Kind::Trade:
            return "trade " + std::to_string(event.swap.first.round) + " " +
                   std::to_string(event.swap.first.team) + " " +
                   std::to_string(event.swap.second.round) + " " +
                   std::to_string(event.swap.second.team) + "\n";
        case JournalEvent::Kind::Answer:
            break;
    }
    const JournalAnswer& a = event.answer;
    std::string line = std::string(a.timer ? "timed " : "answer ") + std::to_string(a.round) + " " +
                       std::to_string(a.team) + " " + std::to_string(a.picksBefore) + " " +
                       std::to_string(a.player);
    // The place and the count are written together or not at all. The parser tells the two forms
    // apart by whether a word follows the player.
    if (a.queuePlace > 0)
        line += " " + std::to_string(a.queuePlace) + " " + std::to_string(a.queueCount);
    return line + "\n";
}

namespace {

// Reads a journal one line at a time, each line checked as it comes, so a
// reader holds no more than one line and what the journal says.
class JournalParser {
  public:
    // The longest line that may come next.
    std::size_t maxLineLength() const {
        // The answer depends on the stage, so it has to be asked again before each line: the line
        // that gives the team count is still a short one, the next may be a team's long one.
        if (stage_ == Stage::Teams || stage_ == Stage::Start) return kMaxTeamLine;
        return kMaxShortLine;
    }

    void line(const std::string& text) {
        Words w(text);
        switch (stage_) {
            case Stage::Header:
                header(w);
                break;
            case Stage::Teams:
                team(w);
                break;
            case Stage::Start:
                pickLineOrStart(w);
                break;
            case Stage::Events:
                event(w);
                break;
        }
    }

    // Only the events stage means that the header, every team and "start" were read; a journal
    // with no events after that is complete. The journal is moved out, so the parser is spent
    // after this call.
    DraftJournal finish() {
        if (stage_ != Stage::Events) throw JournalUnreadable("the journal ends too soon");
        return std::move(journal_);
    }

  private:
    enum class Stage { Header, Teams, Start, Events };
    // A team's line: its number, owner and position, 960 hexadecimal digits
    // of profile and a path of up to 4096 bytes in hexadecimal.
    static constexpr std::size_t kMaxTeamLine = 16384;
    // Enough for the header and the events, which hold only a few short words each. It keeps a
    // file that is no journal from filling memory with one endless line.
    static constexpr std::size_t kMaxShortLine = 256;

    // The pick table's lines, where the draft has them, then "start".
    void pickLineOrStart(Words& w) {
        const std::string key = w.word();
        if (key == "start") {
            w.end();
            stage_ = Stage::Events;
        } else if (isPickLineKey(key)) {
            DraftSettings& s = journal_.settings;
            const int teams = static_cast<int>(s.draftInfo.size()) - 1;
            // Gets the whole line, key included, although the key has been taken from w already.
            // What it reads goes straight into the settings, so the lines must come in the order
            // they were written.
            const PickLineFault fault = readPickLine(lineWords(w.text()), teams, s);
            if (fault) throw JournalUnreadable(refusalOf(fault));
        } else {
            throw JournalUnreadable("expected start, found " + key);
        }
    }

    void header(Words& w) {
        DraftSettings& s = journal_.settings;
        // The header's lines have a fixed order, and the count of lines read so far picks the one
        // expected now. The teams line comes last and changes the stage, so this is not entered
        // again.
        switch (headerLine_++) {
            case 0:
                expectKey(w, kMagic);
                if (w.number() != DraftJournal::kVersion)
                    throw JournalUnreadable("a journal of another version");
                break;
            case 1:
                expectKey(w, "league");
                journal_.leagueFingerprint = parseHex64(w.word());
                break;
            case 2:
                expectKey(w, "players");
                journal_.playersFingerprint = parseHex64(w.word());
                break;
            case 3: {
                expectKey(w, "type");
                const std::string type = w.word();
                bool known = false;
                // Compares with the words draftTypeWord gives, the function the header is written
                // with, so that the two can't drift apart.
                for (DraftType t :
                     {DraftType::Standard, DraftType::Snake, DraftType::ThirdRoundReversal})
                    if (type == draftTypeWord(t)) {
                        s.draftType = t;
                        known = true;
                    }
                if (!known) throw JournalUnreadable("draft type " + type);
                break;
            }
            case 4: {
                expectKey(w, "display");
                const int mode = w.number();
                if (mode > 2) throw JournalUnreadable("display mode " + std::to_string(mode));
                s.displayMode = static_cast<DisplayMode>(mode);
                break;
            }
            case 5:
                // An infinite weighting can be given at start-up ("/W1e39"), so
                // a draft may run with one; NaN never comes from a number read.
                s.weightingFactor = singleOf(w, "weighting");
                if (std::isnan(s.weightingFactor))
                    throw JournalUnreadable("the weighting factor is not a number");
                break;
            case 6:
                s.variance = singleOf(w, "variance");
                if (!std::isfinite(s.variance) || s.variance < 0.0f)
                    throw JournalUnreadable("the variance is not a finite number 0 or more");
                break;
            case 7:
                expectKey(w, "seed");
                s.seed = parseHex64(w.word());
                break;
            default: {
                expectKey(w, "teams");
                teams_ = w.number();
                if (teams_ < 1 || teams_ > kMaxTeams) throw JournalUnreadable("team count");
                // One entry more than there are teams, for the unused entry 0. All three vectors
                // must have their size before the first team line, as team() indexes them by team
                // number.
                s.draftInfo.assign(static_cast<std::size_t>(teams_) + 1, TeamDraftInfo{});
                journal_.profiles.assign(static_cast<std::size_t>(teams_) + 1, DraftProfile{});
                positionTaken_.assign(static_cast<std::size_t>(teams_) + 1, false);
                stage_ = Stage::Teams;
                break;
            }
        }
        w.end();
    }

    void team(Words& w) {
        // Team lines must come as 1, 2, 3 and so on. That makes the count read serve as the index,
        // and neither a repeated nor a missing team gets through.
        const int t = ++teamsRead_;
        expectKey(w, "team");
        if (w.number() != t) throw JournalUnreadable("teams out of order");
        TeamDraftInfo& info = journal_.settings.draftInfo[static_cast<std::size_t>(t)];
        const std::string owner = w.word();
        if (owner != "C" && owner != "H") throw JournalUnreadable("owner " + owner);
        info.owner = owner == "H" ? Owner::Human : Owner::Computer;
        info.draftPosition = w.number();
        const auto position = static_cast<std::size_t>(info.draftPosition);
        if (info.draftPosition < 1 || info.draftPosition > teams_ || positionTaken_[position])
            throw JournalUnreadable("the draft positions do not number the teams 1 to " +
                                    std::to_string(teams_));
        // With every position between 1 and the team count and none taken twice, the positions of
        // all teams together are exactly 1 to that count. For 3 teams 2, 3, 1 passes, and 2, 3, 2
        // fails at the third line.
        positionTaken_[position] = true;
        const std::string profile = bytesOf(w.word());
        if (profile.size() != ProfileLayout::kSize) throw JournalUnreadable("a profile's size");
        // The size was checked just before, so the copy fills the profile exactly.
        std::memcpy(journal_.profiles[static_cast<std::size_t>(t)].bytes.data(), profile.data(),
                    profile.size());
        const std::string path = w.word();
        info.profilePath = path == "-" ? std::string() : bytesOf(path);
        w.end();
        if (t == teams_) stage_ = Stage::Start;
    }

    void event(Words& w) {
        // However often a human takes answers back and gives them again, a
        // draft of this size writes no more.
        const std::size_t most =
            static_cast<std::size_t>(kEventsPerPick) * kRounds * static_cast<std::size_t>(teams_);
        // Every line after "start" counts, undo, redo, quit and end too. With 10 teams the limit
        // is 100 * 45 * 10 = 45000 lines, and the next one throws.
        if (++events_ > most)
            throw JournalTooLarge("it holds more than the " + std::to_string(most) +
                                  " lines a draft of " + std::to_string(teams_) +
                                  " teams can write");
        const std::string kind = w.word();
        JournalEvent event;
        if (kind == "undo") {
            event.kind = JournalEvent::Kind::Undo;
        } else if (kind == "redo") {
            event.kind = JournalEvent::Kind::Redo;
        } else if (kind == "answer" || kind == "timed") {
            JournalAnswer& a = event.answer;
            a.timer = kind == "timed";
            a.round = w.number();
            a.team = w.number();
            a.picksBefore = w.number();
            a.player = w.number();
            if (w.more()) {
                a.queuePlace = w.number();
                a.queueCount = w.number();
                if (a.queuePlace < 1 || a.queuePlace > a.queueCount)
                    throw JournalUnreadable("a queue pick's place");
            }
            // The team's range has to be tested before draftInfo is indexed with it. picksBefore
            // counts from 0, so in a draft of 10 teams 449 is the largest that can stand.
            if (a.round < 1 || a.round > kRounds || a.team < 1 || a.team > teams_ ||
                !journal_.settings.draftInfo[static_cast<std::size_t>(a.team)].isHuman() ||
                a.picksBefore >= kRounds * teams_)
                throw JournalUnreadable("an answer no turn of this draft asks: " + w.text());
        } else if (kind == "queue" || kind == "autopick" || kind == "autodraft") {
            event.kind = kind == "queue"      ? JournalEvent::Kind::Queue
                         : kind == "autopick" ? JournalEvent::Kind::AutoPick
                                              : JournalEvent::Kind::AutoDraft;
            event.team = w.number();
            event.value = w.number();
            if (event.team < 1 || event.team > teams_)
                throw JournalUnreadable("a queue of a team the draft has not: " + w.text());
            if (event.kind == JournalEvent::Kind::AutoPick && event.value > 1)
                throw JournalUnreadable("autopick is 0 or 1");
            if (event.kind == JournalEvent::Kind::AutoDraft && event.value > 1)
                throw JournalUnreadable("autodraft is 0 or 1");
        } else if (kind == "seat") {
            event.kind = JournalEvent::Kind::Seat;
            event.team = w.number();
            event.value = w.number();
            if (event.team < 1 || event.team > teams_ ||
                !journal_.settings.draftInfo[static_cast<std::size_t>(event.team)].isHuman())
                throw JournalUnreadable("a seat of a team no human plays: " + w.text());
        } else if (kind == "trade") {
            event.kind = JournalEvent::Kind::Trade;
            // Both picks are read by the same steps and checks, first then second, each as round
            // and team, the order journalLine writes.
            PickRef* refs[] = {&event.swap.first, &event.swap.second};
            for (PickRef* ref : refs) {
                ref->round = w.number();
                ref->team = w.number();
                if (ref->round < 1 || ref->round > kRounds || ref->team < 1 || ref->team > teams_)
                    throw JournalUnreadable("a trade of a pick no draft of these teams has: " +
                                            w.text());
            }
        } else if (kind == "quit") {
            // Quit and end lines go into lists of their own and return early, so they never appear
            // among the events that are replayed.
            journal_.quitFingerprints.push_back(parseHex64(w.word()));
            w.end();
            return;
        } else if (kind == "end") {
            journal_.endFingerprints.push_back(parseHex64(w.word()));
            w.end();
            return;
        } else {
            throw JournalUnreadable("an unknown line: " + kind);
        }
        w.end();
        journal_.events.push_back(event);
    }

    static constexpr int kRounds = 45;
    static constexpr int kMaxTeams = 1000;
    static constexpr int kEventsPerPick = 100;

    DraftJournal journal_;
    Stage stage_ = Stage::Header;
    int headerLine_ = 0;
    int teams_ = 0;
    int teamsRead_ = 0;
    // By draft position, not by team number; entry 0 stays unused.
    std::vector<bool> positionTaken_;
    std::size_t events_ = 0;
};

}  // namespace

DraftJournal parseJournal(const std::string& text) {
    JournalParser parser;
    // Each turn takes the text up to the next line end, without it, and goes on one character
    // after.
    std::size_t start = 0;
    // What follows the last line end is a torn append: never in effect.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        parser.line(text.substr(start, end - start));
    return parser.finish();
}

DraftJournal readJournal(const std::string& path) {
    // Goes through the file line by line instead of loading it whole, and asks the parser for the
    // limit before every line.
    LineReader reader(path);
    JournalParser parser;
    std::string line;
    while (reader.next(line, parser.maxLineLength())) parser.line(line);
    return parser.finish();
}

DraftJournal::Answers DraftJournal::answers() const {
    Answers a;
    for (const JournalEvent& event : events) {
        switch (event.kind) {
            case JournalEvent::Kind::Answer:
                a.given.push_back(event.answer);
                // A new answer ends the chance to redo: after A, B, undo, C, the answers given are
                // A, C, and B can't come back.
                a.undone.clear();
                break;
            case JournalEvent::Kind::Undo:
                // An undo with nothing given, like a redo with nothing undone, changes nothing and
                // is no error.
                if (!a.given.empty()) {
                    a.undone.push_back(a.given.back());
                    a.given.pop_back();
                }
                break;
            case JournalEvent::Kind::Redo:
                if (!a.undone.empty()) {
                    // Taken from the end, so answers come back in the reverse of the order they
                    // were undone in. The rest stays in undone, which lets several redos follow
                    // each other.
                    a.given.push_back(a.undone.back());
                    a.undone.pop_back();
                }
                break;
            case JournalEvent::Kind::Queue:
            case JournalEvent::Kind::AutoPick:
            case JournalEvent::Kind::AutoDraft:
            case JournalEvent::Kind::Seat:
            case JournalEvent::Kind::Trade:
                break;
        }
    }
    return a;
}

PickQueue DraftJournal::queues() const {
    // Queue, autopick and autodraft lines are applied in journal order to one queue that starts
    // empty. Undo and redo lines have no part in it: taking back an answer leaves these settings
    // as they are.
    PickQueue queue;
    for (const JournalEvent& event : events) {
        if (event.kind == JournalEvent::Kind::Queue) queue.toggle(event.team, event.value);
        if (event.kind == JournalEvent::Kind::AutoPick)
            queue.setAutoPick(event.team, event.value != 0);
        if (event.kind == JournalEvent::Kind::AutoDraft)
            queue.setAutoDraft(event.team, event.value != 0);
    }
    return queue;
}

std::vector<long> DraftJournal::seats() const {
    // -1 marks a team without a seat line, entry 0 among them. Where a team has several, the last
    // one counts. The range check in the loop keeps events that did not come through the parser
    // from writing outside the vector.
    std::vector<long> seat(settings.draftInfo.size(), -1);
    for (const JournalEvent& event : events)
        if (event.kind == JournalEvent::Kind::Seat && event.team >= 1 &&
            static_cast<std::size_t>(event.team) < seat.size())
            seat[static_cast<std::size_t>(event.team)] = event.value;
    return seat;
}

std::vector<PickSwap> DraftJournal::trades() const {
    // Kept in the order they were made, since a later trade may concern a pick that an earlier one
    // moved.
    std::vector<PickSwap> made;
    for (const JournalEvent& event : events)
        if (event.kind == JournalEvent::Kind::Trade) made.push_back(event.swap);
    return made;
}

}  // namespace zandrel
