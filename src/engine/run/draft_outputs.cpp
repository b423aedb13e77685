#include "engine/run/draft_outputs.h"

#include <algorithm>

#include "engine/draft/draft_stopped.h"
#include "engine/outputs/picks_csv.h"
#include "files/file_error.h"
#include "files/lock_file.h"
#include "files/path_join.h"
#include "league/league_siblings.h"

namespace zandrel {

void writePickReport(FileSink& sink, const FiledPicks& picks) {
    const std::size_t count = std::min(picks.reportLines, picks.count);
    // Room for a piece as its lines usually are, so it seldom grows.
    sink.buffer().reserve((FileSink::itemsPerPiece(count) + 4) * kUsualPickLine);
    sink.append(pickReportHeader());
    for (std::size_t i = 0; i < count; ++i) {
        const DraftPick& pick = picks.at(i);
        appendPickReportLine(sink.buffer(), pick.round, pick.teamName, pick.fullName,
                             pick.shortLabel);
        if (FileSink::endsPiece(i + 1, count)) sink.send();
    }
}

void writePicksCsv(FileSink& sink, const FiledPicks& picks) {
    sink.buffer().reserve((FileSink::itemsPerPiece(picks.count) + 1) * kUsualPicksCsvRow);
    appendPicksCsvHeader(sink.buffer());
    for (std::size_t i = 0; i < picks.count; ++i) {
        appendPicksCsvRow(sink.buffer(), picks.at(i));
        if (FileSink::endsPiece(i + 1, picks.count)) sink.send();
    }
}

std::string pickReportText(const FiledPicks& picks) {
    PickReport report;
    for (std::size_t i = 0; i < picks.reportLines && i < picks.count; ++i) {
        const DraftPick& pick = picks.at(i);
        report.append(pick.round, pick.teamName, pick.fullName, pick.shortLabel);
    }
    return report.text();
}

std::string DraftOutputs::completionMessage() const {
    return "Draft Complete - Draft Pick Breakdown Written To File : PICKS.TXT\r"
           "The Same Picks As A Table : PICKS.CSV\r"
           "The League Before The Draft Is Saved As : " +
           paths_.backup;
}

std::string DraftOutputs::filesStateAfterFailure(const std::vector<std::string>& replaced) const {
    const bool leagueReplaced =
        std::find(replaced.begin(), replaced.end(), paths_.league) != replaced.end();
    // Once the first file is in place the commit record stands for the
    // rest: they are put in place, not taken back.
    if (!replaced.empty() && !leagueReplaced) {
        std::string state =
            "The Draft's Files Are Not All In Place Yet : The Next Program To "
            "Open " +
            paths_.league + " Puts The Rest In Place From " + commitRecordPathFor(paths_.league);
        for (const std::string& path : replaced) state += "\rAlready In Place : " + path;
        return state;
    }
    if (paths_.intoCopy) {
        if (leagueReplaced)
            return "The Drafted League " + paths_.league +
                   " Holds The Draft, But Could Not Be Flushed To Disk";
        std::string state = "The League Is Untouched And " + paths_.league + " Was Not Written";
        for (const std::string& path : replaced) state += "\rWritten Before The Failure : " + path;
        return state;
    }
    // The league is renamed last: once it is replaced, only the flush of its
    // folder can still have failed.
    if (leagueReplaced)
        return "The League File Holds The Draft, But Could Not Be Flushed To Disk"
               "\rThe League Before The Draft Is Saved As : " +
               paths_.backup;
    std::string state = leagueUnchanged(paths_.backup);
    for (const std::string& path : replaced) state += "\rWritten Before The Failure : " + path;
    return state;
}

void DraftOutputs::stage(FileCommit& commit, const EvaluationImage* evaluation, FiledPicks picks,
                         const LeagueImage& league) {
    // Every file but the league is made from it and takes its bits; the
    // league keeps its own, or takes the original's as a copy.
    if (evaluation != nullptr)
        commit.stage(
            paths_.evaluation,
            [evaluation](FileSink& sink) { sink.sendAsTheyAre(evaluation->bytes()); },
            LinkPolicy::Replace, paths_.leagueBits);
    commit.stage(
        paths_.report, [picks](FileSink& sink) { writePickReport(sink, picks); },
        LinkPolicy::Replace, paths_.leagueBits);
    commit.stage(
        paths_.csv, [picks](FileSink& sink) { writePicksCsv(sink, picks); }, LinkPolicy::Replace,
        paths_.leagueBits);
    if (alsoWrite_ && evaluation == nullptr)
        for (DraftOutput& output : alsoWrite_()) {
            const std::optional<mode_t> bits = output.bits ? output.bits : paths_.leagueBits;
            if (output.write)
                commit.stage(std::move(output.path), std::move(output.write), LinkPolicy::Replace,
                             bits, output.namedByUser);
            else
                commit.stage(std::move(output.path), std::move(output.bytes), LinkPolicy::Replace,
                             bits, output.namedByUser);
        }
    // Last, so that the league holds the draft only once everything else does.
    commit.stage(
        paths_.league, [&league](FileSink& sink) { sink.sendAsTheyAre(league.bytes()); },
        LinkPolicy::Follow, paths_.intoCopy ? paths_.leagueBits : std::nullopt);
}

void DraftOutputs::write(FileCommit& commit) const {
    try {
        commit.recordAt(commitRecordPathFor(paths_.league));
        FolderLock reports;
        reports.wait(folderOf(paths_.report));
        commit.commit();
    } catch (const CommitError& error) {
        throw DraftStopped(FileError(error.path(), error.cause()),
                           filesStateAfterFailure(error.replaced()));
    } catch (const FileError& error) {
        throw DraftStopped(error, filesStateAfterFailure({}));
    }
}

void DraftOutputs::removeLeftoverEvaluation() const {
    // When none was there as the outputs were checked there is none to
    // remove: only a quit writes one, and a quit ends the draft without
    // coming here.
    if (!evaluationFileSeen_) return;
    try {
        removeFile(paths_.evaluation, files_);
    } catch (const FileError& error) {
        throw DraftStopped(error, paths_.intoCopy
                                      ? "The Drafted League " + paths_.league + " Holds The Draft"
                                      : leagueHoldsTheDraft(paths_.backup));
    }
}

}  // namespace zandrel
