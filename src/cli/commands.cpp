#include "cli/commands.h"

#include "cli/draft_command.h"
#include "cli/live/board_command.h"
#include "cli/mock/mock_command.h"
#include "cli/play/play_command.h"
#include "cli/profile_command.h"
#include "cli/roster_command.h"
#include "cli/sample_command.h"
#include "cli/teams_command.h"

namespace zandrel {

const std::vector<CliCommand>& cliCommands() {
    static const std::vector<CliCommand> commands = {
        {"sample", "write a sample league (SAMPLE.LGE, SAMPLE.PYR) and DEFAULT.DPR",
         runSampleCommand},
        {"teams", "list the teams of a league with their rostered players", runTeamsCommand},
        {"roster", "print the roster listing of one team of a league", runRosterCommand},
        {"profile", "show a drafting profile as a table", runProfileCommand},
        {"draft", "draft a league without a screen, every team computer-owned", runDraftCommand},
        {"mock", "run many drafts of a league in memory: where each player goes", runMockCommand},
        {"play", "draft a league in plain lines, human-owned teams answering", runPlayCommand},
        {"board", "serve the board of a league's draft as a live web page", runBoardCommand},
    };
    return commands;
}

const CliCommand* findCliCommand(const std::string& name) {
    for (const auto& command : cliCommands())
        if (name == command.name) return &command;
    return nullptr;
}

}  // namespace zandrel
