/*
 * Registers the define window with the editor profile kept in AppState.
 */
#include "profiles/profile_editor.h"

#include "profiles/define_window.h"
#include "shell/app_state.h"

void registerProfileEditor(App& app, AppState& state) {
    registerDefineWindow(app, state.editorProfile);
}
