#pragma once
// The draft's JSON lines written by appends, for the fixed shapes of the
// line draft's events: the bytes nlohmann::ordered_json's dump() writes for
// the same values (no blanks, keys in the order written, text as UTF-8 with
// only the characters JSON requires escaped, a single-precision number by
// its shortest decimal). Building a library value for every event costs
// more than the draft it reports (an ordered map and its allocations for
// each field); the library still reads the commands, and the tests hold
// this writer to the library, event by event (play_json_reference.h).
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    // A key of the program's own (plain ASCII, nothing to escape).
    void key(std::string_view name);

    // UTF-8 text; text that is not UTF-8 is written as the library writes
    // it, each fault replaced by U+FFFD.
    void text(std::string_view utf8);
    // Code page 437 text, as UTF-8.
    void cp437(std::string_view bytes);
    void number(int value);
    // A single-precision value as jsonNumberOf makes it, written as the
    // library writes that double ("0.1", "5.0", "1e+20").
    void number(float value);
    void boolean(bool value);
    void null();

  private:
    void open(char bracket);
    void close(char bracket);
    // Before a value: the comma after an earlier one, unless a key or the
    // container's start went just before.
    void separate();

    std::string& out_;
    std::vector<bool> empty_;  // by open container: nothing written in it yet
    bool afterKey_ = false;
};

// The same text as the library would write it, for the tests: a JSON
// string of `text`, faults in UTF-8 replaced.
std::string libraryJsonText(std::string_view text);

}  // namespace zandrel
