#pragma once
// What a human-owned team's turn offers besides the pick itself, without any
// screen: the players it may draft, best first by its own profile score; a
// search of them by name; its open needs (its place in the draft is the
// turn's pickNumber and picksUntilNext, from the pick table). The Player
// Evaluation screen and the line-mode draft show the same things from here.
//
//     const std::vector<RoomPlayer> best = bestAvailable(turn);   // recommendation first
//     const std::vector<RoomPlayer> found = findByName(best, *turn.pool, "thorn");
//     findPlayers(best, *turn.pool, parseFindText("DB: orr gary"));
//     needsLine(turn.needs);          // "Needs: QB 1  RB 2  DB 3"
//     turn.pickNumber, turn.picksUntilNext
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draft/draft_settings.h"
#include "engine/room/pick_source.h"

namespace zandrel {

class EvaluationImage;

struct RoomPlayer {
    int player = 0;  // record number
    std::int16_t position = 0;
    // The team's own profile score (its ranked block's, youth and experience
    // included): the number its recommendation and its reasons speak of.
    float score = 0.0f;
    int rank = 0;  // his first place in the team's block
};

// Every available player of the categories the team may take now (its open
// categories), each once, best first by the team's block;
// the recommended player first when he is among them (a team whose needs are
// filled may be recommended a player ranked below others it may draft).
std::vector<RoomPlayer> bestAvailable(const HumanTurn& turn);
// The same from its parts: `categories` by category 1..10 (index category - 1).
std::vector<RoomPlayer> bestAvailable(const EvaluationImage& blocks, const DraftPool& pool,
                                      int team, const std::array<bool, 10>& categories,
                                      int recommended);

// The players of `players` whose first or last name, as the screens show
// them, contains `text` (letters compared without case), in their order. An
// empty text finds them all.
std::vector<RoomPlayer> findByName(const std::vector<RoomPlayer>& players, const DraftPool& pool,
                                   std::string_view text);

// A find text as the screen takes it. A code and a colon at its start ("QB:",
// "g/t:", "CB:") keep the players of that position category (its name,
// categoryName) or that position (its short label, or its roster label
// where no category has the name); every blank-separated word after it must
// be in the first or last name, in any order ("gary orr", "orr gary").
struct FindText {
    std::string code;            // as typed, upper case, without its colon; "" for none
    int category = 0;            // 1..10 when the code names a category
    std::int16_t position = -1;  // the position code when it names a position
    std::vector<std::string> words;
    bool knownCode() const { return code.empty() || category != 0 || position != -1; }
};
FindText parseFindText(std::string_view text);
// The players of `players` the find text keeps, in their order (none for a
// code that names nothing).
std::vector<RoomPlayer> findPlayers(const std::vector<RoomPlayer>& players, const DraftPool& pool,
                                    const FindText& find);
// "Needs: QB 1  RB 2  DB 3": the categories with an open need and their
// counts, in category order under their names; "Needs: none" once
// they are all filled.
std::string needsLine(const std::array<int, 10>& needs);

// "2.25", "-0.50": a profile score in a list line, two decimals.
std::string scoreText(float score);

}  // namespace zandrel
