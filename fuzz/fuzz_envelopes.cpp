// The envelopes of the server's answers: every decoder over the same body.

#include "fuzz/fuzz_target.hpp"
#include "gui/wire/api_response.hpp"

DOSARIO_FUZZ_TARGET(envelopes) {
    using namespace dosario::gui;
    dosario::fuzz::check_log_lines();
    (void)parse_users_response(input);
    (void)parse_auth_response(input);
    (void)parse_auth_begin_response(input);
    (void)parse_auth_finish_response(input);
    (void)parse_register_begin_response(input);
    (void)parse_register_finish_response(input);
    (void)parse_providers_response(input);
    (void)parse_register_items_response(input);
}
