#pragma once
// A text file read a line at a time, never whole, so that what it costs is
// bounded by what the reader accepts rather than by the file's size (a
// journal).
#include <cstdint>
#include <string>

namespace zandrel {

class LineReader {
  public:
    // Opens the file for reading. FileError with the path and why when it
    // cannot be opened, when it is a symlink (never followed) and when it is
    // not a regular file (a FIFO is never waited on).
    explicit LineReader(const std::string& path);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, without its line end; false at the end of the file. A
    // last line without its line end (an append cut short) is not a line:
    // tornBytes() then gives its length. FileError on a read error and when
    // the line is longer than maxLength bytes.
    bool next(std::string& line, std::size_t maxLength);
    // The bytes of the whole lines read so far, their line ends included.
    std::int64_t bytesRead() const { return consumed_; }
    std::size_t tornBytes() const { return torn_; }
    const std::string& path() const { return path_; }

  private:
    // Reads more into the buffer; false at the end of the file.
    bool fill();

    int fd_ = -1;
    std::string path_;
    std::string buffer_;
    std::size_t at_ = 0;  // the start of what is unread in buffer_
    std::int64_t consumed_ = 0;
    std::size_t torn_ = 0;
};

}  // namespace zandrel
