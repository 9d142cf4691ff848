#include "gui/wire/api_response.hpp"

namespace dosario::gui {

Result<ApiResponse<std::vector<UserInfo>>> parse_users_response(std::string_view body) {
    return wire::parse_envelope<std::vector<UserInfo>>(body, true);
}
Result<ApiResponse<AuthBody>> parse_auth_response(std::string_view body) {
    return wire::parse_envelope<AuthBody>(body, true);
}
Result<ApiResponse<PasskeyAuthBeginResponse>> parse_auth_begin_response(std::string_view body) {
    return wire::parse_envelope<PasskeyAuthBeginResponse>(body, true);
}
Result<ApiResponse<PasskeyAuthFinishResponse>> parse_auth_finish_response(std::string_view body) {
    return wire::parse_envelope<PasskeyAuthFinishResponse>(body, true);
}
Result<ApiResponse<PasskeyRegisterBeginResponse>> parse_register_begin_response(
    std::string_view body) {
    return wire::parse_envelope<PasskeyRegisterBeginResponse>(body, true);
}
Result<ApiResponse<NoPayload>> parse_register_finish_response(std::string_view body) {
    return wire::parse_envelope<NoPayload>(body, true);
}
Result<ApiResponse<std::vector<ProviderDto>>> parse_providers_response(std::string_view text) {
    return wire::parse_envelope<std::vector<ProviderDto>>(text, false);
}
Result<ApiResponse<NoPayload>> parse_register_items_response(std::string_view text) {
    return wire::parse_envelope<NoPayload>(text, false);
}

}  // namespace dosario::gui
