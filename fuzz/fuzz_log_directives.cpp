// Values of SPDLOG_LEVEL: every value selects a usable filter (its own or the default), and the
// filter it selects, written back as directives, reads the same.

#include <string>

#include "fuzz/fuzz_target.hpp"
#include "gui/logging.hpp"
#include "model/log.hpp"

namespace {

std::string level_name(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace:
            return "trace";
        case spdlog::level::debug:
            return "debug";
        case spdlog::level::info:
            return "info";
        case spdlog::level::warn:
            return "warn";
        case spdlog::level::err:
            return "error";
        case spdlog::level::off:
            return "off";
        default:
            return "?";
    }
}

bool same(const std::vector<dosario::log::Directive>& a,
          const std::vector<dosario::log::Directive>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].target != b[i].target || a[i].level != b[i].level) return false;
    }
    return true;
}

}  // namespace

DOSARIO_FUZZ_TARGET(log_directives) {
    using dosario::log::Directive;
    dosario::fuzz::check_log_lines();
    // An environment value ends at its first NUL.
    const std::string value(input.substr(0, input.find('\0')));
    const auto directives = dosario::gui::directives_from_env(value.c_str());
    FUZZ_CHECK(!directives.empty());

    std::string written;
    for (const auto& d : directives) {
        FUZZ_CHECK(level_name(d.level) != "?");
        FUZZ_CHECK(d.target.find_first_of(",= \t\r\n") == std::string::npos);
        if (!written.empty()) written += ',';
        written += d.target.empty() ? level_name(d.level) : d.target + "=" + level_name(d.level);
    }
    const auto again = dosario::log::parse_directives(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(same(*again, directives));

    // Unset, unusable and usable values alike leave every module a level.
    const auto defaults = dosario::gui::directives_from_env(nullptr);
    if (!dosario::log::parse_directives(value)) FUZZ_CHECK(same(directives, defaults));
    for (const char* target : {"dosario_gui", "dosario_gui::handlers::orders", "curl", "qt::qpa"}) {
        FUZZ_CHECK(level_name(dosario::log::level_for(directives, target)) != "?");
    }
}
