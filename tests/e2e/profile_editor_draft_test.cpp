// A profile made in the editor by keyboard, saved, and then used by a team in
// a draft: the team's first pick follows the weights and keys set on screen.
// It lives here because this is the one test program with both the editor
// and the draft engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/run/draft_run.h"
#include "league/positions.h"
#include "progress/progress_sink.h"
#include "support/generated_league.h"
#include "windows/editor/editor_harness.h"

namespace zandrel {

namespace {

class FirstPicks : public DraftObserver {
  public:
    void pickMade(const DraftPick& pick) override { picks.push_back(pick); }
    std::vector<DraftPick> picks;
};

// One row edited in the editor: its weight bar to the top or left at 1, its
// youth bar to the top (no one marked down for his years), and its first key
// box typed in.
struct RowEdit {
    int row;
    bool fullWeight;
    const char* key;
};

// Where each control stands in the focus ring of the page it is on: the
// page's bars first, then its key boxes.
struct FocusRing {
    bool defense;
    int size() const { return defense ? 6 * 2 + 6 * 8 : 8 * 2 + 8 * 8; }
    int weightBar(int row) const { return defense ? 2 * (row - 8) : row; }
    int youthBar(int row) const { return defense ? 2 * (row - 8) + 1 : 8 + row; }
    int firstKey(int row) const { return defense ? 12 + 8 * (row - 8) : 16 + 8 * row; }
};

// Scripts the edits from the first control of the page, by Tab only.
void scriptEdits(EditorHarness& h, const std::vector<RowEdit>& edits) {
    const FocusRing ring{edits.front().row >= 8};
    if (ring.defense) h.command('d');
    int at = 0;
    auto moveTo = [&](int target) {
        for (; at != target; at = (at + 1) % ring.size()) h.backend.pushKey(Key::Tab);
    };
    for (const RowEdit& e : edits) {
        moveTo(ring.weightBar(e.row));
        if (e.fullWeight) h.backend.pushKey(Key::End);
        moveTo(ring.youthBar(e.row));
        h.backend.pushKey(Key::End);
        moveTo(ring.firstKey(e.row));
        h.backend.pushText(e.key);
    }
}

int attributeCode(const std::string& text) {
    for (int code = 1; code <= 8; ++code)
        if (text == attributeCodeText(code)) return code;
    return 0;
}

TEST(ProfileEditorInADraft, TheFirstPickFollowsTheWeightsAndKeysSetOnScreen) {
    struct Case {
        const char* what;
        std::vector<RowEdit> edits;
        int group;        // the group the first pick comes from
        const char* key;  // the rating he is best in among that group
    };
    const Case cases[] = {
        {"QB keyed on speed", {{0, true, "SP"}}, 1, "SP"},
        {"QB keyed on strength", {{0, true, "ST"}}, 1, "ST"},
        {"the heavier of QB and WR", {{0, true, "SP"}, {4, false, "SP"}}, 1, "SP"},
        {"the heavier of WR and QB", {{0, false, "SP"}, {4, true, "SP"}}, 5, "SP"},
        {"DE on the defense page", {{8, true, "AG"}}, 9, "AG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorHarness h;
        const generated::League gen = generated::writeLeague(h.dir.path(), 2, 11, 1);
        h.open();
        scriptEdits(h, c.edits);
        h.save(h.dir.file("EDITED"));

        generated::OpenFiles files(gen);
        // Every player of the generated league stands on a roster, so the
        // pool is the whole player file.
        const int code = attributeCode(c.key);
        int best = 0;
        for (int n = 1; n <= files.players.recordCount(); ++n) {
            PlayerRecord p;
            files.players.readPlayer(n, p);
            if (positionGroup(p.positionCode()) == c.group)
                best = std::max<int>(best, p.actual(code));
        }

        DraftSettings settings;
        settings.draftInfo.assign(3, TeamDraftInfo{});
        settings.draftInfo[1].profilePath = h.dir.file("EDITED.DPR");
        settings.draftInfo[1].draftPosition = 1;
        settings.draftInfo[2].profilePath = gen.profilePaths[0];
        settings.draftInfo[2].draftPosition = 2;
        settings.workingDirectory = h.dir.path();
        FirstPicks observer;
        NullProgress none;
        DraftRun run(files.league, files.players, settings, observer, none);
        run.run();

        ASSERT_FALSE(observer.picks.empty());
        const DraftPick& first = observer.picks.front();
        ASSERT_EQ(first.team, 1);
        EXPECT_EQ(positionGroup(first.record.positionCode()), c.group) << first.fullName;
        EXPECT_EQ(first.ratings[static_cast<std::size_t>(code - 1)], best) << first.fullName;
    }
}

}  // namespace

}  // namespace zandrel
