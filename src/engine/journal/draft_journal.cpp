#include "engine/journal/draft_journal.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/evaluation/evaluation_image.h"
#include "files/fingerprint.h"

namespace zandrel {

namespace {

constexpr const char* kMagic = "zandrel-journal";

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

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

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
    explicit Words(const std::string& line) : in_(line) {}
    std::string word() {
        std::string w;
        if (!(in_ >> w)) throw JournalUnreadable("a line ends too soon");
        return w;
    }
    int number() {
        const std::string w = word();
        int value = 0;
        for (char c : w) {
            if (c < '0' || c > '9' || value > 100000) throw JournalUnreadable("not a number: " + w);
            value = value * 10 + (c - '0');
        }
        if (w.empty()) throw JournalUnreadable("not a number");
        return value;
    }
    bool more() {
        in_ >> std::ws;
        return !in_.eof();
    }
    void end() {
        std::string rest;
        if (in_ >> rest) throw JournalUnreadable("more on a line than it holds: " + rest);
    }

  private:
    std::istringstream in_;
};

void expectKey(Words& words, const char* key) {
    const std::string w = words.word();
    if (w != key) throw JournalUnreadable(std::string("expected ") + key + ", found " + w);
}

// "key <8 hex digits>": a single by its bits, so it reads back exactly.
float singleLine(Words w, const char* key) {
    expectKey(w, key);
    const std::string bits = bytesOf(w.word());
    if (bits.size() != 4) throw JournalUnreadable(std::string("the ") + key + " is 8 digits");
    std::uint32_t value = 0;
    for (unsigned char c : bits) value = value << 8 | c;
    w.end();
    float single = 0.0f;
    std::memcpy(&single, &value, sizeof value);
    return single;
}

// The line of a single, as singleLine reads it.
std::string singleText(const char* key, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(bits));
    return std::string(key) + " " + text + "\n";
}

}  // namespace

JournalReach reachOf(const DraftJournal& journal) {
    const std::vector<JournalAnswer> given = journal.answers().given;
    if (given.empty()) return {};
    return {given.back().round, given.back().picksBefore + 1};
}

std::string reachText(const JournalReach& reach) {
    return "Round " + std::to_string(reach.round) + ", " + std::to_string(reach.picks) +
           (reach.picks == 1 ? " Pick Made" : " Picks Made");
}

std::string journalPathFor(const std::string& leaguePath) {
    // The same base name as the backup and the evaluation file.
    const std::string backup = backupPathFor(leaguePath);
    return backup.substr(0, backup.size() - 4) + ".JRN";
}

std::string journalHeader(const DraftJournal& journal) {
    const DraftSettings& s = journal.settings;
    std::string text = std::string(kMagic) + " " + std::to_string(DraftJournal::kVersion) + "\n";
    text += "league " + fingerprintText(journal.leagueFingerprint) + "\n";
    text += "players " + fingerprintText(journal.playersFingerprint) + "\n";
    text += std::string("type ") + (s.draftType == DraftType::Snake ? "snake" : "standard") + "\n";
    text += "display " + std::to_string(static_cast<int>(s.displayMode)) + "\n";
    text += singleText("weighting", s.weightingFactor);
    text += singleText("variance", s.variance);
    // The seed in 16 hexadecimal digits, written as a fingerprint is.
    text += "seed " + fingerprintText(s.seed) + "\n";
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
        text += "team " + std::to_string(t) + " " + std::string(1, info.isHuman() ? 'H' : 'C') +
                " " + std::to_string(info.draftPosition) + " " +
                hexOf(profile.bytes.data(), profile.bytes.size()) + " " + path + "\n";
    }
    text += "start\n";
    return text;
}

std::string journalLine(const JournalEvent& event) {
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
        case JournalEvent::Kind::Answer:
            break;
    }
    const JournalAnswer& a = event.answer;
    std::string line = "answer " + std::to_string(a.round) + " " + std::to_string(a.team) + " " +
                       std::to_string(a.picksBefore) + " " + std::to_string(a.player);
    if (a.queuePlace > 0)
        line += " " + std::to_string(a.queuePlace) + " " + std::to_string(a.queueCount);
    return line + "\n";
}

