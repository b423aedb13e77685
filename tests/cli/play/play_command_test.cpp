// zandrel play: a whole draft in lines. A scripted draft through the
// command (names, numbers, follow, undo, redo, a quit and a resume) ends in
// the files the draft session writes for the same answers, which is what
// the windowed draft runs; the JSON exchange round trips; requests that are
// not understood change nothing; no output line holds a control byte.
#include "cli/play/play_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "cli/commands.h"
#include "engine/journal/draft_journal.h"
#include "engine/run/draft_session.h"
#include "files/binary_file.h"
#include "protocol/play_text.h"
#include "support/csv_reader.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

struct PlayRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Answers given in turn, as a person at the pick screen would give them.
class ScriptedAnswers : public PickSource {
  public:
    explicit ScriptedAnswers(std::vector<PickAnswer> answers) : answers_(std::move(answers)) {}
    PickAnswer choosePick(const HumanTurn& /*turn*/) override {
        if (next_ >= answers_.size()) throw std::logic_error("more turns than answers");
        return answers_[next_++];
    }

  private:
    std::vector<PickAnswer> answers_;
    std::size_t next_ = 0;
};

class PlayCommand : public ::testing::Test {
  protected:
    TempDir dir;
    generated::League gen = generated::writeLeague(dir.path(), 3, 7, 1);
    std::string out = dir.file("out");

    // The draft of the test: 3 teams, snake, team 2 human-owned, drafted
    // in a copy in `out`.
    std::vector<std::string> words(std::vector<std::string> more = {}) const {
        std::vector<std::string> w = {gen.leaguePath,      "--default-profile",
                                      gen.profilePaths[0], "--snake",
                                      "--human",           "2",
                                      "--output",          out};
        w.insert(w.end(), more.begin(), more.end());
        return w;
    }
    static PlayRun play(const std::vector<std::string>& args, const std::string& input) {
        std::istringstream in(input);
        std::ostringstream o, e;
        PlayRun run;
        run.status = runPlay(args, in, o, e, true);
        run.out = o.str();
        run.err = e.str();
        return run;
    }
    std::string outFile(const std::string& name) const { return out + "/" + name; }

    // The same draft run by the draft session alone, on a copy of its own,
    // with these answers for team 2.
    std::string referenceDraft(const std::vector<PickAnswer>& answers) {
        const std::string ref = dir.file("ref");
        std::filesystem::create_directories(ref);
        copyFile(gen.leaguePath, ref + "/GEN.LGE");
        copyFile(gen.playerPath, ref + "/GEN.PYR");
        NullProgress progress;
        LeagueFile league;
        league.open(ref + "/GEN.LGE", progress, 0);
        PlayerFile players;
        players.open(ref + "/GEN.PYR");
        DraftSettings settings;
        settings.draftInfo.assign(4, TeamDraftInfo{});
        for (int t = 1; t <= 3; ++t)
            settings.draftInfo[static_cast<std::size_t>(t)] = {
                gen.profilePaths[0], t == 2 ? Owner::Human : Owner::Computer, t};
        settings.draftType = DraftType::Snake;
        settings.workingDirectory = ref;
        ScriptedAnswers humans(answers);
        DraftObserver quiet;
        DraftSession session(league, players, settings, quiet, progress, &humans);
        session.prepare();
        EXPECT_EQ(session.runRounds(), DraftOutcome::Completed);
        session.orderRosters();
        session.finish();
        return ref;
    }

    // Team 2's answers as PICKS.CSV tells them: the profile followed, or
    // the player chosen.
    static std::vector<PickAnswer> answersIn(const std::string& csv) {
        const CsvRows rows = readCsv(csv);
        std::vector<PickAnswer> answers;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            if (rows[r][2] != "2") continue;
            const std::string& reason = rows[r].back();
            answers.push_back(reason.rfind("Followed the profile", 0) == 0
                                  ? PickAnswer::followProfile()
                                  : PickAnswer::choose(std::stoi(rows[r][5])));
        }
        return answers;
    }

    // Team 2's pick of a round, as PICKS.CSV has it.
    static std::vector<std::string> team2Row(const std::string& csv, int round) {
        for (const auto& row : readCsv(csv))
            if (row[0] == std::to_string(round) && row[2] == "2") return row;
        return {};
    }
};

