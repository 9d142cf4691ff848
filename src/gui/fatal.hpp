#pragma once
// Fatal start-up failures: message (": " cause) on standard error, exit status 101.

#include <string_view>

namespace dosario::gui {

[[noreturn]] void fatal(std::string_view message, std::string_view cause = {});

}  // namespace dosario::gui
