// A data race on purpose, between a worker thread and a timer slot that the Qt event loop runs:
// `make tsan` runs this program and passes only when ThreadSanitizer reports the race, so the
// suppressions cannot hide a race of our own code that runs under Qt's frames. Built only for
// ThreadSanitizer builds, never part of `make test`.

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

int race_demo_ticks = 0;  // written by both threads with no lock: the race to report

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Relaxed on purpose: it orders nothing, so the two writes stay unordered for the tool
    // while the slot still writes only after the worker did.
    std::atomic<bool> worker_wrote{false};
    std::thread worker([&] {
        ++race_demo_ticks;
        worker_wrote.store(true, std::memory_order_relaxed);
    });
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        if (!worker_wrote.load(std::memory_order_relaxed)) return;
        ++race_demo_ticks;
        QCoreApplication::quit();
    });
    timer.start(1);
    const int rc = QCoreApplication::exec();
    worker.join();
    return rc;
}