// The first numbered line after the line that starts with `heading`.
std::string firstListed(const std::string& output, const std::string& heading, int line = 1) {
    const auto lines = linesOf(output);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(heading, 0) != 0) continue;
        const std::string prefix = std::to_string(line) + ". ";
        for (std::size_t k = i + 1; k < lines.size(); ++k)
            if (lines[k].rfind(prefix, 0) == 0) return lines[k].substr(prefix.size());
    }
    return "";
}

// Screen columns: one per character of UTF-8.
std::size_t columnsOf(const std::string& line) {
    std::size_t columns = 0;
    for (char c : line)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
    return columns;
}

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line + "\n";
    return text;
}

TEST_F(PlayCommand, AScriptedDraftWithAQuitAndAResumeWritesTheSessionsFiles) {
    // Round 1: a whole name. Round 2: part of one, then a number from the
    // list it gives. Round 3: follow. Round 4: undo (back to round 3), redo,
    // then the third of the best three DBs, refused once and then taken.
    // Round 5: quit.
    const std::string first =
        "First135 Last135\ny\n"
        "Last13\n1\ny\n"
        "follow\n"
        "undo\nredo\n"
        "best DB 3\n3\nn\n3\ny\n"
        "quit\n";
    const PlayRun one = play(words(), first);
    ASSERT_EQ(one.status, kExitQuit) << one.err << one.out;
    EXPECT_TRUE(fileExists(outFile("GEN.JRN")));
    EXPECT_NE(one.out.find("Round 1, pick 2: Team 2 takes First135 Last135, PP"), std::string::npos)
        << one.out;
    EXPECT_NE(one.out.find("Undone: Team 2's pick of"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("Not taken."), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("Draft quit in round 5 after 13 picks"), std::string::npos) << one.out;
    const std::string byNumber = firstListed(one.out, "Players named \"Last13\"");
    const std::string thirdDb = firstListed(one.out, "Best available at DB", 3);
    ASSERT_FALSE(byNumber.empty()) << one.out;
    ASSERT_FALSE(thirdDb.empty()) << one.out;

    // The resume takes back round 4's pick and gives it again, then
    // follows the profile to the end.
    const PlayRun two = play(words(), "undo\nredo\n" + repeated("follow", 45));
    ASSERT_EQ(two.status, kExitOk) << two.err << two.out;
    EXPECT_NE(two.out.find("Resuming the unfinished draft"), std::string::npos) << two.out;
    EXPECT_NE(two.out.find("Draft complete: 135 picks"), std::string::npos) << two.out;
    EXPECT_FALSE(fileExists(outFile("GEN.JRN")));

    const std::string csv = readWholeFile(outFile("PICKS.CSV"));
    // Each pick is the player the line named.
    auto named = [](const std::vector<std::string>& row) { return row[6] + " " + row[7]; };
    EXPECT_EQ(named(team2Row(csv, 1)), "First135 Last135");
    EXPECT_EQ(byNumber.rfind(named(team2Row(csv, 2)) + ",", 0), 0u) << byNumber;
    EXPECT_EQ(team2Row(csv, 3).back().rfind("Followed the profile", 0), 0u);
    EXPECT_EQ(thirdDb.rfind(named(team2Row(csv, 4)) + ",", 0), 0u) << thirdDb;

    // Every line fits 80 columns, but for a pick's line and its reason,
    // whose words are fixed, and the lines that name the test's long paths.
    const std::regex pickLine("^Round [0-9]+, pick [0-9]+: .* takes .*");
    for (const std::string& line : linesOf(one.out + two.out))
        if (line.rfind("Why: ", 0) != 0 && line.find(out) == std::string::npos &&
            !std::regex_match(line, pickLine)) {
            EXPECT_LE(columnsOf(line), 80u) << line;
        }

    const std::vector<PickAnswer> answers = answersIn(csv);
    ASSERT_EQ(answers.size(), 45u);
    const std::string ref = referenceDraft(answers);
    for (const char* file : {"GEN.LGE", "GEN.BAK", "PICKS.TXT", "PICKS.CSV"})
        EXPECT_EQ(readWholeFile(outFile(file)), readWholeFile(ref + "/" + file)) << file;
    EXPECT_FALSE(fileExists(outFile("GEN.EVF")));
}

TEST_F(PlayCommand, EndOfInputIsAQuitThatResumesWhereItStopped) {
    const PlayRun one = play(words({"--quiet"}), "follow\nfollow\n");
    EXPECT_EQ(one.status, kExitQuit) << one.err;
    EXPECT_NE(one.out.find("Draft quit in round 3"), std::string::npos) << one.out;
    const PlayRun two = play(words({"--quiet"}), "");
    EXPECT_EQ(two.status, kExitQuit) << two.err;
    EXPECT_NE(two.out.find("2 answers given so far"), std::string::npos) << two.out;
    EXPECT_NE(two.out.find("Team 2 to pick: round 3, pick 8 of 135."), std::string::npos)
        << two.out;
    const PlayRun three = play(words({"--quiet"}), repeated("follow", 43));
    ASSERT_EQ(three.status, kExitOk) << three.err;
    const std::string ref = referenceDraft(std::vector<PickAnswer>(45));
    for (const char* file : {"GEN.LGE", "PICKS.TXT", "PICKS.CSV"})
        EXPECT_EQ(readWholeFile(outFile(file)), readWholeFile(ref + "/" + file)) << file;
}

TEST_F(PlayCommand, QuietCountsTheComputerPicksAndShowsEveryHumanOne) {
    const PlayRun run = play(words({"--quiet"}), "follow\nquit\n");
    const auto lines = linesOf(run.out);
    int pickLines = 0;
    for (const std::string& line : lines)
        if (line.rfind("Round ", 0) == 0 && line.find(" takes ") != std::string::npos) {
            ++pickLines;
            EXPECT_NE(line.find("Team 2 takes"), std::string::npos) << line;
        }
    EXPECT_EQ(pickLines, 1);
    EXPECT_NE(run.out.find("1 computer pick, through pick 1."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2 computer picks, through pick 4."), std::string::npos) << run.out;
}

TEST_F(PlayCommand, RequestsThatAreNotUnderstoodChangeNothing) {
    struct Case {
        std::string line;
        std::string answer;  // part of what the line is told
    };
    const std::vector<Case> cases = {
        {"xyzzy", "Not a command, and no player is named \"xyzzy\"."},
        {"r", "\"r\" could be roster or redo."},
        {"q", "\"q\" could be queue or quit."},
        {"best XX", "No position \"XX\""},
        {"best QB 3 4", "best takes a position and a count"},
        {"board 99", "Rounds are 1 to 45."},
        {"board x", "board takes a round number"},
        {"roster 9", "No team 9; the league has teams 1 to 3."},
        {"roster Nowhere", "No team is named \"Nowhere\"."},
        {"find", "find needs a name"},
        {"follow now", "follow takes nothing after it."},
        {"undo", "Nothing to undo."},
        {"redo", "Nothing to redo."},
        {"99", "The last list has lines 1 to 5."},
        {"0", "The last list has lines 1 to 5."},
        {"queue add", "queue takes add or drop and a name"},
        {"1\nno", "Not taken."},
    };
    std::string input;
    for (const Case& c : cases) input += c.line + "\n";
    const PlayRun bad = play(words(), input + "quit\n");
    ASSERT_EQ(bad.status, kExitQuit) << bad.err;
    for (const Case& c : cases)
        EXPECT_NE(bad.out.find(c.answer), std::string::npos) << c.line << "\n" << bad.out;
    EXPECT_NE(bad.out.find(std::string(kPlayHelpFirstLine)), std::string::npos);
    const std::string journal = readWholeFile(outFile("GEN.JRN"));
    EXPECT_EQ(journal.find("answer"), std::string::npos) << journal;
    std::map<std::string, std::string> after;
    for (const char* file : {"GEN.LGE", "GEN.JRN", "GEN.EVF", "PICKS.TXT", "PICKS.CSV"})
        after[file] = readWholeFile(outFile(file));

    // The same draft quit at once leaves the same files.
    std::filesystem::remove_all(out);
    const PlayRun plain = play(words(), "quit\n");
    ASSERT_EQ(plain.status, kExitQuit) << plain.err;
    for (const auto& [file, bytes] : after) EXPECT_EQ(readWholeFile(outFile(file)), bytes) << file;
}

TEST_F(PlayCommand, APlayerWhoCannotBeTakenIsRefusedWithTheReason) {
    // Team 2 takes its kicker in round 1; in round 2 it needs no kicker.
    const PlayRun run = play(
        words(), "best K 1\n1\ny\nbest K 1\nfind First\n" + std::string("First1 Last1\nquit\n"));
    ASSERT_EQ(run.status, kExitQuit) << run.err;
    EXPECT_NE(run.out.find("Best available at K by Team 2's score: none."), std::string::npos)
        << run.out;
    const std::string csv = readWholeFile(outFile("PICKS.CSV"));
    const auto kicker = team2Row(csv, 1);
    ASSERT_FALSE(kicker.empty());
    EXPECT_EQ(kicker[8], "KK");
    // Player 1 is taken, or of a need filled: either way he is not taken again.
    EXPECT_TRUE(team2Row(csv, 2).empty());
    const std::regex refusal("First1 Last1, [A-Z]{2} is taken|Team 2 needs no more");
    EXPECT_TRUE(std::regex_search(run.out, refusal) ||
                run.out.find("Take First1 Last1") != std::string::npos)
        << run.out;
}

TEST_F(PlayCommand, TheQueueIsMarkedByNameOrNumberAndKeptInTheJournal) {
    const PlayRun one = play(words(),
                             "queue\n"
                             "queue add First135 Last135\n"
                             "best K 2\nqueue add 1\n"
                             "queue add First135 Last135\n"
                             "queue drop Nobody\n"
                             "follow\nquit\n");
    ASSERT_EQ(one.status, kExitQuit) << one.err;
    EXPECT_NE(one.out.find("Team 2's queue is empty."), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("First135 Last135, PP is queued already."), std::string::npos)
        << one.out;
    EXPECT_NE(one.out.find("No queued player is named \"Nobody\"."), std::string::npos) << one.out;
    const std::string kicker = firstListed(one.out, "Best available at K");
    ASSERT_FALSE(kicker.empty()) << one.out;
    const std::string kickerName = kicker.substr(0, kicker.find(','));

    // Resumed, the queue is as it was; a drop by name, a look at it.
    const PlayRun two = play(words(), "queue\nqueue drop Last135\nquit\n");
    ASSERT_EQ(two.status, kExitQuit) << two.err;
    const std::string queued = firstListed(two.out, "Team 2's queue, in the order marked");
    EXPECT_EQ(queued.rfind("First135 Last135, PP", 0), 0u) << two.out;
    EXPECT_EQ(firstListed(two.out, "Team 2's queue, in the order marked", 2).rfind(kickerName, 0),
              0u)
        << two.out;
    const auto after = linesOf(two.out);
    const auto last =
        std::find(after.rbegin(), after.rend(), "Team 2's queue, in the order marked:");
    ASSERT_NE(last, after.rend()) << two.out;
    EXPECT_EQ((last - 1)->rfind("1. " + kickerName, 0), 0u) << two.out;
    // And in JSON: the queue's players, then one dropped by number.
    const PlayRun json = play(words({"--protocol", "json"}), "{\"queue\":true}\n");
    ASSERT_EQ(json.status, kExitQuit) << json.err;
    int marked = 0;
    for (const std::string& line : linesOf(json.out)) {
        const auto event = nlohmann::json::parse(line);
        if (event["event"] != "queue") continue;
        ASSERT_EQ(event["players"].size(), 1u) << line;
        EXPECT_EQ(event["players"][0]["available"], true) << line;
        marked = event["players"][0]["player"].get<int>();
    }
    ASSERT_NE(marked, 0) << json.out;
    const PlayRun drop = play(words({"--protocol", "json"}),
                              "{\"queue\":{\"drop\":" + std::to_string(marked) + "}}\n");
    EXPECT_NE(drop.out.find("\"event\":\"queue\",\"team\":2,\"team_name\":\"Team 2\","
                            "\"players\":[]"),
              std::string::npos)
        << drop.out;

    // Marks are no answers: only round 1's follow is one.
    const DraftJournal journal = parseJournal(readWholeFile(outFile("GEN.JRN")));
    EXPECT_EQ(journal.answers().given.size(), 1u);
}

// Auto-Pick From Queue and Auto-Draft The Rest, switched in lines and in
// JSON: each change kept in the journal and answered with the queue and the
// switches; a word that is not one, or a switch already so, changes
// nothing. From the team's next turn on, the queue's first available player
// is taken without asking (Auto-Draft: else the profile's, to the end).
TEST_F(PlayCommand, TheAutoPickSwitchesAreSetInLinesAndJsonAndTakeTheLaterTurns) {
    struct Case {
        std::string line;
        std::string answer;  // part of what the line is told
    };
    const std::vector<Case> refused = {
        {"auto", "auto takes pick or draft and on or off: auto pick|draft on|off."},
        {"auto pick maybe", "auto takes pick or draft and on or off: auto pick|draft on|off."},
        {"auto queue on", "auto takes pick or draft and on or off: auto pick|draft on|off."},
        {"auto draft off", "Auto-Draft The Rest is off already."},
        {"auto pick off", "Auto-Pick From Queue is off already."},
    };
    std::string input = "queue\nbest K 1\nqueue add 1\n";
    for (const Case& c : refused) input += c.line + "\n";
    input += "auto pick on\nauto pick on\nfollow\n";
    // Round 1 followed; round 2 the queued kicker's, unasked; round 3 asked,
    // and the input ends there.
    const PlayRun one = play(words(), input);
    ASSERT_EQ(one.status, kExitQuit) << one.err;
    for (const Case& c : refused)
        EXPECT_NE(one.out.find(c.answer), std::string::npos) << c.line << "\n" << one.out;
    EXPECT_NE(one.out.find("Auto-Pick From Queue is on already."), std::string::npos) << one.out;
    // Listed as before until a switch is set; with the switches after.
    const auto lines = linesOf(one.out);
    const auto emptyAt = std::find(lines.begin(), lines.end(), "Team 2's queue is empty.");
    ASSERT_NE(emptyAt, lines.end()) << one.out;
    EXPECT_EQ((emptyAt + 1)->rfind("Team 2, round 1, pick 2>", 0), 0u) << one.out;
    const auto markedAt =
        std::find(lines.begin(), lines.end(), "Team 2's queue, in the order marked:");
    ASSERT_NE(markedAt, lines.end()) << one.out;
    EXPECT_EQ((markedAt + 2)->rfind("Team 2, round 1, pick 2>", 0), 0u) << one.out;
    const std::string switched = "Auto-Pick From Queue is on; Auto-Draft The Rest is off.";
    const auto switchedAt = std::find(lines.begin(), lines.end(), switched);
    ASSERT_NE(switchedAt, lines.end()) << one.out;
    EXPECT_EQ(*(switchedAt - 2), "Team 2's queue, in the order marked:") << one.out;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("; Auto-Draft The Rest is") != std::string::npos;
                            }),
              1);
    std::vector<std::string> turns;
    for (const std::string& line : lines)
        if (line.rfind("Team 2 to pick: ", 0) == 0) turns.push_back(line);
    ASSERT_EQ(turns.size(), 2u) << one.out;
    EXPECT_EQ(turns[0].rfind("Team 2 to pick: round 1,", 0), 0u);
    EXPECT_EQ(turns[1].rfind("Team 2 to pick: round 3,", 0), 0u);
    const std::string csv = readWholeFile(outFile("PICKS.CSV"));
    const auto second = team2Row(csv, 2);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[8], "KK");
    EXPECT_EQ(second.back(), "Queue pick: 1st of 1 queued");
    const DraftJournal kept = parseJournal(readWholeFile(outFile("GEN.JRN")));
    EXPECT_TRUE(kept.queues().autoPick(2));
    EXPECT_FALSE(kept.queues().autoDraft(2));
    EXPECT_TRUE(kept.queues().switched(2));
    ASSERT_EQ(kept.answers().given.size(), 2u);
    EXPECT_EQ(kept.answers().given[1].queuePlace, 1);

    // Resumed in JSON at round 3: Auto-Pick off, Auto-Draft on, refusals
    // between; round 3 followed and every later turn the profile's, unasked.
    const PlayRun two = play(words({"--protocol", "json"}),
                             "{\"auto_pick\":false}\n"
                             "{\"auto_draft\":\"on\"}\n"
                             "{\"auto_pick\":false}\n"
                             "{\"auto_draft\":true}\n"
                             "{\"follow\":true}\n");
    ASSERT_EQ(two.status, 0) << two.err << two.out;
    std::vector<nlohmann::json> told;
    int turnEvents = 0;
    for (const std::string& line : linesOf(two.out)) {
        const auto event = nlohmann::json::parse(line);
        if (event["event"] == "turn") ++turnEvents;
        if (event["event"] == "queue" || event["event"] == "error") told.push_back(event);
    }
    EXPECT_EQ(turnEvents, 1) << two.out;
    ASSERT_EQ(told.size(), 4u) << two.out;
    EXPECT_EQ(told[0]["event"], "queue");
    EXPECT_EQ(told[0]["players"].size(), 1u);
    EXPECT_EQ(told[0]["players"][0]["available"], false);
    EXPECT_EQ(told[0]["auto_pick"], false);
    EXPECT_EQ(told[0]["auto_draft"], false);
    EXPECT_EQ(told[1]["message"], "auto_draft takes true or false");
    EXPECT_EQ(told[2]["message"], "Auto-Pick From Queue is off already.");
    EXPECT_EQ(told[3]["auto_pick"], false);
    EXPECT_EQ(told[3]["auto_draft"], true);
    const CsvRows rows = readCsv(readWholeFile(outFile("PICKS.CSV")));
    int team2 = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r][2] != "2") continue;
        ++team2;
        if (std::stoi(rows[r][0]) >= 3) {
            EXPECT_EQ(rows[r].back().rfind("Followed the profile", 0), 0u) << rows[r].back();
        }
    }
    EXPECT_EQ(team2, 45);
}

