#pragma once
// FileOps that passes every call through to the system but fails the k-th
// call of one kind with a chosen errno, and counts the calls of each kind.
// A test first runs an operation with nothing failing to learn how many calls
// of a kind it makes, then runs it again failing each of them in turn.
#include <array>
#include <cstddef>
#include <string>

#include "files/file_ops.h"

namespace zandrel {

class FailingFileOps : public FileOps {
  public:
    enum class Call { Write, Flush, Close, Rename };  // Flush is fsync
    static constexpr std::array<Call, 4> kCalls = {Call::Write, Call::Flush, Call::Close,
                                                   Call::Rename};

    // Fails nothing; only counts.
    FailingFileOps() = default;
    // Fails call number k (1-based) of `kind` with `error`; with `onward`,
    // every later call of that kind too, as a full disk stays full.
    FailingFileOps(Call kind, int k, int error, bool onward = false)
        : kind_(kind), failAt_(k), error_(error), onward_(onward) {}

    int calls(Call kind) const { return counts_[static_cast<std::size_t>(kind)]; }
    bool hasFailed() const { return failed_; }
    // From now on each write passes at most n bytes, so writers must loop.
    void limitWrites(std::size_t n) { writeLimit_ = n; }

    ssize_t write(int fd, const void* data, std::size_t n) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;
    int renameNoReplace(const char* from, const char* to) override;

  private:
    // Counts a call of `kind`; true (errno set) when this is the one to fail.
    bool failsNow(Call kind);

    std::array<int, kCalls.size()> counts_{};
    Call kind_ = Call::Write;
    int failAt_ = 0;
    int error_ = 0;
    bool onward_ = false;
    bool failed_ = false;
    std::size_t writeLimit_ = 0;
};

std::string callName(FailingFileOps::Call kind);

}  // namespace zandrel
