#include "gui/logging.hpp"

#include <atomic>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "gui/utf8.hpp"

namespace dosario::gui {
namespace {

/// Writes the emitting thread's name (%N).
class ThreadNameFlag final : public spdlog::custom_flag_formatter {
  public:
    void format(const spdlog::details::log_msg&, const std::tm&,
                spdlog::memory_buf_t& dest) override {
        const auto& name = log::thread_name();
        dest.append(name.data(), name.data() + name.size());
    }
    [[nodiscard]] std::unique_ptr<custom_flag_formatter> clone() const override {
        return std::make_unique<ThreadNameFlag>();
    }
};

/// Writes "file:line: " when the record knows where it came from (%Q), "place: " when it knows
/// a place without a line (a Qt category), nothing otherwise.
class SourceFlag final : public spdlog::custom_flag_formatter {
  public:
    void format(const spdlog::details::log_msg& msg, const std::tm&,
                spdlog::memory_buf_t& dest) override {
        if (msg.source.filename == nullptr || msg.source.filename[0] == '\0') return;
        const std::string_view full(msg.source.filename);
        const auto slash = full.find_last_of('/');
        const auto file = slash == std::string_view::npos ? full : full.substr(slash + 1);
        dest.append(file.data(), file.data() + file.size());
        const auto line =
            msg.source.line > 0 ? ":" + std::to_string(msg.source.line) + ": " : std::string(": ");
        dest.append(line.data(), line.data() + line.size());
    }
    [[nodiscard]] std::unique_ptr<custom_flag_formatter> clone() const override {
        return std::make_unique<SourceFlag>();
    }
};

std::atomic<bool> g_installed{false};

}  // namespace

std::vector<log::Directive> directives_from_env(const char* value) {
    if (value != nullptr && is_valid_utf8(value)) {
        if (auto parsed = log::parse_directives(value)) return *parsed;
    }
    return *log::parse_directives(kDefaultLogDirectives);
}

bool colours_enabled(const char* no_color) {
    return no_color == nullptr || no_color[0] == '\0' || !is_valid_utf8(no_color);
}

std::unique_ptr<spdlog::formatter> make_log_formatter() {
    auto formatter = std::make_unique<spdlog::pattern_formatter>(spdlog::pattern_time_type::utc);
    formatter->add_flag<ThreadNameFlag>('N').add_flag<SourceFlag>('Q').set_pattern(
        "%Y-%m-%dT%H:%M:%S.%fZ %^%5l%$ %N %t %n: %Q%v");
    return formatter;
}

spdlog::sink_ptr make_console_sink(const char* no_color) {
    // Colours do not depend on what standard output is: a pipe or a file gets them too.
    return std::make_shared<spdlog::sinks::stdout_color_sink_mt>(
        colours_enabled(no_color) ? spdlog::color_mode::always : spdlog::color_mode::never);
}

Result<void> init_logging() {
    if (g_installed.exchange(true)) {
        return Error{"a global default subscriber has already been set"};
    }
    auto sink = make_console_sink(std::getenv("NO_COLOR"));
    sink->set_formatter(make_log_formatter());
    log::configure(directives_from_env(std::getenv("SPDLOG_LEVEL")), sink);
    return success();
}

}  // namespace dosario::gui
