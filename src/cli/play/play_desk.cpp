/*
 * Runs a human-owned team's turn on the command line: it shows the turn, then reads requests in a
 * loop until one yields a PickAnswer for the session. Refusals, lists and tables go out through
 * protocol_ and leave the loop running. What ties one request to the next is lastList_, the
 * players last shown by the turn, a list or the queue, so that a line number typed later finds its
 * player. serve must have set session_ before choosePick is called, since the run is read through
 * it. Computer picks held back by quiet_ are counted between turns and reported before anything
 * else is shown.
 */
#include "cli/play/play_desk.h"

#include "cli/play/play_lists.h"
#include "engine/forecast/availability_forecast.h"
#include "engine/room/pick_queue.h"
#include "league/positions.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

constexpr int kTurnListSize = 5;
constexpr int kBestListSize = 10;
// The lines of a list of players a name matches: a longer one is cut, and
// says so, rather than read out whole.
constexpr std::size_t kNameListSize = 20;

// Folds A to Z only. The bytes of other UTF-8 letters pass through unchanged, so an accented
// letter matches only in the case it was typed.
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string shownName(const PlayPlayer& p) { return cp437ToUtf8(p.name) + ", " + p.position; }

}  // namespace

// Does nothing when no picks are held back, so it can be called before every message that must
// come after them.
void PlayDesk::flushCount() {
    if (uncounted_ == 0) return;
    protocol_.counted(uncounted_, lastCounted_);
    uncounted_ = 0;
}

void PlayDesk::pickMade(const DraftPick& pick) {
    // Only computer picks are held back. With picks 1 to 7 made by computers and pick 8 by a
    // human, choosePick reports 7 picks ending at number 7 before it shows the turn, and the flush
    // below then has nothing left to say.
    if (quiet_ && !pick.humanOwned) {
        ++uncounted_;
        lastCounted_ = pick.number;
        return;
    }
    flushCount();
    protocol_.picked(pick);
}

PlayTurn PlayDesk::turnOf(const HumanTurn& human) const {
    const DraftRun& run = session_->run();
    PlayTurn turn;
    turn.team = human.evalTeam;
    turn.teamName = human.teamName;
    turn.round = human.round;
    // The pick now being made is one past those done: with 12 picks made, this is pick 13.
    turn.pick = run.picksMade() + 1;
    turn.picksTotal = DraftRun::kRounds * run.teamCount();
    turn.needs = openNeeds(human);
    turn.picksUntilNext = human.picksUntilNext;
    turn.recommended = playPlayer(run, human.evalTeam, human.recommendedPlayer);
    turn.reason = human.recommendationReason;
    turn.best = bestAvailable(human, PositionFilter{}, kTurnListSize);
    // withForecast works on a vector, so the recommended player goes through a list of one and is
    // copied back with his chance filled in.
    std::vector<PlayPlayer> recommended{turn.recommended};
    withForecast(recommended);
    turn.recommended = recommended.front();
    withForecast(turn.best);
    return turn;
}

void PlayDesk::withForecast(std::vector<PlayPlayer>& players) const {
    const TakenTable& taken = session_->run().pool().taken;
    for (PlayPlayer& p : players) {
        const auto at = static_cast<std::size_t>(p.player);
        // An empty forecast fails the size test, so on a turn without one the players keep the
        // value they came with. Taken players are left out too, which matters for the queue, where
        // they can still stand.
        if (p.player > 0 && at < stillAvailable_.size() && !taken.isTaken(p.player))
            p.stillAvailable = stillAvailable_[at];
    }
}

void PlayDesk::list(std::string what, std::vector<PlayPlayer> players, bool named) {
    // The title is built before the cut because it needs the full count: 35 matches give "the
    // first 20 of 35".
    if (named && players.size() > kNameListSize) {
        what += " (the first " + std::to_string(kNameListSize) + " of " +
                std::to_string(players.size()) + "; type more of the name)";
        players.resize(kNameListSize);
    }
    withForecast(players);
    protocol_.players(what, players);
    lastList_ = std::move(players);
}

