/*
 * Runs one forecast at a time on its own thread; the figures are stored before done_ is released,
 * so a reader that sees ready() can read them.
 */
#include "windows/eval/forecast_worker.h"

#include <utility>

namespace zandrel {

void ForecastWorker::start(ForecastSetup setup, std::function<void()> done) {
    // The old thread must be joined first: assigning to a joinable std::thread terminates the
    // program.
    stop();
    cancel_.store(false);
    done_.store(false);
    thread_ = std::thread([this, setup = std::move(setup), done = std::move(done)] {
        ForecastFigures figures = forecastFigures(setup, &cancel_);
        if (cancel_.load()) return;
        figures_ = std::move(figures);
        done_.store(true, std::memory_order_release);
        if (done) done();
    });
}

void ForecastWorker::wait() {
    if (thread_.joinable()) thread_.join();
}

void ForecastWorker::stop() {
    cancel_.store(true);
    if (thread_.joinable()) thread_.join();
    done_.store(false);
    figures_ = ForecastFigures{};
}

}  // namespace zandrel
