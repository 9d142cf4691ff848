// The peer of the start-up benchmark: a bare Qt Quick window in a program of its own that links
// only Qt Quick, with the main window's size and colour. It shows the window, waits for its first
// frame, prints its resident memory ("rss_mb=…") and ends.

#include <unistd.h>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nWindow { width: 1280; height: 800; color: \"#fafafa\" }",
                      QUrl());
    auto* window = qobject_cast<QQuickWindow*>(component.create());
    if (window == nullptr) return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, [] {
        std::printf("rss_mb=%.1f\n", resident_mb());
        std::fflush(stdout);
        std::_Exit(0);
    });
    QTimer::singleShot(20000, [] { std::_Exit(2); });
    window->show();
    return QGuiApplication::exec();
}
