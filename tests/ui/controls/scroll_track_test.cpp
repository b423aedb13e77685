// The bar every scrolling control shares, on its own: the ends the controls'
// own tests do not reach (short bars, a reversed or huge range).
#include "ui/controls/scroll_track.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zandrel {

namespace {

// The bar starts at row 2, column 3. Cells are written one character each:
// drawn as ^ v (or < >) for the arrows, : for the track and # for the thumb;
// a click on them goes b (line back), f (line forward), B and F (a page) or
// T (the thumb, which does nothing).
struct TrackCase {
    const char* what;
    ScrollTrack::Axis axis;
    int length;
    long long position;
    long long range;
    std::string drawn;
    std::string clicks;
};

const TrackCase kTrackCases[] = {
    {"at the start", ScrollTrack::Axis::Vertical, 7, 0, 10, "^#::::v", "bTFFFFf"},
    {"in the middle", ScrollTrack::Axis::Vertical, 7, 5, 10, "^::#::v", "bBBTFFf"},
    {"at the end", ScrollTrack::Axis::Vertical, 7, 10, 10, "^::::#v", "bBBBBTf"},
    {"past the end", ScrollTrack::Axis::Vertical, 7, 15, 10, "^::::#v", "bBBBBTf"},
    {"before the start", ScrollTrack::Axis::Vertical, 7, -3, 10, "^#::::v", "bTFFFFf"},
    {"an empty range", ScrollTrack::Axis::Vertical, 7, 0, 0, "^#::::v", "bTFFFFf"},
    {"a reversed range", ScrollTrack::Axis::Vertical, 7, -5, -10, "^::#::v", "bBBTFFf"},
    {"the whole int range", ScrollTrack::Axis::Vertical, 7, 4294967294LL, 4294967295LL, "^:::#:v",
     "bBBBTFf"},
    {"a track of one cell", ScrollTrack::Axis::Vertical, 3, 9, 10, "^#v", "bTf"},
    {"no track", ScrollTrack::Axis::Vertical, 2, 1, 10, "^v", "bf"},
    {"one cell", ScrollTrack::Axis::Vertical, 1, 1, 10, "^", "b"},
    {"no cell", ScrollTrack::Axis::Vertical, 0, 1, 10, "", ""},
    {"across", ScrollTrack::Axis::Horizontal, 5, 1, 2, "<:#:>", "bBTFf"},
};

char glyphCode(std::uint8_t ch) {
    switch (ch) {
        case Glyph::ArrowUp:
            return '^';
        case Glyph::ArrowDown:
            return 'v';
        case Glyph::ArrowLeft:
            return '<';
        case Glyph::ArrowRight:
            return '>';
        case Glyph::Track:
            return ':';
        case Glyph::Thumb:
            return '#';
        case ' ':
            return ' ';
        default:
            return '?';
    }
}

char partCode(ScrollPart part) {
    switch (part) {
        case ScrollPart::LineBack:
            return 'b';
        case ScrollPart::LineForward:
            return 'f';
        case ScrollPart::PageBack:
            return 'B';
        case ScrollPart::PageForward:
            return 'F';
        case ScrollPart::Thumb:
            return 'T';
        case ScrollPart::None:
            return '-';
    }
    return '?';
}

struct ScrollTrackTest : ::testing::TestWithParam<TrackCase> {};

TEST_P(ScrollTrackTest, CellsAsDrawnAndAsClicked) {
    const TrackCase& c = GetParam();
    const bool vertical = c.axis == ScrollTrack::Axis::Vertical;
    const ScrollTrack bar(c.axis, 2, 3, c.length, c.position, c.range);
    CellBuffer buffer;
    Canvas canvas(buffer, {0, 0, kScreenRows, kScreenCols});
    bar.paint(canvas, scrollColors(Color::Black, Color::LightGray));
    // One cell either side of the bar's length, to see it stays inside it.
    std::string drawn, clicks;
    for (int i = -1; i <= c.length; ++i) {
        const int row = vertical ? 2 + i : 2;
        const int col = vertical ? 3 : 3 + i;
        drawn += glyphCode(buffer.at(row, col).ch);
        clicks += partCode(bar.partAt(row, col));
    }
    EXPECT_EQ(drawn, " " + c.drawn + " ");
    EXPECT_EQ(clicks, "-" + c.clicks + "-");
    // Beside the bar is not on it.
    EXPECT_EQ(bar.partAt(vertical ? 2 : 1, vertical ? 4 : 3), ScrollPart::None);
}

INSTANTIATE_TEST_SUITE_P(Bars, ScrollTrackTest, ::testing::ValuesIn(kTrackCases),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(ScrollTrack, ArrowsTrackAndThumbTakeTheirOwnColours) {
    const ScrollTrack bar(ScrollTrack::Axis::Horizontal, 0, 0, 4, 0, 1);
    CellBuffer buffer;
    Canvas canvas(buffer, {0, 0, kScreenRows, kScreenCols});
    bar.paint(
        canvas,
        {{Color::Blue, Color::Green}, {Color::Cyan, Color::Red}, {Color::Magenta, Color::Brown}});
    EXPECT_EQ(buffer.at(0, 0), (Cell{Glyph::ArrowLeft, Color::Blue, Color::Green}));
    EXPECT_EQ(buffer.at(0, 1), (Cell{Glyph::Thumb, Color::Magenta, Color::Brown}));
    EXPECT_EQ(buffer.at(0, 2), (Cell{Glyph::Track, Color::Cyan, Color::Red}));
    EXPECT_EQ(buffer.at(0, 3), (Cell{Glyph::ArrowRight, Color::Blue, Color::Green}));
}

}  // namespace

}  // namespace zandrel
