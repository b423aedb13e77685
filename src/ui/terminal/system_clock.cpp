/*
 * Reads the steady clock in whole milliseconds and pauses the calling thread.
 */
#include "ui/terminal/system_clock.h"

#include <chrono>
#include <thread>

namespace zandrel {

long long SystemClock::nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepMs(int ms) {
    // Zero or less returns at once.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace zandrel
