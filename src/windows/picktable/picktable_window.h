#pragma once
// The "Pick Table" window, opened from Set Team And Draft Parameters: the
// next draft's pick table as the draft order, the type, the swaps and the
// keepers of the set-up make it. Choosing two picks (a click or Enter on
// each, as the draft order window swaps teams) swaps their holders; the
// roster list holds the template roster of the team holding the pick under
// the cursor, whose player that pick can keep. Everything goes straight into
// the set-up's settings; the set-up keeps them in NAME.PKT when confirmed.
#include <memory>

namespace zandrel {

class App;
class Form;
struct AppState;

void registerPicktableWindow(App& app, AppState& state);

// Shows the window modally over the set-up.
void showPickTable(App& app);

}  // namespace zandrel