TEST_F(PlayCommand, TheJsonExchangeRoundTrips) {
    const std::string input =
        "{\"best\":{\"position\":\"QB\",\"count\":3}}\n"
        "not json\n"
        "{\"take\":99999}\n"
        "{\"follow\":true,\"undo\":true}\n"
        "@TAKE\n"
        "{\"needs\":true}\n"
        "{\"undo\":true}\n"
        "{\"redo\":true}\n"
        "{\"roster\":2}\n"
        "{\"board\":1}\n"
        "{\"quit\":true}\n";
    // The player to take is the second QB the first answer lists: found by
    // a first run, then taken by the second.
    std::filesystem::remove_all(out);
    PlayRun probe = play(words({"--protocol", "json"}),
                         "{\"best\":{\"position\":\"QB\",\"count\":3}}\n{\"quit\":true}\n");
    ASSERT_EQ(probe.status, kExitQuit) << probe.err;
    int qb = 0;
    for (const std::string& line : linesOf(probe.out)) {
        const auto event = nlohmann::json::parse(line);
        if (event["event"] == "players") qb = event["players"][1]["player"].get<int>();
    }
    ASSERT_NE(qb, 0) << probe.out;
    std::filesystem::remove_all(out);

    std::string script = input;
    script.replace(script.find("@TAKE"), 5, "{\"take\":" + std::to_string(qb) + "}");
    const PlayRun run = play(words({"--protocol", "json"}), script);
    ASSERT_EQ(run.status, kExitQuit) << run.err;
    std::vector<nlohmann::json> events;
    for (const std::string& line : linesOf(run.out)) {
        ASSERT_NO_THROW(events.push_back(nlohmann::json::parse(line))) << line;
        ASSERT_TRUE(events.back().is_object() && events.back().contains("event")) << line;
    }
    std::vector<std::string> kinds;
    for (const auto& e : events) kinds.push_back(e["event"].get<std::string>());
    const std::vector<std::string> expected = {
        "start", "pick",  "turn",   "players", "error",  "error", "error",  "pick",  "pick", "pick",
        "turn",  "needs", "undone", "turn",    "redone", "turn",  "roster", "board", "quit"};
    EXPECT_EQ(kinds, expected);

    const auto& start = events[0];
    EXPECT_EQ(start["teams"], 3);
    EXPECT_EQ(start["draft_type"], "snake");
    EXPECT_EQ(start["human_teams"][0]["team"], 2);
    const auto& turn = events[2];
    EXPECT_EQ(turn["team"], 2);
    EXPECT_EQ(turn["round"], 1);
    EXPECT_EQ(turn["pick"], 2);
    EXPECT_EQ(turn["picks_total"], 135);
    EXPECT_EQ(turn["needs"]["DB"], 7);
    EXPECT_EQ(turn["best"].size(), 5u);
    EXPECT_EQ(turn["best"][0]["player"], turn["recommended"]["player"]);
    EXPECT_EQ(events[3]["players"].size(), 3u);
    for (const auto& p : events[3]["players"]) EXPECT_EQ(p["position"], "QB");
    const auto& taken = events[7];
    EXPECT_EQ(taken["player"], qb);
    EXPECT_EQ(taken["team"], 2);
    EXPECT_EQ(taken["owner"], "human");
    EXPECT_EQ(taken["reason"].get<std::string>().rfind("Hand pick", 0), 0u);
    ASSERT_EQ(events.size(), expected.size());
    EXPECT_EQ(events[11]["needs"]["QB"], 1);
    EXPECT_EQ(events[12]["pick"]["player"], qb);
    // A redo makes its picks again without showing them: the turn it leads
    // to comes next.
    EXPECT_EQ(events[14]["player"]["player"], qb);
    EXPECT_EQ(events[15]["pick"], 5);
    EXPECT_EQ(events[16]["picks"].size(), 1u);
    EXPECT_EQ(events[17]["picks"].size(), 3u);
    EXPECT_EQ(events.back()["picks_made"], 4);
    EXPECT_EQ(events.back()["round"], 2);

    // Nothing an error answered went into the journal: one answer, undone
    // and redone.
    const DraftJournal journal = parseJournal(readWholeFile(outFile("GEN.JRN")));
    const auto given = journal.answers().given;
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].player, qb);
}

