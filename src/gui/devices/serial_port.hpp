#pragma once
// Serial device access: open with fixed line settings, write with a time-out, drain.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "model/result.hpp"

namespace dosario::gui::devices {

/// @brief Line settings of a serial device; data bits, parity and stop bits are fixed at 8N1
/// without flow control, which is all the attached devices use.
struct SerialSettings {
    unsigned baud_rate = 9600;
    std::chrono::milliseconds timeout{5000};  ///< for each write and for draining the output
};

/// @brief An open serial device; closed when destroyed.
class SerialPort {
  public:
    virtual ~SerialPort() = default;
    /// Writes every byte, or fails when the device refuses or stays busy past the time-out.
    [[nodiscard]] virtual Result<void> write_all(std::span<const std::uint8_t> bytes) = 0;
    /// Waits until the written bytes have left the port (bounded by the time-out).
    [[nodiscard]] virtual Result<void> flush() = 0;
};

/// @brief Opens serial devices; replaced by a fake in tests.
using SerialOpener = std::function<Result<std::unique_ptr<SerialPort>>(const std::string& path,
                                                                       const SerialSettings&)>;

/// @brief Opens a terminal device (termios) in raw mode with `settings`.
[[nodiscard]] Result<std::unique_ptr<SerialPort>> open_serial_port(const std::string& path,
                                                                   const SerialSettings& settings);

}  // namespace dosario::gui::devices
