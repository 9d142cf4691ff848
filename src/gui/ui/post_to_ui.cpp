#include "gui/ui/post_to_ui.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "gui/ui/queued_call.hpp"

namespace dosario::gui {

void post_to_ui_thread(std::function<void()> fn) {
    auto* app = QCoreApplication::instance();
    if (app == nullptr) return;  // no UI any more: nothing to show the result in
    post_queued_call(app, queued_call(std::move(fn)));
}

bool on_ui_thread() {
    auto* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace dosario::gui