// Every list of a turn carries the forecast: with no variance and the other
// teams the computer's, each player shown is surely there (1) or surely
// gone (0) at the team's next turn, as the draft then goes; none at its last.
TEST_F(PlayCommand, EveryListedPlayerCarriesHisChanceOfBeingThereAtTheNextTurn) {
    const PlayRun run = play(words({"--protocol", "json"}),
                             repeated("{\"best\":{\"count\":12}}\n{\"follow\":true}", 45));
    ASSERT_EQ(run.status, kExitOk) << run.err;
    std::vector<nlohmann::json> events;
    for (const std::string& line : linesOf(run.out)) events.push_back(nlohmann::json::parse(line));
    int turns = 0;
    int gone = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i]["event"] != "turn") continue;
        ++turns;
        const nlohmann::json& turn = events[i];
        const nlohmann::json& listed = events.at(i + 1);
        ASSERT_EQ(listed["event"], "players");
        std::vector<nlohmann::json> shown(turn["best"].begin(), turn["best"].end());
        shown.insert(shown.end(), listed["players"].begin(), listed["players"].end());
        ASSERT_FALSE(shown.empty());
        const bool last = turn["round"] == 45;
        // The players other teams took before team 2's next turn.
        std::set<int> went;
        for (std::size_t k = i + 2; k < events.size() && events[k]["event"] != "turn"; ++k)
            if (events[k]["event"] == "pick" && events[k]["team"] != 2)
                went.insert(events[k]["player"].get<int>());
        for (const nlohmann::json& p : shown) {
            ASSERT_TRUE(p.contains("still_available")) << p;
            if (last) {
                EXPECT_TRUE(p["still_available"].is_null()) << p;
                continue;
            }
            if (p["player"] == turn["recommended"]["player"]) continue;  // the one taken now
            const double chance = p["still_available"].get<double>();
            const bool there = went.count(p["player"].get<int>()) == 0;
            EXPECT_EQ(chance, there ? 1.0 : 0.0) << "round " << turn["round"] << ": " << p;
            if (!there) ++gone;
        }
    }
    EXPECT_EQ(turns, 45);
    EXPECT_GT(gone, 40);
}

