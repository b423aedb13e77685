#include "engine/picks/pick_table_file.h"

#include <sstream>
#include <vector>

#include "files/binary_file.h"
#include "league/league_siblings.h"

namespace zandrel {

namespace {

constexpr const char* kMagic = "zandrel-picks";
constexpr int kVersion = 1;

// The whole numbers of a line after its key; false when one is not.
bool numbersOf(std::istringstream& in, std::vector<int>& out) {
    std::string word;
    while (in >> word) {
        if (word.empty() || word.size() > 6) return false;
        int value = 0;
        for (char c : word) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        out.push_back(value);
    }
    return true;
}

}  // namespace

std::string readPickTableFile(const std::string& path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    if (file.size() > kMaxPickTableFileBytes)
        throw PickTableFileError("Too Long For A Pick Table File");
    std::string bytes = file.readToEnd();
    // It may have grown since it was opened.
    if (static_cast<std::int64_t>(bytes.size()) > kMaxPickTableFileBytes)
        throw PickTableFileError("Too Long For A Pick Table File");
    return bytes;
}

std::string pickTableFileText(const DraftSettings& s) {
    std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + "\r\n";
    text += std::string("type ") + draftTypeWord(s.draftType) + "\r\n";
    for (std::size_t r = 0; r < s.pickTable.size(); ++r) {
        text += "table " + std::to_string(r + 1);
        for (int team : s.pickTable[r]) text += " " + std::to_string(team);
        text += "\r\n";
    }
    for (const PickSwap& swap : s.swaps)
        text += "swap " + std::to_string(swap.first.round) + " " + std::to_string(swap.first.team) +
                " " + std::to_string(swap.second.round) + " " + std::to_string(swap.second.team) +
                "\r\n";
    for (const Keeper& keeper : s.keepers)
        text += "keep " + std::to_string(keeper.team) + " " + std::to_string(keeper.player) + " " +
                std::to_string(keeper.round) + "\r\n";
    return text;
}

void readPickTableFileText(const std::string& text, int teamCount, DraftSettings& settings) {
    DraftSettings read = settings;
    read.draftType = DraftType::Standard;
    read.pickTable.clear();
    read.swaps.clear();
    read.keepers.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool headed = false;
    auto refuse = [&](const std::string& why) {
        throw PickTableFileError("Line " + std::to_string(number) + " : " + why);
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string key;
        if (!(in >> key)) continue;  // a blank line
        if (!headed) {
            std::vector<int> version;
            if (key != kMagic || !numbersOf(in, version) || version != std::vector<int>{kVersion})
                refuse("Not A Pick Table File Of This Program");
            headed = true;
            continue;
        }
        if (key == "type") {
            std::string word, rest;
            in >> word;
            bool known = false;
            for (DraftType t :
                 {DraftType::Standard, DraftType::Snake, DraftType::ThirdRoundReversal})
                if (word == draftTypeWord(t)) {
                    read.draftType = t;
                    known = true;
                }
            if (!known || (in >> rest)) refuse("An Unknown Draft Type");
            continue;
        }
        std::vector<int> n;
        if (!numbersOf(in, n)) refuse("Not Whole Numbers");
        if (key == "table") {
            if (n.size() != static_cast<std::size_t>(teamCount) + 1 ||
                n[0] != static_cast<int>(read.pickTable.size()) + 1)
                refuse("A Table Line Is Its Round And One Team For Each Pick, Rounds In Order");
            read.pickTable.emplace_back(n.begin() + 1, n.end());
        } else if (key == "swap") {
            if (n.size() != 4) refuse("A Swap Is Two Rounds And Teams");
            read.swaps.push_back({{n[0], n[1]}, {n[2], n[3]}});
        } else if (key == "keep") {
            if (n.size() != 3) refuse("A Keeper Is A Team, A Player And A Round");
            read.keepers.push_back({n[0], n[1], n[2]});
        } else {
            refuse("An Unknown Line: " + key);
        }
    }
    if (!headed) {
        number = 1;
        refuse("Not A Pick Table File Of This Program");
    }
    settings = std::move(read);
}

}  // namespace zandrel
