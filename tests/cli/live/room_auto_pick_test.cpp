// The Auto-Pick switches in a draft room: a coach sets them at his turn
// over the JSON form, the host answers with his queue and keeps them in its
// journal, and at the seat's later turns the host takes the queued player
// at once, the coach gone and the clock never run out. A coach's switch at
// another seat's turn, a word that is not one, a switch already so: each
// refused, changing nothing.
#include "cli/live/room_fixture.h"
#include "engine/journal/draft_journal.h"

namespace zandrel {

namespace {

bool isError(const std::string& line, const std::string& message) {
    const Json e = eventOf(line);
    return e.is_object() && e.value("event", "") == "error" && e.value("message", "") == message;
}

// The pick event of a team's turn in a round.
std::function<bool(const std::string&)> pickOf(int team, int round) {
    return [team, round](const std::string& line) {
        const Json e = eventOf(line);
        return e.is_object() && e.value("event", "") == "pick" && e.value("team", 0) == team &&
               e.value("round", 0) == round;
    };
}

}  // namespace

TEST_F(RoomTest, ACoachsAutoPickMakesTheHostTakeHisQueuedPlayerAtOnceWhileHeIsAway) {
    // A clock far longer than the test waits for a pick.
    auto h = host({"--seat", "1=root", "--seat", "2=nobody", "--timer", "60"});
    Coach one(gen.leaguePath, dir.path(), "", 1, followRule);
    // Team 2's coach answers by hand: he falls silent at his first turn.
    std::atomic<int> queued{0}, taken{0};
    Coach two(gen.leaguePath, dir.path(), "nobody", 2, followRule, [&](const Json& e) {
        if (e.value("event", "") != "turn") return false;
        taken = e["best"][0]["player"].get<int>();
        queued = e["best"][4]["player"].get<int>();
        return true;
    });
    ASSERT_TRUE(two.waitSilent()) << two.errors();

    // Refused, each, and nothing changed: team 1's coach at team 2's turn,
    // words that are not a switch's, a switch already off.
    struct Case {
        Coach* coach;
        std::string line;
        std::string answer;
    };
    const std::vector<Case> refused = {
        {&one, R"({"auto_pick":true})", "Not your turn: Team 2 is on the clock."},
        {&one, R"({"auto_draft":false})", "Not your turn: Team 2 is on the clock."},
        {&two, R"({"auto_pick":"on"})", "auto_pick takes true or false"},
        {&two, R"({"auto_draft":1})", "auto_draft takes true or false"},
        {&two, R"({"auto_pick":false})", "Auto-Pick From Queue is off already."},
    };
    for (const Case& c : refused) {
        const std::size_t from = c.coach->count();
        ASSERT_TRUE(c.coach->say(c.line));
        EXPECT_TRUE(
            c.coach->waitFor([&](const std::string& l) { return isError(l, c.answer); }, 10s, from))
            << c.line;
    }
    EXPECT_FALSE(readJournal(draftedFile("GEN.JRN")).queues().switched(2));

    // The fifth best queued, Auto-Pick on: the host answers with the queue
    // and both switches; a second on is refused.
    std::size_t from = two.count();
    ASSERT_TRUE(two.say(R"({"queue":{"add":)" + std::to_string(queued.load()) + "}}"));
    ASSERT_TRUE(two.say(R"({"auto_pick":true})"));
    const auto listed = two.waitFor(
        [](const std::string& l) {
            return isEvent(l, "queue") && eventOf(l).contains("auto_pick");
        },
        10s, from);
    ASSERT_TRUE(listed);
    const Json queue = eventOf(*listed);
    EXPECT_EQ(queue["team"], 2);
    EXPECT_EQ(queue["auto_pick"], true);
    EXPECT_EQ(queue["auto_draft"], false);
    ASSERT_EQ(queue["players"].size(), 1u);
    EXPECT_EQ(queue["players"][0]["player"], queued.load());
    // The queue added before the switch was listed without them.
    EXPECT_TRUE(two.waitFor(
        [](const std::string& l) {
            return isEvent(l, "queue") && !eventOf(l).contains("auto_pick") &&
                   !eventOf(l).contains("auto_draft");
        },
        1s, from));
    from = two.count();
    ASSERT_TRUE(two.say(R"({"auto_pick":true})"));
    EXPECT_TRUE(two.waitFor(
        [](const std::string& l) { return isError(l, "Auto-Pick From Queue is on already."); }, 10s,
        from));
    const DraftJournal switched = readJournal(draftedFile("GEN.JRN"));
    EXPECT_TRUE(switched.queues().autoPick(2));
    EXPECT_FALSE(switched.queues().autoDraft(2));

    // His turn taken, he goes: his next turn is the host's, at once.
    ASSERT_TRUE(two.say(R"({"take":)" + std::to_string(taken.load()) + "}"));
    ASSERT_TRUE(one.waitFor(pickOf(2, 1), 10s));
    two.kill();
    const auto started = std::chrono::steady_clock::now();
    const auto second = one.waitFor(pickOf(2, 2), 30s);
    ASSERT_TRUE(second) << h->errors();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
    EXPECT_EQ(eventOf(*second)["player"], queued.load());
    EXPECT_EQ(eventOf(*second)["reason"], "Queue pick: 1st of 1 queued");
    // Nobody's clock ran out.
    h->writeLine("quit");
    EXPECT_EQ(h->wait(20s), 3) << h->errors();
    for (const std::string& line : h->lines())
        EXPECT_EQ(line.find("Time is up"), std::string::npos) << line;
    const DraftJournal journal = readJournal(draftedFile("GEN.JRN"));
    const auto& given = journal.answers().given;
    ASSERT_GE(given.size(), 2u);
    const auto queuedAnswer = std::find_if(given.begin(), given.end(), [](const JournalAnswer& a) {
        return a.team == 2 && a.round == 2;
    });
    ASSERT_NE(queuedAnswer, given.end());
    EXPECT_EQ(queuedAnswer->player, queued.load());
    EXPECT_EQ(queuedAnswer->queuePlace, 1);
    EXPECT_FALSE(queuedAnswer->timer);
    EXPECT_TRUE(journal.queues().autoPick(2));
}

}  // namespace zandrel