// Returns true when answer is set and the turn is over, which includes the input ending at the
// question. On false a refusal has been shown and answer is untouched, so the caller goes on
// reading requests.
bool PlayDesk::take(const HumanTurn& human, int player, bool ask, PickAnswer& answer) {
    const DraftRun& run = session_->run();
    const TakenTable& taken = run.pool().taken;
    // This test comes first because the steps below look the player up by his number, which may be
    // whatever the user typed.
    if (!taken.contains(player)) {
        protocol_.refused("No player " + std::to_string(player) + " is in the draft's pool.",
                          false);
        return false;
    }
    const PlayPlayer p = playPlayer(run, human.evalTeam, player);
    if (taken.isTaken(player)) {
        const DraftPick* pick = pickOf(run, player);
        std::string why = shownName(p) + " is taken";
        // The brackets are filled from the pick that drafted him. If the run holds no such pick,
        // the refusal says only that he is taken.
        if (pick != nullptr)
            why += " (" + cp437ToUtf8(pick->teamName) + ", round " + std::to_string(pick->round) +
                   ", pick " + std::to_string(pick->number) + ")";
        protocol_.refused(why + ".", false);
        return false;
    }
    // Category 0 is a player of no position. mayTakeCategory refuses him even once the needs are
    // filled, so he gets a wording of his own.
    const int category = positionCategory(taken.positionOf(player));
    if (!mayTakeCategory(human, category)) {
        protocol_.refused(
            cp437ToUtf8(human.teamName) +
                (category == 0 ? " cannot take a player of no position: "
                               : " needs no more " + std::string(categoryName(category)) +
                                     " while other needs are open: ") +
                shownName(p) + ".",
            false);
        return false;
    }
    // The question is put where the player was found from a list line or a name, so the user sees
    // whom it led to. A request that gives the player's own number is taken at once.
    if (ask) {
        bool end = false;
        const bool yes = protocol_.confirm(p, end);
        // The end of input is looked at before the yes or no, since no real answer was given.
        // Returning true with a quit ends the loop in choosePick, and inputEnded_ tells this quit
        // from one the user asked for.
        if (end) {
            inputEnded_ = true;
            answer = PickAnswer::quitDraft();
            return true;
        }
        if (!yes) {
            protocol_.refused("Not taken.", false);
            return false;
        }
    }
    answer = PickAnswer::choose(player);
    return true;
}

// Tries three groups in turn: players the team may take, available players at positions it may not
// take now, and taken players. The first group with a usable match settles the reply, so a name
// shared by a takeable and a taken player leads to the takeable one.
void PlayDesk::takeByName(const HumanTurn& human, const std::string& text, bool& done,
                          PickAnswer& answer) {
    const std::vector<PlayPlayer> found = playersNamed(human, text, Availability::Takeable);
    if (found.size() == 1) {
        done = take(human, found[0].player, true, answer);
        return;
    }
    const std::string shown = printableText(text);
    if (found.size() > 1) {
        // Several matches take nobody. They become the last list, so the user can follow with a
        // line number.
        list("Players named \"" + shown + "\"", found, true);
        return;
    }
    const std::vector<PlayPlayer> elsewhere =
        playersNamed(human, text, Availability::AvailableElsewhere);
    if (!elsewhere.empty()) {
        // Called for its refusal, so the result is dropped. Only the first match is explained,
        // even when there are several.
        take(human, elsewhere[0].player, false, answer);  // says why not
        return;
    }
    const std::vector<PlayPlayer> gone = playersNamed(human, text, Availability::Taken);
    if (gone.size() == 1) {
        take(human, gone[0].player, false, answer);  // says who took him
        return;
    }
    // The second argument is true where the text was not understood at all, as for an invalid
    // request, and false where it was understood but cannot be done. A name that only taken
    // players bear counts as understood.
    protocol_.refused(gone.empty() ? "Not a command, and no player is named \"" + shown + "\"."
                                   : "Every player named \"" + shown + "\" is taken.",
                      gone.empty());
}

