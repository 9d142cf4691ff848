#pragma once
// The receipt printer's test print: a fixed ESC/POS receipt over a serial device.

#include <chrono>
#include <functional>
#include <string>

#include "gui/devices/serial_port.hpp"
#include "model/result.hpp"

namespace dosario::gui::devices {

/// @brief The serial device the receipt printer is attached to.
inline constexpr const char* kPrinterPort = "/dev/rfcomm0";

/// @brief Line settings of the receipt printer: 9600 baud 8N1, no flow control, 5 s time-out.
[[nodiscard]] SerialSettings printer_serial_settings();

/// @brief Prints the test receipt on the printer at `port`; the error names the first step that
/// failed. Blocks on the device; run it on the blocking pool.
[[nodiscard]] Result<void> printer_test(const std::string& port);

/// @brief As above, with the serial device opener and the clock given (for tests).
[[nodiscard]] Result<void> printer_test(const std::string& port, const SerialOpener& open,
                                        const std::function<std::time_t()>& now);

}  // namespace dosario::gui::devices
