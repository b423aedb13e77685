/*
 * Runs a horizontal scroll bar through a table of actions, by code, keys, clicks and drags, and
 * checks the final value and how often Change fired. Each case builds a fresh bar with the same
 * settings, so its numbers start from 5 and don't depend on the cases before it. A separate test
 * covers a reversed range and the limits of int.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>

#include "ui/forms/form.h"
#include "ui/window_fixture.h"

namespace zandrel {

namespace {

// The bar: interior row 1, columns 1..12 on the screen; Min 1, Max 10, Value 5,
// small change 1, large change 3. Its thumb stands at column 6.
struct ChangeCase {
    // Also becomes the test's name, so two cases must still differ after their punctuation and
    // spaces turn into underscores.
    const char* what;
    // Gets both the bar and the fixture: code changes go through the first, keys and mouse through
    // the second.
    std::function<void(HScrollBar&, WindowTest&)> act;
    int value;
    // Counts Change events, not the distance moved: one PgDn from 5 to 8 is a single change.
    int changes;
};

struct ScrollBarTest : WindowTest, ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ScrollBarTest, ChangeFiresExactlyWhenValueChanges) {
    FormLayout layout{.name = "Bars", .top = 0, .left = 0, .height = 6, .width = 30};
    layout.controls = {{.name = "Bar",
                        .cls = ControlClass::HScroll,
                        .top = 0,
                        .left = 0,
                        .width = 12,
                        .min = 1,
                        .max = 10,
                        .value = 5,
                        .smallChange = 1,
                        .largeChange = 3}};
    layout.tabOrder = {{"Bar"}};
    int changes = 0;
    std::vector<int> seen;
    Form& f = make(layout, [&](Form& form) {
        HScrollBar& bar = form.hScroll("Bar");
        // Notes the value as seen from inside the handler, which shows whether the bar stores the
        // new value before it fires Change.
        bar.onChange = [&] {
            ++changes;
            seen.push_back(bar.value());
        };
    });
    f.show();
    app.flush();
    HScrollBar& bar = f.hScroll("Bar");
    GetParam().act(bar, *this);
    EXPECT_EQ(bar.value(), GetParam().value);
    EXPECT_EQ(changes, GetParam().changes);
    // The guard is needed because back() on an empty vector is undefined, and several cases expect
    // no change at all.
    if (changes > 0) {
        EXPECT_EQ(seen.back(), bar.value()) << "Change must see the new value";
    }
}

void keyTimes(WindowTest& t, int k, int n) {
    for (int i = 0; i < n; ++i) t.key(k);
}

// Steps are cut short at the ends and fire only if the value moves: PgUp twice goes 5, 2, 1 and
// counts two, while Home twice counts one. Clicks on the track move by the large change, 5 + 3 = 8
// or 5 - 3 = 2. In a drag the value is the column less 1, so column 8 gives 7 whatever the row,
// and column 0 is held at 1.
const ChangeCase kChangeCases[] = {
    {"set to the same value", [](HScrollBar& b, WindowTest&) { b.setValue(5); }, 5, 0},
    {"set to a new value", [](HScrollBar& b, WindowTest&) { b.setValue(7); }, 7, 1},
    {"set above Max clamps", [](HScrollBar& b, WindowTest&) { b.setValue(99); }, 10, 1},
    {"set below Min clamps", [](HScrollBar& b, WindowTest&) { b.setValue(-4); }, 1, 1},
    {"Max lowered below Value", [](HScrollBar& b, WindowTest&) { b.setMax(3); }, 3, 1},
    {"Max raised", [](HScrollBar& b, WindowTest&) { b.setMax(200); }, 5, 0},
    {"Min raised above Value", [](HScrollBar& b, WindowTest&) { b.setMin(6); }, 6, 1},
    {"Right", [](HScrollBar&, WindowTest& t) { t.key(Key::Right); }, 6, 1},
    {"Left", [](HScrollBar&, WindowTest& t) { t.key(Key::Left); }, 4, 1},
    {"PgDn", [](HScrollBar&, WindowTest& t) { t.key(Key::PageDown); }, 8, 1},
    {"PgUp twice stops at Min", [](HScrollBar&, WindowTest& t) { keyTimes(t, Key::PageUp, 2); }, 1,
     2},
    {"Right at Max",
     [](HScrollBar& b, WindowTest& t) {
         // This call makes the one expected change; Right at the end adds none.
         b.setValue(10);
         t.key(Key::Right);
     },
     10, 1},
    {"Home then Home", [](HScrollBar&, WindowTest& t) { keyTimes(t, Key::Home, 2); }, 1, 1},
    {"End", [](HScrollBar&, WindowTest& t) { t.key(Key::End); }, 10, 1},
    {"click on the left arrow", [](HScrollBar&, WindowTest& t) { t.click(1, 1); }, 4, 1},
    {"click on the right arrow", [](HScrollBar&, WindowTest& t) { t.click(1, 12); }, 6, 1},
    {"click on the track right of the thumb", [](HScrollBar&, WindowTest& t) { t.click(1, 10); }, 8,
     1},
    {"click on the track left of the thumb", [](HScrollBar&, WindowTest& t) { t.click(1, 3); }, 2,
     1},
    {"click on the thumb", [](HScrollBar&, WindowTest& t) { t.click(1, 6); }, 5, 0},
    // The track is columns 2..11, one cell per value from 1 to 10.
    {"thumb dragged to the last cell of the track",
     [](HScrollBar&, WindowTest& t) { t.drag(1, 6, 1, 11); }, 10, 1},
    {"thumb dragged past the left arrow", [](HScrollBar&, WindowTest& t) { t.drag(1, 6, 1, 0); }, 1,
     1},
    {"thumb dragged along another row", [](HScrollBar&, WindowTest& t) { t.drag(1, 6, 3, 8); }, 7,
     1},
    {"drag that starts on the track only pages",
     [](HScrollBar&, WindowTest& t) { t.drag(1, 10, 1, 2); }, 8, 1},
};

// Test names may hold only letters, digits and underscores, so "Right at Max" becomes
// Right_at_Max. The cast is needed because isalnum is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarTest, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// Uses the plain fixture, as it needs no table. With Min 10 and Max 0, Right still means towards
// Max, so 5 becomes 4.
TEST_F(WindowTest, ReversedRangeAndExtremeValuesStayInRange) {
    FormLayout layout{.name = "Bars", .top = 0, .left = 0, .height = 6, .width = 30};
    layout.controls = {{.name = "Bar",
                        .cls = ControlClass::HScroll,
                        .top = 0,
                        .left = 0,
                        .width = 12,
                        .min = 10,
                        .max = 0,
                        .value = 5,
                        .smallChange = 1,
                        .largeChange = 3}};
    layout.tabOrder = {{"Bar"}};
    Form& f = make(layout);
    f.show();
    key(Key::Right);  // towards Max, which is the smaller end here
    EXPECT_EQ(f.hScroll("Bar").value(), 4);
    f.hScroll("Bar").setMin(INT_MIN);
    f.hScroll("Bar").setMax(INT_MAX);
    // One below the top with a huge page: the plain sum, 2147483646 + 2147483647, does not fit in
    // an int, so the step must be limited without overflowing.
    f.hScroll("Bar").setValue(INT_MAX - 1);
    f.hScroll("Bar").setLargeChange(INT_MAX);
    key(Key::PageDown);
    EXPECT_EQ(f.hScroll("Bar").value(), INT_MAX);
    // The full range spans 4294967295, also too wide for an int, and the thumb's place is worked
    // out from it.
    app.flush();  // painting the thumb must not overflow either
}

}  // namespace

}  // namespace zandrel