void PlayDesk::showRoster(const PlayRequest& request, int team) {
    const DraftRun& run = session_->run();
    // A number of 0 means none was given. The text is tried next, and with neither the team passed
    // in, the one on turn, is shown.
    if (request.number != 0) {
        if (request.number < 1 || request.number > run.teamCount()) {
            protocol_.refused("No team " + std::to_string(request.number) +
                                  "; the league has teams 1 to " + std::to_string(run.teamCount()) +
                                  ".",
                              false);
            return;
        }
        team = request.number;
    } else if (!request.text.empty()) {
        const std::string wanted = lowered(request.text);
        std::vector<int> found;
        for (int t = 1; t <= run.teamCount(); ++t) {
            const std::string name = lowered(cp437ToUtf8(run.teamName(t)));
            // A full match ends the search and throws away earlier partial ones. With teams "Red
            // Hawks" and "Hawks", the text "hawks" first collects team 1, then is replaced by team
            // 2 alone.
            if (name == wanted) {
                found = {t};
                break;
            }
            if (name.find(wanted) != std::string::npos) found.push_back(t);
        }
        // Exactly one team must remain. A part of a name that fits two teams is refused rather
        // than settled by order.
        if (found.size() != 1) {
            protocol_.refused(
                (found.empty() ? "No team is named \"" : "Several teams are named \"") +
                    printableText(request.text) + "\".",
                false);
            return;
        }
        team = found[0];
    }
    // These point at the run's own picks, so they are good only as long as that list does not
    // change.
    std::vector<const DraftPick*> picks;
    for (const DraftPick& pick : run.picks())
        if (pick.team == team) picks.push_back(&pick);
    protocol_.roster(team, run.teamName(team), picks);
}

void PlayDesk::showQueue(const HumanTurn& human) {
    if (human.queue == nullptr) {
        protocol_.refused("This draft keeps no queue.", false);
        return;
    }
    const DraftRun& run = session_->run();
    std::vector<PlayPlayer> players;
    std::vector<bool> available;
    for (int player : human.queue->queue().queued(human.evalTeam)) {
        players.push_back(playPlayer(run, human.evalTeam, player));
        // Queued players may have been drafted since, so each line carries a flag for whether he
        // is still there. Both vectors are filled in step and must keep the same order and length.
        available.push_back(!run.pool().taken.isTaken(player));
    }
    withForecast(players);
    const PickQueue& queue = human.queue->queue();
    const PlayQueueSwitches switches{queue.switched(human.evalTeam), queue.autoPick(human.evalTeam),
                                     queue.autoDraft(human.evalTeam)};
    protocol_.queue(human.evalTeam, human.teamName, players, available, switches);
    // The queue now answers line numbers, taken players included. Choosing the line of one who is
    // gone is refused later, in take.
    lastList_ = std::move(players);
}

void PlayDesk::setSwitch(const HumanTurn& human, const PlayRequest& request) {
    if (human.queue == nullptr) {
        protocol_.refused("This draft keeps no queue.", false);
        return;
    }
    if (!human.queue->keepsSwitches()) {
        protocol_.refused("This draft's queue takes no Auto-Pick switches.", false);
        return;
    }
    const bool pick = request.kind == PlayRequest::Kind::AutoPick;
    // For the switch requests the number is the wanted state: 0 is off, anything else is on.
    const bool on = request.number != 0;
    const int team = human.evalTeam;
    const PickQueue& queue = human.queue->queue();
    // Asking for the state already set is refused, so the queue is changed and shown again only on
    // a real change.
    if ((pick ? queue.autoPick(team) : queue.autoDraft(team)) == on) {
        protocol_.refused(std::string(pick ? "Auto-Pick From Queue" : "Auto-Draft The Rest") +
                              " is " + (on ? "on" : "off") + " already.",
                          false);
        return;
    }
    if (pick)
        human.queue->setAutoPick(team, on);
    else
        human.queue->setAutoDraft(team, on);
    showQueue(human);
}

