#pragma once
// The web board's page and script, embedded in the program: nothing is
// fetched from elsewhere (no script, style or font of another site), and the
// script writes every name as text, never as markup.
#include <string>

namespace zandrel {

const std::string& webBoardPage();    // "/", text/html
const std::string& webBoardScript();  // "/board.js"

}  // namespace zandrel