// In text, a list line ends with the chance, or a line of its own under it
// says it where the line would not fit 80 columns.
TEST_F(PlayCommand, TheTextListsSayHowLikelyEachPlayerIsStillThere) {
    const PlayRun run = play(words(), "best 3\nquit\n");
    ASSERT_EQ(run.status, kExitQuit) << run.err;
    const std::regex onTheLine(
        R"(^[1-5]\. .*, score [-0-9.]+, (100|0)% still there at your next turn$)");
    const std::regex underIt(R"(^   (100|0)% still there at your next turn$)");
    const std::regex listLine(R"(^[1-5]\. .*, score [-0-9.]+$)");
    int chances = 0;
    const std::vector<std::string> lines = linesOf(run.out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (std::regex_match(lines[i], onTheLine)) ++chances;
        if (std::regex_match(lines[i], underIt)) {
            ASSERT_GT(i, 0u);
            EXPECT_TRUE(std::regex_match(lines[i - 1], listLine)) << lines[i - 1];
            EXPECT_GT(columnsOf(lines[i - 1]) + 2 + lines[i].size() - 3, 80u) << lines[i - 1];
            ++chances;
        }
        if (std::regex_match(lines[i], onTheLine) || std::regex_match(lines[i], listLine)) {
            EXPECT_LE(columnsOf(lines[i]), 80u) << lines[i];
        }
    }
    // The turn's five best, then the three asked for.
    EXPECT_EQ(chances, 8) << run.out;
}

