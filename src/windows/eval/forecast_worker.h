#pragma once
// The availability forecast worked out on a thread of its own while the
// Player Evaluation screen waits for the user, so the screen answers keys at
// once and shows the figures when they arrive. The setup is a copy of the
// draft's state; the thread reads nothing else but the ranked blocks, which
// no one writes while a human turn waits.
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "engine/forecast/availability_forecast.h"

namespace zandrel {

class ForecastWorker {
  public:
    ForecastWorker() = default;
    ~ForecastWorker() { stop(); }
    ForecastWorker(const ForecastWorker&) = delete;
    ForecastWorker& operator=(const ForecastWorker&) = delete;

    // Stops a forecast still running and starts this one; `done` is called
    // on the worker's thread once the figures are there (to wake the screen).
    void start(ForecastSetup setup, std::function<void()> done = {});
    bool running() const { return thread_.joinable(); }
    // Whether the figures are there (then the thread has ended).
    bool ready() const { return done_.load(std::memory_order_acquire); }
    // Waits for the figures.
    void wait();
    // The figures, once ready: by player record number.
    const ForecastFigures& figures() const { return figures_; }
    // Stops the work, if any, and forgets it.
    void stop();

  private:
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    ForecastFigures figures_;
};

}  // namespace zandrel
