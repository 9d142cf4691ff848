#pragma once
// Process-wide log set-up: filter from SPDLOG_LEVEL, one line per record on standard output.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <spdlog/common.h>
#include <spdlog/formatter.h>

#include "model/log.hpp"
#include "model/result.hpp"

namespace dosario::gui {

/// @brief Filter used when SPDLOG_LEVEL is unset or unusable.
inline constexpr const char* kDefaultLogDirectives = "info,curl=info,qt=info,qt::qpa=error";

/// @brief The directives that a value of SPDLOG_LEVEL selects (the default when it is unusable).
[[nodiscard]] std::vector<log::Directive> directives_from_env(const char* value);

/// @brief Whether log lines are coloured for a given value of NO_COLOR.
[[nodiscard]] bool colours_enabled(const char* no_color);

/// @brief Longest message written whole; longer ones are cut and their length noted.
inline constexpr std::size_t kMaxLoggedMessageBytes = 8192;

/// @brief A message as the console line writes it: one line, control characters escaped (`\n`,
/// `\r`, `\x1b`, `\u009b` …), cut after kMaxLoggedMessageBytes with its length noted.
[[nodiscard]] std::string escape_log_message(std::string_view message);

/// @brief The console line: UTC time (µs), level, thread name and id, target, file:line, message.
[[nodiscard]] std::unique_ptr<spdlog::formatter> make_log_formatter();

/// @brief The standard-output sink, coloured unless `no_color` (NO_COLOR's value) turns colours
/// off, whether standard output is a terminal, a pipe or a file.
[[nodiscard]] spdlog::sink_ptr make_console_sink(const char* no_color);

/// @brief Installs the filter and the console formatter; fails when called twice.
Result<void> init_logging();

}  // namespace dosario::gui
