/*
 * Checks what forms and controls draw, cell by cell, after a flush. Each test lays out a window,
 * sometimes changes captions or values through the controls, and compares glyphs, colours and
 * pieces of screen rows with positions worked out from the layout. A child's screen position is
 * its own offset plus its container's corner plus one for the border, and this sum explains most
 * of the numbers. The gauge test runs the same drawing over a table of ranges and values.
 */
#include <gtest/gtest.h>

#include <climits>

#include "support/ui/screen_compare.h"
#include "ui/base/canvas.h"
#include "ui/forms/form.h"
#include "ui/window_fixture.h"

namespace zandrel {

namespace {

TEST_F(WindowTest, ControlBytesInCaptionsStayBytesInTheCells) {
    // The first length is given and the zero byte is added apart, since a plain literal would end
    // at it. The "z" behind it shows that drawing does not stop at a zero byte.
    const std::string raw =
        std::string("\x01\x02\x07\x1b\x7f\xb3\xff", 7) + std::string(1, '\0') + "z";
    FormLayout layout{.name = "Bytes",
                      .caption = keep(std::string("T\x1b", 2)),
                      .top = 0,
                      .left = 0,
                      .height = 5,
                      .width = 30};
    layout.controls = {labelAt("L", kNoIndex, 0, 0, "", 20)};
    Form& f = make(layout);
    f.label("L").setCaption(raw);
    f.show();
    app.flush();
    // The nine bytes must fill one cell each from column 1 on. The cast to an unsigned byte
    // matters where char is signed: 0xff would otherwise compare as -1.
    for (std::size_t i = 0; i < raw.size(); ++i)
        EXPECT_EQ(screen.frame().at(1, 1 + static_cast<int>(i)).ch,
                  static_cast<std::uint8_t>(raw[i]))
            << i;
    EXPECT_NE(screen.row(0).find(std::string("T\x1b", 2)), std::string::npos);
}

TEST_F(WindowTest, WindowBorderCaptionAndAccessKeyLook) {
    FormLayout layout{.name = "W",
                      .caption = "Title",
                      .top = 2,
                      .left = 10,
                      .height = 8,
                      .width = 30,
                      .border = WindowBorder::FixedSingle,
                      .back = Color::Green,
                      .fore = Color::Black};
    layout.controls = {buttonAt("B", kNoIndex, 0, 0, "&Start", 12),
                       buttonAt("C", kNoIndex, 3, 0, "A&&B", 12)};
    Form& f = make(layout);
    f.show();
    app.flush();
    const CellBuffer& s = screen.frame();
    EXPECT_EQ(s.at(2, 10).ch, Glyph::TopLeft);
    EXPECT_EQ(s.at(9, 39).ch, Glyph::BottomRight);
    // The title with its two blanks is 7 wide in a window of 30, so it starts at 10 + (30 - 7) / 2
    // = 21, rounded down.
    EXPECT_EQ(screen.row(2).substr(21, 7), " Title ");  // centred on the top line
    // Button B: interior (3, 11), caption centred on its middle row.
    EXPECT_EQ(screen.row(4).substr(14, 5), "Start");
    EXPECT_EQ(s.at(4, 15).fore, Color::Black);
    // B has no focus (no tab order), so its S shows as the access letter.
    EXPECT_EQ(s.at(4, 14).fore, accessKeyColor(Color::Green));
    // A doubled ampersand stands for one literal "&" and marks no access letter. The three
    // characters are centred in the 10 inner columns from 12 on: 12 + (10 - 3) / 2 = 15.
    EXPECT_EQ(screen.row(7).substr(15, 3), "A&B");
    EXPECT_EQ(s.at(1, 10).back, Color::Black);  // outside the window: the desktop
}

// The stored position and size are ignored: the corners are at (0, 0) and (24, 79), the ends of a
// screen of 25 rows and 80 columns, and the border is a double line.
TEST_F(WindowTest, MaximisedFormsFillTheScreen) {
    FormLayout layout{.name = "Max",
                      .caption = "Big",
                      .top = 5,
                      .left = 5,
                      .height = 10,
                      .width = 20,
                      .maximised = true};
    layout.controls = {labelAt("L", kNoIndex, 0, 0, "corner")};
    make(layout).show();
    app.flush();
    EXPECT_EQ(screen.frame().at(0, 0).ch, Glyph::TopLeft2);
    EXPECT_EQ(screen.frame().at(24, 79).ch, Glyph::BottomRight2);
    EXPECT_EQ(screen.row(1).substr(1, 6), "corner");
}

TEST_F(WindowTest, FramesContainTheirControlsAndHideThem) {
    FormLayout layout{.name = "F", .top = 0, .left = 0, .height = 20, .width = 60};
    layout.controls = {
        {.name = "Outer",
         .cls = ControlClass::Frame,
         .top = 1,
         .left = 0,
         .height = 10,
         .width = 40,
         .caption = "[ Teams ]"},
        labelAt("In", kNoIndex, 0, 1, "inside", 8),
        {.name = "Line",
         .cls = ControlClass::Frame,
         .container = "Outer",
         .top = 0,
         .left = 20,
         .height = 5,
         .width = 1,
         .caption = "Frame4"},
        labelAt("Long", kNoIndex, 7, 30, "clipped at the frame"),
    };
    // The container is set afterwards by list position: 1 is In and 3 is Long. Their offsets then
    // count from the inside of Outer instead of the window.
    layout.controls[1].container = "Outer";
    layout.controls[3].container = "Outer";
    int clicks = 0;
    Form& f = make(layout, [&](Form& form) { form.label("In").onClick = [&] { ++clicks; }; });
    f.show();
    app.flush();
    // Outer at screen (2, 1); its interior from (3, 2).
    EXPECT_EQ(screen.row(2).substr(2, 9), "[ Teams ]");
    EXPECT_EQ(screen.row(3).substr(3, 6), "inside");
    // A frame of width 1 becomes a plain vertical line, and its caption is not drawn. It starts at
    // Outer's inner corner (3, 2), so it stands in column 2 + 20 = 22 on rows 3 to 7.
    for (int r = 3; r < 8; ++r) EXPECT_EQ(screen.frame().at(r, 22).ch, Glyph::VLine) << r;
    EXPECT_EQ(screen.screenText().find("Frame4"), std::string::npos);
    // The long label is cut at the frame's inner edge (column 39).
    EXPECT_EQ(screen.row(10).substr(32, 8), "clipped ");
    EXPECT_EQ(screen.frame().at(10, 40).ch, Glyph::VLine);

    f.frame("Outer").setVisible(false);
    app.flush();
    EXPECT_EQ(screen.screenText().find("inside"), std::string::npos);
    // This point lies on the label In, which keeps its handler and its own visible flag; only the
    // hidden frame around it stops the click.
    click(3, 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(f.label("In").visible());  // its own Visible is untouched
    f.frame("Outer").setVisible(true);
    clock.advance(1000);  // not a double click with the one before
    click(3, 4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, LabelsWrapAlignAndSizeThemselves) {
    FormLayout layout{.name = "L", .top = 0, .left = 0, .height = 12, .width = 40};
    // Wrap is 12 wide: "one two three" would need 13, so the line breaks after "two", and "five"
    // no longer fits behind "three four". Centre has 7 spare columns around "mid", 3 on the left
    // and 4 on the right.
    layout.controls = {
        {.name = "Wrap",
         .cls = ControlClass::Label,
         .top = 0,
         .left = 0,
         .height = 3,
         .width = 12,
         .caption = "one two three four five"},
        {.name = "Centre",
         .cls = ControlClass::Label,
         .top = 3,
         .left = 0,
         .height = 1,
         .width = 10,
         .caption = "mid",
         .align = Align::Center},
        {.name = "Auto",
         .cls = ControlClass::Label,
         .top = 4,
         .left = 0,
         .height = 1,
         .width = 1,
         .back = Color::Red,
         .autoSize = true},
        {.name = "Box",
         .cls = ControlClass::Label,
         .top = 5,
         .left = 0,
         .height = 4,
         .width = 20,
         .caption = "",
         .border = ControlBorder::Double},
    };
    Form& f = make(layout);
    // Auto is stored with width 1 and must grow to the 5 letters of its new caption. Its red
    // background therefore covers columns 1 to 5, and column 6 shows the window again.
    f.label("Auto").setCaption("sized");
    // A lone carriage return breaks the line; the two parts stand on rows 7 and 8, inside the
    // border.
    f.label("Box").setCaption(std::string("first\rsecond"));
    f.show();
    app.flush();
    EXPECT_EQ(screen.row(1).substr(1, 12), "one two     ");
    EXPECT_EQ(screen.row(2).substr(1, 12), "three four  ");
    EXPECT_EQ(screen.row(3).substr(1, 12), "five        ");
    EXPECT_EQ(screen.row(4).substr(1, 10), "   mid    ");
    EXPECT_EQ(f.label("Auto").width(), 5);
    EXPECT_EQ(screen.frame().at(5, 5).back, Color::Red);
    EXPECT_EQ(screen.frame().at(5, 6).back, Color::LightGray);
    EXPECT_EQ(screen.frame().at(6, 1).ch, Glyph::TopLeft2);
    EXPECT_EQ(screen.row(7).substr(2, 5), "first");
    EXPECT_EQ(screen.row(8).substr(2, 6), "second");
}

// One range and value, with the number of cells out of ten that must be filled.
struct GaugeCase {
    int min, max, value, filled;
};

struct GaugeTest : WindowTest, ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeTest, TheBarIsFilledInProportion) {
    FormLayout layout{.name = "Plswait", .top = 0, .left = 0, .height = 8, .width = 30};
    // Of the 12 columns two go to the border, which leaves ten for the bar, so each cell stands
    // for a tenth of the range.
    layout.controls = {{.name = "Gage",
                        .cls = ControlClass::Gauge,
                        .top = 0,
                        .left = 0,
                        .height = 3,
                        .width = 12,
                        .fore = Color::Black,
                        .back = Color::LightGray}};
    Form& f = make(layout);
    MhGauge& g = f.gauge("Gage");
    g.setMax(GetParam().max);
    g.setMin(GetParam().min);
    g.setValue(GetParam().value);
    f.show();
    app.flush();
    // The bar is the gauge's inner row: screen row 2, columns 2..11.
    int filled = 0;
    // Each comparison adds 1 for a full block, so the sum counts filled cells wherever they are in
    // the row.
    for (int c = 2; c < 12; ++c) filled += screen.frame().at(2, c).ch == Glyph::Block;
    EXPECT_EQ(filled, GetParam().filled);
    EXPECT_EQ(screen.frame().at(2, 2).back, Color::LightGray);
    EXPECT_EQ(screen.frame().at(1, 1).ch, Glyph::TopLeft);
}

// The range 100 to 200 at 150 fills 5 cells, and 1 of 3 gives 3.33, cut to 3. Values outside the
// range stop at empty or full, and a range of zero width shows an empty bar instead of dividing by
// zero. The last case spans more than an int can hold, so the difference needs a wider type.
INSTANTIATE_TEST_SUITE_P(Values, GaugeTest,
                         ::testing::Values(GaugeCase{0, 10, 5, 5}, GaugeCase{0, 10, 0, 0},
                                           GaugeCase{0, 10, 10, 10}, GaugeCase{0, 0, 0, 0},
                                           GaugeCase{5, 5, 9, 0}, GaugeCase{0, 10, 25, 10},
                                           GaugeCase{0, 10, -3, 0}, GaugeCase{100, 200, 150, 5},
                                           GaugeCase{0, 3, 1, 3},
                                           GaugeCase{INT_MIN, INT_MAX, INT_MAX, 10}));

}  // namespace

}  // namespace zandrel
