/*
 * Carries the results of sign-in, camera and enrolment work to the main window. Each show method
 * hands post_to_ui a job that owns its data, and the job sets the window's properties or invokes
 * its login callbacks; the user list and the login result go through apply_users and
 * apply_login_result. Camera frames instead pass through a slot guarded by a mutex, so a burst of
 * frames costs one job.
 */
#include "gui/handlers/auth_window_ui.hpp"

#include "gui/auth/login.hpp"
#include "gui/handlers/login.hpp"
#include "gui/i18n.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/image_store.hpp"
#include "gui/ui/post_to_ui.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "model/log.hpp"

namespace dosario::gui::handlers {

void apply_users(AppWindow& window, const std::vector<UserInfo>& users) {
    std::vector<UserRow> rows;
    rows.reserve(users.size());
    for (const auto& u : users) {
        // The demo accounts have portraits, decoded when a tile first shows one; every other
        // tile shows a plain disc.
        std::string avatar;
        if (has_avatar(u.username)) {
            // The lambda copies the name because decoding happens later, when u may no longer
            // exist.
            avatar = window.host()
                         .images()
                         .put_lazy(QStringLiteral("avatar/") + QString::fromStdString(u.username),
                                   [name = u.username] { return avatar_for_user(name); })
                         .toStdString();
        }
        rows.push_back(UserRow{std::move(avatar), u.user_role, u.username});
    }
    window.set_users(rows);
    // A failed load said the server could not be reached; now that a load has worked, that is
    // no longer true. Any other message (an ended session) stays.
    if (window.get_login_error() == translate("error-connection")) window.set_login_error("");
}

// An outcome with a value carries a status: 200 completes the login, while another, such as 401,
// shows the message that came with it. An outcome holding an error shows a translated text chosen
// by login_error_key, and its raw message goes only to the log.
void apply_login_result(AppWindow& window, const LoginOutcome& outcome) {
    auto log = log::get("dosario_gui::handlers::login");
    if (outcome && outcome->status == 200) {
        DLOG_INFO(log, "Login successful");
        window.invoke_complete_login();
    } else if (outcome) {
        DLOG_ERROR(log, "Login failed with status: {}", outcome->status);
        window.invoke_fail_login(outcome->message);
    } else {
        DLOG_ERROR(log, "Login failed: {}", outcome.error().message);
        window.invoke_fail_login(translate(login_error_key(outcome.error())));
    }
}

void WindowAuthUi::show_users(std::vector<UserInfo> users) {
    post_to_ui(window_, [users = std::move(users)](AppWindow& w) { apply_users(w, users); });
}

void WindowAuthUi::show_users_error() {
    post_to_ui(window_, [](AppWindow& w) { w.set_login_error(translate("error-connection")); });
}

void WindowAuthUi::show_login_result(LoginOutcome outcome) {
    post_to_ui(window_,
               [outcome = std::move(outcome)](AppWindow& w) { apply_login_result(w, outcome); });
}

void WindowAuthUi::show_session_user(std::string user) {
    post_to_ui(window_, [user = std::move(user)](AppWindow& w) {
        // The sign-out empties the name in the window itself; its echo from the session cell
        // arrives later and would wipe the account the login screen has picked since.
        if (user.empty() && !w.get_logged_in()) return;
        w.set_current_user(user);
    });
}

// Ends in the same invoke_complete_login as apply_login_result, after the biometric state is
// marked verified and inactive.
void WindowAuthUi::show_biometric_welcome(std::string user) {
    post_to_ui(window_, [user = std::move(user)](AppWindow& w) {
        auto state = w.biometric_state();
        state.set_verified(true);
        state.set_status_text(
            translate("welcome", std::vector<std::pair<std::string, std::string>>{{"name", user}}));
        state.set_active(false);
        w.invoke_complete_login();
    });
}

// Switches the biometric state off without completing a login or touching the verified flag.
void WindowAuthUi::show_no_credentials() {
    post_to_ui(window_, [](AppWindow& w) {
        auto state = w.biometric_state();
        state.set_status_text(translate("error-no-credentials"));
        state.set_active(false);
    });
}

// Keeps one job in flight: if frames A, B and C arrive before it runs, A posts the job, B and C
// replace the stored frame, and the job shows C.
void WindowAuthUi::show_camera_frame(RgbFrame frame) {
    {
        std::lock_guard lock(frame_mutex_);
        const bool queued = next_frame_.has_value();
        next_frame_ = std::move(frame);
        if (queued) return;  // the job already on its way shows this newer frame
    }
    // The weak pointer keeps a queued job from prolonging this object's life. The object must be
    // owned by a shared_ptr; otherwise lock gives null and no frame is shown.
    std::weak_ptr<WindowAuthUi> self = weak_from_this();
    post_to_ui(window_, [self](AppWindow& w) {
        auto me = self.lock();
        if (!me) return;
        std::optional<RgbFrame> f;
        {
            std::lock_guard lock(me->frame_mutex_);
            f = std::move(me->next_frame_);
            // Moving from an optional leaves it engaged, so the reset is what marks the slot
            // empty; without it every later frame would look queued and no job would be posted
            // again.
            me->next_frame_.reset();
        }
        if (f) {
            w.biometric_state().set_camera_frame(static_cast<int>(f->width),
                                                 static_cast<int>(f->height), f->pixels);
        }
    });
}

// Changes only the status text; the active flag stays as it was.
void WindowAuthUi::show_camera_unavailable() {
    post_to_ui(window_, [](AppWindow& w) {
        w.biometric_state().set_status_text(translate("error-camera-unavailable"));
    });
}

void WindowAuthUi::show_enrollment_success() {
    post_to_ui(window_, [](AppWindow& w) {
        auto state = w.enrollment_state();
        state.set_status_text("¡Passkey registrado con éxito!");
        state.set_enrolling(false);
    });
}

void WindowAuthUi::show_enrollment_error(std::string message) {
    post_to_ui(window_, [message = std::move(message)](AppWindow& w) {
        auto state = w.enrollment_state();
        state.set_status_text("Error: " + message);
        state.set_enrolling(false);
    });
}

void WindowAuthUi::show_enrollment_request_error(std::string error) {
    post_to_ui(window_, [error = std::move(error)](AppWindow& w) {
        auto state = w.enrollment_state();
        state.set_status_text("Error: " + error);
        state.set_enrolling(false);
    });
}

}  // namespace dosario::gui::handlers
