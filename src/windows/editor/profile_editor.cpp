#include "windows/editor/profile_editor.h"

#include "app/app_state.h"
#include "windows/editor/define_window.h"

void registerProfileEditor(App& app, AppState& state) {
    registerDefineWindow(app, state.editorProfile);
}
