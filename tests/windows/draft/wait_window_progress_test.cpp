/*
 * Drives a wait window through one whole run, from begin through the range and value calls to end,
 * and checks it on the form's controls as well as in the painted rows. The form is registered
 * first, and end must both unload it and wipe its text off the screen.
 */
#include "windows/draft/wait_window_progress.h"

#include <gtest/gtest.h>

#include "ui/forms/form.h"
#include "ui/window_fixture.h"

namespace zandrel {

namespace {

TEST_F(WindowTest, WaitWindowShowsTheLabelAndFollowsTheGaugeRepaintingEachTime) {
    FormLayout layout{.name = "Plswait",
                      .caption = "System Message",
                      .top = 8,
                      .left = 20,
                      .height = 8,
                      .width = 42};
    layout.controls = {
        {.name = "Label1",
         .cls = ControlClass::Label,
         .top = 1,
         .left = 1,
         .height = 1,
         .width = 37,
         .align = Align::Center},
        {.name = "Gage",
         .cls = ControlClass::Gauge,
         .top = 3,
         .left = 1,
         .height = 3,
         .width = 37,
         .fore = Color::Black},
    };
    layouts.push_back(layout);
    app.registerForm(layouts.back());

    WaitWindowProgress progress(app);
    progress.begin("Scanning League File");
    EXPECT_TRUE(app.form("Plswait").visible());
    EXPECT_NE(screen.row(10).find("Scanning League File"), std::string::npos);
    int presents = screen.presentCount();
    progress.setMax(4);
    progress.setMin(0);
    for (int v = 1; v <= 4; ++v) progress.setValue(v);
    // setMax, setMin and the four setValue calls present one frame each: 1 + 1 + 4 = 6. The count
    // was taken after begin, so the frames begin itself presents do not enter into it.
    EXPECT_EQ(screen.presentCount(), presents + 6);
    EXPECT_EQ(app.form("Plswait").gauge("Gage").value(), 4);
    // A full bar: the gauge's inner row is screen row 13, columns 23..57.
    EXPECT_EQ(screen.row(13).substr(23, 35), std::string(35, '\xdb'));
    progress.end();
    EXPECT_FALSE(app.isLoaded("Plswait"));
    EXPECT_EQ(screen.screenText().find("Scanning"), std::string::npos);
}

}  // namespace

}  // namespace zandrel
