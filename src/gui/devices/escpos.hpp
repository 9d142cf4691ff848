#pragma once
// ESC/POS receipt commands, collected first and sent to the printer in one go.

#include <cstdint>
#include <string_view>
#include <vector>

#include "gui/devices/serial_port.hpp"
#include "model/result.hpp"

namespace dosario::gui::devices {

/// @brief Collects ESC/POS commands for a printer without a selected code page (ASCII text).
class EscPos {
  public:
    explicit EscPos(unsigned line_width) : line_width_(line_width) {}

    /// ESC @: resets the printer's modes.
    Result<void> init();
    /// The text, then ESC d 1 (print and feed one line); an empty text only feeds. Fails for
    /// text outside printable ASCII or longer than the line width.
    Result<void> write_line(std::string_view text);
    /// ESC E n: emphasis (bold) on or off.
    Result<void> bold(bool on);
    /// ESC d n: prints the buffer and feeds `lines` lines.
    Result<void> feed(std::uint8_t lines);
    /// Sends every collected byte to `port` and drains it; the collection is then emptied.
    Result<void> print(SerialPort& port);

    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    unsigned line_width_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace dosario::gui::devices
