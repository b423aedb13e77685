/*
 * Recognises a request for help only when it stands alone.
 */
#include "cli/base/exit_codes.h"

namespace zandrel {

bool wantsHelp(const std::vector<std::string>& args) {
    return args.size() == 1 && (args[0] == "--help" || args[0] == "-h");
}

}  // namespace zandrel
