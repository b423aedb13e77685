#pragma once

namespace zandrel {
// The heap grows in one step at the start, large enough for a draft of the
// largest league, and is not given back while the program runs. Called
// first thing in main (and by the benchmarks, which run the draft as the
// program does).
void growTheHeapInOneStep();

}  // namespace zandrel
