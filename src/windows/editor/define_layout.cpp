/*
 * Builds the stored layout of the custom draft profile window, which has an offense and a defense
 * page of position groups. Each group gets one two-line block from the same helper, and its number
 * r decides the page, the row and the control indexes. The tab order is then listed by those same
 * names and indexes, so a change to the numbering has to be made in both places. The finished
 * layout is built once and shared.
 */
#include "windows/editor/define_layout.h"

#include <array>
#include <string_view>

namespace zandrel {

namespace {

constexpr int kGroups = 14;
// Groups 0 to 7 (QB to T) go on the offense page and 8 to 13 (DE to K/P) on the defense page, so
// the kickers stand with the defense.
constexpr int kFirstDefenseGroup = 8;
constexpr int kKeysPerGroup = 8;

// A name's place here is its group number: moving one changes its row and perhaps its page. Too
// few names would still compile and leave blank labels at the end.
constexpr std::array<std::string_view, kGroups> kGroupNames = {
    "QB", "RB", "FB", "TE", "WR", "C", "G", "T", "DE", "DT", "LB", "CB", "S", "K/P"};

// The defense page has no heading row, so its rows start one line higher.
int groupRow(int r) { return r < kFirstDefenseGroup ? 1 + 2 * r : 2 * (r - kFirstDefenseGroup); }

void addGroupRow(std::vector<ControlLayout>& c, int r) {
    const std::string_view frame = r < kFirstDefenseGroup ? "Frame1" : "Frame3";
    const int y = groupRow(r);
    c.push_back({.name = "Label1",
                 .index = r,
                 .container = frame,
                 .top = y,
                 .left = 0,
                 .height = 2,
                 .width = 3,
                 .caption = kGroupNames[r],
                 .fore = Color::White});
    for (int k = 0; k < kKeysPerGroup; ++k) {
        // One index runs through the boxes of both pages: group 9, k = 2 gives 8 * 9 + 2 = 74, and
        // the last box is 111. Dividing by kKeysPerGroup gives the group back, the remainder the
        // key.
        c.push_back({.name = "Combo1",
                     .index = kKeysPerGroup * r + k,
                     .cls = ControlClass::ComboBox,
                     .container = frame,
                     .top = y,
                     .left = 5 + 7 * k,
                     .height = 1,
                     .width = 6,
                     .caption = "Combo1",
                     .fore = Color::Black,
                     .back = Color::LightGray,
                     .comboStyle = ComboStyle::DropDownCombo});
    }
    // Spans columns 4 to 59, ending level with the eighth key box, which starts at 5 + 7 * 7 = 54
    // and is 6 wide.
    c.push_back({.name = "HScroll1",
                 .index = r,
                 .cls = ControlClass::HScroll,
                 .container = frame,
                 .top = y + 1,
                 .left = 4,
                 .height = 1,
                 .width = 56,
                 .min = 1,
                 .max = 100,
                 .value = 1,
                 .smallChange = 1,
                 .largeChange = 10});
    c.push_back({.name = "Label5",
                 .index = r,
                 .container = frame,
                 .top = y + 1,
                 .left = 61,
                 .height = 1,
                 .width = 4,
                 .caption = "Label5"});
    // Starts at column 66, under the "Youth/Exper" heading, just as Label5 at 61 stands under
    // "Wt.".
    c.push_back({.name = "HScroll2",
                 .index = r,
                 .cls = ControlClass::HScroll,
                 .container = frame,
                 .top = y + 1,
                 .left = 66,
                 .height = 1,
                 .width = 12,
                 .min = 1,
                 .max = 10,
                 .value = 1,
                 .smallChange = 1,
                 .largeChange = 1});
}

ControlLayout heading(std::string_view name, int index, int left, int width,
                      std::string_view caption) {
    return {.name = name,
            .index = index,
            .container = "Frame1",
            .top = 0,
            .left = left,
            .height = 1,
            .width = width,
            .caption = caption,
            .fore = Color::White};
}

FormLayout build() {
    FormLayout layout{
        .name = "Define",
        .caption = "Define Custom Draft Profile",
        .top = 0,
        .left = 0,
        .height = 25,
        .width = 80,
        .border = WindowBorder::None,
        .controlBox = true,
        .minButton = true,
        .maxButton = true,
        .back = Color::Green,
        .fore = Color::Black,
        .maximised = true,
        .menus = {{.name = "MOptions",
                   .caption = "&Options",
                   .commands = {{"Offense", "&Offense"},
                                {"Defense", "&Defense"},
                                {"ClearProfile", "&Clear Profile"},
                                {"LoadProfile", "&Load Profile"},
                                {"SaveProfile", "&Save Profile"},
                                {"ExitProfile", "&Exit"}}}},
    };
    // A reference, since the controls must land in the layout that is returned.
    auto& c = layout.controls;
    // Both pages stand at the same place; only one is shown at a time.
    c.push_back({.name = "Frame1",
                 .cls = ControlClass::Frame,
                 .top = 1,
                 .left = 0,
                 .height = 21,
                 .width = 80,
                 .caption = "Offense"});
    c.push_back({.name = "Frame3",
                 .cls = ControlClass::Frame,
                 .top = 1,
                 .left = 0,
                 .height = 15,
                 .width = 80,
                 .caption = "Defense",
                 .visible = false});
    // Each "Key n" and its two spaces take 7 cells, the step between the key boxes, and both start
    // at column 5; change one and the headings drift off their boxes.
    c.push_back(
        heading("Label2", 1, 5, 55, "Key 1  Key 2  Key 3  Key 4  Key 5  Key 6  Key 7  Key 8"));
    c.push_back(heading("Label4", kNoIndex, 61, 3, "Wt."));
    c.push_back(heading("Label3", kNoIndex, 66, 12, "Youth/Exper"));
    for (int r = 0; r < kGroups; ++r) addGroupRow(c, r);

    auto& t = layout.tabOrder;
    // On the offense page the focus goes down all the first bars, then down all the second ones.
    for (int r = 0; r < kFirstDefenseGroup; ++r) t.push_back({"HScroll1", r});
    for (int r = 0; r < kFirstDefenseGroup; ++r) t.push_back({"HScroll2", r});
    // On the defense page it goes across instead, through both bars of a group before the next
    // group.
    for (int r = kFirstDefenseGroup; r < kGroups; ++r) {
        t.push_back({"HScroll1", r});
        t.push_back({"HScroll2", r});
    }
    // The key boxes of both pages come last, 0 to 111, group by group.
    for (int i = 0; i < kGroups * kKeysPerGroup; ++i) t.push_back({"Combo1", i});
    return layout;
}

}  // namespace

const FormLayout& defineLayout() {
    // Later calls return this same object without building it again.
    static const FormLayout layout = build();
    return layout;
}

}  // namespace zandrel
