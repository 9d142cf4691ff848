#include "gui/fatal.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <spdlog/spdlog.h>

namespace dosario::gui {

void fatal(std::string_view message, std::string_view cause) {
    std::string line(message);
    if (!cause.empty()) {
        line += ": ";
        line += cause;
    }
    line += '\n';
    std::fflush(stdout);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    // Threads of the runtime may still be running; leave without running their destructors.
    std::_Exit(101);
}

}  // namespace dosario::gui
