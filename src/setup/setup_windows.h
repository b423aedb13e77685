#pragma once
// The draft set-up windows, Order and Makedrft, registered with their
// behaviour.
class App;
struct AppState;

void registerSetupWindows(App& app, AppState& state);
