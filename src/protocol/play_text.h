#pragma once
// The line draft in plain lines, for a person (a screen reader reads them
// as they come) or a script: one line per pick, a short block per human
// turn, a prompt ending in "> ", commands as words whose first letters are
// enough where they are unique. No colour, no cursor movement, no control
// byte; every line is complete in itself and, where it can be, at most 80
// columns.
#include <istream>
#include <ostream>

#include "protocol/play_protocol.h"

namespace zandrel {

class PlayText : public PlayProtocol {
  public:
    // promptEndsLine: a prompt is followed by a line end (input that is not
    // a terminal, where no typed line completes it).
    PlayText(std::istream& in, std::ostream& out, bool promptEndsLine)
        : in_(in), out_(out), promptEndsLine_(promptEndsLine) {}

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
    bool confirm(const PlayPlayer& player, bool& end) override;
    bool writable() const override { return out_.good(); }

  private:
    void prompt(const std::string& text);

    std::istream& in_;
    std::ostream& out_;
    bool promptEndsLine_;
};

// One typed line as a request (an empty line is Invalid with no text).
PlayRequest parsePlayLine(const std::string& line);

// The prompt of a turn: "Stags, round 3, pick 41> ".
std::string playPromptOf(const PlayTurn& turn);

// The first line of help: what an unknown command is answered with too.
extern const char* const kPlayHelpFirstLine;

}  // namespace zandrel
