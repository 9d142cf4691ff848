#include "gui/ui/wizard_window.hpp"

#include "gui/ui/notices/notice_serial.hpp"
#include "gui/ui/qml_window_host.hpp"

namespace dosario::gui {

Result<std::shared_ptr<WizardWindow>> WizardWindow::create() {
    auto host = QmlWindowHost::create(QStringLiteral("WizardWindow"));
    if (!host) return host.error();
    std::shared_ptr<WizardWindow> w(new WizardWindow());
    w->host_ = std::move(host).value();
    w->root_ = std::make_unique<WindowRoot>(*w->host_);
    return w;
}

WizardWindow::~WizardWindow() = default;

void WizardWindow::set_error_message(const std::string& text) {
    root_->set_int("errorSerial", next_notice_serial());
    root_->set_string("errorMessage", text);
}

std::string WizardWindow::get_error_message() const {
    return root_->get_string("errorMessage");
}

void WizardWindow::on_save_requested(std::function<void(const std::string&)> handler) {
    root_->on_signal("saveRequested", [handler = std::move(handler)](const SignalArgs& args) {
        if (handler) handler(args.str(0));
    });
}

Result<void> WizardWindow::run() {
    return host_->run();
}
void WizardWindow::show() {
    host_->window()->show();
}
void WizardWindow::hide() {
    host_->hide();
}
bool WizardWindow::is_visible() const {
    return host_->window() && host_->window()->isVisible();
}

}  // namespace dosario::gui
