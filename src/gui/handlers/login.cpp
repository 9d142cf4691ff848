#include "gui/handlers/login.hpp"

#include <algorithm>
#include <array>

#include "gui/api/stock_client.hpp"
#include "gui/app_state.hpp"
#include "gui/auth/login.hpp"
#include "gui/auth/session.hpp"
#include "gui/handlers/auth_window_ui.hpp"
#include "gui/handlers/enrollment.hpp"
#include "gui/i18n.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/post_to_ui.hpp"
#include "model/log.hpp"

extern const unsigned char dosario_avatar_lucia[];
extern const std::size_t dosario_avatar_lucia_size;
extern const unsigned char dosario_avatar_tomas[];
extern const std::size_t dosario_avatar_tomas_size;
extern const unsigned char dosario_avatar_ines[];
extern const std::size_t dosario_avatar_ines_size;
extern const unsigned char dosario_avatar_joaquin[];
extern const std::size_t dosario_avatar_joaquin_size;
extern const unsigned char dosario_avatar_test[];
extern const std::size_t dosario_avatar_test_size;

namespace dosario::gui::handlers {
namespace {

struct Portrait {
    std::string_view username;
    const unsigned char* data;
    const std::size_t* size;
};

// The demo accounts of the sample pharmacy (their display names live in UserAvatar.qml).
const std::array<Portrait, 5> kPortraits{{
    {"lucia", dosario_avatar_lucia, &dosario_avatar_lucia_size},
    {"tomas", dosario_avatar_tomas, &dosario_avatar_tomas_size},
    {"ines", dosario_avatar_ines, &dosario_avatar_ines_size},
    {"joaquin", dosario_avatar_joaquin, &dosario_avatar_joaquin_size},
    {"test", dosario_avatar_test, &dosario_avatar_test_size},
}};

std::shared_ptr<WindowAuthUi> make_ui(AppWindow& window) {
    return std::make_shared<WindowAuthUi>(WeakWindow<AppWindow>(window.shared_from_this()));
}

// The server refused `token`: when it is still the session's, the session ends the way a
// sign-out ends it, and the sign-in screen says why. Refusals of a token that has been renewed
// or signed out since, or of another session's, change nothing.
void end_refused_session(AppWindow& window, AppState& state, const std::string& token) {
    if (state.session_token->get() != token) return;
    DLOG_WARN(log::get("dosario_gui::handlers::login"),
              "The server no longer accepts the session; signing out");
    window.invoke_reset_session();
    window.set_login_error(translate("error-session-expired"));
}

}  // namespace

void register_login_callback(AppWindow& window, const std::shared_ptr<AppState>& state) {
    auto ui = make_ui(window);
    window.on_login_requested([state, ui](const std::string& user, const std::string& password) {
        state->runtime->spawn_blocking([state, ui, user, password]() mutable {
            login_request(state, ui, std::move(user), std::move(password));
        });
    });
}

void spawn_user_list_load(AppWindow& window, const std::shared_ptr<AppState>& state) {
    std::shared_ptr<AuthUi> ui = make_ui(window);
    state->runtime->spawn_blocking([state, ui] { load_users(state, ui); });
}

void register_session_handlers(AppWindow& window, const std::shared_ptr<AppState>& state) {
    auto ui = make_ui(window);
    auto watcher = watch_session_user(state, ui);
    std::weak_ptr<AppState> weak = state;
    if (state->stock_client) {
        const WeakWindow<AppWindow> window_ref(window.shared_from_this());
        state->stock_client->on_session_refused([window_ref, weak](const std::string& token) {
            post_to_ui(window_ref, [weak, token](AppWindow& w) {
                if (auto s = weak.lock()) end_refused_session(w, *s, token);
            });
        });
    }
    window.on_logout_requested([weak, watcher] {
        auto s = weak.lock();
        if (!s) return;
        end_session(*s);
        // The sign-out closes an open enrollment dialog without reporting it; the camera must
        // not stay in enrollment mode for the next user.
        leave_enrollment_mode(*s);
    });
}

void spawn_token_renewal(AppWindow& window, const std::shared_ptr<AppState>& state) {
    (void)window;
    renew_token(state);
}

Result<QImage> decode_embedded_image(std::span<const unsigned char> bytes) {
    QImage image;
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) {
        return Error{"Failed to decode image: unrecognised or corrupt picture data"};
    }
    return image.convertToFormat(QImage::Format_RGBA8888);
}

bool has_avatar(std::string_view username) {
    return std::any_of(kPortraits.begin(), kPortraits.end(),
                       [username](const Portrait& p) { return p.username == username; });
}

QImage avatar_for_user(std::string_view username) {
    for (const auto& p : kPortraits) {
        if (p.username != username) continue;
        auto image = decode_embedded_image({p.data, *p.size});
        return image ? std::move(image).value() : QImage();
    }
    return {};
}

}  // namespace dosario::gui::handlers
