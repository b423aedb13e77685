#pragma once
// A window's layout as data: the window itself, its menus and every control.
// Forms are built from these tables each time they are loaded; behaviour code
// reaches the controls through ControlRef handles declared beside the table.
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/base/color.h"

namespace zandrel {

// A PaintBox is drawn and driven by the window's behaviour through its hooks.
enum class ControlClass {
    Label,
    Button,
    Frame,
    ListBox,
    ComboBox,
    HScroll,
    TextBox,
    Gauge,
    PaintBox
};
enum class WindowBorder { None, FixedSingle, Sizable };
enum class ControlBorder { None, Single, Double };
enum class Align { Left, Center, Right };
enum class ComboStyle { DropDownCombo, DropDownList };

// Index of a control that is not part of a control array.
constexpr int kNoIndex = -1;

// The container of controls placed on the whole screen rather than in their
// window: the cells a window that lends a larger terminal leaves free beside
// it. Their top and left count from the screen's top left cell.
constexpr std::string_view kWholeScreen = "(screen)";

struct ControlLayout {
    std::string_view name{};
    int index = kNoIndex;
    ControlClass cls = ControlClass::Label;
    std::string_view container{};  // empty: the window; else the name of a frame
    int top = 0;                   // in the container's interior
    int left = 0;
    int height = 1;
    int width = 1;
    std::string_view caption{};  // also the stored Text of combo and text boxes
    // None: the window's colour.
    std::optional<Color> fore{};
    std::optional<Color> back{};
    bool visible = true;
    bool enabled = true;
    ControlBorder border = ControlBorder::None;
    Align align = Align::Left;
    bool autoSize = false;
    bool wordWrap = false;
    ComboStyle comboStyle = ComboStyle::DropDownList;
    bool multiLine = false;
    bool hScrollBar = false;
    bool vScrollBar = false;
    std::string_view tag{};
    // Scroll bars and gauges.
    int min = 0;
    int max = 0;
    int value = 0;
    int smallChange = 1;
    int largeChange = 1;
};

// The cells a control takes in its container.
struct Cells {
    int top = 0;
    int left = 0;
    int height = 1;
    int width = 1;
};

// A control as one row of a window's table, so a table reads one control a
// line: name, index, class, container, cells {top, left, height, width},
// caption, visible, fore, back ({}: the window's colour), and what only a
// few controls set, by name, in `more` (whose name, index, class, container,
// cells, caption, visibility and colours the row's own columns replace).
//   {"Label3", kNoIndex, Label, "Frame1", {4, 0, 4, 39}, "", true, White, {},
//    {.border = ControlBorder::Double, .wordWrap = true}}
struct ControlRow {
    std::string_view name{};
    int index = kNoIndex;
    ControlClass cls = ControlClass::Label;
    std::string_view container{};
    Cells cells{};
    std::string_view caption{};
    bool visible = true;
    std::optional<Color> fore{};
    std::optional<Color> back{};
    ControlLayout more{};

    operator ControlLayout() const {
        ControlLayout c = more;
        c.name = name;
        c.index = index;
        c.cls = cls;
        c.container = container;
        c.top = cells.top;
        c.left = cells.left;
        c.height = cells.height;
        c.width = cells.width;
        c.caption = caption;
        c.visible = visible;
        c.fore = fore;
        c.back = back;
        return c;
    }
};

// A table of controls, back to front.
inline std::vector<ControlLayout> controlRows(std::initializer_list<ControlRow> rows) {
    return {rows.begin(), rows.end()};
}

// A control of a window by its layout name and index: window code declares
// one beside the window's layout for each control it reaches, so a numbered
// name appears only in the layout table and in that one declaration.
struct ControlRef {
    std::string_view name{};
    int index = kNoIndex;
};

// The controls of one array, by index: `kTeamNames[k]`.
struct ControlArray {
    std::string_view name{};
    constexpr ControlRef operator[](int index) const { return {name, index}; }
};

struct MenuCommandLayout {
    std::string_view name{};
    std::string_view caption{};
};

struct MenuLayout {
    std::string_view name{};
    std::string_view caption{};
    std::vector<MenuCommandLayout> commands{};
};

struct FormLayout {
    std::string_view name{};
    std::string_view caption{};
    int top = 0;  // screen position
    int left = 0;
    int height = 25;  // including the border
    int width = 80;
    WindowBorder border = WindowBorder::Sizable;
    bool controlBox = false;
    bool minButton = false;
    bool maxButton = false;
    Color back = Color::LightGray;
    Color fore = Color::Black;
    bool maximised = false;
    // A maximised window that uses all of a larger terminal while in front.
    bool fillsTerminal = false;
    // A maximised window that keeps the classic screen's place on a larger
    // terminal while in front and lends the cells beyond it to its controls
    // on kWholeScreen; dialogs shown over it leave the terminal as it is.
    bool lendsTerminal = false;
    std::vector<MenuLayout> menus{};
    std::vector<ControlLayout> controls{};  // back to front
    std::vector<ControlRef> tabOrder{};     // controls that take the focus, in order
};

}  // namespace zandrel
