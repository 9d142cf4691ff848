// Test entry: a GUI application on the offscreen platform so that facades and QML can be used.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "gui/logging.hpp"
#include "gui/ui/qml_modules.hpp"
#include "support/gtest_bridge.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    dosario::test::install_bridge_failure_listener();
    const int result = RUN_ALL_TESTS();
    return dosario::test::had_unexpected_bridge_failures() ? 1 : result;
}
