#pragma once
// Bounded waits for tests: for a condition that other threads make true, and for one that needs
// the Qt event loop to run.

#include <chrono>
#include <thread>

#include <QCoreApplication>

namespace dosario::test {

/// Checks `done()` every `step` until it holds or `limit` has passed; returns `done()` at the end.
template <class Pred>
bool eventually(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(5),
                std::chrono::milliseconds step = std::chrono::milliseconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(step);
    }
    return done();
}

/// Processes UI events until `done()` holds or `limit` has passed; returns `done()` at the end.
template <class Pred>
bool pump_until(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace dosario::test
