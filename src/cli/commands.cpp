/*
 * Holds the table of subcommands and looks typed words up in it. findCliCommand takes a word only
 * as the table spells it, while nearestCliCommand measures it against each name with editDistance
 * and gives the closest within a limit. Both return pointers into the table, which is built once
 * and never changed, so they stay good until the program exits.
 */
#include "cli/commands.h"

#include <algorithm>
#include <vector>

#include "cli/draft_command.h"
#include "cli/live/board_command.h"
#include "cli/live/host_command.h"
#include "cli/live/join_command.h"
#include "cli/mock/mock_command.h"
#include "cli/play/play_command.h"
#include "cli/profile_command.h"
#include "cli/roster_command.h"
#include "cli/sample_command.h"
#include "cli/teams_command.h"

namespace zandrel {

const std::vector<CliCommand>& cliCommands() {
    // Built on the first call; the order of the rows also settles ties in nearestCliCommand.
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
        {"host", "run a draft room: each seated team played from its coach's terminal",
         runHostCommand},
        {"join", "take your seat in the draft room of a league's host", runJoinCommand},
    };
    return commands;
}

const CliCommand* findCliCommand(const std::string& name) {
    // Case counts here: "Draft" is not found, though nearestCliCommand puts it at distance 0 from
    // "draft".
    for (const auto& command : cliCommands())
        if (name == command.name) return &command;
    return nullptr;
}

namespace {

// Optimal string alignment distance: Levenshtein's with a swap of two
// neighbours as one step ("rsoter").
std::size_t editDistance(const std::string& a, const std::string& b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const std::size_t n = a.size(), m = b.size();
    // d[i][j] is the distance between the first i letters of a and the first j of b.
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // With "rsoter" and "roster" at i = j = 3, "so" faces "os", so the cell becomes
            // d[1][1] + 1 = 1 instead of 2.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

}  // namespace

const CliCommand* nearestCliCommand(const std::string& word) {
    if (word.empty() || word.size() > 40) return nullptr;
    const CliCommand* best = nullptr;
    // One more than the largest distance accepted, as the test below is strict: six letters allow
    // 2, so this starts at 3. On a tie the earlier row stays.
    std::size_t bestDistance = std::max<std::size_t>(1, word.size() / 3) + 1;
    for (const CliCommand& command : cliCommands()) {
        const std::size_t d = editDistance(word, command.name);
        if (d < bestDistance) {
            best = &command;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace zandrel
