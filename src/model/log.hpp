#pragma once
// Named loggers for every module, filtered by directives such as "info,dosario_gui::stock=debug".

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

namespace dosario::log {

/// @brief One filter directive: records of `target` (and its `::` sub-modules) pass from `level`.
struct Directive {
    std::string target;  ///< empty for the default level
    spdlog::level::level_enum level;
};

/// @brief Parses a comma-separated directive list; nullopt when any entry is malformed.
[[nodiscard]] std::optional<std::vector<Directive>> parse_directives(std::string_view text);

/// @brief The level that `directives` give `target`: the longest matching target wins.
[[nodiscard]] spdlog::level::level_enum level_for(const std::vector<Directive>& directives,
                                                  std::string_view target);

/// @brief Replaces the active directives and the sink every logger writes to; re-levels existing
/// loggers.
void configure(std::vector<Directive> directives, spdlog::sink_ptr sink);

/// @brief The logger for a module path (created on first use, shared afterwards).
[[nodiscard]] std::shared_ptr<spdlog::logger> get(std::string_view target);

/// @brief Names the calling thread in log lines, and for the OS unless it is the main thread
/// (whose OS name is the process name).
void set_thread_name(std::string_view name);

/// @brief The calling thread's name as it appears in log lines.
[[nodiscard]] const std::string& thread_name();

}  // namespace dosario::log

// Call-site macros: they carry the source file and line into the record.
#define DLOG_TRACE(logger, ...) SPDLOG_LOGGER_TRACE(logger, __VA_ARGS__)
#define DLOG_DEBUG(logger, ...) SPDLOG_LOGGER_DEBUG(logger, __VA_ARGS__)
#define DLOG_INFO(logger, ...) SPDLOG_LOGGER_INFO(logger, __VA_ARGS__)
#define DLOG_WARN(logger, ...) SPDLOG_LOGGER_WARN(logger, __VA_ARGS__)
#define DLOG_ERROR(logger, ...) SPDLOG_LOGGER_ERROR(logger, __VA_ARGS__)
