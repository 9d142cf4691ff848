// The settings reader: any config.yaml text. What it accepts, it writes back and reads alike.

#include "fuzz/fuzz_target.hpp"
#include "gui/configuration.hpp"

DOSARIO_FUZZ_TARGET(settings) {
    dosario::fuzz::check_log_lines();
    const auto settings = dosario::gui::parse_settings(input);
    if (!settings) return;
    const auto text = dosario::gui::serialize_settings(*settings);
    FUZZ_CHECK(text.ok());
    const auto again = dosario::gui::parse_settings(*text);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(*again == *settings);
}
