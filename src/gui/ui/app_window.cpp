#include "gui/ui/app_window.hpp"

#include <QUrl>
#include <QVariant>

#include "gui/ui/models/row_models.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "gui/ui/ui_object.hpp"

namespace dosario::gui {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string s(const QVariant& v) {
    return v.toString().toStdString();
}

SignalRelay::Handler no_args(std::function<void()> handler) {
    return [h = std::move(handler)](const QVariantList&) {
        if (h) h();
    };
}

}  // namespace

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

Result<void> AppWindow::run() {
    return host_->run();
}
void AppWindow::show() {
    host_->window()->show();
}
void AppWindow::hide() {
    host_->hide();
}
bool AppWindow::is_visible() const {
    return host_->window() && host_->window()->isVisible();
}

void AppWindow::set_logged_in(bool v) {
    host_->set("loggedIn", v);
}
bool AppWindow::get_logged_in() const {
    return host_->get("loggedIn").toBool();
}
void AppWindow::set_login_in_progress(bool v) {
    host_->set("loginInProgress", v);
}
bool AppWindow::get_login_in_progress() const {
    return host_->get("loginInProgress").toBool();
}
void AppWindow::set_login_error(const std::string& v) {
    host_->set("loginError", q(v));
}
std::string AppWindow::get_login_error() const {
    return s(host_->get("loginError"));
}
void AppWindow::set_current_user(const std::string& v) {
    host_->set("currentUser", q(v));
}
std::string AppWindow::get_current_user() const {
    return s(host_->get("currentUser"));
}
void AppWindow::set_user_selected(bool v) {
    host_->set("userSelected", v);
}
bool AppWindow::get_user_selected() const {
    return host_->get("userSelected").toBool();
}
void AppWindow::set_password(const std::string& v) {
    host_->set("password", q(v));
}
std::string AppWindow::get_password() const {
    return s(host_->get("password"));
}
void AppWindow::set_selected_user(const std::string& v) {
    host_->set("selectedUser", q(v));
}
std::string AppWindow::get_selected_user() const {
    return s(host_->get("selectedUser"));
}

void AppWindow::set_users(const std::vector<UserRow>& rows) {
    host_->get("users").value<UserRowModel*>()->set_rows(rows);
}
std::vector<UserRow> AppWindow::get_users() const {
    return host_->get("users").value<UserRowModel*>()->rows();
}

void AppWindow::set_stripe_dialog_open(bool v) {
    host_->set("stripeDialogOpen", v);
}
bool AppWindow::get_stripe_dialog_open() const {
    return host_->get("stripeDialogOpen").toBool();
}
void AppWindow::set_stripe_status_text(const std::string& v) {
    host_->set("stripeStatusText", q(v));
}
std::string AppWindow::get_stripe_status_text() const {
    return s(host_->get("stripeStatusText"));
}
void AppWindow::set_stripe_raw_data(const std::string& v) {
    host_->set("stripeRawData", q(v));
}
std::string AppWindow::get_stripe_raw_data() const {
    return s(host_->get("stripeRawData"));
}
void AppWindow::set_stripe_decoded_text(const std::string& v) {
    host_->set("stripeDecodedText", q(v));
}
std::string AppWindow::get_stripe_decoded_text() const {
    return s(host_->get("stripeDecodedText"));
}

void AppWindow::on_login_requested(
    std::function<void(const std::string&, const std::string&)> handler) {
    host_->on("loginRequested", [h = std::move(handler)](const QVariantList& a) {
        if (h) h(s(a.value(0)), s(a.value(1)));
    });
}
void AppWindow::on_logout_requested(std::function<void()> handler) {
    host_->on("logoutRequested", no_args(std::move(handler)));
}
void AppWindow::on_exit_requested(std::function<void()> handler) {
    host_->on("exitRequested", no_args(std::move(handler)));
}
void AppWindow::on_printer_test_requested(std::function<void()> handler) {
    host_->on("printerTestRequested", no_args(std::move(handler)));
}
void AppWindow::on_stripe_test_requested(std::function<void()> handler) {
    host_->on("stripeTestRequested", no_args(std::move(handler)));
}
void AppWindow::on_card_reader_test_requested(std::function<void()> handler) {
    host_->on("cardReaderTestRequested", no_args(std::move(handler)));
}
void AppWindow::on_stripe_data_received(std::function<void(const std::string&)> handler) {
    host_->on("stripeDataReceived", [h = std::move(handler)](const QVariantList& a) {
        if (h) h(s(a.value(0)));
    });
}
void AppWindow::on_save_dialog_finished(std::function<void(bool, const std::string&)> handler) {
    host_->on("saveDialogFinished", [h = std::move(handler)](const QVariantList& a) {
        if (h) h(a.value(0).toBool(), a.value(1).toUrl().toLocalFile().toStdString());
    });
}

void AppWindow::invoke_complete_login() {
    host_->invoke("completeLogin");
}
void AppWindow::invoke_fail_login(const std::string& message) {
    host_->invoke("failLogin", {q(message)});
}
void AppWindow::invoke_reset_session() {
    host_->invoke("resetSession");
}
void AppWindow::invoke_open_save_dialog(const std::string& title, const std::string& file_name,
                                        const std::string& filter_name,
                                        const std::string& extension) {
    host_->invoke("openSaveDialog", {q(title), q(file_name), q(filter_name), q(extension)});
}

BiometricStateFacade AppWindow::biometric_state() {
    return BiometricStateFacade(*host_);
}
MenuStateFacade AppWindow::menu_state() {
    return MenuStateFacade(*host_);
}
DrugsStateFacade AppWindow::drugs_state() {
    return DrugsStateFacade(*host_);
}
EnrollmentStateFacade AppWindow::enrollment_state() {
    return EnrollmentStateFacade(*host_);
}
OrderingStateFacade AppWindow::ordering_state() {
    return OrderingStateFacade(*host_);
}
ProductsStateFacade AppWindow::products_state() {
    return ProductsStateFacade(*host_);
}
RegistrationStateFacade AppWindow::registration_state() {
    return RegistrationStateFacade(*host_);
}
PaneStateFacade AppWindow::pane_state() {
    return PaneStateFacade(*host_);
}
ThemeFacade AppWindow::theme() {
    return ThemeFacade(*host_);
}
InvoicesStateFacade AppWindow::invoices_state() {
    return InvoicesStateFacade(*host_);
}
ProductsPeriodStateFacade AppWindow::products_period_state() {
    return ProductsPeriodStateFacade(*host_);
}
PerformancePeriodStateFacade AppWindow::performance_period_state() {
    return PerformancePeriodStateFacade(*host_);
}

}  // namespace dosario::gui
