#pragma once
// The window system's own boxes, handed to an App: an error that escapes an
// event handler is shown in a message box with its text, and F1 opens the
// Keys box of the window in front. Every App the program or a test runs
// windows in is set up with it.
namespace zandrel {

class App;

void useStandardDialogs(App& app);

}  // namespace zandrel
