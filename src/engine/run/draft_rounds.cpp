/*
 * Plays a draft turn by turn and keeps its picks for the files. start resets the state, and
 * takeTurn then settles a player from the keeper, the decision model or the pick source and hands
 * him to recordPick, which marks him drafted, tells the observer and writes the roster slot. Picks
 * are kept either whole in picks_ or, with filedOnly_, as small FiledPick entries that filedPick
 * expands again on demand. The pool's records and the settings must therefore stay in place until
 * the files made from filed() are written.
 */
#include "engine/run/draft_rounds.h"

#include <stdexcept>

#include "engine/room/draft_room.h"
#include "league/positions.h"

namespace zandrel {

DraftRounds::DraftRounds(const DraftSettings& settings, DraftInputs& inputs, LeagueImage& league,
                         const EvaluationImage& evaluation, DraftObserver& observer,
                         PickSource* pickSource, const DraftRun& run)
    : settings_(settings),
      inputs_(inputs),
      league_(league),
      evaluation_(evaluation),
      observer_(observer),
      pickSource_(pickSource),
      run_(run) {}

void DraftRounds::start(int rounds, bool inMemory) {
    rounds_ = rounds;
    inMemory_ = inMemory;
    picks_.clear();
    filed_.clear();
    givenReasons_.clear();
    filledLabels_.clear();
    const std::size_t turns =
        static_cast<std::size_t>(rounds_) * static_cast<std::size_t>(inputs_.teamCount());
    // Only the list this mode fills gets room, one entry a turn: 45 rounds of 12 teams make 540.
    if (filedOnly_)
        filed_.reserve(turns);
    else
        picks_.reserve(turns);
    picksMade_ = 0;
    reportLines_ = 0;
    // Made anew for each start, so no needs counted in an earlier run carry over. It works from
    // the pool's taken table, which must be in its starting state by now.
    decisions_ =
        std::make_unique<DecisionModel>(evaluation_, inputs_.pool().taken, inputs_.ownedBy(true));
    decisions_->initNeeds();
}

DraftRounds::TurnEnd DraftRounds::takeTurn(const TablePick& at) {
    const int team = at.team;
    const int round = at.round;
    const bool humanOwned = inputs_.info(team).isHuman();
    DraftPool& pool = inputs_.pool();
    DraftTurn& turn = currentTurn_;
    turn.team = team;
    turn.teamName = inputs_.teamName(team);
    turn.round = round;
    turn.draftTypeText = draftTypeText(settings_.draftType);
    turn.humanOwned = humanOwned;
    turn.pickInRound = at.pick;
    turn.pickIndex = inputs_.pickTable().indexOf(at);
    turnOpen_ = true;
    // Clears turnOpen_ however the turn ends, by any of the returns below or by an exception from
    // the observer or the pick source.
    struct CloseTurn {
        bool& open;
        ~CloseTurn() { open = false; }
    } closeTurn{turnOpen_};
    observer_.turnStarted(turn);

    if (at.keeper != 0) {
        // Taken without asking, the team's needs counted as for any pick.
        decisions_->bookHumanPick(team, pool.taken.positionOf(at.keeper));
        recordPick(at, at.keeper, decisions_->rankOf(team, at.keeper), "Keeper", ReasonMade::Given);
        return TurnEnd::Picked;
    }
    PickReason why;
    // Nothing reads a computer's reason in a bare draft: the walk is the
    // same without its counts.
    int pick = decisions_->choose(team, bare_ && !humanOwned ? nullptr : &why);
    // A pass records nothing: the slot stays as it was and picksMade_ does not move.
    if (pick == 0) return TurnEnd::Passed;
    // Only a computer's reason is varied, and only with a variance above zero; a human is shown
    // the plain profile reason.
    const bool varied = settings_.variance > 0.0f && !humanOwned;
    std::string reason;
    // Kept only for the files, a computer's reason is made as they are
    // written, not twice.
    if ((!inMemory_ && !filedOnly_) || humanOwned)
        reason = varied ? variedPickReason(why, settings_.seed) : profilePickReason(why);
    ReasonMade made = varied ? ReasonMade::Varied : ReasonMade::Profile;
    if (humanOwned) {
        HumanTurn human;
        human.evalTeam = team;
        human.teamName = inputs_.teamName(team);
        human.round = round;
        human.needsFilled = decisions_->needsFilled(team);
        human.recommendedPlayer = pick;
        human.recommendationReason = reason;
        human.currentProfile = &inputs_.profile(team);
        human.openCategories = decisions_->openCategories(team);
        human.pool = &pool;
        league_.readTeam(team, human.roster);
        // Categories count from 1 and the array from 0, so category 10 goes into element 9.
        for (int c = 1; c <= 10; ++c)
            human.needs[static_cast<std::size_t>(c - 1)] = decisions_->needCount(team, c);
        // Its place in the pick table, swaps and all: the turns of other
        // teams before its next one, -1 after its last.
        human.pickNumber = turn.pickIndex + 1;
        human.picksUntilNext = inputs_.pickTable().picksUntilNext(turn.pickIndex);
        human.blocks = &evaluation_;
        human.run = &run_;
        const PickAnswer answer = pickSource_->choosePick(human);
        // Quit and undo leave before anything is booked or recorded, so this turn has marked no
        // player and written no slot.
        if (answer.quit()) return TurnEnd::Quit;
        if (answer.undo()) return TurnEnd::Undo;
        if (answer.redo()) throw std::invalid_argument("a redo needs a draft session");
        // A chosen player of 0 means the recommendation is accepted, and pick and why stay as the
        // model gave them.
        if (answer.chosenPlayer() != 0) {
            // Checked before any change, so a player outside the pool or already taken leaves the
            // draft's state as it was.
            if (!pool.taken.contains(answer.chosenPlayer()) ||
                pool.taken.isTaken(answer.chosenPlayer())) {
                throw std::invalid_argument("the chosen player is not available in the pool");
            }
            // Looked up while pick is still the recommended player, since the reason names the one
            // passed over. When both are the same player an empty name is handed on.
            const PlayerRecord& recommended = *pool.playerRecord(pick);
            reason = handPickReason(answer.chosenPlayer() == pick
                                        ? std::string()
                                        : playerFullName(recommended) + " " +
                                              positionShortLabel(recommended.positionCode()));
            pick = answer.chosenPlayer();
            // Rank and score must belong to the player really taken, not to the recommendation.
            why = decisions_->rankOf(team, pick);
        } else {
            reason = followedProfileReason(why);
        }
        // The answer's own reason goes before either text built above.
        if (!answer.reason().empty()) reason = answer.reason();
        decisions_->bookHumanPick(team, pool.taken.positionOf(pick));
        // This text cannot be made again from the counts in why, so fileAway has to store it
        // whole.
        made = ReasonMade::Given;
    }
    recordPick(at, pick, why, std::move(reason), made);
    return TurnEnd::Picked;
}

void DraftRounds::recordPick(const TablePick& at, int player, const PickReason& why,
                             std::string reason, ReasonMade made) {
    const int team = at.team;
    const int round = at.round;
    DraftPool& pool = inputs_.pool();
    // Comes before the observer is told, while writeSlot and the step of picksMade_ come after. An
    // observer called from here sees the player taken but the roster slot not yet written.
    pool.taken.markDrafted(player);
    if (bare_) {
        DraftPick& kept = picks_.emplace_back();
        kept.team = team;
        kept.round = round;
        kept.humanOwned = inputs_.info(team).isHuman();
        kept.player = player;
        kept.number = picksMade_ + 1;
        kept.rank = why.rank;
        kept.score = why.score;
        kept.pickInRound = at.pick;
        kept.slot = at.slot;
        kept.swapped = at.swapped();
        kept.keeper = at.keeper != 0;
        observer_.pickMade(kept);
        writeSlot(team, at.slot, player);
        ++picksMade_;
        return;
    }
    const PlayerRecord& drafted = *pool.playerRecord(player);
    std::array<int, kAttributeCount> ratings{};
    for (std::size_t a = 0; a < ratings.size(); ++a)
        ratings[a] = drafted.bytes[PlayerLayout::kActualOffset + a];
    // Kept in the list and shown from there: never copied. Kept only for
    // the files, it is shown from here and filed away.
    DraftPick shown;
    // The reference stays good to the end of the method because nothing else is added to picks_
    // before then.
    DraftPick& kept = filedOnly_ ? shown : picks_.emplace_back();
    kept = DraftPick{.team = team,
                     .teamName = inputs_.teamName(team),
                     .round = round,
                     .humanOwned = inputs_.info(team).isHuman(),
                     .player = player,
                     .record = drafted,
                     .fullName = inMemory_ ? std::string() : playerFullName(drafted),
                     .shortLabel = positionShortLabel(drafted.positionCode()),
                     .years = drafted.years(),
                     .ratings = ratings,
                     .number = picksMade_ + 1,
                     .rank = why.rank,
                     .score = why.score,
                     .reason = std::move(reason),
                     .pickInRound = at.pick,
                     .slot = at.slot,
                     .swapped = at.swapped(),
                     .keeper = at.keeper != 0};
    const DraftPick& pick = kept;
    observer_.pickMade(pick);
    if (!inMemory_) {
        statusText_.assign(pick.fullName).append(1, ' ').append(pick.shortLabel);
        observer_.statusChanged(statusText_);
        // The pick is counted before picksMade_ moves: with 2 picks made, the third sets this to
        // 3. A draft in memory leaves it at 0, so its report has no pick lines.
        reportLines_ = static_cast<std::size_t>(picksMade_) + 1;
    }
    writeSlot(team, at.slot, player);
    // The text was moved from the parameter into shown, so it is taken from there, and only after
    // the observer has seen it.
    if (filedOnly_) fileAway(pick, why, shown.reason, made);
    ++picksMade_;
}

void DraftRounds::writeSlot(int team, int slot, int player) {
    // The whole record is read, changed in one slot and written back, which keeps the team's other
    // slots. The player's number is stored with kPlayerBias added, and the sum must fit in 16
    // bits.
    TeamRecord record;
    league_.readTeam(team, record);
    record.setSlot(slot, static_cast<std::int16_t>(player + TeamLayout::kPlayerBias));
    league_.writeTeam(team, record);
}

// Stores only what the pool and the settings cannot give back later. The field text has two
// meanings, told apart by made: an index into givenReasons_ for a given reason, otherwise the
// offset of the pick's first label in filledLabels_.
void DraftRounds::fileAway(const DraftPick& pick, const PickReason& why, std::string& reason,
                           ReasonMade made) {
    FiledPick filed{.player = pick.player,
                    .rank = pick.rank,
                    .score = pick.score,
                    .taken = why.taken,
                    .filled = why.filled,
                    .noPosition = why.noPosition,
                    .team = static_cast<std::int16_t>(pick.team),
                    .round = static_cast<std::int16_t>(pick.round),
                    .made = made,
                    .humanOwned = pick.humanOwned,
                    .ownNeedsFilled = why.ownNeedsFilled};
    if (made == ReasonMade::Given) {
        filed.text = static_cast<std::uint32_t>(givenReasons_.size());
        givenReasons_.push_back(std::move(reason));
    } else if (!why.filledPositions.empty()) {
        // A short label, once for each category: a few bytes.
        filed.text = static_cast<std::uint32_t>(filledLabels_.size());
        filed.filledCount = static_cast<std::uint16_t>(why.filledPositions.size());
        for (const std::string& label : why.filledPositions) {
            // Each label is stored as a length byte and then its characters, so it is cut at 255
            // to fit. "AB" and "C" take 5 bytes: 2, A, B, 1, C. If they start at offset 0, the
            // next pick's labels start at 5.
            const std::string_view kept = std::string_view(label).substr(0, 255);
            filledLabels_ += static_cast<char>(kept.size());
            filledLabels_ += kept;
        }
    }
    filed_.push_back(filed);
}

// With filedOnly_ each call fills the same scratch_ again, so a caller must finish with one pick,
// or copy it, before asking for the next.
const DraftPick& DraftRounds::filedPick(std::size_t i) const {
    if (!filedOnly_) return picks_[i];
    const FiledPick& filed = filed_[i];
    // The pool keeps its records until the draft's files are written.
    const PlayerRecord& record = *inputs_.pool().playerRecord(filed.player);
    DraftPick& pick = scratch_;
    pick.team = filed.team;
    pick.teamName = inputs_.teamName(filed.team);
    pick.round = filed.round;
    pick.humanOwned = filed.humanOwned;
    pick.player = filed.player;
    pick.record = record;
    pick.fullName = playerFullName(record);
    pick.shortLabel = positionShortLabel(record.positionCode());
    pick.years = record.years();
    for (std::size_t a = 0; a < pick.ratings.size(); ++a)
        pick.ratings[a] = record.bytes[PlayerLayout::kActualOffset + a];
    // Not stored, since picks are filed in the order they are made: entry 0 is pick number 1.
    pick.number = static_cast<int>(i) + 1;
    pick.rank = filed.rank;
    pick.score = filed.score;
    if (filed.made == ReasonMade::Given) {
        pick.reason = givenReasons_[filed.text];
    } else {
        // Rebuilds the reason with the functions takeTurn uses, from the same counts. A varied
        // text also depends on the seed, so settings_.seed must not change between the pick and
        // the writing.
        PickReason why{.rank = filed.rank,
                       .score = filed.score,
                       .taken = filed.taken,
                       .filled = filed.filled,
                       .noPosition = filed.noPosition,
                       .ownNeedsFilled = filed.ownNeedsFilled,
                       .filledPositions = {}};
        for (std::size_t at = filed.text, n = 0; n < filed.filledCount; ++n) {
            // Read as unsigned because char may be signed: a length of 200 would otherwise come
            // back as -56.
            const auto size = static_cast<unsigned char>(filledLabels_[at]);
            why.filledPositions.emplace_back(filledLabels_, at + 1, size);
            // Steps over the length byte and the label: from offset 0, a label of 2 characters
            // leads to offset 3.
            at += 1 + size;
        }
        pick.reason = filed.made == ReasonMade::Varied ? variedPickReason(why, settings_.seed)
                                                       : profilePickReason(why);
    }
    return pick;
}

// The counts are fixed at this call, but the function reads through this object, which must
// outlive the result and not be started again while it is in use.
FiledPicks DraftRounds::filed() const {
    return {filedOnly_ ? filed_.size() : picks_.size(), reportLines_,
            [this](std::size_t i) -> const DraftPick& { return filedPick(i); }};
}

}  // namespace zandrel
