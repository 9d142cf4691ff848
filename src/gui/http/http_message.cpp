#include "gui/http/http_message.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "gui/utf8.hpp"
#include "gui/wire/form_urlencode.hpp"

namespace dosario::gui {
namespace {

bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// The charset parameter of a content-type value, lower-cased ("" when none).
std::string charset_of(std::string_view content_type) {
    const std::string ct = lower(content_type);
    const auto p = ct.find("charset=");
    if (p == std::string::npos) return {};
    std::string v = ct.substr(p + 8);
    const auto end = v.find_first_of("; \t");
    if (end != std::string::npos) v.resize(end);
    std::erase(v, '"');
    return v;
}

}  // namespace

std::optional<std::string_view> HttpHeaders::get(std::string_view name) const {
    for (const auto& [n, v] : items_) {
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
    if (!headers.contains("content-type")) headers.add("content-type", "application/json");
    return *this;
}

std::string HttpRequest::full_url() const {
    if (query.empty()) return url;
    return url + (url.find('?') == std::string::npos ? "?" : "&") + query;
}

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
    if (reason.empty()) return std::to_string(status);
    return fmt::format("{} {}", status, reason);
}

std::string decode_text(std::string_view bytes, std::string_view content_type) {
    const std::string cs = charset_of(content_type);
    std::string out;
    out.reserve(bytes.size());
    if (cs == "iso-8859-1" || cs == "latin1" || cs == "latin-1" || cs == "us-ascii" ||
        cs == "windows-1252") {
        for (char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            if (c < 0x80) {
                out.push_back(ch);
            } else {
                out.push_back(static_cast<char>(0xC0 | (c >> 6)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
        return out;
    }
    return utf8_lossy_per_byte(bytes);
}

std::string HttpResponse::text() const {
    return decode_text(body, head.headers.get("content-type").value_or(""));
}

}  // namespace dosario::gui
