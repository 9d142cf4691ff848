#include "gui/ui/app_window.hpp"

#include <QUrl>
#include <QVariant>

#include "gui/ui/models/row_models.hpp"
#include "gui/ui/notices/notice_serial.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "gui/ui/ui_object.hpp"

namespace dosario::gui {

Result<std::shared_ptr<AppWindow>> AppWindow::create() {
    auto host = QmlWindowHost::create(QStringLiteral("AppWindow"));
    if (!host) return host.error();
    std::shared_ptr<AppWindow> w(new AppWindow());
    w->host_ = std::move(host).value();
    w->root_ = std::make_unique<WindowRoot>(*w->host_);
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
    root().set_bool("loggedIn", v);
}
bool AppWindow::get_logged_in() const {
    return root().get_bool("loggedIn");
}
void AppWindow::set_login_in_progress(bool v) {
    root().set_bool("loginInProgress", v);
}
bool AppWindow::get_login_in_progress() const {
    return root().get_bool("loginInProgress");
}
void AppWindow::set_login_error(const std::string& v) {
    root().set_int("loginErrorSerial", next_notice_serial());
    root().set_string("loginError", v);
}
std::string AppWindow::get_login_error() const {
    return root().get_string("loginError");
}
void AppWindow::set_current_user(const std::string& v) {
    root().set_string("currentUser", v);
}
std::string AppWindow::get_current_user() const {
    return root().get_string("currentUser");
}
void AppWindow::set_user_selected(bool v) {
    root().set_bool("userSelected", v);
}
bool AppWindow::get_user_selected() const {
    return root().get_bool("userSelected");
}
void AppWindow::set_password(const std::string& v) {
    root().set_string("password", v);
}
std::string AppWindow::get_password() const {
    return root().get_string("password");
}
void AppWindow::set_selected_user(const std::string& v) {
    root().set_string("selectedUser", v);
}
std::string AppWindow::get_selected_user() const {
    return root().get_string("selectedUser");
}

void AppWindow::set_users(const std::vector<UserRow>& rows) {
    root().set_model_rows<UserRowModel>("users", rows);
}
std::vector<UserRow> AppWindow::get_users() const {
    return root().model_rows<UserRowModel>("users");
}

void AppWindow::set_stripe_dialog_open(bool v) {
    root().set_bool("stripeDialogOpen", v);
}
bool AppWindow::get_stripe_dialog_open() const {
    return root().get_bool("stripeDialogOpen");
}
void AppWindow::set_stripe_status_text(const std::string& v) {
    root().set_int("stripeStatusSerial", next_notice_serial());
    root().set_string("stripeStatusText", v);
}
std::string AppWindow::get_stripe_status_text() const {
    return root().get_string("stripeStatusText");
}
void AppWindow::set_stripe_raw_data(const std::string& v) {
    root().set_string("stripeRawData", v);
}
std::string AppWindow::get_stripe_raw_data() const {
    return root().get_string("stripeRawData");
}
void AppWindow::set_stripe_decoded_text(const std::string& v) {
    root().set_string("stripeDecodedText", v);
}
std::string AppWindow::get_stripe_decoded_text() const {
    return root().get_string("stripeDecodedText");
}

void AppWindow::on_login_requested(
    std::function<void(const std::string&, const std::string&)> handler) {
    root().on_signal("loginRequested", [h = std::move(handler)](const SignalArgs& a) {
        if (h) h(a.str(0), a.str(1));
    });
}
void AppWindow::on_logout_requested(std::function<void()> handler) {
    root().on_signal("logoutRequested", [h = std::move(handler)](const SignalArgs&) {
        if (h) h();
    });
}
void AppWindow::on_exit_requested(std::function<void()> handler) {
    root().on_signal("exitRequested", [h = std::move(handler)](const SignalArgs&) {
        if (h) h();
    });
}
void AppWindow::on_printer_test_requested(std::function<void()> handler) {
    root().on_signal("printerTestRequested", [h = std::move(handler)](const SignalArgs&) {
        if (h) h();
    });
}
void AppWindow::on_stripe_test_requested(std::function<void()> handler) {
    root().on_signal("stripeTestRequested", [h = std::move(handler)](const SignalArgs&) {
        if (h) h();
    });
}
void AppWindow::on_card_reader_test_requested(std::function<void()> handler) {
    root().on_signal("cardReaderTestRequested", [h = std::move(handler)](const SignalArgs&) {
        if (h) h();
    });
}
void AppWindow::on_stripe_data_received(std::function<void(const std::string&)> handler) {
    root().on_signal("stripeDataReceived", [h = std::move(handler)](const SignalArgs& a) {
        if (h) h(a.str(0));
    });
}
void AppWindow::on_save_dialog_finished(std::function<void(bool, const std::string&)> handler) {
    root().on_signal_values("saveDialogFinished", [h = std::move(handler)](const QVariantList& a) {
        if (h) h(a.value(0).toBool(), a.value(1).toUrl().toLocalFile().toStdString());
    });
}

void AppWindow::invoke_complete_login() {
    root().call("completeLogin");
}
void AppWindow::invoke_fail_login(const std::string& message) {
    root().call("failLogin", {UiValue{message}});
}
void AppWindow::invoke_reset_session() {
    root().call("resetSession");
}
void AppWindow::invoke_open_save_dialog(const std::string& title, const std::string& file_name,
                                        const std::string& filter_name,
                                        const std::string& extension) {
    root().call("openSaveDialog",
                {UiValue{title}, UiValue{file_name}, UiValue{filter_name}, UiValue{extension}});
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
