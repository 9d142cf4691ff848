/*
 * Routes the process's log records into memory for tests to read back. The constructor configures
 * logging with a sink that shares one State with the CapturedLog; emitting threads append to it
 * while tests read copies under the same mutex. Destruction configures logging anew with a console
 * sink at info, whatever was set before.
 */
#include "support/captured_log.hpp"

#include <memory>
#include <thread>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "model/log.hpp"

namespace dosario::test {

struct CapturedLog::State {
    // Separate from the mutex that base_sink holds around sink_it_: readers do not take that one,
    // so this one guards the records.
    mutable std::mutex mutex;
    std::vector<LogRecord> records;
};

namespace {

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    explicit CaptureSink(std::shared_ptr<CapturedLog::State> state) : state_(std::move(state)) {}

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

  private:
    // Shared ownership keeps the records valid for a sink that outlives the CapturedLog.
    std::shared_ptr<CapturedLog::State> state_;
};

}  // namespace

void CaptureSink::sink_it_(const spdlog::details::log_msg& msg) {
    // The sink runs on the emitting thread: its name is the one that thread's lines carry.
    std::lock_guard lock(state_->mutex);
    // Copies the name and payload, since log_msg holds only views of them.
    state_->records.push_back({std::string(msg.logger_name.begin(), msg.logger_name.end()),
                               msg.level, std::string(msg.payload.begin(), msg.payload.end()),
                               log::thread_name()});
}

CapturedLog::CapturedLog(std::string_view directives) : state_(std::make_shared<State>()) {
    auto parsed = log::parse_directives(directives);
    // Directives that do not parse raise no error here: a single trace directive takes their
    // place.
    log::configure(parsed ? *parsed : std::vector<log::Directive>{{"", spdlog::level::trace}},
                   std::make_shared<CaptureSink>(state_));
}

CapturedLog::~CapturedLog() {
    log::configure({{"", spdlog::level::info}},
                   std::make_shared<spdlog::sinks::stdout_color_sink_mt>());
}

std::vector<LogRecord> CapturedLog::records() const {
    std::lock_guard lock(state_->mutex);
    return state_->records;
}

std::vector<std::string> CapturedLog::messages(std::string_view target,
                                               spdlog::level::level_enum min_level) const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> out;
    for (const auto& r : state_->records) {
        if (r.target == target && r.level >= min_level) out.push_back(r.message);
    }
    return out;
}

std::vector<std::string> CapturedLog::wait_for(std::string_view target,
                                               spdlog::level::level_enum min_level,
                                               std::size_t count,
                                               std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        auto m = messages(target, min_level);
        if (m.size() >= count) return m;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look catches messages that came during the final sleep; with a limit of zero it is
    // the only look.
    return messages(target, min_level);
}

void CapturedLog::clear() {
    std::lock_guard lock(state_->mutex);
    state_->records.clear();
}

}  // namespace dosario::test
