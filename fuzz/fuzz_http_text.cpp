// Response bodies decoded by the charset of their content type (first line: the content-type
// value, the rest: the body): the charset comes only from a parameter named "charset", and the
// text is always well-formed UTF-8 that keeps ASCII and well-formed UTF-8 as they are.

#include <cctype>
#include <string>

#include "fuzz/fuzz_target.hpp"
#include "gui/http/http_message.hpp"
#include "gui/utf8.hpp"

namespace {

/// True when `name` appears in `text` as a parameter name: after a ";" and white space, and
/// followed by "=".
bool names_parameter(std::string_view text, std::string_view name) {
    for (auto at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        if (text.substr(at + name.size(), 1) != "=") continue;
        auto before = at;
        while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t')) --before;
        if (before > 0 && text[before - 1] == ';') return true;
    }
    return false;
}

bool is_ascii(std::string_view s) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

DOSARIO_FUZZ_TARGET(http_text) {
    using namespace dosario::gui;
    dosario::fuzz::check_log_lines();
    const auto nl = input.find('\n');
    const std::string_view content_type = input.substr(0, nl);
    const std::string_view body = nl == std::string_view::npos ? "" : input.substr(nl + 1);

    const std::string charset = charset_of(content_type);
    if (!charset.empty()) {
        std::string lower(content_type);
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        FUZZ_CHECK(names_parameter(lower, "charset"));
        for (const char c : charset) {
            FUZZ_CHECK(c > ' ' && c != ';' && c != '"' && c != 0x7F);
            FUZZ_CHECK(std::tolower(static_cast<unsigned char>(c)) == c);
        }
    }

    const std::string text = decode_text(body, content_type);
    FUZZ_CHECK(is_valid_utf8(text));
    if (is_ascii(body)) FUZZ_CHECK(text == body);
    if ((charset.empty() || charset == "utf-8") && is_valid_utf8(body)) FUZZ_CHECK(text == body);
}
