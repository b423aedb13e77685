// Feeds arbitrary bytes to the readers of what a draft room's peers send:
// the first line of a joining program, a request in either form, the room's
// own lines a joining program reads, and the chat filter. Every line gets an
// answer (a request, or Invalid with why); anything else (a crash, a
// sanitizer report, an exception) is a fault. What the chat filter and the
// text form let through holds no control byte.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "protocol/play_protocol.h"
#include "protocol/room_events.h"

namespace zandrel {

namespace {

bool holdsAControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

}  // namespace

}  // namespace zandrel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    const std::string line(reinterpret_cast<const char*>(data), size);
    RoomHello hello;
    (void)parseRoomHello(line, hello);
    RoomControl control;
    (void)parseRoomControl(line, control);
    for (RoomForm form : {RoomForm::Text, RoomForm::Json}) {
        const RoomRequest request = parseRoomRequest(form, line);
        if (request.kind == RoomRequest::Kind::Trade &&
            (request.give.round < 1 || request.give.team < 1 || request.get.round < 1 ||
             request.get.team < 1))
            abort();
        // What a room shows of a chat line and of a refusal's words.
        const std::string shown = chatText(request.text);
        if (holdsAControl(shown) || shown.size() > 4 * kChatLength) abort();
        if (holdsAControl(printableText(line))) abort();
        const std::string chat = roomChatLine(form, "user", shown);
        if (chat.empty() || chat.back() != '\n' || holdsAControl(chat.substr(0, chat.size() - 1)))
            abort();
    }
    return 0;
}
