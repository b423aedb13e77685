#pragma once
// A temporary directory for one benchmark, removed with everything in it.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/draft/draft_settings.h"
#include "support/generated_league.h"

namespace zandrel {

class BenchDir {
  public:
    BenchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zandrel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A snake draft of a generated league in `dir`, every team computer-owned,
// the profiles taken in turn.
inline DraftSettings benchDraftSettings(const generated::League& gen, int teams,
                                        const std::string& dir) {
    DraftSettings settings;
    settings.draftInfo.resize(static_cast<std::size_t>(teams) + 1);
    for (int t = 1; t <= teams; ++t) {
        settings.draftInfo[static_cast<std::size_t>(t)].profilePath =
            gen.profilePaths[static_cast<std::size_t>(t - 1) % gen.profilePaths.size()];
        settings.draftInfo[static_cast<std::size_t>(t)].draftPosition = t;
    }
    settings.draftType = DraftType::Snake;
    settings.workingDirectory = dir;
    return settings;
}

}  // namespace zandrel
