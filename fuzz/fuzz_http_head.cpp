// The lines of a response head as the transfer hands them over (each line of the input with its
// "\n"): a status code is three digits or none, a header's name is an HTTP token and its value
// has no white space or line end at either end, and a line left out is never read as a header.

#include <algorithm>
#include <cstdio>

#include "fuzz/fuzz_target.hpp"
#include "gui/http/http_message.hpp"

namespace {

bool is_token(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F &&
               std::string_view("\"(),/:;<=>?@[\\]{}").find(c) == std::string_view::npos;
    });
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void check_line(std::string_view line) {
    using dosario::gui::HeadLine;
    const HeadLine parsed = dosario::gui::parse_head_line(line);
    switch (parsed.kind) {
        case HeadLine::Kind::Status: {
            FUZZ_CHECK(line.starts_with("HTTP/"));
            FUZZ_CHECK(parsed.status >= 0 && parsed.status <= 999);
            if (parsed.status != 0) {
                char digits[4];
                std::snprintf(digits, sizeof digits, "%03d", parsed.status);
                FUZZ_CHECK(line.substr(line.find(' ') + 1, 3) == digits);
            }
            break;
        }
        case HeadLine::Kind::Header: {
            FUZZ_CHECK(is_token(parsed.name));
            FUZZ_CHECK(line.substr(0, parsed.name.size() + 1) == parsed.name + ":");
            FUZZ_CHECK(parsed.value.empty() ||
                       (!is_space(parsed.value.front()) && !is_space(parsed.value.back())));
            FUZZ_CHECK(line.find(parsed.value, parsed.name.size() + 1) != std::string_view::npos);
            break;
        }
        case HeadLine::Kind::End:
            FUZZ_CHECK(line == "\r\n" || line == "\n");
            break;
        case HeadLine::Kind::Other: {
            FUZZ_CHECK(!line.starts_with("HTTP/"));
            const auto colon = line.find(':');
            FUZZ_CHECK(colon == std::string_view::npos || !is_token(line.substr(0, colon)));
            break;
        }
    }
}

}  // namespace

DOSARIO_FUZZ_TARGET(http_head) {
    dosario::fuzz::check_log_lines();
    check_line(input);  // a last line may come without its line end
    dosario::fuzz::for_each_head_line(input, check_line);
}
