/*
 * Builds the address and body of a request, sorts response head lines, and turns body bytes into
 * UTF-8 text. The request setters return the request itself so that calls chain, and full_url
 * joins the separately kept query to the address. On the way back, parse_head_line judges one line
 * at a time and keeps no state, so gathering the lines into a head is left to its caller.
 * HttpResponse::text passes the content-type header to decode_text, which picks a single-byte
 * charset or lossy UTF-8 by what charset_of finds.
 */
#include "gui/http/http_message.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "gui/utf8.hpp"
#include "gui/wire/form_urlencode.hpp"

namespace dosario::gui {
namespace {

bool iequals(std::string_view a, std::string_view b) {
    // The sizes must be compared first: std::equal takes no end for `b` and would read past it if
    // `b` were shorter. The casts to unsigned char matter because std::tolower is undefined for
    // negative values, which a plain char can hold.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// True for the characters of an HTTP token (RFC 9110 tchar).
bool is_token_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

/// The characters that windows-1252 puts at 0x80–0x9F; the five it leaves out stay the C1
/// controls of the same number.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Walks the parameters one by one instead of searching for "charset=", so the word inside another
// parameter's quoted value is not mistaken for the parameter. For example, `text/html;
// Charset="ISO-8859-1"` gives "iso-8859-1".
std::string charset_of(std::string_view content_type) {
    // media-type *( OWS ";" OWS name "=" ( token / quoted-string ) ); a ";" inside a quoted
    // value separates nothing.
    const auto is_space = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t i = content_type.find(';');
    while (i != std::string_view::npos && i < content_type.size()) {
        ++i;  // past ";"
        while (i < content_type.size() && is_space(content_type[i])) ++i;
        std::size_t end = i;
        while (end < content_type.size() && is_token_char(content_type[end])) ++end;
        const auto name = content_type.substr(i, end - i);
        i = end;
        // A parameter without "=" is skipped up to the next ";"; find gives npos when there is
        // none, which ends the outer loop.
        if (i >= content_type.size() || content_type[i] != '=') {
            i = content_type.find(';', i);
            continue;
        }
        ++i;  // past "="
        std::string value;
        bool token = true;
        if (i < content_type.size() && content_type[i] == '"') {
            for (++i; i < content_type.size() && content_type[i] != '"'; ++i) {
                // A backslash makes the next character literal, so an escaped quote does not end
                // the value. The quote is still no token character, so it clears `token`.
                if (content_type[i] == '\\' && i + 1 < content_type.size()) ++i;
                token = token && is_token_char(content_type[i]);
                value += content_type[i];
            }
            // With the closing quote missing, `i` already stands at the end and must not move
            // further; what was read so far still counts as the value.
            if (i < content_type.size()) ++i;  // past the closing quote
        } else {
            while (i < content_type.size() && is_token_char(content_type[i])) {
                value += content_type[i++];
            }
        }
        // The first charset parameter settles the answer even when its value is unusable: "utf 8"
        // in quotes holds a space, so the result is empty and a later charset is not looked at.
        if (iequals(name, "charset")) return token ? lower(value) : std::string();
        i = content_type.find(';', i);
    }
    return {};
}

std::optional<std::string_view> HttpHeaders::get(std::string_view name) const {
    for (const auto& [n, v] : items_) {
        // With repeated headers the earliest added one wins. The view points into the stored
        // string, so it must not be kept across a later add or clear.
        if (iequals(n, name)) return std::string_view(v);
    }
    return std::nullopt;
}

HttpRequest& HttpRequest::query_pair(std::string_view name, std::string_view value) {
    append_query_pair(query, name, value);
    return *this;
}

HttpRequest& HttpRequest::json_body(std::string json) {
    body = std::move(json);
    // The look-up ignores case, so a "Content-Type" set earlier by the caller is kept. The method
    // is left alone: a request made with get stays a GET.
    if (!headers.contains("content-type")) headers.add("content-type", "application/json");
    return *this;
}

std::string HttpRequest::full_url() const {
    if (query.empty()) return url;
    // With url "/a?x=1" and query "y=2" the result is "/a?x=1&y=2"; with url "/a" it is "/a?y=2".
    return url + (url.find('?') == std::string::npos ? "?" : "&") + query;
}

HeadLine parse_head_line(std::string_view line) {
    HeadLine out;
    if (line == "\r\n" || line == "\n") {
        out.kind = HeadLine::Kind::End;
        return out;
    }
    if (line.starts_with("HTTP/")) {
        out.kind = HeadLine::Kind::Status;
        // "HTTP/1.1 200 OK": the code is the three digits after the first space, and no more.
        const auto sp = line.find(' ');
        // The kind is already Status here, so a status line without a code still marks the start
        // of a head, with status 0.
        if (sp == std::string_view::npos) return out;
        // Takes four characters so that a fourth digit can be noticed: "200 " and "200\r" give
        // 200, while "2000" leaves the status at 0. A code that ends the line yields just three
        // characters.
        const auto code = line.substr(sp + 1, 4);
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (code.size() >= 3 && std::all_of(code.begin(), code.begin() + 3, digit) &&
            (code.size() == 3 || !digit(code[3]))) {
            out.status = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
        }
        return out;
    }
    const auto colon = line.find(':');
    // An empty name has to be refused here, because all_of below is true for an empty range.
    if (colon == std::string_view::npos || colon == 0) return out;
    const auto name = line.substr(0, colon);
    // A folded line starts with white space, which is no token character, so it stays Other even
    // if it contains a colon. A space between name and colon has the same effect.
    if (!std::all_of(name.begin(), name.end(), is_token_char)) return out;
    auto value = line.substr(colon + 1);
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!value.empty() && space(value.front())) value.remove_prefix(1);
    while (!value.empty() && space(value.back())) value.remove_suffix(1);
    out.kind = HeadLine::Kind::Header;
    out.name = std::string(name);
    out.value = std::string(value);
    return out;
}

// The views point to string literals, so they stay valid for the whole run and may be stored.
std::string_view reason_phrase(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 101:
            return "Switching Protocols";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 203:
            return "Non Authoritative Information";
        case 204:
            return "No Content";
        case 205:
            return "Reset Content";
        case 206:
            return "Partial Content";
        case 300:
            return "Multiple Choices";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 304:
            return "Not Modified";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 402:
            return "Payment Required";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 406:
            return "Not Acceptable";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 411:
            return "Length Required";
        case 412:
            return "Precondition Failed";
        case 413:
            return "Payload Too Large";
        case 414:
            return "URI Too Long";
        case 415:
            return "Unsupported Media Type";
        case 422:
            return "Unprocessable Entity";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "";
    }
}

std::string ResponseHead::status_text() const {
    const auto reason = reason_phrase(status);
    // Leaves out the space as well when there is no phrase: 404 gives "404 Not Found", 418 just
    // "418".
    if (reason.empty()) return std::to_string(status);
    return fmt::format("{} {}", status, reason);
}

std::string decode_text(std::string_view bytes, std::string_view content_type) {
    const std::string cs = charset_of(content_type);
    std::string out;
    // Only a lower bound: each byte from 0x80 up grows to two or three bytes of UTF-8 in the
    // single-byte branch.
    out.reserve(bytes.size());
    const bool windows_1252 = cs == "windows-1252" || cs == "cp1252";
    if (windows_1252 || cs == "iso-8859-1" || cs == "latin1" || cs == "latin-1" ||
        cs == "us-ascii") {
        for (char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            if (windows_1252 && c >= 0x80 && c < 0xA0) {
                append_utf8(out, kWindows1252High[c - 0x80]);
            } else {
                // In ISO-8859-1 the byte value is the code point, so 0xE9 becomes U+00E9. Text
                // labelled us-ascii takes this path too, so its high bytes are read as ISO-8859-1
                // and not replaced.
                append_utf8(out, c);
            }
        }
        return out;
    }
    // Charset names not listed above, such as "utf-16", also end up here and are read as UTF-8.
    return utf8_lossy_per_byte(bytes);
}

std::string HttpResponse::text() const {
    return decode_text(body, head.headers.get("content-type").value_or(""));
}

}  // namespace dosario::gui
