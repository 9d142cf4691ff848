#pragma once
// AuthUi: the UI-thread jobs that the sign-in, session and biometric tasks post.

#include <string>
#include <vector>

#include "gui/biometrics/frame.hpp"
#include "gui/http/http_error.hpp"
#include "gui/wire/api_response.hpp"

namespace dosario::gui {

/// @brief What a password sign-in hands to the UI: the client's error or the decoded envelope.
using LoginOutcome = HttpResult<ApiResponse<AuthBody>>;

/// @brief Posts the jobs of the sign-in screens; every call may come from any thread and only
/// queues the job (it runs later on the UI thread, or not at all when the window is gone).
class AuthUi {
  public:
    virtual ~AuthUi() = default;
    virtual void show_users(std::vector<UserInfo> users) = 0;
    virtual void show_users_error() = 0;
    virtual void show_login_result(LoginOutcome outcome) = 0;
    virtual void show_session_user(std::string user) = 0;
    virtual void show_biometric_welcome(std::string user) = 0;
    virtual void show_no_credentials() = 0;
    virtual void show_camera_frame(RgbFrame frame) = 0;
    virtual void show_camera_unavailable() = 0;
    virtual void show_enrollment_success() = 0;
    virtual void show_enrollment_error(std::string message) = 0;
    virtual void show_enrollment_request_error(std::string error) = 0;
};

}  // namespace dosario::gui
