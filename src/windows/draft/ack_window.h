#pragma once

namespace zandrel {
// The "Draft Selection" window Ack: one pick at a time, refilled for every
// pick while the draft runs.
struct DraftPick;
class Form;

class AckWindow {
  public:
    // Attaches the behaviour to a freshly built Ack form. Used as its onLoad.
    static void attach(Form& form);

    // Caption, name, years and the eight Actual ratings of the pick.
    static void fill(Form& form, const DraftPick& pick);
};

}  // namespace zandrel
