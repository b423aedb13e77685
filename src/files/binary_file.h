#pragma once
// A file read and written at byte positions. Every failure throws FileError
// with the path and the system's reason. Positions here are 0-based.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/file_commit.h"

namespace zandrel {

class BinaryFile {
  public:
    enum class Mode {
        Read,       // existing file, read only
        ReadWrite,  // existing file, read and write
        Create,     // read and write, created when missing, never truncated
        Truncate,   // read and write, created or emptied
    };

    BinaryFile() = default;
    BinaryFile(const std::string& path, Mode mode) { open(path, mode); }
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    BinaryFile(BinaryFile&& other) noexcept;
    BinaryFile& operator=(BinaryFile&& other) noexcept;

    void open(const std::string& path, Mode mode);  // refuses a directory
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    std::int64_t size() const;
    // The size the file had when it was opened, known from the open's own
    // look at it: no further system call.
    std::int64_t sizeAtOpen() const { return sizeAtOpen_; }
    // Reads up to n bytes at pos; returns how many were read (fewer at the end).
    std::size_t readAt(std::int64_t pos, void* buffer, std::size_t n) const;
    // Reads exactly n bytes at pos, or throws FileError ("short read").
    void readExactly(std::int64_t pos, void* buffer, std::size_t n) const;
    void writeAt(std::int64_t pos, const void* buffer, std::size_t n);
    void sync();
    // Every byte from the start to the end as it really comes (the size at
    // open is only a hint).
    std::string readToEnd() const;

  private:
    int fd_ = -1;
    std::string path_;
    std::int64_t sizeAtOpen_ = 0;
};

// Whole-file helpers.
std::string readWholeFile(const std::string& path);
// A commit's writer of a copy of the file at `path`, read a piece at a time
// as the commit writes (FileError when it cannot be read): the bytes
// readWholeFile would give, never whole in memory.
FileWriter copyOfFile(std::string path);
// One file replaced whole through FileCommit, so a failure never leaves a
// half-written file. Throws CommitError (a FileError).
// `bits`, when given, are the new file's permission bits (as FileCommit).
void writeFileAtomically(const std::string& path, const std::string& bytes,
                         LinkPolicy policy = LinkPolicy::Replace, FileOps& ops = systemFileOps(),
                         std::optional<mode_t> bits = std::nullopt);
// The permission bits of the file at `path` (links followed); nullopt when
// it cannot be looked at.
std::optional<mode_t> permissionBitsOf(const std::string& path);
void copyFile(const std::string& from, const std::string& to);
bool fileExists(const std::string& path);

}  // namespace zandrel
