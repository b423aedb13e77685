#pragma once
// What the Chat window sends, whoever holds the room: a line said to every
// connection of it. The desk decides who hears it and how it goes (a
// joining program's connection, the host's own room); the line comes back
// to every screen, this one's too, as the room tells it, through the feed
// of its ChatWatch.
#include <string>

namespace zandrel {

class ChatDesk {
  public:
    virtual ~ChatDesk() = default;
    // The line as typed (code page 437, at most kChatLineLength
    // characters, never blank): "" when it is on its way, otherwise why
    // not, one line in the window's words ("The Host Has Gone").
    virtual std::string say(const std::string& text) = 0;
};

}  // namespace zandrel
