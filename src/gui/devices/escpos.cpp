#include "gui/devices/escpos.hpp"

namespace dosario::gui::devices {
namespace {
constexpr std::uint8_t kEsc = 0x1B;
}

Result<void> EscPos::init() {
    bytes_.insert(bytes_.end(), {kEsc, '@'});
    return success();
}

Result<void> EscPos::write_line(std::string_view text) {
    if (text.size() > line_width_) return Error{"Line longer than the printer's width"};
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E) return Error{"Text is not printable ASCII"};
    }
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return feed(1);
}

Result<void> EscPos::bold(bool on) {
    bytes_.insert(bytes_.end(), {kEsc, 'E', static_cast<std::uint8_t>(on ? 1 : 0)});
    return success();
}

Result<void> EscPos::feed(std::uint8_t lines) {
    bytes_.insert(bytes_.end(), {kEsc, 'd', lines});
    return success();
}

Result<void> EscPos::print(SerialPort& port) {
    if (auto written = port.write_all(bytes_); !written) return written;
    if (auto flushed = port.flush(); !flushed) return flushed;
    bytes_.clear();
    return success();
}

}  // namespace dosario::gui::devices
