#pragma once
// What the Trade window shows and does, whoever holds the draft: a pick of
// a team this screen plays offered for another seated team's pick, and the
// offers waiting, which the team offered accepts or declines. The desk
// decides: which picks may change hands (both still to be made), who may
// answer, what an accepted trade does to the pick table. The window only
// asks it.
#include <string>
#include <vector>

#include "engine/draft/draft_settings.h"

namespace zandrel {

struct TradeOfferShown {
    int id = 0;
    int fromTeam = 0;      // the team that offers
    std::string fromName;  // code page 437
    int toTeam = 0;        // the team offered the trade
    std::string toName;
    PickRef give;  // the offering team's pick
    PickRef get;   // the other team's
    // Offered to a team this screen plays: its Accept and Decline answer it.
    bool mayAnswer = false;
};

class TradeDesk {
  public:
    virtual ~TradeDesk() = default;
    // The offers waiting for an answer, oldest first.
    virtual std::vector<TradeOfferShown> offers() = 0;
    // Each returns "" when done, otherwise why not, one line in the
    // window's words ("Round 9 Has No Pick 2:30", "Pick 1:4 Has Been Made").
    virtual std::string offer(const PickRef& give, const PickRef& get) = 0;
    virtual std::string accept(int id) = 0;
    virtual std::string decline(int id) = 0;
    // Whether an offer made here is the trade itself, made at once (the
    // commissioner's swap of any two picks still to be made): the window
    // then says "Swapped R:T With R:T".
    virtual bool swapsAtOnce() const { return false; }
};

}  // namespace zandrel
