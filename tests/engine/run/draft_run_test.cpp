/*
 * Runs whole drafts over small generated leagues in temporary folders and checks what the draft
 * engine reports, keeps in memory and leaves on disk. The Draft fixture owns the files, the
 * settings and the recording doubles; a test changes the settings or the scripted picks and then
 * builds a run from them. Tests that look into the middle of a draft call prepare, runRounds,
 * orderRosters and finish in that order, while the others let run do it all. Several tests make
 * the same draft in two ways and compare the picks or the bytes, which works because equal seeds
 * and settings give equal drafts.
 */
#include "engine/run/draft_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "engine/draft/draft_refused.h"
#include "engine/draft/draft_stopped.h"
#include "engine/outputs/pick_report.h"
#include "engine/outputs/picks_csv.h"
#include "files/binary_file.h"
#include "files/file_error.h"
#include "league/positions.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/recording_progress.h"
#include "support/report_lines.h"

namespace zandrel {

namespace {

// Everything the run reports, in order, as text.
class RecordingObserver : public DraftObserver {
  public:
    std::vector<std::string> events;
    // One entry for each turn started, kept apart from picks because a turn can pass without a
    // pick.
    std::vector<int> turnTeams;
    std::vector<DraftPick> picks;
    // Called from inside pickMade, so a test can look at the run at the very moment a pick is
    // reported. Left empty, it is skipped.
    std::function<void(const DraftPick&)> onPick;

    void statusChanged(const std::string& text) override { events.push_back("status " + text); }
    void turnStarted(const DraftTurn& turn) override {
        events.push_back("turn " + std::to_string(turn.team) + " " + std::to_string(turn.round) +
                         " " + turn.draftTypeText);
        turnTeams.push_back(turn.team);
    }
    void pickMade(const DraftPick& pick) override {
        // The pick is stored before onPick is called, so a callback sees picks.size() with the
        // current pick already counted. ReportsEachStepInOrder subtracts 1 for this reason.
        events.push_back("pick " + std::to_string(pick.player));
        picks.push_back(pick);
        if (onPick) onPick(pick);
    }
    void roundEnded(int round) override { events.push_back("end " + std::to_string(round)); }
};

// A pick source that answers from a function, recording what it was handed.
class ScriptedPicks : public PickSource {
  public:
    // A test replaces this to script the human. Left alone, it makes each human turn take the
    // profile's recommendation.
    std::function<PickAnswer(const HumanTurn&)> answer = [](const HumanTurn&) {
        return PickAnswer::followProfile();
    };
    // These are copies of the turns, but pool and currentProfile inside them are pointers. A kept
    // turn therefore shows the pool as it is when read, not as it was when the pick was asked for,
    // and should be read while the run is alive.
    std::vector<HumanTurn> turns;
    PickAnswer choosePick(const HumanTurn& turn) override {
        // Recorded before the answer is made, so a turn that ends in a quit is kept too.
        turns.push_back(turn);
        return answer(turn);
    }
};

// A generated league on disk with everything a run needs to draft it. The folder is declared first
// and so destroyed last, after the league and player files that live in it. Tests declare their
// run after the fixture, so the run goes before the objects it was handed.
struct Draft {
    TempDir dir;
    generated::League gen;
    LeagueFile league;
    PlayerFile players;
    DraftSettings settings;
    RecordingObserver observer;
    RecordingProgress progress;
    ScriptedPicks picks;

