#include "gui/ui/wizard_window.hpp"

#include "gui/ui/qml_window_host.hpp"

namespace dosario::gui {

Result<std::shared_ptr<WizardWindow>> WizardWindow::create() {
    auto host = QmlWindowHost::create(QStringLiteral("WizardWindow"));
    if (!host) return host.error();
    std::shared_ptr<WizardWindow> w(new WizardWindow());
    w->host_ = std::move(host).value();
    return w;
}

WizardWindow::~WizardWindow() = default;

void WizardWindow::set_error_message(const std::string& text) {
    host_->set("errorMessage", QString::fromStdString(text));
}

std::string WizardWindow::get_error_message() const {
    return host_->get("errorMessage").toString().toStdString();
}

void WizardWindow::on_save_requested(std::function<void(const std::string&)> handler) {
    host_->on("saveRequested", [handler = std::move(handler)](const QVariantList& args) {
        if (handler) handler(args.value(0).toString().toStdString());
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
