#pragma once
// LogCapture: routes every log record (all levels) into memory for the scope of a test.

#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "model/log.hpp"

namespace dosario::test {

/// @brief Captures records as lines "<level> <target> <message>"; afterwards info and above go to
/// standard error.
class LogCapture {
  public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(out_)) {
        sink_->set_pattern("%l %n %v");
        log::configure({{"", spdlog::level::trace}}, sink_);
    }
    ~LogCapture() {
        log::configure({{"", spdlog::level::info}},
                       std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::string text() {
        sink_->flush();
        return out_.str();
    }
    /// How many captured lines contain `needle`.
    [[nodiscard]] int count(const std::string& needle) {
        std::istringstream lines(text());
        int n = 0;
        for (std::string line; std::getline(lines, line);)
            n += line.find(needle) != std::string::npos;
        return n;
    }

  private:
    std::ostringstream out_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

}  // namespace dosario::test
