#pragma once
// Where a draft reads and writes its files.
#include <sys/types.h>

#include <optional>
#include <string>

namespace zandrel {

struct DraftPaths {
    std::string league;
    std::string player;
    std::string backup;      // empty when the league is drafted into a copy
    std::string keptBackup;  // where prepare kept an earlier backup that differed, or empty
    std::string evaluation;
    std::string report;
    std::string csv;
    // The league's permission bits, which every file made from it takes.
    std::optional<mode_t> leagueBits;
    bool intoCopy = false;  // the drafted league goes elsewhere; the league handed in is only read

    // The files of a draft of `league` with its report and CSV in
    // `workingDirectory`.
    static DraftPaths of(const std::string& league, const std::string& player,
                         const std::string& workingDirectory);
    // The drafted league written to `path` instead: no backup.
    void draftInto(std::string path);
};

}  // namespace zandrel
