#include "gui/uuid.hpp"

#include <random>

#include "model/hex.hpp"

namespace dosario::gui {
namespace {

Result<Uuid> parse_hyphenated(std::string_view s) {
    // Groups 8-4-4-4-12.
    static constexpr std::size_t kHyphens[] = {8, 13, 18, 23};
    std::string digits;
    digits.reserve(32);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool hyphen_pos =
            i == kHyphens[0] || i == kHyphens[1] || i == kHyphens[2] || i == kHyphens[3];
        if (hyphen_pos) {
            if (s[i] != '-') {
                return Error{"invalid group separator at character " + std::to_string(i + 1)};
            }
            continue;
        }
        digits.push_back(s[i]);
    }
    return Uuid::parse(digits);
}

}  // namespace

Result<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() == 36) return parse_hyphenated(text);
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}') {
            return Error{"invalid length: expected 32, 36, 38 or 45 characters in a known form"};
        }
        return parse_hyphenated(text.substr(1, 36));
    }
    if (text.size() == 45) {
        if (text.substr(0, 9) != "urn:uuid:") {
            return Error{"invalid length: expected 32, 36, 38 or 45 characters in a known form"};
        }
        return parse_hyphenated(text.substr(9));
    }
    if (text.size() != 32) {
        return Error{"invalid length: expected 32, 36, 38 or 45 characters, found " +
                     std::to_string(text.size())};
    }
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < 32; ++i) {
        const int v = model::hex_digit_value(text[i]);
        if (v < 0) {
            return Error{"invalid character: expected a hexadecimal digit at character " +
                         std::to_string(i + 1)};
        }
        bytes[i / 2] = static_cast<std::uint8_t>((bytes[i / 2] << 4) | v);
    }
    return Uuid(bytes);
}

Uuid Uuid::new_v4() {
    thread_local std::mt19937_64 rng{std::random_device{}()};
    std::array<std::uint8_t, 16> b{};
    for (std::size_t i = 0; i < 16; i += 8) {
        const auto r = rng();
        for (std::size_t k = 0; k < 8; ++k) b[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    return Uuid(b);
}

std::string Uuid::to_simple() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (auto b : bytes_) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0x0F]);
    }
    return out;
}

std::string Uuid::to_string() const {
    const auto s = to_simple();
    return s.substr(0, 8) + "-" + s.substr(8, 4) + "-" + s.substr(12, 4) + "-" + s.substr(16, 4) +
           "-" + s.substr(20, 12);
}

bool Uuid::is_nil() const noexcept {
    for (auto b : bytes_) {
        if (b != 0) return false;
    }
    return true;
}

}  // namespace dosario::gui
