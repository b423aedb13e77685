#pragma once
// A journal's answer as the draft takes it again at the turn it answers, in
// every replay of a journal (a resume, an undo, a joining screen, a
// watcher): the player chosen with the reason the answer had when it was
// given. A pick the team's queue made says its place; the pick clock's says
// so first ("Timer pick: "), then the queue's place or the profile's reason,
// as it did when the clock ran out.
#include "engine/journal/draft_journal.h"
#include "engine/room/pick_source.h"

namespace zandrel {

PickAnswer journalPickAnswer(const JournalAnswer& answer, const HumanTurn& turn);

}  // namespace zandrel
