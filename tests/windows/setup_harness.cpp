/*
 * Drives the set-up windows as a user would, on a headless screen. The script helpers only queue
 * keys and clicks in the backend; nothing reaches a window until run() pumps the App. Click
 * positions are worked out from the static layouts, while results are read back from the presented
 * frame, the live labels or the shared AppState. Helpers that end in run() can be called one after
 * another, each finding the windows as the last one left them.
 */
#include "windows/setup_harness.h"

#include <filesystem>
#include <stdexcept>

#include "ui/dialogs/standard_dialogs.h"
#include "windows/all_layouts.h"
#include "windows/makedrft/makedrft_window.h"
#include "windows/order/order_window.h"
#include "windows/picktable/picktable_window.h"

namespace zandrel {

SetupHarness::SetupHarness() {
    useStandardDialogs(app);
    // The same temporary directory that writeLeague() fills.
    state.settings.workingDirectory = dir.path();
    registerOrderWindow(app, state);
    registerMakedrftWindow(app, state);
    registerPicktableWindow(app, state);
    // The main window and the Draft window without their behaviour: here
    // they only have to be there to be shown.
    app.registerForm(zandrelLayout());
    app.registerForm(draftLayout());
}

std::string SetupHarness::writeLeague(const std::vector<std::string>& names,
                                      const std::string& subdir, const std::string& base) {
    LeagueBuilder builder;
    builder.addBytes("LEAGUE HEADER");
    int player = builder.addPlayer(0);
    // Every team gets the same single player, so leagues differ only in their team names.
    for (const std::string& name : names) builder.addTeam(name, {slotFor(player)});
    if (subdir.empty()) return builder.writeTo(dir, base);
    // LeagueBuilder writes into a TempDir only; move its files below.
    std::string written = builder.writeTo(dir, base);
    std::string into = dir.file(subdir);
    std::filesystem::create_directories(into);
    // The two files share a base name and move together; nothing stays behind in the top
    // directory.
    for (const char* ext : {".LGE", ".PYR"})
        std::filesystem::rename(dir.file(base + ext), into + "/" + base + ext);
    (void)written;
    return into + "/" + base + ".LGE";
}

Form& SetupHarness::showOrder() {
    Form& order = app.form("Order");
    order.show();
    return order;
}

// More input may be queued after a run and run again; with nothing queued this only flushes.
void SetupHarness::run() {
    while (!backend.scriptDone()) app.pumpOnce();
    // The last frame presented was painted before the last event.
    app.flush();
}

void SetupHarness::chooseFile(const std::string& typed) {
    backend.pauseThenText(typed);
    backend.pauseThenKey(Key::Enter);
}

// The cell is computed when the click is queued, from the layout alone, so the form need not be
// shown yet.
void SetupHarness::clickControl(const std::string& form, const std::string& name, int index) {
    const ScreenCell at = cellOf(form, name, index);
    backend.pauseThenClick(at.row, at.col);
}

void SetupHarness::doubleClickControl(const std::string& form, const std::string& name, int index) {
    const ScreenCell at = cellOf(form, name, index);
    backend.pauseThenDoubleClick(at.row, at.col);
}

void SetupHarness::loadLeague(const std::string& leaguePath) {
    // An Order window already on screen is kept, so a second league can be loaded into it.
    if (!visible("Order")) showOrder();
    clickControl("Order", "Command2");
    chooseFile(leaguePath);
    run();
}

void SetupHarness::clickOrderRows(const std::vector<int>& rows) {
    for (int row : rows) clickControl("Order", "Label1", row);
    run();
}

void SetupHarness::continueToMakedrft() {
    clickControl("Order", "Command1", 0);
    run();
}

namespace {

// An unknown name throws, so a mistyped form fails the test instead of clicking some other cell.
const FormLayout& layoutOf(const std::string& form) {
    for (const FormLayout* layout : allLayouts())
        if (layout->name == form) return *layout;
    throw std::logic_error("no layout " + form);
}

const ControlLayout& controlOf(const FormLayout& layout, std::string_view name, int index) {
    for (const ControlLayout& control : layout.controls)
        if (control.name == name && control.index == index) return control;
    throw std::logic_error("no control " + std::string(name));
}

}  // namespace

ScreenCell SetupHarness::cellOf(const std::string& form, const std::string& name, int index) {
    const FormLayout& layout = layoutOf(form);
    const int frame = layout.border == WindowBorder::None ? 0 : 1;
    // A border takes one cell on each side and a menu bar one row. With top 2, left 5, a border
    // and menus, the inside starts at row 4, column 6.
    ScreenCell at{layout.top + frame + (layout.menus.empty() ? 0 : 1), layout.left + frame};
    const ControlLayout& control = controlOf(layout, name, index);
    if (!control.container.empty()) {
        // The container is looked up without an index and placed directly on the form. Its own
        // frame adds one more cell: from (4, 6), a container at (3, 1) moves the origin to (8, 8).
        const ControlLayout& container = controlOf(layout, control.container, kNoIndex);
        at.row += container.top + 1;
        at.col += container.left + 1;
    }
    at.row += control.top;
    at.col += control.left;
    return at;
}

bool SetupHarness::everShown(const std::string& text) const { return backend.everShowed(text); }

std::string SetupHarness::screen() const {
    std::string out;
    for (int r = 0; r < kScreenRows; ++r) {
        out += (r < 10 ? " " : "") + std::to_string(r) + "|" + backend.row(r) + "|\n";
    }
    return out;
}

std::string SetupHarness::textAt(const ScreenCell& at, int width) const {
    return backend.row(at.row).substr(static_cast<std::size_t>(at.col),
                                      static_cast<std::size_t>(width));
}

bool SetupHarness::showsRed(const ScreenCell& at) const {
    // The focused row is drawn in reverse, so its red is the background.
    const Cell& cell = backend.frame().at(at.row, at.col);
    return cell.fore == Color::Red || cell.back == Color::Red;
}

// Hidden labels are skipped, so a position in the result equals the label's index only while no
// earlier row is hidden.
std::vector<std::string> SetupHarness::shownRows(const std::string& form, const std::string& name) {
    std::vector<std::string> rows;
    Form& f = app.form(form);
    for (int k : f.indices(name)) {
        Label& label = f.label(name, k);
        if (label.visible()) rows.push_back(label.shownCaption());
    }
    return rows;
}

// Entry 0 is dropped, so the result's first element is DraftOrder(1); the source must hold at
// least that entry 0.
std::vector<int> SetupHarness::draftOrder() const {
    return {state.draftOrder.begin() + 1, state.draftOrder.end()};
}

}  // namespace zandrel
