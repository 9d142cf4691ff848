/*
 * Stores one face embedding per user as a plain file of floats, named after the user. Writing
 * encodes the values and passes them to write_private_file(); loading goes through the same path
 * function and reverses the encoding. The bytes have a fixed order, so a file does not depend on
 * the machine's own. There is no header or count: the number of floats follows from the file's
 * length.
 */
#include "gui/biometrics/face_template.hpp"

#include <bit>
#include <cstddef>

#include "gui/biometrics/unicode_alnum.hpp"
#include "gui/configuration.hpp"
#include "gui/passkey/ec_key.hpp"
#include "gui/passkey/key_store.hpp"
#include "gui/regular_file.hpp"
#include "gui/utf8.hpp"

namespace dosario::gui {
namespace fs = std::filesystem;
namespace {

// A template holds one embedding (512 values, 2 KiB); a far larger file is none.
constexpr std::size_t kMaxTemplateBytes = 1u << 20;

}  // namespace

std::string face_template_file_name(std::string_view user) {
    std::string clean;
    bool replaced = false;
    for (std::size_t i = 0; i < user.size();) {
        // An ill-formed sequence counts as one unknown byte.
        const auto ch = decode_utf8_at(user, i);
        const std::size_t len = ch.valid ? ch.length : 1;
        if (ch.valid && is_letter_or_digit(ch.code_point)) {
            clean.append(user.substr(i, len));
        } else {
            clean += '_';
            replaced = true;
        }
        i += len;
    }
    // Names such as "a-b" and "a_b" both clean to "a_b", so the digest of the original bytes tells
    // them apart. A name left unchanged contains no "_" and cannot imitate a name with a digest.
    if (replaced) {
        static constexpr char kHex[] = "0123456789abcdef";
        const auto h =
            sha256(std::span(reinterpret_cast<const std::uint8_t*>(user.data()), user.size()));
        clean += '_';
        for (int k = 0; k < 8; ++k) {
            clean += kHex[h[k] >> 4];
            clean += kHex[h[k] & 15];
        }
    }
    return "face_template_" + clean + ".bin";
}

fs::path face_template_path(const fs::path& dir, std::string_view user) {
    return dir / face_template_file_name(user);
}

fs::path face_template_path(std::string_view user) {
    return face_template_path(config_dir(), user);
}

Result<std::optional<std::vector<float>>> load_face_template(const fs::path& dir,
                                                             std::string_view user) {
    const fs::path path = face_template_path(dir, user);
    std::error_code ec;
    const auto st = fs::status(path, ec);
    // Having no template is a normal state, so it is a successful result that holds nullopt.
    if (ec || !fs::exists(st)) return std::optional<std::vector<float>>{};
    if (fs::is_directory(st)) return Error{"Is a directory: " + path.string()};
    auto read = read_regular_file(path, kMaxTemplateBytes);
    if (!read) return read.error();
    const std::string& bytes = *read;
    // Integer division drops an incomplete last group: 7 bytes give one float.
    std::vector<float> out(bytes.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::uint32_t v = 0;
        // Starts from the highest byte: 00 00 80 3F becomes 0x3F800000, which is 1.0.
        for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(bytes[i * 4 + k]);
        out[i] = std::bit_cast<float>(v);
    }
    return std::optional<std::vector<float>>(std::move(out));
}

std::string encode_floats_le(const std::vector<float>& values) {
    std::string out(values.size() * 4, '\0');
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto v = std::bit_cast<std::uint32_t>(values[i]);
        for (int k = 0; k < 4; ++k) out[i * 4 + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    }
    return out;
}

Result<void> write_face_template(const fs::path& dir, std::string_view user,
                                 const std::vector<float>& embedding) {
    return write_private_file(face_template_path(dir, user), encode_floats_le(embedding));
}

}  // namespace dosario::gui
