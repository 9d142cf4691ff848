#pragma once
// CapturedLog: records every log line of the process while it lives, for assertions on logs.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/common.h>

namespace dosario::test {

/// @brief One captured record.
struct LogRecord {
    std::string target;
    spdlog::level::level_enum level;
    std::string message;
    std::string thread;  ///< the emitting thread's name as log lines show it
};

/// @brief Sends all loggers to an in-memory sink (filter "trace" unless given); restores the
/// default console set-up when destroyed.
class CapturedLog {
  public:
    explicit CapturedLog(std::string_view directives = "trace");
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    [[nodiscard]] std::vector<LogRecord> records() const;
    /// Messages of `target` at `min_level` or above, in order.
    [[nodiscard]] std::vector<std::string> messages(
        std::string_view target, spdlog::level::level_enum min_level = spdlog::level::trace) const;
    /// Waits (bounded by `limit`) until `target` has logged `count` messages at `min_level` or
    /// above; returns them (fewer when the time ran out).
    [[nodiscard]] std::vector<std::string> wait_for(
        std::string_view target, spdlog::level::level_enum min_level, std::size_t count,
        std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
    void clear();

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace dosario::test
