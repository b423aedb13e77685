// zandrel mock: many drafts in memory. Without variance every run is the
// plain draft; the tallies do not depend on the number of threads; nothing
// is written.
#include "cli/mock/mock_drafts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>

#include "cli/draft_command.h"
#include "cli/mock/mock_command.h"
#include "cli/mock/process_limits.h"
#include "engine/run/draft_run.h"
#include "files/binary_file.h"
#include "support/csv_reader.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

struct MockLeague {
    TempDir dir;
    generated::League gen = generated::writeLeague(dir.path(), 3, 17);
    MockSetup setup;

    MockLeague() {
        setup.leaguePath = gen.leaguePath;
        setup.playerPath = gen.playerPath;
        setup.settings.draftInfo.assign(4, TeamDraftInfo{});
        for (int t = 1; t <= 3; ++t) {
            setup.settings.draftInfo[static_cast<std::size_t>(t)].profilePath =
                gen.profilePaths[static_cast<std::size_t>(t - 1)];
            setup.settings.draftInfo[static_cast<std::size_t>(t)].draftPosition = t;
        }
        setup.settings.draftType = DraftType::Snake;
        setup.settings.workingDirectory = dir.path();
    }
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.insert(e.path().filename().string());
        return names;
    }
};

TEST(MockDrafts, WithoutVarianceEveryRunIsThePlainDraft) {
    MockLeague m;
    const std::string league = readWholeFile(m.gen.leaguePath);
    const auto before = m.files();
    m.setup.runs = 5;
    const MockResult result = runMockDrafts(m.setup, 3);
    EXPECT_EQ(m.files(), before);
    EXPECT_EQ(readWholeFile(m.gen.leaguePath), league);

    // The plain draft, as zandrel draft makes it.
    struct Picks : DraftObserver {
        std::map<int, std::pair<int, int>> of;  // player -> (pick, team)
        void pickMade(const DraftPick& p) override {
            of[p.player] = {static_cast<int>(of.size()) + 1, p.team};
        }
    } picks;
    NullProgress none;
    LeagueFile file;
    file.open(m.gen.leaguePath, none, 0);
    PlayerFile players;
    players.open(m.gen.playerPath);
    DraftRun run(file, players, m.setup.settings, picks, none);
    run.keepInMemory();
    run.run();
    // A draft in memory makes none of the texts that go into files.
    EXPECT_EQ(run.reportText(), PickReport().text());
    for (const DraftPick& pick : run.picks()) EXPECT_EQ(pick.reason, "") << pick.number;

    ASSERT_FALSE(result.players.empty());
    int drafted = 0;
    for (const MockPlayer& p : result.players) {
        const auto it = picks.of.find(p.player);
        if (it == picks.of.end()) {
            EXPECT_EQ(p.drafted, 0) << p.player;
            continue;
        }
        ++drafted;
        EXPECT_EQ(p.drafted, 5);
        EXPECT_EQ(p.minPick, it->second.first);
        EXPECT_EQ(p.maxPick, it->second.first);
        EXPECT_EQ(p.meanPick(), it->second.first);
        EXPECT_EQ(p.topTeam, it->second.second);
        EXPECT_EQ(p.topTeamRuns, 5);
    }
    EXPECT_EQ(drafted, 135);
}

TEST(MockDrafts, TheTalliesAreTheSameOnOneThreadAndOnMany) {
    MockLeague m;
    m.setup.settings.variance = 1.0f;
    m.setup.settings.seed = 40;
    m.setup.runs = 12;
    const MockResult one = runMockDrafts(m.setup, 1);
    const MockResult many = runMockDrafts(m.setup, 5);
    ASSERT_EQ(one.players.size(), many.players.size());
    bool spread = false;
    for (std::size_t i = 0; i < one.players.size(); ++i) {
        const MockPlayer& a = one.players[i];
        const MockPlayer& b = many.players[i];
        EXPECT_EQ(a.player, b.player);
        EXPECT_EQ(a.drafted, b.drafted);
        EXPECT_EQ(a.pickSum, b.pickSum);
        EXPECT_EQ(a.minPick, b.minPick);
        EXPECT_EQ(a.maxPick, b.maxPick);
        EXPECT_EQ(a.topTeam, b.topTeam);
        EXPECT_EQ(a.topTeamRuns, b.topTeamRuns);
        spread |= a.minPick != a.maxPick;
    }
    EXPECT_TRUE(spread) << "variance moved nobody";
}

