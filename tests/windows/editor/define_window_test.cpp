/*
 * Works the profile editor as a user would, through a script of keys or mouse events, and checks
 * what its controls show, what the screen paints and what bytes a save leaves on disk. A test
 * opens the window on an EditorHarness, queues input and pumps until the script is used up; load
 * and save do both steps in one call. Keys are queued before the dialogs they answer exist, so
 * their order must match the order in which the windows come up. Groups and keys count from 1 in a
 * profile, while the control arrays count from 0.
 */
#include "windows/editor/define_window.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <set>

#include "files/binary_file.h"
#include "ui/forms/form.h"
#include "windows/editor/editor_harness.h"

namespace zandrel {

namespace {

constexpr int kRows = 14;
constexpr int kKeys = 8;
// The position in this list is the stored key less one: "SP" is item 6 and stored as 7, and "--",
// no rating, is item 8 and stored as 9.
const char* const kItems[] = {"AC", "AG", "DI", "EN", "HA", "IN", "SP", "ST", "--"};

// What the editor writes for a profile whose groups show these values.
DraftProfile profileOf(std::int16_t weight, std::int16_t key, std::int16_t youth) {
    return ProfileBuilder().all(weight, {key, key, key, key, key, key, key, key}, youth).build();
}

// A profile in which every group and key differs, all within what the
// controls show.
DraftProfile distinctProfile() {
    // Weights run from 13 to 182 and so stay under the bar's 200, keys stay in 1..9 and youth
    // values in 1..10. A load therefore adjusts none of them, and a save must give back the same
    // fields. Group 9, for example, has weight 117, first key 1 and youth 10.
    ProfileBuilder builder;
    for (int g = 1; g <= kRows; ++g) {
        std::array<std::int16_t, 8> keys{};
        // Eight neighbouring values out of a cycle of nine, so no key repeats within a group and
        // two swapped boxes would be noticed.
        for (int k = 0; k < kKeys; ++k) keys[k] = static_cast<std::int16_t>((g + k) % 9 + 1);
        builder.group(g, static_cast<std::int16_t>(g * 13), keys,
                      static_cast<std::int16_t>(g % 10 + 1));
    }
    return builder.build();
}

// Returns the full path, so that the call can stand directly as the argument of load.
std::string write(const EditorHarness& h, const std::string& name, const DraftProfile& profile) {
    const std::string path = h.dir.file(name);
    writeProfile(path, profile);
    return path;
}

// Compares the fields only. Unused bytes may differ here without a failure; tests that care about
// them compare the whole byte arrays.
void expectFields(const DraftProfile& actual, const DraftProfile& expected) {
    for (int g = 1; g <= kRows; ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        EXPECT_EQ(actual.weight(g), expected.weight(g));
        EXPECT_EQ(actual.youthExperience(g), expected.youthExperience(g));
        for (int k = 1; k <= kKeys; ++k)
            EXPECT_EQ(actual.key(g, k), expected.key(g, k)) << "key " << k;
    }
}

TEST(DefineWindow, OpensOnTheOffensePageWithNoRatingsAndZeroPercentWeights) {
    EditorHarness h;
    Form& define = h.open();
    // Key boxes are numbered through all rows, eight to a row: box 8 * row + key - 1, which makes
    // 112 boxes over both pages.
    for (int i = 0; i < kRows * kKeys; ++i) {
        ComboBox& box = define.comboBox("Combo1", i);
        ASSERT_EQ(box.listCount(), 9) << "box " << i;
        for (int n = 0; n < 9; ++n) EXPECT_EQ(box.list(n), kItems[n]) << "box " << i;
        EXPECT_EQ(box.listIndex(), 8) << "box " << i;
        EXPECT_EQ(box.text(), "--") << "box " << i;
    }
    for (int r = 0; r < kRows; ++r) {
        // The text reads 0 % although the bar beside it already stands at 1. It is the bar's value
        // that a save writes, as the test of saving right after opening shows.
        EXPECT_EQ(define.label("Label5", r).caption(), "0 %");
        EXPECT_EQ(define.hScroll("HScroll1", r).max(), 200);
        EXPECT_EQ(define.hScroll("HScroll1", r).value(), 1);
        EXPECT_EQ(define.hScroll("HScroll2", r).value(), 1);
    }
    EXPECT_TRUE(define.frame("Frame1").visible());
    EXPECT_FALSE(define.frame("Frame3").visible());

    const int qb = h.rowOfLabel("QB");
    ASSERT_GE(qb, 0) << h.screen();
    // A group takes two screen rows: its label and key boxes on the first, its weight text on the
    // one below.
    EXPECT_NE(h.backend.row(qb).find("--"), std::string::npos) << h.screen();
    EXPECT_NE(h.backend.row(qb + 1).find("0 %"), std::string::npos) << h.screen();
    EXPECT_EQ(h.rowOfLabel("DE"), -1) << h.screen();
}

TEST(DefineWindow, DefenseAndOffenseCommandsSwapThePages) {
    EditorHarness h;
    Form& define = h.open();
    // command only queues Alt+O and the letter; nothing changes in the window until run pumps
    // them.
    h.command('d');
    h.run();
    EXPECT_TRUE(define.frame("Frame3").visible());
    EXPECT_FALSE(define.frame("Frame1").visible());
    for (const char* label : {"DE", "DT", "LB", "CB", "S", "K/P"})
        EXPECT_GE(h.rowOfLabel(label), 0) << label << "\n" << h.screen();
    // Asks the painted screen and not only the frame's flag: a page left standing under the new
    // one would still be found here.
    EXPECT_EQ(h.rowOfLabel("QB"), -1) << h.screen();

    h.command('o');
    h.run();
    EXPECT_TRUE(define.frame("Frame1").visible());
    EXPECT_FALSE(define.frame("Frame3").visible());
    EXPECT_GE(h.rowOfLabel("QB"), 0) << h.screen();
    EXPECT_EQ(h.rowOfLabel("DE"), -1) << h.screen();
}

TEST(DefineWindow, SavingRightAfterOpeningWritesNoRatingKeysAndOnes) {
    EditorHarness h;
    h.open();
    h.save(h.dir.file("FRESH.DPR"));
    const std::string bytes = fileBytes(h.dir.file("FRESH.DPR"));
    // Fourteen group blocks and one unused block of 32 bytes each: 15 * 32 = 480.
    ASSERT_EQ(bytes.size(), 480u);
    // The editor's record was never loaded: its unused bytes are zeros.
    const DraftProfile expected = profileOf(1, 9, 1);
    EXPECT_EQ(bytes, std::string(expected.bytes.begin(), expected.bytes.end()));
    EXPECT_TRUE(h.everShown("Drafting Profile Saved to Disk"));
    EXPECT_TRUE(h.everShown("Save Drafting Profile"));
    EXPECT_TRUE(h.everShown("NONAME.DPR"));
}

// A stored value of group 4 (row 3) that the controls can or cannot show:
// what they show after loading it and what a save then writes.
TEST(DefineWindow, StoredValuesAreShownAsTheControlsCanAndSavedAsShown) {
    enum class Field { Weight, Youth, Key };
    struct Case {
        const char* what;
        Field field;
        std::int16_t stored;
        int shown;  // bar value, or the key box's item (-1: no choice)
        std::int16_t saved;
    };
    // Bars pull a value to their nearest end: weight 250 becomes 200, and -7 becomes 1. A key
    // outside 1..9 is not pulled to an end but leaves its box without a choice (-1), and saving
    // such a box writes 1, so 10 comes back as 1 and not as 9.
    const Case cases[] = {
        {"weight above the bar", Field::Weight, 250, 200, 200},
        {"weight at the top", Field::Weight, 200, 200, 200},
        {"weight 0", Field::Weight, 0, 1, 1},
        {"negative weight", Field::Weight, -7, 1, 1},
        {"weight in range", Field::Weight, 77, 77, 77},
        {"youth 0", Field::Youth, 0, 1, 1},
        {"youth 11", Field::Youth, 11, 10, 10},
        {"youth in range", Field::Youth, 7, 7, 7},
        {"key 0", Field::Key, 0, -1, 1},
        {"key 10", Field::Key, 10, -1, 1},
        {"negative key", Field::Key, -2, -1, 1},
        {"key SP", Field::Key, 7, 6, 7},
        {"key none", Field::Key, 9, 8, 9},
    };
    constexpr int kGroup = 4;
    constexpr int kRow = kGroup - 1;
    constexpr int kKey = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorHarness h;
        Form& define = h.open();
        // All other values lie within the controls' ranges, so the one field set below is the only
        // one a load can alter.
        DraftProfile stored = profileOf(50, 2, 5);
        if (c.field == Field::Weight) stored.setWeight(kGroup, c.stored);
        if (c.field == Field::Youth) stored.setYouthExperience(kGroup, c.stored);
        if (c.field == Field::Key) stored.setKey(kGroup, kKey, c.stored);
        h.load(write(h, "IN.DPR", stored));

        switch (c.field) {
            case Field::Weight:
                EXPECT_EQ(define.hScroll("HScroll1", kRow).value(), c.shown);
                // A loaded weight rewrites the text even when the bar ends up at 1: stored weight
                // 0 shows "1 %", not the "0 %" of a fresh window.
                EXPECT_EQ(define.label("Label5", kRow).caption(), std::to_string(c.shown) + " %");
                break;
            case Field::Youth:
                EXPECT_EQ(define.hScroll("HScroll2", kRow).value(), c.shown);
                break;
            case Field::Key:
                // Box 8 * 3 + 3 - 1 = 26, the third key of the fourth row.
                EXPECT_EQ(define.comboBox("Combo1", 8 * kRow + kKey - 1).listIndex(), c.shown);
                break;
        }

        h.save(h.dir.file("OUT.DPR"));
        // Starts from the stored profile and changes one field, so the comparison also fails when
        // the save disturbs any other group or key.
        DraftProfile expected = stored;
        if (c.field == Field::Weight) expected.setWeight(kGroup, c.saved);
        if (c.field == Field::Youth) expected.setYouthExperience(kGroup, c.saved);
        if (c.field == Field::Key) expected.setKey(kGroup, kKey, c.saved);
        expectFields(savedProfile(h.dir.file("OUT.DPR")), expected);
    }
}

TEST(DefineWindow, AWeightAboveTheBarIsLoweredInTheRecordAndShowsInFull) {
    EditorHarness h;
    h.open();
    h.load(
        write(h, "HEAVY.DPR", ProfileBuilder().group(1, 250, {1, 1, 1, 1, 1, 1, 1, 1}, 5).build()));
    // Nothing has been saved yet: the load itself brings the 250 down to 200 in the caller's
    // record, not just on the bar.
    EXPECT_EQ(h.record.weight(1), 200);
    const int qb = h.rowOfLabel("QB");
    ASSERT_GE(qb, 0) << h.screen();
    EXPECT_NE(h.backend.row(qb + 1).find("200 %"), std::string::npos) << h.screen();
}

TEST(DefineWindow, OnlyYesToTheClearQuestionClears) {
    struct Case {
        const char* answer;
        int key;
        bool clears;
    };
    const Case cases[] = {{"Yes", 'y', true}, {"No", 'n', false}, {"Cancel", Key::Escape, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EditorHarness h;
        Form& define = h.open();
        const DraftProfile loaded = distinctProfile();
        h.load(write(h, "SET.DPR", loaded));
        h.command('c');
        // Queued behind the menu command, so this key goes to the question box that the command
        // opens.
        h.backend.pushKey(c.key);
        h.run();
        EXPECT_TRUE(h.everShown("Are You Sure You Want To Clear The Profile?"));
        EXPECT_TRUE(h.everShown("System Message"));
        for (int r = 0; r < kRows; ++r) {
            // Clearing sets the text to "1 %", unlike a newly opened window, which shows "0 %" for
            // the same bar value.
            const std::string expectedText =
                (c.clears ? "1" : std::to_string(loaded.weight(r + 1))) + " %";
            EXPECT_EQ(define.label("Label5", r).caption(), expectedText) << "row " << r;
        }
        h.save(h.dir.file("AFTER.DPR"));
        // A cleared profile saves the same fields as an untouched new one: weights 1, keys 9
        // (none) and youth 1.
        expectFields(savedProfile(h.dir.file("AFTER.DPR")), c.clears ? profileOf(1, 9, 1) : loaded);
    }
}

TEST(DefineWindow, SwitchingPagesAfterALoadKeepsEveryRow) {
    EditorHarness h;
    Form& define = h.open();
    const DraftProfile loaded = distinctProfile();
    h.load(write(h, "SET.DPR", loaded));
    h.command('d');
    h.run();
    // Group 9 (DE) has keys 1 + (9 + k) % 9: AC AG DI ... on its row.
    const int de = h.rowOfLabel("DE");
    // rowOfLabel gives -1 for a label that is not on the screen; stopping here keeps that from
    // being used as a row number below.
    ASSERT_GE(de, 0) << h.screen();
    EXPECT_NE(h.backend.row(de).find("AC"), std::string::npos) << h.screen();
    EXPECT_NE(h.backend.row(de + 1).find("117 %"), std::string::npos) << h.screen();
    // The defense page is up at this point, so the three commands switch three times and end on
    // offense.
    h.command('o');
    h.command('d');
    h.command('o');
    h.run();
    // Goes through all 14 rows, those on the hidden page included: a page's bars must hold their
    // values while it is not shown.
    for (int r = 0; r < kRows; ++r)
        EXPECT_EQ(define.hScroll("HScroll1", r).value(), loaded.weight(r + 1)) << "row " << r;
    h.save(h.dir.file("SAME.DPR"));
    expectFields(savedProfile(h.dir.file("SAME.DPR")), loaded);
}

TEST(DefineWindow, SaveNamesEndInDprWhateverIsTyped) {
    struct Case {
        const char* typed;
        const char* written;
    };
    // The name is cut at its first dot, not its last, so MY.OLD.PRF gives MY.DPR. The part before
    // the dot keeps its case while the extension is written in capitals: lower.dpr gives
    // lower.DPR.
    const Case cases[] = {
        {"MINE.TXT", "MINE.DPR"}, {"MINE", "MINE.DPR"},       {"MINE.DPR", "MINE.DPR"},
        {"MY.OLD.PRF", "MY.DPR"}, {"lower.dpr", "lower.DPR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EditorHarness h;
        h.open();
        h.save(h.dir.file(c.typed));
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(h.dir.path()))
            names.insert(entry.path().filename().string());
        // Compares the whole directory listing, so a second file left under the typed name would
        // fail the test too.
        EXPECT_EQ(names, std::set<std::string>{c.written});
        EXPECT_EQ(fileBytes(h.dir.file(c.written)).size(), 480u);
    }
}

TEST(DefineWindow, UnusedBytesOfTheLastProfileLoadedAreWrittenBack) {
    EditorHarness h;
    h.open();
    DraftProfile first = distinctProfile();
    // Seeds 1 and 90 make the two files differ at every unused offset: at offset 20 the first
    // holds 21 and the second 110. The copy can then be traced to the profile loaded last.
    markUnusedBytes(first, 1);
    DraftProfile second = profileOf(60, 3, 4);
    markUnusedBytes(second, 90);
    h.load(write(h, "FIRST.DPR", first));
    h.load(write(h, "SECOND.DPR", second));
    h.save(h.dir.file("COPY.DPR"));
    // Compares all bytes, used and unused, because here the unused ones are the point.
    EXPECT_EQ(fileBytes(h.dir.file("COPY.DPR")), fileBytes(h.dir.file("SECOND.DPR")));

    // The record outlives the window: a fresh editor saves its own controls
    // with the unused bytes of the profile loaded before.
    h.command('e');
    // The profile has just been saved, so leaving asks no question and the script needs no answer
    // for one.
    h.run();
    h.open();
    h.save(h.dir.file("FRESH.DPR"));
    DraftProfile expected = profileOf(1, 9, 1);
    markUnusedBytes(expected, 90);
    EXPECT_EQ(savedProfile(h.dir.file("FRESH.DPR")).bytes, expected.bytes);
}

TEST(DefineWindow, SavingOverALongerFileReplacesOnlyItsFirstRecord) {
    EditorHarness h;
    h.open();
    std::string old(960, '\0');
    // The pattern repeats every 256 bytes, not every 480, so the two halves differ: byte 0 is 3
    // and byte 480 is 35. A save that wrote its record into the wrong half, or copied one half
    // over the other, would show.
    for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<char>(i * 7 + 3);
    writeBytes(h.dir.file("LONG.DPR"), old);
    // The harness's save cannot be used here: its last Enter is meant for the saved notice, but
    // the replace question comes first and needs its own key.
    h.scriptSaveDialog(h.dir.file("LONG"));  // saved with ".DPR" added
    h.backend.pushKey('y');
    h.backend.pushKey(Key::Enter);  // the saved notice
    h.run();
    EXPECT_TRUE(h.everShown("LONG.DPR Already Exists - Replace It?"));
    const std::string now = fileBytes(h.dir.file("LONG.DPR"));
    // The length must stay at two records; opening the file in a way that truncates it would leave
    // 480.
    ASSERT_EQ(now.size(), 960u);
    EXPECT_EQ(now.substr(480), old.substr(480));
    const DraftProfile fresh = profileOf(1, 9, 1);
    EXPECT_EQ(now.substr(0, 480), std::string(fresh.bytes.begin(), fresh.bytes.end()));
}

TEST(DefineWindow, LoadRefusesOtherExtensionsAndOpensTheDialogAgain) {
    EditorHarness h;
    Form& define = h.open();
    // As long as a real profile, so that the extension is the only thing that sets it apart and
    // not a short read.
    writeBytes(h.dir.file("NOTES.TXT"), std::string(480, '\1'));
    const DraftProfile good = distinctProfile();
    const std::string goodPath = write(h, "GOOD.DPR", good);
    h.scriptLoad(h.dir.file("NOTES.TXT"));
    h.backend.pushKey(Key::Enter);  // OK to the refusal; the dialog is back
    // Typed without a new Load command, since the refusal leads back into the open dialog by
    // itself.
    h.backend.pushText(goodPath);
    h.backend.pushKey(Key::Enter);
    h.run();
    EXPECT_TRUE(h.everShown("Invalid Drafting Profile"));
    EXPECT_TRUE(h.everShown("Choose Drafting Profile"));
    EXPECT_EQ(define.hScroll("HScroll1", 0).value(), good.weight(1));

    // Cancelling the dialog changes nothing.
    h.command('l');
    h.backend.pushKey(Key::Escape);
    h.run();
    h.save(h.dir.file("KEPT.DPR"));
    // The save shows that a cancelled dialog left the controls as the good profile had set them.
    expectFields(savedProfile(h.dir.file("KEPT.DPR")), good);
}

TEST(DefineWindow, FileErrorsAreShownWithTheFileAndChangeNothing) {
    EditorHarness h;
    Form& define = h.open();
    const DraftProfile good = distinctProfile();
    h.load(write(h, "GOOD.DPR", good));
    // A copy taken after the good load, against which both failures below are compared byte by
    // byte.
    const DraftProfile recordBefore = h.record;

    const std::string shortPath = h.dir.file("SHORT.DPR");
    // 100 bytes of the 480 a record needs. The filler 5 would be visible in the record if part of
    // the file were taken over before the error.
    writeBytes(shortPath, std::string(100, '\5'));
    h.scriptLoad(shortPath);
    h.backend.pushKey(Key::Enter);  // OK to the error
    h.run();
    EXPECT_TRUE(h.everShown("Cannot load the profile " + shortPath)) << h.screen();
    EXPECT_EQ(h.record.bytes, recordBefore.bytes);
    EXPECT_EQ(define.hScroll("HScroll1", 0).value(), good.weight(1));

    // A directory stands where the profile would be written.
    std::filesystem::create_directory(h.dir.file("BUSY.DPR"));
    // Forgets the frames of the load above, so that the checks below can only match what this save
    // shows.
    h.backend.frames.clear();
    h.scriptSaveDialog(h.dir.file("BUSY"));
    h.backend.pushKey(Key::Enter);  // OK to the error
    h.run();
    EXPECT_TRUE(h.everShown("Cannot save the profile to " + h.dir.file("BUSY.DPR"))) << h.screen();
    EXPECT_FALSE(h.everShown("Drafting Profile Saved to Disk"));
    EXPECT_EQ(h.record.bytes, recordBefore.bytes);
}

TEST(DefineWindow, KeyboardAloneEditsBarsAndKeyBoxes) {
    EditorHarness h;
    Form& define = h.open();
    auto& b = h.backend;
    // The focus starts on the QB weight bar; two Tabs reach the FB one.
    b.pushKey(Key::Tab);
    b.pushKey(Key::Tab);
    // Right moves a bar by 1 and PageDown or PageUp by 10, so the bar ends at 13.
    b.pushKey(Key::Right);
    b.pushKey(Key::Right);
    b.pushKey(Key::PageDown);
    b.pushKey(Key::PageDown);
    b.pushKey(Key::PageUp);  // 1 + 2 + 10 + 10 - 10
    // Six more reach the QB youth bar, End takes it to 10.
    for (int i = 0; i < 6; ++i) b.pushKey(Key::Tab);
    b.pushKey(Key::End);
    // The hidden defense page is left out: the first key box comes after
    // the eight youth bars.
    for (int i = 0; i < 8; ++i) b.pushKey(Key::Tab);
    b.pushText("SP");  // Combo1(0): group 1, key 1
    b.pushKey(Key::Tab);
    // Both SP and ST begin with S; the box takes SP, the earlier in the list, and saves it as 7.
    b.pushText("S");  // Combo1(1) on the first match
    b.pushKey(Key::Tab);
    b.pushText("ST");
    b.pushKey(Key::Tab);
    b.pushKey(Key::Up);  // from "--" to "ST"
    b.pushKey(Key::Up);  // "SP"
    h.run();
    EXPECT_EQ(define.hScroll("HScroll1", 2).value(), 13);
    EXPECT_EQ(define.label("Label5", 2).caption(), "13 %");
    const int fb = h.rowOfLabel("FB");
    ASSERT_GE(fb, 0) << h.screen();
    EXPECT_NE(h.backend.row(fb + 1).find("13 %"), std::string::npos) << h.screen();

    h.save(h.dir.file("KEYS.DPR"));
    DraftProfile expected = profileOf(1, 9, 1);
    // Bar 2 counts from 0 and is group 3 in the profile. The keys set below are item numbers plus
    // one: SP, item 6, is 7 and ST, item 7, is 8.
    expected.setWeight(3, 13);
    expected.setYouthExperience(1, 10);
    expected.setKey(1, 1, 7);
    expected.setKey(1, 2, 7);
    expected.setKey(1, 3, 8);
    expected.setKey(1, 4, 7);
    expectFields(savedProfile(h.dir.file("KEYS.DPR")), expected);
}

TEST(DefineWindow, ShiftTabFromTheFirstBarReachesTheLastKeyBoxOfThePageShown) {
    struct Case {
        const char* page;
        char command;
        int box;
    };
    // The offense page holds rows 0 to 7, so its last box is 8 * 8 - 1 = 63. Defense goes on to
    // row 13, whose last box is 14 * 8 - 1 = 111.
    const Case cases[] = {{"offense", 'o', 63}, {"defense", 'd', 111}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EditorHarness h;
        Form& define = h.open();
        h.command(c.command);
        // Going back from the first bar wraps round to the end of the tab order, where the boxes
        // of the hidden page must be passed over.
        h.backend.pushKey(Key::BackTab);
        h.backend.pushText("DI");
        h.run();
        EXPECT_EQ(define.comboBox("Combo1", c.box).listIndex(), 2);
    }
}

TEST(DefineWindow, ExitShowsTheMainWindowAndTheNextOpeningStartsAfresh) {
    EditorHarness h;
    h.open();
    h.load(write(h, "SET.DPR", distinctProfile()));
    h.command('e');
    h.run();
    EXPECT_FALSE(h.app.isLoaded("Define"));
    EXPECT_TRUE(h.app.form("Zandrel").visible());

    // Exit unloaded the form, so this is a new one. Its controls start from their defaults
    // although a profile was loaded into the same record before.
    Form& again = h.open();
    for (int r = 0; r < kRows; ++r) {
        EXPECT_EQ(again.hScroll("HScroll1", r).value(), 1);
        EXPECT_EQ(again.label("Label5", r).caption(), "0 %");
    }
    EXPECT_EQ(again.comboBox("Combo1", 0).text(), "--");
}

// Leaving with changes not saved asks "Save The Changes To <NAME>?": Yes
// saves them (to the file they came from, else through the save dialog),
// No drops them, Cancel stays. Without changes, nothing is asked.
TEST(DefineWindow, LeavingWithUnsavedChangesAsksToSaveThem) {
    struct Case {
        const char* what;
        bool loadFirst;  // SET.DPR loaded before the change
        bool change;
        bool saveFirst;  // Save Profile (as MINE) after the change
        bool byEsc;
        std::vector<int> answers;  // keys after the question
        const char* question;      // nullptr: none asked
        bool left;
        int setWeight;   // QB weight SET.DPR holds afterwards
        int mineWeight;  // QB weight MINE.DPR holds afterwards, 0 when none was written
    };
    // Weight 13 for the QB group. The changed value, 120, differs from it, so each file's weight
    // tells whether the change was written there.
    const int loaded = distinctProfile().weight(1);
    const Case cases[] = {
        {"loaded, unchanged", true, false, false, false, {}, nullptr, true, loaded, 0},
        {"changed, Yes", true, true, false, false, {'y'}, "SET.DPR", true, 120, 0},
        {"changed, No", true, true, false, false, {'n'}, "SET.DPR", true, loaded, 0},
        {"changed, Esc to the question",
         true,
         true,
         false,
         false,
         {Key::Escape},
         "SET.DPR",
         false,
         loaded,
         0},
        {"changed, Esc to leave, No", true, true, false, true, {'n'}, "SET.DPR", true, loaded, 0},
        {"never loaded, Yes: the save dialog",
         false,
         true,
         false,
         false,
         {'y'},
         "NONAME.DPR",
         true,
         loaded,
         120},
        {"changed, then saved", true, true, true, false, {}, nullptr, true, loaded, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorHarness h;
        h.open();
        // Written in every case, even when it is not loaded, so that the row that never loads it
        // can show that the file stays untouched.
        const std::string set = write(h, "SET.DPR", distinctProfile());
        if (c.loadFirst) h.load(set);
        // Sets the bar directly instead of by keys; the editor still has to count this as a
        // change.
        if (c.change) h.define().hScroll("HScroll1", 0).setValue(120);
        // Saving as MINE settles the change, so leaving asks nothing, and SET.DPR keeps its old
        // weight.
        if (c.saveFirst) h.save(h.dir.file("MINE"));
        if (c.byEsc) {
            h.backend.pushKey(Key::Escape);
        } else {
            h.command('e');
        }
        for (int key : c.answers) h.backend.pushKey(key);
        // With no file yet, Yes is the save dialog: MINE typed, and OK to
        // the saved notice.
        if (!c.loadFirst && c.change) {
            h.scriptSaveDialogAnswer(h.dir.file("MINE"));
            h.backend.pushKey(Key::Enter);
        }
        h.run();
        if (c.question) {
            EXPECT_TRUE(h.everShown(std::string("Save The Changes To ") + c.question + "?"))
                << h.screen();
        } else {
            EXPECT_FALSE(h.everShown("Save The Changes")) << h.screen();
        }
        // Only Escape to the question keeps the editor open; the main window has to be visible
        // behind it in either outcome.
        EXPECT_EQ(!h.app.isLoaded("Define"), c.left) << h.screen();
        EXPECT_TRUE(h.app.form("Zandrel").visible());
        EXPECT_EQ(savedProfile(set).weight(1), c.setWeight);
        const std::string mine = h.dir.file("MINE.DPR");
        // 0 can stand for a missing file because a saved weight is at least 1.
        EXPECT_EQ(fileExists(mine) ? savedProfile(mine).weight(1) : 0, c.mineWeight);
    }
}

}  // namespace

namespace {

// The QB weight bar's thumb dragged by the mouse: the weight and its text
// follow it; the track's last cell is 200 %, its first 1 %.
TEST(DefineWindow, AWeightBarsThumbFollowsTheMouseAndItsTextTheBar) {
    const struct {
        const char* how;
        // The bar's two end cells are arrows and its right end is exclusive, so the track runs
        // from left + 1 to right - 2. That is why -2 names the last track cell and 1 the first.
        int toCell;  // columns from the bar's left end; negative: from its right end
        int weight;
    } cases[] = {
        {"to the last cell of the track", -2, 200},
        {"past the right arrow", 200, 200},
        {"to the first cell of the track", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EditorHarness h;
        Form& define = h.open();
        HScrollBar& bar = define.hScroll("HScroll1", 0);
        bar.setValue(100);
        // Paints the bar at its new value first; the loop below looks for the thumb on the screen,
        // not in the control.
        h.app.flush();
        const Rect at = bar.screenRect();
        int thumb = -1;
        for (int col = at.left + 1; col < at.right() - 1; ++col)
            if (static_cast<unsigned char>(h.backend.row(at.top)[col]) == Glyph::Thumb) thumb = col;
        ASSERT_GE(thumb, 0);
        const int to = c.toCell < 0 ? at.right() + c.toCell : at.left + c.toCell;
        h.backend.push(Event::mouseDown(at.top, thumb));
        // The move stops halfway and no other follows, so the position given with the release has
        // to decide the final value.
        h.backend.push(Event::mouseMove(at.top, (thumb + to) / 2));
        h.backend.push(Event::mouseUp(at.top, to));
        h.run();
        EXPECT_EQ(bar.value(), c.weight);
        EXPECT_EQ(define.label("Label5", 0).shownCaption(), std::to_string(c.weight) + " %");
    }
}

}  // namespace

}  // namespace zandrel
