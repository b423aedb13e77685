/*
 * Runs one forecast at a time on a member thread: start() first joins any earlier one, and stop()
 * cancels, joins and discards.
 */
#include "windows/eval/forecast_worker.h"

#include <utility>

namespace zandrel {

void ForecastWorker::start(ForecastSetup setup) {
    stop();
    cancel_.store(false);
    done_.store(false);
    thread_ = std::thread([this, setup = std::move(setup)] {
        std::vector<float> figures = forecastAvailability(setup, &cancel_);
        if (cancel_.load()) return;
        figures_ = std::move(figures);
        // Stored last, so a reader that sees true through ready() also sees the finished figures_.
        done_.store(true, std::memory_order_release);
    });
}

void ForecastWorker::wait() {
    if (thread_.joinable()) thread_.join();
}

void ForecastWorker::stop() {
    cancel_.store(true);
    if (thread_.joinable()) thread_.join();
    done_.store(false);
    figures_.clear();
}

}  // namespace zandrel
