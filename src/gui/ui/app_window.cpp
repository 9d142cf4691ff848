#include "gui/ui/app_window.hpp"

#include "gui/ui/qml_window_host.hpp"

namespace dosario::gui {

Result<std::shared_ptr<AppWindow>> AppWindow::create() {
    auto host = QmlWindowHost::create(QStringLiteral("AppWindow"));
    if (!host) return host.error();
    std::shared_ptr<AppWindow> w(new AppWindow());
    w->host_ = std::move(host).value();
    return w;
}

AppWindow::~AppWindow() = default;

void AppWindow::set_maximized(bool maximized) {
    auto* win = host_->window();
    win->setWindowStates(maximized ? (win->windowStates() | Qt::WindowMaximized)
                                   : (win->windowStates() & ~Qt::WindowMaximized));
}

Result<void> AppWindow::run() { return host_->run(); }
void AppWindow::show() { host_->window()->show(); }
void AppWindow::hide() { host_->hide(); }
bool AppWindow::is_visible() const { return host_->window() && host_->window()->isVisible(); }

void AppWindow::on_exit_requested(std::function<void()> handler) {
    host_->on("exitRequested", [handler = std::move(handler)](const QVariantList&) {
        if (handler) handler();
    });
}

}  // namespace dosario::gui
