/*
 * Turns table, swap and keeper settings into text lines and reads such lines back. A caller splits
 * a line with lineWords and passes the words to readPickLine, which gathers the numbers through
 * numbersOf and adds to the settings only when no fault came back. Lines build on those before
 * them: a table line must carry the round that follows the rows already read.
 */
#include "engine/picks/pick_lines.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace zandrel {

std::vector<std::string> lineWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool wholeNumberOf(const std::string& word, int& value) {
    // Six digits at most keep n within 999999, so the sum below cannot overflow an int. Leading
    // zeros pass: 007 gives 7.
    if (word.empty() || word.size() > 6) return false;
    int n = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    // Reached only when every character was a digit, so a refused word leaves the caller's value
    // alone.
    value = n;
    return true;
}

bool numbersAfterKey(const std::vector<std::string>& words) {
    int value = 0;
    for (std::size_t i = 1; i < words.size(); ++i)
        if (!wholeNumberOf(words[i], value)) return false;
    return true;
}

std::string tableLine(int round, const std::vector<int>& teams) {
    std::string line = "table " + std::to_string(round);
    for (int team : teams) line += " " + std::to_string(team);
    return line;
}

std::string swapLine(const PickSwap& swap) {
    return "swap " + std::to_string(swap.first.round) + " " + std::to_string(swap.first.team) +
           " " + std::to_string(swap.second.round) + " " + std::to_string(swap.second.team);
}

std::string keeperLine(const Keeper& keeper) {
    return "keep " + std::to_string(keeper.team) + " " + std::to_string(keeper.player) + " " +
           std::to_string(keeper.round);
}

std::string pickLinesText(const DraftSettings& settings, const std::string& lineEnd) {
    std::string text;
    for (std::size_t r = 0; r < settings.pickTable.size(); ++r)
        text += tableLine(static_cast<int>(r) + 1, settings.pickTable[r]) + lineEnd;
    for (const PickSwap& swap : settings.swaps) text += swapLine(swap) + lineEnd;
    for (const Keeper& keeper : settings.keepers) text += keeperLine(keeper) + lineEnd;
    return text;
}

bool isPickLineKey(const std::string& key) {
    return key == "table" || key == "swap" || key == "keep";
}

namespace {

// The numbers of a line of `count` of them after its key; for a table line
// the first must be `round`.
PickLineFault numbersOf(const std::vector<std::string>& words, std::size_t count, int round,
                        std::vector<int>& numbers) {
    PickLineFault fault;
    // Taken over the whole line before the loop, which stops at its first fault, so the flag also
    // covers words the loop never reaches.
    fault.allNumbers = numbersAfterKey(words);
    int value = 0;
    using Kind = PickLineFault::Kind;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 1 >= words.size()) {
            fault.kind = Kind::TooShort;
            return fault;
        }
        if (!wholeNumberOf(words[i + 1], value)) {
            fault.kind = Kind::NotANumber;
            fault.word = words[i + 1];
            return fault;
        }
        // Only the first number is held against the round, and a round of 0 turns the test off, as
        // swap and keep lines need.
        if (i == 0 && round > 0 && value != round) {
            fault.kind = Kind::RoundOutOfOrder;
            return fault;
        }
        numbers.push_back(value);
    }
    // Looked at last, so a bad number or a wrong round is reported ahead of surplus words.
    if (words.size() > count + 1) {
        fault.kind = Kind::TooLong;
        fault.word = words[count + 1];
    }
    return fault;
}

}  // namespace

PickLineFault readPickLine(const std::vector<std::string>& words, int teamCount,
                           DraftSettings& settings) {
    // Throws std::out_of_range for a line without words, so blank lines must be dropped before the
    // call.
    const std::string& key = words.at(0);
    std::vector<int> n;
    if (key == "table") {
        // The table's size is the last round read: with two rows held, the next line must say 3.
        const int round = static_cast<int>(settings.pickTable.size()) + 1;
        const PickLineFault fault =
            numbersOf(words, static_cast<std::size_t>(std::max(teamCount, 0)) + 1, round, n);
        // The first number is the round and is left out of the row. For 4 teams, "table 3 2 1 4 3"
        // stores 2 1 4 3 as the third row.
        if (!fault) settings.pickTable.emplace_back(n.begin() + 1, n.end());
        return fault;
    }
    if (!isPickLineKey(key)) throw std::invalid_argument("not a pick line: " + key);
    const bool swap = key == "swap";
    const PickLineFault fault = numbersOf(words, swap ? 4 : 3, 0, n);
    // Leaves before either push_back, which keeps the settings unchanged on a fault and guarantees
    // that n holds all the numbers indexed below.
    if (fault) return fault;
    if (swap)
        settings.swaps.push_back({{n[0], n[1]}, {n[2], n[3]}});
    else
        settings.keepers.push_back({n[0], n[1], n[2]});
    return fault;
}

}  // namespace zandrel
