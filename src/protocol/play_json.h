#pragma once
// The line draft for programs (--protocol json): one JSON object per line
// each way. Out, events named by their "event" field ("start", "pick",
// "computer_picks", "turn", "players", "needs", "roster", "board", "undone",
// "redone", "error", "help", "done", "quit"); in, commands of one key each
// ({"take":922}, {"follow":true}, {"best":{"position":"QB","count":3}} ...).
// The README lists every field. A line that is not such a command gets an
// "error" event and changes nothing; a take is not asked about again. The
// events are written by appends (json_writer.h); PlayJsonReference writes
// them through the JSON library, as the tests compare.
#include <istream>
#include <ostream>

#include "protocol/play_protocol.h"

namespace zandrel {

class PlayJson : public PlayProtocol {
  public:
    PlayJson(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

    void started(const PlayStart& start) override;
    void picked(const DraftPick& pick) override;
    void counted(int count, int lastPick) override;
    void turn(const PlayTurn& turn) override;
    void players(const std::string& what, const std::vector<PlayPlayer>& list) override;
    void needs(int team, const std::string& teamName, const PlayNeeds& needs) override;
    void queue(int team, const std::string& teamName, const std::vector<PlayPlayer>& list,
               const std::vector<bool>& available, const PlayQueueSwitches& switches) override;
    void roster(int team, const std::string& teamName,
                const std::vector<const DraftPick*>& picks) override;
    void board(int round, const std::vector<const DraftPick*>& picks) override;
    void undone(const DraftPick& pick) override;
    void redone(const PlayPlayer& player) override;
    void refused(const std::string& why, bool help) override;
    void help() override;
    void ended(const PlayEnd& end) override;
    PlayRequest next(const PlayTurn& turn) override;
    bool confirm(const PlayPlayer& /*player*/, bool& /*end*/) override { return true; }
    bool writable() const override { return out_.good(); }

  protected:
    // The line being written, emptied for the next event; sent with its end.
    std::string& begin() {
        line_.clear();
        return line_;
    }
    void send();

    std::istream& in_;
    std::ostream& out_;

  private:
    std::string line_;
};

// One line of input as a request.
PlayRequest parsePlayJson(const std::string& line);

}  // namespace zandrel
