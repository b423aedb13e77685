#pragma once
// An output stream buffer over a file descriptor that keeps the reason of the
// first write that failed, so that the shell commands can tell "standard
// output is full" (or closed, or gone) from success: a command whose output
// was lost has failed.
#include <array>
#include <streambuf>

namespace zandrel {

class FdOutputBuffer : public std::streambuf {
  public:
    explicit FdOutputBuffer(int fd);
    ~FdOutputBuffer() override;  // writes what is left, never closes
    FdOutputBuffer(const FdOutputBuffer&) = delete;
    FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

    // Writes what is left and closes the descriptor. Returns 0, or the errno
    // of the first write or of the close that failed.
    int close();

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    // Writes the buffered bytes; false once any write has failed.
    bool drain();

    int fd_;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_{};
};

}  // namespace zandrel