void PlayDesk::changeQueue(const HumanTurn& human, const PlayRequest& request) {
    if (human.queue == nullptr) {
        protocol_.refused("This draft keeps no queue.", false);
        return;
    }
    const bool add = request.kind == PlayRequest::Kind::QueueAdd;
    const DraftRun& run = session_->run();
    const int team = human.evalTeam;
    const PickQueue& queue = human.queue->queue();
    int player = request.player;
    // The player comes from one of three places, tried in this order: a line of the last list, a
    // name, or the player number in the request. The checks further down then hold for all three.
    if (request.number != 0) {
        if (request.number < 1 || request.number > static_cast<int>(lastList_.size())) {
            protocol_.refused("The last list has no line " + std::to_string(request.number) + ".",
                              false);
            return;
        }
        player = lastList_[static_cast<std::size_t>(request.number - 1)].player;
    } else if (!request.text.empty()) {
        // Added: an available player, of any position (his turn may come
        // once a need is filled); dropped: one of the queue.
        std::vector<PlayPlayer> found;
        if (add) {
            for (Availability which : {Availability::Takeable, Availability::AvailableElsewhere})
                for (PlayPlayer& p : playersNamed(human, request.text, which))
                    found.push_back(std::move(p));
        } else {
            // The drop searches the queue itself and not the available players, so a player who
            // has been taken can still be dropped by name.
            for (int queued : queue.queued(team)) {
                const PlayPlayer p = playPlayer(run, team, queued);
                std::string name = cp437ToUtf8(p.name);
                if (lowered(name).find(lowered(request.text)) != std::string::npos)
                    found.push_back(p);
            }
        }
        // One match goes on to the checks. Several are listed, so that the same request can be
        // repeated with a line number; none is refused.
        if (found.size() != 1) {
            if (found.size() > 1)
                list("Players named \"" + printableText(request.text) + "\"", found, true);
            else
                protocol_.refused(std::string(add ? "No available player" : "No queued player") +
                                      " is named \"" + printableText(request.text) + "\".",
                                  false);
            return;
        }
        player = found[0].player;
    }
    if (!run.pool().taken.contains(player)) {
        protocol_.refused("No player " + std::to_string(player) + " is in the draft's pool.",
                          false);
        return;
    }
    const PlayPlayer p = playPlayer(run, team, player);
    // One comparison covers both mistakes: adding a player who is queued (true == true) and
    // dropping one who is not (false == false).
    if (queue.isQueued(team, player) == add) {
        protocol_.refused(shownName(p) + (add ? " is queued already." : " is not queued."), false);
        return;
    }
    // Only adding needs an available player. Dropping a taken one must stay possible, or he could
    // not be cleared from the queue by hand.
    if (add && run.pool().taken.isTaken(player)) {
        protocol_.refused(shownName(p) + " is taken.", false);
        return;
    }
    // toggle turns the state over, whichever it is. It does what was asked only because the test
    // above has made sure the player is in the opposite state.
    human.queue->toggle(team, player);
    showQueue(human);
}

