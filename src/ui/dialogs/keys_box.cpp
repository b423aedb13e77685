/*
 * Lists a window's keys in a message box, padding the key names so that the descriptions line up.
 */
#include "ui/dialogs/keys_box.h"

#include <algorithm>
#include <string>

#include "ui/dialogs/msg_box.h"
#include "ui/forms/form.h"

namespace zandrel {

void showKeysBox(Form& form) {
    if (form.caption() == kKeysBoxTitle) return;
    const auto lines = form.keysHelp();
    std::size_t keysWidth = 0;
    for (const auto& [keys, what] : lines) keysWidth = std::max(keysWidth, keys.size());
    std::string text;
    for (const auto& [keys, what] : lines) {
        if (!text.empty()) text += '\r';
        // With a longest key name of 9 characters, "F1" gets 9 blanks, so its description starts
        // 11 characters in, like the others.
        text += keys + std::string(keysWidth + 2 - keys.size(), ' ') + what;
    }
    msgBox(form.app(), text, kMsgTypeOk, kKeysBoxTitle);
}

}  // namespace zandrel