// A thread runs its drafts one after another on what the first left (the
// pool, the evaluation, the decision lists): each run must still be the
// draft of its seed alone, keepers included, as a draft made afresh.
TEST(MockDrafts, EachRunIsTheFreshDraftOfItsSeed) {
    MockLeague m;
    m.setup.settings.variance = 1.0f;
    m.setup.settings.seed = 90;
    m.setup.runs = 4;
    NullProgress none;
    {
        LeagueFile file;
        file.open(m.gen.leaguePath, none, 0);
        TeamRecord second;
        file.readTeam(2, second);
        m.setup.settings.keepers = {
            {.team = 2, .player = second.slot(7) - TeamLayout::kPlayerBias, .round = 3}};
    }
    // One thread: the first run on the calling thread, the other three in
    // turn on one.
    const MockResult result = runMockDrafts(m.setup, 1);

    std::map<int, std::vector<std::pair<int, int>>> fresh;  // player -> (pick, team) by run
    for (int run = 0; run < m.setup.runs; ++run) {
        struct Picks : DraftObserver {
            std::map<int, std::vector<std::pair<int, int>>>& of;
            int number = 0;
            explicit Picks(std::map<int, std::vector<std::pair<int, int>>>& into) : of(into) {}
            void pickMade(const DraftPick& p) override {
                of[p.player].push_back({++number, p.team});
            }
        } picks(fresh);
        LeagueFile file;
        file.open(m.gen.leaguePath, none, 0);
        PlayerFile players;
        players.open(m.gen.playerPath);
        DraftSettings settings = m.setup.settings;
        settings.seed = m.setup.settings.seed + static_cast<std::uint64_t>(run);
        DraftRun draft(file, players, settings, picks, none);
        draft.keepInMemory();
        draft.run();
    }
    bool moved = false;
    for (const MockPlayer& p : result.players) {
        const auto& went = fresh[p.player];
        int minPick = 0, maxPick = 0;
        long long sum = 0;
        std::map<int, int> byTeam;
        for (const auto& [pick, team] : went) {
            minPick = minPick == 0 ? pick : std::min(minPick, pick);
            maxPick = std::max(maxPick, pick);
            sum += pick;
            ++byTeam[team];
        }
        EXPECT_EQ(p.drafted, static_cast<int>(went.size())) << p.player;
        EXPECT_EQ(p.pickSum, sum) << p.player;
        EXPECT_EQ(p.minPick, minPick) << p.player;
        EXPECT_EQ(p.maxPick, maxPick) << p.player;
        int top = 0, topRuns = 0;
        for (const auto& [team, runs] : byTeam)
            if (runs > topRuns) std::tie(top, topRuns) = std::pair{team, runs};
        EXPECT_EQ(p.topTeam, top) << p.player;
        EXPECT_EQ(p.topTeamRuns, topRuns) << p.player;
        moved |= minPick != maxPick;
    }
    EXPECT_TRUE(moved) << "the seeds drafted alike";
    const int keeper = m.setup.settings.keepers[0].player;
    ASSERT_EQ(fresh[keeper].size(), 4u);
    for (const auto& [pick, team] : fresh[keeper]) EXPECT_EQ(team, 2) << "the keeper";
}

TEST(MockCommand, PrintsARowPerPoolPlayerAndWritesTheCsvAndJson) {
    MockLeague m;
    std::ostringstream out, err;
    const std::string csv = m.dir.file("mock.csv"), json = m.dir.file("mock.json");
    const int status =
        runMockCommand({m.gen.leaguePath, "--runs", "4", "--variance", "0.5", "--default-profile",
                        m.gen.profilePaths[0], "--csv", csv, "--json", json},
                       out, err);
    ASSERT_EQ(status, 0) << err.str();
    std::istringstream lines(out.str());
    std::string line;
    int rows = -1;  // the heading
    while (std::getline(lines, line)) {
        ++rows;
        if (rows == 0) continue;
        // Mean pick and share, each with two decimals: "12.25", "0.50".
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        for (const std::string& figure : w) {
            const bool number = figure.find_first_not_of("0123456789.") == std::string::npos;
            if (number && figure.find('.') != std::string::npos) {
                EXPECT_EQ(figure.size() - figure.find('.'), 3u) << line;
            }
        }
    }
    EXPECT_EQ(rows, 135);
    EXPECT_NE(out.str().find(".00  "), std::string::npos) << out.str().substr(0, 400);
    const std::string table = readWholeFile(csv);
    EXPECT_EQ(table.rfind("player,first_name,last_name,position,drafted,mean_pick,min_pick,"
                          "max_pick,top_team,top_team_share\r\n",
                          0),
              0u);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 136);
    EXPECT_NE(readWholeFile(json).find("\"runs\": 4"), std::string::npos);

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{m.gen.leaguePath},
          {m.gen.leaguePath, "--runs", "0"},
          {m.gen.leaguePath, "--runs", "3", "--variance", "-1"},
          {m.gen.leaguePath, "--runs", "3", "--seed", "x"},
          {m.gen.leaguePath, "--runs", "3", "--output", m.dir.path()}}) {
        std::ostringstream o, e;
        EXPECT_EQ(runMockCommand(bad, o, e), 2) << bad.back();
    }
}