    // Settings are filled so that an untouched fixture gives a complete draft by the computer.
    // Tests may change settings between this constructor and start(). The missingPlayers count has
    // to be given here because the player file is written at once.
    explicit Draft(int teams, std::uint32_t seed = 7, int missingPlayers = 0) {
        gen = generated::writeLeague(dir.path(), teams, seed, 3, "GEN", missingPlayers);
        // Needs the paths in gen, so it can only follow writeLeague.
        open();
        // Teams count from 1, so the vector gets one entry more than there are teams and entry 0
        // stays unused. With 4 teams it holds 5 entries, and team 4 is entry 4.
        settings.draftInfo.assign(static_cast<std::size_t>(teams) + 1, TeamDraftInfo{});
        for (int t = 1; t <= teams; ++t) {
            auto& info = settings.draftInfo[static_cast<std::size_t>(t)];
            // Profiles are dealt out in turn and start over when there are more teams than
            // profiles. With 3 profiles, teams 1 to 4 would get entries 0, 1, 2 and 0.
            info.profilePath =
                gen.profilePaths[static_cast<std::size_t>(t - 1) % gen.profilePaths.size()];
            // Team 1 drafts first in round 1, team 2 second, and so on. The tests on quitting and
            // on the human's choice count on team 1 having the first turn.
            info.draftPosition = t;
        }
        settings.workingDirectory = dir.path();
    }
    void open() {
        NullProgress none;
        league.open(gen.leaguePath, none, 0);
        players.open(gen.playerPath);
    }
    // The pick source is handed over even when no team is human; a test makes a team human through
    // its owner in settings.
    std::unique_ptr<DraftRun> start() {
        return std::make_unique<DraftRun>(league, players, settings, observer, progress, &picks);
    }
    // Reads the team from the league file on disk through a view of its own, so it works after the
    // run has closed league. It shows only what has been written; heldTeam shows what a run still
    // holds in memory.
    TeamRecord team(int t) {
        NullProgress none;
        LeagueFile view;
        view.open(gen.leaguePath, none, 0);
        TeamRecord record;
        view.readTeam(t, record);
        return record;
    }
    std::vector<std::string> reportLines() const {
        return reportLinesOf(readWholeFile(dir.file("PICKS.TXT")));
    }
    // The team's record as a run holds it before it writes the league.
    static TeamRecord heldTeam(const DraftRun& run, int t) {
        TeamRecord record;
        run.leagueImage().readTeam(t, record);
        return record;
    }
    // The pick lines of a report's text.
    static std::vector<std::string> reportLinesOf(const std::string& text) {
        return pickLinesOf(text);
    }
};

// One draft order: round1 is the order of turns expected in the odd rounds, round2 the order in
// the even ones.
struct OrderCase {
    const char* what;
    std::vector<int> positions;  // DraftPosition of teams 1..N
    DraftType type;
    std::vector<int> round1, round2;
};

class DraftOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Checks the order of turns in all 45 rounds, not just the first two, so an order that drifts
// later in the draft is caught as well.
TEST_P(DraftOrderTest, TurnsFollowTheDraftPositions) {
    const OrderCase& c = GetParam();
    Draft d(static_cast<int>(c.positions.size()));
    // The positions are listed from index 0, the teams from 1, hence t + 1. For {3, 1, 2} this
    // gives team 1 position 3, team 2 position 1 and team 3 position 2.
    for (std::size_t t = 0; t < c.positions.size(); ++t)
        d.settings.draftInfo[t + 1].draftPosition = c.positions[t];
    d.settings.draftType = c.type;
    auto run = d.start();
    run->prepare();
    ASSERT_EQ(run->runRounds(), DraftOutcome::Completed);
    const std::size_t n = c.positions.size();
    // Has to be an ASSERT: the slices below would run past the end of turnTeams if there were
    // fewer turns.
    ASSERT_EQ(d.observer.turnTeams.size(), 45 * n);
    for (int r = 1; r <= 45; ++r) {
        const auto& expected = r % 2 ? c.round1 : c.round2;
        // Cuts out the turns of round r. With 3 teams, round 2 is the entries 3 to 5, which in the
        // snake case 2,3,1 must be 1, 3, 2.
        const std::vector<int> turns(d.observer.turnTeams.begin() + static_cast<long>((r - 1) * n),
                                     d.observer.turnTeams.begin() + static_cast<long>(r * n));
        EXPECT_EQ(turns, expected) << c.what << ", round " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DraftOrderTest,
    ::testing::Values(
        OrderCase{"two teams, standard", {1, 2}, DraftType::Standard, {1, 2}, {1, 2}},
        OrderCase{"two teams, snake", {1, 2}, DraftType::Snake, {1, 2}, {2, 1}},
        // Positions (team 2, team 3, team 1): team 1 has position 3, team 2 has 1, team 3 has 2.
        OrderCase{
            "three teams 2,3,1, standard", {3, 1, 2}, DraftType::Standard, {2, 3, 1}, {2, 3, 1}},
        OrderCase{"three teams 2,3,1, snake", {3, 1, 2}, DraftType::Snake, {2, 3, 1}, {1, 3, 2}}));

TEST(DraftRun, ReportsEachStepInOrder) {
    Draft d(2);
    d.settings.draftType = DraftType::Snake;
    // When a pick is reported the report and the league do not hold it yet.
    auto run = d.start();
    // Set after start() but before any pick, since it needs run to look into. At the first pick
    // the observer holds 1 pick and the report must hold 0 lines; the slot for that round must
    // still be 0.
    d.observer.onPick = [&](const DraftPick& pick) {
        EXPECT_EQ(Draft::reportLinesOf(run->reportText()).size(), d.observer.picks.size() - 1);
        EXPECT_EQ(Draft::heldTeam(*run, pick.team).slot(pick.round), 0);
    };
    run->prepare();
    ASSERT_EQ(run->runRounds(), DraftOutcome::Completed);

    const auto& e = d.observer.events;
    // Seven events are indexed below, so a shorter list has to stop the test here.
    ASSERT_GE(e.size(), 7u);
    EXPECT_EQ(e[0], "status Team 1 Building Depth Chart");
    EXPECT_EQ(e[1], "status Team 2 Building Depth Chart");
    // The empty status clears the text about depth charts once both teams are done, before the
    // first turn starts.
    EXPECT_EQ(e[2], "status ");
    EXPECT_EQ(e[3], "turn 1 1 Snake");
    const DraftPick& first = d.observer.picks.at(0);
    EXPECT_EQ(e[4], "pick " + std::to_string(first.player));
    EXPECT_EQ(e[5], "status " + first.fullName + " " + first.shortLabel);
    EXPECT_EQ(e[6], "turn 2 1 Snake");
    // Whole strings are compared, so "end 10" to "end 19" don't count as "end 1".
    EXPECT_EQ(std::count(e.begin(), e.end(), "end 1"), 1);
    EXPECT_EQ(e.back(), "end 45");
    // The pick carries what the Ack window shows.
    PlayerRecord record;
    d.players.readPlayer(first.player, record);
    EXPECT_EQ(first.fullName, playerFullName(record));
    EXPECT_EQ(first.shortLabel, positionShortLabel(record.positionCode()));
    EXPECT_EQ(first.years, record.years());
    // ratings counts from 0 and actual from 1, so entry 7 is rating 8.
    EXPECT_EQ(first.ratings[7], record.actual(8));
    EXPECT_EQ(first.teamName, "Team 1");
}

// The two reports are written from the picks a chunk at a time as the draft
// commits: each file as the whole text made from the picks the observer was
// shown, however many chunks it takes.
TEST(DraftRun, WritesReportsOfManyChunksWholeFromThePicksShown) {
    // 28 teams with 45 rounds make 1260 picks, enough text to need more than one chunk.
    Draft d(28);
    d.settings.draftType = DraftType::Snake;
    auto run = d.start();
    ASSERT_EQ(run->run(), DraftOutcome::Completed);
    ASSERT_EQ(d.observer.picks.size(), 28u * 45u);

    PickReport report;
    // The expected report is built anew from the observed picks, independently of the text the run
    // kept. Comparing the file with both shows a chunk that was lost, doubled or out of order.
    for (const DraftPick& pick : d.observer.picks)
        report.append(pick.round, pick.teamName, pick.fullName, pick.shortLabel);
    const std::string txt = readWholeFile(d.dir.file("PICKS.TXT"));
    EXPECT_EQ(txt, report.text());
    EXPECT_EQ(txt, run->reportText());
    const std::string csv = readWholeFile(d.dir.file("PICKS.CSV"));
    // Makes sure the table is long enough to be worth the test. Over 1260 picks this asks for
    // about 159 bytes per pick; if rows became much shorter, the comparisons below could pass
    // without exercising the chunks.
    EXPECT_GT(csv.size(), 200000u);
    EXPECT_EQ(csv, picksCsv(d.observer.picks));
    EXPECT_EQ(csv, picksCsv(run->picks()));
}

// A draft that keeps its picks only for its files (a few bytes each, their
// texts made again as the files are written) shows the observer the same
// picks (a computer's without its reason) and leaves the same bytes in
// every file as one that keeps every
// DraftPick: computer picks with and without variance (their reasons made
// from why they were taken, positions passed over and all), a human's
// picks (reasons given as they are), a league of one team.
TEST(DraftRun, KeepingPicksOnlyForTheFilesLeavesTheSameBytes) {
    struct Case {
        const char* what;
        int teams;
        DraftType type;
        float variance;
        int humanTeam;  // 0: none
        int missingPlayers;
    };
    const std::vector<Case> cases = {
        {"28 teams, snake", 28, DraftType::Snake, 0.0f, 0, 0},
        {"7 teams with variance", 7, DraftType::Standard, 1.0f, 0, 0},
        {"3 teams, team 2 human", 3, DraftType::Snake, 0.0f, 2, 0},
        {"1 team with a little variance", 1, DraftType::Standard, 0.25f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> files[2];
        std::vector<DraftPick> shown[2];
        // Index 0 is the draft that keeps every pick in full, index 1 the one that keeps them for
        // the files only. Each has its own folder, generated from the same seed, so their files
        // can be compared name by name.
        for (int filedOnly = 0; filedOnly < 2; ++filedOnly) {
            Draft d(c.teams, 11, c.missingPlayers);
            d.settings.draftType = c.type;
            d.settings.variance = c.variance;
            d.settings.seed = 5;
            if (c.humanTeam != 0)
                d.settings.draftInfo[static_cast<std::size_t>(c.humanTeam)].owner = Owner::Human;
            // Declared inside the loop so that both drafts count from 0 and take their hand picks
            // at the same turns: 3, 6 and so on up to 45, which is 15 of the human's 45 turns.
            int turn = 0;
            d.picks.answer = [&turn](const HumanTurn& human) {
                // Every third turn a hand pick of the best-ranked other
                // player still there; otherwise the profile's.
                if (++turn % 3 != 0) return PickAnswer::followProfile();
                // Player numbers are tried from 1 upwards. contains is asked before isTaken, so
                // isTaken is asked only about players the pool holds. The 20000 just bounds the
                // search; when no other player is left, the profile is followed.
                const TakenTable& taken = human.pool->taken;
                for (int player = 1; player < 20000; ++player)
                    if (player != human.recommendedPlayer && taken.contains(player) &&
                        !taken.isTaken(player))
                        return PickAnswer::choose(player);
                return PickAnswer::followProfile();
            };
            auto run = d.start();
            // Chosen before run(), so the whole draft is made in this mode.
            if (filedOnly) run->keepPicksOnlyForFiles();
            ASSERT_EQ(run->run(), DraftOutcome::Completed);
            if (filedOnly) {
                // The picks are no longer there in full, so asking for them is a logic error
                // rather than an empty or partial list.
                EXPECT_THROW(run->picks(), std::logic_error);
            }
            shown[filedOnly] = d.observer.picks;
            // Collects each regular file in the folder, so the comparison also covers the league,
            // its backup and files that a later change may add. They are keyed by bare name
            // because the two folders have different paths.
            for (const auto& entry : std::filesystem::directory_iterator(d.dir.path()))
                if (entry.is_regular_file())
                    files[filedOnly][entry.path().filename().string()] =
                        readWholeFile(entry.path().string());
        }
        // The same picks shown, a computer's without its reason when kept
        // only for the files.
        ASSERT_EQ(shown[0].size(), shown[1].size());
        for (std::size_t i = 0; i < shown[0].size(); ++i) {
            // Only a computer's reason is dropped from the full pick before comparing; a human's
            // reason must be shown in both modes. Going through picksCsv compares every column of
            // the table at once.
            DraftPick plain = shown[0][i];
            if (!plain.humanOwned) plain.reason.clear();
            EXPECT_EQ(picksCsv({plain}), picksCsv({shown[1][i]})) << "pick " << i + 1;
        }
        ASSERT_TRUE(files[0].count("PICKS.CSV"));
        EXPECT_EQ(files[0].at("PICKS.CSV"), picksCsv(shown[0]));
        // Equal counts, with each name of the first map found in the second, mean that both drafts
        // left the same set of files.
        ASSERT_EQ(files[0].size(), files[1].size());
        for (const auto& [name, bytes] : files[0]) {
            ASSERT_TRUE(files[1].count(name)) << name;
            // Compared inside EXPECT_TRUE so that a failure prints the file's name and not the
            // whole contents of both files.
            EXPECT_TRUE(files[1].at(name) == bytes) << name << " differs";
        }
    }
}

// Checks the report against the rosters in memory before orderRosters. Until then slot r of a team
// holds its pick of round r; the ordering rearranges slots 1 to 34, and the lookup by round would
// no longer hold.
TEST(DraftRun, ReportAndLeagueAgreeBeforeTheOrdering) {
    Draft d(3);
    auto run = d.start();
    run->prepare();
    ASSERT_EQ(run->runRounds(), DraftOutcome::Completed);
    const auto lines = Draft::reportLinesOf(run->reportText());
    ASSERT_EQ(static_cast<int>(lines.size()), run->picksMade());
    ASSERT_EQ(lines.size(), d.observer.picks.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DraftPick& pick = d.observer.picks[i];
        const int slotValue = Draft::heldTeam(*run, pick.team).slot(pick.round);
        // The expected line is made from the player file by way of the slot, not from the
        // observer's texts, so a wrong name in the pick itself would show.
        PlayerRecord record;
        d.players.readPlayer(playerOfSlot(static_cast<std::int16_t>(slotValue)), record);
        EXPECT_EQ(lines[i],
                  pickLine(pick.round, "Team " + std::to_string(pick.team), playerFullName(record),
                           positionShortLabel(record.positionCode())));
    }
}

TEST(DraftRun, FullDraftFillsQuotasAndOrdersTheDepthChart) {
    Draft d(4);
    auto run = d.start();
    run->prepare();
    ASSERT_EQ(run->runRounds(), DraftOutcome::Completed);
    // Copies of the rosters with each pick still in the slot of its round, taken because
    // orderRosters changes them.
    std::vector<TeamRecord> byRound;
    for (int t = 1; t <= 4; ++t) byRound.push_back(Draft::heldTeam(*run, t));
    run->orderRosters();
    run->finish();
    EXPECT_FALSE(d.league.isOpen());
    EXPECT_FALSE(fileExists(run->evaluationPath()));
    // The files are closed when the draft finishes, so the player file has to be opened again to
    // look up the drafted players.
    d.players.open(d.gen.playerPath);

    std::set<int> drafted;
    for (int t = 1; t <= 4; ++t) {
        const TeamRecord team = d.team(t);
        std::array<int, 11> perCategory{};
        // Position codes may repeat but not fall from one slot to the next over slots 1 to 34.
        // Starting at -1 lets the first slot hold code 0.
        int lastCode = -1;
        for (int s = 1; s <= 34; ++s) {
            const int p = playerOfSlot(team.slot(s));
            ASSERT_NE(p, 0) << "team " << t << " slot " << s;
            PlayerRecord record;
            d.players.readPlayer(p, record);
            EXPECT_GE(record.positionCode(), lastCode) << "team " << t << " slot " << s;
            lastCode = record.positionCode();
            ++perCategory[static_cast<std::size_t>(positionCategory(record.positionCode()))];
        }
        // Index 0 is no category and must stay 0. The quotas of categories 1 to 10 add up to 34
        // (2+3+5+1+5+4+5+7+1+1), so each of the first 34 slots is accounted for.
        EXPECT_EQ(perCategory, (std::array<int, 11>{0, 2, 3, 5, 1, 5, 4, 5, 7, 1, 1})) << t;
        // Slots 35 to 45 lie behind the ordered part and must keep the picks of rounds 35 to 45
        // where they were.
        for (int s = 35; s <= 45; ++s)
            EXPECT_EQ(team.slot(s), byRound[static_cast<std::size_t>(t - 1)].slot(s));
        for (int s = 1; s <= 45; ++s) {
            const int p = playerOfSlot(team.slot(s));
            if (p != 0) {
                // insert reports false in second when the player is already in the set, which
                // spans all teams, so a player held by two teams fails here too.
                EXPECT_TRUE(drafted.insert(p).second) << "player " << p << " drafted twice";
            }
        }
    }
    // The ordering is the last thing to report progress. For 4 teams it makes 8 calls: begin, max,
    // min, one value per team, and end.
    const std::vector<std::string> ordering(d.progress.calls.end() - 8, d.progress.calls.end());
    EXPECT_EQ(ordering,
              (std::vector<std::string>{"begin  Assignig Roster Slots ", "max 4", "min 1",
                                        "value 1", "value 2", "value 3", "value 4", "end"}));
}

TEST(DraftRun, MakesABackupAndNamesItWhenDone) {
    Draft d(2);
    // Read before the run starts, as the backup must hold these bytes and the league file must not
    // afterwards.
    const std::string before = readWholeFile(d.gen.leaguePath);
    auto run = d.start();
    EXPECT_EQ(run->run(), DraftOutcome::Completed);
    const std::string backup = d.dir.file("GEN.BAK");
    EXPECT_EQ(run->backupPath(), backup);
    EXPECT_EQ(readWholeFile(backup), before);
    EXPECT_NE(readWholeFile(d.gen.leaguePath), before);
    const std::string message = run->completionMessage();
    // The lines of the message are divided by '\r'. The first must match exactly; the backup's
    // path may stand anywhere after it.
    EXPECT_EQ(message.substr(0, message.find('\r')),
              "Draft Complete - Draft Pick Breakdown Written To File : PICKS.TXT");
    EXPECT_NE(message.find(backup, message.find('\r')), std::string::npos);
}

// One reason for a draft to be refused: spoil damages the files or settings before the run is
// made, and reason is what prepare must then give.
struct RefusalCase {
    const char* what;
    std::function<void(Draft&)> spoil;
    DraftRefused::Reason reason;
    std::vector<std::string> named;  // parts the message must hold
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, LeavesEverythingAsItWas) {
    const RefusalCase& c = GetParam();
    // A pool that is too small can't be made by spoil, since the player file is written by the
    // constructor. That case therefore generates its league one player short, at 134 for 3 teams,
    // and its spoil does nothing.
    Draft d(3, 7, c.reason == DraftRefused::Reason::PoolTooSmall ? 1 : 0);
    c.spoil(d);
    // Read after spoil, because one case writes a damaged roster into the league file itself. What
    // counts is that the refusal changes nothing further.
    const std::string before = readWholeFile(d.gen.leaguePath);
    auto run = d.start();
    try {
        run->prepare();
        // FAIL returns from the test, so the checks after the catch run only when there was a
        // refusal.
        FAIL() << c.what << ": no refusal";
    } catch (const DraftRefused& refused) {
        EXPECT_EQ(refused.reason(), c.reason) << c.what;
        for (const auto& part : c.named)
            EXPECT_NE(std::string(refused.what()).find(part), std::string::npos) << refused.what();
        const std::string message = refused.what();
        // Takes the text after the last '\r', so the assurance has to be the closing line of the
        // message whatever the reason.
        EXPECT_EQ(message.substr(message.rfind('\r') + 1), "The League File Is Unchanged");
    }
    EXPECT_EQ(readWholeFile(d.gen.leaguePath), before) << c.what;
    EXPECT_FALSE(fileExists(d.dir.file("GEN.BAK")));
    EXPECT_FALSE(fileExists(d.dir.file("GEN.EVF")));
    // Left out for unwritable outputs, since one of those cases puts a folder in the place of
    // PICKS.TXT.
    if (c.reason != DraftRefused::Reason::OutputUnwritable) {
        EXPECT_FALSE(fileExists(d.dir.file("PICKS.TXT")));
    }
    // A refused draft leaves the league open to its caller, unlike a finished or quit one, which
    // closes it.
    EXPECT_TRUE(d.league.isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    ::testing::Values(
        RefusalCase{"missing profile",
                    [](Draft& d) { d.settings.draftInfo[2].profilePath = d.dir.file("NONE.DPR"); },
                    DraftRefused::Reason::ProfileUnreadable,
                    {"Team 2", "NONE.DPR"}},
        RefusalCase{"profile shorter than a record",
                    [](Draft& d) {
                        // The file exists and can be opened, so it is its length that gets it
                        // refused, with the same reason as a missing file.
                        writeBytes(d.dir.file("SHORT.DPR"), std::string(479, '\1'));
                        d.settings.draftInfo[3].profilePath = d.dir.file("SHORT.DPR");
                    },
                    DraftRefused::Reason::ProfileUnreadable,
                    {"Team 3", "SHORT.DPR"}},
        RefusalCase{"roster naming a missing player",
                    [](Draft& d) {
                        TeamRecord team;
                        d.league.readTeam(2, team);
                        // 5000 must stay above the highest player number in the generated league,
                        // or the roster would be valid and nothing would be refused.
                        team.setSlot(9, slotFor(5000));
                        d.league.writeTeam(2, team);
                    },
                    DraftRefused::Reason::MissingPlayer,
                    {"Team 2", "5000"}},
        RefusalCase{"report folder missing",
                    [](Draft& d) { d.settings.workingDirectory = d.dir.file("no-such-folder"); },
                    DraftRefused::Reason::OutputUnwritable,
                    {"no-such-folder"}},
        RefusalCase{"report name taken by a folder",
                    [](Draft& d) { std::filesystem::create_directory(d.dir.file("PICKS.TXT")); },
                    DraftRefused::Reason::OutputUnwritable,
                    {"PICKS.TXT"}},
        RefusalCase{"table name taken by a folder",
                    [](Draft& d) { std::filesystem::create_directory(d.dir.file("PICKS.CSV")); },
                    DraftRefused::Reason::OutputUnwritable,
                    {"PICKS.CSV"}},
        RefusalCase{"one player fewer than 45 per team",
                    [](Draft&) {},
                    DraftRefused::Reason::PoolTooSmall,
                    {"Not Enough Players Available To Complete Draft\rPlease be sure "
                     "to start with a new league."}}));

// An output spoiled after the checks: the commit looks again and refuses
// before anything is replaced.
TEST(DraftRun, AnOutputSpoiledAfterTheChecksLeavesTheLeagueAndIsTold) {
    Draft d(2);
    const std::string before = readWholeFile(d.gen.leaguePath);
    auto run = d.start();
    run->prepare();
    run->runRounds();
    run->orderRosters();
    // Placed between orderRosters and finish: prepare has already found the outputs writable, and
    // only the commit can notice the folder. Made any earlier, it would end in DraftRefused
    // instead.
    std::filesystem::create_directory(d.dir.file("PICKS.CSV"));
    try {
        run->finish();
        FAIL() << "the draft ended as if written";
    } catch (const DraftStopped& stopped) {
        EXPECT_EQ(stopped.path(), d.dir.file("PICKS.CSV"));
        const std::string& state = stopped.filesState();
        // The message must say that the league is unchanged and must not claim that some files
        // were already written.
        EXPECT_NE(state.find("Unchanged"), std::string::npos) << state;
        EXPECT_EQ(state.find("Written Before The Failure"), std::string::npos) << state;
    }
    EXPECT_EQ(readWholeFile(d.gen.leaguePath), before);
    // The backup is there although the commit was refused, so it is made before the outputs are
    // looked at again.
    EXPECT_EQ(readWholeFile(d.dir.file("GEN.BAK")), before);
    EXPECT_FALSE(fileExists(d.dir.file("PICKS.TXT")));
}

TEST(DraftRun, ExactlyFortyFivePerTeamIsEnough) {
    Draft d(2);
    auto run = d.start();
    EXPECT_NO_THROW(run->prepare());
    // 2 teams with 45 picks each need 90 players, and the pool has exactly that many. Together
    // with the refusal at one player fewer this pins down both sides of the limit.
    EXPECT_EQ(run->pool().size(), 90);
}

TEST(DraftRun, HumanFollowingTheProfileDraftsLikeTheComputer) {
    // Same league seed in two folders, so the drafts differ only in who owns team 2.
    Draft computer(3, 11), human(3, 11);
    human.settings.draftInfo[2].owner = Owner::Human;
    human.settings.draftType = computer.settings.draftType = DraftType::Snake;
    EXPECT_EQ(computer.start()->run(), DraftOutcome::Completed);
    auto run = human.start();
    EXPECT_TRUE(run->hasHumanOwner());
    EXPECT_EQ(run->run(), DraftOutcome::Completed);
    // One turn per round for the one human team; the computer's teams never reach the pick source.
    EXPECT_EQ(human.picks.turns.size(), 45u);
    EXPECT_EQ(readWholeFile(human.gen.leaguePath), readWholeFile(computer.gen.leaguePath));
    EXPECT_EQ(readWholeFile(human.dir.file("PICKS.TXT")),
              readWholeFile(computer.dir.file("PICKS.TXT")));
}

TEST(DraftRun, HumanGetsTheChosenPlayerAndTheNeedIsBooked) {
    Draft d(2);
    d.settings.draftInfo[1].owner = Owner::Human;
    auto run = d.start();
    run->prepare();
    int chosen = 0;
    // The team's needs by category as they stood when the human was asked, so before his pick was
    // booked.
    std::array<int, 10> needsBefore{};
    d.picks.answer = [&](const HumanTurn& turn) {
        if (turn.round > 1) return PickAnswer::followProfile();
        // The last punter of the pool who is not the recommendation.
        const EvalList& list = turn.pool->evalList;
        // List entries count from 1. If no other punter were found, chosen would stay 0 and the
        // ASSERT_NE after the draft would stop the test.
        for (int i = list.size(); i >= 1; --i) {
            const EvalListEntry e = list.entry(i);
            if (e.position == 0x0E0E && e.player != turn.recommendedPlayer) {
                chosen = e.player;
                break;
            }
        }
        for (int c = 1; c <= 10; ++c)
            needsBefore[static_cast<std::size_t>(c - 1)] = run->decisions().needCount(1, c);
        return PickAnswer::choose(chosen);
    };
    ASSERT_EQ(run->runRounds(), DraftOutcome::Completed);
    ASSERT_NE(chosen, 0);
    const HumanTurn& first = d.picks.turns.at(0);
    EXPECT_EQ(first.teamName, "Team 1");
    EXPECT_EQ(first.round, 1);
    EXPECT_EQ(first.evalTeam, 1);
    EXPECT_FALSE(first.needsFilled);
    // Compares addresses: the turn points at the run's own profile of team 1, not at a copy.
    EXPECT_EQ(first.currentProfile, &run->profile(1));
    for (int c = 1; c <= 10; ++c) EXPECT_TRUE(first.mayTake(c)) << c;
    EXPECT_EQ(Draft::heldTeam(*run, 1).slot(1), slotFor(chosen));
    EXPECT_EQ(d.observer.picks.at(0).player, chosen);
    // The punter need went 1 -> 0 on round 1, so round 2 no longer offers P.
    const HumanTurn& second = d.picks.turns.at(1);
    // needsBefore counts from 0, so entry 9 is category 10, the punters. The need was 1 when
    // asked, and the pick took it to 0.
    EXPECT_EQ(needsBefore[9], 1);
    EXPECT_FALSE(second.mayTake(10));
    EXPECT_TRUE(second.mayTake(1));
    // 45 turns were asked; from round 35 on the team's needs were filled.
    EXPECT_TRUE(d.picks.turns.back().needsFilled);
    // With no needs left there is nothing to hold places for, so the closed categories open again,
    // punters among them.
    for (int c = 1; c <= 10; ++c) EXPECT_TRUE(d.picks.turns.back().mayTake(c));
}

// Quitting is carried through by runRounds itself, without a call to finish: it writes the report
// and the league and closes both files. The evaluation file stays, whereas a finished draft
// removes it.
TEST(DraftRun, QuitLeavesThePicksSoFarAndTheEvaluationFile) {
    Draft d(2);
    d.settings.draftInfo[2].owner = Owner::Human;
    d.picks.answer = [](const HumanTurn& turn) {
        return turn.round == 4 ? PickAnswer::quitDraft() : PickAnswer::followProfile();
    };
    auto run = d.start();
    run->prepare();
    EXPECT_EQ(run->runRounds(), DraftOutcome::Quit);
    EXPECT_FALSE(d.league.isOpen());
    EXPECT_FALSE(d.players.isOpen());
    EXPECT_TRUE(fileExists(run->evaluationPath()));
    // Team 1 picked in rounds 1..4, team 2 in 1..3.
    EXPECT_EQ(run->picksMade(), 7);
    EXPECT_EQ(d.reportLines().size(), 7u);
    int filled = 0;
    // Counts the filled slots in the league file on disk; each comparison adds 0 or 1. The total
    // must equal the picks made, 4 for team 1 and 3 for team 2, so nothing of the old rosters is
    // left.
    for (int t = 1; t <= 2; ++t)
        for (int s = 1; s <= 45; ++s) filled += d.team(t).slot(s) != 0;
    EXPECT_EQ(filled, 7);
    EXPECT_NE(d.team(1).slot(4), 0);
    EXPECT_EQ(d.team(2).slot(4), 0);
}

TEST(DraftRun, PoolPlayersWithoutAPositionAreNeverDrafted) {
    Draft d(2);
    // Team 1's punter becomes a player of no position: he stays in the pool
    // (and the pool is still big enough), but no walk ever takes him, so one
    // team never finds a punter and passes those rounds.
    TeamRecord team;
    d.league.readTeam(1, team);
    const int stranger = playerOfSlot(team.slot(45));
    std::string players = readWholeFile(d.gen.playerPath);
    // Records are 51 bytes long and players count from 1, so player 3's record starts at byte 102.
    // The position takes two bytes, and both are overwritten below.
    const std::size_t at =
        static_cast<std::size_t>(stranger - 1) * 51 + PlayerLayout::kPositionOffset;
    players[at] = 0x0F;
    players[at + 1] = 0x0F;
    // Closed before the file is rewritten and opened again afterwards, so that the run reads the
    // changed record.
    d.players.close();
    writeBytes(d.gen.playerPath, players);
    d.players.open(d.gen.playerPath);

    auto run = d.start();
    ASSERT_EQ(run->run(), DraftOutcome::Completed);
    // The missing punter leaves at least one of the 90 turns without a pick, and the draft must
    // still complete rather than stop there.
    EXPECT_LT(run->picksMade(), 90);
    for (const DraftPick& pick : d.observer.picks) EXPECT_NE(pick.player, stranger);
}

// A draft in memory run again with another seed, on what its first run left,
// must be the fresh draft of that seed: the same evaluation to the last bit
// (its sums run in the pool's order, which the first run's passes changed)
// and the same picks; with and without variance.
TEST(DraftRun, ReseededInMemoryItIsTheFreshDraftOfTheNewSeed) {
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), 6, 31);
    DraftSettings settings;
    settings.draftInfo.assign(7, TeamDraftInfo{});
    for (int t = 1; t <= 6; ++t) {
        auto& info = settings.draftInfo[static_cast<std::size_t>(t)];
        info.profilePath = gen.profilePaths[static_cast<std::size_t>(t) % gen.profilePaths.size()];
        // Reverses the order, so team 6 has position 1 and team 1 position 6, and draft order and
        // team number can't be mixed up unnoticed.
        info.draftPosition = 7 - t;
    }
    settings.draftType = DraftType::Snake;
    settings.workingDirectory = dir.path();
    struct Made {
        std::string evaluation;
        std::vector<std::pair<int, int>> picks;  // (player, team)
    };
    auto madeBy = [](DraftRun& run) {
        // The evaluation is copied before runRounds, because the picks that follow work on the
        // pool. Every draft compared here is caught at this same stage.
        Made made{std::string(run.evaluation().bytes()), {}};
        EXPECT_EQ(run.runRounds(), DraftOutcome::Completed);
        for (const DraftPick& pick : run.picks()) made.picks.push_back({pick.player, pick.team});
        return made;
    };
    NullProgress none;
    DraftObserver observer;
    for (const float variance : {0.0f, 1.0f}) {
        settings.variance = variance;
        // The yardstick: a run with newly opened files that was given the seed from the start and
        // never reseeded.
        auto fresh = [&](std::uint64_t seed) {
            LeagueFile league;
            // Opened read-only, as several runs use the same league file and a draft in memory
            // doesn't write it.
            league.openReadOnly(gen.leaguePath, none, 0);
            PlayerFile players;
            players.open(gen.playerPath);
            DraftSettings seeded = settings;
            seeded.seed = seed;
            DraftRun run(league, players, seeded, observer, none);
            run.keepInMemory();
            run.prepare();
            return madeBy(run);
        };
        LeagueFile league;
        league.openReadOnly(gen.leaguePath, none, 0);
        PlayerFile players;
        players.open(gen.playerPath);
        settings.seed = 5;
        DraftRun run(league, players, settings, observer, none);
        run.keepInMemory();
        run.prepare();
        const Made first = madeBy(run);
        // Each reseed starts from what the draft before it left. Ending on 5, the seed of the
        // first run, shows that going back to an earlier seed works after others have been
        // drafted.
        for (const std::uint64_t seed : {6u, 7u, 5u}) {
            run.reseed(seed);
            const Made again = madeBy(run);
            const Made expected = fresh(seed);
            EXPECT_TRUE(again.evaluation == expected.evaluation)
                << "variance " << variance << ", seed " << seed;
            EXPECT_EQ(again.picks, expected.picks) << "variance " << variance << ", seed " << seed;
        }
        EXPECT_EQ(fresh(5).picks, first.picks);
        if (variance > 0.0f) {
            // Without this, a seed that was ignored would pass all the comparisons above. It is
            // asked only with variance.
            EXPECT_NE(fresh(6).picks, first.picks) << "the seed changed nothing";
        }
    }
    // Only a draft in memory runs again, and not once its rosters are ordered.
    LeagueFile league;
    league.open(gen.leaguePath, none, 0);
    PlayerFile players;
    players.open(gen.playerPath);
    // Opened for writing and never told to stay in memory, so reseed must throw even though
    // prepare has been done.
    DraftRun onDisk(league, players, settings, observer, none);
    onDisk.prepare();
    EXPECT_THROW(onDisk.reseed(2), std::logic_error);
}

}  // namespace

}  // namespace zandrel

namespace zandrel {

namespace {

// A draft kept in memory that keeps only who took whom must pick exactly as
// the full one: the same player for the same team at every pick, with the
// same round, number, place, slot, swap and keeper, for fresh drafts and
// reseeded ones alike; over leagues of several sizes, with and without
// variance, a swap, a keeper and a human-owned team.
TEST(DraftRun, KeepingOnlyWhoTookWhomPicksTheSame) {
    struct Case {
        int teams;
        std::uint32_t leagueSeed;
        float variance;
        DraftType type;
        bool swapAndKeeper;
        int humanTeam;  // 0: none
    };
    const Case cases[] = {
        {6, 31, 0.0f, DraftType::Snake, false, 0},   {6, 32, 1.0f, DraftType::Snake, false, 0},
        {9, 33, 1.0f, DraftType::Standard, true, 0}, {12, 34, 0.5f, DraftType::Snake, true, 3},
        {28, 35, 1.0f, DraftType::Snake, false, 0},
    };
    // Follows the profile, except that at round 2 it takes the last player
    // the pool still has: a human's pick unlike the recommendation.
    struct Human : PickSource {
        PickAnswer choosePick(const HumanTurn& turn) override {
            if (turn.round != 2) return PickAnswer::followProfile();
            const TakenTable& taken = turn.pool->taken;
            for (int i = taken.size(); i >= 1; --i)
                if (!taken.isTaken(taken.entry(i).player))
                    return PickAnswer::choose(taken.entry(i).player);
            return PickAnswer::followProfile();
        }
    } human;
    using Seen = std::tuple<int, int, int, int, int, int, bool, bool>;
    auto seenOf = [](const DraftPick& p) {
        return Seen{p.player,      p.team, p.round,   p.number,
                    p.pickInRound, p.slot, p.swapped, p.keeper};
    };
    struct Told : DraftObserver {
        std::vector<Seen> picks;
        // A local struct can't use the local lambda seenOf directly, so it is passed in here. It
        // must be set before the first pick, as calling an empty std::function throws.
        std::function<Seen(const DraftPick&)> of;
        void pickMade(const DraftPick& p) override { picks.push_back(of(p)); }
    };
    NullProgress none;
    for (const Case& c : cases) {
        TempDir dir;
        const generated::League gen = generated::writeLeague(dir.path(), c.teams, c.leagueSeed);
        DraftSettings settings;
        settings.draftInfo.assign(static_cast<std::size_t>(c.teams) + 1, TeamDraftInfo{});
        for (int t = 1; t <= c.teams; ++t) {
            auto& info = settings.draftInfo[static_cast<std::size_t>(t)];
            info.profilePath =
                gen.profilePaths[static_cast<std::size_t>(t) % gen.profilePaths.size()];
            info.draftPosition = c.teams + 1 - t;
        }
        if (c.humanTeam != 0)
            settings.draftInfo[static_cast<std::size_t>(c.humanTeam)].owner = Owner::Human;
        settings.draftType = c.type;
        settings.variance = c.variance;
        settings.workingDirectory = dir.path();
        if (c.swapAndKeeper) {
            // The keeper is read from team 2's roster in the generated league, so he is sure to be
            // a player of that league.
            settings.swaps.push_back(PickSwap{{3, 1}, {5, 2}});
            LeagueFile league;
            league.openReadOnly(gen.leaguePath, none, 0);
            TeamRecord team;
            league.readTeam(2, team);
            settings.keepers.push_back(Keeper{2, playerOfSlot(team.slot(4)), 4});
        }
        const std::string label = std::to_string(c.teams) + " teams, league " +
                                  std::to_string(c.leagueSeed) + ", variance " +
                                  std::to_string(c.variance);
        // Both drafts made once and reseeded, as a mock draft's thread does.
        struct Drafted {
            LeagueFile league;
            PlayerFile players;
            Told told;
            // Declared last and so destroyed first, while the files and the observer it was given
            // still exist.
            std::unique_ptr<DraftRun> run;
        };
        auto draft = [&](bool bare, Drafted& d) {
            d.told.of = seenOf;
            d.league.openReadOnly(gen.leaguePath, none, 0);
            d.players.open(gen.playerPath);
            d.run = std::make_unique<DraftRun>(d.league, d.players, settings, d.told, none,
                                               c.humanTeam != 0 ? &human : nullptr);
            d.run->keepInMemory();
            // Must stand between keepInMemory and prepare: the checks at the end show that it
            // throws for a draft not kept in memory and for one already prepared.
            if (bare) d.run->keepOnlyWhoTookWhom();
            d.run->prepare();
        };
        Drafted full, bare;
        draft(false, full);
        draft(true, bare);
        std::set<std::vector<Seen>> distinct;
        for (const std::uint64_t seed : {1u, 7u, 1000u}) {
            full.run->reseed(seed);
            bare.run->reseed(seed);
            // The observers only ever append, so the picks of the previous seed have to go before
            // the next draft.
            full.told.picks.clear();
            bare.told.picks.clear();
            ASSERT_EQ(full.run->runRounds(), DraftOutcome::Completed) << label;
            ASSERT_EQ(bare.run->runRounds(), DraftOutcome::Completed) << label;
            // The count is 45 per team in the cases with a keeper too, so a kept player is
            // reported as a pick like any other. For 9 teams that makes 405.
            ASSERT_EQ(full.told.picks.size(), static_cast<std::size_t>(45 * c.teams)) << label;
            EXPECT_EQ(bare.told.picks, full.told.picks) << label << ", seed " << seed;
            std::vector<Seen> kept;
            // Besides what the observer was shown, the picks the small form can give back
            // afterwards must be the same.
            for (const DraftPick& p : bare.run->picks()) kept.push_back(seenOf(p));
            EXPECT_EQ(kept, full.told.picks) << label << ", seed " << seed;
            EXPECT_TRUE(full.run->leagueImage().bytes() == bare.run->leagueImage().bytes())
                << label << ", seed " << seed;
            // A set of whole drafts: three seeds with variance must leave at least two different
            // ones, or the equal results above would say nothing about reseeding.
            distinct.insert(full.told.picks);
        }
        if (c.variance > 0.0f) {
            EXPECT_GT(distinct.size(), 1u) << label << ": the seed changed nothing";
        }
    }
    // Only a draft in memory keeps so little, and only before it is prepared.
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), 6, 31);
    DraftSettings settings;
    settings.draftInfo.assign(7, TeamDraftInfo{});
    for (int t = 1; t <= 6; ++t) {
        settings.draftInfo[static_cast<std::size_t>(t)].profilePath = gen.profilePaths[0];
        settings.draftInfo[static_cast<std::size_t>(t)].draftPosition = t;
    }
    settings.workingDirectory = dir.path();
    LeagueFile league;
    league.openReadOnly(gen.leaguePath, none, 0);
    PlayerFile players;
    players.open(gen.playerPath);
    DraftObserver observer;
    DraftRun onDisk(league, players, settings, observer, none);
    // Refused because keepInMemory was not called first.
    EXPECT_THROW(onDisk.keepOnlyWhoTookWhom(), std::logic_error);
    DraftRun prepared(league, players, settings, observer, none);
    prepared.keepInMemory();
    prepared.prepare();
    // In memory this time, but already prepared, so it is too late to choose what is kept.
    EXPECT_THROW(prepared.keepOnlyWhoTookWhom(), std::logic_error);
}

}  // namespace

}  // namespace zandrel
