#include "gui/logging.hpp"

#include <atomic>

#include <fmt/format.h>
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

/// Writes the message (%v) so that one record stays one line: control characters escaped
/// (\n, \r, \t, \x1b, \u009b …), and a message past kMaxLoggedMessageBytes cut, with its length
/// noted. Messages quote outside text (server answers, scans), which must not forge records.
class MessageFlag final : public spdlog::custom_flag_formatter {
  public:
    void format(const spdlog::details::log_msg& msg, const std::tm&,
                spdlog::memory_buf_t& dest) override {
        const std::string text =
            escape_log_message(std::string_view(msg.payload.data(), msg.payload.size()));
        dest.append(text.data(), text.data() + text.size());
    }
    [[nodiscard]] std::unique_ptr<custom_flag_formatter> clone() const override {
        return std::make_unique<MessageFlag>();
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

std::string escape_log_message(std::string_view message) {
    std::string_view kept = message;
    if (kept.size() > kMaxLoggedMessageBytes) {
        kept = kept.substr(0, kMaxLoggedMessageBytes);
        // Cut before a character, not inside one.
        while (!kept.empty() && (static_cast<unsigned char>(message[kept.size()]) & 0xC0) == 0x80)
            kept.remove_suffix(1);
    }
    std::string out;
    out.reserve(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const auto c = static_cast<unsigned char>(kept[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += fmt::format("\\x{:02x}", c);
        } else if (c == 0xC2 && i + 1 < kept.size() &&
                   (static_cast<unsigned char>(kept[i + 1]) & 0xE0) == 0x80) {
            // U+0080–U+009F, the C1 controls (CSI among them).
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(kept[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    if (kept.size() < message.size()) out += fmt::format("… ({} bytes, cut)", message.size());
    return out;
}

std::unique_ptr<spdlog::formatter> make_log_formatter() {
    auto formatter = std::make_unique<spdlog::pattern_formatter>(spdlog::pattern_time_type::utc);
    formatter->add_flag<MessageFlag>('v');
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
