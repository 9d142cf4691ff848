// The Fluent catalogue reader, and formatting with what it read.

#include "fuzz/fuzz_target.hpp"
#include "gui/i18n.hpp"

DOSARIO_FUZZ_TARGET(ftl) {
    dosario::fuzz::check_log_lines();
    const auto bundle = dosario::gui::FluentBundle::parse(input);
    if (!bundle) return;
    // The first line's key, if it has one, and a key the text may lack.
    const auto first = dosario::fuzz::line_of(input, 0);
    const auto key = first.substr(0, first.find(' '));
    (void)bundle->format(key, {{"name", "Ana"}, {"count", "3"}});
    (void)bundle->format("missing-key", {});
}