// --pick T=PLAYER@R: the team takes him in that round in every run; the
// others never see him.
TEST(MockCommand, APlannedPickIsTakenInEveryRun) {
    MockLeague m;
    auto csvOf = [&](std::vector<std::string> extra) {
        const std::string csv = m.dir.file("plan.csv");
        std::vector<std::string> args = {m.gen.leaguePath,      "--runs", "5",
                                         "--variance",          "0.5",    "--default-profile",
                                         m.gen.profilePaths[0], "--csv",  csv};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out, err;
        EXPECT_EQ(runMockCommand(args, out, err), 0) << err.str();
        return readCsv(readWholeFile(csv));
    };
    // The player the drafts left latest: his planned pick changes the most.
    const CsvRows base = csvOf({});
    ASSERT_GT(base.size(), 2u);
    const std::string late = base.back()[0];
    const CsvRows planned = csvOf({"--pick", "2=" + late + "@1", "--pick=1=" + late + "@2"});
    bool seen = false;
    for (const auto& row : planned) {
        if (row[0] != late) continue;
        seen = true;
        EXPECT_EQ(row[4], "5");     // drafted in every run
        EXPECT_EQ(row[6], row[7]);  // always at the same pick
        EXPECT_EQ(row[8], "2");     // by team 2, its round-1 pick
        EXPECT_EQ(row[9], "1");
    }
    EXPECT_TRUE(seen);
    for (const char* bad : {"2", "2=x@1", "2=5@0", "2=5@46", "0=5@1", "99=5@1", "2=5"}) {
        std::ostringstream out, err;
        EXPECT_EQ(runMockCommand({m.gen.leaguePath, "--runs", "1", "--pick", bad}, out, err), 2)
            << bad;
    }
}

// --left-at R:T: who is still there at team T's pick of round R, with the
// share of the runs, most often first; at the draft's first pick everybody.
TEST(MockCommand, LeftAtListsWhoIsStillThereAtATeamsPick) {
    MockLeague m;
    auto run = [&](const std::string& at) {
        std::ostringstream out, err;
        const int status =
            runMockCommand({m.gen.leaguePath, "--runs", "6", "--variance", "0.5", "--left-at", at,
                            "--top", "500", "--default-profile", m.gen.profilePaths[0]},
                           out, err);
        return std::make_tuple(status, out.str(), err.str());
    };
    const auto [status, out, err] = run("1:1");
    ASSERT_EQ(status, 0) << err;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("Still there at pick 1 (round 1, ", 0), 0u) << line;
    std::getline(lines, line);
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        EXPECT_EQ(line.substr(line.size() - 6), "  1.00") << line;
    }
    EXPECT_EQ(rows, 135);  // the whole pool
    // Later, fewer, and the chances fall from the top of the list down.
    const auto [later, laterOut, laterErr] = run("3:2");
    ASSERT_EQ(later, 0) << laterErr;
    std::istringstream l2(laterOut);
    std::getline(l2, line);
    std::getline(l2, line);
    double last = 2.0;
    int left = 0;
    while (std::getline(l2, line)) {
        const double chance = std::stod(line.substr(line.size() - 4));
        EXPECT_LE(chance, last) << line;
        last = chance;
        ++left;
    }
    EXPECT_LT(left, 135);
    EXPECT_GT(left, 0);
    for (const char* bad : {"0:1", "46:1", "1:0", "1:99", "x", "1:", ":1"})
        EXPECT_EQ(std::get<0>(run(bad)), 2) << bad;
}

