#pragma once
// LogCapture: every log record of the scope as text lines, for tests that look for a line.

#include <sstream>
#include <string>

#include <spdlog/common.h>

#include "support/captured_log.hpp"

namespace dosario::test {

/// @brief Captures records (all levels) as lines "<level> <target> <message>".
class LogCapture {
  public:
    [[nodiscard]] std::string text() const {
        std::string out;
        for (const auto& r : log_.records()) {
            const auto level = spdlog::level::to_string_view(r.level);
            out.append(level.data(), level.size());
            out += ' ' + r.target + ' ' + r.message + '\n';
        }
        return out;
    }
    /// How many captured lines contain `needle`.
    [[nodiscard]] int count(const std::string& needle) const {
        std::istringstream lines(text());
        int n = 0;
        for (std::string line; std::getline(lines, line);)
            n += line.find(needle) != std::string::npos;
        return n;
    }

  private:
    CapturedLog log_;
};

}  // namespace dosario::test
