#pragma once
// A draft that will not start. `what()` is the message to show (lines joined
// with "\r"); when it is thrown nothing has been written anywhere.
#include <stdexcept>
#include <string>

class DraftRefused : public std::runtime_error {
  public:
    enum class Reason {
        ProfileUnreadable,  // a team's profile is missing or shorter than a record
        MissingPlayer,      // a roster names a record the player file does not hold
        PoolTooSmall,       // fewer than 45 players per team; the program then ends
    };

    DraftRefused(Reason reason, const std::string& message)
        : std::runtime_error(message), reason_(reason) {}
    Reason reason() const { return reason_; }

  private:
    Reason reason_;
};
