#pragma once
// The Chat window, "Chat": opened modally from the Draft window (C while the
// picks go by or the draft waits for the room) and from the Player
// Evaluation screen ("C&hat..."), over whatever stands there, while a room's
// desk is served. It lists the lines said in the room, newest last, and
// sends one typed line (at most 200 characters): OK (or Enter) sends it and
// closes, Cancel (or Esc) closes. Every opening builds it afresh.
//
// The lines heard are the room's feed, kept in the ChatWatch: the Draft
// window's ticker shows them among the picks, after the pick made when each
// was heard.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "windows/chat/chat_desk.h"

namespace zandrel {

class App;
class Form;
struct Event;

// The most characters of a line said.
constexpr std::size_t kChatLineLength = 200;

struct ChatLine {
    std::string from;  // code page 437, as shown
    std::string text;  // code page 437, as shown
    // The picks made when it was heard: shown after them.
    int afterPicks = 0;
};

// The desk of the room the screen is in, and the feed of the lines heard
// there; none while no room is served.
class ChatWatch {
  public:
    // The most lines kept; older ones are let go.
    static constexpr std::size_t kKept = 100;

    void serve(ChatDesk* desk) { desk_ = desk; }
    ChatDesk* desk() const { return desk_; }
    // A line said in the room, as the room tells it: UTF-8, whoever said it
    // and what. Shown in code page 437, each character it has no glyph for
    // (a control among them) as "?", cut at kChatLineLength characters.
    void heard(const std::string& from, const std::string& text, int afterPicks);
    const std::deque<ChatLine>& lines() const { return lines_; }
    // Called at each line heard, until unlistened (the ticker, an open
    // Chat window).
    int listen(std::function<void()> changed);
    void unlisten(int id);

  private:
    ChatDesk* desk_ = nullptr;
    std::deque<ChatLine> lines_;
    std::map<int, std::function<void()>> listeners_;
    int nextListener_ = 1;
};

class ChatWindow {
  public:
    // Attaches the behaviour to a freshly built Chat form. Used as its onLoad.
    static void attach(Form& form, ChatWatch& watch);
};

// The rows a line takes in `width` columns: "FROM: TEXT" after `lead`,
// broken at blanks (a word longer than a row broken where it must), the
// rows after the first indented as far as `lead` is long.
std::vector<std::string> chatRows(const ChatLine& line, const std::string& lead, std::size_t width);

// The key that opens the Chat window from the Draft window: C, in either
// case, with or without Alt.
bool isChatKey(const Event& key);

// Registers Chat, serving the desk the returned watch is handed; the watch
// lives as long as the registration.
ChatWatch& registerChatWindow(App& app);

// Shows the Chat window modally in front; returns when it is closed.
// Nothing happens while the watch serves no desk.
void showChat(App& app, ChatWatch& watch);

}  // namespace zandrel
