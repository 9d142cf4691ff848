// What every harness shares: the log check, line splitting and, under libFuzzer, the report of
// a broken property.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <spdlog/sinks/base_sink.h>

#include "fuzz/fuzz_target.hpp"
#include "gui/logging.hpp"
#include "model/log.hpp"

namespace dosario::fuzz {
namespace {

std::atomic<std::size_t> g_log_records{0};

/// Formats each record as the console does and checks that it is exactly one line.
class OneLineSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    OneLineSink() { set_formatter_(gui::make_log_formatter()); }

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        const std::string_view text(line.data(), line.size());
        FUZZ_CHECK(!text.empty() && text.back() == '\n');
        FUZZ_CHECK(text.find_first_of("\n\r\x1b") == text.size() - 1);
        ++g_log_records;
    }
    void flush_() override {}
};

}  // namespace

void check_log_lines() {
    static const bool done = [] {
        log::configure(*log::parse_directives("trace"), std::make_shared<OneLineSink>());
        return true;
    }();
    (void)done;
}

std::size_t log_records() {
    return g_log_records.load();
}

std::string_view line_of(std::string_view input, std::size_t index) {
    for (; index > 0; --index) {
        const auto nl = input.find('\n');
        if (nl == std::string_view::npos) return {};
        input.remove_prefix(nl + 1);
    }
    return input.substr(0, input.find('\n'));
}

#ifdef DOSARIO_LIBFUZZER
void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}
#endif

}  // namespace dosario::fuzz
