/*
 * Hands out named spdlog loggers whose levels and output can still be changed after they were
 * created. One registry holds the directives, the loggers and a switching sink shared by them all.
 * get and configure may be called in either order: a new logger takes the current directives, and
 * configure updates the loggers that exist. Thread names are kept separately, one per thread.
 */
#include "model/log.hpp"

#include <mutex>
#include <unordered_map>

#include <pthread.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <unistd.h>

namespace dosario::log {
namespace {

/// Forwards every record to the sink that `configure` chose last. Each logger holds this one sink
/// for life: spdlog's sink lists are not safe to change while another thread logs, so the
/// choice is swapped here instead, and a record in flight keeps its sink alive until it is done.
class SwitchSink final : public spdlog::sinks::sink {
  public:
    void log(const spdlog::details::log_msg& msg) override {
        // The pointer is copied under the lock but the record is written outside it, so slow
        // output does not block a change of sink. Calling log directly would bypass the target's
        // own level, hence the should_log test.
        const auto sink = target();
        if (sink && sink->should_log(msg.level)) sink->log(msg);
    }
    void flush() override {
        if (const auto sink = target()) sink->flush();
    }
    void set_pattern(const std::string& pattern) override {
        // Reaches the current target only; a sink put in later keeps its own pattern.
        if (const auto sink = target()) sink->set_pattern(pattern);
    }
    void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override {
        if (const auto sink = target()) sink->set_formatter(std::move(formatter));
    }

    [[nodiscard]] spdlog::sink_ptr target() const {
        std::lock_guard lock(mutex_);
        return target_;
    }
    void set_target(spdlog::sink_ptr sink) {
        std::lock_guard lock(mutex_);
        target_.swap(sink);
        // The earlier sink is released with `sink`, after the lock.
    }

  private:
    mutable std::mutex mutex_;
    spdlog::sink_ptr target_;
};

// `mutex` guards the directives and the map. The initial directive has an empty target, which
// matches every name, so loggers start at info until configure is called.
struct Registry {
    std::mutex mutex;
    std::vector<Directive> directives{{"", spdlog::level::info}};
    std::shared_ptr<SwitchSink> sink = std::make_shared<SwitchSink>();
    std::unordered_map<std::string, std::shared_ptr<spdlog::logger>> loggers;
};

// A local static is built on first use, so loggers can be requested during the initialisation of
// other statics.
Registry& registry() {
    static Registry r;
    return r;
}

std::optional<spdlog::level::level_enum> parse_level(std::string_view s) {
    std::string lower(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "trace") return spdlog::level::trace;
    if (lower == "debug") return spdlog::level::debug;
    if (lower == "info") return spdlog::level::info;
    if (lower == "warn" || lower == "warning") return spdlog::level::warn;
    if (lower == "error") return spdlog::level::err;
    if (lower == "off") return spdlog::level::off;
    return std::nullopt;
}

bool valid_target(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '_' || c == ':' || c == '-' || c == '.')) return false;
    }
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool target_matches(std::string_view directive, std::string_view target) {
    if (directive.empty()) return true;
    if (target.size() < directive.size() || target.substr(0, directive.size()) != directive)
        return false;
    // Matches whole path segments: "dosario_model" covers "dosario_model::domain::drug" but not
    // "dosario_model2".
    return target.size() == directive.size() || target.substr(directive.size(), 2) == "::";
}

thread_local std::string t_thread_name;

}  // namespace

// "info, dosario_model=debug" gives info for every target and debug for dosario_model. Empty
// entries between commas are skipped, but one malformed entry rejects the whole text, and so does
// a text without entries.
std::optional<std::vector<Directive>> parse_directives(std::string_view text) {
    std::vector<Directive> out;
    while (true) {
        const auto comma = text.find(',');
        const auto entry = trim(text.substr(0, comma));
        if (!entry.empty()) {
            const auto eq = entry.find('=');
            if (eq == std::string_view::npos) {
                // A level name is tried first, so a bare "debug" sets the general level; any other
                // valid word is a target, opened at trace.
                if (auto level = parse_level(entry)) {
                    out.push_back({"", *level});
                } else if (valid_target(entry)) {
                    out.push_back({std::string(entry), spdlog::level::trace});
                } else {
                    return std::nullopt;
                }
            } else {
                const auto target = trim(entry.substr(0, eq));
                // Everything after the first "=" must be a level, so "a=b=info" is refused.
                const auto level = parse_level(trim(entry.substr(eq + 1)));
                if (!level || !valid_target(target)) return std::nullopt;
                out.push_back({std::string(target), *level});
            }
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

spdlog::level::level_enum level_for(const std::vector<Directive>& directives,
                                    std::string_view target) {
    // Without any matching directive nothing passes, as with an explicit filter that names
    // other targets only.
    auto best = spdlog::level::off;
    std::size_t best_len = 0;
    bool found = false;
    for (const auto& d : directives) {
        if (!target_matches(d.target, target)) continue;
        // The longest matching target wins, and on equal length the later directive does. With
        // "dosario_model=debug,dosario_model::domain=warn", the target
        // "dosario_model::domain::drug" gets warn.
        if (!found || d.target.size() >= best_len) {
            best = d.level;
            best_len = d.target.size();
            found = true;
        }
    }
    return best;
}

// Held under the registry lock throughout, so a logger being created at the same time sees either
// the old directives or the new ones. With a null sink, records are dropped until get creates
// another logger and installs the stdout sink.
void configure(std::vector<Directive> directives, spdlog::sink_ptr sink) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.directives = std::move(directives);
    r.sink->set_target(std::move(sink));
    for (auto& [name, logger] : r.loggers) logger->set_level(level_for(r.directives, name));
}

std::shared_ptr<spdlog::logger> get(std::string_view target) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (auto it = r.loggers.find(std::string(target)); it != r.loggers.end()) return it->second;
    if (!r.sink->target())
        r.sink->set_target(std::make_shared<spdlog::sinks::stdout_color_sink_mt>());
    auto logger = std::make_shared<spdlog::logger>(std::string(target), r.sink);
    logger->set_level(level_for(r.directives, target));
    // Trace is the lowest level, so each record is flushed as soon as it is written.
    logger->flush_on(spdlog::level::trace);
    r.loggers.emplace(std::string(target), logger);
    return logger;
}

void set_thread_name(std::string_view name) {
    // The full name is kept here, so thread_name can return more than the system shows.
    t_thread_name = std::string(name);
    // The main thread's name is the process name that ps, top and pgrep show: it stays as it is.
    if (gettid() == getpid()) return;
    // The kernel keeps at most 15 characters.
    const std::string os_name(name.substr(0, 15));
    pthread_setname_np(pthread_self(), os_name.c_str());
}

// Falls back to the system's name and stores it, also when an empty name was set. The reference is
// to this thread's own string: it ends with the thread and changes with set_thread_name.
const std::string& thread_name() {
    if (t_thread_name.empty()) {
        char buf[32] = {};
        if (pthread_getname_np(pthread_self(), buf, sizeof buf) == 0 && buf[0] != '\0') {
            t_thread_name = buf;
        } else {
            t_thread_name = "unnamed";
        }
    }
    return t_thread_name;
}

}  // namespace dosario::log
