#include "windows/chat/chat_window.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "text/cp437.h"
#include "ui/base/dialog_text.h"
#include "ui/base/event.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "windows/chat/chat_layout.h"

namespace zandrel {

namespace {

// The list's rows: what its width leaves beside the scroll bar.
constexpr std::size_t kListRowWidth = 60;

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A screen row holds no blank at its end.
std::string trimmedRight(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The window's state between its handlers.
class ChatScreen {
  public:
    ChatScreen(Form& form, ChatWatch& watch) : form_(form), watch_(watch) {}

    void list() {
        ListBox& rows = form_.listBox(kChatLines);
        rows.clear();
        for (const ChatLine& line : watch_.lines())
            for (std::string& row : chatRows(line, "", kListRowWidth)) rows.addItem(std::move(row));
        // The newest line in view, none chosen.
        rows.setTopIndex(std::max(0, rows.listCount() - form_.control(kChatLines).height()));
    }

    void send() {
        const std::string text = trimmed(form_.textBox(kChatText).text());
        if (text.empty()) {
            close();
            return;
        }
        ChatDesk* desk = watch_.desk();
        const std::string why = desk != nullptr ? desk->say(text) : "The Draft Has No Room Now";
        if (!why.empty()) {
            form_.label(kChatStatus).setCaption(literalCaption(why));
            return;
        }
        close();
    }

    void close() {
        if (listening_ != 0) watch_.unlisten(std::exchange(listening_, 0));
        form_.unload();
    }

    void listen() {
        listening_ = watch_.listen([this] { list(); });
    }
    ~ChatScreen() {
        if (listening_ != 0) watch_.unlisten(listening_);
    }
    ChatScreen(const ChatScreen&) = delete;
    ChatScreen& operator=(const ChatScreen&) = delete;

  private:
    Form& form_;
    ChatWatch& watch_;
    int listening_ = 0;
};

// A room's user name is at most this long on screen.
constexpr std::size_t kFromLength = 32;

}  // namespace

void ChatWatch::heard(const std::string& from, const std::string& text, int afterPicks) {
    std::string shownFrom = utf8ToCp437(from);
    std::string shownLine = utf8ToCp437(text);
    shownFrom.resize(std::min(shownFrom.size(), kFromLength));
    shownLine.resize(std::min(shownLine.size(), kChatLineLength));
    lines_.push_back({std::move(shownFrom), std::move(shownLine), afterPicks});
    while (lines_.size() > kKept) lines_.pop_front();
    // A listener may unlisten itself (a window closing): called from a copy.
    const auto listeners = listeners_;
    for (const auto& [id, changed] : listeners) changed();
}

int ChatWatch::listen(std::function<void()> changed) {
    const int id = nextListener_++;
    listeners_[id] = std::move(changed);
    return id;
}

void ChatWatch::unlisten(int id) { listeners_.erase(id); }

std::vector<std::string> chatRows(const ChatLine& line, const std::string& lead,
                                  std::size_t width) {
    const std::string indent(lead.size(), ' ');
    const std::string whole = line.from + ": " + line.text;
    std::vector<std::string> rows;
    std::size_t at = 0;
    while (at < whole.size()) {
        const std::string& before = rows.empty() ? lead : indent;
        const std::size_t room = width > before.size() ? width - before.size() : 1;
        std::size_t take = std::min(room, whole.size() - at);
        if (at + take < whole.size()) {
            // Broken at the last blank that fits, unless it leaves the row
            // less than half full (a long word is broken where it must).
            const std::size_t blank = whole.rfind(' ', at + take);
            if (blank != std::string::npos && blank > at && blank - at >= room / 2)
                take = blank - at;
        }
        rows.push_back(trimmedRight(before + whole.substr(at, take)));
        at += take;
        while (at < whole.size() && whole[at] == ' ') ++at;
    }
    return rows;
}

bool isChatKey(const Event& key) {
    return key.type == Event::Type::Key && (key.key == 'c' || key.key == 'C');
}

void ChatWindow::attach(Form& form, ChatWatch& watch) {
    auto screen = std::make_shared<ChatScreen>(form, watch);
    form.button(kChatOk).onClick = [screen] { screen->send(); };
    form.button(kChatCancel).onClick = [screen] { screen->close(); };
    form.setDefaultButton(&form.button(kChatOk));
    form.setCancelButton(&form.button(kChatCancel));
    // One line: Enter sends it; no more than a line's characters are typed.
    form.textBox(kChatText).onKeyPress = [&form](int& key) {
        if (key == Key::Enter) {
            key = 0;
            form.button(kChatOk).press();
            return;
        }
        const bool character = key >= ' ' && key < 256 && key != 127;
        if (character && !form.textBox(kChatText).allSelected() &&
            form.textBox(kChatText).text().size() >= kChatLineLength)
            key = 0;
    };
    form.addKeyHelp("Enter", "Say the line: OK");
    form.addKeyHelp("Esc", "Close without saying it: Cancel");
    screen->listen();
    screen->list();
    form.setFocus(form.textBox(kChatText));
}

ChatWatch& registerChatWindow(App& app) {
    auto watch = std::make_shared<ChatWatch>();
    app.registerForm(chatLayout(), [watch](Form& form) { ChatWindow::attach(form, *watch); });
    return *watch;
}

void showChat(App& app, ChatWatch& watch) {
    if (watch.desk() == nullptr || !app.isRegistered("Chat")) return;
    app.form("Chat").showModal();
    // Closed by its buttons or keys, or left loaded by a quit: either way
    // the next opening starts afresh.
    if (app.isLoaded("Chat")) app.form("Chat").unload();
}

}  // namespace zandrel
