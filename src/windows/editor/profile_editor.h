#pragma once

namespace zandrel {
// The profile editor's place in the windowed program.
class App;
struct AppState;

// Registers form "Define" working on the program-wide editor profile.
void registerProfileEditor(App& app, AppState& state);

}  // namespace zandrel
