#pragma once
// A draft that will not start. `what()` is the message to show (lines joined
// with "\r"), its last line saying that the league file is unchanged: when it
// is thrown nothing has been written anywhere.
#include <stdexcept>
#include <string>

namespace zandrel {

class DraftRefused : public std::runtime_error {
  public:
    enum class Reason {
        ProfileUnreadable,  // a team's profile is missing or shorter than a record
        MissingPlayer,      // a roster names a record the player file does not hold
        PoolTooSmall,       // fewer than 45 players per team; the program then ends
        OutputUnwritable,   // a file the draft writes could not be replaced
        NoPickPossible,     // the rounds ran and no team could make a single pick
        Unfinished,         // the league has the journal of an unfinished draft
        Busy,               // another program is drafting the league
        JournalUnfit,       // a resumed journal's answers are not this draft's turns
        PickTableInvalid,   // the pick table, a swap or a keeper cannot be
    };

    DraftRefused(Reason reason, const std::string& message)
        : std::runtime_error(message + "\r" + kLeagueUnchanged), reason_(reason) {}
    Reason reason() const { return reason_; }

    static constexpr const char* kLeagueUnchanged = "The League File Is Unchanged";

  private:
    Reason reason_;
};

}  // namespace zandrel
