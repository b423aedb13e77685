/*
 * Installs the callbacks through which App reaches these boxes, so app.cpp itself need not include
 * any dialog header.
 */
#include "ui/dialogs/standard_dialogs.h"

#include <string>

#include "ui/dialogs/keys_box.h"
#include "ui/dialogs/msg_box.h"
#include "ui/forms/app.h"

namespace zandrel {

void useStandardDialogs(App& app) {
    app.setErrorReporter([&app](const std::string& text) { msgBox(app, text, kMsgTypeOk, ""); });
    app.setKeysBox([](Form& form) { showKeysBox(form); });
}

}  // namespace zandrel
