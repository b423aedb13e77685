#pragma once
// The files a shell command reads and writes, told apart before anything is
// written, and the exports (--csv, --json) written where they are named: "-"
// is standard output, and a device, pipe or FIFO is written to as it is.
#include <ostream>
#include <string>
#include <vector>

namespace zandrel {

// One file of a command: what it is to the user ("the player file",
// "--csv"), and whether the command reads it, writes it or both.
struct CommandFile {
    std::string role;
    std::string path;
    bool read = false;
    bool written = false;
};

// Throws UsageError naming both files when a written file is the same file
// as any other of the list: one device and inode (links followed) for files
// that exist, one path (its existing folders' links followed) for those that
// do not yet. Streams ("-", devices, pipes, FIFOs) are not files: nothing is
// replaced in them, and they are left out.
void checkDistinctFiles(const std::vector<CommandFile>& files);

// Whether an export named `path` is written to as a stream: "-", or a name
// that ends in a character device, a pipe, a FIFO or a socket, or in the
// file standard output writes to.
bool isStreamExport(const std::string& path);

// Writes an export that is a stream: "-" (or the file standard output
// writes to) through `out`, anything else by opening it for writing, as it
// is. Throws FileError.
void writeStreamExport(const std::string& path, const std::string& bytes, std::ostream& out);

}  // namespace zandrel