// Last names a spreadsheet would take for a number or a formula are written
// as PICKS.CSV writes them, an apostrophe first, in the mock's CSV too; a
// plain name stays plain.
TEST(MockCommand, WritesFormulaLikeNamesAsPicksCsvDoes) {
    MockLeague m;
    const std::pair<int, std::string> named[] = {{1, "+1"}, {2, "-1"},    {3, "-0"}, {4, "=x"},
                                                 {5, "@x"}, {6, "Plain"}, {7, "12"}};
    std::string players = readWholeFile(m.gen.playerPath);
    for (const auto& [number, last] : named) {
        const std::size_t at = static_cast<std::size_t>(number - 1) * PlayerLayout::kSize +
                               PlayerLayout::kLastNameOffset;
        players.replace(at, PlayerLayout::kNameSize, std::string(PlayerLayout::kNameSize, '\0'));
        players.replace(at, last.size(), last);
    }
    generated::writeFile(m.gen.playerPath, players);
    std::ostringstream out, err;
    const std::string mockCsv = m.dir.file("mock.csv");
    ASSERT_EQ(runMockCommand({m.gen.leaguePath, "--runs", "1", "--default-profile",
                              m.gen.profilePaths[0], "--csv", mockCsv},
                             out, err),
              0)
        << err.str();
    std::map<int, std::string> mockLast;
    for (const auto& row : readCsv(readWholeFile(mockCsv)))
        mockLast[std::atoi(row[0].c_str())] = row[2];

    const std::string draftCsv = m.dir.file("draft.csv");
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(m.dir.path());
    const int drafted = runDraftCommand(
        {m.gen.leaguePath, "--default-profile", m.gen.profilePaths[0], "--csv", draftCsv}, out,
        err);
    std::filesystem::current_path(here);
    ASSERT_EQ(drafted, 0) << err.str();
    std::map<int, std::string> picksLast;
    for (const auto& row : readCsv(readWholeFile(draftCsv)))
        picksLast[std::atoi(row[5].c_str())] = row[7];
    EXPECT_EQ(readWholeFile(draftCsv), readWholeFile(m.dir.file("PICKS.CSV")));

    for (const auto& [number, last] : named) {
        const bool guarded = std::string("=+-@").find(last[0]) != std::string::npos;
        EXPECT_EQ(mockLast.at(number), guarded ? "'" + last : last) << last;
        if (picksLast.contains(number)) {
            EXPECT_EQ(picksLast.at(number), mockLast.at(number)) << last;
        }
    }
    int inBoth = 0;
    for (const auto& [number, last] : named) inBoth += picksLast.contains(number) ? 1 : 0;
    EXPECT_GT(inBoth, 0) << "none of the renamed players was drafted";
}

// As many drafts at once as asked, or as the processors the process may use,
// but never more than the runs or than three quarters of the memory free
// holds.
TEST(MockDrafts, TheDraftsAtOnceAreBoundByTheMemoryFree) {
    constexpr std::uint64_t MiB = 1 << 20;
    const int processors = processorsAllowed();
    const struct {
        int jobs, runs;
        std::uint64_t perDraft, available;
        int atOnce;
    } cases[] = {
        {8, 1000, 100 * MiB, 0, 8},                     // the memory free unknown
        {8, 1000, 100 * MiB, 100000 * MiB, 8},          // room for all
        {8, 1000, 100 * MiB, 400 * MiB, 3},             // 300 MiB of the 400 hold three
        {8, 1000, 1000 * MiB, 100 * MiB, 1},            // not even one: one all the same
        {8, 3, MiB, 100000 * MiB, 3},                   // no more than the runs
        {0, 1000, MiB, 0, std::min(processors, 1000)},  // one per processor it may use
        {0, 1000, 2600 * MiB, 4000 * MiB, 1},           // a league of 361 teams
    };
    for (const auto& c : cases)
        EXPECT_EQ(mockDraftsAtOnce(c.jobs, c.runs, c.perDraft, c.available), c.atOnce)
            << c.jobs << " jobs, " << c.runs << " runs, " << c.perDraft / MiB << " of "
            << c.available / MiB << " MiB";
}

