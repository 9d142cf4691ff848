#pragma once
// Facade of the main window `AppWindow`: properties, callbacks and functions, typed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/ui/globals/ui_globals.hpp"
#include "gui/ui/models/rows.hpp"
#include "model/result.hpp"

namespace dosario::gui {

class QmlWindowHost;

/// @brief Typed access to `AppWindow`; the only way code meets the main window. UI thread only.
class AppWindow final : public std::enable_shared_from_this<AppWindow> {
  public:
    /// Creates the window with its own UI globals (hidden).
    [[nodiscard]] static Result<std::shared_ptr<AppWindow>> create();
    ~AppWindow();

    /// Starts maximised (set before the first show).
    void set_maximized(bool maximized);
    /// Shows the window and runs the event loop until no window of it is visible.
    Result<void> run();
    void show();
    void hide();
    [[nodiscard]] bool is_visible() const;

    // Properties.
    void set_logged_in(bool v);
    [[nodiscard]] bool get_logged_in() const;
    void set_login_in_progress(bool v);
    [[nodiscard]] bool get_login_in_progress() const;
    /// A new event's sign-in error: a serial of its own, then the text (told even when it says
    /// what the last one said).
    void set_login_error(const std::string& v);
    [[nodiscard]] std::string get_login_error() const;
    /// The picked user's name; the session watcher writes the signed-in user's name here.
    void set_current_user(const std::string& v);
    [[nodiscard]] std::string get_current_user() const;
    void set_user_selected(bool v);
    [[nodiscard]] bool get_user_selected() const;
    void set_password(const std::string& v);
    [[nodiscard]] std::string get_password() const;
    void set_selected_user(const std::string& v);
    [[nodiscard]] std::string get_selected_user() const;
    /// Replaces the login screen's user list.
    void set_users(const std::vector<UserRow>& rows);
    [[nodiscard]] std::vector<UserRow> get_users() const;
    void set_stripe_dialog_open(bool v);
    [[nodiscard]] bool get_stripe_dialog_open() const;
    /// A new event's status of the stripe reader's test, as set_login_error.
    void set_stripe_status_text(const std::string& v);
    [[nodiscard]] std::string get_stripe_status_text() const;
    void set_stripe_raw_data(const std::string& v);
    [[nodiscard]] std::string get_stripe_raw_data() const;
    void set_stripe_decoded_text(const std::string& v);
    [[nodiscard]] std::string get_stripe_decoded_text() const;

    // Callbacks: each installs a handler, replacing the previous one (none installed: no-op).
    void on_login_requested(std::function<void(const std::string&, const std::string&)> handler);
    void on_logout_requested(std::function<void()> handler);
    void on_exit_requested(std::function<void()> handler);
    void on_printer_test_requested(std::function<void()> handler);
    void on_stripe_test_requested(std::function<void()> handler);
    void on_card_reader_test_requested(std::function<void()> handler);
    void on_stripe_data_received(std::function<void(const std::string&)> handler);
    /// `saveDialogFinished`(accepted, chosen file as a local path).
    void on_save_dialog_finished(std::function<void(bool, const std::string&)> handler);

    // Functions of the window.
    /// A sign-in succeeded: workspace and menus, login state cleared, biometric mode off.
    void invoke_complete_login();
    /// A sign-in failed: the busy state ends and `message` is shown.
    void invoke_fail_login(const std::string& message);
    /// Signs out in the UI (resets the session state) and then raises `logout-requested`.
    void invoke_reset_session();
    /// Opens the save dialog of a download (title, proposed file name, one filter); the choice
    /// comes back through `saveDialogFinished`. A dialog still open is replaced.
    void invoke_open_save_dialog(const std::string& title, const std::string& file_name,
                                 const std::string& filter_name, const std::string& extension);

    // This window's UI globals.
    [[nodiscard]] BiometricStateFacade biometric_state();
    [[nodiscard]] MenuStateFacade menu_state();
    [[nodiscard]] DrugsStateFacade drugs_state();
    [[nodiscard]] EnrollmentStateFacade enrollment_state();
    [[nodiscard]] OrderingStateFacade ordering_state();
    [[nodiscard]] ProductsStateFacade products_state();
    [[nodiscard]] RegistrationStateFacade registration_state();
    [[nodiscard]] PaneStateFacade pane_state();
    [[nodiscard]] ThemeFacade theme();
    [[nodiscard]] InvoicesStateFacade invoices_state();
    [[nodiscard]] ProductsPeriodStateFacade products_period_state();
    [[nodiscard]] PerformancePeriodStateFacade performance_period_state();

    [[nodiscard]] std::weak_ptr<AppWindow> weak() { return weak_from_this(); }
    /// The hosting window, for tests and screenshots.
    [[nodiscard]] QmlWindowHost& host() { return *host_; }

  private:
    AppWindow() = default;
    [[nodiscard]] WindowRoot& root() const { return *root_; }
    std::unique_ptr<QmlWindowHost> host_;
    std::unique_ptr<WindowRoot> root_;
};

}  // namespace dosario::gui
