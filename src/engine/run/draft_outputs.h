#pragma once
// What a draft leaves: PICKS.TXT as it grows, PICKS.CSV, the files a caller
// adds, the league written last in one commit, and the texts that say what
// the files hold when a write fails.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/draft/draft_observer.h"
#include "engine/evaluation/evaluation_image.h"
#include "engine/outputs/pick_report.h"
#include "engine/run/draft_paths.h"
#include "files/file_commit.h"
#include "files/file_ops.h"
#include "league/league_image.h"

namespace zandrel {

// A file the draft's last commit writes besides its own.
struct DraftOutput {
    std::string path;
    std::string bytes;
    std::optional<mode_t> bits;  // its permission bits; by default the league's
    bool namedByUser = false;    // an export the user named, in any folder
    FileWriter write = {};       // when given, makes the bytes as the commit writes
};

// The picks a draft's files are written from: how many, how many of them
// (from the first) have their PICKS.TXT line, and each as the files show it
// (a reference good until the next call).
struct FiledPicks {
    std::size_t count = 0;
    std::size_t reportLines = 0;
    std::function<const DraftPick&(std::size_t)> at;
};

// PICKS.TXT and PICKS.CSV of these picks written into a commit's new file,
// a chunk at a time.
void writePickReport(FileSink& sink, const FiledPicks& picks);
void writePicksCsv(FileSink& sink, const FiledPicks& picks);
// The PICKS.TXT that writePickReport writes, whole.
std::string pickReportText(const FiledPicks& picks);

class DraftOutputs {
  public:
    DraftOutputs(FileOps& files, DraftPaths paths) : files_(files), paths_(std::move(paths)) {}

    const DraftPaths& paths() const { return paths_; }
    // The drafted league written to `path`, with no backup.
    void draftInto(std::string path) { paths_.draftInto(std::move(path)); }
    void keptBackupAs(std::string path) { paths_.keptBackup = std::move(path); }
    // Whether the checks found an evaluation file, to be removed once the
    // draft is written.
    void evaluationFileSeen(bool seen) { evaluationFileSeen_ = seen; }
    void alsoWrite(std::function<std::vector<DraftOutput>()> make) { alsoWrite_ = std::move(make); }

    // Stages PICKS.TXT (the lines of the picks reported so far; a draft in
    // memory names none), PICKS.CSV, the evaluation (when given, a quit's)
    // or else the files added by alsoWrite, and the league last. The two
    // reports are made from `picks` as the commit writes them, a piece at a
    // time, and the evaluation and the league written from where they are,
    // so all three must live until write() returns.
    void stage(FileCommit& commit, const EvaluationImage* evaluation, FiledPicks picks,
               const LeagueImage& league);
    // Writes what was staged as one step (a commit record beside the drafted
    // league), holding the lock of the report's folder so that two drafts
    // writing their report pairs into one folder write them one after the
    // other; DraftStopped on failure.
    void write(FileCommit& commit) const;
    // Removes an evaluation file left by an earlier quit, once the league
    // holds the draft; DraftStopped on failure.
    void removeLeftoverEvaluation() const;

    // "Draft Complete - ...", PICKS.CSV on a second line and, on a third,
    // the name of the .BAK copy.
    std::string completionMessage() const;

  private:
    std::string filesStateAfterFailure(const std::vector<std::string>& replaced) const;

    FileOps& files_;
    DraftPaths paths_;
    std::function<std::vector<DraftOutput>()> alsoWrite_;
    bool evaluationFileSeen_ = true;
};

}  // namespace zandrel