DraftJournal parseJournal(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // What follows the last line end is a torn append: never in effect.
    std::size_t at = 0;
    auto next = [&]() -> Words {
        if (at >= lines.size()) throw JournalUnreadable("the journal ends too soon");
        return Words(lines[at++]);
    };

    DraftJournal journal;
    {
        Words w = next();
        expectKey(w, kMagic);
        if (w.number() != DraftJournal::kVersion)
            throw JournalUnreadable("a journal of another version");
        w.end();
    }
    {
        Words w = next();
        expectKey(w, "league");
        journal.leagueFingerprint = parseHex64(w.word());
        w.end();
    }
    {
        Words w = next();
        expectKey(w, "players");
        journal.playersFingerprint = parseHex64(w.word());
        w.end();
    }
    DraftSettings& s = journal.settings;
    {
        Words w = next();
        expectKey(w, "type");
        const std::string type = w.word();
        if (type != "standard" && type != "snake") throw JournalUnreadable("draft type " + type);
        s.draftType = type == "snake" ? DraftType::Snake : DraftType::Standard;
        w.end();
    }
    {
        Words w = next();
        expectKey(w, "display");
        const int mode = w.number();
        if (mode > 2) throw JournalUnreadable("display mode " + std::to_string(mode));
        s.displayMode = static_cast<DisplayMode>(mode);
        w.end();
    }
    s.weightingFactor = singleLine(next(), "weighting");
    s.variance = singleLine(next(), "variance");
    {
        Words w = next();
        expectKey(w, "seed");
        s.seed = parseHex64(w.word());
        w.end();
    }
    int teams = 0;
    {
        Words w = next();
        expectKey(w, "teams");
        teams = w.number();
        if (teams < 1 || teams > 1000) throw JournalUnreadable("team count");
        w.end();
    }
    s.draftInfo.assign(static_cast<std::size_t>(teams) + 1, TeamDraftInfo{});
    journal.profiles.assign(static_cast<std::size_t>(teams) + 1, DraftProfile{});
    for (int t = 1; t <= teams; ++t) {
        Words w = next();
        expectKey(w, "team");
        if (w.number() != t) throw JournalUnreadable("teams out of order");
        TeamDraftInfo& info = s.draftInfo[static_cast<std::size_t>(t)];
        const std::string owner = w.word();
        if (owner != "C" && owner != "H") throw JournalUnreadable("owner " + owner);
        info.owner = owner[0];
        info.draftPosition = w.number();
        const std::string profile = bytesOf(w.word());
        if (profile.size() != ProfileLayout::kSize) throw JournalUnreadable("a profile's size");
        std::memcpy(journal.profiles[static_cast<std::size_t>(t)].bytes.data(), profile.data(),
                    profile.size());
        const std::string path = w.word();
        info.profilePath = path == "-" ? std::string() : bytesOf(path);
        w.end();
    }
    {
        Words w = next();
        expectKey(w, "start");
        w.end();
    }
    while (at < lines.size()) {
        Words w = next();
        const std::string kind = w.word();
        JournalEvent event;
        if (kind == "undo") {
            event.kind = JournalEvent::Kind::Undo;
        } else if (kind == "redo") {
            event.kind = JournalEvent::Kind::Redo;
        } else if (kind == "answer") {
            event.answer.round = w.number();
            event.answer.team = w.number();
            event.answer.picksBefore = w.number();
            event.answer.player = w.number();
            if (w.more()) {
                event.answer.queuePlace = w.number();
                event.answer.queueCount = w.number();
                if (event.answer.queuePlace < 1 ||
                    event.answer.queuePlace > event.answer.queueCount)
                    throw JournalUnreadable("a queue pick's place");
            }
        } else if (kind == "queue" || kind == "autopick") {
            event.kind = kind == "queue" ? JournalEvent::Kind::Queue : JournalEvent::Kind::AutoPick;
            event.team = w.number();
            event.value = w.number();
            if (event.kind == JournalEvent::Kind::AutoPick && event.value > 1)
                throw JournalUnreadable("autopick is 0 or 1");
        } else {
            throw JournalUnreadable("an unknown line: " + kind);
        }
        w.end();
        journal.events.push_back(event);
    }
    return journal;
}

DraftJournal::Answers DraftJournal::answers() const {
    Answers a;
    for (const JournalEvent& event : events) {
        switch (event.kind) {
            case JournalEvent::Kind::Answer:
                a.given.push_back(event.answer);
                a.undone.clear();
                break;
            case JournalEvent::Kind::Undo:
                if (!a.given.empty()) {
                    a.undone.push_back(a.given.back());
                    a.given.pop_back();
                }
                break;
            case JournalEvent::Kind::Redo:
                if (!a.undone.empty()) {
                    a.given.push_back(a.undone.back());
                    a.undone.pop_back();
                }
                break;
            case JournalEvent::Kind::Queue:
            case JournalEvent::Kind::AutoPick:
                break;
        }
    }
    return a;
}

PickQueue DraftJournal::queues() const {
    PickQueue queue;
    for (const JournalEvent& event : events) {
        if (event.kind == JournalEvent::Kind::Queue) queue.toggle(event.team, event.value);
        if (event.kind == JournalEvent::Kind::AutoPick)
            queue.setAutoPick(event.team, event.value != 0);
    }
    return queue;
}

}  // namespace zandrel
