/*
 * Converts the draft type, pick table, swaps and keepers of the settings to the text of a pick
 * table file and back. Loading the bytes is kept apart from parsing them: readPickTableFile only
 * enforces the size limit, and readPickTableFileText works on any string. The header and type
 * lines are handled here, the other lines by the shared pick line helpers. Parsing fills a copy
 * that replaces the caller's settings only after the last line is accepted.
 */
#include "engine/picks/pick_table_file.h"

#include <sstream>
#include <vector>

#include "engine/picks/pick_lines.h"
#include "files/binary_file.h"
#include "league/league_siblings.h"

namespace zandrel {

namespace {

constexpr const char* kMagic = "zandrel-picks";
constexpr int kVersion = 1;
constexpr const char* kLineEnd = "\r\n";

// What is refused in a pick line, as this file words it.
std::string refusalOf(const std::string& key, const PickLineFault& fault) {
    // Tested first, because the wordings below speak of a line's shape and would mislead when a
    // word is not a number.
    if (!fault.allNumbers) return "Not Whole Numbers";
    if (key == "table")
        return "A Table Line Is Its Round And One Team For Each Pick, Rounds In Order";
    if (key == "swap") return "A Swap Is Two Rounds And Teams";
    return "A Keeper Is A Team, A Player And A Round";
}

}  // namespace

std::string readPickTableFile(const std::string& path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    // Checking the size before reading keeps an oversized file out of memory.
    if (file.size() > kMaxPickTableFileBytes)
        throw PickTableFileError("Too Long For A Pick Table File");
    std::string bytes = file.readToEnd();
    // It may have grown since it was opened.
    if (static_cast<std::int64_t>(bytes.size()) > kMaxPickTableFileBytes)
        throw PickTableFileError("Too Long For A Pick Table File");
    return bytes;
}

std::string pickTableFileText(const DraftSettings& s) {
    std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + kLineEnd;
    text += std::string("type ") + draftTypeWord(s.draftType) + kLineEnd;
    text += pickLinesText(s, kLineEnd);
    return text;
}

void readPickTableFileText(const std::string& text, int teamCount, DraftSettings& settings) {
    DraftSettings read = settings;
    // Stands when the text has no type line. The copied table, swaps and keepers are cleared too,
    // so none from the caller's settings mix with those read.
    read.draftType = DraftType::Standard;
    read.pickTable.clear();
    read.swaps.clear();
    read.keepers.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool headed = false;
    // Always throws, so the code after a call runs only for an accepted line. It captures number
    // by reference and so reports the line being read.
    auto refuse = [&](const std::string& why) {
        throw PickTableFileError("Line " + std::to_string(number) + " : " + why);
    };
    while (std::getline(lines, line)) {
        ++number;
        // getline removes only the line feed, leaving the carriage return of a CR LF ending.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = lineWords(line);
        if (words.empty()) continue;  // a blank line
        const std::string& key = words[0];
        if (!headed) {
            int version = 0;
            // The first line that is not blank must be exactly the magic word and this version.
            if (key != kMagic || words.size() != 2 || !wholeNumberOf(words[1], version) ||
                version != kVersion)
                refuse("Not A Pick Table File Of This Program");
            headed = true;
            continue;
        }
        if (key == "type") {
            const std::string word = words.size() > 1 ? words[1] : std::string();
            bool known = false;
            for (DraftType t :
                 {DraftType::Standard, DraftType::Snake, DraftType::ThirdRoundReversal})
                if (word == draftTypeWord(t)) {
                    read.draftType = t;
                    known = true;
                }
            if (!known || words.size() > 2) refuse("An Unknown Draft Type");
            continue;
        }
        if (isPickLineKey(key)) {
            const PickLineFault fault = readPickLine(words, teamCount, read);
            if (fault) refuse(refusalOf(key, fault));
        } else {
            refuse(numbersAfterKey(words) ? "An Unknown Line: " + key : "Not Whole Numbers");
        }
    }
    if (!headed) {
        number = 1;
        refuse("Not A Pick Table File Of This Program");
    }
    settings = std::move(read);
}

}  // namespace zandrel
