#pragma once
// The Player Evaluation screen on the headless backend, asked for one pick
// of team 1 of a small league written in code. Players added with add() are
// on team 1's roster and in the pool (EvalList and TakenTable in the order
// added), as the pool build leaves them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/evaluation/evaluation_image.h"
#include "engine/pool/pool_entry.h"
#include "engine/room/pick_queue.h"
#include "league/league_file.h"
#include "league/league_siblings.h"
#include "league/player_file.h"
#include "support/league_builder.h"
#include "support/ui/recording_backend.h"
#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "windows/app_state.h"
#include "windows/eval/eval_windows.h"

namespace zandrel {

struct MessageSeen {
    std::string caption;
    std::string text;  // its lines joined by "\n"
    std::vector<std::string> buttons;
};

class EvalScreen {
  public:
    EvalScreen() {
        useStandardDialogs(app);
        turn.currentProfile = &profile;
    }

    int add(const std::string& first, const std::string& last, std::int16_t position,
            const Ratings& actual = {50, 50, 50, 50, 50, 50, 50, 50}, int years = 3) {
        return builder.addPlayer(first, last, position, actual, actual, years);
    }

    // Writes the league (team 1 rosters the given slot values), opens it and
    // makes the screen's pick source.
    void open(const std::vector<std::int16_t>& team1Slots = {}) {
        builder.addTeam("Harbor Owls", team1Slots);
        builder.addTeam("Mill Creek Otters");
        const std::string path = builder.writeTo(dir);
        NullProgress quiet;
        league.open(path, quiet, 0);
        players.open(playerFilePathFor(path));
        for (int n = 1; n <= builder.playerCount(); ++n) {
            PlayerRecord record;
            players.readPlayer(n, record);
            if (!outsideTakenTable.count(n)) {
                pool.records.push_back(record);
                pool.taken.append(static_cast<std::int16_t>(n), record.positionCode());
            }
            pool.evalList.append(record, static_cast<std::int16_t>(n));
        }
        turn.evalTeam = 1;
        turn.teamName = "Harbor Owls";
        turn.round = 1;
        turn.openCategories.fill(true);
        if (turn.recommendedPlayer == 0) turn.recommendedPlayer = 1;
        turn.pool = &pool;
        league.readTeam(1, turn.roster);
        if (!ranked.empty()) rankBlocks();
        eval = registerEvalWindows(app, trades, chat)(app, state);
    }

    // Team 1's ranked block, best first, as (player, score): the draft
    // room's lists. Set before open().
    std::vector<std::pair<int, float>> ranked;
    void rankBlocks() {
        std::vector<std::uint8_t> entries(ranked.size() * PoolLayout::kSize);
        for (std::size_t k = 0; k < ranked.size(); ++k) {
            PlayerRecord record;
            players.readPlayer(ranked[k].first, record);
            PoolEntry entry;
            entry.player = static_cast<std::int16_t>(ranked[k].first);
            entry.position = record.positionCode();
            encodePoolEntry(entry, entries.data() + k * PoolLayout::kSize);
        }
        blocks.create(2, std::move(entries));
        for (int team = 1; team <= 2; ++team)
            for (std::size_t k = 0; k < ranked.size(); ++k) {
                blocks.rankedEntries(team)[k] = static_cast<std::uint16_t>(k);
                blocks.rankedScores(team)[k] = ranked[k].second;
            }
        turn.blocks = &blocks;
    }
    void withQueue() { turn.queue = &queue; }

    PickAnswer ask() { return eval->choosePick(turn); }

    Form& form() { return app.form("Eval"); }
    ListBox& list() { return form().listBox("List1"); }
    std::string label(const std::string& name, int index = kNoIndex) {
        return form().label(name, index).shownCaption();
    }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (int i = 0; i < list().listCount(); ++i) out.push_back(list().list(i));
        return out;
    }
    // Steps of the user, each pushed when the screen waits.
    void press(const std::string& name, int index) {
        user.then([this, name, index] { user.click(form().button(name, index)); });
    }
    void alt(char letter) {
        user.then([this, letter] { user.pushKey(letter, true); });
    }
    void key(int k) {
        user.then([this, k] { user.pushKey(k); });
    }
    void type(const std::string& text) {
        user.then([this, text] { user.pushText(text); });
    }
    void clickLine(int i, bool twice = false) {
        user.then([this, i, twice] {
            const Rect& at = list().screenRect();
            const int row = at.top + i - list().topIndex();
            if (twice)
                user.pushDoubleClick(row, at.left + 1);
            else
                user.pushClick(row, at.left + 1);
        });
    }
    void check(std::function<void()> what) { user.then(std::move(what)); }
    // The message box now up; answers it with `key` (Enter takes its first button).
    void answerMessage(MessageSeen& seen, int key = Key::Enter) {
        user.then([this, &seen, key] {
            Form* box = app.activeForm();
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(box->name(), "MsgBox");
            seen = {box->caption(), "", {}};
            for (int i : box->indices("Label1"))
                seen.text += (i ? "\n" : "") + box->label("Label1", i).shownCaption();
            for (int i : box->indices("Command1"))
                seen.buttons.push_back(box->button("Command1", i).shownCaption());
            user.pushKey(key);
        });
    }

    TempDir dir;
    LeagueBuilder builder;
    ManualClock clock;
    RecordingBackend user;
    App app{user, clock};
    AppState state;
    DraftPool pool;
    DraftProfile profile = ProfileBuilder().build();
    LeagueFile league;
    PlayerFile players;
    HumanTurn turn;
    EvaluationImage blocks;
    PlainQueueEditor queue;
    // Players given an EvalList entry but no TakenTable entry.
    std::set<int> outsideTakenTable;
    // The Trade window the screen opens, when set before open().
    TradeWatch* trades = nullptr;
    // The Chat window the screen opens, when set before open().
    ChatWatch* chat = nullptr;
    std::unique_ptr<PickSource> eval;
};

}  // namespace zandrel
