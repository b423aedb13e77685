#pragma once
// The line draft's JSON events built as values of the JSON library and
// dumped: the reference the tests hold PlayJson's writer to, byte for byte.
// What it costs, a whole `zandrel play --protocol json` of a 28-team league
// with one human team (45 turns), is in PlayJson's commit; nothing but the
// tests uses it.
#include "protocol/play_json.h"

namespace zandrel {

class PlayJsonReference : public PlayJson {
  public:
    using PlayJson::PlayJson;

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
};

}  // namespace zandrel
