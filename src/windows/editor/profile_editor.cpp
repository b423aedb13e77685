/*
 * Hands AppState's editorProfile on by reference, so the state must outlive the form.
 */
#include "windows/editor/profile_editor.h"

#include "windows/app_state.h"
#include "windows/editor/define_window.h"

namespace zandrel {

void registerProfileEditor(App& app, AppState& state) {
    registerDefineWindow(app, state.editorProfile);
}

}  // namespace zandrel
