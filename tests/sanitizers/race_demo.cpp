// Data races on purpose, which `make tsan` runs and passes only when ThreadSanitizer reports
// them, so that the suppressions cannot hide a race of our own code:
// - with no argument, between a worker thread and a timer slot that the Qt event loop runs
//   (our code under Qt's frames);
// - with "copy", between a worker thread writing a buffer and Qt copying it on the main thread
//   (`QByteArray(buf, n)`: our data read by Qt's own code, through the C library's memcpy).
// Built only for ThreadSanitizer builds, never part of `make test`.

#include <QByteArray>
#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <string_view>
#include <thread>

namespace {

int race_demo_ticks = 0;    // written by both threads with no lock: the race to report
char race_demo_buffer[64];  // written by the worker, copied by Qt with no hand-over

// Relaxed on purpose: it orders nothing, so the two accesses stay unordered for the tool while
// the second one still comes after the worker's.
int copy_race() {
    std::atomic<bool> written{false};
    std::thread worker([&] {
        for (auto& c : race_demo_buffer) c = 'x';
        written.store(true, std::memory_order_relaxed);
    });
    while (!written.load(std::memory_order_relaxed)) std::this_thread::yield();
    const QByteArray copy(race_demo_buffer, sizeof race_demo_buffer);
    worker.join();
    return copy.count('x') == static_cast<qsizetype>(sizeof race_demo_buffer) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "copy") return copy_race();
    QCoreApplication app(argc, argv);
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
