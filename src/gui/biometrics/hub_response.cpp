/*
 * Collects header lines one at a time across a redirect chain and parses what they state about a
 * file. The tags, the size and the range are stored as text on arrival; a malformed size or hash
 * comes to light only when `stated_size()` or `stated_sha256()` is called. Line order matters,
 * since a status line drops the values that belong to the previous answer alone.
 */
#include "gui/biometrics/hub_response.hpp"

#include <cctype>
#include <charconv>
#include <utility>

#include "gui/biometrics/model_hub.hpp"
#include "gui/http/http_message.hpp"

namespace dosario::gui {
namespace {

// A weak tag such as W/"ab" starts with W, so it comes back unchanged and `as_sha256()` then
// rejects it.
std::string_view strip_quotes(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Only `name` is folded, so `lower` must already be in lowercase.
bool name_is(std::string_view name, std::string_view lower) {
    if (name.size() != lower.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != lower[i]) return false;
    }
    return true;
}

/// `value` in lowercase when it is a SHA-256 in hex (64 hex digits).
std::optional<std::string> as_sha256(std::optional<std::string_view> value) {
    if (!value || value->size() != 64) return std::nullopt;
    std::string out;
    for (char c : *value) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

/// The decimal number that `text` is whole, without sign; nothing when it is none or too large.
std::optional<std::uint64_t> whole_number(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t n = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // `from_chars` stops at the first non-digit without an error: "12x" gives 12 with `ptr` at the
    // x, so the end must be compared too.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return n;
}

}  // namespace

std::optional<ContentRange> parse_content_range(std::string_view value) {
    // The size is tested first, which keeps `value[5]` in range.
    if (value.size() < 6 || !name_is(value.substr(0, 5), "bytes") || value[5] != ' ') {
        return std::nullopt;
    }
    value.remove_prefix(6);
    const auto dash = value.find('-');
    const auto slash = value.find('/');
    // A slash before the dash would make the length `slash - dash - 1` below wrap around.
    if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash) {
        return std::nullopt;
    }
    const auto first = whole_number(value.substr(0, dash));
    const auto last = whole_number(value.substr(dash + 1, slash - dash - 1));
    const auto total = whole_number(value.substr(slash + 1));
    // "bytes 100-199/200" passes, as `last` is inclusive. With `last` below `total`, callers can
    // compute `last + 1` without overflow.
    if (!first || !last || !total || *first > *last || *last >= *total) return std::nullopt;
    return ContentRange{*first, *last, *total};
}

void HubResponse::add_header_line(std::string_view line) {
    const HeadLine head = parse_head_line(line);
    if (head.kind == HeadLine::Kind::Status) {
        etag.reset();
        content_range.reset();
        status = head.status;
        return;
    }
    if (head.kind != HeadLine::Kind::Header) return;
    if (name_is(head.name, "x-repo-commit")) {
        // Only a commit id counts: a malformed header never replaces one seen before.
        if (auto valid = repo_commit_of(line)) commit = std::move(*valid);
    } else if (name_is(head.name, "x-linked-size")) {
        linked_size = head.value;
    } else if (name_is(head.name, "x-linked-etag")) {
        linked_etag = std::string(strip_quotes(head.value));
    } else if (name_is(head.name, "etag")) {
        etag = head.value;
    } else if (name_is(head.name, "content-range")) {
        content_range = head.value;
    }
}

Result<std::optional<std::uint64_t>> HubResponse::stated_size() const {
    // No header is a success holding an empty optional, so callers test the result first, then the
    // optional.
    if (!linked_size) return std::optional<std::uint64_t>();
    const auto size = whole_number(*linked_size);
    if (!size) {
        return Error{"the stated size \"" + linked_size->substr(0, 40) +
                     "\" is not a number of bytes"};
    }
    return std::optional<std::uint64_t>(*size);
}

std::optional<std::string> HubResponse::stated_sha256() const {
    // A linked tag that is no SHA-256 does not end the search: the `ETag` is tried next.
    if (auto linked = as_sha256(linked_etag)) return linked;
    if (!etag) return std::nullopt;
    return as_sha256(strip_quotes(*etag));
}

}  // namespace dosario::gui
