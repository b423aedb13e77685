#pragma once
// zandrel board LEAGUE.LGE --web [ADDR:]PORT: the board of the league's
// draft as a web page, whichever program drafts it, read from its journal as
// it grows; nothing is written and no lock is taken.
#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zandrel {

int runBoardCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

class BoardClock;

// The same, serving until `stop` is set (a signal, or a test). `ready` is
// called with the port once the server answers. `clock`: the pick clock of
// the room that runs the draft, when the board is beside it.
int runBoard(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const std::atomic<bool>& stop, const std::function<void(int)>& ready = {},
             BoardClock* clock = nullptr);

}  // namespace zandrel
