// The stored window layouts against the windows as they were drawn up,
// and the rules every layout must keep so forms can be built from them.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "league/league_file.h"
#include "windows/all_layouts.h"

namespace zandrel {

namespace {

// The window's colour.
constexpr std::optional<Color> I{};
constexpr int N = kNoIndex;
using C = ControlClass;

// Name and index must both match, so looking up an array's name with kNoIndex finds nothing, and
// null is returned. The pointer leads into the form's own control list, not to a copy. The
// consistency check below relies on that when it compares two addresses to see which control comes
// first.
const ControlLayout* findControl(const FormLayout& form, std::string_view name, int index) {
    for (const auto& c : form.controls) {
        if (c.name == name && c.index == index) return &c;
    }
    return nullptr;
}

// Gives "Label2(13)" for an array member and the bare name for a single control. The tab order is
// compared through this text, so two references count as equal when their names and indices are.
std::string refText(std::string_view name, int index) {
    std::string s(name);
    if (index != kNoIndex) s += "(" + std::to_string(index) + ")";
    return s;
}

// The expected values of a window itself. The rows of the table fill it by position, so its
// numbers and colours have to stay in the order declared here: two neighbours of the same type
// could be exchanged and still compile.
struct WindowRow {
    std::string_view caption;
    // Counted in character cells from the top left of a screen of 25 rows and 80 columns. Height
    // and width include the window's border.
    int top, left, height, width;
    WindowBorder border;
    bool controlBox, minButton, maxButton;
    Color back, fore;
    // Kept apart from the size: Eval and Board are maximised and already store 25 by 80, and
    // Makedrft stores the same size without being maximised.
    bool maximised;
    // The menu commands' captions in order, each ended by "|": a string, not a
    // vector, since GCC 12 at -O2 reports nested initializer lists of a table
    // this large as maybe used uninitialized.
    std::string_view menuCommands;
};

// The expected values of one control, filled by position like the window's. The enabled state has
// no member here, because the test asks it of each row alike.
struct ControlRow {
    std::string_view name;
    // kNoIndex for a single control. Indices may have gaps in what is listed, since an array is
    // represented by some of its members.
    int index;
    ControlClass cls;
    // Empty for a control placed directly in the window, otherwise the name of the frame it lies
    // in, or kWholeScreen for Eval's Panel1, which is placed at column 80.
    std::string_view container;
    // Counted from the first cell inside the container, not from the screen. A control at 0, 0 in
    // a frame therefore lies one row below and one column right of the frame's corner.
    int top, left, height, width;
    // The single character "*" stands for some text that is not prescribed. The test then only
    // asks that the caption is not empty.
    std::string_view caption;
    bool visible;
    // Without a value when the control stores no colour of its own and takes the window's.
    // Foreground comes first here, while WindowRow has the background first.
    std::optional<Color> fore, back;
};

// A run of the tab order: `name` with indices from..to (kNoIndex for one
// control that is no array).
struct TabRun {
    std::string_view name;
    // Both ends belong to the run, so {"Command1", 0, 3} stands for four stops.
    int from, to;
};

// What one window is expected to be: its own values, its controls and the order in which Tab
// visits them. Each entry becomes one test, named after the window.
struct WindowCase {
    std::string_view name;
    // A function, not a layout, so the stored layout is fetched when the test runs and not while
    // this table is being initialised.
    const FormLayout& (*layout)();
    WindowRow window;
    // Counts the whole window, including array members that have no row. Order has 62: 28 Label1,
    // 28 Label2 and six other controls. Together with the edge members this shows a member that
    // was dropped or added in the middle of an array.
    std::size_t controlCount;
    std::vector<ControlRow> controls;  // every plain control; arrays by their edge members
    // Left empty for Zandrel and Plswait, which are then required to have no tab order at all.
    std::vector<TabRun> tabOrder;
};

// A control's row reads name, index, class, container, then top, left, height, width, then
// caption, visibility, foreground and background. Where an array runs in two columns, the ends of
// both are listed: Order's Label2 has members 0 and 13 at column 0 and 14 and 27 at column 32, so
// a wrong start or step of either column shows. A change to a stored layout needs the matching
// change here, in the control count and in the tab runs as well if controls come or go.
const WindowCase kWindowCases[] = {
    {"Zandrel",
     zandrelLayout,
     {"ZANDREL - Draft Simulator For FPS: FOOTBALL PRO(tm)", 3, 7, 15, 63, WindowBorder::Sizable,
      false, false, false, Color::Green, Color::Black, false,
      "&Create / Modify Profile|&Start Draft|&About|E&xit|"},
     6,
     {
         {"Frame1", N, C::Frame, "", 1, 0, 11, 61, "", true, Color::Red, I},
         // Ours: the unfinished draft's line, shown only when there is one.
         {"Label3", N, C::Label, "Frame1", 3, 0, 2, 59, "", false, Color::White, I},
         {"Label1", N, C::Label, "Frame1", 0, 1, 3, 58, "*", true, Color::Black, Color::LightGray},
         {"Label2", 0, C::Label, "Frame1", 5, 14, 1, 29, "*", true, I, I},
         {"Label2", 1, C::Label, "Frame1", 6, 14, 1, 30, "*", true, I, I},
         {"Label2", 2, C::Label, "Frame1", 7, 14, 1, 30, "*", true, I, I},
     },
     {}},
    {"Order",
     orderLayout,
     {"Set Draft Order",
      1,
      13,
      23,
      57,
      WindowBorder::Sizable,
      true,
      true,
      true,
      Color::Green,
      Color::Black,
      false,
      {}},
     62,
     {
         // Ours: the draw by lot and its seed, in the free row under the teams.
         {"Command3", N, C::Button, "", 15, 0, 1, 16, "&Random Order", false, I, Color::Cyan},
         {"Label4", N, C::Label, "", 15, 18, 1, 26, "", false, I, I},
         {"Label2", 0, C::Label, "", 1, 0, 1, 3, "Label2", true, I, I},
         {"Label2", 13, C::Label, "", 14, 0, 1, 3, "Label2", true, I, I},
         {"Label2", 14, C::Label, "", 1, 32, 1, 3, "Label2", true, I, I},
         {"Label2", 27, C::Label, "", 14, 32, 1, 3, "Label2", true, I, I},
         {"Label1", 0, C::Label, "", 1, 4, 1, 17, "Label1", true, I, I},
         {"Label1", 13, C::Label, "", 14, 4, 1, 17, "Label1", true, I, I},
         {"Label1", 14, C::Label, "", 1, 36, 1, 17, "Label1", true, I, I},
         {"Label1", 27, C::Label, "", 14, 36, 1, 17, "Label1", true, I, I},
         {"Label3", N, C::Label, "", 16, 5, 2, 45,
          "Click On Two Teams To Swap Their Respective Positions in the Draft.", true, I, I},
         {"Command2", N, C::Button, "", 18, 0, 3, 22, "&Load Template League ", true, I, I},
         {"Command1", 1, C::Button, "", 18, 26, 3, 14, "&Abort", true, I, I},
         {"Command1", 0, C::Button, "", 18, 40, 3, 14, "&Continue >>", true, I, I},
     },
     {{"Command1", 0, 1}, {"Command2", N, N}, {"Command3", N, N}}},
    {"Makedrft",
     makedrftLayout,
     {"Set Team And Draft Parameters",
      0,
      0,
      25,
      80,
      WindowBorder::FixedSingle,
      false,
      false,
      false,
      Color::Green,
      Color::Black,
      false,
      {}},
     107,
     {
         {"Frame1", N, C::Frame, "", 0, 0, 16, 45, "[ Teams In Draft ]", true, Color::LightGray, I},
         // Ours: the mark of a human-owned team, in the last cell of its name.
         {"Label8", 0, C::Label, "Frame1", 0, 20, 1, 1, "*", false, Color::LightMagenta, I},
         {"Label8", 13, C::Label, "Frame1", 13, 20, 1, 1, "*", false, Color::LightMagenta, I},
         {"Label8", 14, C::Label, "Frame1", 0, 42, 1, 1, "*", false, Color::LightMagenta, I},
         {"Label8", 27, C::Label, "Frame1", 13, 42, 1, 1, "*", false, Color::LightMagenta, I},
         {"Label3", 0, C::Label, "Frame1", 0, 0, 1, 3, "Label3", true, I, I},
         {"Label3", 13, C::Label, "Frame1", 13, 0, 1, 3, "Label3", true, I, I},
         {"Label3", 14, C::Label, "Frame1", 0, 22, 1, 3, "Label3", true, I, I},
         {"Label3", 27, C::Label, "Frame1", 13, 22, 1, 3, "Label3", true, I, I},
         {"Label4", 0, C::Label, "Frame1", 0, 4, 1, 17, "Label4", true, Color::Black, I},
         {"Label4", 13, C::Label, "Frame1", 13, 4, 1, 17, "Label4", true, Color::Black, I},
         {"Label4", 14, C::Label, "Frame1", 0, 26, 1, 17, "Label4", true, Color::Black, I},
         {"Label4", 27, C::Label, "Frame1", 13, 26, 1, 17, "Label4", true, Color::Black, I},
         {"Label2", N, C::Label, "", 16, 1, 2, 43,
          "Click on a team in the list to change that team's drafting parameters.", true, I, I},
         {"Label6", N, C::Label, "", 18, 1, 1, 9, "Variance:", true, I, I},
         {"Combo4", N, C::ComboBox, "", 18, 11, 1, 10, "", true, Color::White, I},
         {"Label7", N, C::Label, "", 18, 22, 1, 5, "Seed:", true, I, I},
         {"Text1", N, C::TextBox, "", 18, 28, 1, 16, "", true, Color::White, Color::Blue},
         {"Frame2", N, C::Frame, "", 19, 0, 4, 22, "[ Draft Type ]", true, I, I},
         {"Combo2", N, C::ComboBox, "Frame2", 0, 0, 1, 20, "", true, Color::White, I},
         // The Pick Table window's button, in the free row under the type.
         {"Command4", N, C::Button, "Frame2", 1, 0, 1, 20, "*", true, I, I},
         {"Frame8", N, C::Frame, "", 19, 23, 4, 22, "[ CPU Picks ]", true, I, I},
         {"Combo3", N, C::ComboBox, "Frame8", 0, 0, 1, 20, "", true, Color::White, I},
         {"Label5", N, C::Label, "", 0, 45, 3, 33, "", true, Color::White, I},
         {"Frame3", N, C::Frame, "", 3, 45, 4, 33, "[ GM / Owner ]", true, I, I},
         // The seat's user, in the free row under the owner; Alt+E reaches it.
         {"Label9", N, C::Label, "Frame3", 1, 0, 1, 6, "S&eat :", true, I, I},
         {"Text2", N, C::TextBox, "Frame3", 1, 7, 1, 21, "", true, Color::White, Color::Blue},
         {"Combo1", N, C::ComboBox, "Frame3", 0, 0, 1, 28, "", true, Color::White, I},
         {"Frame4", N, C::Frame, "", 7, 45, 8, 33, "[ Drafting Profile ]", true, I, I},
         {"Label1", N, C::Label, "Frame4", 0, 0, 3, 31, "", true, Color::White, I},
         {"Command3", N, C::Button, "Frame4", 3, 0, 3, 31, "Load &Draft Profile", true, I, I},
         {"Frame6", N, C::Frame, "", 15, 45, 8, 33, "", true, I, I},
         {"Command2", 2, C::Button, "Frame6", 0, 2, 3, 28, "", true, I, I},
         {"Command2", 1, C::Button, "Frame6", 3, 2, 3, 13, "&Abort", true, I, I},
         {"Command2", 0, C::Button, "Frame6", 3, 17, 3, 14, "&Continue >>", true, I, I},
     },
     {{"Command3", N, N},
      {"Command2", 1, 1},
      {"Command2", 0, 0},
      {"Combo1", N, N},
      {"Combo2", N, N},
      {"Combo3", N, N},
      {"Command2", 2, 2},
      {"Combo4", N, N},
      {"Text1", N, N}}},
    {"Draft",
     draftLayout,
     {"Zandrel - Fantasy Draft Program for FPSF:PRO",
      0,
      0,
      25,
      80,
      WindowBorder::Sizable,
      false,
      false,
      false,
      Color::Green,
      Color::Black,
      true,
      {}},
     19,
     {
         {"Frame1", N, C::Frame, "", 0, 0, 11, 78, "[ Draft News ]", true, I, I},
         // Ours: the pick number, the next human turn, the last five picks.
         {"Label10", N, C::Label, "Frame1", 4, 57, 1, 19, "", true, Color::White, I},
         {"Label11", N, C::Label, "Frame1", 8, 42, 1, 34, "", false, Color::Yellow, I},
         {"Label12", N, C::Label, "", 18, 0, 5, 78, "", false, I, I},
         // Ours: a seated turn played at another terminal, the host waiting.
         {"Label13", N, C::Label, "", 12, 64, 6, 14, "", false, Color::Yellow, I},
         {"Label2", 0, C::Label, "Frame1", 1, 0, 1, 17, "Last Selection :", true, I, I},
         {"Label2", 1, C::Label, "Frame1", 1, 19, 1, 21, "", true, I, I},
         {"Label3", N, C::Label, "Frame1", 4, 0, 4, 39, "", true, Color::White, I},
         {"Frame4", N, C::Frame, "Frame1", 0, 40, 9, 1, "Frame4", true, I, I},
         {"Label1", 0, C::Label, "Frame1", 0, 42, 1, 15, "Current Team :", true, I, I},
         {"Label7", 0, C::Label, "Frame1", 0, 57, 1, 19, "", true, Color::White, I},
         {"Label1", 1, C::Label, "Frame1", 3, 42, 1, 14, "Round        :", true, I, I},
         {"Label7", 1, C::Label, "Frame1", 3, 57, 1, 19, "", true, Color::White, I},
         {"Label1", 2, C::Label, "Frame1", 6, 42, 1, 15, "Draft Type   :", true, I, I},
         {"Label7", 2, C::Label, "Frame1", 6, 57, 1, 19, "", true, Color::White, I},
         {"Label9", N, C::Label, "", 12, 0, 3, 17, "F: Fast-Forward To The Next Human Pick", false,
          I, I},
         {"Frame2", N, C::Frame, "", 18, 0, 5, 78, "[ Draft Control ]", true, I, I},
         {"Command1", 5, C::Button, "Frame2", 0, 1, 3, 23, "&Start ", true, I, I},
         {"Command1", 1, C::Button, "Frame2", 0, 53, 3, 23, "E&xit", true, I, I},
     },
     {{"Command1", 1, 1}, {"Command1", 5, 5}}},
    {"Ack",
     ackLayout,
     {"Draft Selection",
      10,
      18,
      10,
      46,
      WindowBorder::Sizable,
      true,
      true,
      true,
      Color::Magenta,
      Color::Black,
      false,
      {}},
     15,
     {
         {"Label1", N, C::Label, "", 1, 2, 1, 27, "Label1", true, I, I},
         {"Label5", N, C::Label, "", 1, 30, 1, 8, "Years :", true, I, I},
         {"Label4", N, C::Label, "", 1, 38, 1, 3, "Label4", true, I, I},
         {"Label2", N, C::Label, "", 3, 8, 1, 30, "AC  AG  DI  EN  HA  IN  SP  ST ", true, I, I},
         {"Label3", 0, C::Label, "", 4, 8, 1, 3, "Label3", true, I, I},
         {"Label3", 7, C::Label, "", 4, 36, 1, 3, "Label3", true, I, I},
         {"Command1", N, C::Button, "", 5, 33, 3, 10, "&Ok", true, I, I},
         // Ours: what F and B do, for the mouse.
         {"Command2", N, C::Button, "", 5, 1, 3, 16, "&Fast-Forward", true, I, I},
         {"Command3", N, C::Button, "", 5, 18, 3, 11, "&Board", true, I, I},
     },
     {{"Command1", N, N}, {"Command2", N, N}, {"Command3", N, N}}},
    {"Plswait",
     plswaitLayout,
     {"System Message",
      8,
      20,
      8,
      42,
      WindowBorder::Sizable,
      true,
      false,
      false,
      Color::LightGray,
      Color::Black,
      false,
      {}},
     2,
     {
         {"Label1", N, C::Label, "", 1, 1, 1, 37, "", true, I, I},
         {"Gage", N, C::Gauge, "", 3, 1, 3, 37, "", true, Color::Black, Color::LightGray},
     },
     {}},
    {"Eval",
     evalLayout,
     {"Player Evaluation",
      0,
      0,
      25,
      80,
      WindowBorder::Sizable,
      false,
      false,
      false,
      Color::Green,
      Color::White,
      true,
      {}},
     72,
     {
         {"Label1", 0, C::Label, "", 0, 3, 1, 1, "", true, Color::Black, I},
         {"Label1", 1, C::Label, "", 0, 17, 1, 1, "", true, Color::Black, I},
         {"List1", N, C::ListBox, "", 1, 0, 17, 22, "", true, Color::White, Color::Blue},
         {"Label7", 1, C::Label, "", 1, 37, 1, 24, "[ Position To Evaluate ]", true, Color::Black,
          I},
         {"Command2", 0, C::Button, "", 2, 22, 3, 6, "QB", true, I, Color::Cyan},
         {"Command2", 1, C::Button, "", 2, 28, 3, 6, "RB", true, I, Color::Cyan},
         {"Command2", 2, C::Button, "", 2, 34, 3, 5, "R ", true, I, Color::Cyan},
         {"Command2", 3, C::Button, "", 2, 39, 3, 6, "G/T  ", true, I, Color::Cyan},
         {"Command2", 9, C::Button, "", 2, 45, 3, 5, "C ", true, I, Color::Cyan},
         {"Command2", 4, C::Button, "", 2, 50, 3, 6, "DL", true, I, Color::Cyan},
         {"Command2", 5, C::Button, "", 2, 56, 3, 6, "LB", true, I, Color::Cyan},
         {"Command2", 6, C::Button, "", 2, 62, 3, 6, "DB", true, I, Color::Cyan},
         {"Command2", 7, C::Button, "", 2, 68, 3, 5, "P ", true, I, Color::Cyan},
         {"Command2", 8, C::Button, "", 2, 73, 3, 5, "K ", true, I, Color::Cyan},
         {"Label7", 0, C::Label, "", 6, 40, 1, 19, "[ Sort List By .. ]", true, Color::Black, I},
         {"Command3", 0, C::Button, "", 7, 23, 3, 4, "AC", true, I, Color::Magenta},
         {"Command3", 3, C::Button, "", 7, 38, 3, 4, "EN", true, I, Color::Magenta},
         {"Command3", 7, C::Button, "", 7, 58, 3, 4, "ST", true, I, Color::Magenta},
         {"Command3", 8, C::Button, "", 7, 63, 3, 15, "Profile Stats", true, I, Color::Magenta},
         {"Label8", N, C::Label, "", 11, 26, 1, 50, "Loading Data - Please Wait", false, I,
          Color::Red},
         {"Command1", 0, C::Button, "", 12, 23, 3, 12, "&Select", true, I, I},
         {"Command1", 2, C::Button, "", 12, 43, 3, 13, "See &Advice", true, I, I},
         {"Command1", 1, C::Button, "", 12, 62, 3, 16, "&Follow Profile", true, I, I},
         {"Command1", 4, C::Button, "", 15, 38, 3, 23, "&View Current Roster", true, I, I},
         {"Command1", 3, C::Button, "", 20, 62, 3, 16, "&Quit", true, I, I},
         {"Command4", 0, C::Button, "", 15, 62, 3, 16, "&Undo Pick", true, I, I},
         {"Command4", 1, C::Button, "", 15, 23, 3, 14, "&Redo Pick", true, I, I},
         {"Command1", 5, C::Button, "", 12, 35, 3, 8, "&Board", true, I, I},
         {"Frame1", N, C::Frame, "", 18, 0, 5, 62, "", true, Color::Black, Color::LightRed},
         {"Label4", N, C::Label, "Frame1", 0, 0, 1, 19, "Player ------------", true, Color::Black,
          Color::LightRed},
         {"Frame2", N, C::Frame, "Frame1", 0, 19, 7, 1, "Frame2", true, Color::Black,
          Color::LightRed},
         {"Label6", N, C::Label, "Frame1", 0, 20, 1, 3, "Pos", true, Color::Black, Color::LightRed},
         {"Label5", 0, C::Label, "Frame1", 0, 25, 1, 3, "AC", true, Color::Black, Color::LightRed},
         {"Label5", 5, C::Label, "Frame1", 0, 45, 1, 3, "IN", true, Color::Black, Color::LightRed},
         {"Label5", 7, C::Label, "Frame1", 0, 53, 1, 3, "ST", true, Color::Black, Color::LightRed},
         {"Label5", 8, C::Label, "Frame1", 0, 57, 1, 3, "YRS", true, Color::Black, Color::LightRed},
         {"Label2", N, C::Label, "Frame1", 2, 0, 1, 19, "", true, I, Color::LightRed},
         {"Label3", 8, C::Label, "Frame1", 2, 20, 1, 3, "", true, I, Color::LightRed},
         {"Label3", 0, C::Label, "Frame1", 2, 25, 1, 3, "", true, I, Color::LightRed},
         {"Label3", 7, C::Label, "Frame1", 2, 53, 1, 3, "", true, I, Color::LightRed},
         {"Label3", 9, C::Label, "Frame1", 2, 57, 1, 3, "", true, I, Color::LightRed},
         {"Label14", N, C::Label, "Frame1", 1, 21, 1, 39, "", true, Color::Black, Color::LightRed},
         {"Label9", N, C::Label, "", 0, 23, 1, 29, "", true, Color::Black, I},
         {"Label10", N, C::Label, "", 5, 22, 1, 56, "", true, I, I},
         {"Command5", 0, C::Button, "", 10, 23, 1, 7, "S&core", false, I, Color::Cyan},
         {"Command5", 4, C::Button, "", 10, 52, 1, 26, "Au&to-Pick From Queue: Off", false, I,
          Color::Cyan},
         {"Command5", 5, C::Button, "", 0, 53, 1, 25, "Auto-&Draft The Rest: Off", false, I,
          Color::Cyan},
         {"Label11", N, C::Label, "", 11, 23, 1, 55, "", true, I, I},
         {"Label12", 1, C::Label, "", 19, 62, 1, 16, "", true, I, I},
         // Ours: the Trade window, in a draft that takes trades.
         {"Command6", N, C::Button, "", 6, 62, 1, 16, "Trade P&icks...", false, I, Color::Cyan},
         // Ours: the Chat window, in a draft room.
         {"Command7", N, C::Button, "", 6, 23, 1, 12, "C&hat...", false, I, Color::Cyan},
         {"Panel1", N, C::PaintBox, kWholeScreen, 0, 80, 25, 1, "", false, Color::White,
          Color::Blue},
     },
     {{"List1", N, N},
      {"Command1", 0, 1},
      {"Command2", 0, 8},
      {"Command1", 2, 3},
      {"Command3", 0, 7},
      {"Command2", 9, 9},
      {"Command1", 4, 4},
      {"Command3", 8, 8},
      {"Command4", 0, 1},
      {"Command1", 5, 5},
      {"Command5", 0, 5}}},
    {"Board",
     boardLayout,
     {"Draft Board",
      0,
      0,
      25,
      80,
      WindowBorder::Sizable,
      false,
      false,
      false,
      Color::Black,
      Color::LightGray,
      true,
      {}},
     15,
     {
         {"Label1", 0, C::Label, "", 0, 0, 1, 11, "Positions :", true, I, I},
         {"Label1", 1, C::Label, "", 0, 12, 1, 2, "QB", true, Color::LightRed, I},
         {"Label1", 10, C::Label, "", 0, 46, 1, 1, "P", true, Color::Magenta, I},
         {"Label3", N, C::Label, "", 0, 50, 1, 28, "", true, Color::DarkGray, I},
         {"Board1", N, C::PaintBox, "", 1, 0, 18, 78, "", true, Color::LightGray, Color::Black},
         {"Label2", N, C::Label, "", 19, 0, 4, 66, "", true, Color::White, I},
         {"Command1", N, C::Button, "", 20, 67, 3, 11, "E&xit", true, Color::Black,
          Color::LightGray},
     },
     {{"Board1", N, N}, {"Command1", N, N}}},
    {"Picktable",
     picktableLayout,
     {"Pick Table",
      0,
      0,
      25,
      80,
      WindowBorder::FixedSingle,
      false,
      false,
      false,
      Color::Green,
      Color::Black,
      false,
      {}},
     11,
     {
         {"Label1", N, C::Label, "", 0, 0, 1, 78, "*", true, I, I},
         {"Grid1", N, C::PaintBox, "", 1, 0, 13, 78, "", true, Color::LightGray, Color::Black},
         {"Label2", N, C::Label, "", 14, 0, 1, 78, "", true, Color::White, I},
         {"Frame1", N, C::Frame, "", 15, 0, 8, 30, "[ Roster Of The Holder ]", true, I, I},
         {"List1", N, C::ListBox, "Frame1", 0, 0, 6, 28, "", true, Color::White, Color::Blue},
         {"Frame2", N, C::Frame, "", 15, 30, 8, 30, "[ Keepers ]", true, I, I},
         {"List2", N, C::ListBox, "Frame2", 0, 0, 6, 28, "", true, Color::White, Color::Blue},
         {"Command1", 0, C::Button, "", 15, 61, 1, 17, "&Keep At This Pick", true, Color::Black,
          Color::LightGray},
         {"Command1", 1, C::Button, "", 17, 61, 1, 17, "&Remove Keeper", true, Color::Black,
          Color::LightGray},
         {"Command1", 2, C::Button, "", 19, 61, 1, 17, "&Undo Last Swap", true, Color::Black,
          Color::LightGray},
         {"Command1", 3, C::Button, "", 21, 61, 1, 17, "&Done", true, Color::Black,
          Color::LightGray},
     },
     {{"Grid1", N, N}, {"List1", N, N}, {"Command1", 0, 0}, {"List2", N, N}, {"Command1", 1, 3}}},
    // Ours: the trades of a draft room, over the Draft window or the pick screen.
    {"Trade",
     tradeLayout,
     {"Trade Picks",
      3,
      6,
      18,
      68,
      WindowBorder::FixedSingle,
      false,
      false,
      false,
      Color::LightGray,
      Color::Black,
      false,
      {}},
     12,
     {
         {"Label1", N, C::Label, "", 0, 1, 1, 64,
          "Offers Waiting  (* : offered to a team you play)", true, I, I},
         {"List1", N, C::ListBox, "", 1, 1, 8, 64, "", true, Color::White, Color::Blue},
         {"Label2", N, C::Label, "", 10, 1, 1, 25, "Your Pick To Give (R:T) :", true, I, I},
         {"Text1", N, C::TextBox, "", 10, 27, 1, 8, "", true, Color::White, Color::Blue},
         {"Label3", N, C::Label, "", 11, 1, 1, 25, "Their Pick To Get (R:T) :", true, I, I},
         {"Text2", N, C::TextBox, "", 11, 27, 1, 8, "", true, Color::White, Color::Blue},
         {"Label5", N, C::Label, "", 10, 37, 2, 28, "Round:Team, as the Pick Table names a pick",
          true, I, I},
         {"Label4", N, C::Label, "", 12, 1, 1, 64, "", true, Color::Red, I},
         {"Command1", 0, C::Button, "", 13, 1, 3, 14, "&Offer", true, I, I},
         {"Command1", 1, C::Button, "", 13, 17, 3, 14, "&Accept", true, I, I},
         {"Command1", 2, C::Button, "", 13, 33, 3, 14, "&Decline", true, I, I},
         {"Command1", 3, C::Button, "", 13, 49, 3, 15, "&Close", true, I, I},
     },
     {{"List1", N, N}, {"Text1", N, N}, {"Text2", N, N}, {"Command1", 0, 3}}},
    // Ours: a draft room's chat, over the Draft window or the pick screen.
    {"Chat",
     chatLayout,
     {"Chat",
      4,
      7,
      17,
      66,
      WindowBorder::FixedSingle,
      false,
      false,
      false,
      Color::LightGray,
      Color::Black,
      false,
      {}},
     7,
     {
         {"Label1", N, C::Label, "", 0, 1, 1, 62, "Said In The Room", true, I, I},
         {"List1", N, C::ListBox, "", 1, 1, 7, 62, "", true, Color::White, Color::Blue},
         {"Label2", N, C::Label, "", 9, 1, 1, 62, "Your Line (at most 200 characters) :", true, I,
          I},
         {"Text1", N, C::TextBox, "", 10, 1, 1, 62, "", true, Color::White, Color::Blue},
         {"Label3", N, C::Label, "", 11, 1, 1, 62, "", true, Color::Red, I},
         {"Command1", 0, C::Button, "", 12, 1, 3, 14, "&OK", true, I, I},
         {"Command1", 1, C::Button, "", 12, 17, 3, 14, "&Cancel", true, I, I},
     },
     {{"Text1", N, N}, {"Command1", 0, 1}, {"List1", N, N}}},
    {"Vroster",
     vrosterLayout,
     {"View Roster Facility - TOLVEKEDIT v1.0",
      0,
      0,
      25,
      80,
      WindowBorder::Sizable,
      true,
      true,
      true,
      Color::Green,
      Color::Black,
      false,
      {}},
     4,
     {
         {"Text1", N, C::TextBox, "", 0, 0, 20, 78, "", true, Color::White, Color::Blue},
         {"Command1", N, C::Button, "", 20, 29, 3, 21, "E&xit", true, I, I},
         // Ours: the team's needs beside the Exit button.
         {"Label1", N, C::Label, "", 20, 0, 3, 29, "", true, Color::White, I},
         {"Label2", N, C::Label, "", 20, 51, 3, 27, "", true, Color::White, I},
     },
     {{"Command1", N, N}, {"Text1", N, N}}},
    {"Define",
     defineLayout,
     {"Define Custom Draft Profile", 0, 0, 25, 80, WindowBorder::None, true, true, true,
      Color::Green, Color::Black, true,
      "&Offense|&Defense|&Clear Profile|&Load Profile|&Save Profile|&Exit|"},
     173,
     {
         {"Frame1", N, C::Frame, "", 1, 0, 21, 80, "Offense", true, I, I},
         {"Frame3", N, C::Frame, "", 1, 0, 15, 80, "Defense", false, I, I},
         {"Label2", 1, C::Label, "Frame1", 0, 5, 1, 55,
          "Key 1  Key 2  Key 3  Key 4  Key 5  Key 6  Key 7  Key 8", true, Color::White, I},
         {"Label4", N, C::Label, "Frame1", 0, 61, 1, 3, "Wt.", true, Color::White, I},
         {"Label3", N, C::Label, "Frame1", 0, 66, 1, 12, "Youth/Exper", true, Color::White, I},
         // First and last offense rows, first and last defense rows.
         {"Label1", 0, C::Label, "Frame1", 1, 0, 2, 3, "QB", true, Color::White, I},
         {"Combo1", 0, C::ComboBox, "Frame1", 1, 5, 1, 6, "Combo1", true, Color::Black,
          Color::LightGray},
         {"Combo1", 7, C::ComboBox, "Frame1", 1, 54, 1, 6, "Combo1", true, Color::Black,
          Color::LightGray},
         {"HScroll1", 0, C::HScroll, "Frame1", 2, 4, 1, 56, "", true, I, I},
         {"Label5", 0, C::Label, "Frame1", 2, 61, 1, 4, "Label5", true, I, I},
         {"HScroll2", 0, C::HScroll, "Frame1", 2, 66, 1, 12, "", true, I, I},
         {"Label1", 7, C::Label, "Frame1", 15, 0, 2, 3, "T", true, Color::White, I},
         {"Combo1", 59, C::ComboBox, "Frame1", 15, 26, 1, 6, "Combo1", true, Color::Black,
          Color::LightGray},
         {"Combo1", 63, C::ComboBox, "Frame1", 15, 54, 1, 6, "Combo1", true, Color::Black,
          Color::LightGray},
         {"HScroll1", 7, C::HScroll, "Frame1", 16, 4, 1, 56, "", true, I, I},
         {"Label5", 7, C::Label, "Frame1", 16, 61, 1, 4, "Label5", true, I, I},
         {"HScroll2", 7, C::HScroll, "Frame1", 16, 66, 1, 12, "", true, I, I},
         {"Label1", 8, C::Label, "Frame3", 0, 0, 2, 3, "DE", true, Color::White, I},
         {"Combo1", 64, C::ComboBox, "Frame3", 0, 5, 1, 6, "Combo1", true, Color::Black,
          Color::LightGray},
         {"HScroll1", 8, C::HScroll, "Frame3", 1, 4, 1, 56, "", true, I, I},
         {"Label5", 8, C::Label, "Frame3", 1, 61, 1, 4, "Label5", true, I, I},
         {"HScroll2", 8, C::HScroll, "Frame3", 1, 66, 1, 12, "", true, I, I},
         {"Label1", 12, C::Label, "Frame3", 8, 0, 2, 3, "S", true, Color::White, I},
         {"Label1", 13, C::Label, "Frame3", 10, 0, 2, 3, "K/P", true, Color::White, I},
         {"Combo1", 108, C::ComboBox, "Frame3", 10, 33, 1, 6, "Combo1", true, Color::Black,
          Color::LightGray},
         {"Combo1", 111, C::ComboBox, "Frame3", 10, 54, 1, 6, "Combo1", true, Color::Black,
          Color::LightGray},
         {"HScroll1", 13, C::HScroll, "Frame3", 11, 4, 1, 56, "", true, I, I},
         {"Label5", 13, C::Label, "Frame3", 11, 61, 1, 4, "Label5", true, I, I},
         {"HScroll2", 13, C::HScroll, "Frame3", 11, 66, 1, 12, "", true, I, I},
     },
     {{"HScroll1", 0, 7},
      {"HScroll2", 0, 7},
      {"HScroll1", 8, 8},
      {"HScroll2", 8, 8},
      {"HScroll1", 9, 9},
      {"HScroll2", 9, 9},
      {"HScroll1", 10, 10},
      {"HScroll2", 10, 10},
      {"HScroll1", 11, 11},
      {"HScroll2", 11, 11},
      {"HScroll1", 12, 12},
      {"HScroll2", 12, 12},
      {"HScroll1", 13, 13},
      {"HScroll2", 13, 13},
      {"Combo1", 0, 111}}},
};

// GoogleTest finds this by the parameter's type when it prints a case, which is why it stands in
// the same namespace as WindowCase. Without it a failure would show the raw bytes of the structure
// instead of the window's name.
void PrintTo(const WindowCase& wc, std::ostream* os) { *os << wc.name; }

class WindowLayout : public ::testing::TestWithParam<WindowCase> {};

// Compares the window first, then its listed controls, then the tab order. Most comparisons let
// the test go on, so one run reports several differences of a window. A listed control that does
// not exist ends it at once, and the tab order is then not looked at.
TEST_P(WindowLayout, MatchesItsDesign) {
    const WindowCase& wc = GetParam();
    const FormLayout& form = wc.layout();
    const WindowRow& w = wc.window;
    EXPECT_EQ(form.name, wc.name);
    EXPECT_EQ(form.caption, w.caption);
    // Compared as one list, so a failure shows the four numbers side by side. A window that was
    // moved and resized is reported once, with both changes visible.
    EXPECT_EQ(std::vector<int>({form.top, form.left, form.height, form.width}),
              std::vector<int>({w.top, w.left, w.height, w.width}));
    EXPECT_EQ(form.border, w.border);
    EXPECT_EQ(std::vector<bool>({form.controlBox, form.minButton, form.maxButton}),
              std::vector<bool>({w.controlBox, w.minButton, w.maxButton}));
    EXPECT_EQ(form.back, w.back);
    EXPECT_EQ(form.fore, w.fore);
    EXPECT_EQ(form.maximised, w.maximised);
    // Joins the commands of the window's menus in order, with a bar after each, which gives
    // Zandrel "&Create / Modify Profile|&Start Draft|&About|E&xit|". A window without menus gives
    // the empty string. The division into menus is lost in this, so moving a command from the end
    // of one menu to the start of the next would not show.
    std::string commands;
    for (const auto& menu : form.menus) {
        for (const auto& cmd : menu.commands) commands += std::string(cmd.caption) + "|";
    }
    EXPECT_EQ(commands, w.menuCommands);

    // Checked apart from the rows below, which name just the edges of the arrays and so cannot
    // notice a surplus control.
    EXPECT_EQ(form.controls.size(), wc.controlCount);
    for (const ControlRow& r : wc.controls) {
        // Adds the control's name and index to the failures that follow, since values such as 1
        // and 0 would not tell which row they belong to.
        SCOPED_TRACE(refText(r.name, r.index));
        const ControlLayout* c = findControl(form, r.name, r.index);
        // The lines below read through the pointer, so a control that was not found has to stop
        // the test.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->cls, r.cls);
        // The name is compared even for controls of the window itself, where both sides are empty.
        // A control moved into another frame fails here although its four numbers are unchanged.
        EXPECT_EQ(c->container, r.container);
        EXPECT_EQ(std::vector<int>({c->top, c->left, c->height, c->width}),
                  std::vector<int>({r.top, r.left, r.height, r.width}));
        // "*": wording of our own choosing, only required to be there.
        if (r.caption == "*") {
            EXPECT_FALSE(c->caption.empty());
        } else {
            EXPECT_EQ(c->caption, r.caption);
        }
        EXPECT_EQ(c->visible, r.visible);
        // Holds for the layout as stored. Buttons that are dimmed for a turn, such as Eval's
        // Command4, start out enabled and are switched off when the screen is shown.
        EXPECT_TRUE(c->enabled);
        // An optional without a value equals only another without a value. A control that stores
        // the window's own colour outright therefore differs from one that leaves it open, even
        // though both would be drawn alike.
        EXPECT_EQ(c->fore, r.fore);
        EXPECT_EQ(c->back, r.back);
    }

    std::vector<std::string> expectedTab, actualTab;
    // Writes the runs out one stop at a time. Order's three runs become Command1(0), Command1(1),
    // Command2 and Command3. Eval needs Command2 in two runs, 0 to 8 and later 9 alone, because
    // other buttons come in between.
    for (const TabRun& run : wc.tabOrder) {
        // A single control has to be treated apart, because kNoIndex is a marker and not a number
        // to count from.
        if (run.from == kNoIndex) {
            expectedTab.push_back(refText(run.name, kNoIndex));
        } else {
            for (int i = run.from; i <= run.to; ++i) expectedTab.push_back(refText(run.name, i));
        }
    }
    for (const ControlRef& ref : form.tabOrder) actualTab.push_back(refText(ref.name, ref.index));
    // Compares length and order, so an additional stop, a missing one and two exchanged ones all
    // fail.
    EXPECT_EQ(actualTab, expectedTab);
}

// Names each test after its window instead of a running number. GoogleTest accepts letters, digits
// and underscores in such a name and wants it unique, so a window name with a blank could not be
// used here as it is.
INSTANTIATE_TEST_SUITE_P(AllWindows, WindowLayout, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The two sets are compared both ways: a stored window without a row in the table fails, and so
// does a row whose window is no longer in allLayouts().
TEST(WindowLayouts, EveryWindowIsCovered) {
    std::set<std::string_view> described, stored;
    for (const auto& wc : kWindowCases) described.insert(wc.name);
    for (const FormLayout* form : allLayouts()) stored.insert(form->name);
    EXPECT_EQ(stored, described);
    // The sets swallow repeats, so the count is what shows a layout entered twice. It has to be
    // raised along with the table when a window is added.
    EXPECT_EQ(allLayouts().size(), 13u);
}

// Every handle the windows' code reaches its controls by names a control of
// its window, of the class the code takes it as; an array handle names at
// least the rows the code walks.
TEST(WindowLayouts, ControlHandlesNameControlsOfTheirWindow) {
    // One handle, the layout it is meant for and the class its user expects. The handle itself
    // does not say which window it belongs to, so a handle paired with the wrong layout here would
    // be looked up in the wrong window.
    struct HandleRow {
        const FormLayout& (*layout)();
        ControlRef ref;
        ControlClass cls;
    };
    // The list is kept by hand, so a new handle is covered only once it has a row. Its order has
    // no meaning, as each row is checked independently.
    const HandleRow singles[] = {
        {boardLayout, kBoardDirection, C::Label},
        {boardLayout, kBoardGrid, C::PaintBox},
        {boardLayout, kBoardCursorText, C::Label},
        {boardLayout, kBoardExit, C::Button},
        {makedrftLayout, kMakedrftPickTable, C::Button},
        {tradeLayout, kTradeOffers, C::ListBox},
        {tradeLayout, kTradeGive, C::TextBox},
        {tradeLayout, kTradeGet, C::TextBox},
        {tradeLayout, kTradeStatus, C::Label},
        {tradeLayout, kTradeOffer, C::Button},
        {tradeLayout, kTradeAccept, C::Button},
        {tradeLayout, kTradeDecline, C::Button},
        {tradeLayout, kTradeClose, C::Button},
        {evalLayout, EvalControls::kTrades, C::Button},
        {evalLayout, EvalControls::kChat, C::Button},
        {chatLayout, kChatLines, C::ListBox},
        {chatLayout, kChatText, C::TextBox},
        {chatLayout, kChatStatus, C::Label},
        {chatLayout, kChatOk, C::Button},
        {chatLayout, kChatCancel, C::Button},
        {picktableLayout, kPicktableHint, C::Label},
        {picktableLayout, kPicktableGrid, C::PaintBox},
        {picktableLayout, kPicktableCursorText, C::Label},
        {picktableLayout, kPicktableRoster, C::ListBox},
        {picktableLayout, kPicktableKeepers, C::ListBox},
        {picktableLayout, kPicktableKeep, C::Button},
        {picktableLayout, kPicktableRemoveKeeper, C::Button},
        {picktableLayout, kPicktableUndoSwap, C::Button},
        {picktableLayout, kPicktableDone, C::Button},
        {ackLayout, kAckPlayer, C::Label},
        {ackLayout, kAckYears, C::Label},
        {ackLayout, kAckOk, C::Button},
        {ackLayout, kAckFastForward, C::Button},
        {ackLayout, kAckBoard, C::Button},
        {draftLayout, kDraftPickNumber, C::Label},
        {draftLayout, kDraftNextHuman, C::Label},
        {draftLayout, kDraftTicker, C::Label},
        {draftLayout, kDraftStatus, C::Label},
        {draftLayout, kDraftCurrentTeam, C::Label},
        {draftLayout, kDraftRound, C::Label},
        {draftLayout, kDraftType, C::Label},
        {draftLayout, kDraftFastForwardHint, C::Label},
        {draftLayout, kDraftControlFrame, C::Frame},
        {draftLayout, kDraftStart, C::Button},
        {draftLayout, kDraftExit, C::Button},
        {plswaitLayout, kPlswaitMessage, C::Label},
        {plswaitLayout, kPlswaitGauge, C::Gauge},
        {defineLayout, kDefineOffensePage, C::Frame},
        {defineLayout, kDefineDefensePage, C::Frame},
        {makedrftLayout, kMakedrftChanging, C::Label},
        {makedrftLayout, kMakedrftProfilePath, C::Label},
        {makedrftLayout, kMakedrftOwner, C::ComboBox},
        {makedrftLayout, kMakedrftDraftType, C::ComboBox},
        {makedrftLayout, kMakedrftCpuPicks, C::ComboBox},
        {makedrftLayout, kMakedrftVariance, C::ComboBox},
        {makedrftLayout, kMakedrftSeed, C::TextBox},
        {makedrftLayout, kMakedrftSeat, C::TextBox},
        {makedrftLayout, kMakedrftLoadProfile, C::Button},
        {makedrftLayout, kMakedrftContinue, C::Button},
        {makedrftLayout, kMakedrftAbort, C::Button},
        {makedrftLayout, kMakedrftSaveTeam, C::Button},
        {orderLayout, kOrderSwapHint, C::Label},
        {orderLayout, kOrderLoadLeague, C::Button},
        {orderLayout, kOrderContinue, C::Button},
        {orderLayout, kOrderAbort, C::Button},
        {vrosterLayout, kVrosterText, C::TextBox},
        {vrosterLayout, kVrosterExit, C::Button},
        {vrosterLayout, kVrosterNeeds, C::Label},
        {vrosterLayout, kVrosterNeedTotals, C::Label},
        {orderLayout, kOrderRandom, C::Button},
        {orderLayout, kOrderLotterySeed, C::Label},
        {zandrelLayout, kUnfinishedDraftLine, C::Label},
    };
    struct ArrayRow {
        const FormLayout& (*layout)();
        // Indexed with a row number it gives the reference to that member, so the check below can
        // treat single controls and array members alike.
        ControlArray array;
        ControlClass cls;
        // The number of members that must exist from index 0 on. A longer array passes, a gap or a
        // shorter one fails.
        int count;
    };
    // The key boxes are 14 rows of 8, so 112 members are looked up, Combo1(0) to Combo1(111) in
    // the Define table above. The team arrays are tied to kMaxScreenTeams, so raising that
    // constant without adding labels to both windows fails here.
    const ArrayRow arrays[] = {
        {ackLayout, kAckRatings, C::Label, 8},
        {defineLayout, kDefineKeyBoxes, C::ComboBox, 14 * 8},
        {defineLayout, kDefineWeights, C::HScroll, 14},
        {defineLayout, kDefineWeightTexts, C::Label, 14},
        {defineLayout, kDefineYouth, C::HScroll, 14},
        {makedrftLayout, kMakedrftTeamNumbers, C::Label, kMaxScreenTeams},
        {makedrftLayout, kMakedrftTeamNames, C::Label, kMaxScreenTeams},
        {makedrftLayout, kMakedrftHumanMarks, C::Label, kMaxScreenTeams},
        {orderLayout, kOrderTeamNames, C::Label, kMaxScreenTeams},
        {orderLayout, kOrderTeamNumbers, C::Label, kMaxScreenTeams},
    };
    // The assertion inside ends this function and not the test around it, so a missing control is
    // reported and the loops go on to the next handle. That is also why the layout and the
    // reference are written into the messages.
    auto check = [](const FormLayout& form, ControlRef ref, ControlClass cls) {
        const ControlLayout* found = findControl(form, ref.name, ref.index);
        ASSERT_NE(found, nullptr) << form.name << " has no " << refText(ref.name, ref.index);
        EXPECT_EQ(found->cls, cls) << form.name << " " << refText(ref.name, ref.index);
    };
    for (const HandleRow& row : singles) check(row.layout(), row.ref, row.cls);
    // Looks up each member by itself, as a hole in the middle of an array would escape a test of
    // its first and last member.
    for (const ArrayRow& row : arrays)
        for (int k = 0; k < row.count; ++k) check(row.layout(), row.array[k], row.cls);
}

// The properties beyond place and caption that the windows' code relies on.
struct StyleRow {
    const FormLayout& (*layout)();
    std::string_view name;
    int index;
    ControlBorder border;
    Align align;
    bool autoSize;
    // Compared for combo boxes alone. Rows for other classes still have to fill the place and
    // carry DropDownList there without it meaning anything.
    ComboStyle comboStyle;
    // A text stored with the control for the windows' code; empty where none is expected.
    std::string_view tag;
};

TEST(WindowLayouts, ControlStyles) {
    using B = ControlBorder;
    using A = Align;
    constexpr auto L = ComboStyle::DropDownList;
    // Define's key boxes are of this style, while the three combo boxes listed for Makedrft are
    // plain drop-down lists.
    constexpr auto K = ComboStyle::DropDownCombo;
    // The tags of Command2 are the categories the Eval screen works with, and they differ from the
    // index plus one. Buttons 0 to 2 carry 1 to 3, but button 3 carries 5 and button 9 carries 4,
    // then 4 to 6 carry 6 to 8, and 7 and 8 carry 10 and 9. Exchanging two tags would list the
    // wrong players under a caption that still looks right.
    const std::vector<StyleRow> rows = {
        {zandrelLayout, "Label2", 0, B::None, A::Center, false, L, ""},
        {zandrelLayout, "Label2", 2, B::None, A::Center, false, L, ""},
        {makedrftLayout, "Label5", N, B::Single, A::Center, false, L, ""},
        {makedrftLayout, "Label1", N, B::Single, A::Left, false, L, ""},
        {makedrftLayout, "Combo1", N, B::None, A::Left, false, L, ""},
        {makedrftLayout, "Combo2", N, B::None, A::Left, false, L, ""},
        {makedrftLayout, "Combo3", N, B::None, A::Left, false, L, ""},
        {draftLayout, "Label3", N, B::Double, A::Left, false, L, ""},
        {plswaitLayout, "Label1", N, B::None, A::Center, false, L, ""},
        {plswaitLayout, "Gage", N, B::Single, A::Left, false, L, ""},
        {evalLayout, "Label1", 0, B::None, A::Left, true, L, ""},
        {evalLayout, "Label1", 1, B::None, A::Left, true, L, ""},
        {evalLayout, "Label8", N, B::None, A::Center, false, L, ""},
        {evalLayout, "Command2", 0, B::None, A::Left, false, L, "1"},
        {evalLayout, "Command2", 1, B::None, A::Left, false, L, "2"},
        {evalLayout, "Command2", 2, B::None, A::Left, false, L, "3"},
        {evalLayout, "Command2", 3, B::None, A::Left, false, L, "5"},
        {evalLayout, "Command2", 9, B::None, A::Left, false, L, "4"},
        {evalLayout, "Command2", 4, B::None, A::Left, false, L, "6"},
        {evalLayout, "Command2", 5, B::None, A::Left, false, L, "7"},
        {evalLayout, "Command2", 6, B::None, A::Left, false, L, "8"},
        {evalLayout, "Command2", 7, B::None, A::Left, false, L, "10"},
        {evalLayout, "Command2", 8, B::None, A::Left, false, L, "9"},
        {vrosterLayout, "Text1", N, B::Single, A::Left, false, L, ""},
        {defineLayout, "Combo1", 0, B::None, A::Left, false, K, ""},
        {defineLayout, "Combo1", 111, B::None, A::Left, false, K, ""},
    };
    for (const StyleRow& r : rows) {
        const FormLayout& form = r.layout();
        // The window's name is part of the trace because the rows mix windows, and names such as
        // Label1 occur in several of them.
        SCOPED_TRACE(std::string(form.name) + " " + refText(r.name, r.index));
        const ControlLayout* c = findControl(form, r.name, r.index);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->border, r.border);
        EXPECT_EQ(c->align, r.align);
        EXPECT_EQ(c->autoSize, r.autoSize);
        // A label or button has no meaningful combo style, so comparing it would test nothing but
        // a default.
        if (c->cls == ControlClass::ComboBox) {
            EXPECT_EQ(c->comboStyle, r.comboStyle);
        }
        EXPECT_EQ(c->tag, r.tag);
    }

    // Properties that no other row needs are checked here directly, instead of giving StyleRow
    // three more members.
    const ControlLayout* text = findControl(vrosterLayout(), "Text1", N);
    ASSERT_NE(text, nullptr);
    // The roster text has many lines and needs both scroll bars. The three are joined in one
    // condition, so a failure tells that one of them is off but not which.
    EXPECT_TRUE(text->multiLine && text->hScrollBar && text->vScrollBar);
}

struct RangeRow {
    const FormLayout& (*layout)();
    std::string_view name;
    int index;
    // In the order of the comparison below. The small change is one step of the bar and the large
    // change one page of it.
    int min, max, value, smallChange, largeChange;
};

TEST(WindowLayouts, ScrollBarAndGaugeRanges) {
    // The first and last member stand for the 14 of each array. HScroll1 runs from 1 to 100 and
    // pages by 10. HScroll2 has just ten places, so its page is a single step. Both start at 1,
    // the lowest value, as 0 would lie outside the range.
    const std::vector<RangeRow> rows = {
        {defineLayout, "HScroll1", 0, 1, 100, 1, 1, 10},
        {defineLayout, "HScroll1", 13, 1, 100, 1, 1, 10},
        {defineLayout, "HScroll2", 0, 1, 10, 1, 1, 1},
        {defineLayout, "HScroll2", 13, 1, 10, 1, 1, 1},
    };
    for (const RangeRow& r : rows) {
        SCOPED_TRACE(refText(r.name, r.index));
        const ControlLayout* c = findControl(r.layout(), r.name, r.index);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(std::vector<int>({c->min, c->max, c->value, c->smallChange, c->largeChange}),
                  std::vector<int>({r.min, r.max, r.value, r.smallChange, r.largeChange}));
    }
    const ControlLayout* gage = findControl(plswaitLayout(), "Gage", N);
    ASSERT_NE(gage, nullptr);
    // The gauge is stored with an empty range, 0 to 0. A share of the range worked out from these
    // numbers would divide by 0, so code that shows progress has to set a maximum before it does
    // so.
    EXPECT_EQ(std::vector<int>({gage->min, gage->max, gage->value}), std::vector<int>({0, 0, 0}));
}

// ---- Rules every layout keeps ----

struct Rect {
    // The callers below use the height and width; the corner tells where a child's 0, 0 falls
    // within the window.
    int top, left, height, width;
};

// The window's interior in the window's own coordinates.
Rect windowInterior(const FormLayout& form) {
    // A border takes a cell on each side, so it counts once for the corner and twice for the size.
    // Zandrel is 15 by 63 with a border and a menu: the interior starts at row 2, column 1 and
    // measures 15 - 2 - 1 = 12 by 63 - 2 = 61. Its Frame1, at row 1 with a height of 11 and a
    // width of 61, fits exactly.
    const int edge = form.border == WindowBorder::None ? 0 : 1;
    // The menu bar takes one row at the top, however many menus are on it. Define has no border
    // but a menu, so it keeps its 80 columns and loses one of its 25 rows.
    const int menuRow = form.menus.empty() ? 0 : 1;
    return {edge + menuRow, edge, form.height - 2 * edge - menuRow, form.width - 2 * edge};
}

// Gathers the faults of all windows as text and compares the list with an empty one at the end, so
// one run names each broken rule together with its control. Unlike the table test above, it needs
// no expected values, and a new window is checked as soon as allLayouts() returns it.
TEST(WindowLayouts, ControlsNamesAndTabOrderAreConsistent) {
    std::vector<std::string> faults;
    for (const FormLayout* form : allLayouts()) {
        const std::string w(form->name);
        // Keyed by name and index together. Label1(0) and Label1(1) may stand side by side, but a
        // second Label1(0) could not be reached, because a lookup stops at the first match.
        std::set<std::pair<std::string_view, int>> seen;
        std::map<std::string_view, ControlClass> classOfName;
        for (const auto& c : form->controls) {
            const std::string id = w + " " + refText(c.name, c.index);
            if (!seen.insert({c.name, c.index}).second) faults.push_back(id + ": twice");
            // emplace keeps the class of the first control with this name and hands it back for
            // the later ones. Code that walks an array takes its members as one class, so a button
            // among labels of the same name is a fault.
            auto [it, fresh] = classOfName.emplace(c.name, c.cls);
            if (!fresh && it->second != c.cls) faults.push_back(id + ": array of mixed classes");
            // Controls placed in the window itself or on the whole screen have no frame to look
            // for.
            if (!c.container.empty() && c.container != kWholeScreen) {
                // Containers paint before their children, so they come first.
                const ControlLayout* frame = findControl(*form, c.container, kNoIndex);
                // Three faults in one condition: no control of that name, one that is not a frame,
                // or a frame stored later than its child. The addresses can be compared because
                // both controls are elements of the same list. The frame is looked up with
                // kNoIndex, so a member of an array cannot serve as a container.
                if (!frame || frame->cls != ControlClass::Frame || frame > &c) {
                    faults.push_back(id + ": no frame " + std::string(c.container) + " before it");
                }
            }
        }
        std::set<std::pair<std::string_view, int>> inTab;
        for (const ControlRef& ref : form->tabOrder) {
            const std::string id = w + " tab " + refText(ref.name, ref.index);
            const ControlLayout* c = findControl(*form, ref.name, ref.index);
            if (!c) {
                faults.push_back(id + ": no such control");
            } else if (c->cls == ControlClass::Label || c->cls == ControlClass::Frame ||
                       c->cls == ControlClass::Gauge) {
                faults.push_back(id + ": cannot take the focus");
            }
            // A control visited twice would make Tab run in a different circle from the one the
            // list suggests.
            if (!inTab.insert({ref.name, ref.index}).second) faults.push_back(id + ": twice");
        }
        // A window may end exactly at the edge: 0 + 25 rows and 0 + 80 columns pass, one more
        // fails. Negative corners are tested separately, since a small enough window would still
        // satisfy the two sums.
        if (form->top < 0 || form->left < 0 || form->top + form->height > 25 ||
            form->left + form->width > 80) {
            faults.push_back(w + ": off the screen");
        }
    }
    // On a failure the whole list is printed, which a comparison of its size with 0 would not do.
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// Controls reaching past their container's interior, by the stored numbers.
// The one known case is the divider inside Eval's pick summary, which is
// taller than the frame around it and is cut off where it is drawn.
TEST(WindowLayouts, ControlsLieInsideTheirContainers) {
    std::vector<std::string> overhangs;
    for (const FormLayout* form : allLayouts()) {
        const Rect window = windowInterior(*form);
        for (const auto& c : form->controls) {
            // Positions inside a container count from 0, 0, so only the size of the interior
            // matters here and not where the window lies on the screen.
            Rect inside = {0, 0, window.height, window.width};
            if (!c.container.empty()) {
                const ControlLayout* frame = findControl(*form, c.container, kNoIndex);
                // A whole-screen control has no frame to be found either and is passed over here.
                // Eval's Panel1, which starts at column 80, would otherwise count as an overhang.
                if (!frame) continue;  // reported by the consistency check
                // A frame's border takes one row or column on each side. Eval's Frame1 is 5 by 62
                // and leaves 3 by 60 inside: Label2 at row 2 just fits, while Frame2 with its
                // height of 7 does not.
                inside = {0, 0, frame->height - 2, frame->width - 2};
            }
            // Touching the inner edge is allowed. Eval's Label3(9) starts at column 57 and is 3
            // wide, which makes exactly the 60 columns available.
            if (c.top < 0 || c.left < 0 || c.top + c.height > inside.height ||
                c.left + c.width > inside.width) {
                overhangs.push_back(std::string(form->name) + " " + refText(c.name, c.index));
            }
        }
    }
    // Compares with the exact list and not with a limit. A new overhang fails, and so does the
    // disappearance of the known one, so this line has to change together with Eval's divider or
    // the frame around it.
    EXPECT_EQ(overhangs, std::vector<std::string>{"Eval Frame2"});
}

}  // namespace

}  // namespace zandrel