// --jobs takes a number of drafts at once; the exports must be files of
// their own, take the league's bits, and "-" is standard output in place
// of the table.
TEST(MockCommand, TakesJobsAndWritesItsExportsApart) {
    MockLeague m;
    ASSERT_EQ(::chmod(m.gen.leaguePath.c_str(), 0640), 0);
    auto mock = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {m.gen.leaguePath,     "--runs", "3",
                                         "--variance",         "1",      "--default-profile",
                                         m.gen.profilePaths[0]};
        args.insert(args.end(), more.begin(), more.end());
        std::ostringstream out, err;
        const int status = runMockCommand(args, out, err);
        return std::tuple{status, out.str(), err.str()};
    };
    const auto [one, table, e1] = mock({"--jobs", "1", "--csv", m.dir.file("a.csv")});
    ASSERT_EQ(one, 0) << e1;
    EXPECT_EQ(std::get<1>(mock({"--jobs", "7"})), table);
    struct stat st {};
    ASSERT_EQ(::stat(m.dir.file("a.csv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    const auto [piped, csv, e2] = mock({"--csv", "-"});
    ASSERT_EQ(piped, 0) << e2;
    EXPECT_EQ(csv, readWholeFile(m.dir.file("a.csv")));

    const auto before = m.files();
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"--jobs", "0"},
          {"--jobs", "x"},
          {"--csv", m.gen.playerPath},
          {"--json", m.gen.profilePaths[0]},
          {"--csv", m.dir.file("b.csv"), "--json", m.dir.file("./b.csv")}}) {
        const auto [status, out, err] = mock(refused);
        EXPECT_EQ(status, 2) << refused.back() << ": " << err;
    }
    EXPECT_EQ(m.files(), before);
}

// The table's rows as the fields between its runs of blanks.
std::vector<std::vector<std::string>> rowsOf(const std::string& out) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream words(line);
        for (std::string word; words >> word;) fields.push_back(word);
        rows.push_back(fields);
    }
    return rows;
}

// Rows come by mean pick, then player; --position keeps one position's,
// --top the first N; the top team is named after its number and share.
TEST(MockCommand, SortsByMeanPickAndSelectsRows) {
    MockLeague m;
    const std::vector<std::string> base = {m.gen.leaguePath,     "--runs", "3",
                                           "--variance",         "1",      "--default-profile",
                                           m.gen.profilePaths[0]};
    auto mock = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out, err;
        EXPECT_EQ(runMockCommand(args, out, err), 0) << err.str();
        return out.str();
    };
    const std::string all = mock({});
    const auto rows = rowsOf(all);
    ASSERT_EQ(rows.size(), 135u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double before = std::stod(rows[i - 1][5]), after = std::stod(rows[i][5]);
        EXPECT_TRUE(before < after ||
                    (before == after && std::stoi(rows[i - 1][0]) < std::stoi(rows[i][0])))
            << "row " << i << " comes before row " << i - 1;
    }
    // Each row's top team, by number and then by name.
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 12u);
        EXPECT_EQ(row[10] + " " + row[11], "Team " + row[8]);
    }

    const auto guards = rowsOf(mock({"--position", "g"}));
    EXPECT_FALSE(guards.empty());
    for (const auto& row : guards) EXPECT_EQ(row[3], "GG");
    std::size_t allGuards = 0;
    for (const auto& row : rows) allGuards += row[3] == "GG";
    EXPECT_EQ(guards.size(), allGuards);
    EXPECT_EQ(rowsOf(mock({"--position", "GG"})), guards);

    const auto firstFive = rowsOf(mock({"--top", "5"}));
    EXPECT_EQ(firstFive, std::vector<std::vector<std::string>>(rows.begin(), rows.begin() + 5));
    EXPECT_EQ(rowsOf(mock({"--position", "G", "--top", "2"})),
              std::vector<std::vector<std::string>>(guards.begin(), guards.begin() + 2));

    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--position", "XX"},
                                                {"--position"},
                                                {"--top", "0"},
                                                {"--top", "x"}}) {
        std::vector<std::string> args = base;
        args.insert(args.end(), bad.begin(), bad.end());
        std::ostringstream o, e;
        EXPECT_EQ(runMockCommand(args, o, e), 2) << bad.back();
        EXPECT_NE(e.str().find(bad[0]), std::string::npos) << e.str();
    }
}

}  // namespace

}  // namespace zandrel