TEST_F(PlayCommand, NoOutputLineHoldsAControlByte) {
    // A league whose names hold control bytes, and typed lines that do too.
    LeagueBuilder builder;
    for (int t = 1; t <= 2; ++t) {
        std::vector<std::int16_t> slots;
        for (std::int16_t code : generated::rosterPositions())
            slots.push_back(static_cast<std::int16_t>(
                builder.addPlayer("A\x1b[2J", "B\x07\x9b" + std::to_string(slots.size()), code,
                                  {50, 50, 50, 50, 50, 50, 50, 50},
                                  {50, 50, 50, 50, 50, 50, 50, 50}, 3) +
                TeamLayout::kPlayerBias));
        builder.addTeam(std::string("T\x1b]0;x\x07") + std::to_string(t), slots);
    }
    TempDir league;
    const std::string path = builder.writeTo(league);
    ProfileBuilder().writeTo(league.file("P.DPR"));
    const std::string text = "find \x1b[31m\nB\x07\n\x1b[A\nroster\nboard\nhelp\n\xc2\x9b\xff\n" +
                             repeated("follow", 46);
    const std::string json =
        "{\"find\":\"\\u001b[31m\"}\n{\"find\":\"\xc2\x9b\xff\"}\n\x1b[A\n"
        "{\"roster\":true}\n{\"board\":1}\n{\"best\":true}\n" +
        repeated("{\"follow\":true}", 46);
    for (const char* protocol : {"text", "json"}) {
        const std::string& input = std::string(protocol) == "text" ? text : json;
        std::filesystem::remove_all(out);
        const PlayRun run = play({path, "--default-profile", league.file("P.DPR"), "--human", "1",
                                  "--protocol", protocol, "--output", out},
                                 input);
        ASSERT_EQ(run.status, kExitOk) << protocol << run.err;
        for (const std::string& line : linesOf(run.out)) {
            for (std::size_t i = 0; i < line.size(); ++i) {
                const auto c = static_cast<unsigned char>(line[i]);
                ASSERT_FALSE(c < 0x20 || c == 0x7F) << protocol << ": " << line;
                // C1 controls, U+0080 to U+009F, are C2 80 to C2 9F.
                ASSERT_FALSE(c == 0xC2 && i + 1 < line.size() &&
                             static_cast<unsigned char>(line[i + 1]) <= 0x9F)
                    << protocol << ": " << line;
            }
        }
    }
}

}  // namespace

}  // namespace zandrel