PickAnswer PlayDesk::choosePick(const HumanTurn& human) {
    // Computer picks counted since the last message come out first, so the turn appears after the
    // picks that led to it.
    flushCount();
    const DraftRun& run = session_->run();
    const int team = human.evalTeam;
    lastRound_ = human.round;
    // Will they still be there: worked out before the turn is shown, so
    // that every list of the turn carries it.
    stillAvailable_.clear();
    if (human.run != nullptr && human.picksUntilNext >= 0)
        stillAvailable_ = forecastAvailability(forecastSetupFor(*human.run, human));
    const PlayTurn turn = turnOf(human);
    protocol_.turn(turn);
    // Before any list is asked for, line numbers refer to the best players shown with the turn.
    lastList_ = turn.best;
    PickAnswer answer;
    while (true) {
        // Tested before every read. Once the output fails, the user cannot see what he would be
        // answering, so the draft is quit without taking another request.
        if (!protocol_.writable()) {
            outputLost_ = true;
            return PickAnswer::quitDraft();
        }
        const PlayRequest request = protocol_.next(turn);
        using Kind = PlayRequest::Kind;
        switch (request.kind) {
            case Kind::End:
                inputEnded_ = true;
                return PickAnswer::quitDraft();
            case Kind::Quit:
                return PickAnswer::quitDraft();
            case Kind::Invalid:
                protocol_.refused(request.text, true);
                break;
            case Kind::Follow:
                return PickAnswer::followProfile();
            case Kind::TakePlayer:
                // A refused player leaves the switch and the loop asks again. Only a true result
                // may return, as answer is not set otherwise.
                if (take(human, request.player, false, answer)) return answer;
                break;
            case Kind::TakeNumber:
                if (request.number < 1 || request.number > static_cast<int>(lastList_.size())) {
                    protocol_.refused(lastList_.empty()
                                          ? "The last list is empty: there is no line " +
                                                std::to_string(request.number) + "."
                                          : "The last list has lines 1 to " +
                                                std::to_string(lastList_.size()) + ".",
                                      false);
                    break;
                }
                if (take(human, lastList_[static_cast<std::size_t>(request.number - 1)].player,
                         true, answer))
                    return answer;
                break;
            case Kind::TakeName: {
                bool done = false;
                takeByName(human, request.text, done, answer);
                if (done) return answer;
                break;
            }
            case Kind::Best: {
                PositionFilter filter;
                if (!request.text.empty()) {
                    const auto parsed = parsePositionFilter(request.text);
                    if (!parsed) {
                        protocol_.refused("No position \"" + printableText(request.text) +
                                              "\": QB RB R C G/T DL LB DB K P, or FB HB TE WR "
                                              "CC GG TT DE DT LB CB SS KK PP.",
                                          false);
                        break;
                    }
                    filter = *parsed;
                }
                // A count of 0 or less stands for none given and becomes 10.
                const int count = request.number > 0 ? request.number : kBestListSize;
                std::string what = "Best available";
                if (!request.text.empty()) what += " at " + printableText(request.text);
                list(what + " by " + possessiveOf(human.teamName) + " score",
                     bestAvailable(human, filter, count));
                break;
            }
            case Kind::Find: {
                std::vector<PlayPlayer> found =
                    playersNamed(human, request.text, Availability::Takeable);
                const std::string shown = printableText(request.text);
                if (found.empty()) {
                    // This second search only chooses the wording: it tells a name nobody
                    // available bears from one whose players are at positions closed to the team
                    // for now.
                    const bool elsewhere =
                        !playersNamed(human, request.text, Availability::AvailableElsewhere)
                             .empty();
                    protocol_.refused(
                        "No player " + cp437ToUtf8(human.teamName) + " may take now is named \"" +
                            shown + "\"" +
                            (elsewhere ? " (some are, at positions whose needs are filled)." : "."),
                        false);
                    break;
                }
                list("Players named \"" + shown + "\"", std::move(found), true);
                break;
            }
            case Kind::Needs:
                protocol_.needs(team, human.teamName, openNeeds(human));
                break;
            case Kind::Roster:
                showRoster(request, team);
                break;
            case Kind::Board: {
                // With no round given, the one being drafted is shown.
                const int round = request.number != 0 ? request.number : human.round;
                if (round < 1 || round > DraftRun::kRounds) {
                    protocol_.refused("Rounds are 1 to 45.", false);
                    break;
                }
                std::vector<const DraftPick*> picks;
                for (const DraftPick& pick : run.picks())
                    if (pick.round == round) picks.push_back(&pick);
                protocol_.board(round, picks);
                break;
            }
            case Kind::Queue:
                showQueue(human);
                break;
            case Kind::QueueAdd:
            case Kind::QueueDrop:
                changeQueue(human, request);
                break;
            case Kind::AutoPick:
            case Kind::AutoDraft:
                setSwitch(human, request);
                break;
            case Kind::Undo: {
                const auto& given = session_->answers();
                // Both are needed: the turn must allow it, and there must be an answer to take
                // back.
                if (!human.canUndo || given.empty()) {
                    protocol_.refused("Nothing to undo.", false);
                    break;
                }
                // picksBefore is the number of picks made when that answer was given, and so the
                // index of the pick it led to: 12 picks before means element 12, the 13th pick. It
                // is shown before returning, while the run still holds it.
                const auto at = static_cast<std::size_t>(given.back().picksBefore);
                if (at < run.picks().size()) protocol_.undone(run.picks()[at]);
                return PickAnswer::undoPick();
            }
            case Kind::Redo: {
                const auto& undone = session_->takenBack();
                if (!human.canRedo || undone.empty()) {
                    protocol_.refused("Nothing to redo.", false);
                    break;
                }
                // An answer that named no player is kept with 0. For such a one the present
                // recommendation is shown instead.
                const int player =
                    undone.back().player != 0 ? undone.back().player : human.recommendedPlayer;
                protocol_.redone(playPlayer(run, team, player));
                return PickAnswer::redoPick();
            }
            case Kind::Help:
                protocol_.help();
                break;
        }
    }
}

}  // namespace zandrel
