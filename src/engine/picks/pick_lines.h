#pragma once
// The lines that say who picks when where the draft order and type do not
// say it all, as the journal of a draft and NAME.PKT both keep them:
//
//     table <round> <team> ...            one a round, rounds in order, only
//                                         for a table given whole
//     swap <round> <team> <round> <team>  in the order they apply
//     keep <team> <player> <round>
//
// Words are split at blanks; every number is a whole number of at most six
// digits. Each file ends its lines its own way and words a refusal in its
// own voice; what is refused, and in which order, is decided here.
#include <string>
#include <vector>

#include "engine/draft/draft_settings.h"

namespace zandrel {

// The words of a line, split at blanks (spaces, tabs, line ends).
std::vector<std::string> lineWords(const std::string& line);

// Whether the word is a whole number of at most six digits, and its value.
bool wholeNumberOf(const std::string& word, int& value);

// Whether every word after the first (a line's key) is a whole number.
bool numbersAfterKey(const std::vector<std::string>& words);

// One line, without its line end.
std::string tableLine(int round, const std::vector<int>& teams);
std::string swapLine(const PickSwap& swap);
std::string keeperLine(const Keeper& keeper);
// Every table line of the settings, then every swap, then every keeper, each
// followed by lineEnd.
std::string pickLinesText(const DraftSettings& settings, const std::string& lineEnd);

// Whether a line of that key is a table, swap or keep line.
bool isPickLineKey(const std::string& key);

// What stops a pick line being read: the first fault met reading its numbers
// from left to right, and whether every word after the key is a number.
struct PickLineFault {
    enum class Kind {
        None,
        NotANumber,       // `word` is not a whole number
        TooShort,         // the line ends before its last number
        TooLong,          // `word` is the first of more than the line holds
        RoundOutOfOrder,  // a table line's round is not the next one
    };
    Kind kind = Kind::None;
    std::string word;
    bool allNumbers = true;

    explicit operator bool() const { return kind != Kind::None; }
};

// Reads a table, swap or keep line (words[0] its key) into `settings`: a
// table line of teamCount teams after the table's last round, a swap or a
// keeper after the last one. On a fault `settings` is left as it was. Whether
// the picks it names fit the league is for PickTable::make to say.
PickLineFault readPickLine(const std::vector<std::string>& words, int teamCount,
                           DraftSettings& settings);

}  // namespace zandrel
